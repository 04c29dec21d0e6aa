// A small ARGB picture that the simulated set draws itself: the stand-in video plane, the
// composed screenshot and the screen atlas's contact sheet. Text uses FreeType with a Debian
// font; without the font, text is left out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

class Canvas {
public:
    Canvas(int width, int height, uint32_t argb = 0xFF000000);

    int Width() const { return width_; }
    int Height() const { return height_; }
    uint32_t At(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    const uint32_t* Pixels() const { return pixels_.data(); }

    // Opaque fill, clipped to the canvas.
    void Fill(int x, int y, int w, int h, uint32_t argb);
    // Vertical gradient between two opaque colours.
    void Gradient(int x, int y, int w, int h, uint32_t top, uint32_t bottom);
    // Text with its baseline at y in a font of size pixels; the drawn width.
    int Text(int x, int y, int size, const std::string& text, uint32_t argb);
    static int TextWidth(int size, const std::string& text);
    void TextCentred(int cx, int y, int size, const std::string& text, uint32_t argb);
    // Lays ARGB pixels (straight alpha, pitch in bytes) over the canvas at (x, y).
    void Over(const uint32_t* pixels, int width, int height, int pitch, int x, int y);
    void Over(const Canvas& other, int x, int y) { Over(other.Pixels(), other.width_, other.height_, other.width_ * 4, x, y); }
    // A copy of width x height, each pixel the average of the area it covers.
    Canvas Scaled(int width, int height) const;
    bool SavePng(const std::string& path) const;

private:
    void Blend(int x, int y, uint32_t argb, unsigned coverage);
    int width_, height_;
    std::vector<uint32_t> pixels_;
};

// The font text is drawn in (DejaVu Sans of fonts-dejavu-core).
const char* CanvasFontPath();

// The movie the media library plays, which the video plane shows in place of the source's
// picture: its file and the play position in ms; an empty file when none plays.
void SetPlayingMovie(const std::string& file, uint32_t positionMs);
bool MoviePlaying();
// Draws the playing movie's frame at its position (at a reduced rate: one frame per 100 ms)
// fitted into the canvas over black; false when no movie plays.
bool DrawPlayingMovie(Canvas& c);

} // namespace sim
