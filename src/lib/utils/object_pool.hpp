/*
 * Keeps a queue of free objects and a list of lent ones for each type id, and moves objects
 * between the two. An object enters through `add`, goes out through `reserve` and comes back
 * through `free`. The pool makes no objects itself, so an unknown or exhausted type yields
 * nothing.
 */
#pragma once

#include "lib/utils/logger.hpp"

#include <deque>
#include <map>

namespace quillo {

/// Lends out objects by type, the longest unused first. `Object` is a handle or pointer that can be compared.
template <class Object, class TypeId = std::string>
class ObjectPool {
public:
    explicit ObjectPool(Logger& logger) : logger_(logger) {}

    void add(Object object, const TypeId& typeId) {
        log("adding object of type id ", typeId);
        types_[typeId].freeObjects.push_back(std::move(object));
    }

    std::optional<Object> reserve(const TypeId& typeId) {
        // Looked up with `find`, so that asking for an unknown type does not leave an empty entry
        // in the map.
        if (const auto type = types_.find(typeId); type != types_.end()) {
            auto& [freeObjects, reservedObjects] = type->second;
            log("free objects of type id ", typeId, ": ", freeObjects.size());
            if (!freeObjects.empty()) {
                // Taken from the front while `add` and `free` append at the back: with A and B
                // free, lending A and freeing it makes B the next one out.
                reservedObjects.push_back(std::move(freeObjects.front()));
                freeObjects.pop_front();
                return reservedObjects.back();
            }
            log("empty free objects list");
        }
        log("could not find object of type id ", typeId);
        return std::nullopt;
    }

    /// False for an object that is not reserved.
    bool free(const Object& object) {
        // The caller does not name the type, so the lent lists are searched one type after
        // another.
        for (auto& [typeId, lists] : types_) {
            const auto reserved = std::ranges::find(lists.reservedObjects, object);
            if (reserved != lists.reservedObjects.end()) {
                log("freeing object with type id ", typeId);
                // The object must be moved out first, because `erase` invalidates the iterator.
                lists.freeObjects.push_back(std::move(*reserved));
                lists.reservedObjects.erase(reserved);
                return true;
            }
        }
        return false;
    }

private:
    struct Lists {
        std::deque<Object> freeObjects;
        std::vector<Object> reservedObjects;
    };

    void log(const auto&... values) { logger_.print("objectpool", values...); }

    Logger& logger_;
    std::map<TypeId, Lists> types_;
};

} // namespace quillo
