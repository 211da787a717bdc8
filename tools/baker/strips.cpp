/*
 * Draws an animation as a sheet of labelled frames, and loads a baked rig for that purpose. One
 * scale is chosen on construction by measuring the rig's animations; `draw` then lays out a grid,
 * poses the puppet for each moment and paints it into its cell. Measuring poses the same puppet,
 * so a pose does not outlast it.
 */
#include "baker/strips.hpp"

#include <iomanip>
#include <regex>
#include <sstream>

namespace baker {

namespace {

using engine::Animation;
using engine::Bounds;
using engine::Color;
using engine::Duration;
using engine::Vec2;

// In pixels. A sheet stays narrow enough to be looked at whole.
constexpr int sheetWidth = 2000;
constexpr int gap = 10;
constexpr int titleHeight = 50;
constexpr int labelHeight = 32;
constexpr double padding = 12;
constexpr double figureSize = 320;
constexpr double filmSize = 620;
constexpr double largestCell = 950;
constexpr double narrowestCell = 180;

constexpr Color ink = Color::hex(0x39254d);
constexpr Color backdrop = Color::hex(0xc9dbe3); // Shows white parts as well as dark ones.

void setColor(cairo_t* canvas, Color color) {
    cairo_set_source_rgba(canvas, color.r, color.g, color.b, color.a);
}

void write(cairo_t* canvas, const std::string& text, Vec2 at, double size) {
    setColor(canvas, ink);
    cairo_select_font_face(canvas, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(canvas, size);
    cairo_move_to(canvas, at.x, at.y);
    cairo_show_text(canvas, text.c_str());
    // Showing text leaves a current point behind, which must not join the next path.
    cairo_new_path(canvas);
}

void addRectangle(cairo_t* canvas, Bounds area) {
    cairo_rectangle(canvas, area.xMin, area.yMin, area.width(), area.height());
}

// A rectangle without width or height is stroked as a line.
void addCross(cairo_t* canvas, double reach) {
    addRectangle(canvas, {-reach, 0, reach, 0});
    addRectangle(canvas, {0, -reach, 0, reach});
}

std::string twoDecimals(double number) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << number;
    return text.str();
}

std::string secondsText(Duration time) {
    return twoDecimals(engine::Seconds(time).count()) + " s";
}

/// The time, and the events since the frame before.
std::string labelOf(const Animation& animation, const std::vector<Duration>& moments, std::size_t frame) {
    std::string label = secondsText(moments[frame]);
    // With frames at 0.5 s and 1 s, an event at 0.5 s belongs to the first of them, and one at
    // 0.75 s or 1 s to the second.
    for (const auto& [time, name] : animation.events)
        if (time <= moments[frame] && (frame == 0 || time > moments[frame - 1]))
            label += "  [" + name + "]";
    return label;
}

double longerSide(Bounds bounds) {
    return std::max({bounds.width(), bounds.height(), 1.0});
}

std::string mustRead(const Path& file) {
    if (auto content = readFile(file))
        return *std::move(content);
    throw std::runtime_error("cannot read " + file.string());
}

} // namespace

// `scale_` is set last, by chooseScale, which already needs the puppet, the views and the frame
// count; it must stay declared after them.
Strips::Strips(Puppet puppet, std::string title, int frames, std::vector<Bounds> views)
    : puppet_(std::move(puppet)), title_(std::move(title)), frames_(frames), views_(std::move(views)) {}

Image Strips::draw(const Animation& animation) {
    const std::vector<Duration> moments = momentsOf(animation);
    // Padding is in pixels and the stage in rig units, hence the division.
    Bounds stage = stageOf(animation).grown(padding / scale_);
    // Widens a slim stage about its centre, to leave room for the label.
    stage.include(Bounds::around(stage.centre(), {narrowestCell / scale_, 0}));

    const int cellWidth = static_cast<int>(stage.width() * scale_) + gap;
    const int cellHeight = static_cast<int>(stage.height() * scale_) + labelHeight + gap;
    const int count = std::ssize(moments);
    // Rounds up twice: as few rows as the sheet's width allows, then as few columns as fill those
    // rows. With 9 frames in cells of 330 pixels, 6 fit side by side, so there are 2 rows and 5
    // columns, not a row of 6 and one of 3.
    const int rows = (count - 1) / std::max(1, (sheetWidth - gap) / cellWidth) + 1;
    const int columns = (count - 1) / rows + 1;

    Image sheet({std::max(columns * cellWidth + gap, sheetWidth / 2), titleHeight + rows * cellHeight});
    const Canvas canvas = sheet.canvas();
    setColor(canvas.get(), engine::colors::white);
    cairo_paint(canvas.get());
    write(canvas.get(),
          title_ + ": " + animation.name + ", " + secondsText(animation.duration) + ", scale " +
              twoDecimals(scale_),
          {gap, 36}, 28);

    for (int i = 0; i < count; ++i) {
        const int left = gap + i % columns * cellWidth, top = titleHeight + i / columns * cellHeight;
        // Restoring also undoes the scale and the clip that drawStage sets for this cell.
        cairo_save(canvas.get());
        cairo_translate(canvas.get(), left, top);
        write(canvas.get(), labelOf(animation, moments, i), {0, 24}, 22);
        cairo_translate(canvas.get(), 0, labelHeight);
        // Must come right before drawing: drawStage shows the puppet in whatever pose it holds.
        puppet_.pose(animation, moments[i]);
        drawStage(canvas.get(), stage);
        cairo_restore(canvas.get());
    }
    return sheet;
}

/// The last frame is the very end, so that a loop can be compared with its start.
std::vector<Duration> Strips::momentsOf(const Animation& animation) const {
    std::vector<Duration> moments{Duration::zero()};
    // 12 frames of 1.1 s lie 0.1 s apart. An animation without duration has the single moment 0,
    // as has a strip of one frame, which so avoids dividing by 0.
    for (int i = 1; i < frames_ && animation.duration > Duration::zero(); ++i)
        moments.push_back(animation.duration * (1.0 * i / (frames_ - 1)));
    return moments;
}

Bounds Strips::stageOf(const Animation& animation) {
    Bounds stage;
    for (const Bounds& view : views_)
        stage.include(view);
    if (!stage.empty())
        return stage;

    // Without views, the stage is the union of the bounds at the drawn moments, with the origin
    // added so that the cross is in the picture.
    stage.include(Vec2{});
    for (const Duration moment : momentsOf(animation)) {
        puppet_.pose(animation, moment);
        stage.include(puppet_.bounds());
    }
    return stage;
}

double Strips::chooseScale() {
    // The empty animation gives the size to aim for. A figure of 640 units gets 320 / 640 = 0.5;
    // an animation that spreads over 3800 lowers this to 950 / 3800 = 0.25 for the whole rig.
    double scale = std::min(2.0, (views_.empty() ? figureSize : filmSize) / longerSide(stageOf({})));
    for (const Animation& animation : puppet_.data().animations)
        scale = std::min(scale, largestCell / longerSide(stageOf(animation)));
    return scale;
}

void Strips::drawStage(cairo_t* canvas, Bounds stage) const {
    // Maps the stage's minimum corner to the cell's origin; from here on, lengths are in rig
    // units.
    cairo_scale(canvas, scale_, scale_);
    cairo_translate(canvas, -stage.xMin, -stage.yMin);
    addRectangle(canvas, stage);
    cairo_clip(canvas);
    setColor(canvas, backdrop);
    cairo_paint(canvas);

    // Axes behind the figure show how far it moves; the cross in front of it is never hidden.
    cairo_set_line_width(canvas, 1.5 / scale_);
    setColor(canvas, ink.faded(0.25));
    addCross(canvas, longerSide(stage));
    cairo_stroke(canvas);

    puppet_.draw(canvas);

    setColor(canvas, ink);
    addCross(canvas, 8 / scale_);
    for (const Bounds& view : views_)
        addRectangle(canvas, view);
    cairo_stroke(canvas);
}

DrawnRig loadBakedRig(const Path& folder) {
    // The first alternative matches the head of a page and captures its picture's name; the second
    // captures a region's name, place and size. The text is that of `describe` in rig.cpp.
    static const std::regex entry(
        R"(\n(\S+)\nsize:|(.+)\n  rotate: false\n  xy: (\d+), (\d+)\n  size: (\d+), (\d+))");
    DrawnRig rig{.skeleton = mustRead(folder / "skeleton.json")};
    const std::string atlas = mustRead(folder / "skeleton.atlas");
    std::optional<Image> page;
    for (std::sregex_iterator match(atlas.begin(), atlas.end(), entry), end; match != end; ++match) {
        const auto number = [&](int group) { return std::stoi(match->str(group)); };
        // Matches come in the order of the text, so a region is cut from the page named last
        // before it.
        if ((*match)[1].matched)
            page = Image::fromPng(mustRead(folder / match->str(1)));
        else if (page)
            rig.parts.emplace(match->str(2), page->cut({number(3), number(4), number(5), number(6)}));
    }
    return rig;
}

} // namespace baker
