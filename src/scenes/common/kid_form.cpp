/*
 * Builds one child's form row as a view and later finds its controls again in the finished group.
 * The two halves meet only through the control names, a fixed stem plus the row number, so a stem
 * changed in one must change in the other. Text then moves between the controls and a KidRowState
 * in both directions, or in from a stored Kid.
 */
#include "scenes/common/kid_form.hpp"

#include "engine/display/group.hpp"

namespace quillo {

using Choice = SwitchControl::Choice;

view::View kidFormView(const KidFormLayout& layout, int n) {
    using namespace view;
    const std::string suffix = std::to_string(n);
    // Takes the field by value, so the caller's layout stays unnamed and can serve several rows:
    // row 2 gets "txfNicknameField2".
    const auto named = [&suffix](Field field, const std::string& name) {
        field.name = name + suffix;
        return field;
    };
    const auto look = [](const std::string& back, const std::string& icon, double x) {
        return SwitchOptions::Look{{back, {x, 0}}, {icon, {x, 0}}};
    };
    // The halves lie on either side of the switch's centre: a spread of 62.5 puts them at -62.5
    // and 62.5, 125 apart.
    const double spread = layout.genderSpread;
    return {
        named(layout.nickname, "txfNicknameField"),
        Group{.name = layout.birthdayGroup,
              .children = {named(layout.month, "txfMonthField"), named(layout.year, "txfYearField")}},
        Switch{.name = "swcSex" + suffix,
               .at = layout.gender,
               .option1 = {look("female_toggle", "icon_female", -spread),
                           look("female_toggle_selected", "icon_female_selected", -spread)},
               .option2 = {look("male_toggle", "icon_male", spread),
                           look("male_toggle_selected", "icon_male_selected", spread)}},
    };
}

KidFormControls KidFormControls::of(engine::Group& view, int n) {
    const std::string suffix = std::to_string(n);
    // No argument mentions T, so it cannot be deduced and the calls below must spell out
    // operator().
    const auto find = [&]<class T>(const std::string& name) -> T& {
        T* found = view.find<T>(name + suffix);
        if (!found)
            throw std::logic_error(view.name + " has no such control: " + name + suffix);
        return *found;
    };
    return {find.operator()<EditField>("txfNicknameField"), find.operator()<EditField>("txfMonthField"),
            find.operator()<EditField>("txfYearField"), find.operator()<SwitchControl>("swcSex")};
}

// The return order is set even when `nextKeys` is false; only the key's label is then left alone.
// The year ends the chain, so it gets neither here.
void KidFormControls::configure(const KidFormRules& rules) {
    nickname.maxChars = rules.nicknameLimit;
    nickname.nextField = month;
    month.maxChars = 2;
    month.nextField = year;
    year.maxChars = 4;
    if (rules.nextKeys) {
        nickname.returnKey("next");
        month.returnKey("next");
    }
    for (EditField* digits : {&month, &year}) {
        digits->allowedChars = "0123456789";
        digits->setInputType(engine::InputType::number);
    }
}

// Month and year come back as raw text, possibly empty; nothing is parsed here.
KidRowState KidFormControls::typed() const {
    return {nickname.getText(), month.getText(), year.getText(), gender.selected()};
}

void KidFormControls::fill(const KidRowState& typed) {
    nickname.setText(typed.txfNicknameField);
    month.setText(typed.txfMonthField);
    year.setText(typed.txfYearField);
    gender.setSelected(typed.swcSex);
}

void KidFormControls::fill(const Kid& kid) {
    // A stored month of 3 becomes "3", without a leading zero.
    const auto text = [](std::optional<int> number) { return number ? std::to_string(*number) : ""; };
    nickname.setText(kid.nickname);
    month.setText(text(kid.birthMonth));
    year.setText(text(kid.birthYear));
    gender.setSelected(kid.gender == Gender::female ? Choice::opt1 : Choice::opt2);
}

} // namespace quillo
