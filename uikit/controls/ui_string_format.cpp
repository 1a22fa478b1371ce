/*
 * Wraps one GDI+ string format together with a flag saying whether this object may delete it. The
 * smart pointer would delete the handle by itself, so paths that must spare a handle owned
 * elsewhere release it first. The property setters write through to GDI+ and return what the
 * format then reports.
 */
#include "uikit/controls/ui_string_format.h"

#include "uikit/platform/gdiplus_api.h"

namespace uikit {

UiStringFormat::~UiStringFormat() {
  if (!owns_) (void)handle_.release();  // someone else deletes it
}

// The clone is owned even if the source did not own its handle. An empty source or a failed clone
// gives an empty format.
UiStringFormat::UiStringFormat(const UiStringFormat& other) : owns_(true) {
  Gdiplus::GpStringFormat* copy = nullptr;
  if (other.handle_ && gdip::GdipCloneStringFormat(other.handle_.get(), &copy) == Gdiplus::Ok)
    handle_.reset(copy);
}

void UiStringFormat::Delete() {
  handle_.reset();
}

bool UiStringFormat::Create(int flags, LANGID language, bool owns) {
  // The handle held goes only if it is ours: one held without owning it belongs to its taker.
  if (owns_)
    Delete();
  else
    (void)handle_.release();
  // By now no handle is held, so a failed creation leaves the object empty with the requested
  // ownership flag.
  owns_ = owns;
  Gdiplus::GpStringFormat* format = nullptr;
  if (gdip::GdipCreateStringFormat(flags, language, &format) != Gdiplus::Ok) return false;
  handle_.reset(format);
  return true;
}

void UiStringFormat::Adopt(Gdiplus::GpStringFormat* handle) {
  // Resetting the pointer to the handle it already holds would delete that handle and keep it
  // dangling, so only ownership changes.
  if (handle == handle_.get()) {
    owns_ = true;
    return;
  }
  if (!owns_) (void)handle_.release();
  handle_.reset(handle);
  owns_ = true;
}

Gdiplus::StringAlignment UiStringFormat::Align() const {
  Gdiplus::StringAlignment value = Gdiplus::StringAlignmentNear;
  if (handle_) gdip::GdipGetStringFormatAlign(handle_.get(), &value);
  return value;
}

Gdiplus::StringAlignment UiStringFormat::Align(Gdiplus::StringAlignment value) {
  // Without a handle the value is dropped, and the getter answers its default,
  // StringAlignmentNear.
  if (handle_) gdip::GdipSetStringFormatAlign(handle_.get(), value);
  return Align();
}

Gdiplus::StringTrimming UiStringFormat::Trimming() const {
  Gdiplus::StringTrimming value = Gdiplus::StringTrimmingNone;
  if (handle_) gdip::GdipGetStringFormatTrimming(handle_.get(), &value);
  return value;
}

Gdiplus::StringTrimming UiStringFormat::Trimming(Gdiplus::StringTrimming value) {
  if (handle_) gdip::GdipSetStringFormatTrimming(handle_.get(), value);
  return Trimming();
}

Gdiplus::HotkeyPrefix UiStringFormat::HotkeyPrefix() const {
  // The GDI+ call writes an INT, so the enum is converted afterwards.
  INT value = Gdiplus::HotkeyPrefixNone;
  if (handle_) gdip::GdipGetStringFormatHotkeyPrefix(handle_.get(), &value);
  return static_cast<Gdiplus::HotkeyPrefix>(value);
}

Gdiplus::HotkeyPrefix UiStringFormat::HotkeyPrefix(Gdiplus::HotkeyPrefix value) {
  if (handle_) gdip::GdipSetStringFormatHotkeyPrefix(handle_.get(), value);
  return HotkeyPrefix();
}

int UiStringFormat::Flags() const {
  INT value = 0;
  if (handle_) gdip::GdipGetStringFormatFlags(handle_.get(), &value);
  return value;
}

int UiStringFormat::Flags(int value) {
  if (handle_) gdip::GdipSetStringFormatFlags(handle_.get(), value);
  return Flags();
}

}  // namespace uikit
