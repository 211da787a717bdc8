/*
 * Carries a game through its levels: main builds the root group and calls start, which sets up the
 * display and starts the stored level. A win goes through celebrate, which stores the next level
 * and, after a timer, leads to that level or to the finale. Steps that analytics may wrap are
 * called through the hooks, not through the run methods behind them. Work in levelScope_ ends with
 * a level, work in scope_ with the clean-up.
 */
#include "activities/common/level_activity.hpp"

#include "application/app.hpp"

#include <cmath>

namespace quillo {

LevelActivity::LevelActivity(App& app, LevelActivityRules rules)
    : app_(app),
      scheduler_(app.engine.scheduler),
      random_(app.engine.random),
      saveData_(app.appDelegate.appSaveData),
      scope_(app.engine.scheduler),
      levelScope_(app.engine.scheduler),
      rules_(std::move(rules)) {
    start = [this] { runStart(); };
    startLevel = [this](int level, std::optional<int> trial) { runStartLevel(level, trial); };
    touchedBackButton = [this] { finish(); };
    celebrate = [this] { runCelebrate(); };
    showFinale = [this] {
        if (finale_)
            finale_->start(scope_.guard([this] { finish(); }));
    };
}

void LevelActivity::addLifecycleAnalytics() {
    ActivityAnalyticsInterceptor& analytics = app_.activityAnalytics;
    analytics.activityStart(*this, start);
    analytics.activityLevelStart(*this, startLevel);
    analytics.activityLeave(*this, touchedBackButton);
    analytics.activityLevelComplete(*this, celebrate);
    analytics.activityComplete(*this, showFinale);
}

// The object is reused between entries, so old state is cleared before the game prepares its own.
// The root group must exist before start, which builds everything into it.
engine::Group& LevelActivity::main(engine::Group& host, engine::Callback onFinish) {
    onFinish_ = std::move(onFinish);
    app_.engine.stage.background = rules_.background;
    app_.engine.stage.touches().multitouch = true;
    resetState();
    prepare();
    loadSounds();
    rootGroup_ = host.add<engine::Group>();
    rootGroup_->name = rules_.activityKey;
    start();
    return *rootGroup_;
}

void LevelActivity::resetState() {
    scope_.cancelAll();
    levelScope_.cancelAll();
    currentLevel_.reset();
    currentTrial_.reset();
    previousTrial_.reset();
    levelPlayCount_ = 0;
    levelRunning_ = false;
}

// The order of creation sets the layers: the game's display, then the HUD, the hint hand and the
// top layers.
void LevelActivity::runStart() {
    engine::Group& root = *rootGroup_;
    createDisplay(root);
    hud_ = std::make_unique<Hud>(app_.ui, root, app_.settings().debugHud,
                                 [this](const std::string& id) { onHudButtonPressed(id); });
    demo_ = std::make_unique<Demo>(app_.spineManager, demoParent(root), rules_.demoSkin);
    createTopLayers(root);
    finale_ = std::make_unique<Finale>(app_.engine.stage, app_.audioManager);
    startTime_ = scheduler_.now();
    startLevel(saveData_.getCurrentActivityLevel(rules_.activityKey), std::nullopt);
    afterStart();
    if (app_.settings().outputLevelSettings)
        outputLevelSettings();
}

void LevelActivity::runStartLevel(int level, std::optional<int> trial) {
    // Needs the level and trial of the play before, so the fields are overwritten only after the
    // choice.
    const LevelChoice choice =
        chooseLevel(rules_.levels, level, trial, currentLevel_, previousTrial_, levelPlayCount_, random_);
    currentLevel_ = choice.level;
    currentTrial_ = choice.trial;
    previousTrial_ = choice.trial;
    levelPlayCount_ = choice.playCount;
    loadLevel(choice.level, choice.trial);
    resetLevelCounts();
    // Set before playLevel, so that a game whose play begins later can switch it off again in
    // there.
    levelRunning_ = true;
    playLevel();
    if (hud_)
        hud_->setTrial(choice.level, choice.trial);
}

void LevelActivity::endLevel() {
    levelRunning_ = false;
    levelScope_.cancelAll();
    stopLevel();
    if (demo_)
        demo_->stop();
}

void LevelActivity::changeLevel(int level, std::optional<int> trial) {
    endLevel();
    startLevel(level, trial);
}

void LevelActivity::nextLevel() {
    changeLevel(saveData_.getCurrentActivityLevel(rules_.activityKey));
}

int LevelActivity::getNextLevelIndex() const {
    // The qualified name is needed because the member nextLevel hides the free function.
    return quillo::nextLevel(rules_.adaptiveRule, currentLevel_.value_or(1), levelPlayCount_, levelMeasure(),
                             mayJump());
}

void LevelActivity::runCelebrate() {
    levelRunning_ = false;
    startCelebration();
    const engine::Duration elapsed = scheduler_.now() - startTime_;
    // The measure is read now, while the counts of the won level still stand; starting the next
    // level zeroes them.
    saveData_.setCurrentActivityLevel(rules_.activityKey, getNextLevelIndex());
    // The finale follows the last level, or a win after more than 240000ms, which is four minutes;
    // at exactly that time play still goes on.
    const bool ends =
        currentLevel_.value_or(1) >= getLevelCount() || elapsed > ActivitySettings{}.activityTime;
    celebrationTimer_ = scope_.after(rules_.celebrationTime, [this, ends] {
        if (ends)
            showFinale();
        else
            nextLevel();
    });
}

// Presses between levels are dropped. Going past either end needs no check here, since chooseLevel
// clamps: "prevLevel" on level 1 asks for 0 and restarts level 1.
void LevelActivity::onHudButtonPressed(const std::string& id) {
    if (!levelRunning_)
        return;
    const int level = currentLevel_.value_or(1);
    const int trial = currentTrial_.value_or(1);
    if (id == "back")
        touchedBackButton();
    else if (id == "prevLevel")
        changeLevel(level - 1);
    else if (id == "nextLevel")
        changeLevel(level + 1);
    else if (id == "prevTrial")
        changeLevel(level, trial - 1);
    else if (id == "nextTrial")
        changeLevel(level, trial + 1);
}

void LevelActivity::finish() {
    stopRunningWork();
    app_.engine.stage.touches().multitouch = false;
    // Emptied before the call, so that a second finish cannot report the end again.
    if (auto onFinish = std::exchange(onFinish_, {}))
        onFinish();
}

// The level ends first, while the demo that it stops still exists. The game, HUD, demo and finale
// then let go of their display before the root group is removed.
void LevelActivity::cleanUp() {
    endLevel();
    app_.engine.stage.touches().multitouch = false;
    releaseDisplay();
    hud_.reset();
    demo_.reset();
    finale_.reset();
    if (rootGroup_)
        rootGroup_->remove();
    rootGroup_ = {};
    scope_.cancelAll();
    onFinish_ = {};
}

} // namespace quillo
