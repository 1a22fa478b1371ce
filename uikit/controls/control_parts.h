// The controls layer's side of HostParts: host windows get their redraw queue (UiRedrawQueue),
// caption elements (UiImageBox, UiLabel, UiCaptionButton) and the skin's drawing helpers from here,
// and the message box its buttons (UiTextButton, UiGlowButton) and its label (UiLabel).
#pragma once

namespace uikit {

// Registers the controls' HostParts with the core; StartUiKit calls it before StartKit.
void RegisterControls();

}  // namespace uikit
