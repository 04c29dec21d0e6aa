#include "platform/sim/serial.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace sim::serial {

namespace {

// A pair with a slave descriptor of our own, so the master never sees the slave hang up
// between the console's opens.
bool OpenPair(int* master, int* slave, std::string* path) {
    *master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (*master < 0)
        return false;
    char name[128];
    if (grantpt(*master) != 0 || unlockpt(*master) != 0 || ptsname_r(*master, name, sizeof name) != 0)
        return false;
    *slave = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (*slave < 0)
        return false;
    *path = name;
    return true;
}

void CloseFd(int* fd) {
    if (*fd >= 0)
        close(*fd);
    *fd = -1;
}

} // namespace

Port::~Port() {
    Close();
}

bool Port::Open() {
    if (!OpenPair(&consoleMaster_, &consoleSlave_, &consolePath_) ||
        !OpenPair(&readerMaster_, &readerSlave_, &readerPath_) || pipe(wake_) != 0) {
        Close();
        return false;
    }
    // The reader sees the bytes as written.
    termios tio{};
    if (tcgetattr(readerSlave_, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(readerSlave_, TCSANOW, &tio);
    }
    relay_ = std::thread([this] { Relay(); });
    return true;
}

void Port::Relay() {
    pollfd fds[2] = {{consoleMaster_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        char buffer[512];
        const ssize_t n = read(consoleMaster_, buffer, sizeof buffer);
        if (n > 0) {
            // With nobody reading, the reader's side fills up and the rest is dropped.
            if (write(readerMaster_, buffer, size_t(n)) < 0) {
            }
        }
    }
}

void Port::Close() {
    if (relay_.joinable()) {
        const char stop = 1;
        if (write(wake_[1], &stop, 1) < 0) {
        }
        relay_.join();
    }
    CloseFd(&wake_[0]);
    CloseFd(&wake_[1]);
    CloseFd(&consoleSlave_);
    CloseFd(&consoleMaster_);
    CloseFd(&readerSlave_);
    CloseFd(&readerMaster_);
}

} // namespace sim::serial
