#pragma once

#include "activities/castle/castle_celebration.hpp"
#include "activities/castle/castle_layouts.hpp"
#include "activities/castle/crab.hpp"
#include "activities/common/level_activity.hpp"

namespace quillo::castle {

/// A block that stands on the castle.
struct PlacedBlock {
    engine::Handle<engine::Image> image;
    BlockInfo info;
    double x = 0;
    double bottom = 0;
    double scale = 1;
    bool hasOpening = false;
    bool noPlacement = false;
    bool noCelebration = false;
    bool noFading = false;
};

/// Where a crab may rise: a column's top.
struct ColumnTop {
    int col = 0;
    double x = 0;
    double top = 0;
    int row = 1;
    bool noPlacement = false;
};

/// The go/no-go game: a tap on a crab with a bucket builds the castle, one with a water balloon takes a block
/// away, and a crab left alone sinks again.
class Castle final : public LevelActivity {
public:
    static constexpr int rowLayers = 10;
    static constexpr int crabCount = 10;
    /// A crab's path ends so far above the top it stands on, also when it dances.
    static constexpr double crabStandHeight = 5;

    explicit Castle(App& app, CastleSettings settings = CastleSettings());
    ~Castle() override;

    Hook<>& startCastle = start;
    /// A bucket crab was tapped; without a crab when the castle builds itself.
    Hook<const Crab*> build;
    /// A balloon crab was tapped.
    Hook<const Crab*> removeBlock;
    Hook<const Crab&> distractorMissed;
    Hook<const Crab&> targetMissed;

    bool touch(const engine::Touch& touch);
    void showNextCharacter();
    void showCharacter(engine::Vec2 from, engine::Vec2 to, bool isTarget, int topRow, int col);
    /// Arms the crab timer for the next crab; it re-arms itself until the level ends.
    void updateDelayTimer();
    std::vector<ColumnTop> getTopPositions(bool onScreenOnly, bool freeOnly) const;
    engine::Duration getShowTime(int level) const;
    double getTargetPercentage(int level) const;
    Crab* getCharacterAt(engine::Vec2 point) const;
    void splatCharacter(Crab& crab);
    void checkWin();
    void adjustCamera(bool immediately);

    /// By building position from 1, or by reading position; nothing past the end.
    std::optional<BlockInfo> getBlockInfo(int position, bool reading = false) const;
    /// The x and bottom y of the block at a building position.
    engine::Vec2 getBlockPosition(int position) const;
    double getColPosition(int col) const { return grid_.columnX(col); }
    double getCastleHeight(double x) const;
    void addBlock(int position);

    /// By row, from 1: the layer of that row's crabs, in front of its blocks.
    engine::Group& crabLayer(int row) const;

    const CastleSettings& settings() const { return settings_; }
    const CastleLayout* layout() const { return layout_; }
    const CastleGrid& grid() const { return grid_; }
    int nextBlockIndex() const { return nextBlock_; }
    int blockCount() const { return static_cast<int>(buildingOrder_.size()); }
    const std::vector<PlacedBlock>& placedBlocks() const { return placed_; }
    const std::vector<std::unique_ptr<Crab>>& crabs() const { return crabs_; }
    const std::vector<Balloon>& balloons() const { return celebration_.balloons(); }
    const std::vector<Herald>& heralds() const { return celebration_.heralds(); }
    const std::vector<engine::Handle<SpineView>>& fireworks() const { return celebration_.fireworks(); }
    engine::Group* world() const { return world_.get(); }
    int balloonsShown() const { return balloonsShown_; }
    int balloonsTapped() const { return balloonsTapped_; }

private:
    void loadSounds() override;
    void createDisplay(engine::Group& root) override;
    void afterStart() override;
    void loadLevel(int level, int trial) override;
    void resetLevelCounts() override;
    void playLevel() override;
    void stopLevel() override;
    double levelMeasure() const override;
    void startCelebration() override;
    void stopRunningWork() override;
    void releaseDisplay() override;
    void outputLevelSettings() const override;

    void removeLastBlock();
    void createClouds();
    void addAnalytics();
    /// One crab of the pool.
    Crab& createCharacter();
    void createCharacters();
    engine::Group& blockLayer(int row) const;

    CastleSettings settings_;
    CastleGrid grid_;
    const CastleLayout* layout_ = nullptr;
    std::vector<BlockInfo> buildingOrder_;
    int nextBlock_ = 1;
    std::vector<PlacedBlock> placed_;
    int currentRow_ = 0;
    int highestRowCheered_ = 0;
    int balloonsShown_ = 0;
    int balloonsTapped_ = 0;

    engine::Handle<engine::Group> world_;
    engine::Handle<engine::Group> clouds_;
    engine::Handle<engine::Group> fireworkLayer_;
    engine::Handle<engine::Group> balloonLayer_;
    std::vector<engine::Handle<engine::Group>> blockLayers_; ///< By row, from 1.
    std::vector<engine::Handle<engine::Group>> crabLayers_;
    std::vector<std::unique_ptr<Crab>> crabs_;
    engine::Ticket crabTimer_;
    engine::Ticket autoBuild_;
    CastleCelebration celebration_;
};

} // namespace quillo::castle
