/*
 * Swaps counting wrappers into the GDI+ table, so that a test can find leaked objects and calls
 * from the wrong thread. Each Counted keeps the function it replaced, compares the calling thread
 * with g_home, forwards the call and then moves g_live by its Delta. Install has to run before the
 * objects of interest are made: one made earlier but released later would lower Live without
 * having been counted.
 */
#include "tests/support/gdiplus_watch.h"

#include <atomic>

#include "uikit/platform/gdiplus_api.h"

namespace testsupport {

namespace {

std::atomic<long> g_live{0};
// 0 means that no thread is watched; it is not a valid thread id.
std::atomic<DWORD> g_home{0};
std::atomic<long> g_offThread{0};

// One wrapper per table entry: passes the call on and counts what it made (+1) or released (-1).
template <auto& Entry, int Delta, typename Fn = decltype(Entry.get())>
struct Counted;

template <auto& Entry, int Delta, typename R, typename... A>
struct Counted<Entry, Delta, R(WINAPI*)(A...)> {
  static inline R(WINAPI* real)(A...) = nullptr;
  static R WINAPI Call(A... args) {
    const DWORD home = g_home.load();
    if (home != 0 && GetCurrentThreadId() != home) ++g_offThread;
    const R status = real(args...);
    // A failed creation made nothing and a failed release freed nothing, so neither counts. The
    // thread check above counts failed calls too.
    if (status == Gdiplus::Ok) g_live += Delta;
    return status;
  }
  static void Install() { real = Entry.Exchange(&Call); }
};

template <auto&... Entries>
void Makes() {
  (Counted<Entries, 1>::Install(), ...);
}
template <auto&... Entries>
void Releases() {
  (Counted<Entries, -1>::Install(), ...);
}

}  // namespace

void GdiplusWatch::Install() {
  static bool installed = false;
  // A second exchange would store Call as its own real function, and each call would then recurse
  // without end.
  if (installed) return;
  installed = true;
  using namespace gdip;
  Makes<GdipCreateBitmapFromScan0, GdipCreateBitmapFromHICON, GdipCreateBitmapFromHBITMAP,
        GdipCreateBitmapFromStream, GdipLoadImageFromStream, GdipCloneBitmapArea,
        GdipCloneBitmapAreaI, GdipCloneImage, GdipGetImageGraphicsContext, GdipCreateFromHDC,
        GdipCreateFromHWND, GdipCreateSolidFill, GdipCreateLineBrush, GdipCreateLineBrushFromRect,
        GdipCreatePathGradient, GdipCreatePathGradientFromPath, GdipCreateHatchBrush,
        GdipCloneBrush, GdipCreatePen1, GdipCreatePen2, GdipClonePen, GdipCreatePath, GdipClonePath,
        GdipCreateRegion, GdipCreateRegionRect, GdipCreateRegionHrgn, GdipCreateRegionPath,
        GdipCloneRegion, GdipCreateImageAttributes, GdipCloneImageAttributes, GdipCreateFont,
        GdipCloneFont, GdipCreateFontFamilyFromName, GdipCloneFontFamily, GdipCreateStringFormat,
        GdipCloneStringFormat>();
  Releases<GdipDisposeImage, GdipDeleteGraphics, GdipDeleteBrush, GdipDeletePen, GdipDeletePath,
           GdipDeleteRegion, GdipDisposeImageAttributes, GdipDeleteFont, GdipDeleteFontFamily,
           GdipDeleteStringFormat>();
}

long GdiplusWatch::Live() {
  return g_live.load();
}

void GdiplusWatch::WatchThread(DWORD home) {
  g_offThread = 0;
  g_home = home;
}

long GdiplusWatch::CallsOffThread() {
  return g_offThread.load();
}

}  // namespace testsupport
