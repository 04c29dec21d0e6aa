// Resources (bitmaps, fonts) reached through per-language resource constants, the map from
// resource record to its live object, and the LZW decoder shared by string blocks and
// bitmap pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/runtime/jqobject.h"
#include "kit/runtime/jqstring.h"

// ---------------------------------------------------------------------------------------------
// LZW decoding. Codes 0-255 are bytes, 256 resets, 257 ends; width 9 to 12 bits, LSB-first
// in 16-bit LE words. Decoding stops at the output bound, at the end of the input, at 257,
// or at a bad code (above the next free code, or the next free code with no previous code).

// Decodes codes[0..codeBytes) into out[0..outBytes); returns the bytes written.
size_t JqDecompress(const uint8_t* codes, size_t codeBytes, uint8_t* out, size_t outBytes);
// The same, in rows: after every rowBytes bytes the output moves on by skipBytes more;
// at most rows rows are written. Returns the bytes written (skips not counted).
size_t JqDecompressWithOffset(const uint8_t* codes, size_t codeBytes, uint8_t* out, size_t rowBytes,
                              size_t skipBytes, size_t rows);

// ---------------------------------------------------------------------------------------------
// Resources

// A resource constant: per language, a pointer to a constant resource record.
using XResourceVariant = XVariant<const void*>;

// The live object of the current language's record, or a new object of cls made with the
// record as its argument (it registers itself). Null for a null constant.
XObject* JqLoadResource(const XResourceVariant* constant, const XClass* cls);
template <class T> T* JqLoadResource(const XResourceVariant* constant) {
    return static_cast<T*>(JqLoadResource(constant, &T::JqClass));
}

// Size of the resource map.
inline constexpr int JqMapListSize = 256;
// Appends {record, obj} to the map when both are set. Panics "Resource MapList is full".
void JqRegisterResource(XObject* obj, const void* record);
// Removes the first pair of obj, keeping the order of the others.
void JqDeregisterResource(XObject* obj);
// The object registered for the record, or null.
XObject* JqFindResource(const void* record);
int JqGetMapSize(); // pairs in use

namespace Core {

// Base of resource objects (bitmaps, fonts): the record it was made from, registered in the
// resource map while it lives.
class Resource : public XObject {
    JQ_CLASS(Resource, XObject)
public:
    Resource(XObject* owner, intptr_t record);
    ~Resource() override;

    const void* Record() const { return record_; }

private:
    const void* record_{};
};

} // namespace Core
