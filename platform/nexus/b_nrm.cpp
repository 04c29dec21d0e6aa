/*
 * Simulates a manager that lends devices to registered clients, either to one client exclusively
 * or to several through counted references. Each resource is a record under its kind and index,
 * made with its device on first request and found again from the device pointer when it is given
 * back. A single mutex guards the records and the set of clients, and a condition variable wakes
 * waiting checkouts whenever a holder lets go. A client must register before it can obtain
 * anything, and unregistering returns what it still holds.
 */
#include "platform/nexus/b_nrm.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/nexus/sim.h"

struct B_NRM_Client : sim::Object {
    static constexpr const char* kType = "B_NRM_Client";
    B_NRM_Client() : sim::Object(kType) {}
    std::string file;
    int line = 0;
};

namespace {

// Maps a kind to the type name under which the simulator creates its device; null marks a kind
// that Find refuses.
const char* TypeOfKind(int kind) {
    switch (kind) {
    case B_NRM_KIND_DISPLAY: return "Display";
    case B_NRM_KIND_VIDEO_WINDOW: return "VideoWindow";
    case B_NRM_KIND_VIDEO_DECODER: return "VideoDecoder";
    case B_NRM_KIND_STC_CHANNEL: return "StcChannel";
    case B_NRM_KIND_AUDIO_DECODER: return "AudioDecoder";
    case B_NRM_KIND_AUDIO_PLAYBACK: return "AudioPlayback";
    case B_NRM_KIND_GRAPHICS2D: return "Graphics2D";
    case B_NRM_KIND_PWM: return "Pwm";
    default: return nullptr;
    }
}

// One lendable device with its holders; shared maps each client to the number of references it has
// not yet released.
struct Resource {
    int kind = 0, index = 0;
    sim::Object* device = nullptr;
    B_NRM_Client* exclusive = nullptr;
    std::map<B_NRM_Client*, int> shared;

    // A client's own shared references don't stand in its way, but an exclusive hold does, even
    // its own: checking out the same resource twice fails.
    bool FreeFor(B_NRM_Client* c) const {
        if (exclusive)
            return false;
        for (auto& [holder, n] : shared)
            if (holder != c && n > 0)
                return false;
        return true;
    }
};

struct Nrm {
    std::mutex m;
    std::condition_variable cv;
    std::map<std::pair<int, int>, Resource> resources;
    // Points into the nodes of resources, which stay put as a std::map grows; no record is ever
    // erased, so these pointers remain good.
    std::map<const void*, Resource*> byDevice;
    std::set<B_NRM_Client*> clients;
    int syncTimeoutMs = 2000;
    bool audioDecodersOpen = true; // the manager's audio decoders, between its close and open
    int audioDecoderOpens = 0;

    // Needs m held. The first request for a valid kind and index creates the record and its
    // device; later ones get the same device.
    Resource* Find(int kind, int index) {
        // Tested before the lookup, so closing also withholds decoders whose records already
        // exist.
        if (kind == B_NRM_KIND_AUDIO_DECODER && !audioDecodersOpen)
            return nullptr;
        auto key = std::make_pair(kind, index);
        auto it = resources.find(key);
        if (it != resources.end())
            return &it->second;
        const char* type = TypeOfKind(kind);
        if (!type || index < 0)
            return nullptr;
        Resource& r = resources[key];
        r.kind = kind;
        r.index = index;
        r.device = sim::Create(type, index);
        byDevice[r.device] = &r;
        return &r;
    }

    bool Known(B_NRM_Client* c) const { return c && clients.count(c); }
};

Nrm& TheNrm() {
    // Built on first use and never freed, so the reset hook can keep its pointer for the life of
    // the process.
    static Nrm* n = [] {
        auto* nrm = new Nrm;
        sim::OnReset([nrm] {
            std::lock_guard<std::mutex> g(nrm->m);
            // A reset takes away the holders but leaves the records and their device pointers in
            // place.
            for (auto& [key, r] : nrm->resources) {
                r.exclusive = nullptr;
                r.shared.clear();
            }
            for (B_NRM_Client* c : nrm->clients)
                sim::Destroy(c);
            nrm->clients.clear();
            nrm->syncTimeoutMs = 2000;
            nrm->audioDecodersOpen = true;
            nrm->audioDecoderOpens = 0;
            // Wakes blocked checkouts, which then find their client unknown and return null.
            nrm->cv.notify_all();
        });
        return nrm;
    }();
    return *n;
}

std::string KindIndex(int kind, int index) { return std::to_string(kind) + "," + std::to_string(index); }

// Exclusive use; `wait`: until the other holders have let go.
B_NRM_Handle Checkout(const char* call, int kind, int index, B_NRM_ClientHandle client, bool wait) {
    // A non-zero result from Enter ends the call before any state is touched.
    if (sim::Enter(call, client, KindIndex(kind, index)))
        return nullptr;
    Nrm& n = TheNrm();
    std::unique_lock<std::mutex> l(n.m);
    Resource* r = n.Known(client) ? n.Find(kind, index) : nullptr;
    if (!r)
        return nullptr;
    // Also true once the client is gone, so that a wait ends when its client is unregistered or a
    // reset comes.
    auto free = [&] { return !n.Known(client) || r->FreeFor(client); };
    if (wait) {
        // A wait that never ends would hang the caller's whole library: give up loudly instead.
        if (!n.cv.wait_for(l, std::chrono::milliseconds(n.syncTimeoutMs), free)) {
            std::fprintf(stderr, "%s: resource %d,%d still held after %d ms\n", call, kind, index, n.syncTimeoutMs);
            return nullptr;
        }
    }
    // Decides for both variants: the plain checkout has not tested yet, and a wait may have ended
    // because the client vanished.
    if (!n.Known(client) || !r->FreeFor(client))
        return nullptr;
    // Shared references the client already has stay counted beside its exclusive hold.
    r->exclusive = client;
    return r->device;
}

} // namespace

extern "C" {

NEXUS_Error B_NRM_RegisterClient(const char* file, int line, int, int, B_NRM_ClientHandle* client) {
    if (int rc = sim::Enter("B_NRM_RegisterClient", nullptr, file ? file : ""))
        return rc;
    if (!client)
        return NEXUS_INVALID_PARAMETER;
    auto* c = new B_NRM_Client;
    // Copied into a string, so the caller's text need not outlive the call.
    c->file = file ? file : "";
    c->line = line;
    sim::Adopt(c);
    Nrm& n = TheNrm();
    std::lock_guard<std::mutex> g(n.m);
    n.clients.insert(c);
    *client = c;
    return NEXUS_SUCCESS;
}

NEXUS_Error B_NRM_UnregisterClient(B_NRM_ClientHandle client) {
    if (int rc = sim::Enter("B_NRM_UnregisterClient", client))
        return rc;
    Nrm& n = TheNrm();
    {
        std::lock_guard<std::mutex> g(n.m);
        if (!n.Known(client))
            return NEXUS_INVALID_PARAMETER;
        // Walks every record, since a client keeps no list of what it holds; its shared count is
        // dropped whole, whatever its value.
        for (auto& [key, r] : n.resources) {
            if (r.exclusive == client)
                r.exclusive = nullptr;
            r.shared.erase(client);
        }
        // Leaves the set before it is destroyed, so that later calls with this handle are refused
        // by Known without reading the object.
        n.clients.erase(client);
        n.cv.notify_all();
    }
    sim::Destroy(client);
    return NEXUS_SUCCESS;
}

B_NRM_Handle B_NRM_CheckoutHandle(int kind, int index, B_NRM_ClientHandle client) {
    return Checkout("B_NRM_CheckoutHandle", kind, index, client, false);
}

B_NRM_Handle B_NRM_CheckoutHandleSync(int kind, int index, B_NRM_ClientHandle client) {
    return Checkout("B_NRM_CheckoutHandleSync", kind, index, client, true);
}

// The handle is the device pointer that checkout returned. Only the exclusive holder may give it
// back; shared references go through B_NRM_ReleaseHandleRef.
NEXUS_Error B_NRM_CheckinHandle(B_NRM_Handle handle, B_NRM_ClientHandle client) {
    if (int rc = sim::Enter("B_NRM_CheckinHandle", handle))
        return rc;
    Nrm& n = TheNrm();
    std::lock_guard<std::mutex> g(n.m);
    auto it = n.byDevice.find(handle);
    if (it == n.byDevice.end() || !n.Known(client) || it->second->exclusive != client)
        return NEXUS_INVALID_PARAMETER;
    it->second->exclusive = nullptr;
    n.cv.notify_all();
    return NEXUS_SUCCESS;
}

B_NRM_Handle B_NRM_GetHandleRef(int kind, int index, B_NRM_ClientHandle client) {
    if (sim::Enter("B_NRM_GetHandleRef", client, KindIndex(kind, index)))
        return nullptr;
    Nrm& n = TheNrm();
    std::lock_guard<std::mutex> g(n.m);
    Resource* r = n.Known(client) ? n.Find(kind, index) : nullptr;
    // The exclusive holder itself may take shared references too; they outlast its checkin and
    // then keep others from checking out.
    if (!r || (r->exclusive && r->exclusive != client))
        return nullptr;
    // A client's first reference starts from the zero that operator[] inserts.
    ++r->shared[client];
    return r->device;
}

NEXUS_Error B_NRM_ReleaseHandleRef(B_NRM_Handle handle, B_NRM_ClientHandle client) {
    if (int rc = sim::Enter("B_NRM_ReleaseHandleRef", handle))
        return rc;
    Nrm& n = TheNrm();
    std::lock_guard<std::mutex> g(n.m);
    auto it = n.byDevice.find(handle);
    if (it == n.byDevice.end() || !n.Known(client))
        return NEXUS_INVALID_PARAMETER;
    auto ref = it->second->shared.find(client);
    if (ref == it->second->shared.end() || ref->second <= 0)
        return NEXUS_INVALID_PARAMETER;
    // After two references the first release leaves 1 and the client still counts as a holder; the
    // second removes its entry, and a third is refused.
    if (--ref->second == 0)
        it->second->shared.erase(ref);
    n.cv.notify_all();
    return NEXUS_SUCCESS;
}

NEXUS_Error B_NRM_AudioDecoder_Open(void) {
    if (int rc = sim::Enter("B_NRM_AudioDecoder_Open"))
        return rc;
    Nrm& n = TheNrm();
    std::lock_guard<std::mutex> g(n.m);
    n.audioDecodersOpen = true;
    // Counts each successful call, even when the decoders were already open.
    ++n.audioDecoderOpens;
    return NEXUS_SUCCESS;
}

// Only bars new requests: decoders already handed out keep their holders and can still be
// returned.
NEXUS_Error B_NRM_AudioDecoder_Close(void) {
    if (int rc = sim::Enter("B_NRM_AudioDecoder_Close"))
        return rc;
    Nrm& n = TheNrm();
    std::lock_guard<std::mutex> g(n.m);
    n.audioDecodersOpen = false;
    return NEXUS_SUCCESS;
}

} // extern "C"

namespace sim {

bool NrmAudioDecodersOpen(int* opens) {
    Nrm& n = TheNrm();
    std::lock_guard<std::mutex> g(n.m);
    if (opens)
        *opens = n.audioDecoderOpens;
    return n.audioDecodersOpen;
}

B_NRM_ClientHandle NrmExclusiveHolder(int kind, int index) {
    Nrm& n = TheNrm();
    std::lock_guard<std::mutex> g(n.m);
    // Looks in the map directly rather than through Find, so that asking doesn't create a device.
    auto it = n.resources.find({kind, index});
    return it == n.resources.end() ? nullptr : it->second.exclusive;
}

int NrmSharedRefs(int kind, int index) {
    Nrm& n = TheNrm();
    std::lock_guard<std::mutex> g(n.m);
    auto it = n.resources.find({kind, index});
    int total = 0;
    // Adds up references, not clients: one client with 2 and another with 1 give 3.
    if (it != n.resources.end())
        for (auto& [c, count] : it->second.shared)
            total += count;
    return total;
}

int NrmClients() {
    Nrm& n = TheNrm();
    std::lock_guard<std::mutex> g(n.m);
    return static_cast<int>(n.clients.size());
}

// Applies to waits that begin afterwards; one under way keeps the deadline it started with.
void SetNrmSyncTimeout(int milliseconds) {
    Nrm& n = TheNrm();
    std::lock_guard<std::mutex> g(n.m);
    n.syncTimeoutMs = milliseconds;
}

} // namespace sim
