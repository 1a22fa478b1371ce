// Shared pieces of the host window tests, over the kit host of tests/support: kit start-up with
// the pointer parked, a probe element that records its events and paints a flat colour, back-buffer
// writes, message pumping, and counting hooks on the program's imports of UpdateLayeredWindow and
// BitBlt (the kit is linked into the test program, so patching its import table sees every call
// the kit makes).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "tests/support/kit_host.h"
#include "tests/support/message_pump.h"
#include "uikit/core/host_redraw_queue.h"
#include "uikit/core/ui_element.h"
#include "uikit/core/ui_kit.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"

namespace hosttest {

using testsupport::BackPixel;
using testsupport::KitHost;
using testsupport::PlainOptions;
using testsupport::Point;
using uikit::RectF;
using uikit::UiElement;
using uikit::UiWindow;

// ---------------------------------------------------------------------------------------------

class KitEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    testsupport::EnsureKit();
    // Park the pointer away from the test windows so the real mouse sends nothing of its own.
    SetCursorPos(1279, 799);
  }
};

inline void Pump(int rounds = 3) {
  for (int i = 0; i < rounds; ++i) testsupport::DispatchPending();
}

// Pumps until `done` holds or `ms` pass.
inline bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
  return testsupport::PumpUntil(done, ms);
}

// ---------------------------------------------------------------------------------------------

struct Event {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD thread;
};

// An element that paints itself one flat ARGB colour and records every event it gets.
class ProbeElement : public UiElement {
 public:
  explicit ProbeElement(std::uint32_t argb = 0xFF0000FF) : colour(argb) {}

  int ElementProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    events.push_back({message, wParam, lParam, GetCurrentThreadId()});
    if (message == uikit::kEventPaint && Graphics()) gdip::GdipGraphicsClear(Graphics(), colour);
    if (onEvent) onEvent(message, wParam, lParam);
    if (message == uikit::kEventQueryCapture) return captureAnswer;
    if (message == WM_KEYDOWN) return keyAnswer;
    return -1;
  }

  // Repaints the surface with a new colour without telling the host.
  void Recolour(std::uint32_t argb) {
    colour = argb;
    if (Graphics()) gdip::GdipGraphicsClear(Graphics(), colour);
  }

  int Count(UINT message) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const Event& e) { return e.message == message; }));
  }
  std::vector<UINT> Messages() const {
    std::vector<UINT> m;
    for (const Event& e : events) m.push_back(e.message);
    return m;
  }
  // Events of the given numbers only, in order.
  std::vector<Event> Only(std::initializer_list<UINT> numbers) const {
    std::vector<Event> out;
    for (const Event& e : events) {
      if (std::find(numbers.begin(), numbers.end(), e.message) != numbers.end()) out.push_back(e);
    }
    return out;
  }
  const Event* Last(UINT message) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      if (it->message == message) return &*it;
    }
    return nullptr;
  }

  std::uint32_t colour;
  int captureAnswer = -1;
  int keyAnswer = -1;
  std::vector<Event> events;
  std::function<void(UINT, WPARAM, LPARAM)> onEvent;
};

// ---------------------------------------------------------------------------------------------

inline void SetBackPixel(UiWindow& window, int x, int y, std::uint32_t argb) {
  const SIZE size = window.Size();
  DIBSECTION dib{};
  GetObjectW(window.BackBitmap(), sizeof dib, &dib);
  auto* bits = static_cast<std::uint32_t*>(dib.dsBm.bmBits);
  bits[(size.cy - 1 - y) * size.cx + x] = argb;
}

inline void FillBack(UiWindow& window, const RECT& r, std::uint32_t argb) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) SetBackPixel(window, x, y, argb);
}

// ---------------------------------------------------------------------------------------------
// Import-table hooks.

struct BitBltCall {
  HDC dest;
  int x, y, w, h;
  HDC source;
};

struct CallLog {
  int layeredUpdates = 0;
  std::vector<HWND> layeredWindows;
  std::vector<BitBltCall> blits;
  void Reset() { *this = CallLog{}; }
  std::vector<BitBltCall> BlitsTo(HDC dest) const {
    std::vector<BitBltCall> out;
    for (const auto& b : blits) {
      if (b.dest == dest) out.push_back(b);
    }
    return out;
  }
};

inline CallLog& Calls() {
  static CallLog log;
  return log;
}

namespace detail {
inline decltype(&::UpdateLayeredWindow) g_realUlw = nullptr;
inline decltype(&::BitBlt) g_realBitBlt = nullptr;

inline BOOL WINAPI CountingUlw(HWND hwnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* pt,
                               COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
  ++Calls().layeredUpdates;
  Calls().layeredWindows.push_back(hwnd);
  return g_realUlw(hwnd, dst, pos, size, src, pt, key, blend, flags);
}

inline BOOL WINAPI RecordingBitBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy,
                                   DWORD rop) {
  Calls().blits.push_back({dest, x, y, w, h, src});
  return g_realBitBlt(dest, x, y, w, h, src, sx, sy, rop);
}

// Replaces the program's import of module!name; returns the original.
inline void* PatchImport(const char* module, const char* name, void* replacement) {
  auto* base = reinterpret_cast<std::uint8_t*>(GetModuleHandleW(nullptr));
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  auto* desc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
  for (; desc->Name; ++desc) {
    if (lstrcmpiA(reinterpret_cast<char*>(base + desc->Name), module) != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<char*>(byName->Name), name) != 0) continue;
      DWORD old = 0;
      VirtualProtect(&slots->u1.Function, sizeof(void*), PAGE_READWRITE, &old);
      void* original = reinterpret_cast<void*>(slots->u1.Function);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slots->u1.Function, sizeof(void*), old, &old);
      return original;
    }
  }
  return nullptr;
}
}  // namespace detail

// Installs both hooks once; returns false when the imports are not found.
inline bool InstallCallHooks() {
  static bool done = false;
  static bool ok = false;
  if (done) return ok;
  done = true;
  detail::g_realUlw = reinterpret_cast<decltype(&::UpdateLayeredWindow)>(detail::PatchImport(
      "user32.dll", "UpdateLayeredWindow", reinterpret_cast<void*>(&detail::CountingUlw)));
  detail::g_realBitBlt = reinterpret_cast<decltype(&::BitBlt)>(detail::PatchImport(
      "gdi32.dll", "BitBlt", reinterpret_cast<void*>(&detail::RecordingBitBlt)));
  ok = detail::g_realUlw && detail::g_realBitBlt;
  return ok;
}

}  // namespace hosttest
