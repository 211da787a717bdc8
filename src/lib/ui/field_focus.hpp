#pragma once

#include "engine/display/group.hpp"

namespace quillo {

/// What the navigation needs of a text field.
class FocusableField : public engine::Group {
public:
    using Group::Group;

    virtual void setEditMode(bool editing) = 0;
    virtual bool getEditMode() const = 0;

    /// Gives up the keyboard, if this field has it.
    virtual void dropKeyboardFocus() = 0;
};

/// Remembers the field whose editing began last, also after that editing has ended, until it is cleared.
class FieldFocus {
public:
    void setFocusedField(FocusableField& field) {
        field_ = field;
        recorded_ = true;
    }
    FocusableField* getFocusedField() const { return field_.get(); }

    /// True from a field's editing until `clearFocusedField`, also when the field has gone since.
    bool hasRecord() const { return recorded_; }

    /// Ends the field's editing, and forgets it.
    void clearFocusedField();

    /// Takes the keyboard from the field, and still remembers it.
    void dropKeyboardFocus();

private:
    engine::Handle<FocusableField> field_;
    bool recorded_ = false;
};

} // namespace quillo
