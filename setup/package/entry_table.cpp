// Layer 4: the entry table, its walk and its writer.
#include <algorithm>
#include <cctype>
#include <limits>

#include "setup/package/package_format.h"

namespace setup {
namespace {

bool IsLeadByte(std::uint8_t b) {
  return b >= 0x81 && b <= 0xFE;
}
bool IsTrailByte(std::uint8_t b) {
  return b >= 0x40 && b <= 0xFE && b != 0x7F;
}
bool IsSeparator(std::uint8_t b) {
  return b == '\\' || b == '/';
}

bool IsForbiddenSingleByte(std::uint8_t b) {
  if (b < 0x20 || b == 0x7F || b == 0xFF) return true;
  switch (b) {
    case '<':
    case '>':
    case ':':
    case '"':
    case '|':
    case '?':
    case '*':
      return true;
    default:
      return false;
  }
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9, alone or with an extension: these open devices.
bool IsDeviceName(std::string_view component) {
  std::string base(component.substr(0, component.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (auto& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" ||
      base == "CONOUT$") {
    return true;
  }
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) &&
         base[3] >= '1' && base[3] <= '9';
}

bool IsSafeComponent(std::string_view component) {
  if (component.empty()) return false;
  if (component.back() == '.' || component.back() == ' ') return false;  // Windows drops them
  if (component.find_first_not_of(". ") == std::string_view::npos) return false;
  return !IsDeviceName(component);
}

struct ParsedEntry {
  std::int32_t kind;
  std::size_t nameOffset;
  std::size_t nameLength;
  std::size_t dataOffset;
  std::size_t dataLength;
};

// Reads a 32-bit length at `pos` and checks that that many bytes follow it inside `size`.
bool TakeLength(ByteView payload, std::size_t& pos, std::size_t& offset, std::size_t& length) {
  if (payload.size() - pos < 4) return false;
  std::uint64_t n = ReadU32(payload.data() + pos);
  pos += 4;
  if (n > 0x7FFFFFFFull || n > payload.size() - pos) return false;
  offset = pos;
  length = static_cast<std::size_t>(n);
  pos += length;
  return true;
}

std::string StoredName(ByteView payload, const ParsedEntry& e) {
  auto bytes = payload.subspan(e.nameOffset, e.nameLength);
  auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  return std::string(bytes.begin(), end);
}

void AppendTable(Bytes& out, const std::vector<TableEntry>& entries, std::int32_t count) {
  AppendU32(out, static_cast<std::uint32_t>(count));
  for (const auto& e : entries) {
    AppendU32(out, static_cast<std::uint32_t>(e.kind));
    AppendU32(out, static_cast<std::uint32_t>(e.name.size()));
    out.insert(out.end(), e.name.begin(), e.name.end());
    AppendU32(out, static_cast<std::uint32_t>(e.data.size()));
    out.insert(out.end(), e.data.begin(), e.data.end());
  }
}

}  // namespace

bool IsSafeEntryName(std::string_view name) {
  if (name.empty()) return false;
  std::size_t componentStart = 0;
  auto bytes = reinterpret_cast<const std::uint8_t*>(name.data());
  for (std::size_t i = 0; i < name.size(); ++i) {
    std::uint8_t b = bytes[i];
    if (IsLeadByte(b)) {
      if (i + 1 >= name.size() || !IsTrailByte(bytes[i + 1])) return false;
      ++i;  // a trail byte of 0x5C or 0x7C is part of the character
      continue;
    }
    if (IsSeparator(b)) {
      if (!IsSafeComponent(name.substr(componentStart, i - componentStart))) return false;
      componentStart = i + 1;
      continue;
    }
    if (IsForbiddenSingleByte(b)) return false;
  }
  return IsSafeComponent(name.substr(componentStart));
}

std::int32_t StoredEntryCount(ByteView payload) {
  return payload.size() < 4 ? 0 : static_cast<std::int32_t>(ReadU32(payload.data()));
}

bool ForEachEntry(ByteView payload, const EntryVisitor& visit) {
  const std::int32_t count = StoredEntryCount(payload);
  if (count <= 0) return false;

  // Check every entry before the first is visited, so a damaged table writes nothing.
  std::vector<ParsedEntry> entries;
  std::size_t pos = 4;
  while (pos < payload.size()) {
    if (payload.size() - pos < 4) return false;
    ParsedEntry e{};
    e.kind = static_cast<std::int32_t>(ReadU32(payload.data() + pos));
    pos += 4;
    if (!TakeLength(payload, pos, e.nameOffset, e.nameLength)) return false;
    if (!TakeLength(payload, pos, e.dataOffset, e.dataLength)) return false;
    if (!IsSafeEntryName(StoredName(payload, e))) return false;
    entries.push_back(e);
  }
  // A count with nothing behind it installs nothing: as unusable as any other damaged table.
  if (entries.empty()) return false;

  int visited = 0;
  for (const auto& e : entries) {
    PackageEntry entry{e.kind, StoredName(payload, e), payload.subspan(e.dataOffset, e.dataLength)};
    visit(entry, ++visited, count);
  }
  return true;
}

std::optional<Bytes> BuildEntryTable(const std::vector<TableEntry>& entries,
                                     std::optional<std::int32_t> storedCount) {
  std::uint64_t total = 4;
  for (const auto& e : entries) {
    if (e.name.find('\0') != std::string::npos || !IsSafeEntryName(e.name)) return std::nullopt;
    total += 12 + std::uint64_t{e.name.size()} + e.data.size();
  }
  if (total > kMaxPayloadSize) return std::nullopt;
  if (!storedCount && entries.size() > std::size_t{std::numeric_limits<std::int32_t>::max()}) {
    return std::nullopt;
  }
  Bytes out;
  out.reserve(static_cast<std::size_t>(total));
  AppendTable(out, entries, storedCount.value_or(static_cast<std::int32_t>(entries.size())));
  return out;
}

Bytes BuildEntryTableUnchecked(const std::vector<TableEntry>& entries,
                               std::optional<std::int32_t> storedCount) {
  Bytes out;
  AppendTable(out, entries, storedCount.value_or(static_cast<std::int32_t>(entries.size())));
  return out;
}

}  // namespace setup
