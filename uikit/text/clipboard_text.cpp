#include "uikit/text/clipboard_text.h"

#include <cstring>

#include "uikit/platform/handle_ptr.h"

namespace uikit {

namespace {

// Another program may hold the clipboard open for a moment (a clipboard viewer or manager): a few
// tries before giving up.
constexpr int kOpenAttempts = 5;
constexpr DWORD kOpenRetryMs = 10;

// The clipboard, open for this scope.
class ClipboardSession {
 public:
  explicit ClipboardSession(HWND owner) {
    for (int i = 0; i < kOpenAttempts && !open_; ++i) {
      if (i > 0) Sleep(kOpenRetryMs);
      open_ = OpenClipboard(owner) != FALSE;
    }
  }
  ~ClipboardSession() {
    if (open_) CloseClipboard();
  }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_ = false;
};

// A global memory block, locked for this scope.
class GlobalLockScope {
 public:
  explicit GlobalLockScope(HGLOBAL block)
      : block_(block), data_(block ? GlobalLock(block) : nullptr) {}
  ~GlobalLockScope() {
    if (data_) GlobalUnlock(block_);
  }
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;
  char* Data() const { return static_cast<char*>(data_); }

 private:
  HGLOBAL block_;
  void* data_;
};

}  // namespace

std::string ReadClipboardText(HWND owner) {
  ClipboardSession session(owner);
  if (!session) return {};
  HANDLE data = GetClipboardData(CF_TEXT);
  if (!data) return {};
  GlobalLockScope lock(data);
  if (!lock.Data()) return {};
  // A block written without its NUL ends at its size.
  return std::string(lock.Data(), strnlen(lock.Data(), GlobalSize(data)));
}

bool WriteClipboardText(HWND owner, std::string_view text) {
  GlobalBlockPtr block(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
  if (!block) return false;
  {
    GlobalLockScope lock(block.get());
    if (!lock.Data()) return false;
    std::memcpy(lock.Data(), text.data(), text.size());
    lock.Data()[text.size()] = '\0';
  }
  ClipboardSession session(owner);
  if (!session || !EmptyClipboard()) return false;
  if (!SetClipboardData(CF_TEXT, block.get())) return false;
  block.release();  // the clipboard owns it now
  return true;
}

}  // namespace uikit
