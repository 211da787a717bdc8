/*
 * Fills in the parent's step of the sign-up and checks which error appears, what is remembered and
 * what is handed to the next step. Pressing next tests the name, email and password, then that
 * there is a year, then the age against the local clock. The typed text is kept in the app's state
 * whatever the outcome, which is how it returns after a step back. The time zone is process-wide,
 * so the fixture sets it before opening the step and puts the old one back afterwards.
 */
#include "application/scene_view.hpp"
#include "scenes/entry/scene_add_kid.hpp"
#include "scenes/entry/scene_create_account.hpp"
#include "sign_up_game.hpp"

#include <ctime>

namespace quillo::signUpTest {
namespace {

using namespace engine;
using namespace std::chrono;

/// Local time is that of a place 13 hours ahead of UTC, so that local noon on New Year's Day falls on
/// the 31st of December in UTC.
class FarEast {
public:
    // The old value is copied into a string because setting the variable can invalidate the
    // pointer that getenv returned.
    FarEast() : before_(std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt) {
        // In this notation the sign is reversed: minus 13 means 13 hours ahead of UTC. The C
        // library takes it up with the tzset call.
        setenv("TZ", "NZDT-13", 1);
        tzset();
    }
    ~FarEast() {
        // A variable that was unset is removed again, since an empty value would not be the same
        // thing.
        before_ ? setenv("TZ", before_->c_str(), 1) : unsetenv("TZ");
        tzset();
    }
    // A copy would restore the old zone a second time, perhaps while another object still needs
    // its own.
    FarEast(const FarEast&) = delete;
    FarEast& operator=(const FarEast&) = delete;

private:
    std::optional<std::string> before_;
};

class SignUpStep1 : public SignUpTest {
protected:
    SignUpStep1() { toStep1(); }

    // Works only while the children's step is the current scene; on any other the casts throw. The
    // result is a copy and does not depend on the scene afterwards.
    SceneAddKidParams handedOn() {
        auto& step2 = dynamic_cast<SceneAddKidController&>(
            dynamic_cast<SceneView&>(*game->engine().scenes.currentScene()).controller());
        return step2.parent();
    }

    // Members are built before the constructor body runs, so the zone is in force when the step
    // opens.
    FarEast zone;
};

TEST_F(SignUpStep1, NextTestsTheThreeFieldsFirstThenTheBirthYearByNoonOnNewYearsDay) {
    // Noon on the 1st of January 2024 in that zone.
    const auto newYearsNoon = sys_days(December / 31 / 2023) + hours(23);
    enum Outcome { allFields, errorFrame, ineligible, stepTwo };
    struct Case {
        std::string name;
        Parent1 typed;
        system_clock::time_point now;
        Outcome outcome;
    };
    // At this noon it is still 2023 in UTC, where 2011 would give 12; passing with 13 shows that
    // the local year counts. One second earlier the same year is refused. A single blank is enough
    // to fill a field.
    const Case cases[] = {
        {"nothing typed", {}, newYearsNoon, allFields},
        {"no password", {"Robin", "r@x.org", "", "1990"}, newYearsNoon, allFields},
        {"no year", {"Robin", "r@x.org", "pw", ""}, newYearsNoon, errorFrame},
        {"blanks are something", {" ", " ", " ", "1990"}, newYearsNoon, stepTwo},
        {"born this year", {"Robin", "r@x.org", "pw", "2024"}, newYearsNoon, ineligible},
        {"thirteen a second too soon",
         {"Robin", "r@x.org", "pw", "2011"},
         newYearsNoon - seconds(1),
         ineligible},
        {"thirteen at noon", {"Robin", "r@x.org", "pw", "2011"}, newYearsNoon, stepTwo},
        {"long ago", {"Robin", "r@x.org", "pw", "0007"}, newYearsNoon, stepTwo},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        start(service.url());
        // Has to follow the start, which makes the game whose clock is set, and come before the
        // button that reads it.
        game->system().wallClockBase = each.now;
        toStep1();
        fillStep1(each.typed);
        tap("btnNext");
        EXPECT_EQ(game->overlay(),
                  each.outcome == allFields || each.outcome == ineligible ? sceneNames::popError : "");
        if (each.outcome == allFields) {
            EXPECT_EQ(shownError(), popError("allFields"));
        } else if (each.outcome == ineligible) {
            EXPECT_EQ(shownError(), popError("ineligible"));
        }
        // These controls belong to this scene, so they are looked up only if the form was not
        // left.
        if (game->currentScene() == sceneNames::createAccount) {
            EXPECT_EQ(visible("name_field_error"), each.outcome == errorFrame);
            // The usual frame and the error frame take turns: exactly one of them is visible.
            EXPECT_NE(field("txfBirthdayField").frame->isVisible, each.outcome == errorFrame);
        }
        EXPECT_EQ(game->currentScene(),
                  each.outcome == stepTwo ? sceneNames::addKid : sceneNames::createAccount);
        // Refused forms are remembered as well, with the text exactly as typed.
        EXPECT_EQ(game->app.state.get<SceneCreateAccountState>(signUpForms::createAccount),
                  (SceneCreateAccountState{each.typed.name, each.typed.email, each.typed.password,
                                           each.typed.birthYear}));
        if (each.outcome == stepTwo) {
            EXPECT_EQ(handedOn(),
                      (SceneAddKidParams{each.typed.name, each.typed.email, each.typed.password}));
        }
    }
}

TEST_F(SignUpStep1, TheErrorFrameGoesWhenTheYearIsEditedOrFoundTooRecent) {
    fillStep1({"Robin", "r@x.org", "pw", ""});
    tap("btnNext");
    ASSERT_TRUE(visible("name_field_error"));
    tap("txfBirthdayField");
    EXPECT_FALSE(visible("name_field_error"));
    EXPECT_TRUE(field("txfBirthdayField").frame->isVisible);

    field("txfBirthdayField").setText("");
    tap("btnNext");
    ASSERT_TRUE(visible("name_field_error"));
    // The year is set without a tap on the field, so this tries the second way out: the age check
    // runs, reports 2024 as too recent and takes the frame away.
    field("txfBirthdayField").setText("2024");
    tap("btnNext");
    EXPECT_EQ(shownError(), popError("ineligible"));
    EXPECT_FALSE(visible("name_field_error"));
}

TEST_F(SignUpStep1, SkipHandsOnNothingAndTheTypingComesBackFromStep2ButNotFromTheWelcome) {
    fillStep1(robin);
    tap("btnSkip");
    ASSERT_EQ(game->currentScene(), sceneNames::addKid);
    // The form was complete, yet skipping passes on empty parameters instead of what was typed.
    EXPECT_EQ(handedOn(), SceneAddKidParams{});

    tap("btnBack");
    ASSERT_EQ(game->currentScene(), sceneNames::createAccount);
    EXPECT_EQ(field("txfNameField").getText(), robin.name);
    EXPECT_EQ(field("txfPasswordField").getText(), robin.password);
    EXPECT_EQ(field("txfBirthdayField").getText(), robin.birthYear);

    tap("btnBack");
    // Going back to the welcome screen forgets the form, so opening the step again finds all four
    // fields empty.
    EXPECT_EQ(game->app.appController.sceneHistory, std::vector{sceneNames::welcome});
    toStep1();
    for (const char* name : {"txfNameField", "txfEmailField", "txfPasswordField", "txfBirthdayField"})
        EXPECT_EQ(field(name).getText(), "") << name;
}

TEST_F(SignUpStep1, TheReturnKeyWalksTheFieldsAndTheYearTakesFourDigitsOnly) {
    tap("txfNameField");
    for (const char* next : {"txfEmailField", "txfPasswordField", "txfBirthdayField"}) {
        // The letter goes into the field being edited, one before the field named by the loop;
        // return then moves on to that one.
        game->type("a");
        game->pressKey("return");
        game->advance(200ms);
        EXPECT_TRUE(field(next).getEditMode()) << next;
    }
    for (const char* key : {"1", "9", "x", "9", "0", "5"})
        game->type(key);
    // The x is dropped and the 5 would be a fifth digit, which leaves 1990.
    EXPECT_EQ(field("txfBirthdayField").getText(), "1990");
    game->pressKey("return");
    game->advance(200ms);
    // There is no field after the year, so return ends the editing.
    EXPECT_FALSE(field("txfBirthdayField").getEditMode());
    EXPECT_TRUE(field("txfPasswordField").isSecure());
    // The field hides its text on screen but still returns what was typed.
    EXPECT_EQ(field("txfPasswordField").getText(), "a");
}

} // namespace
} // namespace quillo::signUpTest
