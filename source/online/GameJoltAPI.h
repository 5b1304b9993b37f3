#pragma once
// The game's face towards Game Jolt: configures the client from the settings, signs the player in
// (remembering the login, the token kept protected in the save) and out, keeps one session pinged
// every 20 s, and awards trophies while signed in. With the settings left empty nothing is sent.

#include <optional>
#include <string>

class GameJoltAPI {
public:
    // True from a successful sign-in until the log-out.
    static bool userLogin;

    // Configures the client with GJKeys; a second call changes nothing.
    static void connect();
    // Signs in with a name and a token (plain, or in the protected form the save keeps). Missing
    // values leave the choice to the client (the quick-play arguments, or nothing). loginArg: the
    // login screen asked, so the answer brings up a new login screen.
    static void authDaUser(std::optional<std::string> userName, std::optional<std::string> token,
                           bool loginArg = false);
    // Closes the session, forgets the saved login and restarts the program.
    static void deAuthDaUser();
    static void startSession();
    static void pingSession();
    static void closeSession();
    // Records a trophy for the signed-in user; dropped while signed out.
    static void getTrophy(int trophyID);
    // getTrophy with the id the named setting holds; an empty or non-numeric setting switches that
    // trophy off quietly.
    static void getTrophyFromSetting(const char* settingName);
    static bool getStatus();
    static std::string getUserInfo(bool username = true);

    // The protected form of a token for the save, and back (none for a protected value that does
    // not decrypt).
    static std::optional<std::string> protectToken(const std::string& token);
    static std::optional<std::string> unprotectToken(const std::string& stored);

    // Puts the facade and its client back as a fresh program has them.
    static void reset();
};
