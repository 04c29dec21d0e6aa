// A pseudo-terminal in place of the set's serial port: the console opens the slave by its
// path, the test reads what was written from the master. The pair keeps a slave descriptor of
// its own, so that the written bytes stay readable between the console's opens.
#pragma once

#include <string>
#include <termios.h>

namespace testing_support {

class SerialPty {
public:
    SerialPty();
    ~SerialPty();
    SerialPty(const SerialPty&) = delete;
    SerialPty& operator=(const SerialPty&) = delete;

    const std::string& SlavePath() const { return slave_; }
    // The slave's terminal settings now.
    termios Settings() const;
    void SetSettings(const termios& tio);
    // Bytes the console wrote, waiting up to timeoutMs for the first and taking what follows
    // at once; "" when nothing came.
    std::string Read(int timeoutMs = 5000);
    // Everything written, after waiting until `count` bytes arrived (or the time ran out).
    std::string ReadExactly(size_t count, int timeoutMs = 5000);
    // Bytes for the console's side to receive (the jig talking).
    void WriteToSlave(const std::string& bytes);
    // Bytes waiting on the slave's input.
    int PendingInput() const;
    // True once input waits on the slave (the line discipline takes written bytes on later).
    bool WaitSlaveInput(int timeoutMs = 5000) const;
    void CloseMaster();

private:
    int master_ = -1, slaveFd_ = -1;
    std::string slave_;
};

} // namespace testing_support
