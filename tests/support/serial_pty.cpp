/*
 * Opens a pseudo-terminal pair and plays the far end of a serial line in a test. Reads on the
 * master yield what was written to the slave, and writes to the master arrive as the slave's
 * input. Settings and input checks go through the slave descriptor held from construction to
 * destruction.
 */
#include "tests/support/serial_pty.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

namespace testing_support {

SerialPty::SerialPty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    // The slave cannot be opened until grantpt and unlockpt have succeeded.
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0)
        throw std::runtime_error("no pseudo-terminal name");
    slave_ = name;
    slaveFd_ = open(name, O_RDWR | O_NOCTTY);
    if (slaveFd_ < 0)
        throw std::runtime_error("pseudo-terminal slave does not open");
}

SerialPty::~SerialPty() {
    if (slaveFd_ >= 0)
        close(slaveFd_);
    if (master_ >= 0)
        close(master_);
}

termios SerialPty::Settings() const {
    termios tio{};
    tcgetattr(slaveFd_, &tio);
    return tio;
}

void SerialPty::SetSettings(const termios& tio) {
    tcsetattr(slaveFd_, TCSANOW, &tio);
}

std::string SerialPty::Read(int timeoutMs) {
    std::string out;
    pollfd p{master_, POLLIN, 0};
    int wait = timeoutMs;
    while (poll(&p, 1, wait) > 0 && (p.revents & POLLIN)) {
        char buffer[512];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        out.append(buffer, size_t(n));
        // Only the first poll waits; with 0 the loop ends as soon as the master has nothing more
        // ready.
        wait = 0;
    }
    return out;
}

std::string SerialPty::ReadExactly(size_t count, int timeoutMs) {
    std::string out;
    pollfd p{master_, POLLIN, 0};
    // The timeout starts afresh at each poll, and the last read may take the result past count.
    while (out.size() < count && poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN)) {
        char buffer[512];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        out.append(buffer, size_t(n));
    }
    return out;
}

void SerialPty::WriteToSlave(const std::string& bytes) {
    if (write(master_, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        throw std::runtime_error("pseudo-terminal write");
    tcdrain(master_);
}

int SerialPty::PendingInput() const {
    int n = 0;
    ioctl(slaveFd_, FIONREAD, &n);
    return n;
}

bool SerialPty::WaitSlaveInput(int timeoutMs) const {
    pollfd p{slaveFd_, POLLIN, 0};
    return poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN);
}

void SerialPty::CloseMaster() {
    close(master_);
    // With -1 the destructor skips the descriptor, whose number may by then belong to another
    // file.
    master_ = -1;
}

} // namespace testing_support
