// Reads text files for display (the licence text of the system information, ...).
// GUI thread only: one program-wide buffer and byte count serve every call.
#pragma once

#include <cstdint>

#include "kit/runtime/jqcore.h"

// The largest number of bytes one read keeps.
constexpr int32_t kSimpleFileReaderBufferSize = 262144;

// The file's first 256 KiB as a new string (each byte one character, up to the first
// zero byte); the empty string when the path is empty or the file cannot be opened.
XString LoadStringFromFile(XString path);
// The file's size in bytes; 0 when the path is empty or the file cannot be opened.
int32_t GetFileLength(XString path);
// Reads min(count, 256 KiB) bytes from offset. Mode 0 answers them as 16-bit
// little-endian characters; modes 1 and 2 keep a two-byte character from being cut at
// the end (1) or the start (2) of the data and answer the empty string; every mode sets
// GetNumReadByte. A file that cannot be opened or read there gives the empty string and 0.
XString ReadFromFile(XString path, int32_t offset, int32_t count, int32_t mode);
// The byte count of the last ReadFromFile.
int32_t GetNumReadByte();
// The buffer is fixed; these do nothing.
void AllocBuffer();
void FreeBuffer();
