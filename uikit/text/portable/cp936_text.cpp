/*
 * Steps through a byte string, two bytes after each lead byte.
 */
#include "uikit/text/portable/cp936_text.h"

namespace uikit {

int CharacterCount(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); i += IsLeadByte(text[i]) ? 2 : 1) ++count;
  return count;
}

std::size_t CharacterBytes(std::string_view text, int count) {
  std::size_t i = 0;
  for (int n = 0; n < count && i < text.size(); ++n) i += IsLeadByte(text[i]) ? 2 : 1;
  // A lone lead byte at the end pushes the offset one past the size, so it is capped.
  return i < text.size() ? i : text.size();
}

std::string_view BeforeFirstCrLf(std::string_view text) {
  return text.substr(0, text.find(kCrLf));
}

}  // namespace uikit
