// libFuzzer target over package decoding and the entry walk. The first byte picks the layer the
// rest is fed to, so the PNG reader and the table walk are reached without breaking RC4.
#include <cstddef>
#include <cstdint>

#include "tools/pack/host_package.h"

namespace {

void Walk(setup::ByteView payload) {
  std::size_t seen = 0;
  bool ok = setup::ForEachEntry(payload, [&](const setup::PackageEntry& e, int visited, int) {
    // Every visited entry lies inside the payload and has a safe name.
    if (!setup::IsSafeEntryName(e.name) || e.data.data() < payload.data() ||
        e.data.data() + e.data.size() > payload.data() + payload.size() ||
        static_cast<std::size_t>(visited) != ++seen) {
      __builtin_trap();
    }
  });
  if (!ok && seen != 0) __builtin_trap();  // a rejected table visits nothing
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  setup::ByteView input(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      auto decoded = pack::DecodePackageOnHost(input);
      if (decoded.payload) Walk(*decoded.payload);
      break;
    }
    case 1: {
      auto image = pack::ReadCarrierPng(input);
      if (image) {
        if (image->pixels.size() != image->size.ByteCount()) __builtin_trap();
        auto payload = setup::ReadPixelStream(image->pixels);
        if (payload) Walk(*payload);
      }
      break;
    }
    default:
      Walk(input);
      break;
  }
  return 0;
}
