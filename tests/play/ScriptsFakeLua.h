#pragma once
// A script host that records what the play screen sends it and answers what the test tells it,
// in place of a Lua state.

#include "scripting/ZardleLua.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FakeLua : public ZardleLua {
public:
    // Every host of one test writes "name:event" into the same log, in call order.
    FakeLua(const std::string& name, std::shared_ptr<std::vector<std::string>> log)
        : ZardleLua(name, NoScript{}), log(std::move(log)) {
        closed = false;
    }

    Dynamic call(const std::string& event, const std::vector<Dynamic>& args) override {
        if (closed) return Dynamic(Function_Continue);
        log->push_back(scriptName + ":" + event);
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

    std::shared_ptr<std::vector<std::string>> log;
    std::function<Dynamic(const std::string&)> answer;
    std::vector<Dynamic> lastArgs;
    std::map<std::string, Dynamic> globals;
    int stops = 0;
};
