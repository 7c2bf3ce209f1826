#pragma once
// How many objects of a kind are alive, for leak checks over long runs: a member of this type
// counts its owner in (made or copied) and out (destroyed). Moves count as copies, since the
// moved-from owner still lives until it is destroyed.

#include <atomic>

namespace engine {

template <class T>
class LiveCount {
public:
    LiveCount() noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
    LiveCount(const LiveCount&) noexcept : LiveCount() {}
    LiveCount& operator=(const LiveCount&) noexcept { return *this; }
    ~LiveCount() { count_.fetch_sub(1, std::memory_order_relaxed); }

    /// Objects alive now.
    static long live() { return count_.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<long> count_{0};
};

}  // namespace engine
