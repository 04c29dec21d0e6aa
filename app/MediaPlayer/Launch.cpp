/*
 * Turns a browser's launch data into a LaunchRecord, taking the row and leaving prevState null.
 */
#include "app/MediaPlayer/Launch.h"

#include "app/SkinBin/Holders.h"

namespace MediaPlayer {

bool ReadLaunch(XObject* data, LaunchRecord& out) {
    auto* p = JqCast<SkinBin::UserRefInt>(data);
    if (!p)
        return false;
    out.itemIndex = p->Value;
    out.prevState = nullptr;
    return true;
}

} // namespace MediaPlayer
