/*
 * Tests the sound manager on the platform's audio with its speakers off, wrapped in a recorder
 * that tells what is playing and which music was started. The fixture writes two sounds of half a
 * second and a broken one, and advance() moves the audio's time and runs the callbacks it has
 * ready. Failures are checked through empty results and the lines printed on the audio channel, as
 * the manager goes on after them.
 */
#include "lib/audio/audio_manager.hpp"
#include "lib/utils/logger.hpp"
#include "platform/mixer_audio.hpp"
#include "support/media.hpp"
#include "support/recording_audio.hpp"
#include "support/temp_folder.hpp"
#include "support/test_system.hpp"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using namespace testing;
using support::PlayedSound;

// Has the same name as the class under test, which is therefore written quillo::AudioManager in
// here.
class AudioManager : public Test {
protected:
    AudioManager() {
        for (const char* name : {"a.wav", "b.wav"})
            assets.write(name, support::steadyWav(500ms));
        assets.write("broken.wav", "RIFF");
        logger.initChannels({{"audio"}});
        // Drops what was printed so far, so that tests can compare the whole list.
        system.printed.clear();
    }

    void advance(engine::Duration time) {
        audio.advance(time);
        for (const auto& callback : audio.poll())
            callback();
    }

    support::TempFolder assets;
    support::TestSystem system{{.assets = assets.path()}};
    quillo::Logger logger{system};
    support::RecordingAudio audio{platform::makeAudio(platform::Speakers::off), assets.path()};
    quillo::AudioManager manager{audio, system.folders(), logger};
};

TEST_F(AudioManager, LoadsEachSoundOnce) {
    EXPECT_FALSE(manager.getSound("assets/a.wav"));
    const auto sound = manager.loadSound("assets/a.wav");
    ASSERT_TRUE(sound);

    // With the file gone, a second load that went to the disk would log an error. It returns
    // nothing, yet the sound stays in memory and can be played.
    std::filesystem::remove(assets / "a.wav");
    EXPECT_FALSE(manager.loadSound("assets/a.wav"));
    EXPECT_EQ(manager.getSound("assets/a.wav"), sound);
    EXPECT_TRUE(manager.playSound("assets/a.wav"));
    EXPECT_THAT(system.printed, IsEmpty());
}

TEST_F(AudioManager, ReplacesTheSoundOfANamedChannelAndLeavesTheOthers) {
    std::vector<std::optional<engine::Channel>> effects(10);
    std::ranges::generate(effects, [&] { return manager.playSoundLoop("assets/a.wav"); });
    EXPECT_EQ(manager.playSound("assets/a.wav", 0.3, 5), 5);
    EXPECT_EQ(manager.playSound("assets/b.wav", 1, 5), 5);
    manager.stopSound(std::nullopt);
    // Ten loops and b.wav make 11: b.wav replaced a.wav on channel 5, no loop had been given that
    // channel, and stopping no channel stopped nothing.
    EXPECT_THAT(audio.playing(), AllOf(SizeIs(11), Contains(PlayedSound{"b.wav", 5, 1, false})));

    advance(500ms);
    EXPECT_THAT(audio.playing(), SizeIs(10));
    for (const auto channel : effects)
        manager.stopSound(channel);
    EXPECT_THAT(audio.playing(), IsEmpty());
}

TEST_F(AudioManager, SwitchesHoldBackOnlyWhatStartsLater) {
    manager.playMusic("assets/a.wav");
    EXPECT_EQ(audio.stream(), std::nullopt);

    manager.enableMusic(true);
    manager.playMusic("assets/a.wav");
    manager.playSound("assets/a.wav", 0.5, 1);
    // Switching off leaves the running stream and sound alone; only b.wav, asked for afterwards,
    // is refused.
    manager.enableMusic(false);
    manager.enableSounds(false);
    manager.playMusic("assets/b.wav");
    EXPECT_EQ(manager.playSound("assets/b.wav"), std::nullopt);
    EXPECT_EQ(audio.stream(), "a.wav");
    EXPECT_THAT(audio.playing(), ElementsAre(PlayedSound{"a.wav", 1, 0.5}));
}

TEST_F(AudioManager, RestartsMusicOnlyWhenItChangedOrStopped) {
    manager.enableMusic(true);
    // The repeated a.wav is ignored, then b.wav replaces it, which logs the one line. After
    // stopMusic(), b.wav starts again without that line.
    for (const char* path : {"assets/a.wav", "assets/a.wav", "assets/b.wav"})
        manager.playMusic(path);
    manager.stopMusic();
    EXPECT_EQ(audio.stream(), std::nullopt);
    manager.playMusic("assets/b.wav");

    EXPECT_THAT(audio.streamed(), ElementsAre("a.wav", "b.wav", "b.wav"));
    EXPECT_THAT(system.printed, ElementsAre("<audio>: Music already playing; killing it."));
}

TEST_F(AudioManager, MarksMediaUntilItsOwnEnd) {
    manager.enableSounds(false);
    // There are three answers: nothing for a name not played yet, true while it plays and false
    // afterwards.
    EXPECT_EQ(manager.isMediaPlaying("story"), std::nullopt);
    manager.playSoundMedia("assets/a.wav", "song");
    manager.playSoundMedia("assets/a.wav", "story");
    manager.playSoundMedia("assets/b.wav", "story");
    advance(499ms);
    // False a millisecond before the sound's own 500 ms are up, because starting story ended song.
    EXPECT_EQ(manager.isMediaPlaying("song"), false);
    EXPECT_EQ(manager.isMediaPlaying("story"), true);
    advance(1ms);
    EXPECT_EQ(manager.isMediaPlaying("story"), false);

    manager.playSoundMedia("assets/missing.wav", "lost");
    // A failed start still makes the name known, hence false and not empty.
    EXPECT_EQ(manager.isMediaPlaying("lost"), false);
}

TEST_F(AudioManager, LogsWhatFailsAndGoesOn) {
    manager.enableMusic(true);
    EXPECT_FALSE(manager.loadSound(""));
    // Prints two lines, one for loading and one for playing, so the five failures here make six.
    EXPECT_FALSE(manager.playSound("assets/broken.wav"));
    EXPECT_FALSE(manager.playSound("assets/a.wav", 1, 99));
    manager.playMusic("");
    manager.playMusic("assets/missing.mp3");
    manager.playMusic("assets/a.wav");

    // No line about killing music appears: the failed starts left none marked as playing.
    EXPECT_EQ(audio.stream(), "a.wav");
    EXPECT_THAT(system.printed, ElementsAre("<audio>: Invailid sound could not be loaded",
                                            "<audio>: Error loading sound at path assets/broken.wav",
                                            "<audio>: Couldn't play sound for path assets/broken.wav",
                                            "<audio>: Couldn't play sound for path assets/a.wav",
                                            "<audio>: Invalid music stream could not be loaded",
                                            "<audio>: Could not load music stream assets/missing.mp3"));
}

} // namespace
