/*
 * Runs one scenario over three help bubbles of the sign-up form, two on step 1 and one on step 2.
 * Each round starts a new app, types into the field, opens its bubble, compares the text with the
 * localised one and closes the bubble twice: first with a press that is held, moved and lifted,
 * then with a tap aimed at the field beneath, which must not start editing.
 */
#include "engine/display/text.hpp"
#include "sign_up_game.hpp"

namespace quillo::signUpTest {
namespace {

using namespace engine;

class FieldHelp : public SignUpTest {};

TEST_F(FieldHelp, EachBubbleExplainsItsFieldAndTheEndOfATouchAnywhereClosesIt) {
    struct Case {
        bool onStep2;
        std::string button;
        std::string popup;
        std::string text;
        std::string key;
        std::string fieldBeneath;
    };
    const Case cases[] = {
        {false, "btnQuestionEmail", sceneNames::popEmailDetail, "txtEmailDetail", "emailDetail",
         "txfEmailField"},
        {false, "btnQuestionParentAge", sceneNames::popParentAgeDetail, "txtParentAgeDetail",
         "parentAgeDetail", "txfBirthdayField"},
        {true, "btnQuestionBirthdate", sceneNames::popBirthdateDetail, "txtChildAgeDetail", "childAgeDetail",
         "txfMonthField1"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.popup);
        start(service.url());
        each.onStep2 ? toStep2(robin) : toStep1();
        tap(each.fieldBeneath);
        // Digits, because the same text has to be accepted by an email, a year and a month field.
        game->type("12");
        tap(each.button);
        ASSERT_EQ(game->overlay(), each.popup);
        EXPECT_FALSE(field(each.fieldBeneath).getEditMode()) << "opening it ends the editing";
        EXPECT_EQ(field(each.fieldBeneath).getText(), "12");
        // The localisation group is what follows the last dot of the popup's name. Without a dot,
        // npos + 1 wraps to 0 and the whole name is the group.
        const std::string group = each.popup.substr(each.popup.rfind('.') + 1);
        EXPECT_EQ(dynamic_cast<const Text&>(shown(each.text)).text(), game->app.localize(each.key, group));

        game->press(shown("detailBox").contentBounds().centre());
        game->advance(500ms);
        EXPECT_EQ(game->overlay(), each.popup) << "a touch that has not ended";
        game->move(Screen::centre);
        game->lift();
        game->advance();
        EXPECT_EQ(game->overlay(), "");

        tap(each.button);
        game->tap(field(each.fieldBeneath)); // Lies under the bubble's tap layer.
        game->advance();
        EXPECT_EQ(game->overlay(), "");
        EXPECT_FALSE(field(each.fieldBeneath).getEditMode());
        EXPECT_TRUE(game->app.appController.popupHistory.empty());
    }
}

} // namespace
} // namespace quillo::signUpTest
