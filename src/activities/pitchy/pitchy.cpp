#include "activities/pitchy/pitchy.hpp"

#include "application/app.hpp"
#include "engine/display/shapes.hpp"
#include "lib/utils/asset_folders.hpp"
#include "lib/utils/particle_designer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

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
const std::string confettiShapes[] = {"circle", "note", "square", "squiggle"};
constexpr engine::Duration handStroke = 2500ms;
constexpr engine::Duration handFade = 500ms;
constexpr engine::Duration handRepeat = 3500ms;
constexpr engine::Duration spotlightStepTime = 800ms;
constexpr double spotlightWindow = 512;
constexpr double spotlightCover = 3072;
constexpr engine::Duration singingCheck = 60ms;
constexpr double shipBox = 350;
const engine::Size fishBox{300, 350};
constexpr int fishTries = 50;

LevelActivityRules pitchyRules(const App& app, const PitchySettings& settings) {
    std::vector<int> trialsPerLevel;
    for (const auto& level : trials())
        trialsPerLevel.push_back(static_cast<int>(level.size()));
    LevelTable levels;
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

double distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

Pitchy::Pitchy(App& app, PitchySettings settings)
    : LevelActivity(app, pitchyRules(app, settings)), settings_(std::move(settings)) {
    setCharacterHappy = [this](Singer& character, Island& island) { happyRow(character, island); };

    ActivityAnalyticsInterceptor& analytics = app.activityAnalytics;
    analytics.activityStart(*this, start);
    analytics.activityLevelStart(*this, startLevel);
    analytics.interaction(*this, setCharacterNeutral, "drag");
    analytics.success(*this, setCharacterHappy, "drag");
    analytics.penalty(*this, setCharacterSad, "drag");
    analytics.activityLeave(*this, touchedBackButton);
    analytics.activityLevelComplete(*this, celebrate);
    analytics.activityComplete(*this, showFinale);
}

Pitchy::~Pitchy() = default;

void Pitchy::prepare() {
    merged_ = mergeLayouts(app_.logger);
    layout_ = nullptr;
    levelScale_ = 1;
    nextStandardSkin_ = random_.between(1, 2);
    mistakeCount_ = 0;
    distinctNotes_.clear();
    handCharacter_ = nullptr;
    handSocket_ = nullptr;
    handDelay_ = 0;
    handEnabled_ = false;
    spotlightActive_ = false;
    ships_.clear();
    fish_.clear();
}

void Pitchy::loadSounds() {
    for (const std::string& note : noteSoundFiles)
        app_.audioManager.loadSound(assets::soundDir + note);
    for (const char* name : {"splash.wav", "canon.wav", "woohoo.wav", "incorrect.wav"})
        app_.audioManager.loadSound(sounds + name);
}

void Pitchy::createDisplay(engine::Group& root) {
    celebrationGroup_ = root.add<engine::Group>();
    islandGroup_ = root.add<engine::Group>();
    pairedGroup_ = root.add<engine::Group>();
    idleGroup_ = root.add<engine::Group>();
    dragGroup_ = root.add<engine::Group>();
    ghostGroup_ = root.add<engine::Group>();
    handGroup_ = root.add<engine::Group>();
    noteGroup_ = root.add<engine::Group>();
    emitterGroup_ = root.add<engine::Group>();

    handImage_ = handGroup_->add<engine::Image>(assets::imgDir + "hand.png");
    handImage_->moveTo(engine::Screen::centre);
    handImage_->setScale(0.85);
    handImage_->anchor.y = 0.1;
    handImage_->isVisible = false;
    createGhosts(*ghostGroup_);
    createSpotlight(*handGroup_);

    touchListener_ = scope_.on(app_.engine.stage.touches().unclaimed, [this](const engine::Touch& event) {
        touch(event);
        return false;
    });
    // Repeated singing is for the held only.
    scope_.every(singingCheck, [this] {
        for (const auto& character : characters_) {
            if (character->touchId)
                continue;
            const bool nearHeld = std::ranges::any_of(held_, [&](const Singer* held) {
                return held->view && character->view &&
                       distance(held->view->position(), character->view->position()) < idleNeighbourRadius;
            });
            if (!nearHeld)
                character->stopSinging();
        }
    });
}

engine::Group& Pitchy::demoParent(engine::Group&) {
    return *handGroup_;
}

void Pitchy::createTopLayers(engine::Group&) {}

void Pitchy::createGhosts(engine::Group& layer) {
    for (const std::string& skin : {standardSkins[0], standardSkins[1], orderingSkin, melodySkin}) {
        auto& ghost = layer.add<engine::Image>(images + "beans_ghost_" + skin + ".png");
        ghost.anchor = {0.38, 0.66};
        ghost.isVisible = false;
        ghosts_[skin] = ghost;
    }
}

void Pitchy::createSpotlight(engine::Group& layer) {
    auto& spotlight = layer.add<engine::Group>();
    spotlight.add<engine::Image>(assets::imgDir + "spotlight.png",
                                 engine::Size{spotlightWindow, spotlightWindow});
    const double half = spotlightWindow / 2;
    const double reach = spotlightCover / 2;
    const struct {
        engine::Size size;
        Vec2 at;
    } covers[] = {{{spotlightCover, spotlightCover}, {0, -half - reach}},
                  {{spotlightCover, spotlightCover}, {0, half + reach}},
                  {{spotlightCover, spotlightWindow}, {-half - reach, 0}},
                  {{spotlightCover, spotlightWindow}, {half + reach, 0}}};
    for (const auto& cover : covers)
        spotlight.add<engine::Rect>(cover.size, engine::colors::black).moveTo(cover.at);
    spotlight.setScale(1.5);
    spotlight.alpha = 0;
    spotlight.isVisible = false;
    spotlight_ = spotlight;
}

bool Pitchy::isTutorialLevel(int level) const {
    return level >= 1 && level <= static_cast<int>(trials().size()) &&
           trials()[level - 1].front().level.find("tut") != std::string::npos;
}

void Pitchy::loadLevel(int level, int trial) {
    const TrialRecord& record = trials()[level - 1][trial - 1];
    const auto found = merged_.find(record.level);
    if (found == merged_.end()) {
        app_.logger.print("pitchy", "NO PITCHY LEVEL FOUND FOR: ", record.level);
        layout_ = nullptr;
        return;
    }
    layout_ = found->second;
    const Layout& layout = *layout_;
    levelScale_ = layout.characters.size() >= 8 || layout.ordering ? 0.55 : 0.65;
    const auto placeOf = [&](double x, double y) {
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
        if (bag.empty())
            bag = {0, 1, 2, 3};
        const auto drawn = bag.begin() + random_.between(0, static_cast<int>(bag.size()) - 1);
        const Vec2 decorationAt = decorationPositions[*drawn];
        bag.erase(drawn);
        createSocket(at, island.id, decorations[(island.id + decorationOffset - 1) % 4], decorationAt);
    }

    std::string skin = layout.melody     ? melodySkin
                       : layout.ordering ? orderingSkin
                                         : standardSkins[nextStandardSkin_ - 1];
    if (!layout.melody && !layout.ordering)
        nextStandardSkin_ = 3 - nextStandardSkin_;

    distinctNotes_.clear();
    for (const CharacterPlacement& placement : layout.characters) {
        const int note = record.cohorts.at(placement.cohort - 1);
        int facing = placement.facingSign.value_or(random_.between(0, 1) ? 1 : -1);
        if (layout.flipX)
            facing = -facing;
        createCharacter(placeOf(placement.x, placement.y), note, placement.order, facing,
                        placement.stationary, skin);
        if (std::ranges::find(distinctNotes_, note) == distinctNotes_.end())
            distinctNotes_.push_back(note);
    }
    sortCharacters();

    if (layout.handObjects && layout.handObjects->character <= static_cast<int>(characters_.size()) &&
        layout.handObjects->socket <= static_cast<int>(sockets_.size())) {
        handCharacter_ = characters_[layout.handObjects->character - 1].get();
        handSocket_ = sockets_[layout.handObjects->socket - 1].get();
    }
    handDelay_ = layout.handDelay;
}

Island& Pitchy::createSocket(Vec2 at, int id, const std::string& decoration, Vec2 decorationAt) {
    auto& island = islandGroup_->add<Island>();
    island.moveTo(at);
    island.xScale = 1.25 * levelScale_;
    island.yScale = 1.4 * levelScale_;
    island.id = id;
    auto& picture = island.add<engine::Image>(images + "island.png");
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
    auto& lit = island.add<engine::Image>(picture);
    lit.anchor = {0.5, 1};
    lit.tint = highlight;
    lit.alpha = 0;
    island.normalImage = column;
    island.highlightImage = lit;
    island.perchOffset = -(column.size.height * island.yScale) - 35;
    sockets_.push_back(island);
    return island;
}

Singer& Pitchy::createCharacter(Vec2 at, int note, int order, int facing, bool stationary,
                                const std::string& skin) {
    std::vector<std::string> notes{noteSoundFiles[std::clamp(note, 1, 15) - 1]};
    if (layout_ && layout_->melody)
        notes.push_back(noteSoundFiles[std::clamp(note + 2, 1, 15) - 1]);
    auto& character = *characters_.emplace_back(
        std::make_unique<Singer>(app_, SingerLayers{*pairedGroup_, *idleGroup_, *dragGroup_, *noteGroup_},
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
    if (Island* island = getSocketAt(at, SocketFilter::any)) {
        island->character = &character;
        character.view->moveTo({island->x, island->y + island->perchOffset});
        character.swimming = false;
        character.setState("idle");
        character.lastSocket = island;
    }
    character.id = static_cast<int>(characters_.size());
    return character;
}

void Pitchy::resetLevelCounts() {
    mistakeCount_ = 0;
}

void Pitchy::playLevel() {
    held_.clear();
    setLevelRunning(false);
    levelScope_.after(1ms, [this] { setLevelRunning(true); });
    spotlightActive_ = false;
    startDemo();
    app_.audioManager.playMusic(sounds + "background.mp3");
}

// The hub may have taken the display away already: only what still exists is touched.
void Pitchy::stopLevel() {
    handCharacter_ = nullptr;
    handSocket_ = nullptr;
    hideSpotlight(true);
    for (const auto& character : characters_)
        character->stopSinging();
    while (!characters_.empty())
        characters_.pop_back();
    while (!sockets_.empty()) {
        if (sockets_.back())
            sockets_.back()->remove();
        sockets_.pop_back();
    }
    for (CelebrationFish& fish : fish_) {
        fish.timer.cancel();
        if (fish.spine)
            fish.spine->destroy();
        if (fish.spineGroup)
            fish.spineGroup->remove();
    }
    fish_.clear();
    for (PirateShip& ship : ships_) {
        if (ship.pirateSpine)
            ship.pirateSpine->destroy();
        for (const auto& emitter : ship.emitters)
            if (emitter) {
                emitter->stop();
                emitter->remove();
            }
        if (ship.group)
            ship.group->remove();
    }
    ships_.clear();
    held_.clear();
    spotlightTimer_.cancel();
    handDelayTimer_.cancel();
    cancelDemo();
}

double Pitchy::levelMeasure() const {
    if (mistakeCount_ == 0)
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(distinctNotes_.size()) / mistakeCount_;
}

bool Pitchy::mayJump() const {
    const int level = getLevel().value_or(1);
    return !isTutorialLevel(level) && !isTutorialLevel(level + 1);
}

Singer* Pitchy::getCharacterAt(Vec2 point, double radius) const {
    Singer* stationary = nullptr;
    for (const auto& character : characters_) {
        if (character->paired || !character->view)
            continue;
        if (distance(character->view->position(), point) >= radius)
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
            distance(character->view->position(), point) < radius)
            return character.get();
    return nullptr;
}

Island* Pitchy::getSocketAt(Vec2 point, SocketFilter filter, double xMargin, double yMargin) const {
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
    const engine::Bounds box = engine::Bounds::around(centre, size);
    for (const auto& island : sockets_)
        if (island && island->contentBounds().intersects(box))
            return island.get();
    return nullptr;
}

void Pitchy::touch(const engine::Touch& event) {
    if (event.phase == engine::TouchPhase::began && isInputEnabled()) {
        Singer* character = getCharacterAt(event.position, settings_.characterRadius);
        if (!character || !character->touchable || character->touchId || character->paired)
            return;
        if (spotlightActive_ || character->stationary) {
            if (spotlightActive_ && !character->inSpotlight)
                return;
            character->sing();
            demo_->stop();
            if (character->inSpotlight) {
                character->inSpotlight = false;
                spotlightTimer_ = levelScope_.after(spotlightStepTime, [this] { continueSpotlight(); });
            }
            return;
        }
        pickUp(*character, event);
        return;
    }
    if (event.phase == engine::TouchPhase::moved) {
        for (const auto& character : characters_)
            if (character->touchId == event.id && !character->paired)
                character->move(event.position.x, event.position.y);
        return;
    }
    std::vector<Singer*> released;
    for (const auto& character : characters_)
        if (character->touchId == event.id)
            released.push_back(character.get());
    for (Singer* character : released) {
        character->stopSinging();
        dropCharacter(*character);
        std::erase(held_, character);
    }
}

void Pitchy::pickUp(Singer& character, const engine::Touch& touch) {
    hideHand();
    character.start = character.view->position();
    character.pickUp(touch.id, touch.position.x, touch.position.y);
    held_.push_back(&character);
    character.pickUpTime = scheduler_.now();
    character.startSinging();
    character.mismatched = false;
    for (const auto& island : sockets_) {
        if (!island || island->character != &character)
            continue;
        for (Island* member : getSocketsWithId(island->id))
            if (member->character && member->character->mismatched) {
                member->character->mismatched = false;
                member->character->setState("idle");
            }
        island->character = nullptr;
    }
}

void Pitchy::dropCharacter(Singer& character) {
    const Vec2 at = character.view->position();
    if (Island* empty = getSocketAt(at, SocketFilter::empty)) {
        placeCharacterOnSocket(character, *empty);
        return;
    }
    if (!getSocketAt(at, SocketFilter::occupied) && !getIdleCharacterAt(at, idleNeighbourRadius)) {
        placeCharacterInWater(character);
        return;
    }
    returnCharacter(character);
}

void Pitchy::placeCharacterInWater(Singer& character) {
    character.drop(nullptr);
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
                                   Island* last = character.lastSocket;
                                   if (last && last->character && last->character != &character) {
                                       // Another finger filled it meanwhile: into the water beside it.
                                       const engine::Bounds bounds = last->contentBounds();
                                       const bool toRight = last->x < content.width / 2;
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
    Island* const last = character.lastSocket;
    character.drop(&island);
    island.character = &character;
    const std::vector<Island*> group = getSocketsWithId(island.id);
    const bool full = std::ranges::all_of(group, [](const Island* member) { return member->character; });

    bool solved = full;
    if (layout_ && layout_->ordering) {
        // Each island must hold the note that belongs to its rank; two ranks that sing one note may swap.
        const auto noteOfOrder = [&](int order) {
            for (const auto& c : characters_)
                if (c->order == order)
                    return c->cohort;
            return -1;
        };
        for (const Island* member : group)
            solved = solved && member->character && member->character->cohort == noteOfOrder(member->order);
    } else {
        for (const Island* member : group)
            solved = solved && member->character && member->character->cohort == character.cohort;
        solved = solved && getCohortCount(character.cohort) == static_cast<int>(group.size());
    }
    setCharactersMismatched(group, !solved, full);
    if (solved) {
        setCharacterHappy(character, island);
    } else {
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
        island->character->mismatched = full && mismatched;
        island->character->setState("idle");
    }
}

void Pitchy::happyRow(Singer&, Island& island) {
    std::vector<Island*> group = getSocketsWithId(island.id);
    std::ranges::sort(group, {}, [](const Island* member) { return member->x; });
    const bool ordering = layout_ && layout_->ordering;
    for (std::size_t i = 0; i < group.size(); ++i) {
        Singer* member = group[i]->character;
        if (!member || !member->view)
            continue;
        member->stopSinging();
        member->touchable = false;
        int facing = island.id % 2 == 1 ? 1 : -1;
        if (group.size() <= 2 && !ordering)
            facing = i == 0 ? 1 : -1;
        member->view->xScale = std::abs(member->view->xScale) * facing;
        const int step = member->noteSounds.size() > 1 ? 700 : 300;
        Island* const place = group[i];
        levelScope_.after(engine::Duration(200 + static_cast<int>(i) * step),
                          [this, member, place, ordering] {
                              member->pair();
                              member->setState("happy");
                              if (ordering && place->highlightImage) {
                                  engine::Image& lit = *place->highlightImage;
                                  levelScope_.animate(lit, {.alpha = 1, .time = 100ms, .delay = 240ms});
                                  levelScope_.animate(lit, {.alpha = 0, .time = 100ms, .delay = 340ms});
                              }
                          });
    }
    checkWin(static_cast<int>(group.size()));
}

void Pitchy::checkWin(int groupSize) {
    if (std::ranges::any_of(characters_, [](const auto& character) { return character->touchable; }))
        return;
    setLevelRunning(false);
    cancelDemo();
    const bool ordering = layout_ && layout_->ordering;
    const engine::Duration wait{ordering ? groupSize * 400 + 600 : groupSize * 500 + 900};
    levelScope_.after(wait, [this] { celebrate(); });
}

void Pitchy::sortCharacters() {
    if (!idleGroup_)
        return;
    std::vector<engine::Node*> order;
    for (const auto& child : idleGroup_->children())
        order.push_back(child.get());
    std::ranges::stable_sort(order, {}, [](const engine::Node* node) { return node->y; });
    for (engine::Node* node : order)
        idleGroup_->insert(*node);
}

// Hints.

void Pitchy::startDemo() {
    if (layout_ && layout_->showSpotlight && !layout_->spotlightIndices.empty()) {
        spotlightStep_ = 0;
        const int index = layout_->spotlightIndices.front();
        if (index >= 1 && index <= static_cast<int>(characters_.size()))
            showSpotlight(*characters_[index - 1]);
        return;
    }
    handDelayTimer_ = levelScope_.after(engine::Duration(handDelay_), [this] { startHand(); });
}

void Pitchy::startHand() {
    handDelayTimer_.cancel();
    if (!handCharacter_ || !handSocket_)
        return;
    handEnabled_ = true;
    showHand(*handCharacter_, *handSocket_);
}

engine::Image* Pitchy::ghostOf(const Singer& character) const {
    const auto found = ghosts_.find(character.skin);
    return found == ghosts_.end() ? nullptr : found->second.get();
}

void Pitchy::showHand(Singer& character, Island& island) {
    handRepeatTimer_.cancel();
    if (!handEnabled_ || character.paired || !character.view)
        return;
    handRepeatTimer_ =
        levelScope_.after(handRepeat, [this, &character, &island] { showHand(character, island); });
    if (!held_.empty() || island.character == &character)
        return;
    const Vec2 from = character.view->position();
    const Vec2 to{island.x, island.y + island.perchOffset};
    engine::Image& hand = *handImage_;
    hand.cancelTransitions();
    hand.moveTo(from);
    hand.rotation = -5;
    hand.alpha = 0;
    hand.isVisible = true;
    levelScope_.animate(hand, {.alpha = 1, .time = handFade});
    levelScope_.animate(hand, {.x = to.x,
                               .y = to.y,
                               .rotation = 5,
                               .time = handStroke,
                               .delay = handFade,
                               .easing = engine::Easing::inOutQuad});
    levelScope_.animate(hand, {.alpha = 0, .time = handFade, .delay = handFade + handStroke});
    if (engine::Image* ghost = ghostOf(character)) {
        ghost->cancelTransitions();
        ghost->moveTo(from);
        ghost->xScale = character.view->xScale * 1.85;
        ghost->yScale = std::abs(ghost->xScale);
        ghost->alpha = 0;
        ghost->isVisible = true;
        levelScope_.animate(*ghost, {.alpha = 0.5, .time = handFade, .delay = 200ms});
        levelScope_.animate(*ghost, {.x = to.x,
                                     .y = to.y,
                                     .time = handStroke,
                                     .delay = handFade,
                                     .easing = engine::Easing::inOutQuad});
        levelScope_.animate(*ghost, {.alpha = 0, .time = handFade, .delay = handFade + handStroke});
    }
}

void Pitchy::hideHand() {
    std::vector<engine::Image*> shown{handImage_.get()};
    for (const auto& [skin, ghost] : ghosts_)
        shown.push_back(ghost.get());
    for (engine::Image* image : shown) {
        if (!image)
            continue;
        image->cancelTransitions();
        levelScope_.animate(*image, {.alpha = 0, .time = 200ms});
    }
}

void Pitchy::cancelDemo() {
    handEnabled_ = false;
    std::vector<engine::Image*> shown{handImage_.get()};
    for (const auto& [skin, ghost] : ghosts_)
        shown.push_back(ghost.get());
    for (engine::Image* image : shown) {
        if (!image)
            continue;
        image->cancelTransitions();
        image->alpha = 0;
        image->isVisible = false;
    }
    handRepeatTimer_.cancel();
}

Vec2 Pitchy::spotlightPoint(const Singer& character) const {
    const Vec2 at = character.view->position();
    const double side = character.view->xScale > 0 ? 1 : -1;
    return {at.x + 30 * side, at.y - 30};
}

void Pitchy::showSpotlight(Singer& character) {
    spotlightActive_ = true;
    character.inSpotlight = true;
    spotlight_->cancelTransitions();
    spotlight_->moveTo(spotlightPoint(character));
    spotlight_->isVisible = true;
    levelScope_.animate(*spotlight_, {.alpha = 0.6, .time = 500ms, .delay = 750ms});
    const Vec2 at = character.view->position();
    demo_->startTapping(3000ms, 2000ms, 5000ms, {at.x + 50, at.y + 150});
}

void Pitchy::moveSpotlight(Singer& character) {
    setLevelRunning(false);
    character.inSpotlight = true;
    const Vec2 to = spotlightPoint(character);
    const engine::Duration time{distance(spotlight_->position(), to)};
    spotlight_->cancelTransitions();
    levelScope_.animate(*spotlight_, {.x = to.x,
                                      .y = to.y,
                                      .alpha = 0.6,
                                      .time = time,
                                      .easing = engine::Easing::inOutSine,
                                      .onComplete = [this] { setLevelRunning(true); }});
    const Vec2 at = character.view->position();
    demo_->startTapping(3000ms, 2000ms, 5000ms, {at.x + 50, at.y + 150});
}

void Pitchy::continueSpotlight() {
    spotlightTimer_.cancel();
    if (!spotlightActive_ || !layout_)
        return;
    const auto& indices = layout_->spotlightIndices;
    if (spotlightStep_ + 1 >= indices.size()) {
        hideSpotlight(false);
        levelScope_.after(engine::Duration(handDelay_), [this] { startHand(); });
        return;
    }
    ++spotlightStep_;
    const int index = indices[spotlightStep_];
    if (index >= 1 && index <= static_cast<int>(characters_.size()))
        moveSpotlight(*characters_[index - 1]);
}

void Pitchy::hideSpotlight(bool atOnce) {
    spotlightActive_ = false;
    if (spotlight_) {
        spotlight_->cancelTransitions();
        if (atOnce) {
            spotlight_->alpha = 0;
            spotlight_->isVisible = false;
        } else {
            levelScope_.animate(*spotlight_, {.alpha = 0, .time = 500ms});
        }
    }
    if (demo_)
        demo_->stop();
}

// The celebration.

void Pitchy::startCelebration() {
    app_.audioManager.stopMusic();
    app_.audioManager.playSound(sounds + "celebration.mp3");
    for (const auto& character : characters_)
        character->celebrate();
    createPirateShips();
    createFish();
}

void Pitchy::createPirateShips() {
    ships_.clear();
    const auto heights = [&](bool left) {
        std::vector<double> free;
        std::vector<double> all;
        for (int percent = 35; percent <= 90; ++percent) {
            const double h = percent * content.height / 100;
            all.push_back(h);
            const bool blocked = std::ranges::any_of(sockets_, [&](const auto& island) {
                if (!island)
                    return false;
                const engine::Bounds bounds = island->contentBounds();
                const bool near = left ? bounds.xMin <= 400 : bounds.xMax >= content.width - 400;
                return near && h >= bounds.yMin - 100 && h <= bounds.yMax + 100;
            });
            if (!blocked)
                free.push_back(h);
        }
        // With no height free, the one farthest from the islands' rows.
        return free.empty() ? std::vector<double>{all[all.size() / 2]} : free;
    };
    for (const bool left : {true, false}) {
        const auto choices = heights(left);
        const double y = random_.pick(choices);
        auto& group = celebrationGroup_->add<engine::Group>();
        group.moveTo({left ? -300.0 : content.width + 300, y});
        group.xScale = left ? -1 : 1;
        PirateShip& ship = ships_.emplace_back();
        ship.group = group;
        ship.destination = {left ? 200.0 : content.width - 200, y};
        ship.pirateSpine = app_.spineManager.createSpineView(group, "pitchy_pirate01");
        if (ship.pirateSpine)
            ship.pirateSpine->animationState.setAnimationByName(1, "boat_idle", true);
        const std::size_t index = ships_.size() - 1;
        levelScope_.animate(group, {.x = ship.destination.x,
                                    .time = 1000ms,
                                    .easing = engine::Easing::outSine,
                                    .onComplete = [this, index, left] {
                                        PirateShip& arrived = ships_[index];
                                        if (arrived.pirateSpine) {
                                            auto& state = arrived.pirateSpine->animationState;
                                            state.setAnimationByName(1, "shoot_anm");
                                            state.addAnimationByName(1, "boat_idle", true);
                                        }
                                        levelScope_.after(300ms, [this, index, left] {
                                            PirateShip& firing = ships_[index];
                                            if (!firing.group)
                                                return;
                                            const Vec2 muzzle = firing.group->localToContent({-175, -50});
                                            for (const std::string& shape : confettiShapes) {
                                                auto emitter = newEmitter(*emitterGroup_, app_.logger,
                                                                          "confetti/" + shape + ".json");
                                                if (!emitter)
                                                    continue;
                                                emitter->moveTo(emitterGroup_->contentToLocal(muzzle));
                                                emitter->xScale = left ? 1.5 : -1.5;
                                                emitter->yScale = -1.5;
                                                emitter->start();
                                                firing.emitters.push_back(emitter);
                                            }
                                            app_.audioManager.playSound(sounds + "canon.wav");
                                        });
                                    }});
    }
}

void Pitchy::createFish() {
    fish_.clear();
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 4; ++column) {
            if (row == 2 && (column == 1 || column == 4))
                continue;
            auto& group = celebrationGroup_->add<engine::Group>();
            group.isVisible = false;
            if (random_.between(0, 1))
                group.xScale = -1;
            CelebrationFish& fish = fish_.emplace_back();
            fish.spineGroup = group;
            fish.spine = app_.spineManager.createSpineView(group, "pitchy_fishCelebrate", 0.3);
            if (fish.spine)
                fish.spine->animationState.setAnimationByName(1, "idle_anm", true);
        }
    for (std::size_t i = 0, cell = 0; cell < 16; ++cell) {
        const int row = static_cast<int>(cell) / 4 + 1;
        const int column = static_cast<int>(cell) % 4 + 1;
        if (row == 2 && (column == 1 || column == 4))
            continue;
        const std::size_t index = i++;
        fish_[index].timer =
            levelScope_.after(engine::Duration(random_.between(1, 2000)),
                              [this, index, row, column] { placeFish(fish_[index], row, column); });
    }
    // No fish is placed yet, so the ships come out in front.
    std::vector<engine::Node*> order;
    for (const auto& child : celebrationGroup_->children())
        order.push_back(child.get());
    std::ranges::stable_sort(order, {}, [](const engine::Node* node) { return node->y; });
    for (engine::Node* node : order)
        celebrationGroup_->insert(*node);
}

void Pitchy::placeFish(CelebrationFish& fish, int row, int column) {
    if (!fish.spineGroup)
        return;
    const double cellWidth = content.width / 4;
    const double cellHeight = content.height / 4;
    const auto draw = [&] {
        return Vec2{(column - 0.5) * cellWidth + random_.between(-200, 200),
                    (row - 0.5) * cellHeight + 100 + random_.between(-100, 100)};
    };
    const auto blocked = [&](Vec2 at) {
        if (checkSocketCollision(at, fishBox))
            return true;
        const engine::Bounds box = engine::Bounds::around(at, fishBox);
        return std::ranges::any_of(ships_, [&](const PirateShip& ship) {
            return engine::Bounds::around(ship.destination, {shipBox, shipBox}).intersects(box);
        });
    };
    Vec2 at = draw();
    int attempts = 0;
    while (blocked(at)) {
        if (++attempts >= fishTries)
            return; // No free place: the fish is not shown.
        at = draw();
    }
    app_.logger.print("zup", "attempts ended up", attempts);
    fish.spineGroup->moveTo(at);
    fish.spineGroup->isVisible = true;
    const engine::Color colour = random_.pick(settings_.colors);
    levelScope_.after(0ms, [&fish, colour] {
        if (fish.spine)
            fish.spine->setFillColor(colour.r, colour.g, colour.b);
    });
    if (fish.spine)
        fish.spine->animationState.setAnimationByName(1, "loop_anm", true);
}

void Pitchy::releaseDisplay() {
    touchListener_.cancel();
    celebrationTimer_.cancel();
    for (engine::Handle<engine::Group>* layer :
         {&celebrationGroup_, &islandGroup_, &pairedGroup_, &idleGroup_, &dragGroup_, &ghostGroup_,
          &handGroup_, &noteGroup_, &emitterGroup_}) {
        if (*layer)
            (*layer)->remove();
        *layer = {};
    }
    handImage_ = {};
    spotlight_ = {};
    ghosts_.clear();
}

void Pitchy::outputLevelSettings() const {
    for (std::size_t level = 1; level <= trials().size(); ++level)
        for (std::size_t t = 1; t <= trials()[level - 1].size(); ++t) {
            const TrialRecord& trial = trials()[level - 1][t - 1];
            std::string lower = trial.level;
            std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
            const std::string type = lower.find("order") != std::string::npos    ? "Ordering"
                                     : lower.find("melody") != std::string::npos ? "Melody"
                                                                                 : "Normal";
            const std::string interval = trial.cohorts.size() > 1
                                             ? std::to_string(std::abs(trial.cohorts[1] - trial.cohorts[0]))
                                             : "-";
            std::map<int, int> counts;
            if (const auto found = merged_.find(trial.level); found != merged_.end())
                for (const CharacterPlacement& c : found->second->characters)
                    ++counts[c.cohort];
            std::string countText, pitchText;
            for (const auto& [cohort, count] : counts) {
                countText += (countText.empty() ? "" : ", ") + std::to_string(count);
                std::string note = noteSoundFiles[trial.cohorts.at(cohort - 1) - 1];
                note = note.substr(note.find('/') + 1);
                pitchText += (pitchText.empty() ? "" : ", ") + note.substr(0, note.size() - 4);
            }
            app_.logger.print("pitchy", "LEVEL " + std::to_string(level) + ", TRIAL " + std::to_string(t) +
                                            ": (" + trial.level + ")");
            app_.logger.print("pitchy", "  TYPE: " + type);
            app_.logger.print("pitchy", "  PITCH INTERVAL: " + interval);
            app_.logger.print("pitchy", "  CRITTER COUNT BY COHORT: " + countText);
            app_.logger.print("pitchy", "  PITCHES BY COHORT: " + pitchText);
            app_.logger.print("pitchy", " ");
        }
}

} // namespace quillo::pitchy
