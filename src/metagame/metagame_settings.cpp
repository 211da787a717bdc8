/*
 * Holds the world's layout as tables in code: three layers, each a list of entries that the scene
 * creates in the order given. Small helpers fill the fields that a kind of entry needs and leave
 * the rest at their defaults. The backdrops of the layers meet at fixed heights, so the sizes and
 * anchors in sky, sea and ground depend on one another. Only sea draws random numbers, which
 * scatter its waves; the same generator state gives the same world.
 */
#include "metagame/metagame_settings.hpp"

#include <array>

namespace quillo::metagame {
namespace {

using Type = LayoutEntry::Type;

LayoutEntry picture(const std::string& name, double x, double y) {
    return {.type = Type::image, .x = x, .y = y, .path = "metagame/" + name};
}

// x is the left edge, and anchorY says what y means: 0 the top, 0.5 the middle, 1 the bottom. The
// sky thus fills 0 to 768, the sea's water 643 to 893, and the ground 893 to 1536, right where
// that water ends.
LayoutEntry tile(const std::string& name, double x, double y, double w, double h, double anchorY) {
    LayoutEntry entry = picture(name, x, y);
    entry.w = w;
    entry.h = h;
    entry.anchorX = 0;
    entry.anchorY = anchorY;
    return entry;
}

LayoutEntry interaction(const std::string& id, double x, double y) {
    return {.type = Type::interaction, .x = x, .y = y, .id = id};
}

// The id serves twice: it picks the interaction and is the key that tapActivity loads, so both
// sides must know it.
LayoutEntry entrance(const std::string& id, double x, double y) {
    LayoutEntry entry = interaction(id, x, y);
    entry.activity = id;
    return entry;
}

// The id becomes the instance name too, by which linkPartners finds the other, so a partnered id
// should stand only once in the world. Plain interactions such as hotspot have no instance and may
// repeat.
LayoutEntry partner(const std::string& id, double x, double y, const std::string& other) {
    LayoutEntry entry = interaction(id, x, y);
    entry.instance = id;
    entry.otherInstance = other;
    return entry;
}

LayoutEntry gift(const std::string& id, double x, double y) {
    return {.type = Type::object, .x = x, .y = y, .id = id};
}

LayerSettings sky() {
    LayerSettings layer{.weight = 0.25};
    // Tiles 3135 wide, set 3125 apart, overlap by 10 units, which leaves no gap between them.
    for (const double x : {0.0, 3125.0, 6250.0, 9375.0})
        layer.objects.push_back(tile("sky.png", x, 0, 3135, 768, 0));
    const std::array<std::tuple<int, double, double>, 16> clouds{{{1, 400, 300},
                                                                  {3, 1200, 300},
                                                                  {2, 1840, 300},
                                                                  {3, 2400, 300},
                                                                  {2, 3200, 320},
                                                                  {1, 4000, 380},
                                                                  {3, 4800, 450},
                                                                  {2, 5600, 370},
                                                                  {1, 6400, 390},
                                                                  {1, 7200, 380},
                                                                  {3, 8000, 450},
                                                                  {2, 8800, 370},
                                                                  {1, 9600, 390},
                                                                  {2, 10400, 380},
                                                                  {3, 11200, 450},
                                                                  {2, 12000, 370}}};
    for (const auto& [kind, x, y] : clouds)
        layer.objects.push_back(picture("cloud" + std::to_string(kind) + ".png", x, y));
    return layer;
}

LayerSettings sea(engine::Random& random) {
    LayerSettings layer{.weight = 0.5};
    layer.objects.push_back(picture("mountains.png", 3796, 650));
    layer.objects.push_back(picture("mountains.png", 4815.2, 650));
    for (const double x : {0.0, 3125.0, 6250.0, 9375.0})
        layer.objects.push_back(tile("water.png", x, 768, 3135, 250, 0.5));
    constexpr std::array pattern{1, 2, 3, 2, 1, 3, 2, 1};
    // The eight kinds repeat: k = 9 takes index 0 again, and so wave1.png. The waves run from
    // about x 512 to 14336, each within 20 of its place.
    for (int k = 1; k <= 28; ++k) {
        // Two separate statements fix the order of the draws, x before y; as arguments of one call
        // they could be drawn in either order.
        const double x = 512.0 * k + random.between(-20, 20);
        const double y = random.between(720, 790);
        layer.objects.push_back(
            picture("wave" + std::to_string(pattern[(k - 1) % pattern.size()]) + ".png", x, y));
    }
    layer.objects.push_back(interaction("boat", 2200, 645));
    LayoutEntry pirateShip = interaction("pirateShip", 2969.6, 680);
    pirateShip.anchorY = 1; // Only images use it.
    layer.objects.push_back(pirateShip);
    layer.objects.push_back(interaction("plane", 7168, 300));
    return layer;
}

LayerSettings ground() {
    LayerSettings layer{.weight = 1};
    // Strips are 2058 wide and overlap their neighbours by 10 units or more: the second starts at
    // 2048. They are not sorted by x; water at 8392 comes after the sand at 10240 and reaches over
    // it to 10450.
    const std::array<std::pair<const char*, double>, 11> strips{{{"sand.png", 0},
                                                                 {"sand.png", 2048},
                                                                 {"sand.png", 2572},
                                                                 {"water.png", 4620},
                                                                 {"water.png", 6144},
                                                                 {"water.png", 7168},
                                                                 {"water.png", 8192},
                                                                 {"sand.png", 10240},
                                                                 {"water.png", 8392},
                                                                 {"sand.png", 10488},
                                                                 {"background_right.png", 2633.44}}};
    for (const auto& [name, x] : strips)
        layer.objects.push_back(tile(name, x, 1536, 2058, 643, 1));
    LayoutEntry mirrored = tile("background_right.png", 12288, 1536, 2058, 643, 1);
    // Flipped about its left edge, the strip covers 10230 to 12288 instead of running right from
    // 12288.
    mirrored.xScale = -1;
    layer.objects.push_back(mirrored);

    auto& objects = layer.objects;
    objects.push_back(entrance("castle", 580, 890));
    objects.push_back(interaction("hotspot", 345, 980));
    objects.push_back(interaction("conch", 1400, 1300));
    objects.push_back(picture("sanddollar.png", 1600, 1050));
    objects.push_back(partner("finn", 2400, 800, "henn"));
    objects.push_back(partner("henn", 3100, 750, "finn"));
    objects.push_back(interaction("gull", 3850, 1200));
    objects.push_back(interaction("hotspot", 4700, 820));
    objects.push_back(entrance("fishy", 4700, 1060));
    LayoutEntry floating = interaction("gullFloating", 5400, 1100);
    floating.xScale = -1;
    objects.push_back(floating);
    objects.push_back(interaction("gullFloating", 5400, 1300));
    objects.push_back(picture("wave1.png", 6500, 1000));
    objects.push_back(picture("wave2.png", 6600, 1300));
    objects.push_back(picture("wave3.png", 7000, 1100));
    objects.push_back(picture("wave2.png", 7300, 1400));
    objects.push_back(partner("penny", 6400, 800, "phillip"));
    objects.push_back(partner("phillip", 7200, 800, "penny"));
    objects.push_back(picture("wave1.png", 8000, 1150));
    objects.push_back(picture("wave2.png", 8500, 1300));
    objects.push_back(picture("wave3.png", 9200, 1400));
    objects.push_back(picture("wave2.png", 9800, 1350));
    LayoutEntry island = picture("island.png", 9020, 1070);
    island.w = 1579.2;
    island.h = 457.6;
    objects.push_back(island);
    objects.push_back(interaction("hotspot", 9020, 765));
    objects.push_back(entrance("pitchy", 9020, 970));
    objects.push_back(picture("wave2.png", 10200, 1250));
    objects.push_back(picture("wave1.png", 10400, 1050));
    objects.push_back(picture("starfish.png", 11800, 1100));
    objects.push_back(interaction("gull", 12350, 1300));
    objects.push_back(interaction("bouy", 10400, 650));
    objects.push_back(interaction("norman", 11150, 950));
    // Each gift lies straight below a character, beyond the scene's dropBelow of 350: the ball at
    // 1330 is 530 below finn at 800. It has to be dragged upwards before a drop can reach.
    objects.push_back(gift("ball", 2400, 1330));
    objects.push_back(gift("surfboard", 3100, 1330));
    objects.push_back(gift("snorkle", 6400, 1250));
    objects.push_back(gift("floatie", 7200, 1250));
    return layer;
}

} // namespace

MetagameSettings makeMetagameSettings(engine::Random& random) {
    // A pair's point is the middle between the two: finn at 2400 and henn at 3100 give 2750, penny
    // at 6400 and phillip at 7200 give 6800. When those entries move, these numbers must follow.
    return {.snapPoints = {{"castle", 600},
                           {"finnAndHenn", 2750},
                           {"fishy", 4700},
                           {"pennyAndPhilip", 6800},
                           {"pitchy", 9020},
                           {"norman", 10850}},
            .layers = {sky(), sea(random), ground()}};
}

} // namespace quillo::metagame
