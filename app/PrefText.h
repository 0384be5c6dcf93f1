#pragma once

#include "platform/engine/PrefStore.h"

#include <optional>
#include <string>

namespace app {

// Saved values as scripts and the command line write them: typed as the key is, by the
// key catalogue, else as it is already stored, else an integer when the text reads as
// one. Nothing when the text is no value the key can hold.
std::optional<engine::PrefValue> ParsePref(const std::string& key, const std::string& text,
                                           const std::optional<engine::PrefValue>& stored);

// Parses and saves; false when the text is no value the key can hold or the store could
// not commit it (see PrefStore::SaveTrouble).
bool SavePrefText(engine::PrefStore& store, const std::string& key, const std::string& text);

} // namespace app
