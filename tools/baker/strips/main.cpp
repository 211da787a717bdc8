/*
 * Draws strips for one rig chosen on the command line. A film is drawn straight from its art; for
 * another rig, changed art is baked first and the result read back from its atlas. Both ways end
 * in writeStrips, which picks the skin and the animations and writes one picture for each
 * animation. Exceptions reach the handler around main, which prints them and returns 1.
 */
#include "baker/screenplay.hpp"
#include "baker/strips.hpp"
#include "baker/workshop.hpp"

namespace {

using namespace baker;

struct Request {
    std::string rig;
    std::string skin;
    std::vector<std::string> animations;
    int frames = 12;
    Path out = QUILLO_STRIPS;
};

void writeStrips(const Request& request, Puppet puppet, const std::vector<engine::Bounds>& views = {}) {
    std::string title = request.rig;
    if (!request.skin.empty()) {
        // Must happen before the puppet moves into Strips, which measures it at once.
        puppet.wear(request.skin);
        title += "-" + request.skin;
    }
    // Copies, since the puppet that owns the originals is moved away below. An unknown name throws
    // here, before a picture is written.
    std::vector<engine::Animation> animations;
    for (const std::string& name : request.animations)
        animations.push_back(puppet.animation(name));
    if (animations.empty())
        animations = puppet.data().animations;
    // A rig without animations still gets a sheet, of its setup pose.
    if (animations.empty())
        animations.push_back({.name = "setup"});

    Strips strips(std::move(puppet), title, request.frames, views);
    for (const engine::Animation& animation : animations) {
        const Path file = request.out / (title + "-" + animation.name + ".png");
        writeFile(file, strips.draw(animation).png());
        std::cout << file.string() << '\n';
    }
}

/// A film has no atlas, and encoding it first would only keep the artist waiting.
void writeFilmStrips(const Request& request, const Path& art, const Path& folder) {
    Sources sources(art);
    std::vector<engine::Bounds> views;
    for (const Screenplay::Output& output : readScreenplay(sources, folder).outputs)
        views.push_back(output.view);
    writeStrips(request, Puppet(drawRig(sources, folder, 0.5)), views);
}

} // namespace

int main(int argc, char** argv) try {
    CLI::App app("Bakes what has changed, then draws a rig's animations as strips of frames.");
    Request request;
    app.add_option("rig", request.rig, "The name of a folder in art/spines or art/videos")->required();
    app.add_option("--skin", request.skin, "The skin to wear");
    app.add_option("--animation", request.animations, "Draw only these");
    app.add_option("--frames", request.frames, "How many to a strip")
        ->check(CLI::Range(1, 60))
        ->capture_default_str();
    app.add_option("--out", request.out, "Where the pictures go")->capture_default_str();
    Workshop workshop(app);
    // Returns from main by itself, for --help as well as for faulty arguments.
    CLI11_PARSE(app, argc, argv);

    // The presence of film.json decides, so a film wins over a spine of the same name.
    if (const Path film = "videos" / Path(request.rig); exists(workshop.art / film / screenplayName))
        writeFilmStrips(request, workshop.art, film);
    else if (workshop.bakeAndReport())
        writeStrips(request, Puppet(loadBakedRig(workshop.assets / "spines" / request.rig)));
    else
        return 1;
    return 0;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
