#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "engine/display/shapes.hpp"
#include "engine/widgets/web_view.hpp"
#include "scenes/common/popups.hpp"

namespace quillo {
namespace {

using namespace engine;

/// The links by which the two pages reach each other, wherever they lie.
constexpr std::string_view localPageFolder = "src://assets/html/";
const std::string localPages[] = {"src://assets/html/privacy_policy.html", "src://assets/html/tos.html"};

struct WebPage {
    std::string name;
    Bounds frame;

    void build(SceneView& scene, Group& parent) const {
        auto& page = parent.add<WebView>(frame.size());
        page.name = name;
        page.moveTo(frame.centre());
        page.style.font = faceOf(fonts::bold); // Also behind the pages' own fonts, for any Japanese.
        page.style.language = scene.app().appDelegate.vocalith.locale().substr(0, 2);
    }
};

view::View popWebDialogView() {
    const Size content = Screen::content;
    return {view::Rect{.name = "bg", .fill = {0.4, 0.4, 0.4}, .alpha = 0.6, .area = Bounds::at({}, content)},
            WebPage{"webView", Bounds::around(Screen::centre, {content.width * 0.7, content.height * 0.7})}};
}

/// A page of the documents folder over a grey border, which closes it when touched.
class PopWebDialogController : public SceneController {
public:
    using SceneController::SceneController;

    void postShow(const SceneEvent& event) override {
        if (event.phase != Phase::will)
            return;
        // Listening also when the navigation shows it again without parameters: a popup that no touch
        // could close would be left to the back key alone.
        auto& page = object<WebView>("webView");
        auto& backdrop = object<engine::Rect>("bg");
        requests_ =
            scope.on(page.urlRequest, [this](const UrlRequest& request) { return requested(request); });
        touches_ = scope.on(backdrop.touch, [this](const Touch& touch) { return touched(touch); });
        if (const auto* params = std::any_cast<PopWebDialogParams>(&event.params);
            params && !params->url.empty())
            load(params->url);
        widen(backdrop);
        backdrop.scope().on(app.engine.stage.resized, [this, &backdrop](const Screen&) { widen(backdrop); });
    }

    void postHide(const SceneEvent& event) override {
        if (event.phase == Phase::will) {
            requests_.cancel();
            touches_.cancel();
        } else if (Node* page = sceneGroup().find("webView")) {
            page->remove();
        }
    }

private:
    void load(const std::string& fileName) {
        object<WebView>("webView").load(app.engine.ports.system.folders().documents / fileName);
    }

    bool requested(const UrlRequest& request) {
        if (request.type != UrlRequestType::link ||
            std::ranges::find(localPages, request.url) == std::end(localPages))
            return false;
        load(request.url.substr(localPageFolder.size()));
        return true;
    }

    bool touched(const Touch& touch) {
        if (touch.phase == TouchPhase::ended)
            app.appController.backAction({.removeOverlay = true});
        return true;
    }

    void widen(engine::Rect& backdrop) const {
        const Bounds visible = app.engine.stage.screen().visible();
        backdrop.size.width = visible.width();
        backdrop.x = visible.centre().x;
    }

    Ticket requests_;
    Ticket touches_;
};

} // namespace

void defineWebDialog(App& app) {
    defineScreen<PopWebDialogController>(app, sceneNames::popWebDialog, popWebDialogView());
}

} // namespace quillo
