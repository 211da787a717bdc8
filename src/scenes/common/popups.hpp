#pragma once

#include "engine/core/scheduler.hpp"

#include <string>

namespace quillo {

class App;

struct PopErrorParams {
    std::string errorMsg; ///< Finished text; empty for the popup's own.
    engine::Callback closeCallback;
};

/// A callback left out keeps the one of an earlier showing.
struct PopConfirmationParams {
    engine::Callback closeCallback;
    engine::Callback cancelCallback;
};

struct PopWebDialogParams {
    std::string url; ///< A page of the documents folder: "privacy_policy.html".
};

/// The confirmation, the error message and the spinner.
void definePopups(App& app);

/// The local web page.
void defineWebDialog(App& app);

} // namespace quillo
