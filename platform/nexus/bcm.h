/* Board services: console events offered to subscribers, HDMI-CEC message writes and the
   external analog audio decoder's state. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define BCM_EVENT_CONSOLE 2

/* Called with the event, the subscriber's user word and the event's data (a console line
   for BCM_EVENT_CONSOLE); 0 when the subscriber consumed the event. */
typedef int (*BCM_EventCallback)(uintptr_t event, uintptr_t user, char* data);

/* 0, or 6 for a null callback or a callback already subscribed to the event. */
int BCM_SubscribeEvent(int event, BCM_EventCallback callback, uintptr_t user, const char* name);
/* 0, or 6 when the callback is not subscribed to the event. */
int BCM_UnsubscribeEvent(int event, BCM_EventCallback callback);

/* Sends one CEC message, four words as the middleware packs them; 0 when it went out. */
int BCM_HdmiCecMsgWrite(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3);
/* Hands a path's analog sound state (its first word the BTSC mode) to the external analog
   audio decoder. */
int BCM_SetAnalogAudioState(uint32_t path, void* record);

#ifdef __cplusplus
}

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sim {
// Offers one console line to the console subscribers in subscription order until one
// consumes it; true when one did. The line as the subscribers left it goes to *after.
bool ConsoleLine(const std::string& line, std::string* after = nullptr);
int BcmSubscribers(int event);
// The CEC messages written, in order.
std::vector<std::array<uint32_t, 4>> CecMessages();
// The first word of the analog sound state last handed over for a path.
std::optional<uint32_t> AnalogAudioState(uint32_t path);
} // namespace sim
#endif
