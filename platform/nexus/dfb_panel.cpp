#include "platform/nexus/dfb_panel.h"

#include <directfb.h>
extern "C" {
#include <core/layers.h>
#include <core/screens.h>
#include <core/surface.h>
#include <core/surface_pool.h>
#include <core/system.h>
#include <direct/modules.h>
#include <misc/conf.h>
}

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

// DirectFB's system module for the simulated set's panel: one screen with one graphics layer, and
// the panel's memory, which holds every surface that does not ask for system memory (the layer's
// among them). A set's display hardware scans its planes out by itself, so a flip or an update of
// the layer has nothing left to do: it returns at once, on the caller's thread. (DirectFB's own
// "dummy" system hands each of them to a thread of its own that plays the display; waking it, and
// the lock it then contends for, cost the window stack's flip about a fifth of its time.)
//
// The layer shows windows as hardware windows (DirectFB's "windows" buffer mode, which the set
// switches it to once DirectFB is up): each window is a region of the layer that the display reads
// out of the window's own buffer, where the display engine composes them as it scans out. A window's
// flip is then shown as it is, instead of being copied by the window stack into one layer buffer
// (a copy of the whole 2 MB screen at every full flip). The panel keeps each region's place,
// opacity and updates, which is what it shows.

namespace {

constexpr int kDefaultWidth = 960;
constexpr int kDefaultHeight = 540;

// The panel's memory: what a set's graphics engine and display reach, given to every surface that
// does not ask for system memory.

struct PanelBuffer {
    void* addr;
    unsigned int pitch;
};

int PoolDataSize() { return 0; }
int PoolLocalDataSize() { return 0; }
int AllocationDataSize() { return sizeof(PanelBuffer); }

DFBResult InitPool(CoreDFB*, CoreSurfacePool*, void*, void*, void*, CoreSurfacePoolDescription* desc) {
    desc->caps = CSPCAPS_VIRTUAL;
    for (int id : {int(CSAID_CPU), int(CSAID_GPU)})
        desc->access[id] = static_cast<CoreSurfaceAccessFlags>(CSAF_READ | CSAF_WRITE | CSAF_SHARED);
    desc->access[CSAID_LAYER0] = CSAF_READ;
    desc->types = static_cast<CoreSurfaceTypeFlags>(CSTF_LAYER | CSTF_WINDOW | CSTF_CURSOR | CSTF_FONT |
                                                    CSTF_SHARED | CSTF_EXTERNAL);
    desc->priority = CSPP_DEFAULT;
    desc->size = 256u << 20; // what DirectFB reports of the panel's memory; buffers come from the heap
    std::snprintf(desc->name, DFB_SURFACE_POOL_DESC_NAME_LENGTH, "Panel Memory");
    return DFB_OK;
}

DFBResult DestroyPool(CoreSurfacePool*, void*, void*) { return DFB_OK; }

DFBResult AllocateBuffer(CoreSurfacePool*, void*, void*, CoreSurfaceBuffer* buffer,
                         CoreSurfaceAllocation* allocation, void* data) {
    // Rows of whole pixels, eight bytes aligned, as DirectFB lays out system memory.
    int pitch = 0, size = 0;
    dfb_surface_calc_buffer_size(buffer->surface, 8, 0, &pitch, &size);
    if (pitch <= 0 || size <= 0)
        return DFB_INVARG;
    auto* b = static_cast<PanelBuffer*>(data);
    b->pitch = unsigned(pitch);
    b->addr = std::aligned_alloc(64, (size_t(size) + 63) & ~size_t(63));
    if (!b->addr)
        return DFB_NOVIDEOMEMORY;
    std::memset(b->addr, 0, size_t(size));
    allocation->size = size;
    allocation->offset = 0;
    return DFB_OK;
}

DFBResult DeallocateBuffer(CoreSurfacePool*, void*, void*, CoreSurfaceBuffer*, CoreSurfaceAllocation*,
                           void* data) {
    auto* b = static_cast<PanelBuffer*>(data);
    std::free(b->addr);
    b->addr = nullptr;
    return DFB_OK;
}

DFBResult LockBuffer(CoreSurfacePool*, void*, void*, CoreSurfaceAllocation*, void* data,
                     CoreSurfaceBufferLock* lock) {
    const auto* b = static_cast<const PanelBuffer*>(data);
    lock->addr = b->addr;
    lock->pitch = b->pitch;
    lock->phys = 0;
    lock->offset = 0;
    return DFB_OK;
}

DFBResult UnlockBuffer(CoreSurfacePool*, void*, void*, CoreSurfaceAllocation*, void*,
                       CoreSurfaceBufferLock*) {
    return DFB_OK;
}

SurfacePoolFuncs g_poolFuncs = [] {
    SurfacePoolFuncs f;
    std::memset(&f, 0, sizeof f);
    f.PoolDataSize = PoolDataSize;
    f.PoolLocalDataSize = PoolLocalDataSize;
    f.AllocationDataSize = AllocationDataSize;
    f.InitPool = InitPool;
    f.DestroyPool = DestroyPool;
    f.AllocateBuffer = AllocateBuffer;
    f.DeallocateBuffer = DeallocateBuffer;
    f.Lock = LockBuffer;
    f.Unlock = UnlockBuffer;
    return f;
}();

CoreSurfacePool* g_pool = nullptr;

// The panel's size: the "mode" DirectFB was given, or the set's 960 x 540.
void PanelSize(int* width, int* height) {
    *width = dfb_config->mode.width > 0 ? dfb_config->mode.width : kDefaultWidth;
    *height = dfb_config->mode.height > 0 ? dfb_config->mode.height : kDefaultHeight;
}

VideoMode g_mode;

// The screen.

int ScreenDataSize() { return 0; }

DFBResult InitScreen(CoreScreen*, CoreGraphicsDevice*, void*, void*, DFBScreenDescription* description) {
    description->caps = DSCCAPS_NONE;
    std::snprintf(description->name, DFB_SCREEN_DESC_NAME_LENGTH, "Panel");
    return DFB_OK;
}

DFBResult GetScreenSize(CoreScreen*, void*, void*, int* width, int* height) {
    PanelSize(width, height);
    return DFB_OK;
}

ScreenFuncs g_screenFuncs = [] {
    ScreenFuncs f;
    std::memset(&f, 0, sizeof f);
    f.ScreenDataSize = ScreenDataSize;
    f.InitScreen = InitScreen;
    f.GetScreenSize = GetScreenSize;
    return f;
}();

// The layer.

// Each region's slot in DirectFB's region data holds the panel's record of it.
using PanelRegion = sim::gcm::PanelRegionState;

std::mutex g_regionsLock;
std::vector<PanelRegion*> g_regions; // in the order they were added

int LayerDataSize() { return 0; }
int RegionDataSize() { return sizeof(PanelRegion); }

DFBResult InitLayer(CoreLayer*, void*, void*, DFBDisplayLayerDescription* description,
                    DFBDisplayLayerConfig* config, DFBColorAdjustment*) {
    description->type = DLTF_GRAPHICS;
    description->caps = static_cast<DFBDisplayLayerCapabilities>(DLCAPS_SURFACE | DLCAPS_WINDOWS);
    description->regions = -1; // as many hardware windows as there are windows
    description->surface_caps = DSCAPS_VIDEOONLY; // the display scans it out of the panel's memory
    std::snprintf(description->name, DFB_DISPLAY_LAYER_DESC_NAME_LENGTH, "Panel OSD");
    config->flags = static_cast<DFBDisplayLayerConfigFlags>(DLCONF_WIDTH | DLCONF_HEIGHT |
                                                            DLCONF_PIXELFORMAT | DLCONF_BUFFERMODE);
    PanelSize(&config->width, &config->height);
    config->pixelformat = dfb_config->mode.format != DSPF_UNKNOWN ? dfb_config->mode.format : DSPF_ARGB;
    // DirectFB sets its first context up on a layer buffer (it cannot start one in windows mode):
    // the set switches the layer to windows once it is up.
    config->buffermode = DLBM_FRONTONLY;
    return DFB_OK;
}

DFBResult TestRegion(CoreLayer*, void*, void*, CoreLayerRegionConfig*, CoreLayerRegionConfigFlags* failed) {
    if (failed)
        *failed = CLRCF_NONE;
    return DFB_OK;
}

void Record(PanelRegion* region, const CoreLayerRegionConfig* config) {
    PanelRegion& s = *region;
    s.x = config->dest.x;
    s.y = config->dest.y;
    s.width = config->dest.w;
    s.height = config->dest.h;
    s.opacity = config->opacity;
}

DFBResult AddRegion(CoreLayer*, void*, void*, void* data, CoreLayerRegionConfig* config) {
    auto* region = new (data) PanelRegion{};
    std::lock_guard<std::mutex> l(g_regionsLock);
    Record(region, config);
    g_regions.push_back(region);
    return DFB_OK;
}

DFBResult SetRegion(CoreLayer*, void*, void*, void* data, CoreLayerRegionConfig* config,
                    CoreLayerRegionConfigFlags, CoreSurface*, CorePalette*, CoreSurfaceBufferLock*,
                    CoreSurfaceBufferLock*) {
    std::lock_guard<std::mutex> l(g_regionsLock);
    Record(static_cast<PanelRegion*>(data), config);
    return DFB_OK;
}

DFBResult RemoveRegion(CoreLayer*, void*, void*, void* data) {
    std::lock_guard<std::mutex> l(g_regionsLock);
    std::erase(g_regions, static_cast<PanelRegion*>(data));
    return DFB_OK;
}

void Shown(void* data) {
    std::lock_guard<std::mutex> l(g_regionsLock);
    ++static_cast<PanelRegion*>(data)->updates;
}

// A region with a back buffer shows it from now on.
DFBResult FlipRegion(CoreLayer*, void*, void*, void* data, CoreSurface* surface, DFBSurfaceFlipFlags,
                     const DFBRegion*, CoreSurfaceBufferLock*, const DFBRegion*, CoreSurfaceBufferLock*) {
    Shown(data);
    return dfb_surface_flip(surface, false);
}

// The front buffer was written where it is shown.
DFBResult UpdateRegion(CoreLayer*, void*, void*, void* data, CoreSurface*, const DFBRegion*,
                       CoreSurfaceBufferLock*, const DFBRegion*, CoreSurfaceBufferLock*) {
    Shown(data);
    return DFB_OK;
}

DisplayLayerFuncs g_layerFuncs = [] {
    DisplayLayerFuncs f;
    std::memset(&f, 0, sizeof f);
    f.LayerDataSize = LayerDataSize;
    f.RegionDataSize = RegionDataSize;
    f.InitLayer = InitLayer;
    f.TestRegion = TestRegion;
    f.AddRegion = AddRegion;
    f.SetRegion = SetRegion;
    f.RemoveRegion = RemoveRegion;
    f.FlipRegion = FlipRegion;
    f.UpdateRegion = UpdateRegion;
    return f;
}();

// The system.

void GetInfo(CoreSystemInfo* info) {
    info->version.major = 1;
    info->version.minor = 0;
    info->type = CORE_ANY;
    info->caps = CSCAPS_NONE;
    std::snprintf(info->name, DFB_CORE_SYSTEM_INFO_NAME_LENGTH, "Panel");
    std::snprintf(info->vendor, DFB_CORE_SYSTEM_INFO_VENDOR_LENGTH, "simulated set");
    std::snprintf(info->url, DFB_CORE_SYSTEM_INFO_URL_LENGTH, "-");
    std::snprintf(info->license, DFB_CORE_SYSTEM_INFO_LICENSE_LENGTH, "proprietary");
}

DFBResult Shutdown(bool) {
    if (g_pool)
        dfb_surface_pool_destroy(g_pool);
    g_pool = nullptr;
    return DFB_OK;
}

DFBResult Initialize(CoreDFB* core, void** data) {
    std::memset(&g_mode, 0, sizeof g_mode);
    PanelSize(&g_mode.xres, &g_mode.yres);
    g_mode.bpp = 32;
    if (dfb_surface_pool_initialize(core, &g_poolFuncs, &g_pool) != DFB_OK) {
        g_pool = nullptr;
        return DFB_INIT;
    }
    CoreScreen* screen = dfb_screens_register(nullptr, nullptr, &g_screenFuncs);
    if (!screen || !dfb_layers_register(screen, nullptr, &g_layerFuncs)) {
        Shutdown(false); // DirectFB does not shut down a system that failed to start
        return DFB_INIT;
    }
    *data = &g_mode;
    return DFB_OK;
}

DFBResult Join(CoreDFB*, void**) { return DFB_UNSUPPORTED; } // one process owns the panel
DFBResult Leave(bool) { return DFB_OK; }
DFBResult Suspend() { return DFB_OK; }
DFBResult Resume() { return DFB_OK; }
VideoMode* GetModes() { return &g_mode; }
VideoMode* GetCurrentMode() { return &g_mode; }
DFBResult ThreadInit() { return DFB_OK; }
bool InputFilter(CoreInputDevice*, DFBInputEvent*) { return false; }
volatile void* MapMmio(unsigned int, int) { return nullptr; }
void UnmapMmio(volatile void*, int) {}
int GetAccelerator() { return -1; }
unsigned long VideoMemoryPhysical(unsigned int) { return 0; }
void* VideoMemoryVirtual(unsigned int) { return nullptr; }
unsigned int VideoRamLength() { return 0; }
unsigned long AuxMemoryPhysical(unsigned int) { return 0; }
void* AuxMemoryVirtual(unsigned int) { return nullptr; }
unsigned int AuxRamLength() { return 0; }
void GetBusId(int* bus, int* device, int* function) { *bus = *device = *function = 0; }
void GetDeviceId(unsigned int* vendor, unsigned int* device) { *vendor = *device = 0; }
int SurfaceDataSize() { return 0; }
void SurfaceDataInit(CoreSurface*, void*) {}
void SurfaceDataDestroy(CoreSurface*, void*) {}

const CoreSystemFuncs g_systemFuncs = {
    GetInfo,          Initialize,       Join,          Shutdown,       Leave,
    Suspend,          Resume,           GetModes,      GetCurrentMode, ThreadInit,
    InputFilter,      MapMmio,          UnmapMmio,     GetAccelerator, VideoMemoryPhysical,
    VideoMemoryVirtual, VideoRamLength, AuxMemoryPhysical, AuxMemoryVirtual, AuxRamLength,
    GetBusId,         GetDeviceId,      SurfaceDataSize, SurfaceDataInit, SurfaceDataDestroy,
};

} // namespace

namespace sim::gcm {

std::vector<PanelRegionState> PanelRegions() {
    std::lock_guard<std::mutex> l(g_regionsLock);
    std::vector<PanelRegionState> out;
    out.reserve(g_regions.size());
    for (const PanelRegion* r : g_regions)
        out.push_back(*r);
    return out;
}

void RegisterPanelSystem() {
    static std::once_flag once;
    std::call_once(once, [] {
        direct_modules_register(&dfb_core_systems, DFB_CORE_SYSTEM_ABI_VERSION, kPanelSystem, &g_systemFuncs);
    });
}

} // namespace sim::gcm
