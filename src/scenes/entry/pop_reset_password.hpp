#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"
#include "lib/rest/restua.hpp"

namespace quillo {

struct PopResetPasswordParams {
    std::string parentEmail; ///< Lower-cased, as the code was asked for.
};

view::View popResetPasswordView();

/// Sets a new password with the code that was mailed. Nothing of it is stored here.
class PopResetPasswordController : public SceneController {
public:
    explicit PopResetPasswordController(App& app);

    void postCreate(const engine::SceneEvent& event) override;
    void postShow(const engine::SceneEvent& event) override;
    void postHide(const engine::SceneEvent& event) override;

    /// The e-mail in use; a show without it keeps the one before.
    const std::string& parentEmail() const { return parentEmail_; }

private:
    void reset();
    void answered(const RestResult& result, const engine::Handle<engine::Scene>& beneath);

    Restua& restua_; ///< Its site is the family service.
    std::string parentEmail_;
    engine::Handle<engine::Scene> parent_;
};

} // namespace quillo
