// The play screen's set-up: from the song request to the first frame, with the HUD, the characters
// and the intro.
#include "PlayState.h"

void PlayState::destroy() {
    // Nothing may reach a screen that is gone.
    if (instance == this) instance = nullptr;
    MusicBeatState::destroy();
}

void PlayState::addCharacterToList(const std::string& newCharacter, int type) {
    for (const auto& [name, slot] : requestedCharacters)
        if (name == newCharacter && slot == type) return;
    requestedCharacters.emplace_back(newCharacter, type);
}
void PlayState::create() {
    MusicBeatState::create();
}

void PlayState::startCharacterPos(const Ref<Character>&, bool) {}

void PlayState::startCharacterLua(const std::string&) {}

void PlayState::reloadHealthBarColors() {}

void PlayState::schoolIntro(const Ref<DialogueBox>&) {}

void PlayState::startVideo(const std::string&) {}

void PlayState::startDialogue(const Dynamic&, const std::string&) {}
