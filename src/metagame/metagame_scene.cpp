/*
 * Builds the hub from its layout and passes control between the child, the first-visit tour and a
 * game. create fills the layers once; show prepares the world in its first phase and turns the
 * interactions on in the second; hide undoes both. A tap on an entrance runs through tapActivity,
 * the white overlay and activityActivated to the game, whose end comes back through
 * activityDeactivated and closeActivity. Input has two switches, enableInteractions and
 * world.swipeEnabled, and a path that turns both off must see that both come on again.
 */
#include "metagame/metagame_scene.hpp"

#include "application/activity_transition.hpp"
#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "engine/display/image.hpp"
#include "lib/utils/asset_folders.hpp"
#include "metagame/interaction/interaction_factory.hpp"

#include <cmath>

namespace quillo::metagame {
namespace {

using engine::Phase;

const std::string music = assets::soundDir + "metagame/background.mp3";

/// How far from a character a gift may land and still reach it.
constexpr double dropReach = 400;
// The reach is taller above than below: a character at (2400, 800) accepts drops from x 2000 to
// 2800 and from y 150 to 1150.
constexpr double dropAbove = 650;
constexpr double dropBelow = 350;

/// Loads what the world may play, so that no sound is first read in the middle of a swipe.
void preloadSounds(AudioManager& audio) {
    for (const auto& [id, record] : interactionSettings()) {
        const InteractionSounds& sounds = record.sounds;
        for (const std::string* path :
             {&sounds.tap, &sounds.receiveCorrect, &sounds.receiveWrong, &sounds.respondCorrect,
              &sounds.respondWrong, &sounds.cast, &sounds.reel, &sounds.splash})
            if (!path->empty())
                audio.loadSound(*path);
        for (const auto* list : {&sounds.positive, &sounds.negative})
            for (const std::string& path : *list)
                audio.loadSound(path);
    }
}

} // namespace

MetagameModule::MetagameModule(App& app, Activities& activities) : app(app), activities(activities) {}

const MetagameSettings& MetagameModule::settings() {
    if (!settings_) {
        // From a copy, so that building the hub leaves the numbers that the games draw as they were.
        engine::Random random = app.engine.random;
        settings_ = makeMetagameSettings(random);
    }
    return *settings_;
}

// world and gifts are declared ahead of app_ and so are built first; they take module.app because
// app_ is not yet bound at that point.
MetagameScene::MetagameScene(engine::Stage& stage, MetagameModule& module)
    : Scene(stage),
      world(module.settings(), module.app.engine.scheduler),
      gifts(module.app),
      module_(module),
      app_(module.app),
      context_{module.app, module.app.metagameAnalytics, module.nextAudioChannel},
      shownScope_(module.app.engine.scheduler) {}

void MetagameScene::create(const engine::SceneEvent&) {
    // In the next tick, for a frame of the screen in front may fall in this one.
    scope().after(engine::Duration{1}, [this] { preloadSounds(app_.audioManager); });
    metaGroup_ = add<engine::Group>();
    metaGroup_->add<engine::Group>().name = "metagameView";
    for (const LayerSettings& layer : module_.settings().layers)
        createLayer(layer);
    // Waits until all layers exist, because an interaction may name a partner that comes later in
    // the layout, as finn names henn.
    linkPartners();
    activityGroup_ = add<engine::Group>();

    scope().on(world.swiped, [this] { app_.metagameAnalytics.swipe(); });
    scope().on(stage().touches().unclaimed, [this](const engine::Touch& touch) { world.touch(touch); });
}

void MetagameScene::createLayer(const LayerSettings& settings) {
    WorldLayer& layer = world.createLayer(*metaGroup_, settings.weight);
    for (const LayoutEntry& entry : settings.objects) {
        // The world is split into two halves with coordinates of their own: an entry at halfWidth
        // + 100 goes into half B at x 100.
        const bool inA = entry.x >= 0 && entry.x < halfWidth;
        const LayerHalf& half = inA ? layer.halfA : layer.halfB;
        const engine::Vec2 at{inA ? entry.x : entry.x - halfWidth, entry.y};

        engine::Node* made = nullptr;
        switch (entry.type) {
        case LayoutEntry::Type::image: {
            std::optional<engine::Size> size;
            if (entry.w && entry.h)
                size = engine::Size{*entry.w, *entry.h};
            auto& image = half.unsortedGroup->add<engine::Image>(assets::imgDir + entry.path, size);
            image.anchor = {entry.anchorX, entry.anchorY};
            if (entry.alpha)
                image.alpha = *entry.alpha;
            made = &image;
            break;
        }
        case LayoutEntry::Type::interaction: {
            auto interaction = createInteraction(context_, entry.id, {entry.hitRegions}, *half.unsortedGroup);
            if (!interaction || !interaction->view)
                continue;
            // startMoving picks its half by the sorted group that holds the view, so a traveller
            // must be moved there and placed before that call.
            if (interaction->travels())
                half.sortedGroup->insert(*interaction->view);
            interaction->instance = entry.instance;
            interaction->otherInstance = entry.otherInstance;
            made = interaction->view.get();
            made->moveTo(at);
            made->xScale = entry.xScale;
            made->yScale = entry.yScale;
            if (interaction->travels())
                interaction->startMoving(layer, halfWidth);
            // A plain pointer is enough: interactions owns the object, and moving the unique_ptr
            // into it leaves the object's address unchanged.
            if (interaction->updates())
                updatableInteractions.push_back(interaction.get());
            if (!entry.activity.empty())
                interaction->onActivated = [this, activity = entry.activity] { tapActivity(activity); };
            interactions.push_back(std::move(interaction));
            continue;
        }
        case LayoutEntry::Type::object:
            made = gifts.create(entry.id, *half.unsortedGroup, at).view.get();
            break;
        }
        if (made) {
            made->moveTo(at);
            made->xScale = entry.xScale;
            made->yScale = entry.yScale;
        }
    }
}

void MetagameScene::linkPartners() {
    for (const auto& interaction : interactions) {
        // An empty name must be skipped, or it would match every interaction that has no instance.
        // Where several share a name, the last one wins; where none has it, other is left alone.
        if (interaction->otherInstance.empty())
            continue;
        for (const auto& candidate : interactions)
            if (candidate->instance == interaction->otherInstance)
                interaction->other = candidate.get();
    }
}

void MetagameScene::show(const engine::SceneEvent& event) {
    const Settings& settings = app_.settings();
    const std::string& hubKey = settings.activityKeys.metagame;
    if (event.phase == Phase::will) {
        const std::string initial =
            settings.metagameInitialSnapPointOverride.value_or(module_.settings().initialSnapPointName);
        // A name without a snap point leaves the view where it was.
        if (const auto index = world.snapPointNamed(initial))
            world.snapTo(*index);
        for (WorldLayer& layer : world.worldLayers)
            world.updateLayerPositioning(layer);
        if (!btnBack_)
            makeBackButton();
        world.swipeEnabled = true;
        // hide cancels this scope, so the connection is made anew at each show and does not pile
        // up over several visits.
        shownScope_.on(gifts.interactionObject,
                       [this](GiftObject& gift, GiftState state) { onInteractionObject(gift, state); });
        enableInteractionAnimation(true);
        app_.metagameAnalytics.start();
        return;
    }

    app_.audioManager.playMusic(music);
    app_.appController.forwardAction({.targetScene = sceneNames::metagame});
    enableInteractions(true);
    // Sets the clock for the tour: otherwise its first step would count the time since the last
    // frame seen, perhaps on an earlier visit.
    lastFrameTime_ = app_.engine.scheduler.now();

    const auto launch = event.paramsAs<MetagameParams>().launchActivity;
    const bool opensActivity = launch && *launch != "metagame";
    AppSaveData& saveData = app_.appDelegate.appSaveData;
    // A child who came for a game gets the tour on the next visit, not beneath the game.
    if (!opensActivity && saveData.getCurrentActivityLevel(hubKey) == 1 &&
        !settings.disableMetagameAutoScrolling) {
        // Has to follow enableInteractions(true) above, since the tour turns the interactions off
        // again.
        startAutoScrolling();
        // Stored as the tour starts, so one cut short by hide is not repeated.
        saveData.setCurrentActivityLevel(hubKey, 2);
        tour_ = scope().on(app_.engine.scheduler.enterFrame,
                           [this](const engine::Frame& frame) { onFrame(frame); });
    }
    if (opensActivity)
        tapActivity(*launch);
}

void MetagameScene::hide(const engine::SceneEvent& event) {
    // The animations run on until the hub has gone; everything else stops in the phase before.
    if (event.phase == Phase::did) {
        enableInteractionAnimation(false);
        return;
    }
    shownScope_.cancelAll();
    world.swipeEnabled = false;
    world.stop();
    enableInteractions(false);
    gifts.releaseAll();
    // With a game open, activityActivated has reported the leave already. The flag must be read
    // before closeActivity below clears it.
    if (!activityRunning_)
        app_.metagameAnalytics.leave();

    // Nothing may sound or take touches behind the next screen, and the hub must work when it comes back.
    pendingActivity_.cancel();
    thoughtBubbleTimer_.cancel();
    // A tour cut short never reaches endTour, so its state is put back here; input stays off until
    // the next show.
    if (autoScrolling) {
        tour_.cancel();
        autoScrolling = false;
        scrollSpeed = 0;
        if (btnBack_)
            btnBack_->isVisible = true;
    }
    if (activityRunning_)
        closeActivity();
}

void MetagameScene::makeBackButton() {
    auto& button =
        metaGroup_->add<engine::Image>(assets::imgDir + "backButtonMeta.png", engine::Size{100, 100});
    button.name = "btnBack";
    button.moveTo({100, 100});
    app_.ui.positionRelative(button, {.left = true});
    button.scope().on(button.touch, [this](const engine::Touch& touch) {
        if (touch.phase == engine::TouchPhase::ended)
            app_.appController.backAction({});
    });
    btnBack_ = button;
}

void MetagameScene::enableInteractions(bool enabled) {
    for (const auto& interaction : interactions)
        interaction->enable(enabled);
    enableInteractionUpdates(enabled);
    interactionsEnabled = enabled;
    gifts.enable(enabled);
}

void MetagameScene::enableInteractionUpdates(bool enabled) {
    // Cancelling first keeps a repeated enable from leaving two timers running.
    updateInteractionTimer_.cancel();
    if (enabled)
        updateInteractionTimer_ = scope().every(updatePeriod, [this] { updateInteractions(); });
}

void MetagameScene::updateInteractions() {
    for (Interaction* interaction : updatableInteractions)
        interaction->update();
}

void MetagameScene::enableInteractionAnimation(bool enabled) {
    for (const auto& interaction : interactions)
        interaction->enableAnimation(enabled);
}

// Only prepares the tour; show connects onFrame. scrollSpeed needs no reset, being zero at first
// and put back to zero by onFrame and by hide.
void MetagameScene::startAutoScrolling() {
    autoScrolling = true;
    braking = false;
    autoScrollDistance = 0;
    enableInteractions(false);
    world.swipeEnabled = false;
    if (btnBack_)
        btnBack_->isVisible = false;
}

// Integrates speed and distance, both negative. From rest, at 200 units a second each second, the
// view has gone 6300 units after about 7.9 seconds, at a speed near 1587 and so just under the
// limit of 1600; braking then takes about as far again, some 12600 units in all.
void MetagameScene::onFrame(const engine::Frame& frame) {
    app_.engine.scheduler.requestFrame();
    const double dt = std::chrono::duration<double>(frame.time - lastFrameTime_).count();
    lastFrameTime_ = frame.time;
    if (!braking && autoScrollDistance < -brakingDistance)
        braking = true;
    if (braking) {
        // The step may overshoot: from -2 with a dt of 0.016 the speed becomes 1.2, is set to 0,
        // and the tour ends in this frame.
        if (scrollSpeed < 0)
            scrollSpeed += tourAcceleration * dt;
        if (scrollSpeed >= 0) {
            scrollSpeed = 0;
            return endTour();
        }
    } else if (scrollSpeed > -tourSpeedLimit) {
        scrollSpeed = std::max(scrollSpeed - tourAcceleration * dt, -tourSpeedLimit);
    }
    if (std::abs(scrollSpeed) > 1) {
        const double step = scrollSpeed * dt;
        autoScrollDistance += step;
        world.scroll(step);
    }
}

void MetagameScene::endTour() {
    autoScrolling = false;
    tour_.cancel();
    enableInteractions(true);
    world.swipeEnabled = true;
    if (btnBack_)
        btnBack_->isVisible = true;
}

// Input goes off at once, so nothing else can be tapped during the delay. Loading comes before the
// overlay, so an unknown key leaves the hub on the screen and only has to turn input on again.
void MetagameScene::tapActivity(const std::string& activityKey) {
    enableInteractions(false);
    world.swipeEnabled = false;
    pendingActivity_.cancel(); // One game on its way at a time.
    pendingActivity_ = scope().after(activityDelay, [this, activityKey] {
        Activity* const next = module_.activities.load(activityKey);
        if (!next) {
            app_.engine.diagnostics.problem.emit("There is no activity " + activityKey);
            enableInteractions(true);
            world.swipeEnabled = true;
            return;
        }
        // The white may end after the hub was left, and a game must never start behind another screen.
        const auto open = shownScope_.guard([this, next] {
            // The hub cleans up only the game it knows: one that runs still must go before the next comes.
            if (activityRunning_)
                closeActivity();
            currentGame_ = next;
            // Sets activityRunning_ ahead of main; otherwise activityDeactivated would ignore a
            // game that ends within main.
            activityActivated();
            activityGroup_->isVisible = true;
            currentGame_->main(*activityGroup_, scope().guard([this] { activityDeactivated(); }));
        });
        app_.appController.forwardAction({.showOverlay = sceneNames::popActivityTransition,
                                          .params = PopActivityTransitionParams{.switchCallback = open}});
    });
}

void MetagameScene::activityActivated() {
    app_.metagameAnalytics.leave();
    metaGroup_->isVisible = false;
    app_.engine.stage.pictures().rest(*metaGroup_); // The game covers the whole world.
    enableInteractionAnimation(false);
    activityRunning_ = true;
}

void MetagameScene::activityDeactivated() {
    if (!activityRunning_)
        return;
    app_.metagameAnalytics.start();
    app_.appController.forwardAction(
        {.showOverlay = sceneNames::popActivityTransition,
         // Once the hub was left, its hiding closed the game; input is for the next visit to turn on.
         .params = PopActivityTransitionParams{.switchCallback = shownScope_.guard([this] {
             // The flag falls only in closeActivity, so a game that reports its end twice gets
             // here twice; the second time there is nothing to close.
             if (activityRunning_)
                 closeActivity();
             enableInteractions(true);
             world.swipeEnabled = true;
         })}});
    app_.audioManager.playMusic(music);
    enableInteractionAnimation(true);
}

/// Shows the world again, takes the activity off the display and lets it clean up.
void MetagameScene::closeActivity() {
    // Cleared first, so that a game that reports its end while it is taken down is ignored.
    // currentGame_ keeps pointing at the last game.
    activityRunning_ = false;
    // The game's textures go before the world's come back, so that the two are never held at once; its
    // objects themselves go only at the end of the tick.
    activityGroup_->isVisible = false;
    app_.engine.stage.pictures().rest(*activityGroup_);
    activityGroup_->clear();
    if (currentGame_)
        currentGame_->cleanUp();
    metaGroup_->isVisible = true;
    app_.engine.stage.pictures().wake(*metaGroup_);
}

void MetagameScene::onInteractionObject(GiftObject& gift, GiftState state) {
    if (!interactionsEnabled)
        return;
    if (state == GiftState::pickedUp) {
        world.swipeEnabled = false;
        heldObjectId_ = gift.id;
        // A second pick-up does not restart the wait, and a missed drop does not end it; the
        // bubble goes by heldObjectId_ when the timer fires, and so by the latest gift.
        if (!thoughtBubbleTimer_.active())
            thoughtBubbleTimer_ = scope().after(thoughtBubbleDelay, [this] { showThoughtBubble(); });
        return;
    }

    world.swipeEnabled = true;
    const engine::Vec2 at = gift.view ? gift.view->position() : engine::Vec2{};
    Interaction* nearest = nullptr;
    double best = INFINITY;
    // The nearest is found first, by straight distance, and it alone is tested for reach; on a tie
    // the earlier interaction stays.
    for (const auto& interaction : interactions) {
        if (!interaction->takesGifts() || !interaction->view)
            continue;
        const engine::Vec2 position = interaction->view->position();
        const double distance = std::hypot(position.x - at.x, position.y - at.y);
        if (distance < best) {
            best = distance;
            nearest = interaction.get();
        }
    }
    if (nearest) {
        const engine::Vec2 centre = nearest->view->position();
        if (at.x >= centre.x - dropReach && at.x <= centre.x + dropReach && at.y >= centre.y - dropAbove &&
            at.y <= centre.y + dropBelow) {
            nearest->give(gift);
            hideThoughtBubbles();
            return;
        }
    }
    gift.putBack();
    app_.metagameAnalytics.drag(gift.id);
}

void MetagameScene::showThoughtBubble() {
    // Emptied so that the next pick-up can start the wait again.
    thoughtBubbleTimer_ = {};
    for (const auto& interaction : interactions)
        if (interaction->takesGifts() && interaction->objectId() == heldObjectId_)
            interaction->showThoughtBubble();
}

void MetagameScene::hideThoughtBubbles() {
    // A bubble still waiting must not appear after the gift was given.
    thoughtBubbleTimer_.cancel();
    for (const auto& interaction : interactions)
        if (interaction->takesGifts())
            interaction->hideThoughtBubble();
}

void defineMetagame(MetagameModule& module) {
    // Holds the module by reference, so the module must outlive the scene definition. Scenes made
    // here one after another share its settings.
    module.app.engine.scenes.define(sceneNames::metagame, [&module](engine::Group& layer) -> engine::Scene& {
        return layer.add<MetagameScene>(module);
    });
}

} // namespace quillo::metagame
