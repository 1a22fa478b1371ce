// The setup window and its flow.
//
// NOT YET BUILT: RunSetupWindow is the call's placeholder until the window exists; it returns at
// once, as if the window had been closed without installing.
#pragma once

namespace setup {

// Builds and shows the setup window and runs the message loop until the window is destroyed.
void RunSetupWindow();

}  // namespace setup
