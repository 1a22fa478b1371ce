/*
 * Gives tests the compiled-in pictures by forwarding each call to an accessor in uikit::embedded;
 * the spans refer to the encoded bytes and do not own them.
 */
#include "tests/support/test_pictures.h"

namespace uikit::embedded {
// Declared by hand, so a name or namespace that differs from the definition shows up only when
// linking.
std::span<const std::uint8_t> TestPictureSquare20Png();
std::span<const std::uint8_t> TestPictureStraightPng();
std::span<const std::uint8_t> TestPictureGrid72Png();
std::span<const std::uint8_t> TestPicturePhotoJpeg();
std::span<const std::uint8_t> TestPictureAnimGif();
}  // namespace uikit::embedded

namespace testsupport {

std::span<const std::uint8_t> Square20Png() {
  return uikit::embedded::TestPictureSquare20Png();
}
std::span<const std::uint8_t> StraightPng() {
  return uikit::embedded::TestPictureStraightPng();
}
std::span<const std::uint8_t> Grid72Png() {
  return uikit::embedded::TestPictureGrid72Png();
}
std::span<const std::uint8_t> PhotoJpeg() {
  return uikit::embedded::TestPicturePhotoJpeg();
}
std::span<const std::uint8_t> AnimGif() {
  return uikit::embedded::TestPictureAnimGif();
}

}  // namespace testsupport
