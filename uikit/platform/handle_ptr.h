// Owners for movable global memory blocks (GlobalFree) and COM interfaces (Release), so an early
// return never leaks one. release() hands the object on where a longer-lived owner takes it.
#pragma once

#include <windows.h>

#include <memory>

namespace uikit {

struct GlobalBlockDeleter {
  void operator()(void* block) const { GlobalFree(block); }
};
using GlobalBlockPtr = std::unique_ptr<void, GlobalBlockDeleter>;

template <typename Interface>
struct ComReleaser {
  void operator()(Interface* object) const { object->Release(); }
};
template <typename Interface>
using ComPtr = std::unique_ptr<Interface, ComReleaser<Interface>>;

}  // namespace uikit
