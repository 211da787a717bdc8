#pragma once

#include "lib/rest/restua.hpp"
#include "scenes/parentCorner/parent_corner_frame.hpp"
#include "scenes/parentCorner/pop_edit_kid.hpp"

namespace quillo {

class AppCredentials;
class SessionGenerator;

view::View sceneAccountView();

/// The family's page: the parent's name and e-mail, saved to the service (which creates the account for a
/// family that has none), the three children's slots with the active child marked, and signing out. Its two
/// fields are hidden whenever a popup stands over it, and come back however that popup was closed.
class SceneAccountController : public ParentCornerController, public KidSlots {
public:
    static inline const std::string referralChannel = "parentCorner";
    static constexpr std::size_t generatedPasswordLength = 6;

    explicit SceneAccountController(App& app);

    void postCreate(const engine::SceneEvent&) override { repositionCornerElements(); }
    void postShow(const engine::SceneEvent& event) override;
    void postHide(const engine::SceneEvent& event) override;

    /// Only while this is the current screen: a callback that comes after it was left does nothing.
    void toggleNatives(bool show) override;
    void updateKids() override;

    /// Puts the stored name and e-mail back into the fields, dropping what was typed.
    bool checkForEdits();
    void buildSelectedGroup();
    void placeSelected(int slot);

    // Each acts on a touch that has ended.
    void btnSelectKid(const ActionEvent& event, int slot);
    /// Adds a child to an empty slot, or edits the slot's child.
    void editAction(const ActionEvent& event, int slot);
    void deleteAction(const ActionEvent& event, int slot);
    void btnSaveAction(const ActionEvent& event);
    void btnSignOutAction(const ActionEvent& event);

    /// After the service has deleted the slot's child: the children behind it move up.
    void handleKidDelete(int slot);

private:
    /// Hides the fields, then shows the popup; they come back when it closes.
    void showOverPage(const std::string& popup, std::any params = {});
    void showErrorOverPage(const std::string& message);
    void refused(const RestResult& result);
    void parentSaved(const RestResult& result, const std::string& password);
    void kidDeleted(const RestResult& result, int slot);
    bool isCurrent() const;
    engine::Node& row(const std::string& name, int slot) const { return object(name + std::to_string(slot)); }

    AppCredentials& credentials_;
    Restua& restua_; ///< Its site is the family service.
    SessionGenerator& sessionGenerator_;
};

} // namespace quillo
