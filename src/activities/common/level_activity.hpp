#pragma once

#include "activities/common/activity.hpp"
#include "activities/common/activity_settings.hpp"
#include "activities/common/level_progression.hpp"
#include "activities/demo/demo.hpp"
#include "activities/finale/finale.hpp"
#include "activities/hud/hud.hpp"
#include "lib/utils/hook.hpp"

namespace quillo {

class AppSaveData;

/// What makes one of the games: its key, its levels, and how it adapts and celebrates.
struct LevelActivityRules {
    std::string activityKey;
    LevelTable levels;
    AdaptiveRule adaptiveRule;
    engine::Duration celebrationTime{};
    engine::Color background = engine::colors::white;
    std::string demoSkin; ///< The hint hand's; "yellow" when empty.
};

/// The life that the three games share, from `main` to `onFinish`: level and trial choice, the adaptive next
/// level stored per child, play time, HUD, hint hand and finale. A game fills in the virtual steps.
///
/// The hooks are the methods that analytics wraps; the game calls them, never what they wrap.
class LevelActivity : public Activity {
public:
    engine::Group& main(engine::Group& host, engine::Callback onFinish) final;
    void cleanUp() final;

    std::string getActivityKey() const final { return rules_.activityKey; }
    std::optional<int> getLevel() const final { return currentLevel_; }
    std::optional<int> getTrial() const final { return currentTrial_; }
    int getLevelCount() const { return static_cast<int>(rules_.levels.size()); }

    /// The start method: builds the display and starts the stored level.
    Hook<> start;
    Hook<int, std::optional<int>> startLevel;
    Hook<> touchedBackButton;
    /// The level is won.
    Hook<> celebrate;
    Hook<> showFinale;

    void endLevel();
    void changeLevel(int level, std::optional<int> trial = {});
    /// Starts the level that the last win stored.
    void nextLevel();
    int getNextLevelIndex() const;
    void onHudButtonPressed(const std::string& id);
    void finish();

    bool isLevelRunning() const { return levelRunning_; }
    int levelPlayCount() const { return levelPlayCount_; }
    const LevelActivityRules& rules() const { return rules_; }
    engine::Group* rootGroup() const { return rootGroup_.get(); }

protected:
    LevelActivity(App& app, LevelActivityRules rules);

    /// Hands the five lifecycle hooks to analytics; the game adds its own and calls this once.
    void addLifecycleAnalytics();

    /// The game's own state, afresh for each entry, before its sounds load.
    virtual void prepare() {}
    virtual void loadSounds() = 0;
    /// The game's own display, below the HUD.
    virtual void createDisplay(engine::Group& root) = 0;
    /// Where the hint hand goes.
    virtual engine::Group& demoParent(engine::Group& root) { return root; }
    /// What the game puts above the HUD and the hint hand.
    virtual void createTopLayers(engine::Group&) {}
    /// Runs after the first level has started.
    virtual void afterStart() {}
    virtual void loadLevel(int level, int trial) = 0;
    /// Zeroes the counts that feed the measure.
    virtual void resetLevelCounts() = 0;
    /// Play begins, with the game's music.
    virtual void playLevel() = 0;
    /// The game's part of ending a level.
    virtual void stopLevel() = 0;
    /// The measure of the level just won; infinite when its divisor is 0.
    virtual double levelMeasure() const = 0;
    /// Whether a skip that the rule allows may be taken.
    virtual bool mayJump() const { return true; }
    virtual void startCelebration() = 0;
    /// What the game keeps running by itself, stopped when it finishes.
    virtual void stopRunningWork() {}
    /// The game's part of the clean-up, before the root group goes.
    virtual void releaseDisplay() = 0;
    virtual void outputLevelSettings() const = 0;

    /// For a game whose play begins a moment after its level.
    void setLevelRunning(bool running) { levelRunning_ = running; }

    App& app_;
    engine::Scheduler& scheduler_;
    engine::Random& random_;
    AppSaveData& saveData_; ///< Where the child's next level is kept.
    std::unique_ptr<Hud> hud_;
    std::unique_ptr<Demo> demo_;
    std::unique_ptr<Finale> finale_;
    /// Ends with the activity's clean-up.
    engine::Scope scope_;
    /// Ends with each level.
    engine::Scope levelScope_;
    /// From the win to the next level or the finale.
    engine::Ticket celebrationTimer_;

private:
    void runStart();
    void runStartLevel(int level, std::optional<int> trial);
    void runCelebrate();
    void resetState();

    LevelActivityRules rules_;
    engine::Handle<engine::Group> rootGroup_;
    engine::Callback onFinish_;
    std::optional<int> currentLevel_;
    std::optional<int> currentTrial_;
    std::optional<int> previousTrial_;
    int levelPlayCount_ = 0;
    engine::Duration startTime_{};
    bool levelRunning_ = false;
};

} // namespace quillo
