/*
 * Holds the one registered HostParts pointer, which is atomic and not owned, and the default
 * answers for the optional message box elements.
 */
#include "uikit/core/host_parts.h"

#include <atomic>

#include "uikit/core/ui_element.h"

namespace uikit {

namespace {
std::atomic<const HostParts*> g_parts{nullptr};
}  // namespace

// Not pure virtual, so parts without message box elements need not override it.
std::unique_ptr<UiElement> HostParts::CreateMessageButton(HWND, int, int, int, int,
                                                          const std::string&, bool) const {
  return nullptr;
}

std::unique_ptr<UiElement> HostParts::CreateMessageLabel(HWND, int, int, int, int,
                                                         const std::string&) const {
  return nullptr;
}

void RegisterHostParts(const HostParts* parts) {
  g_parts.store(parts);
}

const HostParts* RegisteredHostParts() {
  return g_parts.load();
}

}  // namespace uikit
