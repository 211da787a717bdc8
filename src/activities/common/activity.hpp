#pragma once

#include "engine/display/group.hpp"
#include "lib/analytics/activity_analytics_interceptor.hpp"

#include <map>
#include <memory>

namespace quillo {

class App;

/// A learning game as the hub runs it. There is one of each for the run of the app; `main` starts it afresh.
class Activity : public AnalyzedActivity {
public:
    /// Builds the game's root group in `host` and starts it. `onFinish` is to be called once, when it ends.
    virtual engine::Group& main(engine::Group& host, engine::Callback onFinish) = 0;

    /// Ends what runs. The hub has taken the root group off the display by then.
    virtual void cleanUp() = 0;
};

/// The activities by their keys, each made when it is first asked for.
class Activities {
public:
    using Factory = std::function<std::unique_ptr<Activity>(App&)>;

    explicit Activities(App& app) : app_(app) {}

    void define(const std::string& key, Factory factory) { factories_[key] = std::move(factory); }
    bool knows(const std::string& key) const { return factories_.contains(key); }

    /// Null for a key that nobody defined.
    Activity* load(const std::string& key);

private:
    App& app_;
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, std::unique_ptr<Activity>, std::less<>> loaded_;
};

} // namespace quillo
