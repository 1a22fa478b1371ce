// The packer's commands: create, list and extract install packages.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "tools/pack/host_package.h"

namespace pack {

// Entries for every sub-folder (parents before children) and file under `dir`, sorted by name,
// named relative to `dir` with backslashes in code page 936. nullopt with `error` naming the
// file when a name cannot be stored.
std::optional<std::vector<setup::TableEntry>> CollectEntries(const std::filesystem::path& dir,
                                                             std::string* error);

// Puts the entry list (setup/portable/entry_list.h) of `entries` in front of them, as a file at
// the top of the install folder. false with `error` when the product folder holds an entry of the
// list's own name at its top, which the list would overwrite.
bool AddEntryList(std::vector<setup::TableEntry>& entries, std::string* error);

// "FF00AA..." -> bytes; nullopt when not an even number of hex digits or empty.
std::optional<Bytes> ParseHexKey(std::string_view hex);

struct CreateOptions {
  Bytes key;  // empty: the default key
  PngOptions png;
  bool progress = true;  // stages on stderr for large packs
};

// Exit codes: 0 done, 1 failure (message on `err`).
int CreatePackage(const std::filesystem::path& dir, const std::filesystem::path& file,
                  const CreateOptions& options, std::ostream& out, std::ostream& err);
int ListPackage(const std::filesystem::path& file, ByteView key, std::ostream& out,
                std::ostream& err);
int ExtractPackage(const std::filesystem::path& file, const std::filesystem::path& dir,
                   ByteView key, std::ostream& out, std::ostream& err);

}  // namespace pack
