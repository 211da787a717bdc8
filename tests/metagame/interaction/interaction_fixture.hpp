#pragma once

#include "metagame/interaction/interaction_factory.hpp"
#include "support/game.hpp"
#include "support/matchers.hpp"

#include <gmock/gmock.h>

namespace support {

/// An animation of a test rig: its length, and the events it carries.
struct RigAnimation {
    std::string name;
    double seconds = 1;
    std::vector<std::pair<double, std::string>> events;
};

/// The app on a folder of small assets: every picture and sound that the records name, and rigs written by
/// the test. Nothing is started but the skeletons, the log and the analytics queue.
class InteractionFixture : public testing::Test {
protected:
    InteractionFixture();

    /// A rig of one 200 by 200 part around its origin; each skin shows a part of its own name in the slot
    /// "catch".
    void writeRig(const std::string& folder, const std::vector<RigAnimation>& animations,
                  const std::vector<std::string>& skins = {});
    /// The rig of a record, with every animation it names.
    void writeRigOf(const std::string& id);

    /// Made from its record, at a content point of the world group.
    template <class Kind = quillo::metagame::Interaction>
    Kind& make(const std::string& id, engine::Vec2 at = {1024, 900},
               const quillo::metagame::InteractionEntry& entry = {}) {
        auto made = quillo::metagame::createInteraction(context, id, entry, world);
        EXPECT_TRUE(made) << id;
        made->view->moveTo(at);
        auto* kind = dynamic_cast<Kind*>(made.get());
        EXPECT_TRUE(kind) << id;
        interactions.push_back(std::move(made));
        return *kind;
    }

    /// Which animation the track plays, and for how long it has.
    static std::string playing(const quillo::SpineView& view, int track = 1);
    static engine::Duration played(const quillo::SpineView& view, int track = 1);

    /// The sounds started since the last call, as "sounds/…" and channel.
    std::vector<PlayedSound> takeSounds();
    std::vector<std::string> takeSoundFiles();

    /// The hub's interactions queued for analytics since the last call, as "type element" and counts.
    std::vector<std::string> takeReports();

    std::vector<std::string> logged(std::string_view words) { return game.logged(words); }

    void swipe(engine::Vec2 from, engine::Vec2 to);

    TempFolder assets;
    Game game{{}, {.assets = assets.path()}};
    int nextAudioChannel = 5;
    quillo::metagame::InteractionContext context{game.app, game.app.metagameAnalytics, nextAudioChannel};
    engine::Group& world = game.root().add<engine::Group>();
    std::vector<std::unique_ptr<quillo::metagame::Interaction>> interactions;

private:
    void writePicture(const std::string& resource, engine::PixelSize size);
    void writeSound(const std::string& resource);
    std::size_t reported_ = 0;
};

} // namespace support
