// The controls layer's side of HostParts: host windows get their redraw queue (UiRedrawQueue),
// caption elements (UiImageBox, UiLabel, UiCaptionButton) and the skin's drawing helpers from here.
#pragma once

namespace uikit {

// Registers the controls' HostParts with the core; StartUiKit calls it before StartKit.
void RegisterControls();

}  // namespace uikit
