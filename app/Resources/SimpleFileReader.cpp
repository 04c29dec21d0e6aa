#include "app/Resources/SimpleFileReader.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/Storage/storageEntry.h"
#include "kit/runtime/jqstring.h"

namespace {

// The file's bytes and two terminating zeros.
uint8_t g_buffer[kSimpleFileReaderBufferSize + 2];
int32_t g_numReadByte = 0;

class File {
public:
    explicit File(const std::string& path)
        : fd_(path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~File() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// Reads up to count bytes into the buffer; -1 on a read error.
int32_t ReadInto(int fd, int32_t count) {
    int32_t n = 0;
    while (n < count) {
        ssize_t r = ::read(fd, g_buffer + n, static_cast<size_t>(count - n));
        if (r < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (r == 0) {
            break;
        }
        n += static_cast<int32_t>(r);
    }
    return n;
}

// Length of the run of bytes with the top bit set at the start (or end) of the data.
int32_t HighRun(int32_t n, bool fromEnd) {
    int32_t run = 0;
    while (run < n && (g_buffer[fromEnd ? n - 1 - run : run] & 0x80)) {
        ++run;
    }
    return run;
}

} // namespace

XString LoadStringFromFile(XString path) {
    File file(ConvertXStringToAnsi(path));
    if (!file) {
        return nullptr;
    }
    int32_t n = ReadInto(file.get(), kSimpleFileReaderBufferSize);
    if (n <= 0) {
        return nullptr;
    }
    g_buffer[n] = 0;
    return JqNewStringAnsi(reinterpret_cast<const char*>(g_buffer));
}

int32_t GetFileLength(XString path) {
    File file(ConvertXStringToAnsi(path));
    struct stat st;
    if (!file || ::fstat(file.get(), &st) != 0 || st.st_size < 0) {
        return 0;
    }
    return st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
}

XString ReadFromFile(XString path, int32_t offset, int32_t count, int32_t mode) {
    g_numReadByte = 0;
    File file(ConvertXStringToAnsi(path));
    // A negative offset or count is no place in a file to read from.
    if (!file || offset < 0 || ::lseek(file.get(), offset, SEEK_SET) < 0) {
        return nullptr;
    }
    int32_t n = ReadInto(file.get(), count < 0                             ? 0
                                     : count > kSimpleFileReaderBufferSize ? kSimpleFileReaderBufferSize
                                                                           : count);
    if (n < 0) {
        return nullptr;
    }
    switch (mode) {
    case 0: {
        g_buffer[n] = 0;
        g_buffer[n + 1] = 0;
        g_numReadByte = n;
        // An odd last byte makes a character of its own; nothing behind the data is read.
        std::vector<char16_t> chars;
        chars.reserve(static_cast<size_t>(n / 2 + 2));
        for (int32_t i = 0; i < n; i += 2) {
            chars.push_back(static_cast<char16_t>(g_buffer[i] | g_buffer[i + 1] << 8));
        }
        chars.push_back(0);
        return JqNewString(chars.data());
    }
    case 1:
        if (HighRun(n, true) % 2 == 1) {
            --n;
        }
        g_buffer[n] = 0;
        g_numReadByte = n;
        return nullptr;
    case 2:
        g_buffer[n] = 0;
        g_numReadByte = HighRun(n, false) % 2 == 1 ? n - 1 : n;
        return nullptr;
    default:
        g_buffer[n] = 0;
        g_numReadByte = n;
        return nullptr;
    }
}

int32_t GetNumReadByte() {
    return g_numReadByte;
}

void AllocBuffer() {}

void FreeBuffer() {}
