/*
 * Reads the ad settings from JSON text and refuses whatever does not fit. Parse checks the top
 * object, then its "test" and "houseAds" parts, through one Reader each: unknown keys are turned
 * away first, then each known key overwrites its default. UseTestIdentifiers is a separate step
 * for the caller to take after Parse.
 */
#include "game/services/AdSettings.h"

#include "platform/engine/Json.h"

#include <stdexcept>

namespace game {
namespace {

// Checked access to one JSON object. It holds references only, so both the object and the `where`
// text must outlive it. An absent key leaves `out` as it was, which is how the defaults survive.
struct Reader {
  const engine::Json& object;
  const std::string& where;

  void Refuse(const std::string& key, const char* what) const {
    throw std::runtime_error(where + ": \"" + key + "\" should be " + what);
  }
  void String(const char* key, std::string& out) const {
    if (const auto it = object.find(key); it != object.end()) {
      if (!it->is_string()) {
        Refuse(key, "a text");
      }
      out = it->get<std::string>();
    }
  }
  void Int(const char* key, int& out) const {
    if (const auto it = object.find(key); it != object.end()) {
      // A number written with a fraction, such as 1.0, is refused too, since JSON parsing keeps it
      // as a floating-point value.
      if (!it->is_number_integer()) {
        Refuse(key, "a whole number");
      }
      out = it->get<int>();
    }
  }
  void Seconds(const char* key, double& out) const {
    if (const auto it = object.find(key); it != object.end()) {
      // The type is tested first, so get<double> is reached only for a number.
      if (!it->is_number() || it->get<double>() < 0.0) {
        Refuse(key, "a number of seconds, 0 or more");
      }
      out = it->get<double>();
    }
  }
  // Throws at the first key outside the list, so a setting added to AdSettings has to be added to
  // the list in Parse as well.
  void Only(std::initializer_list<const char*> keys) const {
    for (const auto& [key, value] : object.items()) {
      bool known = false;
      for (const char* k : keys) {
        known = known || key == k;
      }
      if (!known) {
        throw std::runtime_error(where + ": unknown setting \"" + key + "\"");
      }
    }
  }
};

const engine::Json& ObjectAt(const engine::Json& parent, const char* key, const std::string& where) {
  // Static because it is returned by reference: a missing part reads as an empty object and leaves
  // its defaults in place.
  static const engine::Json empty = engine::Json::object();
  const auto it = parent.find(key);
  if (it == parent.end()) {
    return empty;
  }
  if (!it->is_object()) {
    throw std::runtime_error(where + ": \"" + key + "\" should be an object");
  }
  return *it;
}

} // namespace

AdSettings AdSettings::Parse(const std::string& text, const std::string& where) {
  engine::Json json;
  try {
    json = engine::Json::parse(text);
  } catch (const engine::Json::exception& ex) {
    // Parse errors are thrown again as std::runtime_error, so a caller has one type to catch and a
    // message that starts with the source's name.
    throw std::runtime_error(where + ": " + ex.what());
  }
  if (!json.is_object()) {
    throw std::runtime_error(where + ": the settings should be an object");
  }
  AdSettings s;
  const Reader top{json, where};
  top.Only({"appId", "bannerAdUnitId", "rectBannerAdUnitId", "interstitialAdUnitId", "interstitialAdUnitIdSplash",
            "rewardedAdUnitId", "test", "secondaryGameId", "videoPlacement", "rewardedVideoPlacement",
            "bannerAdPosition", "rectBannerAdPosition", "houseAds"});
  top.String("appId", s.appId);
  top.String("bannerAdUnitId", s.bannerAdUnitId);
  top.String("rectBannerAdUnitId", s.rectBannerAdUnitId);
  top.String("interstitialAdUnitId", s.interstitialAdUnitId);
  top.String("interstitialAdUnitIdSplash", s.interstitialAdUnitIdSplash);
  top.String("rewardedAdUnitId", s.rewardedAdUnitId);
  top.String("secondaryGameId", s.secondaryGameId);
  top.String("videoPlacement", s.videoPlacement);
  top.String("rewardedVideoPlacement", s.rewardedVideoPlacement);
  top.Int("bannerAdPosition", s.bannerAdPosition);
  top.Int("rectBannerAdPosition", s.rectBannerAdPosition);

  // A named variable, because Reader keeps only a reference to it; a temporary would be gone
  // before the first check.
  const std::string testWhere = where + " test";
  const Reader test{ObjectAt(json, "test", where), testWhere};
  test.Only({"appId", "bannerAdUnitId", "interstitialAdUnitId", "rewardedAdUnitId"});
  test.String("appId", s.testAppId);
  test.String("bannerAdUnitId", s.testBannerAdUnitId);
  test.String("interstitialAdUnitId", s.testInterstitialAdUnitId);
  test.String("rewardedAdUnitId", s.testRewardedAdUnitId);

  const std::string houseWhere = where + " houseAds";
  const Reader house{ObjectAt(json, "houseAds", where), houseWhere};
  house.Only({"minLoadDelay", "maxLoadDelay", "fillRate", "interstitialCloseAfter", "interstitialDuration",
              "rewardedDuration", "interstitialTemplate", "rewardedTemplate", "bannerTemplate", "bannerTopInset"});
  services::AdPresentation& h = s.houseAds;
  house.Seconds("minLoadDelay", h.minLoadDelay);
  house.Seconds("maxLoadDelay", h.maxLoadDelay);
  house.Seconds("fillRate", h.fillRate);
  // Seconds has already refused a negative value, so only the upper end is left to check.
  if (h.fillRate > 1.0) {
    house.Refuse("fillRate", "a chance from 0 to 1");
  }
  // Compared after both are read, so a file that gives only minLoadDelay is measured against the
  // default maxLoadDelay.
  if (h.maxLoadDelay < h.minLoadDelay) {
    house.Refuse("maxLoadDelay", "at least minLoadDelay");
  }
  house.Seconds("interstitialCloseAfter", h.interstitialCloseAfter);
  house.Seconds("interstitialDuration", h.interstitialDuration);
  house.Seconds("rewardedDuration", h.rewardedDuration);
  house.Seconds("bannerTopInset", h.bannerTopInset);
  house.String("interstitialTemplate", h.interstitialTemplate);
  house.String("rewardedTemplate", h.rewardedTemplate);
  house.String("bannerTemplate", h.bannerTemplate);
  return s;
}

// Overwrites the live identifiers for good. The secondary network's game identifier and placements
// are not touched.
void AdSettings::UseTestIdentifiers() {
  appId = testAppId;
  bannerAdUnitId = testBannerAdUnitId;
  rectBannerAdUnitId = testBannerAdUnitId;
  interstitialAdUnitId = testInterstitialAdUnitId;
  interstitialAdUnitIdSplash = testInterstitialAdUnitId;
  rewardedAdUnitId = testRewardedAdUnitId;
}

} // namespace game
