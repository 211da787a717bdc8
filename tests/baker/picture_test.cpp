/*
 * Bakes small drawings and compares the pixels of the pictures with exact colours. One test looks
 * at sizes and edges, the other at drawings that borrow shapes and paints across files. Shapes
 * fill whole pixels, so no blended edge colours are expected.
 */
#include "art_test.hpp"

namespace baker {
namespace {

using engine::PixelSize;
using Picture = ArtTest;

TEST_F(Picture, FillsBothSizesToTheEdge) {
    update({{"images/odd.svg",
             svg("-3 10 7 5", R"(<rect class="red" x="-3" y="10" width="100%" height="100%"/>)")},
            {"images/sized.svg",
             R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1" width="8px" height="8">
                                      <rect class="red" width="1" height="1"/></svg>)"}});
    // The half size of 7 by 5 is rounded up from 3.5 by 2.5 to 4 by 3, and must still be filled to
    // the last column and row. A width and height on the svg element override the viewBox's size,
    // so one unit becomes 8 pixels.
    const std::map<std::string, PixelSize> sizes{{"odd", {7, 5}}, {"odd@2", {4, 3}}, {"sized", {8, 8}}};
    for (const auto& [name, size] : sizes) {
        const Image image = picture("images/" + name + ".png");
        EXPECT_EQ(image.size(), size) << name;
        EXPECT_THAT(image.pixels(), testing::Each(red)) << name;
    }
}

TEST_F(Picture, BorrowsFromOtherFilesWithoutTheirNamesClashing) {
    // The id "it" stands for a gradient, a shape and a rectangle in three files, and the class
    // "own" is blue in one and yellow in another.
    update({{"_paints.svg",
             svg("0 0 1 1", R"(<linearGradient id="it"><stop stop-color="#0f0"/></linearGradient>)")},
            {"_shared/shapes.svg", svg("0 0 1 1", R"svg(<style>.own, #other { fill: #00f }</style>
                 <rect id="it" width="1" height="1"/>
                 <use id="styled" href="#it" class="red"/>
                 <use id="own" href="#it" class="own"/>
                 <use id="other" href="#it"/>
                 <use id="painted" href="#it" fill="url(/_paints.svg#it)"/>)svg")},
            {"images/a/row.svg", svg("0 0 6 1", R"(<style>.own { fill: #ff0 }</style>
                 <use x="0" href="../../_shared/shapes.svg#styled"/>
                 <use x="1" href="/_shared/shapes.svg#own"/>
                 <use x="2" href="/_shared/shapes.svg#other"/>
                 <use x="3" href="/_shared/shapes.svg#painted"/>
                 <rect x="4" id="it" class="own" width="1" height="1"/>)")}});
    // From left to right: the class from the shared style sheet, the lender's own class, its rule
    // by id, the borrowed gradient whose single stop paints plain green, the borrower's own class,
    // and an empty sixth column.
    EXPECT_THAT(picture("images/a/row.png").pixels(),
                testing::ElementsAre(red, blue, blue, 0xff00ff00, 0xffffff00, clear));
}

} // namespace
} // namespace baker
