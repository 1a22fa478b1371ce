// UiStringFormat: a small owner of a GDI+ string format with property accessors. Text classes
// build their format with one and then keep only the handle (owns = false).
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <optional>

namespace uikit {

class UiStringFormat {
 public:
  UiStringFormat() = default;
  ~UiStringFormat();                            // deletes the handle when it owns it
  UiStringFormat(const UiStringFormat& other);  // a copy owns its own clone of the format
  UiStringFormat& operator=(const UiStringFormat&) = delete;

  void Delete();
  // Owning: any handle held is deleted first. Returns true when GDI+ made the format.
  bool Create(int flags, LANGID language = 0, bool owns = true);

  Gdiplus::StringAlignment Align() const;
  Gdiplus::StringAlignment Align(Gdiplus::StringAlignment value);
  Gdiplus::StringTrimming Trimming() const;
  Gdiplus::StringTrimming Trimming(Gdiplus::StringTrimming value);
  int HotkeyPrefix() const;
  int HotkeyPrefix(int value);
  int Flags() const;
  int Flags(int value);

  Gdiplus::GpStringFormat* Handle() const { return handle_; }
  bool OwnsHandle() const { return owns_; }

 private:
  Gdiplus::GpStringFormat* handle_ = nullptr;
  bool owns_ = true;
};

}  // namespace uikit
