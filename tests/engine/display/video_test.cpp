/*
 * Plays small generated films on a driver whose clock the tests advance, then checks the pixels,
 * sounds, end signals and problems that follow. show() places a 700 by 700 video at middle and
 * adds its end signals to ends, a count shared by all the videos of one test. So the tests with
 * several videos compare ends with 0, whichever video might have raised it.
 */
#include "engine/display/video.hpp"
#include "support/driver.hpp"
#include "support/matchers.hpp"
#include "support/media.hpp"

namespace engine {
namespace {

using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr Color coral = Color::hex(0xfe5047);
constexpr Color teal = Color::hex(0x32b6a0);
constexpr Vec2 middle{1000, 700};

struct VideoTest : testing::Test {
    Video& show(const std::filesystem::path& file) {
        auto& video = driver.root().add<Video>(file, Size{700, 700});
        video.moveTo(middle);
        driver.scope().on(video.ended, [this] { ++ends; });
        return video;
    }

    // The film is written into the folder, so the folder comes first. The driver is declared after
    // both and is destroyed before the folder.
    TempFolder folder;
    std::filesystem::path film = makeFilm(folder / "film.mp4");
    Driver driver;
    int ends = 0;
};

TEST_F(VideoTest, PlaysAndPausesOnTheEnginesClockAndEndsOnce) {
    Video& video = show(film);
    driver.advance(2s);
    EXPECT_THAT(driver.pixel(middle), looksLike(coral));
    EXPECT_THAT(driver.audio().played(), IsEmpty());

    video.play();
    video.play();
    driver.advance(490ms);
    // One sound, although play() was called twice. The film has now run 490 ms and the pause adds
    // nothing, so the next steps bring it to 990 ms, still playing, and 1040 ms, ended.
    EXPECT_THAT(driver.audio().played(), SizeIs(1));
    video.pause();
    EXPECT_THAT(driver.audio().playing(), IsEmpty());
    driver.advance(2s);
    EXPECT_THAT(driver.pixel(middle), looksLike(coral));

    video.play();
    driver.advance(500ms);
    EXPECT_THAT(driver.audio().playing(), SizeIs(1));
    EXPECT_EQ(ends, 0);
    driver.advance(50ms);
    EXPECT_THAT(driver.audio().playing(), IsEmpty());
    EXPECT_EQ(ends, 1);

    video.play();
    driver.advance(2s);
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(driver.pixel(middle), looksLike(teal));
}

TEST_F(VideoTest, StretchesOrCoversItsBox) {
    Video& video = show(film);
    // The box reaches 350 from its middle, so this point lies 20 inside two edges. Stretched, the
    // film's white rim shows here; covering, the rim is cropped away.
    const Vec2 nearTheEdge = middle + Vec2{330, 330};
    EXPECT_THAT(driver.pixel(nearTheEdge), looksLike(colors::white));
    video.fit = Video::Fit::cover;
    EXPECT_THAT(driver.pixel(nearTheEdge), looksLike(coral));
    EXPECT_THAT(driver.pixel(middle + Vec2{360, 0}), looksLike(colors::black));

    video.size = {700, 100}; // Now it is the top and bottom that are cropped.
    EXPECT_THAT(driver.pixel(middle + Vec2{330, 40}), looksLike(colors::white));
}

TEST_F(VideoTest, RemovalStopsItsOwnSoundAndNoOther) {
    Video& first = show(film);
    Video& second = show(film);
    first.play();
    second.play();
    driver.advance();

    first.remove();
    EXPECT_THAT(driver.audio().playing(), SizeIs(1));
    second.remove();
    // Playing a removed video must start no sound, and neither video may report an end in 2s,
    // longer than the film.
    second.play();
    EXPECT_THAT(driver.audio().playing(), IsEmpty());
    driver.advance(2s);
    EXPECT_EQ(ends, 0);
}

TEST_F(VideoTest, CanBeRemovedByItsOwnEnd) {
    const Handle<Video> video = show(film);
    driver.scope().on(video->ended, [&] { video->remove(); });
    video->play();
    EXPECT_TRUE(driver.advanceUntil([&] { return !video; }));
}

TEST_F(VideoTest, AMissingOrBrokenFilmIsReportedAndNeverEnds) {
    const std::string mute = folder.read(makeFilm(folder / "mute.mp4", false));
    for (const auto& file : {folder / "missing.mp4", folder.write("text.mp4", "not a film"),
                             folder.write("cut.mp4", mute.substr(0, mute.size() - 10))}) {
        Video& video = show(file);
        video.play();
        driver.advance(3s);
        driver.engine().draw();
        EXPECT_FALSE(video.isPlaying());
        EXPECT_THAT(driver.takeProblems(), ElementsAre(HasSubstr(file.string())));
    }
    EXPECT_EQ(ends, 0);
}

} // namespace
} // namespace engine
