/*
 * Checks how error replies and lists of message keys become text, using a small string table that
 * the fixture writes before Vocalith reads it.
 */
#include "../device_fixture.hpp"
#include "lib/rest/formatter.hpp"
#include "lib/utils/vocalith.hpp"

#include <nlohmann/json.hpp>

namespace {

using namespace quillo;
using namespace testing;
using nlohmann::json;

class FormatterTest : public support::DeviceFixture {
protected:
    FormatterTest() {
        assets.write("lang/nimbraStrings_en.json", R"({"general": {"ok": "OK"},
            "remoteError": {"resetPasswordToken": "That code does not work.", "emailTaken": "Taken.",
                            "email": "Check the e-mail."},
            "popError": {"emailTaken": "Sign in instead."}})");
        vocalith.init("en");
    }

    Vocalith vocalith{system, logger};
    Formatter formatter{vocalith};
};

TEST_F(FormatterTest, ErrorsAreOneLineForEachKindOfRefusal) {
    EXPECT_EQ(formatter.errors(nullptr), "ERROR");
    // Both spellings lead to the same message, so it appears once.
    EXPECT_EQ(
        formatter.errors(json::parse(R"({"reset_password_token": ["x"], "resetPasswordToken": ["y"]})")),
        "That code does not work.");
    // The lines follow the sorted keys of the json object, not the order of the reply. A key
    // without a text is shown as it stands.
    EXPECT_EQ(formatter.errors(json::parse(R"({"email": ["x"], "email_taken": ["y"], "mystery": 1})")),
              "Check the e-mail.\nTaken.\nmystery");
}

TEST_F(FormatterTest, GroupTextsEachEndTheirLine) {
    EXPECT_EQ(formatter.localizedErrorsForGroup({}, "popError"), "");
    // "ok" is missing from popError and is found in general; words that are no key pass through
    // unchanged.
    EXPECT_EQ(formatter.localizedErrorsForGroup({"emailTaken", "ok", "Plain words"}, "popError"),
              "Sign in instead.\nOK\nPlain words\n");
}

} // namespace
