// PNG writer and reader for carrier images.
#include "tools/pack/carrier_png.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <future>
#include <new>

namespace pack {
namespace {

using setup::ReadU32;

// Turns a pixel stream into an 8-bit RGBA PNG and back. Writing swaps the colour channels, filters
// the rows, packs them into one zlib stream and frames that in chunks. Reading walks the chunks,
// joins the IDAT data, inflates it and undoes the filters in place. Both directions use the same
// Predict, which must stay as the PNG standard defines it or other decoders see wrong pixels.
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t kIdatChunk = 1 << 20;  // IDAT data per chunk

std::uint32_t ReadBe32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
void AppendBe32(Bytes& out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void AppendChunk(Bytes& out, const char type[4], ByteView data) {
  AppendBe32(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers type and data but not the length, so the mark is set after the length is
  // written.
  std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The pointer is taken only now because the inserts above may have moved the buffer.
  uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
  AppendBe32(out, static_cast<std::uint32_t>(crc));
}

std::uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a);
  int pb = std::abs(p - b);
  int pc = std::abs(p - c);
  // Ties go to a, then b, then c, as the PNG standard fixes. With a = 100, b = 50, c = 60, p is
  // 90, the distances are 10, 40 and 30, and a wins.
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  if (pb <= pc) return static_cast<std::uint8_t>(b);
  return static_cast<std::uint8_t>(c);
}

// Predictor of byte i of a row: a = left pixel's byte, b = above, c = above-left.
std::uint8_t Predict(int type, const std::uint8_t* row, const std::uint8_t* prev, std::size_t i) {
  // Four bytes back is the same channel of the pixel to the left. Neighbours outside the image
  // count as 0.
  int a = i >= 4 ? row[i - 4] : 0;
  int b = prev ? prev[i] : 0;
  int c = (prev && i >= 4) ? prev[i - 4] : 0;
  switch (type) {
    case 1:
      return static_cast<std::uint8_t>(a);
    case 2:
      return static_cast<std::uint8_t>(b);
    case 3:
      // The sum is an int, so it cannot wrap: 200 and 100 give 150.
      return static_cast<std::uint8_t>((a + b) / 2);
    case 4:
      return Paeth(a, b, c);
    default:
      return 0;
  }
}

// Rows in PNG channel order (R, G, B, A) from the pixel stream's B, G, R, A.
Bytes ToRgba(ByteView bgra) {
  Bytes rgba(bgra.begin(), bgra.end());
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) std::swap(rgba[i], rgba[i + 2]);
  return rgba;
}

// Filtered image data: per row a filter type byte then the filtered bytes. fixedType is the type
// of every row, or -1 for the adaptive choice per row.
Bytes FilterRows(const Bytes& rgba, ImageSize size, int fixedType) {
  std::size_t rowBytes = std::size_t{size.width} * 4;
  Bytes out;
  out.reserve(std::size_t{size.height} * (rowBytes + 1));
  Bytes candidate(rowBytes);
  for (std::uint32_t y = 0; y < size.height; ++y) {
    const std::uint8_t* row = rgba.data() + y * rowBytes;
    // Predictors read the unfiltered rows, so the choice for one row does not affect any other.
    const std::uint8_t* prev = y ? row - rowBytes : nullptr;
    int type = fixedType;
    if (type < 0) {
      std::uint64_t best = UINT64_MAX;
      for (int t = 0; t < 5; ++t) {
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < rowBytes; ++i) {
          // Read as a signed byte, a difference costs its distance from 0 in either direction: 250
          // becomes -6 and costs 6.
          auto v = static_cast<std::int8_t>(row[i] - Predict(t, row, prev, i));
          sum += static_cast<std::uint64_t>(std::abs(int{v}));
        }
        // A tie keeps the lower type; a row of zeros gets type 0.
        if (sum < best) {
          best = sum;
          type = t;
        }
      }
    }
    out.push_back(static_cast<std::uint8_t>(type));
    for (std::size_t i = 0; i < rowBytes; ++i) {
      // The difference wraps modulo 256 and the reader's addition wraps back: 5 - 250 is stored as
      // 11, and 250 + 11 gives 5 again.
      out.push_back(static_cast<std::uint8_t>(row[i] - Predict(type, row, prev, i)));
    }
  }
  return out;
}

Bytes ChooseFilteredData(const Bytes& rgba, ImageSize size, RowFilters filters) {
  if (filters == RowFilters::kNone) return FilterRows(rgba, size, 0);
  if (filters == RowFilters::kAdaptive) return FilterRows(rgba, size, -1);
  // Try every fixed type and the adaptive choice; keep the one zlib -9 packs smallest.
  std::vector<std::future<std::pair<std::size_t, Bytes>>> trials;
  for (int type = -1; type < 5; ++type) {
    // The type is captured by value because the loop changes it. The image is captured by
    // reference, which holds because the futures wait for their tasks before this function is
    // left.
    trials.push_back(std::async(std::launch::async, [&, type] {
      Bytes data = FilterRows(rgba, size, type);
      std::size_t packed = Zlib9Size(data);
      return std::make_pair(packed, std::move(data));
    }));
  }
  std::pair<std::size_t, Bytes> best{SIZE_MAX, {}};
  for (auto& t : trials) {
    auto r = t.get();
    // Results are compared in start order, not finish order, so equal sizes give the same choice
    // on every run, the earlier trial.
    if (r.first < best.first) best = std::move(r);
  }
  return std::move(best.second);
}

void Fail(std::string* error, const char* message) {
  if (error) *error = message;
}

}  // namespace

Bytes WriteCarrierPng(ByteView pixels, ImageSize size, const PngOptions& options) {
  Bytes rgba = ToRgba(pixels);
  Bytes filtered = ChooseFilteredData(rgba, size, options.filters);
  // kBest compared zlib level 9 sizes; the chosen rows are packed here by the caller's method,
  // which may be zopfli.
  Bytes idat = ZlibCompress(filtered, options.deflate);

  Bytes out(kSignature, kSignature + 8);
  Bytes ihdr;
  AppendBe32(ihdr, size.width);
  AppendBe32(ihdr, size.height);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit, RGBA, deflate, adaptive filters, no interlace
  AppendChunk(out, "IHDR", ihdr);
  const std::uint8_t perceptual = 0;
  AppendChunk(out, "sRGB", ByteView(&perceptual, 1));
  // The chunks are slices of one zlib stream: 2500000 bytes give two of 1048576 and one of 402848.
  // The test for at == 0 writes one IDAT chunk even for empty data.
  for (std::size_t at = 0; at < idat.size() || at == 0; at += kIdatChunk) {
    AppendChunk(out, "IDAT", ByteView(idat).subspan(at, std::min(kIdatChunk, idat.size() - at)));
    if (idat.empty()) break;
  }
  AppendChunk(out, "IEND", {});
  return out;
}

namespace {

// The reader proper; allocation failures reach the caller as exceptions.
std::optional<DecodedImage> ReadWithinMemory(ByteView png, std::string* error) {
  if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) {
    Fail(error, "no PNG signature");
    return std::nullopt;
  }
  // Also serves as the mark that IHDR has been read.
  std::optional<ImageSize> size;
  Bytes idat;
  bool ended = false;
  std::size_t pos = 8;
  while (!ended) {
    // Length, type and CRC take 12 bytes. pos never passes the end, so the subtraction cannot
    // wrap.
    if (png.size() - pos < 12) {
      Fail(error, "PNG ends inside a chunk (no IEND)");
      return std::nullopt;
    }
    std::uint32_t length = ReadBe32(png.data() + pos);
    // Comparing with what is left avoids adding an unchecked length to pos. With 67 bytes left, a
    // length up to 55 fits.
    if (length > 0x7FFFFFFFu || png.size() - pos - 12 < length) {
      Fail(error, "PNG chunk runs past the end of the file");
      return std::nullopt;
    }
    const std::uint8_t* type = png.data() + pos + 4;
    const std::uint8_t* data = type + 4;
    std::uint32_t stored = ReadBe32(data + length);
    bool crcOk = crc32(0, type, 4 + length) == stored;
    // Bit 0x20 is the lower-case bit of the first letter: IHDR is critical, sRGB is ancillary.
    bool critical = (type[0] & 0x20) == 0;
    // pos moves on before the CRC is judged, so that skipping a damaged chunk continues at the
    // next one.
    pos += 12 + length;
    if (!crcOk) {
      if (critical) {
        Fail(error, "PNG critical chunk fails its CRC");
        return std::nullopt;
      }
      continue;  // a damaged ancillary chunk is skipped
    }
    if (std::memcmp(type, "IHDR", 4) == 0) {
      // The length test also keeps the reads up to data[12] inside the chunk.
      if (size || length != 13) {
        Fail(error, "PNG IHDR is misplaced or malformed");
        return std::nullopt;
      }
      ImageSize s{ReadBe32(data), ReadBe32(data + 4)};
      if (data[8] != 8 || data[9] != 6 || data[10] != 0 || data[11] != 0 || data[12] != 0) {
        Fail(error, "PNG is not 8-bit RGBA without interlacing");
        return std::nullopt;
      }
      // The limits are checked before the pixel buffers are sized from these numbers.
      if (s.width == 0 || s.height == 0 || s.width > 0x7FFFFFFFu || s.height > 0x7FFFFFFFu ||
          s.ByteCount() > setup::kMaxImageBytes) {
        Fail(error, "PNG image size is zero or too large");
        return std::nullopt;
      }
      size = s;
    } else if (!size) {
      Fail(error, "PNG does not start with IHDR");
      return std::nullopt;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      idat.insert(idat.end(), data, data + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    } else if (critical && std::memcmp(type, "PLTE", 4) != 0) {
      // PLTE is let through and ignored, since an RGBA image may carry one as a suggestion only.
      Fail(error, "PNG has an unknown critical chunk");
      return std::nullopt;
    }
  }
  if (!size) {
    Fail(error, "PNG has no IHDR");
    return std::nullopt;
  }
  std::size_t rowBytes = std::size_t{size->width} * 4;
  // Each row has one filter byte in front: 100 x 10 pixels need 10 * 401 = 4010 bytes.
  const std::uint64_t filteredSize = std::uint64_t{size->height} * (rowBytes + 1);
  // Refuses an impossible size before ZlibInflate allocates the whole output.
  if (!setup::CanInflateTo(idat.size(), filteredSize)) {
    Fail(error, "PNG declares more pixels than its image data can hold");
    return std::nullopt;
  }
  auto filtered = ZlibInflate(idat, static_cast<std::size_t>(filteredSize));
  if (!filtered) {
    Fail(error, "PNG image data does not inflate to the image size");
    return std::nullopt;
  }
  DecodedImage image{*size, Bytes(static_cast<std::size_t>(size->ByteCount()))};
  for (std::uint32_t y = 0; y < size->height; ++y) {
    // The two strides differ by the filter byte: row 2 of a 100 pixel wide image starts at 802
    // here and at 800 in the pixels.
    const std::uint8_t* in = filtered->data() + y * (rowBytes + 1);
    std::uint8_t* row = image.pixels.data() + y * rowBytes;
    const std::uint8_t* prev = y ? row - rowBytes : nullptr;
    int type = in[0];
    if (type > 4) {
      Fail(error, "PNG row has an unknown filter type");
      return std::nullopt;
    }
    for (std::size_t i = 0; i < rowBytes; ++i) {
      // Predict reads bytes this loop has already restored, so rows go top to bottom and bytes
      // left to right.
      row[i] = static_cast<std::uint8_t>(in[1 + i] + Predict(type, row, prev, i));
    }
  }
  // The swap waits until all rows are restored, because a swapped row above would feed Predict the
  // wrong channel.
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    std::swap(image.pixels[i], image.pixels[i + 2]);  // R, G, B, A back to B, G, R, A
  }
  return image;
}

}  // namespace

// A size within the limit can still exceed the memory at hand; that case becomes nullopt with a
// message like the other failures.
std::optional<DecodedImage> ReadCarrierPng(ByteView png, std::string* error) {
  try {
    return ReadWithinMemory(png, error);
  } catch (const std::bad_alloc&) {
    Fail(error, "PNG image is too large for this process's memory");
    return std::nullopt;
  }
}

}  // namespace pack
