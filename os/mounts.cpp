// Flash partition mounts, mount probes, the network-boot probe and the process end.
#include "os/NoltCore.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/board/board.h"

namespace {

// A kernel file opened for reading, closed with the scope.
class KernelFile {
public:
    explicit KernelFile(const char* path) {
        char full[4096];
        // When the path cannot be resolved or opened f_ stays null, so users test get() before
        // reading.
        if (BOARD_ProcPath(path, full, sizeof full) == 0)
            f_ = std::fopen(full, "r");
    }
    ~KernelFile() {
        if (f_)
            std::fclose(f_);
    }
    // A copy would close the same FILE twice.
    KernelFile(const KernelFile&) = delete;
    KernelFile& operator=(const KernelFile&) = delete;
    FILE* get() const { return f_; }

    // The next whole line without its end, however long; false at the end of the file.
    bool ReadLine(std::string& line) {
        line.clear();
        int c;
        while ((c = std::fgetc(f_)) != EOF && c != '\n')
            line.push_back(static_cast<char>(c));
        // An empty line still counts as a line, since c is then the newline; a last line without a
        // newline is returned because it has text.
        return c != EOF || !line.empty();
    }

private:
    FILE* f_ = nullptr;
};

// The first line of /proc/mounts holding the pattern; mounts whose line runs past any fixed
// piece length are found all the same.
int FindMount(const char* pattern, bool& found, std::string& line) {
    KernelFile mounts("/proc/mounts");
    if (!mounts.get())
        return NOLTCORE_FAILURE;
    found = false;
    // Stopping at the match leaves that line in the caller's string, where NoltCore_IsMounted_File
    // looks for the type.
    while (mounts.ReadLine(line))
        if (line.find(pattern) != std::string::npos) {
            found = true;
            break;
        }
    return NOLTCORE_SUCCESS;
}

} // namespace

extern "C" {

// Gives the offset of the first occurrence, so "abcd" and "cd" give 2, or -1 for none. Empty text
// is tested first and gives -1 even for an empty word; an empty word in other text matches at 0.
int find_match(const char* text, const char* word) {
    if (!text || !*text)
        return -1;
    if (!word || !*word)
        return 0;
    const char* hit = std::strstr(text, word);
    return hit ? static_cast<int>(hit - text) : -1;
}

int NoltCore_GetMTDMountPoint(const char* partitionName, int* mtdNumber) {
    if (!partitionName || !mtdNumber)
        return NOLTCORE_INVALID_PARAMETER;
    KernelFile mtd("/proc/mtd");
    if (!mtd.get())
        return NOLTCORE_FAILURE;
    // "dev: size erasesize name", then one line per partition: mtd5: 00200000 00020000 "name"
    std::string line;
    // Drops the heading line.
    mtd.ReadLine(line);
    while (mtd.ReadLine(line)) {
        char device[32];
        unsigned size, erase;
        int nameAt = 0;
        // %n is not counted in the result, so a full match returns 3. nameAt stays 0 if the
        // opening quote is missing; for the sample line above it is 25, the position just after
        // the quote.
        if (std::sscanf(line.c_str(), "%31s %x %x \"%n", device, &size, &erase, &nameAt) != 3 || nameAt == 0)
            continue;
        std::string name = line.substr(nameAt);
        if (!name.empty())
            name.pop_back(); // the closing quote
        int number;
        // The name must match in full, and the first partition bearing it wins; a device text of
        // "mtd5:" yields 5.
        if (name == partitionName && std::sscanf(device, "mtd%d:", &number) == 1) {
            *mtdNumber = number;
            return NOLTCORE_SUCCESS;
        }
    }
    return NOLTCORE_FAILURE;
}

int NoltCore_MountPartitionName(const char* partitionName, const char* mountPoint, const char* fsType,
                                unsigned long flags) {
    if (!partitionName || !mountPoint || !fsType)
        return NOLTCORE_INVALID_PARAMETER;
    int number;
    if (NoltCore_GetMTDMountPoint(partitionName, &number) != NOLTCORE_SUCCESS)
        return NOLTCORE_FAILURE;
    char device[48];
    // Any type beginning with "cramfs" goes through the ROM block device: partition 5 becomes
    // /dev/romblock5 for it and /dev/mtdblock5 for the others.
    std::snprintf(device, sizeof device,
                  std::strncmp(fsType, "cramfs", 6) == 0 ? "/dev/romblock%d" : "/dev/mtdblock%d", number);
    return BOARD_Mount(device, mountPoint, fsType, flags, nullptr) == 0 ? NOLTCORE_SUCCESS : NOLTCORE_FAILURE;
}

int NoltCore_MountPartition(const char* source, const char* target, const char* type, unsigned long flags,
                            const void* data) {
    // Only source and target are required; type and data go to BOARD_Mount as given, null
    // included.
    if (!source || !target)
        return NOLTCORE_INVALID_PARAMETER;
    return BOARD_Mount(source, target, type, flags, data) == 0 ? NOLTCORE_SUCCESS : NOLTCORE_FAILURE;
}

int NoltCore_UnMountPartition(const char* target) {
    if (!target)
        return NOLTCORE_INVALID_PARAMETER;
    return BOARD_Umount(target) == 0 ? NOLTCORE_SUCCESS : NOLTCORE_FAILURE;
}

// The pattern may match anywhere in a mount line, so a device, a mount point or an option will do.
// An unreadable mount table is a failure and leaves the flag untouched, while no match is a
// success with flag 0.
int NoltCore_IsMounted(const char* pattern, int* flag) {
    if (!pattern || !flag)
        return NOLTCORE_INVALID_PARAMETER;
    bool found;
    std::string line;
    if (FindMount(pattern, found, line) != NOLTCORE_SUCCESS)
        return NOLTCORE_FAILURE;
    *flag = found ? 1 : 0;
    return NOLTCORE_SUCCESS;
}

int NoltCore_IsMounted_File(const char* pattern, int* flag, char fsType[NOLTCORE_FSTYPE_SIZE]) {
    if (!pattern || !flag || !fsType)
        return NOLTCORE_INVALID_PARAMETER;
    bool found;
    std::string line;
    if (FindMount(pattern, found, line) != NOLTCORE_SUCCESS)
        return NOLTCORE_FAILURE;
    *flag = found ? 1 : 0;
    if (!found)
        return NOLTCORE_SUCCESS; // the type text stays as it was
    static const struct {
        const char* word;
        const char* type;
        const char* print;
    } kTypes[] = {{"vfat", "vfat", "This is vfat"},
                  {"ext2", "ext2", "This is ext2"},
                  {"ext3", "ext3", "This is ext3"},
                  {"ntfs", "ntfs", "This is ntfs"},
                  {"fuseblk", "ntfs", "This is ntfs fuseblk"}};
    const char* type = "unknown";
    const char* print = "unknown";
    // The words are sought in the whole line and the first hit in table order decides. A fuseblk
    // mount is reported as ntfs and differs only in the printed text; a line with none of the
    // words gives "unknown".
    for (const auto& t : kTypes)
        if (find_match(line.c_str(), t.word) >= 0) {
            type = t.type;
            print = t.print;
            break;
        }
    std::snprintf(fsType, NOLTCORE_FSTYPE_SIZE, "%s", type);
    BKNI_Printf("%s\n", print);
    return NOLTCORE_SUCCESS;
}

// Once the flag pointer is valid this succeeds in every case: a command line that cannot be opened
// or read leaves the answer at 0.
int NoltCore_IsNFSBoot(int* flag) {
    if (!flag)
        return NOLTCORE_INVALID_PARAMETER;
    *flag = 0;
    char path[4096];
    if (BOARD_ProcPath("/proc/cmdline", path, sizeof path) != 0)
        return NOLTCORE_SUCCESS;
    const int fd = open(path, O_RDONLY);
    if (fd < 0)
        return NOLTCORE_SUCCESS; // no command line to show a network boot
    struct stat st;
    const off_t size = fstat(fd, &st) == 0 ? st.st_size : 0;
    // A size of 300 asks for 300 bytes, while 0 or 5000 asks for 1024, which leaves room in text
    // for the terminator.
    const size_t want = size >= 1 && size <= 1024 ? static_cast<size_t>(size) : 1024;
    char text[1025];
    size_t got = 0;
    // A read may deliver less than asked for, so it repeats until the wanted count, the end of the
    // file or an error.
    while (got < want) {
        const ssize_t n = read(fd, text + got, want - got);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    // The text ends at the bytes read, and never past byte 1023.
    text[got < 1023 ? got : 1023] = '\0';
    // The kernel gives this file size 0; its text then ends at the first unusual character.
    if (size == 0)
        for (char* p = text; *p; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            // Tab to carriage return (9 to 13) and space to 'z' (32 to 122) are kept, so the
            // closing newline does not cut the text but '{' (123) does.
            if (!(c == ' ' || (c >= '\t' && c <= '\r') || (c >= 32 && c <= 122))) {
                *p = '\0';
                break;
            }
        }
    *flag = std::strstr(text, "/dev/nfs") ? 1 : 0;
    return NOLTCORE_SUCCESS;
}

int NoltCore_SetRunStatus(int) {
    return NOLTCORE_SUCCESS;
}

// Does not return by itself: each step is reached only if the process outlived the one before.
// SIGQUIT goes first to the group and then to the process, followed by SIGKILL, which cannot be
// caught, and last a reboot; after a pause the round starts again.
void NoltCore_Kill(void) {
    for (;;) {
        BOARD_KillProcessGroup(SIGQUIT);
        BOARD_Raise(SIGQUIT);
        BOARD_Raise(SIGKILL);
        BOARD_KillProcess(SIGKILL);
        BOARD_System("reboot");
        BKNI_Printf("Trouble killing app\n");
        BKNI_Sleep(500);
    }
}

} // extern "C"
