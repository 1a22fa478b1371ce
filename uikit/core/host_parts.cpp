#include "uikit/core/host_parts.h"

#include <atomic>

namespace uikit {

namespace {
std::atomic<const HostParts*> g_parts{nullptr};
}  // namespace

void RegisterHostParts(const HostParts* parts) {
  g_parts.store(parts);
}

const HostParts* RegisteredHostParts() {
  return g_parts.load();
}

}  // namespace uikit
