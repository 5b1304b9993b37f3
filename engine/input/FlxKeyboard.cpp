/*
 * Keeps one aged state per key code and passes raw events on to registered listeners. An OS event
 * first changes the key's state and then reaches the listeners, while update() ages the states
 * once per step and the queries read them in between. Only codes marked in known take part, and
 * the constructor fills that table once from the key names. Turning enabled off stops OS events
 * and queries, but ageing and the step count go on.
 */
#include "input/FlxKeyboard.h"

#include <algorithm>

static FlxKeyboard keyboardInstance;
FlxKeyboard& FlxG::keys = keyboardInstance;

FlxKeyboard::FlxKeyboard() {
    for (const auto& [code, name] : FlxKey::toStringMap()) {
        // Named codes outside the array, such as negative ones, get no slot; skipping them keeps
        // both index writes in bounds.
        if (code < 0 || code > FlxKey::MAX_CODE) continue;
        known[code] = true;
        keys[code].ID = code;
    }
}

FlxInput* FlxKeyboard::keyAt(int key) {
    if (key < 0 || key > FlxKey::MAX_CODE || !known[key]) return nullptr;
    return &keys[key];
}

const FlxInput* FlxKeyboard::getKey(int key) const {
    if (key < 0 || key > FlxKey::MAX_CODE || !known[key]) return nullptr;
    return &keys[key];
}

bool FlxKeyboard::checkStatus(int key, FlxInputState state) const {
    if (!enabled) return false;
    if (key == FlxKey::ANY) {
        for (int code = 0; code <= FlxKey::MAX_CODE; ++code)
            if (known[code] && keys[code].hasState(state)) return true;
        return false;
    }
    // NONE (and any code without a key) never matches.
    const FlxInput* input = getKey(key);
    return input && input->hasState(state);
}

bool FlxKeyboard::anyCheck(const std::vector<int>& list, FlxInputState state) const {
    // An empty list gives false, and ANY works as a list entry because each one goes through
    // checkStatus.
    return std::any_of(list.begin(), list.end(), [&](int key) { return checkStatus(key, state); });
}

int FlxKeyboard::firstWith(FlxInputState state) const {
    if (!enabled) return -1;
    for (int code = 0; code <= FlxKey::MAX_CODE; ++code)
        if (known[code] && keys[code].hasState(state)) return code;
    return -1;
}

void FlxKeyboard::update(double) {
    ++steps;
    for (int code = 0; code <= FlxKey::MAX_CODE; ++code)
        if (known[code]) keys[code].update();
}

void FlxKeyboard::reset() {
    // Releasing instead of clearing turns a held key into JUST_RELEASED, so game code still sees
    // the press end; a key already up goes to plain RELEASED.
    for (int code = 0; code <= FlxKey::MAX_CODE; ++code)
        if (known[code]) keys[code].release();
}

namespace {

template <typename Fn>
int addTo(std::vector<std::pair<int, Fn>>& list, int& nextId, Fn fn) {
    // The three lists share one counter, so an id belongs to one listener, and passing it to
    // another list's remove call does nothing.
    int id = nextId++;
    list.emplace_back(id, std::move(fn));
    return id;
}

template <typename Fn>
void removeFrom(std::vector<std::pair<int, Fn>>& list, int id) {
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

// Listeners may add or remove listeners while running: walk a snapshot and skip those removed since.
template <typename Fn, typename... Args>
void runAll(const std::vector<std::pair<int, Fn>>& list, const Args&... args) {
    // The copy also keeps a callable alive while it removes itself. A listener added during the
    // run is not in the copy and first hears the next event.
    auto snapshot = list;
    for (const auto& [id, fn] : snapshot) {
        bool stillThere =
            std::any_of(list.begin(), list.end(), [&, id = id](const auto& e) { return e.first == id; });
        if (stillThere && fn) fn(args...);
    }
}

} // namespace

int FlxKeyboard::addKeyDownListener(KeyListener listener) {
    return addTo(downListeners, nextListenerId, std::move(listener));
}
int FlxKeyboard::addKeyUpListener(KeyListener listener) {
    return addTo(upListeners, nextListenerId, std::move(listener));
}
void FlxKeyboard::removeKeyDownListener(int id) {
    removeFrom(downListeners, id);
}
void FlxKeyboard::removeKeyUpListener(int id) {
    removeFrom(upListeners, id);
}
int FlxKeyboard::addTextListener(TextListener listener) {
    return addTo(textListeners, nextListenerId, std::move(listener));
}
void FlxKeyboard::removeTextListener(int id) {
    removeFrom(textListeners, id);
}

void FlxKeyboard::dispatch(const FlxKeyEvent& event) {
    if (event.type == FlxKeyEvent::Type::KEY_DOWN)
        runAll(downListeners, event);
    else
        runAll(upListeners, event);
}

namespace {

FlxKeyEvent keyEvent(FlxKeyEvent::Type type, int keyCode, std::uint32_t charCode, bool repeat, bool shift,
                     bool ctrl, bool alt) {
    return {.type = type,
            .keyCode = keyCode,
            .charCode = charCode,
            .repeat = repeat,
            .shiftKey = shift,
            .ctrlKey = ctrl,
            .altKey = alt};
}

} // namespace

void FlxKeyboard::onKeyDown(int keyCode, bool repeat, std::uint32_t charCode, bool shift, bool ctrl,
                            bool alt) {
    if (!enabled) return;
    // An auto-repeat of a held key changes nothing in the state; a repeat arriving for a key the
    // state sees released (after a reset) is not a new press either.
    if (!repeat)
        if (FlxInput* key = keyAt(keyCode)) key->press();
    // Runs for repeats and for codes without a key as well, so listeners also hear events that
    // left the state untouched.
    dispatch(keyEvent(FlxKeyEvent::Type::KEY_DOWN, keyCode, charCode, repeat, shift, ctrl, alt));
}

void FlxKeyboard::onKeyUp(int keyCode, std::uint32_t charCode, bool shift, bool ctrl, bool alt) {
    if (!enabled) return;
    // A key-up for a key already up cannot produce a new justReleased, but the listeners are told
    // all the same.
    if (FlxInput* key = keyAt(keyCode)) key->release();
    dispatch(keyEvent(FlxKeyEvent::Type::KEY_UP, keyCode, charCode, false, shift, ctrl, alt));
}

void FlxKeyboard::onTextInput(const std::string& utf8) {
    if (!enabled) return;
    runAll(textListeners, utf8);
}
