#pragma once
// Multicast events: subscribers are called in the order they subscribed. Raising iterates a
// copy, so a handler may subscribe or unsubscribe (itself or others) while the event runs; one
// unsubscribed during the raise is not called afterwards.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    /// Adds a handler; returns an id for unsubscribe.
    Id subscribe(Handler handler) { return add(std::move(handler), {}); }
    /// Adds a handler that is skipped (and dropped) once `owner` is destroyed.
    Id subscribe(const Object& owner, Handler handler) {
        return add(std::move(handler), owner.anchor());
    }
    void unsubscribe(Id id) {
        for (auto& e : *entries_)
            if (e->id == id) e->live = false;
        std::erase_if(*entries_, [](const auto& e) { return !e->live; });
    }
    void clear() {
        for (auto& e : *entries_) e->live = false;
        entries_->clear();
    }
    std::size_t size() const { return entries_->size(); }

    void invoke(Args... args) const {
        auto snapshot = *entries_;
        for (auto& e : snapshot) {
            if (!e->live) continue;
            if (e->has_owner && (e->owner.expired() || !e->owner.lock()->object)) {
                e->live = false;
                continue;
            }
            e->handler(args...);
        }
        std::erase_if(*entries_, [](const auto& e) { return !e->live; });
    }

private:
    struct Entry {
        Id id;
        Handler handler;
        std::weak_ptr<detail::Anchor> owner;
        bool has_owner = false;
        bool live = true;
    };
    Id add(Handler handler, std::shared_ptr<detail::Anchor> owner) {
        auto e = std::make_shared<Entry>();
        e->id = next_id_++;
        e->handler = std::move(handler);
        e->has_owner = owner != nullptr;
        e->owner = owner;
        entries_->push_back(e);
        return e->id;
    }
    std::shared_ptr<std::vector<std::shared_ptr<Entry>>> entries_ =
        std::make_shared<std::vector<std::shared_ptr<Entry>>>();
    Id next_id_ = 1;
};

}  // namespace engine
