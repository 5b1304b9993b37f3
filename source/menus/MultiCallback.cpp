/*
 * Counts down handed-out callbacks and runs the final one when none remain.
 */
#include "menus/MultiCallback.h"

#include "util/Trace.h"

MultiCallback::MultiCallback(std::function<void()> callback, std::optional<std::string> logId)
    : state(std::make_shared<State>()) {
    state->callback = std::move(callback);
    state->logId = std::move(logId);
}

std::function<void()> MultiCallback::add(const std::string& id) {
    // The running number keeps equal ids apart: adding "song" twice gives "0:song" and "1:song".
    const std::string key = std::to_string(state->length) + ":" + id;
    ++state->length;
    ++state->numRemaining;
    state->unfired[key] = true;
    std::weak_ptr<State> weak = state;
    return [weak, key] {
        // The lock keeps the state alive until this call ends, even if the final callback destroys
        // the MultiCallback.
        const std::shared_ptr<State> s = weak.lock();
        if (!s) return;
        // Erasing the key doubles as the fired-once test, so a repeat cannot lower the count
        // again.
        if (s->unfired.erase(key) == 0) {
            s->log("already fired " + key);
            return;
        }
        s->fired.push_back(key);
        --s->numRemaining;
        s->log("fired " + key + ", " + std::to_string(s->numRemaining) + " remaining");
        if (s->numRemaining == 0) {
            s->log("all callbacks fired");
            if (s->callback) s->callback();
        }
    };
}

std::vector<std::string> MultiCallback::getUnfired() const {
    std::vector<std::string> ids;
    for (const auto& [id, pending] : state->unfired) ids.push_back(id);
    return ids;
}

void MultiCallback::State::log(const std::string& line) const {
    if (logId) trace(*logId + ": " + line);
}
