#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/window/SdlEventTranslator.h"

namespace velorun {

class Engine;

// The desktop window: SDL2 with an OpenGL 3.3 core context, or an OpenGL ES 3.0 one when
// asked or when the desktop API is not offered (functions through libepoxy), vsync, resizable,
// landscape 1280x720 by default, F11 for full screen. Each frame pumpEvents feeds the engine's
// Input and Screen and turns a close request into engine.quit(). Tilt comes from the SDL
// accelerometer when the machine has one, otherwise from TiltEmulator (Q/E keys, gamepad stick).
class Window {
  public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Velorun";
        bool vsync = true;
        bool fullScreen = false;
        bool openGlEs = false;  // skip desktop OpenGL and ask for ES 3.0
    };

    // Null with a one-line reason when there is no display or neither OpenGL 3.3 nor ES 3.0.
    static std::unique_ptr<Window> open(const Options& options, std::string& error);
    // False, with the reason, when no display driver could be offered a window at all.
    static bool displayOffered(std::string& error);
    // Sets up the process environment the window relies on; call it before any thread starts
    // (it may set an environment variable). Where no session bus runs, none is launched.
    static void prepareProcess();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // The accelerometer and gamepads, started once the first frame is on screen: the start
    // does not wait for the device scan.
    void openDevices();
    void pumpEvents(Engine& engine, float frameSeconds);
    // Copies the drawable size into the engine's Screen (pumpEvents does it too).
    void syncScreen(Engine& engine);
    void present();
    // A steady clock for frame times, in seconds.
    static double clockSeconds();

    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    glm::ivec2 drawableSize() const;
    bool hasAccelerometer() const { return accelerometer_ != nullptr; }
    const char* videoDriver() const;

  private:
    Window() = default;
    bool create(const Options& options, std::string& error);
    bool openWithContext(const Options& options, bool openGlEs, std::string& error);
    void openAccelerometer();
    void openGamepad(int deviceIndex);
    void closeGamepad(SDL_JoystickID id);
    void handleWindowEvent(const SDL_Event& event, Engine& engine);
    void updateTilt(Engine& engine, float frameSeconds);
    glm::vec3 sensorToScreen(const glm::vec3& device) const;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SDL_Sensor* accelerometer_ = nullptr;
    SDL_GameController* gamepad_ = nullptr;
    bool sdlStarted_ = false;
    bool devicesOpened_ = false;
    bool fullScreen_ = false;
    SdlEventTranslator translator_;
};

}  // namespace velorun
