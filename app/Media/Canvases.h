// Picture canvases: a canvas holding a picture the media library decodes from a file (the
// photo frame's wallpaper), a root canvas that draws another bitmap scaled into itself (the
// music browser's cover), and an image view with a source rectangle (the slideshow's images).
#pragma once

#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Views/Image.h"

namespace Media {

class ExternalBitmap : public Graphics::Canvas {
    JQ_CLASS(ExternalBitmap, Graphics::Canvas)
public:
    using Graphics::Canvas::Canvas;
    // A new size decodes the picture again at that size.
    void OnSetSize(XPoint value) override;
    XString OnGetFileName() const { return FileName; }
    void OnSetFileName(XString value);
    // Decodes FileName into the canvas once it has a size; observers are told.
    void LoadBitmap();

    XStringField FileName{};
    int32_t Width = 0;
    int32_t Height = 0;
};

class ScalingCanvas : public Graphics::RootCanvas {
    JQ_CLASS(ScalingCanvas, Graphics::RootCanvas)
public:
    using Graphics::RootCanvas::RootCanvas;
    // Mode 1 blends, any other copies; nothing without both engine bitmaps.
    void DrawScaledBitmap(XRect clip, XRect destination, XRect source, Resources::Bitmap* bitmap,
                          uint16_t mode, uint8_t opacity);
};

class ScalableImage : public Views::Image {
    JQ_CLASS(ScalableImage, Views::Image)
public:
    using Views::Image::Image;
    // Only frame 0 exists.
    void OnSetFrameNumber(int32_t value) override;
    XRect OnGetSourceRect() const { return SourceRect; }
    void OnSetSourceRect(XRect value) { SourceRect = value; }

    XRect SourceRect{};
};

} // namespace Media
