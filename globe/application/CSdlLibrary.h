#pragma once

#include <SDL.h>

#include <string>

// SDL's joystick and game-controller functions, looked up in the SDL library loaded at run
// time. Linked, SDL would bring its audio and display-server libraries into every start of
// the program, joystick or not; loaded here, it comes only when the joysticks are set up,
// after the first globe. Where the library or one of its functions is missing, Loaded() is
// false, every function is null and the program runs on without joysticks.
class CSdlLibrary
{
public:
    static constexpr const char *kFileName = "libSDL2-2.0.so.0";

    explicit CSdlLibrary(const std::string &fileName = kFileName);
    CSdlLibrary(const CSdlLibrary &) = delete;
    CSdlLibrary &operator=(const CSdlLibrary &) = delete;

    bool Loaded() const { return mLoaded; }
    // Why it did not load: the loader's message or the missing function.
    const std::string &Error() const { return mError; }

// The functions, each named as in SDL without its prefix: SDL_Init is Init.
#define VELMORA_SDL_FUNCTIONS(X)                                                                                       \
    X(SetHint)                                                                                                         \
    X(Init)                                                                                                            \
    X(WasInit)                                                                                                         \
    X(PollEvent)                                                                                                       \
    X(NumJoysticks)                                                                                                    \
    X(JoystickEventState)                                                                                              \
    X(JoystickOpen)                                                                                                    \
    X(JoystickNumAxes)                                                                                                 \
    X(JoystickNumButtons)                                                                                              \
    X(JoystickGetAxis)                                                                                                 \
    X(JoystickInstanceID)                                                                                              \
    X(JoystickUpdate)                                                                                                  \
    X(IsGameController)                                                                                                \
    X(GameControllerOpen)                                                                                              \
    X(GameControllerGetAxis)
#define VELMORA_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    VELMORA_SDL_FUNCTIONS(VELMORA_SDL_POINTER)
#undef VELMORA_SDL_POINTER

private:
    bool Resolve(void *handle);

    bool mLoaded = false;
    std::string mError;
};
