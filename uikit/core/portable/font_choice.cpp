/*
 * Picks a font face name by fixed fallback rules, leaving the platform checks to the callbacks
 * passed in.
 */
#include "uikit/core/portable/font_choice.h"

namespace uikit {

const char kSongTiFace[] = "宋体";

std::string ChooseSystemFace(const std::optional<std::string>& metricsFace,
                             const std::function<bool(const std::string&)>& makesFont) {
  if (!metricsFace) return kSongTiFace;
  // Tahoma is replaced before the test, so makesFont is asked about the substitute; the final
  // fallback is returned even if makesFont refused it.
  const std::string face = *metricsFace == kTahomaFace ? std::string(kSongTiFace) : *metricsFace;
  return makesFont(face) ? face : std::string(kSongTiFace);
}

std::optional<std::string> ChooseDefaultFontFace(
    const std::function<std::string()>& captionFace,
    const std::function<bool(const std::string&)>& familyKnown) {
  if (familyKnown(kSongTiFace)) return std::string(kSongTiFace);
  std::string caption = captionFace();
  if (familyKnown(caption)) return caption;
  return std::nullopt;
}

}  // namespace uikit
