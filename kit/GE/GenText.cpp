#include "kit/GE/GenText.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Room for the guide's texts, its busiest screen, with some to spare.
constexpr int32_t kDefaultBudget = 256 * 1024;
// What a kept run costs besides its mask and characters: its records in the list and the map.
constexpr int32_t kEntryOverhead = 128;

struct Key {
    const void* font;
    int32_t justify;
    std::u16string_view text; // the entry's own copy once kept
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        return std::hash<std::u16string_view>()(k.text) ^ std::hash<const void*>()(k.font) * 31u ^
               static_cast<size_t>(k.justify) * 0x9E3779B97F4A7C15u;
    }
};

struct Entry {
    const void* font{};
    int32_t justify{};
    std::u16string text;
    GenTextMask mask;
    std::unique_ptr<uint8_t[]> bytes;
    std::vector<GenTextOverlap> overlaps;
    int32_t cost{};
};

// Most recently found first.
std::list<Entry>& Kept() {
    static auto* kept = new std::list<Entry>(); // outlives static teardown
    return *kept;
}
std::unordered_map<Key, std::list<Entry>::iterator, KeyHash>& Index() {
    static auto* index = new std::unordered_map<Key, std::list<Entry>::iterator, KeyHash>();
    return *index;
}

int32_t g_cost = 0;
int32_t g_budget = kDefaultBudget;

// Where each run was found last, by the address of its characters: a view drawn again with its
// string unchanged finds its entry there without hashing the characters. What was found holds
// while no entry has gone since (the generation), and the characters are compared all the same:
// they may have changed in place.
struct Found {
    const char16_t* text{};
    const void* font{};
    int32_t count{}, justify{};
    uint64_t generation{};
    std::list<Entry>::iterator at;
};
constexpr int kFoundBits = 10; // a screen's texts seldom share a place
Found g_found[1 << kFoundBits];
uint64_t g_generation = 1;

Found& FoundFor(const char16_t* text) {
    return g_found[(reinterpret_cast<uintptr_t>(text) * 0x9E3779B97F4A7C15u) >> (64 - kFoundBits)];
}

// An entry goes: what was found before may be gone.
void Went() {
    ++g_generation;
}

Key KeyOf(const GenTextRunKey& k) {
    return {k.FontKey, k.JustifyWidth, std::u16string_view(k.Text, k.Count > 0 ? size_t(k.Count) : 0)};
}

void DropOldest() {
    Entry& e = Kept().back();
    Index().erase(Key{e.font, e.justify, e.text});
    g_cost -= e.cost;
    Kept().pop_back();
    Went();
}

// Makes room for cost bytes; false when they exceed the whole budget.
bool MakeRoom(int64_t cost) {
    if (cost > g_budget)
        return false;
    while (!Kept().empty() && g_cost + cost > g_budget)
        DropOldest();
    return true;
}

Entry* Keep(const GenTextRunKey& key, int64_t maskBytes) {
    const Key k = KeyOf(key);
    if (const auto at = Index().find(k); at != Index().end()) { // replaced
        g_cost -= at->second->cost;
        Kept().erase(at->second);
        Index().erase(at);
        Went();
    }
    const int64_t cost = maskBytes + int64_t(k.text.size()) * 2 + kEntryOverhead;
    if (!MakeRoom(cost))
        return nullptr;
    Kept().emplace_front();
    Entry& e = Kept().front();
    e.font = k.font;
    e.justify = k.justify;
    e.text.assign(k.text);
    e.cost = static_cast<int32_t>(cost);
    g_cost += e.cost;
    Index().emplace(Key{e.font, e.justify, e.text}, Kept().begin());
    return &e;
}

} // namespace

const GenTextMask* GenFindTextMask(const GenTextRunKey& key) {
    const int32_t count = std::max(key.Count, 0);
    Found& found = FoundFor(key.Text);
    if (found.generation != g_generation || found.text != key.Text || found.font != key.FontKey ||
        found.count != count || found.justify != key.JustifyWidth ||
        (count > 0 && std::memcmp(found.at->text.data(), key.Text, size_t(count) * sizeof(char16_t)) != 0)) {
        const auto at = Index().find(KeyOf(key));
        if (at == Index().end())
            return nullptr;
        found = {key.Text, key.FontKey, count, key.JustifyWidth, g_generation, at->second};
    }
    if (found.at != Kept().begin())
        Kept().splice(Kept().begin(), Kept(), found.at);
    return &found.at->mask;
}

bool GenKeepTextMask(const GenTextRunKey& key, int32_t x, int32_t y, int32_t width, int32_t height,
                     const uint8_t* coverage, const GenTextOverlap* overlaps, int32_t noOfOverlaps, int32_t advance) {
    static const uint8_t none = 0; // the coverage of a run without ink: nothing to blend
    if (width <= 0 || height <= 0)
        width = height = 0;
    noOfOverlaps = std::max(noOfOverlaps, 0);
    const int64_t bytes = int64_t(width) * height;
    const int64_t overlapBytes = int64_t(noOfOverlaps) * int64_t(sizeof(GenTextOverlap));
    Entry* e = Keep(key, bytes + overlapBytes);
    if (!e)
        return false;
    if (bytes > 0) {
        e->bytes.reset(new uint8_t[size_t(bytes)]);
        std::memcpy(e->bytes.get(), coverage, size_t(bytes));
    }
    e->overlaps.assign(overlaps, overlaps + noOfOverlaps);
    e->mask = {x, y, width, height, bytes > 0 ? e->bytes.get() : &none, e->overlaps.data(), noOfOverlaps, advance};
    return true;
}

void GenKeepGlyphByGlyph(const GenTextRunKey& key, int32_t advance) {
    if (Entry* e = Keep(key, 0))
        e->mask.Advance = advance;
}

void GenDropTextMasks() {
    Index().clear();
    Kept().clear();
    g_cost = 0;
    Went();
}

int32_t GenTextMaskCost() {
    return g_cost;
}
int32_t GenTextMaskBudget() {
    return g_budget;
}
int32_t GenTextMaskCount() {
    return static_cast<int32_t>(Kept().size());
}

void GenSetTextMaskBudget(int32_t bytes) {
    g_budget = bytes > 0 ? bytes : 0;
    while (!Kept().empty() && g_cost > g_budget)
        DropOldest();
}
