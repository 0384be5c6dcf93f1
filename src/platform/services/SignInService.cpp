/*
 * Signs the player in as a local account and prepares the name and picture to show for it.
 * Authenticate only queues a callback; the next OnInput runs one SignIn for the whole queue and
 * gives each callback the same result. SignIn takes the account from the set source or the user
 * database, passes both its names through PrintableName and draws the picture from the cleaned id.
 */
#include "platform/services/SignInService.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <pwd.h>
#include <unistd.h>

namespace services {
namespace {

// FNV-1a: a stable hash of the seed, the same on every machine.
std::uint64_t Hash(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  // Read as unsigned, since a signed char would extend its sign into the upper bits for bytes
  // above 0x7f and change the hash between platforms.
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The length of the UTF-8 sequence that starts at `at`, or 0 when none does.
std::size_t SequenceAt(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) {
    // ASCII control characters count as valid here; PrintableName drops them.
    return 1;
  } else if ((lead & 0xe0) == 0xc0) {
    length = 2;
    code = lead & 0x1f;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3;
    code = lead & 0x0f;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[at + i]);
    if ((c & 0xc0) != 0x80) {
      return 0;
    }
    code = (code << 6) | (c & 0x3f);
  }
  // Indexed by length, the smallest code that needs that many bytes. C3 A9 decodes to 0xE9 and
  // passes; C1 81 decodes to 0x41, below 0x80, and is refused.
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) ||
      (code >= 0x80 && code < 0xa0)) {
    return 0; // overlong, beyond Unicode, a surrogate, or a C1 control character
  }
  return length;
}

} // namespace

REGISTER_ENGINE_SERVICE(SignInService, engine::service_order::kInput + 1);

SignInService& SignInService::Current() {
  return engine::Engine::Current().Service<SignInService>();
}

void SignInService::SetAccountSource(AccountSource s) {
  source = std::move(s);
}

void SignInService::Authenticate(std::function<void(bool)> done) {
  pending.push_back(std::move(done));
}

void SignInService::OnInput() {
  if (pending.empty()) {
    return;
  }
  const bool signedIn = SignIn();
  std::vector<std::function<void(bool)>> waiting;
  // The queue is emptied before the callbacks run, so one that calls Authenticate again joins the
  // next round and does not disturb this loop.
  waiting.swap(pending);
  for (auto& done : waiting) {
    if (done) {
      done(signedIn);
    }
  }
}

bool SignInService::SignIn() {
  const std::optional<LocalAccount> account = source ? source() : ThisMachinesAccount();
  const std::string id = account ? PrintableName(account->id) : std::string();
  if (id.empty()) {
    engine::Log::Warning("sign-in failed: no account to sign in as");
    authenticated = false;
    return false;
  }
  const std::string name = PrintableName(account->name);
  authenticated = true;
  userId = id;
  displayName = name.empty() ? id : name;
  // Drawn from the id and not the display name, so a changed full name keeps the same picture.
  picture = PictureFor(userId);
  engine::Log::Info("signed in as \"" + displayName + "\"");
  return true;
}

std::optional<SignInService::LocalAccount> SignInService::ThisMachinesAccount() {
  // sysconf gives -1 when it has no figure, hence the fallback size. The strings in `entry` point
  // into this buffer, so they are copied into the account before it goes.
  long wanted = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<std::size_t>(wanted > 0 ? wanted : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_name == nullptr) {
    return std::nullopt;
  }
  LocalAccount account;
  account.id = found->pw_name;
  if (found->pw_gecos != nullptr) {
    account.name = found->pw_gecos;
    // "Full Name,Room 2" becomes "Full Name"; without a comma find gives npos and the whole field
    // is kept.
    account.name = account.name.substr(0, account.name.find(','));
  }
  return account;
}

std::string SignInService::PrintableName(const std::string& text) {
  std::string shown;
  std::size_t characters = 0;
  // The limit counts characters, not bytes, and is applied before trimming, so leading spaces use
  // it up too.
  for (std::size_t at = 0; at < text.size() && characters < kNameLimit;) {
    const std::size_t length = SequenceAt(text, at);
    const auto c = static_cast<unsigned char>(text[at]);
    // Only one byte is stepped over, so reading picks up again at the next: C3 28 becomes "?(".
    if (length == 0) {
      shown += '?';
      ++characters;
      ++at;
      continue;
    }
    if (length > 1 || (c >= 0x20 && c != 0x7f)) {
      shown.append(text, at, length);
      ++characters;
    }
    at += length;
  }
  const std::size_t first = shown.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  return shown.substr(first, shown.find_last_not_of(' ') - first + 1);
}

std::shared_ptr<engine::Texture> SignInService::PictureFor(const std::string& seed, int size) {
  const std::uint64_t h = Hash(seed);
  // The colour: a hue from the hash at full strength, mixed towards white a little.
  const float hue = static_cast<float>(h % 360) / 60.0f;
  // The second strongest channel, rising and falling between 0 and 1 along the hue. A remainder of
  // 90 gives hue 1.5 and x 0.5, so case 1 sets red 0.5 and green 1.
  const float x = 1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
  case 0:
    r = 1, g = x;
    break;
  case 1:
    r = x, g = 1;
    break;
  case 2:
    g = 1, b = x;
    break;
  case 3:
    g = x, b = 1;
    break;
  case 4:
    r = x, b = 1;
    break;
  default:
    r = 1, b = x;
    break;
  }
  // Maps 0 to 89 and 1 to 242, so no channel is fully dark or full; the hue above becomes 166,
  // 242, 89.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround((0.35f + 0.6f * v) * 255.0f)); };
  const std::uint8_t fore[4] = {byte(r), byte(g), byte(b), 255};
  const std::uint8_t ground[4] = {22, 28, 26, 255};
  // Fifteen bits fill the left three columns of the five; the right two mirror them.
  auto filled = [h](int column, int row) {
    const int c = column < 3 ? column : 4 - column;
    // Uses bits 16 to 30. Column 4 folds to 0, so its row 1 reads bit 17, as column 0 does.
    return ((h >> (16 + c * 5 + row)) & 1u) != 0;
  };
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  const int margin = size / 8;
  // At size 64 the margin is 8 and a cell 9, so the pattern covers pixels 8 to 52. The minimum of
  // 1 avoids a division by zero for tiny sizes.
  const int cell = std::max((size - 2 * margin) / 5, 1);
  for (int y = 0; y < size; ++y) {
    for (int x0 = 0; x0 < size; ++x0) {
      const int column = (x0 - margin) / cell;
      const int row = (y - margin) / cell;
      // The margin tests are needed because integer division rounds towards zero: pixel 0 would
      // give -8 / 9 = 0 and pass for column 0.
      const bool inside = x0 >= margin && y >= margin && column < 5 && row < 5;
      const std::uint8_t* colour = inside && filled(column, row) ? fore : ground;
      std::copy(colour, colour + 4, pixels.begin() + (static_cast<std::ptrdiff_t>(y) * size + x0) * 4);
    }
  }
  return std::make_shared<engine::Texture>("player_" + std::to_string(h % 100000), size, size, std::move(pixels));
}

} // namespace services
