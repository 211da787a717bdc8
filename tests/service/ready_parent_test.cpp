/*
 * Checks over HTTP that a parent given in the start options is known to the password-mail route
 * only then, is not let in by an empty password, and causes no trouble when the service starts
 * again on the same data.
 */
#include "service_fixture.hpp"

namespace service_test {
namespace {

using testing::SizeIs;

const service::ReadyParent tourParent{"Screenshots", "Screenshots@Vendarixlabs.example"};

class ReadyParentTest : public ServiceTest {};

TEST_F(ReadyParentTest, IsKnownOnlyWhenAskedForAndCannotBeSignedInto) {
    // The address is in lower case here and capitalised in the option, so a match also shows that
    // case does not matter.
    const nlohmann::json request{{"email", "screenshots@vendarixlabs.example"}};
    EXPECT_EQ(post("/parents/password.json", request).status, 422);

    stop();
    start({.readyParent = tourParent});
    EXPECT_EQ(post("/parents/password.json", request).status, 200);
    EXPECT_THAT(mails(), SizeIs(1));
    EXPECT_NE(signIn("screenshots@vendarixlabs.example", "").status, 200);

    // Started again on the same data, it finds the parent there.
    stop();
    start({.readyParent = tourParent});
    EXPECT_EQ(post("/parents/password.json", request).status, 200);
    EXPECT_THAT(mails(), SizeIs(2));
}

} // namespace
} // namespace service_test
