/*
 * Fills the tuning table list by list and guards its look-ups. Read decodes one list into a vector
 * and hands it to Set, Resize makes room and records the list's length, and CheckBase holds a base
 * against that length.
 */
#include "game/enemies/TuningTable.h"

#include "platform/engine/FieldCodec.h"
#include "platform/engine/LoadContext.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace game {

const TuningList* TuningTable::Find(std::string_view name) {
  for (const TuningList& list : kTuningLists) {
    if (list.name == name) {
      return &list;
    }
  }
  return nullptr;
}

const TuningList& TuningTable::NoSuchList() {
  throw std::logic_error("the tuning table has no list for that profile and setting");
}

void TuningTable::WrongType(const TuningList& list) {
  throw std::logic_error(std::string(list.name) + " holds values of another type");
}

void TuningTable::Read(const TuningList& list, const engine::Json& values, engine::LoadContext& context) {
  std::visit(
      [&]<class T>(T CombatSettings::*) {
        // The whole list is decoded before Set touches the table.
        std::vector<T> read;
        engine::FieldCodec<std::vector<T>>::Read(values, read, context);
        Set(list, read);
      },
      list.setting);
}

void TuningTable::Resize(const TuningList& list, std::size_t count) {
  // Rows only grow, as the lists share them: with 20 rows, a list of 15 leaves 20 and records 15.
  rows.resize(std::max(rows.size(), count));
  entries[Position(list)] = count;
}

// The test is unsigned: a base of 0 or below is as far out of the list as one past
// its end.
void TuningTable::CheckBase(const TuningList& list, long long base) const {
  // Base 0 gives -1, which wraps to the largest index and fails the test.
  const auto index = static_cast<std::size_t>(base - 1);
  if (index >= Entries(list)) {
    throw std::out_of_range(std::string(list.name) + " has " + std::to_string(Entries(list)) +
                            " entries: none for base " + std::to_string(base));
  }
}

} // namespace game
