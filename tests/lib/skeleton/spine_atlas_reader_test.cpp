/*
 * Checks that an atlas text is read into pages with their regions, and that a malformed one gives
 * no atlas but a log line with the file name and the place.
 */
#include "../device_fixture.hpp"
#include "lib/skeleton/spine_atlas_reader.hpp"

namespace quillo {
namespace {

using testing::FieldsAre;
using testing::SizeIs;

struct AtlasReaderTest : support::DeviceFixture {
    std::optional<AtlasInfo> read(const std::string& text) {
        assets.write("a.atlas", text);
        return getAtlasInfo(system.folders(), logger, "assets/a.atlas");
    }
};

TEST_F(AtlasReaderTest, NumbersPagesAndTheirRegionsFromOne) {
    const auto atlas =
        read("\none.png\nsize: 64 , 32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
             "wing\n  xy: 1, 2\n  size: 3, 4\n"
             "left eye\n  rotate: true\n  orig: 5, 6\n  offset: 7, 8\n  index: -1\n  pad: 1\n"
             "  \r\ntwo.png\r\n  xy: 9, 9\r\ntail\r\n  size: 10, 11")
            .value();
    ASSERT_EQ(atlas.sheets.size(), 2);
    const auto none = std::nullopt;

    const AtlasPage& one = atlas.sheets[0];
    EXPECT_THAT(one, FieldsAre("one.png", "RGBA8888", 64, 32, "Linear,Linear", "none", SizeIs(2)));
    EXPECT_THAT(one.frames.at("wing"),
                FieldsAre("wing", 1, 1, false, 1, 2, 3, 4, none, none, none, none, none));
    // The two numbers after the name are the region's place on its page and the page's own number.
    // The first restarts on each page, so tail is 1 on page 2.
    EXPECT_THAT(one.frames.at("left eye"),
                FieldsAre("left eye", 2, 1, true, none, none, none, none, 5, 6, 7, 8, -1));

    const AtlasPage& two = atlas.sheets[1];
    EXPECT_THAT(two, FieldsAre("two.png", "", 0, 0, none, none, SizeIs(1)));
    EXPECT_THAT(two.frames.at("tail"),
                FieldsAre("tail", 1, 2, false, none, none, 10, 11, none, none, none, none, none));
}

TEST_F(AtlasReaderTest, LogsAMalformedAtlasByNameAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "has no page"},
        {"one.png\nsize: 1,1\n", "line 2: comes before any page"},
        {"\none.png\nsize:", "line 3: expected two numbers"},
        {"\none.png\nwing\n  xy: 1, nan", "line 4: expected a number"},
    };
    for (const auto& [text, message] : cases) {
        ASSERT_FALSE(read(text)) << text;
        EXPECT_THAT(system.printed.back(), testing::HasSubstr("assets/a.atlas: " + message));
    }
}

} // namespace
} // namespace quillo
