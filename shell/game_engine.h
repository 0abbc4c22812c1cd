// The application shell: one GameEngine owns the window settings, registers the class,
// creates the window, paces frames and turns window messages into calls of the hooks.
#pragma once

#include "platform/win32.h"
#include "shell/engine_hooks.h"

#include <cstdint>

// Ties one window and one joystick to the application's hooks. The constructor makes the engine
// the current one, which EngineWindowProc looks up for each message, so it must exist before
// createWindow; without it messages get default handling. handleMessage and pollJoystick then call
// the hooks.
struct JoystickTrip {
    uint32_t left = 0;
    uint32_t top = 0;
    // Only the low 16 bits are compared, so these defaults act as 0xFFFF and a 16-bit reading
    // gives no direction until initJoystick sets real thresholds.
    uint32_t right = 0xFFFFFFFFu;
    uint32_t bottom = 0xFFFFFFFFu;
};

class GameEngine {
public:
    GameEngine(HINSTANCE instance, const char* windowClass, const char* title, WORD iconId, WORD smallIconId, int width,
               int height);
    virtual ~GameEngine();

    static GameEngine* currentEngine();

    bool createWindow(int showCommand);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void fatalError(const char* text);
    void setFramesPerSecond(int fps);

    HINSTANCE instanceHandle() const { return instance_; }
    HWND windowHandle() const { return window_; }
    int clientWidth() const { return width_; }
    int clientHeight() const { return height_; }
    int frameDelayMs() const { return frameDelay_; }
    bool isSleeping() const { return sleeping_ != FALSE; }
    WORD iconResource() const { return iconId_; }
    WORD smallIconResource() const { return smallIconId_; }
    const char* windowClassName() const { return windowClass_; }
    const char* windowTitle() const { return title_; }
    uint32_t joystickDevice() const { return joystickId_; }
    const JoystickTrip& joystickThresholds() const { return joystickTrip_; }
    // Called on WM_CREATE, before createWindow has its result, so OnAppStart can already use
    // windowHandle.
    void setWindow(HWND handle) { window_ = handle; }
    void setSleeping(bool value) { sleeping_ = value ? TRUE : FALSE; }
    void setJoystickDevice(uint32_t id) { joystickId_ = id; }

    void pollJoystick();
    bool initJoystick();
    void captureJoystick();
    void releaseJoystick();

private:
    HINSTANCE instance_;
    HWND window_ = nullptr;
    char windowClass_[32] = {};
    char title_[32] = {};
    WORD iconId_;
    WORD smallIconId_;
    int32_t width_;
    int32_t height_;
    // Milliseconds a frame, 20 frames a second at first. setFramesPerSecond divides whole numbers:
    // 60 gives 16.
    int32_t frameDelay_ = 50;
    BOOL sleeping_ = TRUE;
    uint32_t joystickId_ = 0;
    JoystickTrip joystickTrip_;

    static GameEngine* current_;
};

LRESULT CALLBACK EngineWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
