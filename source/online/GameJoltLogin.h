#pragma once
// The Game Jolt login screen, reached with G from the main menu. Signed out it shows the name and
// (masked) token form with "Login", "Find Your Token" and "Not Right Now"; signed in, the user's name
// with "Log Out & Restart" and "Continue". A sign-in answer brings up a new instance with the view
// that fits. Escape goes to the title screen.

#include "app/MusicBeatSubstate.h"

#include <functional>
#include <string>
#include <vector>

class FlxButton;
class FlxSprite;
class FlxText;
class FlxUIInputText;
template <typename T>
class FlxTypedGroup;

class GameJoltLogin : public MusicBeatSubstate {
public:
    static Ref<FlxSprite> charBop;
    // Trophy setting of leaving the screen by its cancel button.
    static constexpr const char* trophyLoginLeave = "GAMEJOLT_TROPHY_LOGIN_LEAVE";
    // The placeholder argument of the restarted copy (nothing reads it).
    static constexpr const char* RESTART_ARGUMENT = "--restarted";
    static constexpr int RESTART_EXIT_CODE = 1337;

    // Starts the new copy (argv, working folder; a process id or -1) and ends this one; tests replace
    // both.
    static std::function<int(const std::vector<std::string>&, const std::string&)> startProcess;
    static std::function<void(int)> exitProcess;
    static void resetHooks();

    Ref<FlxSprite> bg;
    Ref<FlxTypedGroup<FlxText>> loginTexts;
    Ref<FlxTypedGroup<FlxUIInputText>> loginBoxes;
    Ref<FlxTypedGroup<FlxButton>> loginButtons;
    Ref<FlxText> usernameText, tokenText;
    Ref<FlxUIInputText> usernameBox, tokenBox;
    Ref<FlxButton> signInBox, helpBox, logOutBox, cancelBox;
    Ref<FlxText> achivementtxt;
    Ref<FlxText> username;
    int baseX = -320;

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;
    std::string_view className() const override { return "GameJoltLogin"; }

    static void openLink(const std::string& link);
    // Starts a new copy of the program and exits with 1337; a copy that does not start is reported
    // ("Failed to restart") and this one runs on.
    static void restart();

private:
    void leave();
    bool leaving = false;
};
