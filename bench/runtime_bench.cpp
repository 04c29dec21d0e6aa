// GUI runtime: one collection over a views-like tree, string-block decoding, cached string
// constants, and signal post plus delivery.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "kit/runtime/jq.h"
#include "tools/strpack/strpack.h"

namespace {

// Shaped like a view in a group: siblings, its group, children, a slot and a text.
class BenchView : public XObject {
    JQ_CLASS(BenchView, XObject)
public:
    BenchView(XObject* owner, intptr_t arg) : XObject(owner, arg) {}
    // With just the root locked, the rest of the tree survives a collection through the links
    // reported here, so a new object field needs its own line or its target could be reclaimed.
    void Mark() override {
        JqMarkObject(next);
        JqMarkObject(prev);
        JqMarkObject(group);
        JqMarkObject(first);
        JqMarkObject(last);
        JqMarkObject(focus);
        JqMarkSlot(onChange);
        XObject::Mark();
    }
    // Appends at the tail: prev must take the old last before last is overwritten, and in an empty
    // group the child becomes first as well. The child's own next is left as it is, so pass a view
    // that is in no list yet.
    void Add(BenchView* child) {
        child->group = this;
        child->prev = last;
        (last ? last->next : first) = child;
        last = child;
    }
    void Changed(XObject*) { ++changes; }

    BenchView* next{};
    BenchView* prev{};
    BenchView* group{};
    BenchView* first{};
    BenchView* last{};
    BenchView* focus{};
    XSlot onChange{};
    XStringField caption{};
    int changes{};
};
JQ_CLASS_TABLE(BenchView, "Bench::View")

// Wall time of the timed loop per item, in nanoseconds.
double NsPer(std::chrono::steady_clock::time_point start, const benchmark::State& state, int perIteration) {
    // For example, 1000 iterations of 16 items in 3.2 ms give 3,200,000 / 16,000 = 200 ns. Call it
    // straight after the loop, since the clock runs until here.
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    return ns / (double(state.iterations()) * perIteration);
}

void BM_ReclaimMemoryViewsTree(benchmark::State& state) {
    constexpr int kGroups = 100, kPerGroup = 99; // 1 + 100 + 9900 = 10001 objects
    BenchView* root = JqNew<BenchView>();
    JqLockObject(root);
    XString caption = JqNewStringAnsi("caption");
    for (int g = 0; g < kGroups; ++g) {
        BenchView* group = JqNew<BenchView>();
        // Attached before it is filled, so the locked root reaches the group while its children
        // are allocated.
        root->Add(group);
        for (int i = 0; i < kPerGroup; ++i) {
            BenchView* v = JqNew<BenchView>();
            v->caption = caption;
            // The slots lead back to the group, as the group and prev links do, so marking keeps
            // meeting objects it has already visited.
            v->onChange = JqSlot<&BenchView::Changed>(group);
            group->Add(v);
        }
        group->focus = group->first;
    }
    const int objects = 1 + kGroups + kGroups * kPerGroup;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        JqReclaimMemory();
    state.counters["objects"] = objects;
    state.counters["ns_per_object"] = NsPer(start, state, objects);
    // The benchmark library may call this function several times; unlocking and collecting here
    // keeps one run's tree out of the next one's figures.
    JqUnlockObject(root);
    JqReclaimMemory();
}
BENCHMARK(BM_ReclaimMemoryViewsTree)->Unit(benchmark::kMicrosecond);

// About 7 KB of screen-like texts, the size of the system's largest block.
std::vector<std::u16string> SampleTexts() {
    const char16_t* words[] = {u"Picture",  u"Sound", u"Channel",     u"Setup",      u"Mode",
                               u"Auto",     u"Off",   u"On",          u"Brightness", u"Contrast",
                               u"Language", u"Time",  u"Sleep timer", u"Menu"};
    std::vector<std::u16string> texts;
    size_t bytes = 0;
    // i = 0 gives "Picture Setup 0" and i = 1 "Sound Brightness 1". The sequence repeats after 70
    // texts, before 7000 bytes are reached, so the block holds duplicates.
    for (unsigned i = 0; bytes < 7000; ++i) {
        std::u16string t = std::u16string(words[i % 14]) + u" " + words[(i * 5 + 3) % 14] + u" " +
                           std::u16string(1, char16_t(u'0' + i % 10));
        // An estimate at two bytes a UTF-16 unit: "Picture Setup 0" has 15 units and counts as 36
        // bytes.
        bytes += 2 * (t.size() + 3);
        texts.push_back(t);
    }
    return texts;
}

void BM_DecodeStringBlock(benchmark::State& state) {
    std::vector<uint16_t> idx;
    const std::vector<uint8_t> block = strpack::PackBlock(SampleTexts(), &idx);
    // The unpacked size is little-endian in the first two bytes: 0x58, 0x1B means 7000. The packed
    // data handed to the decoder starts at byte 4.
    const size_t unpacked = size_t(block[0]) | size_t(block[1]) << 8;
    std::vector<uint8_t> out(unpacked);
    for (auto _ : state) {
        benchmark::DoNotOptimize(JqDecompress(block.data() + 4, block.size() - 4, out.data(), out.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(unpacked));
}
BENCHMARK(BM_DecodeStringBlock);

void BM_LoadStringCached(benchmark::State& state) {
    // Eight cached blocks; alternating between two of them moves an entry to the front each time.
    std::vector<std::vector<uint8_t>> data;
    // Sized once and not resized, because the string constants keep the addresses of its elements.
    std::vector<XStringBlock> blocks(8);
    std::vector<uint16_t> idx;
    for (int i = 0; i < 8; ++i)
        data.push_back(strpack::PackBlock(SampleTexts(), &idx));
    for (int i = 0; i < 8; ++i) {
        // One load from each block decodes it here, outside the timed loop.
        blocks[size_t(i)] = {data[size_t(i)].data(), uint32_t(data[size_t(i)].size())};
        JqLoadString({&blocks[size_t(i)], idx[0]});
    }
    const XStringConst a{&blocks[6], idx[10]}, b{&blocks[7], idx[20]};
    for (auto _ : state) {
        benchmark::DoNotOptimize(JqLoadString(a));
        benchmark::DoNotOptimize(JqLoadString(b));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 2);
    // The blocks and their bytes are locals, so the cache is emptied before they are destroyed.
    JqClearStringCache();
}
BENCHMARK(BM_LoadStringCached);

void BM_PostAndDeliverSignals(benchmark::State& state) {
    constexpr int kSignals = 16; // a busy loop pass
    std::vector<BenchView*> views;
    for (int i = 0; i < kSignals; ++i) {
        views.push_back(JqNew<BenchView>());
        // Nothing but a plain vector refers to these views, and the collector does not look there,
        // so each is locked.
        JqLockObject(views.back());
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (BenchView* v : views)
            JqPostSignal(JqSlot<&BenchView::Changed>(v));
        // Delivering within the iteration keeps posted signals from piling up across iterations.
        JqProcessSignals();
    }
    state.counters["ns_per_signal"] = NsPer(start, state, kSignals);
    for (BenchView* v : views)
        JqUnlockObject(v);
    JqReclaimMemory();
}
BENCHMARK(BM_PostAndDeliverSignals);

} // namespace
