/*
 * Points an Option's reads and writes at the ClientPrefs::gameplaySettings map through two
 * callbacks, both keyed by the row's variable.
 */
#include "menus/GameplayOption.h"

#include "content/ClientPrefs.h"

GameplayOption::GameplayOption(const std::string& name, const std::string& variable, const std::string& type,
                               const Dynamic& defaultValue, const std::vector<std::string>& options)
    : Option(Store{[](const std::string& key) {
                       const Dynamic* value = ClientPrefs::gameplaySettings.find(key);
                       // A key that is not in the map reads as an empty Dynamic.
                       return value ? *value : Dynamic();
                   },
                   [](const std::string& key, const Dynamic& value) {
                       ClientPrefs::gameplaySettings.set(key, value);
                   }},
             name, "", variable, type, defaultValue, options) {}
