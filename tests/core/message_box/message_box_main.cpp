// The message box tests show real boxes on the harness's display; Wine maps this program's
// windows itself, so xdotool's keys reach them.
#include <gtest/gtest.h>

#include "tests/support/kit_host.h"
#include "tests/support/unmanaged_windows.h"

int main(int argc, char** argv) {
  testsupport::UseUnmanagedWineWindows();  // before the first window
  testsupport::EnsureKit();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
