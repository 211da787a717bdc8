#pragma once

#include "application/view.hpp"

/// How the grown-ups' popups and forms letter their texts, on the shared panels and buttons.
namespace quillo::formLook {

inline constexpr engine::Color ink = engine::Color::hex(0x39254d);
inline constexpr engine::Color quiet = engine::Color::hex(0x6e6578); ///< On the grey-rimmed cancel button.
inline constexpr engine::Color link = engine::Color::hex(0x19828f);
inline constexpr engine::Color warning = engine::Color::hex(0xd93a3f);

inline const view::Lettering heading{.font = fonts::heading, .size = 64, .color = ink};
inline const view::Lettering body{.font = fonts::bold, .size = 38, .color = ink};
/// For the form rows on a "popup_field" frame: a field's own lettering is white.
inline const view::Lettering field{.font = fonts::bold, .size = 40, .color = ink};

/// Button labels sit a little above the picture's centre, on the face over its edge.
inline constexpr engine::Vec2 labelOffset{0, -4};
inline constexpr double labelWidth = 480;
inline const view::Lettering onWhite{.font = fonts::heavy, .size = 44, .color = ink};
inline const view::Lettering onColour{.font = fonts::heavy, .size = 44, .color = engine::colors::white};
inline const view::Lettering onQuiet{.font = fonts::heavy, .size = 44, .color = quiet};

inline view::Label label(std::string key, const view::Lettering& lettering) {
    return {std::move(key), lettering, labelOffset, labelWidth};
}

/// A row of a popup's form, on the shared "popup_field" frame, centred across the screen.
inline view::Field popupRow(std::string name, double y, std::string icon, std::string hint) {
    return {.name = std::move(name),
            .at = {1024, y},
            .frame = "popup_field",
            .icon = std::move(icon),
            .hint = std::move(hint),
            .lettering = field};
}

} // namespace quillo::formLook
