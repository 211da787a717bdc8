/*
 * Plays the app inside a test driver with random events from one seeded generator, then tests that
 * it still works. run() starts the app and calls step() once for each event; step() chooses the
 * event by weight and the chosen method passes it to the game. keepUp() is the common sink: it
 * logs the event, notes the scene, and turns crashes and problems into the records that decide the
 * verdict. startApp() throws away crashes still waiting in the old game, so keepUp() has to come
 * before a restart. At the end finish() goes to the title and wins a level of the castle.
 */
#include "monkey.hpp"

#include "activities/castle/castle.hpp"
#include "application/scene_names.hpp"

#include <fstream>
#include <iostream>

namespace monkey {
namespace {

using namespace std::chrono_literals;
using namespace quillo;
namespace names = quillo::sceneNames;

// The intro is shown once a launch, at the start, and a third of the starts play its film.
const std::vector<std::string> screens = {names::welcome,  names::title,   names::createAccount,
                                          names::addKid,   names::account, names::about,
                                          names::moreApps, names::support, names::metagame};
// The fade, the spinner and the activity transition are the navigation's own machinery, never a place.
const std::vector<std::string> popups = {
    names::popConfirmation, names::popError,         names::popWebDialog,       names::popKidPicker,
    names::popMathGate,     names::popEmailDetail,   names::popParentAgeDetail, names::popBirthdateDetail,
    names::popSignIn,       names::popResetPassword, names::popEditKid,         names::popParentMenu};
// Each name is used twice: jumpNow() hands it to the metagame as its parameter, and passTime()
// looks it up in the node tree to learn whether that game is on stage.
const std::vector<std::string> games = {"castle", "fishy", "pitchy"};

// What a child, a parent and a broken keyboard type: forms' values, accents, other scripts, emoji, bytes that
// are no text, control characters, markup and one long line.
const std::vector<std::string> texts = {"a",
                                        "Mo",
                                        "robin@example.org",
                                        "Sesame1",
                                        "2019",
                                        "12",
                                        "-1",
                                        "99999999999999999999",
                                        " ",
                                        "@",
                                        "..",
                                        "Straße",
                                        "àéîõü ÇÑ",
                                        "e\u0301",
                                        "日本語",
                                        "ありがとう",
                                        "ｱｲｳ",
                                        "\u200f",
                                        "😀🐙",
                                        "👨‍👩‍👧",
                                        "\xff\xfe",
                                        "\xc3",
                                        "\xed\xa0\x80",
                                        "\xc0\xaf",
                                        "\xf4\x90\x80\x80",
                                        "\t\n",
                                        "<b>&amp;</b>",
                                        "%s%n",
                                        std::string("a\0b", 3),
                                        std::string(300, 'x')};
// The empty text at the end stands for a composition with nothing in it; its caret can only be 0.
const std::vector<std::string> compositions = {"に", "にほ", "にほん", "日本", "ｋ", "😀", ""};
const std::vector<std::string> keys = {
    "return", "tab", "left", "right", "up", "down",   "backspace", "delete",       "home", "end",
    "a",      "c",   "v",    "x",     "z",  "escape", "space",     "keypad enter", "f1",   "1"};
// Besides usual landscape windows there are upright ones, a tiny square, a very wide strip and
// sizes with odd numbers, which do not halve evenly.
const std::vector<engine::PixelSize> sizes = {{1024, 768}, {1366, 768}, {2048, 1536}, {1920, 1080},
                                              {800, 600},  {768, 1024}, {2732, 2048}, {64, 64},
                                              {1600, 400}, {333, 777},  {1025, 769},  {2560, 1080}};

// Counts the bytes that do not continue a UTF-8 character, that is, all but those of the form
// 10xxxxxx. "に" is the three bytes E3 81 AB, of which only E3 counts, so the result is 1. A
// character built from several code points counts once for each of them.
std::size_t codePoints(const std::string& text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

// Walks the tree depth first and adds the on-screen part of each visible node's bounds. A hidden
// node ends the walk for its whole branch, since its children cannot be seen either. A node with 2
// units or less left on the screen in either direction is not added, but its children are still
// visited.
void collect(const engine::Node& node, const engine::Bounds& screen, std::vector<engine::Bounds>& found) {
    if (!node.isVisible)
        return;
    const engine::Bounds bounds = node.contentBounds().intersection(screen);
    if (bounds.width() > 2 && bounds.height() > 2)
        found.push_back(bounds);
    if (const auto* group = dynamic_cast<const engine::Group*>(&node))
        for (const auto& child : group->children())
            collect(*child, screen, found);
}

} // namespace

// The service gets the same seed for a generator of its own, so requests take no numbers from
// random_ and do not shift the sequence of events.
Monkey::Monkey(const Options& options)
    : options_(options), random_(options.seed), service_(options.seed, options.failureShare) {}

// The game is made by startApp(), so there is none if run() was never called.
Monkey::~Monkey() {
    if (game_)
        game_->takeCrashes();
}

// Begins a launch with a random window, device, language and, one time in five, an activity to
// open at once. All launches of a run share the documents_ folder.
void Monkey::startApp() {
    if (game_)
        game_->takeCrashes();
    // make_unique would build the new game before the assignment destroyed the old one, so without
    // this line two would exist for a moment.
    game_.reset(); // One driver at a time.
    ++starts_;
    Settings settings;
    settings.remoteHost = settings.analyticsHost = service_.url();
    settings.skipIntroVideo = chance(0.7);
    settings.logChannels = std::vector<std::string>{};
    const std::vector<engine::DeviceFacts> devices = {support::desktop(), support::androidTablet(),
                                                      support::iPad()};
    // Braced initialisers are evaluated from left to right, so the window is drawn before the
    // device. As plain function arguments the two draws could swap, and a seed would give another
    // run.
    game_ = std::make_unique<support::Game>(settings, support::DriverOptions{.window = pick(sizes),
                                                                             .documents = documents_.path(),
                                                                             .device = pick(devices)});
    game_->system().setLanguage(pick(std::vector<std::string>{"en", "de", "fr", "es", "ja"}));
    // The engine's own random choices now follow from the run's seed as well, which a repeatable
    // run needs.
    game_->engine().random.seed(random_());
    // The new game has no finger down. Numbers kept from the old one would make move() and lift()
    // act on touches that it never received.
    fingers_.clear();
    Launch launch;
    if (chance(0.2))
        launch.activity = pick(std::vector<std::string>{"castle", "fishy", "pitchy", "metagame"});
    game_->app.start(launch);
    // Between no frame and 60 frames pass, so the jump below meets the launch at different stages.
    game_->advance(between(0, 60) * support::Driver::frameTime);
    if (chance(0.8))
        jump();
}

bool Monkey::run() {
    const auto began = std::chrono::steady_clock::now();
    startApp();
    // The counter is a member because keepUp() stamps its reports with it. After the loop it
    // equals the number of events, and what finish() reports carries that number.
    for (event_ = 0; event_ < options_.events; ++event_) {
        step();
        if (game_->engine().hasExited()) {
            keepUp("the app closed; it starts again");
            startApp();
        }
        if (event_ % 100'000 == 99'999)
            std::cout << event_ + 1 << " events, "
                      << std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count()
                      << " s" << std::endl;
    }
    // Comes before the counts are read, so that the requests of the closing check are included.
    // The result is kept rather than returned at once, so that the report below is printed after a
    // failure too.
    const bool finished = finish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const FlakyService::Counts counts = service_.counts();
    std::cout << "seed " << options_.seed << ": " << options_.events << " events in " << seconds << " s, "
              << starts_ << " starts, " << scenesSeen_.size() << " scenes seen; requests passed "
              << counts.passed << ", failed " << counts.failed << ", dropped " << counts.dropped
              << ", slowed " << counts.slowed << '\n';
    for (const std::string& scene : scenesSeen_)
        std::cout << "  seen " << scene << '\n';
    for (const std::string& problem : problems_)
        std::cout << "problem: " << problem << '\n';
    for (const std::string& failure : failures_)
        std::cout << "FAILED: " << failure << '\n';
    if (repeats_ > 0)
        std::cout << "and " << repeats_ << " repeats of these\n";
    std::cout << std::flush;
    // repeats_ needs no test of its own: a repeat is counted only after a first failure of the
    // same kind has gone into failures_.
    return finished && failures_.empty() && problems_.empty();
}

void Monkey::step() {
    support::Game& game = *game_;
    // While the app is suspended, one step in five resumes it, and the others are split evenly
    // between passing time and pressing, so frames and touches reach a sleeping app as well.
    if (game.engine().isSuspended()) {
        if (chance(0.2)) {
            game.engine().handle(engine::SystemEvent::resume);
            keepUp("resume");
        } else if (chance(0.5)) {
            passTime();
        } else {
            press();
        }
        return;
    }
    // One roll in 1000 picks the event, and each bound is the sum of the shares before it: 0 to
    // 234 press (23.5 %), 235 to 414 move (18 %), and a roll of 756 is past 750 and below 760, so
    // it goes back. Raising one bound takes its share from the next event. Rolls from 963 up pass
    // time.
    const int roll = between(0, 999);
    if (roll < 235)
        press();
    else if (roll < 415)
        move();
    else if (roll < 595)
        lift();
    else if (roll < 750)
        passTime(); // NOLINT(bugprone-branch-clone): the rolls left at the end pass time too.
    else if (roll < 760) {
        game.pressBack();
        keepUp("back");
    } else if (roll < 830)
        typeText();
    else if (roll < 850)
        compose();
    else if (roll < 920)
        pressKey();
    else if (roll < 935)
        resize();
    else if (roll < 945) {
        game.engine().handle(engine::SystemEvent::suspend);
        keepUp("suspend");
    } else if (roll < 955) {
        const engine::Vec2 at = anywhere();
        game.turnWheel(at, within(-3, 3));
        keepUp("wheel");
    } else if (roll < 960) {
        game.system().clipboard = pick(texts);
        keepUp("clipboard");
    } else if (roll < 963)
        jump();
    else
        passTime();
}

// Reaches 20 units past each edge of the visible area, so some touches land just outside it.
engine::Vec2 Monkey::anywhere() {
    const engine::Bounds screen = game_->stage().screen().visible();
    return {within(screen.xMin - 20, screen.xMax + 20), within(screen.yMin - 20, screen.yMax + 20)};
}

// Draws a node first and then a point inside it, so a small button is as likely as a background
// that fills the screen. With nothing visible it falls back to anywhere(), because pick() must not
// be given an empty list.
engine::Vec2 Monkey::onSomething() {
    std::vector<engine::Bounds> found;
    collect(game_->root(), game_->stage().screen().visible(), found);
    if (found.empty())
        return anywhere();
    const engine::Bounds& bounds = pick(found);
    return {within(bounds.xMin, bounds.xMax), within(bounds.yMin, bounds.yMax)};
}

// Puts one of ten fingers down. If the number drawn is already down, a finger is lifted instead,
// chosen anew by lift(). The two methods cannot call each other endlessly: lift() turns to press()
// only when no finger is down, and press() turns to lift() only when one is.
void Monkey::press() {
    engine::TouchId finger = between(0, 9);
    if (fingers_.contains(finger)) {
        lift();
        return;
    }
    const engine::Vec2 at = chance(0.6) ? onSomething() : anywhere();
    game_->press(at, finger);
    fingers_.insert(finger);
    keepUp("press " + std::to_string(finger) + " at " + std::to_string(int(at.x)) + "," +
           std::to_string(int(at.y)));
    // Half the time no frame passes here, so the next event can follow within the same frame.
    if (chance(0.5))
        game_->advance();
}

void Monkey::move() {
    if (fingers_.empty()) {
        press();
        return;
    }
    // The index ends at size - 1, which the check for an empty set above keeps from being
    // negative. A set has no access by index, hence the walk with std::next.
    const engine::TouchId finger = *std::next(fingers_.begin(), between(0, int(fingers_.size()) - 1));
    const int steps = chance(0.3) ? between(2, 20) : 1;
    const engine::Vec2 to = chance(0.5) ? anywhere() : onSomething();
    // Logged before the finger moves, so whatever the move breaks is collected by the next
    // keepUp(). Such a crash can carry the number of a later event, with this move among the
    // recent ones.
    keepUp("move " + std::to_string(finger) + " to " + std::to_string(int(to.x)) + "," +
           std::to_string(int(to.y)));
    if (steps == 1)
        game_->move(to, finger);
    else
        game_->slide(to, steps * support::Driver::frameTime, finger);
}

void Monkey::lift() {
    if (fingers_.empty()) {
        press();
        return;
    }
    // A copy of the number, not a reference into the set, so it can still be logged after the
    // erase.
    const engine::TouchId finger = *std::next(fingers_.begin(), between(0, int(fingers_.size()) - 1));
    game_->lift(finger);
    fingers_.erase(finger);
    keepUp("lift " + std::to_string(finger));
    if (chance(0.5))
        game_->advance();
}

void Monkey::passTime() {
    const int kind = between(0, 99);
    // Four in five waits are 1 to 3 frames, 18 in 100 are 4 to 30, and 2 in 100 are 31 to 300. A
    // kind of 85, for example, fails the first test, passes the second and gives 4 to 30.
    const int frames = kind < 80 ? between(1, 3) : kind < 98 ? between(4, 30) : between(31, 300);
    keepUp("time " + std::to_string(frames) + " frames");
    // Odd steps too: a slow device's frames come late.
    for (int frame = 0; frame < frames; ++frame)
        game_->advance(chance(0.05) ? within(0, 250) * 1ms : support::Driver::frameTime);
    game_->engine().draw();
    for (const std::string& key : games) // A game's root group bears its key.
        if (game_->root().find(key))
            scenesSeen_.insert("the game " + key);
}

void Monkey::typeText() {
    const std::string& text = pick(texts);
    keepUp("type " + std::to_string(text.size()) + " bytes");
    game_->type(text);
}

void Monkey::compose() {
    const std::string& text = pick(compositions);
    // The caret counts code points, not bytes, and may stand before the first or after the last:
    // "にほん" has nine bytes but three code points, so the caret is drawn from 0 to 3.
    const auto caret = static_cast<std::size_t>(between(0, static_cast<int>(codePoints(text))));
    keepUp("compose");
    game_->compose(text, caret);
}

void Monkey::pressKey() {
    const std::string& key = pick(keys);
    keepUp("key " + key);
    // Shift and control are drawn separately, each for one key in five, so both are held for about
    // one key in 25.
    game_->pressKey(key, {.shift = chance(0.2), .control = chance(0.2)});
}

void Monkey::resize() {
    // Three in ten sizes are drawn freely, so shapes that the list does not hold come up too.
    const engine::PixelSize size =
        chance(0.7) ? pick(sizes) : engine::PixelSize{between(64, 2732), between(64, 2048)};
    keepUp("resize " + std::to_string(size.width) + "x" + std::to_string(size.height));
    game_->resize(size);
}

void Monkey::jump() {
    // The intro is once a launch and leads on by itself: nothing navigates away from it.
    if (game_->currentScene() == names::intro)
        return;
    // As a callback of the event loop would, so that an exception goes to the crash log.
    game_->engine().diagnostics([this] { jumpNow(); });
}

void Monkey::jumpNow() {
    AppController& navigation = game_->app.appController;
    // Rolls 0 to 4 go to a screen, 5 to 7 open a popup, and 8 and 9 start a game.
    const int kind = between(0, 9);
    if (kind < 5) {
        const std::string& screen = pick(screens);
        // Logged before navigating: if forwardAction() throws, the rest of this method is skipped,
        // and a later line would leave the event out of the report. The other two branches keep
        // the same order.
        keepUp("go to " + screen);
        navigation.forwardAction({.gotoScene = screen});
    } else if (kind < 8) {
        const std::string& popup = pick(popups);
        keepUp("open " + popup);
        navigation.forwardAction({.showOverlay = popup});
    } else {
        const std::string& key = pick(games);
        keepUp("play " + key);
        // A game is not a scene of its own here; it opens through the metagame, which gets the
        // game's key.
        navigation.forwardAction({.gotoScene = names::metagame, .params = MetagameParams{key}});
    }
}

// Called for every event. It hands on what the game has gathered since the last call, so a crash
// is blamed on the event at which it is found, which may come after the one that caused it.
void Monkey::keepUp(const std::string& event) {
    // Added before crashes are taken, so that fail() prints this event as the last of its list.
    recent_.push_back(std::to_string(event_) + ": " + event);
    if (recent_.size() > 40)
        recent_.pop_front();
    support::Game& game = *game_;
    scenesSeen_.insert(game.currentScene());
    if (!game.overlay().empty())
        scenesSeen_.insert(game.overlay());
    for (const std::string& crash : game.takeCrashes())
        fail("a crash at event " + std::to_string(event_) + ": " + crash);
    // insert() says whether the text is new, so each distinct problem is printed when first met
    // and kept once for the summary.
    for (const std::string& problem : game.takeProblems())
        if (problems_.insert(problem).second)
            std::cout << "problem at event " << event_ << ": " << problem << '\n';
    // Keeps the record of printed output from growing without end in a long run.
    if (game.system().printed.size() > 1000)
        game.system().printed.clear();
}

void Monkey::fail(const std::string& what) {
    // A broken object can fail the same way on every event after; the first time tells the story.
    const std::string fault = what.substr(what.find(": ") + 2);
    if (!faults_.insert(fault).second) {
        ++repeats_;
        return;
    }
    std::cout << "FAILED: " << what << "\n  after:\n";
    for (const std::string& event : recent_)
        std::cout << "    " << event << '\n';
    std::cout << std::flush;
    failures_.push_back(what);
}

// Brings the app back to an ordinary state, then has it play properly. The result says only
// whether the level was won; a crash found on the way reaches the verdict through failures_.
bool Monkey::finish() {
    support::Game& game = *game_;
    // Sent without asking whether the app is suspended, since the last event may have left it so.
    game.engine().handle(engine::SystemEvent::resume);
    // Fingers still down from the random play would mix with the taps that are to win the level.
    for (const engine::TouchId finger : std::set(fingers_))
        game.lift(finger);
    fingers_.clear();
    game.resize(pick(std::vector<engine::PixelSize>{{1024, 768}, {1366, 768}}));
    game.advance(1s);
    keepUp("the end");
    // Without the title screen the level is not tried, so one cause gives one failure.
    const bool played = reachTitle() && winALevel();
    keepUp("won");
    const auto crashLog = documents_ / "crashLog.txt";
    // A missing log and an empty one both count as no crash.
    if (std::filesystem::exists(crashLog) && std::filesystem::file_size(crashLog) > 0) {
        std::ifstream file(crashLog);
        fail("the crash log holds: " + std::string(std::istreambuf_iterator<char>(file), {}));
    }
    return played;
}

// The scene alone is not enough: a popup or other overlay left from the random play must be gone
// too.
bool Monkey::reachTitle() {
    support::Game& game = *game_;
    game.app.appController.forwardAction({.gotoScene = names::title});
    if (!game.advanceUntil([&] { return game.currentScene() == names::title && game.overlay().empty(); },
                           20s)) {
        fail("the title screen was not reached; on " + game.currentScene() + " under " + game.overlay());
        return false;
    }
    game.advance(1s);
    return true;
}

bool Monkey::winALevel() {
    support::Game& game = *game_;
    game.app.appController.forwardAction({.gotoScene = names::metagame, .params = MetagameParams{"castle"}});
    castle::Castle* castle = nullptr;
    if (!game.advanceUntil(
            [&] {
                // Looked up anew on each try, so once the wait succeeds the pointer is the very
                // castle that passed the checks.
                castle = dynamic_cast<castle::Castle*>(game.scenes.activities.load("castle"));
                return castle && castle->rootGroup() && castle->isLevelRunning() && game.overlay().empty();
            },
            30s)) {
        fail("the castle did not open; on " + game.currentScene() + " under " + game.overlay());
        return false;
    }
    // Copied now, because the stored level is compared with it after the level has ended.
    const int level = *castle->getLevel();
    // Each pass takes one frame's time off the 180 seconds, whether it tapped or only waited, so a
    // level that never ends cannot hold the run.
    for (engine::Duration left = 180s; castle->isLevelRunning(); left -= support::Driver::frameTime) {
        if (left <= 0s) {
            fail("level " + std::to_string(level) + " of the castle was not won in time");
            return false;
        }
        const double now = game.engine().scheduler.now().count();
        const castle::Crab* chosen = nullptr;
        // Keeps the last crab that is a visible, tappable target and whose response timer lies
        // more than 450 back on the scheduler's clock. With none, the loop lets a frame pass and
        // looks again.
        for (const auto& crab : castle->crabs())
            if (crab->tappable && crab->isTarget && crab->view->isVisible && now - crab->responseTimer > 450)
                chosen = crab.get();
        if (chosen)
            game.tap(chosen->view->contentBounds().centre());
        else
            game.advance();
    }
    // A win shows as a stored level above the one played: after level 3 of 10, a stored 4 passes
    // and a stored 3 fails. On the last level there is no higher one to store, so its end is
    // accepted as it is.
    const int stored = game.app.appDelegate.appSaveData.getCurrentActivityLevel("castle");
    if (stored <= level && level < castle->getLevelCount()) {
        fail("the castle's level " + std::to_string(level) + " ended without a win; stored " +
             std::to_string(stored));
        return false;
    }
    game.advance(3s);
    std::cout << "won level " << level << " of the castle\n";
    return true;
}

} // namespace monkey
