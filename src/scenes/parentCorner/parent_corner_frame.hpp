#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"

/// The header and dock that every parent-corner screen carries: the logo, `btnQuillo` (back to the title),
/// `btnMenu` (the parents' menu) and the dock's `btnTwitter`, `btnFacebook`, `btnPinterest`, `btnEmail`
/// (share e-mail) and `btnRate`. A screen lists `parentCornerHeader()` last in its view, so that it lies over
/// the page, and derives its controller from `ParentCornerController`, whose constructor defines all seven
/// actions (the share mail on every phase, the others on release), and calls `repositionCornerElements` from
/// its `postCreate`, which keeps the two corner buttons at their screen edges. A screen that must do more
/// around them (hide its native fields while the menu or an error is up, put back edits before leaving, rate
/// through its own operation) hands a `ParentCornerHooks`. The pictures come from the screen's own folder as
/// one-line wrappers of
/// `_forms/corner_<name>.svg`; from `art/images/`, for a folder F:
///     for n in header_bg Tandimoo_logo dock {quillo,menu}_btn{,Pressed}
///     {twitter,facebook,pinterest,email,rate}_icon{,Pressed}; do
///       vb=$(grep -o 'viewBox="[^"]*"' _forms/corner_$n.svg | head -1)
///       echo "<svg xmlns=\"http://www.w3.org/2000/svg\" $vb><use
///       href=\"/images/_forms/corner_$n.svg\"/></svg>" > F/$n.svg
///     done
namespace quillo {

namespace parentCorner {
inline constexpr double headerHeight = 150;
inline constexpr double dockY = 212.5;
inline constexpr double quilloX = 82;
inline constexpr double menuX = 1970;
/// The maker's web address as the share text writes it, and where its link leads.
inline const std::string makerAddress = "www.vendarixlabs.example";
inline const std::string makerShortLink = "https://go.example.org/vendarix";
} // namespace parentCorner

/// The header bar across the top, `height` high (the sibling-editions screen's is 151), with the dock.
view::Element parentCornerHeader(double height = parentCorner::headerHeight);

/// The share text's body, with every mention of the maker's address made a link to the maker's site.
std::string linkMakerAddress(const std::string& body);

struct ParentCornerHooks {
    std::function<void()> beforeExit;    ///< Before `btnQuillo` leaves the parent corner.
    std::function<void()> beforeOverlay; ///< Before the menu or the mail error popup opens.
    engine::Callback afterOverlay;       ///< When that menu or popup has closed.
    std::function<void()> rate;          ///< In place of the store page for this app.
};

class ParentCornerController : public SceneController {
public:
    /// Holds `btnQuillo` at its distance from the left edge of the screen and `btnMenu` at its distance from
    /// the right one, so that on a wide screen they stay in the corners.
    void repositionCornerElements();
    /// The store page for this app.
    void rate();
    void shareByMail();

protected:
    ParentCornerController(App& app, ParentCornerHooks hooks = {});

private:
    ParentCornerHooks hooks_;
};

} // namespace quillo
