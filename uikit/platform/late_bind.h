// Late binding of system functions: looked up by module and name at their first call and kept.
//
// The setup runs elevated, usually from a downloads folder, so a DLL planted beside it must never
// be loaded. RestrictDllSearch() runs first at program entry; modules are then loaded from the
// system folder by full path.
#pragma once

#include <windows.h>

#include <atomic>
#include <utility>

namespace uikit {

// Restricts the process's DLL search to the system folder where the system supports it
// (SetDefaultDllDirectories, looked up by name) and drops the current folder from the search.
// Returns true when the search is restricted.
bool RestrictDllSearch();

// Loads a system module by its file name ("gdiplus.dll") from the system folder; falls back to the
// plain name only where a full path cannot work (side-by-side modules on systems without
// SetDefaultDllDirectories). Kept for the life of the process. nullptr when it cannot be loaded.
HMODULE LoadSystemModule(const char* module);

// The procedure `name` of `module`. When the module cannot be loaded or the function is missing,
// shows the "DLL ERROR" box and ends the program.
FARPROC RequireProc(const char* module, const char* name);

// A function pointer of type Fn resolved by RequireProc at its first call.
//   inline LateBound<decltype(&::OpenEventA)> OpenEventA_{"kernel32.dll", "OpenEventA"};
template <typename Fn>
class LateBound {
 public:
  constexpr LateBound(const char* module, const char* name) : module_(module), name_(name) {}
  LateBound(const LateBound&) = delete;
  LateBound& operator=(const LateBound&) = delete;

  Fn get() const {
    Fn proc = proc_.load(std::memory_order_acquire);
    if (!proc) {
      proc = reinterpret_cast<Fn>(reinterpret_cast<void*>(RequireProc(module_, name_)));
      proc_.store(proc, std::memory_order_release);
    }
    return proc;
  }

  template <typename... Args>
  auto operator()(Args&&... args) const {
    return get()(std::forward<Args>(args)...);
  }

  // Puts `proc` in the place of the function and returns the one it replaces (resolving it first):
  // a test counts or watches the calls through its own function and passes them on.
  Fn Exchange(Fn proc) {
    Fn previous = get();
    proc_.store(proc, std::memory_order_release);
    return previous;
  }

 private:
  const char* module_;
  const char* name_;
  mutable std::atomic<Fn> proc_{nullptr};
};

}  // namespace uikit
