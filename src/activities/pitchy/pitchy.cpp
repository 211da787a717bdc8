/*
 * Runs a game in which singers are dragged onto islands until none is left to place. A level is
 * built from a layout and a trial record, islands first, because each new singer looks for an
 * island beneath it. A new touch goes through getCharacterAt to pickUp, and its release through
 * dropCharacter to an island, to the water or into a glide back. Seating a singer runs checkGroup
 * over the island's group; a solved group goes on to happyRow, and checkWin ends the level once no
 * singer is touchable.
 */
#include "activities/pitchy/pitchy.hpp"

#include "activities/pitchy/group_check.hpp"
#include "activities/pitchy/sea.hpp"
#include "application/app.hpp"
#include "lib/utils/asset_folders.hpp"
#include "lib/utils/display_object_utils.hpp"
#include "lib/utils/math_utils.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillo::pitchy {

namespace {

using engine::Vec2;

constexpr engine::Size content = engine::Screen::content;
constexpr engine::Color background = engine::Color::bytes(111, 226, 219);
constexpr engine::Color highlight = engine::Color::bytes(255, 224, 137);
const std::string images = assets::imgDir + "pitchy/";
const std::string sounds = assets::soundDir + "pitchy/";
const std::string decorations[] = {"purple_star", "red_star", "sand_dollar", "yellow_star"};
const Vec2 decorationPositions[] = {{-150, 60}, {-80, 75}, {80, 75}, {150, 60}};
const std::string standardSkins[] = {"green_black_hat", "green_red_hat"};
const std::string orderingSkin = "yellow_black_hat";
const std::string melodySkin = "purple_orange_hat";
constexpr engine::Duration singingCheck = 60ms;

LevelActivityRules pitchyRules(const App& app, const PitchySettings& settings) {
    std::vector<int> trialsPerLevel;
    for (const auto& level : trials())
        trialsPerLevel.push_back(static_cast<int>(level.size()));
    LevelTable levels;
    // Level n of trials() becomes entry n - 1 here, the same indexing that loadLevel uses, so the
    // order of the two tables must stay equal.
    for (const auto& level : trials()) {
        auto& names = levels.emplace_back();
        for (const TrialRecord& trial : level)
            names.push_back(trial.level);
    }
    return {.activityKey = app.settings().activityKeys.pitchy,
            .levels = std::move(levels),
            .adaptiveRule = {.failureBound = 0.5,
                             .skipBound = 1,
                             .skipAtBound = true,
                             .firstAdaptiveLevel = 5,
                             .lastSkipLevel = 18,
                             .levelCount = static_cast<int>(trials().size()),
                             .restartLevel = 20},
            .celebrationTime = settings.nextLevelTime,
            .background = background};
}

/// A character lower on the screen stands in front.
bool lowerInFront(const engine::Node& a, const engine::Node& b) {
    return a.y > b.y;
}

} // namespace

// The base class is built before any member, so pitchyRules reads the settings while they are
// still whole; only then are they moved into settings_. The celebration takes its colours from
// settings_, not from the emptied parameter.
Pitchy::Pitchy(App& app, PitchySettings settings)
    : LevelActivity(app, pitchyRules(app, settings)),
      settings_(std::move(settings)),
      hints_(*this, levelScope_, demo_, [this](bool running) { setLevelRunning(running); }),
      celebration_(app.spineManager, app.audioManager, app.logger, *this, levelScope_, random_,
                   settings_.colors) {
    // Only this hook is given a body here; the neutral and sad hooks are just fired. It is set
    // before addAnalytics, which attaches to all three.
    setCharacterHappy = [this](Singer& character, Island& island) { happyRow(character, island); };
    addAnalytics();
}

void Pitchy::addAnalytics() {
    addLifecycleAnalytics();
    ActivityAnalyticsInterceptor& analytics = app_.activityAnalytics;
    analytics.interaction(*this, setCharacterNeutral, "drag");
    analytics.success(*this, setCharacterHappy, "drag");
    analytics.penalty(*this, setCharacterSad, "drag");
}

Pitchy::~Pitchy() = default;

void Pitchy::prepare() {
    merged_ = mergeLayouts(app_.logger);
    // Cleared together with the rebuilt table, so that no pointer taken from the former one is
    // kept. Until loadLevel sets it again, users of the layout must expect null.
    layout_ = nullptr;
    levelScale_ = 1;
    nextStandardSkin_ = random_.between(1, 2);
    mistakeCount_ = 0;
    distinctNotes_.clear();
    hints_.reset();
    celebration_.clear();
}

void Pitchy::loadSounds() {
    for (const std::string& note : noteSoundFiles)
        app_.audioManager.loadSound(assets::soundDir + note);
    for (const char* name : {"splash.wav", "canon.wav", "woohoo.wav", "incorrect.wav"})
        app_.audioManager.loadSound(sounds + name);
}

void Pitchy::createDisplay(engine::Group& root) {
    createGroups(root);
    addSea(*seaGroup_);
    hints_.create(*handGroup_, *ghostGroup_, {standardSkins[0], standardSkins[1], orderingSkin, melodySkin});

    touchListener_ = scope_.on(app_.engine.stage.touches().unclaimed, [this](const engine::Touch& event) {
        touch(event);
        return false;
    });
    // Repeated singing is for the held only.
    scope_.every(singingCheck, [this] {
        // Stops each singer that no finger has and that is 150 or more from every held one. A
        // neighbour closer than that may go on singing, and with nothing held all the untouched
        // singers fall silent at the next check.
        for (const auto& character : characters_) {
            if (character->touchId)
                continue;
            const bool nearHeld = std::ranges::any_of(held_, [&](const engine::Handle<Singer>& held) {
                return held && held->view && character->view &&
                       getDistanceBetween(held->view->position(), character->view->position()) <
                           idleNeighbourRadius;
            });
            if (!nearHeld)
                character->stopSinging();
        }
    });
}

void Pitchy::createGroups(engine::Group& root) {
    seaGroup_ = root.add<engine::Group>();
    celebrationGroup_ = root.add<engine::Group>();
    islandGroup_ = root.add<engine::Group>();
    pairedGroup_ = root.add<engine::Group>();
    idleGroup_ = root.add<engine::Group>();
    dragGroup_ = root.add<engine::Group>();
    ghostGroup_ = root.add<engine::Group>();
    handGroup_ = root.add<engine::Group>();
    noteGroup_ = root.add<engine::Group>();
    emitterGroup_ = root.add<engine::Group>();
}

void Pitchy::removeGroups() {
    // A layer may have gone with its parent, so remove is called on live handles only. Every
    // handle is emptied, which lets this run again without harm. A layer added in createGroups
    // must be listed here as well.
    for (engine::Handle<engine::Group>* layer :
         {&seaGroup_, &celebrationGroup_, &islandGroup_, &pairedGroup_, &idleGroup_, &dragGroup_,
          &ghostGroup_, &handGroup_, &noteGroup_, &emitterGroup_}) {
        if (*layer)
            (*layer)->remove();
        *layer = {};
    }
}

engine::Group& Pitchy::demoParent(engine::Group&) {
    return *handGroup_;
}

void Pitchy::createTopLayers(engine::Group&) {}

bool Pitchy::isTutorialLevel(int level) const {
    // Levels count from 1, and a number outside the table is simply no tutorial, which lets
    // mayJump ask about the level after the last. Only the name of the level's first trial is
    // looked at.
    return level >= 1 && level <= static_cast<int>(trials().size()) &&
           trials()[level - 1].front().level.find("tut") != std::string::npos;
}

void Pitchy::loadLevel(int level, int trial) {
    // Both numbers count from 1 and must lie within trials().
    const TrialRecord& record = trials()[level - 1][trial - 1];
    const auto found = merged_.find(record.level);
    if (found == merged_.end()) {
        app_.logger.print("pitchy", "NO PITCHY LEVEL FOUND FOR: ", record.level);
        // Without a layout the level gets no islands and no singers. The null is what later code
        // tests before it reads the ordering or melody flag.
        layout_ = nullptr;
        return;
    }
    layout_ = found->second;
    const Layout& layout = *layout_;
    levelScale_ = layout.characters.size() >= 8 || layout.ordering ? 0.55 : 0.65;
    const auto placeOf = [&](double x, double y) {
        // Layout positions are fractions of the content area. With flipX, 0.2 becomes 0.8 and
        // lands at four fifths of the width; islands and singers share this mapping, so they still
        // line up after a flip.
        return Vec2{(layout.flipX ? 1 - x : x) * content.width, (layout.flipY ? 1 - y : y) * content.height};
    };

    const int decorationOffset = random_.between(1, 4);
    std::vector<int> bag;
    for (const IslandPlacement& island : layout.sockets) {
        const Vec2 at = placeOf(island.x, island.y);
        if (layout.ordering) {
            createSocketOrdering(at, island.id, island.order, island.height);
            continue;
        }
        // Decoration places are drawn without replacement and the bag is refilled when empty, so
        // the first four islands get four different places, and a fifth starts a new round.
        if (bag.empty())
            bag = {0, 1, 2, 3};
        const auto drawn = bag.begin() + random_.between(0, static_cast<int>(bag.size()) - 1);
        // Copied out before the erase, which makes the drawn iterator invalid.
        const Vec2 decorationAt = decorationPositions[*drawn];
        bag.erase(drawn);
        // The decoration depends on the id alone within a level, so islands of one group look
        // alike. With offset 4, id 1 gives (1 + 4 - 1) % 4 = 0, the first name; ids that differ by
        // 4 share a decoration.
        createSocket(at, island.id, decorations[(island.id + decorationOffset - 1) % 4], decorationAt);
    }

    // Melody is tested first, so a layout that is both melody and ordering wears the melody skin.
    std::string skin = layout.melody     ? melodySkin
                       : layout.ordering ? orderingSkin
                                         : standardSkins[nextStandardSkin_ - 1];
    // Swaps 1 and 2, so standard levels alternate between the two skins; melody and ordering
    // levels leave the turn as it is.
    if (!layout.melody && !layout.ordering)
        nextStandardSkin_ = 3 - nextStandardSkin_;

    distinctNotes_.clear();
    for (const CharacterPlacement& placement : layout.characters) {
        // The layout names a cohort by its place in the trial record, counted from 1: cohort 2
        // with record cohorts 5 and 8 sings note 8. A place the record lacks makes at() throw.
        const int note = record.cohorts.at(placement.cohort - 1);
        // The argument of value_or is evaluated in any case, so a random number is drawn for every
        // singer, even one whose facing is fixed.
        int facing = placement.facingSign.value_or(random_.between(0, 1) ? 1 : -1);
        if (layout.flipX)
            facing = -facing;
        createCharacter(placeOf(placement.x, placement.y), note, placement.order, facing,
                        placement.stationary, skin);
        if (std::ranges::find(distinctNotes_, note) == distinctNotes_.end())
            distinctNotes_.push_back(note);
    }
    sortCharacters();

    // The hint names its singer and island by their place in the layout, counted from 1, so it can
    // be resolved only after both lists are filled. A number past the end of either list leaves
    // the level without a hand.
    if (layout.handObjects && layout.handObjects->character <= static_cast<int>(characters_.size()) &&
        layout.handObjects->socket <= static_cast<int>(sockets_.size())) {
        hints_.setHand(*characters_[layout.handObjects->character - 1],
                       *sockets_[layout.handObjects->socket - 1]);
    }
    hints_.setHandDelay(layout.handDelay);
}

Island& Pitchy::createSocket(Vec2 at, int id, const std::string& decoration, Vec2 decorationAt) {
    auto& island = islandGroup_->add<Island>();
    island.moveTo(at);
    island.xScale = 1.25 * levelScale_;
    island.yScale = 1.4 * levelScale_;
    island.id = id;
    auto& picture = island.add<engine::Image>(images + "island.png");
    // The picture is scaled through the island, so the ornament's own scale multiplies with it: at
    // level scale 0.65 the ornament's x scale comes to 1.25 * 0.65 * 1.25, about 1.02.
    picture.anchor = {0.5, 0.05};
    if (!decoration.empty()) {
        auto& ornament = island.add<engine::Image>(images + "island_assets/" + decoration + ".png");
        ornament.moveTo(decorationAt);
        ornament.xScale = 1.25;
        ornament.yScale = 1.15;
    }
    sockets_.push_back(island);
    return island;
}

Island& Pitchy::createSocketOrdering(Vec2 at, int id, int order, int height) {
    auto& island = islandGroup_->add<Island>();
    island.moveTo(at);
    island.id = id;
    island.order = order;
    const std::string picture = images + "islands0" + std::to_string(height) + ".png";
    auto& column = island.add<engine::Image>(picture);
    column.anchor = {0.5, 1};
    // A tinted copy of the same picture lies over the column at alpha 0. happyRow flashes it by
    // animating nothing but that alpha.
    auto& lit = island.add<engine::Image>(picture);
    lit.anchor = {0.5, 1};
    lit.tint = highlight;
    lit.alpha = 0;
    island.normalImage = column;
    island.highlightImage = lit;
    // Negative because y grows down the screen: a column 200 high at scale 1 gives -235, so the
    // singer stands 235 above the island's own position. Unlike createSocket, the level scale is
    // not applied to the island here.
    island.perchOffset = -(column.size.height * island.yScale) - 35;
    sockets_.push_back(island);
    return island;
}

Singer& Pitchy::createCharacter(Vec2 at, int note, int order, int facing, bool stationary,
                                const std::string& skin) {
    std::vector<std::string> notes{noteSoundFiles[std::clamp(note, 1, 15) - 1]};
    // A melody singer has a second sound two notes higher. Both are held within 1 to 15, so note
    // 14 is followed by 15, not 16. happyRow takes the number of sounds as the sign of a melody.
    if (layout_ && layout_->melody)
        notes.push_back(noteSoundFiles[std::clamp(note + 2, 1, 15) - 1]);
    auto& character = *characters_.emplace_back(
        std::make_unique<Singer>(app_.spineManager, app_.audioManager,
                                 SingerLayers{*pairedGroup_, *idleGroup_, *dragGroup_, *noteGroup_},
                                 SingerOptions{.index = static_cast<int>(characters_.size()) + 1,
                                               .ordering = layout_ && layout_->ordering,
                                               .at = at,
                                               .scale = levelScale_,
                                               .cohort = note,
                                               .order = order,
                                               .facingSign = facing,
                                               .stationary = stationary,
                                               .skin = skin,
                                               .noteSounds = std::move(notes),
                                               .noteLen = settings_.noteLen}));
    // A singer whose place falls on an island starts out seated there. Singer and island are
    // linked directly, without placeCharacterOnSocket, so a level's starting position neither runs
    // a group check nor counts as a mistake.
    if (Island* island = getSocketAt(at, SocketFilter::any)) {
        island->character = character;
        character.view->moveTo({island->x, island->y + island->perchOffset});
        character.swimming = false;
        character.setState(SingerState::idle);
        character.lastSocket = *island;
    }
    // The singer is already in the list, so this equals the index passed at construction, where
    // the list was still one shorter.
    character.id = static_cast<int>(characters_.size());
    return character;
}

void Pitchy::resetLevelCounts() {
    mistakeCount_ = 0;
}

void Pitchy::playLevel() {
    held_.clear();
    setLevelRunning(false);
    // Input follows the running flag, so touches are ignored while the rest of this method starts
    // the demo and the music, and are accepted from the next moment on.
    levelScope_.after(1ms, [this] { setLevelRunning(true); });
    hints_.setSpotlightActive(false);
    hints_.startDemo();
    app_.audioManager.playMusic(sounds + "background.mp3");
}

// The hub may have taken the display away already: only what still exists is touched.
void Pitchy::stopLevel() {
    hints_.forget();
    hints_.hideSpotlight(true);
    for (const auto& character : characters_)
        character->stopSinging();
    // The list owns the singers, so each one is destroyed here. Handles to them in held_ and on
    // the islands own nothing and are cleared or dropped afterwards.
    while (!characters_.empty())
        characters_.pop_back();
    while (!sockets_.empty()) {
        if (sockets_.back())
            sockets_.back()->remove();
        sockets_.pop_back();
    }
    celebration_.clear();
    held_.clear();
    hints_.stop();
}

double Pitchy::levelMeasure() const {
    // Avoids a division by zero and ranks a faultless level above any other. Otherwise more
    // mistakes give a lower value: 4 distinct notes with 8 mistakes give 0.5.
    if (mistakeCount_ == 0)
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(distinctNotes_.size()) / mistakeCount_;
}

bool Pitchy::mayJump() const {
    const int level = getLevel().value_or(1);
    // Neither the present level nor the one after it may be a tutorial, so a jump can't pass over
    // one.
    return !isTutorialLevel(level) && !isTutorialLevel(level + 1);
}

Singer* Pitchy::getCharacterAt(Vec2 point, double radius) const {
    // A movable singer wins over a stationary one within reach, which matters when the two stand
    // close together. Among movable ones the first created is taken, not the nearest; a stationary
    // one is returned only when the whole list has no movable match.
    Singer* stationary = nullptr;
    for (const auto& character : characters_) {
        if (character->paired || !character->view)
            continue;
        if (getDistanceBetween(character->view->position(), point) >= radius)
            continue;
        if (!character->stationary)
            return character.get();
        stationary = character.get();
    }
    return stationary;
}

Singer* Pitchy::getIdleCharacterAt(Vec2 point, double radius) const {
    for (const auto& character : characters_)
        if (character->view && character->view->parent() == idleGroup_.get() &&
            getDistanceBetween(character->view->position(), point) < radius)
            return character.get();
    return nullptr;
}

Island* Pitchy::getSocketAt(Vec2 point, SocketFilter filter, double xMargin, double yMargin) const {
    // The margins of neighbouring islands can overlap; the first created island that passes the
    // filter then wins, even if another is nearer.
    for (const auto& island : sockets_) {
        if (!island)
            continue;
        if ((filter == SocketFilter::empty && island->character) ||
            (filter == SocketFilter::occupied && !island->character))
            continue;
        if (island->reaches(point, xMargin, yMargin))
            return island.get();
    }
    return nullptr;
}

std::vector<Island*> Pitchy::getSocketsWithId(int id) const {
    std::vector<Island*> group;
    for (const auto& island : sockets_)
        if (island && island->id == id)
            group.push_back(island.get());
    return group;
}

int Pitchy::getCohortCount(int note) const {
    return static_cast<int>(
        std::ranges::count_if(characters_, [&](const auto& c) { return c->cohort == note; }));
}

Island* Pitchy::checkSocketCollision(Vec2 centre, engine::Size size) const {
    // Compares bare picture bounds, without the margins that getSocketAt allows a finger.
    const engine::Bounds box = engine::Bounds::around(centre, size);
    for (const auto& island : sockets_)
        if (island && island->contentBounds().intersects(box))
            return island.get();
    return nullptr;
}

void Pitchy::touch(const engine::Touch& event) {
    // Only new touches depend on input being enabled. A singer already held still follows its
    // finger and is still released after input goes off.
    if (event.phase == engine::TouchPhase::began && isInputEnabled()) {
        Singer* character = getCharacterAt(event.position, settings_.characterRadius);
        if (!character || !character->touchable || character->touchId || character->paired)
            return;
        // In these cases a touch makes the singer sing but never lifts it. While the spotlight is
        // on, singers outside it don't react, and touching one inside it takes it out and lets the
        // spotlight go on.
        if (hints_.isSpotlightActive() || character->stationary) {
            if (hints_.isSpotlightActive() && !character->inSpotlight)
                return;
            character->sing();
            demo_->stop();
            if (character->inSpotlight) {
                character->inSpotlight = false;
                hints_.continueSpotlightSoon();
            }
            return;
        }
        pickUp(*character, event);
        return;
    }
    // A character let go keeps its finger's id while it glides back; only the held answer to that finger.
    if (event.phase == engine::TouchPhase::moved) {
        for (const engine::Handle<Singer>& character : held_)
            if (character && character->touchId == event.id && !character->paired)
                character->move(event.position.x, event.position.y);
        return;
    }
    // The matches are copied first, because the loop below erases from held_ and fires hooks,
    // either of which could upset a walk over held_ itself. Each handle is tested again in case
    // its singer has gone by then.
    std::vector<engine::Handle<Singer>> released;
    for (const engine::Handle<Singer>& character : held_)
        if (character && character->touchId == event.id)
            released.push_back(character);
    for (const engine::Handle<Singer>& character : released) {
        Singer* const singer = character.get();
        if (!singer)
            continue;
        singer->stopSinging();
        dropCharacter(*singer);
        std::erase_if(held_, [singer](const engine::Handle<Singer>& held) { return held.get() == singer; });
    }
}

std::vector<Singer*> Pitchy::heldCharacters() const {
    std::vector<Singer*> live;
    for (const engine::Handle<Singer>& character : held_)
        if (Singer* singer = character.get())
            live.push_back(singer);
    return live;
}

void Pitchy::pickUp(Singer& character, const engine::Touch& touch) {
    hints_.hideHand();
    // Taken before the singer moves to the finger; returnCharacter glides back to this point.
    character.start = character.view->position();
    character.pickUp(touch.id, touch.position.x, touch.position.y);
    held_.emplace_back(character);
    character.pickUpTime = scheduler_.now();
    character.startSinging();
    // Cleared before the loop below, where this singer still counts as seated; otherwise the loop
    // would find it mismatched and put it into the idle state while it is held.
    character.mismatched = false;
    for (const auto& island : sockets_) {
        if (!island || island->character.get() != &character)
            continue;
        // With one singer gone the group is no longer full, so its other members lose their
        // mismatch mark. The island itself is emptied only after that.
        for (Island* member : getSocketsWithId(island->id))
            if (member->character && member->character->mismatched) {
                member->character->mismatched = false;
                member->character->setState(SingerState::idle);
            }
        island->character = {};
    }
}

void Pitchy::dropCharacter(Singer& character) {
    const Vec2 at = character.view->position();
    // An empty island within the margins has first claim. The singer's own former island was
    // emptied by pickUp, so letting go near it seats the singer there again.
    if (Island* empty = getSocketAt(at, SocketFilter::empty)) {
        placeCharacterOnSocket(character, *empty);
        return;
    }
    // Water is chosen only clear of occupied islands and idle singers; otherwise the singer glides
    // back. The dropped singer must not be in the idle layer yet, or it would find itself at
    // distance 0 and could never land in water.
    if (!getSocketAt(at, SocketFilter::occupied) && !getIdleCharacterAt(at, idleNeighbourRadius)) {
        placeCharacterInWater(character);
        return;
    }
    returnCharacter(character);
}

void Pitchy::placeCharacterInWater(Singer& character) {
    character.drop(nullptr);
    // A quick tap makes no splash: letting go after 300ms is silent. For a returned singer the
    // glide counts as well, so a 100ms hold and the 300ms glide make about 400ms and do splash.
    if (scheduler_.now() - character.pickUpTime > splashHold)
        app_.audioManager.playSound(sounds + "splash.wav");
    setCharacterNeutral();
    sortCharacters();
}

void Pitchy::returnCharacter(Singer& character) {
    SingerView& view = *character.view;
    levelScope_.animate(view, {.x = character.start.x,
                               .y = character.start.y,
                               .time = glideTime,
                               .easing = engine::Easing::inOutQuad,
                               .onComplete = [this, &character] {
                                   Island* last = character.lastSocket.get();
                                   if (last && last->character && last->character.get() != &character) {
                                       // Another finger filled it meanwhile: into the water beside it.
                                       const engine::Bounds bounds = last->contentBounds();
                                       // An island in the left half sends the singer to its right
                                       // and the others to their left, towards the middle of the
                                       // screen.
                                       const bool toRight = last->x < content.width / 2;
                                       // The extra 20 puts the singer just outside the margin in
                                       // which the island would catch a finger: with the right
                                       // edge at 300 the margin ends at 420 and the singer lands
                                       // at 440.
                                       const double x = toRight ? bounds.xMax + islandXMargin + 20
                                                                : bounds.xMin - islandXMargin - 20;
                                       character.move(x, character.view->y);
                                       last = nullptr;
                                   }
                                   if (last)
                                       placeCharacterOnSocket(character, *last);
                                   else
                                       placeCharacterInWater(character);
                               }});
}

void Pitchy::placeCharacterOnSocket(Singer& character, Island& island) {
    // Read before drop, which is handed the new island, so that the test for a mistake compares
    // with the island the singer came from.
    Island* const last = character.lastSocket.get();
    character.drop(&island);
    // Must be set before the seats are gathered, or the group would look as if this island were
    // still empty.
    island.character = character;
    const std::vector<Island*> group = getSocketsWithId(island.id);
    std::vector<GroupSeat> seats;
    seats.reserve(group.size());
    for (const Island* member : group)
        seats.push_back(
            {.order = member->order,
             .cohort = member->character ? std::optional(member->character->cohort) : std::nullopt});
    std::vector<SingerNote> notes;
    notes.reserve(characters_.size());
    for (const auto& c : characters_)
        notes.push_back({.cohort = c->cohort, .order = c->order});
    const auto [full, solved] = checkGroup(seats, notes, layout_ && layout_->ordering, character.cohort);
    setCharactersMismatched(group, !solved, full);
    if (solved) {
        setCharacterHappy(character, island);
    } else {
        // A mistake is a full, unsolved group brought about by a move to another island. Putting a
        // singer back where it was costs nothing, nor does seating one in a group that still has
        // room.
        if (full && &island != last)
            ++mistakeCount_;
        if (full)
            setCharacterSad();
        else
            setCharacterNeutral();
    }
    sortCharacters();
}

void Pitchy::setCharactersMismatched(const std::vector<Island*>& group, bool mismatched, bool full) {
    for (Island* island : group) {
        if (!island->character)
            continue;
        // A group with empty islands is unsolved but not yet wrong, so its singers stay unmarked.
        island->character->mismatched = full && mismatched;
        island->character->setState(SingerState::idle);
    }
}

void Pitchy::happyRow(Singer&, Island& island) {
    std::vector<Island*> group = getSocketsWithId(island.id);
    // Orders the row from left to right, so that the singers start one after another in that
    // direction.
    std::ranges::sort(group, {}, [](const Island* member) { return member->x; });
    const bool ordering = layout_ && layout_->ordering;
    for (std::size_t i = 0; i < group.size(); ++i) {
        Singer* member = group[i]->character.get();
        if (!member || !member->view)
            continue;
        member->stopSinging();
        // Done at once and not in the delayed step, because checkWin at the end of this method
        // counts the singers that are still touchable.
        member->touchable = false;
        int facing = island.id % 2 == 1 ? 1 : -1;
        // In a standard or melody group of one or two, the left singer faces 1 and the right one
        // -1. Larger groups and ordering groups all face one way, by whether the island id is odd.
        if (group.size() <= 2 && !ordering)
            facing = i == 0 ? 1 : -1;
        member->view->xScale = std::abs(member->view->xScale) * facing;
        const int step = member->noteSounds.size() > 1 ? 700 : 300;
        // The singers start at 200, 500 and 800 for a row of three, or at 200, 900 and 1600 when
        // each has two sounds. Handles are captured because a singer or an island may be gone when
        // its turn comes.
        levelScope_.after(engine::Duration(200 + static_cast<int>(i) * step),
                          [this, singer = engine::Handle<Singer>(*member),
                           place = engine::Handle<Island>(*group[i]), ordering] {
                              if (!singer)
                                  return;
                              singer->pair();
                              singer->setState(SingerState::happy);
                              if (ordering && place && place->highlightImage) {
                                  engine::Image& lit = *place->highlightImage;
                                  levelScope_.animate(lit, {.alpha = 1, .time = 100ms, .delay = 240ms});
                                  // Starts when the first animation ends, at 240 + 100 = 340ms, so
                                  // the highlight rises and fades without the two fighting over
                                  // alpha.
                                  levelScope_.animate(lit, {.alpha = 0, .time = 100ms, .delay = 340ms});
                              }
                          });
    }
    checkWin(static_cast<int>(group.size()));
}

void Pitchy::checkWin(int groupSize) {
    // Each solved group makes its singers untouchable, so one singer that can still be touched,
    // even in the water, keeps the level going.
    if (std::ranges::any_of(characters_, [](const auto& character) { return character->touchable; }))
        return;
    setLevelRunning(false);
    hints_.cancelDemo();
    const bool ordering = layout_ && layout_->ordering;
    // Leaves time for the row just solved: three islands give 1800 in an ordering level and 2400
    // otherwise, which is past the last start in happyRow, at 800 or, with two sounds, 1600.
    const engine::Duration wait{ordering ? groupSize * 400 + 600 : groupSize * 500 + 900};
    levelScope_.after(wait, [this] { celebrate(); });
}

void Pitchy::startCelebration() {
    app_.audioManager.stopMusic();
    app_.audioManager.playSound(sounds + "celebration.mp3");
    for (const auto& character : characters_)
        character->celebrate();
    celebration_.start(*celebrationGroup_, *emitterGroup_);
}

void Pitchy::sortCharacters() {
    if (idleGroup_)
        sortGroup(*idleGroup_, lowerInFront);
}

void Pitchy::releaseDisplay() {
    // The listener and the timer are cancelled before the layers go, so that neither can run
    // against a display that is being taken down.
    touchListener_.cancel();
    celebrationTimer_.cancel();
    removeGroups();
    hints_.release();
}

void Pitchy::outputLevelSettings() const {
    for (const std::string& line : levelSettingsReport(merged_))
        app_.logger.print("pitchy", line);
}

} // namespace quillo::pitchy
