/*
 * Changes source files between bakes and checks which sources are baked again, which products
 * exist and which errors come out. A test starts with a good bake, so that the next one has a
 * ledger and older products to compare with. Sources whose file or folder name begins with an
 * underscore give no product of their own, but others can borrow or copy them. The last test runs
 * a table of broken inputs through one loop.
 */
#include "art_test.hpp"
#include "baker/ledger.hpp"

namespace baker {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

using Bakery = ArtTest;

const std::string square = svg("0 0 4 4", R"(<rect id="it" class="red" width="4" height="4"/>)");

TEST_F(Bakery, BakesOnlyWhatAChangeTouches) {
    const Files files{{"_shared/square.svg", square},
                      {"images/borrower.svg", svg("0 0 4 4", R"(<use href="../_shared/square.svg#it"/>)")},
                      {"images/plain.svg", square},
                      {"lang/en.json", "{}"}};
    EXPECT_THAT(update(files), ElementsAre("images/borrower.svg", "images/plain.svg", "lang/en.json"));
    // Only content counts: the files have just been written again, so a check by modification time
    // would bake all three.
    EXPECT_THAT(update(files), IsEmpty()) << "saved again with the same content";
    EXPECT_THAT(update({{"lang/en.json", "[]"}}), ElementsAre("lang/en.json"));
    EXPECT_EQ(assets.read("lang/en.json"), "[]");
    // The added line break changes no pixel, but the borrower depends on the file's content. The
    // plain picture has its own copy of the drawing and is left alone.
    EXPECT_THAT(update({{"_shared/square.svg", square + "\n"}}), ElementsAre("images/borrower.svg"));
    // The style sheet counts as an input of both pictures, though neither names it.
    EXPECT_THAT(update({{"style.css", ".red { fill: #e00 }"}}),
                ElementsAre("images/borrower.svg", "images/plain.svg"));

    // A missing product is enough to bake its source again, even if the other size is still there
    // and no source has changed.
    remove(assets / "images/plain@2.png");
    EXPECT_THAT(update(), ElementsAre("images/plain.svg"));

    Ledger ledger = loadLedger(assets.path());
    // An entry with another version than the baker's present one is out of date, which is how a
    // changed recipe reaches sources that did not change.
    --ledger.at("lang/en.json").version;
    saveLedger(ledger, assets.path());
    EXPECT_THAT(update(), ElementsAre("lang/en.json"));

    // A ledger cut off in the middle cannot be read, so nothing counts as done and all three
    // sources are baked.
    assets.write(".ledger.json", "{\"cut\": ");
    EXPECT_EQ(update().size(), 3U);
}

TEST_F(Bakery, CopiesASourceAndDeletesWhatIsNoLongerMade) {
    assets.write("foreign.txt", "not the baker's");
    // A target that ends in a slash keeps the source's file name, so dot.svg gives
    // images/b/dot.png, while c/spot.svg renames the copy. The underscored page comes out under
    // its target's name alone.
    update({{"_page.txt", "hello"},
            {"images/a/dot.svg", square},
            {"copies.json",
             R"({"images/a/dot.svg": ["images/b/", "c/spot.svg"], "_page.txt": ["html/tos.txt"]})"}});
    EXPECT_THAT(products(),
                ElementsAre("c/spot.png", "c/spot@2.png", "foreign.txt", "html/tos.txt", "images/a/dot.png",
                            "images/a/dot@2.png", "images/b/dot.png", "images/b/dot@2.png"));

    // The copy's place passes to another source in the same run.
    remove(art / "images/a/dot.svg");
    // Now c/spot.png is both a leftover of the old copy and a product of the new source. Deleting
    // leftovers without regard to their new owner would lose it.
    update({{"copies.json", "{}"}, {"c/spot.svg", square}});
    EXPECT_THAT(products(), ElementsAre("c/spot.png", "c/spot@2.png", "foreign.txt"));
    // Folders that become empty are deleted along with their last product.
    EXPECT_FALSE(exists(assets / "images"));
}

TEST_F(Bakery, RefusesTwoSourcesForOneFileUntilOneGoes) {
    update({{"a.txt", "a setting"}, {"html/a.txt", "first"}, {"html/_b.txt", "second"}});
    const Files clash{{"copies.json", R"({"html/_b.txt": ["html/a.txt"]})"}};
    // The second run changes no file, yet must report the clash again instead of taking the first
    // run as settled.
    for (int run = 0; run < 2; ++run)
        EXPECT_THAT(attempt(clash).errors,
                    ElementsAre("html/_b.txt: html/a.txt is also made from html/a.txt"));

    remove(art / "html/a.txt");
    update();
    // With its rival gone, the copy is made although its own source and copies.json are as before.
    EXPECT_EQ(assets.read("html/a.txt"), "second");
}

TEST_F(Bakery, ABrokenSourceKeepsFailingButHoldsUpNoOther) {
    update({{"lang/de.json", "{}"}});
    const Outcome outcome = attempt({{"lang/de.json", "{"}, {"lang/fr.json", "{}"}});
    EXPECT_THAT(outcome.baked, ElementsAre("lang/fr.json"));
    // The failed bake leaves the earlier product in place.
    EXPECT_EQ(assets.read("lang/de.json"), "{}");
    // A failure is not recorded as done, so the source is tried again without a change.
    EXPECT_THAT(attempt().errors, ElementsAre(StartsWith("lang/de.json: ")));

    remove(art / "lang/de.json");
    update();
    EXPECT_THAT(products(), ElementsAre("lang/fr.json"));
}

TEST_F(Bakery, NamesTheFileAtFaultAndTheFault) {
    // The other files are what a case needs to get as far as its fault.
    struct Case {
        std::string file, content, complaint;
        Files others;
    };
    // The group is called "a" because the rig below has a slot of that name.
    const auto part = [](const std::string& content) {
        return svg("0 0 9 9", "<g id='a'>" + content + "</g>");
    };
    const Files rig{{"x/rig.json", R"({"slots": ["a"]})"}, {"x/parts.svg", part("<circle r='5'/>")}};
    Files film = rig;
    film["x/tune.sox"] = "synth 1 sine 440";
    const auto screenplay = [](const std::string& size) {
        return R"({"animation": "dance", "soundtrack": "tune.sox",
                   "outputs": [{"file": "a.mp4", "view": [0, 0, 9, 9], "size": )" +
               size + "}]}";
    };
    const Case cases[] = {
        {"particleFX/puff.json", R"({"image": "a.png", "rate": 1, "lifetime": 1, "size": 1, "sped": 2})",
         "sped"},
        {"x/a.png", "", "no recipe"},
        {"x/a.json", "{\n,}", "line 2"},
        {"copies.json", R"({"x/gone.svg": ["y/"]})", "x/gone.svg"},
        {"copies.json", R"({"x/a.svg": ["y/a.png"]})", "must end in .svg", {{"x/a.svg", square}}},
        {"copies.json", R"({"x/a.svg": ["y/../../"]})", "outside", {{"x/a.svg", square}}},
        {"x/a.svg", "", "empty"},
        {"x/a.svg", svg("0 0 4 4", "\n<g>"), "line 2"},
        {"x/a.svg", svg("", ""), "viewBox"},
        {"x/a.svg", svg("0 0 99999 4", ""), "99999 by 4"},
        {"x/a.svg", svg("0 0 4 4", "<g class='red rde'/>"), "rde"},
        {"x/a.svg", svg("0 0 4 4", "<g fill='url(#sky)'/>"), "#sky"},
        {"x/a.svg", svg("0 0 4 4", "<g id='b'/><g id='b'/>"), "#b"},
        {"x/a.svg", svg("0 0 4 4", "<use href='gone.svg#it'/>"), "x/gone.svg"},
        {"x/_b.svg", "<svg", "line 1", {{"x/a.svg", svg("0 0 4 4", "<use href='_b.svg'/>")}}},
        {"x/rig.json", R"({"slots": [{"name": "a", "bone": "tail"}]})", "tail", rig},
        {"x/rig.json", R"({"slots": [], "slots": ["a"]})", "slots", rig},
        {"x/parts.svg", part(""), "\"a\" draws nothing", rig},
        {"x/parts.svg", part("<rect width='2050' height='4'/>"), "larger than a page", rig},
        {"x/a.wav.abc", score("", "C D # F|"), "Error in line"},
        {"x/a.wav.abc", score("", "z4|"), "nothing to hear"},
        {"x/a.wav.abc", score("%%quillo loop\n", "C4|C3|C4|"), "time units"},
        {"x/a.wav.abc", score("%%quillo lop\n", "C4|"), "line 5"},
        {"x/a.wav.sox", "synth 1 sine 440\nmix wobble", "line 2: sox failed"},
        {"x/a.wav.sox", "synth sine 440", "line 1"},
        {"x/a.wav.sox", "synth 1 sine 440 gain 20", "clips"},
        {"x/a.wav.sox", "synth 1 sine 440\nloop", "needs its length"},
        {"x/a.wav.sox", "play a.wav.sox", "playing itself"},
        {"x/film.json", screenplay("[15, 16]"), "even", film},
        {"x/film.json", screenplay("[16, 16]"), "no animation \"dance\"", film},
    };
    for (Case each : cases) {
        // The broken content goes in last, so it replaces the good file of the same name in a rig
        // or film.
        each.others[each.file] = each.content;
        EXPECT_THAT(attempt(each.others).errors,
                    ElementsAre(AllOf(StartsWith(each.file + ": "), HasSubstr(each.complaint))))
            << each.content;
        // Sources left from one case would add their errors to the next, which expects exactly
        // one.
        remove_all(art / "x");
        remove_all(art / "particleFX");
        remove(art / "copies.json");
    }
}

} // namespace
} // namespace baker
