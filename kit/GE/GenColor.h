// Colours: the software blend every software drawing path uses, and the user-colour and
// colour-table entry points (the ARGB display needs none of them).
#pragma once

#include <cstdint>

// Blends colour s over the pixel d with weight a: 0 leaves d, 255 writes s with alpha
// 255, otherwise each colour channel moves by floor((s - d) x a / 256) and the alpha
// by floor((255 - dA) x a / 256).
inline uint32_t GenBlendPixel(uint32_t d, uint32_t s, int32_t a) {
    if (a <= 0)
        return d;
    if (a >= 255)
        return s | 0xFF000000u;
    const int32_t dA = static_cast<int32_t>(d >> 24);
    uint32_t out = static_cast<uint32_t>(dA + (((255 - dA) * a) >> 8)) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t dc = static_cast<int32_t>((d >> shift) & 0xFF);
        const int32_t sc = static_cast<int32_t>((s >> shift) & 0xFF);
        // An arithmetic shift floors the negative steps too.
        out |= static_cast<uint32_t>(dc + (((sc - dc) * a) >> 8)) << shift;
    }
    return out;
}

void GenLoadClut();
int32_t GenAllocUserColor();
int32_t GenFindUserColor();
void GenFreeUserColor();
void GenSetUserColor();
