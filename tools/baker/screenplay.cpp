/*
 * Reads and checks a film's settings. Numbers, names and unknown keys are checked while the JSON
 * is walked, and the whole walk runs inside `blaming`, so a failure names film.json.
 */
#include "baker/screenplay.hpp"

#include "engine/core/json_field.hpp"

namespace baker {

namespace {

using engine::JsonField;

int evenPixels(const JsonField& field) {
    const double pixels = field.number(2, 4096);
    // 640 passes and 641 is refused.
    if (std::fmod(pixels, 2) != 0)
        field.refuse("expected an even number, since a film stores colour for pixels in pairs");
    return static_cast<int>(pixels);
}

Screenplay::Output readOutput(const JsonField& field) {
    field.allowKeys({"file", "size", "view"});
    const Path file = field.get("file").text();
    // "clips/a.mp4" is refused for its folder, "a.mov" for its ending.
    if (file.has_parent_path() || file.extension() != ".mp4")
        field.get("file").refuse("expected a plain name that ends in .mp4");
    const auto size = field.get("size").items(2, 2);
    const auto view = field.get("view").items(4, 4);
    // The view is a corner's x and y, then width and height; sides of at least 1 keep it from
    // being empty.
    return {file,
            {evenPixels(size[0]), evenPixels(size[1])},
            engine::Bounds::at({view[0].number(), view[1].number()},
                               {view[2].number(1, 1e5), view[3].number(1, 1e5)})};
}

} // namespace

Screenplay readScreenplay(Sources& sources, const Path& folder) {
    const Path file = folder / screenplayName;
    return blaming(file, [&] {
        const JsonField film = JsonField::parse(sources.read(file));
        film.allowKeys({"animation", "soundtrack", "fps", "outputs"});
        const auto fps = film.find("fps");
        // The soundtrack's name is resolved against film.json itself, so a bare name means a file
        // beside it. Without "fps" the film runs at 60.
        Screenplay screenplay{.animation = film.get("animation").text(),
                              .soundtrack = resolveName(film.get("soundtrack").text(), file),
                              .framesPerSecond = fps ? static_cast<int>(fps->number(1, 60)) : 60};
        for (const JsonField& output : film.get("outputs").items(1, 8))
            screenplay.outputs.push_back(readOutput(output));
        return screenplay;
    });
}

} // namespace baker
