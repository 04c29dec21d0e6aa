/* Video capture dumps: captured planes written as raw files and turned into a 24-bit BMP
   picture, all in the configured dump folder. C ABI. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the luma buffer to <name>Y.raw and the chroma buffer to <name>UV.raw; a null buffer
   writes nothing. Returns 0. */
int Videobuf_DumpRaw(const char* name, const void* luma, size_t lumaBytes, const void* chroma, size_t chromaBytes);
/* Reads <name>Y.raw and <name>UV.raw and writes <name>.bmp ("image.bmp" for an empty name);
   bit depth 8 or 10. 1 on success, 0 when a plane cannot be read or the picture written. */
int Videobuf_GenerateBmp(const char* name, uint32_t width, uint32_t height, uint32_t pitch, uint32_t bitDepth);
/* The file's first `size` bytes in a buffer the caller frees; null when it cannot be read. */
uint8_t* read_raw_file(const char* path, size_t size);

#ifdef __cplusplus
}

#include <string>
// The folder the dumps go to ("" the working directory, the default).
void videobuf_set_dump_folder(const std::string& folder);
std::string videobuf_dump_path(const std::string& file);
#endif
