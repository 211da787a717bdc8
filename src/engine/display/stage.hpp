#pragma once

#include "engine/core/random.hpp"
#include "engine/display/keyboard_focus.hpp"
#include "engine/display/painter.hpp"
#include "engine/display/picture.hpp"
#include "engine/display/screen.hpp"
#include "engine/display/touch_router.hpp"

#include <span>
#include <vector>

namespace engine {

/// The display tree in its window, with everything that a display object may need.
class Stage {
public:
    Stage(const Ports& ports, Scheduler& scheduler, Diagnostics& diagnostics, Random& random);

    /// Shows wherever nothing is drawn.
    Color background = colors::black;

    /// The window changed its size; hears the screen as it was before.
    Signal<const Screen&> resized;

    Group& root() { return root_; }
    const Screen& screen() const { return screen_; }
    TouchRouter& touches() { return touches_; }
    KeyboardFocus& keyboard() { return keyboard_; }
    PictureCache& pictures() { return pictures_; }
    const PictureCache& pictures() const { return pictures_; }
    Painter& painter() { return painter_; }
    KeptFrame& keptFrame() { return kept_; }

    const Ports& ports() const { return ports_; }
    Scheduler& scheduler() const { return scheduler_; }
    Diagnostics& diagnostics() const { return diagnostics_; }
    Random& random() const { return random_; }

    /// Draws a frame into the window, without presenting it: anew only where it changed. False, drawing
    /// nothing, when it would show what the window shows already.
    bool draw();

    /// The colour on the screen at a content point, from the tree as it stands now.
    Color colorAt(Vec2 point);
    /// The same for several points at once, for the cost of one read.
    std::vector<Color> colorsAt(std::span<const Vec2> points);

    /// All that is visible, without the bars.
    Bitmap capture();

    /// Catches up with the window's size. True when it had changed.
    bool fitWindow();

    /// Frees the removed objects. Only for when no callback is running.
    void sweep();

private:
    friend class Node;

    void discard(std::unique_ptr<Node> node) { removed_.push_back(std::move(node)); }
    Bitmap render(Texture& target, PixelRect area);
    /// The window's pixel that holds a content point, within the viewport.
    PixelRect pixelAt(Vec2 point) const;

    Ports ports_;
    Scheduler& scheduler_;
    Diagnostics& diagnostics_;
    Random& random_;
    Screen screen_;
    PictureCache pictures_;
    Painter painter_;
    FrameRecord record_;
    KeptFrame kept_;
    std::unique_ptr<Texture> probe_; ///< A row of pixels, one for each point read together.
    Group root_;
    TouchRouter touches_;
    KeyboardFocus keyboard_;
    std::vector<std::unique_ptr<Node>> removed_;
    bool capturing_ = false;
    Scope scope_; ///< Last, so that what it hears ends first.
};

} // namespace engine
