#pragma once

#include "engine/core/input.hpp"
#include "engine/display/group.hpp"
#include "engine/display/handle.hpp"
#include "metagame/world_layer.hpp"

#include <optional>
#include <vector>

namespace quillo {
class App;
class MetagameAnalyticsInterceptor;
} // namespace quillo

namespace quillo::metagame {

class GiftObject;

/// A rectangle that takes touches for an interaction, centred on (x, y) of the group that holds it.
struct HitRegion {
    double x = 0;
    double y = 0;
    double width = 100;
    double height = 100;
};

/// What every interaction works with. It all outlives the hub.
struct InteractionContext {
    App& app;
    MetagameAnalyticsInterceptor& analytics;
    int& nextAudioChannel; ///< The characters' own channels, from 5, never given twice in a run.
};

/// A tappable thing of the hub world. It owns one display object, `view`, which the hub places.
class Interaction {
public:
    /// A touch that ends this far or nearer to the side of where it began is a tap.
    static constexpr double tapTolerance = 85;

    Interaction(const InteractionContext& context, double framedWidth = 0)
        : framedWidth(framedWidth), context(context) {}
    virtual ~Interaction() = default;
    Interaction(const Interaction&) = delete;
    Interaction& operator=(const Interaction&) = delete;

    bool enabled = true;
    double framedWidth; ///< The margin of the framing test; 0 frames everything.
    engine::Handle<engine::Node> view;

    // Set by the hub.
    std::string instance;
    std::string otherInstance;
    Interaction* other =
        nullptr; ///< The partner: the interaction whose `instance` is this one's `otherInstance`.
    engine::Callback onActivated; ///< Opens the activity of an entrance.

    void enable(bool flag) { enabled = flag; }
    virtual void enableAnimation(bool) {}

    /// Every hit region hands its touches here.
    virtual void onTouch(const engine::Touch&) {}

    /// The horizontal tap-versus-drag test; vertical movement does not count.
    static bool isValidTouch(const engine::Touch* touch);

    /// A touch that ends on the interaction while it is enabled, and that passes the drag test when asked to.
    bool isTap(const engine::Touch& touch, bool dragTest = true) const {
        return touch.phase == engine::TouchPhase::ended && enabled && (!dragTest || isValidTouch(&touch));
    }

    /// Opens the activity of an entrance; nothing for the others.
    void openActivity() const {
        if (onActivated)
            onActivated();
    }

    /// Whether the view's origin lies at least `framedWidth` inside both edges of the content area.
    bool isFramedOnScreen() const;

    /// Adds a region of "transparent.png" for each entry, which hands its touches to `onTouch` and claims
    /// none.
    void createHitRegions(engine::Group& group, const std::vector<HitRegion>& regions);

    // What some kinds offer; the others leave these be.

    /// A traveller drifts across its layer without end, once it is started.
    virtual bool travels() const { return false; }
    virtual void startMoving(WorldLayer&, double) {}

    /// Those that update are asked to every 100 ms while the hub's interactions are on.
    virtual bool updates() const { return false; }
    virtual void update() {}

    /// A character that wants a gift.
    virtual bool takesGifts() const { return false; }
    virtual void give(GiftObject&) {}
    virtual const std::string& objectId() const;
    virtual void showThoughtBubble() {}
    virtual void hideThoughtBubble() {}

protected:
    InteractionContext context;
};

} // namespace quillo::metagame
