// The operation table's row store, for the stand-in's hand-written calls whose shape no table
// macro covers (three keys, records, texts). A row holds one int32 per key; unset keys answer
// the row's default. Every call starts with RowEnter, which logs it and answers the injected
// failure (then the call returns that code and leaves its outputs alone) or 0.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace sim::hgl {

int RowEnter(const char* call, const char* row, int32_t def, std::initializer_list<int64_t> args);
void RowStore(const char* row, int32_t key, int32_t value);
int32_t RowLoad(const char* row, int32_t key);

} // namespace sim::hgl
