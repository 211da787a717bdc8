#pragma once

#include "engine/display/image.hpp"

#include <memory>
#include <vector>

namespace quillo {
class App;
}

namespace quillo::metagame {

class GiftObjects;

enum class GiftState { pickedUp, dropped };

/// A thing in the sand that the child can drag to a character. At home, held by one touch, flying home, or
/// given: hidden beside its character until that one hands it back or sends it home.
class GiftObject {
public:
    static constexpr double heldScale = 1.4;
    static constexpr engine::Duration growTime{100};
    static constexpr engine::Duration flightTime{200};
    static constexpr double wiggleAngle = 5;
    static constexpr double wiggleHeight = 70;
    static constexpr engine::Duration wiggleStep{300};

    GiftObject(GiftObjects& owner, std::string id, engine::Image& view, engine::Vec2 home);

    const std::string id;
    std::optional<engine::TouchId> touchId;
    bool highlightingEnabled = true; ///< False while any gift is held.
    engine::Handle<engine::Image> view;
    const engine::Vec2 home; ///< In the coordinates of the view's group.

    /// Wiggles, unless it is held, hidden, or any gift is held.
    void attemptHighlight();
    void allowVisibility(bool flag);
    /// Takes it into that finger at a content point, and tells of it. Nothing while it is hidden.
    void pickUp(engine::TouchId touch, engine::Vec2 at);
    /// To a content point.
    void move(engine::Vec2 at);
    void putBack();
    /// Into a character's hands: it forgets its touch and hides where it is.
    void give();

private:
    void highlight();

    GiftObjects& owner_;
};

/// Every gift of the hub, with the one touch listener that moves them and the wiggles that call the eye.
class GiftObjects {
public:
    static constexpr engine::Duration highlightStagger{2500};
    static constexpr engine::Duration highlightPeriod{5000};

    explicit GiftObjects(App& app);

    /// Tells of every pick-up and drop. The gifts have changed their wiggling before anyone hears it.
    engine::Signal<GiftObject&, GiftState> interactionObject;

    /// A gift with its picture in `parent` at a home position of that group. The n-th made first wiggles
    /// (n - 1) × 2.5 s later, then every 5 s.
    GiftObject& create(const std::string& id, engine::Group& parent, engine::Vec2 position);

    /// While off, touches neither take nor move gifts.
    void enable(bool flag) { enabled_ = flag; }

    /// Sends home every gift that a finger holds, without a word: for when the hub goes while one is held.
    void releaseAll();
    bool enabled() const { return enabled_; }

    const std::vector<std::unique_ptr<GiftObject>>& objects() const { return objects_; }

private:
    friend class GiftObject;

    void onTouch(const engine::Touch& touch);
    void announce(GiftObject& gift, GiftState state);

    App& app_;
    std::vector<std::unique_ptr<GiftObject>> objects_;
    bool enabled_ = true;
    engine::Scope scope_;
};

} // namespace quillo::metagame
