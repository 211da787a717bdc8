#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"
#include "lib/rest/family_records.hpp"
#include "lib/rest/restua.hpp"
#include "lib/ui/switch_control.hpp"
#include "scenes/common/kid_form.hpp"
#include "scenes/entry/sign_up_form.hpp"

namespace quillo {

class AppCredentials;

/// What step 2 keeps at each Continue: the parent it was given, and the rows that had input.
struct SceneAddKidState {
    SceneAddKidParams parent;
    std::optional<KidRowState> kid1;
    std::optional<KidRowState> kid2;
};

view::View sceneAddKidView();

/// Sign-up step 2: one or two children. With the parent's e-mail it creates the account with its children;
/// without one it registers a single child for a family that has no account yet.
class SceneAddKidController : public SceneController {
public:
    static constexpr int rows = 2;
    static inline const std::string referralChannel = "Other";

    explicit SceneAddKidController(App& app);

    void postCreate(const engine::SceneEvent& event) override;
    void postShow(const engine::SceneEvent& event) override;
    void postHide(const engine::SceneEvent& event) override;

    /// The second row and the button that adds it never show together.
    void toggleKid2Visibility(bool show);
    bool isThereKidInfo(int row) const;
    void storeKidInState(SceneAddKidState& state, int row) const;
    void createAccount(const SceneAddKidState& state);
    void parentSaveResponse(const Parent& request, const std::vector<TypedKid>& kids);
    void orphanedKidSaveResponse(const Parent& request, const TypedKid& kid);

    /// The parent in use: the one step 1 gave, or the one kept in the form state.
    const SceneAddKidParams& parent() const { return parent_; }

private:
    void continueSignUp();
    KidRowState typedRow(int row) const;
    void fillRow(int row, const KidRowState& typed);
    EditField& field(const std::string& name, int row) const {
        return object<EditField>(name + std::to_string(row));
    }
    KidFormControls controls(int row) const { return KidFormControls::of(sceneGroup(), row); }
    void signedUp();
    void refused(const RestResult& result, bool backToStep1);

    AppCredentials& credentials_;
    Restua& restua_; ///< Its site is the family service.
    SceneAddKidParams parent_;
};

} // namespace quillo
