#pragma once

namespace engine {
class Group;
}

/// Where a platform whose text boxes cannot fade in with their screen would hold them back. Ours are display
/// objects like any other, so there is nothing to do.
namespace quillo::uiUtil {

inline void delayTextFieldDisplay(engine::Group&) {}
inline void configureTextFieldsForDelay(engine::Group&) {}
inline void displayTextFields(engine::Group&) {}

} // namespace quillo::uiUtil
