/*
 * Remembers the state of each variable before its first change and restores it on destruction. The
 * environment belongs to the whole process, so scopes that change the same variable must end in
 * the reverse order of their start.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace support {

/// Changes environment variables, and puts them back when it ends.
class ScopedEnvironment {
public:
    using Value = std::optional<std::string>;

    ScopedEnvironment() = default;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : before_)
            put(name, value);
    }
    // A copy would restore the same variables a second time, at another moment.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    /// Without a value, removes the variable.
    void set(const std::string& name, const Value& value) {
        const char* old = std::getenv(name.c_str());
        // Copies the old value before `put` can invalidate the pointer. `emplace` ignores a name
        // it already holds: after "a" is set to "b" and then "c", "a" is what comes back.
        before_.emplace(name, old ? Value(old) : std::nullopt);
        put(name, value);
    }

private:
    static void put(const std::string& name, const Value& value) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }

    std::map<std::string, Value> before_;
};

} // namespace support
