// Host encoder and decoder of install packages.
#include "tools/pack/host_package.h"

namespace pack {

// Wraps a payload as pixel stream, PNG and sealed envelope, and unwraps it in the reverse order.
// Decoding stops at the first layer that fails and records that layer with a message; LayerName
// supplies its text.
const char* LayerName(DecodeLayer layer) {
  switch (layer) {
    case DecodeLayer::kEnvelope:
      return "envelope (magic, key)";
    case DecodeLayer::kCarrier:
      return "carrier image (PNG)";
    case DecodeLayer::kPixelStream:
      return "pixel stream (payload length)";
    case DecodeLayer::kNone:
      break;
  }
  return "none";
}

std::optional<Bytes> EncodePackageOnHost(ByteView payload, ByteView key, const PngOptions& options,
                                         const setup::RandomFill& random) {
  auto size = setup::PackageImageSize(payload.size());
  if (!size) return std::nullopt;
  auto pixels = setup::BuildPixelStream(payload, *size);
  if (!pixels) return std::nullopt;
  // The options change the size of the carrier, not the pixels it decodes to.
  return setup::SealPackageEnvelope(WriteCarrierPng(*pixels, *size, options), key, random);
}

DecodeResult DecodePackageOnHost(ByteView package, ByteView key) {
  DecodeResult result;
  // The length is tested first because ReadU32 needs four bytes.
  if (package.size() < 4 || setup::ReadU32(package.data()) != setup::kPackageMagic) {
    result.failedLayer = DecodeLayer::kEnvelope;
    result.error = "the magic number is missing";
    return result;
  }
  auto carrier = setup::OpenPackageEnvelope(package, key);
  if (!carrier) {
    result.failedLayer = DecodeLayer::kEnvelope;
    result.error = "the carrier is shorter than 41 bytes";
    return result;
  }
  std::string error;
  auto image = ReadCarrierPng(*carrier, &error);
  if (!image) {
    result.failedLayer = DecodeLayer::kCarrier;
    // Opening the envelope reports only a carrier that is too short, so a wrong key first shows up
    // here, as bytes that are not a readable PNG.
    result.error = error + " (wrong key or damaged package)";
    return result;
  }
  auto payload = setup::ReadPixelStream(image->pixels);
  if (!payload) {
    result.failedLayer = DecodeLayer::kPixelStream;
    result.error = "the payload length lies outside the image";
    return result;
  }
  result.payload = Bytes(payload->begin(), payload->end());
  return result;
}

}  // namespace pack
