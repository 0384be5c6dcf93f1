#pragma once

namespace desktop {

// What the system says of the machine's memory. Needs no window: headless runs ask too.
class SystemMemory {
public:
  // The machine's memory in MB, or 0 when the system does not say.
  static int TotalMB();
};

} // namespace desktop
