/*
 * Turns an animated puppet and its soundtrack into one MP4 for each output the screenplay lists.
 * The script is read, the music recorded and a puppet drawn for each output in turn, and the films
 * are then shot in parallel. Each shoot poses and draws one picture after another and feeds the
 * raw pixels to its own ffmpeg process, which reads the sound from a memory file.
 */
#include "baker/ffmpeg.hpp"
#include "baker/puppet.hpp"
#include "baker/recipes.hpp"
#include "baker/screenplay.hpp"
#include "baker/take.hpp"

#include <future>

namespace baker {

namespace {

using Output = Screenplay::Output;

// A view 20 units wide on 1000 pixels gives 50 pixels per unit.
engine::Vec2 pixelsPerUnit(const Output& output) {
    return {output.size.width / output.view.width(), output.size.height / output.view.height()};
}

/// Silence at the start is kept here, because the music is timed to the pictures.
Samples fitSoundtrack(Take take, double seconds) {
    // Cuts the music or pads it with silence to the film's length. This precedes the fade, so that
    // the fade falls on the film's own ends. `take` is a copy, which leaves the shared music
    // unchanged for the other shoots.
    take.samples.resize(framesIn(seconds));
    fadeEnds(take.samples, 0.002, 0.25);
    level(take);
    return take.samples;
}

Command encoder(const MemoryFile& sound, engine::PixelSize size, int framesPerSecond,
                const MemoryFile& film) {
    const std::string frame = std::to_string(size.width) + "x" + std::to_string(size.height);
    // The sound is the first input and the pictures, from standard input, the second. Raw pictures
    // have no header, so their format, size and rate must stand before their "-i".
    return ffmpegReading(sound) +
           Command{"-f", "rawvideo", "-pix_fmt", "rgb32", "-s", frame, "-r", std::to_string(framesPerSecond),
                   "-i", "-"} +
           // Unless told, ffmpeg converts by BT.601, whatever the tags say.
           Command{"-vf", "scale=out_color_matrix=bt709:out_range=tv:flags=accurate_rnd+full_chroma_int,"
                          "format=yuv420p"} +
           Command{"-colorspace", "bt709", "-color_primaries", "bt709",
                   "-color_trc",  "bt709", "-color_range",     "tv"} +
           // The number of threads shapes the bytes, so it must not depend on the machine.
           Command{"-c:v",      "libx264", "-preset", "faster",   "-tune",
                   "animation", "-crf",    "17",      "-threads", "4"} +
           Command{"-c:a", "aac", "-b:a", "160k", "-movflags", "+faststart"} + writing("mp4", film);
}

void drawFrame(Image& frame, const Puppet& puppet, const Output& output) {
    const Canvas canvas = frame.canvas();
    cairo_set_source_rgb(canvas.get(), 1, 1, 1);
    // Covers the previous picture, as one image serves for all frames.
    cairo_paint(canvas.get());
    cairo_scale(canvas.get(), pixelsPerUnit(output).x, pixelsPerUnit(output).y);
    // Follows the scale, so the shift is in view units. With a view from -10 to 10 on 1000 pixels,
    // x = -10 lands on pixel 0 and x = 10 on pixel 1000.
    cairo_translate(canvas.get(), -output.view.xMin, -output.view.yMin);
    puppet.draw(canvas.get());
}

std::string shoot(Puppet puppet, const Take& music, const Screenplay& screenplay, const Output& output) {
    const engine::Animation& animation = puppet.animation(screenplay.animation);
    const engine::Seconds step(1.0 / screenplay.framesPerSecond);
    // An animation of 2.5 seconds at 30 frames per second takes 75 frames; one too short for a
    // single frame still gets one.
    const long frames = std::max(1L, std::lround(animation.duration / step));

    // The sound is fitted to the rounded number of frames, not to the animation's own duration, so
    // that both streams end together.
    const MemoryFile sound(bytesOf(fitSoundtrack(music, frames * step.count()))), film;
    Process ffmpeg(encoder(sound, output.size, screenplay.framesPerSecond, film));
    Image frame(output.size);
    for (long i = 0; i < frames; ++i) {
        puppet.pose(animation, i * step);
        drawFrame(frame, puppet, output);
        ffmpeg.feed({reinterpret_cast<const char*>(frame.pixels().data()), frame.pixels().size_bytes()});
    }
    // The film is complete only after ffmpeg has finished, so its content is read after this.
    ffmpeg.finish();
    return film.content();
}

} // namespace

Products bakeFilm(Sources& sources, const Path& folder) {
    const Screenplay screenplay = readScreenplay(sources, folder);
    return blaming(folder / screenplayName, [&] {
        const Take music = record(sources, screenplay.soundtrack);
        // Declared after `music`: if an error leaves this block early, the futures wait for their
        // tasks before the music they refer to is destroyed.
        std::vector<std::future<Product>> shoots;
        for (const Output& output : screenplay.outputs) {
            // Parts drawn at the size at which they show are both sharpest and quickest to place.
            Puppet puppet(drawRig(sources, folder, pixelsPerUnit(output).x));
            // Each task owns its puppet, because posing changes it. Music, screenplay and output
            // are shared by reference and only read. `sources` stays on this thread.
            shoots.push_back(std::async(std::launch::async, [&, puppet = std::move(puppet)]() mutable {
                return Product{"/../" + output.file, shoot(std::move(puppet), music, screenplay, output)};
            }));
        }
        Products films;
        // Collects in the screenplay's order, whichever film is done first; `get` rethrows a
        // shoot's error here, inside `blaming`.
        for (auto& film : shoots)
            films.push_back(film.get());
        return films;
    });
}

} // namespace baker
