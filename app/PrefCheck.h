#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Values given on the command line are checked against the content before anything is
// saved: "CurrentBase" must be a base the gameplay scene holds (1 to the length of its
// GameManager's game_Levels), a chosen gun a gun the catalogue holds (a pistol in slot
// 2, a main gun in slot 1), a soldier one the catalogue holds, a control binding
// ("Keys.Crouch", "Pad.Fire") one its action would load. Says why `text` may not
// be saved under `key`, or nothing when it may (keys without such a rule always may).
std::optional<std::string> RefuseForContent(const std::string& key, const std::string& text,
                                            const std::filesystem::path& contentRoot);

// How many bases the content holds: the fewest of the gameplay manager's per-base lists
// (game_Levels, level_Envionments); nothing when no scene of the build list has one.
std::optional<int> BaseCount(const std::filesystem::path& contentRoot);

} // namespace app
