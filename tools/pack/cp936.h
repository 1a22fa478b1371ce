// Code page 936 names on the host (the packer works in UTF-8, the package stores CP936).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pack {

// nullopt when the text is not valid UTF-8 or holds a character code page 936 cannot hold.
std::optional<std::string> Utf8ToCp936(std::string_view utf8);
// nullopt when the bytes are not valid code page 936.
std::optional<std::string> Cp936ToUtf8(std::string_view cp936);

}  // namespace pack
