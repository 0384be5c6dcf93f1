// The typewriter's steps, sounds, words, chains and errors, on a label, three speakers
// and a second writer to chain to, stepped frame by frame.
#include "game/frontend/AutoWriter.h"
#include "game/frontend/AutoWriter_Orvik.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Text.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using game::AutoWriter_Orvik;
using testsupport::ComponentAt;

// The writer "Writer" types into "/Label" with the fields `fields` (JSON members);
// "/Type1", "/Type2" and "/Special" are speakers with a clip, "/Next" an AutoWriter
// typing "NEXT" into "/NextLabel".
std::string Scene(const std::string& fields) {
  // The rest of a speaker object after its name. It begins with a comma and closes the object, so
  // it can be put straight after each of the three names.
  const std::string speaker = R"(, "components": [ { "type": "AudioSource", "clip": "sounds/tick.wav" } ] })";
  return testsupport::SceneOf(R"([
    { "name": "Label", "components": [ { "type": "Text" } ] },
    { "name": "NextLabel", "components": [ { "type": "Text" } ] },
    { "name": "Type1")" + speaker +
                              R"(, { "name": "Type2")" + speaker + R"(, { "name": "Special")" + speaker + R"(,
    { "name": "Next", "components": [ { "type": "AutoWriter", "MyTextFile": "texts/next.txt",
                                        "TextMeshLink": "/NextLabel", "TextActive": false,
                                        "TypeInterval": 0.04 } ] },
    { "name": "Writer", "components": [ { "type": "AutoWriter_Orvik" )" +
                              (fields.empty() ? "" : ", " + fields) + R"( } ] } ])");
}

// Rows fill the fields in order and leave out the tail. An optional left empty is not checked, but
// the sound counts and the log are: left out, they mean no sound and no writer message.
struct Case {
  const char* what;
  double frame;       // seconds per frame
  std::string fields; // the writer's authored fields
  int frames;
  // Done to the writer after `frames` frames, followed by `framesAfter` more.
  std::function<void(AutoWriter_Orvik&)> between;
  int framesAfter = 0;
  std::optional<std::string> label;      // what the label shows then
  std::optional<int> index;              // CurrentIndex then
  int type1 = 0, type2 = 0, special = 0; // sounds heard on each speaker
  std::string log;                       // a line the log must hold once, if any
  std::optional<bool> chained;           // "/Next" handed over to (and this writer off)
  std::optional<std::string> nextLabel;  // what "/Next" has typed
};

// Counts what was played as one-shots on the speaker, not whether its own clip is playing.
int Sounds(const std::string& speaker) {
  return static_cast<int>(ComponentAt<engine::AudioSource>(speaker).OneShots().size());
}

TEST(Typewriter, EdgeCases) {
  // Ends in a comma and a space, so a row must add at least one more field to keep the JSON valid.
  const std::string ordinary = R"("MyTextFile": "ABCDEF", "TextMeshLink": "/Label", "SoundOnEveryChar": true, )"
                               R"("TypeSound": [ "/Type1" ], )";
  // Goes off and on within one frame, between two steps of the writer.
  const auto reEnable = [](AutoWriter_Orvik& w) {
    w.SetEnabled(false);
    w.SetEnabled(true);
  };
  // Time must go past an interval to type: 0.1 against 0.04 gives two characters, 0.1 against 0.1
  // none. The rest is kept: with 0.03 and frames of 0.05, the first frame types one and keeps
  // 0.02, the second has 0.07 and types two more. Sounds are limited to one a frame, so those
  // three characters make two. A start delay gives nothing over: 0.15 is passed in the second
  // frame at 0.2, and only the third types, giving AB.
  const Case cases[] = {
      {"a 0.04 s interval in a 0.1 s frame types two characters with one sound", 0.1,
       ordinary + R"("TypeInterval": 0.04)", 1, nullptr, 0, "AB", 2, 1},
      {"time counted exactly up to the interval does not step", 0.1, ordinary + R"("TypeInterval": 0.1)", 1, nullptr, 0,
       "", 0},
      {"what is left of a frame carries over to the next", 0.05, ordinary + R"("TypeInterval": 0.03)", 2, nullptr, 0,
       "ABC", 3, 2},
      {"a start delay holds the typing until it has been counted past", 0.1,
       ordinary + R"("TypeInterval": 0.04, "StartDelay": 0.15)", 3, nullptr, 0, "AB", 2, 1},
      {"CompletePrintOut types the rest at once with one sound", 0.1, ordinary + R"("TypeInterval": 0.25)", 1,
       [](AutoWriter_Orvik& w) { w.CompletePrintOut(); }, 0, "ABCDEF", 6, 1},
      {"an empty text is done at once and hands over on the first frame", 0.1,
       R"("MyTextFile": "", "TextMeshLink": "/Label", "ChainNext": true, "NextChain": "/Next")", 1, nullptr, 0, "", 0,
       0, 0, 0, "", true},
      {"the chained writer then types its own text", 0.1,
       R"("MyTextFile": "", "TextMeshLink": "/Label", "ChainNext": true, "NextChain": "/Next")", 1,
       [](AutoWriter_Orvik&) {}, 3, "", 0, 0, 0, 0, "", true, "NEXT"},
      {"a space is typed silently but takes its step", 0.05,
       R"("MyTextFile": " A", "TextMeshLink": "/Label", "SoundOnEveryChar": true, "TypeSound": [ "/Type1" ], )"
       R"("TypeInterval": 0.04)",
       1, nullptr, 0, " ", 1, 0},
      {"the character after the space sounds", 0.05,
       R"("MyTextFile": " A", "TextMeshLink": "/Label", "SoundOnEveryChar": true, "TypeSound": [ "/Type1" ], )"
       R"("TypeInterval": 0.04)",
       2, nullptr, 0, " A", 2, 1},
      {"of two sources only the first ever sounds", 0.05,
       R"("MyTextFile": "ABCDEFGHIJ", "TextMeshLink": "/Label", "SoundOnEveryChar": true, )"
       R"("TypeSound": [ "/Type1", "/Type2" ], "TypeInterval": 0.04)",
       5, nullptr, 0, std::nullopt, std::nullopt, 5, 0},
      {"a line break gets the special sound, not the ordinary one", 0.1,
       R"("MyTextFile": "\n", "TextMeshLink": "/Label", "SoundOnEveryChar": true, "UseSpecialSound": true, )"
       R"("TypeSound": [ "/Type1" ], "SpecialTypeSound": [ "/Special" ], "TypeInterval": 0.04)",
       1, nullptr, 0, "\n", 1, 0, 0, 1},
      {"re-enabled mid-text the label empties but the index stays", 0.1, ordinary + R"("TypeInterval": 0.04)", 1,
       reEnable, 0, "", 2, 1},
      {"so only the rest of the text is typed after it", 0.1, ordinary + R"("TypeInterval": 0.04)", 1, reEnable, 2,
       "CDEF", 6, 3},
      {"whole words: AB in one step", 0.05,
       R"("MyTextFile": "AB CD", "TextMeshLink": "/Label", "TypeWholeWords": true, "TypeInterval": 0.04)", 1, nullptr,
       0, "AB", 2},
      {"whole words: the space comes with CD in the next step", 0.05,
       R"("MyTextFile": "AB CD", "TextMeshLink": "/Label", "TypeWholeWords": true, "TypeInterval": 0.04)", 2, nullptr,
       0, "AB CD", 5},
      {"error 0: a special sound due from a missing source; the character is still typed", 0.1,
       R"("MyTextFile": "\n", "TextMeshLink": "/Label", "UseSpecialSound": true, "SpecialTypeSound": [ null ], )"
       R"("TypeInterval": 0.04)",
       1, nullptr, 0, "\n", 1, 0, 0, 0, "Auto Writer ERROR CODE: 0 Writer Special Sound Not Found!"},
      {"error 1: an ordinary sound due from a missing source", 0.1,
       R"("MyTextFile": "A", "TextMeshLink": "/Label", "SoundOnEveryChar": true, "TypeSound": [ null ], )"
       R"("TypeInterval": 0.04)",
       1, nullptr, 0, "A", 1, 0, 0, 0, "Auto Writer ERROR CODE: 1 Writer Type Sound Not Found!"},
      {"error 2: enabled without a text", 0.1, R"("TextMeshLink": "/Label")", 1, nullptr, 0, "", 0, 0, 0, 0,
       "Auto Writer ERROR CODE: 2 Writer Text File Not Found!"},
      {"error 3: cleared at start without a label; the text is still counted through", 0.1,
       R"("MyTextFile": "A", "TypeInterval": 0.04)", 1, nullptr, 0, std::nullopt, 1, 0, 0, 0,
       "Auto Writer ERROR CODE: 3 Writer Text Mesh Not Found!"},
      {"error 4: a chain without its next writer", 0.1,
       R"("MyTextFile": "A", "TextMeshLink": "/Label", "ChainNext": true, "TypeInterval": 0.04)", 1, nullptr, 0, "A", 1,
       0, 0, 0, "Auto Writer ERROR CODE: 4 Writer Chain Not Found!"},
      {"an interval of 0 types the rest at once and says so once", 0.1,
       ordinary + R"("TypeInterval": 0, "ChainNext": true, "NextChain": "/Next")", 3, nullptr, 0, "ABCDEF", 6, 1, 0, 0,
       "Auto Writer Writer: TypeInterval is 0.000000, not above 0; the rest of the text is typed at once", true},
      {"so does a negative interval", 0.1, ordinary + R"("TypeInterval": -1)", 1, nullptr, 0, "ABCDEF", 6, 1, 0, 0,
       "TypeInterval is -1.000000"},
      {"an interval too small to count down against the frame types the rest at once", 0.1,
       ordinary + R"("TypeInterval": 1e-12)", 1, nullptr, 0, "ABCDEF", 6, 1},
  };
  // Each row gets an engine of its own, so sounds, log lines and the typed index do not carry over
  // from the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TestEngine test(testsupport::EngineSetup{.frameDuration = c.frame});
    test.Write("texts/next.txt", "NEXT");
    // The clip lasts ten seconds, far longer than any row runs (0.4 seconds at most), so no sound
    // can end before it is counted. This and the text file must be in place before the scene that
    // names them is loaded.
    test.engine->assets.Put("sounds/tick.wav", engine::AudioClip::Make("tick", 10.0));
    // Starts before the scene is loaded, so that messages written while the writer is created or
    // enabled, such as a missing text or label, are caught too.
    engine::LogCapture log;
    testsupport::LoadScene(*test.engine, Scene(c.fields));
    AutoWriter_Orvik& writer = ComponentAt<AutoWriter_Orvik>("/Writer");
    test.Step(c.frames);
    // A nullptr in a row makes an empty function, and the extra frames are then skipped as well.
    // That is why the row for the chained writer passes a function that does nothing: it is there
    // for its three more frames.
    if (c.between) {
      c.between(writer);
      test.Step(c.framesAfter);
    }
    if (c.label) {
      EXPECT_EQ(ComponentAt<engine::Text>("/Label").text, *c.label);
    }
    if (c.index) {
      EXPECT_EQ(writer.CurrentIndex, *c.index);
    }
    EXPECT_EQ(Sounds("/Type1"), c.type1);
    EXPECT_EQ(Sounds("/Type2"), c.type2);
    EXPECT_EQ(Sounds("/Special"), c.special);
    if (!c.log.empty()) {
      // The count must be exactly one, even when the row runs several frames: the row with an
      // interval of 0 runs three and may say so only once.
      EXPECT_EQ(log.Count(c.log), 1u) << log.Joined();
    } else {
      // Rows without an expected line must stay silent. This holds for the interval of 1e-12 too:
      // it types the rest at once like 0 does, but without the message.
      EXPECT_EQ(log.Count("Auto Writer"), 0u) << log.Joined();
    }
    // A handover has two halves: the next writer becomes active and this one stops being so.
    // Checking both catches a chain that leaves two writers typing.
    if (c.chained) {
      const game::AutoWriter& next = ComponentAt<game::AutoWriter>("/Next");
      EXPECT_EQ(next.TextActive, *c.chained);
      EXPECT_EQ(writer.TextActive, !*c.chained);
    }
    if (c.nextLabel) {
      EXPECT_EQ(ComponentAt<engine::Text>("/NextLabel").text, *c.nextLabel);
    }
  }
}

} // namespace
