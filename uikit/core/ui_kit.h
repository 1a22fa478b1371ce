// Kit start-up and the kit-wide resources made by it.
#pragma once

namespace uikit {

// The kit's start-up sequence; runs once on the main thread before the first window exists.
void StartKit();

// Major version of Windows as recorded by StartKit (GetVersionExA); 0 before it ran.
int OsMajorVersion();

}  // namespace uikit
