/*
 * Bakes sound recipes and scores, loads the products through SDL_mixer and measures their length,
 * peaks and loudness. The mixer is opened before a test and closed after it, because it decodes
 * into the format of the open device. Times in seconds become positions in the samples through
 * framesIn.
 */
#include "art_test.hpp"
#include "baker/samples.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

namespace baker {
namespace {

/// Listens with the mixer that the game plays through.
class Sound : public ArtTest {
protected:
    void SetUp() override {
        // The dummy driver lets the mixer open on a machine without sound hardware, and has to be
        // chosen before the device is opened.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // No change of format is allowed, so what is loaded later is certain to be stereo floats
        // at the baker's rate.
        ASSERT_EQ(Mix_OpenAudioDevice(sampleRate, AUDIO_F32SYS, 2, 1024, nullptr, 0), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    Samples hear(const std::string& name) const {
        const Owned<Mix_Chunk, Mix_FreeChunk> chunk(Mix_LoadWAV((assets / name).c_str()));
        if (!chunk)
            throw std::runtime_error(Mix_GetError());
        // The mixer has converted the chunk to the device's format, so its bytes can be read as
        // frames.
        return samplesFrom({reinterpret_cast<const char*>(chunk->abuf), chunk->alen});
    }

    // Both times must lie within the samples, since the iterators are not checked against the end.
    static double peakBetween(const Samples& samples, double from, double to) {
        return peakOf({samples.begin() + framesIn(from), samples.begin() + framesIn(to)});
    }
};

TEST_F(Sound, IsLevelledWithoutClipping) {
    update({{"s/loud.wav.sox", "synth 1 sine 997"},
            {"s/faint.mp3.sox", "synth 1 sine 997 gain -40"},
            {"s/lowered.wav.sox", "synth 1 sine 997 # a comment\n\nlevel -6"},
            {"s/noise.wav.sox", "synth 1 whitenoise bass 6 reverb\nlevel 18"},
            {"s/tune.wav.abc", score("%%quillo level -3\n", "^F G|")}});
    // A tone of 997 Hz on both channels measures as many LUFS as its peak has decibels.
    EXPECT_NEAR(peakOf(hear("s/loud.wav")), fromDecibels(-18), 0.002);
    // The tone is raised from -40 to the common level of -18. The ends of the mp3 are left out of
    // the measurement.
    EXPECT_NEAR(peakBetween(hear("s/faint.mp3"), 0.1, 0.9), fromDecibels(-18), 0.004);
    // The level is added to the common one: -18 - 6 = -24.
    EXPECT_NEAR(peakOf(hear("s/lowered.wav")), fromDecibels(-24), 0.002);
    // A level of 18 would ask for 0 LUFS, so here the limit of -2 dB on the peak decides.
    EXPECT_NEAR(peakOf(hear("s/noise.wav")), fromDecibels(-2), 0.002);
    EXPECT_NEAR(loudnessOf(hear("s/tune.wav")), -21, 0.1);
}

TEST_F(Sound, StartsAtOnceAndEndsWithoutAClick) {
    update({{"s/buzz.wav.sox", "synth 0.25 square 200 pad 1 1"}});
    const Samples buzz = hear("s/buzz.wav");
    EXPECT_NEAR(buzz.size(), framesIn(0.25), 10);
    // A square wave jumps straight to its full height, so frames near zero at both ends show that
    // it was faded. The seconds of padding are gone, as the length shows.
    EXPECT_LT(peakOf({buzz[0], buzz[1], buzz.end()[-2], buzz.back()}), 0.001);
}

TEST_F(Sound, MixesLayersAndTreatsScoresTheSameEveryTime) {
    // The layers begin at 0, 0.4, 0.8 and 1.2 s and the last ends at 1.4. Double speed halves all
    // times, so the mix lasts 0.7 s, with the second tone from 0.2 to 0.3, silence up to 0.4 and
    // the note up to 0.5.
    const std::string recipe = "synth 0.2 sine 440\n"
                               "synth 0.2 sine 440 gain -6 pad 0.4\n"
                               "play _note.abc trim 0 0.2 pad 0.8\n"
                               "synth 0.2 pinknoise pad 1.2\n"
                               "mix speed 2";
    update({{"s/_note.abc", score("", "c4|")}, {"s/a.wav.sox", recipe}, {"s/b.wav.sox", recipe}});
    const Samples mix = hear("s/a.wav");
    ASSERT_NEAR(mix.size(), framesIn(0.7), 100);
    // The second tone is 6 dB quieter, which is about half the height.
    EXPECT_NEAR(peakBetween(mix, 0.22, 0.28) / peakBetween(mix, 0.02, 0.08), 0.5, 0.02);
    EXPECT_LT(peakBetween(mix, 0.32, 0.38), 0.001);
    EXPECT_GT(peakBetween(mix, 0.4, 0.5), 0.05);
    // The recipes hold noise, which must not differ from one bake to the next.
    EXPECT_TRUE(assets.read("s/a.wav") == assets.read("s/b.wav"));

    EXPECT_THAT(update({{"s/_note.abc", score("", "d4|")}}),
                testing::ElementsAre("s/a.wav.sox", "s/b.wav.sox"));
}

TEST_F(Sound, ALoopIsAsLongAsItsBarsAndRingsOverItsStart) {
    update({{"s/late.mp3.abc", score("%%quillo loop\n", "z4|z3 C|")},
            {"s/slowing.wav.abc", score("%%quillo loop\n", "|:CDEF:|\nQ:1/4=60\nG z3|")},
            {"s/echoing.mp3.sox", "play late.mp3.abc pad 0 2 reverb\nloop"},
            {"s/hum.mp3.sox", "synth 1 sine 220 0 25\nloop 1"}});
    // At 120 beats a minute, two bars of four last 4 s. The slowing score plays its repeated bar
    // twice in 4 s and then four beats at 60 in another 4. The echo takes its length from the
    // score that it plays, despite the 2 s of padding.
    const std::map<std::string, double> lengths{
        {"late.mp3", 4}, {"slowing.wav", 8}, {"echoing.mp3", 4}, {"hum.mp3", 1}};
    // An mp3 is coded in blocks of fixed size, so an exact count shows that no padding is heard.
    for (const auto& [name, seconds] : lengths)
        EXPECT_EQ(hear("s/" + name).size(), framesIn(seconds)) << name;

    // The score starts with more than a bar of rest, so sound here can only be the last note
    // ringing past the end.
    EXPECT_GT(peakBetween(hear("s/late.mp3"), 0, 0.1), 0.005);

    // The hum closes at its crest, where any gap or fade would show most.
    const Samples hum = hear("s/hum.mp3");
    // Sox takes the phase in percent of a cycle, so 25 starts the sine at its crest, and 220 whole
    // cycles in 1 s bring it back there.
    EXPECT_NEAR(hum.front().left, peakOf(hum), 0.003);
    EXPECT_NEAR(hum.back().left, peakOf(hum), 0.003);
}

} // namespace
} // namespace baker
