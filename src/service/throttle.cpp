/*
 * Slows down repeated failures under a key. A caller asks `admit` before an attempt and reports
 * the result with `settle`; between the two the attempt counts as pending, so attempts running
 * side by side count against the free failures too. Both work on the same table under one mutex,
 * and entries with nothing left to remember are removed from it.
 */
#include "service/throttle.hpp"

#include <algorithm>

namespace service {

using std::chrono::seconds;

Throttle::Throttle(ThrottleRules rules) : rules_(rules) {}

std::optional<seconds> Throttle::admit(const std::string& key, Time now) {
    const std::lock_guard lock(mutex_);
    Entry& entry = this->entry(key, now);
    // Not while an attempt is pending, since clearing the entry would lose that count.
    if (entry.failures > 0 && entry.pending == 0 && now - entry.lastFailure >= rules_.forgetAfter)
        entry = {};
    // A clock that was set back must not make a wait longer than the longest.
    entry.waitUntil = std::min(entry.waitUntil, now + rules_.longestWait);
    if (now < entry.waitUntil)
        return std::chrono::ceil<seconds>(entry.waitUntil - now);
    // Pending attempts count as if they had failed. With 5 free failures, 3 failed and 2 pending,
    // a sixth has to wait; with 5 failed and none pending, one goes through.
    if (entry.pending > 0 && entry.failures + entry.pending >= rules_.freeFailures)
        return rules_.firstWait;
    ++entry.pending;
    return std::nullopt;
}

void Throttle::settle(const std::string& key, Time now, Outcome outcome) {
    const std::lock_guard lock(mutex_);
    Entry& entry = this->entry(key, now);
    entry.pending = std::max(entry.pending - 1, 0);
    // A withdrawn attempt only gives back its pending place; the failures and the wait stay as
    // they were.
    if (outcome == Outcome::failed) {
        ++entry.failures;
        entry.lastFailure = now;
        if (entry.failures >= rules_.freeFailures)
            entry.waitUntil = now + waitAfter(entry.failures);
    } else if (outcome == Outcome::succeeded && rules_.successClears) {
        entry.failures = 0;
        entry.waitUntil = {};
    }
    if (entry.failures == 0 && entry.pending == 0)
        entries_.erase(key);
}

void Throttle::forget(const std::string& key) {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(key);
    if (found == entries_.end())
        return;
    found->second.failures = 0;
    found->second.waitUntil = {};
    // With attempts still pending the entry stays, so that settling them finds their count.
    if (found->second.pending == 0)
        entries_.erase(found);
}

// The caller must hold the mutex, and may not use the reference once the entry is erased.
Throttle::Entry& Throttle::entry(const std::string& key, Time now) {
    const auto found = entries_.find(key);
    if (found != entries_.end())
        return found->second;
    // Room is made only for a new key: first the outdated entries go, then, if the table is still
    // full, the one whose last failure is oldest. Entries with pending attempts are passed over.
    if (entries_.size() >= rules_.largestTable) {
        std::erase_if(entries_, [&](const auto& item) {
            return item.second.pending == 0 && now - item.second.lastFailure >= rules_.forgetAfter;
        });
        auto stalest = entries_.end();
        for (auto item = entries_.begin(); item != entries_.end(); ++item)
            if (item->second.pending == 0 &&
                (stalest == entries_.end() || item->second.lastFailure < stalest->second.lastFailure))
                stalest = item;
        if (entries_.size() >= rules_.largestTable && stalest != entries_.end())
            entries_.erase(stalest);
    }
    return entries_[key];
}

seconds Throttle::waitAfter(int failures) const {
    seconds wait = rules_.firstWait;
    // With the default rules the fifth failure waits 1 second, the sixth 2, the fourteenth 512,
    // and the fifteenth 1024 cut to 900. The loop stops at the longest wait, so a large count
    // cannot overflow it.
    for (int doubling = rules_.freeFailures; doubling < failures && wait < rules_.longestWait; ++doubling)
        wait *= 2;
    return std::min(wait, rules_.longestWait);
}

} // namespace service
