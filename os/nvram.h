// The set's non-volatile storage, as the settings file and the middleware's stores use it: a
// file is replaced whole (a crash leaves the old content or the new one, never a mix), checked
// by the PPP frame check sequence (RFC 1662), and a record store keeps a backup copy that a
// damaged file falls back to.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nvram {

// ---- Whole-file replacement: a temporary file beside the file is written, synced and renamed
// over it, then the folder is synced. Tests hook each step: a hook that returns an errno value
// makes that step fail with it.
enum class Step { CreateTemp, Write, Sync, Close, Rename, SyncFolder };
using StepHook = int (*)(Step step);
void SetStepHook(StepHook hook);
// The temporary file a replacement of path is written to.
std::string TempName(const std::string& path);

class AtomicFile {
public:
    // ownerOnly: the new file is readable and writable by its owner only, whatever the old one
    // was (a store that holds secrets); otherwise it keeps the old file's permissions.
    explicit AtomicFile(std::string path, bool ownerOnly = false);
    // An uncommitted replacement leaves the old file and no temporary one.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool Open();
    bool Write(const char* bytes, size_t count);
    // Renames the written file over the old one; false when any step failed.
    bool Commit();

private:
    std::string path_, temp_;
    int fd_ = -1;
    bool ownerOnly_ = false;
    bool opened_ = false, committed_ = false;
};

// Replaces the file by the bytes; false when it could not be (the old file is then unchanged).
bool ReplaceFile(const std::string& path, const std::vector<char>& bytes, bool ownerOnly = false);
// The whole of a regular file of at most limit bytes; false when there is none, it cannot be
// read, is no regular file or is larger.
bool ReadFile(const std::string& path, std::vector<char>* bytes, size_t limit);

// ---- The frame check sequence
constexpr uint16_t kFcsStart = 0xFFFF;
// What a good frame folds to, its check sequence included.
constexpr uint16_t kGoodFcs = 0xF0B8;
// The fold without the final complement, from fcs.
uint16_t FoldFcs(uint16_t fcs, const uint8_t* bytes, size_t count);
// The complemented check sequence of the bytes, stored least significant byte first.
uint16_t Fcs(const void* bytes, size_t count);

// ---- Record stores: a header frame and one frame per record, each frame its length (32 bits),
// its bytes and their check sequence, so that damage is found frame by frame. The file is kept
// twice: a backup beside it, written after it, that a damaged file falls back to.
std::string BackupName(const std::string& path);

// Appends one frame.
void PutFrame(std::vector<char>* image, const void* bytes, size_t count);

struct Frames {
    std::vector<char> header;                // empty when the header frame is damaged
    std::vector<std::vector<char>> records;  // the good ones, in file order
    int damaged = 0;                         // records dropped: wrong length or check sequence
    bool torn = false;                       // the file ends inside a frame
    bool whole() const { return !header.empty() && damaged == 0 && !torn; }
};
// The frames of an image. A store of fixed sizes (headerSize, recordSize not 0) steps over a
// damaged frame by its size and goes on; with size 0 the length words are trusted, and the
// first damaged frame ends the reading.
Frames ReadFrames(const std::vector<char>& image, size_t headerSize, size_t recordSize);

// A store's file and its backup; what it last loaded or saved, so that nothing unchanged is
// written again. Not thread-safe: the owner locks.
class RecordFile {
public:
    // "" keeps nothing (every save then succeeds without a file). An ownerOnly store's file and
    // backup are readable by their owner only.
    void Open(const std::string& path, bool ownerOnly = false) {
        path_ = path, ownerOnly_ = ownerOnly, last_.clear();
    }
    const std::string& Path() const { return path_; }
    bool Kept() const { return !path_.empty(); }

    struct Loaded {
        bool found = false;  // a file or its backup was there
        bool backup = false; // the backup was used
        Frames frames;
    };
    // The file's frames, or the backup's when the file is not whole and the backup is; with
    // neither whole, those of the one with more good records (the file's when equal). A damaged
    // file is reported in one line naming what (e.g. "timer store") and what follows (then).
    Loaded Load(const char* what, size_t headerSize, size_t recordSize, const char* then);
    // Writes the image to the file and then the backup unless it equals what was last loaded
    // or saved; false (with one line naming what) when the file could not be written.
    bool Save(const char* what, const std::vector<char>& image);
    // Forgets what was loaded, so that the next save writes (a repair after a damaged load).
    void Touch() { last_.clear(); }
    // Removes the file and its backup (a factory reset); the next save writes.
    void Clear();

private:
    std::string path_;
    bool ownerOnly_ = false;
    std::vector<char> last_;
};

// Appends the bytes of a plain record.
template <class T> void PutRecord(std::vector<char>* bytes, const T& record) {
    const char* p = reinterpret_cast<const char*>(&record);
    bytes->insert(bytes->end(), p, p + sizeof record);
}
// Reads a plain record from a frame of exactly its size; false otherwise.
template <class T> bool TakeRecord(const std::vector<char>& frame, T* record) {
    if (frame.size() != sizeof *record)
        return false;
    std::copy(frame.begin(), frame.end(), reinterpret_cast<char*>(record));
    return true;
}

} // namespace nvram
