/*
 * Runs the levels of a painting game: sleeping creatures lie above a canvas, and one wakes when
 * its sample points show the stroke colour. A repeating timer reads the screen within a budget,
 * and a finished creature moves from `sleeping_` to `awake_`, after which the canvas is cleared
 * and a new colour is drawn. Touching an awake creature erases the paint around it and counts
 * against the player. When no sleeper is left, the level stops running and the celebration
 * follows. A level's creatures must be loaded before playLevel, which hands them their stroke
 * colour.
 */
#include "activities/fishy/fishy.hpp"

#include "application/app.hpp"
#include "lib/utils/asset_folders.hpp"
#include "lib/utils/particle_designer.hpp"
#include "lib/utils/table_util.hpp"

#include <algorithm>
#include <limits>

namespace quillo::fishy {

namespace {

const std::string music = assets::soundDir + "fishy/background.mp3";
const std::string celebrationMusic = assets::soundDir + "fishy/celebration.mp3";
const std::string correctSound = assets::soundDir + "correct1.wav";
const std::string uhohSound = assets::soundDir + "fishy/uhoh.wav";
const std::string sceneryFolder = assets::imgDir + "fishy/celebration/";
const std::string bubbleDescriptions[] = {"bubbles/big_bubbles1.json", "bubbles/big_bubbles2.json",
                                          "bubbles/small_bubbles1.json"};
constexpr engine::Color hintColor = engine::Color::bytes(55, 193, 210);
const engine::Vec2 hintOffset{40, -20};
constexpr engine::Duration enableDelay = 1ms;
constexpr engine::Duration celebrateDelay = 500ms;
constexpr engine::Duration sceneryFadeOut = 350ms;
constexpr engine::Duration sceneryFadeIn = 1000ms;
constexpr engine::Duration bubbleDelay = 2500ms;
constexpr engine::Duration uhohBlock = 450ms;
// A plain number of milliseconds, because it is compared with differences of `now()`.
constexpr double reportGap = 1000;

LevelActivityRules fishyRules(const App& app, const FishySettings& settings, LevelTable levels) {
    // Counted before the table is moved into the rules below.
    const int levelCount = static_cast<int>(levels.size());
    return {.activityKey = app.settings().activityKeys.fishy,
            .levels = std::move(levels),
            .adaptiveRule = {.failureBound = 1,
                             .skipBound = 3,
                             .skipAtBound = true,
                             .firstAdaptiveLevel = 4,
                             .lastSkipLevel = 22,
                             .levelCount = levelCount,
                             .restartLevel = 20},
            .celebrationTime = settings.celebrationTime,
            .background = engine::colors::white};
}

// As wide as the visible screen, which can differ from the content width, so that the paint
// reaches the sides.
engine::Size canvasSize(const engine::Stage& stage) {
    return {stage.screen().visible().width(), engine::Screen::content.height};
}

} // namespace

Fishy::Fishy(App& app, FishySettings settings, LevelTable levels)
    : LevelActivity(app, fishyRules(app, settings, std::move(levels))), settings_(std::move(settings)) {
    // Set before `addAnalytics` registers it. The colour check calls this member and not `wake`
    // itself, so that a wake goes through what analytics was given.
    wakeUpCharacter = [this](Creature& creature) { wake(creature); };
    addAnalytics();
}

// Each outcome of a touch has a callable of its own: nothing woken is an interaction, a wake a
// success, a bump a penalty. Game code reports by calling these members.
void Fishy::addAnalytics() {
    addLifecycleAnalytics();
    ActivityAnalyticsInterceptor& analytics = app_.activityAnalytics;
    analytics.interaction(*this, noWakeUp, "drag");
    analytics.success(*this, wakeUpCharacter, "drag");
    analytics.penalty(*this, bumpAnalytic, "drag");
}

Fishy::~Fishy() = default;

void Fishy::loadSounds() {
    // Includes both wake-up sounds named in the creature settings; a new one there belongs here
    // too.
    for (const char* name : {"fishy/uhoh.wav", "correct1.wav", "fishy/pop_sfx.wav", "fishy/zap.wav"})
        app_.audioManager.loadSound(assets::soundDir + name);
}

// Bottom to top: the paint, the celebration's backdrop and sea floor, the sleeping and the awake creatures,
// and the sea floor in front. The colour check reads through the outlines' clear insides to the paint.
void Fishy::createDisplay(engine::Group& root) {
    engine::Stage& stage = app_.engine.stage;
    const engine::Size size = canvasSize(stage);
    canvas_ = root.add<Sketchpad>(size, settings_.defaultStrokeWidth, maxTouches);
    canvas_->name = "canvas";
    canvas_->moveTo(engine::Screen::centre);
    // Stays off until `playLevel` enables it.
    canvas_->disable();
    celebrationBackdrop_ = root.add<engine::Rect>(size, settings_.bgColorCelebration);
    celebrationBackdrop_->moveTo(engine::Screen::centre);
    celebrationBackdrop_->alpha = 0;
    backgroundScenery_ = root.add<engine::Group>();
    sleepingLayer_ = root.add<engine::Group>();
    awakeLayer_ = root.add<engine::Group>();
    foregroundScenery_ = root.add<engine::Group>();
    backgroundScenery_->alpha = foregroundScenery_->alpha = 0;

    // After the canvas's own, so that a bump can end the stroke that the same touch began.
    touchListener_ = scope_.on(stage.touches().unclaimed, [this](const engine::Touch& event) {
        touch(event);
        return false;
    });
    // Runs between levels as well, where it finds no sleepers and returns.
    colorCheck_ = scope_.every(checkPeriod, [this] { checkColoring(); });
    // Counts as a wake, so the pause before bumps also applies at the start.
    lastWakeTime_ = now();
}

void Fishy::createTopLayers(engine::Group&) {
    demo_->setColor(hintColor.r, hintColor.g, hintColor.b);
}

Creature& Fishy::createCharacter(const CreatureOptions& options) {
    // Held by pointer, so a creature keeps its address when it moves to `awake_`. The hint target
    // and the bump timer refer to it by that address.
    auto& creature = *sleeping_.emplace_back(std::make_unique<Creature>(app_, *sleepingLayer_, options));
    creature.markSamples = settings_.debugSamplePoints;
    return creature;
}

void Fishy::loadLevel(int level, int trial) {
    // Levels and trials count from 1.
    const std::string& name = rules().levels[level - 1][trial - 1];
    const FishyLayout& layout = levels().at(name);
    for (const CreatureRecord& record : layout.characters)
        createCharacter(
            {.type = record.type,
             .at = {record.x * engine::Screen::content.width, record.y * engine::Screen::content.height},
             .scale = record.scale,
             .moveDistance = getMoveDistance(level),
             .moveSpeed = getMoveSpeed(level),
             .freeSamples = getFreeSamples(level),
             .faceRight = record.faceRight,
             .poseIndex = record.poseIndex});
    // Kept apart because `sleeping_` shrinks during play, while the measure needs the number at
    // the start.
    levelCreatures_ = static_cast<int>(layout.characters.size());
}

void Fishy::resetLevelCounts() {
    bumpCount_ = 0;
    roundRobin_ = 1;
}

void Fishy::playLevel() {
    const int level = *getLevel();
    canvas_->setStrokeWidth(getStrokeWidth(level));
    setRandomStrokeColor();
    canvas_->clear(settings_.bgColor);
    // Touches are ignored until the delayed call below turns both the level and the canvas on.
    setLevelRunning(false);
    levelScope_.after(enableDelay, [this] {
        setLevelRunning(true);
        canvas_->enable();
    });
    for (engine::Node* layer : {static_cast<engine::Node*>(celebrationBackdrop_.get()),
                                static_cast<engine::Node*>(backgroundScenery_.get()),
                                static_cast<engine::Node*>(foregroundScenery_.get())}) {
        // A fade-in left from the last celebration would otherwise work against this fade-out.
        layer->cancelTransitions();
        levelScope_.animate(*layer, {.alpha = 0, .time = sceneryFadeOut});
    }
    // Only level 1 shows the scribbling hand, near its first creature, until that creature wakes.
    if (level == 1 && !sleeping_.empty()) {
        hintTarget_ = sleeping_.front().get();
        demo_->startScribbling(3000ms, 2000ms, 5000ms, hintTarget_->view->position() + hintOffset);
    }
    app_.audioManager.playMusic(music);
}

// The hub may have taken the display away already: only what still exists is touched.
void Fishy::stopLevel() {
    // Removing a creature runs its destructor, which takes its view off the display.
    while (!awake_.empty())
        awake_.pop_back();
    while (!sleeping_.empty())
        sleeping_.pop_back();
    for (const auto& layer : {backgroundScenery_, foregroundScenery_})
        if (layer)
            layer->clear();
    // The creature it pointed to is gone.
    hintTarget_ = nullptr;
    bubbleTimer_.cancel();
    // The bubbles of a celebration end with it.
    for (const auto& emitter : emitters_)
        if (emitter)
            emitter->remove();
    emitters_.clear();
}

// Higher is better: 4 creatures and 2 bumps give 1.5, and no bumps give infinity. One creature is
// subtracted because the first to be painted has no awake one in its way.
double Fishy::levelMeasure() const {
    if (bumpCount_ == 0)
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(levelCreatures_ - 1) / bumpCount_;
}

void Fishy::setRandomStrokeColor() {
    // The bag is refilled only when empty, so the colours all come up before the next round; the
    // last of one bag may still equal the first of the next. `settings_.colors` must not be empty.
    if (colorBag_.empty())
        colorBag_ = tableUtil::copyScrambled(settings_.colors, random_);
    const engine::Color color = colorBag_.front();
    colorBag_.erase(colorBag_.begin());
    canvas_->setStrokeColor(color);
    // The sleepers compare the screen with this colour, so it must change together with the
    // canvas's. Awake creatures keep the tint they woke with.
    for (const auto& creature : sleeping_)
        creature->strokeColor = color;
    for (const auto& creature : awake_)
        creature->strokeColor = color;
}

void Fishy::checkColoring() {
    if (sleeping_.empty())
        return;
    // A read of the screen waits for the device, so what a check mostly reads is read beforehand at once.
    std::vector<engine::Vec2> points;
    std::vector<std::pair<std::size_t, std::size_t>> planned(sleeping_.size()); // Each one's part of them.
    // A copy, so that planning does not move the real turn.
    int next = roundRobin_;
    // The first pass assumes that nothing is painted and only collects points; the second repeats
    // the visits with real colours. A creature that turns out to be painted needs more points than
    // planned and reads them itself.
    visitSleeping(next, [&](std::size_t slot, int budget) {
        const std::size_t first = points.size();
        const Creature::Check check = sleeping_[slot]->checkUnpainted(budget, points);
        planned[slot] = {first, points.size() - first};
        return check;
    });
    const std::vector<engine::Color> colors = app_.engine.stage.colorsAt(points);

    const std::optional<std::size_t> done = visitSleeping(roundRobin_, [&](std::size_t slot, int budget) {
        // Takes the part out, leaving an empty one, so its colours are used once.
        const auto [first, count] = std::exchange(planned[slot], {});
        return sleeping_[slot]->checkColoring(budget, std::span(colors).subspan(first, count));
    });
    if (!done)
        return;
    // Taken before the wake, which removes the slot from `sleeping_`; the creature itself lives on
    // in `awake_`.
    Creature& creature = *sleeping_[*done];
    wakeUpCharacter(creature);
    canvas_->endTouches();
    canvas_->clear(settings_.bgColor);
    // Must follow the wake, which tints the creature with the colour it was painted in.
    setRandomStrokeColor();
    if (sleeping_.empty()) {
        setLevelRunning(false);
        levelScope_.after(celebrateDelay, [this] { celebrate(); });
    }
    // The slots have shifted and the old turn might lie past the end.
    roundRobin_ = 1;
}

std::optional<std::size_t>
Fishy::visitSleeping(int& roundRobin, const std::function<Creature::Check(std::size_t, int)>& look) {
    // The budget is shared by the creatures visited. One that fails passes the turn on, and each
    // gets at most one turn per call. When the budget runs out in the middle of a creature, the
    // turn stays with it, so its sweep goes on next time. Needs at least one sleeper.
    int budget = checkBudget;
    int restarts = 0;
    while (true) {
        const auto slot = static_cast<std::size_t>(roundRobin - 1);
        const Creature::Check check = look(slot, budget);
        if (check.done)
            return slot;
        budget -= check.used;
        if (check.moveOn) {
            // Counts from 1 and wraps: with three sleepers, 3 % 3 + 1 is 1.
            roundRobin = roundRobin % static_cast<int>(sleeping_.size()) + 1;
            if (++restarts >= static_cast<int>(sleeping_.size()))
                return {};
        }
        if (budget <= 0)
            return {};
    }
}

void Fishy::wake(Creature& creature) {
    // Coloured first, so that the rig is visible and its animation enabled when the wake-up
    // starts.
    if (creature.view)
        creature.view->setColored(canvas_->strokeColor());
    creature.wakeUp();
    const auto found =
        std::ranges::find_if(sleeping_, [&](const auto& held) { return held.get() == &creature; });
    if (found != sleeping_.end()) {
        awake_.push_back(std::move(*found));
        sleeping_.erase(found);
        // Lifts the view above those still asleep.
        if (creature.view)
            awakeLayer_->insert(*creature.view);
    }
    app_.audioManager.playSound(correctSound);
    lastWakeTime_ = now();
    // Keeps the end of this touch from being reported as one that woke nothing.
    touchOutcome_ = true;
    if (hintTarget_ == &creature) {
        demo_->stop();
        hintTarget_ = nullptr;
    }
}

// Lets a report through at most once in the gap and notes the time only when it does. After one at
// 5000, 6000 is still refused and 6001 passes.
bool Fishy::due(std::optional<double>& last) {
    if (last && now() - *last <= reportGap)
        return false;
    last = now();
    return true;
}

void Fishy::touch(const engine::Touch& event) {
    if (!isLevelRunning())
        return;
    const bool tracked = canvas_->getTouchForId(event.id) != nullptr;
    // A moving touch counts only while the canvas follows it as a stroke; a new touch counts
    // anyway.
    if (event.phase == engine::TouchPhase::began || (event.phase == engine::TouchPhase::moved && tracked)) {
        // The creature that just woke lies under the finger that painted it, so bumps wait a
        // while.
        if (now() - lastWakeTime_ < settings_.minTimeAfterWakeUp.count())
            return;
        std::vector<Creature*> bumped;
        for (const auto& creature : awake_)
            if (creature->view && creature->view->containsPoint(event.position))
                bumped.push_back(creature.get());
        for (Creature* creature : bumped)
            bumpFish(*creature);
    } else if (event.isOver()) {
        // `due` is asked last, so a touch that had an outcome does not use up the gap.
        if (!touchOutcome_ && due(lastNoWakeUp_))
            noWakeUp();
        touchOutcome_ = false;
    }
}

void Fishy::bumpFish(Creature& creature) {
    const engine::Size size = creature.view->bump(settings_.extraBumpWidth);
    auto& eraser = canvas_->add<engine::Ellipse>(size, settings_.bgColor);
    // The canvas measures from its own position, so that is subtracted.
    eraser.moveTo(creature.view->position() - canvas_->position());
    // The stroke ends before the ellipse is stamped over the paint in the background colour.
    canvas_->endTouches();
    canvas_->stampObject(eraser);
    touchOutcome_ = true;
    // Counted before the early return: each bump lowers the level measure, even when its sound and
    // report are held back.
    ++bumpCount_;
    if (creature.playingUhOh)
        return;
    creature.playingUhOh = true;
    // The flag belongs to the creature, so another one bumped meanwhile still makes its sound.
    levelScope_.after(uhohBlock, [&creature] { creature.playingUhOh = false; });
    app_.audioManager.playSound(uhohSound);
    if (due(lastBumpAnalytic_))
        bumpAnalytic();
}

void Fishy::startCelebration() {
    canvas_->disable();
    const CelebrationScene& scene = random_.pick(settings_.celebrationScenes);
    loadCelebrationScene(scene.bg, *backgroundScenery_);
    loadCelebrationScene(scene.fg, *foregroundScenery_);
    for (engine::Node* layer : {static_cast<engine::Node*>(celebrationBackdrop_.get()),
                                static_cast<engine::Node*>(backgroundScenery_.get()),
                                static_cast<engine::Node*>(foregroundScenery_.get())}) {
        layer->cancelTransitions();
        levelScope_.animate(*layer, {.alpha = 1, .time = sceneryFadeIn});
    }
    app_.audioManager.stopMusic();
    app_.audioManager.playSound(celebrationMusic);
    // Kept, so that leaving the level early can cancel the bubbles before they appear.
    bubbleTimer_ = levelScope_.after(bubbleDelay, [this] { showBubbleParticles(); });
    for (const auto& creature : awake_)
        if (creature->view)
            creature->view->celebrate();
}

void Fishy::loadCelebrationScene(const std::vector<SceneryItem>& items, engine::Group& layer) {
    const double width = app_.engine.stage.screen().visible().width();
    // Half of what the visible width has beyond the content. With 1200 visible and 1000 content it
    // is 100, so x 0 lands at -100 and x 1 at 1100, the two visible edges.
    const double left = (width - engine::Screen::content.width) / 2;
    for (const SceneryItem& item : items) {
        auto& image = layer.add<engine::Image>(sceneryFolder + item.name + ".png");
        image.anchor = {item.anchorX, item.anchorY};
        image.xScale = item.xScale;
        image.moveTo({item.x * width - left, item.y * engine::Screen::content.height});
    }
}

void Fishy::showBubbleParticles() {
    emitters_.clear();
    for (const std::string& description : bubbleDescriptions) {
        auto emitter = newEmitter(*rootGroup(), app_.logger, description);
        // A description that yields no emitter is skipped and the others still play.
        if (!emitter)
            continue;
        emitter->moveTo({engine::Screen::centre.x, engine::Screen::content.height});
        emitter->start();
        emitters_.push_back(emitter);
    }
}

// Also called by `releaseDisplay`, so it must bear a second call and a canvas that is gone. The
// touch listener and colour check come back only with a new `createDisplay`.
void Fishy::stopRunningWork() {
    celebrationTimer_.cancel();
    bubbleTimer_.cancel();
    if (canvas_)
        canvas_->disable();
    touchListener_.cancel();
    colorCheck_.cancel();
}

void Fishy::releaseDisplay() {
    // The colour check and the touch listener use the canvas, so they end before it does.
    stopRunningWork();
    if (canvas_)
        canvas_->destroy();
    canvas_ = {};
    for (const auto& emitter : emitters_)
        if (emitter)
            emitter->remove();
    emitters_.clear();
}

double Fishy::getStrokeWidth(int level) const {
    if (level > settings_.minStrokeLevel)
        return settings_.defaultStrokeWidth;
    // Falls evenly from the widest stroke at level 1 to the default at `minStrokeLevel`, which
    // must be above 1. With 5 there and widths of 100 and 60, level 3 is halfway and gets 80.
    const double along = static_cast<double>(std::max(level, 1) - 1) / (settings_.minStrokeLevel - 1);
    return settings_.defaultStrokeWidth +
           (settings_.maxStrokeWidth - settings_.defaultStrokeWidth) * (1 - along);
}

// The whole way between the two waypoints. Each bound belongs to the lower category.
double Fishy::getMoveDistance(int level) const {
    return level <= settings_.moveCategoryMaxLevel1   ? 100
           : level <= settings_.moveCategoryMaxLevel2 ? 400
                                                      : 600;
}

double Fishy::getMoveSpeed(int level) const {
    return level <= settings_.moveCategoryMaxLevel1   ? 50
           : level <= settings_.moveCategoryMaxLevel2 ? 150
                                                      : 200;
}

int Fishy::getFreeSamples(int level) const {
    // Level 1 forgives four unpainted points, so the fifth fails a sweep; later levels forgive
    // none.
    return level == 1 ? 4 : 0;
}

void Fishy::outputLevelSettings() const {
    const LevelTable& table = rules().levels;
    for (int level = 1; level <= static_cast<int>(table.size()); ++level) {
        // Looks at the first trial of a level only, so the creature count may differ for its other
        // trials.
        const FishyLayout& layout = levels().at(table[level - 1].front());
        app_.logger.print("fishy", "LEVEL " + std::to_string(level));
        app_.logger.print("fishy", "  CHARACTERS: " + std::to_string(layout.characters.size()));
        app_.logger.print("fishy", "  STROKE WIDTH:", getStrokeWidth(level));
        app_.logger.print("fishy", "  MOVE DISTANCE:", getMoveDistance(level));
        app_.logger.print("fishy", "  MOVE SPEED:", getMoveSpeed(level));
        app_.logger.print("fishy", "  FREE SAMPLES:", getFreeSamples(level));
        app_.logger.print("fishy", " ");
    }
}

} // namespace quillo::fishy
