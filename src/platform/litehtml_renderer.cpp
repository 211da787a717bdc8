/*
 * Lays out HTML pages with litehtml and paints them into bitmaps through Pango and Cairo. A page
 * is first checked for size and nesting and repaired to valid UTF-8, and is then parsed and laid
 * out once, while its object is being built. During layout litehtml calls back for fonts, text
 * widths and word breaks, and during drawing for text, backgrounds, borders and list markers. Both
 * phases share the fonts, which litehtml knows only by address, and the stack of clip boxes, which
 * each drawing callback applies afresh.
 */
#include "platform/litehtml_renderer.hpp"

#include "platform/pango_objects.hpp"

#include <litehtml/litehtml.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <unordered_map>

namespace platform {
namespace {

using namespace engine;

using FontDescription = Released<PangoFontDescription, pango_font_description_free>;

// What a browser assumes before a page says anything: which elements are blocks, what is hidden, and the
// usual spacing. The look of a page is the page's own.
constexpr const char* masterStyleSheet = R"(
html, body, div, p, address, blockquote, center, dl, dd, dt, fieldset, form, h1, h2, h3, h4, h5, h6, hr,
ol, ul, menu, dir, pre, header, footer, nav, section, article, aside, main, figure, figcaption, details,
summary, legend { display: block; }
head, script, style, title, meta, link, base, template, noscript, iframe, object, embed, input, button,
select, textarea { display: none; }
li { display: list-item; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; } tbody { display: table-row-group; }
tfoot { display: table-footer-group; } tr { display: table-row; }
td, th { display: table-cell; padding: 1px; vertical-align: inherit; } th { font-weight: bold; }
caption { display: table-caption; text-align: center; }
col { display: table-column; } colgroup { display: table-column-group; }
body { margin: 8px; }
p, dl, blockquote, figure, ul, ol, pre { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
dd { margin-left: 40px; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.83em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 1em 0; font-weight: bold; }
h4 { margin: 1.33em 0; font-weight: bold; }
h5 { font-size: 0.83em; margin: 1.67em 0; font-weight: bold; }
h6 { font-size: 0.67em; margin: 2.33em 0; font-weight: bold; }
ul, ol, menu, dir { padding-left: 40px; }
ul, menu, dir { list-style-type: disc; } ol { list-style-type: decimal; }
ul ul { list-style-type: circle; }
b, strong { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; } s, strike, del { text-decoration: line-through; }
small { font-size: smaller; } big { font-size: larger; }
sub { vertical-align: sub; font-size: smaller; } sup { vertical-align: super; font-size: smaller; }
pre, code, kbd, samp, tt { font-family: monospace; } pre { white-space: pre; }
center { text-align: center; }
hr { border-top: 1px solid #999; margin: 0.5em 0; height: 0; }
a { color: #0b5fa5; text-decoration: underline; }
img { display: none; }
)";

// Deeper than any real page: litehtml and its parser recurse once per level, and a hostile page could
// exhaust the stack long before it ran out of memory.
constexpr int deepestNesting = 400;
// In bytes, counted before the text is repaired. The error message shifts it right by 20, which
// gives 1 here; a limit below one megabyte would be reported as 0.
constexpr std::size_t largestPage = 1 << 20;
constexpr int largestFont = 400; // Pixels; FreeType gives up on much larger ones.

/// The deepest nesting that the markup opens, counting only the elements that HTML never closes by itself.
int nestingOf(std::string_view html) {
    // Closing tags for p, li, td and the like may be left out, so counting them would make a list
    // of 500 unclosed items look 500 deep. The others, such as br, have no content at all.
    static constexpr std::string_view selfClosing[] = {
        "area", "base", "br", "col", "embed", "hr", "img", "input", "link",   "meta", "source", "track",
        "wbr",  "p",    "li", "dt",  "dd",    "tr", "td",  "th",    "option", "!",    "?"};
    int depth = 0;
    int deepest = 0;
    for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
        const bool closing = at + 1 < html.size() && html[at + 1] == '/';
        std::size_t end = at + (closing ? 2 : 1);
        std::string name;
        while (
            end < html.size() &&
            (std::isalnum(static_cast<unsigned char>(html[end])) || html[end] == '!' || html[end] == '?') &&
            name.size() < 16)
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[end++])));
        // The name is empty where no tag follows, as in a less-than sign before a space. The last
        // test catches a doctype, whose name is read as one word together with its exclamation
        // mark.
        if (name.empty() || std::ranges::find(selfClosing, name) != std::end(selfClosing) || name[0] == '!')
            continue;
        const std::size_t close = html.find('>', end);
        if (!closing && close != std::string_view::npos && close > 0 && html[close - 1] == '/')
            continue;
        // Stray closing tags stop at zero: two of them followed by one opening tag give a depth of
        // 1, not -1.
        depth = closing ? std::max(depth - 1, 0) : depth + 1;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

// Turns a CSS font list into the bare, comma-separated one that Pango reads. Quotes are dropped
// and the fallback goes last, so "Foo Bar", serif becomes Foo Bar, serif, and then the fallback. A
// null or empty name gives the fallback alone.
std::string familiesOf(const char* faceName, const std::string& fallback) {
    std::string families;
    for (const char character : std::string_view(faceName ? faceName : ""))
        if (character != '"' && character != '\'')
            families += character;
    return families.empty() ? fallback : families + "," + fallback;
}

// What a litehtml font handle points to. The one layout serves for measuring and for drawing, so
// its text is whatever the last call set, and each user must set its own first.
struct LiteFont {
    FontDescription description;
    Object<PangoLayout> layout;
    // Bits of litehtml's font decorations; several may be set at once.
    unsigned decoration = 0;
    // This and the lengths below are in pixels.
    double ascent = 0;
    double descent = 0;
    // Counted downwards from the baseline, whereas the strikethrough position is counted upwards.
    double underlinePosition = 0;
    double lineThickness = 1;
    double strikethroughPosition = 0;
    std::unordered_map<std::string, int> widths; ///< Words come again and again.
};

cairo_t* cairoOf(litehtml::uint_ptr hdc) {
    return reinterpret_cast<cairo_t*>(hdc); // NOLINT(performance-no-int-to-ptr): litehtml passes it so.
}

// litehtml counts a channel from 0 to 255 and Cairo from 0 to 1.
void setColor(cairo_t* cairo, const litehtml::web_color& color) {
    cairo_set_source_rgba(cairo, color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                          color.alpha / 255.0);
}

// Only adds the outline to the current path; the caller fills it. Corners are circular and take
// the horizontal radius alone.
void roundedRectangle(cairo_t* cairo, const litehtml::position& box,
                      const litehtml::border_radiuses& radius) {
    const double x = box.x;
    const double y = box.y;
    const double w = box.width;
    const double h = box.height;
    // An arc is joined to the previous point by a straight line, so the four corners also draw the
    // sides. With y pointing down, growing angles run clockwise: the top right corner goes from
    // -90 degrees, straight up, to 0, straight right.
    const auto corner = [&](double cx, double cy, double r, double from) {
        if (r > 0)
            cairo_arc(cairo, cx, cy, r, from, from + G_PI / 2);
        else
            cairo_line_to(cairo, cx, cy);
    };
    // Without this, Cairo would draw a line from wherever the last path ended to the first corner.
    cairo_new_sub_path(cairo);
    // No radius may pass half of either side, or neighbouring corners would overlap: a box of 100
    // by 20 with a radius of 50 gets 10.
    const double topLeft = std::min({double(radius.top_left_x), w / 2, h / 2});
    const double topRight = std::min({double(radius.top_right_x), w / 2, h / 2});
    const double bottomRight = std::min({double(radius.bottom_right_x), w / 2, h / 2});
    const double bottomLeft = std::min({double(radius.bottom_left_x), w / 2, h / 2});
    corner(x + w - topRight, y + topRight, topRight, -G_PI / 2);
    corner(x + w - bottomRight, y + h - bottomRight, bottomRight, 0);
    corner(x + bottomLeft, y + h - bottomLeft, bottomLeft, G_PI / 2);
    corner(x + topLeft, y + topLeft, topLeft, G_PI);
    cairo_close_path(cairo);
}

/// Keeps drawing within the boxes that clip it, for as long as it lives.
class Clipped {
public:
    Clipped(cairo_t* cairo, const std::vector<litehtml::position>& clips) : cairo_(cairo) {
        cairo_save(cairo);
        for (const litehtml::position& box : clips) {
            // Each clip narrows the one before, so what remains is the area common to all boxes.
            // Clipping also uses up the rectangle, which therefore isn't part of what is drawn
            // next.
            cairo_rectangle(cairo, box.x, box.y, box.width, box.height);
            cairo_clip(cairo);
        }
    }
    // Also brings back the colour and line width from before, so a callback leaves no settings
    // behind for the next one.
    ~Clipped() { cairo_restore(cairo_); }
    // A copy would restore the Cairo state twice for a single save.
    Clipped(const Clipped&) = delete;
    Clipped& operator=(const Clipped&) = delete;

private:
    cairo_t* cairo_;
};

/// A laid-out page, and the painter that litehtml calls back.
class LiteDocument : public HtmlDocument, private litehtml::document_container {
public:
    // The Pango context is held by reference and must outlive the page.
    LiteDocument(PangoContext& context, litehtml::context& master, const std::string& html,
                 const HtmlStyle& style)
        : context_(context), style_(style), language_(pango_language_from_string(style.language.c_str())) {
        // Parsing and layout already call back into this object for fonts, widths and the
        // language, so they wait for the constructor's body, where all the members exist.
        document_ = litehtml::document::createFromUTF8(html.c_str(), this, &master);
        const int width = std::max(1, static_cast<int>(style.width));
        document_->render(width);
        // Content that cannot be narrowed makes the page wider than asked: a width of 300 with a
        // table of 420 gives 420. Narrower content still counts as 300.
        size_ = {std::max<double>(width, document_->width()), std::max<double>(0, document_->height())};
    }

    // litehtml hands fonts back to the container as the document goes.
    ~LiteDocument() override { document_.reset(); }

    Size size() const override { return size_; }

    // The area is in page units and the scale is pixels per unit, so a width of 100.5 at scale 2
    // gives 201 pixels. Although const, this changes the clip stack and the texts of the font
    // layouts through the callbacks, so one page must not be rendered twice at the same time.
    Bitmap render(const Bounds& area, double scale) const override {
        const PixelSize pixels{static_cast<int>(std::ceil(area.width() * scale)),
                               static_cast<int>(std::ceil(area.height() * scale))};
        Bitmap bitmap(pixels);
        if (pixels.width <= 0 || pixels.height <= 0)
            return bitmap;
        drawWithCairo(bitmap, [&](cairo_t* cairo) {
            // Scaling comes first so that the shift is in page units. With xMin 10 and scale 2, a
            // point at x 15 lands on pixel 10.
            cairo_scale(cairo, scale, scale);
            cairo_translate(cairo, -area.xMin, -area.yMin);
            // litehtml takes whole numbers here. Rounding the origin down can lose part of the far
            // edge, hence the extra 1: from 10.9 with width 5 the area ends at 15.9, but 10 + 5
            // would stop at 15.
            const litehtml::position clip(static_cast<int>(std::floor(area.xMin)),
                                          static_cast<int>(std::floor(area.yMin)),
                                          static_cast<int>(std::ceil(area.width())) + 1,
                                          static_cast<int>(std::ceil(area.height())) + 1);
            document_->draw(reinterpret_cast<litehtml::uint_ptr>(cairo), 0, 0, &clip);
        });
        return bitmap;
    }

    // Starts at the innermost element and climbs, so a point on bold text within a link still
    // finds the link. An anchor without an address is passed over and the climb goes on. The
    // result is empty where there is no link.
    std::string linkAt(Vec2 point) const override {
        const int x = static_cast<int>(std::floor(point.x));
        const int y = static_cast<int>(std::floor(point.y));
        for (auto element = document_->root()->get_element_by_point(x, y, x, y); element;
             element = element->parent()) {
            const char* tag = element->get_tagName();
            if (tag && std::strcmp(tag, "a") == 0)
                if (const char* href = element->get_attr("href"))
                    return href;
        }
        return {};
    }

private:
    // Builds the font, measures it for litehtml and returns its address as the handle that the
    // other callbacks receive.
    litehtml::uint_ptr create_font(const char* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* metrics) override {
        auto font = std::make_unique<LiteFont>();
        font->description.reset(pango_font_description_new());
        PangoFontDescription* description = font->description.get();
        pango_font_description_set_family(description, familiesOf(faceName, style_.font.families).c_str());
        // CSS and Pango use the same scale for weights, 400 being normal and 700 bold; the clamp
        // keeps odd values from a page within Pango's range.
        pango_font_description_set_weight(description,
                                          static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
        pango_font_description_set_style(
            description, italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        // Absolute means pixels rather than points, in Pango's units of 1/1024: a size of 16
        // becomes 16384.
        pango_font_description_set_absolute_size(description, std::clamp(size, 1, largestFont) * PANGO_SCALE);
        font->layout.reset(pango_layout_new(&context_));
        pango_layout_set_font_description(font->layout.get(), description);
        font->decoration = decoration;

        const Released<PangoFontMetrics, pango_font_metrics_unref> measures(
            pango_context_get_metrics(&context_, description, language_));
        font->ascent = units(pango_font_metrics_get_ascent(measures.get()));
        font->descent = units(pango_font_metrics_get_descent(measures.get()));
        // Pango measures upwards from the baseline, so an underline has a negative position; the
        // sign is turned to suit Cairo, where y grows downwards.
        font->underlinePosition = -units(pango_font_metrics_get_underline_position(measures.get()));
        // At least one pixel, or lines in small fonts would look faint.
        font->lineThickness =
            std::max(1.0, units(pango_font_metrics_get_underline_thickness(measures.get())));
        font->strikethroughPosition = units(pango_font_metrics_get_strikethrough_position(measures.get()));
        if (metrics) {
            // Each part is rounded up by itself, so 12.3 and 3.2 make 13 + 4 = 17. The drawing
            // code finds the baseline again from the same rounded descent, so the two must change
            // together.
            metrics->ascent = static_cast<int>(std::ceil(font->ascent));
            metrics->descent = static_cast<int>(std::ceil(font->descent));
            metrics->height = metrics->ascent + metrics->descent;
            metrics->x_height = static_cast<int>(std::round(measureX(*font)));
            // Spaces need drawing only where a line runs through them; otherwise an underline
            // would break between words.
            metrics->draw_spaces = decoration != 0;
        }
        // The list may grow and move its pointers, but the font itself stays where it is, so the
        // handle keeps its value.
        fonts_.push_back(std::move(font));
        return reinterpret_cast<litehtml::uint_ptr>(fonts_.back().get());
    }

    // An unknown handle removes nothing. After this the handle must not be used again.
    void delete_font(litehtml::uint_ptr handle) override {
        std::erase_if(fonts_, [handle](const auto& font) {
            return reinterpret_cast<litehtml::uint_ptr>(font.get()) == handle;
        });
    }

    // There is no check: the handle must come from create_font and not have been deleted yet.
    static LiteFont& fontOf(litehtml::uint_ptr handle) {
        return *reinterpret_cast<LiteFont*>(handle); // NOLINT(performance-no-int-to-ptr)
    }

    // Takes the height of the ink, not of the line, and leaves the letter behind as the layout's
    // text.
    static double measureX(LiteFont& font) {
        pango_layout_set_text(font.layout.get(), "x", 1);
        PangoRectangle ink;
        pango_layout_get_extents(font.layout.get(), &ink, nullptr);
        return units(ink.height);
    }

    // Measures a text once per font and keeps the result, which holds because a font isn't changed
    // after its creation. Whether the entry is new decides, not its value, so a width of 0 is
    // remembered too. Rounding up keeps the text within the box that litehtml reserves.
    int text_width(const char* text, litehtml::uint_ptr handle) override {
        LiteFont& font = fontOf(handle);
        const auto [known, isNew] = font.widths.try_emplace(text, 0);
        if (isNew) {
            pango_layout_set_text(font.layout.get(), text, -1);
            PangoRectangle logical;
            pango_layout_get_extents(font.layout.get(), nullptr, &logical);
            known->second = static_cast<int>(std::ceil(units(logical.width)));
        }
        return known->second;
    }

    void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr handle,
                   litehtml::web_color color, const litehtml::position& box) override {
        cairo_t* cairo = cairoOf(hdc);
        const Clipped clipped(cairo, clips_);
        LiteFont& font = fontOf(handle);
        pango_layout_set_text(font.layout.get(), text, -1);
        // The text hangs from the baseline rather than from the top of its box, so words whose
        // characters come from a taller substitute font still line up. With a bottom of 50 and a
        // descent of 3.2 the baseline is 46; a layout whose own baseline is 14 starts at 32.
        const double baseline = box.bottom() - std::ceil(font.descent);
        setColor(cairo, color);
        cairo_move_to(cairo, box.x, baseline - units(pango_layout_get_baseline(font.layout.get())));
        pango_cairo_show_layout(cairo, font.layout.get());

        // Centred on the given height and as wide as the box, in the colour already set for the
        // text.
        const auto line = [&](double y) {
            cairo_rectangle(cairo, box.x, y - font.lineThickness / 2, box.width, font.lineThickness);
            cairo_fill(cairo);
        };
        if (font.decoration & litehtml::font_decoration_underline)
            line(baseline + font.underlinePosition);
        if (font.decoration & litehtml::font_decoration_linethrough)
            line(baseline - font.strikethroughPosition);
        if (font.decoration & litehtml::font_decoration_overline)
            line(baseline - font.ascent);
    }

    // CSS has 96 pixels and 72 points to the inch, so 12 points are 16 pixels.
    int pt_to_px(int pt) const override { return static_cast<int>(std::round(pt * 96.0 / 72)); }
    int get_default_font_size() const override { return static_cast<int>(std::round(style_.fontSize)); }
    // Points into the page's own copy of the style, so it stays valid as long as the page.
    const char* get_default_font_name() const override { return style_.font.families.c_str(); }

    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override {
        cairo_t* cairo = cairoOf(hdc);
        const Clipped clipped(cairo, clips_);
        setColor(cairo, marker.color);
        const litehtml::position& box = marker.pos;
        const double cx = box.x + box.width / 2.0;
        const double cy = box.y + box.height / 2.0;
        const double r = std::min(box.width, box.height) / 2.0;
        switch (marker.marker_type) {
        case litehtml::list_style_type_none: return;
        case litehtml::list_style_type_circle:
            // The smaller radius leaves room for the outline: with r 6 the line is 2 wide and the
            // outer edge is at 4.8 + 1 = 5.8, within the marker's box.
            cairo_set_line_width(cairo, std::max(1.0, r / 3));
            cairo_arc(cairo, cx, cy, r * 0.8, 0, 2 * G_PI);
            cairo_stroke(cairo);
            return;
        case litehtml::list_style_type_square:
            cairo_rectangle(cairo, box.x, box.y, box.width, box.height);
            cairo_fill(cairo);
            return;
        case litehtml::list_style_type_disc:
            cairo_arc(cairo, cx, cy, r, 0, 2 * G_PI);
            cairo_fill(cairo);
            return;
        // The remaining types, decimal among them, are written as numbers.
        default: break;
        }
        if (!marker.font)
            return;
        // Numbered items: the number ends just left of the item, on its first line.
        const std::string number = std::to_string(marker.index) + ".";
        LiteFont& font = fontOf(marker.font);
        const int width = text_width(number.c_str(), marker.font);
        const int lineHeight = static_cast<int>(std::ceil(font.ascent + font.descent));
        // Centres the line on the marker: with y 10, height 6 and a line of 17 the top is 13 - 8 =
        // 5.
        const int top = box.y + box.height / 2 - lineHeight / 2;
        // The number grows to the left from the marker's right edge, so 9. and 10. end at the same
        // place: x 20, width 8 and a number 17 wide give a start of 11 and an end of 28.
        draw_text(hdc, number.c_str(), marker.font, marker.color,
                  {box.x + box.width - width, top, width, lineHeight});
    }

    void load_image(const char*, const char*, bool) override {}
    // The master style sheet hides pictures, but a page's own style can show them again; they then
    // have no size of their own.
    void get_image_size(const char*, const char*, litehtml::size& size) override { size = {}; }

    // Paints the colour alone. The shape is the border box with its rounded corners, and the clip
    // box limits which part of it shows.
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& paint) override {
        if (paint.color.alpha == 0)
            return;
        cairo_t* cairo = cairoOf(hdc);
        const Clipped clipped(cairo, clips_);
        cairo_rectangle(cairo, paint.clip_box.x, paint.clip_box.y, paint.clip_box.width,
                        paint.clip_box.height);
        cairo_clip(cairo);
        roundedRectangle(cairo, paint.border_box, paint.border_radius);
        setColor(cairo, paint.color);
        cairo_fill(cairo);
    }

    // Fills one plain rectangle per side, whatever the visible style, and doesn't follow rounded
    // corners. The left and right sides come last and so cover the corners.
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& box,
                      bool) override {
        cairo_t* cairo = cairoOf(hdc);
        const Clipped clipped(cairo, clips_);
        const auto side = [cairo](const litehtml::border& border, double x, double y, double w, double h) {
            if (border.width <= 0 || border.style == litehtml::border_style_none ||
                border.style == litehtml::border_style_hidden)
                return;
            setColor(cairo, border.color);
            cairo_rectangle(cairo, x, y, w, h);
            cairo_fill(cairo);
        };
        side(borders.top, box.x, box.y, box.width, borders.top.width);
        side(borders.bottom, box.x, box.bottom() - borders.bottom.width, box.width, borders.bottom.width);
        side(borders.left, box.x, box.y, borders.left.width, box.height);
        side(borders.right, box.right() - borders.right.width, box.y, borders.right.width, box.height);
    }

    void set_caption(const char*) override {}
    void set_base_url(const char*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    // Nothing happens here, as links are looked up through linkAt.
    void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
    void set_cursor(const char*) override {}

    void transform_text(std::string& text, litehtml::text_transform transform) override {
        // GLib returns a new string that the caller owns, so it is copied and then freed.
        const auto replace = [&text](gchar* changed) {
            text = changed;
            g_free(changed);
        };
        if (transform == litehtml::text_transform_uppercase)
            replace(g_utf8_strup(text.c_str(), -1));
        else if (transform == litehtml::text_transform_lowercase)
            replace(g_utf8_strdown(text.c_str(), -1));
        else if (transform == litehtml::text_transform_capitalize && !text.empty()) {
            // The first character may take several bytes, so it is cut by character, not by byte.
            // Its capital may differ in length, which is why the text is put together anew.
            const char* rest = g_utf8_next_char(text.c_str());
            const Released<gchar, g_free> first(g_utf8_strup(text.c_str(), rest - text.c_str()));
            // The rest still points into the old text and is copied before the assignment
            // overwrites it.
            text = first.get() + std::string(rest);
        }
    }

    // Fetches nothing, so style sheets outside the page add no rules.
    void import_css(std::string&, const std::string&, std::string&) override {}

    // No Cairo context comes with this call, so the box is only remembered, and Clipped applies it
    // at each drawing. Rounded corners are not kept: clipping is by rectangles.
    void set_clip(const litehtml::position& box, const litehtml::border_radiuses&, bool, bool) override {
        clips_.push_back(box);
    }
    void del_clip() override {
        if (!clips_.empty())
            clips_.pop_back();
    }

    // The width serves as the height too, as in get_media_features, so the page sees the same
    // square window in both.
    void get_client_rect(litehtml::position& client) const override {
        client = {0, 0, static_cast<int>(style_.width), static_cast<int>(style_.width)};
    }

    std::shared_ptr<litehtml::element> create_element(const char*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        // Null leaves the making of every element to litehtml.
        return nullptr;
    }

    void get_media_features(litehtml::media_features& media) const override {
        // Media queries are tested against the layout width: at 300, a rule for at most 400 pixels
        // applies.
        const int width = static_cast<int>(style_.width);
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = width;
        media.height = media.device_height = width;
        media.color = 8;
        media.monochrome = 0;
        media.color_index = 256;
        // Matches the 96 pixels to the inch in pt_to_px.
        media.resolution = 96;
    }

    void get_language(std::string& language, std::string& culture) const override {
        language = style_.language;
        culture.clear();
    }

    // Lines may break wherever Pango allows, so that Japanese, which has no spaces, wraps too.
    void split_text(const char* text, const std::function<void(const char*)>& onWord,
                    const std::function<void(const char*)>& onSpace) override {
        const int length = static_cast<int>(std::strlen(text));
        const int characters = static_cast<int>(g_utf8_strlen(text, length));
        // Pango describes the positions between characters, one more than there are characters,
        // and fails if the array is shorter.
        std::vector<PangoLogAttr> attributes(characters + 1);
        pango_get_log_attrs(text, length, -1, language_, attributes.data(), characters + 1);

        std::string word;
        // Pango also allows a break after a space, where the word has just been handed over; the
        // check keeps empty words from litehtml.
        const auto flush = [&] {
            if (!word.empty())
                onWord(word.c_str());
            word.clear();
        };
        const char* place = text;
        // The attributes are counted in characters while the text is walked in bytes, so the index
        // and the pointer must move together.
        for (int character = 0; character < characters; ++character) {
            const char* next = g_utf8_next_char(place);
            const gunichar code = g_utf8_get_char(place);
            if (code == ' ' || code == '\t' || code == '\n' || code == '\r' || code == '\f') {
                // The word goes out before the space that ends it, to keep the order of the text.
                // Each space is handed over singly: two between words make two calls.
                flush();
                onSpace(std::string(place, next).c_str());
            } else {
                // The mark means that a line may break before this character, so the word so far
                // ends here. Three kanji in a row usually come out as three words.
                if (attributes[character].is_line_break)
                    flush();
                word.append(place, next);
            }
            place = next;
        }
        flush();
    }

    PangoContext& context_;
    HtmlStyle style_;
    // Pango keeps languages for the whole run of the program, so this is not freed.
    PangoLanguage* language_;
    // Owns the fonts behind the handles that litehtml holds.
    std::vector<std::unique_ptr<LiteFont>> fonts_;
    // The innermost box is last.
    std::vector<litehtml::position> clips_;
    litehtml::document::ptr document_;
    Size size_;
};

class LiteHtmlRenderer : public HtmlRenderer {
public:
    // The default styles are parsed once here and shared by every page.
    LiteHtmlRenderer() { master_.load_master_stylesheet(masterStyleSheet); }

    // The order of the steps matters: size is checked before the text is copied, and nesting
    // before the constructor of the page starts the recursive parsing. Either check throws, so no
    // page is returned.
    std::unique_ptr<HtmlDocument> layOut(const std::string& html, const HtmlStyle& style) override {
        if (html.size() > largestPage)
            throw std::runtime_error("The page is larger than " + std::to_string(largestPage >> 20) + " MB");
        // Invalid bytes are replaced, since the GLib functions that later step through the text by
        // character rely on valid UTF-8.
        const Released<char, g_free> valid(g_utf8_make_valid(html.data(), static_cast<gssize>(html.size())));
        if (nestingOf(valid.get()) > deepestNesting)
            throw std::runtime_error("The page nests more than " + std::to_string(deepestNesting) + " deep");
        return std::make_unique<LiteDocument>(context_.get(), master_, valid.get(), style);
    }

private:
    litehtml::context master_;
    ContextOnDemand context_;
};

} // namespace

std::unique_ptr<HtmlRenderer> makeHtmlRenderer() {
    return std::make_unique<LiteHtmlRenderer>();
}

} // namespace platform
