#include "kit/GE/GenColor.h"

// The screen is ARGB: there is no colour table to load and no user colour to allocate.
void GenLoadClut() {}
int32_t GenAllocUserColor() { return 0; }
int32_t GenFindUserColor() { return 0; }
void GenFreeUserColor() {}
void GenSetUserColor() {}
