/*
 * Checks the sign-in service from the account it is given to the name and picture it shows. The
 * sign-in tests replace the account source, request a sign-in and step the engine, since the
 * answer arrives on a later frame. The name and picture tests call static functions that need no
 * engine, and the last test reads the real account of the machine.
 */
#include "platform/services/SignInService.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using services::SignInService;

struct Signing {
  const char* what;
  // Empty means that nobody is there to sign in, which is different from an account with an empty
  // login name; both are refused.
  std::optional<SignInService::LocalAccount> account;
  bool signedIn;
  std::string displayName;
};

void PrintTo(const Signing& s, std::ostream* os) {
  *os << s.what;
}

class SignInAs : public ::testing::TestWithParam<Signing> {};

// The result comes a frame later, as a real service's callback would, and says who
// signed in.
TEST_P(SignInAs, TheResultComesOnTheNextFrameWithTheAccountsName) {
  const Signing& s = GetParam();
  testsupport::TestEngine test;
  SignInService& service = SignInService::Current();
  // Set before Authenticate, so that the result does not depend on who runs the tests.
  service.SetAccountSource([&] { return s.account; });
  std::vector<bool> heard;
  service.Authenticate([&](bool ok) { heard.push_back(ok); });
  EXPECT_TRUE(heard.empty()) << "not before the next frame";
  test.Step(1);
  ASSERT_EQ(heard, std::vector<bool>{s.signedIn});
  EXPECT_EQ(service.IsAuthenticated(), s.signedIn);
  EXPECT_EQ(service.DisplayName(), s.displayName);
  EXPECT_EQ(service.Picture() != nullptr, s.signedIn);
  // A further frame would reveal a callback that is kept and called again.
  test.Step(1);
  EXPECT_EQ(heard.size(), 1u) << "one answer per request";
}

// The login name decides whether sign-in succeeds; the full name is only for show and gives way to
// the login name when empty or blank. So {"", "Sam"} is refused although it has a name.
INSTANTIATE_TEST_SUITE_P(
    SignIn, SignInAs,
    ::testing::Values(Signing{"full name", SignInService::LocalAccount{"rook", "Sam Rook"}, true, "Sam Rook"},
                      Signing{"login name only", SignInService::LocalAccount{"rook", ""}, true, "rook"},
                      Signing{"blank full name", SignInService::LocalAccount{"rook", "   "}, true, "rook"},
                      Signing{"nobody", std::nullopt, false, ""},
                      Signing{"no login name", SignInService::LocalAccount{"", "Sam"}, false, ""}));

struct Shown {
  const char* what;
  std::string name;
  std::string shown;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << s.what;
}

class NameShown : public ::testing::TestWithParam<Shown> {};

TEST_P(NameShown, AsPrintableText) {
  EXPECT_EQ(SignInService::PrintableName(GetParam().name), GetParam().shown) << GetParam().what;
}

// Line breaks and the escape byte vanish, but bytes that are not accepted as text each become a
// question mark: C0 AF gives two, and so does the C1 control C2 85. In "a\xc3(b" only the stray C3
// is replaced and the bracket stays. The length limit is 32.
INSTANTIATE_TEST_SUITE_P(
    SignIn, NameShown,
    ::testing::Values(Shown{"plain", "Sam Rook", "Sam Rook"}, Shown{"line break dropped", "Sam\nRook", "SamRook"},
                      Shown{"escape sequence dropped", "\x1b[31mRed", "[31mRed"},
                      Shown{"accents kept", "Zo\xc3\xab", "Zo\xc3\xab"}, Shown{"broken UTF-8", "a\xc3(b", "a?(b"},
                      Shown{"overlong slash", "\xc0\xaf", "??"}, Shown{"C1 control", "a\xc2\x85z", "a??z"},
                      Shown{"cut to the limit", std::string(40, 'x'), std::string(32, 'x')},
                      Shown{"trimmed", "  Rook  ", "Rook"},
                      Shown{"markup kept as text", "<b>Rook</b>", "<b>Rook</b>"}));

// The picture depends on the account's id alone, so the same person looks the same in any run
// without an image being stored.
TEST(SignInPicture, IsTheSameForOneAccountAndDiffersBetweenAccounts) {
  const auto a = SignInService::PictureFor("rook");
  const auto again = SignInService::PictureFor("rook");
  const auto b = SignInService::PictureFor("falcon");
  ASSERT_EQ(a->Width(), SignInService::kPictureSize);
  ASSERT_EQ(a->Height(), SignInService::kPictureSize);
  EXPECT_EQ(a->Pixels(), again->Pixels());
  EXPECT_NE(a->Pixels(), b->Pixels());
  // A pattern in two colours, mirrored left to right.
  const int n = a->Width();
  std::set<std::vector<std::uint8_t>> colours;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const auto& p = a->Pixels();
      // Pixels are stored row by row with four bytes each.
      const std::size_t i = (static_cast<std::size_t>(y) * n + x) * 4;
      colours.insert({p[i], p[i + 1], p[i + 2], p[i + 3]});
    }
  }
  EXPECT_EQ(colours.size(), 2u);
  // The pattern has five columns inside a margin of an eighth. With n = 64, for example, the
  // margin is 8 and a cell is 48 / 5 = 9 pixels, rounded down.
  const int margin = n / 8, cell = (n - 2 * margin) / 5;
  for (int row = 0; row < 5; ++row) {
    const int y = margin + row * cell + cell / 2;
    // Compares the middles of the first and last columns, away from the cell borders, where
    // rounding could matter.
    EXPECT_EQ(a->PixelAt(margin + cell / 2, y).ToVec4(), a->PixelAt(margin + 4 * cell + cell / 2, y).ToVec4());
  }
}

// This machine's account: whoever runs the tests has a login name.
TEST(SignInLocalAccount, ReadsTheUserDatabase) {
  const auto account = SignInService::ThisMachinesAccount();
  ASSERT_TRUE(account.has_value());
  EXPECT_FALSE(account->id.empty());
  // On Unix the comment field may list more after the name, parted by commas, so a comma here
  // would mean that the rest had come along.
  EXPECT_EQ(account->name.find(','), std::string::npos) << "only the full name of the comment";
}

} // namespace
