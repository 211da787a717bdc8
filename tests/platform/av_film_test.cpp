/*
 * Tests the film reader on small films made for each test: the timing and colours of pictures, the
 * presence of sound, the moment the decoder is loaded, and the errors for unreadable files. The
 * fixture gives each test a fresh folder and a fresh reader. Pictures are asked for with rising
 * times, because what advanceTo() returns depends on the calls before it.
 */
#include "platform/av_library.hpp"
#include "platform/mixer_audio.hpp"
#include "support/media.hpp"
#include "support/temp_folder.hpp"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using namespace engine;
using namespace testing;

// Allows each colour channel to be off by 3, since video coding does not keep colours exactly; the
// picture must be fully opaque.
MATCHER_P(Shows, rgb, "") {
    const Pixel wanted = Pixel::of(Color::hex(rgb));
    return std::abs(arg.r - wanted.r) <= 3 && std::abs(arg.g - wanted.g) <= 3 &&
           std::abs(arg.b - wanted.b) <= 3 && arg.a == 255;
}

// Linux lists the files mapped into the process here, so a library loaded while running shows up
// by its name.
bool decoderIsLoaded() {
    std::ifstream maps("/proc/self/maps");
    const std::string mapped{std::istreambuf_iterator<char>(maps), {}};
    return mapped.find("libavcodec") != std::string::npos;
}

class AvFilm : public Test {
protected:
    support::TempFolder folder;
    std::unique_ptr<FilmFiles> films = platform::makeFilmFiles();
};

TEST_F(AvFilm, GivesEachPictureWhenItIsDueInItsTrueColours) {
    // The name looks like a web address and a numbered picture pattern at once, and must still be
    // taken as a plain file.
    const auto film = films->open(support::makeFilm(folder / "http: a%d?.mp4"));
    EXPECT_EQ(film->size(), (PixelSize{70, 36}));
    EXPECT_NEAR(film->length().count(), 1000, 1);
    EXPECT_TRUE(film->hasSound());

    const Bitmap* picture = film->advanceTo(0ms);
    ASSERT_TRUE(picture);
    EXPECT_THAT(picture->at(35, 18), Shows(0xfe5047));
    // The last pixel of a 70 by 36 picture, so a row or column lost at the edge would show.
    EXPECT_THAT(picture->at(69, 35), Shows(0xffffff));
    // No picture means that nothing new is due since the last call, not that the film has failed.
    EXPECT_FALSE(film->advanceTo(99ms));

    ASSERT_TRUE(picture = film->advanceTo(499ms));
    EXPECT_THAT(picture->at(35, 18), Shows(0xfe5047));
    ASSERT_TRUE(picture = film->advanceTo(501ms));
    EXPECT_THAT(picture->at(35, 18), Shows(0x32b6a0));

    // A time far past the end still gives the last picture once; asking later gives nothing.
    EXPECT_TRUE(film->advanceTo(1h));
    EXPECT_FALSE(film->advanceTo(2h));
}

// In a process of its own, which has loaded no film before.
TEST_F(AvFilm, LoadsTheDecoderOnlyForAFilmOrItsSound) {
    // The threadsafe style starts the test program again for the death test, so libraries loaded
    // by earlier tests are not there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto file = support::makeFilm(folder / "film.mp4");
    const auto wav = folder.write("a.wav", support::steadyWav(100ms));
    const auto mp3 = support::ffmpeg("-f lavfi -i sine=d=0.1", folder / "a.mp3");
    const auto check = [](bool holds, const char* what) {
        if (!holds) {
            std::fprintf(stderr, "%s\n", what);
            std::exit(EXIT_FAILURE);
        }
    };
    EXPECT_EXIT(
        {
            const auto audio = platform::makeAudio(platform::Speakers::off);
            audio->load(wav);
            audio->load(mp3);
            check(!decoderIsLoaded(), "loaded for a WAV or an MP3");
            check(films->open(file)->hasSound() && decoderIsLoaded(), "not loaded for a film");
            check(std::abs(audio->load(file)->length().count() - 1000) < 25, "the film's sound is off");
            std::exit(EXIT_SUCCESS);
        },
        ExitedWithCode(EXIT_SUCCESS), "");
}

TEST_F(AvFilm, KnowsAFilmWithoutSound) {
    EXPECT_FALSE(films->open(support::makeFilm(folder / "mute.mp4", false))->hasSound());
}

TEST_F(AvFilm, NamesTheFileThatItCannotRead) {
    const std::string whole = folder.read(support::makeFilm(folder / "whole.mp4", false));
    // Covers a missing file, text, sound without pictures, a playlist that names a good film, and
    // a film cut near its start or its end. The call to advanceTo() is included because damage may
    // show only when pictures are read.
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
