// Drawing on GE bitmaps: copies, frames, tiles, stretches and fills by DirectFB, except the
// blended copies, tiles and fills, which are blended in software to DirectFB's own pixels
// (GenBlend.h); pixels, lines, outlines and palette copies in software; text (fonts are in
// GenFont.h).
#pragma once

#include "kit/GE/GenBitmap.h"
#include "kit/GE/GenFont.h"

#include <cstdint>

// Every operation draws only inside GenDrawingArea(destination, clip). Colours are ARGB
// words (not premultiplied); blend 0 writes the source unchanged, 1 blends it over.

void GenCopyBitmap(GenBitmap* destination, const GenRect* clip, GenBitmap* source, int32_t x, int32_t y,
                   int32_t sourceX, int32_t sourceY, int32_t width, int32_t height, int32_t blend, uint8_t opacity);
void GenCopyBitmapFrame(GenBitmap* destination, const GenRect* clip, GenBitmap* source, int32_t frame, int32_t x,
                        int32_t y, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height, int32_t blend,
                        uint8_t opacity);
void GenTileBitmapFrame(GenBitmap* destination, const GenRect* clip, GenBitmap* source, int32_t frame, int32_t x,
                        int32_t y, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
                        int32_t tileWidth, int32_t tileHeight, int32_t blend, uint8_t opacity);
// A tiling as GenTileBitmapFrame takes it: shown in clip, laid from (x, y) over width x height,
// of the tile at (sourceX, sourceY) of the frame.
struct GenTileCell {
    GenRect clip;
    int32_t x, y, width, height;
    int32_t sourceX, sourceY, tileWidth, tileHeight;
};
// The tilings of the cells of a frame one after the other, with the pixels GenTileBitmapFrame
// gives each (a corner is a tiling of one tile). Cells side by side go a destination row at a
// time, so that a run of one colour that goes on from one cell into the next is one fill.
void GenTileFrameCells(GenBitmap* destination, GenBitmap* source, int32_t frame, const GenTileCell* cells,
                       int32_t n, int32_t blend, uint8_t opacity);
void GenScaleBitmap(GenBitmap* destination, const GenRect* clip, GenBitmap* source, int32_t x, int32_t y,
                    int32_t width, int32_t height, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                    int32_t sourceHeight, int32_t blend, uint8_t opacity);
void GenFillRectangle(GenBitmap* destination, const GenRect* clip, uint32_t color, int32_t x1, int32_t y1,
                      int32_t x2, int32_t y2, int32_t blend);
void GenDrawRectangle(GenBitmap* destination, const GenRect* clip, uint32_t color, int32_t x1, int32_t y1,
                      int32_t x2, int32_t y2, int32_t blend);
void GenDrawPixel(GenBitmap* destination, const GenRect* clip, uint32_t color, int32_t x, int32_t y, int32_t blend);
void DrawPixelBlend(GenBitmap* destination, int32_t x, int32_t y, uint32_t color);
void GenDrawLine(GenBitmap* destination, const GenRect* clip, uint32_t color, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2, int32_t blend);
void GenCopyIndex8Bitmap(GenBitmap* destination, const GenRect* clip, GenIndex8Bitmap* source, int32_t x, int32_t y,
                         int32_t sourceX, int32_t sourceY, int32_t width, int32_t height, int32_t blend,
                         uint8_t opacity);

// Text from text[start] until its end or count characters (0: 65535) with its baseline
// at y; start is clamped to the text.
void GenDrawText(GenBitmap* destination, const GenRect* clip, int32_t x, int32_t y, GenFont* font,
                 const char16_t* text, int32_t start, int32_t count, uint32_t color, int32_t blend);
// The same, spreading max(width - text width, 0) over the spaces.
void GenDrawTextJustify(GenBitmap* destination, const GenRect* clip, int32_t x, int32_t y, int32_t width,
                        GenFont* font, const char16_t* text, int32_t start, int32_t count, uint32_t color,
                        int32_t blend);

// Within a run of drawing (GenBeginDrawing), a translucent fill, or a source's run of one colour
// blended, over an area that the run filled with one colour and nothing has drawn over since is
// written as a fill of the blend's result. The colour the run knows the pixel to have, if any.
bool GenKnownColor(const GenBitmap* bitmap, int32_t x, int32_t y, uint32_t* color);
