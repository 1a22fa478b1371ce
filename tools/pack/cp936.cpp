// Conversions through iconv.
#include "tools/pack/cp936.h"

#include <iconv.h>

#include <vector>

namespace pack {
namespace {

// Converts whole strings between UTF-8 and code page 936 through one iconv helper; a string that
// does not convert completely gives nullopt, never a partial result.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view text) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Neither direction needs more than four bytes per input byte, so one call suffices.
  std::vector<char> out(text.size() * 4 + 4);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  // The second call, without input, writes out any state iconv still holds.
  bool ok = rc != static_cast<std::size_t>(-1) && inLeft == 0 &&
            iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return std::string(out.data(), outPtr);
}

}  // namespace

std::optional<std::string> Utf8ToCp936(std::string_view utf8) {
  return Convert("CP936", "UTF-8", utf8);
}

std::optional<std::string> Cp936ToUtf8(std::string_view cp936) {
  return Convert("UTF-8", "CP936", cp936);
}

}  // namespace pack
