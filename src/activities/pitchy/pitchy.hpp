/*
 * Declares the level activity that joins islands, singers, hints and the celebration into one
 * game. The base class drives it through the private overrides, which prepare, build, play and
 * stop a level, while touches enter through touch. Singers belong to this class, whereas islands
 * and layers belong to the display and are held by handles that can become empty. The public
 * queries and placement steps work on that shared state, so seating, lifting and checking have to
 * keep singer and island in agreement.
 */
#pragma once

#include "activities/common/level_activity.hpp"
#include "activities/pitchy/island.hpp"
#include "activities/pitchy/pitchy_celebration.hpp"
#include "activities/pitchy/pitchy_hints.hpp"
#include "activities/pitchy/pitchy_levels.hpp"
#include "activities/pitchy/pitchy_settings.hpp"
#include "activities/pitchy/singer.hpp"
#include "engine/display/emitter.hpp"

namespace quillo::pitchy {

/// The pitch-sorting game: drag singing characters onto islands so that each group of islands holds one
/// pitch, one melody, or one order.
class Pitchy final : public LevelActivity {
public:
    // Added on each side of an island's bounds when a finger looks for it: pictures from x 300 to
    // 500 are reached from 180 to 620.
    static constexpr double islandXMargin = 120;
    static constexpr double islandYMargin = 100;
    // Serves two rules: a dropped singer may not land in water closer than this to an idle one,
    // and singers this near a held one may go on singing.
    static constexpr double idleNeighbourRadius = 150;
    static constexpr engine::Duration glideTime = 300ms;
    static constexpr engine::Duration splashHold = 350ms;

    explicit Pitchy(App& app, PitchySettings settings = PitchySettings());
    ~Pitchy() override;

    // Fired after a singer is seated or put in water: happy for a solved group, sad for a full but
    // wrong one, neutral for the rest.
    Hook<> setCharacterNeutral;
    Hook<Singer&, Island&> setCharacterHappy;
    Hook<> setCharacterSad;

    // A filter looks at whether an island has a singer now, so the island a held singer came from
    // counts as empty.
    enum class SocketFilter { any, empty, occupied };

    bool isTutorialLevel(int level) const;
    void touch(const engine::Touch& touch);
    Singer* getCharacterAt(engine::Vec2 point, double radius) const;
    Singer* getIdleCharacterAt(engine::Vec2 point, double radius) const;
    Island* getSocketAt(engine::Vec2 point, SocketFilter filter, double xMargin = islandXMargin,
                        double yMargin = islandYMargin) const;
    std::vector<Island*> getSocketsWithId(int id) const;
    int getCohortCount(int note) const;
    Island* checkSocketCollision(engine::Vec2 centre, engine::Size size) const;
    void dropCharacter(Singer& character);
    void placeCharacterOnSocket(Singer& character, Island& island);
    void placeCharacterInWater(Singer& character);
    void returnCharacter(Singer& character);
    void setCharactersMismatched(const std::vector<Island*>& group, bool mismatched, bool full);
    void checkWin(int groupSize);
    void sortCharacters();

    const std::vector<std::unique_ptr<Singer>>& characters() const { return characters_; }
    const std::vector<engine::Handle<Island>>& sockets() const { return sockets_; }
    /// The singers that fingers hold, or that glide back from a finger that let go.
    std::vector<Singer*> heldCharacters() const;
    // Null before a level is loaded and when no layout was found for it.
    const Layout* layout() const { return layout_; }
    const MergedLayouts& mergedLayouts() const { return merged_; }
    int mistakeCount() const { return mistakeCount_; }
    const std::vector<int>& distinctNotes() const { return distinctNotes_; }
    // Input has no flag of its own; whatever stops the level, such as a win, also stops new
    // touches.
    bool isInputEnabled() const { return isLevelRunning(); }
    bool isSpotlightActive() const { return hints_.isSpotlightActive(); }
    double levelScale() const { return levelScale_; }
    const std::vector<PirateShip>& ships() const { return celebration_.ships(); }
    const std::vector<CelebrationFish>& fish() const { return celebration_.fish(); }
    engine::Node* spotlight() const { return hints_.spotlight(); }
    engine::Image* handImage() const { return hints_.handImage(); }

private:
    void prepare() override;
    void loadSounds() override;
    void createDisplay(engine::Group& root) override;
    engine::Group& demoParent(engine::Group& root) override;
    void createTopLayers(engine::Group& root) override;
    void loadLevel(int level, int trial) override;
    void resetLevelCounts() override;
    void playLevel() override;
    void stopLevel() override;
    double levelMeasure() const override;
    bool mayJump() const override;
    void startCelebration() override;
    void releaseDisplay() override;
    void outputLevelSettings() const override;

    void addAnalytics();
    void createGroups(engine::Group& root);
    void removeGroups();
    Island& createSocket(engine::Vec2 at, int id, const std::string& decoration, engine::Vec2 decorationAt);
    Island& createSocketOrdering(engine::Vec2 at, int id, int order, int height);
    Singer& createCharacter(engine::Vec2 at, int note, int order, int facing, bool stationary,
                            const std::string& skin);
    void happyRow(Singer& character, Island& island);
    void pickUp(Singer& character, const engine::Touch& touch);

    // Must stay declared before celebration_, whose constructor is given the colours from here;
    // members are built in the order of declaration.
    PitchySettings settings_;
    MergedLayouts merged_;
    const Layout* layout_ = nullptr;
    double levelScale_ = 1;
    // 1 or 2, the standard skin that the next standard level will wear.
    int nextStandardSkin_ = 1;
    // Counts wrongly filled groups; levelMeasure divides the number of distinct notes by it.
    int mistakeCount_ = 0;
    std::vector<int> distinctNotes_;
    // The only owner of the singers. They are held by pointer, so a singer's address stays the
    // same while the list grows, and references to it remain valid.
    std::vector<std::unique_ptr<Singer>> characters_;
    std::vector<engine::Handle<Island>> sockets_;
    // Several fingers can each hold a singer, so this is a list; touch matches its entries by the
    // finger's id.
    std::vector<engine::Handle<Singer>> held_;

    engine::Handle<engine::Group> seaGroup_;
    engine::Handle<engine::Group> celebrationGroup_;
    engine::Handle<engine::Group> islandGroup_;
    engine::Handle<engine::Group> pairedGroup_;
    engine::Handle<engine::Group> idleGroup_;
    engine::Handle<engine::Group> dragGroup_;
    engine::Handle<engine::Group> ghostGroup_;
    engine::Handle<engine::Group> handGroup_;
    engine::Handle<engine::Group> noteGroup_;
    engine::Handle<engine::Group> emitterGroup_;
    engine::Ticket touchListener_;

    PitchyHints hints_;
    PitchyCelebration celebration_;
};

} // namespace quillo::pitchy
