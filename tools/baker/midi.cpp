#include "baker/midi.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace baker {

namespace {

class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    bool done() const { return rest_.empty(); }

    Reader take(std::size_t count) {
        if (count > rest_.size())
            throw std::runtime_error("the MIDI file breaks off");
        const Reader taken(rest_.substr(0, count));
        rest_.remove_prefix(count);
        return taken;
    }

    long number(int size) {
        long value = 0;
        for (const unsigned char byte : take(size).rest_)
            value = value << 8 | byte;
        return value;
    }

    long variableNumber() {
        long value = 0, byte = 0;
        do {
            byte = number(1);
            value = value << 7 | (byte & 0x7f);
        } while (byte & 0x80);
        return value;
    }

    Reader chunk() {
        take(4); // Its name.
        return take(number(4));
    }

private:
    std::string_view rest_;
};

/// Microseconds to a quarter note, by the tick at which they take effect.
using Tempi = std::map<long, long>;

/// Notes the track's changes of tempo, and returns its last tick.
long readTrack(Reader track, Tempi& tempi) {
    constexpr long meta = 0xff, setTempo = 0x51, system = 0xf0, program = 0xc0, pressure = 0xd0;
    long tick = 0, status = 0;
    while (!track.done()) {
        tick += track.variableNumber();
        const long first = track.number(1);
        if (first >= system) {
            const bool isTempo = first == meta && track.number(1) == setTempo;
            Reader data = track.take(track.variableNumber());
            if (isTempo)
                tempi[tick] = data.number(3);
        } else {
            const bool repeatsStatus = first < 0x80;
            status = repeatsStatus ? status : first & 0xf0;
            track.take((status == program || status == pressure ? 1 : 2) - repeatsStatus);
        }
    }
    return tick;
}

} // namespace

double lengthOfScore(std::string_view midi) {
    Reader file(midi);
    Reader header = file.chunk();
    header.take(4); // The format and the number of tracks.
    const long ticksPerQuarter = header.number(2);

    Tempi tempi{{0, 500'000}};
    long end = 0;
    while (!file.done())
        end = std::max(end, readTrack(file.chunk(), tempi));

    // abc2midi puts each event a tick late, and lets a track run on for a few more.
    const auto onTheBeat = [&](long tick) { return tick - tick % (ticksPerQuarter / 8); };
    double seconds = 0;
    long tempo = 0;
    for (const auto& [tick, newTempo] : tempi) {
        // Each change lengthens or shortens all that follows it.
        const long rest = std::max(0L, onTheBeat(end) - onTheBeat(tick));
        seconds += 1e-6 * (newTempo - tempo) * rest / ticksPerQuarter;
        tempo = newTempo;
    }
    return seconds;
}

} // namespace baker
