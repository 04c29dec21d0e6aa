// Components of the process that the frame calls but that live outside the frame: the factory
// interpreter, and the timer service, which is not linked into every build: a weak
// reference, skipped while it is absent.
#pragma once

#include <cstddef>
#include <cstdint>

struct XClass;

// Result record of the factory command interpreter, by its kind word:
// 1 {Class, Value}; 2 {Text (32 bytes), Value}; 3 {Value}; 4 {Class, Text (256 bytes), Value}.
struct FactoryCommandResult {
    int32_t Kind;
    const XClass* Class;
    int32_t Value;
    char Text[256];
};

// The factory command as the middleware hands it over (28 bytes).
struct FactoryCommandRecord {
    uint32_t Code;
    char Text[20]; // not always terminated
    uint32_t Flag; // non-zero: the key and power-off commands are ignored
};
static_assert(sizeof(FactoryCommandRecord) == 28 && offsetof(FactoryCommandRecord, Text) == 4 &&
              offsetof(FactoryCommandRecord, Flag) == 24);

extern "C" {
// The factory command interpreter (always linked; a program may bring its own).
int FactoryCommandProcess(const FactoryCommandRecord* command, FactoryCommandResult* result);
void TimerWakeupRecord(void) __attribute__((weak));
}
