#pragma once

#include "application/view.hpp"
#include "lib/storage/family.hpp"
#include "lib/ui/switch_control.hpp"

namespace quillo {

/// One child's row of a form, as it was typed.
struct KidRowState {
    std::string txfNicknameField;
    std::string txfMonthField;
    std::string txfYearField;
    SwitchControl::Choice swcSex = SwitchControl::Choice::opt1;

    friend bool operator==(const KidRowState&, const KidRowState&) = default;
};

/// Where a form puts one child's controls: the nickname row, the birth month and year rows in a group of
/// their own, and the gender switch, girl on the left. The fields' names are filled in by `kidFormView`.
struct KidFormLayout {
    view::Field nickname;
    view::Field month;
    view::Field year;
    std::string birthdayGroup;
    engine::Vec2 gender;        ///< The switch's centre.
    double genderSpread = 62.5; ///< From the centre to each half.
};

/// Row `n` of a child form: `txfNicknameFieldN`, the group with `txfMonthFieldN` and `txfYearFieldN`, and
/// `swcSexN`, in this order.
view::View kidFormView(const KidFormLayout& layout, int n);

/// What differs between the forms that hold a child.
struct KidFormRules {
    int nicknameLimit = 0; ///< In bytes; 0 for none.
    bool nextKeys = true;  ///< The return key of the nickname and the month says "next".
};

/// The controls of a child's row in a view that `kidFormView` built.
struct KidFormControls {
    EditField& nickname;
    EditField& month;
    EditField& year;
    SwitchControl& gender;

    /// Throws when the view has no such row.
    static KidFormControls of(engine::Group& view, int n);

    /// Return moves from the nickname to the month and on to the year, which take only their digits.
    void configure(const KidFormRules& rules);

    KidRowState typed() const;
    void fill(const KidRowState& typed);
    /// A stored child's values; a birth month or year that is not stored leaves its field empty.
    void fill(const Kid& kid);

    static Gender genderOf(SwitchControl::Choice choice) {
        return choice == SwitchControl::Choice::opt1 ? Gender::female : Gender::male;
    }
};

} // namespace quillo
