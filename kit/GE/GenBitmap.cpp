#include "kit/GE/GenBitmap.h"

#include "kit/runtime/jqcore.h"
#include "kit/runtime/jqresource.h"
#include "platform/nexus/gcm.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <list>
#include <new>
#include <string_view>
#include <vector>

IDirectFBWindow* OlebMainWindow = nullptr;

namespace {

// Stamps are handed out from blocks each thread takes of the shared counter: a drawing gives its
// destination a new stamp for every call, and a locked add each time cost more than some of the
// calls' own work. A stamp is only ever compared for equality, so those of one thread need not
// follow those of another.
constexpr uint64_t kStampBlock = 1 << 16;
std::atomic<uint64_t> g_stamps{0};
thread_local uint64_t t_nextStamp = 0, t_stampsEnd = 0;

uint64_t NewStamp() {
    if (t_nextStamp == t_stampsEnd) {
        t_nextStamp = g_stamps.fetch_add(kStampBlock, std::memory_order_relaxed) + 1; // never 0
        t_stampsEnd = t_nextStamp + kStampBlock;
    }
    return t_nextStamp++;
}

GenBitmap* NewRecord() {
    void* memory = JqAlloc(sizeof(GenBitmap));
    if (!memory)
        return nullptr;
    std::memset(memory, 0, sizeof(GenBitmap));
    GenBitmap* bitmap = ::new (memory) GenBitmap{};
    bitmap->Stamp = NewStamp();
    return bitmap;
}

void FreeRecord(GenBitmap* bitmap) {
    GenForgetOpacity(bitmap);
    JqFree(bitmap);
}

IDirectFBSurface* CreateSurface(IDirectFB* dfb, int32_t width, int32_t height) {
    DFBSurfaceDescription desc;
    std::memset(&desc, 0, sizeof desc);
    desc.flags = static_cast<DFBSurfaceDescriptionFlags>(DSDESC_CAPS | DSDESC_WIDTH | DSDESC_HEIGHT |
                                                         DSDESC_PIXELFORMAT);
    desc.caps = DSCAPS_VIDEOONLY;
    desc.width = width;
    desc.height = height;
    desc.pixelformat = DSPF_ARGB;
    IDirectFBSurface* surface = nullptr;
    if (dfb->CreateSurface(dfb, &desc, &surface) != DFB_OK)
        return nullptr;
    return surface;
}

// The surface's row pitch in pixels, learnt from a lock; -1 when it cannot be locked.
int32_t PitchPixels(IDirectFBSurface* surface) {
    void* data = nullptr;
    int pitch = 0;
    if (surface->Lock(surface, DSLF_WRITE, &data, &pitch) != DFB_OK)
        return -1;
    surface->Unlock(surface);
    return pitch / 4;
}

// Decoded pixels of loaded bitmap records, so that a screen opened again copies its bitmaps
// instead of decoding them. A record is known by its code stream's address, length and hash (a
// record built at run time may reuse an address); least recently used entries go first once the
// decoded bytes pass the budget.
struct DecodedBitmap {
    const uint8_t* codes;
    uint32_t codeBytes;
    size_t hash;
    int32_t width;
    int32_t height;
    std::vector<uint8_t> pixels; // rows of 4 x width bytes, as many as the stream filled
};

class DecodedCache {
public:
    const DecodedBitmap* Find(const GenBitmapResource& r, size_t hash) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->codes == r.Pixels && it->codeBytes == r.PixelBytes && it->hash == hash &&
                it->width == r.Width && it->height == r.Height) {
                entries_.splice(entries_.begin(), entries_, it);
                return &entries_.front();
            }
        return nullptr;
    }
    void Add(DecodedBitmap entry) {
        if (entry.pixels.size() > kGenBitmapCacheBudget)
            return;
        bytes_ += entry.pixels.size();
        entries_.push_front(std::move(entry));
        while (bytes_ > kGenBitmapCacheBudget) {
            bytes_ -= entries_.back().pixels.size();
            entries_.pop_back();
        }
    }
    void Clear() {
        entries_.clear();
        bytes_ = 0;
    }
    size_t Bytes() const { return bytes_; }

private:
    std::list<DecodedBitmap> entries_; // most recently used first
    size_t bytes_ = 0;
};

DecodedCache& Decoded() {
    static DecodedCache* cache = new DecodedCache; // outlives every static user
    return *cache;
}

size_t StreamHash(const GenBitmapResource& r) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(r.Pixels), r.PixelBytes));
}

} // namespace

void GenClearBitmapCache() { Decoded().Clear(); }
size_t GenBitmapCacheBytes() { return Decoded().Bytes(); }

GenBitmap* GenCreateBitmap(int32_t width, int32_t height, int32_t colorFormat) {
    return GenCreateBitmapInternal(width, height, colorFormat, nullptr);
}

GenBitmap* GenCreateBitmapInternal(int32_t width, int32_t height, int32_t colorFormat,
                                   IDirectFBSurface* surface) {
    if (width < 1 || height < 1) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return nullptr;
    }
    GenBitmap* bitmap = NewRecord();
    if (!bitmap) {
        GEN_REPORT(GEN_ERR_OUT_OF_MEMORY);
        return nullptr;
    }
    IDirectFB* dfb = GCM_GetDirectFB();
    if (!dfb) {
        GEN_REPORT(GEN_ERR_NOT_INITIALIZED);
        FreeRecord(bitmap);
        return nullptr;
    }
    const bool external = surface != nullptr;
    if (!external) {
        surface = CreateSurface(dfb, width, height);
        if (!surface) {
            GEN_REPORT(GEN_ERR_OUT_OF_MEMORY);
            FreeRecord(bitmap);
            return nullptr;
        }
    }
    surface->Clear(surface, 0, 0, 0, 0);
    surface->Flip(surface, nullptr, DSFLIP_NONE);
    const int32_t pitch = PitchPixels(surface);
    if (pitch < width) {
        // A surface that cannot be addressed in software is no bitmap.
        GEN_REPORT(GEN_ERR_OPERATION_FAILED);
        if (!external)
            surface->Release(surface);
        FreeRecord(bitmap);
        return nullptr;
    }
    bitmap->Width = width;
    bitmap->Height = height;
    bitmap->PitchGap = pitch - width;
    bitmap->Surface = surface;
    bitmap->ColorFormat = colorFormat;
    bitmap->FrameWidth = width;
    bitmap->FrameHeight = height;
    bitmap->FrameDelay = 0;
    bitmap->External = external;
    return bitmap;
}

GenBitmap* GenLoadBitmap(const GenBitmapResource* resource) {
    if (!resource) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return nullptr;
    }
    if (resource->Width < 1 || resource->Height < 1 || !resource->Pixels) {
        GEN_REPORT(GEN_ERR_RESOURCE_CORRUPTED);
        return nullptr;
    }
    if (resource->ColorFormat != GEN_FORMAT_ARGB8888)
        GEN_REPORT(GEN_ERR_UNSUPPORTED_COLOR_FORMAT); // loaded all the same
    GenBitmap* bitmap = NewRecord();
    if (!bitmap) {
        GEN_REPORT(GEN_ERR_OUT_OF_MEMORY);
        return nullptr;
    }
    IDirectFB* dfb = GCM_GetDirectFB();
    if (!dfb) {
        GEN_REPORT(GEN_ERR_NOT_INITIALIZED);
        FreeRecord(bitmap);
        return nullptr;
    }
    IDirectFBSurface* surface = CreateSurface(dfb, resource->Width, resource->Height);
    if (!surface) {
        GEN_REPORT(GEN_ERR_OUT_OF_MEMORY);
        FreeRecord(bitmap);
        return nullptr;
    }
    void* data = nullptr;
    int pitch = 0;
    if (surface->Lock(surface, DSLF_WRITE, &data, &pitch) != DFB_OK || pitch / 4 < resource->Width) {
        GEN_REPORT(GEN_ERR_OPERATION_FAILED);
        surface->Release(surface);
        FreeRecord(bitmap);
        return nullptr;
    }
    bitmap->Width = resource->Width;
    bitmap->Height = resource->Height;
    bitmap->PitchGap = pitch / 4 - resource->Width;
    bitmap->Surface = surface;
    bitmap->ColorFormat = resource->ColorFormat;
    bitmap->FrameWidth = resource->FrameWidth;
    bitmap->FrameHeight = resource->FrameHeight;
    bitmap->FrameDelay = resource->FrameDelay;
    // Rows the stream does not fill stay as the surface came.
    const size_t rowBytes = 4u * static_cast<size_t>(resource->Width);
    const size_t hash = StreamHash(*resource);
    auto* rows = static_cast<uint8_t*>(data);
    auto copyRows = [&](const std::vector<uint8_t>& px) {
        for (size_t done = 0, at = 0; done < px.size(); done += rowBytes, at += size_t(pitch))
            std::memcpy(rows + at, px.data() + done, std::min(rowBytes, px.size() - done));
    };
    const size_t allBytes = rowBytes * static_cast<size_t>(resource->Height);
    if (const DecodedBitmap* hit = Decoded().Find(*resource, hash)) {
        copyRows(hit->pixels);
    } else if (allBytes > kGenBitmapCacheBudget) {
        JqDecompressWithOffset(resource->Pixels, resource->PixelBytes, rows, rowBytes,
                               4u * static_cast<size_t>(bitmap->PitchGap), static_cast<size_t>(resource->Height));
    } else {
        DecodedBitmap d{resource->Pixels, resource->PixelBytes, hash, resource->Width, resource->Height, {}};
        d.pixels.resize(allBytes);
        d.pixels.resize(JqDecompress(resource->Pixels, resource->PixelBytes, d.pixels.data(), allBytes));
        d.pixels.shrink_to_fit();
        copyRows(d.pixels);
        Decoded().Add(std::move(d));
    }
    surface->Unlock(surface);
    return bitmap;
}

GenBitmap* GenCreateBitmapExternal(int32_t width, int32_t height, int32_t colorFormat) {
    if (width < 1 || height < 1) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!GCM_GetDirectFB()) {
        GEN_REPORT(GEN_ERR_NOT_INITIALIZED);
        return nullptr;
    }
    IDirectFBDisplayLayer* layer = GCM_GetDisplayLayer(width, height, DSPF_ARGB);
    if (!layer) {
        GEN_REPORT(GEN_ERR_OPERATION_FAILED);
        return nullptr;
    }
    DFBWindowDescription desc;
    std::memset(&desc, 0, sizeof desc);
    desc.flags = static_cast<DFBWindowDescriptionFlags>(DWDESC_CAPS | DWDESC_WIDTH | DWDESC_HEIGHT |
                                                        DWDESC_PIXELFORMAT | DWDESC_POSX | DWDESC_POSY |
                                                        DWDESC_OPTIONS);
    desc.caps = DWCAPS_ALPHACHANNEL;
    desc.width = width;
    desc.height = height;
    desc.pixelformat = DSPF_ARGB;
    desc.posx = 0;
    desc.posy = 0;
    desc.options = static_cast<DFBWindowOptions>(DWOP_ALPHACHANNEL | DWOP_SCALE);
    IDirectFBWindow* window = nullptr;
    if (layer->CreateWindow(layer, &desc, &window) != DFB_OK || !window) {
        GEN_REPORT(GEN_ERR_OPERATION_FAILED);
        return nullptr;
    }
    IDirectFBSurface* surface = nullptr;
    if (window->GetSurface(window, &surface) != DFB_OK || !surface) {
        GEN_REPORT(GEN_ERR_OPERATION_FAILED);
        window->Release(window);
        return nullptr;
    }
    GenBitmap* bitmap = GenCreateBitmapInternal(width, height, colorFormat, surface);
    if (!bitmap) {
        surface->Release(surface);
        window->Release(window);
        return nullptr;
    }
    window->SetOpacity(window, 255);
    bitmap->Window = window;
    OlebMainWindow = window;
    return bitmap;
}

void GenFreeBitmap(GenBitmap* bitmap) {
    if (!bitmap) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return;
    }
    if (bitmap->Surface) {
        GenEndLock(bitmap->Surface);
        bitmap->Surface->Release(bitmap->Surface);
    }
    if (bitmap->External && bitmap->Window) {
        // The GUI thread must not attach to a released window at the next power-on.
        if (OlebMainWindow == bitmap->Window)
            OlebMainWindow = nullptr;
        bitmap->Window->Release(bitmap->Window);
    }
    FreeRecord(bitmap);
}

namespace {

// The surfaces held locked, with the access of their lock and the last run that used them. A run
// holds every lock it takes; when it ends, the locks for writing end and those for reading stay
// (a source is drawn from again in the next frame, and DirectFB's lock costs more than most
// operations), until the surface is written, handed to DirectFB or released (GenEndLock), or
// its entry is wanted for a surface of the run under way. An ended lock leaves its entry empty
// (no surface) until the entries are packed again.
struct HeldLock {
    IDirectFBSurface* surface;
    DFBSurfaceLockFlags access;
    void* data;
    uint64_t run;
};
constexpr int kHeldLocks = 32;
HeldLock g_held[kHeldLocks];
int g_heldCount = 0; // entries in use, empty ones as well
int g_emptied = 0;   // of them, the empty ones
int g_writing = 0;   // and the locks for writing
int g_runDepth = 0;
uint64_t g_run = 0;
uint64_t g_runs = 0;

// Every operation looks its surfaces up twice (lock and unlock): they are found by their address
// in a table of open addressing, twice the entries' size so that a search ends within a probe or
// two. A slot holds 0 (free), an entry's index + 1, or kEnded where an ended lock's entry was (a
// search goes on past it). The table is built again whenever the entries are packed.
constexpr int kSlots = 2 * kHeldLocks;
constexpr int8_t kEnded = -1;
int8_t g_slots[kSlots]{};

int HomeSlot(const IDirectFBSurface* surface) {
    // Fibonacci hashing: the top bits of the product mix every bit of the address.
    return int((uint64_t(reinterpret_cast<uintptr_t>(surface)) * 0x9E3779B97F4A7C15u) >> 58);
}
static_assert(kSlots == 64, "HomeSlot keeps six bits");

// The slot of the surface's entry; -1 when it is not held.
int FindSlot(const IDirectFBSurface* surface) {
    if (g_heldCount == 0)
        return -1;
    for (int i = HomeSlot(surface);; i = (i + 1) & (kSlots - 1)) {
        const int8_t at = g_slots[i];
        if (at == 0)
            return -1;
        if (at > 0 && g_held[at - 1].surface == surface)
            return i;
    }
}

// The two entries last found: an operation's source and destination, found again at its unlock
// and by the next operation. Forgotten when entries end or move.
HeldLock* g_recent[2]{};

HeldLock* FindHeld(const IDirectFBSurface* surface) {
    if (g_recent[0] && g_recent[0]->surface == surface)
        return g_recent[0];
    if (g_recent[1] && g_recent[1]->surface == surface) {
        std::swap(g_recent[0], g_recent[1]);
        return g_recent[0];
    }
    const int slot = FindSlot(surface);
    if (slot < 0)
        return nullptr;
    g_recent[1] = g_recent[0];
    g_recent[0] = &g_held[g_slots[slot] - 1];
    return g_recent[0];
}

void Hold(IDirectFBSurface* surface, DFBSurfaceLockFlags access, void* data) {
    int i = HomeSlot(surface);
    while (g_slots[i] > 0) // an ended lock's slot is taken again
        i = (i + 1) & (kSlots - 1);
    g_held[g_heldCount++] = {surface, access, data, g_run};
    g_slots[i] = int8_t(g_heldCount);
    if (access & DSLF_WRITE)
        ++g_writing;
}

// Ends the lock of the entry in the slot.
void EndHeld(int slot) {
    HeldLock& held = g_held[g_slots[slot] - 1];
    held.surface->Unlock(held.surface);
    if (held.access & DSLF_WRITE)
        --g_writing;
    held.surface = nullptr;
    g_slots[slot] = kEnded;
    ++g_emptied;
    g_recent[0] = g_recent[1] = nullptr;
}

// Drops the empty entries.
void Pack() {
    const int count = g_heldCount;
    g_heldCount = g_emptied = g_writing = 0;
    g_recent[0] = g_recent[1] = nullptr;
    std::memset(g_slots, 0, sizeof g_slots);
    for (int i = 0; i < count; ++i)
        if (const HeldLock held = g_held[i]; held.surface) {
            Hold(held.surface, held.access, held.data);
            g_held[g_heldCount - 1].run = held.run;
        }
}

// Whether an entry is free for a surface of the run under way: an empty one packed away, or the
// one least lately used by another run, its lock ended.
bool MakeRoom() {
    if (g_emptied == 0) {
        int oldest = -1;
        for (int i = 0; i < g_heldCount; ++i)
            if (g_held[i].run != g_run && (oldest < 0 || g_held[i].run < g_held[oldest].run))
                oldest = i;
        if (oldest < 0)
            return false;
        EndHeld(FindSlot(g_held[oldest].surface));
    }
    Pack();
    return true;
}

void* Lock(IDirectFBSurface* surface, DFBSurfaceLockFlags access) {
    if (!surface)
        return nullptr;
    if (HeldLock* held = FindHeld(surface)) {
        if ((held->access & access) == access) {
            held->run = g_run;
            return held->data;
        }
        GenEndLock(surface); // a read lock that must now write as well
    }
    void* data = nullptr;
    int pitch = 0;
    if (surface->Lock(surface, access, &data, &pitch) != DFB_OK)
        return nullptr;
    if (g_runDepth > 0 && (g_heldCount < kHeldLocks || MakeRoom()))
        Hold(surface, access, data);
    return data;
}

} // namespace

void* GenLockMemory(IDirectFBSurface* surface) {
    // Software drawing blends, so it reads what it writes.
    return Lock(surface, static_cast<DFBSurfaceLockFlags>(DSLF_READ | DSLF_WRITE));
}

const void* GenLockMemoryToRead(IDirectFBSurface* surface) { return Lock(surface, DSLF_READ); }

void GenUnlockMemory(IDirectFBSurface* surface) {
    if (surface && !FindHeld(surface))
        surface->Unlock(surface);
}

void GenBeginDrawing() {
    if (g_runDepth++ == 0)
        g_run = ++g_runs;
}

void GenEndDrawing() {
    if (g_runDepth == 0 || --g_runDepth > 0)
        return;
    g_run = 0;
    if (g_writing > 0)
        for (int i = 0; i < g_heldCount; ++i)
            if (g_held[i].surface && (g_held[i].access & DSLF_WRITE))
                EndHeld(FindSlot(g_held[i].surface));
    if (g_emptied > 0)
        Pack();
}

void GenEndHeldLocks() {
    for (int i = 0; i < g_heldCount; ++i)
        if (g_held[i].surface)
            EndHeld(FindSlot(g_held[i].surface));
    Pack();
}

uint64_t GenDrawingRun() {
    return g_run;
}

void GenEndLock(IDirectFBSurface* surface) {
    const int slot = surface ? FindSlot(surface) : -1;
    if (slot >= 0)
        EndHeld(slot);
}

GenIndex8Bitmap* GenCreateIndex8Bitmap(int32_t width, int32_t height) {
    if (width < 1 || height < 1) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return nullptr;
    }
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t bytes = sizeof(GenIndex8Bitmap) + 256 * sizeof(uint32_t) + pixels;
    void* memory = JqAlloc(bytes);
    if (!memory) {
        GEN_REPORT(GEN_ERR_OUT_OF_MEMORY);
        return nullptr;
    }
    std::memset(memory, 0, bytes);
    auto* bitmap = ::new (memory) GenIndex8Bitmap{};
    bitmap->Width = width;
    bitmap->Height = height;
    bitmap->PitchGap = 0;
    bitmap->Palette = reinterpret_cast<uint32_t*>(bitmap + 1);
    bitmap->Pixels = reinterpret_cast<uint8_t*>(bitmap->Palette + 256);
    return bitmap;
}

void GenFreeIndex8Bitmap(GenIndex8Bitmap* bitmap) {
    if (!bitmap) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return;
    }
    JqFree(bitmap);
}

uint8_t* GenLockIndex8Bitmap(GenIndex8Bitmap* bitmap) {
    if (!bitmap) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return nullptr;
    }
    return bitmap->Pixels;
}

void GenUnlockIndex8Bitmap(GenIndex8Bitmap* bitmap) {
    if (!bitmap)
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
}

void GenSetColorOfIndex8Bitmap(GenIndex8Bitmap* bitmap, const uint32_t* colors, int32_t first, int32_t count) {
    if (!bitmap || !colors) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return;
    }
    if (first < 0 || first >= 256 || count <= 0)
        return;
    if (count > 256 - first)
        count = 256 - first;
    std::memcpy(bitmap->Palette + first, colors, static_cast<size_t>(count) * sizeof(uint32_t));
}

GenRect GenDrawingArea(const GenBitmap* bitmap, const GenRect* clip) {
    GenRect area{0, 0, bitmap->Width, bitmap->Height};
    if (clip) {
        GenRect c = *clip;
        if (c.X1 < 0)
            c.X1 = 0;
        if (c.Y1 < 0)
            c.Y1 = 0;
        area = GenIntersect(area, c);
    }
    return area;
}

namespace {

// Whether every pixel of r (inside the bitmap) has alpha 255.
bool ScanOpaque(const GenBitmap* bitmap, const GenRect& r) {
    if (r.Empty())
        return false;
    IDirectFBSurface* s = bitmap->Surface;
    void* data = const_cast<void*>(GenLockMemoryToRead(s));
    if (!data)
        return false;
    uint32_t all = 0xFFFFFFFFu;
    for (int32_t y = r.Y1; y < r.Y2 && (all >> 24) == 0xFF; ++y) {
        const uint32_t* row = GenPixelAt(bitmap, data, 0, y);
        for (int32_t x = r.X1; x < r.X2; ++x)
            all &= row[x];
    }
    GenUnlockMemory(s);
    return (all >> 24) == 0xFF;
}

} // namespace

bool GenIsBitmapOpaque(GenBitmap* bitmap) {
    if (!bitmap)
        return false;
    if (bitmap->OpacityKnown == GEN_OPACITY_UNKNOWN)
        bitmap->OpacityKnown = ScanOpaque(bitmap, {0, 0, bitmap->Width, bitmap->Height}) ? GEN_OPACITY_OPAQUE
                                                                                          : GEN_OPACITY_MIXED;
    return bitmap->OpacityKnown == GEN_OPACITY_OPAQUE;
}

bool GenIsFrameOpaque(GenBitmap* bitmap, int32_t frame) {
    if (!bitmap)
        return false;
    const GenRect r = GenFrameRect(bitmap, frame);
    if (r.Empty())
        return false;
    if (GenIsBitmapOpaque(bitmap))
        return true;
    if (frame >= 64)
        return ScanOpaque(bitmap, r);
    const uint64_t bit = uint64_t(1) << frame;
    if (!(bitmap->FramesKnown & bit)) {
        bitmap->FramesKnown |= bit;
        if (ScanOpaque(bitmap, r))
            bitmap->FramesOpaque |= bit;
    }
    return (bitmap->FramesOpaque & bit) != 0;
}

void GenForgetOpacity(GenBitmap* bitmap) {
    if (!bitmap)
        return;
    bitmap->OpacityKnown = GEN_OPACITY_UNKNOWN;
    bitmap->FramesKnown = 0;
    bitmap->FramesOpaque = 0;
    delete bitmap->Runs;
    bitmap->Runs = nullptr;
    bitmap->RunsAsked = 0;
    bitmap->Stamp = NewStamp();
}

bool GenIsRectOpaque(GenBitmap* bitmap, GenRect rect) {
    return bitmap && ScanOpaque(bitmap, GenIntersect(rect, {0, 0, bitmap->Width, bitmap->Height}));
}

namespace {

// Fewer like pixels than this are not a run of their own.
constexpr int32_t kMinRun = 8;
// On average a row of more runs than this is drawn as it is.
constexpr size_t kMaxRunsPerRow = 64;

// Adds pixels of the kind up to end to the row's runs (from first on): to the last run when it
// is of that kind, into it as mixed when it is too short to stand alone.
void AddVaried(std::vector<GenPixelRun>& runs, size_t first, int32_t end, GenRunKind kind) {
    if (runs.size() > first && runs.back().Kind != GEN_RUN_UNIFORM) {
        GenPixelRun& last = runs.back();
        const bool second = runs.size() > first + 1;
        const int32_t start = second ? runs[runs.size() - 2].End : 0;
        if (last.Kind == kind) {
            last.End = end;
            return;
        }
        if (last.End - start < kMinRun) {
            last.Kind = GEN_RUN_MIXED;
            last.End = end;
            if (second && runs[runs.size() - 2].Kind == GEN_RUN_MIXED) {
                runs[runs.size() - 2].End = end;
                runs.pop_back();
            }
            return;
        }
    }
    runs.push_back({end, 0, kind});
}

// Appends the runs of the n pixels of a row: a colour repeated kMinRun times or more is a
// uniform run; the other pixels go into runs by their alpha.
void AddRowRuns(const uint32_t* p, int32_t n, std::vector<GenPixelRun>& runs) {
    const size_t first = runs.size();
    for (int32_t x = 0; x < n;) {
        int32_t end = x + 1;
        while (end < n && p[end] == p[x])
            ++end;
        if (end - x >= kMinRun)
            runs.push_back({end, p[x], GEN_RUN_UNIFORM});
        else
            AddVaried(runs, first, end, GenKindOfAlpha(p[x]));
        x = end;
    }
}

} // namespace

const GenPixelRuns* GenRunsOf(GenBitmap* bitmap, const void* base) {
    if (!bitmap || !base || bitmap->ColorFormat != GEN_FORMAT_ARGB8888 || bitmap->RunsAsked < 0)
        return nullptr;
    if (bitmap->Runs || ++bitmap->RunsAsked < 2)
        return bitmap->Runs;
    auto* runs = new GenPixelRuns;
    runs->rowStart.reserve(size_t(bitmap->Height) + 1);
    // Whether each row holds the pixels of the row above: its runs are that row's, copied.
    std::vector<uint8_t> sameAsAbove(size_t(bitmap->Height));
    const size_t rowBytes = size_t(bitmap->Width) * 4;
    const int32_t pitch = bitmap->Width + bitmap->PitchGap;
    for (int32_t y = 0; y < bitmap->Height; ++y) {
        const uint32_t* row = GenPixelAt(bitmap, const_cast<void*>(base), 0, y);
        const size_t first = runs->runs.size();
        runs->rowStart.push_back(uint32_t(first));
        sameAsAbove[size_t(y)] = y > 0 && std::memcmp(row - pitch, row, rowBytes) == 0;
        if (sameAsAbove[size_t(y)]) {
            const size_t above = runs->rowStart[size_t(y) - 1];
            runs->runs.resize(first + (first - above));
            std::copy_n(runs->runs.begin() + ptrdiff_t(above), first - above,
                        runs->runs.begin() + ptrdiff_t(first));
        } else {
            AddRowRuns(row, bitmap->Width, runs->runs);
        }
        if (runs->runs.size() > kMaxRunsPerRow * size_t(bitmap->Height)) {
            delete runs;
            bitmap->RunsAsked = -1;
            return nullptr;
        }
    }
    runs->rowStart.push_back(uint32_t(runs->runs.size()));
    auto alike = [&](int32_t y) { // rows y and y + 1
        if (sameAsAbove[size_t(y) + 1])
            return true;
        const GenPixelRun* a = runs->runs.data() + runs->rowStart[size_t(y)];
        const GenPixelRun* b = runs->runs.data() + runs->rowStart[size_t(y) + 1];
        const GenPixelRun* bEnd = runs->runs.data() + runs->rowStart[size_t(y) + 2];
        return bEnd - b == b - a && std::equal(a, b, b, [](const GenPixelRun& p, const GenPixelRun& q) {
                   return p.End == q.End && p.Kind == q.Kind && p.Color == q.Color;
               });
    };
    runs->bandEnd.resize(size_t(bitmap->Height));
    runs->sameEnd.resize(size_t(bitmap->Height));
    for (int32_t y = bitmap->Height - 1; y >= 0; --y) {
        const bool last = y + 1 == bitmap->Height;
        runs->bandEnd[size_t(y)] = !last && alike(y) ? runs->bandEnd[size_t(y) + 1] : y + 1;
        runs->sameEnd[size_t(y)] = !last && sameAsAbove[size_t(y) + 1] ? runs->sameEnd[size_t(y) + 1] : y + 1;
    }
    bitmap->Runs = runs;
    return runs;
}

const GenPixelRun* GenRunAt(const GenPixelRuns* runs, int32_t x, int32_t y) {
    const GenPixelRun* first = runs->runs.data() + runs->rowStart[size_t(y)];
    const GenPixelRun* last = runs->runs.data() + runs->rowStart[size_t(y) + 1];
    if (last - first > 8)
        return std::upper_bound(first, last, x, [](int32_t v, const GenPixelRun& r) { return v < r.End; });
    while (first->End <= x)
        ++first;
    return first;
}

GenRect GenFrameRect(const GenBitmap* bitmap, int32_t frame) {
    const int32_t fw = bitmap->FrameWidth, fh = bitmap->FrameHeight;
    if (frame < 0 || fw <= 0 || fw > bitmap->Width || fh <= 0)
        return {};
    const int32_t perRow = bitmap->Width / fw;
    const int32_t row = frame / perRow;
    const int32_t column = frame - row * perRow;
    const int64_t x = int64_t(column) * fw, y = int64_t(row) * fh;
    if (x >= bitmap->Width || y >= bitmap->Height)
        return {};
    return GenIntersect({int32_t(x), int32_t(y), int32_t(x + fw), int32_t(std::min<int64_t>(y + fh, bitmap->Height))},
                        {0, 0, bitmap->Width, bitmap->Height});
}
