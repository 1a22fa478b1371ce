// Install package figures for a product folder: sizes, ratio to zlib -9, pack time, decode
// throughput of the host reader. Usage: package_bench DIR [--iterations N] [--out FILE]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/pack/pack_commands.h"

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock never runs backwards, so a change of the system time cannot distort a figure.
double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: package_bench DIR [--iterations N] [--out FILE]\n");
    return 2;
  }
  int iterations = 15;
  std::string outFile;
  // Options are read as name and value pairs: an unknown name is skipped with its value, and a
  // last argument without a partner is ignored.
  for (int i = 2; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--iterations")) iterations = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--out")) outFile = argv[i + 1];
  }
  std::string error;
  auto entries = pack::CollectEntries(argv[1], &error);
  if (!entries) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::uint64_t raw = 0;
  std::size_t files = 0;
  setup::Bytes concatenated;
  for (const auto& e : *entries) {
    // Folders count neither as files nor as raw bytes, but they stay in the entries and so go into
    // the table built below.
    if (e.kind == setup::kEntryFolder) continue;
    raw += e.data.size();
    ++files;
    // The bare contents without names or table, to show what zlib makes of the files alone.
    concatenated.insert(concatenated.end(), e.data.begin(), e.data.end());
  }
  auto payload = setup::BuildEntryTable(*entries);
  if (!payload) return 1;
  std::printf("folder: %s\n", argv[1]);
  std::printf("files: %zu, raw file bytes: %llu, payload bytes: %zu\n", files,
              static_cast<unsigned long long>(raw), payload->size());

  // This size is the yardstick for the packages below, as both start from the same payload.
  std::size_t zlibPayload = pack::Zlib9Size(*payload);
  std::size_t zlibFiles = pack::Zlib9Size(concatenated);
  std::printf("zlib -9 of the payload: %zu, of the concatenated files: %zu\n", zlibPayload,
              zlibFiles);
  auto t0 = Clock::now();
  std::size_t zopfliPayload =
      pack::ZlibCompress(*payload, pack::DeflateOptions(pack::DeflateMethod::kZopfli, iterations))
          .size();
  std::printf("zopfli (%d iterations) of the payload as plain bytes: %zu (%.1f s)\n", iterations,
              zopfliPayload, Seconds(t0));

  struct Setting {
    const char* name;
    pack::PngOptions options;
  } settings[] = {
      {"zlib -9, no row filters", {{pack::DeflateMethod::kZlib9}, pack::RowFilters::kNone}},
      {"zlib -9, best row filters", {{pack::DeflateMethod::kZlib9}, pack::RowFilters::kBest}},
      {"zopfli, best row filters (default)",
       {{pack::DeflateMethod::kZopfli, iterations}, pack::RowFilters::kBest}},
  };
  // Holds the package of the latest setting. After the loop that is the last one, zopfli with the
  // best filters, which is then decoded and written out, so the order of the settings matters.
  setup::Bytes package;
  for (const auto& s : settings) {
    auto start = Clock::now();
    auto made = pack::EncodePackageOnHost(*payload, {}, s.options);
    // Taken before the result is checked and printed, so only the encoding counts.
    double took = Seconds(start);
    if (!made) return 1;
    // A package of 900 bytes against 1000 from zlib gives 0.900 x; below 1 the package is the
    // smaller. With 3000 raw bytes it is also 30.0% of raw.
    std::printf(
        "package [%s]: %zu bytes, %.3f x zlib -9 of the payload, %.1f%% of raw, pack %.2f s\n",
        s.name, made->size(), double(made->size()) / double(zlibPayload),
        100.0 * double(made->size()) / double(raw), took);
    package = std::move(*made);
  }

  const int rounds = 5;
  auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    auto decoded = pack::DecodePackageOnHost(package);
    // The payload is tested for presence before it is compared. The comparison is inside the timed
    // loop, so the decode figure includes it.
    if (!decoded.payload || *decoded.payload != *payload) {
      std::fprintf(stderr, "decode failed: %s\n", decoded.error.c_str());
      return 1;
    }
  }
  double each = Seconds(start) / rounds;
  std::printf("host decode: %.3f s per package, %.1f MB/s of payload\n", each,
              double(payload->size()) / each / 1e6);
  // Reached only after every round gave back the payload, so a package that fails the round trip
  // is not written.
  if (!outFile.empty()) {
    std::ofstream(outFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(package.data()),
               static_cast<std::streamsize>(package.size()));
    std::printf("package written to %s\n", outFile.c_str());
  }
  return 0;
}
