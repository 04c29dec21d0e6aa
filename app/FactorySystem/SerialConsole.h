// The factory serial console: the write-only text channel to the production-line jig, raw 8N1
// at 115200 baud. Callers open, write lines ending in "\r\n" and close; opens are counted, so a
// screen that holds the port open and a command that opens and closes it around a line share
// one descriptor (the first open configures the port, the last close restores it).
#pragma once

#include <cstdint>
#include <string>

extern "C" {
extern int32_t uart_fd; // the open port, -1 while it is closed
int HGL_OpenUART(void);                     // 0, or 2 when the port cannot be opened
int HGL_PrintStringUART(const char* text);  // 0 when every byte was written, else 2
int HGL_CloseUART(void);                    // 0, or 2 with nothing open
}

namespace FactorySystem {

// The device of the console: TV_FACTORY_SERIAL when set, else "/dev/ttyS0". Takes effect at
// the next first open.
void SetSerialDevice(const std::string& path);
std::string SerialDevice();

} // namespace FactorySystem
