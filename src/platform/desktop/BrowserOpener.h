#pragma once

#include "platform/engine/device/UrlOpener.h"

namespace desktop {

// Opens web addresses in the system's browser, as the window's game asks.
class BrowserOpener final : public engine::UrlOpener {
public:
  bool Open(const std::string& url) override;
};

} // namespace desktop
