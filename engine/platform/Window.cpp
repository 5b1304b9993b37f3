#include "platform/Window.h"

#include "platform/CommandLine.h"
#include "platform/SdlInput.h"
#include "util/Trace.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace {

const char* backendName(Backend b) {
    switch (b) {
    case Backend::Windowed:
        return "window";
    case Backend::HeadlessGL:
        return "headless (offscreen GL)";
    case Backend::HeadlessNoGL:
        return "headless (no GL)";
    default:
        return "none";
    }
}

} // namespace

Backend Window::requestedBackend() {
    if (CommandLine::has("--headless-gl")) return Backend::HeadlessGL;
    if (CommandLine::has("--headless")) return Backend::HeadlessNoGL;
    if (const char* env = std::getenv("VELMORA_HEADLESS")) {
        if (std::strcmp(env, "gl") == 0) return Backend::HeadlessGL;
        if (*env && std::strcmp(env, "0") != 0) return Backend::HeadlessNoGL;
    }
    return Backend::Auto;
}

Window& Window::instance() {
    static Window window;
    return window;
}

bool Window::open(Backend wanted, int width, int height, const std::string& title) {
    close();
    width_ = width > 0 ? width : DEFAULT_WIDTH;
    height_ = height > 0 ? height : DEFAULT_HEIGHT;
    title_ = title;
    Backend order[3] = {Backend::Windowed, Backend::HeadlessGL, Backend::HeadlessNoGL};
    int first = 0;
    if (wanted == Backend::HeadlessGL) first = 1;
    if (wanted == Backend::HeadlessNoGL) first = 2;
    for (int i = first; i < 3; ++i) {
        if (tryOpen(order[i])) {
            if (wanted != Backend::Auto && order[i] != wanted)
                trace("Window: could not start the " + std::string(backendName(wanted)) +
                      " backend, running " + backendName(order[i]));
            return true;
        }
    }
    return false;
}

bool Window::tryOpen(Backend kind) {
    if (kind == Backend::HeadlessNoGL) {
        backend_ = kind;
        return true;
    }
    if (kind == Backend::HeadlessGL)
        SDL_SetHintWithPriority("SDL_VIDEODRIVER", "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (kind == Backend::HeadlessGL) SDL_ResetHint("SDL_VIDEODRIVER");
        return false;
    }
    videoInited = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    bool dummy = driver && std::strcmp(driver, "dummy") == 0;
    // A window asked for on the offscreen driver is headless in fact; the dummy driver has no GL.
    if (dummy || (kind == Backend::Windowed && offscreen)) {
        close();
        return false;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (kind == Backend::HeadlessGL) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* win = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                                       height_, flags);
    if (!win) {
        close();
        return false;
    }
    sdlWindow = win;
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx) {
        trace("Window: no OpenGL 3.3 core context: " + std::string(SDL_GetError()));
        close();
        return false;
    }
    glContext = ctx;
    SDL_GL_MakeCurrent(win, ctx);
    SDL_GL_SetSwapInterval(0);
    backend_ = kind;
    if (kind == Backend::Windowed) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) SdlInput::openConnectedControllers();
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(win, &w, &h);
        if (w > 0 && h > 0) {
            width_ = w;
            height_ = h;
        }
    }
    // Start black rather than with whatever the buffer held.
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    SDL_GL_SwapWindow(win);
    return true;
}

void Window::close() {
    if (glContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext));
    glContext = nullptr;
    if (sdlWindow) SDL_DestroyWindow(static_cast<SDL_Window*>(sdlWindow));
    sdlWindow = nullptr;
    if (videoInited) {
        if (backend_ == Backend::Windowed) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint("SDL_VIDEODRIVER");
    }
    videoInited = false;
    backend_ = Backend::Auto;
}

void Window::setTitle(const std::string& title) {
    title_ = title;
    if (sdlWindow) SDL_SetWindowTitle(static_cast<SDL_Window*>(sdlWindow), title.c_str());
}

void Window::setFullscreen(bool on) {
    if (backend_ != Backend::Windowed || !sdlWindow) return;
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(sdlWindow), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::pumpEvents() {
    if (!videoInited) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            if (onQuit) onQuit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                if (onQuit) onQuit();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (onFocusLost) onFocusLost();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (onFocusGained) onFocusGained();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                int w = e.window.data1, h = e.window.data2;
                if (sdlWindow) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(sdlWindow), &w, &h);
                if (w > 0 && h > 0 && (w != width_ || h != height_)) {
                    width_ = w;
                    height_ = h;
                    if (onResize) onResize(w, h);
                }
                break;
            }
            default:
                break;
            }
            break;
        default:
            // Keys, text, mouse and controllers go to the input layer.
            SdlInput::handleEvent(e);
            break;
        }
    }
}

void Window::setViewport(double offsetX, double offsetY, double scaleX, double scaleY) {
    SdlInput::setViewport(offsetX, offsetY, scaleX, scaleY);
}

void Window::swapBuffers() {
    if (backend_ == Backend::Windowed && sdlWindow) SDL_GL_SwapWindow(static_cast<SDL_Window*>(sdlWindow));
}
