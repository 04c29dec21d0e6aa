// The media library over a stick: opening a folder of 10,000 files (its first scan, and a page
// from the scan kept), and 28 12-megapixel photos decoded whole one after another (the decoder's
// cost alone). "x_memcpy" is each as a multiple of one 960 x 540 frame copy measured in the same
// run. Below, what the viewer waits for in the photo grid and the full view.
#include "app/Common/Constants.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/MainApp.h"
#include "app/ListForm/GridViews.h"
#include "app/MediaPlayer/DeviceSelect.h"
#include "app/MediaPlayer/PhotoMultiView.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "bench/frame_reference.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/kvo/media_file.h"
#include "platform/kvo/media_write.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// A content root with the stick "big": 10,000 photos (empty files: a scan reads names only)
// and 28 photos of 4000 x 3000.
struct Stick {
    testing_support::TempDir dir;
    Stick() {
        const std::string many = dir.path() + "/big/Many", photos = dir.path() + "/big/Photos";
        std::filesystem::create_directories(many);
        std::filesystem::create_directories(photos);
        for (int i = 0; i < 10000; ++i)
            std::ofstream(many + "/IMG_" + std::to_string(10000 + i) + ".jpg");
        const std::string jpeg = kvo::media::EncodeJpeg(kvo::media::Gradient(4000, 3000, 0xFF4070A0, 0xFF102030));
        for (int i = 0; i < 28; ++i)
            std::ofstream(photos + "/P" + std::to_string(i) + ".jpg", std::ios::binary) << jpeg;
    }
};
Stick& TheStick() {
    static Stick s;
    return s;
}

void BM_MediaFolderFirstOpen(benchmark::State& state) {
    Stick& stick = TheStick();
    const double start = bench_reference::CpuSeconds();
    for (auto _ : state) {
        sim::kvo::Reset(); // no scan kept
        sim::kvo::SetContentRoot(stick.dir.path());
        benchmark::DoNotOptimize(sim::kvo::FolderEntries("/media/usba/Many", 2));
    }
    bench_reference::ReportRatio(state, start);
    sim::kvo::Reset();
}
BENCHMARK(BM_MediaFolderFirstOpen)->Unit(benchmark::kMillisecond);

void BM_MediaFolderNextPage(benchmark::State& state) {
    Stick& stick = TheStick();
    sim::kvo::Reset();
    sim::kvo::SetContentRoot(stick.dir.path());
    // Settled, as a stick brought from elsewhere is.
    std::filesystem::last_write_time(stick.dir.path() + "/big/Many",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    sim::kvo::FolderEntries("/media/usba/Many", 2);
    const double start = bench_reference::CpuSeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(sim::kvo::FolderEntries("/media/usba/Many", 2));
    bench_reference::ReportRatio(state, start);
    sim::kvo::Reset();
}
BENCHMARK(BM_MediaFolderNextPage)->Unit(benchmark::kMillisecond);

void BM_MediaThumbnailPage(benchmark::State& state) {
    Stick& stick = TheStick();
    const double start = bench_reference::CpuSeconds();
    for (auto _ : state)
        for (int i = 0; i < 28; ++i) {
            kvo::media::Image thumb;
            kvo::media::DecodePicture(stick.dir.path() + "/big/Photos/P" + std::to_string(i) + ".jpg", 320, 240, &thumb);
            benchmark::DoNotOptimize(thumb.argb.data());
        }
    bench_reference::ReportRatio(state, start);
}
BENCHMARK(BM_MediaThumbnailPage)->Unit(benchmark::kMillisecond);

} // namespace

// ---------------------------------------------------------------------------------------------
// What the viewer waits for, through the whole application: a stick of camera photos of 12
// megapixels (4000 x 3000 JPEG of a picture's detail, not of flat colour) in the photo grid,
// from the key that opens their folder to the last thumbnail drawn, and one of them from the key
// that opens it to its picture in the full view. Each figure is the median and the worst of a
// few visits; a first visit starts without thumbnails kept.

namespace camera {

constexpr int32_t kOk = 20, kBack = 134, kRight = 31;
constexpr int kPhotos = 28, kVisits = 5, kMany = 1000;

// A photo's detail: a gradient with grain and edges in every block, as a camera's JPEG of a
// scene is several megabytes.
kvo::media::Image Scene(int width, int height) {
    kvo::media::Image img = kvo::media::Gradient(width, height, 0xFF6080A0, 0xFF203040);
    uint32_t seed = 0x9E3779B9u;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
            const int grain = int(seed & 0x3F) - 32 + (((x / 37) ^ (y / 29)) & 1 ? 40 : -40);
            uint32_t& p = img.argb[size_t(y) * size_t(width) + size_t(x)];
            uint32_t out = 0xFF000000;
            for (int shift : {16, 8, 0})
                out |= uint32_t(std::clamp(int((p >> shift) & 0xFF) + grain, 0, 255)) << shift;
            p = out;
        }
    return img;
}

// The stick "cam": folder Exif of photos with their camera's thumbnail (160 x 120), folder
// Plain of the same photos without one, and folder Many of a thousand photos with one (links to
// one file under a thousand names: the library keeps what it decodes by file name).
struct Stick {
    testing_support::TempDir dir;
    Stick() {
        const kvo::media::Image scene = Scene(4000, 3000);
        const kvo::media::Exif exif{"Nolt", "Pocket 5", "2024:05:01 10:00:00", 1};
        kvo::media::Image small;
        small.width = 160, small.height = 120;
        small.argb.assign(160 * 120, 0);
        int w = 0, h = 0;
        kvo::media::Fit(scene, small.argb.data(), 160, 120, 160, &w, &h);
        const std::string withThumb = kvo::media::EncodeJpeg(scene, &exif, kvo::media::EncodeJpeg(small));
        const std::string plain = kvo::media::EncodeJpeg(scene, &exif);
        for (const char* folder : {"Exif", "Plain"}) {
            std::filesystem::create_directories(dir.path() + "/cam/" + folder);
            for (int i = 0; i < kPhotos; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "/IMG_%04d.jpg", i + 1);
                std::ofstream(dir.path() + "/cam/" + folder + name, std::ios::binary)
                    << (folder[0] == 'E' ? withThumb : plain);
            }
        }
        bytes = withThumb.size();
        const std::string many = dir.path() + "/cam/Many";
        std::filesystem::create_directories(many);
        for (int i = 0; i < kMany; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/DSC_%04d.jpg", i + 1);
            std::filesystem::create_hard_link(dir.path() + "/cam/Exif/IMG_0001.jpg", many + name);
        }
    }
    size_t bytes = 0;
};
Stick& TheStick() {
    static Stick s;
    return s;
}

// The whole application with the photo grid open at the stick's top.
class Browser {
public:
    Browser() {
        bench_reference::Quiet quiet;
        bench_reference::EnterProgramFolder();
        sim::kvo::SetContentRoot(TheStick().dir.path());
        sim::set::Options options;
        options.guiIdle = qmv::WaitGuiBufferIdle;
        if (!set_.StartInTv(options))
            return;
        sim::kvo::StartWorker();
        worker_ = true;
        set_.WithGui([] {
            auto* p = JqNew<SkinBin::UserRefInt>();
            p->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
            p->Value = 2;
            auto* nms = JqCast<MainApp::Root>(rootObject)->StandbyGroup()->OnGetActiveApp()->OnGetNonMenuSystem();
            nms->ChangeState(SubSystem::NewState(&MediaPlayer::MediaDeviceSelectDialog::JqClass, p));
        });
        ok_ = set_.WaitUntil([] { return Cells() == 3; }, 20000);
    }
    ~Browser() {
        bench_reference::Quiet quiet;
        if (worker_)
            sim::kvo::StopWorker();
        set_.Stop();
        sim::kvo::SetContentRoot("");
    }
    bool Ok() const { return ok_; }

    // The grid's cells in use, -1 without the grid (GUI mutex held).
    static int Cells() {
        auto* grid = Grid();
        if (!grid || !grid->OnGetVisible())
            return -1;
        int n = 0;
        for (Forms::Ctrl* c : grid->Items())
            n += c->OnGetEnabled() && c->OnGetVisible() ? 1 : 0;
        return n;
    }
    // Every photo cell of the page shows its thumbnail (GUI mutex held).
    static bool PageFull(int cells) {
        if (Cells() != cells)
            return false;
        for (Forms::Ctrl* c : Grid()->Items()) {
            auto* cell = JqCast<ListForm::PhotoGridItem>(c);
            if (cell && cell->OnGetEnabled() && (!cell->MediaItem || cell->MediaItem->Flag != 1 || !cell->MediaItem->Thumb))
                return false;
        }
        return true;
    }
    // The milliseconds from the key until done() holds and the GUI has drawn it; negative after
    // 20 s.
    template <class Done> double Time(int32_t key, Done done) {
        if (!set_.RunUntilIdle(20000) || !set_.WaitUntil([] { return sim::kvo::Pending() == 0; }, 20000))
            return -1;
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::seconds(20);
        set_.Key(key);
        for (;;) {
            bool held = false;
            set_.WithGui([&] { held = done(); });
            // Drawn: the GUI's loop has nothing left to draw.
            if (held && qmv::WaitGuiBufferIdle(20000))
                return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (std::chrono::steady_clock::now() > deadline)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // a poll of the screen, not a wait
        }
    }
    // Back to the stick's top (Exif, Many, Plain), the focus on Exif or Plain.
    bool Top(bool plain) {
        if (!set_.Key(kBack) || !set_.WaitUntil([] { return Cells() == 3; }, 20000))
            return false;
        return !plain || ToPlain();
    }
    bool ToPlain() { return set_.Key(kRight) && set_.Key(kRight) && set_.RunUntilIdle(20000); }
    frame_test::FrameSet& Set() { return set_; }

    static ListForm::PhotoGridView* Grid() {
        auto* root = JqCast<MainApp::Root>(rootObject);
        NonMenuSystem::NonMenuSystem* nms =
            root ? root->StandbyGroup()->OnGetActiveApp()->OnGetNonMenuSystem() : nullptr;
        for (Core::View* v = nms ? nms->FirstChild() : nullptr; v; v = v->NextSibling())
            if (auto* grid = JqCast<MediaPlayer::PhotoMultiView>(v))
                return grid->Grid();
        return nullptr;
    }

private:
    frame_test::FrameSet set_;
    bool worker_ = false;
    bool ok_ = false;
};

void Report(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty() || std::any_of(ms.begin(), ms.end(), [](double v) { return v < 0; })) {
        state.SkipWithError("the screen did not fill within 20 s");
        return;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = bench_reference::At(ms, 0.5);
    state.counters["max_ms"] = ms.back();
    state.counters["min_ms"] = ms.front();
}

// A page of 28 camera photos from the key that opens their folder to the last thumbnail drawn:
// with their camera's thumbnails on a first visit (none kept) and a second, and without them.
void BM_MediaCameraPage(benchmark::State& state) {
    const bool plain = state.range(0) == 1, second = state.range(1) == 2;
    Browser b;
    if (!b.Ok())
        return state.SkipWithError("the photo grid did not open");
    std::vector<double> ms;
    if (second) { // the visit before fills the cache
        b.Time(kOk, [] { return Browser::PageFull(kPhotos); });
        b.Top(plain);
    } else if (plain) {
        b.ToPlain();
    }
    for (auto _ : state) {
        for (int visit = 0; visit < kVisits; ++visit) {
            if (!second) {
                sim::kvo::SetThumbCacheLimit(0);
                sim::kvo::SetThumbCacheLimit(std::size_t(24) << 20);
            }
            ms.push_back(b.Time(kOk, [] { return Browser::PageFull(kPhotos); }));
            if (!b.Top(plain))
                return state.SkipWithError("the stick's top did not come back");
        }
        state.SetIterationTime(ms.back() / 1000);
    }
    state.counters["photo_mb"] = double(TheStick().bytes) / (1 << 20);
    Report(state, ms);
}
BENCHMARK(BM_MediaCameraPage)
    ->ArgNames({"plain", "visit"})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One camera photo from the OK key in the grid to its picture drawn in the full view.
void BM_MediaPhotoOpen(benchmark::State& state) {
    Browser b;
    if (!b.Ok() || b.Time(kOk, [] { return Browser::PageFull(kPhotos); }) < 0)
        return state.SkipWithError("the photo grid did not open");
    auto shown = [] {
        auto* root = JqCast<MainApp::Root>(rootObject);
        NonMenuSystem::NonMenuSystem* nms = root->StandbyGroup()->OnGetActiveApp()->OnGetNonMenuSystem();
        for (Core::View* v = nms->FirstChild(); v; v = v->NextSibling())
            if (auto* view = JqCast<MediaPlayer::PhotoSingleView>(v))
                return view->PictureShown;
        return false;
    };
    std::vector<double> ms;
    for (auto _ : state) {
        for (int visit = 0; visit < kVisits; ++visit) {
            ms.push_back(b.Time(kOk, shown));
            if (!b.Set().Key(kBack) || !b.Set().WaitUntil([] { return Browser::PageFull(kPhotos); }, 20000))
                return state.SkipWithError("the grid did not come back");
        }
        state.SetIterationTime(ms.back() / 1000);
    }
    Report(state, ms);
}
BENCHMARK(BM_MediaPhotoOpen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace camera

namespace camera {

constexpr int32_t kPageDown = 108;

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

// A thousand camera photos in one folder paged through: what the process holds after the last
// page beside what it held after the first, against the limit of the thumbnails kept.
void BM_MediaThousandPhotosMemory(benchmark::State& state) {
    Browser b;
    if (!b.Ok())
        return state.SkipWithError("the photo grid did not open");
    constexpr size_t kLimit = size_t(24) << 20;
    sim::kvo::SetThumbCacheLimit(kLimit);
    // The stick's top lists Exif, Many, Plain.
    if (!b.Set().Key(kRight) || b.Time(kOk, [] { return Browser::PageFull(kPhotos); }) < 0)
        return state.SkipWithError("the folder did not open");
    const size_t first = ResidentBytes();
    int pages = 1;
    for (auto _ : state) {
        for (; pages * kPhotos < kMany; ++pages) {
            const int cells = std::min(kPhotos, kMany - pages * kPhotos);
            if (b.Time(kPageDown, [cells] { return Browser::PageFull(cells); }) < 0)
                return state.SkipWithError("a page did not fill");
        }
    }
    state.counters["pages"] = pages;
    state.counters["growth_mb"] = (double(ResidentBytes()) - double(first)) / (1 << 20);
    state.counters["cache_mb"] = double(sim::kvo::ThumbCacheBytes()) / (1 << 20);
    state.counters["cache_limit_mb"] = double(kLimit) / (1 << 20);
}
BENCHMARK(BM_MediaThousandPhotosMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace camera
