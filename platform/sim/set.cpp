#include "platform/sim/set.h"

#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/nexus/gcm.h"
#include "platform/nexus/gcm_sim.h"
#include "platform/nusk/nusk_sim.h"
#include "platform/sim/canvas.h"
#include "platform/sim/png_dump.h"
#include "platform/sim/world.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace sim::set {
namespace {

constexpr int kWidth = 960, kHeight = 540;
constexpr int32_t kPowerKey = 2, kFrontPowerKey = 255;

std::mutex g_lock;
Options g_options;
OS_SemId g_mutex = nullptr;
std::atomic<int> g_flips{0};
std::condition_variable g_renderCv;
bool g_rendered = false;  // since the last power-on; under g_lock
bool g_flipLines = false; // under g_lock
std::vector<uint32_t> g_lastFrame; // the OSD at the last flip, for the flip lines; GUI thread
std::atomic<long> g_keysPosted{0}; // keys sent to the GUI, as the middleware counts keys read
std::atomic<bool> g_goingOff{false}; // the middleware handed the set to standby
FrameHook g_frameHook;               // under g_lock
FlipHook g_flipHook;                 // under g_lock

IDirectFBWindow* ScreenWindow() {
    IDirectFBDisplayLayer* layer = GCM_GetDisplayLayer(kWidth, kHeight, DSPF_ARGB);
    const uint32_t id = sim::nusk::WindowId();
    IDirectFBWindow* window = nullptr;
    if (!layer || !id || layer->GetWindow(layer, id, &window) != DFB_OK)
        return nullptr;
    return window;
}

// Runs f(pixels, width, height, pitch) on the locked surface of the screen window.
template <class F> bool WithOsd(F f) {
    IDirectFBWindow* window = ScreenWindow();
    if (!window)
        return false;
    IDirectFBSurface* surface = nullptr;
    bool ok = false;
    if (window->GetSurface(window, &surface) == DFB_OK) {
        int w = 0, h = 0;
        void* data = nullptr;
        int pitch = 0;
        if (surface->GetSize(surface, &w, &h) == DFB_OK && surface->Lock(surface, DSLF_READ, &data, &pitch) == DFB_OK) {
            ok = f(static_cast<const uint32_t*>(data), w, h, pitch);
            surface->Unlock(surface);
        }
        surface->Release(surface);
    }
    window->Release(window);
    return ok;
}

// The source's own picture at full size: a picture naming the source and the channel; black
// without signal.
Canvas SourcePicture(const sim::world::Picture& p) {
    Canvas c(kWidth, kHeight, 0xFF000000);
    if (!p.signal)
        return c;
    const uint32_t t = p.tint;
    const uint32_t dark = 0xFF000000 | ((t >> 2) & 0x3F3F3F);
    c.Gradient(0, 0, kWidth, kHeight, t, dark);
    // A horizon, so the picture reads as a picture and not as a menu background.
    c.Gradient(0, 380, kWidth, 160, dark, 0xFF000000 | ((t >> 1) & 0x7F7F7F));
    c.Text(40, 70, 26, p.source, 0xC0FFFFFF);
    if (!p.channel.empty())
        c.TextCentred(kWidth / 2, 250, 96, p.channel, 0xE0FFFFFF);
    c.TextCentred(kWidth / 2, p.channel.empty() ? 280 : 320, 44, p.name, 0xE0FFFFFF);
    if (!p.programme.empty())
        c.TextCentred(kWidth / 2, 372, 30, p.programme, 0xC0FFFFFF);
    return c;
}

// The main window's picture where the middleware shows that window (a guide's or a browser's
// preview box), black around it.
Canvas Placed(const Canvas& picture, const sim::hgl::Rect& r) {
    if (r == sim::hgl::kFullScreen)
        return picture;
    Canvas c(kWidth, kHeight, 0xFF000000);
    c.Over(picture.Scaled(r.w, r.h), r.x, r.y);
    return c;
}

// The last still plane and what it was drawn from. Its text and scaling cost more than the
// composition of the OSD over it, and it changes only with the source's picture and the main
// window's place, not with the flips that show it.
struct StillPlane {
    std::mutex lock;
    bool drawn = false;
    sim::world::Picture picture;
    sim::hgl::Rect window;
    Canvas plane{1, 1};
};

// Draws the stand-in video plane into c: the media player's movie or the source's picture,
// placed where the middleware shows the main window; black in standby.
void DrawVideoPlane(Canvas& c) {
    if (!sim::nusk::On()) { // a set in standby shows nothing
        c = Canvas(kWidth, kHeight, 0xFF000000);
        return;
    }
    const sim::hgl::Rect r = sim::hgl::DisplayWindow(0);
    if (sim::MoviePlaying()) {
        Canvas movie(kWidth, kHeight, 0xFF000000);
        if (sim::DrawPlayingMovie(movie)) { // the media player's movie in place of the source
            c = Placed(movie, r);
            return;
        }
    }
    static StillPlane still;
    sim::world::Picture p = sim::world::CurrentPicture();
    std::lock_guard<std::mutex> l(still.lock);
    if (!still.drawn || !(still.picture == p) || !(still.window == r)) {
        still.plane = Placed(SourcePicture(p), r);
        still.picture = std::move(p);
        still.window = r;
        still.drawn = true;
    }
    c = still.plane;
}

Canvas VideoPlane() {
    Canvas c(1, 1);
    DrawVideoPlane(c);
    return c;
}

// The screen as the viewer sees it: the OSD window over the video plane. Composed in a canvas
// the thread keeps, so that a flip's composition allocates and faults in no pixels.
const Canvas& Composed() {
    thread_local Canvas screen(1, 1);
    DrawVideoPlane(screen);
    WithOsd([&](const uint32_t* px, int w, int h, int pitch) {
        screen.Over(px, std::min(w, kWidth), std::min(h, kHeight), pitch, 0, 0);
        return true;
    });
    return screen;
}

// The screenshot after every flip, written on a thread of its own: its PNG takes longer than a
// frame of a 60 Hz effect. The GUI thread hands over the composed screen; a frame that a newer
// one replaces before it is written is skipped. Each file is written whole and then renamed, so
// a reader never finds half a picture.
class ShotWriter {
public:
    ~ShotWriter() { Stop(); }
    void Post(const Canvas& screen, const std::string& path) {
        std::lock_guard<std::mutex> l(lock_);
        next_ = screen;
        path_ = path;
        posted_ = true;
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
        cv_.notify_all();
    }
    // Until the last frame handed over is on disk; false after the time-out.
    bool Wait(int timeoutMs) {
        std::unique_lock<std::mutex> l(lock_);
        return cv_.wait_for(l, std::chrono::milliseconds(timeoutMs), [this] { return Done(); });
    }
    void Stop() {
        {
            std::unique_lock<std::mutex> l(lock_);
            cv_.wait(l, [this] { return Done(); });
            stop_ = true;
            cv_.notify_all();
        }
        if (thread_.joinable())
            thread_.join();
        stop_ = false;
    }

private:
    bool Done() const { return !posted_ && !writing_; }
    void Run() {
        std::unique_lock<std::mutex> l(lock_);
        for (;;) {
            cv_.wait(l, [this] { return posted_ || stop_; });
            if (!posted_)
                return;
            std::swap(next_, out_);
            const std::string path = path_;
            posted_ = false;
            writing_ = true;
            l.unlock();
            const std::string part = path + ".part";
            if (out_.SavePng(part))
                std::rename(part.c_str(), path.c_str());
            l.lock();
            writing_ = false;
            cv_.notify_all();
        }
    }
    std::mutex lock_;
    std::condition_variable cv_;
    Canvas next_{1, 1};
    Canvas out_{1, 1}; // the writer thread's alone
    std::string path_;
    bool posted_ = false, writing_ = false, stop_ = false;
    std::thread thread_;
};

ShotWriter& Shots() {
    static ShotWriter writer;
    return writer;
}

bool SaveComposed(const std::string& path, bool osdOnly) {
    // A per-flip screenshot on its way to the same file must not overwrite this one.
    Shots().Wait(10000);
    if (osdOnly)
        return WithOsd([&](const uint32_t* px, int w, int h, int pitch) { return sim::SavePng(path, px, w, h, pitch); });
    return Composed().SavePng(path);
}

// Runs f under the GUI mutex, so that the screen is not half drawn.
template <class F> auto WithGuiMutex(F f) {
    OS_SemId m = GuiMutex();
    if (m)
        OS_SemTakeTrack(m, OS_WAIT_FOREVER, __FILE__, __LINE__);
    auto result = f();
    if (m)
        OS_SemGive(m);
    return result;
}

// The area that changed since the last flip, printed as one line.
void PrintFlip(int frame) {
    WithOsd([frame](const uint32_t* px, int w, int h, int pitch) {
        const size_t n = size_t(w) * size_t(h);
        const bool first = g_lastFrame.size() != n;
        if (first)
            g_lastFrame.assign(n, 0);
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(px) + size_t(y) * size_t(pitch));
            uint32_t* last = &g_lastFrame[size_t(y) * size_t(w)];
            for (int x = 0; x < w; ++x)
                if (row[x] != last[x] || first) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                    last[x] = row[x];
                }
        }
        if (x1 < 0)
            std::printf("simulated set: flip %d: nothing changed\n", frame);
        else
            std::printf("simulated set: flip %d: changed %dx%d at (%d, %d)\n", frame, x1 - x0 + 1, y1 - y0 + 1, x0, y0);
        std::fflush(stdout);
        return true;
    });
}

// Runs on the GUI thread after each flip.
void OnRender(int32_t, int32_t) {
    const int frame = ++g_flips;
    std::string path;
    bool lines;
    FrameHook hook;
    FlipHook flipHook;
    {
        std::lock_guard<std::mutex> l(g_lock);
        g_rendered = true;
        g_renderCv.notify_all();
        if (g_options.pngEveryFlip)
            path = g_options.screenshot;
        lines = g_flipLines;
        hook = g_frameHook;
        flipHook = g_flipHook;
    }
    if (flipHook)
        flipHook(frame);
    if (lines)
        PrintFlip(frame);
    if (path.empty() && !hook)
        return;
    const Canvas& screen = Composed();
    if (!path.empty())
        Shots().Post(screen, path);
    if (hook)
        hook(screen, frame);
}

// The set goes on or off: what a set shows at that moment (black in standby, the video plane
// before the GUI's first flip) reaches the window and the per-flip screenshot at once, not only
// at the next flip.
void OnPower(bool on) {
    std::string path;
    FrameHook hook;
    {
        std::lock_guard<std::mutex> l(g_lock);
        if (g_options.pngEveryFlip)
            path = g_options.screenshot;
        hook = g_frameHook;
    }
    if (path.empty() && !hook)
        return;
    const Canvas screen = on ? VideoPlane() : Canvas(kWidth, kHeight, 0xFF000000);
    if (!path.empty())
        Shots().Post(screen, path);
    if (hook)
        hook(screen, g_flips);
}

void OnStandbyMode(int32_t, int32_t) {
    bool handOver;
    {
        std::lock_guard<std::mutex> l(g_lock);
        handOver = g_options.middlewareStandby;
    }
    if (handOver) {
        g_goingOff = true;
        sim::nusk::RequestStandby();
    }
}

// The simulated display mixes the OSD over its video plane itself, from the window's pixels, as
// a set's display hardware mixes its graphics plane. The panel shows the window from its own
// buffer; on a system whose layer has one buffer (DirectFB's dummy) there is nothing below the
// window, so the window stack copies the window there as it is (alpha kept, as a graphics plane
// holds it) instead of blending it over a background it first fills: a flip costs one copy of
// what changed.
void CopyWindowToLayer() {
    IDirectFBWindow* window = ScreenWindow();
    if (!window)
        return;
    DFBWindowOptions options = DWOP_NONE;
    if (window->GetOptions(window, &options) == DFB_OK && (options & DWOP_ALPHACHANNEL))
        window->SetOptions(window, static_cast<DFBWindowOptions>(options & ~DWOP_ALPHACHANNEL));
    window->Release(window);
}

// Waits for the GUI of a power-on: its window, then its first render notice.
bool WaitUp(int timeoutMs) {
    if (!sim::nusk::WaitWindow(timeoutMs))
        return false;
    CopyWindowToLayer();
    std::unique_lock<std::mutex> l(g_lock);
    return g_renderCv.wait_for(l, std::chrono::milliseconds(timeoutMs), [] { return g_rendered; });
}

void BeginPowerOn() {
    g_goingOff = false;
    g_flips = 0;
    g_keysPosted = sim::hgl::KeysRead();
    std::lock_guard<std::mutex> l(g_lock);
    g_rendered = false;
    g_lastFrame.clear();
}

} // namespace

bool Start(const Options& options) {
    {
        std::lock_guard<std::mutex> l(g_lock);
        g_options = options;
        g_flipLines = false;
    }
    sim::gcm::Options gcm;
    gcm.system = options.system;
    const DFBResult r = sim::gcm::Start(gcm);
    if (r != DFB_OK) {
        std::fprintf(stderr, "simulated set: DirectFB did not start: %s\n", DirectFBErrorString(r));
        return false;
    }
    std::lock_guard<std::mutex> l(g_lock);
    if (!g_mutex)
        OS_SemCreate(&g_mutex, 1);
    sim::hgl::OnRender(OnRender);
    sim::hgl::OnStandbyMode(OnStandbyMode);
    sim::nusk::OnPowerChange(OnPower);
    return true;
}

void Stop(bool releaseDirectFB) {
    sim::hgl::OnRender(nullptr);
    sim::hgl::OnStandbyMode(nullptr);
    sim::nusk::OnPowerChange(nullptr);
    Shots().Stop(); // the last screenshot handed over is written; no more come
    {
        std::lock_guard<std::mutex> l(g_lock);
        if (g_mutex)
            OS_SemDelete(g_mutex);
        g_mutex = nullptr;
    }
    if (releaseDirectFB)
        sim::gcm::Stop();
}

IDirectFB* DirectFB() { return GCM_GetDirectFB(); }

OS_SemId GuiMutex() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_mutex;
}

bool IsOn() { return sim::nusk::On(); }

bool PowerOn(int timeoutMs) {
    if (IsOn())
        return true;
    BeginPowerOn();
    sim::nusk::PowerOn();
    return WaitUp(timeoutMs);
}

bool Wake(int timeoutMs) {
    BeginPowerOn();
    if (!sim::nusk::WakeRequest() || !WaitUp(timeoutMs))
        return false;
    // Wake-up, reason power key; handled before the next key, which would find no TV yet.
    return RaiseEvent(3, {1}) && Settle(timeoutMs);
}

bool Standby(int timeoutMs) {
    if (!IsOn())
        return true;
    sim::nusk::RequestStandby();
    return sim::nusk::WaitOff(timeoutMs);
}

void Shutdown() { sim::nusk::Shutdown(); }

bool PostKey(int32_t raw, bool down) {
    // A key after the set was handed to standby reaches the set once it is off.
    if (g_goingOff && !sim::nusk::WaitOff(10000))
        return false;
    if ((raw == kPowerKey || raw == kFrontPowerKey) && down && !IsOn())
        return Wake();
    IDirectFBWindow* window = ScreenWindow();
    if (!window)
        return false;
    DFBWindowEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.clazz = DFEC_WINDOW;
    ev.type = down ? DWET_KEYDOWN : DWET_KEYUP;
    ev.key_code = raw;
    const bool ok = window->SendEvent(window, &ev) == DFB_OK;
    window->Release(window);
    if (ok)
        ++g_keysPosted;
    return ok;
}

long KeysDropped() {
    std::function<long()> dropped;
    {
        std::lock_guard<std::mutex> l(g_lock);
        dropped = g_options.keysDropped;
    }
    return dropped ? dropped() : 0;
}

int FactoryAcceptance(uint32_t code, int32_t flag) {
    std::function<int(uint32_t, int32_t)> probe;
    {
        std::lock_guard<std::mutex> l(g_lock);
        probe = g_options.factoryAcceptance;
    }
    return probe && IsOn() ? probe(code, flag) : 0;
}

bool RaiseEvent(uint32_t number, const std::vector<int32_t>& words) {
    return sim::hgl::Raise(number, sim::hgl::Payload(words).Bytes());
}

bool WaitKeysRead(int timeoutMs) {
    // The middleware's count wakes this wait; the end of a GUI does not, so look at it in slices.
    constexpr auto kSlice = std::chrono::milliseconds(20);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (sim::hgl::WaitKeysRead(g_keysPosted, int(std::clamp(left, std::chrono::milliseconds(0), kSlice).count())))
            return true;
        if (!IsOn())
            return true; // no GUI is left to read them
        if (left <= std::chrono::milliseconds(0))
            return false;
    }
}

bool Settle(int timeoutMs) {
    if (!WaitKeysRead(timeoutMs))
        return false;
    // A key is read and handled inside the GUI's critical section; what the handling made the
    // stand-ins send is handled in a further pass.
    OS_SemId m = GuiMutex();
    for (int pass = 0; pass < 2; ++pass) {
        if (m) {
            OS_SemTakeTrack(m, OS_WAIT_FOREVER, __FILE__, __LINE__);
            OS_SemGive(m);
        }
        if (!sim::hgl::WaitDelivered(timeoutMs) || !sim::nusk::WaitDelivered(timeoutMs))
            return false;
    }
    if (g_goingOff)
        return sim::nusk::WaitOff(timeoutMs);
    std::function<bool(int)> idle;
    {
        std::lock_guard<std::mutex> l(g_lock);
        idle = g_options.guiIdle;
    }
    return (!idle || !IsOn() || idle(timeoutMs)) && WaitScreenshot(timeoutMs);
}

bool WaitScreenshot(int timeoutMs) { return Shots().Wait(timeoutMs); }

bool WaitStill(int timeoutMs) {
    if (!Settle(timeoutMs))
        return false;
    std::function<bool(int)> still;
    {
        std::lock_guard<std::mutex> l(g_lock);
        still = g_options.guiStill;
    }
    return !still || !IsOn() || still(timeoutMs);
}

void HoldAnimations(bool hold) {
    std::function<void(bool)> h;
    {
        std::lock_guard<std::mutex> l(g_lock);
        h = g_options.holdAnimations;
    }
    if (h && IsOn())
        WithGuiMutex([&] {
            h(hold);
            return true;
        });
}

bool SaveScreen(const std::string& path, bool osdOnly) {
    return WithGuiMutex([&] { return SaveComposed(path, osdOnly); });
}

Canvas Screen(int* frame) {
    return WithGuiMutex([frame] {
        if (frame)
            *frame = g_flips;
        return Composed();
    });
}

Canvas Video() {
    return VideoPlane();
}

void OnFrame(FrameHook hook) {
    std::lock_guard<std::mutex> l(g_lock);
    g_frameHook = std::move(hook);
}

void OnFlip(FlipHook hook) {
    std::lock_guard<std::mutex> l(g_lock);
    g_flipHook = std::move(hook);
}

int Flips() { return g_flips; }

void SetFlipLines(bool on) {
    std::lock_guard<std::mutex> l(g_lock);
    g_flipLines = on;
}

std::string ScreenshotPath() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_options.screenshot;
}

} // namespace sim::set
