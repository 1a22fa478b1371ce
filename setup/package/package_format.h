// The install package format: envelope (magic + RC4), carrier image with blanked ranges, pixel
// stream and entry table. Portable: the setup decodes with it, the host packer writes with it.
//
//   package  = magic (45 58 52 A9) + RC4(carrier)
//   carrier  = PNG with five ranges blanked (signature, "IHDR", "sRGB" type, IEND)
//   pixels   = W x H x 4 bytes, B G R A per pixel: L (int32), payload, filler
//   payload  = E (int32), then entries: kind, N, name[N], D, data[D]
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

constexpr std::uint32_t kPackageMagic = 0xA9525845;
constexpr std::uint32_t kPackageConstant = ZV_PACKAGE_CONSTANT;

// The four little-endian bytes of the package constant.
Bytes DefaultPackageKey();

// The caller's key when it is not empty, else the default key.
Bytes ChoosePackageKey(ByteView key);

// Plain RC4, no keystream dropped; the same call enciphers and deciphers. An empty key with a
// non-empty input gives an empty result (RC4 needs at least one key byte).
Bytes Rc4Transform(ByteView key, ByteView input);

// ---- Envelope and carrier ------------------------------------------------------------------

// Shortest carrier that holds the five blanked ranges.
constexpr std::size_t kMinCarrierSize = 41;

// One blanked range of the carrier: offset from the start, or from the end when fromEnd is set.
struct CarrierRange {
  std::size_t offset;
  std::size_t length;
  bool fromEnd;
};
inline constexpr CarrierRange kCarrierRanges[] = {
    {0, 4, false}, {4, 4, false}, {12, 4, false}, {37, 4, false}, {12, 12, true}};

// Writes the PNG bytes back over the five ranges. The carrier must be kMinCarrierSize or longer.
void RestoreCarrier(std::span<std::uint8_t> carrier);

// A PNG from an encoder arranged as restoration needs it: the signature, a 13-byte IHDR, then an
// sRGB chunk (the one the encoder wrote, moved up, or a new 1-byte one with rendering intent 0
// when it wrote none), the other chunks in their order, and an empty IEND as the last 12 bytes.
// nullopt when IHDR or the empty IEND are not where the format assumes, or a chunk runs past the
// end.
std::optional<Bytes> ArrangeCarrierChunks(ByteView png);

// Source of the random bytes written over the blanked ranges.
using RandomFill = std::function<void(std::span<std::uint8_t>)>;
void FillRandom(std::span<std::uint8_t> out);  // std::random_device

// Package constant over bytes 0-3, random bytes over the other four ranges; a range that would
// run past the end of the carrier is left alone.
void BlankCarrier(std::span<std::uint8_t> carrier, const RandomFill& random = FillRandom);

// Magic test, RC4 with the chosen key, length test, restoration: the carrier PNG bytes.
std::optional<Bytes> OpenPackageEnvelope(ByteView package, ByteView key = {});

// Blanking, RC4 with the chosen key, magic in front: the package bytes.
Bytes SealPackageEnvelope(Bytes carrier, ByteView key = {}, const RandomFill& random = FillRandom);

// ---- Pixel stream --------------------------------------------------------------------------

struct ImageSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint64_t ByteCount() const { return std::uint64_t{width} * height * 4; }
};

// L is a signed 32-bit length, and the image's byte count W x H x 4 must fit a signed 32-bit
// size (GDI+ strides and buffer sizes are INT).
constexpr std::uint64_t kMaxPayloadSize = 0x7FFFFFFFull - 8;
constexpr std::uint64_t kMaxImageBytes = 0x7FFFFFFFull;

// Image size for a payload of `payloadSize` bytes: M = payload + filler to a multiple of 4 + 4,
// W = integer part of sqrt(M / 4), H = W grown by rows until W x H x 4 >= M.
// nullopt when the payload or the image is too large for the format.
std::optional<ImageSize> PackageImageSize(std::uint64_t payloadSize);

// The pixel stream for `payload`: L, the payload, zero filler; size.ByteCount() bytes.
// nullopt when the stream does not fit the size.
std::optional<Bytes> BuildPixelStream(ByteView payload, ImageSize size);

// The payload length L stored in a pixel stream of `streamBytes` bytes, or nullopt when L < 0 or
// L + 4 exceeds the stream.
std::optional<std::size_t> PixelStreamPayloadLength(std::uint32_t storedLength,
                                                    std::uint64_t streamBytes);

// The payload inside a pixel stream, or nullopt when L < 0 or L + 4 exceeds the stream.
std::optional<ByteView> ReadPixelStream(ByteView pixels);

// Deflate spends at least a bit on a match's length and one on its distance, and a match covers
// at most 258 bytes: no zlib stream inflates to more than 1032 times its own size.
constexpr std::uint64_t kMaxInflateRatio = 1032;

// Whether `compressedBytes` of zlib data (or a file holding them) can inflate to `inflatedBytes`.
// An image declaring more pixels than its data can hold is damaged, and decoding it would cost
// memory of the declared size for nothing.
constexpr bool CanInflateTo(std::uint64_t compressedBytes, std::uint64_t inflatedBytes) {
  return inflatedBytes / kMaxInflateRatio <= compressedBytes;
}

// ---- Entry table ---------------------------------------------------------------------------

constexpr std::int32_t kEntryFolder = 1;
constexpr std::int32_t kEntryFile = 2;  // every kind but kEntryFolder is a file

struct PackageEntry {
  std::int32_t kind;
  std::string name;  // code page 936 bytes as stored, up to the first NUL
  ByteView data;
};

// The entry count E stored at the start of the payload; 0 when the payload cannot hold it.
std::int32_t StoredEntryCount(ByteView payload);

// visited = entries so far including this one, count = the stored E.
using EntryVisitor = std::function<void(const PackageEntry& entry, int visited, int count)>;

// True when the payload holds a usable table (E > 0, at least one entry, every entry inside the
// payload, every name safe) and every entry was handed to `visit` in stored order. The whole table
// is checked first: on false nothing was visited.
bool ForEachEntry(ByteView payload, const EntryVisitor& visit);

// A name that stays inside the install folder and is a valid relative Windows path in code page
// 936: not empty, no leading separator, no ':', no empty, "." or ".." component, no component
// ending in a dot or space, no device name, no character Windows forbids, well-formed double-byte
// characters (their trail byte may be 0x5C or 0x7C and is not a separator).
bool IsSafeEntryName(std::string_view name);

struct TableEntry {
  std::int32_t kind;
  std::string name;  // code page 936
  Bytes data;
};

// The payload for `entries`; E is the number of entries unless `storedCount` gives another value.
// nullopt when a name is unsafe (or holds a NUL) or the table would not fit 32-bit lengths.
std::optional<Bytes> BuildEntryTable(const std::vector<TableEntry>& entries,
                                     std::optional<std::int32_t> storedCount = std::nullopt);

// Tests only: the same layout without checking names, to craft hostile tables.
Bytes BuildEntryTableUnchecked(const std::vector<TableEntry>& entries,
                               std::optional<std::int32_t> storedCount = std::nullopt);

// ---- Little-endian helpers -----------------------------------------------------------------

inline std::uint32_t ReadU32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}
inline void WriteU32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}
inline void AppendU32(Bytes& out, std::uint32_t v) {
  std::uint8_t b[4];
  WriteU32(b, v);
  out.insert(out.end(), b, b + 4);
}

}  // namespace setup
