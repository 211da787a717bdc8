#include "pitchy_play.hpp"

namespace {

using namespace quillo::pitchy;
using namespace support;

class SingerLife : public PitchyPlay {};

// An island and a singer hold each other only by handles, so neither order of going leaves the other pointing
// at what is gone.
TEST_F(SingerLife, IslandAndSingerFindEachOtherGone) {
    Pitchy& pitchy = enter();
    engine::Group& layer = *pitchy.sockets().front()->parent();
    auto singer = std::make_unique<Singer>(game.app.spineManager, game.app.audioManager,
                                           SingerLayers{layer, layer, layer, layer},
                                           SingerOptions{.skin = "green_black_hat"});
    auto& island = layer.add<Island>();
    island.character = *singer;
    singer->drop(&island);
    ASSERT_EQ(island.character.get(), singer.get());
    ASSERT_EQ(singer->lastSocket.get(), &island);

    auto& other = layer.add<Island>();
    singer->drop(&other);
    other.remove();
    EXPECT_FALSE(singer->lastSocket) << "its island removed";
    singer.reset();
    EXPECT_FALSE(island.character) << "the singer destroyed";
    island.remove();
}

} // namespace
