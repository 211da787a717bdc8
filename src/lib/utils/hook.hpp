#pragma once

#include <functional>
#include <utility>

namespace quillo {

/// A method that others may wrap. Its owner calls it through the hook, so that every wrapper sees every call.
template <class... Args>
class Hook {
public:
    using Function = std::function<void(Args...)>;
    using Wrapper = std::function<void(const Function& inner, Args...)>;

    /// A hook that does nothing until it is given a body or wrapped.
    Hook() : function_([](Args...) {}) {}
    explicit Hook(Function function) : function_(std::move(function)) {}

    Hook& operator=(Function function) {
        function_ = std::move(function);
        return *this;
    }

    void operator()(Args... args) const {
        if (function_)
            function_(args...);
    }

    /// The wrapper is handed the method as it stood, to call when it will.
    void wrap(Wrapper wrapper) {
        function_ = [inner = std::move(function_), wrapper = std::move(wrapper)](Args... args) {
            wrapper(inner, args...);
        };
    }

private:
    Function function_;
};

} // namespace quillo
