#pragma once

#include "flaky_service.hpp"
#include "support/game.hpp"

#include <deque>
#include <random>
#include <set>

namespace monkey {

struct Options {
    std::uint64_t seed = 1;
    std::int64_t events = 5000;
    double failureShare = 0.25; ///< Of the requests to the family service.
};

/// Plays the whole app with random fingers, keys, typing, window sizes, suspensions and screens, on a family
/// service that fails now and then; then checks that nothing broke and that a child can still play.
class Monkey {
public:
    explicit Monkey(const Options& options);
    ~Monkey();

    /// Says whether all went well; what went wrong is printed.
    bool run();

private:
    void startApp();
    void step();
    void press();
    void move();
    void lift();
    void passTime();
    void typeText();
    void compose();
    void pressKey();
    void resize();
    void jump();
    void jumpNow();
    void keepUp(const std::string& event);
    bool finish();
    bool reachTitle();
    bool winALevel();
    void fail(const std::string& what);

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    double within(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    bool chance(double share) { return within(0, 1) < share; }
    template <class T>
    const T& pick(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(between(0, static_cast<int>(list.size()) - 1))];
    }
    engine::Vec2 anywhere();
    engine::Vec2 onSomething();

    Options options_;
    std::mt19937_64 random_;
    FlakyService service_;
    support::TempFolder documents_;
    std::unique_ptr<support::Game> game_;
    std::set<engine::TouchId> fingers_;
    std::int64_t event_ = 0;
    int starts_ = 0;
    std::deque<std::string> recent_; ///< The last events, for a report.
    std::vector<std::string> failures_;
    std::set<std::string> faults_;
    int repeats_ = 0;
    std::set<std::string> problems_;
    std::set<std::string> scenesSeen_;
};

} // namespace monkey
