#include "uikit/core/portable/font_choice.h"

namespace uikit {

const char kSongTiFace[] = "宋体";

std::string ChooseSystemFace(const std::optional<std::string>& metricsFace,
                             const std::function<bool(const std::string&)>& makesFont) {
  if (!metricsFace) return kSongTiFace;
  const std::string face = *metricsFace == kTahomaFace ? std::string(kSongTiFace) : *metricsFace;
  return makesFont(face) ? face : std::string(kSongTiFace);
}

}  // namespace uikit
