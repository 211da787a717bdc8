#pragma once

#include "engine/display/node.hpp"
#include "engine/ports/audio.hpp"
#include "engine/ports/film.hpp"
#include "engine/ports/renderer.hpp"

namespace engine {

/// Shows a film, which waits on its first picture until it is played and stays on its last. A missing or
/// broken file is reported, and never ends.
class Video : public Node {
public:
    enum class Fit {
        stretch,
        cover, ///< Keeps the film's proportions, and crops around its middle.
    };

    Video(Stage& stage, const std::string& resourceName, Size size, Fit fit = Fit::stretch);
    ~Video() override { pause(); }

    Size size;
    Fit fit;
    Signal<> ended;

    /// Goes on from where it was paused, on the engine's clock.
    void play();
    void pause();
    bool isPlaying() const { return playing_.active(); }

    Bounds localBounds() const override { return anchored(size); }

private:
    void draw(Painter& painter, const Placement& placement) override;
    void onRemoved() override;

    void load();
    void advanceTo(Duration position);
    bool showDuePicture(); /// True when it showed a new picture.
    void giveUp(const std::exception& error);
    Bounds source() const;

    std::filesystem::path file_;
    std::unique_ptr<Film> film_; ///< Null once there is nothing more to play.
    std::unique_ptr<Texture> picture_;
    std::shared_ptr<Sound> sound_;
    Duration position_{};
    Ticket playing_;
    std::shared_ptr<bool> sounding_; ///< Whether the voice beside the channels is still ours to stop.
};

} // namespace engine
