/*
 * Routes text to SDL's clipboard while its video subsystem is up, else to a process-local
 * optional; the choice is made afresh on each call.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

namespace {
std::optional<std::string>& localClipboard() {
    static std::optional<std::string> text;
    return text;
}
bool haveVideo() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
} // namespace

std::optional<std::string> Clipboard::getText() {
    if (!haveVideo()) return localClipboard();
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    // SDL allocated this text, so it is copied before SDL_free releases it.
    std::string out = text;
    SDL_free(text);
    return out;
}

bool Clipboard::setText(const std::string& text) {
    if (!haveVideo()) {
        localClipboard() = text;
        return true;
    }
    return SDL_SetClipboardText(text.c_str()) == 0;
}

void Clipboard::resetLocal() {
    localClipboard().reset();
}
