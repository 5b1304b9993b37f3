#pragma once
// The Languages page: the language of the cutscene texts. Leaving any option page writes it to the
// save key "idioma", and the title screen reads that key back at start.

#include "menus/BaseOptionsMenu.h"

class LanguageSubState : public BaseOptionsMenu {
public:
    LanguageSubState();
    std::string_view className() const override { return "LanguageSubState"; }

    // The stored form of a language: "english", "espanol" or "portugues" ("english" for anything else).
    static std::string saveValue(const std::string& idioma);
    // Sets ClientPrefs::idioma from the save key; a missing or unknown value leaves "English".
    static void loadSavedLanguage();
};
