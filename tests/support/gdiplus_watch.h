// Watches the GDI+ objects the kit makes and releases: the kit calls GDI+ only through its
// late-bound table (gdiplus_api.h), so wrappers put into that table see every creation and every
// release, of every kind (bitmaps, graphics, brushes, pens, paths, regions, image attributes,
// fonts, string formats), and the thread of each call.
#pragma once

#include <windows.h>

namespace testsupport {

class GdiplusWatch {
 public:
  // Puts the wrappers in place (once per program; later calls do nothing).
  static void Install();
  // Objects made and not yet released since Install, all kinds together.
  static long Live();
  // Calls (creations and releases) made on a thread other than `home` from now on.
  static void WatchThread(DWORD home);
  static long CallsOffThread();
};

}  // namespace testsupport
