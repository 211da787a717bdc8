#pragma once

namespace quillo {
class App;
}

namespace quillo::devtools {

/// Loads the texts again, once in a language that has no file and once in the current one, so that a
/// broken language file fails at start-up rather than on some later screen.
class Unit {
public:
    explicit Unit(App& app) : app_(app) {}

    void start() { localize(); }
    void localize();

private:
    App& app_;
};

} // namespace quillo::devtools
