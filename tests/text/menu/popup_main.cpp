// The popup menu tests share one shown opener window; Wine maps this program's windows itself.
#include <gtest/gtest.h>

#include "popup_fixture.h"
#include "tests/support/unmanaged_windows.h"

int main(int argc, char** argv) {
  testsupport::UseUnmanagedWineWindows();  // before the first window
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new menutest::MenuEnvironment);
  return RUN_ALL_TESTS();
}
