// Software source-over of the blended copies and fills, giving DirectFB's own pixels for the
// engine's blending (non-premultiplied ARGB, the source premultiplied, ONE / INVSRCALPHA):
// per channel, with A the weight,
//     out = (s x (A + 1) >> 8) + (d x (256 - A) >> 8)
// and the alpha channel the same with s = 255. A copy weighs by the source alpha, a faded
// copy by (alpha x (opacity + 1)) >> 8, a fill by the colour's alpha. No term leaves 16 bits
// and no sum exceeds 255, so the rows go through 16-bit lanes, several pixels at a time:
// AVX2 where the processor has it, else SSE2 where there is, portable vector code otherwise
// (the *Generic forms, always built).
#pragma once

#include <cstdint>

// Blends n source pixels over out; opacity 255 weighs by the source alpha alone.
void GenBlendSourceRow(uint32_t* out, const uint32_t* in, int32_t n, uint8_t opacity);
// Blends the colour (alpha 1 to 254) over n pixels.
void GenBlendColorRow(uint32_t* out, int32_t n, uint32_t color);

void GenBlendSourceRowGeneric(uint32_t* out, const uint32_t* in, int32_t n, uint8_t opacity);
void GenBlendColorRowGeneric(uint32_t* out, int32_t n, uint32_t color);

// The weights of a text colour: coverage c (0..15) weighs table[c], a weight of 255 counting
// as 256 (it writes the colour with alpha 255), and blends as GenBlendPixel does, per channel
// d + floor((s - d) x a / 256) = floor((d x (256 - a) + s x a) / 256), the alpha with s = 255.
// Spread sets the colour and step, which is set when table[c] is c x step for every c.
struct GenTextWeights {
    int32_t table[16]{};
    int32_t step = -1;
    uint32_t rgb{};
    void Spread(uint32_t color);
};

// Blends width x height glyph coverage bytes over out; the pitches are in pixels and bytes.
void GenBlendCoverage(uint32_t* out, int32_t outPitch, const uint8_t* coverage, int32_t coveragePitch,
                      int32_t width, int32_t height, const GenTextWeights& w);
void GenBlendCoverageGeneric(uint32_t* out, int32_t outPitch, const uint8_t* coverage, int32_t coveragePitch,
                             int32_t width, int32_t height, const GenTextWeights& w);

// The widest vector forms the blends may use (the processor's own limit still holds), so that
// tests check each form against the generic ones on one machine.
enum class GenBlendForm { Widest, Avx2, Sse2 };
void GenBlendUseAtMost(GenBlendForm form);
