// Built into every Windows test program: standard output and error go out unbuffered. Under Wine
// they are pipes to ctest, which the C runtime buffers fully; a program that then crashes or is
// ended would take the failures it had printed with it.
#include <cstdio>

namespace {

const bool g_unbuffered = [] {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  return true;
}();

}  // namespace
