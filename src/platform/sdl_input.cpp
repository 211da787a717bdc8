/*
 * Turns each SDL event into at most one call on the engine. Fingers and the left mouse button both
 * become touches, told apart by id, and keys, text, wheel and window changes go to handlers of
 * their own. Positions pass through fractions of the window before they become content
 * coordinates. The only state that changes between events is the map of fingers that are down,
 * with the last id given out.
 */
#include "platform/sdl_input.hpp"

#include "engine/engine.hpp"

#include <cctype>

namespace platform {
namespace {

using namespace engine;

// Fingers are numbered from 1, since the counter is raised before use, so 0 never clashes with
// one.
constexpr TouchId mouse = 0;

// By way of fractions, since a window's size is not its size in pixels.
Vec2 toContent(Vec2 fraction, Engine& engine) {
    // At 1600 pixels across, a fraction of 0.25 becomes pixel 400, whatever the window's own
    // units.
    const PixelSize window = engine.ports.renderer.windowSize();
    return Screen(window).toContent({fraction.x * window.width, fraction.y * window.height});
}

std::string nameOf(SDL_Keycode key) {
    // Both share one name, so that the engine needs no case for either.
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
        return "back";
    std::string name = SDL_GetKeyName(key);
    // tolower is undefined for negative values, which a plain char may hold in UTF-8 names, hence
    // the cast to unsigned.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The Command or Windows key counts as control too, so shortcuts work with either.
Key keyOf(const SDL_KeyboardEvent& event) {
    const Uint16 modifiers = event.keysym.mod;
    return {.name = nameOf(event.keysym.sym),
            .phase = event.state == SDL_PRESSED ? KeyPhase::down : KeyPhase::up,
            .shift = (modifiers & KMOD_SHIFT) != 0,
            .control = (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0};
}

// SDL counts the composition's caret in characters; the engine counts bytes.
void translateComposition(const std::string& text, int caretCharacters, Engine& engine) {
    // Each pass steps over one lead byte and the continuation bytes (10xxxxxx) after it. In "éa",
    // a caret of 1 becomes byte 2. A caret beyond the text stops at its end, and a negative one
    // stays at 0.
    std::size_t caret = 0;
    for (int passed = 0; caret < text.size() && passed < caretCharacters; ++passed)
        do
            ++caret;
        while (caret < text.size() && (static_cast<unsigned char>(text[caret]) & 0xC0) == 0x80);
    engine.handleComposition(text, caret);
}

void translateWindow(const SDL_WindowEvent& event, Engine& engine) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: return engine.handle(SystemEvent::suspend);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: return engine.handle(SystemEvent::resume);
    case SDL_WINDOWEVENT_FOCUS_LOST: return engine.cancelTouches(); // Their ends may go to another window.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: return engine.redraw();
    default: return;
    }
}

} // namespace

void SdlInput::translate(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
    case SDL_QUIT: return engine.handle(SystemEvent::exit);
    case SDL_WINDOWEVENT: return translateWindow(event.window, engine);

    case SDL_FINGERDOWN: return translateFinger(event.tfinger, TouchPhase::began, engine);
    case SDL_FINGERMOTION: return translateFinger(event.tfinger, TouchPhase::moved, engine);
    case SDL_FINGERUP: return translateFinger(event.tfinger, TouchPhase::ended, engine);

    // The state in a motion event is a mask of the buttons held, while a button event names just
    // one.
    case SDL_MOUSEMOTION: // A mouse that only hovers is no finger.
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
            translateMouse(event.motion.x, event.motion.y, TouchPhase::moved, engine);
        return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: return engine.redraw();
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            translateMouse(event.button.x, event.button.y,
                           event.button.state == SDL_PRESSED ? TouchPhase::began : TouchPhase::ended, engine);
        return;
    case SDL_MOUSEWHEEL:
        return engine.handle(
            Wheel{toContent(fractionOfWindow(event.wheel.mouseX, event.wheel.mouseY), engine),
                  event.wheel.preciseY});

    case SDL_KEYDOWN:
    case SDL_KEYUP: return engine.handle(keyOf(event.key));
    case SDL_TEXTINPUT: return engine.handleText(event.text.text);
    case SDL_TEXTEDITING: return translateComposition(event.edit.text, event.edit.start, engine);
    case SDL_TEXTEDITING_EXT: {
        // SDL hands over this string on the heap, and the receiver must free it. It is copied
        // first, and null counts as empty.
        const std::string text = event.editExt.text ? event.editExt.text : "";
        SDL_free(event.editExt.text);
        return translateComposition(text, event.editExt.start, engine);
    }
    default: return;
    }
}

void SdlInput::translateFinger(const SDL_TouchFingerEvent& event, TouchPhase phase, Engine& engine) {
    // A touchpad's fingers are not on the screen; they arrive as the mouse.
    if (const auto device = SDL_GetTouchDeviceType(event.touchId);
        device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
        return;

    // A finger already down keeps its id. The counter rises on every event, even then, so ids are
    // unique but not consecutive.
    const auto finger = fingers_.try_emplace({event.touchId, event.fingerId}, ++lastId_).first;
    const TouchId id = finger->second;
    // The id was copied out above, as erasing ends the iterator. The same finger gets a new id
    // when it next comes down.
    if (phase == TouchPhase::ended)
        fingers_.erase(finger);
    engine.handle(Touch{phase, id, toContent({event.x, event.y}, engine)});
}

void SdlInput::translateMouse(int x, int y, TouchPhase phase, Engine& engine) const {
    engine.handle(Touch{phase, mouse, toContent(fractionOfWindow(x, y), engine)});
}

// The half aims at the middle of a unit: in a window 100 wide, x = 0 gives 0.005 and x = 99 gives
// 0.995, never quite 0 or 1.
Vec2 SdlInput::fractionOfWindow(int x, int y) const {
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(&window_, &width, &height);
    return {(x + 0.5) / width, (y + 0.5) / height};
}

} // namespace platform
