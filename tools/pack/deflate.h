// zlib streams for the carrier's IDAT data, at the best ratio the host has.
#pragma once

#include <functional>

#include "setup/package/package_format.h"

namespace pack {

using setup::Bytes;
using setup::ByteView;

enum class DeflateMethod {
  kZopfli,  // optimal parsing; slow but about 5 % smaller
  kZlib9,   // zlib level 9
};

struct DeflateOptions {
  DeflateOptions(DeflateMethod m = DeflateMethod::kZopfli, int iterations = 15, unsigned n = 0)
      : method(m), zopfliIterations(iterations), threads(n) {}

  DeflateMethod method;
  int zopfliIterations;
  unsigned threads;  // 0: one per core
  // Called as zopfli finishes each master block (from worker threads, one call at a time).
  std::function<void(std::size_t done, std::size_t total)> progress;
};

// A complete zlib stream (header, deflate data, Adler-32). Zopfli output is the same bytes as
// ZopfliCompress in zlib format; its independent 1 MB master blocks run on several threads.
Bytes ZlibCompress(ByteView data, const DeflateOptions& options);

// Size of zlib level 9 output, for choosing row filters and for ratio figures.
std::size_t Zlib9Size(ByteView data);

// Inflates a zlib stream; nullopt when it is damaged or does not end after exactly
// `expectedSize` bytes.
std::optional<Bytes> ZlibInflate(ByteView stream, std::size_t expectedSize);

}  // namespace pack
