#pragma once

#include "engine/display/handle.hpp"
#include "lib/rest/restua.hpp"

namespace engine {
class Scene;
}

namespace quillo {

class App;

/// Sends a request behind the spinner: the one on top already, as Confirm of the confirmation leaves it, or
/// a new one. When the reply comes, it closes that spinner, if it is still the popup on top, and never
/// another one; then `handle` has the result, whatever became of the spinner, so that what the service did
/// is stored even when the back key closed the spinner meanwhile. A reply for a family that has signed out
/// since, or whose parent is another one now, is dropped: it would store a family that is gone, or show its
/// error to whoever came next.
void behindSpinner(App& app, const std::function<void(RestCallback)>& send, RestCallback handle);

/// A success that lacks what it made, such as an empty reply, as the failure of an unreadable one.
RestResult unreadableReply(const RestResult& result);

/// The formatter's text of a refused request, one line for each field of its error record. Fields that the
/// texts do not know, and records that are no record, read as an unknown error rather than as raw names.
std::string remoteErrorText(const App& app, const RestResult& result);

/// What people read of a refused request: each line of `remoteErrorText` looked up in "popError".
std::string localizedErrorText(const App& app, const RestResult& result);

/// Shows the error popup with this finished text.
void showError(App& app, const std::string& message);

/// Whether the family still waits on `popup`: the screen beneath it showing, with that popup or nothing over
/// it. A reply never takes down what the family went on to.
bool isStillOn(const App& app, const engine::Handle<engine::Scene>& beneath, const std::string& popup);

} // namespace quillo
