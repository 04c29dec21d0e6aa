#include "app/FactorySystem/SerialConsole.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

int32_t uart_fd = -1;

namespace {

struct Port {
    std::string device;
    bool deviceSet = false;
    int opens = 0;
    termios oldtio{};
};

Port& ThePort() {
    static Port port;
    return port;
}

} // namespace

namespace FactorySystem {

void SetSerialDevice(const std::string& path) {
    ThePort().device = path;
    ThePort().deviceSet = true;
}

std::string SerialDevice() {
    const Port& p = ThePort();
    if (p.deviceSet)
        return p.device;
    const char* env = std::getenv("TV_FACTORY_SERIAL");
    return env && *env ? env : "/dev/ttyS0";
}

} // namespace FactorySystem

extern "C" {

int HGL_OpenUART(void) {
    Port& p = ThePort();
    if (p.opens > 0) {
        ++p.opens;
        return 0;
    }
    // Non-blocking, so that the open does not wait for carrier detect before CLOCAL applies.
    const int fd = open(FactorySystem::SerialDevice().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return 2;
    termios saved{};
    if (tcgetattr(fd, &saved) != 0) { // not a terminal
        close(fd);
        return 2;
    }
    termios tio{};
    tio.c_iflag = IGNPAR;
    tio.c_oflag = 0;
    tio.c_cflag = CS8 | CLOCAL | CREAD;
    tio.c_lflag = 0;
    cfsetispeed(&tio, B115200);
    cfsetospeed(&tio, B115200);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    tcflush(fd, TCIFLUSH);
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
        close(fd);
        return 2;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    p.oldtio = saved;
    p.opens = 1;
    uart_fd = fd;
    return 0;
}

int HGL_PrintStringUART(const char* text) {
    if (ThePort().opens == 0 || !text)
        return 2;
    const size_t n = std::strlen(text);
    if (n == 0)
        return 0;
    const ssize_t written = write(uart_fd, text, n);
    return written == ssize_t(n) ? 0 : 2;
}

int HGL_CloseUART(void) {
    Port& p = ThePort();
    if (p.opens == 0)
        return 2;
    if (--p.opens > 0)
        return 0;
    tcsetattr(uart_fd, TCSANOW, &p.oldtio);
    close(uart_fd);
    uart_fd = -1;
    return 0;
}

} // extern "C"
