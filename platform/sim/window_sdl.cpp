#include "platform/sim/window.h"

#include "platform/sim/canvas.h"
#include "platform/sim/names.h"
#include "platform/sim/set.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sim::window {
namespace {

constexpr int kWidth = 960, kHeight = 540;
constexpr int kLookAgainMs = 200;

// What the window's thread shares with Open, Close, WaitShown and the GUI thread's frames.
struct Shared {
    std::mutex lock;
    std::condition_variable changed;
    bool answered = false;         // the thread has answered Open
    bool open = false;             // SDL is up: frames may be pushed
    uint32_t event = 0;            // the registered event type: look at the flags
    std::vector<uint32_t> pending; // the newest screen not shown yet
    int pendingFrame = 0;
    bool hasPending = false;
    bool stop = false;     // Close asked the thread to end
    bool flipSeen = false; // a frame came from a flip since the window opened
    int shown = -1;        // the flip of the picture on the window
};
Shared g;
std::thread g_thread;
Options g_options;

// Remote raw codes of the SDL keys of the PC keyboard table.
std::map<SDL_Keycode, int32_t> KeyMap() {
    std::map<SDL_Keycode, int32_t> map;
    for (const names::PcKey& k : names::PcKeys())
        for (const char* name : k.sdl)
            if (name) {
                const SDL_Keycode code = SDL_GetKeyFromName(name);
                if (code == SDLK_UNKNOWN)
                    std::fprintf(stderr, "simulated set: the window knows no PC key \"%s\"\n", name);
                else
                    map[code] = names::KeyCode(k.remote);
            }
    return map;
}

// Runs on the GUI thread after every flip.
void OnFlip(const Canvas& screen, int frame) {
    if (screen.Width() != kWidth || screen.Height() != kHeight)
        return;
    std::lock_guard<std::mutex> l(g.lock);
    if (!g.open)
        return;
    g.pending.assign(screen.Pixels(), screen.Pixels() + size_t(kWidth) * kHeight);
    g.pendingFrame = frame;
    g.flipSeen = true;
    if (!g.hasPending) {
        SDL_Event ev{};
        ev.type = g.event;
        SDL_PushEvent(&ev);
    }
    g.hasPending = true;
}

class View {
public:
    explicit View(SDL_Window* window) : window_(window) {}
    ~View() {
        if (staging_)
            SDL_FreeSurface(staging_);
    }

    // Draws the ARGB screen into the window, scaled by whole pixels.
    void Draw(std::vector<uint32_t>& pixels) {
        SDL_Surface* dst = SDL_GetWindowSurface(window_);
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWidth, kHeight, 32, kWidth * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
        if (!dst || !src) {
            if (src)
                SDL_FreeSurface(src);
            return;
        }
        // The screen is opaque; a copy, not a blend over what the window held.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        if (dst->w == kWidth && dst->h == kHeight) {
            SDL_BlitSurface(src, nullptr, dst, nullptr);
        } else {
            // Converted first, so that the stretch is a plain pixel copy.
            if (!staging_ || staging_->format->format != dst->format->format) {
                if (staging_)
                    SDL_FreeSurface(staging_);
                staging_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, dst->format->format);
                if (staging_)
                    SDL_SetSurfaceBlendMode(staging_, SDL_BLENDMODE_NONE);
            }
            if (staging_) {
                SDL_BlitSurface(src, nullptr, staging_, nullptr);
                SDL_BlitScaled(staging_, nullptr, dst, nullptr);
            }
        }
        SDL_FreeSurface(src);
        SDL_UpdateWindowSurface(window_);
    }

private:
    SDL_Window* window_;
    SDL_Surface* staging_ = nullptr;
};

void Answer(bool open) {
    std::lock_guard<std::mutex> l(g.lock);
    g.answered = true;
    g.open = open;
    g.changed.notify_all();
}

// Shows the newest pending screen, if any.
void ShowPending(View& view, std::vector<uint32_t>& current) {
    int frame;
    {
        std::lock_guard<std::mutex> l(g.lock);
        if (!g.hasPending)
            return;
        current.swap(g.pending);
        frame = g.pendingFrame;
        g.hasPending = false;
    }
    view.Draw(current);
    std::lock_guard<std::mutex> l(g.lock);
    g.shown = frame;
    g.changed.notify_all();
}

// Why there is no display to open the window on; empty when there is one. SDL would fall
// back to its invisible off-screen driver (and complain about Wayland on the way) when asked
// for any, so it is asked only when the desktop's variables name a display, or when its driver
// was chosen by hand (SDL_VIDEODRIVER).
std::string NoDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("SDL_VIDEODRIVER"))
        return {};
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, set("DISPLAY") ? "x11" : "wayland");
    return {};
}

void Loop() {
    // Ctrl-C on the console stays the terminal's; the desktop's screen saver is left alone.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window's own pixels (no OpenGL renderer behind them, which would also make SDL
    // replace the window once it is shown): what the window holds is the screen as composed.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const int scale = g_options.scale;
    const std::string why = NoDisplay();
    SDL_Window* window = nullptr;
    if (why.empty() && SDL_Init(SDL_INIT_VIDEO) == 0)
        window = SDL_CreateWindow(Title(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale,
                                  kHeight * scale, SDL_WINDOW_SHOWN);
    const uint32_t event = window ? SDL_RegisterEvents(1) : uint32_t(-1);
    if (!window || event == uint32_t(-1)) {
        std::fprintf(stderr, "simulated set: no display for the window (%s); going on headless\n",
                     why.empty() ? SDL_GetError() : why.c_str());
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
        Answer(false);
        return;
    }
    {
        std::lock_guard<std::mutex> l(g.lock);
        g.event = event;
        g.open = true;
    }
    sim::set::OnFrame(OnFlip);
    // The screen as it is now; a flip meanwhile has brought a newer one.
    int frame = 0;
    Canvas now = sim::set::Screen(&frame);
    {
        std::lock_guard<std::mutex> l(g.lock);
        if (!g.flipSeen && now.Width() == kWidth && now.Height() == kHeight) {
            g.pending.assign(now.Pixels(), now.Pixels() + size_t(kWidth) * kHeight);
            g.pendingFrame = frame;
            g.hasPending = true;
        }
    }
    const std::map<SDL_Keycode, int32_t> keys = KeyMap();
    View view(window);
    std::vector<uint32_t> current(size_t(kWidth) * kHeight, 0xFF000000);
    ShowPending(view, current);
    Answer(true);

    bool closed = false;
    for (;;) {
        // The flags are looked at after every wake-up and now and then besides: a wake-up
        // posted from another thread just as SDL goes to sleep can be missed.
        SDL_Event ev;
        const bool got = SDL_WaitEventTimeout(&ev, kLookAgainMs) == 1;
        {
            std::lock_guard<std::mutex> l(g.lock);
            if (g.stop)
                break;
        }
        ShowPending(view, current);
        if (!got || ev.type == event)
            continue;
        if (ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP) {
            // A held key repeats as the remote's does: one more key-down each time.
            auto k = keys.find(ev.key.keysym.sym);
            if (k != keys.end() && !closed)
                sim::set::PostKey(k->second, ev.type == SDL_KEYDOWN);
        } else if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
            view.Draw(current);
        } else if ((ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE) ||
                   ev.type == SDL_QUIT) {
            if (!closed) {
                closed = true;
                SDL_HideWindow(window);
                if (g_options.closed)
                    g_options.closed();
            }
        }
    }
    {
        std::lock_guard<std::mutex> l(g.lock);
        g.open = false;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace

bool Open(const Options& options) {
    if (g_thread.joinable())
        return true;
    g_options = options;
    g_options.scale = std::clamp(options.scale, 1, 2);
    {
        std::lock_guard<std::mutex> l(g.lock);
        g.answered = g.open = g.hasPending = g.flipSeen = g.stop = false;
        g.shown = -1;
    }
    g_thread = std::thread(Loop);
    std::unique_lock<std::mutex> l(g.lock);
    g.changed.wait(l, [] { return g.answered; });
    if (g.open)
        return true;
    l.unlock();
    g_thread.join();
    return false;
}

void Close() {
    if (!g_thread.joinable())
        return;
    sim::set::OnFrame({});
    {
        std::lock_guard<std::mutex> l(g.lock);
        g.stop = true;
        SDL_Event ev{};
        ev.type = g.event;
        SDL_PushEvent(&ev);
    }
    g_thread.join();
}

const char* Title() {
    return "tvgui - simulated set";
}

bool WaitShown(int frame, int timeoutMs) {
    std::unique_lock<std::mutex> l(g.lock);
    return g.changed.wait_for(l, std::chrono::milliseconds(timeoutMs), [frame] { return g.shown == frame; });
}

namespace {
struct Sound {
    SDL_AudioDeviceID device = 0;
    std::function<void(int16_t*, size_t)> fill;
};
Sound g_sound;

void FillSound(void*, Uint8* stream, int bytes) {
    g_sound.fill(reinterpret_cast<int16_t*>(stream), size_t(bytes) / (2 * sizeof(int16_t)));
}
} // namespace

bool OpenSound(std::function<void(int16_t*, size_t)> fill) {
    if (g_sound.device || !fill)
        return g_sound.device != 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "simulated set: no sound output (%s); going on silent\n", SDL_GetError());
        return false;
    }
    g_sound.fill = std::move(fill);
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = FillSound;
    g_sound.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!g_sound.device) {
        std::fprintf(stderr, "simulated set: no sound output (%s); going on silent\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_sound.fill = nullptr;
        return false;
    }
    SDL_PauseAudioDevice(g_sound.device, 0);
    return true;
}

void CloseSound() {
    if (!g_sound.device)
        return;
    SDL_CloseAudioDevice(g_sound.device); // waits for the callback to return
    g_sound.device = 0;
    g_sound.fill = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace sim::window
