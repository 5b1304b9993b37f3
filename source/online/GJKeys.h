#pragma once
// The game's identity on Game Jolt, from the settings (never built in): the game id (0 when empty
// or not a number: not configured) and the private key that signs requests (a secret).

#include <string>

class GJKeys {
public:
    static int id();
    static std::string key();
};
