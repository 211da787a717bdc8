#pragma once

#include "engine/display/text.hpp"
#include "engine/widgets/button.hpp"
#include "lib/ui/fonts.hpp"

namespace engine {
class Engine;
class Screen;
class ScrollView;
} // namespace engine

namespace quillo {

class Vocalith;

/// Names an entry of the language files.
struct LocalText {
    std::string textKey;
    std::string textGroup;
};

struct TextOptions {
    std::string text;
    std::optional<LocalText> localText; ///< Takes the place of `text`.
    std::string id;
    engine::Vec2 at; ///< The centre of its box.
    double width = 0;
    double height = 0;
    std::string font;
    double fontSize = engine::TextStyle{}.size;
    engine::Align align = engine::Align::left;
    engine::Color color;
};

struct ButtonOptions {
    std::string id;
    std::optional<LocalText> localText; ///< Only names the button in reports; a label is a text of its own.
    engine::Vec2 at;
    engine::ButtonLook look;
};

/// The font of a native text box.
struct NativeFont {
    engine::Font face;
    std::optional<double> size;
};

/// A touch that ended on a control.
struct ScreenInteraction {
    enum class Kind { text, button, twoWaySwitch };

    std::string screen;  ///< The overlay's name, or else the scene's.
    std::string element; ///< Empty for a text without key or id.
    Kind kind = Kind::text;

    friend bool operator==(const ScreenInteraction&, const ScreenInteraction&) = default;
};

/// The edges of the real screen from which an object keeps its distance.
struct Edges {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
};

/// How this app makes texts and buttons: in the user's language and its fonts, and reporting their touches.
class UiExtensions {
public:
    UiExtensions(engine::Engine& engine, const Vocalith& vocalith, FontSettings fontSettings);

    engine::Signal<const ScreenInteraction&> screenInteraction;

    engine::Text& newText(engine::Group& parent, const TextOptions& options);

    /// The short form: no lookup, no Japanese font, no nudge, and the default size.
    engine::Text& newText(engine::Group& parent, const std::string& text, engine::Vec2 at,
                          const std::string& font);

    engine::Button& newButton(engine::Group& parent, const ButtonOptions& options);
    NativeFont newFont(const std::string& font, std::optional<double> size = {}) const;

    std::string localize(const LocalText& text) const;

    /// Places an object as far from the edges named as `at` lies from those of the content area, and keeps it
    /// so when the window changes. `at` is by default where it stands.
    void positionRelative(engine::Node& object, Edges edges, std::optional<engine::Vec2> at = {});

    void report(const std::string& element, ScreenInteraction::Kind kind);

    /// Reports each touch that ends on an object, and leaves the touch unclaimed.
    void reportTouches(engine::Node& object, const std::string& element, ScreenInteraction::Kind kind);

private:
    struct Anchored {
        engine::Handle<engine::Node> object;
        double side; ///< -1 at the left edge, 1 at the right.
    };

    engine::Text& place(engine::Text& text, engine::Vec2 at, const std::string& element);
    std::string localFont(const std::string& font) const;
    bool isNudged(const std::string& font) const;
    void followEdges(const engine::Screen& before);

    engine::Engine& engine_;
    const Vocalith& vocalith_;
    FontSettings fontSettings_;
    std::vector<Anchored> anchored_;
    engine::Scope scope_;
};

/// Shifts a page that was laid out for the content area into the middle of its wider scroll view.
void scrollViewDeviceReposition(engine::ScrollView& scrollView);

} // namespace quillo
