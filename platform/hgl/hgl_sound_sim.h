// Test and simulator controls of the middleware stand-in: sound and white balance. Not part of the
// middleware interface; product code includes platform/hgl/hgl_sound.h only.
#pragma once

#include "platform/hgl/hgl_sound.h"

#include <string>
#include <vector>

namespace sim::hgl {

// The audio services of a window's channel by their language texts (also the service count the
// window reports); the raw bytes of each text go into the record's field, cut to fit.
void SetAudioServices(int32_t window, const std::vector<std::string>& languages);
// The record HGL_GetCurrentAudioServiceInfo answers for a window (all zero after a reset).
void SetCurrentAudioServiceInfo(int32_t window, const HGL_CURRENT_AUDIO_SERVICE_INFO& info);
void SetAudioReception(bool stereo, bool sap);
// The preferred language as last set ("eng" after a reset).
std::string PreferredAudioLanguage();
void SetPreferredAudioLanguage(const std::string& code);

} // namespace sim::hgl
