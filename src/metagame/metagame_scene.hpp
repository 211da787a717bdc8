#pragma once

#include "activities/common/activity.hpp"
#include "engine/scene/scene.hpp"
#include "metagame/interaction/gift_objects.hpp"
#include "metagame/world.hpp"

namespace quillo {
class App;
}

namespace quillo::metagame {

/// What the hub keeps for the run of the app, whatever happens to its scene.
struct MetagameModule {
    MetagameModule(App& app, Activities& activities);

    App& app;
    Activities& activities;
    int nextAudioChannel = 5;

    /// The world's layout, made at its first use, once the start-up has seeded the random numbers; it
    /// holds until the app starts again.
    const MetagameSettings& settings();

private:
    std::optional<MetagameSettings> settings_;
};

/// The hub: the world, its back button and its interactions; the first-visit tour; the activities that it
/// opens inside itself, behind the white overlay; and the gifts that the child brings to the characters.
class MetagameScene : public engine::Scene {
public:
    static constexpr double tourAcceleration = 200; ///< Units a second, each second.
    static constexpr double tourSpeedLimit = 1600;
    static constexpr double brakingDistance = 6300;
    static constexpr engine::Duration updatePeriod{100};
    static constexpr engine::Duration activityDelay{500};
    static constexpr engine::Duration thoughtBubbleDelay{5000};

    MetagameScene(engine::Stage& stage, MetagameModule& module);

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;

    World world;
    std::vector<std::unique_ptr<Interaction>> interactions;
    std::vector<Interaction*> updatableInteractions;
    GiftObjects gifts;

    bool interactionsEnabled = true;
    bool autoScrolling = false;
    bool braking = false;
    double scrollSpeed = 0;        ///< Units a second; negative brings in what lies to the right.
    double autoScrollDistance = 0; ///< Along the tour so far.

    void tapActivity(const std::string& activityKey);
    void enableInteractions(bool enabled);
    void enableInteractionUpdates(bool enabled);
    void enableInteractionAnimation(bool enabled);
    void updateInteractions();
    void startAutoScrolling();

    engine::Group& metaGroup() const { return *metaGroup_; }
    engine::Node* backButton() const { return btnBack_.get(); }
    Activity* currentGame() const { return currentGame_; }

private:
    void createLayer(const LayerSettings& settings);
    void linkPartners();
    void makeBackButton();
    void onFrame(const engine::Frame& frame);
    void endTour();
    void activityActivated();
    void activityDeactivated();
    void closeActivity();
    void onInteractionObject(GiftObject& gift, GiftState state);
    void showThoughtBubble();
    void hideThoughtBubbles();

    MetagameModule& module_;
    App& app_;
    InteractionContext context_;
    engine::Handle<engine::Group> metaGroup_;
    engine::Handle<engine::Group> activityGroup_;
    engine::Handle<engine::Node> btnBack_;
    Activity* currentGame_ = nullptr;
    bool activityRunning_ = false;
    std::string heldObjectId_;
    engine::Duration lastFrameTime_{};
    engine::Ticket tour_;
    engine::Ticket updateInteractionTimer_;
    engine::Ticket thoughtBubbleTimer_;
    engine::Ticket pendingActivity_;
    engine::Scope shownScope_; ///< What lasts while the hub is shown.
};

/// Defines the hub scene.
void defineMetagame(MetagameModule& module);

} // namespace quillo::metagame
