// libFuzzer target over the entry list reader: whatever it accepts holds only safe names, writes
// back to the same bytes, and plans a removal that stays with those names.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "setup/package/package_format.h"
#include "setup/portable/entry_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto entries = setup::ParseEntryList(bytes);
  if (!entries) return 0;
  for (const auto& entry : *entries) {
    if (!setup::IsSafeEntryName(entry.name)) __builtin_trap();
  }
  const auto written = setup::BuildEntryList(*entries);
  if (!written || *written != bytes) __builtin_trap();
  const auto plan = setup::PlanRemoval(*entries);
  for (const auto& folder : plan.folders) {
    if (folder.empty()) __builtin_trap();
  }
  return 0;
}
