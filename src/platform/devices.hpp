#pragma once

#include "engine/ports/ports.hpp"
#include "platform/av_library.hpp"
#include "platform/http_library.hpp"
#include "platform/litehtml_renderer.hpp"
#include "platform/mixer_audio.hpp"
#include "platform/pango_typesetter.hpp"
#include "platform/sdl_image_files.hpp"
#include "platform/window.hpp"

namespace platform {

/// The real devices, the same for players and for tests. They must outlive the engine that uses them.
struct Devices {
    Devices(const WindowOptions& options, Speakers speakers)
        : window(withFonts(options)), audio(makeAudio(speakers)) {}

    engine::Ports ports(engine::System& system) {
        return {window.renderer(), *images, *typesetter, *audio, *films, *http, system, *html};
    }

    /// Made first, before any picture or sound.
    struct LargeBlocksApart {
        LargeBlocksApart();
    } largeBlocksApart;

    /// Made once the window stands, so that the fonts are found while its renderer is made: any sooner,
    /// and finding them would hold up the window's own libraries.
    std::unique_ptr<engine::Typesetter> typesetter;
    Window window;
    std::unique_ptr<engine::ImageFiles> images = makeImageFiles();
    std::unique_ptr<engine::Audio> audio;
    std::unique_ptr<engine::FilmFiles> films = makeFilmFiles();
    std::unique_ptr<HttpLibrary> http = makeHttp();
    std::unique_ptr<engine::HtmlRenderer> html = makeHtmlRenderer();

private:
    WindowOptions withFonts(WindowOptions options) {
        options.opened = [this, then = std::move(options.opened)] {
            typesetter = makeTypesetter();
            if (then)
                then();
        };
        return options;
    }
};

} // namespace platform
