// The application shell: one GameEngine owns the window settings, registers the class,
// creates the window, paces frames and turns window messages into calls of the hooks.
#pragma once

#include "platform/win32.h"
#include "shell/engine_hooks.h"

#include <cstdint>

struct JoystickTrip {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t right = 0xFFFFFFFFu;
    uint32_t bottom = 0xFFFFFFFFu;
};

class GameEngine {
public:
    GameEngine(HINSTANCE instance, const char* windowClass, const char* title, WORD iconId,
               WORD smallIconId, int width, int height);
    virtual ~GameEngine();

    static GameEngine* currentEngine();

    bool createWindow(int showCommand);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void fatalError(const char* text);
    void setFramesPerSecond(int fps);

    HINSTANCE instanceHandle() const { return instance; }
    HWND windowHandle() const { return window; }
    int clientWidth() const { return width; }
    int clientHeight() const { return height; }
    int frameDelayMs() const { return frameDelay; }
    bool isSleeping() const { return sleeping != FALSE; }
    WORD iconResource() const { return iconId; }
    WORD smallIconResource() const { return smallIconId; }
    const char* windowClassName() const { return windowClass; }
    const char* windowTitle() const { return title; }
    uint32_t joystickDevice() const { return joystickId; }
    const JoystickTrip& joystickThresholds() const { return joystickTrip; }
    void setWindow(HWND handle) { window = handle; }
    void setSleeping(bool value) { sleeping = value ? TRUE : FALSE; }
    void setJoystickDevice(uint32_t id) { joystickId = id; }

    void pollJoystick();
    bool initJoystick();
    void captureJoystick();
    void releaseJoystick();

private:
    HINSTANCE instance;
    HWND window = nullptr;
    char windowClass[32] = {};
    char title[32] = {};
    WORD iconId;
    WORD smallIconId;
    int32_t width;
    int32_t height;
    int32_t frameDelay = 50;
    BOOL sleeping = TRUE;
    uint32_t joystickId = 0;
    JoystickTrip joystickTrip;

    static GameEngine* current;
};

LRESULT CALLBACK EngineWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
