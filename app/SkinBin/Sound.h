// The record of the audio service a window plays, as the banners and the player read it.
#pragma once

#include "kit/runtime/jq.h"

namespace SkinBin {

class CurrentAudioServiceInfo : public XObject {
    JQ_CLASS(CurrentAudioServiceInfo, XObject)
public:
    CurrentAudioServiceInfo(XObject* owner, intptr_t arg);

    XStringField Language{};
    int32_t AudioFormat = 0; // 3 Dolby Digital, 4 Dolby Digital Plus
    XStringField Text{};
    int32_t ChannelMode = 0; // 1 mono, 2 stereo, 3 and 4 further stereo modes, 5 to 8 multi-channel
    int32_t Extra = 0;
};

} // namespace SkinBin
