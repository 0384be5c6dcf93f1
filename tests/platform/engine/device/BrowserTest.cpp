#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/BrowserUrl.h"
#include "platform/engine/device/RecordingLauncher.h"
#include "platform/engine/device/SpawnLauncher.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

struct Address {
  const char* what;
  std::string url;
};

void PrintTo(const Address& a, std::ostream* os) {
  *os << a.what;
}

class RefusedAddress : public ::testing::TestWithParam<Address> {};

TEST_P(RefusedAddress, NeverReachesTheLauncherAndIsLoggedOnOneLine) {
  const Address& a = GetParam();
  EngineTest test;
  auto launcher = std::make_shared<RecordingLauncher>();
  Application::SetLauncher(launcher);
  LogCapture log;

  EXPECT_FALSE(Application::OpenURL(a.url)) << a.what;
  EXPECT_TRUE(launcher->Launches().empty()) << a.what;
  ASSERT_EQ(log.Count("not opened in the browser"), 1u) << a.what << ": " << log.Joined();
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << a.what << ": the log line holds a line break";
  }
}

INSTANTIATE_TEST_SUITE_P(
    BrowserOpening, RefusedAddress,
    ::testing::Values(Address{"empty", ""}, Address{"local file", "file:///etc/passwd"},
                      Address{"script", "javascript:alert(1)"}, Address{"data", "data:text/html,hi"},
                      Address{"another scheme", "ftp://example.com/file"},
                      Address{"no scheme", "www.example.com/privacy"}, Address{"option for the opener", "--help"},
                      Address{"scheme inside", "file:///tmp/x#http://example.com"},
                      Address{"space splits a shell word", "http://example.com/ --option"},
                      Address{"line break", "https://example.com/\nfile:///etc/passwd"},
                      Address{"carriage return", "https://example.com/\r"}, Address{"tab", "https://example.com/\tx"},
                      Address{"leading space", " https://example.com/"},
                      Address{"nul byte", std::string("https://example.com/\0x", 22)},
                      Address{"quote", "https://example.com/\"x"}, Address{"backtick", "https://example.com/`id`"},
                      Address{"non-ASCII", "https://exämple.com/"},
                      Address{"half a % escape", "https://example.com/a%2"}, Address{"no host", "https:///path"},
                      Address{"single slash", "http:/example.com"}, Address{"only userinfo", "http://user@/"},
                      Address{"only a port", "http://:80/"}));

TEST(BrowserOpening, AWebAddressReachesTheOpenerAsOneArgument) {
  EngineTest test;
  auto launcher = std::make_shared<RecordingLauncher>();
  Application::SetLauncher(launcher);
  const std::vector<std::string> good = {"https://example.com/privacy-policy?lang=en&v=2#top",
                                         "HTTP://Example.com:8080/a;b,c(d)%20e", "http://[::1]/", "https://x.y"};
  for (const std::string& url : good) {
    EXPECT_TRUE(Application::OpenURL(url)) << url;
  }
  ASSERT_EQ(launcher->Launches().size(), good.size());
  for (std::size_t i = 0; i < good.size(); ++i) {
    EXPECT_EQ(launcher->Launches()[i], (std::vector<std::string>{"xdg-open", good[i]}));
  }
}

TEST(BrowserOpening, HeadlessRunsRecordTheRequestInsteadOfStartingABrowser) {
  EngineTest test;
  LogCapture log;
  EXPECT_TRUE(Application::OpenURL("https://example.com/"));
  auto* recording = dynamic_cast<RecordingLauncher*>(&Application::Launcher());
  ASSERT_NE(recording, nullptr);
  EXPECT_EQ(recording->Launches().size(), 1u);
  EXPECT_TRUE(log.Contains("not started in this run: xdg-open https://example.com/")) << log.Joined();
}

TEST(BrowserOpening, TheSpawnedProgramGetsEachArgumentWholeWithoutAShell) {
  const testsupport::TempDir temp;
  const auto& dir = temp.Root();
  const std::string tricky = (dir / "a b; touch split $(touch expanded)").string();

  SpawnLauncher launcher;
  EXPECT_EQ(launcher.RunToEnd({"touch", tricky}), 0);
  EXPECT_TRUE(std::filesystem::exists(tricky));
  EXPECT_FALSE(std::filesystem::exists(dir / "a"));
  EXPECT_FALSE(std::filesystem::exists("split"));
  EXPECT_FALSE(std::filesystem::exists("expanded"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

TEST(BrowserOpening, AProgramThatIsNotThereIsLoggedAndReportedAsNotStarted) {
  LogCapture log;
  SpawnLauncher launcher;
  EXPECT_FALSE(launcher.Launch({"commando-no-such-program-here"}));
  EXPECT_FALSE(launcher.Launch({}));
  EXPECT_TRUE(log.Contains("could not start commando-no-such-program-here")) << log.Joined();
}

} // namespace
} // namespace enginetest
