#pragma once

#include "engine/core/task.hpp"

#include <algorithm>
#include <functional>
#include <type_traits>

namespace engine {

/// An event with listeners, which hear it at once and in the order they were added. Listen through
/// `Scope::on`. A listener may return true to claim the event; the others still hear it.
///
/// Listeners may add and cancel listeners, emit again, or destroy the signal itself.
template <class... Args>
class Signal {
public:
    Signal() = default;
    ~Signal() { cancelAll(); }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    /// Whether any listener claimed the event.
    bool emit(Args... args) const {
        return emitThrough([](const auto& call) { call(); }, args...);
    }

    /// As `emit`, with each call handed to `run`, which may catch what it throws.
    template <class Run>
    bool emitThrough(const Run& run, Args... args) const {
        bool claimed = false;
        if (const auto listeners = listeners_)
            for (const auto& listener : *listeners)
                if (listener->live)
                    run([&] { claimed |= listener->call(args...); });
        return claimed;
    }

    bool hasListeners() const {
        return listeners_ && std::any_of(listeners_->begin(), listeners_->end(),
                                         [](const auto& listener) { return listener->live; });
    }

    void cancelAll() {
        if (listeners_)
            for (const auto& listener : *listeners_)
                listener->live = false;
    }

private:
    friend class Scope;

    struct Listener : Task {
        std::function<bool(Args...)> call;
    };
    using Listeners = std::vector<std::shared_ptr<Listener>>;

    template <class Function>
    Ticket connect(Function function) {
        auto listener = std::make_shared<Listener>();
        if constexpr (std::is_void_v<std::invoke_result_t<Function&, Args...>>)
            listener->call = [function = std::move(function)](Args... args) mutable {
                function(args...);
                return false;
            };
        else
            listener->call = std::move(function);

        // The list is replaced, never changed, so an emit under way walks on undisturbed and copies nothing.
        auto next = std::make_shared<Listeners>();
        if (listeners_)
            std::copy_if(listeners_->begin(), listeners_->end(), std::back_inserter(*next),
                         [](const auto& kept) { return kept->live; });
        next->push_back(listener);
        listeners_ = std::move(next);
        return Ticket(listener);
    }

    std::shared_ptr<const Listeners> listeners_;
};

} // namespace engine
