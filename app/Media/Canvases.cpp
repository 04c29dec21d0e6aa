/*
 * Decodes picture files into canvases, draws bitmaps scaled, and guards the frame number of image
 * views.
 */
#include "app/Media/Canvases.h"

#include "kit/GE/GraphicsEngine.h"
#include "platform/kvo/kvo.h"

JQ_CLASS_TABLE(Media::ExternalBitmap, "Media::ExternalBitmap")
JQ_CLASS_TABLE(Media::ScalingCanvas, "Media::ScalingCanvas")
JQ_CLASS_TABLE(Media::ScalableImage, "Media::ScalableImage")

namespace Media {

void ExternalBitmap::OnSetFileName(XString value) {
    // Setting the same name again does not decode again.
    if (JqCompString(value, FileName) == 0)
        return;
    FileName = value;
    LoadBitmap();
}

void ExternalBitmap::LoadBitmap() {
    const XPoint size = OnGetSize();
    // Name and size may be set in either order: the first setter stops here, and the second one
    // decodes.
    if (size.X < 1 || size.Y < 1 || JqGetStringLength(FileName) == 0)
        return;
    const std::string name = JqStringToUtf8(FileName);
    Width = size.X;
    Height = size.Y;
    // Width and Height go in as the canvas size and are passed by address, so the decoder can
    // change them.
    KvoGuiDecodeImage(globalKvo, this, name.c_str(), &Width, &Height);
    JqNotifyObjObservers(this, 0);
}

void ExternalBitmap::OnSetSize(XPoint value) {
    Graphics::Canvas::OnSetSize(value);
    const XPoint size = OnGetSize();
    // Decodes only if the base class really took the requested size.
    if (size.X == value.X && size.Y == value.Y)
        LoadBitmap();
}

void ScalingCanvas::DrawScaledBitmap(XRect clip, XRect destination, XRect source, Resources::Bitmap* bitmap,
                                     uint16_t mode, uint8_t opacity) {
    if (!GetBitmap() || !bitmap || !bitmap->GetBitmap())
        return;
    const GenRect c{clip.X1, clip.Y1, clip.X2, clip.Y2};
    // Width and height are passed for both rectangles, so their ratio sets the scale: a source 100
    // wide drawn 200 wide is doubled.
    GenScaleBitmap(GetBitmap(), &c, bitmap->GetBitmap(), destination.X1, destination.Y1,
                   JqGetRectW(destination), JqGetRectH(destination), source.X1, source.Y1, JqGetRectW(source),
                   JqGetRectH(source), mode == 1 ? 1 : 0, opacity);
}

void ScalableImage::OnSetFrameNumber(int32_t value) {
    if (OnGetFrameNumber() > 0)
        JqPanicAnsi("Frame number must be 0");
    Views::Image::OnSetFrameNumber(value);
}

} // namespace Media
