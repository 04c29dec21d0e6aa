#include "app/Frame/CommandTask.h"

#include "app/Frame/EventBridge.h"
#include "app/Frame/FramePrint.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/GuiLoop.h"
#include "app/Frame/MainApp.h"
#include "platform/hgl/hgl.h"
#include "platform/nusk/nusk.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace qmv {
namespace {

// Queue messages are pointers to EventMessage records.
constexpr uint32_t kPointerWords = sizeof(EventMessage*) / 4;
static_assert(sizeof(EventMessage*) % 4 == 0);

// Held while a command is posted and while the queue is taken away.
std::mutex g_queueLock;

int32_t FirstWord(const EventMessage& m) {
    int32_t v = 0;
    if (m.Payload && m.Size >= 4)
        std::memcpy(&v, m.Payload, 4);
    return v;
}

// Posts a GUI-internal event with a copy of the data; false when it could not be posted.
bool PostGuiEvent(uint32_t id, const void* data, uint32_t size, const char* who) {
    EventMessage* m = NewEventMessage(0, id, data, size);
    if (!m) {
        Print("%s: Out of memory\n", who);
        return false;
    }
    if (int rc = post_hgl_event(m)) {
        Print("%s: NoltCore_QueuePost = 0x%08X Failed\n", who, unsigned(rc));
        FreeEventMessage(m);
        return false;
    }
    return true;
}

void ReplyStreaming(int32_t state) {
    const int32_t reply[2] = {state, 0};
    NUSK_ReportAsyncEvent(1, NUSK_REPORT_STREAMING, reply, sizeof reply);
}

void PostTv101State(int32_t state) {
    EventMessage* m = NewEventMessage(0, EVENT_TV101_STATE, &state, sizeof state);
    if (!m) {
        Print("%s:%d out of memory\n", "command_task", __LINE__);
        return;
    }
    if (int rc = post_hgl_event(m)) {
        Print("%s: NoltCore_QueuePost = 0x%08X Failed\n", "command_task", unsigned(rc));
        FreeEventMessage(m);
    }
}

// Copies at most max - 1 characters of the text at src (never past avail bytes) into dst,
// which holds max bytes and ends zeroed.
void CopyText(char* dst, size_t max, const uint8_t* src, size_t avail) {
    const size_t n = strnlen(reinterpret_cast<const char*>(src), std::min(avail, max - 1));
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

void DisableStreaming() {
    gTVProcessKeysandEvents = 0;
    gKeyEventFlushMarkerFound = 0;
    PostGuiEvent(EVENT_FLUSH_MARKER, nullptr, 0, "flush_event_key_queue");
    Print("\033[0;31m main(line:%d) -  received NUSK_COMMAND_DISABLE_STREAMING\033[0m\n", __LINE__);
    std::fflush(stdout);
    if (MainApp::Root* root = RootForCommands())
        root->SetTV101State(0);
    int32_t current = 0;
    HGL_GetCurrentSource(0, &current);
    const int32_t ext = profile_agent_get_ext_source();
    if (current != ext)
        HGL_SetBack2TVSourceID(current);
    int32_t app = 0;
    const bool multimedia = NUSK_GetLaunchedAppId(&app) == 0 && app == 5;
    HGL_SetSource(0, multimedia ? profile_agent_get_multimedia_source() : ext);
    ClearCaptionSuspension();
    B_NRM_UnlockExclusiveResource(1);
    agent_standby_notify_tv101_state(0);
    PostTv101State(0);
}

// True when the resource was taken and the TV application has the screen again.
bool EnableStreaming() {
    const int rc = B_NRM_LockExclusiveResource(1, -1, 1);
    if (rc != 0) {
        ReplyStreaming(1);
        if (rc != 1) {
            const int32_t word = 0;
            NUSK_ReportAsyncEvent(1, NUSK_REPORT_LOCK_FAILED, &word, sizeof word);
        }
        return false;
    }
    agent_standby_notify_tv101_state(1);
    gTVProcessKeysandEvents = 1;
    Print("\033[0;31m main(line:%d) -  received NUSK_COMMAND_ENABLE_STREAMING\033[0m\n", __LINE__);
    int32_t back = -1;
    HGL_GetBack2TVSourceID(&back);
    if (MainApp::Root* root = RootForCommands())
        root->SetTV101State(1);
    if (back != -1 && agent_standby_get_standby_mode() != 2) {
        Print("\033[0;31m main(line:%d) -  HGL_SetSource to %d\033[0m\n", __LINE__, int(back));
        HGL_SetSource(0, back);
    }
    PostTv101State(1);
    ReplyStreaming(1);
    return true;
}

void Handle(const EventMessage& m, bool& streaming) {
    const auto* bytes = static_cast<const uint8_t*>(m.Payload);
    const uint32_t size = m.Payload ? m.Size : 0;
    switch (m.Id) {
    case NUSK_COMMAND_TERMINATE:
        HGL_UnsubscribeEventClient(hglEventCallback, 0);
        // The middleware itself is shut down by the GUI thread once its last pass is over.
        ClearCaptionSuspension();
        g_commandRunning = 0;
        g_jqRunning = 0;
        // The GUI loop may be in its idle wait: it ends its last pass now, not at the wait's end.
        WakeGuiLoop();
        break;
    case NUSK_COMMAND_DISABLE_STREAMING:
        if (streaming)
            DisableStreaming();
        ReplyStreaming(0);
        break;
    case NUSK_COMMAND_ENABLE_STREAMING:
        if (EnableStreaming())
            streaming = true;
        break;
    case 7:
        if (size >= 4)
            SuspendCaptions(FirstWord(m) == 1);
        break;
    case 8:
        if (size >= 512) {
            char text[256] = {};
            CopyText(text, sizeof text, bytes, size);
            PostGuiEvent(87, text, sizeof text, "command_task");
        }
        break;
    case 12:
        if (size >= 4)
            PostGuiEvent(FirstWord(m) == 1 ? 88 : 89, nullptr, 0, "command_task");
        break;
    case 15:
        if (size == 0) {
            PostGuiEvent(90, nullptr, 0, "command_task");
        } else if (size >= 1028) {
            if (FirstWord(m) == 2) {
                uint8_t notice[292] = {};
                const int32_t two = 2;
                std::memcpy(notice, &two, 4);
                CopyText(reinterpret_cast<char*>(notice + 4), 32, bytes + 4, size - 4);
                CopyText(reinterpret_cast<char*>(notice + 36), 256, bytes + 516, size - 516);
                PostGuiEvent(90, notice, sizeof notice, "command_task");
            } else {
                PostGuiEvent(90, nullptr, 0, "command_task");
            }
        }
        break;
    case 16:
        PostGuiEvent(91, nullptr, 0, "command_task");
        break;
    case 17:
        PostGuiEvent(92, nullptr, 0, "command_task");
        break;
    case NUSK_COMMAND_REGISTER_TABLE_CHANGED: {
        // The key as a terminated string of at most the received length.
        std::string key;
        if (size)
            key.assign(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), size));
        PostGuiEvent(108, key.c_str(), uint32_t(key.size() + 1), "command_task");
        break;
    }
    case 21:
        PostGuiEvent(110, nullptr, 0, "command_task");
        break;
    default:
        break;
    }
}

} // namespace

int tvCommandCallback(int32_t, int32_t command, const void* data, uint32_t size) {
    EventMessage* m = NewEventMessage(0, uint32_t(command), data, size);
    if (!m) {
        Print("hglCommandCallback: Out of memory");
        return NOLTCORE_FAILURE;
    }
    int rc = NOLTCORE_NOT_INITIALISED;
    {
        // The queue cannot go while a command is put into it (posting never blocks).
        std::lock_guard<std::mutex> l(g_queueLock);
        if (NoltCore_QueueHandle q = command_queue_id.load())
            rc = NoltCore_QueuePost(q, &m);
    }
    if (rc != NOLTCORE_SUCCESS) {
        Print("hglCommandCallback: NoltCore_QueuePost = 0x%08X Failed\n", unsigned(rc));
        FreeEventMessage(m);
    }
    return rc;
}

void* command_task(void*) {
    g_commandRunning = 1;
    bool streaming = false;
    NoltCore_QueueHandle q = command_queue_id.load();
    while (q) {
        EventMessage* m = nullptr;
        if (NoltCore_QueueWait(q, &m, NOLTCORE_WAIT_FOREVER) == NOLTCORE_SUCCESS && m) {
            Handle(*m, streaming);
            FreeEventMessage(m);
        }
        if (!g_commandRunning)
            break;
    }
    return nullptr;
}

bool OpenCommandQueue() {
    NoltCore_QueueHandle q = NoltCore_QueueCreate(0, 50, kPointerWords);
    std::lock_guard<std::mutex> l(g_queueLock);
    command_queue_id = q;
    return q != nullptr;
}

void CloseCommandQueue() {
    NoltCore_QueueHandle q = nullptr;
    {
        std::lock_guard<std::mutex> l(g_queueLock);
        q = command_queue_id.exchange(nullptr);
    }
    if (!q)
        return;
    // From here every command is refused; those queued before are freed.
    EventMessage* m = nullptr;
    while (NoltCore_QueueWait(q, &m, 0) == NOLTCORE_SUCCESS) {
        FreeEventMessage(m);
        m = nullptr;
    }
    NoltCore_QueueDelete(q);
}

} // namespace qmv
