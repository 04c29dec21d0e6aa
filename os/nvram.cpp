#include "os/nvram.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace nvram {

namespace {

StepHook g_stepHook = nullptr;

// True when the test hook makes this step fail; errno then holds the hook's value.
bool StepFails(Step step) {
    if (!g_stepHook)
        return false;
    const int err = g_stepHook(step);
    if (err == 0)
        return false;
    errno = err;
    return true;
}

bool WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        if (StepFails(Step::Write))
            return false;
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

bool SyncFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    const bool ok = !StepFails(Step::SyncFolder) && ::fsync(dir) == 0;
    return ::close(dir) == 0 && ok;
}

// The byte table of the reflected polynomial 0x8408, as RFC 1662 prints it.
constexpr std::array<uint16_t, 256> MakeFcsTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned v = b;
        for (int i = 0; i < 8; ++i)
            v = (v & 1) ? (v >> 1) ^ 0x8408 : v >> 1;
        table[b] = uint16_t(v);
    }
    return table;
}
constexpr std::array<uint16_t, 256> kFcsTable = MakeFcsTable();
static_assert(kFcsTable[1] == 0x1189 && kFcsTable[128] == 0x8408 && kFcsTable[255] == 0x0F78);

constexpr size_t kFrameOverhead = 4 + 2; // length word and check sequence

uint32_t Word(const std::vector<char>& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(bytes[at + size_t(i)]);
    return v;
}

// The frame at `at` of the given size (0: as its length word says); false when damaged.
bool FrameAt(const std::vector<char>& image, size_t at, size_t size, std::vector<char>* out, size_t* next) {
    const size_t length = size != 0 ? size : Word(image, at);
    *next = image.size() - at - kFrameOverhead < length ? image.size() : at + kFrameOverhead + length;
    if (*next == image.size() && image.size() - at != kFrameOverhead + length)
        return false; // cut off
    const auto* u = reinterpret_cast<const uint8_t*>(image.data() + at);
    if (Word(image, at) != length || FoldFcs(kFcsStart, u, kFrameOverhead + length) != kGoodFcs)
        return false;
    out->assign(image.begin() + std::ptrdiff_t(at + 4), image.begin() + std::ptrdiff_t(at + 4 + length));
    return true;
}

} // namespace

void SetStepHook(StepHook hook) {
    g_stepHook = hook;
}

std::string TempName(const std::string& path) {
    return path + ".tmp";
}

AtomicFile::AtomicFile(std::string path, bool ownerOnly)
    : path_(std::move(path)), temp_(TempName(path_)), ownerOnly_(ownerOnly) {}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (opened_ && !committed_)
        ::unlink(temp_.c_str());
}

bool AtomicFile::Open() {
    if (StepFails(Step::CreateTemp))
        return false;
    // Made anew, never opened through a link: a link planted at the temporary name must not let
    // a save write elsewhere. One left by an interrupted save is removed first (unlink takes the
    // name away, not what a link points to).
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const mode_t mode = ownerOnly_ ? 0600 : 0666;
    fd_ = ::open(temp_.c_str(), flags, mode);
    if (fd_ < 0 && errno == EEXIST && ::unlink(temp_.c_str()) == 0)
        fd_ = ::open(temp_.c_str(), flags, mode);
    opened_ = fd_ >= 0;
    if (opened_ && ownerOnly_) {
        (void)::fchmod(fd_, 0600); // not widened by the old file's permissions
    } else if (opened_) {
        // The replacement keeps the old file's permissions; where the file system has none to
        // give, the new file keeps the default ones.
        struct stat st;
        if (::stat(path_.c_str(), &st) == 0)
            (void)::fchmod(fd_, st.st_mode & 07777);
    }
    return opened_;
}

bool AtomicFile::Write(const char* bytes, size_t count) {
    return fd_ >= 0 && WriteAll(fd_, bytes, count);
}

bool AtomicFile::Commit() {
    if (fd_ < 0)
        return false;
    if (StepFails(Step::Sync) || ::fsync(fd_) != 0)
        return false;
    const int fd = fd_;
    fd_ = -1;
    const bool closeFails = StepFails(Step::Close);
    if (::close(fd) != 0 || closeFails)
        return false;
    if (StepFails(Step::Rename) || ::rename(temp_.c_str(), path_.c_str()) != 0)
        return false;
    committed_ = true;
    return SyncFolder(path_);
}

bool ReplaceFile(const std::string& path, const std::vector<char>& bytes, bool ownerOnly) {
    AtomicFile f(path, ownerOnly);
    return f.Open() && f.Write(bytes.data(), bytes.size()) && f.Commit();
}

bool ReadFile(const std::string& path, std::vector<char>* bytes, size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) <= limit;
    bytes->clear();
    char chunk[4096];
    while (ok) {
        const ssize_t r = ::read(fd, chunk, sizeof chunk);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            ok = r == 0;
            break;
        }
        bytes->insert(bytes->end(), chunk, chunk + r);
        ok = bytes->size() <= limit;
    }
    ::close(fd);
    return ok;
}

uint16_t FoldFcs(uint16_t fcs, const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i)
        fcs = uint16_t((fcs >> 8) ^ kFcsTable[(fcs ^ bytes[i]) & 0xFF]);
    return fcs;
}

uint16_t Fcs(const void* bytes, size_t count) {
    return uint16_t(~FoldFcs(kFcsStart, static_cast<const uint8_t*>(bytes), count));
}

std::string BackupName(const std::string& path) {
    return path + ".bak";
}

void PutFrame(std::vector<char>* image, const void* bytes, size_t count) {
    const size_t at = image->size();
    for (int i = 0; i < 4; ++i)
        image->push_back(char(uint32_t(count) >> (8 * i)));
    const char* p = static_cast<const char*>(bytes);
    image->insert(image->end(), p, p + count);
    const uint16_t fcs = Fcs(image->data() + at, 4 + count);
    image->push_back(char(fcs & 0xFF));
    image->push_back(char(fcs >> 8));
}

Frames ReadFrames(const std::vector<char>& image, size_t headerSize, size_t recordSize) {
    Frames f;
    const bool fixed = headerSize != 0 && recordSize != 0;
    size_t at = 0, next = 0;
    if (image.size() < kFrameOverhead) {
        f.torn = true;
        return f;
    }
    std::vector<char> frame;
    if (FrameAt(image, 0, headerSize, &frame, &next) && !frame.empty())
        f.header = std::move(frame);
    else if (!fixed)
        return f; // nothing after a damaged header can be found
    for (at = next; at < image.size(); at = next) {
        if (image.size() - at < kFrameOverhead) {
            f.torn = true;
            break;
        }
        if (FrameAt(image, at, recordSize, &frame, &next)) {
            f.records.push_back(std::move(frame));
            continue;
        }
        ++f.damaged;
        if (next == image.size() && image.size() - at < kFrameOverhead + recordSize)
            f.torn = true, --f.damaged; // cut off: counted as torn, not as a damaged record
        if (!fixed)
            break;
    }
    return f;
}

namespace {

// What is wrong with a store file, for its message.
std::string Fault(bool found, const Frames& f) {
    if (!found)
        return "missing";
    if (f.header.empty())
        return "damaged header";
    std::string s;
    if (f.damaged)
        s = std::to_string(f.damaged) + " damaged record" + (f.damaged == 1 ? "" : "s");
    if (f.torn)
        s += s.empty() ? "cut off" : ", cut off";
    return s;
}

constexpr size_t kStoreLimit = 16 << 20;

} // namespace

RecordFile::Loaded RecordFile::Load(const char* what, size_t headerSize, size_t recordSize, const char* then) {
    Loaded main, backup;
    last_.clear();
    if (path_.empty())
        return main;
    std::vector<char> mainBytes, backupBytes;
    main.found = ReadFile(path_, &mainBytes, kStoreLimit);
    if (main.found)
        main.frames = ReadFrames(mainBytes, headerSize, recordSize);
    if (main.found && main.frames.whole()) {
        last_ = std::move(mainBytes);
        return main;
    }
    backup.found = ReadFile(BackupName(path_), &backupBytes, kStoreLimit);
    backup.backup = true;
    if (backup.found)
        backup.frames = ReadFrames(backupBytes, headerSize, recordSize);
    if (!main.found && !backup.found) {
        // Nothing kept yet, or something that is no file (a folder) in the file's place.
        struct stat st;
        if (::stat(path_.c_str(), &st) == 0)
            std::fprintf(stderr, "%s: %s cannot be read; %s\n", what, path_.c_str(), then);
        return main;
    }
    if (backup.found && backup.frames.whole()) {
        if (main.found)
            std::fprintf(stderr, "%s: %s is damaged (%s); its backup is used\n", what, path_.c_str(),
                         Fault(true, main.frames).c_str());
        else
            std::fprintf(stderr, "%s: %s is missing or unreadable; its backup is used\n", what, path_.c_str());
        // The file is repaired from the backup at the next save.
        return backup;
    }
    Loaded& best = !backup.found || main.frames.records.size() >= backup.frames.records.size() ? main : backup;
    std::fprintf(stderr, "%s: %s is damaged (%s), and so is its backup (%s); %s\n", what, path_.c_str(),
                 Fault(main.found, main.frames).c_str(), Fault(backup.found, backup.frames).c_str(), then);
    best.found = true;
    return best;
}

bool RecordFile::Save(const char* what, const std::vector<char>& image) {
    if (path_.empty() || image == last_)
        return true;
    if (!ReplaceFile(path_, image, ownerOnly_)) {
        std::fprintf(stderr, "%s: %s could not be written (%s); the change is not kept\n", what, path_.c_str(),
                     std::strerror(errno));
        return false;
    }
    last_ = image;
    // The backup follows; when it cannot be written the file holds the change all the same.
    if (!ReplaceFile(BackupName(path_), image, ownerOnly_))
        std::fprintf(stderr, "%s: the backup %s could not be written (%s)\n", what, BackupName(path_).c_str(),
                     std::strerror(errno));
    return true;
}

void RecordFile::Clear() {
    if (path_.empty())
        return;
    ::unlink(path_.c_str());
    ::unlink(BackupName(path_).c_str());
    last_.clear();
}

} // namespace nvram
