/*
 * Runs the building game from touch to win. A timer keeps sending crabs up on free column tops; a
 * touch looks for the crab under it, and splatCharacter calls build or removeBlock. Those hooks
 * place the block at nextBlock_ or take the last one off, the camera follows, and checkWin
 * celebrates once no block is left to place. nextBlock_ and placed_ move together: with n blocks
 * standing, nextBlock_ is n + 1. loadLevel must fill layout_, grid_ and buildingOrder_ before
 * playLevel reads them. In the world y grows downwards, so a higher point has a smaller y.
 */
#include "activities/castle/castle.hpp"

#include "application/app.hpp"
#include "engine/display/shapes.hpp"
#include "lib/utils/asset_folders.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillo::castle {

namespace {

using engine::Vec2;

const std::string images = assets::imgDir + "castle/";
const std::string sounds = assets::soundDir + "castle/";
const std::string music = sounds + "background.mp3";
const std::string celebrationSound = sounds + "celebration.mp3";
const std::string bucketSound = sounds + "bucket.wav";
const std::string cheerSound = assets::soundDir + "cheer.mp3";
const std::string cloudImages[] = {assets::imgDir + "metagame/cloud1.png",
                                   assets::imgDir + "metagame/cloud2.png",
                                   assets::imgDir + "metagame/cloud3.png"};

constexpr engine::Color sky = engine::Color::hex(0xbfeaf1);
/// The sand below the ground mask, which the camera shows while the first rows are built.
constexpr engine::Color deepSand = engine::Color::hex(0xf7e1b0);
constexpr double deepSandHeight = 1600;
/// Copies of a tile overlap by this much, so that no seam opens between them at any scale.
constexpr double tileOverlap = 2;
constexpr engine::Size backgroundSize{2048, 1203};
constexpr engine::Size groundMaskSize{2048, 457};
/// The backdrop's sand reaches so far below the base line.
constexpr double backgroundBelowBase = 100;
// The mask starts this far above the base line and is drawn in front of the blocks.
constexpr double groundMaskAboveBase = 55;
/// A crab rises from so far below a column's top to so far above it.
constexpr double riseDepth = 145;
/// The bottom of the row being built shows this far below the top of the screen.
constexpr double cameraLead = 800;
constexpr engine::Duration cameraTime = 1200ms;
constexpr double fadedBlock = 0.9;
// Share of the final height at which a new block starts to grow, and to which a removed one
// shrinks.
constexpr double grownFrom = 0.1;
const Vec2 hintOffset{50, 70};
// Measured from the base line; negative values lie above it.
constexpr double cloudOffsets[] = {-1000, -1400, -1800, -2200, -2600, -3000};
// By level from 1, so level 2 has 87; later levels than these use lastTargetPercentage.
constexpr int targetPercentages[] = {100, 87, 77, 72};
constexpr int lastTargetPercentage = 70;

LevelActivityRules castleRules(const App& app) {
    return {.activityKey = app.settings().activityKeys.castle,
            .levels = levelLayoutsPerLevel(),
            .adaptiveRule = {.failureBound = 0.8,
                             .skipBound = 0.9,
                             .firstAdaptiveLevel = 3,
                             .lastSkipLevel = 6,
                             .levelCount = 15,
                             .restartLevel = 6},
            .celebrationTime = CastleSettings{}.celebrationTime,
            .background = engine::colors::white,
            .demoSkin = "white"};
}

} // namespace

// grid_ is computed from settings_, so settings_ must stay declared before it. The hooks get their
// bodies before addAnalytics passes them on.
Castle::Castle(App& app, CastleSettings settings)
    : LevelActivity(app, castleRules(app)),
      settings_(std::move(settings)),
      grid_(CastleGrid::of(settings_, 1)),
      celebration_(app.spineManager, app.audioManager, *this, levelScope_, random_) {
    build = [this](const Crab*) {
        // The automatic builder may call this again after the last block, so the next block is
        // looked up first.
        if (getBlockInfo(nextBlock_))
            addBlock(nextBlock_);
        checkWin();
    };
    removeBlock = [this](const Crab*) { removeLastBlock(); };
    addAnalytics();
}

// Leaving a balloon crab alone is the right answer, so distractorMissed counts as a success and
// targetMissed as a penalty. Both misses report zero attempts, because nobody tapped.
void Castle::addAnalytics() {
    addLifecycleAnalytics();
    ActivityAnalyticsInterceptor& analytics = app_.activityAnalytics;
    analytics.success(*this, build, "tap", {.responseTimerProvided = true});
    analytics.penalty(*this, removeBlock, "tap", {.responseTimerProvided = true});
    analytics.success(*this, distractorMissed, "miss",
                      {.responseTimerProvided = true, .counts = {.attempts = 0}});
    analytics.penalty(*this, targetMissed, "miss",
                      {.responseTimerProvided = true, .counts = {.attempts = 0}});
}

Castle::~Castle() = default;

void Castle::loadSounds() {
    for (const char* name : {"bucket.wav", "balloonPop.wav", "fireworkExplode_stolen.wav", "correct1.wav",
                             "correct2.wav", "correct3.wav", "uhoh.wav", "waterballoon.wav"})
        app_.audioManager.loadSound(sounds + name);
}

// The display, back to front: the backdrop that hears every touch, then the world, which the camera moves.
void Castle::createDisplay(engine::Group& root) {
    auto& backdrop = root.add<engine::Rect>(
        engine::Size{engine::Screen::widest.width + 200, engine::Screen::content.height + 200}, sky);
    backdrop.moveTo(engine::Screen::centre);
    backdrop.name = "backdrop";
    backdrop.scope().on(backdrop.touch, [this](const engine::Touch& event) { return touch(event); });

    world_ = root.add<engine::Group>();
    world_->name = "world";
    // The world's x = 0 is the middle of the screen, so columns and blocks left of it have a
    // negative x.
    world_->x = engine::Screen::centre.x;
    clouds_ = world_->add<engine::Group>();

    const CastleGrid grid = CastleGrid::of(settings_, 1);
    // Three copies side by side, 2048 - 2 = 2046 apart: centred at -2046, 0 and 2046.
    for (int copy = -1; copy <= 1; ++copy) {
        auto& background = world_->add<engine::Image>(images + "background.png", backgroundSize);
        background.anchor = {0.5, 1};
        background.moveTo({copy * (backgroundSize.width - tileOverlap), grid.baseLine + backgroundBelowBase});
    }
    fireworkLayer_ = world_->add<engine::Group>();
    balloonLayer_ = world_->add<engine::Group>();
    // One entry more than there are rows, so that a row number is its own index. Entry 0 stays
    // empty, which is why stopLevel tests each layer.
    blockLayers_.assign(rowLayers + 1, {});
    crabLayers_.assign(rowLayers + 1, {});
    // The top row goes in first, so each lower row is drawn in front of the one above it, and a
    // row's crabs in front of its own blocks.
    for (int row = rowLayers; row >= 1; --row) {
        blockLayers_[row] = world_->add<engine::Group>();
        crabLayers_[row] = world_->add<engine::Group>();
    }
    celebration_.createHeralds(*world_);
    const double maskTop = grid.baseLine - groundMaskAboveBase;
    // The sand begins 2 above the lower edge of the mask, at 457 - 55 - 2 = 400 below the base
    // line. It is added before the mask copies, so they cover the overlap.
    auto& sand = world_->add<engine::Rect>(engine::Size{3 * groundMaskSize.width, deepSandHeight}, deepSand);
    sand.anchor = {0.5, 0};
    sand.moveTo({0, maskTop + groundMaskSize.height - tileOverlap});
    for (int copy = -1; copy <= 1; ++copy) {
        auto& mask = world_->add<engine::Image>(images + "groundMask.png", groundMaskSize);
        mask.anchor = {0.5, 0};
        mask.moveTo({copy * (groundMaskSize.width - tileOverlap), maskTop});
    }
    // The pool starts out in crabLayer(1), so the row layers must exist by now.
    createCharacters();
    celebration_.createBalloons(*balloonLayer_);
    celebration_.createFireworks(*fireworkLayer_);
}

// With castleAutoBuild set, a block is placed every 350 ms through the same hook as a tap, but
// with a null crab.
void Castle::afterStart() {
    if (app_.settings().castleAutoBuild)
        autoBuild_ = scope_.every(350ms, [this] { build(nullptr); });
}

Crab& Castle::createCharacter() {
    return *crabs_.emplace_back(
        std::make_unique<Crab>(app_.spineManager, app_.audioManager, random_, *this, crabLayer(1)));
}

void Castle::createCharacters() {
    crabs_.clear();
    for (int i = 0; i < crabCount; ++i)
        createCharacter();
}

// The old clouds go first, so replayed levels do not pile them up. Height is fixed by the offsets;
// only picture and x are drawn at random.
void Castle::createClouds() {
    clouds_->clear();
    for (const double offset : cloudOffsets) {
        auto& cloud = clouds_->add<engine::Image>(random_.pick(cloudImages));
        cloud.moveTo({static_cast<double>(random_.between(-800, 800)), grid_.baseLine + offset});
    }
}

// Rows outside 1 to rowLayers use the nearest layer: row 12 shares layer 10, and row 0 gets layer
// 1. Needs createDisplay to have run.
engine::Group& Castle::blockLayer(int row) const {
    return *blockLayers_[std::clamp(row, 1, rowLayers)];
}

engine::Group& Castle::crabLayer(int row) const {
    return *crabLayers_[std::clamp(row, 1, rowLayers)];
}

// Level and trial both count from 1. placed_ is not touched here; stopLevel is what empties it,
// and it must be empty when nextBlock_ goes back to 1.
void Castle::loadLevel(int level, int trial) {
    const std::string& key = rules().levels[level - 1][trial - 1];
    layout_ = &levelLayouts().at(key);
    grid_ = CastleGrid::of(settings_, layout_->columns());
    buildingOrder_ = buildingOrder(*layout_, settings_);
    nextBlock_ = 1;
    currentRow_ = 0;
    highestRowCheered_ = 0;
}

// loadLevel leaves these two counts alone, so they keep adding up over trials until this runs.
void Castle::resetLevelCounts() {
    balloonsShown_ = 0;
    balloonsTapped_ = 0;
}

void Castle::playLevel() {
    // A celebration leaves the world scaled down and perhaps still moving; a transition left
    // running would work against the reset.
    world_->cancelTransitions();
    world_->setScale(1);
    // The camera must jump before the first crab is chosen, because getTopPositions drops columns
    // by where the world stands on the screen.
    adjustCamera(true);
    createClouds();
    showNextCharacter();
    updateDelayTimer();
    app_.audioManager.playMusic(music);
}

// Cancelling first keeps a single timer alive. The wait is worked out anew each round, as show
// time plus overlapTime, so a change of level takes effect at the next arming.
void Castle::updateDelayTimer() {
    crabTimer_.cancel();
    crabTimer_ = levelScope_.after(getShowTime(getLevel().value_or(1)) + settings_.overlapTime, [this] {
        // The timer goes on ticking while the level is not running, but sends no crab then.
        if (isLevelRunning())
            showNextCharacter();
        updateDelayTimer();
    });
}

// The hub may have taken the display away already: only what still exists is touched.
void Castle::stopLevel() {
    if (clouds_)
        clouds_->clear();
    celebration_.hide();
    for (const auto& crab : crabs_)
        crab->hide();
    for (const auto& layer : blockLayers_)
        if (layer)
            layer->clear();
    placed_.clear();
    nextBlock_ = 1;
    crabTimer_.cancel();
}

// The share of balloon crabs that were left alone: 10 shown and 2 tapped give 0.8. With none shown
// the result is infinity, which avoids a division by zero and lies above both bounds in
// castleRules.
double Castle::levelMeasure() const {
    if (balloonsShown_ == 0)
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(balloonsShown_ - balloonsTapped_) / balloonsShown_;
}

// Two straight lines that meet at level 5. Level 3 gives 2100 - 1000 * 2 / 4 = 1600 ms; with 15
// levels, level 10 gives 1100 - 750 * 5 / 10 = 725 ms. The factors are doubles, so no step is lost
// to whole-number division.
engine::Duration Castle::getShowTime(int level) const {
    constexpr double easiest = 2100, middle = 1100, hardest = 350;
    constexpr int middleLevel = 5;
    if (level <= middleLevel)
        return engine::Duration(easiest + (middle - easiest) * (level - 1) / (middleLevel - 1));
    const int last = getLevelCount();
    return engine::Duration(middle + (hardest - middle) * (level - middleLevel) / (last - middleLevel));
}

double Castle::getTargetPercentage(int level) const {
    if (level >= 1 && level <= static_cast<int>(std::size(targetPercentages)))
        return targetPercentages[level - 1];
    return lastTargetPercentage;
}

// Starts each column at the base line with row 1, then lets the highest block in it take over.
// Columns whose top block allows no placement are always dropped; the two flags drop those below
// the screen and those with a visible crab. The result can be empty.
std::vector<ColumnTop> Castle::getTopPositions(bool onScreenOnly, bool freeOnly) const {
    std::vector<ColumnTop> tops;
    for (int col = 1; col <= grid_.columns; ++col)
        tops.push_back({col, grid_.columnX(col), grid_.baseLine, 1, false});
    for (const PlacedBlock& block : placed_) {
        // Columns count from 1 and tops still holds all of them here, so col - 1 finds the right
        // entry. Erasing has to wait until after this loop.
        ColumnTop& column = tops[block.info.col - 1];
        const double top = block.bottom - grid_.rowHeight;
        if (top < column.top) {
            column.top = top;
            column.row = block.info.row;
            column.noPlacement = block.noPlacement;
        }
    }
    // Column tops are in world coordinates, so the screen's lower edge is converted to them, which
    // takes in the camera's position and scale.
    const double screenBottom = world_->contentToLocal({0, engine::Screen::content.height}).y;
    std::erase_if(tops, [&](const ColumnTop& column) {
        if (column.noPlacement)
            return true;
        if (onScreenOnly && column.top > screenBottom)
            return true;
        return freeOnly && std::ranges::any_of(crabs_, [&](const auto& crab) {
                   // A hidden crab may still carry the column it last used, so only visible ones
                   // block a column.
                   return crab->view && crab->view->isVisible && crab->col == column.col;
               });
    });
    return tops;
}

void Castle::showNextCharacter() {
    // With no free column on the screen this turn is skipped, and the timer tries again.
    const std::vector<ColumnTop> tops = getTopPositions(true, true);
    if (tops.empty())
        return;
    const ColumnTop& column = random_.pick(tops);
    // On an empty castle the crab always brings a bucket, since a balloon would have no block to
    // take away. Otherwise, at level 2, a draw of 0.5 gives a bucket and 0.9 a balloon, because
    // the limit is 0.87.
    const bool isTarget = placed_.empty() || random_.fraction() <= getTargetPercentage(*getLevel()) / 100;
    showCharacter({column.x, column.top + riseDepth}, {column.x, column.top - crabStandHeight}, isTarget,
                  column.row, column.col);
}

// From and to are world coordinates. With the whole pool in use nothing is shown, and the balloon
// count below stays as it was.
void Castle::showCharacter(Vec2 from, Vec2 to, bool isTarget, int topRow, int col) {
    const auto free = std::ranges::find_if(crabs_, [](const auto& crab) { return crab->isFree(); });
    if (free == crabs_.end())
        return;
    Crab& crab = **free;
    if (!isTarget)
        ++balloonsShown_;
    // One layer above the top's own row lies behind that row's blocks, so the crab comes up from
    // behind the block it will stand on.
    crabLayer(topRow + 1).insert(*crab.view);
    crab.show(isTarget, from, to, std::nullopt, col, settings_.transitionTime, getShowTime(*getLevel()));
    // The tapping hint appears only at level 1 with at most one block standing. The crab's place
    // is in the world, so it is converted to content coordinates for the demo.
    if (*getLevel() == 1 && placed_.size() <= 1)
        demo_->startTapping(500ms, 2000ms, 10000ms, world_->localToContent(crab.position()) + hintOffset);
}

// Only the start of a touch acts; the other phases just return true.
bool Castle::touch(const engine::Touch& event) {
    if (event.phase != engine::TouchPhase::began)
        return true;
    // Tried before the level check, because balloons fly during the celebration, when crabs no
    // longer react to touches.
    celebration_.popBalloonAt(event.position);
    if (isLevelRunning())
        if (Crab* crab = getCharacterAt(event.position))
            splatCharacter(*crab);
    return true;
}

// The first match in pool order wins when crabs overlap; null means that no tappable crab was hit.
Crab* Castle::getCharacterAt(Vec2 point) const {
    for (const auto& crab : crabs_)
        if (crab->tappable && crab->view && crab->view->isVisible &&
            crab->view->contentBounds().contains(point))
            return crab.get();
    return nullptr;
}

void Castle::splatCharacter(Crab& crab) {
    // Both positions are read before a hook runs, since build and removeBlock change nextBlock_
    // and placed_. Either is empty when there is no such block.
    const auto next = getBlockInfo(nextBlock_);
    const std::optional<double> nextX = next ? std::optional(grid_.columnX(next->col)) : std::nullopt;
    const std::optional<double> lastX = placed_.empty() ? std::nullopt : std::optional(placed_.back().x);
    crab.tap(nextX, lastX);
    if (crab.isTarget) {
        app_.audioManager.playSound(bucketSound);
        build(&crab);
    } else {
        removeBlock(&crab);
        // Counted even when the castle was empty and no block came off.
        ++balloonsTapped_;
    }
    demo_->stop();
}

void Castle::checkWin() {
    if (isLevelRunning() && !getBlockInfo(nextBlock_))
        celebrate();
}

// The layout test matters after releaseDisplay, which clears layout_ but leaves buildingOrder_
// filled. Reading order is put together anew on each such call.
std::optional<BlockInfo> Castle::getBlockInfo(int position, bool reading) const {
    if (!layout_ || position < 1)
        return std::nullopt;
    if (reading) {
        const std::vector<BlockInfo> blocks = readingOrder(*layout_);
        return position <= static_cast<int>(blocks.size()) ? std::optional(blocks[position - 1])
                                                           : std::nullopt;
    }
    return position <= blockCount() ? std::optional(buildingOrder_[position - 1]) : std::nullopt;
}

// A position without a block gives {0, 0}, which cannot be told from a real place; check
// getBlockInfo first where that matters.
Vec2 Castle::getBlockPosition(int position) const {
    const auto info = getBlockInfo(position);
    return info ? Vec2{grid_.columnX(info->col), grid_.rowBottom(info->row)} : Vec2{};
}

// Returns the y of the highest block top at x, or the base line where nothing stands. Both edges
// count, so on the border of two columns the higher one wins.
double Castle::getCastleHeight(double x) const {
    double height = grid_.baseLine;
    const double half = grid_.columnWidth / 2;
    for (const PlacedBlock& block : placed_)
        if (x >= block.x - half && x <= block.x + half)
            height = std::min(height, block.bottom - grid_.rowHeight);
    return height;
}

void Castle::adjustCamera(bool immediately) {
    const auto next = getBlockInfo(nextBlock_);
    // After the last block there is no next row, so the camera stays put and the celebration's
    // zoom takes over the world.
    if (!next)
        return;
    // Adding a row's bottom to this y gives baseLine - cameraLead for every row, so at scale 1 the
    // row being built stays at one height on the screen.
    const double y = grid_.baseLine - grid_.rowBottom(next->row) - cameraLead;
    world_->cancelTransitions();
    if (immediately)
        world_->y = y;
    else
        world_->scope().animate(*world_, {.y = y, .time = cameraTime, .easing = engine::Easing::inOutSine});
}

// nextBlock_ moves on by one whichever position is passed, so pass nextBlock_ itself to keep it in
// step with placed_.
void Castle::addBlock(int position) {
    const auto info = getBlockInfo(position);
    if (!info)
        return;
    const BlockImage picture = blockImage(info->type);
    auto& image = blockLayer(info->row).add<engine::Image>(images + picture.name + ".png");
    // Fits the picture to the column: 400 wide in a column of 200 gives 0.5. A width of zero falls
    // back to 1 instead of dividing by it.
    const double scale = image.size.width > 0 ? grid_.columnWidth / image.size.width : 1;
    // The letters are tested as they stand: "roof_domeFlag" keeps the middle.
    image.anchor = {picture.name.find("flag") != std::string::npos ? 0.39 : 0.5, 1};
    image.moveTo(getBlockPosition(position));
    image.xScale = picture.mirrored ? -scale : scale;
    // The anchor is at the bottom edge, so the block grows upwards from where it stands.
    image.yScale = grownFrom * scale;
    image.scope().animate(image, {.yScale = scale, .time = settings_.blockAddTime});

    placed_.push_back({.image = image,
                       .info = *info,
                       .x = image.x,
                       .bottom = image.y,
                       .scale = scale,
                       .hasOpening = CastleSettings::isIn(settings_.blocksWithOpening, info->type),
                       .noPlacement = CastleSettings::isIn(settings_.blocksWithNoPlacement, info->type),
                       .noCelebration = CastleSettings::isIn(settings_.blocksWithNoCelebration, info->type),
                       .noFading = CastleSettings::isIn(settings_.blocksWithNoFading, info->type)});
    currentRow_ = info->row;
    ++nextBlock_;
    // Comes after the step above, because the camera looks at the row of nextBlock_.
    adjustCamera(false);

    // Each row cheers once a level, when it is finished; the last block wins instead.
    if (const auto next = getBlockInfo(nextBlock_);
        next && next->row > highestRowCheered_ + 1 && info->row < next->row) {
        app_.audioManager.playSound(cheerSound);
        // Only ever rises, so a row that loses a block and is finished again stays silent: after
        // row 1 has cheered, a next block in row 2 fails 2 > 1 + 1.
        highestRowCheered_ = info->row;
    }
}

void Castle::removeLastBlock() {
    if (placed_.empty())
        return;
    // The removed block becomes the next to build, so the following bucket puts it back.
    --nextBlock_;
    // A copy, because pop_back ends the life of the element.
    const PlacedBlock block = placed_.back();
    placed_.pop_back();
    if (block.image) {
        engine::Image& image = *block.image;
        if (!block.noFading)
            image.tint = {fadedBlock, fadedBlock, fadedBlock};
        // The block may still be growing; that has to stop before it shrinks.
        image.cancelTransitions();
        // The block has already left placed_, so its top is free for crabs while the picture
        // shrinks and then removes itself.
        image.scope().animate(image, {.yScale = grownFrom * block.scale,
                                      .time = settings_.blockRemoveTime,
                                      .onComplete = [&image] { image.remove(); }});
    }
    currentRow_ = block.info.row;
    adjustCamera(false);
}

void Castle::stopRunningWork() {
    autoBuild_.cancel();
}

// Crabs and celebration let go of their views before the world that holds the layers is removed.
// The handles and layer lists are emptied after that, so a later stopLevel finds nothing to touch.
void Castle::releaseDisplay() {
    autoBuild_.cancel();
    crabs_.clear();
    celebration_.destroy();
    if (world_)
        world_->remove();
    world_ = {};
    blockLayers_.clear();
    crabLayers_.clear();
    placed_.clear();
    layout_ = nullptr;
}

void Castle::startCelebration() {
    app_.audioManager.stopMusic();
    app_.audioManager.playSound(celebrationSound);
    // Reads placed_ and layout_, so the finished castle must still be standing here.
    celebration_.start();
}

// Lists every trial of every level, with counts taken from the layouts, so no level needs to be
// loaded.
void Castle::outputLevelSettings() const {
    const LevelTable& levels = rules().levels;
    for (int level = 1; level <= static_cast<int>(levels.size()); ++level)
        for (int trial = 1; trial <= static_cast<int>(levels[level - 1].size()); ++trial) {
            const std::string& key = levels[level - 1][trial - 1];
            const int blocks = static_cast<int>(readingOrder(levelLayouts().at(key)).size());
            app_.logger.print("castle", "LEVEL " + std::to_string(level) + ", TRIAL " +
                                            std::to_string(trial) + " (" + key + ")");
            app_.logger.print("castle", "  TOTAL BLOCKS:", blocks);
            app_.logger.print("castle", "  TARGET PERCENT:", getTargetPercentage(level));
            app_.logger.print("castle", "  SHOW TIME:", getShowTime(level).count());
            app_.logger.print("castle", " ");
        }
}

} // namespace quillo::castle
