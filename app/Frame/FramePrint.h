// Console output of the application frame: the system's own lines, from any thread.
#pragma once

namespace qmv {

void Print(const char* format, ...) __attribute__((format(printf, 1, 2)));      // standard output
void PrintError(const char* format, ...) __attribute__((format(printf, 1, 2))); // standard error

} // namespace qmv
