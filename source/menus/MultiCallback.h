#pragma once
// A countdown of named callbacks: each callback handed out by add() fires once, and the final
// callback runs when the last one has fired. With a log id it logs every firing.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MultiCallback {
public:
    explicit MultiCallback(std::function<void()> callback, std::optional<std::string> logId = std::nullopt);

    // A new callback under the id "<number handed out so far>:<id>". Running it a second time only
    // logs "already fired"; running it after the countdown is gone does nothing.
    std::function<void()> add(const std::string& id = "untitled");
    std::vector<std::string> getFired() const { return state->fired; }
    std::vector<std::string> getUnfired() const;
    // Callbacks handed out so far, and those not fired yet.
    int length() const { return state->length; }
    int numRemaining() const { return state->numRemaining; }

private:
    // Shared with the handed-out callbacks, which hold it weakly: a load finishing after its screen
    // went away finds nothing to count.
    struct State {
        std::function<void()> callback;
        std::optional<std::string> logId;
        int length = 0;
        int numRemaining = 0;
        std::map<std::string, bool> unfired;
        std::vector<std::string> fired;
        void log(const std::string& line) const;
    };
    std::shared_ptr<State> state;
};
