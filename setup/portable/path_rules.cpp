#include "setup/portable/path_rules.h"

#include <cstddef>
#include <optional>

namespace setup {
namespace {

// Lead bytes of code page 936 double-byte characters.
bool IsLeadByte(unsigned char c) {
  return c >= 0x81 && c <= 0xFE;
}

// Offset of the last backslash that is a character of its own, if any.
std::optional<std::size_t> LastBackslash(std::string_view text) {
  std::optional<std::size_t> last;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(c) && i + 1 < text.size()) {
      ++i;  // the trail byte may be 0x5C without being a separator
    } else if (c == '\\') {
      last = i;
    }
  }
  return last;
}

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

RegistryPathParts SplitRegistryPath(std::string_view path) {
  const auto last = LastBackslash(path);
  if (!last) return {std::string(path), {}};
  if (*last + 1 == path.size()) {
    // The default value of the whole path's key; the closing separator is not part of a name.
    return {std::string(path.substr(0, *last)), {}};
  }
  return {std::string(path.substr(0, *last)), std::string(path.substr(*last + 1))};
}

bool EndsWithBackslash(std::string_view text) {
  const auto last = LastBackslash(text);
  return last && *last + 1 == text.size();
}

std::string WithTrailingBackslash(std::string_view text) {
  std::string out(text);
  if (!EndsWithBackslash(text)) out.push_back('\\');
  return out;
}

std::string ShellLinkFileName(std::string_view linkPath) {
  constexpr std::string_view kExtension = ".lnk";
  std::string name(linkPath);
  bool hasExtension = linkPath.size() >= kExtension.size() + 1;
  for (std::size_t i = 0; hasExtension && i < kExtension.size(); ++i) {
    hasExtension = AsciiLower(linkPath[linkPath.size() - kExtension.size() + i]) == kExtension[i];
  }
  if (!hasExtension) name += kExtension;
  return name;
}

int ProgressPercentage(std::int64_t done, std::int64_t count) {
  if (count <= 0) return 0;
  return static_cast<int>(done * 100 / count);
}

}  // namespace setup
