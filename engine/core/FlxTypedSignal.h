#pragma once
// A list of callbacks taking arguments. Handlers added or removed while dispatching take effect on
// the next dispatch, so a handler may remove itself safely.

#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class FlxTypedSignal {
public:
    int add(std::function<void(Args...)> fn) {
        int id = nextId++;
        handlers.emplace_back(id, std::move(fn));
        return id;
    }
    void remove(int id) {
        for (auto it = handlers.begin(); it != handlers.end(); ++it)
            if (it->first == id) {
                handlers.erase(it);
                return;
            }
    }
    void dispatch(Args... args) {
        auto copy = handlers;
        for (auto& h : copy)
            if (h.second) h.second(args...);
    }
    void removeAll() { handlers.clear(); }
    bool empty() const { return handlers.empty(); }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> handlers;
    int nextId = 1;
};
