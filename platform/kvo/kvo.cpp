// The media-library stand-in over real folders. It builds every GUI object through the
// program's C exports, as an outside library must, and never answers an asynchronous
// request inside the request: answers wait in a queue for Pump (or the worker thread).
#define JQ_OUTSIDE_LIBRARY 1
#include "platform/kvo/media_exports.h"
#include "platform/hgl/hgl.h"
#include "platform/kvo/kvo.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/kvo/media_file.h"
#include "platform/kvo/media_sound.h"
#include "platform/kvo/media_thumb.h"
#include "platform/kvo/thumb_cache.h"
#include "platform/nexus/sim.h"
#include "platform/sim/canvas.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include <sys/stat.h>
#include <ctime>

#include <directfb.h>

extern "C" OS_SemId g_zelk_mutex;
extern "C" IDirectFB* g_dfb;
extern "C" void jq_WakeUp(void);

namespace fs = std::filesystem;

namespace {

constexpr const char* kManifest = "medium.ini";
constexpr const char* kWallpaper = "mnt/persistent/user_wallpaper.jpg";
// Folders of the set's own below the content root (its licence and demo files, its
// persistent files): no medium.
constexpr const char* kSetFolders[] = {"KOVA", "mnt"};

using kvo::media::Kind;

Kind KindOf(const fs::path& p) {
    return kvo::media::KindOf(p.string());
}

// Browse format 0 any, 1 music, 2 picture, 3 video; playlist types 7, 10, 11.
bool Matches(Kind k, uint16_t format) {
    switch (format) {
    case 0:
        return k != Kind::Other;
    case 1:
    case 7:
        return k == Kind::Music;
    case 2:
    case 10:
        return k == Kind::Picture;
    case 3:
    case 11:
        return k == Kind::Video;
    default:
        return false;
    }
}

struct Medium {
    std::string folder; // below the content root
    std::string kind = "usb";
    std::string name;
    int code = 242;
    std::string ip = "NA";
    std::string uri;
};

struct Entry {
    std::string name;
    bool dir = false;
    std::string uri;
};

struct Listing {
    fs::file_time_type stamp{};
    bool settled = false;
    std::vector<std::pair<Entry, Kind>> entries;
};

struct Controller {
    std::string name;
    std::string mac;
    std::string ip;
    bool allowed = false;
};

struct Page {
    bool media = false;       // the medium list
    bool controllers = false; // the controller list
    uint16_t format = 0;
    std::vector<Entry> entries;
    std::vector<Medium> mediaRows;
    std::vector<Controller> controllerRows;
};

struct Playlist {
    std::vector<std::string> uris;
    int32_t current = -1;
    uint16_t type = 0;
};

// The reading of an answer's file, which a helper thread may do ahead of its delivery.
enum class Stage { Waiting, Reading, Read };

struct Answer {
    bool page = false;
    std::function<void()> deliver;
    std::function<void()> cancel;
    // Runs before deliver, outside the GUI mutex and the library's lock: the slow reading of
    // a file.
    std::function<void()> prepare = {};
    // The time of the world's clock (State::worldMs) from which it may be delivered.
    uint64_t due = 0;
    // The file a metadata request is for (it may be withdrawn); empty for other answers.
    std::string metadataOf = {};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(Stage::Waiting);
};

struct State {
    std::recursive_mutex lock;
    std::string root = "out/content";
    std::string store; // the set's persistent files; the content root when empty
    std::vector<Medium> media;
    std::map<uint32_t, Page> pages;
    std::map<std::string, Listing> listings; // folder scans, by folder and URI
    int scans = 0;
    std::set<uint32_t> rows;
    std::map<uint32_t, Playlist> playlists;
    uint32_t nextHandle = 1;
    std::deque<Answer> queue;
    int delivering = 0; // taken off the queue, not yet handed to the GUI
    // Told when an answer is queued (helpers read ahead), read, or no longer owed.
    std::condition_variable_any changed;
    kvo::ThumbCache thumbs;
    // The world's clock as the library has seen it go on (ms): playback and the answers due
    // later follow it. It runs with this machine's time only while clockRuns (the simulated
    // set); else only Advance moves it, so that tests and the atlas see the same every time.
    uint64_t worldMs = 0;
    bool clockRuns = false;
    uint16_t viewerState = 7; // the picture viewer's slide show, as it last told
    bool hold = false;
    bool dropNext = false;
    int32_t shortenNext = -1;
    int initResult = 0;
    bool availabilityOverride = false;
    uint32_t avail[3] = {};
    bool avchd = false;
    std::vector<sim::kvo::Browse> browses;
    std::vector<sim::kvo::Command> commands;
    std::vector<std::string> calls;
    int deletedRows = 0;
    int deletedPages = 0;
    int badDeletes = 0;
    // playback
    uint32_t activeList = 0;
    std::string playing;
    uint16_t navStatus = 7;
    uint16_t repeat = 1;
    uint32_t elapsedMs = 0;
    uint32_t totalMs = 0;
    uint32_t rate = 1;       // fast forward (status 3) and rewind (4): 2, 4, 8, 16, 32
    std::string playingFile; // the playing entry's file when it is a movie
    std::string soundFile;   // the playing entry's file (a song or a movie)
    // home-network controllers
    std::vector<Controller> controllers;
    int accessControl = 0;
    int maxVolume = -1;
    bool failRotations = false;
};

State& S() {
    static State s;
    return s;
}

std::thread g_worker;
std::vector<std::thread> g_readers; // read the files of queued answers ahead, in queue order
std::atomic<bool> g_workerRun{false};

void Call(const std::string& text) {
    S().calls.push_back(text);
}

std::string Ansi(XString s) {
    if (!s)
        return {};
    std::string out(3 * size_t(JqGetStringLength(s)) + 1, '\0'); // 3 bytes at most a character
    out.resize(size_t(JqStringToUtf8(s, out.data(), int32_t(out.size())) - 1));
    return out;
}

XString Text(const std::string& s) {
    return JqNewStringUtf8(s.c_str());
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    while (!s.empty() && s.front() == ' ')
        s.erase(s.begin());
    return s;
}

// The first device code (242..246: usba..usbd, mmc) no medium in use has, preferring the one
// asked; 0 when all are taken.
int FreeCode(int wanted) {
    auto taken = [](int code) {
        for (const Medium& m : S().media)
            if (m.kind != "server" && m.kind != "optical" && m.code == code)
                return true;
        return false;
    };
    if (wanted >= 242 && wanted <= 246 && !taken(wanted))
        return wanted;
    for (int code = 242; code <= 246; ++code)
        if (!taken(code))
            return code;
    return 0;
}

// The medium of a folder with the device code its manifest asks for, or the first free one
// (code 0 when a USB or SD medium finds none free).
Medium ReadMedium(const std::string& folder) {
    Medium m;
    m.folder = folder;
    m.name = folder;
    int wanted = 0;
    std::ifstream in(fs::path(S().root) / folder / kManifest);
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        if (key == "kind")
            m.kind = value;
        else if (key == "name" && !value.empty())
            m.name = value;
        else if (key == "code")
            wanted = std::atoi(value.c_str());
        else if (key == "ip")
            m.ip = value;
    }
    static const char* const kCodes[] = {"usba", "usbb", "usbc", "usbd", "mmc"};
    m.code = m.kind == "server" || m.kind == "optical" ? 242 : FreeCode(wanted);
    if (m.code == 0)
        return m;
    if (m.kind == "server")
        m.uri = "dms://" + m.name;
    else if (m.kind == "optical")
        m.uri = "/media/optical";
    else
        m.uri = std::string("/media/") + kCodes[m.code - 242];
    return m;
}

// The real file of a URI, or nothing when the URI names no medium or leaves its folder.
std::optional<fs::path> Resolve(const std::string& uri) {
    for (const Medium& m : S().media) {
        if (uri != m.uri && uri.compare(0, m.uri.size() + 1, m.uri + "/") != 0)
            continue;
        const fs::path root = fs::path(S().root) / m.folder;
        fs::path p = root;
        std::string rest = uri.substr(std::min(uri.size(), m.uri.size() + 1));
        size_t pos = 0;
        while (pos <= rest.size() && !rest.empty()) {
            const size_t slash = rest.find('/', pos);
            const std::string part =
                rest.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
            if (part.empty() || part == "." || part == "..")
                return std::nullopt;
            p /= part;
            if (slash == std::string::npos)
                break;
            pos = slash + 1;
        }
        std::error_code ec;
        const fs::path real = fs::weakly_canonical(p, ec);
        const fs::path base = fs::weakly_canonical(root, ec);
        if (ec)
            return std::nullopt;
        const std::string r = real.string(), b = base.string();
        if (r != b && r.compare(0, b.size() + 1, b + "/") != 0)
            return std::nullopt; // a link that leads out of the medium
        return real;
    }
    return std::nullopt;
}

// Folders first, then files, each by name as a person reads it (letter case aside).
bool ListOrder(const Entry& a, const Entry& b) {
    if (a.dir != b.dir)
        return a.dir;
    const size_t n = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a.name[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b.name[i]));
        if (ca != cb)
            return ca < cb;
    }
    return a.name.size() != b.name.size() ? a.name.size() < b.name.size() : a.name < b.name;
}

// The entries of a medium's folder, in list order, scanned once and kept until the folder
// changes: every page of a large folder, and every count of a folder row, asks again.
std::vector<Entry> List(const std::string& uri, uint16_t format) {
    std::vector<Entry> out;
    const std::optional<fs::path> dir = Resolve(uri);
    std::error_code ec;
    if (!dir || !fs::is_directory(*dir, ec))
        return out;
    const fs::file_time_type stamp = fs::last_write_time(*dir, ec);
    auto& listings = S().listings;
    if (listings.size() > 256)
        listings.clear();
    Listing& l = listings[dir->string() + "\n" + uri];
    if (ec || !l.settled || l.stamp != stamp) {
        ++S().scans;
        l.entries.clear();
        for (const fs::directory_entry& e : fs::directory_iterator(*dir, ec)) {
            const std::string name = e.path().filename().string();
            if (name.empty() || name[0] == '.' || name == kManifest)
                continue;
            const bool isDir = e.is_directory(ec);
            const Kind kind = isDir ? Kind::Other : KindOf(e.path());
            if (isDir || kind != Kind::Other)
                l.entries.push_back({{name, isDir, uri + "/" + name}, kind});
        }
        std::sort(l.entries.begin(), l.entries.end(),
                  [](const auto& a, const auto& b) { return ListOrder(a.first, b.first); });
        l.stamp = stamp;
        // A folder changed within the stamp's resolution could change again unseen: such a
        // scan is not kept.
        l.settled = !ec && fs::file_time_type::clock::now() - stamp > std::chrono::seconds(2);
    }
    for (const auto& [entry, kind] : l.entries)
        if (entry.dir || Matches(kind, format))
            out.push_back(entry);
    return out;
}

void Files(const std::string& uri, uint16_t type, bool recursive, std::vector<std::string>& out,
           int depth = 0) {
    if (depth > 16)
        return;
    for (const Entry& e : List(uri, type)) {
        if (!e.dir)
            out.push_back(e.uri);
        else if (recursive)
            Files(e.uri, type, true, out, depth + 1);
    }
}

// Objects an answer still refers to stay out of the collector's reach, each with one slot of
// the GUI's root set however many answers wait for it.
std::map<XObject*, int>& Held() {
    static std::map<XObject*, int> held;
    return held;
}
void Hold(XObject* obj) {
    if (obj && Held()[obj]++ == 0)
        JqLockObject(obj);
}
void Release(XObject* obj) {
    auto it = Held().find(obj);
    if (it == Held().end())
        return;
    if (--it->second == 0) {
        Held().erase(it);
        JqUnlockObject(obj);
    }
}

bool SetFolder(const std::string& name) {
    return std::find(std::begin(kSetFolders), std::end(kSetFolders), name) != std::end(kSetFolders);
}

fs::path WallpaperPath() {
    return fs::path(S().store.empty() ? S().root : S().store) / kWallpaper;
}

// A medium's thumbnails go with it.
void ForgetMedium(const Medium& m) {
    S().thumbs.DropMedium(m.uri);
}

// Every folder of the content root is a medium, in name order; hidden folders and the set's
// own are not.
void ScanMedia() {
    std::error_code ec;
    std::vector<std::string> folders;
    for (const fs::directory_entry& e : fs::directory_iterator(S().root, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_directory(ec) && name[0] != '.' && !SetFolder(name))
            folders.push_back(name);
    }
    std::sort(folders.begin(), folders.end());
    std::vector<Medium> before;
    before.swap(S().media);
    for (const std::string& folder : folders)
        if (Medium m = ReadMedium(folder); m.code != 0)
            S().media.push_back(m);
    // A medium that went takes its thumbnails along.
    for (const Medium& m : before)
        if (std::none_of(S().media.begin(), S().media.end(), [&](const Medium& now) { return now.uri == m.uri; }))
            ForgetMedium(m);
}

uint32_t NewHandle() {
    return S().nextHandle++;
}

// Runs f under the GUI mutex (the library's rule for every call into the GUI).
void WithGui(const std::function<void()>& f) {
    if (g_zelk_mutex)
        OS_SemTakeTrack(g_zelk_mutex, -1, __FILE__, __LINE__);
    f();
    if (g_zelk_mutex)
        OS_SemGive(g_zelk_mutex);
    jq_WakeUp(); // the GUI draws what f changed now, not at its wait's end
}

void Broadcast(XObject* event) {
    if (rootObject && event)
        CoreGroup__Broadcast(rootObject, event);
}

void Status(uint16_t code, int32_t s0 = 0, int32_t s1 = 0, int32_t s2 = 0, int32_t s3 = 0) {
    XObject* e = JqNewObjectIndirect(&__vmt_EventsStatusEvent, 0);
    EventsStatusEvent__Initialize(e, code, s0, s1, s2, s3);
    Broadcast(e);
}

void Queue(Answer a) {
    S().queue.push_back(std::move(a));
    S().changed.notify_all();
}

// Forgets the answers queued, letting go of what they held.
void DropAnswers() {
    for (Answer& a : S().queue)
        if (a.cancel)
            a.cancel();
    S().queue.clear();
    S().changed.notify_all();
}

// The medium (its URI) that holds a URI; empty when none does.
std::string MediumOf(const std::string& uri) {
    for (const Medium& m : S().media)
        if (uri == m.uri || uri.compare(0, m.uri.size() + 1, m.uri + "/") == 0)
            return m.uri;
    return {};
}

// What a file holds, read once per file as it is now (its size and time), shared by every
// request for it. Reading may be slow: never under the GUI mutex where it can be helped.
kvo::media::Info InfoOf(const fs::path& file, Kind kind) {
    static std::mutex lock;
    static std::map<std::string, std::pair<std::string, kvo::media::Info>> cache;
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    const auto time = ec ? fs::file_time_type{} : fs::last_write_time(file, ec);
    const std::string stamp = ec ? std::string() : std::to_string(size) + "@" +
                                                       std::to_string(time.time_since_epoch().count()) + "#" +
                                                       std::to_string(int(kind));
    {
        std::lock_guard g(lock);
        auto it = cache.find(file.string());
        if (!stamp.empty() && it != cache.end() && it->second.first == stamp)
            return it->second.second;
    }
    kvo::media::Info info = stamp.empty() ? kvo::media::Info{} : kvo::media::Read(file.string(), kind);
    std::lock_guard g(lock);
    if (cache.size() > 20000)
        cache.clear();
    cache[file.string()] = {stamp, info};
    return info;
}

// A canvas's pixels, locked for writing: ARGB words, pitch in words.
struct Pixels {
    IDirectFBSurface* surface = nullptr;
    uint32_t* data = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    explicit Pixels(XObject* canvas) {
        surface = static_cast<IDirectFBSurface*>(GraphicsCanvas_GetSurface(canvas));
        void* p = nullptr;
        int bytes = 0;
        if (!surface || surface->GetSize(surface, &width, &height) != DFB_OK ||
            surface->Lock(surface, DFBSurfaceLockFlags(DSLF_READ | DSLF_WRITE), &p, &bytes) != DFB_OK) {
            surface = nullptr;
            return;
        }
        data = static_cast<uint32_t*>(p);
        pitch = bytes / 4;
    }
    ~Pixels() {
        if (surface)
            surface->Unlock(surface);
    }
    bool ok() const { return data != nullptr; }
};

// A picture decoded from a file, ready to be painted into a canvas.
struct Decoded {
    bool ok = false;
    kvo::media::Image image;
    int32_t width = 0, height = 0; // the picture's own size, as a person sees it
};

// Decodes outside the GUI: fitted into maxWidth x maxHeight, the right way up.
Decoded DecodeFile(const fs::path& file, int maxWidth, int maxHeight) {
    Decoded d;
    const kvo::media::Info info = InfoOf(file, Kind::Picture);
    if (!info.ok || !kvo::media::DecodePicture(file.string(), maxWidth, maxHeight, &d.image))
        return d;
    d.ok = true;
    d.width = info.width;
    d.height = info.height;
    return d;
}

// Paints a decoded picture into the canvas, fitted (never enlarged) and centred, the rest
// cleared; width and height come back as drawn. A canvas without pixels (no DirectFB) only
// learns the picture's size. False for a picture that could not be decoded.
bool Paint(XObject* canvas, const Decoded& d, int32_t* width, int32_t* height) {
    if (!d.ok)
        return false;
    auto* surface = canvas ? static_cast<IDirectFBSurface*>(GraphicsCanvas_GetSurface(canvas)) : nullptr;
    if (!g_dfb || !surface) {
        *width = d.width;
        *height = d.height;
        return true;
    }
    {
        Pixels px(canvas);
        if (!px.ok())
            return false;
        int w = 0, h = 0;
        kvo::media::Fit(d.image, px.data, px.width, px.height, px.pitch, &w, &h);
        *width = w;
        *height = h;
    }
    GraphicsCanvas_Changed(canvas);
    return true;
}

// The size of a canvas's pixels; the screen's where it has none.
std::pair<int, int> CanvasSize(XObject* canvas) {
    auto* surface = canvas ? static_cast<IDirectFBSurface*>(GraphicsCanvas_GetSurface(canvas)) : nullptr;
    int w = 0, h = 0;
    if (!surface || surface->GetSize(surface, &w, &h) != DFB_OK || w < 1 || h < 1)
        return {960, 540};
    return {w, h};
}

// A picture's thumbnail at the size of the row's canvas, from the medium's cache or decoded
// (and kept, a file found unsound too, so that it is not read again).
Decoded Thumbnail(const std::string& medium, const fs::path& file, int width, int height,
                  const kvo::media::Info& info) {
    std::error_code ec;
    kvo::ThumbKey key{medium, file.string(), width, height, 0, 0};
    key.size = fs::file_size(file, ec);
    if (!ec)
        key.time = fs::last_write_time(file, ec).time_since_epoch().count();
    std::shared_ptr<const kvo::media::Image> image = ec ? nullptr : S().thumbs.Find(key);
    if (!image) {
        auto decoded = std::make_shared<kvo::media::Image>();
        kvo::media::DecodeThumbnail(file.string(), width, height, decoded.get());
        image = decoded;
        // Kept only while its medium is there: one that went while it was read keeps nothing.
        std::lock_guard g(S().lock);
        const bool there =
            std::any_of(S().media.begin(), S().media.end(), [&](const Medium& m) { return m.uri == medium; });
        if (!ec && there)
            S().thumbs.Keep(key, image);
    }
    Decoded d;
    d.ok = !image->argb.empty();
    if (d.ok)
        d.image = *image;
    d.width = info.width;
    d.height = info.height;
    return d;
}

// Turns the centred width x height picture of the canvas by 90, 180 or 270 degrees clockwise.
void Rotate(XObject* canvas, int32_t* width, int32_t* height, int32_t degrees) {
    const int32_t w = *width, h = *height;
    if (degrees == 90 || degrees == 270)
        std::swap(*width, *height);
    Pixels px(canvas);
    if (!px.ok() || w < 1 || h < 1 || w > px.width || h > px.height)
        return;
    const int x0 = (px.width - w) / 2, y0 = (px.height - h) / 2;
    std::vector<uint32_t> src(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&src[size_t(y) * size_t(w)], px.data + size_t(y0 + y) * size_t(px.pitch) + x0,
                    size_t(w) * 4);
    for (int y = 0; y < px.height; ++y)
        std::fill_n(px.data + size_t(y) * size_t(px.pitch), px.width, 0u);
    const int nw = *width, nh = *height;
    const int nx0 = (px.width - nw) / 2, ny0 = (px.height - nh) / 2;
    for (int y = 0; y < nh; ++y) {
        const int ty = ny0 + y;
        if (ty < 0 || ty >= px.height)
            continue;
        for (int x = 0; x < nw; ++x) {
            const int tx = nx0 + x;
            if (tx < 0 || tx >= px.width)
                continue;
            int sx = x, sy = y; // the source pixel that lands on (x, y)
            if (degrees == 90) {
                sx = y;
                sy = h - 1 - x;
            } else if (degrees == 270) {
                sx = w - 1 - y;
                sy = x;
            } else if (degrees == 180) {
                sx = w - 1 - x;
                sy = h - 1 - y;
            }
            px.data[size_t(ty) * size_t(px.pitch) + tx] = src[size_t(sy) * size_t(w) + sx];
        }
    }
}

void Silence(); // below, with the playback

Controller* FindController(KvoText mac) {
    const std::string m = Ansi(mac);
    for (Controller& c : S().controllers)
        if (c.mac == m)
            return &c;
    return nullptr;
}

// A thumbnail for the row where pictures can be drawn; one that cannot be decoded is given
// back with the cannot-be-shown mark (GUI thread).
void GiveThumb(XObject* item, const Decoded& picture) {
    XObject* thumb = MediaDataItem_CreateThumb(item);
    int32_t w = 0, h = 0;
    if (thumb && Paint(thumb, picture, &w, &h))
        MediaDataItem_OnSetThumbState(item, 1);
    else if (thumb)
        MediaDataItem_DestroyThumb(item, 2);
}

// A song's cover picture is fitted into this box, whatever cell shows it.
constexpr int kCoverWidth = 320, kCoverHeight = 240;

// The song's embedded cover, fitted into maxWidth x maxHeight (outside the GUI).
Decoded CoverOf(const fs::path& file, int maxWidth, int maxHeight) {
    Decoded d;
    if (!kvo::media::DecodeCover(file.string(), maxWidth, maxHeight, &d.image))
        return d;
    d.ok = true;
    d.width = d.image.width;
    d.height = d.image.height;
    return d;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The library's interface

extern "C" {

int KvoInit(XObject*, int32_t player, int32_t renderer, int32_t access) {
    std::lock_guard g(S().lock);
    Call("KvoInit " + std::to_string(player) + " " + std::to_string(renderer) + " " + std::to_string(access));
    if (S().initResult != 0)
        return S().initResult;
    globalKvo = &S();
    S().accessControl = access != 0 ? 1 : 0;
    Silence();
    if (S().media.empty())
        ScanMedia();
    return 0;
}

int KvoDeinit(XObject*) {
    std::lock_guard g(S().lock);
    Call("KvoDeinit");
    Silence();
    return 0;
}

int KvoMediaEnableDLNA(void*, int32_t bits) {
    std::lock_guard g(S().lock);
    Call("KvoMediaEnableDLNA " + std::to_string(bits));
    return 0;
}

int KvoMediaGetMediumList(void*, int32_t, XObject* page) {
    std::lock_guard g(S().lock);
    Page p;
    p.media = true;
    p.mediaRows = S().media;
    const uint32_t h = NewHandle();
    const int32_t count = int32_t(p.mediaRows.size());
    S().pages[h] = std::move(p);
    MediaDataItemList_SetResult(page, h, count);
    return 0;
}

int KvoMediaGetAvailabilityPerMedium(void*, XObject* medium, KvoMediaAvailability* out) {
    std::lock_guard g(S().lock);
    if (!out)
        return 1;
    *out = KvoMediaAvailability{};
    if (S().availabilityOverride) {
        out->Music.Counter[0] = S().avail[0];
        out->Pictures.Counter[0] = S().avail[1];
        out->Movies.Counter[0] = S().avail[2];
        return 0;
    }
    const std::string uri = Ansi(MediaDataItem_GetUri(medium));
    std::vector<std::string> files;
    Files(uri, 0, true, files);
    for (const std::string& f : files) {
        switch (KindOf(fs::path(f))) {
        case Kind::Music:
            ++out->Music.Counter[0];
            break;
        case Kind::Picture:
            ++out->Pictures.Counter[0];
            break;
        case Kind::Video:
            ++out->Movies.Counter[0];
            break;
        default:
            break;
        }
    }
    return 0;
}

int KvoMediaAVCHDGetMediumAvailabliity(void*, int32_t, uint8_t* out) {
    if (out)
        *out = S().avchd ? 1 : 0;
    return 0;
}

int KvoMediaStart(void*, uint16_t type, KvoText value) {
    std::lock_guard g(S().lock);
    Call("KvoMediaStart " + std::to_string(type) + (value ? " " + Ansi(value) : std::string()));
    return 0;
}

int KvoMediaStop(void*, uint16_t type) {
    std::lock_guard g(S().lock);
    Call("KvoMediaStop " + std::to_string(type));
    return 0;
}

int KvoMediaRequestBrowse(void*, XObject* source, uint16_t format, int32_t start, int32_t count) {
    std::lock_guard g(S().lock);
    const std::string uri = Ansi(MediaDataItem_GetUri(MediaDataSource_GetParent(source)));
    S().browses.push_back({uri, format, start, count});
    std::vector<Entry> all = List(uri, format);
    std::vector<Entry> slice;
    for (int32_t i = std::max(start, 0); i < int32_t(all.size()) && i - start < count; ++i)
        slice.push_back(all[size_t(i)]);
    if (S().shortenNext >= 0 && int32_t(slice.size()) > S().shortenNext)
        slice.resize(size_t(S().shortenNext));
    S().shortenNext = -1;
    // The source stays alive until its answer is out.
    Hold(source);
    if (S().dropNext) {
        S().dropNext = false;
        Release(source);
        return 0;
    }
    Answer a;
    a.page = true;
    a.deliver = [source, format, slice]() {
        XObject* page = JqNewObjectIndirect(&__vmt_MediaDataItemList, 0);
        Page p;
        p.format = format;
        p.entries = slice;
        const uint32_t h = NewHandle();
        S().pages[h] = std::move(p);
        MediaDataItemList_SetResult(page, h, int32_t(slice.size()));
        MediaDataItemList_SetOwner(page, source);
        XObject* e = JqNewObjectIndirect(&__vmt_MediaDataItemListEvent, 0);
        MediaDataItemListEvent__Initialize(e, page);
        Release(source);
        Broadcast(e);
    };
    a.cancel = [source]() { Release(source); };
    Queue(std::move(a));
    return 0;
}

int KvoMediaConvertObject(void*, uint32_t handle, int32_t index, XObject* source, XObject** out) {
    std::lock_guard g(S().lock);
    if (out)
        *out = nullptr;
    auto it = S().pages.find(handle);
    if (it == S().pages.end() || !out || index < 0)
        return 1;
    const Page& p = it->second;
    const uint32_t h = NewHandle();
    if (p.controllers) {
        if (size_t(index) >= p.controllerRows.size())
            return 1;
        const Controller& c = p.controllerRows[size_t(index)];
        *out = MediaRootDataSource_CreateRoot(source, &__vmt_MediaDmcRootDataItem, Text("dmc://" + c.mac),
                                              Text(c.name), h, 0, 0, Text(c.ip));
        if (*out)
            MediaDmcRootDataItem_Initialize(*out, Text(c.name), Text(c.mac), c.allowed ? 1 : 0);
    } else if (p.media) {
        if (size_t(index) >= p.mediaRows.size())
            return 1;
        const Medium& m = p.mediaRows[size_t(index)];
        const XClass* cls = m.kind == "server"    ? &__vmt_MediaServerRootDataItem
                            : m.kind == "optical" ? &__vmt_MediaOpticalRootDataItem
                                                  : &__vmt_MediaUsbRootDataItem;
        const int32_t count = int32_t(List(m.uri, 0).size());
        *out =
            MediaRootDataSource_CreateRoot(source, cls, Text(m.uri), Text(m.name), h, count, 1, Text(m.ip));
    } else {
        if (size_t(index) >= p.entries.size())
            return 1;
        const Entry& e = p.entries[size_t(index)];
        if (e.dir) {
            const int32_t count = int32_t(List(e.uri, p.format).size());
            *out = MediaContainerDataSource_CreateContainer(source, Text(e.uri), Text(e.name), h, count, 1,
                                                            count > 256 ? 1 : 0);
        } else {
            *out = MediaContainerDataSource_CreateItem(source, Text(e.uri), Text(e.name), 0, h);
        }
    }
    if (*out)
        S().rows.insert(h);
    return *out ? 0 : 1;
}

int KvoMediaDeleteObject(void*, uint32_t handle) {
    std::lock_guard g(S().lock);
    if (S().rows.erase(handle))
        ++S().deletedRows;
    else
        ++S().badDeletes;
    return 0;
}

int KvoMediaDeleteObjectList(void*, uint32_t handle) {
    std::lock_guard g(S().lock);
    if (S().pages.erase(handle))
        ++S().deletedPages;
    else
        ++S().badDeletes;
    return 0;
}

int KvoMediaSelectItem(void*, XObject* item) {
    std::lock_guard g(S().lock);
    Call("KvoMediaSelectItem " + Ansi(MediaDataItem_GetUri(item)));
    return 0;
}

int KvoMediaRequestMetadata(void*, XObject* item) {
    std::lock_guard g(S().lock);
    const std::string uri = Ansi(MediaDataItem_GetUri(item));
    Call("KvoMediaRequestMetadata " + uri);
    Hold(item);
    // Read in prepare, outside the GUI; handed to deliver through the shared record.
    struct Read {
        std::optional<fs::path> file;
        kvo::media::Info info;
        Decoded thumb;
    };
    auto read = std::make_shared<Read>();
    const Kind kind = KindOf(fs::path(uri));
    int32_t thumbWidth = 0, thumbHeight = 0;
    if (kind == Kind::Picture)
        MediaDataItem_GetThumbSize(item, &thumbWidth, &thumbHeight);
    const std::string medium = MediumOf(uri);
    Answer a;
    a.metadataOf = uri;
    a.prepare = [read, uri, kind, medium, thumbWidth, thumbHeight]() {
        {
            std::lock_guard g(S().lock);
            read->file = Resolve(uri);
        }
        if (!read->file)
            return;
        read->info = InfoOf(*read->file, kind);
        if (kind == Kind::Picture && read->info.ok && g_dfb && thumbWidth > 0 && thumbHeight > 0)
            read->thumb = Thumbnail(medium, *read->file, thumbWidth, thumbHeight, read->info);
        if (kind == Kind::Music && read->info.ok && g_dfb)
            read->thumb = CoverOf(*read->file, kCoverWidth, kCoverHeight);
    };
    a.deliver = [item, uri, read]() {
        XObject* md = MediaMediaDataItem_CreateMetadata(item);
        const std::optional<fs::path>& file = read->file;
        const kvo::media::Info& info = read->info;
        const std::string stem = file ? file->stem().string() : uri;
        // A song's title is its tag's; without one, its name as the folder lists it.
        const std::string title = !info.title.empty() ? info.title : file ? file->filename().string() : uri;
        if (JqCastObject(md, &__vmt_MediaMusicMetadata)) {
            MediaMusicMetadata_Initialize(md, Text(title), Text(info.artist), Text(info.album), Text(info.track),
                                          Text(info.year), Text(info.genre), info.durationMs / 1000);
            // The cover art as the song's thumbnail, where the file has one.
            if (read->thumb.ok)
                GiveThumb(item, read->thumb);
        } else if (JqCastObject(md, &__vmt_MediaPictureMetadata)) {
            std::string creation = info.taken;
            struct stat st {};
            if (creation.empty() && file && ::stat(file->c_str(), &st) == 0) {
                char buf[32];
                std::tm tm{};
                gmtime_r(&st.st_mtime, &tm);
                std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
                creation = buf;
            }
            MediaPictureMetadata_Initialize(md, Text(stem), Text(""), Text(info.make), Text(info.model),
                                            Text(creation), 0);
            if (info.ok)
                MediaPictureDataItem_SetPictureInfo(item, 1, info.width, info.height);
            else
                MediaPictureDataItem_SetPictureInfo(item, 2, 0, 0);
            if (g_dfb && file)
                GiveThumb(item, read->thumb);
        }
        XObject* e = JqNewObjectIndirect(&__vmt_MediaMetadataEvent, 0);
        MediaMetadataEvent__Initialize(e, item);
        Release(item);
        Broadcast(e);
    };
    a.cancel = [item]() { Release(item); };
    Queue(std::move(a));
    return 0;
}

int KvoMediaRequestPicture(void*, XObject* item, int32_t mode) {
    std::lock_guard g(S().lock);
    const std::string uri = Ansi(MediaDataItem_GetUri(item));
    Call("KvoMediaRequestPicture " + uri + " " + std::to_string(mode));
    Hold(item);
    struct Read {
        std::optional<fs::path> file;
        Decoded picture;
    };
    auto read = std::make_shared<Read>();
    Answer a;
    a.prepare = [read, uri, mode]() {
        {
            std::lock_guard g(S().lock);
            read->file = Resolve(uri);
        }
        // The row's target is the screen's size.
        if (read->file && mode != 1)
            read->picture = DecodeFile(*read->file, 960, 540);
    };
    a.deliver = [item, mode, read]() {
        const std::optional<fs::path>& file = read->file;
        if (mode == 1) {
            std::error_code ec;
            const fs::path target = WallpaperPath();
            fs::create_directories(target.parent_path(), ec);
            if (file)
                fs::copy_file(*file, target, fs::copy_options::overwrite_existing, ec);
        } else {
            int32_t w = 0, h = 0;
            if (Paint(MediaPictureDataItem_GetTarget(item), read->picture, &w, &h))
                MediaPictureDataItem_SetPictureInfo(item, 1, w, h);
            else
                MediaPictureDataItem_SetPictureInfo(item, 2, 0, 0);
        }
        XObject* e = JqNewObjectIndirect(&__vmt_MediaPictureEvent, 0);
        MediaPictureEvent__Initialize(e, item);
        Release(item);
        Broadcast(e);
    };
    a.cancel = [item]() { Release(item); };
    // The next picture of a slide show that plays (1) or plays on after a step (11) comes as
    // the world's time goes on: a set whose clock stands still keeps showing its picture.
    if (mode == 0 && (S().viewerState == 1 || S().viewerState == 11))
        a.due = S().worldMs + 1;
    Queue(std::move(a));
    return 0;
}

int KvoMediaCancelMetadata(void*, KvoText text) {
    std::lock_guard g(S().lock);
    // By the file: the GUI makes a new row each time it reads one.
    const std::string uri = Ansi(text);
    auto& q = S().queue;
    const auto withdrawn = std::stable_partition(
        q.begin(), q.end(), [&uri](const Answer& a) { return uri.empty() || a.metadataOf != uri; });
    const bool any = withdrawn != q.end();
    for (auto it = withdrawn; it != q.end(); ++it)
        if (it->cancel)
            it->cancel();
    q.erase(withdrawn, q.end());
    if (any)
        S().changed.notify_all();
    return any ? 0 : 1;
}

int KvoMediaPlaylistCreate(void*, uint16_t type, uint16_t mode, XObject* item, XObject* source,
                           uint32_t* out) {
    std::lock_guard g(S().lock);
    Playlist list;
    list.type = type;
    const std::string uri = Ansi(MediaDataItem_GetUri(item));
    switch (mode) {
    case 4:
        list.uris.push_back(uri);
        break;
    case 5:
        Files(uri, type, false, list.uris);
        break;
    case 3:
        Files(uri, type, true, list.uris);
        break;
    case 2: {
        // The whole medium of the folder being browsed.
        const std::string folder = Ansi(MediaDataItem_GetUri(MediaDataSource_GetParent(source)));
        for (const Medium& m : S().media)
            if (folder == m.uri || folder.compare(0, m.uri.size() + 1, m.uri + "/") == 0)
                Files(m.uri, type, true, list.uris);
        break;
    }
    default:
        break;
    }
    if (!list.uris.empty())
        list.current = 0;
    const uint32_t h = NewHandle();
    S().playlists[h] = std::move(list);
    if (out)
        *out = h;
    return 0;
}

int KvoMediaPlaylistDestroy(void*, uint32_t handle, uint16_t, uint16_t) {
    std::lock_guard g(S().lock);
    S().playlists.erase(handle);
    if (S().activeList == handle)
        S().activeList = 0;
    return 0;
}

int KvoMediaPlaylistCount(void*, uint32_t handle, uint16_t, uint16_t, int32_t* out) {
    std::lock_guard g(S().lock);
    auto it = S().playlists.find(handle);
    if (out)
        *out = it == S().playlists.end() ? 0 : int32_t(it->second.uris.size());
    return 0;
}

int KvoMediaPlaylistGetItemAt(void*, uint32_t handle, uint16_t, uint16_t, int32_t index, KvoText* uri) {
    std::lock_guard g(S().lock);
    auto it = S().playlists.find(handle);
    if (uri)
        *uri = nullptr;
    if (it == S().playlists.end() || index < 0 || size_t(index) >= it->second.uris.size() || !uri)
        return 1;
    *uri = Text(it->second.uris[size_t(index)]);
    return 0;
}

int KvoMediaPlaylistCurrent(void*, uint32_t handle, uint16_t, uint16_t, KvoText* uri, int32_t* index) {
    std::lock_guard g(S().lock);
    auto it = S().playlists.find(handle);
    if (uri)
        *uri = nullptr;
    if (index)
        *index = -1;
    if (it == S().playlists.end() || it->second.current < 0)
        return 1;
    if (uri)
        *uri = Text(it->second.uris[size_t(it->second.current)]);
    if (index)
        *index = it->second.current;
    return 0;
}

int KvoMediaPlaylistSeek(void*, uint32_t handle, uint16_t, uint16_t, int32_t index, KvoText* uri) {
    std::lock_guard g(S().lock);
    auto it = S().playlists.find(handle);
    if (uri)
        *uri = nullptr;
    if (it == S().playlists.end() || index < 0 || size_t(index) >= it->second.uris.size())
        return 1;
    it->second.current = index;
    if (uri)
        *uri = Text(it->second.uris[size_t(index)]);
    return 0;
}

int KvoMediaPlaylistAdd(void*, uint32_t handle, uint16_t, uint16_t, XObject* item) {
    std::lock_guard g(S().lock);
    auto it = S().playlists.find(handle);
    if (it == S().playlists.end())
        return 1;
    it->second.uris.push_back(Ansi(MediaDataItem_GetUri(item)));
    return 0;
}

int KvoMediaPlaylistRemove(void*, uint32_t handle, uint16_t, uint16_t, XObject* item) {
    std::lock_guard g(S().lock);
    auto it = S().playlists.find(handle);
    if (it == S().playlists.end())
        return 1;
    auto& uris = it->second.uris;
    const auto found = std::find(uris.begin(), uris.end(), Ansi(MediaDataItem_GetUri(item)));
    if (found != uris.end())
        uris.erase(found);
    if (it->second.current >= int32_t(uris.size()))
        it->second.current = int32_t(uris.size()) - 1;
    return 0;
}

int KvoMediaSetPlaylist(void*, uint32_t handle, uint16_t type, uint16_t mode) {
    std::lock_guard g(S().lock);
    Call("KvoMediaSetPlaylist " + std::to_string(type) + " " + std::to_string(mode));
    S().activeList = handle;
    return 0;
}

} // extern "C"

namespace {

Playlist* Active() {
    auto it = S().playlists.find(S().activeList);
    return it == S().playlists.end() ? nullptr : &it->second;
}

// The video plane shows the playing movie's frame at the play position.
void ShowMovie() {
    sim::SetPlayingMovie(S().navStatus != 7 ? S().playingFile : std::string(), S().elapsedMs);
}

// Nothing plays, and nobody is told: the GUI that started it is gone (a power cycle).
void Silence() {
    S().navStatus = 7;
    S().playing.clear();
    S().playingFile.clear();
    S().soundFile.clear();
    S().elapsedMs = S().totalMs = 0;
    S().rate = 1;
    S().activeList = 0;
    ShowMovie();
}

// Starts the current entry of the active list: status 3, or 1 when it cannot be played.
void StartCurrent() {
    Playlist* list = Active();
    if (!list || list->current < 0 || size_t(list->current) >= list->uris.size())
        return;
    const std::string uri = list->uris[size_t(list->current)];
    const std::optional<fs::path> file = Resolve(uri);
    const kvo::media::Info info = file ? InfoOf(*file, KindOf(*file)) : kvo::media::Info{};
    if (!info.ok) {
        S().navStatus = 7;
        S().playing.clear();
        S().playingFile.clear();
        S().soundFile.clear();
        ShowMovie();
        Queue({false, [] { Status(1); }, {}});
        return;
    }
    S().playing = uri;
    S().elapsedMs = 0;
    S().totalMs = info.durationMs;
    S().navStatus = 1;
    S().rate = 1;
    S().playingFile = KindOf(*file) == Kind::Video ? file->string() : std::string();
    S().soundFile = file->string();
    ShowMovie();
    Queue({false, [] { Status(3); }, {}});
}

void Stop() {
    S().navStatus = 7;
    S().playing.clear();
    S().playingFile.clear();
    S().soundFile.clear();
    S().elapsedMs = 0;
    S().rate = 1;
    ShowMovie();
    Queue({false, [] { Status(5); }, {}});
}

bool Step(int delta) {
    Playlist* list = Active();
    if (!list || list->uris.empty())
        return false;
    int32_t next = list->current + delta;
    if (next < 0 || next >= int32_t(list->uris.size())) {
        if (S().repeat != 2)
            return false;
        next = next < 0 ? int32_t(list->uris.size()) - 1 : 0;
    }
    list->current = next;
    return true;
}

} // namespace

extern "C" {

int KvoExternalSendNavCommand(void*, int32_t command, int32_t a, int32_t b) {
    std::lock_guard g(S().lock);
    S().commands.push_back({command, a, b});
    switch (command) {
    case 3:
        if (S().navStatus == 2 || S().navStatus == 3 || S().navStatus == 4) {
            S().navStatus = 1;
            S().rate = 1;
            Queue({false, [] { Status(3); }, {}});
        } else if (S().navStatus != 1) {
            StartCurrent();
        }
        break;
    case 5:
        Stop();
        break;
    case 7:
        if (S().navStatus == 1) {
            S().navStatus = 2;
            // The position where it paused follows, as every second while playing.
            Queue({false, [] { Status(2); }, {}});
            Queue({false, [] { Status(27); }, {}});
        }
        break;
    case 25:
    case 27: {
        // Fast forward and rewind: each press doubles the rate, 32 comes back to 2.
        const uint16_t want = command == 25 ? 3 : 4;
        if (S().navStatus == 7)
            break;
        S().rate = S().navStatus == want ? (S().rate >= 32 ? 2 : S().rate * 2) : 2;
        S().navStatus = want;
        Queue({false, [] { Status(27); }, {}});
        break;
    }
    case 21:
    case 23:
        if (Step(command == 21 ? 1 : -1))
            StartCurrent();
        else
            Stop();
        break;
    case 38:
        if (a == 1) {
            if (Playlist* list = Active()) {
                if (b >= 1 && size_t(b) <= list->uris.size())
                    list->current = b - 1;
                StartCurrent();
            }
        } else if (a == 2 && S().navStatus != 7) {
            S().elapsedMs = std::min(uint32_t(std::max(b, 0)) * 1000u, S().totalMs);
            ShowMovie();
        }
        break;
    case 58:
        Queue({false, [] { Status(29, 1); }, {}});
        break;
    default:
        break;
    }
    return 0;
}

int KvoGuiSetRepeatMode(void*, uint16_t mode) {
    std::lock_guard g(S().lock);
    Call("KvoGuiSetRepeatMode " + std::to_string(mode));
    if (mode != S().repeat) {
        S().repeat = mode;
        Queue({false, [mode] { Status(14, mode); }, {}});
    }
    return 0;
}

int KvoGuiPlaybackGetInfo(void*, KvoPlaybackInfo* info) {
    std::lock_guard g(S().lock);
    if (!info)
        return 1;
    *info = KvoPlaybackInfo{};
    Playlist* list = Active();
    info->Valid = S().navStatus != 7 ? 1 : 0;
    info->RepeatMode = S().repeat;
    info->MediaType = list ? list->type : 0;
    info->NavStatus = S().navStatus;
    info->ElapsedTime = S().elapsedMs / 1000;
    info->TotalTime = S().totalMs / 1000;
    info->TotalItems = list ? uint32_t(list->uris.size()) : 0;
    info->CurrentItem = list && list->current >= 0 ? uint32_t(list->current + 1) : 0;
    info->PlayRate = S().navStatus == 3 || S().navStatus == 4 ? S().rate : 1;
    std::snprintf(info->Uri, sizeof info->Uri, "%s", S().playing.c_str());
    return 0;
}

int KvoGuiDecodeImage(void*, XObject* canvas, const char* file, int32_t* width, int32_t* height) {
    std::lock_guard g(S().lock);
    Call(std::string("KvoGuiDecodeImage ") + (file ? file : ""));
    int32_t w = 0, h = 0;
    const auto [cw, ch] = CanvasSize(canvas);
    if (!file || !Paint(canvas, DecodeFile(file, cw, ch), &w, &h))
        return 1;
    if (width && height) {
        *width = w;
        *height = h;
    }
    return 0;
}

int KvoGuiRotateImage(void*, XObject* canvas, int32_t* width, int32_t* height, int32_t degrees) {
    std::lock_guard g(S().lock);
    Call("KvoGuiRotateImage " + std::to_string(degrees));
    if (!width || !height || (degrees != 90 && degrees != 180 && degrees != 270) || S().failRotations)
        return 1;
    Rotate(canvas, width, height, degrees);
    GraphicsCanvas_Changed(canvas);
    return 0;
}

int KvoMediaSetPictureViewerPlaybackState(void*, uint16_t state) {
    std::lock_guard g(S().lock);
    Call("KvoMediaSetPictureViewerPlaybackState " + std::to_string(state));
    S().viewerState = state;
    return 0;
}

int KvoScreenSaverStart(void*) {
    std::lock_guard g(S().lock);
    Call("KvoScreenSaverStart");
    return 0;
}

int KvoScreenSaverStop(void*) {
    std::lock_guard g(S().lock);
    Call("KvoScreenSaverStop");
    return 0;
}

int KvoMediaWallpaperPath(void*, char* text, int32_t size) {
    std::lock_guard g(S().lock);
    if (!text || size < 1)
        return 1;
    const fs::path p = WallpaperPath();
    std::error_code ec;
    const std::string s = fs::is_regular_file(p, ec) ? p.string() : std::string();
    std::snprintf(text, size_t(size), "%s", s.size() < size_t(size) ? s.c_str() : "");
    return 0;
}

int KvoMediaWallpaperDelete(void*) {
    std::lock_guard g(S().lock);
    Call("KvoMediaWallpaperDelete");
    std::error_code ec;
    fs::remove(WallpaperPath(), ec);
    return 0;
}

int KvoNetworkStatusChanged(void*, uint16_t status) {
    std::lock_guard g(S().lock);
    Call("KvoNetworkStatusChanged " + std::to_string(status));
    return 0;
}

int KvoDmcGetList(void*, XObject* page) {
    std::lock_guard g(S().lock);
    Call("KvoDmcGetList");
    Page p;
    p.controllers = true;
    p.controllerRows = S().controllers;
    const uint32_t h = NewHandle();
    const int32_t count = int32_t(p.controllerRows.size());
    S().pages[h] = std::move(p);
    MediaDataItemList_SetResult(page, h, count);
    return 0;
}

int KvoDmcSetAllowed(void*, KvoText mac, int32_t allowed) {
    std::lock_guard g(S().lock);
    Call("KvoDmcSetAllowed " + Ansi(mac) + " " + std::to_string(allowed));
    Controller* c = FindController(mac);
    if (!c)
        return 1;
    c->allowed = allowed != 0;
    return 0;
}

int KvoDmcRemove(void*, KvoText mac) {
    std::lock_guard g(S().lock);
    Call("KvoDmcRemove " + Ansi(mac));
    Controller* c = FindController(mac);
    if (!c)
        return 1;
    S().controllers.erase(S().controllers.begin() + (c - S().controllers.data()));
    return 0;
}

int KvoDmcSetAccessControl(void*, int32_t on) {
    std::lock_guard g(S().lock);
    Call("KvoDmcSetAccessControl " + std::to_string(on));
    S().accessControl = on != 0 ? 1 : 0;
    return 0;
}

int KvoDmcGetAccessControl(void*) {
    std::lock_guard g(S().lock);
    return S().accessControl;
}

int KvoDmrSetMaxVolume(void*, int32_t volume) {
    std::lock_guard g(S().lock);
    Call("KvoDmrSetMaxVolume " + std::to_string(volume));
    if (volume < 0 || volume > 100)
        return 1;
    S().maxVolume = volume;
    return 0;
}

int updateDMRState(int32_t state) {
    std::lock_guard g(S().lock);
    Call("updateDMRState " + std::to_string(state));
    return 0;
}

} // extern "C"

// ---------------------------------------------------------------------------------------------
// Controls

namespace sim::kvo {

void Reset() {
    std::lock_guard g(S().lock);
    State& s = S();
    DropAnswers();
    s.clockRuns = false;
    s.viewerState = 7;
    s.media.clear();
    s.pages.clear();
    s.listings.clear();
    s.scans = 0;
    s.rows.clear();
    s.playlists.clear();
    s.hold = s.dropNext = false;
    s.shortenNext = -1;
    s.initResult = 0;
    s.availabilityOverride = false;
    s.avchd = false;
    s.browses.clear();
    s.commands.clear();
    s.calls.clear();
    s.deletedRows = s.deletedPages = s.badDeletes = 0;
    s.activeList = 0;
    s.playing.clear();
    s.navStatus = 7;
    s.repeat = 1;
    s.elapsedMs = s.totalMs = 0;
    s.rate = 1;
    s.playingFile.clear();
    s.soundFile.clear();
    ShowMovie();
    s.controllers.clear();
    s.accessControl = 0;
    s.maxVolume = -1;
    s.failRotations = false;
    s.thumbs.Clear();
    s.thumbs.SetLimit(::kvo::ThumbCache::kDefaultLimit);
}

void SetContentRoot(const std::string& folder) {
    std::lock_guard g(S().lock);
    // Another root holds other media, though their addresses may be the same.
    if (folder != S().root)
        S().thumbs.Clear();
    S().root = folder;
    ScanMedia();
}

std::string HostFile(const std::string& uri) {
    std::lock_guard g(S().lock);
    const std::optional<fs::path> file = Resolve(uri);
    return file ? file->string() : std::string();
}

namespace {
// A reset of the stand-ins drops the answers still due, letting go of the rows they held: the
// GUI that asked for them is gone, and what it held must not outlive it into the next power-on.
struct Registrar {
    Registrar() {
        ::sim::OnReset([] {
            std::lock_guard g(S().lock);
            DropAnswers();
            S().clockRuns = false;
            S().viewerState = 7;
            Silence();
        });
    }
} g_registrar;
} // namespace

void UseStore(const std::string& folder) {
    std::lock_guard g(S().lock);
    S().store = folder;
}

std::string WallpaperFile() {
    std::lock_guard g(S().lock);
    return WallpaperPath().string();
}

int Pump() {
    int delivered = 0;
    for (;;) {
        Answer a;
        bool read = false;
        {
            std::unique_lock g(S().lock);
            for (;;) {
                auto due = std::find_if(S().queue.begin(), S().queue.end(),
                                        [](const Answer& q) { return q.due <= S().worldMs; });
                if (S().hold || due == S().queue.end())
                    return delivered;
                // Answers go out in the order asked: one a reader is at is waited for.
                if (*due->stage == Stage::Reading) {
                    S().changed.wait(g);
                    continue;
                }
                read = *due->stage == Stage::Read;
                a = std::move(*due);
                S().queue.erase(due);
                ++S().delivering;
                break;
            }
        }
        if (a.prepare && !read)
            a.prepare();
        WithGui([&] {
            std::lock_guard g(S().lock);
            a.deliver();
            --S().delivering;
            S().changed.notify_all();
        });
        ++delivered;
    }
}

int Pending() {
    std::lock_guard g(S().lock);
    // An answer that waits for the world's clock is no work left to do.
    const auto due = std::count_if(S().queue.begin(), S().queue.end(),
                                   [](const Answer& q) { return q.due <= S().worldMs; });
    return int(due) + S().delivering;
}

void RunClock(bool run) {
    std::lock_guard g(S().lock);
    S().clockRuns = run;
}

void HoldAnswers(bool hold) {
    std::lock_guard g(S().lock);
    S().hold = hold;
}

void DropNextPage() {
    std::lock_guard g(S().lock);
    S().dropNext = true;
}

void ShortenNextPage(int32_t count) {
    std::lock_guard g(S().lock);
    S().shortenNext = count;
}

void ReversePending() {
    std::lock_guard g(S().lock);
    std::reverse(S().queue.begin(), S().queue.end());
}

namespace {
// Reads the files of the queued answers, the first asked first, until the worker stops.
void ReadAhead() {
    std::unique_lock g(S().lock);
    while (g_workerRun) {
        auto next = std::find_if(S().queue.begin(), S().queue.end(), [](const Answer& q) {
            return q.prepare && *q.stage == Stage::Waiting && q.due <= S().worldMs;
        });
        if (next == S().queue.end()) {
            S().changed.wait(g);
            continue;
        }
        const std::shared_ptr<Stage> stage = next->stage;
        const std::function<void()> prepare = next->prepare;
        *stage = Stage::Reading;
        g.unlock();
        prepare();
        g.lock();
        *stage = Stage::Read;
        S().changed.notify_all();
    }
}

// A few readers: the decoding of a page's pictures in parallel, leaving cores to the GUI.
unsigned Readers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
}
} // namespace

void StartWorker() {
    if (g_workerRun.exchange(true))
        return;
    for (unsigned i = 0; i < Readers(); ++i)
        g_readers.emplace_back(ReadAhead);
    g_worker = std::thread([] {
        // The world's clock goes on with this machine's while it runs.
        auto last = std::chrono::steady_clock::now();
        while (g_workerRun) {
            const auto now = std::chrono::steady_clock::now();
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count();
            bool runs = false;
            {
                std::lock_guard g(S().lock);
                runs = S().clockRuns;
            }
            if (!runs)
                last = now;
            else if (ms > 0) {
                Advance(uint32_t(std::min<int64_t>(ms, 1000)));
                last = now;
            }
            Pump();
            // Woken by an answer queued, else every few ms for the world's clock.
            std::unique_lock g(S().lock);
            if (S().hold || Pending() == 0)
                S().changed.wait_for(g, std::chrono::milliseconds(5));
        }
    });
}

void StopWorker() {
    if (!g_workerRun.exchange(false))
        return;
    {
        std::lock_guard g(S().lock);
        S().changed.notify_all();
    }
    for (std::thread& t : g_readers)
        t.join();
    g_readers.clear();
    g_worker.join();
}

bool WaitAnswered(int timeoutMs) {
    std::unique_lock g(S().lock);
    return S().changed.wait_for(g, std::chrono::milliseconds(timeoutMs), [] { return Pending() == 0; });
}

void SetThumbCacheLimit(size_t bytes) {
    S().thumbs.SetLimit(bytes);
}

size_t ThumbCacheBytes() {
    return S().thumbs.Bytes();
}

size_t ThumbsKept() {
    return S().thumbs.Count();
}

namespace {
void MediumStatus(const Medium& m, int32_t change) {
    const int code = m.code;
    Queue({false, [code, change] { Status(18, change, 0, code, 0); }, {}});
}

// A folder straight below the content root that can hold a medium's files: no path, and not
// one of the set's own.
bool MediaFolder(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && folder.find('/') == std::string::npos && folder != "." && folder != ".." &&
           !SetFolder(folder) && fs::is_directory(fs::path(S().root) / folder, ec);
}
} // namespace

bool InsertMedium(const std::string& folder, std::string* why) {
    std::lock_guard g(S().lock);
    auto refuse = [&](const std::string& text) {
        if (why)
            *why = text;
        return false;
    };
    if (!MediaFolder(folder))
        return refuse("no folder " + folder.substr(0, 60) + " below the content root");
    for (const Medium& m : S().media)
        if (m.folder == folder)
            return refuse(folder + " is inserted already (media remove " + folder + " first)");
    Medium m = ReadMedium(folder);
    if (m.code == 0)
        return refuse("every USB and SD slot holds a medium");
    S().media.push_back(m);
    MediumStatus(S().media.back(), 4);
    return true;
}

bool RemoveMedium(const std::string& folder) {
    std::lock_guard g(S().lock);
    auto it =
        std::find_if(S().media.begin(), S().media.end(), [&](const Medium& m) { return m.folder == folder; });
    if (it == S().media.end())
        return false;
    const Medium m = *it;
    S().media.erase(it);
    ForgetMedium(m);
    if (m.kind == "server") {
        const std::string name = m.name;
        Queue({false,
               [name] {
                   XObject* e = JqNewObjectIndirect(&__vmt_MediaServerEvent, 0);
                   MediaServerEvent__Initialize(e, 0, Text(name));
                   Broadcast(e);
               },
               {}});
    } else {
        MediumStatus(m, 5);
    }
    return true;
}

bool AddServer(const std::string& name, const std::string& folder, const std::string& ip) {
    std::lock_guard g(S().lock);
    if (name.empty() || name.find('/') != std::string::npos || !MediaFolder(folder))
        return false;
    for (const Medium& m : S().media)
        if (m.kind == "server" && m.name == name)
            return false;
    Medium m;
    m.folder = folder;
    m.kind = "server";
    m.name = name;
    m.ip = ip;
    m.uri = "dms://" + name;
    S().media.push_back(m);
    Queue({false,
           [name] {
               XObject* e = JqNewObjectIndirect(&__vmt_MediaServerEvent, 0);
               MediaServerEvent__Initialize(e, 1, Text(name));
               Broadcast(e);
           },
           {}});
    return true;
}

void ServerGone(const std::string& name) {
    std::lock_guard g(S().lock);
    auto& media = S().media;
    const auto gone = std::stable_partition(media.begin(), media.end(),
                                            [&](const Medium& m) { return m.kind != "server" || m.name != name; });
    std::for_each(gone, media.end(), ForgetMedium);
    media.erase(gone, media.end());
    Queue({false,
           [name] {
               XObject* e = JqNewObjectIndirect(&__vmt_MediaServerEvent, 0);
               MediaServerEvent__Initialize(e, 0, Text(name));
               Broadcast(e);
           },
           {}});
}

bool RendererPlays(uint16_t kind, const std::string& folder, const std::string& path) {
    std::lock_guard g(S().lock);
    auto it =
        std::find_if(S().media.begin(), S().media.end(), [&](const Medium& m) { return m.folder == folder; });
    if (it == S().media.end() || path.empty())
        return false;
    const std::string uri = it->uri + "/" + path;
    const std::string title = fs::path(path).filename().string();
    Queue({false,
           [kind, uri, title] {
               XObject* e = JqNewObjectIndirect(&__vmt_EventsDMRStatusEvent, 0);
               EventsDMRStatusEvent__Initialize(e, kind, 3, Text(uri), title.c_str());
               Broadcast(e);
           },
           {}});
    return true;
}

void NetworkLost() {
    std::lock_guard g(S().lock);
    Queue({false,
           [] {
               XObject* e = JqNewObjectIndirect(&__vmt_MediaNetworkEvent, 0);
               MediaNetworkEvent__Initialize(e, 1);
               Broadcast(e);
           },
           {}});
}

void SetAvailabilityOverride(bool on, uint32_t music, uint32_t pictures, uint32_t movies, bool avchd) {
    std::lock_guard g(S().lock);
    S().availabilityOverride = on;
    S().avail[0] = music;
    S().avail[1] = pictures;
    S().avail[2] = movies;
    S().avchd = avchd;
}

void SetInitResult(int result) {
    std::lock_guard g(S().lock);
    S().initResult = result;
}

std::vector<Browse> BrowseRequests() {
    std::lock_guard g(S().lock);
    return S().browses;
}

std::vector<Command> Commands() {
    std::lock_guard g(S().lock);
    return S().commands;
}

std::vector<std::string> Calls() {
    std::lock_guard g(S().lock);
    return S().calls;
}

int DeletedRows() {
    std::lock_guard g(S().lock);
    return S().deletedRows;
}

int DeletedPages() {
    std::lock_guard g(S().lock);
    return S().deletedPages;
}

int32_t FolderEntries(const std::string& uri, uint16_t format) {
    std::lock_guard g(S().lock);
    return int32_t(List(uri, format).size());
}

int FolderScans() {
    std::lock_guard g(S().lock);
    return S().scans;
}

int BadDeletes() {
    std::lock_guard g(S().lock);
    return S().badDeletes;
}

void Advance(uint32_t ms) {
    std::lock_guard g(S().lock);
    State& s = S();
    s.worldMs += ms;
    while (ms > 0 && (s.navStatus == 1 || s.navStatus == 3 || s.navStatus == 4)) {
        const uint32_t before = s.elapsedMs / 1000;
        if (s.navStatus == 4) {
            // Rewind: back at the rate; at the start the entry plays on.
            const uint64_t back = uint64_t(ms) * s.rate;
            ms = 0;
            if (back >= s.elapsedMs) {
                s.elapsedMs = 0;
                s.navStatus = 1;
                s.rate = 1;
                Queue({false, [] { Status(3); }, {}});
            } else {
                s.elapsedMs -= uint32_t(back);
            }
            if (s.elapsedMs / 1000 != before)
                Queue({false, [] { Status(27); }, {}});
            break;
        }
        // Forward to the next whole second or the end, at the rate.
        const uint32_t speed = s.navStatus == 3 ? s.rate : 1;
        const uint32_t left = s.totalMs - std::min(s.elapsedMs, s.totalMs);
        const uint32_t room = 1000 - s.elapsedMs % 1000;
        const uint32_t d = uint32_t(std::min<uint64_t>({uint64_t(ms) * speed, left, room}));
        s.elapsedMs += d;
        ms -= std::min(ms, std::max(1u, (d + speed - 1) / speed));
        if (s.elapsedMs / 1000 != before)
            Queue({false, [] { Status(27); }, {}});
        if (s.elapsedMs >= s.totalMs) {
            // End of the entry: repeat one, the next entry, or the end of the list.
            if (s.repeat == 7 || Step(1))
                StartCurrent();
            else
                Stop();
        }
    }
    ShowMovie();
}

std::string PlayingUri() {
    std::lock_guard g(S().lock);
    return S().playing;
}

uint16_t NavStatus() {
    std::lock_guard g(S().lock);
    return S().navStatus;
}

namespace {
// The loudspeakers' reader: on the file that plays, near its play position.
struct Speaker {
    std::mutex lock;
    ::kvo::media::SoundReader reader;
    std::string failed; // a file that plays with no sound to read: not tried again
};
Speaker& TheSpeaker() {
    static Speaker s;
    return s;
}
// A reader this far from the play position reads from it anew (a seek, a step, a late start).
constexpr uint64_t kDriftMs = 250;
} // namespace

void SoundAt(int16_t* out, size_t frames, int volume, bool muted) {
    std::string file;
    uint32_t at = 0;
    int cap = -1;
    {
        std::lock_guard g(S().lock);
        if (S().navStatus == 1) { // at its own rate: no sound while paused, winding or stopped
            file = S().soundFile;
            at = S().elapsedMs;
        }
        cap = S().maxVolume;
    }
    std::fill(out, out + frames * 2, int16_t(0));
    Speaker& sp = TheSpeaker();
    std::lock_guard g(sp.lock);
    if (file.empty() || file == sp.failed) {
        if (file.empty()) {
            sp.reader.Close();
            sp.failed.clear();
        }
        return;
    }
    const uint64_t pos = sp.reader.PositionMs();
    if (file != sp.reader.Path() || (pos > at ? pos - at : at - pos) > kDriftMs) {
        if (!sp.reader.Open(file, at)) {
            sp.failed = file;
            return;
        }
        sp.failed.clear();
    }
    const size_t got = sp.reader.Read(out, frames);
    ::kvo::media::ApplyVolume(out, got * 2, volume, cap, muted);
}

void AddController(const std::string& name, const std::string& mac, const std::string& ip, bool allowed) {
    std::lock_guard g(S().lock);
    S().controllers.push_back({name, mac, ip, allowed});
}

bool ControllerAllowed(const std::string& mac) {
    std::lock_guard g(S().lock);
    for (const Controller& c : S().controllers)
        if (c.mac == mac)
            return c.allowed;
    return false;
}

namespace {
template <std::string Controller::*field> std::vector<std::string> OfControllers() {
    std::lock_guard g(S().lock);
    std::vector<std::string> out;
    for (const Controller& c : S().controllers)
        out.push_back(c.*field);
    return out;
}
} // namespace

std::vector<std::string> ControllerMacs() { return OfControllers<&Controller::mac>(); }

std::vector<std::string> ControllerNames() { return OfControllers<&Controller::name>(); }

int AccessControl() {
    std::lock_guard g(S().lock);
    return S().accessControl;
}

int MaxVolume() {
    std::lock_guard g(S().lock);
    return S().maxVolume;
}

void FailRotations(bool fail) {
    std::lock_guard g(S().lock);
    S().failRotations = fail;
}

} // namespace sim::kvo
