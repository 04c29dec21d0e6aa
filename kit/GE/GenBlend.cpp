#include "kit/GE/GenBlend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define GEN_BLEND_AVX2 1
#endif

namespace {

// Two pixels as bytes and as 16-bit lanes (portable vector types: SIMD where there is one).
using Bytes = uint8_t __attribute__((vector_size(8)));
using Lanes = uint16_t __attribute__((vector_size(16)));

inline Lanes Load(const uint32_t* p) {
    Bytes b;
    std::memcpy(&b, p, sizeof b);
    return __builtin_convertvector(b, Lanes);
}

inline void Store(uint32_t* p, Lanes v) {
    const Bytes b = __builtin_convertvector(v, Bytes);
    std::memcpy(p, &b, sizeof b);
}

constexpr Lanes kAlphaLanes = {0, 0, 0, 255, 0, 0, 0, 255};

// Two pixels of out with two of in over them (bytes are B, G, R, A).
template <bool kFaded> inline void BlendTwo(uint32_t* out, const uint32_t* in, Lanes opacity1) {
    Lanes s = Load(in);
    Lanes a = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
    if constexpr (kFaded)
        a = (a * opacity1) >> 8;
    s |= kAlphaLanes; // the alpha's own source value is 255
    Store(out, ((s * (a + 1)) >> 8) + ((Load(out) * (256 - a)) >> 8));
}

// The last pixel of an odd row through the same lanes.
template <class Two> inline void Last(uint32_t* out, const uint32_t* in, Two two) {
    uint32_t d[2] = {*out, 0}, s[2] = {in ? *in : 0, 0};
    two(d, s);
    *out = d[0];
}

template <bool kFaded> void BlendRow(uint32_t* out, const uint32_t* in, int32_t n, uint16_t opacity1) {
    const Lanes o = Lanes{} + opacity1;
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        BlendTwo<kFaded>(out + i, in + i, o);
        BlendTwo<kFaded>(out + i + 2, in + i + 2, o);
    }
    for (; i + 2 <= n; i += 2)
        BlendTwo<kFaded>(out + i, in + i, o);
    if (i < n)
        Last(out + i, in + i, [o](uint32_t* d, const uint32_t* s) { BlendTwo<kFaded>(d, s, o); });
}

} // namespace

void GenBlendSourceRowGeneric(uint32_t* out, const uint32_t* in, int32_t n, uint8_t opacity) {
    if (opacity == 255)
        BlendRow<false>(out, in, n, 0);
    else
        BlendRow<true>(out, in, n, uint16_t(opacity + 1));
}

void GenBlendColorRowGeneric(uint32_t* out, int32_t n, uint32_t color) {
    const uint16_t a = uint16_t(color >> 24);
    Lanes add{}, keep{};
    for (int lane = 0; lane < 8; ++lane) {
        const uint16_t s = lane % 4 == 3 ? 255 : uint16_t((color >> (8 * (lane % 4))) & 0xFF);
        add[lane] = uint16_t((s * (a + 1)) >> 8);
        keep[lane] = uint16_t(256 - a);
    }
    auto two = [add, keep](uint32_t* d, const uint32_t*) { Store(d, add + ((Load(d) * keep) >> 8)); };
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        two(out + i, nullptr);
        two(out + i + 2, nullptr);
    }
    for (; i + 2 <= n; i += 2)
        two(out + i, nullptr);
    if (i < n)
        Last(out + i, nullptr, two);
}

void GenTextWeights::Spread(uint32_t color) {
    rgb = color & 0x00FFFFFFu;
    step = table[1];
    for (int i = 0; i < 16; ++i)
        if (table[i] != i * table[1])
            step = -1;
}

namespace {

// The terms of each coverage in the four 16-bit lanes of a pixel: 256 - a and s x a.
struct CoverageTerms {
    uint64_t keep[16];
    uint64_t add[16];
    explicit CoverageTerms(const GenTextWeights& w) {
        const uint64_t rgb = w.rgb;
        for (int i = 0; i < 16; ++i) {
            const uint64_t a = uint64_t(w.table[i]) + ((uint64_t(w.table[i]) + 1) >> 8);
            keep[i] = (256 - a) * 0x0001000100010001u;
            add[i] = (rgb & 0xFF) * a | ((rgb >> 8) & 0xFF) * a << 16 | ((rgb >> 16) & 0xFF) * a << 32 | (255 * a) << 48;
        }
    }
};

void CoverageRowGeneric(uint32_t* out, const uint8_t* coverage, int32_t n, const CoverageTerms& w) {
    using Pair = uint64_t __attribute__((vector_size(16)));
    auto two = [&w](uint32_t* o, const uint8_t* c) {
        const uint8_t c0 = c[0] & 15, c1 = c[1] & 15;
        Store(o, (Load(o) * (Lanes)Pair{w.keep[c0], w.keep[c1]} + (Lanes)Pair{w.add[c0], w.add[c1]}) >> 8);
    };
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        if (four == 0)
            continue; // nothing covered: the pixels stay
        two(out + i, coverage + i);
        two(out + i + 2, coverage + i + 2);
    }
    for (; i + 2 <= n; i += 2)
        two(out + i, coverage + i);
    if (i < n) {
        uint32_t d[2] = {out[i], 0};
        const uint8_t c[2] = {coverage[i], 0};
        two(d, c);
        out[i] = d[0];
    }
}

} // namespace

void GenBlendCoverageGeneric(uint32_t* out, int32_t outPitch, const uint8_t* coverage, int32_t coveragePitch,
                             int32_t width, int32_t height, const GenTextWeights& w) {
    const CoverageTerms terms(w);
    for (int32_t row = 0; row < height; ++row, out += outPitch, coverage += coveragePitch)
        CoverageRowGeneric(out, coverage, width, terms);
}

#if defined(__SSE2__)

namespace {

// Pixels widened with their bytes in the high halves of the lanes (v << 8), so that one
// high multiply gives (v x w) >> 8.
struct Wide {
    __m128i low, high;
};

inline Wide Widen(__m128i v) {
    const __m128i zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(zero, v), _mm_unpackhi_epi8(zero, v)};
}

inline __m128i Load4(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// The first n (1 to 3) of four pixels, the others zero.
inline __m128i LoadPart(const uint32_t* p, int32_t n) {
    if (n == 1)
        return _mm_cvtsi32_si128(int(p[0]));
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    return n == 2 ? two : _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(int(p[2])));
}

inline void StorePart(uint32_t* p, int32_t n, __m128i v) {
    if (n == 1) {
        p[0] = uint32_t(_mm_cvtsi128_si32(v));
        return;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
    if (n == 3)
        p[2] = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
}

// Runs four(d, s) on the row four pixels at a time, the last ones through the same lanes.
template <class Four> inline void EachFour(uint32_t* out, const uint32_t* in, int32_t n, Four four) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4)
        Store4(out + i, four(Load4(out + i), in ? Load4(in + i) : __m128i{}));
    if (i < n)
        StorePart(out + i, n - i, four(LoadPart(out + i, n - i), in ? LoadPart(in + i, n - i) : __m128i{}));
}

// (s x (a + 1) >> 8) + (d x (256 - a) >> 8) for two pixels, s and d widened, a in its lanes.
inline __m128i Mix(__m128i s, __m128i d, __m128i a) {
    const __m128i alphaSource = _mm_set_epi16(-256, 0, 0, 0, -256, 0, 0, 0); // 255 << 8
    return _mm_add_epi16(_mm_mulhi_epu16(_mm_or_si128(s, alphaSource), _mm_add_epi16(a, _mm_set1_epi16(1))),
                         _mm_mulhi_epu16(d, _mm_sub_epi16(_mm_set1_epi16(256), a)));
}

template <bool kFaded> inline __m128i Weight(__m128i s, __m128i opacity1) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF); // alpha << 8
    if constexpr (kFaded)
        return _mm_mulhi_epu16(alpha, opacity1);
    return _mm_srli_epi16(alpha, 8);
}

template <bool kFaded> void BlendRowSse(uint32_t* out, const uint32_t* in, int32_t n, uint16_t opacity1) {
    const __m128i o = _mm_set1_epi16(int16_t(opacity1));
    EachFour(out, in, n, [o](__m128i dv, __m128i sv) {
        const Wide s = Widen(sv), d = Widen(dv);
        return _mm_packus_epi16(Mix(s.low, d.low, Weight<kFaded>(s.low, o)),
                                Mix(s.high, d.high, Weight<kFaded>(s.high, o)));
    });
}

// (d x (256 - a) + s x a) >> 8 = d + ((s - d) x a >> 8) for four pixels, as the signed high
// half of ((s - d) << 7) x 2a, from four coverage bytes c (the first n, the others 0) with
// a = c x step and 255 made 256 (only c = 15 at step 17 reaches 255: fix is 2 there, else 0).
inline __m128i Cover(__m128i d, uint32_t four, __m128i step2, __m128i fix, __m128i source) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c = _mm_and_si128(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), zero), _mm_set1_epi16(15));
    __m128i a = _mm_add_epi16(_mm_mullo_epi16(c, step2),
                              _mm_mullo_epi16(_mm_srli_epi16(_mm_add_epi16(c, _mm_set1_epi16(1)), 4), fix));
    a = _mm_unpacklo_epi16(a, a); // a0 a0 a1 a1 a2 a2 a3 a3
    auto half = [source](__m128i dh, __m128i ah) {
        return _mm_add_epi16(dh, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(source, dh), 7), ah));
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a, a)),
                            half(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a, a)));
}

} // namespace

namespace {

// The colour's terms of a fill: s x (a + 1) >> 8 per channel, the alpha with s = 255.
inline int16_t FillTerm(uint32_t color, int channel) {
    const int a = int(color >> 24);
    const int s = channel == 3 ? 255 : int((color >> (8 * channel)) & 0xFF);
    return int16_t((s * (a + 1)) >> 8);
}

// The coverage bytes of the last 1 to 3 pixels of a row, the others 0.
inline uint32_t LastCoverage(const uint8_t* c, int32_t left) {
    uint32_t four = c[0];
    if (left > 1)
        four |= uint32_t(c[1]) << 8;
    if (left > 2)
        four |= uint32_t(c[2]) << 16;
    return four;
}

} // namespace

#if defined(GEN_BLEND_AVX2)

// The same arithmetic four pixels to a 256-bit register (a pixel's four channels in 64 bits),
// for processors that have AVX2; the last pixels of a row go through a masked load and store,
// so that nothing past the row is read or written.
namespace {

#define GEN_AVX2 __attribute__((target("avx2")))

GEN_AVX2 inline __m128i TailMask(int32_t n) { return _mm_cmpgt_epi32(_mm_set1_epi32(n), _mm_setr_epi32(0, 1, 2, 3)); }
GEN_AVX2 inline __m128i Narrow(__m256i v) {
    return _mm_packus_epi16(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
}
// Pixels widened with their bytes in the high halves of the lanes (v << 8).
GEN_AVX2 inline __m256i High(__m128i v) { return _mm256_slli_epi16(_mm256_cvtepu8_epi16(v), 8); }

template <bool kFaded> GEN_AVX2 inline __m128i Blend4(__m128i dv, __m128i sv, __m256i opacity1) {
    const __m256i alphaSource = _mm256_set1_epi64x(int64_t(0xFF00000000000000u)); // 255 << 8
    const __m256i s = High(sv), d = High(dv);
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    __m256i a;
    if constexpr (kFaded)
        a = _mm256_mulhi_epu16(alpha, opacity1);
    else
        a = _mm256_srli_epi16(alpha, 8);
    return Narrow(_mm256_add_epi16(_mm256_mulhi_epu16(_mm256_or_si256(s, alphaSource), _mm256_add_epi16(a, _mm256_set1_epi16(1))),
                                   _mm256_mulhi_epu16(d, _mm256_sub_epi16(_mm256_set1_epi16(256), a))));
}

// Half of Blend8: pixels s (alpha made 255) and d widened (v << 8 in 16-bit lanes), the weight
// a in the pixels' lanes.
GEN_AVX2 inline __m256i BlendWide(__m256i s, __m256i d, __m256i a) {
    return _mm256_add_epi16(_mm256_mulhi_epu16(s, _mm256_add_epi16(a, _mm256_set1_epi16(1))),
                            _mm256_mulhi_epu16(d, _mm256_sub_epi16(_mm256_set1_epi16(256), a)));
}

// Eight pixels a register: the bytes unpacked against zero within each 128-bit half, each
// pixel's alpha spread over its lanes by one byte shuffle (in the low byte as the weight, in the
// high one to be faded), blended as Blend4 does and packed back in the same order.
template <bool kFaded> GEN_AVX2 inline __m256i Blend8(__m256i dv, __m256i sv, __m256i opacity1) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i solid = _mm256_or_si256(sv, _mm256_set1_epi32(int32_t(0xFF000000u)));
    constexpr char z = char(0x80);
    const __m256i low = kFaded ? _mm256_setr_epi8(z, 3, z, 3, z, 3, z, 3, z, 7, z, 7, z, 7, z, 7,
                                                  z, 3, z, 3, z, 3, z, 3, z, 7, z, 7, z, 7, z, 7)
                               : _mm256_setr_epi8(3, z, 3, z, 3, z, 3, z, 7, z, 7, z, 7, z, 7, z,
                                                  3, z, 3, z, 3, z, 3, z, 7, z, 7, z, 7, z, 7, z);
    const __m256i high = _mm256_add_epi8(low, _mm256_set1_epi16(kFaded ? 0x0800 : 0x0008));
    __m256i a0 = _mm256_shuffle_epi8(sv, low), a1 = _mm256_shuffle_epi8(sv, high);
    if constexpr (kFaded) {
        a0 = _mm256_mulhi_epu16(a0, opacity1);
        a1 = _mm256_mulhi_epu16(a1, opacity1);
    }
    return _mm256_packus_epi16(BlendWide(_mm256_unpacklo_epi8(zero, solid), _mm256_unpacklo_epi8(zero, dv), a0),
                               BlendWide(_mm256_unpackhi_epi8(zero, solid), _mm256_unpackhi_epi8(zero, dv), a1));
}

template <bool kFaded> GEN_AVX2 void BlendRowAvx2(uint32_t* out, const uint32_t* in, int32_t n, uint16_t opacity1) {
    const __m256i o = _mm256_set1_epi16(int16_t(opacity1));
    const __m256i alphas8 = _mm256_set1_epi32(int32_t(0xFF000000u));
    const __m128i alphas = _mm_set1_epi32(int32_t(0xFF000000u));
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        __m256i* at = reinterpret_cast<__m256i*>(out + i);
        // Bitmaps are mostly clear or solid: clear pixels leave out as it is, and at full
        // weight solid ones are the source itself (the arithmetic gives the same pixels).
        if (_mm256_testz_si256(sv, alphas8))
            continue;
        if (!kFaded && _mm256_testc_si256(sv, alphas8))
            _mm256_storeu_si256(at, sv);
        else
            _mm256_storeu_si256(at, Blend8<kFaded>(_mm256_loadu_si256(at), sv, o));
    }
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        __m128i* at = reinterpret_cast<__m128i*>(out + i);
        if (_mm_testz_si128(sv, alphas))
            continue;
        if (!kFaded && _mm_testc_si128(sv, alphas))
            _mm_storeu_si128(at, sv);
        else
            _mm_storeu_si128(at, Blend4<kFaded>(_mm_loadu_si128(at), sv, o));
    }
    if (i < n) {
        const __m128i m = TailMask(n - i);
        int* at = reinterpret_cast<int*>(out + i);
        _mm_maskstore_epi32(at, m, Blend4<kFaded>(_mm_maskload_epi32(at, m),
                                                  _mm_maskload_epi32(reinterpret_cast<const int*>(in + i), m), o));
    }
}

// Eight pixels a register, unpacked within each 128-bit half: every pixel has the same terms.
GEN_AVX2 inline __m256i ColorEight(__m256i d, __m256i add, __m256i keep) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(_mm256_add_epi16(add, _mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, d), keep)),
                               _mm256_add_epi16(add, _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, d), keep)));
}

GEN_AVX2 void ColorRowAvx2(uint32_t* out, int32_t n, uint32_t color) {
    const int16_t b = FillTerm(color, 0), g = FillTerm(color, 1), r = FillTerm(color, 2), a = FillTerm(color, 3);
    const __m256i add = _mm256_setr_epi16(b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a);
    const __m256i keep = _mm256_set1_epi16(int16_t(256 - int(color >> 24)));
    // A panel over one colour (a cleared screen, another panel): where eight pixels all have the
    // colour of the row's first pixel, they take its result, worked out once.
    const __m256i under = _mm256_set1_epi32(n > 0 ? int(out[0]) : 0);
    const __m256i over = ColorEight(under, add, keep);
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(out + i);
        const __m256i d = _mm256_loadu_si256(at);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(d, under)) == -1) {
            _mm256_storeu_si256(at, over);
            continue;
        }
        _mm256_storeu_si256(at, ColorEight(d, add, keep));
    }
    for (; i + 4 <= n; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(at, Narrow(_mm256_add_epi16(add, _mm256_mulhi_epu16(High(_mm_loadu_si128(at)), keep))));
    }
    if (i < n) {
        const __m128i m = TailMask(n - i);
        int* at = reinterpret_cast<int*>(out + i);
        _mm_maskstore_epi32(at, m, Narrow(_mm256_add_epi16(add, _mm256_mulhi_epu16(High(_mm_maskload_epi32(at, m)), keep))));
    }
}

// Cover for four pixels: coverage byte p goes to the four lanes of pixel p.
GEN_AVX2 inline __m128i Cover4(__m128i dv, uint32_t four, __m256i step2, __m256i fix, __m256i source) {
    const __m256i spread = _mm256_setr_epi8(0, -128, 0, -128, 0, -128, 0, -128, 1, -128, 1, -128, 1, -128, 1, -128,
                                            2, -128, 2, -128, 2, -128, 2, -128, 3, -128, 3, -128, 3, -128, 3, -128);
    const __m256i c = _mm256_shuffle_epi8(_mm256_set1_epi32(int(four & 0x0F0F0F0Fu)), spread);
    const __m256i a = _mm256_add_epi16(
        _mm256_mullo_epi16(c, step2),
        _mm256_mullo_epi16(_mm256_srli_epi16(_mm256_add_epi16(c, _mm256_set1_epi16(1)), 4), fix));
    const __m256i d = _mm256_cvtepu8_epi16(dv);
    return Narrow(_mm256_add_epi16(d, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(source, d), 7), a)));
}

// Half of Cover8: destination pixels widened (in 16-bit lanes), the weights 2a in their lanes.
GEN_AVX2 inline __m256i CoverWide(__m256i d, __m256i a, __m256i source) {
    return _mm256_add_epi16(d, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(source, d), 7), a));
}

// Cover for eight pixels a register from their weights 2a in the 16-bit lanes 0 to 7 of both
// 128-bit halves: the pixels unpacked within each half (pixels 0, 1, 4, 5 low and 2, 3, 6, 7
// high), the weights spread to the four lanes of their pixel in the same order.
GEN_AVX2 inline __m256i CoverSpread(__m256i dv, __m256i both, __m256i source) {
    // Pixel p's weight is the 16-bit lane p: bytes 2p and 2p + 1.
    const __m256i low = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3,
                                         8, 9, 8, 9, 8, 9, 8, 9, 10, 11, 10, 11, 10, 11, 10, 11);
    const __m256i high = _mm256_add_epi8(low, _mm256_set1_epi8(4));
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(CoverWide(_mm256_unpacklo_epi8(dv, zero), _mm256_shuffle_epi8(both, low), source),
                               CoverWide(_mm256_unpackhi_epi8(dv, zero), _mm256_shuffle_epi8(both, high), source));
}

// The weights 2a of coverage bytes c widened to 16-bit lanes: c x step, 255 made 256.
template <class V> GEN_AVX2 inline V CoverWeights(V c, V step2, V fix);
template <> GEN_AVX2 inline __m128i CoverWeights(__m128i c, __m128i step2, __m128i fix) {
    c = _mm_and_si128(c, _mm_set1_epi16(15));
    return _mm_add_epi16(_mm_mullo_epi16(c, step2),
                         _mm_mullo_epi16(_mm_srli_epi16(_mm_add_epi16(c, _mm_set1_epi16(1)), 4), fix));
}
template <> GEN_AVX2 inline __m256i CoverWeights(__m256i c, __m256i step2, __m256i fix) {
    c = _mm256_and_si256(c, _mm256_set1_epi16(15));
    return _mm256_add_epi16(_mm256_mullo_epi16(c, step2),
                            _mm256_mullo_epi16(_mm256_srli_epi16(_mm256_add_epi16(c, _mm256_set1_epi16(1)), 4), fix));
}

// The results of the sixteen coverages over one colour under the text, worked out by the blend
// itself: over one colour a pixel's result depends on its coverage alone, so it is looked up. The
// results are kept as four tables of sixteen bytes, one for each channel, which a byte shuffle
// indexes by the coverage bytes themselves: on processors that split 256-bit work in halves a
// permute across the halves costs several times a byte shuffle.
struct CoverLookup {
    __m256i under; // the colour, in every lane
    __m128i blue, green, red, alpha;
};

// ramp: the weights of coverages 0 to 15 (CoverWeights of them).
GEN_AVX2 inline void LookFor(CoverLookup& l, __m256i under, __m256i ramp, __m256i source) {
    l.under = under;
    // Results 0-7 and 8-15, each 128-bit half then turned into its four pixels' blue, green, red
    // and alpha bytes, and the four halves' words transposed into the channels' tables.
    const __m256i byChannel = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8,
                                               12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    const __m256i low =
        _mm256_shuffle_epi8(CoverSpread(under, _mm256_permute4x64_epi64(ramp, 0x44), source), byChannel);
    const __m256i high =
        _mm256_shuffle_epi8(CoverSpread(under, _mm256_permute4x64_epi64(ramp, 0xEE), source), byChannel);
    const __m128i r0 = _mm256_castsi256_si128(low), r4 = _mm256_extracti128_si256(low, 1);
    const __m128i r8 = _mm256_castsi256_si128(high), r12 = _mm256_extracti128_si256(high, 1);
    const __m128i bg0 = _mm_unpacklo_epi32(r0, r4), bg8 = _mm_unpacklo_epi32(r8, r12);
    const __m128i ra0 = _mm_unpackhi_epi32(r0, r4), ra8 = _mm_unpackhi_epi32(r8, r12);
    l.blue = _mm_unpacklo_epi64(bg0, bg8);
    l.green = _mm_unpackhi_epi64(bg0, bg8);
    l.red = _mm_unpacklo_epi64(ra0, ra8);
    l.alpha = _mm_unpackhi_epi64(ra0, ra8);
}

// Sixteen pixels' results, four to a register.
struct Sixteen {
    __m128i p[4];
};

GEN_AVX2 inline void StoreSixteen(uint32_t* out, const Sixteen& s) {
    for (int k = 0; k < 4; ++k)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * k), s.p[k]);
}

// The results for sixteen coverage bytes (their low four bits): each channel's byte from its
// table, and the channels interleaved into pixels.
GEN_AVX2 inline Sixteen LookUp(const CoverLookup& l, __m128i sixteen) {
    const __m128i c = _mm_and_si128(sixteen, _mm_set1_epi8(15));
    const __m128i b = _mm_shuffle_epi8(l.blue, c), g = _mm_shuffle_epi8(l.green, c);
    const __m128i r = _mm_shuffle_epi8(l.red, c), a = _mm_shuffle_epi8(l.alpha, c);
    const __m128i bg0 = _mm_unpacklo_epi8(b, g), bg8 = _mm_unpackhi_epi8(b, g);
    const __m128i ra0 = _mm_unpacklo_epi8(r, a), ra8 = _mm_unpackhi_epi8(r, a);
    return {{_mm_unpacklo_epi16(bg0, ra0), _mm_unpackhi_epi16(bg0, ra0), _mm_unpacklo_epi16(bg8, ra8),
             _mm_unpackhi_epi16(bg8, ra8)}};
}

// Whether all sixteen pixels d0, d1 are the colour in every lane of v.
GEN_AVX2 inline bool AllOf(__m256i d0, __m256i d1, __m256i v) {
    const __m256i apart = _mm256_or_si256(_mm256_xor_si256(d0, v), _mm256_xor_si256(d1, v));
    return _mm256_testz_si256(apart, apart);
}

GEN_AVX2 inline __m256i Cover8Avx2(__m256i dv, uint64_t eight, __m128i step2, __m128i fix, __m256i source) {
    const __m128i a = CoverWeights(_mm_cvtepu8_epi16(_mm_cvtsi64_si128(int64_t(eight))), step2, fix);
    return CoverSpread(dv, _mm256_broadcastsi128_si256(a), source);
}

// A colour's terms: its weights' step and fix, the colour (CoverWide's source) and the weights of
// coverages 0 to 15.
struct CoverTerms {
    __m256i step, fix, source, ramp;
};

// Cover16 where the pixels are not of the look-up's colour: of another one (which becomes the
// look-up's), or worked out. Apart, and reading the pixels itself, so that the usual way keeps the
// look-up in registers and compares the pixels straight from memory.
[[gnu::noinline]] GEN_AVX2 Sixteen Cover16Apart(const uint32_t* pixels, __m128i sixteen, CoverLookup& look,
                                                const CoverTerms& t) {
    const __m256i* at = reinterpret_cast<const __m256i*>(pixels);
    const __m256i d0 = _mm256_loadu_si256(at), d1 = _mm256_loadu_si256(at + 1);
    const __m256i first = _mm256_broadcastd_epi32(_mm256_castsi256_si128(d0));
    if (AllOf(d0, d1, first)) {
        LookFor(look, first, t.ramp, t.source);
        return LookUp(look, sixteen);
    }
    const __m256i a = CoverWeights(_mm256_cvtepu8_epi16(sixteen), t.step, t.fix);
    const __m256i low = CoverSpread(d0, _mm256_permute4x64_epi64(a, 0x44), t.source);
    const __m256i high = CoverSpread(d1, _mm256_permute4x64_epi64(a, 0xEE), t.source);
    return {{_mm256_castsi256_si128(low), _mm256_extracti128_si256(low, 1), _mm256_castsi256_si128(high),
             _mm256_extracti128_si256(high, 1)}};
}

// The results of the sixteen pixels under coverage bytes (some of them not zero): over one
// colour through its look-up (made anew when the colour is not the last one's), else worked out.
GEN_AVX2 inline Sixteen Cover16(const uint32_t* pixels, __m128i sixteen, CoverLookup& look,
                                const CoverTerms& t) {
    const __m256i* at = reinterpret_cast<const __m256i*>(pixels);
    if (AllOf(_mm256_loadu_si256(at), _mm256_loadu_si256(at + 1), look.under))
        return LookUp(look, sixteen);
    CoverLookup found = look; // apart from look, whose address stays here
    const Sixteen s = Cover16Apart(pixels, sixteen, found, t);
    look = found;
    return s;
}

// Rows narrower than sixteen pixels: eight, four, then the last one to three at a time.
[[gnu::noinline]] GEN_AVX2 void NarrowCoverage(uint32_t* out, int32_t outPitch, const uint8_t* coverage,
                                               int32_t coveragePitch, int32_t width, int32_t height,
                                               const GenTextWeights& w, const CoverTerms& t) {
    const __m128i step8 = _mm_set1_epi16(int16_t(2 * w.step));
    const __m128i fix8 = _mm_set1_epi16(w.step == 17 ? 2 : 0);
    const int32_t whole = width & ~3, left = width & 3;
    const __m128i tail = TailMask(left);
    for (int32_t row = 0; row < height; ++row, out += outPitch, coverage += coveragePitch) {
        int32_t i = 0;
        for (; i + 8 <= whole; i += 8) {
            uint64_t eight;
            std::memcpy(&eight, coverage + i, 8);
            if (eight != 0) { // nothing covered: the pixels stay
                __m256i* at = reinterpret_cast<__m256i*>(out + i);
                _mm256_storeu_si256(at, Cover8Avx2(_mm256_loadu_si256(at), eight, step8, fix8, t.source));
            }
        }
        for (; i < whole; i += 4) {
            uint32_t four;
            std::memcpy(&four, coverage + i, 4);
            if (four != 0) { // nothing covered: the pixels stay
                __m128i* at = reinterpret_cast<__m128i*>(out + i);
                _mm_storeu_si128(at, Cover4(_mm_loadu_si128(at), four, t.step, t.fix, t.source));
            }
        }
        if (left) {
            const uint32_t four = LastCoverage(coverage + whole, left);
            if (four != 0) {
                int* at = reinterpret_cast<int*>(out + whole);
                _mm_maskstore_epi32(at, tail, Cover4(_mm_maskload_epi32(at, tail), four, t.step, t.fix, t.source));
            }
        }
    }
}

// A text colour's terms and the look-up over the colour last found under it, kept from one blend
// to the next: texts mostly follow others of their colour on one background.
struct CoverState {
    uint32_t rgb = 0;
    int32_t step = -1;
    CoverTerms terms;
    CoverLookup look;
};

// The state of the colour of w; a new colour starts its look-up over first, the colour that the
// text most likely lies on.
GEN_AVX2 CoverState& StateFor(const GenTextWeights& w, uint32_t first) {
    static CoverState s;
    if (s.step == w.step && s.rgb == w.rgb)
        return s;
    CoverTerms& t = s.terms;
    t.step = _mm256_set1_epi16(int16_t(2 * w.step));
    t.fix = _mm256_set1_epi16(w.step == 17 ? 2 : 0);
    const int16_t r = int16_t((w.rgb >> 16) & 0xFF), g = int16_t((w.rgb >> 8) & 0xFF), b = int16_t(w.rgb & 0xFF);
    t.source = _mm256_setr_epi16(b, g, r, 255, b, g, r, 255, b, g, r, 255, b, g, r, 255);
    t.ramp = CoverWeights(
        _mm256_cvtepu8_epi16(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15)), t.step, t.fix);
    LookFor(s.look, _mm256_set1_epi32(int(first)), t.ramp, t.source);
    s.step = w.step;
    s.rgb = w.rgb;
    return s;
}

GEN_AVX2 void CoverageAvx2(uint32_t* out, int32_t outPitch, const uint8_t* coverage, int32_t coveragePitch,
                           int32_t width, int32_t height, const GenTextWeights& w) {
    if (width <= 0 || height <= 0)
        return;
    CoverState& state = StateFor(w, out[0]);
    const CoverTerms& t = state.terms;
    if (width < 16) {
        NarrowCoverage(out, outPitch, coverage, coveragePitch, width, height, w, t);
        return;
    }
    // Sixteen pixels share one working out of their weights (the rows of a run's mask), or over
    // one colour one look-up of their results. A row's last sixteen overlap the block before
    // them unless the width is a multiple of sixteen: their results come from the pixels as they
    // were, so they are worked out first and stored after that block (a pixel's result is the
    // same from either).
    CoverLookup look = state.look;
    const int32_t end = width & ~15, last = width - 16;
    for (int32_t row = 0; row < height; ++row, out += outPitch, coverage += coveragePitch) {
        const __m128i lastSixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coverage + last));
        const bool overlap = end != width && !_mm_testz_si128(lastSixteen, lastSixteen);
        Sixteen kept{};
        if (overlap)
            kept = Cover16(out + last, lastSixteen, look, t);
        for (int32_t i = 0; i < end; i += 16) {
            const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coverage + i));
            if (_mm_testz_si128(sixteen, sixteen))
                continue; // nothing covered: the pixels stay
            StoreSixteen(out + i, Cover16(out + i, sixteen, look, t));
        }
        if (overlap)
            StoreSixteen(out + last, kept);
    }
    state.look = look;
}

#undef GEN_AVX2

// Glyph coverage sixteen pixels to a 512-bit register, for processors with AVX-512 (byte, word
// and dword lanes, masked loads and stores for the row ends): text is most of what a menu draws.
// Over one colour a pixel's result depends on its coverage alone, so the sixteen results over
// the colour under the text are worked out once and each pixel's is looked up by one permute.
#define GEN_AVX512 __attribute__((target("avx2,avx512f,avx512bw,avx512vl")))

// A text colour's terms and the results of coverages 0 to 15 over the colour last found under
// it, kept from one blend to the next: texts mostly follow others of their colour on one
// background. (The zero-masked forms of some intrinsics below: the plain ones trip GCC 12's
// maybe-uninitialized check in its header.)
struct CoverState512 {
    uint32_t rgb = 0;
    int32_t step = -1;
    __m512i weights; // lane c: the weight 2a of coverage c in both of its 16-bit halves
    __m512i source;  // the colour in the four 16-bit lanes of each pixel, the alpha 255
    __m512i under;   // the colour found under the text, in every lane
    __m512i results; // lane c: the result of coverage c over it
};

// Lane i of table at the index in lane i of at (its low four bits), and coverage bytes widened.
GEN_AVX512 inline __m512i Permute(__m512i at, __m512i table) {
    return _mm512_maskz_permutexvar_epi32(__mmask16(0xFFFF), at, table);
}
GEN_AVX512 inline __m512i Widen16(__m128i sixteen) {
    return _mm512_maskz_cvtepu8_epi32(__mmask16(0xFFFF), sixteen);
}

GEN_AVX512 inline __m512i CoverHalf(__m512i d, __m512i a, __m512i source) {
    return _mm512_add_epi16(d, _mm512_mulhi_epi16(_mm512_slli_epi16(_mm512_sub_epi16(source, d), 7), a));
}

// Sixteen pixels d under their coverage bytes, worked out as Cover does: each 128-bit lane holds
// four pixels, unpacked against zero two and two, and each pixel's weight is spread over the four
// 16-bit lanes of its channels the same way.
GEN_AVX512 inline __m512i Cover16(__m512i d, __m128i sixteen, const CoverState512& s) {
    const __m512i a = Permute(Widen16(sixteen), s.weights);
    const __m512i zero = _mm512_setzero_si512();
    const __mmask16 all = 0xFFFF;
    const __m512i aLow = _mm512_maskz_unpacklo_epi32(all, a, a);
    const __m512i aHigh = _mm512_maskz_unpackhi_epi32(all, a, a);
    const __m512i low = CoverHalf(_mm512_unpacklo_epi8(d, zero), aLow, s.source);
    const __m512i high = CoverHalf(_mm512_unpackhi_epi8(d, zero), aHigh, s.source);
    return _mm512_packus_epi16(low, high); // each result lies between d and the source: packing loses nothing
}

GEN_AVX512 inline void LookFor512(CoverState512& s, __m512i under) {
    s.under = under;
    s.results = Cover16(under, _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), s);
}

GEN_AVX512 CoverState512& StateFor512(const GenTextWeights& w, uint32_t first) {
    static CoverState512 s;
    if (s.step == w.step && s.rgb == w.rgb)
        return s;
    alignas(64) int32_t weights[16];
    for (int32_t c = 0; c < 16; ++c) {
        const int32_t a = c * w.step == 255 ? 256 : c * w.step;
        weights[c] = 2 * a * 0x10001;
    }
    s.weights = _mm512_load_si512(weights);
    const uint64_t r = (w.rgb >> 16) & 0xFF, g = (w.rgb >> 8) & 0xFF, b = w.rgb & 0xFF;
    s.source = _mm512_set1_epi64(int64_t(b | g << 16 | r << 32 | uint64_t(255) << 48));
    s.step = w.step;
    s.rgb = w.rgb;
    LookFor512(s, _mm512_set1_epi32(int(first)));
    return s;
}

// The results of the pixels d (those of the lanes in mask) under their coverage bytes: over the
// looked-up colour by one permute (the bytes' low four bits pick the lane); over another single
// colour the same, once it is looked up; else worked out.
GEN_AVX512 inline __m512i CoverOf(__m512i d, __m128i sixteen, __mmask16 mask, CoverState512& s) {
    if (_mm512_mask_cmpneq_epi32_mask(mask, d, s.under) != 0) {
        const __m512i first = Permute(_mm512_setzero_si512(), d);
        if (_mm512_mask_cmpneq_epi32_mask(mask, d, first) != 0)
            return Cover16(d, sixteen, s);
        LookFor512(s, first);
    }
    return Permute(Widen16(sixteen), s.results);
}

GEN_AVX512 void CoverageAvx512(uint32_t* out, int32_t outPitch, const uint8_t* coverage, int32_t coveragePitch,
                               int32_t width, int32_t height, const GenTextWeights& w) {
    if (width <= 0 || height <= 0)
        return;
    CoverState512& s = StateFor512(w, out[0]);
    const int32_t whole = width & ~15, left = width & 15;
    const __mmask16 tail = __mmask16((1u << left) - 1);
    for (int32_t row = 0; row < height; ++row, out += outPitch, coverage += coveragePitch) {
        for (int32_t i = 0; i < whole; i += 16) {
            const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coverage + i));
            if (_mm_testz_si128(sixteen, sixteen))
                continue; // nothing covered: the pixels stay
            _mm512_storeu_si512(out + i, CoverOf(_mm512_loadu_si512(out + i), sixteen, __mmask16(0xFFFF), s));
        }
        if (left) {
            // Masked loads and stores touch nothing past the row.
            const __m128i sixteen = _mm_maskz_loadu_epi8(tail, coverage + whole);
            if (!_mm_testz_si128(sixteen, sixteen)) {
                const __m512i d = _mm512_maskz_loadu_epi32(tail, out + whole);
                _mm512_mask_storeu_epi32(out + whole, tail, CoverOf(d, sixteen, tail, s));
            }
        }
    }
}

#undef GEN_AVX512

GenBlendForm g_widest = GenBlendForm::Widest;

bool UseAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && g_widest != GenBlendForm::Sse2;
}

bool UseAvx512() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl");
    return has && g_widest == GenBlendForm::Widest;
}

} // namespace

void GenBlendUseAtMost(GenBlendForm form) { g_widest = form; }

#else

void GenBlendUseAtMost(GenBlendForm) {}

#endif

void GenBlendSourceRow(uint32_t* out, const uint32_t* in, int32_t n, uint8_t opacity) {
#if defined(GEN_BLEND_AVX2)
    if (UseAvx2()) {
        if (opacity == 255)
            BlendRowAvx2<false>(out, in, n, 0);
        else
            BlendRowAvx2<true>(out, in, n, uint16_t(opacity + 1));
        return;
    }
#endif
    if (opacity == 255)
        BlendRowSse<false>(out, in, n, 0);
    else
        BlendRowSse<true>(out, in, n, uint16_t(opacity + 1));
}

void GenBlendColorRow(uint32_t* out, int32_t n, uint32_t color) {
#if defined(GEN_BLEND_AVX2)
    if (UseAvx2()) {
        ColorRowAvx2(out, n, color);
        return;
    }
#endif
    const int16_t b = FillTerm(color, 0), g = FillTerm(color, 1), r = FillTerm(color, 2), a = FillTerm(color, 3);
    const __m128i add = _mm_setr_epi16(b, g, r, a, b, g, r, a);
    const __m128i keep = _mm_set1_epi16(int16_t(256 - int(color >> 24)));
    EachFour(out, nullptr, n, [add, keep](__m128i dv, __m128i) {
        const Wide d = Widen(dv);
        return _mm_packus_epi16(_mm_add_epi16(add, _mm_mulhi_epu16(d.low, keep)),
                                _mm_add_epi16(add, _mm_mulhi_epu16(d.high, keep)));
    });
}

void GenBlendCoverage(uint32_t* out, int32_t outPitch, const uint8_t* coverage, int32_t coveragePitch,
                      int32_t width, int32_t height, const GenTextWeights& w) {
    if (w.step < 0 || w.step > 17) {
        GenBlendCoverageGeneric(out, outPitch, coverage, coveragePitch, width, height, w);
        return;
    }
#if defined(GEN_BLEND_AVX2)
    if (UseAvx512()) {
        CoverageAvx512(out, outPitch, coverage, coveragePitch, width, height, w);
        return;
    }
    if (UseAvx2()) {
        CoverageAvx2(out, outPitch, coverage, coveragePitch, width, height, w);
        return;
    }
#endif
    const __m128i step = _mm_set1_epi16(int16_t(2 * w.step));
    const __m128i fix = _mm_set1_epi16(w.step == 17 ? 2 : 0);
    const int16_t r = int16_t((w.rgb >> 16) & 0xFF), g = int16_t((w.rgb >> 8) & 0xFF), b = int16_t(w.rgb & 0xFF);
    const __m128i source = _mm_set_epi16(255, r, g, b, 255, r, g, b);
    const int32_t whole = width & ~3, left = width & 3;
    for (int32_t row = 0; row < height; ++row, out += outPitch, coverage += coveragePitch) {
        for (int32_t i = 0; i < whole; i += 4) {
            uint32_t four;
            std::memcpy(&four, coverage + i, 4);
            if (four != 0) // nothing covered: the pixels stay
                Store4(out + i, Cover(Load4(out + i), four, step, fix, source));
        }
        if (left) {
            const uint32_t four = LastCoverage(coverage + whole, left);
            if (four != 0)
                StorePart(out + whole, left, Cover(LoadPart(out + whole, left), four, step, fix, source));
        }
    }
}

#else

void GenBlendUseAtMost(GenBlendForm) {}

void GenBlendSourceRow(uint32_t* out, const uint32_t* in, int32_t n, uint8_t opacity) {
    GenBlendSourceRowGeneric(out, in, n, opacity);
}

void GenBlendColorRow(uint32_t* out, int32_t n, uint32_t color) {
    GenBlendColorRowGeneric(out, n, color);
}

void GenBlendCoverage(uint32_t* out, int32_t outPitch, const uint8_t* coverage, int32_t coveragePitch,
                      int32_t width, int32_t height, const GenTextWeights& w) {
    GenBlendCoverageGeneric(out, outPitch, coverage, coveragePitch, width, height, w);
}

#endif
