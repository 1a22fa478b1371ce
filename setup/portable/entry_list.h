// The list of what a package installs, carried in the package as one more file so that the
// uninstaller removes exactly that and nothing a user added later. Portable: the packer writes it,
// the uninstaller reads it.
//
//   ZorventEntryList 1\r\n
//   D data\r\n                  a folder
//   F data\settings.ini\r\n     a file
//   END <count> <crc32>\r\n      entries above, CRC-32 (hex) of every byte before "END"
//
// Names are code page 936, relative to the install folder, as the package stores them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// The list's own file name at the top of the install folder. The packer refuses a product folder
// that holds a file or folder of this name, so it never clashes with a product file.
inline constexpr char kEntryListName[] = "uninstall.zvlist";

// A list longer than this is not one the packer wrote.
constexpr std::size_t kMaxEntryListSize = 64u << 20;

struct ListedEntry {
  bool folder = false;
  std::string name;
  bool operator==(const ListedEntry&) const = default;
};

// True when `name` is the list's own name in any letter case (Windows names ignore case).
bool IsEntryListName(std::string_view name);

// The list's bytes; nullopt when a name is not a safe relative package name (IsSafeEntryName).
std::optional<std::string> BuildEntryList(const std::vector<ListedEntry>& entries);

// The entries of a list, or nullopt for anything the packer would not have written: another
// header or version, a line that is not "D name" or "F name" with a safe name, a wrong count or
// checksum, bytes after the end line, or a list without any entry.
std::optional<std::vector<ListedEntry>> ParseEntryList(std::string_view bytes);

// The order of removal: every listed file in stored order, then every listed folder and every
// folder above a listed name (the setup creates those too), deepest first, each once.
struct RemovalPlan {
  std::vector<std::string> files;
  std::vector<std::string> folders;
};
RemovalPlan PlanRemoval(const std::vector<ListedEntry>& entries);

// The folders above `name`, outermost first: "a\\b\\c.txt" gives "a" and "a\\b". Code page 936: a
// trail byte 0x5C is not a separator.
std::vector<std::string> ParentFolders(std::string_view name);

// CRC-32 (IEEE 802.3, as zlib computes it).
std::uint32_t Crc32(std::string_view bytes);

}  // namespace setup
