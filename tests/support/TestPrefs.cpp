/*
 * Installs the store on construction and uninstalls it on destruction.
 */
#include "support/TestPrefs.h"

namespace testsupport {

TestPrefs::TestPrefs() {
  engine::UsePrefs(store.get());
}

TestPrefs::~TestPrefs() {
  engine::UsePrefs(nullptr);
}

} // namespace testsupport
