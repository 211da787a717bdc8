/*
 * Ends the editing of the remembered field, its record emptied before the calls, or only takes its
 * keyboard away.
 */
#include "lib/ui/field_focus.hpp"

#include <utility>

namespace quillo {

void FieldFocus::clearFocusedField() {
    recorded_ = false;
    if (FocusableField* field = std::exchange(field_, {}).get()) {
        field->setEditMode(false);
        field->dropKeyboardFocus();
    }
}

void FieldFocus::dropKeyboardFocus() {
    if (field_)
        field_->dropKeyboardFocus();
}

} // namespace quillo
