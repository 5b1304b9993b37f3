#pragma once
// The online trophy service as the play screen sees it. The client itself (login, sessions, the web
// API) is not built yet: a trophy request is only traced.

#include <string>

class GameJoltAPI {
public:
    // Starts the client. Nothing is sent yet: the call is only traced.
    static void connect();
    // Signs the remembered user in. Nothing is sent yet: the call is traced without the token, which
    // is a secret.
    static void authDaUser(const std::string& userName, const std::string& token);
    // Asks for a trophy to be recorded for the logged-in user.
    static void getTrophy(int trophyID);
    // Requests the trophy whose id is the named setting; an empty or non-numeric setting switches
    // that trophy off quietly.
    static void getTrophyFromSetting(const char* settingName);
};
