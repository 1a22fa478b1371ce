// The kit as one piece: the call a program makes once at start-up, on the main thread, before
// its first window. It links the layers (the core reaches the controls through the HostParts they
// register) and then runs the kit start-up: the core's resources and window class (StartKit),
// then the text layer's edit box context menu.
#pragma once

namespace uikit {

void StartUiKit();

}  // namespace uikit
