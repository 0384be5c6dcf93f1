/*
 * Checks an address in three steps: every character, then the scheme, then the host. The first
 * failure gives the reason, and an empty string means it passed.
 */
#include "platform/engine/device/BrowserUrl.h"

#include <cctype>
#include <cstdio>

namespace engine {
namespace {

bool IsUrlCharacter(unsigned char c) {
  // Some locales count bytes from 0x80 up as letters; the range test keeps to ASCII.
  if (std::isalnum(c) != 0 && c < 0x80) {
    return true;
  }
  static constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=%";
  return kMarks.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsHex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

} // namespace

std::string BrowserUrl::Refusal(std::string_view url) {
  if (url.empty()) {
    return "the address is empty";
  }
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (!IsUrlCharacter(c)) {
      return "the address holds a character a URL cannot hold (at " + std::to_string(i) + ")";
    }
    // The length test comes first so that the two reads stay inside the text: "%4" at the very end
    // is refused without reading past it.
    if (c == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) {
      return "the address holds a % that is not followed by two hex digits";
    }
  }
  const std::size_t colon = url.find(':');
  const std::string scheme = colon == std::string_view::npos ? std::string() : Lower(url.substr(0, colon));
  if (scheme != "http" && scheme != "https") {
    return "only http and https addresses open in the browser";
  }
  if (url.substr(colon + 1, 2) != "//") {
    return "the address has no host";
  }
  const std::string_view rest = url.substr(colon + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // Whatever stands before the last @ is user information, not host: "user@" alone leaves an empty
  // host.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority = authority.substr(at + 1);
  }
  std::string_view host = authority;
  if (!host.empty() && host.front() == '[') {
    // A bracketed host holds colons of its own, so it ends at the bracket: "[::1]:80" gives
    // "[::1]". An unclosed bracket counts as no host.
    const std::size_t close = host.find(']');
    host = close == std::string_view::npos ? std::string_view() : host.substr(0, close + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  if (host.empty()) {
    return "the address has no host";
  }
  return {};
}

std::string BrowserUrl::Printable(std::string_view text) {
  std::string shown;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // The backslash is escaped too, so a literal "\x0a" in the text cannot be mistaken for an
    // escaped line break.
    if (c < 0x20 || c >= 0x7f || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    } else {
      shown += ch;
    }
  }
  return shown;
}

} // namespace engine
