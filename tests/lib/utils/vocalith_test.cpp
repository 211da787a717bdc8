/*
 * Checks how Vocalith picks a language file, looks up texts in it and refuses a malformed one. The
 * fixture writes small files in which "hello" reads differently, so the text returned shows which
 * file and group it came from. A lookup follows a call of init, which loads the language. The last
 * test leaves the fixture aside and compares the keys of the application's own language files.
 */
#include "../device_fixture.hpp"
#include "lib/utils/vocalith.hpp"

namespace quillo {
namespace {

using namespace testing;

class VocalithTest : public support::DeviceFixture {
protected:
    VocalithTest() {
        assets.write("lang/nimbraStrings_en.json", R"({"general": {"hello": "Hello", "signIn": "Sign in"},
            "title": {"hello": "Ahoy"}, "months": {"May": "Maytime"}})");
        assets.write("lang/nimbraStrings_de.json", R"({"general": {"hello": "Hallo"}})");
        assets.write("lang/nimbraStrings.json", R"({"general": {"hello": "Base"}})");
    }

    Vocalith vocalith{system, logger};
};

TEST_F(VocalithTest, LooksInTheGroupThenInGeneralThenGivesTheKey) {
    vocalith.init();
    EXPECT_EQ(vocalith.str("hello", "title"), "Ahoy");
    // The key signIn is found despite the space, and in general because title lacks it.
    EXPECT_EQ(vocalith.str("sign In", "title"), "Sign in");
    EXPECT_EQ(vocalith.str("hello", "noGroup"), "Hello");
    EXPECT_EQ(vocalith.str("no key", "title"), "no key");
    EXPECT_EQ(vocalith.months()[4], "Maytime");
    EXPECT_THAT(vocalith.valuesForGroup("general"), UnorderedElementsAre("Hello", "Sign in"));
}

TEST_F(VocalithTest, ChoosesTheFileByTheCodeAndNeverByAPath) {
    // Pasting the code "/x" into the file name would lead to this file.
    assets.write("lang/nimbraStrings_/x.json", R"({"general": {"hello": "Astray"}})");
    const std::pair<std::string, std::string> cases[] = {
        {"de_AT", "Hallo"}, {"xx", "Hello"}, {"DEBUG", "Base"}, {"", "Hello"}, {"/x", "Hello"}};
    for (const auto& [code, hello] : cases) {
        vocalith.init(code);
        EXPECT_EQ(vocalith.str("hello"), hello) << code;
        EXPECT_EQ(vocalith.locale(), code);
    }
}

TEST_F(VocalithTest, DeviceLanguageIsTheRegionalOneOnAndroidOnly) {
    for (const auto& [device, language] :
         {std::pair{support::iPad(), "en"}, {support::androidTablet(), "de"}}) {
        system.facts = device;
        // Set after the facts are replaced, which would otherwise overwrite it.
        system.facts.localeLanguage = "de";
        vocalith.init();
        EXPECT_EQ(vocalith.locale(), language);
    }
}

TEST_F(VocalithTest, MalformedFileIsNamedAndTheLanguageStays) {
    // German is loaded first so that the end of the test can show it survived the failed changes
    // to English.
    vocalith.init("de");
    const auto refusal = [&](const std::string& start) {
        return ThrowsMessage<std::runtime_error>(
            AllOf(StartsWith(start), HasSubstr("nimbraStrings_en.json")));
    };
    const auto initEnglish = [&] { vocalith.init("en"); };

    // A trailing comma gets a message of its own, while the contents below share the general one.
    assets.write("lang/nimbraStrings_en.json", "{\"general\": {\"a\": \"b\", \n }}");
    EXPECT_THAT(initEnglish, refusal("Please remove trailing commas found in "));
    // In turn: nothing, a cut-off object, a list, a group that is no object, a text that is a
    // number, a byte that is not UTF-8, and nesting 200,000 deep, which could exhaust the stack of
    // a recursive parser.
    for (const std::string& content : std::vector<std::string>{
             "", "{\"general\": {", "[]", R"({"general": "a"})", R"({"general": {"a": 1}})",
             "{\"general\": {\"a\": \"\xff\"}}",
             "{\"a\":" + std::string(200'000, '[') + std::string(200'000, ']') + ",\"b\":1}"}) {
        assets.write("lang/nimbraStrings_en.json", content);
        EXPECT_THAT(initEnglish, refusal("Malformed")) << content.substr(0, 40);
    }
    std::filesystem::remove(assets / "lang/nimbraStrings_en.json");
    EXPECT_THAT(initEnglish, refusal("Missing"));

    EXPECT_EQ(vocalith.locale(), "de");
    EXPECT_EQ(vocalith.str("hello"), "Hallo");
}

TEST(LanguageFiles, AllHoldTheKeysOfTheEnglishOne) {
    // Reads the real assets in place of the fixture's temporary ones.
    support::TestSystem system({.assets = QUILLO_ASSETS});
    Logger logger(system);
    const Vocalith vocalith(system, logger);
    const auto keysOf = [&](const std::string& ending) {
        const auto translations = vocalith.loadFile("nimbraStrings" + ending).value();
        std::vector<std::pair<std::string, std::string>> keys;
        for (const auto& [group, texts] : translations)
            for (const auto& [key, text] : texts)
                keys.emplace_back(group, key);
        return keys;
    };
    // Only pairs of group and key are compared, so translations may differ but a missing or extra
    // key fails.
    for (const char* ending : {"", "_de", "_es", "_fr", "_ja"})
        EXPECT_THAT(keysOf(ending), ContainerEq(keysOf("_en"))) << ending;
}

} // namespace
} // namespace quillo
