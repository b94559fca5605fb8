#include "platform/window/Window.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/window/GlDriverWarmUp.h"
#include "platform/window/SensorAxes.h"

namespace velorun {

namespace {

constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;
constexpr int kGlVersion = kGlMajor * 10 + kGlMinor;  // as epoxy reports it
constexpr int kEsMajor = 3;
constexpr int kEsMinor = 0;
constexpr int kEsVersion = kEsMajor * 10 + kEsMinor;
constexpr int kDepthBits = 24;
constexpr int kAdaptiveVsync = -1;
constexpr const char* kDriCard = "/dev/dri/card0";
constexpr std::string_view kAndroid = "Android";
constexpr const char* kBusAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
constexpr const char* kNoBusAddress = "disabled:";  // no transport of that name: fails at once

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL falls back to an invisible "offscreen" driver when nothing else works;
// a window nobody can see is no window, so only real display drivers are
// offered (unless SDL_VIDEODRIVER names one on purpose).
bool chooseVideoDrivers(std::string& error) {
    if (envSet("SDL_VIDEODRIVER")) return true;
    std::string drivers;
    if (envSet("DISPLAY")) drivers = "x11";
    if (envSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    std::error_code ec;
    if (drivers.empty() && std::filesystem::exists(kDriCard, ec)) drivers = "kmsdrm";
    if (drivers.empty()) {
        error = "no display (DISPLAY is not set)";
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return true;
}

void requestGlContext(bool openGlEs) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, openGlEs ? kEsMajor : kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, openGlEs ? kEsMinor : kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS,
                        openGlEs ? 0 : SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
}

const char* apiName(bool openGlEs) {
    return openGlEs ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

}  // namespace

std::unique_ptr<Window> Window::open(const Options& options, std::string& error) {
    std::unique_ptr<Window> window(new Window());
    if (!window->create(options, error)) return nullptr;
    return window;
}

// With no session bus, SDL's D-Bus start forks a launcher for one. Forked while the start's
// other threads run, the child can stay stuck before its exec (on a lock a thread held at
// the fork) and SDL then waits on it for ever. A bus started for a game alone is of no use,
// so where none runs the address is set to one that fails at once, without a fork. A bus at
// the runtime directory's usual socket is found by D-Bus itself, so that is left alone.
void Window::prepareProcess() {
    if (std::getenv(kBusAddressVariable)) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if (runtime && *runtime &&
        std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec)) {
        return;
    }
    setenv(kBusAddressVariable, kNoBusAddress, 0);
}

bool Window::displayOffered(std::string& error) {
    return chooseVideoDrivers(error);
}

bool Window::create(const Options& options, std::string& error) {
    if (!chooseVideoDrivers(error)) return false;
    // Touches arrive as touches only, the mouse as the mouse only.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    GlDriverWarmUp driver;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    sdlStarted_ = true;
    driver.wait();
    // Desktop OpenGL first unless ES is asked for; ES where the desktop API is not offered.
    std::string desktopError;
    if (options.openGlEs || !openWithContext(options, false, desktopError)) {
        if (!openWithContext(options, true, error)) {
            if (!desktopError.empty()) error = desktopError + "; " + error;
            return false;
        }
        if (!options.openGlEs) Log::info("window: {}, so OpenGL ES 3.0", desktopError);
    }
    if (options.vsync && SDL_GL_SetSwapInterval(kAdaptiveVsync) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    driver.release();
    if (options.fullScreen) setFullScreen(true);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::info("window: {} driver, {}, {}", videoDriver(), renderer ? renderer : "unknown renderer",
              version ? version : "unknown version");
    return true;
}

// SDL picks its GL library (GLX or EGL) when the window is made, so each API gets a
// window of its own; a failed try leaves none behind.
bool Window::openWithContext(const Options& options, bool openGlEs, std::string& error) {
    requestGlContext(openGlEs);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        error = std::string("cannot create a window (") + SDL_GetError() + ")";
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string(apiName(openGlEs)) + " is not available (" + SDL_GetError() + ")";
    } else if (epoxy_is_desktop_gl() == openGlEs ||
               epoxy_gl_version() < (openGlEs ? kEsVersion : kGlVersion)) {
        error = std::string(apiName(openGlEs)) + " is not available (the driver offers " +
                (epoxy_is_desktop_gl() ? "" : "ES ") + std::to_string(epoxy_gl_version() / 10) +
                "." + std::to_string(epoxy_gl_version() % 10) + ")";
    } else {
        return true;
    }
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
}

// Gamepads already plugged in arrive as events once the subsystem starts.
void Window::openDevices() {
    if (devicesOpened_) return;
    devicesOpened_ = true;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) openAccelerometer();
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Window::~Window() {
    if (gamepad_) SDL_GameControllerClose(gamepad_);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

const char* Window::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "no";
}

void Window::openAccelerometer() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        accelerometer_ = SDL_SensorOpen(i);
        if (accelerometer_) return;
    }
}

void Window::openGamepad(int deviceIndex) {
    if (gamepad_ || !SDL_IsGameController(deviceIndex)) return;
    gamepad_ = SDL_GameControllerOpen(deviceIndex);
}

void Window::closeGamepad(SDL_JoystickID id) {
    if (!gamepad_) return;
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad_)) != id) return;
    SDL_GameControllerClose(gamepad_);
    gamepad_ = nullptr;
    translator_.tilt().setStickAxis(0.0f);
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void Window::setFullScreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullScreen_ = on;
    }
}

void Window::syncScreen(Engine& engine) {
    glm::ivec2 windowSize(0);
    SDL_GetWindowSize(window_, &windowSize.x, &windowSize.y);
    const glm::ivec2 drawable = drawableSize();
    translator_.setSizes(windowSize, drawable);
    Screen& screen = engine.screen();
    screen.width = drawable.x;
    screen.height = drawable.y;
    screen.fullScreen = fullScreen_;
}

void Window::handleWindowEvent(const SDL_Event& event, Engine& engine) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            syncScreen(engine);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            engine.quit();
            break;
        default:
            break;
    }
}

// Android's sensor reads along the device; desktop machines with one (convertibles) are
// left as SDL reports them, their displays saying nothing reliable about the rotation.
glm::vec3 Window::sensorToScreen(const glm::vec3& device) const {
    if (std::string_view(SDL_GetPlatform()) != kAndroid) return device;
    return SensorAxes::toScreen(device,
                                SDL_GetDisplayOrientation(SDL_GetWindowDisplayIndex(window_)));
}

void Window::updateTilt(Engine& engine, float frameSeconds) {
    Input& input = engine.input();
    if (accelerometer_) {
        float data[3] = {0.0f, 0.0f, 0.0f};
        if (SDL_SensorGetData(accelerometer_, data, 3) == 0) {
            // SDL reports m/s^2 with gravity as a push away from the ground;
            // the game reads g with a flat, face-up device at (0, 0, -1).
            glm::vec3 g = -glm::vec3(data[0], data[1], data[2]) / SDL_STANDARD_GRAVITY;
            input.setAcceleration(sensorToScreen(g), true);
        }
        return;
    }
    TiltEmulator& tilt = translator_.tilt();
    tilt.setKeys(input.getKey(Key::Q), input.getKey(Key::E));
    input.setAcceleration(tilt.step(frameSeconds), false);
}

void Window::pumpEvents(Engine& engine, float frameSeconds) {
    syncScreen(engine);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                engine.quit();
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(event, engine);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                openGamepad(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                closeGamepad(event.cdevice.which);
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                    setFullScreen(!fullScreen_);
                }
                break;
            default:
                break;
        }
        translator_.translate(event, engine.input());
    }
    updateTilt(engine, frameSeconds);
}

double Window::clockSeconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace velorun
