// The stand-in's SDL2 backend: a real window of fixed client size with its title and icon,
// presented through SDL's window surface (shared memory on X11, no OpenGL), or through a
// renderer's streaming texture where a display offers no window surface; mouse, wheel, keys,
// close box, focus, minimising, exposure and dropped files become window messages; message boxes
// as windows of the stand-in's own (their buttons named in the user's language); the monotonic
// clock; SIGTERM, SIGHUP and SIGINT (a log-out, `kill`, a closed terminal, Ctrl+C) end the session
// as Windows ends it: WM_ENDSESSION (TRUE) to every window; so does the end of the X display, at
// once, since nothing can be shown after it. There is no joystick here.
#include "backend_sdl_buttons.h"
#include "backend_sdl_drivers.h"
#include "backend_sdl_drops.h"
#include "backend_sdl_keys.h"
#include "standin_internal.h"
#include "standin_test.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <iterator>
#include <map>
#include <thread>
#include <vector>

#include <unistd.h>

namespace standin {
namespace {

struct NativeWindow {
    SDL_Window* window = nullptr;
    // Set only when the window has no surface of its own to draw into.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool hasFrame = false;
    // The window surface that holds the last frame; SDL makes a new one when it must.
    SDL_Surface* shown = nullptr;
};

struct PendingMotion {
    HWND window = nullptr;
    int x = 0;
    int y = 0;
};

struct Sdl {
    bool tried = false;
    bool ready = false;
    std::map<HWND, NativeWindow> windows;
    bool keys[256] = {};
    UINT mouseButtons = 0;
    PendingMotion motion;
};

Sdl& sdl() {
    static Sdl instance;
    return instance;
}

// Set once the display is gone: nothing may call into SDL's video after that (each call would
// report the dead connection again).
bool displayGone = false;

bool videoUsable() { return sdl().ready && !displayGone; }

// The end of the session: the signal handler only writes a byte into a pipe (all it may safely
// do); a thread waiting on the pipe pushes an SDL event, which wakes a main loop asleep in
// SDL_WaitEvent, and the main thread turns that event into WM_ENDSESSION.
int sessionEndPipe[2] = {-1, -1};
Uint32 sessionEndEvent = static_cast<Uint32>(-1);

void onSessionEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    if (write(sessionEndPipe[1], &byte, 1) < 0) {
        // Nothing more can be done in a signal handler.
    }
    errno = saved;
}

void watchSessionEnd() {
    char byte = 0;
    for (;;) {
        const ssize_t got = read(sessionEndPipe[0], &byte, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return;
        }
        SDL_Event event{};
        event.type = sessionEndEvent;
        SDL_PushEvent(&event);
    }
}

void catchSessionEnd() {
    sessionEndEvent = SDL_RegisterEvents(1);
    if (sessionEndEvent == static_cast<Uint32>(-1) || pipe(sessionEndPipe) != 0) {
        return;
    }
    for (int fd : sessionEndPipe) {
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    fcntl(sessionEndPipe[1], F_SETFL, fcntl(sessionEndPipe[1], F_GETFL) | O_NONBLOCK);
    std::thread(watchSessionEnd).detach();
    struct sigaction action{};
    action.sa_handler = onSessionEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    // A hang-up or an interrupt the program was started to ignore (nohup, a background job of a
    // script) stays ignored.
    for (int signal : {SIGHUP, SIGINT}) {
        struct sigaction before{};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) {
            continue;
        }
        sigaction(signal, &action, nullptr);
    }
}

// The display is gone (the X server ended before the session's signal came, or crashed): as at a
// session's end every window hears WM_ENDSESSION, at once, since Xlib ends the process when its
// handler returns. What the program does then touches files only, never the display.
[[noreturn]] void endSessionWithoutDisplay() {
    if (displayGone) {
        _exit(1);
    }
    displayGone = true;
    std::fprintf(stderr, "The display has gone: the session ends.\n");
    std::vector<HWND> handles;
    for (const auto& entry : sdl().windows) {
        handles.push_back(entry.first);
    }
    for (HWND window : handles) {
        SendMessageA(window, WM_ENDSESSION, TRUE, 0);
    }
    _exit(1);
}

int onDisplayIoError(void*) { endSessionWithoutDisplay(); }

// Xlib's handler of a lost connection, set in the Xlib that SDL loaded for itself.
void catchDisplayEnd() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || SDL_strcmp(driver, "x11") != 0) {
        return;
    }
    using IoErrorHandler = int (*)(void*);
    for (const char* name : {"libX11.so.6", "libX11.so"}) {
        void* library = dlopen(name, RTLD_NOW | RTLD_NOLOAD);
        if (library == nullptr) {
            continue;
        }
        auto setHandler = reinterpret_cast<IoErrorHandler (*)(IoErrorHandler)>(dlsym(library, "XSetIOErrorHandler"));
        if (setHandler != nullptr) {
            setHandler(onDisplayIoError);
        }
        dlclose(library);
        return;
    }
}

// Every window hears that the session ends now, from the message loop, as Windows tells it.
void endSession() {
    for (const auto& entry : sdl().windows) {
        PostMessageA(entry.first, WM_ENDSESSION, TRUE, 0);
    }
}

NativeWindow* nativeOf(HWND window);

bool videoReady() {
    Sdl& s = sdl();
    if (!s.tried) {
        s.tried = true;
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // A click that activates the window also reaches it, as on Windows.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // The editor shows a picture it composed itself: the window's own surface (shared memory
        // on X11) shows it without loading OpenGL and a software rasteriser first.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // It takes no text input and keeps no screen saver away, so it needs no input method and
        // no D-Bus session (whose launch alone costs more than the whole start).
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        // SDL connects to the session bus as it starts; where no session bus runs, D-Bus would
        // launch one. An address that names none stops that, for SDL's start only: programs the
        // editor starts see the environment as it was.
        const bool noSessionBus = std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr;
        if (noSessionBus) {
            setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        }
        // On X11 SDL opens an input method as it starts, and Xlib's own reads the locale's whole
        // table of compose sequences (thousands of lines) for it. The editor reads keys, never
        // composed text, so its input method gets an empty table and the start is shorter.
        const char* composeFile = std::getenv("XCOMPOSEFILE");
        const std::string userComposeFile = composeFile != nullptr ? composeFile : "";
        setenv("XCOMPOSEFILE", "/dev/null", 1);
        chooseVideoDrivers();
        const int started = SDL_Init(SDL_INIT_VIDEO);
        if (composeFile != nullptr) {
            setenv("XCOMPOSEFILE", userComposeFile.c_str(), 1);
        } else {
            unsetenv("XCOMPOSEFILE");
        }
        if (noSessionBus) {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        if (started != 0) {
            std::fprintf(stderr, "No window can be opened: %s\n", SDL_GetError());
            return false;
        }
        // Without a display SDL falls back to drivers that show nothing; a user would see no
        // window at all, so those count only when asked for by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        bool invisible =
            driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
        if (invisible && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
            std::fprintf(stderr, "No window can be opened: no display found\n");
            SDL_Quit();
            return false;
        }
        s.ready = true;
        catchSessionEnd();
        catchDisplayEnd();
        // A box stays above its owner, as the owner's transient window.
        messageBoxShown = [](HWND box, HWND owner) {
            NativeWindow* boxWindow = nativeOf(box);
            NativeWindow* ownerWindow = nativeOf(owner);
            if (boxWindow != nullptr && ownerWindow != nullptr) {
                SDL_SetWindowModalFor(boxWindow->window, ownerWindow->window);
            }
        };
        SDL_StopTextInput();
        // A drop's begin and complete tell which files came together.
        SDL_EventState(SDL_DROPBEGIN, SDL_ENABLE);
        SDL_EventState(SDL_DROPCOMPLETE, SDL_ENABLE);
        std::atexit(SDL_Quit);
    }
    return s.ready;
}

HWND windowOfId(Uint32 id) {
    for (auto& [handle, native] : sdl().windows) {
        if (SDL_GetWindowID(native.window) == id) {
            return handle;
        }
    }
    return nullptr;
}

NativeWindow* nativeOf(HWND window) {
    auto it = sdl().windows.find(window);
    return it == sdl().windows.end() ? nullptr : &it->second;
}

// Copies a box of the composed pixels (0x00RRGGBB rows) into the window's surface.
void copyToWindowSurface(SDL_Surface* target, const Surface& surface, const SDL_Rect& box) {
    const uint32_t* from = surface.pixels + static_cast<size_t>(box.y) * surface.pitch + box.x;
    auto* to = static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(box.y) * target->pitch +
               box.x * target->format->BytesPerPixel;
    SDL_ConvertPixels(box.w, box.h, SDL_PIXELFORMAT_RGB888, from, surface.pitch * static_cast<int>(sizeof(uint32_t)),
                      target->format->format, to, target->pitch);
}

void render(NativeWindow& native) {
    if (native.renderer == nullptr) {
        // The window surface keeps the last frame; before the first one it shows white.
        if (SDL_Surface* target = SDL_GetWindowSurface(native.window)) {
            if (!native.hasFrame) {
                SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 255, 255, 255));
            }
            SDL_UpdateWindowSurface(native.window);
        }
        return;
    }
    SDL_SetRenderDrawColor(native.renderer, 255, 255, 255, 255);
    SDL_RenderClear(native.renderer);
    if (native.hasFrame && native.texture != nullptr) {
        SDL_RenderCopy(native.renderer, native.texture, nullptr, nullptr);
    }
    SDL_RenderPresent(native.renderer);
}

void setIcon(SDL_Window* window, int iconId) {
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    IconImage icon;
    if (iconId == 0 || !iconResourceBytes(iconId, &bytes, &size) || !decodeIcon(bytes, size, 32, &icon)) {
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.argb.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

WPARAM mouseFlags() {
    Sdl& s = sdl();
    return s.mouseButtons | (s.keys[VK_SHIFT] ? MK_SHIFT : 0) | (s.keys[VK_CONTROL] ? MK_CONTROL : 0);
}

// Windows delivers mouse messages only over the client area unless the window captures the mouse.
// Consecutive motion events become one WM_MOUSEMOVE, as Windows coalesces them.
void flushMotion() {
    PendingMotion& motion = sdl().motion;
    if (motion.window != nullptr) {
        PostMessageA(motion.window, WM_MOUSEMOVE, mouseFlags(), MAKELPARAM(motion.x, motion.y));
        motion.window = nullptr;
    }
}

void releaseKeys() {
    for (bool& key : sdl().keys) {
        key = false;
    }
}

void handleWindowEvent(const SDL_WindowEvent& event) {
    HWND window = windowOfId(event.windowID);
    if (window == nullptr) {
        return;
    }
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        PostMessageA(window, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        windowFocusChanged(window, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        releaseKeys();
        windowFocusChanged(window, false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        windowMinimised(window, true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        windowMinimised(window, false);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        if (NativeWindow* native = nativeOf(window)) {
            render(*native);
        }
        windowExposed(window);
        break;
    default:
        break;
    }
}

void handleButton(const SDL_MouseButtonEvent& event) {
    UINT flag = 0;
    UINT message = 0;
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    switch (event.button) {
    case SDL_BUTTON_LEFT:
        flag = MK_LBUTTON;
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        break;
    case SDL_BUTTON_RIGHT:
        flag = MK_RBUTTON;
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        break;
    case SDL_BUTTON_MIDDLE:
        flag = MK_MBUTTON;
        message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        break;
    default:
        return;
    }
    Sdl& s = sdl();
    s.mouseButtons = down ? (s.mouseButtons | flag) : (s.mouseButtons & ~flag);
    HWND window = mouseTarget(windowOfId(event.windowID), event.x, event.y);
    if (window != nullptr) {
        PostMessageA(window, message, mouseFlags(), MAKELPARAM(event.x, event.y));
    }
}

void handleKey(const SDL_KeyboardEvent& event) {
    int vk = virtualKeyOf(event.keysym.scancode, event.keysym.sym);
    if (vk == 0) {
        return;
    }
    bool down = event.type == SDL_KEYDOWN;
    Sdl& s = sdl();
    bool wasDown = s.keys[vk];
    s.keys[vk] = down;
    HWND window = windowOfId(event.windowID);
    if (window == nullptr) {
        return;
    }
    bool alt = (event.keysym.mod & KMOD_ALT) != 0;
    LPARAM lParam = 1 | (LPARAM{scanCodeOf(event.keysym.scancode)} << 16) | (alt ? 1L << 29 : 0) |
                    (wasDown ? 1L << 30 : 0) | (down ? 0 : 1L << 31);
    UINT message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    PostMessageA(window, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(static_cast<uint32_t>(lParam)));
}

// The wheel as Windows reports it: 120 a notch (smooth wheels less), away from the user or to
// the right positive, to the window with the focus, with the keys held.
void handleWheel(const SDL_MouseWheelEvent& event) {
    HWND window = windowOfId(event.windowID);
    if (window == nullptr) {
        return;
    }
    const float flip = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    const int vertical = static_cast<int>(SDL_lroundf(event.preciseY * flip * WHEEL_DELTA));
    const int sideways = static_cast<int>(SDL_lroundf(event.preciseX * flip * WHEEL_DELTA));
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    Sdl& s = sdl();
    const WORD keys =
        static_cast<WORD>(s.mouseButtons | (s.keys[VK_CONTROL] ? MK_CONTROL : 0) | (s.keys[VK_SHIFT] ? MK_SHIFT : 0));
    if (vertical != 0) {
        wheelTurned(window, vertical, false, x, y, keys);
    }
    if (sideways != 0) {
        wheelTurned(window, sideways, true, x, y, keys);
    }
}

void handleDrop(const SDL_DropEvent& event) {
    static DropGatherer gatherer;
    if (std::optional<GatheredDrop> drop = gatherer.take(event)) {
        if (HWND window = windowOfId(drop->windowId)) {
            filesDropped(window, drop->names);
        }
    }
}

void handleEvent(const SDL_Event& event) {
    if (event.type != SDL_MOUSEMOTION) {
        flushMotion();
    }
    switch (event.type) {
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    case SDL_MOUSEMOTION: {
        HWND window = mouseTarget(windowOfId(event.motion.windowID), event.motion.x, event.motion.y);
        if (window != nullptr) {
            if (sdl().motion.window != nullptr && sdl().motion.window != window) {
                flushMotion();
            }
            sdl().motion = {window, event.motion.x, event.motion.y};
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        handleButton(event.button);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event.key);
        break;
    case SDL_MOUSEWHEEL:
        handleWheel(event.wheel);
        break;
    case SDL_DROPBEGIN:
    case SDL_DROPFILE:
    case SDL_DROPCOMPLETE:
    case SDL_DROPTEXT:
        handleDrop(event.drop);
        break;
    default:
        if (event.type == sessionEndEvent) {
            endSession();
        }
        break;
    }
}

DWORD monotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<DWORD>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                              static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

}  // namespace

namespace backend {

bool createWindow(HWND window, const char* title, int clientWidth, int clientHeight, HINSTANCE, int iconId,
                  int smallIconId) {
    if (!videoReady() || displayGone) {
        return false;
    }
    NativeWindow native;
    native.width = clientWidth;
    native.height = clientHeight;
    native.window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientWidth > 0 ? clientWidth : 1,
                         clientHeight > 0 ? clientHeight : 1, SDL_WINDOW_HIDDEN);
    if (native.window == nullptr) {
        std::fprintf(stderr, "No window can be opened: %s\n", SDL_GetError());
        return false;
    }
    if (SDL_GetWindowSurface(native.window) == nullptr) {
        // Some displays give a window no surface of its own (some Wayland setups): a renderer
        // shows the frames there, the first one that can.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
        native.renderer = SDL_CreateRenderer(native.window, -1, 0);
        if (native.renderer == nullptr) {
            native.renderer = SDL_CreateRenderer(native.window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (native.renderer == nullptr) {
            std::fprintf(stderr, "No window can be opened: %s\n", SDL_GetError());
            SDL_DestroyWindow(native.window);
            return false;
        }
    }
    if (native.renderer != nullptr && clientWidth > 0 && clientHeight > 0) {
        native.texture = SDL_CreateTexture(native.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           clientWidth, clientHeight);
        if (native.texture != nullptr) {
            SDL_SetTextureBlendMode(native.texture, SDL_BLENDMODE_NONE);
        }
    }
    setIcon(native.window, iconId != 0 ? iconId : smallIconId);
    sdl().windows[window] = native;
    return true;
}

void setTitle(HWND window, const char* utf8Title) {
    if (NativeWindow* native = nativeOf(window); native != nullptr && !displayGone) {
        SDL_SetWindowTitle(native->window, utf8Title);
    }
}

void destroyWindow(HWND window) {
    NativeWindow* native = nativeOf(window);
    if (native == nullptr) {
        return;
    }
    if (sdl().motion.window == window) {
        sdl().motion.window = nullptr;
    }
    if (displayGone) {
        sdl().windows.erase(window);
        return;
    }
    if (native->texture != nullptr) {
        SDL_DestroyTexture(native->texture);
    }
    if (native->renderer != nullptr) {
        SDL_DestroyRenderer(native->renderer);
    }
    SDL_DestroyWindow(native->window);
    sdl().windows.erase(window);
}

void showWindow(HWND window, int command) {
    NativeWindow* native = nativeOf(window);
    if (native == nullptr || displayGone) {
        return;
    }
    switch (command) {
    case SW_HIDE:
        SDL_HideWindow(native->window);
        return;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        SDL_ShowWindow(native->window);
        SDL_MinimizeWindow(native->window);
        return;
    default:
        SDL_ShowWindow(native->window);
        if (SDL_GetWindowFlags(native->window) & SDL_WINDOW_MINIMIZED) {
            SDL_RestoreWindow(native->window);
        }
        if (command != SW_SHOWNA && command != SW_SHOWNOACTIVATE) {
            SDL_RaiseWindow(native->window);
        }
        render(*native);
        return;
    }
}

void present(HWND window, const Surface& surface, const RECT& changed) {
    NativeWindow* native = nativeOf(window);
    if (native == nullptr || displayGone || surface.pixels == nullptr || surface.width != native->width ||
        surface.height != native->height) {
        return;
    }
    if (native->renderer == nullptr) {
        SDL_Surface* target = SDL_GetWindowSurface(native->window);
        if (target == nullptr || target->w < surface.width || target->h < surface.height) {
            return;
        }
        // Until the first frame is shown, the whole surface; then only what changed.
        SDL_Rect box{0, 0, surface.width, surface.height};
        if (native->hasFrame && native->shown == target) {
            const int left = std::max(0, static_cast<int>(changed.left));
            const int top = std::max(0, static_cast<int>(changed.top));
            box = SDL_Rect{left, top, std::min(surface.width, static_cast<int>(changed.right)) - left,
                           std::min(surface.height, static_cast<int>(changed.bottom)) - top};
            if (box.w <= 0 || box.h <= 0) {
                return;
            }
        }
        copyToWindowSurface(target, surface, box);
        native->hasFrame = true;
        native->shown = target;
        SDL_UpdateWindowSurfaceRects(native->window, &box, 1);
        return;
    }
    if (native->texture == nullptr) {
        return;
    }
    SDL_UpdateTexture(native->texture, nullptr, surface.pixels, surface.pitch * static_cast<int>(sizeof(uint32_t)));
    native->hasFrame = true;
    render(*native);
}

void pumpEvents() {
    if (!videoUsable()) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
    flushMotion();
}

bool waitForEvents(DWORD timeoutMs) {
    if (!videoUsable()) {
        if (timeoutMs != INFINITE) {
            sleep(timeoutMs);
        }
        return false;
    }
    SDL_Event event;
    int got = timeoutMs == INFINITE
                  ? SDL_WaitEvent(&event)
                  : SDL_WaitEventTimeout(&event, timeoutMs > INT_MAX ? INT_MAX : static_cast<int>(timeoutMs));
    if (got == 0) {
        return false;
    }
    handleEvent(event);
    pumpEvents();
    return true;
}

DWORD tickCount() { return monotonicMilliseconds(); }

void sleep(DWORD milliseconds) {
    timespec wait{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {}
}

SHORT asyncKeyState(int virtualKey) {
    Sdl& s = sdl();
    bool down = (virtualKey >= 0 && virtualKey < 256 && s.keys[virtualKey]) ||
                (virtualKey == VK_LBUTTON && (s.mouseButtons & MK_LBUTTON)) ||
                (virtualKey == VK_RBUTTON && (s.mouseButtons & MK_RBUTTON)) ||
                (virtualKey == VK_MBUTTON && (s.mouseButtons & MK_MBUTTON));
    return down ? static_cast<SHORT>(0x8000) : 0;
}

void textDrawn(HDC, const std::string&, const RECT&, COLORREF, int, UINT) {}

// SDL reports the mouse beyond the window while captured, as the window manager's capture asks.
void captureMouse(bool on) {
    if (videoUsable()) {
        SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
    }
}

int messageBox(HWND owner, const char* utf8Text, const char* utf8Caption, UINT type) {
    MessageBoxForm form = messageBoxForm(type, czechMessages(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                                             std::getenv("LANG")));
    flushMotion();
    const int answer = videoReady() && !displayGone ? modalMessageBox(owner, utf8Text, utf8Caption, form) : 0;
    if (answer == 0) {
        std::fprintf(stderr, "%s: %s\n", utf8Caption, utf8Text);
    }
    return answer;
}

UINT joystickCount() { return 16; }

MMRESULT joystickPosition(UINT id, JOYINFO*) { return id < joystickCount() ? JOYERR_UNPLUGGED : JOYERR_PARMS; }

MMRESULT joystickCaps(UINT, JOYCAPSA*) { return JOYERR_PARMS; }

int screenWidth() {
    SDL_DisplayMode mode;
    if (videoReady() && !displayGone && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        return mode.w;
    }
    return 1280;
}

int screenHeight() {
    SDL_DisplayMode mode;
    if (videoReady() && !displayGone && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        return mode.h;
    }
    return 1024;
}

}  // namespace backend
namespace test {

unsigned sdlWindowId(HWND window) {
    NativeWindow* native = nativeOf(window);
    return native != nullptr ? SDL_GetWindowID(native->window) : 0;
}

void displayLost() { endSessionWithoutDisplay(); }

}  // namespace test
}  // namespace standin
