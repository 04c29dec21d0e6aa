// The benchmark program's main: the library's own, then what the benchmarks left to end.
#include "bench/frame_reference.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (auto step : bench_reference::AtEnd())
        step();
    benchmark::Shutdown();
    return 0;
}
