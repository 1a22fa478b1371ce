// The setup window's kit objects: made before the kit starts (nothing created), released with
// installDir by the exit clean-up.
#include "setup/setup_objects.h"

#include <gtest/gtest.h>

#include "setup/setup_context.h"

namespace setup {
namespace {

TEST(SetupObjectsScope, MakesTheObjectsAndCleansUpAtItsEnd) {
  SetupContext& context = Context();
  ASSERT_EQ(context.objects, nullptr);
  {
    SetupObjectsScope scope;
    ASSERT_NE(context.objects, nullptr);
    EXPECT_FALSE(context.objects->window.IsAttached());
    const uikit::UiElement* elements[] = {
        &context.objects->folderFrame,   &context.objects->folderText,
        &context.objects->browseButton,  &context.objects->statusLabel,
        &context.objects->progressBar,   &context.objects->installButton,
        &context.objects->desktopOption,
    };
    for (const uikit::UiElement* element : elements) EXPECT_FALSE(element->IsCreated());
    context.installDir = "C:\\Zorvent\\";
    uikit::UiCheckBox& box = context.objects->desktopOption;
    context.desktopOptionChecked = [&box] { return box.Checked(); };
    EXPECT_FALSE(context.DesktopOptionChecked());  // not created, so not checked yet
  }
  EXPECT_EQ(context.objects, nullptr);
  EXPECT_TRUE(context.installDir.empty());
  // The worker no longer reads the released check box: the option's default answers.
  EXPECT_TRUE(context.DesktopOptionChecked());
}

}  // namespace
}  // namespace setup
