/*
 * Tracks connected pads in slots and routes device events to them. deviceAdded() ties a device key
 * to a slot, buttonEvent() and axisEvent() find the pad by that key and store raw values, and
 * update() then turns those into button states. A pad's id is its slot index. The keys in
 * keyToSlot always point at occupied slots, which lets byDeviceKey() index without a bounds check.
 */
#include "input/FlxGamepadManager.h"

#include "util/Trace.h"

#include <algorithm>

static FlxGamepadManager gamepadsInstance;
FlxGamepadManager& FlxG::gamepads = gamepadsInstance;

int FlxGamepadManager::numActiveGamepads() const {
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](const auto& p) { return p != nullptr; }));
}

Ref<FlxGamepad> FlxGamepadManager::getByID(int id) const {
    if (id < 0 || id >= static_cast<int>(slots.size())) return nullptr;
    return slots[id];
}

Ref<FlxGamepad> FlxGamepadManager::getFirstActiveGamepad() const {
    // Slots are searched in order, so the lowest slot wins when several pads have input.
    for (const auto& pad : slots)
        if (pad && pad->anyInput()) return pad;
    return nullptr;
}

int FlxGamepadManager::getFirstActiveGamepadID() const {
    auto pad = getFirstActiveGamepad();
    return pad ? pad->id : -1;
}

std::vector<Ref<FlxGamepad>> FlxGamepadManager::getActiveGamepads() const {
    std::vector<Ref<FlxGamepad>> out;
    for (const auto& pad : slots)
        if (pad) out.push_back(pad);
    return out;
}

bool FlxGamepadManager::anyPressed(int inputID) const {
    return std::any_of(slots.begin(), slots.end(), [&](const auto& p) { return p && p->pressed(inputID); });
}
bool FlxGamepadManager::anyJustPressed(int inputID) const {
    return std::any_of(slots.begin(), slots.end(),
                       [&](const auto& p) { return p && p->justPressed(inputID); });
}
bool FlxGamepadManager::anyJustReleased(int inputID) const {
    return std::any_of(slots.begin(), slots.end(),
                       [&](const auto& p) { return p && p->justReleased(inputID); });
}
bool FlxGamepadManager::anyButton() const {
    return anyPressed(FlxGamepadInputID::ANY);
}
bool FlxGamepadManager::anyInput() const {
    return std::any_of(slots.begin(), slots.end(), [](const auto& p) { return p && p->anyInput(); });
}

int FlxGamepadManager::addConnectListener(PadListener listener) {
    // One counter serves both listener lists, so removeListener() needs only the id.
    int id = nextListenerId++;
    connectListeners.emplace_back(id, std::move(listener));
    return id;
}

int FlxGamepadManager::addDisconnectListener(PadListener listener) {
    int id = nextListenerId++;
    disconnectListeners.emplace_back(id, std::move(listener));
    return id;
}

void FlxGamepadManager::removeListener(int id) {
    std::erase_if(connectListeners, [id](const auto& e) { return e.first == id; });
    std::erase_if(disconnectListeners, [id](const auto& e) { return e.first == id; });
}

int FlxGamepadManager::deviceAdded(int deviceKey, const std::string& name) {
    // A device announced twice keeps its pad and slot, and the listeners are not called again.
    if (auto it = keyToSlot.find(deviceKey); it != keyToSlot.end()) return it->second;
    // Takes the first hole, or the size of the list if there is none: with pads in slots 0 and 2
    // the new one gets 1, with 0 and 1 filled it is appended as 2.
    int slot = 0;
    while (slot < static_cast<int>(slots.size()) && slots[slot]) ++slot;
    auto pad = make<FlxGamepad>(slot, name);
    // Copied at connection, so a later change of globalDeadZone affects only pads connected after
    // it.
    pad->deadZone = globalDeadZone;
    if (slot == static_cast<int>(slots.size()))
        slots.push_back(pad);
    else
        slots[slot] = pad;
    keyToSlot[deviceKey] = slot;
    lastActivePad = pad;
    // Set only when no first pad is live. When that pad disconnects, the ones already connected do
    // not move up; the next to connect takes the place.
    if (!firstActivePad.lock()) firstActivePad = pad;
    trace("Gamepad connected: " + name + " (id " + std::to_string(slot) + ")");
    // The pad is already in its slot, so a listener can look it up. Calling from a copy lets
    // listeners add or remove listeners.
    auto listeners = connectListeners;
    for (auto& [id, fn] : listeners)
        if (fn) fn(*pad);
    return slot;
}

void FlxGamepadManager::deviceRemoved(int deviceKey) {
    auto it = keyToSlot.find(deviceKey);
    if (it == keyToSlot.end()) return;
    int slot = it->second;
    keyToSlot.erase(it);
    // This reference keeps the pad alive for the disconnect listeners after its slot is emptied.
    Ref<FlxGamepad> pad = slots[slot];
    slots[slot] = nullptr;
    // Trailing holes are trimmed so getByID beyond the last pad stays null either way.
    while (!slots.empty() && !slots.back()) slots.pop_back();
    if (!pad) return;
    pad->connected = false;
    // Reset explicitly, because other holders may keep the pad alive and the weak reference would
    // then still resolve.
    if (lastActivePad.lock() == pad) lastActivePad.reset();
    if (firstActivePad.lock() == pad) firstActivePad.reset();
    auto listeners = disconnectListeners;
    for (auto& [id, fn] : listeners)
        if (fn) fn(*pad);
}

Ref<FlxGamepad> FlxGamepadManager::byDeviceKey(int deviceKey) const {
    auto it = keyToSlot.find(deviceKey);
    return it == keyToSlot.end() ? nullptr : slots[it->second];
}

void FlxGamepadManager::buttonEvent(int deviceKey, int inputID, bool down) {
    if (auto pad = byDeviceKey(deviceKey)) pad->setButtonRaw(inputID, down);
}

void FlxGamepadManager::axisEvent(int deviceKey, FlxGamepad::Axis axis, double value) {
    if (auto pad = byDeviceKey(deviceKey)) pad->setAxisRaw(axis, value);
}

void FlxGamepadManager::update(double) {
    // While disabled, events still change the raw values but button states stand still; the next
    // enabled update works from the latest raw values.
    if (!enabled) return;
    for (const auto& pad : slots)
        if (pad) pad->update();
}

void FlxGamepadManager::reset() {
    for (const auto& pad : slots)
        if (pad) pad->reset();
}

// Pads are dropped without calling the disconnect listeners or marking them disconnected, and the
// listeners stay registered.
void FlxGamepadManager::clear() {
    slots.clear();
    keyToSlot.clear();
    lastActivePad.reset();
    firstActivePad.reset();
}
