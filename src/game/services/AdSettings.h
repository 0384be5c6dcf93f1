#pragma once

#include "platform/services/AdThread.h"

#include <string>

namespace game {

// The ad controller's settings, read from a content file (content/settings/ads.json):
// the primary network's application id and its five ad units, the test identifiers a
// debug build takes in their place, the secondary network's game identifier and its two
// placements, where the banners sit, and how our house ads load and show.
//
//   { "appId": "...", "bannerAdUnitId": "...", "rectBannerAdUnitId": "...",
//     "interstitialAdUnitId": "...", "interstitialAdUnitIdSplash": "...", "rewardedAdUnitId": "...",
//     "test": { "appId": "...", "bannerAdUnitId": "...", "interstitialAdUnitId": "...", "rewardedAdUnitId": "..." },
//     "secondaryGameId": "...", "videoPlacement": "...", "rewardedVideoPlacement": "...",
//     "bannerAdPosition": 0, "rectBannerAdPosition": 1,
//     "houseAds": { "minLoadDelay": 0.5, "maxLoadDelay": 2, "fillRate": 1, "interstitialCloseAfter": 3,
//                   "interstitialDuration": 5, "rewardedDuration": 10, "interstitialTemplate": "...",
//                   "rewardedTemplate": "...", "bannerTemplate": "...", "bannerTopInset": 88 } }
//
// Every key may be left out (an empty identifier, position 0, the house ads' defaults);
// a key of the wrong type, or one not listed here, is refused with std::runtime_error
// naming it, so a typing mistake never silently turns an ad off.
struct AdSettings {
  std::string appId;
  std::string bannerAdUnitId;
  std::string rectBannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string interstitialAdUnitIdSplash;
  std::string rewardedAdUnitId;
  // The networks' test identifiers, for a debug build.
  std::string testAppId;
  std::string testBannerAdUnitId;
  std::string testInterstitialAdUnitId;
  std::string testRewardedAdUnitId;
  std::string secondaryGameId;
  std::string videoPlacement;
  std::string rewardedVideoPlacement;
  int bannerAdPosition = 0;
  int rectBannerAdPosition = 0;
  services::AdPresentation houseAds;

  static AdSettings Parse(const std::string& text, const std::string& where);
  // In a debug build: the application id and all five units become the test ones (the
  // rectangle banner takes the banner's test unit, the splash interstitial the
  // interstitial's).
  void UseTestIdentifiers();
};

} // namespace game
