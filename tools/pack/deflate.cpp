// zlib container around zopfli or zlib deflate data.
#include "tools/pack/deflate.h"

#include <zlib.h>
#include <zopfli/deflate.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace pack {
namespace {

// Makes and inflates zlib streams. The zopfli path cuts the input into master blocks, compresses
// them on several threads, joins the bit streams in input order and adds header and checksum. The
// zlib path leaves all of that to the library.
constexpr std::size_t kMasterBlock = 1000000;  // ZopfliDeflate's own master block size

// Appends deflate bit streams that do not end on a byte boundary.
class BitSink {
 public:
  // Bits fill each byte from the lowest up. After 13 bits, bit_ is 5 and the next bit goes into
  // bit 5 of the second byte.
  void Append(const unsigned char* data, std::size_t bits) {
    for (std::size_t i = 0; i < bits; ++i) {
      if (bit_ == 0) out_.push_back(0);
      out_.back() |= static_cast<std::uint8_t>(((data[i / 8] >> (i % 8)) & 1) << bit_);
      bit_ = (bit_ + 1) & 7;
    }
  }
  // Call only when Aligned(); whole bytes leave bit_ at 0.
  void AppendBytesAligned(const unsigned char* data, std::size_t bytes) {
    out_.insert(out_.end(), data, data + bytes);
  }
  bool Aligned() const { return bit_ == 0; }
  Bytes& bytes() { return out_; }

 private:
  Bytes out_;
  int bit_ = 0;
};

struct Part {
  unsigned char* data = nullptr;
  std::size_t size = 0;
  unsigned char bp = 0;
  // bp is the number of bits used in the last byte, 0 meaning all eight. Size 10 with bp 3 gives
  // 80 - 5 = 75 bits.
  std::size_t Bits() const { return size * 8 - ((8 - bp) & 7); }
};

Bytes ZopfliDeflateParallel(ByteView in, const DeflateOptions& options) {
  ZopfliOptions zo;
  ZopfliInitOptions(&zo);
  zo.numiterations = std::max(1, options.zopfliIterations);
  // Rounds up, so 2500000 bytes make 3 parts. Empty input still makes one, which carries the final
  // block.
  std::size_t count = std::max<std::size_t>(1, (in.size() + kMasterBlock - 1) / kMasterBlock);
  std::vector<Part> parts(count);
  std::mutex progressLock;
  std::size_t done = 0;
  // Each call writes only its own slot of parts, so the results need no lock. Only the last part
  // is marked final, since a decoder stops there.
  auto work = [&](std::size_t i) {
    std::size_t start = i * kMasterBlock;
    std::size_t end = std::min(in.size(), start + kMasterBlock);
    // Each part looks back into the bytes before `start`, as ZopfliDeflate does.
    ZopfliDeflatePart(&zo, 2, i + 1 == count, in.data(), start, end, &parts[i].bp, &parts[i].data,
                      &parts[i].size);
    if (options.progress) {
      std::lock_guard lock(progressLock);
      options.progress(++done, count);
    }
  };
  unsigned threads = options.threads ? options.threads : std::thread::hardware_concurrency();
  // hardware_concurrency may return 0, hence the lower bound; more threads than parts would be
  // idle.
  threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(count)));
  if (threads == 1) {
    for (std::size_t i = 0; i < count; ++i) work(i);
  } else {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
      pool.emplace_back([&] {
        // fetch_add hands out each index once, whichever thread asks.
        for (std::size_t i; (i = next.fetch_add(1)) < count;) work(i);
      });
    }
    for (auto& t : pool) t.join();
  }
  BitSink sink;
  for (auto& p : parts) {
    // Whole bytes can be copied only if the sink is at a byte border and the part ends on one.
    if (sink.Aligned() && p.bp == 0) {
      sink.AppendBytesAligned(p.data, p.size);
    } else {
      sink.Append(p.data, p.Bits());
    }
    std::free(p.data);
  }
  return std::move(sink.bytes());
}

Bytes ZlibDeflate9(ByteView in) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY);
  // deflateBound gives room for the worst case, so a single Z_FINISH call completes the stream.
  Bytes out(deflateBound(&z, in.size()));
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace

Bytes ZlibCompress(ByteView data, const DeflateOptions& options) {
  if (options.method == DeflateMethod::kZlib9) return ZlibDeflate9(data);
  Bytes out{0x78, 0xDA};  // deflate, 32 KB window, best compression
  Bytes body = ZopfliDeflateParallel(data, options);
  out.insert(out.end(), body.begin(), body.end());
  setup::Bytes adler(4);
  // The checksum covers the uncompressed data and is stored high byte first.
  uLong a = adler32(adler32(0, nullptr, 0), data.data(), static_cast<uInt>(data.size()));
  for (int i = 0; i < 4; ++i) adler[i] = static_cast<std::uint8_t>(a >> (24 - 8 * i));
  out.insert(out.end(), adler.begin(), adler.end());
  return out;
}

std::size_t Zlib9Size(ByteView data) {
  return ZlibDeflate9(data).size();
}

std::optional<Bytes> ZlibInflate(ByteView stream, std::size_t expectedSize) {
  // zlib's avail_in and avail_out are 32-bit counts.
  if (stream.size() > 0xFFFFFFFFu || expectedSize > 0xFFFFFFFFu) return std::nullopt;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  Bytes out(expectedSize);
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  // More data than expected leaves the stream unfinished with the output full.
  int rc = inflate(&z, Z_FINISH);
  // A stream that ends early also returns Z_STREAM_END, so the size is compared too.
  bool complete = rc == Z_STREAM_END && z.total_out == expectedSize;
  inflateEnd(&z);
  if (!complete) return std::nullopt;
  return out;
}

}  // namespace pack
