// The host carrier PNG writer and reader.
#include <gtest/gtest.h>
#include <zlib.h>
#include <zopfli/zopfli.h>

#include <sys/resource.h>

#include <cstring>

#include "tests/support/random_bytes.h"
#include "tools/pack/carrier_png.h"

namespace pack {
namespace {

using setup::test::PixelsWithEveryAlpha;
using setup::test::RandomBytes;

// Checks the carrier PNG writer and reader on the writer's own output and on PNGs patched or
// assembled by hand, then the chunk arranger and the compressor. Chunks turns a PNG into a list of
// offsets, and the tests cut, splice or overwrite bytes at those offsets. SetCrc must then renew
// the checksum where the fault under test lies elsewhere, or the reader would refuse the file for
// its CRC. In the writer's output, list index 0 is IHDR, 1 is sRGB and 2 is the first IDAT.
std::uint32_t Be32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

struct Chunk {
  std::string type;
  std::size_t offset;  // of the length field
  std::uint32_t length;
};

// Starts after the 8-byte signature and steps by 12 + length, since length, type and CRC take four
// bytes each. IHDR at 8 with 13 data bytes thus puts the next chunk at 33. The length is taken as
// found, so a caller that goes on to read a chunk's data must pass a whole PNG.
std::vector<Chunk> Chunks(const Bytes& png) {
  std::vector<Chunk> chunks;
  for (std::size_t pos = 8; pos + 12 <= png.size();) {
    std::uint32_t length = Be32(&png[pos]);
    chunks.push_back({std::string(png.begin() + pos + 4, png.begin() + pos + 8), pos, length});
    pos += 12 + length;
  }
  return chunks;
}

// The CRC covers type and data but not the length field, hence 4 + c.length bytes from offset + 4.
// Only the offset and length of c are used, so callers may pass a Chunk made by hand. The four CRC
// bytes must already exist in png, because they are overwritten and not appended.
void SetCrc(Bytes& png, const Chunk& c) {
  uLong crc = crc32(0, &png[c.offset + 4], 4 + c.length);
  for (int i = 0; i < 4; ++i)
    png[c.offset + 8 + c.length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

// Without row filters the filter byte that starts each row is 0, which lets a test state the
// uncompressed image data exactly.
const PngOptions kQuick{{DeflateMethod::kZlib9}, RowFilters::kNone};

TEST(CarrierPng, HasExactlyTheLayoutRestorationAssumes) {
  ImageSize size{37, 41};
  Bytes png = WriteCarrierPng(RandomBytes(size.ByteCount(), 1), size,
                              {{DeflateMethod::kZlib9}, RowFilters::kBest});
  auto chunks = Chunks(png);
  ASSERT_GE(chunks.size(), 4u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[0].length, 13u);
  EXPECT_EQ(chunks[1].type, "sRGB");
  // IHDR ends at 8 + 12 + 13 = 33, and the type follows the 4-byte length.
  EXPECT_EQ(chunks[1].offset + 4, 37u);  // the type field restoration writes
  for (std::size_t i = 2; i + 1 < chunks.size(); ++i) EXPECT_EQ(chunks[i].type, "IDAT");
  EXPECT_EQ(chunks.back().type, "IEND");
  // Restoration writes a fixed IEND over the last 12 bytes, so IEND must be empty and nothing may
  // follow it.
  EXPECT_EQ(chunks.back().offset + 12, png.size());
  // Width 37 and height 41 in big-endian order, 8 bits per channel, colour type 6 (RGBA), then
  // zeros for compression, filter method and interlace. This data starts at 16, after signature,
  // length and type.
  const std::uint8_t ihdr[] = {0, 0, 0, 37, 0, 0, 0, 41, 8, 6, 0, 0, 0};
  EXPECT_EQ(std::memcmp(&png[16], ihdr, 13), 0);
  // Restoring a carrier that was never blanked must change nothing, which shows that the writer
  // produces the same fixed bytes that restoration writes.
  Bytes restored = png;
  setup::RestoreCarrier(restored);
  EXPECT_EQ(restored, png);
}

TEST(CarrierPng, RoundTripsEveryByteValueWithEachWriterSetting) {
  struct Case {
    ImageSize size;
    PngOptions options;
  } cases[] = {
      {{1, 1}, kQuick},
      {{16, 16}, {{DeflateMethod::kZopfli, 2}, RowFilters::kNone}},
      {{64, 70}, {{DeflateMethod::kZlib9}, RowFilters::kAdaptive}},
      {{64, 70}, {{DeflateMethod::kZlib9}, RowFilters::kBest}},
      {{300, 301}, {{DeflateMethod::kZopfli, 1}, RowFilters::kBest}},
  };
  for (const auto& c : cases) {
    Bytes pixels = PixelsWithEveryAlpha(std::size_t{c.size.width} * c.size.height, c.size.width);
    auto image = ReadCarrierPng(WriteCarrierPng(pixels, c.size, c.options));
    ASSERT_TRUE(image) << c.size.width;
    EXPECT_EQ(image->size.width, c.size.width);
    EXPECT_EQ(image->size.height, c.size.height);
    EXPECT_EQ(image->pixels, pixels) << c.size.width;
  }
}

TEST(CarrierPng, StoresPixelsAsRgbaFromTheStreamsBgra) {
  Bytes pixels = {0x10, 0x20, 0x30, 0x40};  // B G R A
  Bytes png = WriteCarrierPng(pixels, {1, 1}, kQuick);
  auto idat = Chunks(png)[2];
  // One filter byte and four channel bytes. uncompress takes the capacity in rawSize and fails if
  // the data needs more.
  Bytes raw(5);
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawSize, &png[idat.offset + 8], idat.length), Z_OK);
  EXPECT_EQ(raw, (Bytes{0, 0x30, 0x20, 0x10, 0x40}));  // filter 0, R G B A
}

// A PNG with every row filter type, filtered here independently of the writer.
Bytes PngWithEveryFilterType(const Bytes& bgra, ImageSize size) {
  std::size_t stride = std::size_t{size.width} * 4;
  Bytes rgba = bgra;
  for (std::size_t i = 0; i < rgba.size(); i += 4) std::swap(rgba[i], rgba[i + 2]);
  Bytes filtered;
  for (std::uint32_t y = 0; y < size.height; ++y) {
    int type = static_cast<int>(y % 5);
    filtered.push_back(static_cast<std::uint8_t>(type));
    for (std::size_t x = 0; x < stride; ++x) {
      // Neighbours come from the unfiltered pixels: a is the same channel one pixel (4 bytes) to
      // the left, b the byte above, c the one above left. Outside the image they count as 0, as
      // PNG requires.
      int cur = rgba[y * stride + x];
      int a = x >= 4 ? rgba[y * stride + x - 4] : 0;
      int b = y ? rgba[(y - 1) * stride + x] : 0;
      int c = (x >= 4 && y) ? rgba[(y - 1) * stride + x - 4] : 0;
      int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      // Ties go to a, then b, then c, and a reader must break them in the same order. With a = 10,
      // b = 20 and c = 15, p is 15, the distances are 5, 5 and 0, and c is chosen.
      int paeth = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
      int pred[] = {0, a, b, (a + b) / 2, paeth};
      // The difference wraps modulo 256: 3 - 5 is stored as 254, and the reader's addition wraps
      // back to 3.
      filtered.push_back(static_cast<std::uint8_t>(cur - pred[type]));
    }
  }
  // Write it with the real writer's chunks, then swap in this IDAT.
  Bytes png = WriteCarrierPng(bgra, size, kQuick);
  auto chunks = Chunks(png);
  // compressBound gives the worst-case size, so compress2 has room; idatSize goes in as the
  // capacity and comes back as the real length.
  Bytes idat(compressBound(filtered.size()));
  uLongf idatSize = idat.size();
  compress2(idat.data(), &idatSize, filtered.data(), filtered.size(), 9);
  idat.resize(idatSize);
  // Keeps signature, IHDR and sRGB, so the new IDAT starts at the old one's offset, the one SetCrc
  // gets below.
  Bytes out(png.begin(), png.begin() + chunks[2].offset);
  Bytes chunk = {static_cast<std::uint8_t>(idatSize >> 24),
                 static_cast<std::uint8_t>(idatSize >> 16),
                 static_cast<std::uint8_t>(idatSize >> 8),
                 static_cast<std::uint8_t>(idatSize),
                 'I',
                 'D',
                 'A',
                 'T'};
  chunk.insert(chunk.end(), idat.begin(), idat.end());
  chunk.insert(chunk.end(), 4, 0);
  out.insert(out.end(), chunk.begin(), chunk.end());
  SetCrc(out, {"IDAT", chunks[2].offset, static_cast<std::uint32_t>(idatSize)});
  out.insert(out.end(), png.end() - 12, png.end());
  return out;
}

TEST(CarrierPng, ReaderUndoesAllFiveFilterTypes) {
  // Twenty rows use each filter type four times.
  ImageSize size{23, 20};
  Bytes pixels = PixelsWithEveryAlpha(23 * 20, 5);
  auto image = ReadCarrierPng(PngWithEveryFilterType(pixels, size));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, pixels);
}

TEST(CarrierPng, CriticalCrcsAreCheckedAncillaryOnesSkipped) {
  ImageSize size{8, 8};
  Bytes pixels = PixelsWithEveryAlpha(64, 9);
  Bytes png = WriteCarrierPng(pixels, size, kQuick);
  auto chunks = Chunks(png);
  auto crcByte = [](const Chunk& c) { return c.offset + 8 + c.length; };
  for (std::size_t i : {std::size_t{0}, std::size_t{2}, chunks.size() - 1}) {  // IHDR IDAT IEND
    Bytes bad = png;
    // Flipping a bit of the stored CRC leaves the chunk's data intact, so only a reader that
    // compares checksums can refuse the file.
    bad[crcByte(chunks[i])] ^= 1;
    std::string error;
    EXPECT_FALSE(ReadCarrierPng(bad, &error)) << chunks[i].type;
    EXPECT_NE(error.find("CRC"), std::string::npos);
  }
  Bytes badSrgb = png;
  badSrgb[crcByte(chunks[1])] ^= 1;
  auto image = ReadCarrierPng(badSrgb);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, pixels);
}

// Wine's GDI+ writes pHYs after IHDR; restoration turns its type into "sRGB", so its CRC fails
// and the chunk must be skipped.
TEST(CarrierPng, PhysChunkRenamedToSrgbIsSkipped) {
  Bytes pixels = PixelsWithEveryAlpha(16, 3);
  Bytes png = WriteCarrierPng(pixels, {4, 4}, kQuick);
  auto chunks = Chunks(png);
  Bytes phys = {0, 0, 0, 9, 'p', 'H', 'Y', 's', 0, 0, 0x0B, 0x13, 0, 0, 0x0B, 0x13, 1, 0, 0, 0, 0};
  Bytes wine(png.begin(), png.begin() + chunks[1].offset);
  wine.insert(wine.end(), phys.begin(), phys.end());
  SetCrc(wine, {"pHYs", chunks[1].offset, 9});
  wine.insert(wine.end(), png.begin() + chunks[2].offset, png.end());
  // Restoration overwrites the four type bytes at 37 but neither the length 9 nor the CRC, which
  // was computed over the old type.
  setup::RestoreCarrier(wine);
  EXPECT_EQ(std::string(wine.begin() + 37, wine.begin() + 41), "sRGB");
  auto image = ReadCarrierPng(wine);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, pixels);
}

TEST(CarrierPng, MalformedFilesAreRejected) {
  Bytes pixels = PixelsWithEveryAlpha(64, 2);
  Bytes png = WriteCarrierPng(pixels, {8, 8}, kQuick);
  auto chunks = Chunks(png);
  std::vector<std::pair<const char*, Bytes>> cases;
  cases.emplace_back("empty", Bytes{});
  cases.emplace_back("no IEND", Bytes(png.begin(), png.end() - 12));
  cases.emplace_back("cut inside IDAT", Bytes(png.begin(), png.begin() + chunks[2].offset + 20));
  Bytes rgb = png;
  // IHDR data starts at 16, with width at 0, height at 4, bit depth at 8, colour type at 9 and
  // interlace at 12.
  rgb[16 + 9] = 2;  // colour type RGB
  SetCrc(rgb, chunks[0]);
  cases.emplace_back("not RGBA", rgb);
  Bytes interlaced = png;
  interlaced[16 + 12] = 1;
  SetCrc(interlaced, chunks[0]);
  cases.emplace_back("interlaced", interlaced);
  Bytes taller = png;
  // Nine rows of 1 + 32 bytes need 297 bytes, but the stream inflates to 8 x 33 = 264.
  taller[16 + 7] = 9;  // height 9: the image data is one row short
  SetCrc(taller, chunks[0]);
  cases.emplace_back("image data too short", taller);
  Bytes narrower = png;
  // Eight rows of 1 + 28 bytes make 232, fewer than the 264 in the stream.
  narrower[16 + 3] = 7;  // width 7: the image data is longer than the image
  SetCrc(narrower, chunks[0]);
  cases.emplace_back("image data too long", narrower);
  Bytes badFilter = WriteCarrierPng(pixels, {8, 8}, kQuick);
  cases.emplace_back("bad filter type", [&] {
    Bytes raw(8 * 33, 0);
    // Byte 33 is the filter byte of the second row, and the defined types are 0 to 4.
    raw[33] = 5;
    Bytes z(compressBound(raw.size()));
    uLongf zs = z.size();
    compress2(z.data(), &zs, raw.data(), raw.size(), 9);
    Bytes out(badFilter.begin(), badFilter.begin() + chunks[2].offset);
    // One length byte is enough because 264 nearly all-zero bytes deflate to far fewer than 256.
    out.insert(out.end(), {0, 0, 0, static_cast<std::uint8_t>(zs), 'I', 'D', 'A', 'T'});
    out.insert(out.end(), z.begin(), z.begin() + zs);
    out.insert(out.end(), 4, 0);
    SetCrc(out, {"IDAT", chunks[2].offset, static_cast<std::uint32_t>(zs)});
    out.insert(out.end(), badFilter.end() - 12, badFilter.end());
    return out;
  }());
  for (const auto& [what, bytes] : cases) {
    std::string error;
    EXPECT_FALSE(ReadCarrierPng(bytes, &error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
}

// The chunk at `index` of `png`, whole (length, type, data, CRC).
Bytes ChunkBytes(const Bytes& png, std::size_t index) {
  const Chunk c = Chunks(png)[index];
  return Bytes(png.begin() + c.offset, png.begin() + c.offset + 12 + c.length);
}

Bytes Without(Bytes png, std::size_t index) {
  const Chunk c = Chunks(png)[index];
  png.erase(png.begin() + c.offset, png.begin() + c.offset + 12 + c.length);
  return png;
}

// The chunk goes in front of the byte at offset, so of two insertions at the same offset the later
// one comes first.
Bytes Inserted(Bytes png, std::size_t offset, const Bytes& chunk) {
  png.insert(png.begin() + offset, chunk.begin(), chunk.end());
  return png;
}

// A pHYs chunk as Wine's GDI+ PNG encoder writes it.
Bytes PhysChunk() {
  Bytes phys = {0, 0, 0, 9, 'p', 'H', 'Y', 's', 0, 0, 0x0B, 0x13, 0, 0, 0x0B, 0x13, 1, 0, 0, 0, 0};
  SetCrc(phys, {"pHYs", 0, 9});
  return phys;
}

TEST(ArrangeCarrierChunks, PutsAnSrgbChunkRightAfterIhdr) {
  // This writer's own output (IHDR, sRGB with intent 0, IDAT, IEND) is the reference: its CRCs
  // come from zlib.
  const Bytes pixels = PixelsWithEveryAlpha(16, 4);
  const Bytes png = WriteCarrierPng(pixels, {4, 4}, kQuick);
  ASSERT_EQ(Chunks(png)[1].type, "sRGB");
  const Bytes srgb = ChunkBytes(png, 1);
  const Bytes bare = Without(png, 1);  // IHDR, IDAT, IEND
  const Bytes phys = PhysChunk();
  // Offset 33 is the end of IHDR, and 46 the end of the 13-byte sRGB chunk after it. In the last
  // case pHYs is inserted second at 33 and pushes sRGB behind it; the expected file has sRGB moved
  // forward, not doubled.
  struct Case {
    const char* what;
    Bytes encoded;
    Bytes expected;
  } cases[] = {
      {"already in place", png, png},
      {"none", bare, png},
      {"none, pHYs after IHDR (Wine)", Inserted(bare, 33, phys), Inserted(png, 46, phys)},
      {"after pHYs", Inserted(Inserted(bare, 33, srgb), 33, phys), Inserted(png, 46, phys)},
  };
  for (const auto& c : cases) {
    const auto arranged = setup::ArrangeCarrierChunks(c.encoded);
    ASSERT_TRUE(arranged) << c.what;
    // Comparing whole files also checks the CRC of an sRGB chunk that had to be created.
    EXPECT_EQ(*arranged, c.expected) << c.what;
    auto image = ReadCarrierPng(*arranged);
    ASSERT_TRUE(image) << c.what;
    EXPECT_EQ(image->pixels, pixels) << c.what;
  }
}

TEST(ArrangeCarrierChunks, RefusesPngsWhoseIhdrOrIendAreElsewhere) {
  const Bytes png = WriteCarrierPng(PixelsWithEveryAlpha(16, 5), {4, 4}, kQuick);
  const auto chunks = Chunks(png);
  const Bytes bare = Without(png, 1);
  Bytes badSignature = png;
  badSignature[1] = 'Q';
  Bytes shortIhdr = png;
  // Byte 11 is the low byte of the IHDR length, which lies at 8 to 11.
  shortIhdr[11] = 12;
  Bytes iend = {0, 0, 0, 1, 'I', 'E', 'N', 'D', 0, 0, 0, 0, 0};
  SetCrc(iend, {"IEND", 0, 1});
  const Bytes iendWithData = Inserted(Bytes(png.begin(), png.end() - 12), png.size() - 12, iend);
  Bytes pastTheEnd = png;
  // This is the high byte of the length, so the chunk claims more than 2 billion bytes.
  pastTheEnd[chunks[2].offset] = 0x7F;  // IDAT length
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"signature only", Bytes(png.begin(), png.begin() + 8)},
      {"bad signature", badSignature},
      {"pHYs before IHDR", Inserted(png, 8, PhysChunk())},
      {"IHDR of 12 bytes", shortIhdr},
      {"no IEND", Bytes(png.begin(), png.end() - 12)},
      {"a chunk after IEND", Inserted(bare, bare.size(), PhysChunk())},
      {"IEND with data", iendWithData},
      {"a chunk past the end", pastTheEnd},
  };
  for (const auto& [what, bytes] : cases) EXPECT_FALSE(setup::ArrangeCarrierChunks(bytes)) << what;
}

// Peak resident memory of this process so far.
std::uint64_t PeakResidentBytes() {
  // The peak never falls, so the difference between two calls is growth beyond the earlier
  // maximum, and it shows memory that was freed in between.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return std::uint64_t(usage.ru_maxrss) * 1024;  // kilobytes on Linux
}

TEST(CarrierPng, SizeBeyondWhatItsImageDataCanHoldIsRejectedWithoutAllocatingIt) {
  // 20000 x 20000 declared over the data of 8 x 8 pixels: a reader that sets aside the declared
  // size first needs 1.6 GB for it (and a 32-bit process cannot have it at all).
  Bytes png = WriteCarrierPng(PixelsWithEveryAlpha(64, 6), {8, 8}, kQuick);
  const std::uint8_t huge[] = {0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20};
  std::memcpy(&png[16], huge, sizeof huge);
  SetCrc(png, Chunks(png)[0]);
  const std::uint64_t before = PeakResidentBytes();
  std::string error;
  EXPECT_FALSE(ReadCarrierPng(png, &error));
  EXPECT_NE(error.find("more pixels than its image data can hold"), std::string::npos) << error;
  EXPECT_LT(PeakResidentBytes() - before, std::uint64_t{256} << 20);
}

// The threaded zopfli stream is bit for bit what ZopfliCompress writes in one piece.
TEST(Deflate, ParallelZopfliEqualsZopfliCompress) {
  // Zopfli works in master blocks of 1,000,000 bytes, so this size gives two full blocks and a
  // partial one, matching the three progress calls expected below.
  Bytes data = RandomBytes(2'300'000, 4);
  for (std::size_t i = 0; i < data.size(); ++i) {
    if ((i / 5000) % 2) data[i] = static_cast<std::uint8_t>(i % 97);  // compressible stretches
  }
  DeflateOptions options{DeflateMethod::kZopfli, 1, 4};
  std::size_t calls = 0;
  options.progress = [&](std::size_t, std::size_t total) {
    ++calls;
    EXPECT_EQ(total, 3u);
  };
  Bytes ours = ZlibCompress(data, options);
  EXPECT_EQ(calls, 3u);
  ZopfliOptions zo;
  ZopfliInitOptions(&zo);
  zo.numiterations = 1;
  // ZopfliCompress appends to the buffer it is given and grows it with the C allocator, so it must
  // start as null with size 0 and be released with free.
  unsigned char* ref = nullptr;
  std::size_t refSize = 0;
  ZopfliCompress(&zo, ZOPFLI_FORMAT_ZLIB, data.data(), data.size(), &ref, &refSize);
  Bytes reference(ref, ref + refSize);
  std::free(ref);
  EXPECT_EQ(ours, reference);
  EXPECT_EQ(ZlibInflate(ours, data.size()), data);
  // The expected size must match exactly: one byte less or more is a failure, not a truncated or
  // padded result.
  EXPECT_FALSE(ZlibInflate(ours, data.size() - 1));
  EXPECT_FALSE(ZlibInflate(ours, data.size() + 1));
}

}  // namespace
}  // namespace pack
