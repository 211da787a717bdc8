#include "lib/storage/save_data.hpp"
#include "lib/utils/utf8.hpp"
#include "storage_fixture.hpp"

namespace quillo {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using nlohmann::json;

class SaveDataTest : public support::StorageFixture {
protected:
    SaveDataTest() { store.load(documents / fileName); }

    void loadFrom(std::string_view content) { store.load(documents.write(fileName, content)); }

    SaveData store{logger, generator, {"SECRET"}};
};

TEST_F(SaveDataTest, FileFollowsEveryChangeAndOnlyChanges) {
    store.setNumber("level", 3);
    store.setString("name", "Zoë \xff");
    store.setString("gone", "soon");
    store.setString("gone", std::nullopt);
    EXPECT_EQ(documents.read(fileName), "{\"level\":3,\"name\":\"Zoë \uFFFD\"}");
    EXPECT_EQ(writeCount(), 4);

    store.load(documents / fileName);
    store.setNumber("level", 3.0);
    store.remove("gone");
    EXPECT_FALSE(store.setNumber("level", std::nan("")));
    EXPECT_EQ(store.getNumber("level"), 3);
    EXPECT_EQ(writeCount(), 4);
}

TEST_F(SaveDataTest, RetriesAFailedWriteWithTheNextSetter) {
    std::filesystem::remove(documents.path());
    store.setNumber("level", 3);
    EXPECT_EQ(writeCount(), 0);

    std::filesystem::create_directory(documents.path());
    store.setNumber("level", 3);
    EXPECT_EQ(stored(), json({{"level", 3}}));
}

TEST_F(SaveDataTest, LoadingDeletesWhatAWriteCutShortLeft) {
    for (const char* name : {"appSaveData.json.Ab3xZ9", "appSaveData.json.bak", "appSaveData.json.Ab3x_9",
                             "tos.html.Ab3xZ9", "appSaveData.jsonAAb3xZ9"})
        documents.write(name, "{}");
    store.load(documents / fileName);
    EXPECT_FALSE(std::filesystem::exists(documents / "appSaveData.json.Ab3xZ9"));
    for (const char* name :
         {"appSaveData.json.bak", "appSaveData.json.Ab3x_9", "tos.html.Ab3xZ9", "appSaveData.jsonAAb3xZ9"})
        EXPECT_TRUE(std::filesystem::exists(documents / name)) << name;
}

TEST_F(SaveDataTest, BrokenFileGivesAnEmptyStoreAndIsKeptAside) {
    const std::string deep = R"({"a":1,"b":)" + std::string(200'000, '[') + std::string(200'000, ']') + "}";
    const std::vector<std::string> contents{"", R"({"a":1,"b)", "[1]", "7", "null", "{\"a\":1}\xff", deep};
    for (std::size_t i = 0; i < contents.size(); ++i) {
        loadFrom(contents[i]);
        // Within one second, each gets a name of its own.
        const std::string aside =
            "appSaveData.json.unreadable-1718452800" + (i > 0 ? "-" + std::to_string(i + 1) : "");
        EXPECT_THAT(std::vector(system.printed.end() - 2, system.printed.end()),
                    ElementsAre("<saveData>: Empty data for save file appSaveData.json",
                                "<saveData>: Moved the unreadable save file to " + aside));
        store.setNumber("z", 1);
        EXPECT_EQ(stored(), json({{"z", 1}}));
        EXPECT_EQ(documents.read(aside), contents[i]);
    }
}

TEST_F(SaveDataTest, BytesThatAreNoPartOfACharacterAreReadAsTheCharactersOfTheirNumbers) {
    const std::string raw = "\x80\x92 caf\xe9 \xe3\x81";
    loadFrom("{\"raw\": \"" + raw + "\", \"text\": \"Zoë あ\", \"\xff\": 1}");
    EXPECT_EQ(store.getString("raw"), "\u0080\u0092 café ã\u0081");
    EXPECT_EQ(charactersAsBytes(store.getString("raw").value()), raw);
    EXPECT_EQ(store.getString("text"), "Zoë あ");
    EXPECT_EQ(store.getNumber("ÿ"), 1);

    store.setNumber("z", 1);
    EXPECT_EQ(stored().at("raw"), "\u0080\u0092 café ã\u0081");
}

TEST_F(SaveDataTest, ReadsByType) {
    loadFrom(R"({"number": 7, "numeric": "7", "word": "7up", "flag": true})");
    system.printed.clear();
    EXPECT_EQ(store.getNumberFromString("number"), 7);
    EXPECT_EQ(store.getNumberFromString("numeric"), 7);
    EXPECT_FALSE(store.getNumberFromString("word"));
    EXPECT_FALSE(store.getString("missing"));
    EXPECT_FALSE(store.getString("number"));
    EXPECT_THAT(system.printed,
                ElementsAre("<saveData>: Getting save data value with wrong type!",
                            "<saveData>:    key = number", "<saveData>:    value = 7",
                            "<saveData>:    expected type = string", "<saveData>:    got type = number"));
    EXPECT_FALSE(store.getNumber("flag"));
}

TEST_F(SaveDataTest, NoOperationLogsASecret) {
    store.setString("SECRET", "hush!");
    store.getNumber("SECRET");
    store.output();
    loadFrom(R"({"SECRET": ["hush!"]})");
    store.getString("SECRET");
    store.save();
    EXPECT_THAT(logger.getDeviceConsole(), AllOf(HasSubstr("SECRET"), Not(HasSubstr("hush!"))));
}

TEST_F(SaveDataTest, InstallIdIsRepairedAndSurvivesAClear) {
    loadFrom(R"({"UUID": "invalid", "other": 1})");
    scheduler.advance(12.5ms);
    const std::string uuid = store.getUuid("42");
    EXPECT_THAT(uuid, MatchesRegex("[0-9a-zA-Z]{16}_1718452800_12\\.5_abcdef_42"));
    store.clear();
    EXPECT_EQ(stored(), json({{"UUID", uuid}}));

    system.facts.deviceId = "short";
    loadFrom("{}");
    store.clear();
    EXPECT_THAT(stored().at("UUID").get<std::string>(), EndsWith("_1718452800_12.5"));
}

TEST_F(SaveDataTest, SessionLastsWhileItIsUsed) {
    std::string session = store.getSessionKey();
    const auto isRenewedAfter = [&](std::chrono::seconds wait) {
        system.wallClockBase += wait;
        const std::string before = std::exchange(session, store.getSessionKey());
        return session != before;
    };
    EXPECT_FALSE(isRenewedAfter(0s));
    EXPECT_EQ(writeCount(), 1);
    EXPECT_FALSE(isRenewedAfter(1200s));
    EXPECT_FALSE(isRenewedAfter(1200s));
    EXPECT_TRUE(isRenewedAfter(1201s));
    EXPECT_TRUE(isRenewedAfter(-1s));
}

} // namespace
} // namespace quillo
