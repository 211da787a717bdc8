#pragma once

#include "engine/display/group.hpp"

#include <any>

namespace engine {

class Scene;

enum class Phase { will, did };

struct SceneEvent {
    Phase phase = Phase::will; ///< Of a show or a hide.
    std::any params;           ///< Of a create or a show: whatever struct the caller gave, or nothing.
    Handle<Scene> parent;      ///< For an overlay, the scene beneath.

    /// The parameters when they are a `T`, else a `T` with nothing set.
    template <class T>
    T paramsAs() const {
        const T* given = std::any_cast<T>(&params);
        return given ? *given : T{};
    }
};

/// A screen or an overlay: the group that holds its objects, named as the scene manager knows it.
class Scene : public Group {
public:
    using Group::Group;

    virtual void create(const SceneEvent&) {}
    virtual void show(const SceneEvent&) {}
    virtual void hide(const SceneEvent&) {}
    virtual void destroy(const SceneEvent&) {}
};

} // namespace engine
