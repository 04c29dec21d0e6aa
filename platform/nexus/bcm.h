/* Board services: console events offered to subscribers. */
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

#ifdef __cplusplus
}

#include <string>

namespace sim {
// Offers one console line to the console subscribers in subscription order until one
// consumes it; true when one did. The line as the subscribers left it goes to *after.
bool ConsoleLine(const std::string& line, std::string* after = nullptr);
int BcmSubscribers(int event);
} // namespace sim
#endif
