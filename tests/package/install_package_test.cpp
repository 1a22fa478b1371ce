// The setup's GDI+ package decoder and encoder, under Wine: round trips, the format's edge cases,
// each damage, and packages exchanged with the host writer and reader.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "setup/install_package.h"
#include "setup/portable/entry_list.h"
#include "tests/package/gdiplus_png.h"
#include "tests/support/random_bytes.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/gdiplus_ptr.h"

namespace setup {
namespace {

using test::RandomBytes;

// Runs the setup's own encoder and decoder on real GDI+, which this environment starts before the
// first test and shuts down after the last. LoadPng and SavePng reach GDI+ directly, so tests can
// inspect a carrier or build a faulty one without the code under test. ExpectRestorableLayout
// checks the chunks and CRCs that a successful decode would not prove. The last two tests exchange
// files with the host tools through the fixtures folder, which an environment variable must name.
class GdiplusEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(gdip::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
  }
  void TearDown() override { gdip::GdiplusShutdown(token_); }

 private:
  ULONG_PTR token_ = 0;
};
// Initialising this pointer registers the environment before main runs. The test framework takes
// ownership and deletes the object.
const auto* const kGdiplus = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

// Payload bytes that land on every alpha value (byte 3 of each pixel; the stream starts with L).
Bytes PayloadWithEveryAlpha(std::size_t size, std::uint32_t stream) {
  Bytes out = RandomBytes(size, stream);
  // The 4-byte length in front shifts the payload by one whole pixel, so payload byte 3 is still
  // an alpha byte. The values count 0, 1, 2 and so on, and from 1024 bytes up all 256 occur. Low
  // alpha matters because a pass through premultiplied colour would lose the other channels.
  for (std::size_t i = 3; i < size; i += 4) out[i] = static_cast<std::uint8_t>(i / 4);
  return out;
}

// Returns an empty string when the variable is unset, which the tests that need fixtures check
// first.
std::string Fixtures() {
  const char* dir = std::getenv("ZV_PACKAGE_FIXTURES");
  return dir ? std::string(dir) + "\\" : std::string();
}

std::optional<Bytes> ReadFileA(const std::string& path) {
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  Bytes data(GetFileSize(file, nullptr));
  DWORD got = 0;
  // An empty file skips ReadFile and counts as read, with got still equal to the size 0.
  BOOL ok =
      data.empty() || ReadFile(file, data.data(), static_cast<DWORD>(data.size()), &got, nullptr);
  CloseHandle(file);
  // A short read is a failure, so callers never see a partly filled buffer.
  if (!ok || got != data.size()) return std::nullopt;
  return data;
}

bool WriteFileA(const std::string& path, ByteView data) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  BOOL ok =
      data.empty() || WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &put, nullptr);
  CloseHandle(file);
  return ok && put == data.size();
}

struct Pixels {
  UINT width = 0;
  UINT height = 0;
  Bytes bytes;
};

// Loads PNG bytes with GDI+ and reads their pixels in 32-bit ARGB (independent of the decoder).
std::optional<Pixels> LoadPng(ByteView png) {
  IStream* raw = nullptr;
  if (CreateStreamOnHGlobal(nullptr, TRUE, &raw) != S_OK) return std::nullopt;
  std::unique_ptr<IStream, decltype([](IStream* s) { s->Release(); })> stream(raw);
  ULONG put = 0;
  stream->Write(png.data(), static_cast<ULONG>(png.size()), &put);
  LARGE_INTEGER zero{};
  // Writing left the position at the end, and GDI+ reads from the current position.
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  Gdiplus::GpImage* image = nullptr;
  if (gdip::GdipLoadImageFromStream(stream.get(), &image) != Gdiplus::Ok) return std::nullopt;
  // Declared after the stream so that it is destroyed first: GDI+ may go on reading from the
  // stream for as long as the image exists.
  uikit::GdipImagePtr owner(image);
  Pixels p;
  gdip::GdipGetImageWidth(image, &p.width);
  gdip::GdipGetImageHeight(image, &p.height);
  Gdiplus::GpRect rect(0, 0, static_cast<INT>(p.width), static_cast<INT>(p.height));
  Gdiplus::BitmapData data{};
  if (gdip::GdipBitmapLockBits(static_cast<Gdiplus::GpBitmap*>(image), &rect,
                               Gdiplus::ImageLockModeRead, PixelFormat32bppARGB,
                               &data) != Gdiplus::Ok) {
    return std::nullopt;
  }
  for (UINT y = 0; y < p.height; ++y) {
    // Rows are located by Stride, kept signed because GDI+ allows bottom-up bitmaps with a
    // negative one. Copying only width x 4 bytes of each row leaves out padding.
    auto row = static_cast<const std::uint8_t*>(data.Scan0) + data.Stride * static_cast<INT>(y);
    p.bytes.insert(p.bytes.end(), row, row + p.width * 4);
  }
  gdip::GdipBitmapUnlockBits(static_cast<Gdiplus::GpBitmap*>(image), &data);
  return p;
}

// `pixels` (W x H x 4 bytes) saved by GDI+'s PNG encoder.
Bytes SavePng(Bytes pixels, UINT width, UINT height) {
  // GDI+ does not copy the pixels given to GdipCreateBitmapFromScan0, so the buffer must outlive
  // the bitmap. It does here, because the parameter is destroyed after the local owner.
  Gdiplus::GpBitmap* bitmap = nullptr;
  EXPECT_EQ(gdip::GdipCreateBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height),
                                            static_cast<INT>(width * 4), PixelFormat32bppARGB,
                                            pixels.data(), &bitmap),
            Gdiplus::Ok);
  uikit::GdipBitmapPtr owner(bitmap);
  return test::SaveWithPngEncoder(bitmap);
}

// Goes around EncodePackage, which writes a correct length itself, so a test can store any length
// in the first pixel.
Bytes PackageFromPixels(Bytes pixels, UINT width, UINT height) {
  return SealPackageEnvelope(SavePng(std::move(pixels), width, height));
}

// Stops at the pixels and does not interpret the length, so tests can check the stream as stored.
Pixels CarrierPixels(ByteView package, ByteView key = {}) {
  auto carrier = OpenPackageEnvelope(package, key);
  EXPECT_TRUE(carrier);
  auto pixels = LoadPng(carrier.value_or(Bytes{}));
  EXPECT_TRUE(pixels);
  return pixels.value_or(Pixels{});
}

// CRC-32 as ntdll computes it: the CRC of PNG chunks.
DWORD Crc32(const std::uint8_t* data, std::size_t size) {
  using CrcFn = DWORD(WINAPI*)(DWORD, const BYTE*, INT);
  // Looked up once, on the first call. The 0 passed below is the starting value for a fresh CRC.
  static const auto crc = reinterpret_cast<CrcFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlComputeCrc32")));
  return crc(0, data, static_cast<INT>(size));
}

// Each byte is widened to 32 unsigned bits before the shift, so a first byte of 0x80 or more
// cannot reach a sign bit.
std::uint32_t Be32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The carrier as the decoder restores it: IHDR, a 1-byte sRGB chunk with the type restoration
// writes at offset 37, ..., an empty IEND as the last 12 bytes, and every chunk passing its CRC
// (decoders skip a damaged ancillary chunk, so a decode alone does not show a wrong one).
void ExpectRestorableLayout(ByteView package, ByteView key = {}) {
  auto carrier = OpenPackageEnvelope(package, key);
  ASSERT_TRUE(carrier);
  const Bytes& png = *carrier;
  struct Chunk {
    std::string type;
    std::size_t offset;
    std::size_t length;
  };
  std::vector<Chunk> chunks;
  std::size_t pos = 8;
  // The subtraction is unsigned and relies on pos never passing the end. The length check below
  // ensures this before pos moves on.
  while (png.size() - pos >= 12) {
    const std::size_t length = Be32(&png[pos]);
    // A fatal assertion here leaves only this helper, not the calling test.
    ASSERT_LE(length, png.size() - pos - 12);
    chunks.push_back({std::string(png.begin() + pos + 4, png.begin() + pos + 8), pos, length});
    EXPECT_EQ(Crc32(&png[pos + 4], 4 + length), Be32(&png[pos + 8 + length]))
        << chunks.back().type << " at " << pos;
    pos += 12 + length;
  }
  // No stray bytes may remain after the last chunk.
  EXPECT_EQ(pos, png.size());
  ASSERT_GE(chunks.size(), 4u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[0].length, 13u);
  EXPECT_EQ(chunks[1].type, "sRGB");
  EXPECT_EQ(chunks[1].offset, 33u);
  EXPECT_EQ(chunks[1].length, 1u);
  // The sRGB data byte is at 33 + 4 + 4 = 41, after length and type.
  EXPECT_EQ(png[41], 0);  // rendering intent: perceptual
  EXPECT_EQ(chunks.back().type, "IEND");
  EXPECT_EQ(chunks.back().length, 0u);
}

TEST(GdiplusPackage, EncodeDecodeGivesThePayloadBackForEitherKey) {
  Bytes ownKey = {0x01, 0x02, 0x03, 0x04, 0x05};
  for (std::size_t size : {0u, 1u, 3u, 5u, 1023u, 12289u, 200000u}) {
    Bytes payload = PayloadWithEveryAlpha(size, static_cast<std::uint32_t>(size));
    for (ByteView key : {ByteView{}, ByteView(ownKey)}) {
      auto package = EncodePackage(payload, key);
      ASSERT_TRUE(package) << size;
      // Checked before decoding, because a decoder may accept a carrier whose ancillary chunk is
      // damaged.
      ExpectRestorableLayout(*package, key);
      auto decoded = DecodePackage(*package, key);
      ASSERT_TRUE(decoded) << size;
      EXPECT_EQ(*decoded, payload) << size;
    }
  }
}

TEST(GdiplusPackage, EmptyPayloadIsOneByOneAndFiveBytesOneByThree) {
  auto empty = EncodePackage({});
  ASSERT_TRUE(empty);
  Pixels one = CarrierPixels(*empty);
  EXPECT_EQ(one.width, 1u);
  EXPECT_EQ(one.height, 1u);
  EXPECT_EQ(Bytes(one.bytes.begin(), one.bytes.begin() + 4), (Bytes{0, 0, 0, 0}));
  auto decoded = DecodePackage(*empty);
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(decoded->empty());
  EXPECT_FALSE(ForEachEntry(*decoded, [](auto&&...) { ADD_FAILURE(); }));

  auto five = EncodePackage(Bytes{9, 8, 7, 6, 5});
  ASSERT_TRUE(five);
  Pixels p = CarrierPixels(*five);
  EXPECT_EQ(p.width, 1u);
  EXPECT_EQ(p.height, 3u);
  // 4 + 5 = 9 bytes carry meaning, so the last three of the 12 pixel bytes are not compared.
  EXPECT_EQ(Bytes(p.bytes.begin(), p.bytes.begin() + 9), (Bytes{5, 0, 0, 0, 9, 8, 7, 6, 5}));
}

TEST(GdiplusPackage, BytesOverTheBlankedRangesDoNotChangeThePayload) {
  Bytes payload = RandomBytes(5000, 7);
  auto package = EncodePackage(payload);
  ASSERT_TRUE(package);
  Bytes changed = *package;
  // Ranges are half open and count from the start of the package, 4 bytes ahead of the carrier
  // offsets.
  auto flip = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) changed[i] ^= 0xA5;
  };
  flip(4, 12);
  flip(16, 20);
  flip(41, 45);
  flip(changed.size() - 12, changed.size());
  auto decoded = DecodePackage(changed);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, payload);
}

TEST(GdiplusPackage, EachDamageFails) {
  Bytes payload = *BuildEntryTable({{kEntryFile, "a.txt", {1, 2, 3}}});
  auto package = EncodePackage(payload);
  ASSERT_TRUE(package);
  Bytes badMagic = *package;
  badMagic[0] ^= 1;
  // 16 bytes are a full 2 x 2 image, and the length takes the first four of them.
  Bytes negative(16, 0);
  WriteU32(negative.data(), 0xFFFFFFFFu);
  Bytes tooLong(16, 0);
  WriteU32(tooLong.data(), 13);  // 13 + 4 > 2 x 2 x 4
  Bytes fits(16, 0);
  WriteU32(fits.data(), 12);
  struct Case {
    const char* what;
    Bytes package;
  } cases[] = {
      {"bad magic", badMagic},
      {"wrong key", *EncodePackage(payload, Bytes{7, 7, 7, 7})},
      {"carrier of 40 bytes", SealPackageEnvelope(Bytes(40, 0))},
      {"carrier not an image", SealPackageEnvelope(RandomBytes(400, 3))},
      {"L < 0", PackageFromPixels(negative, 2, 2)},
      {"L + 4 > W x H x 4", PackageFromPixels(tooLong, 2, 2)},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodePackage(c.package)) << c.what;
  // 12 + 4 fills the image exactly, the largest length that a 2 x 2 image allows.
  EXPECT_TRUE(DecodePackage(PackageFromPixels(fits, 2, 2)));
}

// Packages from the host packer (tests/package/CMakeLists.txt packs fixtures/product).
TEST(GdiplusPackage, HostWrittenPackagesDecode) {
  ASSERT_FALSE(Fixtures().empty()) << "ZV_PACKAGE_FIXTURES is not set";
  struct Case {
    const char* file;
    Bytes key;
  } cases[] = {{"host-default.pkg", {}}, {"host-key.pkg", {0x01, 0x02, 0x03, 0x04, 0x05}}};
  for (const auto& c : cases) {
    auto package = ReadFileA(Fixtures() + c.file);
    ASSERT_TRUE(package) << c.file;
    auto payload = DecodePackage(*package, c.key);
    ASSERT_TRUE(payload) << c.file;
    int files = 0;
    int folders = 0;
    std::optional<std::vector<ListedEntry>> list;
    std::vector<ListedEntry> others;
    bool walked = ForEachEntry(*payload, [&](const PackageEntry& e, int, int count) {
      EXPECT_EQ(count, 7);  // the folder's six entries and the entry list the packer adds
      // The packer's own entry is kept apart and not counted, because it has no counterpart in the
      // product folder.
      if (e.name == kEntryListName) {
        list = ParseEntryList(std::string(e.data.begin(), e.data.end()));
        return;
      }
      others.push_back({e.kind == kEntryFolder, e.name});
      // Names are code page 936 and this process's ANSI code page is 936: open them directly.
      std::string path = Fixtures() + "product\\" + e.name;
      DWORD attributes = GetFileAttributesA(path.c_str());
      // This assertion leaves only the current visit, and the walk goes on with the next entry.
      ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path;
      if (e.kind == kEntryFolder) {
        ++folders;
        EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << path;
      } else {
        ++files;
        // An unreadable file gives an empty optional, which never equals the data, not even that
        // of an empty entry.
        EXPECT_EQ(ReadFileA(path), Bytes(e.data.begin(), e.data.end())) << path;
      }
    });
    EXPECT_TRUE(walked);
    EXPECT_EQ(folders, 2);
    EXPECT_EQ(files, 4);
    // The order must match too, and the comparison also fails if the list entry was absent or did
    // not parse.
    EXPECT_EQ(list, others) << c.file;
  }
}

// A package written by GDI+ for the host reader: the ctest test install_package_host_check lists
// and extracts it and compares the result with gdi-expected.
TEST(GdiplusPackage, WritesAPackageForTheHostReader) {
  ASSERT_FALSE(Fixtures().empty()) << "ZV_PACKAGE_FIXTURES is not set";
  Bytes everyByte(256 * 3);
  // Since 5 is odd, i * 5 modulo 256 takes every byte value once in each run of 256, so the file
  // holds each value three times.
  for (std::size_t i = 0; i < everyByte.size(); ++i)
    everyByte[i] = static_cast<std::uint8_t>(i * 5);
  std::vector<TableEntry> entries = {
      {kEntryFolder, "数据", {}},
      {kEntryFile, "数据\\设置.ini", {'[', 'a', ']', '\n'}},
      {kEntryFile, "bytes.bin", everyByte},
      {kEntryFile, "random.bin", RandomBytes(100000, 21)},
  };
  auto payload = BuildEntryTable(entries);
  ASSERT_TRUE(payload);
  auto package = EncodePackage(*payload);
  ASSERT_TRUE(package);
  ASSERT_TRUE(WriteFileA(Fixtures() + "gdi.pkg", *package));
  std::string expected = Fixtures() + "gdi-expected\\";
  // The result is ignored because the folder may remain from an earlier run. If it is really
  // absent, the file writes below fail.
  CreateDirectoryA(expected.c_str(), nullptr);
  // The folder entry stands before the file inside it, so the directory exists by the time that
  // file is written.
  for (const auto& e : entries) {
    if (e.kind == kEntryFolder) {
      CreateDirectoryA((expected + e.name).c_str(), nullptr);
    } else {
      ASSERT_TRUE(WriteFileA(expected + e.name, e.data)) << e.name;
    }
  }
  // Both outputs are already on disk here, so a layout failure still leaves them for the host
  // check.
  ExpectRestorableLayout(*package);
}

}  // namespace
}  // namespace setup
