// create / list / extract.
#include "tools/pack/pack_commands.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <system_error>

#include "setup/portable/entry_list.h"
#include "tools/pack/cp936.h"

namespace pack {
namespace fs = std::filesystem;
namespace {

// 4u << 20 is 4,194,304 bytes. The comparison in CreatePackage is strict, so a payload of exactly
// that size is packed without reports.
constexpr std::size_t kProgressThreshold = 4u << 20;  // report stages for payloads above 4 MB

// An empty file gives empty Bytes; nullopt is kept for a file that can't be opened or a read that
// breaks off.
std::optional<Bytes> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses around the first iterator keep this from being parsed as the declaration
  // of a function named data.
  Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

bool WriteFile(const fs::path& path, ByteView data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Closing flushes what is still buffered, so a late failure such as a full disk sets the
  // stream's state before it is tested. Left to the destructor, that error would be lost. A failed
  // open also ends in false here.
  out.close();
  return static_cast<bool>(out);
}

// Makes a stored name fit for messages. If it can't be converted to UTF-8, plain ASCII stays and
// each other byte becomes a hex escape: 0xFF splits into 15 and 15 and prints as \xFF.
std::string Printable(const std::string& cp936) {
  if (auto utf8 = Cp936ToUtf8(cp936)) return *utf8;
  std::string out;
  static const char* hex = "0123456789ABCDEF";
  // The bytes must be unsigned: as a signed char, one above 0x7F would be negative and index
  // outside the hex digits.
  for (unsigned char c : cp936) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      out += "\\x";
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

// Walks the tree depth first and appends to entries. The root itself gets no entry. After a
// failure entries holds what was gathered so far, which CollectEntries throws away.
bool AddFolder(const fs::path& root, const fs::path& dir, std::vector<setup::TableEntry>& entries,
               std::string* error) {
  std::vector<fs::directory_entry> children;
  std::error_code ec;
  // A directory iterator gives no fixed order, so the children are gathered and sorted before use;
  // the table order then doesn't depend on the file system.
  for (const auto& child : fs::directory_iterator(dir, ec)) children.push_back(child);
  if (ec) {
    *error = dir.string() + ": cannot read the folder: " + ec.message();
    return false;
  }
  std::sort(children.begin(), children.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const auto& child : children) {
    const fs::path& path = child.path();
    std::string relative;
    std::string own = path.filename().string();
    // A backslash is an ordinary character in names on some hosts, but it is the separator in the
    // table: a file called "a\b" would come out as b inside a folder a.
    if (own.find('\\') != std::string::npos) {
      *error = path.string() + ": a backslash in a name would split it into folders";
      return false;
    }
    // Joins the path parts with backslashes, so bin/app.exe below the root becomes bin\app.exe.
    for (const auto& part : fs::relative(path, root)) {
      if (!relative.empty()) relative += '\\';
      relative += part.string();
    }
    auto name = Utf8ToCp936(relative);
    if (!name) {
      *error = path.string() + ": the name cannot be written in code page 936";
      return false;
    }
    if (!setup::IsSafeEntryName(*name)) {
      *error = path.string() + ": the name is not a valid Windows file name";
      return false;
    }
    // is_symlink looks at the link itself while is_directory follows it, so both are needed to
    // recognise a link to a folder. Following such a link could lead back up the tree and recurse
    // without end.
    bool isLink = child.is_symlink(ec);
    if (child.is_directory(ec)) {
      if (isLink) {
        *error = path.string() + ": links to folders are not packed";
        return false;
      }
      // Pushed before the descent, which is what puts parents ahead of their contents in the
      // table.
      entries.push_back({setup::kEntryFolder, *name, {}});
      if (!AddFolder(root, path, entries, error)) return false;
    } else if (child.is_regular_file(ec)) {
      auto data = ReadFile(path);
      if (!data) {
        *error = path.string() + ": cannot read the file";
        return false;
      }
      entries.push_back({setup::kEntryFile, *name, std::move(*data)});
    } else {
      *error = path.string() + ": neither a file nor a folder";
      return false;
    }
  }
  return true;
}

// Reads and decodes a package for list and extract. On failure the message is already on err, so
// the callers just return 1.
std::optional<Bytes> LoadPayload(const fs::path& file, ByteView key, std::ostream& err) {
  auto package = ReadFile(file);
  if (!package) {
    err << file.string() << ": cannot read the file\n";
    return std::nullopt;
  }
  auto decoded = DecodePackageOnHost(*package, key);
  if (!decoded.payload) {
    err << file.string() << ": damaged package: " << LayerName(decoded.failedLayer)
        << " layer: " << decoded.error << "\n";
    return std::nullopt;
  }
  return std::move(decoded.payload);
}

// ForEachEntry reports only that a table is unusable, not why, so the message names the possible
// causes together.
void UnusableTable(const fs::path& file, std::ostream& err) {
  err << file.string()
      << ": damaged package: entry table layer: no entries, a count below 1, an entry running "
         "past the end, or an unsafe name\n";
}

}  // namespace

std::optional<std::vector<setup::TableEntry>> CollectEntries(const fs::path& dir,
                                                             std::string* error) {
  // With an error code, a missing or unreadable path makes is_directory return false instead of
  // throwing.
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    *error = dir.string() + ": not a folder";
    return std::nullopt;
  }
  std::vector<setup::TableEntry> entries;
  if (!AddFolder(dir, dir, entries, error)) return std::nullopt;
  return entries;
}

// The list is built from the entries as they are before the insertion, so it doesn't name itself.
// On false, entries is unchanged.
bool AddEntryList(std::vector<setup::TableEntry>& entries, std::string* error) {
  std::vector<setup::ListedEntry> listed;
  for (const auto& entry : entries) {
    if (setup::IsEntryListName(entry.name)) {
      *error = entry.name + ": the name is reserved for the uninstaller's entry list";
      return false;
    }
    listed.push_back({entry.kind == setup::kEntryFolder, entry.name});
  }
  const auto list = setup::BuildEntryList(listed);
  if (!list) {
    *error = "entry list: a name is not a valid Windows file name";
    return false;
  }
  // First, so that an installation cut short still leaves the list of what it was writing.
  entries.insert(entries.begin(),
                 {setup::kEntryFile, setup::kEntryListName, Bytes(list->begin(), list->end())});
  return true;
}

// The 0x prefix is optional and doesn't count as digits: "0x" alone is empty and "0xABC" is odd,
// so both give nullopt.
std::optional<Bytes> ParseHexKey(std::string_view hex) {
  if (hex.starts_with("0x") || hex.starts_with("0X")) hex.remove_prefix(2);
  if (hex.empty() || hex.size() % 2) return std::nullopt;
  Bytes key;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int v = 0;
    for (char c : hex.substr(i, 2)) {
      int d = (c >= '0' && c <= '9')   ? c - '0'
              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                       : -1;
      if (d < 0) return std::nullopt;
      // For "A5", v goes from 0 to 10 and then to 10 * 16 + 5 = 165.
      v = v * 16 + d;
    }
    key.push_back(static_cast<std::uint8_t>(v));
  }
  return key;
}

// Runs collect, entry list, table, encode and write in that order. The output file is opened only
// in the last step, so an earlier failure leaves an existing package as it was.
int CreatePackage(const fs::path& dir, const fs::path& file, const CreateOptions& options,
                  std::ostream& out, std::ostream& err) {
  auto start = std::chrono::steady_clock::now();
  std::string error;
  auto entries = CollectEntries(dir, &error);
  if (!entries) {
    err << error << "\n";
    return 1;
  }
  // Must come before AddEntryList, which adds an entry of its own and would make an empty folder
  // look filled.
  if (entries->empty()) {
    err << dir.string() << ": the folder is empty; a package needs at least one entry\n";
    return 1;
  }
  if (!AddEntryList(*entries, &error)) {
    err << dir.string() << ": " << error << "\n";
    return 1;
  }
  auto payload = setup::BuildEntryTable(*entries);
  if (!payload) {
    err << dir.string() << ": entry table layer: the files are too large for one package\n";
    return 1;
  }
  bool report = options.progress && payload->size() > kProgressThreshold;
  // options is const, so the progress callback goes into a copy. The callback holds a reference to
  // err, which outlives this local copy.
  PngOptions png = options.png;
  if (report) {
    err << "zorvent-pack: " << entries->size() << " entries, " << payload->size()
        << " bytes; compressing\n";
    png.deflate.progress = [&err](std::size_t done, std::size_t total) {
      err << "zorvent-pack: compressed " << done << "/" << total << " MB blocks\n";
    };
  }
  auto package = EncodePackageOnHost(*payload, options.key, png);
  if (!package) {
    err << dir.string() << ": pixel stream layer: the payload is too large for one image\n";
    return 1;
  }
  if (!WriteFile(file, *package)) {
    err << file.string() << ": cannot write the package\n";
    return 1;
  }
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  // The count includes the entry list itself: a folder with three entries is reported as four.
  out << file.string() << ": " << entries->size() << " entries, " << payload->size()
      << " bytes packed into " << package->size() << " bytes in " << took.count() << " s\n";
  return 0;
}

int ListPackage(const fs::path& file, ByteView key, std::ostream& out, std::ostream& err) {
  auto payload = LoadPayload(file, key, err);
  if (!payload) return 1;
  std::size_t folders = 0;
  std::size_t files = 0;
  std::uint64_t bytes = 0;
  bool usable = setup::ForEachEntry(*payload, [&](const setup::PackageEntry& e, int, int) {
    bool folder = e.kind == setup::kEntryFolder;
    (folder ? folders : files)++;
    if (!folder) bytes += e.data.size();
    out << (folder ? "folder " : "file   ");
    // The width holds for the next insertion only, so it is set again for each entry and the size
    // goes out as a single string. A size of 1234 is padded with six spaces on the left.
    out.width(10);
    out << (folder ? std::string("-") : std::to_string(e.data.size()));
    out << "  " << Printable(e.name) << "\n";
  });
  if (!usable) {
    UnusableTable(file, err);
    return 1;
  }
  out << folders + files << " entries (" << folders << " folders, " << files << " files), " << bytes
      << " bytes of file data, stored count " << setup::StoredEntryCount(*payload) << "\n";
  return 0;
}

// Works in two passes: the whole table is gathered first, then written in table order.
int ExtractPackage(const fs::path& file, const fs::path& dir, ByteView key, std::ostream& out,
                   std::ostream& err) {
  auto payload = LoadPayload(file, key, err);
  if (!payload) return 1;
  // ForEachEntry checks the whole table first, so nothing is written for a damaged one.
  std::vector<setup::PackageEntry> entries;
  if (!setup::ForEachEntry(*payload,
                           [&](const setup::PackageEntry& e, int, int) { entries.push_back(e); })) {
    UnusableTable(file, err);
    return 1;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The folder is created first so that its links can be resolved. The check below compares path
  // components, so root must be in the same resolved form as the targets.
  fs::path root = fs::weakly_canonical(dir, ec);
  // A failure inside this loop stops at that entry and leaves the ones already written in place.
  for (const auto& e : entries) {
    auto utf8 = Cp936ToUtf8(e.name);
    if (!utf8) {
      err << file.string() << ": entry " << Printable(e.name) << ": not valid code page 936\n";
      return 1;
    }
    std::string relative = *utf8;
    // Done on the UTF-8 text, not on the stored name: in code page 936 the second byte of a
    // character can be 0x5C, and replacing that byte would break the character. In UTF-8 that byte
    // is always a real backslash.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    fs::path target = root / fs::path(relative);
    // A link already in the target folder must not carry a write outside it.
    fs::path resolved = fs::weakly_canonical(target, ec);
    // The target is inside only if every component of root leads the resolved path. Comparing
    // components matters: /a/out2/x starts with the text /a/out, but the mismatch at "out" leaves
    // rootEnd short of the end. Passing both ends also covers a resolved path shorter than root.
    auto [rootEnd, _] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    if (ec || rootEnd != root.end()) {
      err << target.string() << ": refused, it lies outside " << root.string() << "\n";
      return 1;
    }
    if (e.kind == setup::kEntryFolder) {
      fs::create_directories(target, ec);
      if (ec) {
        err << target.string() << ": cannot create the folder: " << ec.message() << "\n";
        return 1;
      }
    } else {
      // A file's parent folder may have no entry of its own. If creating it fails, the write below
      // fails too and reports the file.
      fs::create_directories(target.parent_path(), ec);
      if (!WriteFile(target, e.data)) {
        err << target.string() << ": cannot write the file\n";
        return 1;
      }
    }
  }
  out << entries.size() << " entries written to " << dir.string() << "\n";
  return 0;
}

}  // namespace pack
