/*
 * Compares a recorded play-through of the game with the asset folder and the sources, in both
 * directions: what was asked for must exist, and what exists must be asked for or named in the
 * code. One test drives a small game by hand to show that the record hears each kind of request
 * and miss. The tests of the path read the one shared record from playThrough(), so they copy its
 * lists before trimming them. The Baked fixture turns that record into sets of files and folders
 * for the search for unused ones, while the art sources are checked by searching their text alone.
 */
#include "code_names.hpp"
#include "engine/widgets/web_view.hpp"
#include "lib/utils/string_util.hpp"
#include "play_through.hpp"
#include "support/game.hpp"

#include <gmock/gmock.h>

#include <fstream>
#include <regex>

namespace support {
namespace {

using testing::IsEmpty;
using Names = std::vector<std::string>;

const std::filesystem::path assets = QUILLO_ASSETS;
const std::filesystem::path source = QUILLO_SOURCE;
const Names languages{"en", "de", "fr", "es", "ja"};

TextKeys languageFile(const std::string& language) {
    return textKeys(assets / "lang" / ("nimbraStrings_" + language + ".json"));
}

// A group that the file lacks counts as lacking the key, so callers need not check for the group
// first.
bool has(const TextKeys& keys, const std::string& group, const std::string& key) {
    const auto found = keys.find(group);
    return found != keys.end() && found->second.contains(key);
}

// The whole text must match: "parseError" is a key, while "Please try again." is not, for its
// spaces and full stop. An empty text is no key either.
bool isKey(const std::string& text) {
    static const std::regex key("[A-Za-z][A-Za-z0-9_]*");
    return std::regex_match(text, key);
}

TEST(AssetRecord, HearsEachKindOfAssetAskedForAndWhichAreMissing) {
    Game game;
    // Attached before the managers start, so that the requests made from here on are heard.
    AssetRecord record(game);
    game.app.spineManager.startup();
    game.app.appDelegate.vocalith.init("en");
    quillo::App& app = game.app;
    const auto gull = app.spineManager.createSpineView(game.root(), "gull");
    ASSERT_TRUE(gull);
    // Each kind is asked for twice where it can be, once with a name that exists and once with one
    // that does not: the gull has "titleTap" but neither "moult" nor "striped".
    gull->animationState.setAnimationByName(1, "titleTap");
    gull->animationState.addAnimationByName(1, "moult");
    gull->skeleton.setSkin("striped");
    EXPECT_FALSE(app.spineManager.createSpineView(game.root(), "dodo"));
    // Sounds and pictures are asked for with the leading "assets/" and recorded without it, so
    // this one becomes "sounds/metagame/gull.wav".
    app.audioManager.playSound("assets/sounds/metagame/gull.wav");
    app.audioManager.playSound("assets/sounds/metagame/squawk.wav");
    // The key comes first and its group second, which the record keeps as the name and what it
    // lies within.
    app.localize("parentCorner", "sceneTitle");
    app.localize("noSuchText", "sceneTitle");
    game.root().add<engine::Image>("assets/images/sceneTitle/logo_text.png");
    game.root().add<engine::Image>("assets/images/sceneTitle/logo_fancy.png");
    game.root().add<engine::WebView>(engine::Size{400, 300}).load(assets / "html" / "nothing.html");

    const Asked gullRig{"rig", "spines/gull/skeleton.json", ""};
    // Only a superset, since starting up and building a view may ask for more than is listed here.
    EXPECT_THAT(record.asked, testing::IsSupersetOf({
                                  gullRig,
                                  Asked{"atlas", "spines/gull/skeleton.atlas", ""},
                                  Asked{"animation", "titleTap", gullRig.name},
                                  Asked{"sound", "sounds/metagame/gull.wav", ""},
                                  Asked{"text", "parentCorner", "sceneTitle"},
                                  Asked{"picture", "images/sceneTitle/logo_text.png", ""},
                              }));
    // This list is exact: a miss that goes unheard fails, and so does something present that is
    // reported as missing.
    EXPECT_THAT(record.missing,
                testing::UnorderedElementsAre(Asked{"animation", "moult", gullRig.name},
                                              Asked{"skin", "striped", gullRig.name},
                                              Asked{"rig", "spines/dodo/skeleton.json", ""},
                                              Asked{"sound", "sounds/metagame/squawk.wav", ""},
                                              Asked{"text", "noSuchText", "sceneTitle"},
                                              Asked{"picture", "images/sceneTitle/logo_fancy.png", ""},
                                              Asked{"page", "html/nothing.html", ""}));
}

TEST(PlayThrough, EverythingThatIsAskedForIsThereAndEveryTextInEveryLanguage) {
    const PlayThrough& path = playThrough();
    EXPECT_THAT(path.crashes, IsEmpty());
    // A finished sentence is looked up too, and shown as it is when it is no key, as the service's refusals
    // are.
    AssetRecord::Set missing = path.missing;
    std::erase_if(missing, [](const Asked& asked) { return asked.kind == "text" && !isKey(asked.name); });
    EXPECT_THAT(missing, IsEmpty());
    std::set<std::string> kinds;
    for (const Asked& asked : path.asked)
        kinds.insert(asked.kind);
    // Guards the check above, which a path that stopped early and asked for little would pass.
    EXPECT_THAT(kinds, testing::IsSupersetOf({"picture", "page", "video", "particles", "rig", "atlas",
                                              "animation", "skin", "sound", "text"}))
        << "the path reaches every kind of asset";

    // Played in one language, each text that was found must be found in the others too.
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        // A text counts as present when either its own group or "general" holds the key. What was
        // already missing on the path is left out, so finished sentences are not reported again
        // for each language.
        const TextKeys keys = languageFile(language);
        Names lacking;
        for (const Asked& asked : path.asked)
            if (asked.kind == "text" && !path.missing.contains(asked) &&
                !has(keys, asked.within, asked.name) && !has(keys, "general", asked.name))
                lacking.push_back(asked.within + " " + asked.name);
        EXPECT_THAT(lacking, IsEmpty());
    }
}

// Only lines that begin with "<error>" count; whatever else the open channels print is allowed.
TEST(PlayThrough, WithEveryLogChannelOnNothingIsLoggedAsAnError) {
    const PlayThrough& path = playThrough();
    Names errors = path.printed;
    std::erase_if(errors, [](const std::string& line) { return !line.starts_with("<error>"); });
    EXPECT_THAT(errors, IsEmpty());
}

/// What the play-through asked for, with the rigs whose files it read; the rest must be named in the code.
class Baked : public testing::Test {
protected:
    // A file counts when it was asked for by its own name or by the name that stemOf gives it with
    // the same folder and extension. Any file of a rig counts once something in that same folder
    // was asked for: after "spines/gull/skeleton.json", everything directly in spines/gull does.
    bool askedFor(const std::string& file) const {
        const std::string folder = std::filesystem::path(file).parent_path().generic_string();
        const std::string whole =
            folder + "/" + stemOf(file) + std::filesystem::path(file).extension().string();
        return files.contains(file) || files.contains(whole) ||
               (folder.starts_with("spines/") && folders.contains(folder));
    }

    void SetUp() override {
        // Texts are named by key and group rather than by file, so they stay out of both sets.
        for (const Asked& asked : path.asked)
            if (asked.kind != "text" && asked.kind != "texts") {
                files.insert(asked.name);
                folders.insert(std::filesystem::path(asked.name).parent_path().generic_string());
            }
    }

    const PlayThrough& path = playThrough();
    // Built anew for each test of the fixture, unlike the path, which is shared.
    const CodeNames code{{source / "src"}, assets};
    std::set<std::string> files;
    std::set<std::string> folders;
};

TEST_F(Baked, EveryFileIsAskedForOrNamedInTheCode) {
    Names unused;
    for (const std::string& file : filesUnder(assets)) {
        // A rig's files all bear the same names: the code names its folder.
        const std::filesystem::path path(file);
        // "spines/gull/skeleton.json" is looked for as "gull", and a file elsewhere by its stem;
        // the full relative path in the code will do as well.
        const std::string name =
            file.starts_with("spines/") ? path.parent_path().filename().string() : stemOf(file);
        if (!askedFor(file) && !code.names(name) && !code.names(file))
            unused.push_back(file);
    }
    EXPECT_THAT(unused, IsEmpty());
}

TEST(ArtSources, EachThatOnlyOthersUseIsUsedByAnother) {
    const std::filesystem::path art = source / "art";
    std::vector<std::pair<std::filesystem::path, std::string>> texts;
    Names helpers;
    for (const std::string& file : filesUnder(art)) {
        std::ifstream stream(art / file, std::ios::binary);
        texts.emplace_back(file, std::string(std::istreambuf_iterator<char>(stream), {}));
        // A leading underscore in the file name marks a source that exists only for others to use.
        if (std::filesystem::path(file).filename().native().starts_with('_'))
            helpers.push_back(file);
    }
    // Sources borrow by path or by file name, as a recipe plays a score beside it.
    Names unused;
    for (const std::string& helper : helpers) {
        // The name keeps its extension, and finding it anywhere in another file's text is enough,
        // even in another helper. A helper that mentions only itself does not count as used.
        const std::string name = std::filesystem::path(helper).filename();
        if (std::ranges::none_of(texts, [&](const auto& text) {
                return text.first != helper && text.second.find(name) != std::string::npos;
            }))
            unused.push_back(helper);
    }
    EXPECT_THAT(unused, IsEmpty());
}

TEST_F(Baked, EveryTextKeyIsAskedForOrNamedInTheCode) {
    std::set<std::string> used;
    std::set<std::string> wholeGroups;
    const TextKeys english = languageFile("en");
    for (const Asked& asked : path.asked) {
        // A "texts" entry stands for a group asked for as a whole, so all of that group's keys
        // count as used.
        if (asked.kind == "texts")
            wholeGroups.insert(asked.within);
        // Filed under the group where the English file holds the key: one asked for in "popError"
        // but absent there is noted as "general." and the key, so that it matches the names built
        // below.
        if (asked.kind == "text")
            used.insert((has(english, asked.within, asked.name) ? asked.within : "general") + "." +
                        asked.name);
    }
    Names unused;
    std::set<std::string> present;
    for (const std::string& language : languages)
        for (const auto& [group, keys] : languageFile(language))
            for (const std::string& key : keys) {
                const std::string name = quillo::joined({group, ".", key});
                // A key is judged once, at the first language that has it, yet one that stands in
                // a single language is still judged.
                if (!present.insert(name).second)
                    continue;
                // The code is searched for the key alone, whatever its group.
                if (!used.contains(name) && !wholeGroups.contains(group) && !code.names(key))
                    unused.push_back(name);
            }
    EXPECT_THAT(unused, IsEmpty());
}

} // namespace
} // namespace support
