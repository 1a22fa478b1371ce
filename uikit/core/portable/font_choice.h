// Which face a system UI font yields: the rule without the platform calls around it.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace uikit {

// The kit's own face, "宋体" (8-bit text in the build's execution character set).
extern const char kSongTiFace[];
inline constexpr char kTahomaFace[] = "Tahoma";

// metricsFace: the face read from the system's metrics, or nullopt when they could not be read.
// makesFont: whether a font can be made of a face. "Tahoma" becomes "宋体"; "宋体" stands in when
// nothing usable was found.
std::string ChooseSystemFace(const std::optional<std::string>& metricsFace,
                             const std::function<bool(const std::string&)>& makesFont);

// The face DefaultFont is made of: the first candidate that GDI+ knows (familyKnown), "宋体" and
// then the caption font's face, which is asked for only when "宋体" is not known. nullopt when
// neither is.
std::optional<std::string> ChooseDefaultFontFace(
    const std::function<std::string()>& captionFace,
    const std::function<bool(const std::string&)>& familyKnown);

}  // namespace uikit
