#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"
#include "lib/rest/restua.hpp"
#include "lib/storage/family.hpp"

namespace quillo {

class AnalyticsController;
class AppCredentials;

/// The form as typed, kept under "popSignIn" while a spinner or another popup covers it.
struct PopSignInState {
    std::string txfEmailField;
    std::string txfPasswordField;
};

view::View popSignInView();

/// A returning parent signs in, or asks for a reset code by mail.
class PopSignInController : public SceneController {
public:
    static inline const std::string form = "popSignIn";
    static constexpr int maxEmailLength = 254;

    explicit PopSignInController(App& app);

    void postCreate(const engine::SceneEvent& event) override;
    void postShow(const engine::SceneEvent& event) override;
    void postHide(const engine::SceneEvent& event) override;

    void storeState();
    /// Sends the sign-in behind the spinner; a success stores the parent and goes to the title.
    void parentSignIn(const Parent& request);

private:
    void signIn();
    void requestToken();

    void signedIn(const Parent& request, const RestResult& result,
                  const engine::Handle<engine::Scene>& beneath);
    void findRemoteKidsOnSignIn(const Parent& request, const Parent& signedIn);
    void tokenRequested(const std::string& email, const RestResult& result,
                        const engine::Handle<engine::Scene>& beneath);

    AppCredentials& credentials_;
    Restua& restua_; ///< Its site is the family service.
    AnalyticsController& analytics_;
    engine::Handle<engine::Scene> parent_;
};

} // namespace quillo
