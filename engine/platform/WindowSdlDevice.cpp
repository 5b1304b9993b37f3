/*
 * Runs the engine's window on SDL with an OpenGL 3.3 core context, either visible or hidden on
 * SDL's offscreen driver. open acquires video, window, context and controllers step by step,
 * recording each one so that close can undo a partial start. After that, pumpEvents sorts SDL's
 * queue: quit and window events go to the given callbacks, the rest to SdlInput. width_ and
 * height_ start as the requested size and then follow the drawable size in pixels.
 */
#include "platform/WindowSdlDevice.h"

#include "platform/SdlInput.h"
#include "util/Trace.h"

#include <SDL.h>
#include <cstring>
#include <epoxy/gl.h>

WindowSdlDevice::~WindowSdlDevice() {
    close();
}

bool WindowSdlDevice::open(const WindowAttributes& attributes) {
    close();
    width_ = attributes.width;
    height_ = attributes.height;
    // Has to come before the video start, because SDL picks its driver then. Override priority
    // makes it win over an environment variable of the same name.
    if (offscreen) SDL_SetHintWithPriority("SDL_VIDEODRIVER", "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        trace("Window: no video: " + std::string(SDL_GetError()));
        if (offscreen) SDL_ResetHint("SDL_VIDEODRIVER");
        return false;
    }
    // Recorded before the driver is checked, so that the close() calls below also shut video down
    // again.
    videoInited = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool offscreenDriver = driver && std::strcmp(driver, "offscreen") == 0;
    bool dummy = driver && std::strcmp(driver, "dummy") == 0;
    // A window asked for on the offscreen driver is headless in fact; the dummy driver has no GL.
    if (dummy || (!offscreen && offscreenDriver)) {
        close();
        return false;
    }

    // SDL applies these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBuffer ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBuffer ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (attributes.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (attributes.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (attributes.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (attributes.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    // A hidden window drops the maximized, minimized and fullscreen requests.
    if (offscreen || attributes.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        if (attributes.maximized) flags |= SDL_WINDOW_MAXIMIZED;
        if (attributes.minimized) flags |= SDL_WINDOW_MINIMIZED;
        if (attributes.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    int x = attributes.x ? *attributes.x : int(SDL_WINDOWPOS_UNDEFINED);
    int y = attributes.y ? *attributes.y : int(SDL_WINDOWPOS_UNDEFINED);
    SDL_Window* win = SDL_CreateWindow(attributes.title.c_str(), x, y, width_, height_, flags);
    if (!win) {
        trace("Window: no window: " + std::string(SDL_GetError()));
        close();
        return false;
    }
    // Stored before the context is tried, so close() destroys the window if that fails.
    sdlWindow = win;
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx) {
        trace("Window: no OpenGL 3.3 core context: " + std::string(SDL_GetError()));
        close();
        return false;
    }
    glContext = ctx;
    SDL_GL_MakeCurrent(win, ctx);
    SDL_GL_SetSwapInterval(attributes.vsync ? 1 : 0);
    // Offscreen runs leave controllers out and keep the requested size. For a real window the
    // drawable may be larger than asked: 1280x720 at double density gives 2560x1440.
    if (!offscreen) {
        // A failure here does not fail open; the window then runs without controllers.
        controllersInited = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (controllersInited) SdlInput::openConnectedControllers();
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

// Releases in reverse order: the context before its window, and both before video. Each handle or
// flag is cleared afterwards, so open, its failure paths and the destructor can call this in any
// state.
void WindowSdlDevice::close() {
    if (glContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext));
    glContext = nullptr;
    if (sdlWindow) SDL_DestroyWindow(static_cast<SDL_Window*>(sdlWindow));
    sdlWindow = nullptr;
    if (controllersInited) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllersInited = false;
    if (videoInited) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Drops the forced offscreen driver, so a later device can get a normal one.
        SDL_ResetHint("SDL_VIDEODRIVER");
    }
    videoInited = false;
}

void WindowSdlDevice::setTitle(const std::string& title) {
    if (sdlWindow) SDL_SetWindowTitle(static_cast<SDL_Window*>(sdlWindow), title.c_str());
}

void WindowSdlDevice::setFullscreen(bool on) {
    if (offscreen || !sdlWindow) return;
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(sdlWindow), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void WindowSdlDevice::pumpEvents(const WindowEvents& events) {
    if (!videoInited) return;
    SDL_Event e;
    // Drains the whole queue in one call, and the callbacks run inside this loop.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            if (events.onQuit) events.onQuit();
            continue;
        }
        if (e.type != SDL_WINDOWEVENT) {
            // Keys, text, mouse and controllers go to the input layer.
            SdlInput::handleEvent(e);
            continue;
        }
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            // SDL normally also sends SDL_QUIT once the last window is closed, so onQuit may run
            // twice for one close.
            if (events.onQuit) events.onQuit();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (events.onFocusLost) events.onFocusLost();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (events.onFocusGained) events.onFocusGained();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = e.window.data1, h = e.window.data2;
            // The event carries window units, which the drawable size in pixels replaces.
            if (sdlWindow) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(sdlWindow), &w, &h);
            // A zero size or an unchanged one is not reported, so onResize sees only real,
            // positive changes.
            if (w > 0 && h > 0 && (w != width_ || h != height_)) {
                width_ = w;
                height_ = h;
                if (events.onResize) events.onResize(w, h);
            }
            break;
        }
        default:
            break;
        }
    }
}

void WindowSdlDevice::swapBuffers() {
    // Offscreen frames are not presented after the first swap in open.
    if (!offscreen && sdlWindow) SDL_GL_SwapWindow(static_cast<SDL_Window*>(sdlWindow));
}

void WindowSdlDevice::setViewport(double offsetX, double offsetY, double scaleX, double scaleY) {
    // The values live in SdlInput's file-wide state rather than in this device, so closing it does
    // not reset them.
    SdlInput::setViewport(offsetX, offsetY, scaleX, scaleY);
}
