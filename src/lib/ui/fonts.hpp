#pragma once

#include "engine/ports/typesetter.hpp"

#include <string_view>

namespace quillo {

/// The names by which the screens ask for their fonts.
namespace fonts {
inline const std::string heading = "RundschriftPro";
inline const std::string heavy = "VisbyRoundCF-Heavy";
inline const std::string bold = "VisbyRoundCF-Bold";
} // namespace fonts

/// Three fonts, and those that take their places in Japanese.
struct FontSettings {
    std::string fontBoldDefault = "HirukoPro-Bold";
    std::string fontBookDefault = "HirukoPro-Book";
    std::string fontRegularDefault = "HirukoPro-Regular";
    std::string fontBoldJa = "NotoSansJP-Regular";
    std::string fontBookJa = "NotoSansJP-Regular";
    std::string fontRegularJa = "NotoSansJP-Regular";

    std::string japaneseFor(const std::string& font) const;
};

/// The installed face that draws a font name. A name that the game does not know is taken for a family's.
engine::Font faceOf(std::string_view font);

} // namespace quillo
