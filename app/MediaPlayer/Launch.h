// What a browser hands to the full-screen screen it opens: the chosen item's row and the
// browser's own previous state, which the screen gives back when it returns.
#pragma once

#include "kit/runtime/jq.h"

namespace MediaPlayer {

struct LaunchRecord {
    int32_t itemIndex = -1;
    const XClass* prevState = nullptr;
};

// False when data is not a browser's launch record.
bool ReadLaunch(XObject* data, LaunchRecord& out);

} // namespace MediaPlayer
