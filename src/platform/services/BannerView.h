#pragma once

#include "platform/engine/Ref.h"
#include "platform/services/AdPosition.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace services {

// A banner of the primary network for one ad unit: a strip (or a medium rectangle) at
// one of the screen positions, over the game's world but under its own panels (its
// template's canvas sorts below theirs), so it never hides a control the game shows.
// LoadAd asks for it in the background; the network reports loaded or failed on its
// own thread. A loaded banner is on the screen between Show and Hide.
//
// The handlers are called on the networks' thread: set them before LoadAd.
class BannerView {
public:
  enum class Size { Banner, MediumRectangle };

  BannerView(std::string adUnitId, Size size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  std::function<void()> onAdLoaded;
  std::function<void(const std::string& message)> onAdFailedToLoad;

  void LoadAd();
  bool IsLoaded() const { return state->loaded; }
  // Puts a loaded banner on the screen (nothing before it has loaded).
  void Show();
  void Hide();
  bool IsShown() const;
  void SetPosition(AdPosition position);
  AdPosition Position() const { return position; }
  Size GetSize() const { return size; }
  void Destroy();

private:
  struct State {
    std::atomic<bool> loaded{false};
  };
  void Place();

  std::string unitId;
  Size size;
  AdPosition position;
  std::shared_ptr<State> state = std::make_shared<State>();
  engine::Ref<engine::GameObject> shown;
};

} // namespace services
