#include "uikit/controls/ui_string_format.h"

#include "uikit/platform/gdiplus_api.h"

namespace uikit {

UiStringFormat::~UiStringFormat() {
  if (owns_) Delete();
}

UiStringFormat::UiStringFormat(const UiStringFormat& other) : owns_(true) {
  if (other.handle_ != nullptr) gdip::GdipCloneStringFormat(other.handle_, &handle_);
}

void UiStringFormat::Delete() {
  if (handle_ != nullptr) gdip::GdipDeleteStringFormat(handle_);
  handle_ = nullptr;
}

bool UiStringFormat::Create(int flags, LANGID language, bool owns) {
  if (owns) Delete();
  owns_ = owns;
  Gdiplus::GpStringFormat* format = nullptr;
  if (gdip::GdipCreateStringFormat(flags, language, &format) != Gdiplus::Ok) return false;
  handle_ = format;
  return true;
}

Gdiplus::StringAlignment UiStringFormat::Align() const {
  Gdiplus::StringAlignment value = Gdiplus::StringAlignmentNear;
  if (handle_ != nullptr) gdip::GdipGetStringFormatAlign(handle_, &value);
  return value;
}

Gdiplus::StringAlignment UiStringFormat::Align(Gdiplus::StringAlignment value) {
  if (handle_ != nullptr) gdip::GdipSetStringFormatAlign(handle_, value);
  return Align();
}

Gdiplus::StringTrimming UiStringFormat::Trimming() const {
  Gdiplus::StringTrimming value = Gdiplus::StringTrimmingNone;
  if (handle_ != nullptr) gdip::GdipGetStringFormatTrimming(handle_, &value);
  return value;
}

Gdiplus::StringTrimming UiStringFormat::Trimming(Gdiplus::StringTrimming value) {
  if (handle_ != nullptr) gdip::GdipSetStringFormatTrimming(handle_, value);
  return Trimming();
}

int UiStringFormat::HotkeyPrefix() const {
  INT value = 0;
  if (handle_ != nullptr) gdip::GdipGetStringFormatHotkeyPrefix(handle_, &value);
  return value;
}

int UiStringFormat::HotkeyPrefix(int value) {
  if (handle_ != nullptr) gdip::GdipSetStringFormatHotkeyPrefix(handle_, value);
  return HotkeyPrefix();
}

int UiStringFormat::Flags() const {
  INT value = 0;
  if (handle_ != nullptr) gdip::GdipGetStringFormatFlags(handle_, &value);
  return value;
}

int UiStringFormat::Flags(int value) {
  if (handle_ != nullptr) gdip::GdipSetStringFormatFlags(handle_, value);
  return Flags();
}

}  // namespace uikit
