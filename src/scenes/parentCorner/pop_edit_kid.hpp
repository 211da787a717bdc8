#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"
#include "lib/rest/restua.hpp"
#include "lib/storage/family.hpp"

namespace quillo {

class AppCredentials;

/// What the popup needs of the screen beneath it.
class KidSlots {
public:
    virtual ~KidSlots() = default;
    /// Hides or shows that screen's text fields.
    virtual void toggleNatives(bool show) = 0;
    /// Rebuilds its children's rows from the stored data.
    virtual void updateKids() = 0;
};

struct PopEditKidParams {
    int kidNumber = 1; ///< The slot, 1 to 3.
};

/// What was typed, kept from a press of Save until Close or a save that succeeded.
struct PopEditKidState {
    int kidNumber = 1;
    std::string name;
    std::string month;
    std::string year;
};

view::View popEditKidView();

/// Adds a child to an empty slot or edits the slot's child, on the service and then in the save data.
class PopEditKidController : public SceneController {
public:
    static inline const std::string stateKey = "popEditKid";

    explicit PopEditKidController(App& app);

    void postCreate(const engine::SceneEvent& event) override;
    void preShow(const engine::SceneEvent& event) override;
    void postShow(const engine::SceneEvent& event) override;
    void postHide(const engine::SceneEvent& event) override;

    void save();
    void close();

    int currentKidNumber = 1;
    bool creatingKid = true;

private:
    KidSlots* beneath() const;
    void saved(const RestResult& result);

    AppCredentials& credentials_;
    Restua& restua_; ///< Its site is the family service.
    engine::Handle<engine::Scene> parent_;
};

} // namespace quillo
