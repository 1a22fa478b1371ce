// GDI+ DecodePackage throughput (run under Wine or on Windows).
// Usage: package_gdiplus_bench FILE [ROUNDS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "setup/install_package.h"
#include "uikit/platform/gdiplus_api.h"

// Exit code 2 means wrong usage; 1 means that the file, GDI+ or a decode failed.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: package_gdiplus_bench FILE [ROUNDS]\n");
    return 2;
  }
  // ROUNDS must be a positive number, since the total time is divided by it.
  int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  HANDLE file =
      CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "%s: cannot open\n", argv[1]);
    return 1;
  }
  setup::Bytes package(GetFileSize(file, nullptr));
  DWORD got = 0;
  ReadFile(file, package.data(), static_cast<DWORD>(package.size()), &got, nullptr);
  CloseHandle(file);
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  // DecodePackage needs GDI+ running; starting it here keeps the startup out of the timed part.
  if (gdip::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
  std::size_t payload = 0;
  // <chrono> does not build with the CP936 execution character set; the performance counter does.
  LARGE_INTEGER frequency, begin, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&begin);
  for (int i = 0; i < rounds; ++i) {
    auto decoded = setup::DecodePackage(package);
    if (!decoded) {
      std::fprintf(stderr, "%s: DecodePackage failed\n", argv[1]);
      return 1;
    }
    // Each round decodes the same bytes, so the last size stands for all of them.
    payload = decoded->size();
  }
  QueryPerformanceCounter(&end);
  // Five rounds in 2 s give 0.4 s each; a payload of 40,000,000 bytes then prints as 100 MB/s,
  // counted in payload bytes, not package bytes.
  double each = double(end.QuadPart - begin.QuadPart) / double(frequency.QuadPart) / rounds;
  std::printf(
      "GDI+ DecodePackage: %zu package bytes -> %zu payload bytes, %.3f s each, %.1f MB/s\n",
      package.size(), payload, each, double(payload) / each / 1e6);
  gdip::GdiplusShutdown(token);
  return 0;
}
