#pragma once

#include "engine/core/scope.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillo {
class Demo;
}

namespace quillo::pitchy {

class Island;
class Pitchy;
class Singer;

/// The tutorial hints of a level: the hand that drags a ghost from a character to its island, and the
/// spotlight that leads from one character to the next. Its callbacks run in the level's scope.
class PitchyHints {
public:
    /// `demo` is the game's tapping hand, made after the game; `setRunning` switches the level's input.
    PitchyHints(const Pitchy& game, engine::Scope& levelScope, const std::unique_ptr<Demo>& demo,
                std::function<void(bool)> setRunning);

    /// Makes the hand and the spotlight in `handLayer`, and a ghost of each skin in `ghostLayer`.
    void create(engine::Group& handLayer, engine::Group& ghostLayer,
                const std::vector<std::string>& ghostSkins);
    void release();
    /// For a new game: no hint chosen, none running.
    void reset();
    /// Forgets the level's hint: for a new game, and when a level stops.
    void forget();
    void setHand(Singer& character, Island& island);
    void setHandDelay(int delay) { handDelay_ = delay; }
    /// Ends the level's hints, and what is left of their timers.
    void stop();

    void startDemo();
    void startHand();
    void showHand(Singer& character, Island& island);
    void hideHand();
    void cancelDemo();
    void showSpotlight(Singer& character);
    void moveSpotlight(Singer& character);
    void continueSpotlight();
    /// The spotlighted character was tapped: the spotlight moves on after a while.
    void continueSpotlightSoon();
    void hideSpotlight(bool atOnce);

    bool isSpotlightActive() const { return spotlightActive_; }
    void setSpotlightActive(bool active) { spotlightActive_ = active; }
    engine::Node* spotlight() const { return spotlight_.get(); }
    engine::Image* handImage() const { return handImage_.get(); }

private:
    void createGhosts(engine::Group& layer, const std::vector<std::string>& skins);
    void createSpotlight(engine::Group& layer);
    engine::Vec2 spotlightPoint(const Singer& character) const;
    engine::Image* ghostOf(const Singer& character) const;
    /// The hand and the ghosts of the singers that it drags, those that stand.
    std::vector<engine::Image*> handImages() const;

    const Pitchy& game_;
    engine::Scope& levelScope_;
    const std::unique_ptr<Demo>& demo_;
    std::function<void(bool)> setRunning_;

    engine::Handle<engine::Image> handImage_;
    std::map<std::string, engine::Handle<engine::Image>, std::less<>> ghosts_;
    engine::Handle<engine::Group> spotlight_;
    engine::Handle<Singer> handCharacter_;
    engine::Handle<Island> handSocket_;
    int handDelay_ = 0;
    bool handEnabled_ = false;
    engine::Ticket handDelayTimer_;
    engine::Ticket handRepeatTimer_;
    bool spotlightActive_ = false;
    std::size_t spotlightStep_ = 0;
    engine::Ticket spotlightTimer_;
};

} // namespace quillo::pitchy
