#include "interaction_fixture.hpp"

#include "lib/utils/asset_folders.hpp"
#include "support/media.hpp"

#include <nlohmann/json.hpp>

namespace support {

using nlohmann::json;
using quillo::metagame::interactionSettings;

namespace {

/// A resource name without the leading "assets/", as a path within the asset folder.
std::string inAssets(const std::string& resource) {
    constexpr std::string_view prefix = "assets/";
    return resource.starts_with(prefix) ? resource.substr(prefix.size()) : resource;
}

} // namespace

// Starts the log, the skeleton manager and the analytics database before any test body runs;
// takeReports() reads from that database. Empty names in a record mean that it has no such asset,
// and they are skipped.
InteractionFixture::InteractionFixture() {
    game.app.logger.initChannels(std::vector<std::string>{"all"});
    game.app.spineManager.startup();
    game.app.appDelegate.analytics.analyticsDB().init();

    for (const auto& [id, record] : interactionSettings()) {
        const auto& sounds = record.sounds;
        for (const auto* sound :
             {&sounds.tap, &sounds.receiveCorrect, &sounds.receiveWrong, &sounds.respondCorrect,
              &sounds.respondWrong, &sounds.cast, &sounds.reel, &sounds.splash})
            if (!sound->empty())
                writeSound(*sound);
        for (const auto& list : {sounds.positive, sounds.negative})
            for (const auto& sound : list)
                writeSound(sound);
        if (!record.path.empty())
            writePicture(record.path, {300, 100});
        for (const auto* image : {&record.images.idle, &record.images.tap})
            if (!image->empty())
                writePicture(*image, {300, 350});
    }
    const std::string images = quillo::assets::imgDir;
    for (const char* name : {"transparent.png", "red.png", "metagame/hotspot.png"})
        writePicture(images + name, {100, 100});
    for (const char* gift : {"ball", "surfboard", "snorkle", "floatie"})
        writePicture(images + "metagame/" + gift + ".png", {100, 100});
}

void InteractionFixture::writePicture(const std::string& resource, engine::PixelSize size) {
    const engine::Bitmap bitmap(size, engine::Pixel::of(blue));
    // The write with empty text supplies the path within the folder, and the PNG is then saved
    // there.
    game.engine().ports.images.savePng(bitmap, assets.write(inAssets(resource), ""));
}

void InteractionFixture::writeSound(const std::string& resource) {
    assets.write(inAssets(resource), steadyWav(100ms));
}

void InteractionFixture::writeRig(const std::string& folder, const std::vector<RigAnimation>& animations,
                                  const std::vector<std::string>& skins) {
    // In this JSON library a list of pairs that start with a string becomes an object, while
    // {"body"} alone becomes an array. The slots must be an array, as "catch" may be pushed onto
    // it below.
    json rig = {{"regions", {{"body", {-100, -100, 200, 200}}}}, {"slots", {"body"}}};
    std::string atlas = "\nskeleton.png\nsize: 64,32\nbody\n  xy: 8, 8\n  size: 16, 16\n";
    for (const std::string& skin : skins) {
        rig["regions"][skin] = {-50, -50, 100, 100};
        rig["skins"][skin] = {{"catch", skin}};
        // The skins share one patch of the 64 by 32 page, from (40, 8) to (56, 24). They differ by
        // name only, which is what the tests compare.
        atlas += skin + "\n  xy: 40, 8\n  size: 16, 16\n";
    }
    if (!skins.empty())
        rig["slots"].push_back("catch");
    for (const auto& [name, seconds, events] : animations) {
        json animation = {{"duration", seconds}};
        // Each event becomes a pair of time and name in an array. An animation without events gets
        // no "events" key at all.
        for (const auto& [time, event] : events)
            animation["events"].push_back({time, event});
        rig["animations"][name] = animation;
    }
    // The two text files need the prefix stripped here, whereas writePicture() strips it itself
    // and is given the full name.
    const std::string base = inAssets(quillo::assets::spinesDir) + folder;
    assets.write(base + "/skeleton.json", rig.dump());
    assets.write(base + "/skeleton.atlas", atlas);
    writePicture(quillo::assets::spinesDir + folder + "/skeleton.png", {64, 32});
}

// The idle lasts 2 seconds and the other animations 1, and the tests time their steps by these
// lengths. The id must have a record, otherwise at() throws.
void InteractionFixture::writeRigOf(const std::string& id) {
    const auto& record = interactionSettings().at(id);
    std::vector<RigAnimation> animations;
    const auto& anims = record.anims;
    // The idle is recognised by its address, not its text, so another entry with the same name
    // would still get 1 second.
    for (const auto* name : {&anims.idle, &anims.tap, &anims.receiveCorrect, &anims.receiveWrong,
                             &anims.respondCorrect, &anims.respondWrong, &anims.positive, &anims.negative})
        if (!name->empty())
            animations.push_back({*name, name == &anims.idle ? 2.0 : 1.0});
    // writeRig() puts the spines folder in front again, so the record's directory must begin with
    // it.
    const std::string folder = record.imageSheetDir.substr(quillo::assets::spinesDir.size());
    writeRig(folder, animations);
}

// Gives an empty string when the track has no entry or the entry no animation, so tests can
// compare without checking for null.
std::string InteractionFixture::playing(const quillo::SpineView& view, int track) {
    const engine::TrackEntry* entry = view.animationState.current(track);
    return entry && entry->animation ? entry->animation->name : "";
}

engine::Duration InteractionFixture::played(const quillo::SpineView& view, int track) {
    const engine::TrackEntry* entry = view.animationState.current(track);
    return entry ? entry->elapsed : engine::Duration{};
}

std::vector<PlayedSound> InteractionFixture::takeSounds() {
    // Must be a copy, made before the log is cleared on the next line.
    auto sounds = game.audio().played();
    game.audio().forget();
    return sounds;
}

std::vector<std::string> InteractionFixture::takeSoundFiles() {
    std::vector<std::string> files;
    for (const PlayedSound& sound : takeSounds())
        files.push_back(sound.file);
    return files;
}

// Rows stay in the table after they are read; reported_ remembers how many were seen. This holds
// as long as rows are only added between calls. A result reads like "tap norman", with " successes
// 2" after it if the record has that count.
std::vector<std::string> InteractionFixture::takeReports() {
    auto& orm = game.app.appDelegate.analytics.analyticsDB().orm();
    std::vector<std::string> reports;
    const auto rows = orm.selectAll({.order = "id"});
    for (std::size_t i = reported_; i < rows.size(); ++i)
        for (const auto& [column, value] : rows[i])
            if (column == "data") {
                json record = json::parse(std::get<std::string>(value));
                // Other kinds of events share the table. They are left out of the result but still
                // counted as seen.
                if (record.value("action", "") != "activity_interaction")
                    continue;
                std::string report = record.value("type", "") + " " + record.value("element", "");
                for (const char* count : {"successes", "penalties"})
                    if (record.contains(count))
                        report += " " + std::string(count) + " " + record[count].dump();
                reports.push_back(report);
            }
    reported_ = rows.size();
    return reports;
}

// Time passes between the steps, so that press, move and lift do not all fall on the same moment.
void InteractionFixture::swipe(engine::Vec2 from, engine::Vec2 to) {
    game.press(from);
    game.advance();
    game.move(to);
    game.advance();
    game.lift();
    game.advance();
}

} // namespace support
