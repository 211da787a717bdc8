#include "engine/scene/scene_manager.hpp"

#include "engine/display/stage.hpp"

#include <utility>

namespace engine {
namespace {

constexpr Duration nextTick = 1ms;

/// Lies under a modal overlay and claims whatever that leaves over.
class Shield : public Node {
public:
    explicit Shield(Stage& stage) : Node(stage) { isVisible = false; }

    Bounds localBounds() const override { return Bounds::around(Screen::centre, Screen::widest); }

private:
    void draw(Painter&, const Placement&) override {}
    bool handleTouch(const Touch&) override { return true; }
    bool handleWheel(const Wheel&) override { return true; }
};

// A fade shorter than a frame would only flicker.
bool fades(Effect effect, Duration time) {
    return effect == Effect::fade && time > nextTick;
}

} // namespace

SceneManager::SceneManager(Stage& stage)
    : stage_(stage),
      sceneLayer_(stage.root().add<Group>()),
      shield_(stage.root().add<Shield>()),
      overlayLayer_(stage.root().add<Group>()) {}

void SceneManager::define(const std::string& name, Factory factory) {
    entries_[name].factory = std::move(factory);
}

bool SceneManager::gotoScene(std::string name, std::any params) {
    if (!knows(name))
        return false;
    const std::string from = currentName();
    sceneChanging.emit(from, name);

    const int request = ++sceneRequests_;
    takeDownOverlay();
    // Built before the old scene goes, so that a scene which fails to build leaves that one showing.
    load(name, params);
    if (request == sceneRequests_)
        leaveScene();
    if (request == sceneRequests_) {
        const Handle next = load(name, params); // Again, should the old scene have removed the hidden ones.
        current_ = next;
        next->isVisible = true;
        stage_.pictures().wake(*next);
        sceneArrival_ = next->scope().after(nextTick, [next, params] { next->show({Phase::did, params}); });
        next->show({Phase::will, params});
    }
    sceneChanged.emit(from, name);
    return true;
}

bool SceneManager::showOverlay(std::string name, OverlayOptions options) {
    if (!knows(name) || name == currentName())
        return false;
    if (options.isModal)
        stage_.touches().cancelAll();
    takeDownOverlay();

    Scene& overlay = load(name, options.params);
    overlay_ = overlay;
    overlayLayer_.insert(overlay);
    overlay.isVisible = true;
    shield_.isVisible = options.isModal;

    const auto arrive = [&overlay, did = SceneEvent{Phase::did, options.params, current_}] {
        overlay.show(did);
    };
    if (fades(options.effect, options.time)) {
        overlay.alpha = 0;
        overlayArrival_ =
            overlay.scope().animate(overlay, {.alpha = 1, .time = options.time, .onComplete = arrive});
    } else {
        overlayArrival_ = overlay.scope().after(nextTick, arrive);
    }
    const std::string beneath = currentName();
    overlay.show({Phase::will, options.params, current_});
    overlayShown.emit(name, beneath);
    return true;
}

Scene* SceneManager::loadScene(const std::string& name) {
    return knows(name) ? &load(name, {}, true) : nullptr;
}

bool SceneManager::isLoaded(const std::string& name) const {
    const auto entry = entries_.find(name);
    return entry != entries_.end() && entry->second.scene;
}

void SceneManager::hideOverlay(const HideOptions& options) {
    const Handle overlay = overlay_;
    if (!overlay)
        return;
    overlayClosing.emit(overlay->name, options.nextScreen);
    beginClosingOverlay();
    if (!overlay)
        return;
    if (fades(options.effect, options.time))
        overlay->scope().animate(
            *overlay, {.alpha = 0, .time = options.time, .onComplete = [this] { finishClosingOverlay(); }});
    else
        finishClosingOverlay();
}

void SceneManager::removeHidden() {
    // Each is forgotten before it hears of its end, so that it cannot be shown again from there.
    for (auto& [name, entry] : entries_)
        if (Scene* scene = entry.scene.get();
            scene && scene != current_.get() && scene != overlay_.get() && scene != closingOverlay_.get())
            destroy(*std::exchange(entry.scene, {}));
}

void SceneManager::reset() {
    sceneLayer_.clear();
    overlayLayer_.clear();
    shield_.isVisible = false;
    entries_.clear();
}

bool SceneManager::knows(const std::string& name) const {
    const bool known = entries_.contains(name);
    if (!known)
        stage_.diagnostics().problem.emit("There is no scene named \"" + name + '"');
    return known;
}

Scene& SceneManager::load(const std::string& name, const std::any& params, bool behind) {
    Entry& entry = entries_.at(name);
    if (entry.scene)
        return *entry.scene;

    Scene& scene = entry.factory(sceneLayer_);
    entry.scene = scene;
    scene.name = name;
    scene.isVisible = false;
    // Its pictures are decoded beside its building, and wait to become textures until it shows.
    const PictureCache::Ahead ahead(stage_.pictures(), behind);
    try {
        scene.create({.params = params});
    } catch (...) {
        scene.remove();
        throw;
    }
    return scene;
}

// A scene that throws on its way out must not keep the next one from coming: hence the diagnostics.
void SceneManager::leaveScene() {
    const Handle scene = std::exchange(current_, {});
    if (!scene)
        return;
    sceneArrival_.cancel();
    stage_.diagnostics()([&] { scene->hide({Phase::will}); });
    if (!scene || scene.get() == current_.get())
        return;
    scene->isVisible = false;
    stage_.diagnostics()([&] { scene->hide({Phase::did}); });
    if (scene) // A kept scene needs no textures until it shows again.
        stage_.pictures().rest(*scene);
}

void SceneManager::beginClosingOverlay() {
    if (!overlay_)
        return;
    overlayArrival_.cancel();
    closingOverlay_ = std::exchange(overlay_, {});
    stage_.diagnostics()([&] { closingOverlay_->hide({Phase::will, {}, current_}); });
}

void SceneManager::finishClosingOverlay() {
    Scene* overlay = std::exchange(closingOverlay_, {}).get();
    if (!overlay)
        return;
    shield_.isVisible = false;
    overlay->isVisible = false;
    entries_.at(overlay->name)
        .scene = {}; // Its "did" may show the same overlay again, which must be a new one.
    stage_.diagnostics()([&] { overlay->hide({Phase::did, {}, current_}); });
    destroy(*overlay);
}

void SceneManager::takeDownOverlay() {
    // An overlay may open another as it goes; the bound stops two that keep opening each other.
    for (int i = 0; i < 8 && (overlay_ || closingOverlay_); ++i) {
        finishClosingOverlay();
        beginClosingOverlay();
        finishClosingOverlay();
    }
}

void SceneManager::destroy(Scene& scene) {
    stage_.diagnostics()([&] { scene.destroy({}); });
    scene.remove();
}

} // namespace engine
