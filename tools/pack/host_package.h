// Install packages on the host: the same four layers as the setup's GDI+ code, with the carrier
// PNG written and read by the host's own code.
#pragma once

#include <string>

#include "tools/pack/carrier_png.h"

namespace pack {

// What failed while decoding, by layer.
enum class DecodeLayer { kNone, kEnvelope, kCarrier, kPixelStream };
const char* LayerName(DecodeLayer layer);

struct DecodeResult {
  std::optional<Bytes> payload;
  DecodeLayer failedLayer = DecodeLayer::kNone;
  std::string error;
};

// Payload -> pixel stream -> carrier PNG -> sealed envelope. nullopt when the payload is too
// large for the format.
std::optional<Bytes> EncodePackageOnHost(ByteView payload, ByteView key = {},
                                         const PngOptions& options = {},
                                         const setup::RandomFill& random = setup::FillRandom);

DecodeResult DecodePackageOnHost(ByteView package, ByteView key = {});

}  // namespace pack
