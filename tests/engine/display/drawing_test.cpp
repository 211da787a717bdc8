/*
 * Draws scenes through a driver and judges them by what comes out: pixels read back, bytes of
 * texture held, batches and triangles painted. Nodes go under the driver's root, pictures are
 * written to files first and come in through the stage's picture cache, and a frame is drawn by a
 * read of pixels or by the engine's `draw`. Tests that look at bytes or counts usually take them
 * beforehand and compare. The later ones follow a still group over several frames, since as a rule
 * it is flattened into a picture of its own only when drawn alike a second time.
 */
#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/snapshot.hpp"
#include "engine/display/text.hpp"
#include "support/driver.hpp"
#include "support/matchers.hpp"

namespace engine {
namespace {

using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;

// googletest builds a new fixture for each test, so no node or count carries over. The window is
// 1024 by 768 pixels unless a test resizes it and shows 2048 by 1536 content units, so a pixel is
// two units wide; positions are in units, captures in pixels.
struct DrawingTest : testing::Test {
    // The reference holds only until the node is removed. A node put later is drawn over the
    // earlier ones, unless it is sent to the back.
    template <class T, class... Args>
    T& put(Vec2 at, Args&&... args) {
        T& node = root.add<T>(std::forward<Args>(args)...);
        node.moveTo(at);
        return node;
    }

    /// Red on the left, blue on the right.
    std::string twoColors(const std::string& name, PixelSize size) {
        Bitmap bitmap(size, Pixel::of(red));
        for (int y = 0; y < size.height; ++y)
            std::fill_n(&bitmap.at(size.width / 2, y), size.width - size.width / 2, Pixel::of(blue));
        return driver.makePicture(name, bitmap);
    }

    /// What is not background, in content units.
    Bounds inked() {
        // Looks at the red channel alone, so red and white count on the black background, while
        // blue is passed over. Pixel centres are measured, so each side falls half a pixel, one
        // content unit, short of the ink: a box from 500 to 700 gives 501 to 699.
        const Bitmap picture = driver.stage().capture();
        Bounds bounds;
        for (int y = 0; y < picture.size.height; ++y)
            for (int x = 0; x < picture.size.width; ++x)
                if (picture.at(x, y).r > 40)
                    bounds.include(driver.stage().screen().toContent({x + 0.5, y + 0.5}));
        return bounds;
    }

    std::size_t textureBytes() { return driver.window().renderer().textureBytes(); }

    Driver driver;
    Group& root = driver.root();
};

TEST_F(DrawingTest, TransformsNestAndAgreeWithWhatIsDrawn) {
    auto& group = put<Group>({1000, 500});
    group.rotation = 90;
    group.xScale = -2;
    auto& image = group.add<Image>(twoColors("two.png", {100, 40}));
    image.anchor = {0, 1};
    image.x = 50;

    // Scaled, then turned, then moved: the image's origin is (50, 0) in the group, (-100, 0) once
    // stretched and mirrored, (0, -100) after the quarter turn and (1000, 400) in the content.
    EXPECT_THAT(image.localToContent({0, 0}), isNear({1000, 400}));
    EXPECT_THAT(image.contentToLocal({1040, 200}), isNear({100, -40}));
    EXPECT_THAT(group.contentBounds().centre(), isNear({1020, 300}));
    EXPECT_NEAR(group.contentBounds().height(), 200, 1e-6);
    EXPECT_THAT(driver.pixel({1020, 380}), looksLike(red));
    EXPECT_THAT(driver.pixel({1020, 220}), looksLike(blue));
    EXPECT_THAT(driver.pixel({990, 300}), looksLike(colors::black));
}

TEST_F(DrawingTest, AlphaAndTintMultiplyDownTheTreeWithoutDarkEdges) {
    driver.stage().background = colors::white;
    Bitmap glass({2, 1}, Pixel::of(colors::white));
    // The spot read below lies halfway between the white pixel and this clear one. Mixed without
    // regard to alpha, colour 0.5 at alpha 0.5 over white would darken it to 0.75; colour weighted
    // by its alpha leaves it white.
    glass.at(1, 0) = {};
    put<Image>({500, 500}, driver.makePicture("glass.png", glass), Size{400, 400});
    EXPECT_THAT(driver.pixel({500, 500}), looksLike(colors::white));

    auto& group = put<Group>({1500, 500});
    group.alpha = 0.5;
    group.tint = {1, 0, 1};
    group.add<Rect>(Size{100, 100}, Color{0, 1, 1}).alpha = 0.5;
    // Colours multiply to {0, 0, 1} and alphas to 0.25, so a quarter of that over white leaves red
    // and green at 0.75.
    EXPECT_THAT(driver.pixel({1500, 500}), looksLike({0.75, 0.75, 1}));
}

// A picture of one colour is drawn without its texture: it must still look as its pixels do.
TEST_F(DrawingTest, APictureOfOneColourLooksAsItsPixelsDoUnderTintAndAlpha) {
    driver.stage().background = colors::white;
    const Color ink = Color::hex(0x39254d).faded(0.5);
    auto& veil = put<Image>({500, 500}, driver.makePicture("veil.png", Bitmap({8, 4}, Pixel::of(ink))),
                            Size{400, 200});
    veil.tint = {1, 0.5, 1};
    veil.alpha = 0.5;
    put<Image>({1500, 500}, driver.makePicture("clear.png", Bitmap({8, 4})), Size{400, 200});

    // The ink's 0.5 times the veil's 0.5. The background keeps the other three quarters, and green
    // is halved once more by the tint.
    const double a = 0.25;
    EXPECT_THAT(driver.pixel({500, 500}),
                looksLike({1 - a + ink.r * a, 1 - a + ink.g * 0.5 * a, 1 - a + ink.b * a}));
    EXPECT_THAT(driver.pixel({690, 590}), looksLike(driver.pixel({500, 500}))) << "to its edges";
    EXPECT_THAT(driver.pixel({710, 500}), looksLike(colors::white));
    EXPECT_THAT(driver.pixel({1500, 500}), looksLike(colors::white));
}

TEST_F(DrawingTest, ShapesCoverWhatTheyShouldAndHaveSmoothEdges) {
    // Its edge is at 300 and the stroke lies astride it, 290 to 310, which is why 295 and 305 are
    // both blue and 314 is not. The corner is cut round: (298, 298) is 82 from the centre of its
    // curve, beyond 60 + 10.
    put<Rect>({200, 200}, Size{200, 200}, red, 60).stroke = {20, blue};
    put<Circle>({600, 200}, 100, green);
    put<Ellipse>({1000, 200}, Size{300, 100}, red);
    // Round ends and joins reach 50 from a point of the line: (160, 600) is 40 before the start
    // and covered, (160, 640) is 57 away and not; at the bend (630, 570) is 42 away and covered,
    // (645, 555) is 64 away and not.
    put<Line>({}, Vec2{200, 600}, Vec2{600, 600}, Stroke{100, blue}).points.push_back({600, 900});

    const Color none = colors::black;
    const std::pair<Vec2, Color> points[] = {
        {{200, 200}, red},   {{295, 200}, blue}, {{305, 200}, blue}, {{314, 200}, none},  {{298, 298}, none},
        {{665, 265}, green}, {{676, 276}, none}, {{1140, 200}, red}, {{1140, 240}, none}, {{160, 600}, blue},
        {{160, 640}, none},  {{630, 570}, blue}, {{645, 555}, none}, {{645, 800}, blue}};
    for (const auto& [point, color] : points)
        EXPECT_THAT(driver.pixel(point), looksLike(color)) << point.x << ", " << point.y;
    // 100.4 from the circle's centre, where the radius is 100: an edge pixel, about half covered.
    // A hard edge would give full green or none, both outside the tolerance.
    EXPECT_THAT(driver.pixel({671, 271}), looksLike({0, 0.5, 0}, 0.3));
}

TEST_F(DrawingTest, NestedContainersClipTogetherAndTheClipEndsWithThem) {
    auto& outer = put<Container>({500, 500}, Size{400, 400});
    auto& inner = outer.add<Container>(Size{400, 400});
    inner.x = 200;
    inner.add<Rect>(Size{3000, 3000}, red);
    put<Rect>({1500, 500}, Size{100, 100}, blue);
    // The containers span 300 to 700 and 500 to 900 across, so both let through only 500 to 700.
    // The blue square to the right does not count here, as `inked` looks for red.
    EXPECT_EQ(inked(), (Bounds{501, 301, 699, 699}));
    EXPECT_THAT(driver.pixel({1500, 500}), looksLike(blue));
    EXPECT_THAT(driver.pixel({720, 500}), looksLike(colors::black));
}

TEST_F(DrawingTest, ASheetFrameShowsItsOwnPart) {
    const ImageSheet sheet{driver.stage().pictures().get(twoColors("two.png", {200, 100})),
                           {{0, 0, 80, 100}, {120, 0, 200, 50}}};
    // Frames are counted from nought and given by their edges, not by a size: 120 to 200 and 0 to
    // 50 make 80 by 50.
    EXPECT_EQ(put<Image>({500, 500}, sheet, 1).size, (Size{80, 50}));
    EXPECT_THAT(driver.pixel({465, 500}), looksLike(blue));
}

TEST_F(DrawingTest, APictureIsLoadedOnceAndFreedWithItsLastUser) {
    const std::size_t before = textureBytes();
    const auto file = twoColors("two.png", {100, 100});
    auto& first = put<Image>({}, file);
    // With the file gone, the second image can only come from the picture already loaded.
    std::filesystem::remove(file);
    auto& second = put<Image>({500, 500}, file);
    first.remove();
    driver.advance();
    EXPECT_EQ(textureBytes(), before + 100 * 100 * 4);

    second.remove();
    driver.advance();
    EXPECT_EQ(textureBytes(), before);
}

TEST_F(DrawingTest, ARestingPictureLetsItsTexturesGoAndReadsItsFileWhenItIsDrawnAgain) {
    const std::size_t before = textureBytes();
    const auto file = twoColors("two.png", {100, 100});
    auto& group = put<Group>({500, 500});
    group.add<Image>(file).x = -100;
    group.add<Image>(file).x = 100;
    const auto picture = driver.stage().pictures().get(file);

    driver.stage().pictures().rest(group);
    EXPECT_TRUE(picture->isResting());
    EXPECT_EQ(textureBytes(), before);
    Bitmap half({50, 50}, Pixel::of(green));
    half.at(49, 49) = Pixel::of(blue);     // Not of one colour, which would be drawn without a texture.
    driver.makePicture("two@2.png", half); // Taken up as it wakes.
    driver.stage().pictures().setVariant("@2");
    // Drawing wakes it, and the file is chosen then: the variant's 50 by 50 pixels are read,
    // though the picture was first loaded from the full file.
    EXPECT_THAT(driver.pixel({400, 500}), looksLike(green));
    EXPECT_EQ(textureBytes(), before + 50 * 50 * 4);

    driver.stage().pictures().rest(group);
    driver.stage().pictures().wake(group);
    EXPECT_FALSE(picture->isResting());

    // A file that is gone by the time it wakes is reported, and then shows nothing.
    driver.stage().pictures().rest(group);
    std::filesystem::remove(std::filesystem::path(file).replace_filename("two@2.png"));
    std::filesystem::remove(file);
    // Two images show the picture, yet its loss is reported once. The pixel read is what wakes it.
    EXPECT_THAT(driver.pixel({600, 500}), looksLike(colors::black));
    EXPECT_THAT(driver.takeProblems(), ElementsAre(HasSubstr("two.png")));
}

TEST_F(DrawingTest, AVariantKeepsTheFullPicturesSizeAndFollowsAChangeOfMind) {
    const auto file = driver.makePicture("dot.png", Bitmap({101, 51}, Pixel::of(red)));
    driver.makePicture("dot@2.png", Bitmap({51, 26}, Pixel::of(green)));
    driver.stage().pictures().setVariant("@2");
    EXPECT_EQ(put<Image>({500, 500}, file).size, (Size{101, 51}));
    put<Image>({900, 500}, twoColors("alone.png", {100, 100}));
    EXPECT_THAT(driver.pixel({500, 500}), looksLike(green));
    EXPECT_THAT(driver.pixel({930, 500}), looksLike(blue));

    driver.stage().pictures().setVariant("");
    EXPECT_THAT(driver.pixel({500, 500}), looksLike(red));
}

TEST_F(DrawingTest, AMuchReducedPictureDoesNotShimmer) {
    Bitmap stripes({256, 256}, Pixel::of(colors::black));
    // The width is a multiple of 4, so every fourth pixel makes upright white lines, a quarter of
    // the whole: hence 0.25.
    for (std::size_t i = 0; i < stripes.pixels.size(); i += 4)
        stripes.pixels[i] = Pixel::of(colors::white);
    auto& image = put<Image>({500, 500}, driver.makePicture("stripes.png", stripes));
    image.setScale(0.3);
    // At scale 0.3 a screen pixel spans about 6.7 columns. Sampling one or two of them would jump
    // between black and white as the picture creeps on by a quarter of a pixel.
    for (; image.x < 504; image.x += 0.5)
        EXPECT_THAT(driver.pixel({500, 500}), looksLike({0.25, 0.25, 0.25}, 0.05));
}

TEST_F(DrawingTest, AMissingOrBrokenPictureIsReportedAndShowsNothing) {
    TempFolder folder;
    const auto truncated = twoColors("cut.png", {300, 300});
    std::filesystem::resize_file(truncated, 60);
    for (const std::string file : {folder / "missing.png", folder.write("text.png", "no picture"),
                                   folder.path(), std::filesystem::path(truncated)}) {
        put<Image>({500, 500}, file, Size{100, 100});
        EXPECT_THAT(driver.takeProblems(), ElementsAre(HasSubstr(file)));
    }
    EXPECT_THAT(driver.pixel({500, 500}), looksLike(colors::black));
}

// A tick lands only what was asked for before the one ahead of it, and has been decoded or waited a few
// ticks: the tick that asks, such as one that builds a scene, has had its share of the frame, and a frame
// seldom waits for a decode.
TEST_F(DrawingTest, PicturesAskedForAheadLandAFewEachTickOnceDecodedInTheirOrderAndAtOnceWhereDrawnFirst) {
    PictureCache& pictures = driver.stage().pictures();
    const std::size_t before = textureBytes();
    const auto screenful = twoColors("screenful.png", {2048, 1536}); // A tick's worth.
    const auto truncated = twoColors("cut.png", {300, 300});
    std::filesystem::resize_file(truncated, 60);
    auto& hidden = put<Group>({});
    // Hidden, so that no draw asks for these pictures and they land by the ticks alone.
    hidden.isVisible = false;
    Image* drawnFirst = nullptr;
    {
        // Images made while this lives ask for their pictures ahead instead of loading them at
        // once, so the bytes are unchanged after the block.
        const PictureCache::Ahead ahead(pictures);
        hidden.add<Image>(screenful);
        hidden.add<Image>(twoColors("small.png", {100, 100}));
        EXPECT_EQ(hidden.add<Image>(truncated).size, (Size{300, 300})); // Its header is whole.
        drawnFirst = &put<Image>({500, 500}, twoColors("shown.png", {100, 100}));
    }
    EXPECT_EQ(textureBytes(), before);
    EXPECT_TRUE(pictures.isLanding());

    // Drawing cannot wait: the picture on view lands here, though it was asked for last, and the
    // three before it stay out.
    EXPECT_THAT(driver.pixel({480, 500}), looksLike(red));
    EXPECT_EQ(textureBytes(), before + 100 * 100 * 4);
    driver.advance();
    EXPECT_EQ(textureBytes(), before + 100 * 100 * 4);

    std::vector<std::size_t> steps; // A tick that finds its next decode under way waits for it a while.
    // Ten ticks are a limit, so that a picture that never lands fails the test instead of hanging
    // it. Only ticks that changed the bytes are kept, as how many pass in waiting depends on the
    // decoding.
    for (int tick = 0; tick < 10 && pictures.isLanding(); ++tick) {
        const std::size_t bytes = textureBytes();
        driver.advance();
        if (textureBytes() != bytes)
            steps.push_back(textureBytes() - bytes);
    }
    ASSERT_FALSE(pictures.isLanding());
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), std::size_t{2048} * 1536 * 4) << "a tick's worth, the first asked for";
    // Two small pictures, the screenful, and a single pixel that the truncated one holds in place
    // of its own.
    EXPECT_EQ(textureBytes(), before + (2 * 100 * 100 + 2048 * 1536 + 1) * 4);
    EXPECT_THAT(driver.takeProblems(), ElementsAre(HasSubstr("cut.png")));
    drawnFirst->remove();
    hidden.remove();
    driver.advance();
    EXPECT_EQ(textureBytes(), before);
}

// Files without alpha are decoded in a pixel format of their own, whose description SDL shares among threads.
TEST_F(DrawingTest, OpaquePicturesAskedForAheadLandFromSeveralThreads) {
    PictureCache& pictures = driver.stage().pictures();
    const std::size_t before = textureBytes();
    auto& hidden = put<Group>({});
    hidden.isVisible = false;
    {
        const PictureCache::Ahead ahead(pictures);
        for (const char* name : {"sky", "sand", "water", "background_right"})
            for (const char* scale : {"", "@2"})
                hidden.add<Image>(std::string(QUILLO_ASSETS "/images/metagame/") + name + scale + ".png");
    }
    for (int tick = 0; tick < 20 && pictures.isLanding(); ++tick)
        driver.advance();
    EXPECT_FALSE(pictures.isLanding());
    // One pair of 3135 by 768 and three of 2058 by 643, each with its half rounded up, such as 643
    // to 322; at 4 bytes a pixel, though the files hold no alpha.
    EXPECT_EQ(textureBytes(), before + (3135 * 768 + 1568 * 384 + 3 * (2058 * 643 + 1029 * 322)) * 4);
    EXPECT_TRUE(driver.takeProblems().empty());
}

// Their bitmaps wait in memory until they land: behind the scene shown, a decode begins only once the
// landing is near, so a file changed before then is read as it is then.
TEST_F(DrawingTest, PicturesAskedForBehindTheSceneShownAreDecodedOnlyALittleAheadOfTheLanding) {
    auto& hidden = put<Group>({});
    hidden.isVisible = false;
    const auto later = twoColors("later.png", {100, 100});
    {
        const PictureCache::Ahead ahead(driver.stage().pictures(), true);
        hidden.add<Image>(twoColors("screenful.png", {2048, 1536}));
        hidden.add<Image>(later);
    }
    driver.advance();
    // Written over between the asking and the landing: a decode begun at once would have kept the
    // red.
    driver.makePicture("later.png", Bitmap({100, 100}, Pixel::of(green)));
    for (int tick = 0; tick < 10 && driver.stage().pictures().isLanding(); ++tick)
        driver.advance();
    put<Image>({500, 500}, later);
    EXPECT_THAT(driver.pixel({480, 500}), looksLike(green));
}

TEST_F(DrawingTest, OnlyWhatIsInSightIsDrawnAndNeighboursShareABatch) {
    const auto file = twoColors("two.png", {100, 100});
    // Only 100, 300 and 500 are in sight across; -500 and 2600 lie beyond the sides, the circles
    // above the top and the texts below 1536. Three quads of one texture make one batch and 6
    // triangles.
    for (const double x : {-500, 100, 300, 500, 2600}) {
        put<Image>({x, 500}, file);
        put<Circle>({x, -500}, 50);
        put<Text>({x, 2000}, "Hello", TextStyle{});
    }
    driver.engine().draw();
    EXPECT_EQ(driver.stage().painter().counts().batches, 1U);
    EXPECT_EQ(driver.stage().painter().counts().triangles, 6U);
}

TEST_F(DrawingTest, WhatLetsEverythingThroughIsNotDrawn) {
    const auto drawnBatches = [&] {
        const std::size_t before = driver.stage().painter().counts().batches;
        driver.engine().draw();
        return driver.stage().painter().counts().batches - before;
    };
    driver.stage().background = colors::white;
    // Such as the invisible picture that marks where a character takes taps, as large as the character.
    put<Image>({1000, 700}, driver.makePicture("clear.png", Bitmap({8, 4})), Size{1600, 1200});
    auto& glass = put<Image>({1000, 700}, twoColors("two.png", {100, 100}), Size{1600, 1200});
    glass.tint = colors::clear;
    EXPECT_EQ(drawnBatches(), 0U);
    EXPECT_THAT(driver.pixel({1000, 700}), looksLike(colors::white));

    glass.tint = {1, 1, 1, 0.5};
    EXPECT_EQ(drawnBatches(), 1U) << "what shows at all is drawn";
    EXPECT_THAT(driver.pixel({500, 700}), looksLike({1, 0.5, 0.5}));
}

TEST_F(DrawingTest, WhatOpaquePicturesDrawnLaterHideIsLeftOutAndNoPixelChanges) {
    Painter& painter = driver.stage().painter();
    const auto solid = [&](const std::string& name, Color color) {
        return driver.makePicture(name, Bitmap({16, 16}, Pixel::of(color)));
    };
    // A sky, half of it behind a sea of two pictures side by side, placed between pixels; a rock that the
    // sea hides; a haze in front that lets the sky show through.
    auto& sky = put<Image>({1024.3, 400.6}, twoColors("sky.png", {100, 100}), Size{2048, 801});
    auto& rock = put<Image>({300, 1000}, twoColors("rock.png", {100, 100}), Size{200, 200});
    // Neither sea reaches across alone: they meet at about 1050, this one running 0.45 past the
    // other's start, so only together do they hide the sky below 700.
    put<Image>({500.2, 1050}, solid("sea1.png", blue), Size{1100.5, 700});
    put<Image>({1550, 1050}, solid("sea2.png", green), Size{1000, 700});
    put<Image>({1024, 200}, solid("haze.png", colors::white), Size{2048, 400}).alpha = 0.5;

    const auto part = [&](const Image& image) {
        const Transform toPixels = driver.stage().screen().toPixels();
        std::optional<PixelRect> part;
        // Covers are found and asked about within one pass, and forgotten at its end so that they
        // do not linger into the next frame. The answer is carried out in `part`, as the pass runs
        // a callback.
        painter.pass(nullptr, {}, [&] {
            painter.findCovers(root, {toPixels});
            part = painter.uncovered(image, toPixels(image.contentBounds()));
            painter.forgetCovers();
        });
        return part;
    };
    EXPECT_EQ(part(sky), (PixelRect{0, 0, 1024, 350}))
        << "down to the top of the sea, which two pictures make";
    EXPECT_EQ(part(rock), PixelRect{}) << "wholly hidden";

    const auto frame = [&] {
        const std::size_t before = painter.counts().triangles;
        driver.engine().draw();
        return painter.counts().triangles - before;
    };
    // The reference has to be drawn with the saving off: this capture and count hold every node,
    // and the later capture must equal it pixel by pixel.
    painter.leavesOutWhatIsHidden = false;
    const Bitmap whole = driver.stage().capture();
    const std::size_t allTriangles = frame();
    painter.leavesOutWhatIsHidden = true;
    // The sky loses only part of its quad and keeps its two triangles; the rock's two go.
    EXPECT_EQ(frame(), allTriangles - 2) << "the rock";
    EXPECT_TRUE(driver.stage().capture().pixels == whole.pixels);
}

TEST_F(DrawingTest, TextWrapsAndAlignsWithinItsWidth) {
    TextStyle style{{"Quicksand", 700}, 60, 600};
    auto& text = put<Text>({1000, 500}, "Crab", style);
    const double lineHeight = text.textSize().height;
    EXPECT_NEAR(inked().xMin, 700, 8);
    style.align = Align::right;
    text.setStyle(style);
    EXPECT_NEAR(inked().xMax, 1300, 8);
    style.align = Align::center;
    text.setStyle(style);
    EXPECT_NEAR(inked().centre().x, 1000, 4);

    for (const char* words :
         {"A crab builds a castle by the sea", "かにが うみべで おしろをつくっています"}) {
        text.setText(words);
        EXPECT_NEAR(text.textSize().height / lineHeight, 2, 0.4) << words;
        EXPECT_LE(inked().width(), 600) << words;
    }
}

TEST_F(DrawingTest, TextFallsBackOnTheNextFamilyAndSurvivesAnyBytes) {
    auto& text = put<Text>({1000, 500}, "一", TextStyle{{"Quicksand, M PLUS 2", 700}, 100});
    EXPECT_GT(inked().width(), 4 * inked().height()); // One stroke, not a box for a missing glyph.

    // The length 6 is needed because the string holds a zero byte, at which the plain constructor
    // would stop. The 3000 letters have no space at which to break.
    for (const std::string& odd : {std::string(), std::string("\xff\xfe\0<b>", 6), std::string(3000, 'W')}) {
        text.setText(odd);
        EXPECT_EQ(inked().empty(), odd.empty());
    }
}

TEST_F(DrawingTest, AnUnchangedTextIsNotLaidOutAgain) {
    // Passes each call on to the real typesetter and counts it. It is declared before the engine
    // that borrows it, and so outlives that engine.
    struct Counting : Typesetter {
        std::unique_ptr<TextLayout> layOut(const std::string& text, const TextStyle& style) override {
            ++calls;
            return real->layOut(text, style);
        }
        std::unique_ptr<Typesetter> real = platform::makeTypesetter();
        int calls = 0;
    } counting;
    const Ports& real = driver.engine().ports;
    Engine engine(
        {real.renderer, real.images, counting, real.audio, real.films, real.http, real.system, real.html});

    auto& text = engine.stage.root().add<Text>("Level 1", TextStyle{});
    for (const char* words : {"Level 1", "Level 1", "Level 2", "Level 2"}) {
        text.setText(words);
        text.tint = red;
        // Tint and scale change in each round, yet need no new layout; only the words do, and they
        // differ once: two layouts for four rounds.
        text.setScale(text.xScale * 1.5);
        engine.draw();
    }
    EXPECT_EQ(counting.calls, 2);
}

TEST_F(DrawingTest, ASnapshotTakesObjectsInWithoutAChangeAndKeepsThemThroughResizes) {
    auto& snapshot = put<Snapshot>(Screen::centre, Screen::widest);
    auto& live = put<Group>(Screen::centre);
    // A handle can be asked afterwards whether the circle is still there, which a plain reference
    // cannot; once the canvas has taken it in, the handle is empty.
    const Handle dot = live.add<Circle>(155, red);
    dot->moveTo({-300.3, 100.7});
    const Bitmap before = driver.stage().capture();
    snapshot.canvas().insert(*dot);
    snapshot.invalidate();
    EXPECT_FALSE(dot);
    const Bitmap after = driver.stage().capture();
    EXPECT_TRUE(std::equal(before.pixels.begin(), before.pixels.end(), after.pixels.begin(),
                           [](Pixel a, Pixel b) { return std::abs(a.r - b.r) <= 2; }));

    for (const PixelSize size : {PixelSize{400, 300}, {1920, 1080}}) {
        driver.resize(size);
        // The dots land at 1024 + 200 and 1024 + 960. The red circle was painted before both
        // resizes and the first dot before the second, so each has to live through a change of
        // size.
        snapshot.canvas().add<Circle>(50, blue).moveTo({size.width / 2.0, 0});
        snapshot.invalidate();
    }
    EXPECT_THAT(driver.pixel({724, 1010}), looksLike(red));
    EXPECT_THAT(driver.pixel({1224, 768}), looksLike(blue));
    EXPECT_THAT(driver.pixel({1984, 768}), looksLike(blue));
}

bool same(const Bitmap& a, const Bitmap& b) {
    return a.size == b.size && a.pixels == b.pixels;
}

// Overwrites instead of blending, so a half-clear colour makes a hole in what was there. The area
// has to lie within the bitmap.
void fill(Bitmap& bitmap, PixelRect area, Color color) {
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            bitmap.at(x, y) = Pixel::of(color);
}

// A picture of gaps is drawn only where its tiles hold pixels, each part a quad of its own that reads the
// texture where the whole quad would: it must give every pixel as the whole quad does, wherever it stands, at
// any size, flipped or tinted.
TEST_F(DrawingTest, APictureOfGapsDrawnInItsTilesGivesThePixelsOfTheWholeQuad) {
    Bitmap sparse({300, 200});
    fill(sparse, {40, 40, 120, 80}, blue);
    fill(sparse, {100, 60, 1, 1}, Color{1, 1, 1, 0.5}); // A hole in the opaque block.
    // Placed where an off-by-one would lose them: the first and last pixel of the picture, and
    // pixels on either side of the tile edge at 16.
    for (const PixelRect lone : {PixelRect{0, 0, 1, 1}, {15, 100, 1, 1}, {16, 101, 1, 1}, {299, 199, 1, 1}})
        fill(sparse, lone, red);
    fill(sparse, {200, 150, 90, 3}, Color{0, 1, 0, 0.3});
    const auto shared = driver.stage().pictures().get(driver.makePicture("sparse.png", sparse));
    Picture& picture = *shared;
    Painter& painter = driver.stage().painter();
    Renderer& renderer = driver.window().renderer();
    auto target = renderer.makeTarget({400, 300});
    // The picture's 300 by 200 about its middle, so that scaling, flipping and moving work from
    // there, and (200, 150) is the centre of the target.
    const Bounds box{-150, -100, 150, 100};
    const auto drawn = [&](const Placement& placement, double scale, bool whole) {
        Bitmap pixels;
        painter.pass(target.get(), Color{0.3, 0.2, 0.1}, [&] {
            if (whole)
                painter.quad(&painter.textureOf(picture, scale), wholeTexture, box, placement);
            else
                painter.picture(picture, scale, box, placement);
            pixels = painter.read({0, 0, 400, 300});
        });
        return pixels;
    };
    const std::tuple<const char*, Transform, Color> placements[] = {
        {"pixel for pixel", Transform::of({200, 150}), colors::white},
        {"between pixels", Transform::of({200.37, 150.61}), colors::white},
        {"reduced", Transform::of({190.2, 140.7}, 0, {0.41, 0.43}), colors::white},
        {"reduced thrice", Transform::of({100.5, 80.25}, 0, {0.11, 0.12}), colors::white},
        {"grown", Transform::of({200.1, 150.3}, 0, {1.3, 1.4}), colors::white},
        {"flipped", Transform::of({200.3, 150.8}, 0, {-0.9, 1}), colors::white},
        {"tinted", Transform::of({200.6, 150.2}), Color{1, 0.5, 0.5, 0.6}},
    };
    const auto triangles = [&] {
        // Without this the first count could hold the work of making those copies beside the draw
        // itself.
        drawn({std::get<1>(placements[3])}, 0.12, false); // Once, for the reduced copies to be made.
        const std::size_t before = painter.counts().triangles;
        drawn({std::get<1>(placements[3])}, 0.12, false);
        return painter.counts().triangles - before;
    };
    EXPECT_EQ(triangles(), 2U) << "too small to pay for its tiles' parts";
    // With parts costing nothing the picture is cut up even when reduced to 0.12, so the
    // comparisons below do test the tiles.
    painter.pixelsAPartCosts = 0;
    EXPECT_GT(triangles(), 2U);
    for (const auto& [what, toPixels, tint] : placements) {
        const Placement placement{toPixels, tint};
        const double scale = std::max(toPixels.xAxis.length(), toPixels.yAxis.length());
        const Bitmap whole = drawn(placement, scale, true);
        EXPECT_TRUE(same(drawn(placement, scale, false), whole)) << what;
    }
}

// A picture is drawn in its tiles only where its gaps outweigh its parts, and then in one draw for each way
// that they blend, however many they are: each draw costs the device as long as blending some 26,000 pixels.
TEST_F(DrawingTest, APictureIsDrawnInItsTilesOnlyWhereThatPaysAndThenInADrawForEachBlend) {
    // A creature to colour in: the smooth outlines of a body and a tail, clear within and around them.
    Bitmap creature({200, 100});
    // Paints a ring along an ellipse. `off` is the distance from it as a share of the radius;
    // straight above or below the centre, 2 pixels off gives alpha 1.5 - 1 = 0.5, up to 1 pixel is
    // solid and from 3 on nothing is drawn.
    const auto outline = [&](Vec2 centre, Vec2 radii) {
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                const double off =
                    std::abs(std::hypot((x - centre.x) / radii.x, (y - centre.y) / radii.y) - 1);
                const double alpha = std::clamp(1.5 - off * radii.y / 2, 0.0, 1.0);
                if (alpha > 0)
                    creature.at(x, y) = Pixel::of(Color{0, 0, alpha, alpha});
            }
    };
    outline({75, 50}, {68, 44});
    outline({175, 50}, {20, 34});
    // Sky takes 153,600 of the 786,432 pixels and sand 90,000, so over two thirds are gaps to be
    // saved.
    Bitmap shore({1024, 768}); // Sky, with islands of sand below and nothing between.
    fill(shore, {0, 0, 1024, 150}, blue);
    for (const int x : {40, 400, 760})
        fill(shore, {x, 618, 200, 150}, Color{1, 0.8, 0.5, 0.9});
    const std::tuple<const char*, const Bitmap*, bool> cases[] = {
        {"a creature", &creature, false},
        {"a backdrop", &shore, true},
    };
    Painter& painter = driver.stage().painter();
    auto target = driver.window().renderer().makeTarget({1024, 768});
    for (const auto& [what, bitmap, tiled] : cases) {
        const auto shared =
            driver.stage().pictures().get(driver.makePicture(std::string(what) + ".png", *bitmap));
        const Bounds box = Bounds::around({}, {bitmap->size.width * 1.0, bitmap->size.height * 1.0});
        const Painter::Counts before = painter.counts();
        painter.pass(target.get(), colors::clear, [&] {
            painter.picture(*shared, 1, box, {Transform::of({512, 384})});
        });
        EXPECT_EQ(painter.counts().triangles - before.triangles > 2, tiled) << what;
        EXPECT_EQ(painter.counts().batches - before.batches, tiled ? 2U : 1U)
            << what << ": the sky without blending, the sand blended";
    }
}

// Drawn as the window's loop does, which is where a still group comes to rest and is flattened.
struct StillGroupTest : DrawingTest {
    /// The batches of one frame in the window.
    std::size_t drawnBatches() {
        const std::size_t before = driver.stage().painter().counts().batches;
        driver.engine().draw();
        return driver.stage().painter().counts().batches - before;
    }

    Group& backdrop = put<Group>(Screen::centre);
    std::string file = twoColors("two.png", {100, 100});
};

TEST_F(StillGroupTest, IsDrawnAsOnePictureOnceAtRestAndLooksTheSame) {
    backdrop.add<Image>(file, Size{2730, 1536});
    backdrop.add<Rect>(Size{400, 300}, green, 40).x = -300;
    backdrop.add<Text>("Shore", TextStyle{{"Quicksand", 700}, 90}).y = 300;
    const Bitmap direct = driver.stage().capture();
    const std::size_t directBatches = drawnBatches();
    ASSERT_GE(directBatches, 3U);

    backdrop.isStill = true;
    EXPECT_EQ(drawnBatches(), directBatches) << "the first time, as it stands";
    const std::size_t bytes = textureBytes();
    EXPECT_EQ(drawnBatches(), directBatches + 1) << "alike the second time: painted into its picture";
    EXPECT_EQ(textureBytes() + 100 * 100 * 4 - bytes, 1024U * 768 * 4)
        << "its picture, of the window's pixels it covers, in place of the picture that only it shows";
    EXPECT_TRUE(driver.stage().pictures().get(file)->isResting());
    EXPECT_EQ(drawnBatches(), 1U) << "then only the picture";
    EXPECT_TRUE(same(driver.stage().capture(), direct)) << "opaque, it is the same to the bit";
    EXPECT_THAT(driver.pixel({1200, 700}), looksLike(blue));

    const std::size_t flattened = textureBytes();
    driver.stage().pictures().rest(backdrop);
    EXPECT_LE(textureBytes() + 1024U * 768 * 4, flattened) << "hidden a while, its own picture goes too";
    EXPECT_TRUE(same(driver.stage().capture(), direct)) << "and its pictures come back from their files";
}

TEST_F(StillGroupTest, ShowsEveryChangeOfItsChildrenItselfAndTheWindow) {
    backdrop.isStill = true;
    auto& box = backdrop.add<Rect>(Size{200, 200}, green);
    auto& label = backdrop.add<Text>("A", TextStyle{{"Quicksand", 700}, 200});
    label.x = 400;
    label.tint = red;
    // At rest it is only its picture: one batch for what is opaque in it, and one for the rest.
    const auto settle = [&] {
        // The first frame sees the change, the second paints the picture, the third draws what is
        // left to draw; a fourth alike shows that the group has come to rest.
        drawnBatches();
        drawnBatches();
        const std::size_t batches = drawnBatches();
        EXPECT_LE(batches, 2U);
        EXPECT_EQ(drawnBatches(), batches);
        return batches;
    };
    settle();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a child moves", [&] { box.x = -300; }},
        {"a child is hidden", [&] { box.isVisible = false; }},
        {"a child is added",
         [&] {
             backdrop.add<Rect>(Size{50, 50}, blue).y = -400;
         }},
        {"a text changes", [&] { label.setText("B"); }},
        {"a colour changes", [&] { label.tint = blue; }},
        {"the group moves", [&] { backdrop.y += 10; }},
        {"the window grows",
         [&] {
             driver.resize({1280, 720});
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // Taken while the group is still, so that a stale picture would show. Only then is it set
        // free and drawn child by child to compare with.
        const Bitmap shown = driver.stage().capture();
        backdrop.isStill = false;
        EXPECT_TRUE(same(driver.stage().capture(), shown)) << what;
        backdrop.isStill = true;
        // Has to be read before `settle`, which draws the frames that bring the count down again.
        const std::size_t afresh = drawnBatches();
        EXPECT_GT(afresh, settle()) << what << ": drawn afresh";
    }
}

TEST_F(StillGroupTest, OneThatLetsThroughWhatLiesBeneathStillDoesOnceFlattened) {
    // The backdrop was put first, by the fixture, so the red has to be sent beneath it.
    put<Rect>(Screen::centre, Size{2730, 1536}, red).toBack();
    backdrop.add<Image>(file, Size{2730, 1536}).alpha = 0; // Covers the area, but shows nothing.
    backdrop.add<Rect>(Size{800, 800}, blue).alpha = 0.5;
    backdrop.isStill = true;
    const Bitmap direct = driver.stage().capture();
    for (int frame = 0; frame < 3; ++frame)
        drawnBatches();
    EXPECT_EQ(drawnBatches(), 2U) << "the red beneath, then the picture";
    EXPECT_TRUE(same(driver.stage().capture(), direct));
    // Half of blue over red. A picture flattened onto black or taken for opaque would lose the
    // red.
    EXPECT_THAT(driver.pixel(Screen::centre), looksLike(Color{0.5, 0, 0.5}));
}

// As a screen fades out: were the pictures that it stands for woken, they would be read from their files
// again, in the frame, beside all that the next screen holds.
TEST_F(StillGroupTest, FadesAsItsPictureWithoutWakingThePicturesItStandsFor) {
    backdrop.add<Image>(file, Size{2730, 1536});
    backdrop.add<Rect>(Size{400, 400}, green).x = 300; // Over the blue half.
    backdrop.isStill = true;
    drawnBatches();
    drawnBatches();
    const std::size_t bytes = textureBytes();
    for (const double alpha : {0.75, 0.5}) {
        backdrop.alpha = alpha;
        EXPECT_EQ(drawnBatches(), 1U) << alpha;
    }
    EXPECT_TRUE(driver.stage().pictures().get(file)->isResting());
    EXPECT_EQ(textureBytes(), bytes);
    // The fade works on the finished picture: faded one by one, the blue beneath the green would
    // show through as {0, 0.5, 0.25}.
    EXPECT_THAT(driver.pixel({1324, 768}), looksLike(Color{0, 0.5, 0}));
    EXPECT_THAT(driver.pixel({500, 768}), looksLike(Color{0.5, 0, 0}));
}

// A screen kept behind another comes back with its still groups as they were: were all their pictures read
// at once, and each group painted only once drawn alike twice, they would be held all together beside the
// groups' own pictures.
TEST_F(StillGroupTest, ComesBackFromARestPaintedAtOnceOneGroupAtATime) {
    /// Draws nothing, and shows nothing that moves by itself.
    struct Witness : Node {
        using Node::Node;
        // A place within the screen, since what is out of sight is not drawn and `onDraw` would
        // not be called.
        Bounds localBounds() const override { return Bounds::around({}, {10, 10}); }
        bool describeLook(Look&) const override { return true; }
        void draw(Painter&, const Placement&) override { onDraw(); }
        // Filled with a callback that does nothing, because calling an empty `std::function`
        // throws.
        std::function<void()> onDraw = [] {};
    };
    backdrop.add<Image>(file, Size{2730, 1536});
    auto& front = put<Group>(Screen::centre);
    front.add<Circle>(300, green); // So that it lets through what lies beneath, and is drawn in its tiles.
    const std::string frontFile = twoColors("front.png", {80, 60});
    front.add<Image>(frontFile, Size{400, 300});
    auto& witness = front.add<Witness>();
    backdrop.isStill = front.isStill = true;
    drawnBatches();
    drawnBatches();
    const Bitmap settled = driver.stage().capture();
    const std::size_t bytes = textureBytes();
    PictureCache& pictures = driver.stage().pictures();
    const auto resting = [&](const std::string& name) { return pictures.get(name)->isResting(); };

    pictures.rest(root);
    ASSERT_LT(textureBytes(), bytes);
    pictures.wake(root);
    EXPECT_TRUE(resting(file) && resting(frontFile)) << "read only as their groups are painted";
    bool backdropsWentFirst = false;
    // Runs in the middle of painting the front group, at which time the backdrop, drawn first,
    // must already have let its file's picture go.
    witness.onDraw = [&] { backdropsWentFirst = resting(file); };
    drawnBatches();
    EXPECT_TRUE(backdropsWentFirst) << "the backdrop's picture went before the next group was painted";
    EXPECT_EQ(textureBytes(), bytes) << "both painted into their own pictures in the first frame";
    EXPECT_TRUE(resting(file) && resting(frontFile));
    EXPECT_TRUE(same(driver.stage().capture(), settled));
}

// Drawn in tiles: the empty ones skipped, the opaque ones without blending. A lone pixel at a tile's edge,
// a see-through pixel in an opaque block, and the narrow tiles at the far edges must all still show.
TEST_F(StillGroupTest, APictureOfGapsDrawnInItsTilesLooksTheSame) {
    driver.stage().background = Color{0.2, 0.6, 0.3};
    Bitmap sparse({1003, 757});
    fill(sparse, {32, 32, 32, 32}, blue);
    fill(sparse, {47, 40, 1, 1}, Color{1, 1, 1, 0.5});
    fill(sparse, {64, 32, 16, 16}, red);
    for (const PixelRect lone :
         {PixelRect{15, 100, 1, 1}, {16, 200, 1, 1}, {1002, 756, 1, 1}, {500, 0, 1, 1}})
        fill(sparse, lone, Color{1, 1, 0, 0.8});
    fill(sparse, {300, 300, 200, 3}, Color{0, 0, 1, 0.3});
    // Two units for each pixel of the file, from (20, 14), which is pixel (10, 7): every pixel of
    // the picture falls on one of the window's, and its far corner, (1013, 764), still fits in
    // 1024 by 768.
    auto& picture = backdrop.add<Image>(driver.makePicture("sparse.png", sparse), Size{2006, 1514});
    picture.anchor = {0, 0};
    backdrop.moveTo({20, 14}); // On whole pixels, so that each of its pixels is one of the window's.
    const Bitmap direct = driver.stage().capture();

    backdrop.isStill = true;
    drawnBatches();
    drawnBatches();
    EXPECT_EQ(drawnBatches(), 2U) << "what is opaque, then what blends";
    EXPECT_TRUE(same(driver.stage().capture(), direct));
}

TEST_F(StillGroupTest, APictureShownElsewhereTooStaysAwake) {
    backdrop.add<Image>(file);
    // Were the picture put to rest all the same, this image would have to read the file again in
    // the next frame.
    put<Image>({1800, 300}, file).toBack();
    backdrop.isStill = true;
    drawnBatches();
    drawnBatches(); // Flattened after the other has drawn it.
    EXPECT_FALSE(driver.stage().pictures().get(file)->isResting());
}

TEST_F(StillGroupTest, WhatMovesByItselfIsNeverFlattened) {
    backdrop.isStill = true;
    backdrop.add<Image>(file);
    backdrop.add<Rect>(Size{100, 100}, green).x = 200;
    // The snapshot is what holds the group back: image and rectangle alone would be flattened in
    // the second frame, which would then count one batch more.
    backdrop.add<Snapshot>(Size{100, 100}).x = 300;
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(drawnBatches(), 2U);
}

// The colour check reads many points in one go; each must be what a read of it alone gives, flattened
// groups and smooth edges included, and what the screen shows.
TEST_F(StillGroupTest, PointsReadTogetherAreWhatEachReadAloneGives) {
    backdrop.add<Image>(file, Size{1200, 900}).rotation = 30;
    backdrop.isStill = true;
    auto& dot = put<Circle>({1400, 500}, 155, green);
    dot.alpha = 0.6;
    put<Rect>({600, 1200}, Size{301.3, 200.6}, Color{1, 1, 0}).rotation = 10;
    drawnBatches();
    drawnBatches();
    ASSERT_EQ(drawnBatches(), 3U)
        << "the flattened backdrop, what is opaque in it and the rest, and the shapes";

    std::vector<Vec2> points{{-50, -50}, {3000, 2000}}; // Beyond the screen, where the nearest pixel lies.
    for (double x = 0; x < 2048; x += 37.3)
        points.push_back({x, 0.31 * x + 480 + std::sin(x) * 300});
    // The radius is 155, so these points, at 155.5, lie on the smooth edge, where a small
    // difference in place changes the colour most.
    for (double angle = 0; angle < 360; angle += 17)
        points.push_back(Vec2{1400, 500} + Vec2{std::cos(angle), std::sin(angle)} * 155.5);
    const std::vector<Color> together = driver.stage().colorsAt(points);
    const Bitmap screen = driver.stage().capture();
    ASSERT_EQ(together.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Color alone = driver.pixel(points[i]);
        EXPECT_EQ(together[i], alone) << i;
        // The same pixel by hand: units to pixels, cut to whole numbers and held within the
        // capture, so that (3000, 2000), pixel (1500, 1000), becomes (1023, 767).
        const Vec2 at = driver.stage().screen().toPixels()(points[i]);
        const int x = std::clamp(static_cast<int>(at.x), 0, screen.size.width - 1);
        const int y = std::clamp(static_cast<int>(at.y), 0, screen.size.height - 1);
        EXPECT_THAT(together[i], looksLike(screen.at(x, y).color(), 1.5 / 255)) << i;
    }
    EXPECT_TRUE(driver.stage().colorsAt({}).empty());
}

TEST(Screen, AWiderWindowShowsMoreAndThenBars) {
    // The height of 1536 units stays and the margin is what a wider window adds at each side: 1152
    // by 768 shows 2304 units, so (2304 - 2048) / 2 = 128. It ends at 341; 2001 pixels leave (2001
    // - 1365) / 2 = 318 for each bar. A window too tall gets bars above and below: (1000 - 768) /
    // 2 = 116.
    const std::tuple<PixelSize, double, PixelRect> windows[] = {{{1024, 768}, 0, {0, 0, 1024, 768}},
                                                                {{1920, 1080}, 341, {0, 0, 1920, 1080}},
                                                                {{1152, 768}, 128, {0, 0, 1152, 768}},
                                                                {{2001, 768}, 341, {318, 0, 1365, 768}},
                                                                {{1024, 1000}, 0, {0, 116, 1024, 768}}};
    for (const auto& [window, margin, viewport] : windows) {
        EXPECT_DOUBLE_EQ(Screen(window).margin(), margin) << window.width;
        EXPECT_EQ(Screen(window).viewport(), viewport) << window.width;
    }
}

TEST(Screen, NothingIsDrawnOrTouchedInTheBars) {
    // 400 pixels across hold 2048 units, so 1536 units take 300 rows and leave bars of 100 above
    // and below: rows 100 to 399 are the screen.
    Driver driver({.window = {400, 500}});
    driver.stage().background = blue;
    // Stands at the origin and is far taller than the screen, so it would reach into both bars, by
    // drawing and by touch, if nothing cut it off.
    auto& tall = driver.root().add<Rect>(Size{1000, 9000}, red);
    driver.engine().draw();
    const Bitmap window = driver.window().renderer().read({0, 0, 400, 500});
    EXPECT_EQ(window.at(10, 99), Pixel::of(colors::black));
    EXPECT_EQ(window.at(10, 100), Pixel::of(red));
    EXPECT_EQ(window.at(200, 399), Pixel::of(blue));
    EXPECT_EQ(window.at(10, 400), Pixel::of(colors::black));

    driver.scope().on(tall.touch, [](const Touch&) { ADD_FAILURE(); });
    driver.tap({100, -20});
}

TEST_F(DrawingTest, ACaptureSavedAsPngLoadsAgain) {
    TempFolder folder;
    auto& rect = put<Rect>({100, 100}, Size{200, 200}, green);
    driver.savePicture(folder / "shots/screen.png");
    rect.remove();
    // A capture has one pixel for two units but an image shows one pixel per unit, so the scene
    // comes back at half size in the upper left: the square's edge moves from 200 to 100, between
    // the two points read.
    EXPECT_EQ(put<Image>({512, 384}, folder / "shots/screen.png").size, (Size{1024, 768}));
    EXPECT_THAT(driver.pixel({90, 90}), looksLike(green));
    EXPECT_THAT(driver.pixel({110, 90}), looksLike(colors::black));
}

} // namespace
} // namespace engine
