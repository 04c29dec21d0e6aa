// The LZW decoder of string blocks and bitmap pixels, the resource map and Core::Resource.
#include "kit/runtime/jqresource.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned kReset = 256;
constexpr unsigned kEnd = 257;
constexpr unsigned kFirstFree = 258;
constexpr unsigned kCodes = 4096;

// Codes are read LSB-first from 16-bit LE words; the buffer is topped up by one word
// whenever fewer than 17 bits remain, and the input is never read past its end.
class BitReader {
public:
    BitReader(const uint8_t* p, size_t bytes) : p_(p), words_(p ? bytes / 2 : 0) {
        TopUp();
        TopUp();
    }
    void Refill() {
        if (bits_ < 17)
            TopUp();
    }
    bool Read(unsigned width, unsigned* code) {
        if (bits_ < width)
            return false;
        *code = buf_ & ((1u << width) - 1);
        buf_ >>= width;
        bits_ -= width;
        return true;
    }

private:
    void TopUp() {
        if (pos_ >= words_)
            return;
        buf_ |= uint32_t(p_[2 * pos_] | p_[2 * pos_ + 1] << 8) << bits_;
        bits_ += 16;
        ++pos_;
    }
    const uint8_t* p_;
    size_t words_;
    size_t pos_ = 0;
    uint32_t buf_ = 0;
    unsigned bits_ = 0;
};

// Writes decoded bytes, either straight or in rows with a gap after each row.
class Sink {
public:
    Sink(uint8_t* out, size_t rowBytes, size_t skipBytes, size_t rows)
        : out_(out), row_(rowBytes), skip_(skipBytes), rowsLeft_(rows) {}
    // False once the bound is reached.
    bool Put(const uint8_t* bytes, size_t n) {
        while (n > 0) {
            if (rowsLeft_ == 0 || row_ == 0)
                return false;
            const size_t take = std::min(n, row_ - col_);
            memcpy(out_, bytes, take);
            out_ += take;
            bytes += take;
            n -= take;
            col_ += take;
            written_ += take;
            if (col_ == row_) {
                col_ = 0;
                --rowsLeft_;
                if (rowsLeft_ > 0)
                    out_ += skip_;
            }
        }
        return rowsLeft_ > 0;
    }
    size_t Written() const { return written_; }

private:
    uint8_t* out_;
    size_t row_, skip_, rowsLeft_;
    size_t col_ = 0;
    size_t written_ = 0;
};

size_t Decode(const uint8_t* codes, size_t codeBytes, Sink& sink) {
    // Scratch of the GUI thread's decoder; codes below 256 are their own first byte.
    static struct Dictionary {
        uint16_t prefix[kCodes];
        uint8_t suffix[kCodes];
        uint8_t first[kCodes];
        uint8_t stack[kCodes];
        Dictionary() {
            for (unsigned c = 0; c < 256; ++c)
                first[c] = uint8_t(c);
        }
    } d;
    BitReader in(codes, codeBytes);
    unsigned width = 9, next = kFirstFree;
    int prev = -1;
    for (bool firstCode = true;; firstCode = false) {
        if (!firstCode)
            in.Refill();
        unsigned code;
        if (!in.Read(width, &code) || code == kEnd)
            break;
        if (code == kReset) {
            width = 9;
            next = kFirstFree;
            prev = -1;
            continue;
        }
        // A code above the next free one, or the next free one with nothing before it,
        // cannot come from an encoder: the data ends here.
        if (code > next || (code >= kFirstFree && prev < 0))
            break;
        // The entry being defined right now (KwKwK) starts like the previous code.
        const uint8_t firstByte = d.first[code == next ? unsigned(prev) : code];
        if (prev >= 0) {
            if (next >= kCodes)
                break; // the stream missed its reset
            d.prefix[next] = uint16_t(prev);
            d.suffix[next] = firstByte;
            d.first[next] = d.first[prev];
            if (((next + 1) & next) == 0 && width < 12)
                ++width;
            ++next;
        }
        // The string, collected backwards from the code down to its byte.
        size_t n = 0;
        for (unsigned c = code;; c = d.prefix[c]) {
            if (c < 256) {
                d.stack[kCodes - 1 - n++] = uint8_t(c);
                break;
            }
            d.stack[kCodes - 1 - n++] = d.suffix[c];
        }
        if (!sink.Put(d.stack + kCodes - n, n))
            break;
        prev = int(code);
    }
    return sink.Written();
}

struct MapPair {
    const void* record;
    XObject* object;
};
MapPair g_mapList[JqMapListSize];
int g_mapSize = 0;

} // namespace

size_t JqDecompress(const uint8_t* codes, size_t codeBytes, uint8_t* out, size_t outBytes) {
    if (!out || outBytes == 0)
        return 0;
    Sink sink(out, outBytes, 0, 1);
    return Decode(codes, codeBytes, sink);
}

size_t JqDecompressWithOffset(const uint8_t* codes, size_t codeBytes, uint8_t* out, size_t rowBytes,
                              size_t skipBytes, size_t rows) {
    if (!out || rowBytes == 0 || rows == 0)
        return 0;
    Sink sink(out, rowBytes, skipBytes, rows);
    return Decode(codes, codeBytes, sink);
}

// ---------------------------------------------------------------------------------------------
// Resources

XObject* JqLoadResource(const XResourceVariant* constant, const XClass* cls) {
    const void* const* record = JqGetVariantOf(constant);
    if (!record)
        return nullptr;
    if (XObject* obj = JqFindResource(*record))
        return obj;
    return JqNewObjectIndirect(cls, reinterpret_cast<intptr_t>(*record));
}

void JqRegisterResource(XObject* obj, const void* record) {
    if (!obj || !record)
        return;
    if (g_mapSize >= JqMapListSize)
        JqPanicAnsi("Resource MapList is full");
    g_mapList[g_mapSize++] = {record, obj};
}

void JqDeregisterResource(XObject* obj) {
    if (!obj)
        return;
    for (int i = 0; i < g_mapSize; ++i) {
        if (g_mapList[i].object == obj) {
            memmove(&g_mapList[i], &g_mapList[i + 1], sizeof(MapPair) * size_t(g_mapSize - i - 1));
            --g_mapSize;
            return;
        }
    }
}

XObject* JqFindResource(const void* record) {
    for (int i = 0; i < g_mapSize; ++i)
        if (g_mapList[i].record == record)
            return g_mapList[i].object;
    return nullptr;
}

int JqGetMapSize() {
    return g_mapSize;
}

Core::Resource::Resource(XObject* owner, intptr_t record) : XObject(owner, record) {
    const void* r = reinterpret_cast<const void*>(record);
    if (r)
        JqRegisterResource(this, r);
    record_ = r;
}

Core::Resource::~Resource() {
    if (record_)
        JqDeregisterResource(this);
    record_ = nullptr;
}

JQ_CLASS_TABLE(Core::Resource, "Core::Resource")
