#pragma once
// A script host that records what the play screen sends it and answers what the test tells it,
// in place of a Lua state.

#include "scripting/ZardleLua.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class FakeLua : public ZardleLua {
public:
    struct Call {
        std::string event;
        std::vector<Dynamic> args;
    };

    // Every host of one test may write "name:event" into one shared log, in call order.
    explicit FakeLua(const std::string& name, std::shared_ptr<std::vector<std::string>> log =
                                                  std::make_shared<std::vector<std::string>>())
        : ZardleLua(name, NoScript{}), log(std::move(log)) {
        closed = false;
    }

    Dynamic call(const std::string& event, const std::vector<Dynamic>& args) override {
        if (closed) return Dynamic(Function_Continue);
        log->push_back(scriptName + ":" + event);
        calls.push_back({event, args});
        lastArgs = args;
        return answer ? answer(event) : Dynamic(Function_Continue);
    }
    void set(const std::string& name, const Dynamic& value) override {
        if (closed) return;
        globals[name] = value;
        log->push_back(scriptName + "=" + name);
    }
    void stop() override {
        ++stops;
        closed = true;
    }

    // "event<sep>arg<sep>arg…" for every call heard, or for those of the events in `only`.
    std::vector<std::string> callLines(const std::string& sep, const std::set<std::string>& only = {}) const {
        std::vector<std::string> lines;
        for (const Call& c : calls) {
            if (!only.empty() && !only.count(c.event)) continue;
            std::string line = c.event;
            for (const Dynamic& a : c.args) line += sep + a.toString();
            lines.push_back(line);
        }
        return lines;
    }

    std::shared_ptr<std::vector<std::string>> log;
    std::function<Dynamic(const std::string&)> answer;
    std::vector<Call> calls;
    std::vector<Dynamic> lastArgs;
    std::map<std::string, Dynamic> globals;
    int stops = 0;
};
