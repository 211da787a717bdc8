/*
 * Bakes rigs from a parts drawing and a rig description, loads the products as the puppet that the
 * engine draws, and checks bounds, atlas pages and pixels. Poses are judged by single pixels of a
 * 200 by 200 photograph, in which pixel (x, y) shows the rig's point (x - 100, y - 100). The
 * packing test at the end needs no files and calls the packer directly.
 */
#include "art_test.hpp"
#include "baker/packing.hpp"
#include "baker/strips.hpp"

#include <random>

namespace baker {
namespace {

using namespace engine;

class Rig : public ArtTest {
protected:
    Puppet bakePuppet(const std::string& parts, const std::string& rig) const {
        update({{"spines/it/parts.svg", svg("-10 -10 20 20", parts)}, {"spines/it/rig.json", rig}});
        return Puppet(loadBakedRig(assets / "spines/it"));
    }

    /// The rig's origin is at (100, 100).
    static Image photograph(const Puppet& puppet) {
        Image image({200, 200});
        const Canvas canvas = image.canvas();
        cairo_translate(canvas.get(), 100, 100);
        puppet.draw(canvas.get());
        return image;
    }
};

TEST_F(Rig, WritesTheAtlasAndPlacesEachPartAlone) {
    const Puppet puppet =
        bakePuppet(R"(<g id="body"><rect class="red" x="-6" y="-8" width="10" height="6"/></g>
                                        <g><rect width="10" height="10"/></g>)",
                   R"({"density": 2, "slots": ["body"]})");
    // The 10 by 6 rectangle is 20 by 12 pixels at density 2, and a margin of 2 pixels on each side
    // makes it 24 by 16. The second group has no id and no slot, so it takes no place on the page.
    EXPECT_EQ(assets.read("spines/it/skeleton.atlas"), R"(
skeleton.png
size: 24,16
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 24, 16
  orig: 24, 16
  offset: 0, 0
  index: -1
)");
    // The margin of 2 pixels is one unit at density 2, so the part's bounds reach one unit beyond
    // the rectangle.
    EXPECT_EQ(puppet.bounds(), (Bounds{-7, -9, 5, -1}));
    EXPECT_EQ(picture("spines/it/skeleton.png").inked(), (PixelRect{2, 2, 20, 12}));
    // The page at half size keeps the same layout with all measures halved.
    EXPECT_EQ(picture("spines/it/skeleton@2.png").inked(), (PixelRect{1, 1, 10, 6}));
}

TEST_F(Rig, CutsNothingOffAtTheViewBoxOrInABlur) {
    const Puppet puppet = bakePuppet(R"svg(
        <filter id="soft" x="-9" y="-9" width="19" height="19"><feGaussianBlur stdDeviation="15"/></filter>
        <g id="far" opacity=".5"><rect x="500" y="-500" width="40" height="40"/></g>
        <g id="glow"><rect x="-20" y="-20" width="40" height="40" filter="url(#soft)"/></g>)svg",
                                     R"({"slots": ["far", "glow"]})");
    // The rectangle lies far outside the viewBox of -10 to 10, yet is kept whole, with a margin of
    // 2 units around its 500 to 540.
    EXPECT_EQ(puppet.data().parts[0].bounds, (Bounds{498, -502, 542, -458}));
    // The square ends at 20, and two standard deviations of the blur add 30, so bounds that stop
    // before 50 would cut off visible glow.
    EXPECT_GT(puppet.data().parts[1].bounds.xMax, 50);
}

// A page is at most 2048 pixels wide and high, so two squares of 1100 cannot share one.
TEST_F(Rig, OverflowsOntoFurtherPages) {
    const Puppet puppet = bakePuppet(R"(<g id="a"><rect class="red" x="-1100" width="1100" height="1100"/></g>
                                        <g id="b"><rect class="blue" width="1100" height="1100"/></g>)",
                                     R"({"slots": ["a", "b"]})");
    // With its margins the square is 1104 pixels wide, and half of that is 552.
    EXPECT_EQ(picture("spines/it/skeleton2@2.png").size(), (PixelSize{552, 552}));
    // The pixels are the rig's points (-50, 50) and (50, 50), so each square has to be drawn from
    // its own page.
    EXPECT_EQ(pixelAt(photograph(puppet), 50, 150), red);
    EXPECT_EQ(pixelAt(photograph(puppet), 150, 150), blue);
}

TEST_F(Rig, IsDrawnPosedTintedAndInItsSkin) {
    Puppet puppet = bakePuppet(R"(<g id="arm"><rect fill="#fff" x="10" y="-4" width="60" height="8"/></g>
                                  <g id="stub"><rect fill="#fff" x="10" y="-4" width="20" height="8"/></g>)",
                               R"({"bones": [{"name": "arm", "at": [10, 0]}], "slots": ["arm"],
        "skins": {"short": {"arm": "stub"}},
        "animations": {
            "wave": {"bones": {"arm": {"rotate": [[0, 0], [1, 90]]}}, "slots": {"arm": {"color": [[0, "#0000ff"]]}}},
            "gone": {"like": "wave", "bones": {"arm": {"scale": [[0, 0, 0], [1, 0.00001, 1]]}}}}})");
    // After 1 s the arm has turned a quarter about its bone at (10, 0) and hangs down. It covers
    // the rig's point (10, 50) and has left (50, 0), where it lay before. White multiplied by the
    // tint gives pure blue.
    puppet.pose(puppet.animation("wave"), 1s);
    EXPECT_EQ(pixelAt(photograph(puppet), 110, 150), blue);
    EXPECT_EQ(pixelAt(photograph(puppet), 150, 100), clear);

    // The skin changes the part under the pose already set. The stub is 20 long instead of 60, so
    // it reaches (10, 10) but no longer (10, 50).
    puppet.wear("short");
    EXPECT_EQ(pixelAt(photograph(puppet), 110, 150), clear);
    EXPECT_EQ(pixelAt(photograph(puppet), 110, 110), blue);

    // Cairo puts a context into an error state when a matrix cannot be inverted, as with the scale
    // of 0 at the start. The 0.00001 at the end can be inverted, but is too thin to leave ink.
    for (const Duration time : {0s, 1s}) {
        puppet.pose(puppet.animation("gone"), time);
        EXPECT_EQ(photograph(puppet).inked().width, 0);
    }
}

TEST_F(Rig, StripsShowEveryFrameWholeAndAtOneScale) {
    Puppet puppet =
        bakePuppet(R"(<g id="box"><rect class="red" x="10" y="10" width="100" height="100"/></g>)",
                   R"({"bones": [{"name": "box", "at": [0, 0]}], "slots": ["box"], "animations": {
            "rest": {"duration": 1},
            "leap": {"bones": {"box": {"translate": [[0, 0, 0], [1, 900, 0]]}}}}})");
    // The animations are taken before the puppet is moved into the strips, as it may not be used
    // afterwards.
    const Animation rest = puppet.animation("rest"), leap = puppet.animation("leap");
    Strips strips(std::move(puppet), "it", 6);
    const auto redIn = [&](const Animation& animation) {
        return std::ranges::count(strips.draw(animation).pixels(), red);
    };
    // Six frames must each show the box with more than 80 by 80 pure red pixels on average.
    EXPECT_GT(redIn(rest), 6 * 80 * 80);
    // The leap travels 900 units, so fitting its strip on its own would shrink the box and lower
    // the count. The 5 percent allows for blended edges where the box falls between pixels.
    EXPECT_NEAR(redIn(leap), redIn(rest), redIn(rest) * 0.05);
}

TEST(Packing, KeepsRegionsAlignedApartAndOnTheirPages) {
    // The fixed seed repeats the same sizes in each run, so a failure can be reproduced.
    std::mt19937 random(1);
    std::uniform_int_distribution side(1, 500);
    // This region fills a page to its limit and leaves no room for a margin or a neighbour.
    std::map<std::string, PixelSize> sizes{{"whole", {2048, 2048}}};
    for (int i = 0; i < 100; ++i)
        sizes[std::to_string(i)] = {side(random), side(random)};

    const auto around = [](PixelRect r) {
        return Bounds::at({1.0 * r.x, 1.0 * r.y}, {1.0 * r.width, 1.0 * r.height});
    };
    const std::vector<Page> pages = pack(sizes);
    // A hundred regions of about 250 by 250 cover one and a half pages, and the whole one needs
    // its own, so a limit of 4 leaves some room for waste.
    EXPECT_LE(pages.size(), 4U);
    for (const Page& page : pages)
        for (const auto& [name, region] : page.regions) {
            EXPECT_EQ(sizes.at(name), (PixelSize{region.width, region.height}));
            // A region packed twice makes the lookup above throw the second time, and one left out
            // is still here at the end.
            sizes.erase(name);
            // A multiple of 8 stays on whole pixels when the page is halved.
            EXPECT_TRUE(region.x % 8 == 0 && region.y % 8 == 0);
            EXPECT_TRUE(region.x + region.width <= page.size.width && page.size.width <= 2048);
            EXPECT_TRUE(region.y + region.height <= page.size.height && page.size.height <= 2048);
            // Growing by 7.5 instead of 8 lets regions exactly 8 pixels apart pass, without
            // depending on whether touching edges count as an intersection.
            for (const auto& [otherName, other] : page.regions)
                EXPECT_TRUE(name == otherName || !around(region).grown(7.5).intersects(around(other)));
        }
    EXPECT_THAT(sizes, testing::IsEmpty());
}

} // namespace
} // namespace baker
