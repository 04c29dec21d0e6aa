// Resources::Bitmap: a GE bitmap loaded from a compiled bitmap record, with its frame
// geometry. The canvases derive from it and give it their own size.
#pragma once

#include "kit/GE/GenBitmap.h"
#include "kit/runtime/jqcore.h"
#include "kit/runtime/jqresource.h"

namespace Resources {

class Bitmap : public Core::Resource {
    // The class record is exported to the media library.
    JQ_CLASS_EXPORTED(Bitmap, Core::Resource, "__vmt_ResourcesBitmap")
public:
    // record: a GenBitmapResource, or 0 for a bitmap without pixels.
    Bitmap(XObject* owner, intptr_t record);
    ~Bitmap() override;

    // The engine bitmap, or null.
    GenBitmap* GetBitmap() const { return bitmap_; }

    XPoint OnGetSize() const { return Size_; }
    virtual void OnSetSize(XPoint value);
    XPoint OnGetFrameSize() const { return FrameSize_; }
    void OnSetFrameSize(XPoint value);
    int32_t OnGetFrameDelay() const { return FrameDelay_; }
    void OnSetFrameDelay(int32_t value);
    int32_t OnGetNoOfFrames() const { return NoOfFrames_; }
    void OnSetNoOfFrames(int32_t value);
    bool OnGetIsAnimated() const { return IsAnimated_; }
    void OnSetIsAnimated(bool value);

protected:
    // Frees the engine bitmap and clears every field.
    void FreeBitmap();

    bool IsAnimated_{};
    GenBitmap* bitmap_{};
    XPoint Size_{};
    XPoint FrameSize_{};
    int32_t FrameDelay_{};
    int32_t NoOfFrames_{};
};

} // namespace Resources
