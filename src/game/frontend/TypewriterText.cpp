/*
 * Reveals a text in a label step by step. Enabling loads the text as 16-bit units; each update
 * then counts the start delay and, once that is over, gathers frame time and spends it in steps of
 * TypeInterval, each typing a character or a word. The steps share CurrentIndex, which moves from
 * 0 up to TextLength, while the label itself holds what has been typed so far. When a text that
 * does not loop has ended, the following updates hand over to the next writer of the chain as soon
 * as that one is idle.
 */
#include "game/frontend/TypewriterText.h"

#include "game/frontend/AutoWriter.h"
#include "game/frontend/BaseMapHook.h"
#include "platform/engine/AssetStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Text.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

namespace game {
namespace {

// UTF-8 as the labels hold it, to the 16-bit units the writer counts; a broken byte
// sequence reads as one replacement character.
std::u16string ToUtf16(const std::string& text) {
  std::u16string out;
  // The byte count is enough room: no UTF-8 sequence gives more units than it has bytes, and the
  // longest, four bytes, gives two.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t code = 0;
    // The lead byte's high bits tell how many bytes follow and its low bits begin the code: 0xE2
    // announces two more bytes and contributes 2.
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      code = lead & 0x07;
    } else {
      // A continuation byte without a lead, or a byte from 0xF8 up, cannot start a character.
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    // This also keeps the reads below inside the text, since i + extra is the last byte the
    // sequence needs.
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(u'\uFFFD'); // cut off at the end
      break;
    }
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      // Each continuation byte adds six bits: 0xE2 0x82 0xAC goes from 2 to 0x82 to 0x20AC, the
      // euro sign.
      code = (code << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(u'\uFFFD');
      // Only the lead byte is passed over, so a whole character that starts right after it is
      // still read.
      ++i;
      continue;
    }
    i += static_cast<std::size_t>(extra) + 1;
    if (code >= 0x10000) {
      // Codes above 0xFFFF become a pair of halves: 0x1F600 leaves 0xF600, whose upper bits give
      // 0xD83D and lower ten bits 0xDE00.
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return out;
}

// The way back from ToUtf16 for one character, in one to four bytes by the size of the code: 0xE9
// becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

bool IsHighHalf(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowHalf(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// Whether the 16-bit character occurs in an authored character set.
bool Holds(const std::string& set, char16_t c) {
  // The set is converted on each call and compared unit by unit, so a set character above 0xFFFF
  // matches on either of its halves.
  return ToUtf16(set).find(c) != std::u16string::npos;
}

// The text a writer reads: a text asset's whole text, or the caller's string.
const std::string* SourceText(const engine::Asset<engine::TextAsset>& file) {
  // The pointer looks into the asset and owns nothing; null stands for no text, which OnEnable
  // reports as error 2.
  return file ? &file->Text() : nullptr;
}
const std::string* SourceText(const std::optional<std::string>& text) {
  return text ? &*text : nullptr;
}

// Null for a code without a message, on which Error logs nothing.
const char* ErrorMessage(int code) {
  switch (code) {
  case 0:
    return " Special Sound Not Found!";
  case 1:
    return " Type Sound Not Found!";
  case 2:
    return " Text File Not Found!";
  case 3:
    return " Text Mesh Not Found!";
  case 4:
    return " Chain Not Found!";
  default:
    return nullptr;
  }
}

template <class S> void DescribeTextSource(engine::TypeDescription<TypewriterText<S>>& d) {
  d.Field("MyTextFile", &TypewriterText<S>::MyTextFile);
}
// The optional needs its own reader so that "no text" stays distinct from an empty string: the
// first is reported as error 2, the second is a text of length 0.
template <> void DescribeTextSource(engine::TypeDescription<TypewriterText<std::optional<std::string>>>& d) {
  // A string; null (or left out) is no text at all.
  d.Field("MyTextFile", &TypewriterText<std::optional<std::string>>::MyTextFile,
          [](std::optional<std::string>& text, const engine::Json& value, engine::LoadContext& context) {
            if (value.is_null()) {
              text.reset();
              return;
            }
            std::string read;
            engine::FieldCodec<std::string>::Read(value, read, context);
            text = std::move(read);
          });
}

} // namespace

// Goes through the same conversion as OnEnable, so the result equals the TextLength a writer gets
// for this text.
int TextLengthOf(const std::string& text) {
  return static_cast<int>(ToUtf16(text).size());
}

template <class S> void TypewriterText<S>::Describe(engine::TypeDescription<TypewriterText>& d) {
  d.Field("TextActive", &TypewriterText::TextActive);
  d.Field("TextMeshLink", &TypewriterText::TextMeshLink);
  DescribeTextSource(d);
  d.Field("TypeSound", &TypewriterText::TypeSound);
  d.Field("SpecialTypeSound", &TypewriterText::SpecialTypeSound);
  d.Field("StartDelay", &TypewriterText::StartDelay);
  d.Field("StartDelayGlobal", &TypewriterText::StartDelayGlobal);
  d.Field("TypeInterval", &TypewriterText::TypeInterval);
  d.Field("TypeIntervalGLobal", &TypewriterText::TypeIntervalGLobal);
  d.Field("LoopTextRead", &TypewriterText::LoopTextRead);
  d.Field("LoopClear", &TypewriterText::LoopClear);
  d.Field("ClearTextMeshStringAtStart", &TypewriterText::ClearTextMeshStringAtStart);
  d.Field("SoundOnEveryChar", &TypewriterText::SoundOnEveryChar);
  d.Field("UseSpecialSound", &TypewriterText::UseSpecialSound);
  d.Field("NoSound", &TypewriterText::NoSound);
  d.Field("SpecialSound", &TypewriterText::SpecialSound);
  d.Field("TypeWholeWords", &TypewriterText::TypeWholeWords);
  d.Field("NotWordChar", &TypewriterText::NotWordChar);
  d.Field("ChainNext", &TypewriterText::ChainNext);
  d.Field("NextChain", &TypewriterText::NextChain);
  d.Field("ResetChainAtStart", &TypewriterText::ResetChainAtStart);
  d.Field("TurnSelfOffIfCallChain", &TypewriterText::TurnSelfOffIfCallChain);
  d.Operation("ResetReadOut", &TypewriterText::ResetReadOut);
  d.Operation("TurnOffForChain", &TypewriterText::TurnOffForChain);
  d.Operation("CompletePrintOut", &TypewriterText::CompletePrintOut);
}

// Set-up each time the writer comes on: the text is read again from its source, the
// label emptied, the start delay armed and the next writer of the chain switched off.
template <class S> void TypewriterText<S>::OnEnable() {
  // Set to the opposite of TextActive so that the first update sees a difference and sets the
  // label's visibility, whether typing is on or off.
  IsRunning = !TextActive;
  if (const std::string* text = SourceText(MyTextFile)) {
    LoadedText = ToUtf16(*text);
    TextLength = static_cast<int>(LoadedText.size());
  } else {
    Error(2);
  }
  if (ClearTextMeshStringAtStart) {
    if (TextMeshLink) {
      ClearLabel();
    } else {
      Error(3);
    }
  }
  // A positive delay keeps what it has counted: a writer that waited fully once does
  // not wait again.
  if (StartDelay <= 0.0f) {
    // OnUpdate waits while the timer is at or below the delay, so a timer of 0 would still cost a
    // frame at delay 0; 1 is above any delay that gets here.
    StartDelayTimer = 1.0f;
  }
  if (ChainNext) {
    if (!NextChain) {
      Error(4);
    } else {
      // The next writer has to be idle for the hand-over in TypingUpdate, which waits as long as
      // that one is active.
      NextChain->TurnOffForChain();
    }
  }
}

template <class S> void TypewriterText<S>::OnUpdate() {
  // The label shows exactly while typing is on.
  if (TextActive != IsRunning && TextMeshLink) {
    TextMeshLink->SetEnabled(TextActive);
    IsRunning = TextActive;
  }
  if (!TextActive) {
    return;
  }
  // The update that passes the delay only counts, and typing starts with the one after: at a delay
  // of 1 and frames of 0.5 the timer reads 0.5, 1 and 1.5, and the fourth update types.
  if (StartDelayTimer <= StartDelay) {
    StartDelayTimer += FrameTime(StartDelayGlobal);
    return;
  }
  TypingUpdate();
}

template <class S> void TypewriterText<S>::TypingUpdate() {
  // A looping writer always enters here, so it never reaches the chain below.
  if (LoopTextRead || CurrentIndex < TextLength) {
    IntervalTimer += FrameTime(TypeIntervalGLobal);
    // Cleared once per update, not per step, so several characters typed in one frame make one
    // sound at most.
    SoundHasBeenMadeThisFrame = false;
    // No time per step (a voice clip of no length, a line started at time scale 0):
    // counting steps would never end, so the rest of the text comes at once.
    if (!(TypeInterval > 0.0f)) {
      if (!reportedInterval) {
        reportedInterval = true;
        engine::Log::Warning("Auto Writer " + Owner().name + ": TypeInterval is " + std::to_string(TypeInterval) +
                             ", not above 0; the rest of the text is typed at once");
      }
      // Stopping at TextLength keeps a looping writer from wrapping here, which would make this
      // loop endless.
      while (CurrentIndex < TextLength) {
        TypeCharacter();
      }
      IntervalTimer = 0.0f;
      return;
    }
    // Time left over is carried to the next frame: with an interval of 0.25 and 0.625 gathered,
    // two steps are typed and 0.125 stays.
    while (IntervalTimer > TypeInterval) {
      // Kept to notice a subtraction lost to rounding: 1.0f less 1e-9f is still 1.0f, and the loop
      // would not end.
      const float before = IntervalTimer;
      IntervalTimer -= TypeInterval;
      if (IntervalTimer == before) {
        // An interval too small to count against the time gathered: as above.
        IntervalTimer = 0.0f;
        while (CurrentIndex < TextLength) {
          TypeCharacter();
        }
        return;
      }
      if (TypeWholeWords) {
        TypeWord();
      } else {
        TypeCharacter();
      }
      if (!LoopTextRead && IsDone()) {
        // Nothing is left to type: the steps still due would only count the time down,
        // so it is counted down at once to where they would leave it.
        const double interval = TypeInterval;
        double left = IntervalTimer;
        if (left > interval) {
          left -= (std::ceil(left / interval) - 1.0) * interval;
          while (left > interval) {
            left -= interval;
          }
          if (left <= 0.0) {
            left += interval;
          }
        }
        IntervalTimer = static_cast<float>(left);
        break;
      }
    }
    return;
  }
  // Reached only when the text has run out and does not loop; without a chain the writer just
  // stays at its end.
  if (ChainNext && NextChain) {
    if (!NextChain->Owner().ActiveSelf()) {
      if (BaseMapHook* map = BaseMapHook::Current()) {
        map->TypingCompleteEffects();
      }
    }
    // The next writer is still busy, so this one stays active and asks again at its next update.
    if (NextChain->TextActive) {
      return;
    }
    NextChain->TextActive = true;
    // Switching a writer off leaves its CurrentIndex where it was, so it has to be rewound to type
    // its text from the start.
    NextChain->ResetReadOut();
    // A writer that stays on comes back here at each update and starts the next one again whenever
    // it finds it inactive.
    TextActive = !TurnSelfOffIfCallChain;
  }
}

template <class S> void TypewriterText<S>::TypeCharacter() {
  if (CurrentIndex < TextLength) {
    const char16_t c = LoadedText[static_cast<std::size_t>(CurrentIndex)];
    PlayTypingSound(c);
    if (TextMeshLink) {
      // The label's own text is extended, so a label that was not cleared keeps its old words in
      // front of the typed ones.
      std::string text = TextMeshLink->GetText();
      if (IsHighHalf(c)) {
        // Nothing is shown for this half, yet the index moves on, so a pair takes two steps and
        // appears with the second.
        pendingHalf = std::u16string(1, c);
      } else if (IsLowHalf(c) && !pendingHalf.empty()) {
        // Joins the halves again: 0xD83D gives 0xF400, 0xDE00 adds 0x200, and with 0x10000 the
        // code is 0x1F600.
        const char32_t code = 0x10000 + ((static_cast<char32_t>(pendingHalf[0]) - 0xD800) << 10) + (c - 0xDC00);
        pendingHalf.clear();
        AppendUtf8(text, code);
      } else {
        pendingHalf.clear();
        AppendUtf8(text, IsLowHalf(c) ? U'\uFFFD' : static_cast<char32_t>(c));
      }
      TextMeshLink->SetText(std::move(text));
    }
    ++CurrentIndex;
  } else if (LoopTextRead) {
    // Going back takes a step of its own; the first character is typed in the next one.
    LoopBack();
  }
}

// Types at least one character, then goes on until the next one is a separator or the text ends:
// "go on" comes as "go" and then " on".
template <class S> void TypewriterText<S>::TypeWord() {
  for (;;) {
    if (CurrentIndex < TextLength) {
      TypeCharacter();
    } else if (LoopTextRead) {
      LoopBack();
      return;
    }
    if (CurrentIndex >= TextLength) {
      return;
    }
    // A separator starts the next word: it is typed with that word, in the next step.
    if (Holds(NotWordChar, LoadedText[static_cast<std::size_t>(CurrentIndex)])) {
      return;
    }
  }
}

template <class S> void TypewriterText<S>::LoopBack() {
  // Without LoopClear the next round is typed behind the text already in the label.
  if (LoopClear && TextMeshLink) {
    ClearLabel();
  }
  CurrentIndex = 0;
}

template <class S> void TypewriterText<S>::PlayTypingSound(char16_t character) {
  if (SoundHasBeenMadeThisFrame) {
    return;
  }
  // A special character sounds even when it is also in NoSound or SoundOnEveryChar is off; by
  // default the line break is in both sets.
  const bool special = UseSpecialSound && Holds(SpecialSound, character);
  if (!special && (!SoundOnEveryChar || Holds(NoSound, character))) {
    return;
  }
  const std::vector<engine::Ref<engine::AudioSource>>& sources = special ? SpecialTypeSound : TypeSound;
  const int code = special ? 0 : 1;
  // Set before a source is looked for, so a missing source is reported once a frame, not for each
  // character.
  SoundHasBeenMadeThisFrame = true;
  if (sources.empty()) {
    return;
  }
  // Of two or more sources the last is never picked.
  const std::size_t pick =
      sources.size() == 1
          ? 0
          : static_cast<std::size_t>(engine::Random::Game().Range(0, static_cast<int>(sources.size()) - 1));
  engine::AudioSource* source = sources[pick].Get();
  if (source == nullptr) {
    Error(code);
    return;
  }
  source->PlayOneShot(source->clip);
}

template <class S> void TypewriterText<S>::Error(int code) const {
  if (const char* message = ErrorMessage(code)) {
    engine::Log::Error("Auto Writer ERROR CODE: " + std::to_string(code) + " " + Owner().name + message);
  }
}

template <class S> void TypewriterText<S>::ClearLabel() {
  // A half kept from the old text would otherwise join the first low half of the new one.
  pendingHalf.clear();
  if (TextMeshLink) {
    TextMeshLink->SetText("");
  }
}

// This frame's time: scaled, or the frame's real duration for the real-time options.
template <class S> float TypewriterText<S>::FrameTime(bool realTime) const {
  return static_cast<float>(realTime ? engine::Time::RealDeltaTime() : engine::Time::DeltaTime());
}

template <class S> void TypewriterText<S>::ResetReadOut() {
  CurrentIndex = 0;
  if (ResetChainAtStart) {
    ClearLabel();
  }
}

template <class S> void TypewriterText<S>::TurnOffForChain() {
  TextActive = false;
  if (ClearTextMeshStringAtStart) {
    ClearLabel();
  }
}

template <class S> void TypewriterText<S>::CompletePrintOut() {
  // Lets the rest of the text sound even if a step already did in this frame; the first sound sets
  // it again and silences what follows.
  SoundHasBeenMadeThisFrame = false;
  while (CurrentIndex < TextLength) {
    TypeCharacter();
  }
}

// The member functions are defined in this source file, so a writer with another kind of text
// source needs its own line here to link.
template class TypewriterText<engine::Asset<engine::TextAsset>>;
template class TypewriterText<std::optional<std::string>>;

} // namespace game
