// The middleware-event bridge: the middleware's callback copies each event into a heap
// message and posts it to the GUI thread; there it is filtered, translated into an object of
// the events vocabulary and dispatched to the root. The command thread uses the same path.
#pragma once

#include <cstddef>
#include <cstdint>

struct XClass;

// Allocated by the poster, freed by the GUI thread after handling (or by the poster when the
// post failed).
struct EventMessage {
    uint32_t Cookie;  // the middleware's client cookie; 0 for events of the GUI process itself
    uint32_t Id;      // event number as the GUI sees it
    uint32_t Size;    // payload bytes
    void* Payload;    // heap copy or null
};

namespace qmv {

// GUI-internal event numbers of the command thread.
inline constexpr uint32_t EVENT_FLUSH_MARKER = 86;
inline constexpr uint32_t EVENT_TV101_STATE = 109;

// Middleware number -> GUI number (scan events are renumbered).
uint32_t RenumberEvent(uint32_t middlewareEvent);

// A message {cookie, id} with a copy of size bytes of data (none for null data or size 0);
// null when out of memory.
EventMessage* NewEventMessage(uint32_t cookie, uint32_t id, const void* data, uint32_t size);
void FreeEventMessage(EventMessage* message);

// Posts a message as a user event into the GUI thread's buffer: 0 on success, 1 when the
// buffer does not exist or posting failed (the caller still owns the message then).
int post_hgl_event(EventMessage* message);

// The middleware's subscribed callback.
void hglEventCallback(uint32_t cookie, uint32_t event, const void* data, uint32_t size);

// GUI thread: filters and translates one message's event and dispatches it.
void jq_hglEventCallback(uint32_t cookie, uint32_t id, uint32_t size, const void* payload);

// The class of the factory overlay that front-panel keys name; set by the factory subsystem.
void SetFrontPanelMessageClass(const XClass* cls);
const XClass* FrontPanelMessageClass();

} // namespace qmv
