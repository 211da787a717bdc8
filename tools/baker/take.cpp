/*
 * Plays a score through abc2midi and FluidSynth, or a recipe through SoX, and returns samples with
 * their length and settings. record hands the file to a Studio, whose play and playRecipe call
 * each other whenever a recipe plays another file. The programs exchange data through MemoryFile
 * paths, and the logs of abc2midi and SoX are searched for faults. The final loudness is left to
 * level, which works on a finished take.
 */
#include "baker/take.hpp"

#include "baker/midi.hpp"
#include "baker/process.hpp"

#include <algorithm>
#include <iterator>
#include <regex>
#include <sstream>

namespace baker {

namespace {

constexpr double commonLoudness = -18; // LUFS; leaves room for several sounds at once.
constexpr double highestPeak = -2;     // dB; an MP3 overshoots a little.
constexpr double layerPeak = -12;      // dB; SoX clips inside its effects, so each line starts low.
constexpr int longestSound = 600;      // Seconds.

using Words = std::vector<std::string>;

/// Hands `read` the first word and the other words of each line, and adds the line's number to a failure.
template <class Read>
void forEachLine(const std::string& text, const Read& read) {
    std::istringstream lines(text);
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        std::istringstream stream(line);
        Words words(std::istream_iterator<std::string>(stream), {});
        words.erase(std::ranges::find_if(words, [](const auto& word) { return word[0] == '#'; }),
                    words.end());
        try {
            if (!words.empty())
                read(words.front(), Words(words.begin() + 1, words.end()));
        } catch (const SourceError&) {
            throw;
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("line " + std::to_string(number) + ": " + error.what());
        }
    }
}

double numberIn(const Words& words, int lowest, int highest) {
    double number = 0;
    // No word, or several, give an empty stream, so a wrong count fails like a bad number. The eof
    // test refuses leftovers, such as the x in 3x.
    std::istringstream stream(words.size() == 1 ? words[0] : "");
    if (!(stream >> number) || !stream.eof() || number < lowest || number > highest)
        throw std::runtime_error("expected one number from " + std::to_string(lowest) + " to " +
                                 std::to_string(highest));
    return number;
}

void applySetting(Take& take, const std::string& name, const Words& values) {
    if (name == "level") {
        take.level = numberIn(values, -60, 18);
    } else if (name == "loop") {
        take.loops = true;
        if (!values.empty())
            take.length = numberIn(values, 0, longestSound);
    } else {
        throw std::runtime_error("\"" + name + "\" means nothing here");
    }
}

// Callers divide by the result, so near-silence has to throw here instead of turning into a huge
// gain.
double peakOfSound(const Samples& samples) {
    const double peak = peakOf(samples);
    if (peak < fromDecibels(-90))
        throw std::runtime_error("there is nothing to hear");
    return peak;
}

/// abc2midi reports faults but carries on. A bar of the wrong length is harmless unless it loops.
std::string toMidi(const std::string& score, bool loops) {
    const MemoryFile abc(score), midi;
    const std::string log = run({"abc2midi", abc.path(), "-o", midi.path()});
    static const std::regex error("Error.*");
    static const std::regex errorOrMiscount("Error.*|Warning.*(time units|quarter notes).*");
    // The dot stops at a line's end, so only the first matching line of the log is thrown.
    if (std::smatch fault; std::regex_search(log, fault, loops ? errorOrMiscount : error))
        throw std::runtime_error(fault.str());
    if (midi.content().empty())
        throw std::runtime_error("holds no tune: a score starts with X:1, and K: ends its header");
    return midi.content();
}

Samples synthesize(const std::string& midi) {
    const MemoryFile in(midi), out;
    // Unpacking every instrument would take seconds; personal settings must not change the result.
    run({"fluidsynth", "-niq", "-f", "/dev/null", "-o", "synth.dynamic-sample-loading=1", "-r",
         std::to_string(sampleRate), "-T", "raw", "-O", "float", "-F", out.path(), QUILLO_SOUNDFONT,
         in.path()});
    return samplesFrom(out.content());
}

Take playScore(const std::string& score) {
    Take take;
    // Settings are read before the conversion because toMidi is stricter with a loop.
    forEachLine(score, [&](const std::string& first, const Words& rest) {
        if (first == "%%quillo" && !rest.empty())
            applySetting(take, rest.front(), {rest.begin() + 1, rest.end()});
    });
    const std::string midi = toMidi(score, take.loops);
    take.samples = synthesize(midi);
    // "%%quillo loop 8" keeps its 8 seconds; a plain loop, or none at all, gets the length of the
    // score.
    if (take.length == 0)
        take.length = lengthOfScore(midi);
    return take;
}

// Bare samples have no header, so this must stand right before the path it describes, for input
// and output alike.
const Command soxSamples{"-t", "f32", "-r", std::to_string(sampleRate), "-c", "2"};

Samples sox(const Command& input, const Words& effects) {
    const MemoryFile out;
    // -R makes noise the same on every run.
    const std::string log = run(Command{"sox", "-R"} + input + soxSamples + Command{out.path()} + effects);
    // SoX only warns of clipping and still finishes, so the log has to tell.
    if (log.find("clipped") != std::string::npos)
        throw std::runtime_error("the sound clips; put a \"gain -6\" before the effect that is too loud: " +
                                 log);
    return samplesFrom(out.content());
}

Samples treat(Samples samples, const Words& effects) {
    // A sound that peaks at -3 dB is turned down by 9, so a "gain 6" then leaves it at -6 dB.
    amplify(samples, fromDecibels(layerPeak) / peakOfSound(samples));
    const MemoryFile in(bytesOf(samples));
    return sox(soxSamples + Command{in.path()}, effects);
}

Samples generate(Words words) {
    static const std::regex effect("(?!(synth|sine?|square|triangle|sawtooth|trapezium|exp|.*noise|pluck|"
                                   "create|mix|amod|fmod)$)[a-z]{3,}");
    const auto isEffect = [](const std::string& word) { return std::regex_match(word, effect); };
    // Without a length, SoX would go on for ever.
    if (words.empty() || numberIn({words.front()}, 0, longestSound) == 0)
        throw std::runtime_error("synth needs a length in seconds");
    // The gain goes before the first effect, or last if there is none: "2 sine 440 fade 0 2 1"
    // becomes "2 sine 440 gain -12.000000 fade 0 2 1". A waveform name missing from the regex
    // would be taken for an effect.
    words.insert(std::ranges::find_if(words, isEffect), {"gain", std::to_string(layerPeak)});
    return sox({"-r", std::to_string(sampleRate), "-c", "1", "-n"}, Words{"synth"} + words);
}

class Studio {
public:
    explicit Studio(Sources& sources) : sources_(sources) {}

    Take play(const Path& file) {
        // playing_ is the chain of files being played. If a.sox plays b.sox and that plays a.sox,
        // the third call finds a.sox here, which ends the recursion. Two lines may play the same
        // file, as it is popped in between.
        if (std::ranges::count(playing_, file) > 0)
            throw std::runtime_error(file.string() + " ends up playing itself");
        const std::string text = sources_.read(file);
        playing_.push_back(file);
        Take take = blaming(
            file, [&] { return file.extension() == ".abc" ? playScore(text) : playRecipe(text, file); });
        playing_.pop_back();
        return take;
    }

private:
    Take playRecipe(const std::string& recipe, const Path& file) {
        Take take;
        forEachLine(recipe, [&](const std::string& verb, const Words& rest) {
            if (verb == "synth") {
                mixInto(take.samples, generate(rest));
            } else if (verb == "play" && !rest.empty()) {
                Take other = play(resolveName(rest.front(), file));
                // Only the samples and the length of the played file count; its own level and loop
                // are dropped.
                mixInto(take.samples, treat(std::move(other.samples), {rest.begin() + 1, rest.end()}));
                // The first length found stays: plays of 8 and then 4 seconds give 8. A loop line
                // with a number replaces it.
                take.length = take.length == 0 ? other.length : take.length;
            } else if (verb == "mix") {
                take.samples = treat(std::move(take.samples), rest);
            } else {
                applySetting(take, verb, rest);
            }
        });
        return take;
    }

    Sources& sources_;
    std::vector<Path> playing_;
};

} // namespace

Take record(Sources& sources, const Path& file) {
    return Studio(sources).play(file);
}

void level(Take& take) {
    // The smaller gain wins. At -30 LUFS, a peak of -8 dB and level 0, the target asks for 12 dB
    // but the peak allows 6, so the take ends at -24 LUFS.
    const double most = fromDecibels(highestPeak) / peakOfSound(take.samples);
    amplify(take.samples,
            std::min(most, fromDecibels(commonLoudness + take.level - loudnessOf(take.samples))));
}

} // namespace baker
