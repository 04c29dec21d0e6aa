// The media library over a stick: opening a folder of 10,000 files (its first scan, and a page
// from the scan kept), and a page of 28 thumbnails of 12-megapixel photos. "x_memcpy" is each
// as a multiple of one 960 x 540 frame copy measured in the same run.
#include "bench/frame_reference.h"
#include "platform/kvo/media_file.h"
#include "platform/kvo/media_write.h"
#include "platform/kvo/kvo_sim.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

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
