// Owners for GDI objects (regions, bitmaps, brushes): DeleteObject when the owner goes, so an
// early return never leaks one. Where the system takes an object over (SetWindowRgn), release()
// hands it on.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace uikit {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

template <typename Handle>
using GdiPtr = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

using RegionHandle = GdiPtr<HRGN>;
using BitmapHandle = GdiPtr<HBITMAP>;

}  // namespace uikit
