#pragma once

#include "engine/scene/scene.hpp"

#include <map>

namespace engine {

enum class Effect { none, fade };

struct OverlayOptions {
    Effect effect = Effect::none;
    Duration time = 0ms;
    bool isModal = true;
    std::any params;
};

struct HideOptions {
    Effect effect = Effect::none;
    Duration time = 0ms;
    std::string nextScreen; ///< Only passed on, to the listeners of `overlayClosing`.
};

/// Shows one scene, and over it at most one overlay. A show's "will" comes at once, its "did" on a later
/// tick unless the scene has been left by then. A hidden scene is kept; a hidden overlay is destroyed.
///
/// Every operation may be called from inside any scene event: the latest request wins.
class SceneManager {
public:
    using Factory = std::function<Scene&(Group& layer)>;

    explicit SceneManager(Stage& stage);

    /// These hear the scene left, empty for the first, and the scene entered.
    Signal<const std::string&, const std::string&> sceneChanging;
    Signal<const std::string&, const std::string&> sceneChanged;

    /// These hear the overlay, and the scene beneath it or the `nextScreen` given.
    Signal<const std::string&, const std::string&> overlayShown;
    Signal<const std::string&, const std::string&> overlayClosing;

    void define(const std::string& name, Factory factory);

    /// Defines a scene of type `T`, made from references to these arguments.
    template <class T, class... Args>
    void define(const std::string& name, Args&... args) {
        define(name, [&args...](Group& layer) -> Scene& { return layer.add<T>(args...); });
    }

    /// A name that nobody defined is reported as a problem, changes nothing, and gives false or null.
    bool knows(const std::string& name) const;
    bool gotoScene(std::string name, std::any params = {});
    bool showOverlay(std::string name, OverlayOptions options = {});
    /// Builds a scene behind the one shown: its pictures come in a few at a time over the next frames.
    Scene* loadScene(const std::string& name);
    bool isLoaded(const std::string& name) const;

    void hideOverlay(const HideOptions& options = {});

    /// Closes the overlay at once, as a scene change or the next overlay does: `overlayClosing` stays silent.
    void takeDownOverlay();
    void removeHidden();

    /// Removes every scene without a word to it, and forgets the definitions.
    void reset();

    Scene* currentScene() const { return current_.get(); }
    Scene* overlay() const { return overlay_.get(); }

    /// Empty when there is none. An overlay that is fading out no longer counts.
    std::string currentName() const { return current_ ? current_->name : ""; }
    std::string overlayName() const { return overlay_ ? overlay_->name : ""; }

private:
    struct Entry {
        Factory factory;
        Handle<Scene> scene;
    };

    /// `behind` for one that is not shown yet, whose pictures may come in slowly.
    Scene& load(const std::string& name, const std::any& params, bool behind = false);
    void leaveScene();
    void beginClosingOverlay();
    void finishClosingOverlay();
    void destroy(Scene& scene);

    Stage& stage_;
    Group& sceneLayer_;
    Node& shield_;
    Group& overlayLayer_;
    std::map<std::string, Entry> entries_;

    Handle<Scene> current_;
    Handle<Scene> overlay_;
    Handle<Scene> closingOverlay_;
    Ticket sceneArrival_;
    Ticket overlayArrival_;
    int sceneRequests_ = 0;
};

} // namespace engine
