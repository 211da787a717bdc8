#include "castle_play.hpp"
#include "support/temp_folder.hpp"

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace {

using namespace quillo;
using namespace quillo::castle;
using namespace support;
using namespace testing;
namespace fs = std::filesystem;

constexpr const char* family =
    R"({"INSTALLED":"Y","PARENT_NAME":"Robin","SELECTED_KID_INDEX":1,"KID_ID1":"local_1",)"
    R"("KID_NICKNAME1":"Mia","KID_GENDER1":"F","KID_BIRTH_YEAR1":2021,"KID_BIRTH_MONTH1":4})";

/// A documents folder that refuses every write, until this ends.
class Refusal {
public:
    virtual ~Refusal() = default;
};

/// No file may grow, as on a full disk; the write fails rather than the signal ending the program.
class FullDisk : public Refusal {
public:
    explicit FullDisk(const fs::path&) {
        getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() override {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit before_{};
    void (*signal_)(int) = nullptr;
};

/// Nothing in the folder may be written. The super-user's rights would override the modes, so this thread
/// then touches files as nobody.
class ReadOnly : public Refusal {
public:
    explicit ReadOnly(const fs::path& folder) : folder_(folder) {
        const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        const auto enterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            fs::permissions(entry, writable, fs::perm_options::remove);
            fs::permissions(entry, readable, fs::perm_options::add);
        }
        fs::permissions(folder_, readable | enterable);
        if (::geteuid() == 0)
            ::setfsuid(65534);
    }
    ~ReadOnly() override {
        if (::geteuid() == 0)
            ::setfsuid(0);
        fs::permissions(folder_, fs::perms::owner_all);
    }

private:
    fs::path folder_;
};

/// A family that played here before, so that the save file and the queue are there to be refused.
void playBefore(const TempFolder& documents) {
    documents.write("appSaveData.json", family);
    Game game({}, {.documents = documents.path()});
    game.app.start();
    game.advance(2s);
}

struct Refused {
    const char* name;
    std::function<std::unique_ptr<Refusal>(const fs::path&)> make;
};

/// Comes before the game, which reads the folder as it starts.
struct RefusingFolder {
    explicit RefusingFolder(const Refused& refused)
        : refusal((playBefore(documents), refused.make(documents.path()))) {}

    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(documents.path()))
            found.push_back(entry.path().filename());
        return found;
    }

    TempFolder documents;
    std::unique_ptr<Refusal> refusal;
};

class CastleUnsaved : public RefusingFolder, public CastlePlay, public WithParamInterface<Refused> {
protected:
    CastleUnsaved() : RefusingFolder(GetParam()), CastlePlay(logging(), {.documents = documents.path()}) {}

    static Settings logging() {
        Settings settings;
        settings.logChannels = {{"fileUtils"}};
        return settings;
    }
};

TEST_P(CastleUnsaved, TheChildStillPlaysAndWinsAndTheFileKeepsTheFamily) {
    const std::string savedBefore = documents.read("appSaveData.json");
    const auto namesBefore = names();
    enter();
    EXPECT_EQ(game.app.appDelegate.appSaveData.getKid(1)->nickname, "Mia");
    EXPECT_EQ(*castle->getLevel(), 1);
    ASSERT_TRUE(buildTheCastle());
    EXPECT_EQ(storedLevel(), 2);
    EXPECT_TRUE(game.advanceUntil([&] { return castle->isLevelRunning() && *castle->getLevel() == 2; }));
    EXPECT_THAT(game.logged("Could not write json file appSaveData.json"), Not(IsEmpty()));
    EXPECT_THAT(game.logged("<error>: analytics queue: sqlite error"), Not(IsEmpty()));

    refusal.reset();
    EXPECT_EQ(documents.read("appSaveData.json"), savedBefore);
    EXPECT_THAT(names(), UnorderedElementsAreArray(namesBefore)) << "no crash log, no half-written file";

    // Once there is room again, the next change writes what the child won.
    game.app.appDelegate.appSaveData.setHasPlayedActivity(
        "castle", !game.app.appDelegate.appSaveData.getHasPlayedActivity("castle"));
    EXPECT_THAT(documents.read("appSaveData.json"), HasSubstr(R"("CURRENT_ACTIVITY_LEVEL1castle":2)"));
}

INSTANTIATE_TEST_SUITE_P(
    Castles, CastleUnsaved,
    Values(Refused{"fullDisk", [](const fs::path& folder) { return std::make_unique<FullDisk>(folder); }},
           Refused{"readOnly", [](const fs::path& folder) { return std::make_unique<ReadOnly>(folder); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
