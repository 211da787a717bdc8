/*
 * Builds texts and buttons in the user's language, reports the touches that end on them, and keeps
 * objects at the screen's side edges. A text goes from lookup through font choice and nudge to its
 * place, where its touch reporting is attached. Reports leave through the one `screenInteraction`
 * signal, tagged with the overlay or else the scene. Objects tied to a side are remembered, and a
 * resize moves them by the change in margin.
 */
#include "lib/ui/ui_extensions.hpp"

#include "engine/engine.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "lib/utils/string_util.hpp"
#include "lib/utils/system_info.hpp"
#include "lib/utils/vocalith.hpp"

namespace quillo {

using namespace engine;

UiExtensions::UiExtensions(Engine& engine, const Vocalith& vocalith, FontSettings fontSettings)
    : engine_(engine), vocalith_(vocalith), fontSettings_(std::move(fontSettings)), scope_(engine.scheduler) {
    scope_.on(engine.stage.resized, [this](const Screen& before) { followEdges(before); });
}

Text& UiExtensions::newText(Group& parent, const TextOptions& options) {
    const auto& local = options.localText;
    const std::string font = localFont(options.font);
    // At size 50 the nudge is 7: the box grows by 7 and 7 is taken off its y. A height of 0 stays
    // 0.
    const double nudge = isNudged(font) ? 0.14 * options.fontSize : 0;

    auto& text = parent.add<Text>(local ? localize(*local) : options.text,
                                  TextStyle{faceOf(font), options.fontSize, options.width, options.align});
    text.boxHeight = options.height > 0 ? options.height + nudge : 0;
    text.tint = options.color;
    return place(text, options.at - Vec2{0, nudge}, local ? local->textKey : options.id);
}

Text& UiExtensions::newText(Group& parent, const std::string& text, Vec2 at, const std::string& font) {
    return place(parent.add<Text>(text, TextStyle{faceOf(font)}), at, "");
}

Button& UiExtensions::newButton(Group& parent, const ButtonOptions& options) {
    auto& button = parent.add<Button>(options.look);
    button.moveTo(options.at);
    reportTouches(button, options.localText ? options.localText->textKey : options.id,
                  ScreenInteraction::Kind::button);
    return button;
}

NativeFont UiExtensions::newFont(const std::string& font, std::optional<double> size) const {
    // A given size is doubled, so 20 becomes 40; without one the size stays empty.
    return {faceOf(localFont(font)), size ? std::optional(2 * *size) : std::nullopt};
}

std::string UiExtensions::localize(const LocalText& text) const {
    return vocalith_.str(text.textKey, text.textGroup);
}

void UiExtensions::positionRelative(Node& object, Edges edges, std::optional<Vec2> at) {
    const Vec2 design = at.value_or(object.position());
    if (edges.top || edges.bottom) // No window shows more than the content area's height.
        object.y = design.y;
    // Only the sides need following, so an object tied to top or bottom alone is not remembered.
    if (!edges.left && !edges.right)
        return;

    const double side = edges.right ? 1 : -1;
    object.x = design.x + side * engine_.stage.screen().margin();
    // An object placed again must lose its old entry, or a resize would move it twice; entries
    // whose object is gone are dropped too.
    std::erase_if(anchored_, [&](const Anchored& old) { return !old.object || old.object.get() == &object; });
    anchored_.push_back({object, side});
}

void UiExtensions::report(const std::string& element, ScreenInteraction::Kind kind) {
    const SceneManager& scenes = engine_.scenes;
    screenInteraction.emit({scenes.overlay() ? scenes.overlayName() : scenes.currentName(), element, kind});
}

void UiExtensions::reportTouches(Node& object, const std::string& element, ScreenInteraction::Kind kind) {
    scope_.on(object.touch, [this, element, kind](const Touch& touch) {
        if (touch.phase == TouchPhase::ended)
            report(element, kind);
    });
}

Text& UiExtensions::place(Text& text, Vec2 at, const std::string& element) {
    text.moveTo(at);
    text.overhearsTouches = true; // A label reports too, though the button under it holds the focus.
    reportTouches(text, element, ScreenInteraction::Kind::text);
    return text;
}

std::string UiExtensions::localFont(const std::string& font) const {
    return lowerCase(vocalith_.locale()) == "ja" ? fontSettings_.japaneseFor(font) : font;
}

bool UiExtensions::isNudged(const std::string& font) const {
    if (SystemInfo(engine_.ports.system).isAndroid())
        return font != fonts::heavy;
    return font == fonts::bold || font == fonts::heading;
}

void UiExtensions::followEdges(const Screen& before) {
    // If the margin grows from 30 to 50, an object at the right moves by 20 and one at the left by
    // -20. Adding the change, rather than setting x anew, keeps moves made since.
    const double growth = engine_.stage.screen().margin() - before.margin();
    for (const auto& [object, side] : anchored_)
        if (object)
            object->x += side * growth;
}

// A view 200 wider than the content area shifts each child by 100. The shift is added on each
// call, so call it once, after the children are in.
void scrollViewDeviceReposition(ScrollView& scrollView) {
    for (const auto& child : scrollView.content().children())
        child->x += (scrollView.size.width - Screen::content.width) / 2;
}

} // namespace quillo
