#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AnisotropicFiltering { Disable, Enable, ForceEnable };

// The renderer's quality: six levels, 0 "Very Low" to 5 "Ultra", each a set of the
// values below; choosing a level sets them all, and each can then be changed alone.
// Anti-aliasing counts as the expensive change: a level chosen without applying
// expensive changes keeps the anti-aliasing as it was. Bloom and the weather are the
// player's own choices beside the level: choosing a level leaves them as they are.
// The window reads all of them every frame:
//   QualitySettings::SetQualityLevel(2);
//   QualitySettings::SetBloom(true);
//   QualitySettings::SetWeather(QualitySettings::kRain);
class QualitySettings {
public:
  struct Level {
    std::string name;
    int antiAliasing;    // samples: 0 (off), 2, 4 or 8
    int textureLimit;    // 0 full-size textures, 1 half, 2 quarter, 3 eighth
    int pixelLightCount; // lights lit per pixel; the others per vertex
    AnisotropicFiltering anisotropicFiltering;
    bool shadows;
    int vSyncCount; // 0: no wait for the screen; 1: every refresh; 2: every second one
    // Texels per side of the sun's shadow map: 0 (no shadow map), 512, 1024 or 2048.
    // A software renderer pays for each texel drawn: the cheap levels leave it off.
    int shadowResolution;
    // Metres from the camera within which the window draws the scene; the farthest
    // part of it fades into the haze.
    float drawDistance;
  };

  struct State {
    int level = 0;
    int antiAliasing = 0;
    int textureLimit = 0;
    int pixelLightCount = 0;
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Disable;
    bool shadows = false;
    int vSyncCount = 0;
    int shadowResolution = 0;
    float drawDistance = 1000.0f;
    bool bloom = false;
    int weather = 0;
  };

  static constexpr int kLevelCount = 6;
  // The level a device starts with.
  static constexpr int kDefaultLevel = 3;
  // The weathers the window can show over a scene.
  static constexpr int kClear = 0, kRain = 1, kDust = 2;

  static const std::vector<Level>& Levels();
  static const std::vector<std::string>& Names();

  static int GetQualityLevel();
  // Levels outside 0..5 are taken as the nearest one.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);

  static int AntiAliasing();
  // Takes the nearest sample count at or below `samples` of 0, 2, 4, 8.
  static void SetAntiAliasing(int samples);
  static int TextureLimit();
  // Clamped to 0..3.
  static void SetTextureLimit(int limit);
  static int PixelLightCount();
  static void SetPixelLightCount(int count);
  static AnisotropicFiltering GetAnisotropicFiltering();
  static void SetAnisotropicFiltering(AnisotropicFiltering mode);
  static bool Shadows();
  static void SetShadows(bool on);
  // The sun's shadow map is drawn when shadows are on and its resolution is above 0.
  static int ShadowResolution();
  // Takes the nearest of 0, 512, 1024, 2048 at or below `texels` (0 below 512).
  static void SetShadowResolution(int texels);
  static int VSyncCount();
  // Clamped to 0..4.
  static void SetVSyncCount(int count);

  static float DrawDistance();
  // At least 1 metre.
  static void SetDrawDistance(float metres);
  // A glow around the brightest parts of the picture.
  static bool Bloom();
  static void SetBloom(bool on);
  // kClear, kRain (light rain falling about the camera, a greyer haze) or kDust (motes
  // drifting in the wind, a warmer, thicker haze); any other value counts as kClear.
  static int Weather();
  static void SetWeather(int weather);

  // The state a level gives (starting from `from` for what it leaves alone).
  static State Apply(State from, int level, bool applyExpensiveChanges);
};

} // namespace engine
