#include "platform/av_film.hpp"
#include "support/media.hpp"
#include "support/temp_folder.hpp"

#include <gmock/gmock.h>

namespace {

using namespace engine;
using namespace testing;

MATCHER_P(Shows, rgb, "") {
    const Pixel wanted = Pixel::of(Color::hex(rgb));
    return std::abs(arg.r - wanted.r) <= 3 && std::abs(arg.g - wanted.g) <= 3 &&
           std::abs(arg.b - wanted.b) <= 3 && arg.a == 255;
}

class AvFilm : public Test {
protected:
    support::TempFolder folder;
    std::unique_ptr<FilmFiles> films = platform::makeFilmFiles();
};

TEST_F(AvFilm, GivesEachPictureWhenItIsDueInItsTrueColours) {
    const auto film = films->open(support::makeFilm(folder / "http: a%d?.mp4"));
    EXPECT_EQ(film->size(), (PixelSize{70, 36}));
    EXPECT_NEAR(film->length().count(), 1000, 1);
    EXPECT_TRUE(film->hasSound());

    const Bitmap* picture = film->advanceTo(0ms);
    ASSERT_TRUE(picture);
    EXPECT_THAT(picture->at(35, 18), Shows(0xfe5047));
    EXPECT_THAT(picture->at(69, 35), Shows(0xffffff));
    EXPECT_FALSE(film->advanceTo(99ms));

    ASSERT_TRUE(picture = film->advanceTo(499ms));
    EXPECT_THAT(picture->at(35, 18), Shows(0xfe5047));
    ASSERT_TRUE(picture = film->advanceTo(501ms));
    EXPECT_THAT(picture->at(35, 18), Shows(0x32b6a0));

    EXPECT_TRUE(film->advanceTo(1h));
    EXPECT_FALSE(film->advanceTo(2h));
}

TEST_F(AvFilm, KnowsAFilmWithoutSound) {
    EXPECT_FALSE(films->open(support::makeFilm(folder / "mute.mp4", false))->hasSound());
}

TEST_F(AvFilm, NamesTheFileThatItCannotRead) {
    const std::string whole = folder.read(support::makeFilm(folder / "whole.mp4", false));
    for (const auto& file : {folder / "missing.mp4", folder.write("text.mp4", "not a film"),
                             folder.write("sound.mp4", support::steadyWav(100ms)),
                             folder.write("list.mp4", "ffconcat version 1.0\nfile whole.mp4\n"),
                             folder.write("head.mp4", whole.substr(0, 200)),
                             folder.write("cut.mp4", whole.substr(0, whole.size() - 100))})
        EXPECT_THAT([&] { films->open(file)->advanceTo(1s); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(file.string())))
            << file;
}

} // namespace
