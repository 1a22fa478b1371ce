// Character arithmetic of 8-bit texts in the system code page (GBK on the target systems), free of
// platform headers: a byte of 0x80 or above leads a two-byte character, every other byte is a
// character of its own. The edit box counts columns and byte positions with these rules.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace uikit {

inline constexpr char kCarriageReturn = '\r';
inline constexpr char kLineFeed = '\n';
inline constexpr std::string_view kCrLf = "\r\n";

inline bool IsLeadByte(char c) {
  return static_cast<unsigned char>(c) >= 0x80;
}

// Number of characters; a lead byte at the very end counts as one character.
int CharacterCount(std::string_view text);

// Bytes taken by the first `count` characters (the whole text when it has fewer; 0 for count <= 0).
std::size_t CharacterBytes(std::string_view text, int count);

// The part of text before its first CR LF (all of it when there is none).
std::string_view BeforeFirstCrLf(std::string_view text);

// Whether text holds a CR LF pair.
inline bool HasCrLf(std::string_view text) {
  return text.find(kCrLf) != std::string_view::npos;
}

}  // namespace uikit
