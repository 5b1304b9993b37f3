#include "platform/FatalError.h"

#include "platform/Window.h"

#include <SDL.h>

#include <cstdio>

void FatalError::show(const std::string& title, const std::string& text) {
    Window& window = Window::instance();
    if (window.backend() == Backend::Windowed) {
        auto* parent = SDL_GL_GetCurrentWindow();
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), parent) == 0) return;
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
}
