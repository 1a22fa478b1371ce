// Decoding and writing install packages with GDI+ (the carrier is a PNG image).
#pragma once

#include <optional>

#include "setup/package/package_format.h"

namespace setup {

// The payload of `package`, or nullopt when any layer fails. GDI+ must already be started.
// An empty key means the default key.
std::optional<Bytes> DecodePackage(ByteView package, ByteView key = {});

// A package holding `payload`, or nullopt when the bitmap cannot be made or saved.
std::optional<Bytes> EncodePackage(ByteView payload, ByteView key = {});

}  // namespace setup
