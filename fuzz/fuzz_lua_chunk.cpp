// Any bytes as a script: loaded as the text of a script file, run as a chunk through a script's own
// load(), then the game's events sent to both states. No input may crash the host, and every call
// leaves the state's stack as it found it. Inputs that could loop for ever are passed over (compiled
// code runs no hooks, so nothing could stop them).
#include "scripting/LuaState.h"

#include "util/Trace.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void sendEvents(LuaState& state) {
    for (const char* event : {"onCreate", "onUpdate", "onBeatHit", "goodNoteHit", "onEvent", "onEndSong"}) {
        (void)state.call(event, {Dynamic(0.016), Dynamic(3), Dynamic("Hey!"), Dynamic(true),
                                 Dynamic::array({1, 2}), Dynamic::object({{"x", 1}})});
        if (state.stackHeight() != 0) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Trace::setSink([](const std::string&) {}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* endless : {"while", "repeat", "for", "goto", "rep", "load", "coroutine"})
        if (text.find(endless) != std::string::npos) return 0;

    std::string error;
    if (auto script = LuaState::loadText(text, "@fuzz.lua", error))
        sendEvents(*script);
    else if (error.empty())
        std::abort(); // the error box always has a message to show

    auto runner = LuaState::loadText("function onCreate() local f = load(chunk) if f then f() end end",
                                     "@runner.lua", error);
    if (!runner) std::abort();
    runner->set("chunk", Dynamic(text));
    sendEvents(*runner);
    return 0;
}
