// The set's serial port on a development machine: a pseudo-terminal whose slave the factory
// console opens in place of the port, and a second one whose slave a person opens with any
// terminal program (screen, picocom, cat) to read what the console wrote.
#pragma once

#include <string>
#include <thread>

namespace sim::serial {

class Port {
public:
    Port() = default;
    ~Port();
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    // Opens both pairs and starts relaying; false (with nothing open) when the machine has none.
    bool Open();
    const std::string& ConsolePath() const { return consolePath_; } // for the set's console
    const std::string& ReaderPath() const { return readerPath_; }   // for a person

private:
    void Relay();
    void Close();
    int consoleMaster_ = -1, consoleSlave_ = -1, readerMaster_ = -1, readerSlave_ = -1;
    int wake_[2] = {-1, -1};
    std::string consolePath_, readerPath_;
    std::thread relay_;
};

} // namespace sim::serial
