#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/ColorTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace engine {

// Something a UI object draws in its rectangle (an image, a picture, a text), with a
// colour and alpha that colour and fade tweens drive. With `acceptsHits` a press on its
// rectangle lands on its object and stops there; without, presses pass through it to
// whatever lies below. A disabled graphic neither draws nor catches presses.
class Graphic : public Component, public ColorTarget {
public:
  static void Describe(TypeDescription<Graphic>& d);

  Color color = Color::White();
  bool acceptsHits = true;

  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

  // The tint its control gives it while pressed or not interactable (white otherwise);
  // set by the control, never authored.
  Color tint = Color::White();
  // What the window draws with: the colour times the tint.
  Color DrawColor() const;
};

} // namespace engine
