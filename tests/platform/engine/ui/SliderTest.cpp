/*
 * Checks that a slider clamps, rounds and reports its value, first set directly from code and then
 * driven by a finger in a scene loaded from JSON. The table cases build a bare slider and collect
 * what its listener hears. The scene cases follow one value outwards to the fill image, the knob
 * and a call bound to another object. Those cases share one layout, so the pixel positions they
 * press follow from its 440..840 span.
 */
#include "UiTestSupport.h"

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/UiRect.h"

namespace uitest {
namespace {

// One row: a slider with this range starts at `start`, is given `set`, and must then hold
// `expected`. `reported` is false where clamping or rounding leads back to the start value.
struct Setting {
  const char* what;
  float minValue, maxValue;
  bool wholeNumbers;
  float start;
  float set;
  float expected;
  bool reported;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Setting; a failing case then prints its name.
void PrintTo(const Setting& s, std::ostream* out) {
  *out << s.what;
}

class SliderValues : public UiFixture, public ::testing::WithParamInterface<Setting> {};

TEST_P(SliderValues, KeepsTheValueInRangeRoundsItAndReportsOnlyChanges) {
  const Setting& s = GetParam();
  GameObject& o = CreateObject("Volume");
  Slider& slider = o.AddComponent<Slider>();
  slider.minValue = s.minValue;
  slider.maxValue = s.maxValue;
  slider.wholeNumbers = s.wholeNumbers;
  slider.SetValueWithoutNotify(s.start);
  std::vector<float> reports;
  // Added after the start value is in place, so `reports` holds just what SetValue below causes.
  slider.onValueChanged.AddListener([&](const ArgValue& v) { reports.push_back(std::get<float>(v)); });

  slider.SetValue(s.set);
  EXPECT_FLOAT_EQ(slider.Value(), s.expected) << s.what;
  if (s.reported) {
    // Comparing whole vectors checks the count too: one report, carrying the corrected value and
    // not the one asked for (100 for 130).
    EXPECT_EQ(reports, std::vector<float>{s.expected}) << s.what;
  } else {
    EXPECT_TRUE(reports.empty()) << s.what;
  }
}

// Rounding comes before the comparison with the old value: from 50, 49.6 becomes 50 and nothing is
// reported, while 49.4 becomes 49 and is. The 2.5 case tells rounding half up from rounding half
// to even, which would give 2. Not-a-number ends at 0, the lower end of that range.
INSTANTIATE_TEST_SUITE_P(Ui, SliderValues,
                         ::testing::Values(Setting{"inside the range", 0, 100, false, 50, 12.5f, 12.5f, true},
                                           Setting{"above the maximum", 0, 100, false, 50, 130, 100, true},
                                           Setting{"below the minimum", 10, 100, false, 50, -5, 10, true},
                                           Setting{"plus at the maximum", 0, 100, true, 100, 105, 100, false},
                                           Setting{"the same value", 0, 100, false, 40, 40, 40, false},
                                           Setting{"whole numbers round down", 0, 100, true, 50, 49.4f, 49, true},
                                           Setting{"whole numbers round up", 0, 100, true, 50, 49.6f, 50, false},
                                           Setting{"whole numbers round away from the middle", 0, 10, true, 0, 2.5f, 3,
                                                   true},
                                           Setting{"not a number", 0, 100, false, 50, std::nanf(""), 0, true}));

// A 0..100 whole-number slider 400 units wide (x 440..840) with a fill and a handle.
const char* kVolume = R"([
  { "name": "Settings", "components": [ { "type": "Probe" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Volume", "components": [ { "type": "UiRect", "size": [400, 40] }, { "type": "Image" },
        { "type": "Slider", "minValue": 0, "maxValue": 100, "wholeNumbers": true, "value": 150,
          "fillImage": "Fill", "handle": "Knob",
          "onValueChanged": [ { "target": "/Settings", "call": "SetSpeed", "dynamic": true } ] } ],
      "children": [
        { "name": "Fill", "components": [ { "type": "UiRect", "anchor": "stretch", "size": [0, 0] },
            { "type": "Image", "imageType": "filled", "acceptsHits": false } ] },
        { "name": "Knob", "components": [ { "type": "UiRect", "size": [20, 40] } ] } ] } ] }
])";

// The scene asks for 150 in 0..100. A speed still at 0 shows that the bound SetSpeed was not
// called while the value was brought down to 100.
TEST_F(UiFixture, AnAuthoredValueOutOfRangeIsBroughtInWithoutAReport) {
  Load(kVolume);
  EXPECT_FLOAT_EQ(Get<Slider>("/Canvas/Volume").Value(), 100);
  EXPECT_FLOAT_EQ(Get<Probe>("/Settings").speed, 0.0f);
  EXPECT_FLOAT_EQ(Get<Image>("/Canvas/Volume/Fill").fillAmount, 1.0f);
}

TEST_F(UiFixture, AFingerSetsTheValueWhereItIsAndTheBoundCallReceivesIt) {
  Load(kVolume);
  // (540 - 440) / 400 = 0.25, so 25.
  Press({540, 360}); // a quarter of the way along
  EXPECT_FLOAT_EQ(Get<Slider>("/Canvas/Volume").Value(), 25);
  EXPECT_FLOAT_EQ(Get<Probe>("/Settings").speed, 25);
  // (741 - 440) / 400 = 0.7525, or 75.25, which the whole-number setting turns into 75.
  Move({741, 300}); // off the slider vertically: dragging goes on
  EXPECT_FLOAT_EQ(Get<Slider>("/Canvas/Volume").Value(), 75);
  Move({2000, 300});
  Release({2000, 300});
  EXPECT_FLOAT_EQ(Get<Slider>("/Canvas/Volume").Value(), 100);
  EXPECT_FLOAT_EQ(Get<Probe>("/Settings").speed, 100);

  // A value set from code must move the visuals as a drag does: the fill to 30 / 100 and the
  // knob's centre to x = 560.
  Get<Slider>("/Canvas/Volume").SetValue(30);
  EXPECT_FLOAT_EQ(Get<Image>("/Canvas/Volume/Fill").fillAmount, 0.3f);
  EXPECT_NEAR(RectOf("/Canvas/Volume/Knob").Center().x, 440 + 0.3f * 400, 1e-3);
}

TEST_F(UiFixture, ANonInteractableSliderIgnoresFingers) {
  Load(kVolume);
  Slider& slider = Get<Slider>("/Canvas/Volume");
  slider.interactable = false;
  // On an interactable slider this press would give 25; the value has to stay at the loaded 100.
  Press({540, 360});
  Release({540, 360});
  EXPECT_FLOAT_EQ(slider.Value(), 100);
}

} // namespace
} // namespace uitest
