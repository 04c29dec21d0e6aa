/*
 * Holds the root object and the first accepted set-up values for the media side; the root comes
 * from Initialize or, failing that, from rootObject at the first event.
 */
#include "app/Media.h"

#include "app/FrameState.h"
#include "kit/units/Core/Root.h"

JQ_CLASS_TABLE(Media::MediaWrapper, "Media::MediaWrapper")
JQ_CLASS_TABLE(Media::MetadataReadyEvent, "Media::MetadataReadyEvent")
JQ_CLASS_TABLE(Media::PictureEvent, "Media::PictureEvent")

namespace Media {

void MetadataReadyEvent::Mark() {
    JqMarkObject(Item);
    Core::Event::Mark();
}

void MediaWrapper::Mark() {
    JqMarkObject(root_);
    XObject::Mark();
}

// Always returns null, so no event is ever taken.
XObject* MediaWrapper::HandleEvent(Core::Event*) {
    if (!root_)
        root_ = JqCast<Core::Root>(rootObject);
    if (!root_)
        JqPanicAnsi("Still Got Null Root");
    return nullptr;
}

void MediaWrapper::KvoInitialize(int32_t enable, int32_t renderer, int32_t accessControl) {
    // Only an enable of exactly 1 is accepted, and the first accepted call wins; later values are
    // ignored.
    if (kvoInitialized_ || enable != 1)
        return;
    kvoInitialized_ = true;
    renderer_ = renderer;
    accessControl_ = accessControl;
    // Any non-zero renderer gives mode 3, zero gives 1.
    homeNetworkMode_ = renderer ? 3 : 1;
}

int32_t MediaWrapper::IsDmrConfiged() {
    JqPrint("DMR feature is disabled");
    return 0;
}

void MediaWrapper::Initialize(Core::Root* root) {
    if (!root)
        JqPanicAnsi("Initialize root should not be null");
    root_ = root;
}

int32_t MediaWrapper::EnableDlna(int32_t) {
    return 0;
}

} // namespace Media
