/*
 * Reports an engine error as one printed line, taking the text from a fixed table or, for a code
 * not in it, showing the number in hexadecimal.
 */
#include "kit/GE/GenBase.h"

#include "kit/runtime/jqcore.h"

#include <cstring>

// Keeps the exported display entries (GenDisplay.cpp) in every program that uses the engine.
extern "C" const void* const GenDisplayExportTable[];
// Nothing here reads this pointer; the attribute stops the compiler from dropping it, and with it
// the reference the linker must resolve.
[[gnu::used]] static const void* const* const g_keepDisplayExports = GenDisplayExportTable;

namespace {

struct ErrorText {
    int32_t code;
    const char* text;
};

// The texts are the engine's own, typing error included.
constexpr ErrorText kErrors[] = {
    {1, "Invalid parameter given to function."},
    {2, "Can not allocate memory."},
    {3, "Operation failed."},
    {4, "Module not intiialized."},
    {5, "Functionality not supported."},
    {17, "Default character missing."},
    {18, "Glyph currently in use."},
    {19, "Resource is corrupted."},
    {20, "Glyph cache is corrupted."},
    {32, "Unsupported color format."},
    {33, "Incompatible bitmap format."},
};

// The result points into path and is no copy. A forward slash wins over a backslash, so
// "a/b\c.cpp" gives "b\c.cpp".
const char* ModuleName(const char* path) {
    if (!path)
        return "";
    if (const char* slash = std::strrchr(path, '/'))
        return slash + 1;
    if (const char* back = std::strrchr(path, '\\'))
        return back + 1;
    return path;
}

} // namespace

void GenDebugPrint(int32_t code, const char* path, int32_t line) {
    const char* module = ModuleName(path);
    for (const ErrorText& e : kErrors)
        if (e.code == code) {
            JqPrint("\nERROR: %s Module %s at line %d\n", e.text, module, line);
            return;
        }
    // Code 6 prints as 0x06; a negative code shows its unsigned bits, -1 as 0xFFFFFFFF.
    JqPrint("\nERROR: Error code 0x%02X in module %s at line %d\n", static_cast<unsigned>(code), module, line);
}
