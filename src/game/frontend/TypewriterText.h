#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Text;
} // namespace engine

namespace game {

class AutoWriter;

// The length of a text as a writer counts it: in 16-bit units.
int TextLengthOf(const std::string& text);

// The typewriter shared by the two text writers: it reveals a text in a label one
// character (or one word) per step, a step every `TypeInterval` seconds, with typing
// sounds, a start delay, looping, and a hand-over to the next writer of a chain.
// `TextSource` is where the text comes from (`MyTextFile`): a text asset for
// `AutoWriter`, a string the caller sets for `AutoWriter_Orvik`. Both chain to an
// `AutoWriter`.
//
// Texts are counted and typed in 16-bit units, as the game's texts are measured.
template <class TextSource> class TypewriterText : public engine::Component {
public:
  static void Describe(engine::TypeDescription<TypewriterText>& d);

  // Fields in declaration order; the options are authored.
  bool TextActive = true;
  bool IsRunning = false;
  engine::Ref<engine::Text> TextMeshLink;
  TextSource MyTextFile{};
  std::vector<engine::Ref<engine::AudioSource>> TypeSound;
  std::vector<engine::Ref<engine::AudioSource>> SpecialTypeSound;
  float StartDelay = 0.0f;
  bool StartDelayGlobal = false;
  // Seconds per step; must be above 0 (a writer given less types the rest of its text
  // at once).
  float TypeInterval = 0.2f;
  bool TypeIntervalGLobal = false;
  bool LoopTextRead = false;
  bool LoopClear = false;
  bool ClearTextMeshStringAtStart = true;
  bool SoundOnEveryChar = false;
  bool UseSpecialSound = false;
  std::string NoSound = "\n ";
  std::string SpecialSound = "\n";
  bool TypeWholeWords = false;
  std::string NotWordChar = "\n ";
  std::u16string LoadedText;
  int TextLength = 0;
  int CurrentIndex = 0;
  float StartDelayTimer = 0.0f;
  float IntervalTimer = 0.0f;
  bool SoundHasBeenMadeThisFrame = false;
  bool ChainNext = false;
  engine::Ref<AutoWriter> NextChain;
  bool ResetChainAtStart = true;
  bool TurnSelfOffIfCallChain = true;

  // Back to the first character; with `ResetChainAtStart` the label empties too. The
  // timers keep what they counted.
  void ResetReadOut();
  // Switched off by the writer before it in a chain.
  void TurnOffForChain();
  // Types the rest of the text at once, with at most one typing sound.
  void CompletePrintOut();

protected:
  void OnEnable() override;
  void OnUpdate() override;

private:
  void TypingUpdate();
  void TypeCharacter();
  void TypeWord();
  // Starts the text again from its first character (a looping writer at its end).
  void LoopBack();
  void PlayTypingSound(char16_t character);
  // "Auto Writer ERROR CODE: <code> <object name><message>" in the debug log.
  void Error(int code) const;
  void ClearLabel();
  float FrameTime(bool realTime) const;
  bool IsDone() const { return CurrentIndex >= TextLength; }

  // A high half of a character pair waits for its low half before it is shown.
  std::u16string pendingHalf;
  // A writer told to type at no interval says so once.
  bool reportedInterval = false;
};

} // namespace game
