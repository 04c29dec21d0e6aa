// Components of the process that the frame calls but that are not linked into every build
// (the factory interpreter, the media library, the timer service).
// Each is a weak reference: the call is skipped while its component is absent.
#pragma once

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

extern "C" {
int FactoryCommandProcess(const uint32_t* code, FactoryCommandResult* result) __attribute__((weak));
int KvoNetworkStatusChanged(void* kvo, uint16_t status) __attribute__((weak));
extern void* globalKvo __attribute__((weak));
void TimerWakeupRecord(void) __attribute__((weak));
}
