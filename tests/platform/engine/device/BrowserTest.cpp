/*
 * Checks which addresses Application::OpenURL passes on to its opener and what it logs. A
 * RecordingUrlOpener stands in for the browser and keeps each request, so no test starts a real
 * one. Refused addresses must return false, leave the recorder empty and log one line; accepted
 * ones must arrive unchanged and in order.
 */
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/BrowserUrl.h"
#include "platform/engine/device/RecordingUrlOpener.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

struct Address {
  const char* what;
  // A std::string and not a C string because one case holds a nul byte. That case passes its
  // length, 22, since the text would otherwise end at the nul after 20 characters.
  std::string url;
};

// GoogleTest calls this when it prints a parameter, so test output shows the label and not the raw
// control characters of the address.
void PrintTo(const Address& a, std::ostream* os) {
  *os << a.what;
}

class RefusedAddress : public ::testing::TestWithParam<Address> {};

TEST_P(RefusedAddress, NeverReachesTheOpenerAndIsLoggedOnOneLine) {
  const Address& a = GetParam();
  EngineTest test;
  // Shared with Application, so the test can still read the requests after handing the opener
  // over.
  auto opener = std::make_shared<RecordingUrlOpener>();
  Application::SetUrlOpener(opener);
  LogCapture log;

  EXPECT_FALSE(Application::OpenURL(a.url)) << a.what;
  EXPECT_TRUE(opener->Requests().empty()) << a.what;
  ASSERT_EQ(log.Count("not opened in the browser"), 1u) << a.what << ": " << log.Joined();
  // Some addresses contain line breaks themselves. Copied into the log as they are, they would
  // split the message into several lines.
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

TEST(BrowserOpening, AWebAddressReachesTheOpenerWhole) {
  EngineTest test;
  auto opener = std::make_shared<RecordingUrlOpener>();
  Application::SetUrlOpener(opener);
  // Covers an upper-case scheme, a port, an IPv6 host and a percent escape. The exact comparison
  // below means nothing may be normalised on the way.
  const std::vector<std::string> good = {"https://example.com/privacy-policy?lang=en&v=2#top",
                                         "HTTP://Example.com:8080/a;b,c(d)%20e", "http://[::1]/", "https://x.y"};
  for (const std::string& url : good) {
    EXPECT_TRUE(Application::OpenURL(url)) << url;
  }
  EXPECT_EQ(opener->Requests(), good);
}

TEST(BrowserOpening, HeadlessRunsRecordTheRequestInsteadOfStartingABrowser) {
  EngineTest test;
  LogCapture log;
  EXPECT_TRUE(Application::OpenURL("https://example.com/"));
  // No opener was set here, so this is the engine's default. The pointer form of the cast gives
  // null for another type, which the assertion catches.
  auto* recording = dynamic_cast<RecordingUrlOpener*>(&Application::GetUrlOpener());
  ASSERT_NE(recording, nullptr);
  EXPECT_EQ(recording->Requests(), std::vector<std::string>{"https://example.com/"});
  EXPECT_TRUE(log.Contains("not opened in this run: https://example.com/")) << log.Joined();
}

} // namespace
} // namespace enginetest
