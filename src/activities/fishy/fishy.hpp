#pragma once

#include "activities/common/level_activity.hpp"
#include "activities/fishy/creature.hpp"
#include "activities/fishy/fishy_levels.hpp"
#include "activities/fishy/fishy_settings.hpp"
#include "activities/fishy/sketchpad.hpp"

namespace quillo::fishy {

/// The colouring game: paint a sleeping creature in the colour of the moment and it wakes and swims; a
/// finger that bumps an awake one rubs out the paint around it.
class Fishy final : public LevelActivity {
public:
    static constexpr engine::Duration checkPeriod = 150ms;
    static constexpr int checkBudget = 10;
    static constexpr int maxTouches = 5;

    /// `levels` names the layouts of each level; by default the game's own table.
    explicit Fishy(App& app, FishySettings settings = FishySettings(), LevelTable levels = trials());
    ~Fishy() override;

    /// A touch ended that neither woke nor bumped anything; at most once a second.
    Hook<> noWakeUp;
    Hook<Creature&> wakeUpCharacter;
    /// A bump, at most once a second.
    Hook<> bumpAnalytic;

    void setRandomStrokeColor();
    /// One tick of the colour check: at most one creature wakes.
    void checkColoring();
    void touch(const engine::Touch& touch);
    void bumpFish(Creature& creature);
    void showBubbleParticles();
    void loadCelebrationScene(const std::vector<SceneryItem>& items, engine::Group& layer);
    Creature& createCharacter(const CreatureOptions& options);

    double getStrokeWidth(int level) const;
    double getMoveDistance(int level) const;
    double getMoveSpeed(int level) const;
    int getFreeSamples(int level) const;

    const FishySettings& settings() const { return settings_; }
    Sketchpad* canvas() const { return canvas_.get(); }
    const std::vector<std::unique_ptr<Creature>>& sleeping() const { return sleeping_; }
    const std::vector<std::unique_ptr<Creature>>& awake() const { return awake_; }
    int bumpCount() const { return bumpCount_; }
    int roundRobin() const { return roundRobin_; }
    const std::vector<engine::Color>& colorBag() const { return colorBag_; }
    const Creature* hintTarget() const { return hintTarget_; }
    const std::vector<engine::Handle<engine::Emitter>>& emitters() const { return emitters_; }
    engine::Group* sleepingLayer() const { return sleepingLayer_.get(); }

private:
    /// Looks at the sleeping creatures in turn from `roundRobin`, with what is left of a check's budget,
    /// until one is done, which it returns, or the budget or the creatures are used up.
    std::optional<std::size_t> visitSleeping(int& roundRobin,
                                             const std::function<Creature::Check(std::size_t, int)>& look);

    void loadSounds() override;
    void createDisplay(engine::Group& root) override;
    void createTopLayers(engine::Group& root) override;
    void loadLevel(int level, int trial) override;
    void resetLevelCounts() override;
    void playLevel() override;
    void stopLevel() override;
    double levelMeasure() const override;
    void startCelebration() override;
    void stopRunningWork() override;
    void releaseDisplay() override;
    void outputLevelSettings() const override;

    /// Hands the hooks to analytics, once.
    void addAnalytics();
    void wake(Creature& creature);
    double now() const { return scheduler_.now().count(); }
    /// Whether a rate-limited report is due, and if so, notes it.
    bool due(std::optional<double>& last);

    FishySettings settings_;
    engine::Handle<Sketchpad> canvas_;
    engine::Handle<engine::Rect> celebrationBackdrop_;
    engine::Handle<engine::Group> backgroundScenery_;
    engine::Handle<engine::Group> sleepingLayer_;
    engine::Handle<engine::Group> awakeLayer_;
    engine::Handle<engine::Group> foregroundScenery_;
    std::vector<std::unique_ptr<Creature>> sleeping_;
    std::vector<std::unique_ptr<Creature>> awake_;
    int roundRobin_ = 1;
    std::vector<engine::Color> colorBag_;
    bool touchOutcome_ = false;
    double lastWakeTime_ = 0;
    int bumpCount_ = 0;
    int levelCreatures_ = 0;
    Creature* hintTarget_ = nullptr;
    engine::Ticket colorCheck_;
    engine::Ticket bubbleTimer_;
    engine::Ticket touchListener_;
    std::vector<engine::Handle<engine::Emitter>> emitters_;
    // Kept for the run of the app.
    std::optional<double> lastNoWakeUp_;
    std::optional<double> lastBumpAnalytic_;
};

} // namespace quillo::fishy
