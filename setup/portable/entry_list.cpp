/*
 * Writes and reads the text list of installed entries and turns such a list into an order for
 * removal. BuildEntryList and ParseEntryList mirror each other: both use the same header, tags and
 * line end, and both run Crc32 over every byte before the end line. PlanRemoval takes the entries
 * and adds the folders that ParentFolders finds in their names, which are split at the offsets
 * from SeparatorOffsets. Apart from the CRC table, nothing is kept between calls.
 */
#include "setup/portable/entry_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>

#include "setup/package/package_format.h"

namespace setup {
namespace {

constexpr std::string_view kHeader = "ZorventEntryList 1\r\n";
constexpr std::string_view kEndTag = "END ";
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kFolderTag = 'D';
constexpr char kFileTag = 'F';

bool IsLeadByte(unsigned char c) {
  return c >= 0x81 && c <= 0xFE;
}

// Offsets of the separators in a code page 936 name (a trail byte 0x5C is not one).
std::vector<std::size_t> SeparatorOffsets(std::string_view name) {
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // The byte after a lead byte is skipped unseen: the bytes 81 5C 5C 61 give offset 2 only. A
    // lead byte at the very end has no partner to skip.
    if (IsLeadByte(c) && i + 1 < name.size()) {
      ++i;
    } else if (c == '\\' || c == '/') {
      offsets.push_back(i);
    }
  }
  return offsets;
}

std::string Hex8(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out(8, '0');
  // Fills from the last digit to the first, four bits at a time, so leading zeros stay: 0x1AF
  // gives "000001AF".
  for (int i = 7; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return out;
}

template <typename T>
bool ParseWhole(std::string_view text, T& value, int base) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // from_chars stops quietly at the first character that is no digit, so "12x" is refused only by
  // the end test; overflow is refused through the error code.
  return error == std::errc() && end == text.data() + text.size();
}

// "END <count> <crc>" without its line end.
bool ParseEndLine(std::string_view line, std::size_t& count, std::uint32_t& crc) {
  if (!line.starts_with(kEndTag)) return false;
  line.remove_prefix(kEndTag.size());
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return false;
  const std::string_view crcText = line.substr(space + 1);
  // The writer's own spelling only: eight upper-case hex digits.
  if (crcText.size() != 8 || crcText.find_first_not_of("0123456789ABCDEF") != std::string::npos) {
    return false;
  }
  return ParseWhole(line.substr(0, space), count, 10) && ParseWhole(crcText, crc, 16);
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  // The low byte of the running value, mixed with the next input byte, picks the table entry.
  // Empty input gives 0, and "123456789" gives 0xCBF43926.
  for (const char b : bytes) crc = table[(crc ^ static_cast<unsigned char>(b)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

bool IsEntryListName(std::string_view name) {
  constexpr std::string_view own = kEntryListName;
  // With both ends given, std::equal also requires equal lengths, so a mere prefix of the name
  // does not match.
  return std::equal(name.begin(), name.end(), own.begin(), own.end(), [](char a, char b) {
    const auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    };
    return lower(a) == lower(b);
  });
}

std::optional<std::string> BuildEntryList(const std::vector<ListedEntry>& entries) {
  std::string out(kHeader);
  for (const auto& entry : entries) {
    if (entry.name.find('\0') != std::string::npos || !IsSafeEntryName(entry.name)) {
      return std::nullopt;
    }
    out += entry.folder ? kFolderTag : kFileTag;
    out += ' ';
    out += entry.name;
    out += kLineEnd;
  }
  // Taken before the end tag is appended; ParseEntryList recomputes it over the same bytes, from
  // the header up to "END".
  const std::uint32_t crc = Crc32(out);
  out += kEndTag;
  out += std::to_string(entries.size()) + " " + Hex8(crc);
  out += kLineEnd;
  return out;
}

std::optional<std::vector<ListedEntry>> ParseEntryList(std::string_view bytes) {
  if (bytes.size() > kMaxEntryListSize || !bytes.starts_with(kHeader)) return std::nullopt;
  std::vector<ListedEntry> entries;
  std::size_t pos = kHeader.size();
  while (pos < bytes.size()) {
    const auto end = bytes.find(kLineEnd, pos);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = bytes.substr(pos, end - pos);
    const std::size_t next = end + kLineEnd.size();
    if (line.starts_with(kEndTag)) {
      std::size_t count = 0;
      std::uint32_t crc = 0;
      if (next != bytes.size() || !ParseEndLine(line, count, crc)) return std::nullopt;
      // `pos` still marks the start of the end line here, so the checksum leaves that line out.
      if (count != entries.size() || crc != Crc32(bytes.substr(0, pos)) || entries.empty()) {
        return std::nullopt;
      }
      return entries;
    }
    // Tag, space and at least one byte of name make three bytes.
    if (line.size() < 3 || (line[0] != kFolderTag && line[0] != kFileTag) || line[1] != ' ') {
      return std::nullopt;
    }
    ListedEntry entry{line[0] == kFolderTag, std::string(line.substr(2))};
    if (!IsSafeEntryName(entry.name)) return std::nullopt;
    entries.push_back(std::move(entry));
    pos = next;
  }
  return std::nullopt;  // no end line
}

std::vector<std::string> ParentFolders(std::string_view name) {
  std::vector<std::string> parents;
  // The separator itself is left out, and a folder's index in the result is its depth, which
  // PlanRemoval relies on.
  for (const std::size_t at : SeparatorOffsets(name)) parents.emplace_back(name.substr(0, at));
  return parents;
}

RemovalPlan PlanRemoval(const std::vector<ListedEntry>& entries) {
  RemovalPlan plan;
  std::set<std::string> seen;
  std::vector<std::pair<std::size_t, std::string>> folders;  // depth, name
  const auto addFolder = [&](std::string name, std::size_t depth) {
    // The set keeps its own copy before the name is moved away. Names are compared byte by byte,
    // so spellings that differ in case count as two folders.
    if (seen.insert(name).second) folders.emplace_back(depth, std::move(name));
  };
  for (const auto& entry : entries) {
    std::vector<std::string> parents = ParentFolders(entry.name);
    if (entry.folder) {
      addFolder(entry.name, parents.size());
    } else {
      plan.files.push_back(entry.name);
    }
    for (std::size_t depth = 0; depth < parents.size(); ++depth) {
      addFolder(std::move(parents[depth]), depth);
    }
  }
  // Deeper folders go first because a folder must be emptied before it can be removed; equal
  // depths keep the order in which they were met. The file a\b\c.txt and then the folder d give
  // a\b, a, d.
  std::stable_sort(folders.begin(), folders.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& folder : folders) plan.folders.push_back(std::move(folder.second));
  return plan;
}

}  // namespace setup
