// Graphics engine basics: error codes and their report, the engine's rectangle.
#pragma once

#include <cstdint>

// Engine error codes, reported by GenDebugPrint.
enum GenError : int32_t {
    GEN_ERR_INVALID_PARAMETER = 1,
    GEN_ERR_OUT_OF_MEMORY = 2,
    GEN_ERR_OPERATION_FAILED = 3,
    GEN_ERR_NOT_INITIALIZED = 4,
    GEN_ERR_NOT_SUPPORTED = 5,
    GEN_ERR_DEFAULT_CHAR_MISSING = 17,
    GEN_ERR_GLYPH_IN_USE = 18,
    GEN_ERR_RESOURCE_CORRUPTED = 19,
    GEN_ERR_GLYPH_CACHE_CORRUPTED = 20,
    GEN_ERR_UNSUPPORTED_COLOR_FORMAT = 32,
    GEN_ERR_INCOMPATIBLE_BITMAP_FORMAT = 33,
};

// Prints an engine error with the module (the file name of the source path) and line.
void GenDebugPrint(int32_t code, const char* path, int32_t line);

#define GEN_REPORT(code) GenDebugPrint((code), __FILE__, __LINE__)

// A rectangle {X1, Y1, X2, Y2}; X2 and Y2 are exclusive.
struct GenRect {
    int32_t X1{};
    int32_t Y1{};
    int32_t X2{};
    int32_t Y2{};
    bool Empty() const { return X2 <= X1 || Y2 <= Y1; }
    friend bool operator==(const GenRect&, const GenRect&) = default;
};

inline GenRect GenIntersect(const GenRect& a, const GenRect& b) {
    return {a.X1 > b.X1 ? a.X1 : b.X1, a.Y1 > b.Y1 ? a.Y1 : b.Y1, a.X2 < b.X2 ? a.X2 : b.X2,
            a.Y2 < b.Y2 ? a.Y2 : b.Y2};
}
