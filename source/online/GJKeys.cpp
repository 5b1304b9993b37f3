/*
 * Reads both values from Settings at each call, keeping no copy.
 */
#include "online/GJKeys.h"

#include "app/Settings.h"

#include "util/Std.h"

int GJKeys::id() {
    return Std::parseInt(Settings::gamejoltGameId()).value_or(0);
}

std::string GJKeys::key() {
    return Settings::gamejoltPrivateKey();
}
