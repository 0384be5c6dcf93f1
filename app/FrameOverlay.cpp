/*
 * Builds and refreshes a small panel of timing figures. Toggle makes the panel when it is first
 * shown and starts a fresh measurement; Update adds each frame to running sums while the panel is
 * shown, and writes their averages once enough time has gathered. The averages are per frame, so
 * the sums and the frame count are always cleared together.
 */
#include "FrameOverlay.h"

#include "platform/engine/Engine.h"
#include "platform/engine/FrameProfile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"

#include <cstdio>
#include <limits>

namespace app {
namespace {

constexpr double kRewriteSeconds = 0.5;

} // namespace

void FrameOverlay::Make() {
  engine::Engine::Use use(engine);
  root = &engine::CreateObject("FrameOverlay");
  auto& canvas = root->AddComponent<engine::Canvas>();
  canvas.scaleWithScreen = false;
  canvas.sortOrder = std::numeric_limits<int>::max();
  engine::GameObject& panel = root->AddChild("Panel");
  auto& rect = panel.AddComponent<engine::UiRect>();
  rect.SetAnchorPreset(engine::AnchorPreset::TopLeft);
  rect.anchoredPosition = {8.0f, -8.0f};
  rect.size = {430.0f, 62.0f};
  panel.AddComponent<engine::Image>().color = engine::Color(0.0f, 0.0f, 0.0f, 0.6f);
  engine::GameObject& label = panel.AddChild("Text");
  auto& labelRect = label.AddComponent<engine::UiRect>();
  labelRect.SetAnchorPreset(engine::AnchorPreset::Stretch);
  text = &label.AddComponent<engine::Text>();
  text->fontSize = 13;
  text->text = "measuring...";
  engine.KeepAcrossScenes(*root);
}

void FrameOverlay::Toggle() {
  shown = !shown;
  // A destroyed root leaves the pointer set, so both cases are tested; Make then replaces root and
  // text together.
  if (shown && (root == nullptr || root->IsDestroyed())) {
    Make();
  }
  root->SetActive(shown);
  frames = 0;
  frameSum = engineSum = 0.0;
  for (double& sum : partSums) {
    sum = 0.0;
  }
}

void FrameOverlay::Update(double frameSeconds) {
  // text is tested before root is followed: Make sets root first, so a set text means root is set
  // too.
  if (!shown || text == nullptr || root->IsDestroyed()) {
    return;
  }
  ++frames;
  frameSum += frameSeconds * 1000.0;
  engineSum += profile.LastFrameMs();
  for (std::size_t i = 0; i < engine::kFrameParts; ++i) {
    partSums[i] += profile.LastMs(static_cast<engine::FramePart>(i));
  }
  // With frames of 20 ms the sum reaches 500 on the 25th: the text then says 500 / 25 = 20.00 ms
  // and 1000 * 25 / 500 = 50 fps.
  if (frameSum < kRewriteSeconds * 1000.0) {
    return;
  }
  const double n = frames;
  char line[256];
  std::snprintf(line, sizeof line,
                "frame %.2f ms (%.0f fps)  engine %.2f ms\n"
                "scripts %.2f  kit %.2f  physics %.2f  navigation %.2f\n"
                "animation %.2f  rendering %.2f  other %.2f",
                frameSum / n, 1000.0 * n / frameSum, engineSum / n, partSums[0] / n, partSums[1] / n, partSums[2] / n,
                partSums[3] / n, partSums[4] / n, partSums[5] / n, partSums[6] / n);
  text->text = line;
  frames = 0;
  frameSum = engineSum = 0.0;
  for (double& sum : partSums) {
    sum = 0.0;
  }
}

} // namespace app
