/*
 * Turns font names into faces that can be drawn: `FontSettings` swaps a default name for its
 * Japanese counterpart, and `faceOf` looks a name up in a table of families and weights, each
 * ending in the Japanese family.
 */
#include "lib/ui/fonts.hpp"

namespace quillo {

std::string FontSettings::japaneseFor(const std::string& font) const {
    if (font == fontBoldDefault)
        return fontBoldJa;
    if (font == fontRegularDefault)
        return fontRegularJa;
    return font == fontBookDefault ? fontBookJa : font;
}

engine::Font faceOf(std::string_view font) {
    // Each face falls back on the Japanese one, so that any nickname can be shown in any language.
    const std::string japanese = "M PLUS 2";
    const engine::Font regular{"Quicksand," + japanese, 400};
    const engine::Font medium{"Quicksand Medium," + japanese, 500};
    const engine::Font strong{"Quicksand," + japanese, 700};

    const std::pair<std::string_view, engine::Font> faces[] = {
        {fonts::heading, strong},
        {fonts::heavy, strong},
        {fonts::bold, medium},
        {"HirukoPro-Bold", strong},
        {"HirukoPro-Book", medium},
        {"HirukoPro-Regular", regular},
        {"NotoSansJP-Regular", {japanese, 400}},
        {"", medium},
    };
    for (const auto& [name, face] : faces)
        if (name == font)
            return face;
    // An unknown "Abc" becomes "Abc,Quicksand,M PLUS 2" at weight 400; an empty name has its own
    // row and never gets here.
    return {std::string(font) + ',' + regular.families, regular.weight};
}

} // namespace quillo
