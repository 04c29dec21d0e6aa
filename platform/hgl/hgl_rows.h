// The operation table's row store, for the stand-in's hand-written calls whose shape no table
// macro covers (three keys, records, texts). A row holds one int32 per key; unset keys answer
// the row's default. Every call starts with RowEnter, which logs it and answers the injected
// failure (then the call returns that code and leaves its outputs alone) or 0.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace sim::hgl {

int RowEnter(const char* call, const char* row, int32_t def, std::initializer_list<int64_t> args);
// 0, or HGL_NOT_KEPT when the row is kept and its store could not write the change.
int RowStore(const char* row, int32_t key, int32_t value);
int32_t RowLoad(const char* row, int32_t key);

// The rows back to their defaults (the values of one key only, key >= 0); a kept one is stored.
// HGL_NOT_KEPT when the store could not write it. Called with no lock of the stand-in held.
int ResetRows(std::initializer_list<const char*> rows, int32_t key = -1);

// The sound settings (all but the volume), and the picture settings of a window, back to their
// defaults: what the middleware's resets do.
int ResetSoundRows();
int ResetPictureRows(int32_t window);

// The values of the rows the middleware keeps across power loss (KEPT in hgl_ops.def).
struct RowValue {
    std::string row;
    int32_t key, value;
};
std::vector<RowValue> KeptRowValues();
// What the row's set call would refuse of the value (a row that is not kept, a key its shape has
// not, a byte out of range); null when it takes it.
const char* KeptRowProblem(const std::string& row, int32_t key, int32_t value);
// Every kept row's values become these (the others are back at their defaults).
void ReplaceKeptRows(const std::vector<RowValue>& values);

// The middleware's store (hgl_store.cpp): writes what it keeps when that changed. Called after a
// kept setting changed, with no lock of the stand-in held; false when the write failed.
bool StoreChanged();

} // namespace sim::hgl
