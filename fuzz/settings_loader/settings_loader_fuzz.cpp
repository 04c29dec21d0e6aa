// Fuzzes the settings file loader. The first input byte chooses whether the rest is
// written as it is or with a correct checksum behind it, so that the line parser is
// reached as often as the check. Whatever loads must save and load back unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/Storage/storageFunction.h"
#include "fuzz/support/fuzz_support.h"
#include "kit/runtime/jqcore.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries EntriesOf(StorageContext* store) {
    Entries out;
    for (const auto& e : store->priv->list.entries) {
        out.emplace_back(e.key, e.value);
    }
    return out;
}

// A folder of its own for one input, removed with what the store wrote into it (the
// fuzzer may end the process without running destructors).
struct Scratch {
    std::string dir;
    std::string file;
    Scratch() {
        std::string pattern = fuzz_support::ScratchDir() + "/settings_fuzz.XXXXXX";
        if (!mkdtemp(pattern.data())) {
            abort();
        }
        dir = pattern;
        file = dir + "/APP_NVRAM.dat";
    }
    ~Scratch() {
        unlink(file.c_str());
        unlink(StorageTempName(file).c_str());
        rmdir(dir.c_str());
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

void Quiet(const char*, size_t) {}

void Write(const std::string& path, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) {
        abort();
    }
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    JqSetOutput(Quiet);
    Scratch scratch;
    const std::string& path = scratch.file;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        uint16_t fcs =
            CalculateChecksum(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()));
        bytes.push_back(char(fcs & 0xFF));
        bytes.push_back(char(fcs >> 8));
    }
    Write(path, bytes);

    StorageContext* store = StorageInit();
    int32_t rc = UDSM_Load(store, path.c_str());
    if (rc == kStorageOk) {
        Entries loaded = EntriesOf(store);
        for (const auto& [k, v] : loaded) {
            // Entries come out of one line each: never empty, always fit a line.
            if (k.empty() || v.empty() || k.size() + v.size() > kStorageMaxKeyValue) {
                abort();
            }
        }
        int32_t saved = UDSM_Save(store);
        if (saved != kStorageOk && saved != kStorageSize) {
            abort();
        }
        StorageContext* again = StorageInit();
        if (UDSM_Load(again, path.c_str()) != kStorageOk) {
            abort();
        }
        Entries back = EntriesOf(again);
        // All of them, or (past the size limit) the leading ones in order.
        if (saved == kStorageOk
                ? back != loaded
                : back.size() > loaded.size() || !std::equal(back.begin(), back.end(), loaded.begin())) {
            abort();
        }
        StorageDone(again);
    }
    StorageDone(store);
    return 0;
}
