#include "platform/mixer_audio.hpp"
#include "support/media.hpp"
#include "support/real_time.hpp"
#include "support/scoped_environment.hpp"
#include "support/temp_folder.hpp"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace engine;
using namespace testing;
using Samples = std::vector<std::int16_t>;

/// How much of a file's mapping is in memory, or -1 where it is not mapped.
long residentKilobytes(const std::filesystem::path& file) {
    std::ifstream maps("/proc/self/smaps");
    long resident = -1;
    bool inFile = false;
    for (std::string line; std::getline(maps, line);) {
        const bool startsAMapping = line.find('-') < line.find(' ') && line.find(':') > line.find(' ');
        if (startsAMapping) {
            inFile = line.ends_with(" " + file.string());
            if (inFile)
                resident = std::max(resident, 0L);
        } else if (inFile && line.starts_with("Rss:")) {
            resident += std::stol(line.substr(4));
        }
    }
    return resident;
}

/// The left side of raw stereo output, from the first sound on.
Samples leftFrom(const std::string& bytes) {
    Samples left;
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        std::int16_t sample = 0;
        std::memcpy(&sample, &bytes[at], sizeof sample);
        if (sample != 0 || !left.empty())
            left.push_back(sample);
    }
    return left;
}

/// A pipe in place of the disk driver's file, which it opens for writing only once something reads it: so the
/// device cannot open until `open` is called. What the device writes is copied to a file.
class PipeThatOpensLate {
public:
    PipeThatOpensLate(const std::filesystem::path& pipe, const std::filesystem::path& copy) {
        if (mkfifo(pipe.c_str(), 0600) != 0)
            throw std::runtime_error("Cannot make the pipe " + pipe.string());
        reader_ = std::thread([this, pipe, copy] {
            {
                std::unique_lock lock(mutex_);
                // Should the device's opening be waited for, the pipe opens after all, so that the test ends.
                openedUnasked_ = !asked_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
            }
            const int from = ::open(pipe.c_str(), O_RDONLY);
            const int to = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            char chunk[4096];
            for (ssize_t got; (got = ::read(from, chunk, sizeof chunk)) > 0;)
                if (::write(to, chunk, static_cast<std::size_t>(got)) != got)
                    break;
            ::close(to);
            ::close(from);
        });
    }

    ~PipeThatOpensLate() { end(); }

    void open() {
        const std::scoped_lock lock(mutex_);
        open_ = true;
        asked_.notify_one();
    }

    /// Once the device has closed. Whether the pipe had to open before it was asked to.
    bool end() {
        open();
        if (reader_.joinable())
            reader_.join();
        return openedUnasked_;
    }

private:
    std::mutex mutex_;
    std::condition_variable asked_;
    bool open_ = false;
    bool openedUnasked_ = false;
    std::thread reader_;
};

bool mixerIsLoaded() {
    std::ifstream maps("/proc/self/maps");
    const std::string mapped{std::istreambuf_iterator<char>(maps), {}};
    return mapped.find("libSDL2_mixer") != std::string::npos;
}

/// The mixer plays into a file, faster than real time, so that the tests hear what a player would.
class MixerAudio : public Test {
protected:
    MixerAudio() {
        environment.set("SDL_AUDIODRIVER", "disk");
        environment.set("SDL_DISKAUDIOFILE", output.string());
        environment.set("SDL_DISKAUDIODELAY", "2");
        audio = platform::makeAudio();
    }

    std::shared_ptr<Sound> steady(Duration length, std::int16_t level = 8000) {
        return audio->load(folder.write("steady.wav", support::steadyWav(length, level)));
    }

    /// Until the device has opened, files are read later and the music starts later.
    void awaitDevice() { audio->isPlaying(1); }

    Callback note(const std::string& name) {
        return [this, name] { ended.push_back(name); };
    }

    void poll() {
        for (const Callback& callback : audio->poll())
            callback();
    }

    bool waitForEnds(std::size_t count) {
        return support::eventually([&] { return poll(), ended.size() >= count; });
    }

    void letPlay(Seconds time) {
        const auto size =
            std::filesystem::file_size(output) + static_cast<std::size_t>(time.count() * 44100 * 4);
        ASSERT_TRUE(support::eventually([&] { return std::filesystem::file_size(output) >= size; }));
    }

    /// How many samples are at this level, give or take the last bit that a conversion rounds.
    static std::ptrdiff_t countAt(const Samples& samples, int level) {
        return std::ranges::count_if(samples, [level](int sample) { return std::abs(sample - level) <= 1; });
    }

    /// Ends the mixer. The left side of all it played, from the first sound on.
    Samples heard() {
        audio.reset();
        return leftFrom(folder.read(output));
    }

    support::TempFolder folder;
    std::filesystem::path output = folder / "output.raw";
    support::ScopedEnvironment environment;
    std::optional<PipeThatOpensLate> pipe; ///< Ends once the device has closed.
    std::unique_ptr<Audio> audio;
    std::vector<std::string> ended;
};

TEST_F(MixerAudio, PlaysEverySampleAtTheVolumeOfItsOwnPlayback) {
    audio->play(steady(100ms), {.channel = 5, .volume = 0.5, .onEnd = note("soft")});
    ASSERT_TRUE(waitForEnds(1));
    audio->play(steady(200ms), {.channel = 5, .onEnd = note("full")});
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_FALSE(audio->isPlaying(5));

    const Samples samples = heard();
    EXPECT_EQ(countAt(samples, 4000), 4410);
    EXPECT_EQ(countAt(samples, 8000), 8820);
}

// The game keeps every sound it has played, so those in the mixer's own format are mapped from their files.
TEST_F(MixerAudio, ASoundInTheMixersFormatPlaysFromItsFileAndHoldsMemoryOnlyWhilePlaying) {
    const auto file = folder.write("stereo.wav", support::stereoWav(300ms, 3000, -3000));
    const auto sound = audio->load(file);
    EXPECT_NEAR(sound->length().count(), 300, 0.1);
    EXPECT_EQ(residentKilobytes(file), 0);

    audio->play(sound, {.onEnd = note("played")});
    EXPECT_GT(residentKilobytes(file), 0);
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(residentKilobytes(file), 0);
    EXPECT_EQ(std::ranges::count(heard(), 3000), 13230);
}

TEST_F(MixerAudio, ReportsStoppedAndReplacedSoundsOnceAndOnlyThroughPoll) {
    audio->play(steady(10ms), {.channel = 5, .loop = true, .onEnd = note("replaced")});
    audio->play(steady(10ms), {.channel = 5, .loop = true, .onEnd = note("stopped")});
    EXPECT_THAT(ended, IsEmpty());
    letPlay(200ms);
    poll();
    EXPECT_THAT(ended, ElementsAre("replaced"));

    audio->stop(5);
    audio->stop(5);
    poll();
    EXPECT_THAT(ended, ElementsAre("replaced", "stopped"));
}

TEST_F(MixerAudio, TakesFreeChannelsFromTheTopAndRefusesOthers) {
    const auto sound = steady(10ms);
    for (Channel channel = Audio::channelCount; channel >= 1; --channel)
        EXPECT_EQ(audio->play(sound, {.loop = true}), channel);
    EXPECT_EQ(audio->play(sound, {}), std::nullopt);

    for (const Channel none : {-1, 0, Audio::channelCount + 1}) {
        EXPECT_EQ(audio->play(sound, {.channel = none}), std::nullopt);
        audio->stop(none); // To the mixer, -1 would mean every channel.
    }
    audio->stop(7);
    EXPECT_EQ(audio->play(sound, {}), 7);
}

TEST_F(MixerAudio, PlaysAsideFromAGivenMoment) {
    audio->playAside(steady(300ms), 200ms, note("rest"));
    ASSERT_TRUE(waitForEnds(1));
    audio->playAside(steady(300ms), 5s, note("nothing left"));
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_EQ(countAt(heard(), 8000), 4410);
}

TEST_F(MixerAudio, HoldsSoundsAndMusicWhilePaused) {
    awaitDevice();
    audio->playStream(folder.write("music.wav", support::steadyWav(1s, 1000)), 0ms);
    audio->play(steady(10s), {.onEnd = note("sound")});
    audio->setPaused(true);
    letPlay(11s);
    poll();
    EXPECT_THAT(ended, IsEmpty());

    audio->setPaused(false);
    ASSERT_TRUE(waitForEnds(1));
    const Samples samples = heard();
    EXPECT_GT(std::ranges::count(samples, 0), 10 * 44100);
    EXPECT_GT(std::ranges::count(samples, 9000), 9 * 44100);
}

TEST_F(MixerAudio, FadesAnMp3InAndLoopsItWithoutAGap) {
    // A whole number of waves of 100 samples, in a length that fills no whole number of MP3 frames.
    const auto tone =
        support::ffmpeg("-f lavfi -i 'aevalsrc=sin(2*PI*441*t)/2:s=44100:d=1' -q:a 2", folder / "a.mp3");
    audio->playStream(tone, 200ms);
    letPlay(4s);

    const Samples samples = heard();
    EXPECT_LT(*std::max_element(samples.begin(), samples.begin() + 1000), 4000);
    constexpr std::size_t loop = 44100;
    ASSERT_GT(samples.size(), 3 * loop + 1000);
    for (std::size_t i = loop / 2; i < 3 * loop + 1000; ++i)
        ASSERT_NEAR(samples[i], samples[i - 100], 2500) << "at sample " << i;
}

TEST_F(MixerAudio, LoadsOtherRatesAndFormatsAtTheirLength) {
    EXPECT_NEAR(audio->load(folder.write("a.wav", support::wav(Samples(11025), 22050)))->length().count(),
                500, 0.1);
    EXPECT_NEAR(audio->load(support::ffmpeg("-f lavfi -i sine=d=1", folder / "a.mp3"))->length().count(),
                1000, 0.1);
    EXPECT_NEAR(audio->load(support::makeFilm(folder / "a.mp4"))->length().count(), 1000, 25);
}

TEST_F(MixerAudio, TakesAnOddNameForAFileAndNothingElse) {
    const auto file = folder.write("pipe:0 concat:a|b %d?x=1#é.wav", support::steadyWav(100ms));
    EXPECT_NEAR(audio->load(file)->length().count(), 100, 0.1);
    EXPECT_NO_THROW(audio->playStream(file, 0ms));
}

TEST_F(MixerAudio, NamesTheFileThatItCannotRead) {
    awaitDevice();
    folder.write("real.wav", support::steadyWav(100ms));
    for (const auto& file : {folder / "missing.wav", folder.path(), folder.write("empty.mp3", ""),
                             folder.write("text.mp3", std::string(5000, 'x')),
                             folder.write("cut.wav", support::steadyWav(1s).substr(0, 30)),
                             folder.write("list.wav", "ffconcat version 1.0\nfile real.wav\n")}) {
        const auto namesIt = ThrowsMessage<std::runtime_error>(HasSubstr(file.string()));
        EXPECT_THAT([&] { audio->load(file); }, namesIt);
        EXPECT_THAT([&] { audio->playStream(file, 0ms); }, namesIt);
    }
    EXPECT_THROW(audio->load(folder.write("hollow.wav", support::wav({}))), std::runtime_error);
    EXPECT_THROW(audio->load(support::makeFilm(folder / "mute.mp4", false)), std::runtime_error);
}

// Finding that there is no sound card takes a tenth of a second, which the title and the hub must not wait
// for.
TEST_F(MixerAudio, HoldsWhatIsAskedForWhileTheDeviceOpensAndPlaysItOnceItHasOpened) {
    audio.reset();
    pipe.emplace(folder / "pipe", output);
    environment.set("SDL_DISKAUDIOFILE", (folder / "pipe").string());
    audio = platform::makeAudio();

    for (const auto& file : {folder / "missing.wav", folder.path(), folder.write("empty.mp3", "")}) {
        const auto namesIt = ThrowsMessage<std::runtime_error>(HasSubstr(file.string()));
        EXPECT_THAT([&] { audio->load(file); }, namesIt);
        EXPECT_THAT([&] { audio->playStream(file, 0ms); }, namesIt);
    }
    EXPECT_TRUE(audio->playStream(folder.write("replaced.wav", support::steadyWav(1s, 1000)), 0ms));
    EXPECT_TRUE(audio->playStream(folder.write("music.wav", support::steadyWav(1s, 2000)), 0ms));
    EXPECT_THAT(audio->poll(), IsEmpty());
    EXPECT_TRUE(audio->awaitsEnds()) << "the loop would sleep and forget the stream";
    const auto own = audio->load(folder.write("own.wav", support::stereoWav(300ms, 8000, 8000)));
    const auto other = steady(200ms, 4000); // Mono: the mixer reads it.
    const auto broken = audio->load(folder.write("text.wav", std::string(5000, 'x')));
    pipe->open();

    ASSERT_TRUE(support::eventually([&] {
        poll();
        return std::filesystem::exists(output) && std::filesystem::file_size(output) > 44100 * 4;
    }));
    EXPECT_FALSE(audio->awaitsEnds());
    EXPECT_NEAR(other->length().count(), 200, 0.1);
    EXPECT_EQ(audio->play(broken, {}), std::nullopt);
    audio->playAside(broken, 0ms, note("broken"));
    audio->play(own, {.onEnd = note("own")});
    ASSERT_TRUE(waitForEnds(2));
    audio->play(other, {.onEnd = note("other")});
    ASSERT_TRUE(waitForEnds(3));
    EXPECT_THAT(ended, ElementsAre("broken", "own", "other"));
    audio.reset();
    EXPECT_FALSE(pipe->end()) << "the calls waited for the device";
    const Samples samples = heard();
    EXPECT_EQ(std::ranges::count(samples, 1000), 0);
    EXPECT_GT(std::ranges::count(samples, 2000), 44100 / 2);
    // Give or take where the music's loop begins again.
    EXPECT_NEAR(std::ranges::count(samples, 10000), 13230, 10);
    EXPECT_NEAR(countAt(samples, 6000), 8820, 10);
}

// In a process of its own, which has made no sound device before.
TEST(MixerLibrary, IsLoadedOnlyForASoundDevice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto check = [](bool holds, const char* what) {
        if (!holds) {
            std::fprintf(stderr, "%s\n", what);
            std::exit(EXIT_FAILURE);
        }
    };
    EXPECT_EXIT(
        {
            check(!mixerIsLoaded(), "loaded before any sound device");
            support::ScopedEnvironment environment;
            environment.set("SDL_AUDIODRIVER", "dummy");
            const auto audio = platform::makeAudio();
            check(!audio->isPlaying(1) && mixerIsLoaded(), "not loaded for the sound device");
            std::exit(EXIT_SUCCESS);
        },
        ExitedWithCode(EXIT_SUCCESS), "");
}

TEST_F(MixerAudio, CanBeMadeAgainAndWorksWithoutADevice) {
    audio->play(steady(10ms), {.loop = true});
    EXPECT_THROW(platform::makeAudio(), std::logic_error);

    // A driver that is not there, and one whose device does not open.
    environment.set("SDL_DISKAUDIOFILE", (folder / "no/such/folder").string());
    for (const char* driver : {"none", "disk"}) {
        audio.reset();
        environment.set("SDL_AUDIODRIVER", driver);
        audio = platform::makeAudio();
        EXPECT_EQ(audio->play(steady(10ms), {.onEnd = note(driver)}), Audio::channelCount);
        EXPECT_TRUE(waitForEnds(ended.size() + 1));
    }
}

} // namespace
