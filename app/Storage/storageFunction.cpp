/*
 * Keeps the settings as a key/value list in memory and moves them to and from one checksummed
 * file. A load remembers the file name and adds the file's entries to the list; puts and removals
 * change the list alone, and a save writes the list back under that name. Keys and values are
 * converted to 8-bit text on the way in. Puts apply the file's own limits early, so that a later
 * save can hold what was accepted. File replacement goes through AtomicFile, which leaves the old
 * file in place until the commit.
 */
#include "app/Storage/storageFunction.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "kit/runtime/jqstring.h"
#include "os/nvram.h"

namespace {

using AtomicFile = nvram::AtomicFile;

// A descriptor closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor twice, the second time perhaps one that has been
    // reused since.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// False also after StorageFreeContext, which drops the private part but leaves the context itself;
// the calls below then answer kStorageNoStore or null.
bool Usable(const StorageContext* store) {
    return store && store->priv;
}

// Bytes the file needs for one entry's line.
size_t LineBytes(size_t key, size_t value) {
    return key + value + kStorageLineFrame;
}

// Bytes the file needs for the whole list: its lines and the checksum.
size_t FileBytes(const DoubleChain& list) {
    // Starts at 2 for the checksum. One entry "a" = "b" needs 2 + 1 + 1 + 6 = 10 bytes.
    size_t n = 2;
    for (const auto& e : list.entries) {
        n += LineBytes(e.key.size(), e.value.size());
    }
    return n;
}

// A list operation's result as the store's: a refusal is printed with the list's code.
int32_t ListResult(int32_t rc) {
    if (rc != kDcOk) {
        JqPrint("APP Library: UDSM API CALL DC FAILED %d\n", rc);
        return kStorageList;
    }
    return kStorageOk;
}

// Checks an entry against the line and file limits before the list sees it, so a refused put
// leaves the old value in place.
int32_t PutAnsi(StorageContext* store, const std::string& key, const std::string& value) {
    DoubleChain& list = store->priv->list;
    // An empty key or value skips the size checks and is left to DC_Insert, whose result decides.
    if (!key.empty() && !value.empty()) {
        // Refuse what the file could not hold rather than drop it at the next save.
        int32_t refused = kStorageOk;
        // Key and value together may hold 514 bytes, which with the 6 bytes of frame makes the
        // longest line of 520.
        if (key.size() + value.size() > kStorageMaxKeyValue || !StorableEntry(key, value)) {
            refused = kStorageCompose;
        } else {
            const char* old = DC_Search(&list, key.c_str());
            size_t bytes = FileBytes(list) + LineBytes(key.size(), value.size());
            if (old) {
                // A replaced entry gives its old line back. Changing "a" from "b" to "bcd" in a
                // file of 10 bytes counts 10 + 10 - 8 = 12. The old line is already part of the
                // total, so the subtraction cannot wrap.
                bytes -= LineBytes(key.size(), std::strlen(old));
            }
            if (bytes > kStorageFileLimit) {
                refused = kStorageSize;
            }
        }
        if (refused != kStorageOk) {
            JqPrint("APP Library: UDSM API CALL FAILED %d\n", refused);
            return refused;
        }
    }
    return ListResult(DC_Insert(&list, key.c_str(), value.c_str()));
}

// Reads the whole file, at most limit + 1 bytes. False on a read error.
bool ReadAll(int fd, std::string* out) {
    // One byte over the limit, so that a file which grew after its size was taken shows up as too
    // large instead of being cut unnoticed.
    out->resize(kStorageFileLimit + 1);
    size_t n = 0;
    // A read may return fewer bytes than asked for, so it is repeated until the buffer is full or
    // the file ends.
    while (n < out->size()) {
        ssize_t r = ::read(fd, out->data() + n, out->size() - n);
        if (r < 0) {
            // A signal broke off the read before any byte came; it is simply tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (r == 0) {
            break;
        }
        n += static_cast<size_t>(r);
    }
    out->resize(n);
    return true;
}

} // namespace

void StorageSetStepHook(StorageStepHook hook) {
    nvram::SetStepHook(hook);
}

std::string StorageTempName(const std::string& path) {
    return nvram::TempName(path);
}

StorageContext* StorageInit() {
    auto* store = new StorageContext;
    store->priv = std::make_unique<StoragePrivate>();
    // StorageDone frees the private part through this pointer and then deletes the context itself.
    store->release = StorageFreeContext;
    return store;
}

void StorageFreeContext(StorageContext* store) {
    if (store) {
        store->priv.reset();
    }
}

void StorageDone(StorageContext* store) {
    if (!store) {
        return;
    }
    if (store->release) {
        store->release(store);
    }
    delete store;
}

int32_t UDSM_Load(StorageContext* store, const char* fileName) {
    if (!Usable(store)) {
        return kStorageNoStore;
    }
    // The name is kept before anything can fail, so a save after a failed load still knows which
    // file to create.
    store->priv->fileName = fileName ? fileName : "";
    if (store->priv->fileName.empty()) {
        return kStorageFile;
    }
    Fd fd(::open(fileName, O_RDONLY | O_CLOEXEC));
    if (!fd) {
        return kStorageFile;
    }
    struct stat st;
    // Folders and devices are refused as well: their size says nothing about what a read would
    // give.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > off_t(kStorageFileLimit)) {
        return kStorageSize;
    }
    // One read serves both the check and the parse, so they see the same bytes.
    std::string bytes;
    if (!ReadAll(fd.get(), &bytes)) {
        return kStorageFile;
    }
    if (bytes.size() > kStorageFileLimit) {
        return kStorageSize;
    }
    // Even an empty store carries its checksum: a shorter file was cut off.
    const auto* u = reinterpret_cast<const uint8_t*>(bytes.data());
    // The last two bytes are the checksum, low byte first: 0x34 followed by 0x12 means 0x1234. The
    // length is tested again below, before those bytes are touched.
    size_t body = bytes.size() < 2 ? 0 : bytes.size() - 2;
    if (bytes.size() < 2 || VerifyChecksum(u, static_cast<int32_t>(body),
                                           static_cast<uint16_t>(u[body] | u[body + 1] << 8)) != kStorageOk) {
        JqPrint("APP CRC Checksum error!");
        return kStorageChecksum;
    }
    // Line by line; the checksum bytes arrive as the last piece and parse as nothing. A line
    // longer than the longest line the store writes is skipped whole: an entry found inside
    // it was never written as one.
    DoubleChain& list = store->priv->list;
    std::string key, value;
    // Nothing enters the list before the checksum has passed. A piece without an entry is passed
    // over, and one the list refuses is only printed, so neither stops the load.
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t rest = bytes.size() - pos;
        const void* lf = std::memchr(bytes.data() + pos, '\n', rest);
        const size_t line = lf ? static_cast<size_t>(static_cast<const char*>(lf) - (bytes.data() + pos)) + 1 : rest;
        // The last piece of a file may hold the checksum bytes after a longest line.
        if (line > (lf ? kStorageMaxLine : kStorageMaxLine + 2)) {
            pos += line;
            continue;
        }
        // A longest line of 520 bytes is read as 519 and then 1. The first piece already holds the
        // closing ">", and the line feed left over parses as nothing.
        size_t len = std::min(kStorageReadPiece, line);
        if (ExtractKeyValue(bytes.data() + pos, len, &key, &value) == kStorageOk) {
            int32_t rc = DC_Insert(&list, key.c_str(), value.c_str());
            if (rc != kDcOk) {
                JqPrint("APP Library: DC API CALL FAILED %d\n", rc);
            }
        }
        pos += len;
    }
    return kStorageOk;
}

// Builds the complete file in memory first, so that the checksum covers exactly the bytes written
// and the old file is touched only at the end.
int32_t UDSM_Save(StorageContext* store) {
    if (!Usable(store)) {
        return kStorageNoStore;
    }
    if (store->priv->fileName.empty()) {
        return kStorageFile;
    }
    int32_t result = kStorageOk;
    std::string image;
    char line[kStorageLineSize];
    for (const auto& e : store->priv->list.entries) {
        int32_t rc = ComposeKeyValue(line, sizeof line, e.key.c_str(), e.value.c_str());
        if (rc != kStorageOk) {
            JqPrint("APP Library: UDSM API CALL FAILED %d\n", rc);
            // An entry that makes no line is printed and left out; the others are still written.
            continue;
        }
        size_t len = std::strlen(line);
        // The 2 keeps room for the checksum, so the finished image never exceeds the limit that
        // the loader accepts.
        if (image.size() + len + 2 > kStorageFileLimit) {
            // Only entries loaded on top of others get here; puts refuse what won't fit.
            JqPrint("APP Library: UDSM API CALL FAILED %d\n", kStorageSize);
            result = kStorageSize;
            break;
        }
        image.append(line, len);
    }
    // Taken before the two checksum bytes are appended, since they must not count themselves.
    uint16_t fcs =
        CalculateChecksum(reinterpret_cast<const uint8_t*>(image.data()), static_cast<int32_t>(image.size()));
    image.push_back(static_cast<char>(fcs & 0xFF));
    image.push_back(static_cast<char>(fcs >> 8));

    AtomicFile file(store->priv->fileName);
    // The steps run in order and the first failure ends them, so a new file that is incomplete is
    // never committed.
    if (!file.Open() || !file.Write(image.data(), image.size()) || !file.Commit()) {
        return kStorageFile;
    }
    return result;
}

int32_t UDSM_Put(StorageContext* store, XString key, XString value) {
    if (!Usable(store)) {
        return kStorageNoStore;
    }
    return PutAnsi(store, ConvertXStringToAnsi(key), ConvertXStringToAnsi(value));
}

XString UDSM_GetString(StorageContext* store, XString key) {
    if (!Usable(store)) {
        return nullptr;
    }
    // The converted key lives until the end of this statement, long enough for the search. The
    // value found belongs to the list, so the caller gets a string of its own.
    const char* value = DC_Search(&store->priv->list, ConvertXStringToAnsi(key).c_str());
    return value ? JqNewStringAnsi(value) : nullptr;
}

int32_t UDSM_Remove(StorageContext* store, XString key) {
    if (!Usable(store)) {
        return kStorageNoStore;
    }
    return ListResult(DC_Delete(&store->priv->list, ConvertXStringToAnsi(key).c_str()));
}

int32_t UDSM_AdvanceRemove(StorageContext* store, XString prefix) {
    if (!Usable(store)) {
        return kStorageNoStore;
    }
    return ListResult(DC_AdvanceDelete(&store->priv->list, ConvertXStringToAnsi(prefix).c_str()));
}

// Empties the list only: the file name stays, and the file keeps its entries until the next save.
int32_t UDSM_Reset(StorageContext* store) {
    if (!Usable(store)) {
        return kStorageNoStore;
    }
    DC_Clear(&store->priv->list);
    return kStorageOk;
}

int32_t UDSM_Dump(StorageContext* store) {
    if (!Usable(store)) {
        return kStorageNoStore;
    }
    DoubleChain* list = &store->priv->list;
    const char* key = nullptr;
    const char* value = nullptr;
    DC_Dump(list, nullptr, nullptr);
    while (DC_Dump(list, &key, &value) == kDcOk) {
    }
    return kStorageOk;
}

int32_t UDSM_CopyFile(const char* destination, const char* source) {
    if (!destination || !*destination || !source || !*source) {
        return kStorageFile;
    }
    // The source is opened first, so a missing one fails before a temporary file is begun.
    Fd in(::open(source, O_RDONLY | O_CLOEXEC));
    if (!in) {
        return kStorageFile;
    }
    AtomicFile out(destination);
    if (!out.Open()) {
        return kStorageFile;
    }
    char buf[4096];
    for (;;) {
        ssize_t r = ::read(in.get(), buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Returning without a commit leaves the destination as it was, here and after a failed
            // write.
            return kStorageFile;
        }
        if (r == 0) {
            break;
        }
        if (!out.Write(buf, static_cast<size_t>(r))) {
            return kStorageFile;
        }
    }
    return out.Commit() ? kStorageOk : kStorageFile;
}
