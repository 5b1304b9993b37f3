#pragma once
// SDL events → the engine's input devices. The event pump hands every key, text, mouse and
// controller event to handleEvent; nothing else in the engine sees SDL input.

#include <SDL.h>
#include <cstdint>

class SdlInput {
public:
    // Returns true when the event was an input event that was consumed.
    static bool handleEvent(const SDL_Event& event);

    // Engine key code for an SDL key (scancode used for the keypad and keys with no character), or -1.
    static int toFlxKey(SDL_Keycode keycode, SDL_Scancode scancode);
    // The SDL scancode of an engine key code (SDL_SCANCODE_UNKNOWN for none).
    static SDL_Scancode toSdlScancode(int flxKey);
    // Engine pad id of a controller button, or -1.
    static int toFlxButton(SDL_GameControllerButton button);

    // Window pixels → game pixels: game = (window − offset) / scale. Without this call the renderer's
    // letterbox and scale are used, which is what a window normally wants.
    static void setViewport(double offsetX, double offsetY, double scaleX, double scaleY);
    // Back to the renderer's letterbox.
    static void useRendererViewport();

    // Opens the controllers already connected (the added events also open them).
    static void openConnectedControllers();
};
