/*
 * Offers the cutscene language as a string option and converts between the name shown and the
 * lower-case form kept in the save. Both directions walk LANGUAGES, and saveValue compares
 * exactly, so the names listed in the constructor must match the table's first column.
 */
#include "menus/LanguageSubState.h"

#include "content/ClientPrefs.h"

#include "core/FlxG.h"
#include "save/FlxSave.h"

#include <array>
#include <utility>

namespace {
// Shown name and stored name of each language.
const std::array<std::pair<const char*, const char*>, 3> LANGUAGES = {
    {{"English", "english"}, {"Espanol", "espanol"}, {"Portugues", "portugues"}}};
} // namespace

LanguageSubState::LanguageSubState() {
    title = "Languages";
    rpcTitle = "Language Settings Menu";
    addOption(std::make_shared<Option>("Language:", "What should the language be for the cutscenes?",
                                       "idioma", "string", "English",
                                       std::vector<std::string>{"English", "Espanol", "Portugues"}));
    buildPage();
}

std::string LanguageSubState::saveValue(const std::string& idioma) {
    for (const auto& [shown, stored] : LANGUAGES)
        if (idioma == shown) return stored;
    return "english";
}

void LanguageSubState::loadSavedLanguage() {
    // The default is set first so that the early return and an unmatched value both leave a valid
    // name; a stored "espanol" then replaces it with "Espanol".
    ClientPrefs::idioma = "English";
    const Dynamic* stored = FlxG::save.data.isObject() ? FlxG::save.data.find("idioma") : nullptr;
    if (!stored || !stored->isString()) return;
    for (const auto& [shown, key] : LANGUAGES)
        if (*stored->stringPtr() == key) ClientPrefs::idioma = shown;
}
