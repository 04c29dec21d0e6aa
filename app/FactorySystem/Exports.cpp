// The interpreter's entry as the frame calls it. Alone in its file, so that a program that
// brings its own interpreter (the event bridge's fuzz target) links without this one.
#include "app/FactorySystem/Interpreter.h"

extern "C" int FactoryCommandProcess(const FactoryCommandRecord* command, FactoryCommandResult* result) {
    if (!result)
        return 0;
    if (!command) {
        *result = FactoryCommandResult{};
        return 1;
    }
    return FactorySystem::Process(*command, result);
}
