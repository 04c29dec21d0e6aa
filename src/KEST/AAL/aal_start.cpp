/*
 * Carries configure, start and stop requests from a path to its components by walking lists of
 * component names. The source functions walk the path's own audio and video lists with its info
 * record; the destination functions walk the list chosen by get_destination_list with a record
 * built for that call. Each name is resolved to a component, whose matching entry is called, and
 * the first failure ends the walk. A flag and a small table of handles, shared by source start,
 * source stop and the release function, track whether the decoders and STC are checked out here.
 */
#include <atomic>
#include <cstdio>
#include <string>

#include "platform/nexus/b_nrm.h"
#include "src/KEST/AAL/aal_internal.h"

namespace {

// The decoders and STC a digital RF source checks out so that no outside player takes them;
// an external source gives them back so that its player can.
struct ExclusiveResource {
    int kind, index;
    // Null while the resource is not held, which includes the case where its checkout failed.
    B_NRM_Handle handle;
};
// Set once a checkout pass has run, even if single resources were refused; the handles tell which
// ones are really held.
bool gExclusive = false;
ExclusiveResource gExclusiveResources[] = {
    {B_NRM_KIND_STC_CHANNEL, 7, nullptr},
    {B_NRM_KIND_VIDEO_DECODER, 5, nullptr},
    {B_NRM_KIND_AUDIO_DECODER, 9, nullptr},
    {B_NRM_KIND_AUDIO_DECODER, 8, nullptr},
};

// The client comes from the library block, so it is null before the block is published and after
// it is withdrawn.
B_NRM_ClientHandle LibraryClient() {
    KEST_CONTEXT* block = std::atomic_ref<KEST_CONTEXT*>(gpKEST).load();
    return block ? static_cast<B_NRM_ClientHandle>(block->nrmClient) : nullptr;
}

// A refused resource is printed and the pass goes on, so the source can still start with the
// others.
void CheckOutExclusive() {
    B_NRM_ClientHandle client = LibraryClient();
    for (ExclusiveResource& r : gExclusiveResources) {
        r.handle = B_NRM_CheckoutHandleSync(r.kind, r.index, client);
        if (!r.handle)
            AAL_PRINT_FAILED("B_NRM_CheckoutHandleSync(kind, index, client)", KEST_ERR_UNSUPPORTED);
    }
    gExclusive = true;
}

void CheckInExclusive() {
    B_NRM_ClientHandle client = LibraryClient();
    for (ExclusiveResource& r : gExclusiveResources) {
        if (r.handle)
            B_NRM_CheckinHandle(r.handle, client);
        // Cleared so that a later pass cannot check the same handle in twice.
        r.handle = nullptr;
    }
    gExclusive = false;
}

// An unknown name returns the lookup's code, while a component that leaves the entry null counts
// as done.
KEST_RESULT RunOne(const char* name, void* info, aal::ListOp op) {
    AAL_HANDLE handle = nullptr;
    AAL_COMPONENT* c = nullptr;
    if (KEST_RESULT rc = get_acl_handle_by_name(name, &handle, &c))
        return rc;
    switch (op) {
    case aal::ListOp::Config: return c->config ? c->config(c, handle, info) : KEST_SUCCESS;
    case aal::ListOp::Start: return c->start ? c->start(c, handle, name, info) : KEST_SUCCESS;
    case aal::ListOp::Stop: return c->stop ? c->stop(c, handle, name, info) : KEST_SUCCESS;
    }
    return KEST_SUCCESS;
}

const char* OpText(aal::ListOp op) {
    switch (op) {
    case aal::ListOp::Config: return "config_component(*aal_path, info)";
    case aal::ListOp::Start: return "start_component(*aal_path, info)";
    case aal::ListOp::Stop: return "stop_component(*aal_path, info)";
    }
    return "";
}

// Prints only a nonzero code and hands it back unchanged, so callers can wrap a whole walk in a
// condition or return.
KEST_RESULT Failed(const char* text, KEST_RESULT rc) {
    if (rc)
        AAL_PRINT_FAILED(text, rc);
    return rc;
}

} // namespace

namespace aal {

// A null list is a success with nothing to do. On failure the components already handled stay as
// they are; nothing is rolled back.
KEST_RESULT WalkList(const char* const* list, void* info, ListOp op) {
    if (!list)
        return KEST_SUCCESS;
    // The length is needed first because a start begins at the far end; the list must hold an
    // entry that IsEnd accepts.
    size_t count = 0;
    while (!IsEnd(list[count]))
        ++count;
    for (size_t k = 0; k < count; ++k) {
        // With three names a start takes indices 2, 1, 0, while config and stop take 0, 1, 2.
        const char* name = list[op == ListOp::Start ? count - 1 - k : k];
        if (IsNone(name))
            continue;
        if (KEST_RESULT rc = RunOne(name, info, op)) {
            AAL_PRINT_FAILED(OpText(op), rc);
            return rc;
        }
    }
    return KEST_SUCCESS;
}

} // namespace aal

extern "C" {

// Audio is configured before video, so with both bits set an audio failure leaves the video list
// untouched.
KEST_RESULT aal_source_config(KEST_PATH* path, uint32_t opType) {
    if (!path)
        return KEST_ERR_NULL_POINTER;
    if (opType & KEST_OP_AUDIO)
        if (KEST_RESULT rc = Failed("config_aal_path(path->aal_audio_list, (void *)input_info)",
                                    aal::WalkList(path->aal_audio_list, &path->info, aal::ListOp::Config)))
            return rc;
    if (opType & KEST_OP_VIDEO)
        if (KEST_RESULT rc = Failed("config_aal_path(path->aal_video_list, (void *)input_info)",
                                    aal::WalkList(path->aal_video_list, &path->info, aal::ListOp::Config)))
            return rc;
    return KEST_SUCCESS;
}

// Video starts before audio, the reverse of the order in aal_source_config; a video failure
// returns before the audio lock is taken.
KEST_RESULT aal_source_start(KEST_PATH* path, uint32_t opType) {
    if (!path)
        return KEST_ERR_NULL_POINTER;
    const int32_t type = path->info.inputType;
    std::printf("%s\n", std::string(54, '^').c_str());
    std::printf("source starting (operation type = %d, input type=%d)...\n", static_cast<int>(opType),
                static_cast<int>(type));
    // Runs before the walks so that the resources are claimed when the components start. The flag
    // test keeps a second start from overwriting handles still held, and the analogVideo test
    // applies to both RF types.
    if (!gExclusive && (type == RUQ_INPUT_TYPE_DIGITAL_RF1 || type == RUQ_INPUT_TYPE_RF) && !path->info.analogVideo)
        CheckOutExclusive();
    if (opType & KEST_OP_VIDEO)
        if (KEST_RESULT rc = Failed("start_aal_path(path->aal_video_list, (void *)input_info)",
                                    aal::WalkList(path->aal_video_list, &path->info, aal::ListOp::Start)))
            return rc;
    if (opType & KEST_OP_AUDIO) {
        aal::Action(AAL_ACTION_AUDIO_PLAYBACK_LOCK, 1);
        // The code is kept rather than returned at once, so that the lock is dropped after a
        // failed walk too.
        const KEST_RESULT rc = aal::WalkList(path->aal_audio_list, &path->info, aal::ListOp::Start);
        aal::Action(AAL_ACTION_AUDIO_PLAYBACK_PATH_ACTIVE, 1);
        aal::Action(AAL_ACTION_AUDIO_PLAYBACK_LOCK, 0);
        if (rc)
            return Failed("start_aal_path(path->aal_audio_list, (void *)input_info)", rc);
    }
    // Reached only when the requested walks succeeded; an audio-only start leaves the ownership as
    // it was.
    if (opType != KEST_OP_AUDIO && type == RUQ_INPUT_TYPE_EXTERNAL && gExclusive)
        CheckInExclusive();
    return KEST_SUCCESS;
}

KEST_RESULT aal_source_stop(KEST_PATH* path, uint32_t opType) {
    if (!path)
        return KEST_ERR_NULL_POINTER;
    // Operation 1 stops video and returns inside this block, 2 skips straight to audio, and 3 does
    // video and then falls through to audio.
    if (opType != KEST_OP_AUDIO) {
        // Reverses the check-in made when the external source started, and comes before its video
        // components are stopped.
        if (path->info.inputType == RUQ_INPUT_TYPE_EXTERNAL && !gExclusive)
            CheckOutExclusive();
        if (opType & KEST_OP_VIDEO)
            if (KEST_RESULT rc = Failed("stop_aal_path(path->aal_video_list, (void *)input_info)",
                                        aal::WalkList(path->aal_video_list, &path->info, aal::ListOp::Stop)))
                return rc;
        if (!(opType & KEST_OP_AUDIO))
            return KEST_SUCCESS;
    }
    // The path is marked inactive before the lock is taken; a start marks it active while still
    // holding the lock.
    aal::Action(AAL_ACTION_AUDIO_PLAYBACK_PATH_ACTIVE, 0);
    aal::Action(AAL_ACTION_AUDIO_PLAYBACK_LOCK, 1);
    const KEST_RESULT rc = aal::WalkList(path->aal_audio_list, &path->info, aal::ListOp::Stop);
    aal::Action(AAL_ACTION_AUDIO_PLAYBACK_LOCK, 0);
    return Failed("stop_aal_path(path->aal_audio_list, (void *)input_info)", rc);
}

KEST_RESULT aal_destination_config(KEST_PATH* path, uint32_t destination) {
    // Lives only for this call, so a component must not keep the info pointer it is given.
    AAL_DEST_INFO dest_info{};
    const char* const* list = get_destination_list(path, destination, &dest_info);
    return Failed("config_aal_path(aal_path, (void *)&dest_info)",
                  aal::WalkList(list, &dest_info, aal::ListOp::Config));
}

KEST_RESULT aal_destination_start(KEST_PATH* path, uint32_t destination) {
    AAL_DEST_INFO dest_info{};
    const char* const* list = get_destination_list(path, destination, &dest_info);
    return Failed("start_aal_path(aal_path, (void *)&dest_info)", aal::WalkList(list, &dest_info, aal::ListOp::Start));
}

KEST_RESULT aal_destination_stop(KEST_PATH* path, uint32_t destination) {
    AAL_DEST_INFO dest_info{};
    const char* const* list = get_destination_list(path, destination, &dest_info);
    return Failed("stop_aal_path(aal_path, (void *)&dest_info)", aal::WalkList(list, &dest_info, aal::ListOp::Stop));
}

} // extern "C"

// Does nothing when no checkout pass is in force. The check-in reads the client from the library
// block, so call this while the block is still published.
void aal_release_exclusive() {
    if (gExclusive)
        CheckInExclusive();
}
