/*
 * Lays text out with Pango and paints it in white into bitmaps through Cairo. A typesetter starts
 * a thread that looks for the fonts as soon as it is made, and both `layOut` and the destructor
 * wait for that thread. Each layout measures itself once, in its constructor, and later answers
 * questions about carets and painting from the same Pango layout. Offsets count bytes in the text
 * that Pango holds.
 */
#include "platform/pango_typesetter.hpp"

#include "platform/pango_objects.hpp"

#include <SDL.h>

#include <utility>

namespace platform {
namespace {

using namespace engine;

PangoAlignment alignmentOf(Align align) {
    return align == Align::left     ? PANGO_ALIGN_LEFT
           : align == Align::center ? PANGO_ALIGN_CENTER
                                    : PANGO_ALIGN_RIGHT;
}

class PangoTextLayout : public TextLayout {
public:
    PangoTextLayout(PangoContext& context, const std::string& text, const TextStyle& style)
        : layout_(pango_layout_new(&context)) {
        const Released<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
        pango_font_description_set_family(font.get(), style.font.families.c_str());
        pango_font_description_set_weight(font.get(), static_cast<PangoWeight>(style.font.weight));
        // An absolute size is in device units rather than points, counted in 1024ths: 12.5 becomes
        // 12800. Sizes below 1 are laid out as 1.
        pango_font_description_set_absolute_size(font.get(), std::max(style.size, 1.0) * PANGO_SCALE);
        pango_layout_set_font_description(layout_.get(), font.get());
        pango_layout_set_auto_dir(layout_.get(), false); // A nickname in Arabic must not flip the alignment.
        pango_layout_set_alignment(layout_.get(), alignmentOf(style.align));
        pango_layout_set_wrap(layout_.get(), PANGO_WRAP_WORD_CHAR);
        // A width of -1 turns wrapping off, so that lines end only where the text itself breaks
        // them.
        pango_layout_set_width(layout_.get(), style.width > 0 ? pango_units_from_double(style.width) : -1);

        // Pango needs valid UTF-8. Broken bytes are replaced by a character of three bytes, so
        // offsets into such a text can differ from those in the string passed in.
        const Released<char, g_free> valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
        pango_layout_set_text(layout_.get(), valid.get(), -1);

        PangoRectangle ink;
        PangoRectangle lines;
        pango_layout_get_extents(layout_.get(), &ink, &lines);
        // A given width is reported as it is, even where every line is shorter; only without one
        // does the longest line decide.
        size_ = {style.width > 0 ? style.width : units(lines.width), units(lines.height)};
        // Text that paints nothing, such as spaces, leaves `ink_` at its default.
        if (ink.width > 0 && ink.height > 0)
            ink_ = Bounds::at({units(ink.x), units(ink.y)}, {units(ink.width), units(ink.height)});
    }

    Size size() const override { return size_; }
    Bounds ink() const override { return ink_; }

    // An offset past the end counts as the end.
    double caretX(std::size_t offset) const override {
        PangoRectangle place;
        pango_layout_index_to_pos(layout_.get(), static_cast<int>(std::min(offset, length())), &place);
        return units(place.x);
    }

    std::size_t offsetAt(double x) const override {
        int index = 0;
        int trailing = 0;
        // The height is 0, so the first line answers. Pango names a character and how many to step
        // over when x is nearer its trailing edge: for a two-byte character at byte 3, index 3
        // with trailing 1 gives offset 5.
        pango_layout_xy_to_index(layout_.get(), pango_units_from_double(x), 0, &index, &trailing);
        const char* text = pango_layout_get_text(layout_.get());
        const char* place = text + index;
        for (; trailing > 0 && *place; --trailing)
            place = g_utf8_next_char(place);
        return static_cast<std::size_t>(place - text);
    }

    std::vector<std::size_t> caretStops() const override {
        int count = 0;
        const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout_.get(), &count);
        const char* text = pango_layout_get_text(layout_.get());
        std::vector<std::size_t> stops;
        const char* place = text;
        // Pango lists one attribute more than there are characters, for the place after the last.
        // `place` stops at the closing zero, so that this last round does not step beyond the
        // text. For "aé" the stops are 0, 1 and 3.
        for (int character = 0; character < count; ++character) {
            if (attributes[character].is_cursor_position)
                stops.push_back(static_cast<std::size_t>(place - text));
            if (*place)
                place = g_utf8_next_char(place);
        }
        // The end is always a stop, and is not listed twice; an empty text has the single stop 0.
        if (stops.empty() || stops.back() != length())
            stops.push_back(length());
        return stops;
    }

    Bitmap render(PixelSize size, Vec2 corner, double scale) const override {
        Bitmap bitmap(size);
        drawWithCairo(bitmap, [&](cairo_t* cairo) {
            // Moving before scaling keeps `corner` in the bitmap's pixels: with a corner at 10 and
            // a scale of 2, the layout's x of 5 lands on 20.
            cairo_translate(cairo, corner.x, corner.y);
            cairo_scale(cairo, scale, scale);
            cairo_set_source_rgb(cairo, 1, 1, 1);
            pango_cairo_show_layout(cairo, layout_.get());
        });
        return bitmap;
    }

private:
    std::size_t length() const { return std::strlen(pango_layout_get_text(layout_.get())); }

    Object<PangoLayout> layout_;
    Size size_;
    Bounds ink_;
};

/// Reads the system's font list and a face of each kind, which the process keeps for whoever asks next.
void findFonts() {
    // A map of its own, not the default one that layouts use, so that the two threads share no
    // Pango object.
    const Object<PangoFontMap> fonts(pango_cairo_font_map_new());
    const Object<PangoContext> context(pango_font_map_create_context(fonts.get()));
    const Released<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
    pango_font_description_set_family(font.get(), "Quicksand");
    // Only the loading counts: the font is given back at once, and finding none is no error.
    if (PangoFont* found = pango_context_load_font(context.get(), font.get()))
        g_object_unref(found);
}

class PangoTypesetter : public Typesetter {
public:
    // Finding the system's fonts takes longer than the rest of the start: it runs beside the window's
    // opening, on SDL's own kind of thread, and the first text waits for it.
    PangoTypesetter()
        : finding_(SDL_CreateThread(
              [](void*) {
                  findFonts();
                  return 0;
              },
              "finding fonts", nullptr)) {}

    // Joins the thread even where no text was ever laid out.
    ~PangoTypesetter() override { awaitFonts(); }

    PangoTypesetter(const PangoTypesetter&) = delete;
    PangoTypesetter& operator=(const PangoTypesetter&) = delete;

    std::unique_ptr<TextLayout> layOut(const std::string& text, const TextStyle& style) override {
        awaitFonts();
        return std::make_unique<PangoTextLayout>(context_.get(), text, style);
    }

private:
    // Waits once, for the handle is null afterwards and later calls return at once. It is null
    // from the start if the thread could not be made; the first layout then finds the fonts
    // itself.
    void awaitFonts() {
        if (finding_)
            SDL_WaitThread(std::exchange(finding_, nullptr), nullptr);
    }

    SDL_Thread* finding_;
    ContextOnDemand context_;
};

} // namespace

std::unique_ptr<Typesetter> makeTypesetter() {
    return std::make_unique<PangoTypesetter>();
}

} // namespace platform
