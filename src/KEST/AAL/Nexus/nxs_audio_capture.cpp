// Audio capture: taps a stage of the audio path and hands its PCM to a polling consumer, or
// drains it on its own thread and, on request, dumps it into a WAV file for diagnosis.
#include "src/KEST/AAL/Nexus/nxs_audio_capture.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "os/NoltCore.h"
#include "platform/nexus/bkni.h"
#include "platform/nexus/nexus_audio_capture.h"
#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"

extern "C" {
AAL_HANDLE hAudioCapture = nullptr;
}

namespace {

constexpr size_t kContextBufferBytes = 6144;
constexpr int32_t kTaskPriority = 40;
constexpr const char* kDumpName = "zubrik_capture.wav";
constexpr long kWavHeaderBytes = 44;
constexpr uint32_t kDumpSampleRate = 48000;
constexpr uint32_t kDumpByteRate = 192000;

enum Number : uint32_t {
    kSetFormat = 0,
    kSetCallback = 1,
    kGetBuffer = 2,
    kReadComplete = 3,
    kSetPoll = 4,
    kEnable = 5,
    kDumpStart = 6,
    kDumpStop = 7,
};

using CaptureCallback = void (*)(void*);

BKNI_MutexHandle CaptureBufferMutex = nullptr;
BKNI_EventHandle gDataEvent = nullptr;
NoltCore_ThreadHandle AudioCaptureTask = nullptr;
std::atomic<bool> AudioCaptureTaskShutdown{false};
bool bConnected = false;
std::atomic<bool> bAC_Stopped{true};
std::atomic<uint32_t> bOtherConsumerPoll{0};
std::atomic<bool> bCapture2File{false};
FILE* fpCapture = nullptr; // guarded by CaptureBufferMutex
CaptureCallback pAudioCaptureCallback = nullptr;
void* pAudioCaptureContext = nullptr;
uint8_t* gContextBuffer = nullptr;

// A data notice may still be on its way from the driver thread while close destroys the event.
std::mutex gEventMutex;

std::mutex gFolderMutex;
std::string gDumpFolder;

NEXUS_AudioCaptureHandle Capture() {
    return static_cast<NEXUS_AudioCaptureHandle>(hAudioCapture);
}

// Holds CaptureBufferMutex for a scope.
class BufferLock {
public:
    BufferLock() { BKNI_AcquireMutex(CaptureBufferMutex); }
    ~BufferLock() { BKNI_ReleaseMutex(CaptureBufferMutex); }
    BufferLock(const BufferLock&) = delete;
    BufferLock& operator=(const BufferLock&) = delete;
};

void PutLe(uint8_t* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The RIFF header with the sizes and rates still 0: they are known once the dump ends.
std::array<uint8_t, kWavHeaderBytes> EmptyWavHeader() {
    std::array<uint8_t, kWavHeaderBytes> h{};
    std::memcpy(&h[0], "RIFF", 4);
    std::memcpy(&h[8], "WAVE", 4);
    std::memcpy(&h[12], "fmt ", 4);
    PutLe(&h[16], 16, 4);
    PutLe(&h[20], 1, 2);  // PCM
    PutLe(&h[22], 2, 2);  // channels
    PutLe(&h[32], 4, 2);  // block align
    PutLe(&h[34], 16, 2); // bits per sample
    std::memcpy(&h[36], "data", 4);
    return h;
}

void PatchWord(FILE* file, long offset, uint32_t value) {
    uint8_t bytes[4];
    PutLe(bytes, value, 4);
    std::fseek(file, offset, SEEK_SET);
    std::fwrite(bytes, 1, sizeof bytes, file);
}

void* capture_task(void*) {
    while (!AudioCaptureTaskShutdown.load()) {
        BKNI_WaitForEvent(gDataEvent, BKNI_INFINITE);
        if (AudioCaptureTaskShutdown.load())
            break;
        BufferLock lock;
        if (bAC_Stopped.load() || !hAudioCapture)
            continue;
        const void* buffer = nullptr;
        size_t size = 0;
        if (NEXUS_Error rc = NEXUS_AudioCapture_GetBuffer(Capture(), &buffer, &size)) {
            std::printf("[AUDIO CAPTURE] NEXUS_AudioCapture_GetBuffer() failed. error code = %d\n", rc);
            continue;
        }
        if (bCapture2File.load() && fpCapture && size > 0 && buffer)
            std::fwrite(buffer, 1, size, fpCapture);
        if (!bAC_Stopped.load() && size > 0)
            if (NEXUS_Error rc = NEXUS_AudioCapture_WriteComplete(Capture(), size))
                std::printf("[AUDIO CAPTURE] NEXUS_AudioCapture_WriteComplete() failed. error code = %d\n",
                            rc);
    }
    return nullptr;
}

AAL_HANDLE capture_gethandle(const char* name) {
    return nxs::Answers(name, "AUDIO_CAPTURE") ? hAudioCapture : nullptr;
}

KEST_RESULT capture_close(AAL_COMPONENT*);

KEST_RESULT capture_open(AAL_COMPONENT*) {
    hAudioCapture = NEXUS_AudioCapture_Open(0, nullptr);
    if (!hAudioCapture)
        return KEST_ERR_UNSUPPORTED;
    gContextBuffer = static_cast<uint8_t*>(std::calloc(1, kContextBufferBytes));
    BKNI_EventHandle event = nullptr;
    const bool haveEvent = BKNI_CreateEvent(&event) == BERR_SUCCESS;
    {
        std::lock_guard<std::mutex> g(gEventMutex);
        gDataEvent = event;
    }
    if (!gContextBuffer || !haveEvent || BKNI_CreateMutex(&CaptureBufferMutex) != BERR_SUCCESS) {
        capture_close(nullptr);
        return KEST_ERR_UNSUPPORTED;
    }
    AudioCaptureTaskShutdown.store(false);
    bAC_Stopped.store(true);
    bOtherConsumerPoll.store(0);
    AudioCaptureTask =
        NoltCore_ThreadCreateNamed("nxs_audio_capture_data_task", capture_task, nullptr, kTaskPriority);
    return KEST_SUCCESS;
}

KEST_RESULT capture_close(AAL_COMPONENT*) {
    // The thread ends on its own at the flag and is joined: it may hold the buffer mutex, so
    // it is never cancelled, and its event and mutex outlive it.
    AudioCaptureTaskShutdown.store(true);
    if (AudioCaptureTask) {
        BKNI_SetEvent(gDataEvent);
        NoltCore_ThreadJoin(AudioCaptureTask);
        AudioCaptureTask = nullptr;
    }
    {
        std::lock_guard<std::mutex> g(gEventMutex);
        if (gDataEvent)
            BKNI_DestroyEvent(gDataEvent);
        gDataEvent = nullptr;
    }
    if (CaptureBufferMutex)
        BKNI_DestroyMutex(CaptureBufferMutex);
    CaptureBufferMutex = nullptr;
    if (fpCapture)
        std::fclose(fpCapture);
    fpCapture = nullptr;
    bCapture2File.store(false);
    if (hAudioCapture) {
        NEXUS_AudioInput_Shutdown(NEXUS_AudioCapture_GetConnector(Capture()));
        NEXUS_AudioCapture_Close(Capture());
    }
    hAudioCapture = nullptr;
    std::free(gContextBuffer);
    gContextBuffer = nullptr;
    bConnected = false;
    bAC_Stopped.store(true);
    return KEST_SUCCESS;
}

KEST_RESULT capture_connect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE sink, void* info) {
    BufferLock lock;
    NEXUS_AudioInput Input = nxs::SourceConnector(hSource, info);
    if (Input && sink)
        if (KEST_RESULT rc =
                AAL_DRIVER_CALL(NEXUS_AudioCapture_AddInput((NEXUS_AudioCaptureHandle)sink, Input)))
            return rc;
    bConnected = true;
    return KEST_SUCCESS;
}

KEST_RESULT capture_disconnect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE sink,
                               void* info) {
    BufferLock lock;
    NEXUS_AudioInput Input = nxs::SourceConnector(hSource, info);
    if (Input && sink)
        if (KEST_RESULT rc =
                AAL_DRIVER_CALL(NEXUS_AudioCapture_RemoveInput((NEXUS_AudioCaptureHandle)sink, Input)))
            return rc;
    bConnected = false;
    return KEST_SUCCESS;
}

KEST_RESULT capture_start(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) {
    if (!bConnected || !bAC_Stopped.load())
        return KEST_SUCCESS;
    BufferLock lock;
    NEXUS_AudioCaptureStartSettings startSettings;
    NEXUS_AudioCapture_GetDefaultStartSettings(&startSettings);
    startSettings.dataCallback.callback = nxs_audio_capture_callback;
    startSettings.dataCallback.context = nullptr;
    if (KEST_RESULT rc = AAL_DRIVER_CALL(
            NEXUS_AudioCapture_Start((NEXUS_AudioCaptureHandle)hAudioCapture, &startSettings)))
        return rc;
    bAC_Stopped.store(false);
    return KEST_SUCCESS;
}

KEST_RESULT capture_stop(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) {
    if (!bConnected || bAC_Stopped.load())
        return KEST_SUCCESS;
    BufferLock lock;
    NEXUS_AudioCapture_Stop(Capture());
    bAC_Stopped.store(true);
    return KEST_SUCCESS;
}

void DumpStart() {
    BufferLock lock;
    if (fpCapture)
        std::fclose(fpCapture);
    fpCapture = std::fopen(nxs_audio_capture_dump_path().c_str(), "wb+");
    if (!fpCapture) {
        std::fprintf(stderr, "!!! cannot open zubrik_capture.wav\n");
        return;
    }
    const auto header = EmptyWavHeader();
    std::fwrite(header.data(), 1, header.size(), fpCapture);
    bCapture2File.store(true);
}

void DumpStop() {
    // The thread writes only under the buffer mutex: once it is ours, no write is under way.
    bCapture2File.store(false);
    BufferLock lock;
    if (!fpCapture)
        return;
    std::fseek(fpCapture, 0, SEEK_END);
    const long length = std::ftell(fpCapture);
    std::printf("%lu bytes written to file\n", static_cast<unsigned long>(length));
    if (length == kWavHeaderBytes)
        std::printf("Warning, empty file detected.  Double-check data source\n");
    if (length >= kWavHeaderBytes) {
        PatchWord(fpCapture, 4, static_cast<uint32_t>(length - 8));
        PatchWord(fpCapture, 24, kDumpSampleRate);
        PatchWord(fpCapture, 28, kDumpByteRate);
        PatchWord(fpCapture, 40, static_cast<uint32_t>(length - kWavHeaderBytes));
    }
    std::fflush(fpCapture);
    std::fclose(fpCapture);
    fpCapture = nullptr;
}

KEST_RESULT capture_action(AAL_COMPONENT* self, AAL_ACTION code, uintptr_t* w) {
    const uint32_t number = nxs::ActionNumber(code);
    if (number > kDumpStop || !hAudioCapture)
        return KEST_SUCCESS;
    NEXUS_AudioCaptureSettings captureSettings;
    NEXUS_AudioCapture_GetSettings(Capture(), &captureSettings);
    switch (number) {
    case kSetFormat:
        captureSettings.format = static_cast<uint32_t>(w[0]);
        break;
    case kSetCallback:
        pAudioCaptureCallback = reinterpret_cast<CaptureCallback>(w[0]);
        pAudioCaptureContext = reinterpret_cast<void*>(w[1]);
        break;
    case kGetBuffer: {
        BufferLock lock;
        if (bAC_Stopped.load()) {
            nxs::Put(w[1], 0);
            return KEST_SUCCESS;
        }
        const void* buffer = nullptr;
        size_t size = 0;
        NEXUS_AudioCapture_GetBuffer(Capture(), &buffer, &size);
        if (auto* out = reinterpret_cast<const void**>(w[0]))
            *out = buffer;
        nxs::Put(w[1], static_cast<int64_t>(size));
        break;
    }
    case kReadComplete: {
        if (bAC_Stopped.load())
            return KEST_SUCCESS;
        BufferLock lock;
        NEXUS_AudioCapture_WriteComplete(Capture(), w[0]);
        break;
    }
    case kSetPoll:
        bOtherConsumerPoll.store(static_cast<uint32_t>(w[0]));
        break;
    case kEnable:
        if (w[0])
            capture_start(self, hAudioCapture, "AUDIO_CAPTURE", nullptr);
        else
            capture_stop(self, hAudioCapture, "AUDIO_CAPTURE", nullptr);
        break;
    case kDumpStart:
        DumpStart();
        if (!bCapture2File.load())
            return KEST_SUCCESS;
        break;
    case kDumpStop:
        DumpStop();
        break;
    default:
        break;
    }
    return AAL_DRIVER_CALL(
        NEXUS_AudioCapture_SetSettings((NEXUS_AudioCaptureHandle)hAudioCapture, &captureSettings));
}

} // namespace

extern "C" void nxs_audio_capture_callback(void*, int) {
    if (bOtherConsumerPoll.load() == 1)
        return;
    std::lock_guard<std::mutex> g(gEventMutex);
    if (gDataEvent)
        BKNI_SetEvent(gDataEvent);
}

void nxs_audio_capture_set_dump_folder(const std::string& folder) {
    std::lock_guard<std::mutex> g(gFolderMutex);
    gDumpFolder = folder;
}

std::string nxs_audio_capture_dump_path() {
    std::lock_guard<std::mutex> g(gFolderMutex);
    return gDumpFolder.empty() ? std::string(kDumpName) : gDumpFolder + "/" + kDumpName;
}

AAL_COMPONENT component_audio_capture = {
    0,
    AAL_COMPONENT_AUDIO_CAPTURE,
    capture_gethandle,
    nxs::NoOp,
    nxs::NoOp,
    capture_open,
    capture_close,
    capture_start,
    capture_stop,
    capture_connect,
    capture_disconnect,
    nxs::NoConfig,
    capture_action,
};
