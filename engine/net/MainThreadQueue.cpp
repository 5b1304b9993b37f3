/*
 * Hands tasks from other threads to the main thread: a mutex guards the list, and each pump takes
 * one batch.
 */
#include "net/MainThreadQueue.h"

MainThreadQueue& MainThreadQueue::shared() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex);
    tasks.push_back(std::move(task));
}

int MainThreadQueue::pump() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        // Tasks run after the lock is released, so one may call post() without deadlock; empty
        // ones are skipped but counted.
        batch.swap(tasks);
    }
    for (auto& task : batch)
        if (task) task();
    return static_cast<int>(batch.size());
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex);
    return tasks.size();
}

void MainThreadQueue::ensureRegistered() {
    if (registered) return;
    registered = true;
    FlxG::plugins.add(this);
}
