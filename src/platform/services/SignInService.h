#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Texture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

// The game sign-in service of this machine: the player signs in as the local account
// they are logged in with. Its display name is the full name the user database holds
// for the account (the first field of its comment), or else its login name; its
// picture is generated from the account, so each account has a picture of its own
// without any file being read. One service per engine.
//
// A sign-in is asked for with Authenticate and its result comes back as a real
// service's would, later: at the input stage of the next frame, on the game's own
// thread. Names are kept printable: control characters are dropped, bytes that are not
// UTF-8 become '?', and a name is cut to `kNameLimit` characters.
class SignInService final : public engine::FrameSystem {
public:
  static constexpr std::size_t kNameLimit = 32;
  static constexpr int kPictureSize = 64;

  // What the user database says of an account.
  struct LocalAccount {
    std::string id;   // the login name
    std::string name; // the full name, empty when none is recorded
  };
  // Where the account comes from: the user database of this machine unless a test sets
  // another. An empty result: nobody to sign in as, the sign-in fails.
  using AccountSource = std::function<std::optional<LocalAccount>()>;

  static SignInService& Current();

  void SetAccountSource(AccountSource source);
  // Asks to sign in; `done` hears true once signed in, false when it failed.
  void Authenticate(std::function<void(bool)> done);

  bool IsAuthenticated() const { return authenticated; }
  // The signed-in account's id, name and picture (empty while not signed in).
  const std::string& UserId() const { return userId; }
  const std::string& DisplayName() const { return displayName; }
  const std::shared_ptr<engine::Texture>& Picture() const { return picture; }

  // The account of the user running the game, read from the user database.
  static std::optional<LocalAccount> ThisMachinesAccount();
  // `text` as a name may be shown: printable UTF-8, at most kNameLimit characters,
  // spaces at either end trimmed.
  static std::string PrintableName(const std::string& text);
  // A square picture made from `seed`: a symmetric five-by-five pattern in a colour of
  // its own on a dark ground, the same for the same seed.
  static std::shared_ptr<engine::Texture> PictureFor(const std::string& seed, int size = kPictureSize);

  void OnInput() override;

private:
  bool SignIn();

  AccountSource source;
  std::vector<std::function<void(bool)>> pending;
  bool authenticated = false;
  std::string userId;
  std::string displayName;
  std::shared_ptr<engine::Texture> picture;
};

} // namespace services
