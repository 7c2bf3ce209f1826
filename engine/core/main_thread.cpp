/*
 * Holds posted callbacks under a lock until drain() takes the whole queue and runs them, and keeps
 * an atomic pointer to the queue that post_to_main_thread() uses.
 */
#include "engine/core/main_thread.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<MainThreadQueue*> g_current{nullptr};
}

void MainThreadQueue::post(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(callback));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that callbacks run unlocked; one that posts would otherwise deadlock on
        // mutex_.
        batch.swap(queue_);
    }
    for (auto& callback : batch) callback();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

MainThreadQueue* MainThreadQueue::current() { return g_current.load(); }
void MainThreadQueue::set_current(MainThreadQueue* queue) { g_current.store(queue); }

void post_to_main_thread(std::function<void()> callback) {
    if (MainThreadQueue* q = MainThreadQueue::current()) q->post(std::move(callback));
}

}  // namespace engine
