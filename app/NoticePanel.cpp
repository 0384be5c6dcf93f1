/*
 * Shows notices one at a time over the game and holds game time still meanwhile. Show puts a
 * notice in a queue and presents it at once if none is up; Close moves on to the next or hides the
 * panel and lets time run again. The objects are built on first need and then reused with new
 * text. The button handlers hold a pointer to the panel, so it must outlive them.
 */
#include "NoticePanel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"

#include <functional>
#include <limits>

namespace app {
namespace {

const engine::Color kBox(0.07f, 0.09f, 0.08f, 0.98f);
const engine::Color kTitle(0.96f, 0.66f, 0.12f, 1.0f);
const engine::Color kLine(0.85f, 0.88f, 0.82f, 1.0f);
const engine::Color kButton(0.16f, 0.2f, 0.17f, 1.0f);

engine::Text& Label(engine::GameObject& parent, const char* name, engine::AnchorPreset anchor, glm::vec2 position,
                    glm::vec2 size) {
  engine::GameObject& object = parent.AddChild(name);
  auto& rect = object.AddComponent<engine::UiRect>();
  rect.SetAnchorPreset(anchor);
  rect.anchoredPosition = position;
  rect.size = size;
  return object.AddComponent<engine::Text>();
}

// The position is set against the bottom of the parent. The object is returned so that the caller
// can show or hide the whole button, label included.
engine::GameObject& AddButton(engine::GameObject& parent, const char* name, const char* text, glm::vec2 position,
                              std::function<void()> press) {
  engine::GameObject& object = parent.AddChild(name);
  auto& rect = object.AddComponent<engine::UiRect>();
  rect.SetAnchorPreset(engine::AnchorPreset::Bottom);
  rect.anchoredPosition = position;
  rect.size = {190.0f, 58.0f};
  object.AddComponent<engine::Image>().color = kButton;
  object.AddComponent<engine::Button>().onClick.AddListener(std::move(press));
  engine::Text& label = Label(object, "Label", engine::AnchorPreset::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f});
  label.text = text;
  label.fontSize = 22;
  label.bold = true;
  label.alignment = engine::TextAlignment::Center;
  label.color = kLine;
  return object;
}

} // namespace

void NoticePanel::Make() {
  // CreateObject takes no engine, so this guard says which one gets the objects.
  engine::Engine::Use use(engine);
  root = &engine::CreateObject("Notice");
  auto& canvas = root->AddComponent<engine::Canvas>();
  // Under the frame overlay, over every canvas of the game.
  canvas.sortOrder = std::numeric_limits<int>::max() - 1;
  // The dimmed screen takes every press, so the game beneath gets none.
  engine::GameObject& shade = root->AddChild("Shade");
  shade.AddComponent<engine::UiRect>().SetAnchorPreset(engine::AnchorPreset::Stretch);
  shade.AddComponent<engine::Image>().color = engine::Color(0.0f, 0.0f, 0.0f, 0.72f);
  engine::GameObject& box = shade.AddChild("Box");
  auto& boxRect = box.AddComponent<engine::UiRect>();
  boxRect.SetAnchorPreset(engine::AnchorPreset::Center);
  boxRect.size = {780.0f, 420.0f};
  box.AddComponent<engine::Image>().color = kBox;
  title = &Label(box, "Title", engine::AnchorPreset::StretchTop, {0.0f, -22.0f}, {-60.0f, 40.0f});
  title->fontSize = 30;
  title->bold = true;
  title->alignment = engine::TextAlignment::Top;
  title->color = kTitle;
  body = &Label(box, "Body", engine::AnchorPreset::Center, {0.0f, 20.0f}, {700.0f, 250.0f});
  body->fontSize = 19;
  body->alignment = engine::TextAlignment::Center;
  body->color = kLine;
  // The three choices share one parent, so a single SetActive switches them all.
  startUpButtons = &box.AddChild("Choices");
  startUpButtons->AddComponent<engine::UiRect>().SetAnchorPreset(engine::AnchorPreset::Stretch);
  // The buttons stand 210 apart and are 190 wide, which leaves a gap of 20 between them.
  AddButton(*startUpButtons, "CarryOn", "CARRY ON", {-210.0f, 34.0f}, [this] { Close(); });
  AddButton(*startUpButtons, "Menu", "MENU", {0.0f, 34.0f}, [this] {
    Close();
    waiting.clear();
    engine.scenes.Load(kMenuScene);
  });
  AddButton(*startUpButtons, "Quit", "QUIT", {210.0f, 34.0f}, [] { engine::Application::Quit(); });
  // It has the same place as the middle choice, so Present must never show it together with the
  // group.
  okButton = &AddButton(box, "Ok", "OK", {0.0f, 34.0f}, [this] { Close(); });
  // Keeps the panel, and the pointers into it, through a scene change.
  engine.KeepAcrossScenes(*root);
}

void NoticePanel::Show(Notice notice) {
  waiting.push_back(std::move(notice));
  // The scale is read only when no notice is up. With one showing it is already 0, and saving that
  // would leave the game stopped: if the game runs at 1 and two notices come in a row, the first
  // saves 1, the second only queues, and closing both brings back 1.
  if (!current) {
    pausedScale = engine::Time::Scale();
    Present();
  }
}

// Needs at least one waiting notice, since it takes the front without asking; Show has just added
// one and Close tests for it.
void NoticePanel::Present() {
  // A rebuild sets root, title, body and both button pointers anew, so none is left pointing into
  // a destroyed panel.
  if (root == nullptr || root->IsDestroyed()) {
    Make();
  }
  current = std::move(waiting.front());
  waiting.pop_front();
  title->text = current->title;
  body->text = current->body;
  const bool startUp = current->kind == Notice::Kind::StartUp;
  startUpButtons->SetActive(startUp);
  okButton->SetActive(!startUp);
  root->SetActive(true);
  engine::Time::SetScale(0.0);
}

void NoticePanel::Close() {
  current.reset();
  // With more waiting, the next takes over in the same panel and time stays stopped; only the last
  // one to close restores the saved scale.
  if (!waiting.empty()) {
    Present();
    return;
  }
  root->SetActive(false);
  engine::Time::SetScale(pausedScale);
}

} // namespace app
