/*
 * Checks the table that binds actions to keyboard keys, pad buttons and pad sticks: its defaults,
 * rebinding, refusals, clashes, reset, storage and display names. Most cases start from a
 * default-constructed table, change it with Set and read it back directly or through the key table
 * derived from it. The stored-text cases put raw text into an in-memory store and go through Load,
 * while one test saves to a file and opens it again. The last test hands a rebound table to the
 * touch layer and presses keys through the frame loop.
 */
#include "TouchFixture.h"

#include "platform/engine/PrefStore.h"
#include "platform/touch/ActionBindings.h"
#include "support/TempDir.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace touchtest {
namespace {

using touch::ActionBindings;
using Device = ActionBindings::Device;

// Puts the axis bindings in a set, so two tables compare equal whatever order they list them in. A
// binding listed twice collapses into one entry. The value is part of the entry and is compared
// exactly, so a lookup has to give the same float, such as 1.0f.
std::set<std::tuple<std::string, std::string, float>> AxisSet(const touch::KeyBindings& table) {
  std::set<std::tuple<std::string, std::string, float>> out;
  for (const auto& a : table.Axes()) {
    out.insert({a.key, a.axis, a.value});
  }
  return out;
}

// The same order-free view for buttons. A key bound to two buttons stays as two entries, because
// the pair holds both names.
std::set<std::pair<std::string, std::string>> ButtonSet(const touch::KeyBindings& table) {
  std::set<std::pair<std::string, std::string>> out;
  for (const auto& b : table.Buttons()) {
    out.insert({b.key, b.button});
  }
  return out;
}

// The keys the game has always had are the table's defaults, to the last binding.
TEST(ActionBindingsDefaults, KeyboardPartIsTheGamesOwnKeyTable) {
  const touch::KeyBindings table = ActionBindings().KeyTable();
  // Set equality works both ways: a default missing from the table fails, and so does a binding
  // the defaults do not have.
  EXPECT_EQ(AxisSet(table), AxisSet(touch::KeyBindings::Default()));
  EXPECT_EQ(ButtonSet(table), ButtonSet(touch::KeyBindings::Default()));
}

struct PadDefault {
  const char* action;
  ActionBindings::Slots buttons;
};

class ActionBindingsPadDefaults : public ::testing::TestWithParam<PadDefault> {};

// Get without a slot number returns both slots at once, so a case fixes the second slot as well as
// the first: SwitchGun must have dpleft and dpright in that order.
TEST_P(ActionBindingsPadDefaults, AreTheGamepadsButtons) {
  EXPECT_EQ(ActionBindings().Get(GetParam().action, Device::Pad), GetParam().buttons);
}

INSTANTIATE_TEST_SUITE_P(Gamepad, ActionBindingsPadDefaults,
                         ::testing::Values(PadDefault{"Fire", {"rightshoulder", ""}},
                                           PadDefault{"Aim", {"leftshoulder", ""}}, PadDefault{"Prone", {"a", ""}},
                                           PadDefault{"Crouch", {"x", ""}}, PadDefault{"Reload", {"y", ""}},
                                           PadDefault{"SwitchGun", {"dpleft", "dpright"}},
                                           PadDefault{"Holster", {"dpdown", ""}}, PadDefault{"Pause", {"b", "start"}},
                                           PadDefault{"MoveStick", {"Left Stick", ""}},
                                           PadDefault{"LookStick", {"Right Stick", ""}}));

// Walks the action list itself, so an action added later is covered without a change here.
// HasClash is asked about both devices whichever of the two flags the action sets.
TEST(ActionBindingsDefaults, HaveNoClashAndEveryActionIsOnTheKeyboardOrThePad) {
  const ActionBindings bindings;
  for (const auto& action : ActionBindings::Actions()) {
    EXPECT_TRUE(action.keyboard || action.pad) << action.id;
    EXPECT_FALSE(bindings.HasClash(action.id, Device::Keyboard)) << action.id;
    EXPECT_FALSE(bindings.HasClash(action.id, Device::Pad)) << action.id;
  }
  EXPECT_TRUE(bindings.IsDefault());
}

TEST(ActionBindingsRebinding, ARoundKeyReplacesTheOldOneInTheKeyTable) {
  ActionBindings bindings;
  ASSERT_TRUE(bindings.Set("Reload", Device::Keyboard, 0, "k"));
  // Slots count from 0, so this replaces the second key of MoveForward; the test expects Up to be
  // the one that goes.
  ASSERT_TRUE(bindings.Set("MoveForward", Device::Keyboard, 1, "i"));
  // The key table speaks of buttons and axes, not of actions: Reload appears there as a button of
  // the same name, MoveForward as the axis Vertical pushed to 1.
  const auto buttons = ButtonSet(bindings.KeyTable());
  EXPECT_TRUE(buttons.count({"k", "Reload"}));
  EXPECT_FALSE(buttons.count({"r", "Reload"}));
  const auto axes = AxisSet(bindings.KeyTable());
  EXPECT_TRUE(axes.count({"i", "Vertical", 1.0f}));
  EXPECT_FALSE(axes.count({"Up", "Vertical", 1.0f}));
  EXPECT_FALSE(bindings.IsDefault());
  // ActionsOf is the reverse lookup, from a key to the actions that use it. front() is valid only
  // on a list that is not empty, which the Set of k above provides.
  EXPECT_EQ(bindings.ActionsOf(Device::Keyboard, "k").front()->id, "Reload");
}

// One call to Set that must fail: the fields after what are its arguments in order.
struct Refusal {
  const char* what;
  const char* action;
  Device device;
  int slot;
  const char* name;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refusal. A failing case then prints its reason and not the bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.what;
}

class ActionBindingsRefusals : public ::testing::TestWithParam<Refusal> {};

// A refusal has two halves: Set returns false, and the table still equals the defaults. A Set that
// wrote first and rejected afterwards would fail the second check.
TEST_P(ActionBindingsRefusals, LeaveTheTableAsItWas) {
  const Refusal& r = GetParam();
  ActionBindings bindings;
  EXPECT_FALSE(bindings.Set(r.action, r.device, r.slot, r.name));
  EXPECT_TRUE(bindings.IsDefault());
}

// The valid slots are 0 and 1, a name must belong to the device, and a stick action takes a stick,
// in slot 0 only. The separator is refused as a key name because stored text uses it between the
// two slots: as Fire's first key it would give the text ||, which splits into three parts.
INSTANTIATE_TEST_SUITE_P(
    Set, ActionBindingsRefusals,
    ::testing::Values(Refusal{"no such action", "Dance", Device::Keyboard, 0, "k"},
                      Refusal{"no such slot", "Fire", Device::Keyboard, 2, "k"},
                      Refusal{"the back key", "Fire", Device::Keyboard, 0, "Escape"},
                      Refusal{"the pause's fixed first key", "Pause", Device::Keyboard, 0, "p"},
                      Refusal{"the left mouse button", "Fire", Device::Keyboard, 0, "Mouse Left"},
                      Refusal{"a pad button on the keyboard", "Fire", Device::Keyboard, 0, "Pad a"},
                      Refusal{"a key on the pad", "Fire", Device::Pad, 0, "k"},
                      Refusal{"a move key on the pad", "MoveForward", Device::Pad, 0, "a"},
                      Refusal{"a stick on the keyboard", "MoveStick", Device::Keyboard, 0, "Left Stick"},
                      Refusal{"a button for a stick", "LookStick", Device::Pad, 0, "a"},
                      Refusal{"a second stick slot", "LookStick", Device::Pad, 1, "Left Stick"},
                      Refusal{"no stick at all", "LookStick", Device::Pad, 0, ""},
                      Refusal{"the slot separator", "Fire", Device::Keyboard, 0, "|"}));

TEST(ActionBindingsClashes, AKeyOfTwoActionsMarksBothAndNamesTheOther) {
  ActionBindings bindings;
  // Set accepts a key that another action already has, so a clash is reported and not refused.
  // Crouch has c in slot 0 by default, which is why each side names the other.
  ASSERT_TRUE(bindings.Set("Slide", Device::Keyboard, 1, "c"));
  EXPECT_EQ(bindings.Clashes("Slide", Device::Keyboard, 1), std::vector<std::string>{"Crouch"});
  EXPECT_EQ(bindings.Clashes("Crouch", Device::Keyboard, 0), std::vector<std::string>{"Slide"});
  EXPECT_TRUE(bindings.Clashes("Slide", Device::Keyboard, 0).empty()); // its X is its own
  EXPECT_FALSE(bindings.HasClash("Crouch", Device::Pad));              // the other device is apart
  // Once one of them lets go of it, neither is marked.
  ASSERT_TRUE(bindings.Set("Slide", Device::Keyboard, 1, ""));
  EXPECT_FALSE(bindings.HasClash("Crouch", Device::Keyboard));
}

TEST(ActionBindingsClashes, BothSticksOnOneSideClash) {
  ActionBindings bindings;
  // Swapping the sticks takes two calls, and after the first both actions hold Left Stick. That
  // state has to be allowed, or the swap could not be made one Set at a time.
  ASSERT_TRUE(bindings.Set("LookStick", Device::Pad, 0, "Left Stick"));
  EXPECT_EQ(bindings.Clashes("LookStick", Device::Pad, 0), std::vector<std::string>{"MoveStick"});
  ASSERT_TRUE(bindings.Set("MoveStick", Device::Pad, 0, "Right Stick"));
  EXPECT_FALSE(bindings.HasClash("LookStick", Device::Pad));
  EXPECT_EQ(bindings.MoveStick(), "Right Stick");
  EXPECT_EQ(bindings.LookStick(), "Left Stick");
}

TEST(ActionBindingsReset, PutsEveryBindingBack) {
  ActionBindings bindings;
  // One change gives a slot another name and the other clears a slot, so the reset has to
  // overwrite as well as refill.
  ASSERT_TRUE(bindings.Set("Fire", Device::Pad, 0, "righttrigger"));
  ASSERT_TRUE(bindings.Set("Holster", Device::Keyboard, 0, ""));
  bindings.ResetDefaults();
  EXPECT_TRUE(bindings.IsDefault());
  EXPECT_EQ(bindings.Get("Holster", Device::Keyboard, 0), "h");
}

struct Stored {
  const char* what;
  const char* action;
  Device device;
  const char* text;
  ActionBindings::Slots read;
};

void PrintTo(const Stored& s, std::ostream* os) {
  *os << s.what;
}

class ActionBindingsStored : public ::testing::TestWithParam<Stored> {};

// What a stored text reads as: its slots when valid, the action's defaults otherwise.
TEST_P(ActionBindingsStored, ReadsAsItsSlotsOrTheDefaults) {
  const Stored& s = GetParam();
  auto prefs = engine::PrefStore::InMemory();
  // The text goes in through SetString and not through Save, so texts that Set would never produce
  // can be tried too.
  prefs->SetString(ActionBindings::StoreKey(s.action, s.device), s.text);
  const ActionBindings read = ActionBindings::Load(*prefs);
  EXPECT_EQ(read.Get(s.action, s.device), s.read);
  // The other actions are untouched by it.
  EXPECT_EQ(read.Get("Reload", Device::Keyboard), (ActionBindings::Slots{"r", ""}));
}

// A text needs exactly one separator: v alone gives Crouch its default c, and c|v|b is not cut
// down to its first two parts. A name of 26 letters is already past the length limit. Empty slots
// are valid for a button, so | clears Holster on the pad, but a stick action must name a stick and
// Pause must keep Escape in its first slot.
INSTANTIATE_TEST_SUITE_P(
    Load, ActionBindingsStored,
    ::testing::Values(
        Stored{"two keys", "Crouch", Device::Keyboard, "Right Ctrl|Mouse X1", {"Right Ctrl", "Mouse X1"}},
        Stored{"one slot empty", "Fire", Device::Keyboard, "|g", {"", "g"}},
        Stored{"both slots empty", "Holster", Device::Pad, "|", {"", ""}},
        Stored{"a trigger", "Fire", Device::Pad, "righttrigger|", {"righttrigger", ""}},
        Stored{"no separator", "Crouch", Device::Keyboard, "v", {"c", ""}},
        Stored{"three slots", "Crouch", Device::Keyboard, "c|v|b", {"c", ""}},
        Stored{"a control byte", "Crouch", Device::Keyboard, "\x01|", {"c", ""}},
        Stored{"a name too long", "Crouch", Device::Keyboard, "abcdefghijklmnopqrstuvwxyz|", {"c", ""}},
        Stored{"an unknown pad button", "Prone", Device::Pad, "paddle9|", {"a", ""}},
        Stored{"the back key", "Prone", Device::Keyboard, "Escape|", {"z", ""}},
        Stored{"the pause without Esc", "Pause", Device::Keyboard, "p|", {"Escape", ""}},
        Stored{"the pause with a second key", "Pause", Device::Keyboard, "Escape|p", {"Escape", "p"}},
        Stored{"a stick with a second", "MoveStick", Device::Pad, "Left Stick|Right Stick", {"Left Stick", ""}},
        Stored{"no stick", "LookStick", Device::Pad, "|", {"Right Stick", ""}}));

TEST(ActionBindingsStore, AnIntegerWhereTheTextShouldBeReadsAsTheDefaults) {
  auto prefs = engine::PrefStore::InMemory();
  // The entry is there under the right key but has the wrong type, which is a different case from
  // a missing entry.
  prefs->SetInt(ActionBindings::StoreKey("Aim", Device::Keyboard), 7);
  EXPECT_EQ(ActionBindings::Load(*prefs).Get("Aim", Device::Keyboard, 0), "Mouse Right");
}

// The proof that a binding survives a restart: written through one store, read back
// by a fresh store opened on the same file.
TEST(ActionBindingsStore, ABindingSurvivesClosingAndOpeningTheStore) {
  // Declared before both stores, so the directory is destroyed after them.
  testsupport::TempDir dir;
  const auto file = dir.Root() / "prefs.sqlite3";
  {
    // The inner scope ends this store's life before the file is opened again, so the later read
    // has to come from the file.
    auto prefs = engine::PrefStore::Open(file);
    ActionBindings bindings = ActionBindings::Load(*prefs);
    ASSERT_TRUE(bindings.Set("Reload", Device::Keyboard, 0, "k"));
    ASSERT_TRUE(bindings.Set("SwitchGun", Device::Pad, 1, "back"));
    // Save writes one action on one device, so each changed pair needs its own call.
    ASSERT_TRUE(bindings.Save(*prefs, "Reload", Device::Keyboard));
    ASSERT_TRUE(bindings.Save(*prefs, "SwitchGun", Device::Pad));
  }
  auto reopened = engine::PrefStore::Open(file);
  // Asserted first, because a store that does not persist could prove nothing about the file.
  ASSERT_TRUE(reopened->IsPersistent());
  const ActionBindings read = ActionBindings::Load(*reopened);
  EXPECT_EQ(read.Get("Reload", Device::Keyboard), (ActionBindings::Slots{"k", ""}));
  // Only slot 1 was changed, so slot 0 still shows its default; Crouch below was not saved at all
  // and is filled from the defaults.
  EXPECT_EQ(read.Get("SwitchGun", Device::Pad), (ActionBindings::Slots{"dpleft", "back"}));
  EXPECT_EQ(read.Get("Crouch", Device::Keyboard, 0), "c");
}

// Shown names are in capitals. Some are also reordered or replaced: Mouse Right becomes RIGHT
// MOUSE and rightshoulder becomes RB.
TEST(ActionBindingsNames, ReadAsTheSettingsPageShowsThem) {
  EXPECT_EQ(ActionBindings::DisplayName(Device::Keyboard, "Left Shift"), "LEFT SHIFT");
  EXPECT_EQ(ActionBindings::DisplayName(Device::Keyboard, "Mouse Right"), "RIGHT MOUSE");
  EXPECT_EQ(ActionBindings::DisplayName(Device::Keyboard, "q"), "Q");
  EXPECT_EQ(ActionBindings::DisplayName(Device::Pad, "rightshoulder"), "RB");
  EXPECT_EQ(ActionBindings::DisplayName(Device::Pad, "dpleft"), "D-PAD LEFT");
  EXPECT_EQ(ActionBindings::DisplayName(Device::Pad, "Left Stick"), "LEFT STICK");
}

// The touch layer takes the keyboard's part of the bindings it is given.
TEST_F(TouchFixture, ARoundKeyHoldsItsActionsButtonAndTheOldKeyNoLonger) {
  ActionBindings bindings;
  ASSERT_TRUE(bindings.Set("Crouch", Device::Keyboard, 0, "v"));
  layer.SetActions(bindings);
  // The old key goes down alone, so a held Crouch could only come from a binding left behind. It
  // is released before v is pressed, so the second check rests on v alone.
  input.PressKey("c");
  Frame();
  EXPECT_FALSE(layer.GetButton("Crouch"));
  input.ReleaseKey("c");
  input.PressKey("v");
  Frame();
  EXPECT_TRUE(layer.GetButton("Crouch"));
}

} // namespace
} // namespace touchtest
