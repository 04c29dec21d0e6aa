// The files the stand-ins keep below the simulated set's storage folder: read whole, and written
// whole to a new file that then replaces the old one, so that a crash never leaves half a file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace sim {

// False when the file cannot be opened (none yet) or read.
inline bool ReadWholeFile(const std::string& path, std::vector<char>* bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    bytes->clear();
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        bytes->insert(bytes->end(), chunk, chunk + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

inline bool WriteWholeFile(const std::string& path, const std::vector<char>& bytes) {
    const std::string temp = path + ".new";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, f) == 1;
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temp.c_str());
    return false;
}

// Points path at the file below root ("" keeps nothing) and reads what it holds; false when there
// is nothing to read.
inline bool OpenStoreFile(const std::string& root, const char* file, std::string* path,
                          std::vector<char>* bytes) {
    *path = root.empty() ? std::string() : root + file;
    return !path->empty() && ReadWholeFile(*path, bytes);
}

// Appends the bytes of a plain record.
template <class T> void PutRecord(std::vector<char>* bytes, const T& record) {
    const char* p = reinterpret_cast<const char*>(&record);
    bytes->insert(bytes->end(), p, p + sizeof record);
}

// Reads a plain record at *at and moves on; false when the bytes end first.
template <class T> bool TakeRecord(const std::vector<char>& bytes, size_t* at, T* record) {
    if (*at > bytes.size() || bytes.size() - *at < sizeof *record)
        return false;
    std::copy(bytes.begin() + std::ptrdiff_t(*at), bytes.begin() + std::ptrdiff_t(*at + sizeof *record),
              reinterpret_cast<char*>(record));
    *at += sizeof *record;
    return true;
}

} // namespace sim
