#pragma once

#include <string>
#include <string_view>

namespace engine {

// Which addresses the game may hand to the system browser: web pages only. An address
// is opened when it is an http or https URL with a host, written wholly in the
// characters a URL is made of (letters, digits and - . _ ~ : / ? # [ ] @ ! $ & ' ( ) * +
// , ; = and %XX escapes). Spaces, line breaks, control and non-ASCII characters, and
// every other scheme (file:, javascript:, a bare word) are refused.
class BrowserUrl {
public:
  // Why `url` may not be opened, or "" when it may.
  static std::string Refusal(std::string_view url);
  static bool IsAllowed(std::string_view url) { return Refusal(url).empty(); }
  // `text` for the log: control and non-ASCII bytes written as \xNN, so a refused
  // address cannot forge log lines.
  static std::string Printable(std::string_view text);
};

} // namespace engine
