// UiStringFormat: a small owner of a GDI+ string format with property accessors. Text controls
// keep theirs in a UiTextStyle, which owns it; a non-owning format leaves its handle to whoever
// took it.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include "uikit/platform/gdiplus_ptr.h"

namespace uikit {

class UiStringFormat {
 public:
  UiStringFormat() = default;
  ~UiStringFormat();                            // deletes the handle when it owns it
  UiStringFormat(const UiStringFormat& other);  // a copy owns its own clone of the format
  UiStringFormat& operator=(const UiStringFormat&) = delete;

  // Deletes the handle, owned or not.
  void Delete();
  // Any handle held is deleted first when it is owned. Returns true when GDI+ made the format.
  bool Create(int flags, LANGID language = 0, bool owns = true);
  // Takes `handle` over (deleting the one held): from now on this owns it.
  void Adopt(Gdiplus::GpStringFormat* handle);

  Gdiplus::StringAlignment Align() const;
  Gdiplus::StringAlignment Align(Gdiplus::StringAlignment value);
  Gdiplus::StringTrimming Trimming() const;
  Gdiplus::StringTrimming Trimming(Gdiplus::StringTrimming value);
  Gdiplus::HotkeyPrefix HotkeyPrefix() const;
  Gdiplus::HotkeyPrefix HotkeyPrefix(Gdiplus::HotkeyPrefix value);
  int Flags() const;
  int Flags(int value);

  Gdiplus::GpStringFormat* Handle() const { return handle_.get(); }
  bool OwnsHandle() const { return owns_; }

 private:
  StringFormatPtr handle_;
  bool owns_ = true;
};

}  // namespace uikit
