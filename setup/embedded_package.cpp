#include "setup/embedded_package.h"

#include <windows.h>

#include "resources/resource_ids.h"

namespace setup {

std::span<const std::uint8_t> EmbeddedPackage() {
  // Resources of the program's own image stay mapped for the life of the process.
  HRSRC info = FindResourceW(nullptr, MAKEINTRESOURCEW(ZV_IDR_PACKAGE), MAKEINTRESOURCEW(10));
  if (!info) return {};
  HGLOBAL loaded = LoadResource(nullptr, info);
  const DWORD size = SizeofResource(nullptr, info);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data || size == 0) return {};
  return {static_cast<const std::uint8_t*>(data), size};
}

}  // namespace setup
