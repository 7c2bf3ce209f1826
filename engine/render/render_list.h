#pragma once
// The renderer's lists of switched-on components (cameras, lights, renderers, particle
// systems, projectors, animation players). Components add themselves when switched on and
// remove themselves when switched off; removal only empties the slot, so a list may change
// while it is being walked (an animation event switching things on and off).

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T>
class RenderList {
public:
    /// Appends `item` (once).
    void add(T* item) {
        if (index_.contains(item)) return;
        index_.emplace(item, items_.size());
        items_.push_back(item);
    }
    /// Empties the slot of `item`; the list closes up at the next compact().
    void remove(T* item) {
        auto it = index_.find(item);
        if (it == index_.end()) return;
        items_[it->second] = nullptr;
        index_.erase(it);
        holes_ = true;
    }
    bool contains(const T* item) const { return index_.contains(const_cast<T*>(item)); }
    /// Visits the entries in the order they were added; entries added during the walk are
    /// visited too, entries removed during it are not.
    template <class F>
    void for_each(F&& f) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (T* item = items_[i]) f(*item);
    }
    /// The live entries in order.
    std::vector<T*> items() const {
        std::vector<T*> out;
        for (T* item : items_)
            if (item) out.push_back(item);
        return out;
    }
    std::size_t size() const { return index_.size(); }
    /// Closes up the emptied slots; never call it during a walk.
    void compact() {
        if (!holes_) return;
        std::vector<T*> kept;
        kept.reserve(index_.size());
        for (T* item : items_)
            if (item) {
                index_[item] = kept.size();
                kept.push_back(item);
            }
        items_ = std::move(kept);
        holes_ = false;
    }

private:
    std::vector<T*> items_;
    std::unordered_map<T*, std::size_t> index_;
    bool holes_ = false;
};

}  // namespace engine
