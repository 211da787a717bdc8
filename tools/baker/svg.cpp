/*
 * Renders and measures drawings with librsvg. The constructor links a drawing and what it borrows
 * into one text; `measure` and `render` then wrap that text in an outer svg element for the area
 * they need, and parse it afresh on each call.
 */
#include "baker/svg.hpp"

#include "baker/svg_linker.hpp"

#include <librsvg/rsvg.h>

#include <sstream>

namespace baker {

namespace {

using engine::Bounds;
using Handle = Owned<RsvgHandle, g_object_unref>;

/// Calls a function whose last parameter receives a GError, and throws that.
auto checked(auto function, auto... arguments) {
    GError* raised = nullptr;
    const auto result = function(arguments..., &raised);
    // Owned before the throw, so the error is freed once its message has been copied.
    if (const Owned<GError, g_error_free> error{raised})
        throw std::runtime_error(error->message);
    return result;
}

std::vector<double> numbersIn(const xmlNode* element, const char* attribute) {
    std::string text = xml::get(element, attribute);
    std::ranges::replace(text, ',', ' ');
    std::istringstream stream(text.ends_with("px") ? text.substr(0, text.size() - 2) : text);
    std::vector<double> numbers;
    for (double number = 0; stream >> number;)
        numbers.push_back(number);
    // Reading stops early at something that is no number: "24px" gives 24, but "50%" stops before
    // its end and is refused.
    if (!stream.eof())
        throw std::runtime_error(std::string(attribute) + " must be plain numbers");
    return numbers;
}

/// The view box and the size, where either stands in for the other.
std::pair<Bounds, engine::Size> frameOf(const xmlNode* root) {
    const auto box = numbersIn(root, "viewBox");
    auto size = numbersIn(root, "width");
    for (const double height : numbersIn(root, "height"))
        size.push_back(height);

    // A lone viewBox of 64 by 32 gives that size; a lone width and height give a box at 0, 0. A
    // width without a height is refused even beside a viewBox.
    if (box.size() == 4 && size.empty())
        size = {box[2], box[3]};
    if (size.size() != 2 || (!box.empty() && box.size() != 4))
        throw std::runtime_error("needs a viewBox, or both width and height");
    const Bounds viewBox =
        box.empty() ? Bounds{0, 0, size[0], size[1]} : Bounds::at({box[0], box[1]}, {box[2], box[3]});
    if (viewBox.width() == 0 || viewBox.height() == 0)
        throw std::runtime_error("the viewBox is empty");
    return {viewBox, {size[0], size[1]}};
}

// Rounds up, but forgives a tiny excess: 64.0000001 gives 64 and 64.2 gives 65. The clamp keeps
// the conversion to int in range.
int wholePixels(double length) {
    return static_cast<int>(std::clamp(std::ceil(length - 1e-6), 0.0, 1e6));
}

std::string viewBoxText(Bounds area) {
    return std::to_string(area.xMin) + " " + std::to_string(area.yMin) + " " + std::to_string(area.width()) +
           " " + std::to_string(area.height());
}

/// Lets the drawing keep its coordinates, unclipped, inside another <svg>.
void prepareForNesting(xmlNode* root, Bounds viewBox) {
    // With the same place and size as its view box, the nested drawing is neither moved nor
    // scaled. The overflow rule goes last, so that it overrides one already in the style.
    xml::set(root, "x", std::to_string(viewBox.xMin));
    xml::set(root, "y", std::to_string(viewBox.yMin));
    xml::set(root, "width", std::to_string(viewBox.width()));
    xml::set(root, "height", std::to_string(viewBox.height()));
    xml::set(root, "style", xml::get(root, "style") + ";overflow:visible");
}

/// librsvg cuts translucent and filtered groups off at the outermost viewport, so that one must be
/// exactly the area wanted.
Handle open(const std::string& markup, const std::string& styleSheet, Bounds area) {
    // Without keeping the aspect ratio, `area` fills the whole viewport it is rendered to, even
    // when their shapes differ.
    const std::string text =
        R"(<svg xmlns="http://www.w3.org/2000/svg" preserveAspectRatio="none" viewBox=")" +
        viewBoxText(area) + "\">" + markup + "</svg>";
    const auto bytes = [](const std::string& data) { return reinterpret_cast<const guint8*>(data.data()); };
    Handle handle(checked(rsvg_handle_new_from_data, bytes(text), text.size()));
    checked(rsvg_handle_set_stylesheet, handle.get(), bytes(styleSheet), styleSheet.size());
    return handle;
}

} // namespace

Svg::Svg(Sources& sources, const Path& file) : styleSheet_(sources.read("style.css")) {
    const xml::Document document = linkSvg(sources, file, styleSheet_);
    xmlNode* root = xmlDocGetRootElement(document.get());

    const auto [viewBox, size] = blaming(file, [&] { return frameOf(root); });
    viewBox_ = viewBox;
    size_ = {wholePixels(size.width), wholePixels(size.height)};
    // Borrowed drawings hang in an added "defs" element, so their groups do not appear here.
    for (const xmlNode* child : xml::childrenOf(root))
        if (std::string id = xml::get(child, "id"); xml::nameOf(child) == "g" && !id.empty())
            groups_.push_back(std::move(id));

    // Overwrites width and height, so it must follow frameOf; printing comes last to include the
    // changes.
    prepareForNesting(root, viewBox_);
    markup_ = xml::print(root);
}

Bounds Svg::measure(const std::string& group) const {
    // One pixel per unit, so the result needs just a shift: in a view box that starts at x = -50,
    // ink at 10 lies at -40.
    const RsvgRectangle viewport{0, 0, viewBox_.width(), viewBox_.height()};
    RsvgRectangle ink{}, shapes{};
    checked(rsvg_handle_get_geometry_for_layer, open(markup_, styleSheet_, viewBox_).get(),
            ("#" + group).c_str(), &viewport, &ink, &shapes);
    return Bounds::at({viewBox_.xMin + ink.x, viewBox_.yMin + ink.y}, {ink.width, ink.height});
}

Image Svg::render(Bounds area, engine::PixelSize size, const std::string& group) const {
    Image image(size);
    const RsvgRectangle viewport{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
    const std::string id = "#" + group;
    checked(rsvg_handle_render_layer, open(markup_, styleSheet_, area).get(), image.canvas().get(),
            group.empty() ? nullptr : id.c_str(), &viewport);
    return image;
}

} // namespace baker
