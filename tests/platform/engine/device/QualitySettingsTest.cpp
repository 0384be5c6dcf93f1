/*
 * Checks how the quality settings react to levels and to single values. Choosing a level copies a
 * preset into the current settings, and the individual setters can then change one value without
 * changing the level. Numbers out of range are not refused but moved to a value the settings
 * accept. Bloom and weather stand apart from the presets. The settings are reached through static
 * calls, so every test makes an engine first to start from the defaults.
 */
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/device/QualitySettings.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

TEST(RendererQuality, ThereAreSixNamedLevelsAndADeviceStartsAtHigh) {
  EngineTest test;
  EXPECT_EQ(QualitySettings::Names(),
            (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
  // Levels are indexes into the names above, counted from 0, so 3 is "High".
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  EXPECT_EQ(QualitySettings::AntiAliasing(), 2);
}

struct LevelCase {
  int asked;
  int level;
};

// GoogleTest uses this to print the parameter, so a failure names the level asked for.
void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << "level " << c.asked;
}

class QualityLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(QualityLevel, IsTakenAsTheNearestLevelThereIs) {
  EngineTest test;
  QualitySettings::SetQualityLevel(GetParam().asked, true);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), GetParam().level);
  // Looked up by the expected level, not the one asked for, because 1000 or -5 would be outside
  // the table and at() would throw.
  const QualitySettings::Level& preset = QualitySettings::Levels().at(static_cast<std::size_t>(GetParam().level));
  EXPECT_EQ(QualitySettings::AntiAliasing(), preset.antiAliasing);
  EXPECT_EQ(QualitySettings::TextureLimit(), preset.textureLimit);
  EXPECT_EQ(QualitySettings::PixelLightCount(), preset.pixelLightCount);
  EXPECT_EQ(QualitySettings::VSyncCount(), preset.vSyncCount);
  EXPECT_EQ(QualitySettings::Shadows(), preset.shadows);
  EXPECT_EQ(QualitySettings::ShadowResolution(), preset.shadowResolution);
  EXPECT_EQ(QualitySettings::DrawDistance(), preset.drawDistance);
}

// Below the range the result is 0 and above it 5. The pairs -1 and 0, and 5 and 6, sit on either
// side of the limits.
INSTANTIATE_TEST_SUITE_P(RendererQuality, QualityLevel,
                         ::testing::Values(LevelCase{-5, 0}, LevelCase{-1, 0}, LevelCase{0, 0}, LevelCase{2, 2},
                                           LevelCase{5, 5}, LevelCase{6, 5}, LevelCase{1000, 5}));

TEST(RendererQuality, WithoutExpensiveChangesALevelKeepsTheAntiAliasing) {
  EngineTest test;
  QualitySettings::SetQualityLevel(5, true);
  ASSERT_EQ(QualitySettings::AntiAliasing(), 8);
  // With false, the other preset values change but the anti-aliasing of level 5 stays.
  QualitySettings::SetQualityLevel(1, false);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(QualitySettings::AntiAliasing(), 8);
  EXPECT_EQ(QualitySettings::PixelLightCount(), QualitySettings::Levels()[1].pixelLightCount);
  // The level is already 1, so this call must not be skipped as no change: it still has to apply
  // the anti-aliasing held back above.
  QualitySettings::SetQualityLevel(1, true);
  EXPECT_EQ(QualitySettings::AntiAliasing(), 0);
}

TEST(RendererQuality, TheCheapLevelsDrawNoShadowMapAndTheDearerOnesSharperOnes) {
  EngineTest test;
  int previous = 0;
  for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
    QualitySettings::SetQualityLevel(level);
    const int texels = QualitySettings::ShadowResolution();
    // Compares two truth values: a level has a shadow map size above 0 exactly when its shadows
    // are on.
    EXPECT_EQ(texels > 0, QualitySettings::Shadows()) << "level " << level;
    // Neighbouring levels may share a size, but a higher one may never have a smaller map.
    EXPECT_GE(texels, previous) << "level " << level;
    previous = texels;
  }
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::ShadowResolution(), 0);
  QualitySettings::SetQualityLevel(3);
  EXPECT_EQ(QualitySettings::ShadowResolution(), 1024);
}

TEST(RendererQuality, TheLowestLevelHalvesTexturesUntilTheLimitIsLifted) {
  EngineTest test;
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::TextureLimit(), 1);
  // Overrides one value of the preset. The level still reads 0 afterwards, so the level alone does
  // not tell which settings are in force.
  QualitySettings::SetTextureLimit(0);
  EXPECT_EQ(QualitySettings::TextureLimit(), 0);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

// One number is put through several setters, and each field holds what that setter should make of
// it.
struct Clamp {
  int asked;
  // Rounded down to 0, 2, 4 or 8: 3 becomes 2, 7 becomes 4 and 16 becomes 8.
  int antiAliasing;
  // Kept between 0 and 3, while the vertical sync count below goes up to 4; asking for 4 tells the
  // two apart.
  int textureLimit;
  int vSync;
  // Anything under 512 means no shadow map. From there the size is rounded down to a power of two
  // and stops at 2048, so 511 gives 0 and 1500 gives 1024.
  int shadowTexels;
};

void PrintTo(const Clamp& c, std::ostream* os) {
  *os << "asked " << c.asked;
}

class QualityValue : public ::testing::TestWithParam<Clamp> {};

TEST_P(QualityValue, IsKeptToWhatTheRendererTakes) {
  EngineTest test;
  QualitySettings::SetAntiAliasing(GetParam().asked);
  QualitySettings::SetTextureLimit(GetParam().asked);
  QualitySettings::SetVSyncCount(GetParam().asked);
  QualitySettings::SetPixelLightCount(GetParam().asked);
  QualitySettings::SetShadowResolution(GetParam().asked);
  EXPECT_EQ(QualitySettings::ShadowResolution(), GetParam().shadowTexels);
  EXPECT_EQ(QualitySettings::AntiAliasing(), GetParam().antiAliasing);
  EXPECT_EQ(QualitySettings::TextureLimit(), GetParam().textureLimit);
  EXPECT_EQ(QualitySettings::VSyncCount(), GetParam().vSync);
  // Has a lower limit only: -1 becomes 0, but 100000 is kept as it is.
  EXPECT_EQ(QualitySettings::PixelLightCount(), std::max(0, GetParam().asked));
}

INSTANTIATE_TEST_SUITE_P(RendererQuality, QualityValue,
                         ::testing::Values(Clamp{-1, 0, 0, 0, 0}, Clamp{0, 0, 0, 0, 0}, Clamp{1, 0, 1, 1, 0},
                                           Clamp{2, 2, 2, 2, 0}, Clamp{3, 2, 3, 3, 0}, Clamp{4, 4, 3, 4, 0},
                                           Clamp{7, 4, 3, 4, 0}, Clamp{8, 8, 3, 4, 0}, Clamp{16, 8, 3, 4, 0},
                                           Clamp{511, 8, 3, 4, 0}, Clamp{512, 8, 3, 4, 512}, Clamp{1500, 8, 3, 4, 1024},
                                           Clamp{2048, 8, 3, 4, 2048}, Clamp{100000, 8, 3, 4, 2048}));

TEST(RendererQuality, EachLevelDrawsFartherThanTheOneBelow) {
  EngineTest test;
  for (int level = 1; level < QualitySettings::kLevelCount; ++level) {
    // Strictly greater, unlike the shadow sizes: two levels with equal distances would fail.
    EXPECT_GT(QualitySettings::Levels()[static_cast<std::size_t>(level)].drawDistance,
              QualitySettings::Levels()[static_cast<std::size_t>(level - 1)].drawDistance)
        << "level " << level;
  }
  QualitySettings::SetDrawDistance(-3.0f);
  // A distance is never taken as zero or negative here; -3 ends at the lower limit of 1.
  EXPECT_EQ(QualitySettings::DrawDistance(), 1.0f);
}

// Bloom and the weather are the player's switches: no level turns them on or off.
TEST(RendererQuality, BloomAndWeatherOutliveAChangeOfLevel) {
  EngineTest test;
  EXPECT_FALSE(QualitySettings::Bloom());
  EXPECT_EQ(QualitySettings::Weather(), QualitySettings::kClear);
  // Both are moved off their defaults first, so a level change that reset them would show.
  QualitySettings::SetBloom(true);
  QualitySettings::SetWeather(QualitySettings::kDust);
  // Goes to the lowest level, the highest and one between, so that the switches are tested against
  // moves both up and down.
  for (int level : {0, 5, 2}) {
    QualitySettings::SetQualityLevel(level, true);
    EXPECT_TRUE(QualitySettings::Bloom()) << "level " << level;
    EXPECT_EQ(QualitySettings::Weather(), QualitySettings::kDust) << "level " << level;
  }
}

struct WeatherCase {
  int asked;
  int weather;
};

void PrintTo(const WeatherCase& c, std::ostream* os) {
  *os << "weather " << c.asked;
}

class WeatherValue : public ::testing::TestWithParam<WeatherCase> {};

TEST_P(WeatherValue, UnknownWeathersAreClear) {
  EngineTest test;
  // Starts from rain, so that an unknown value which was merely ignored would leave rain behind
  // and fail. Asking for 3 or -1 must actively set clear, which is 0.
  QualitySettings::SetWeather(QualitySettings::kRain);
  QualitySettings::SetWeather(GetParam().asked);
  EXPECT_EQ(QualitySettings::Weather(), GetParam().weather);
}

INSTANTIATE_TEST_SUITE_P(RendererQuality, WeatherValue,
                         ::testing::Values(WeatherCase{0, 0}, WeatherCase{1, 1}, WeatherCase{2, 2}, WeatherCase{3, 0},
                                           WeatherCase{-1, 0}));

TEST(RendererQuality, EachEngineStartsFromTheDefaultLevel) {
  {
    // The inner block destroys the first engine before the second is made. The level 0 set here
    // must not carry over, even though both are reached through the same static calls.
    EngineTest first;
    QualitySettings::SetQualityLevel(0);
  }
  EngineTest second;
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);
}

} // namespace
} // namespace enginetest
