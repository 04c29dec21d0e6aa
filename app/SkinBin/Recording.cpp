// Recording, time-shift, the usb disk and its files.
#include "app/SkinBin/Wrapper.h"
#include "platform/hgl/hgl_record.h"

#include <cstring>

namespace SkinBin {

// Network is a member object and goes by address, the others are pointers. Marking a list is
// enough for its records, as the list's own Mark passes over them.
void Wrapper::MarkRecord() {
    JqMarkObject(&Network);
    JqMarkObject(IfConfig);
    JqMarkObject(ScheduledRecordList);
    JqMarkObject(RecordedShowsList);
    JqMarkObject(EPGProgramList);
}

int32_t Wrapper::StartRecord(int32_t tuner, const Structures::VirtualChannel* channel) {
    if (!channel)
        return HGL_ERROR;
    return HGL_RECORDING_START(tuner, channel->Major, channel->Minor, 0);
}

// The schedule's status is set before the recording is stopped. Only the result of the stop itself
// is returned; those of the first two calls are dropped.
int32_t Wrapper::StopRecord(int32_t tuner) {
    JqPrint("Stop the recording of tuner %d\n", int(tuner));
    HGL_Update_Scheduled_Show_Status(tuner, Constants::HGL_RECORD_STATUS_STOP);
    HGL_CheckIn_TimerId(tuner);
    return HGL_RECORDING_STOP(tuner);
}

int32_t Wrapper::SetSourceRecord(int32_t value) {
    return hgl_setsource_record(0, value);
}

int32_t Wrapper::CancelTimerRecord(int32_t id) {
    return HGL_CancelTimerRecord(id);
}

// The middleware takes once before tuner, the reverse of this method. Both are plain integers, so
// the compiler would not notice a swap.
int32_t Wrapper::SetTimerRecordValid(int32_t tuner, int32_t once, int32_t timerId, int32_t startEarly) {
    return HGL_Set_Timer_Record_Valid(once, tuner, timerId, startEarly);
}

int32_t Wrapper::StartTimeshift() {
    return HGL_TIMESHIFT_START();
}

int32_t Wrapper::StopTimeshift() {
    return HGL_TIMESHIFT_STOP();
}

// The key is a position in the table, so the order of the codes is part of the interface: key 2
// sends 110. A key outside 0 to 7 still makes the call, with code 0.
int32_t Wrapper::TimeshiftKeyProc(int32_t key) {
    static constexpr int32_t kCodes[] = {102, 104, 110, 109, 108, 107, 114, 115};
    const bool known = key >= 0 && key < int32_t(std::size(kCodes));
    return Timeshift_KeyProc(known ? kCodes[key] : 0);
}

int32_t Wrapper::GetCurrentTunerId() {
    return CurrentTuner();
}

int32_t Wrapper::GetLiveTVState(int32_t tuner) {
    return MwGet(Constants::HGL_TV_STATE_LIVE_TV, HGL_Get_TV_State, tuner);
}

// Null when the status check fails, so callers must test the result.
TimeshiftStatus* Wrapper::GetTimeshiftStatus() {
    HGL_TIMESHIFT_STATUS s{};
    if (HGL_TimeShifting_Status_Check(GetCurrentTunerId(), &s) != 0)
        return nullptr;
    auto* r = JqNew<TimeshiftStatus>();
    r->Flags[0] = s.flags[0];
    r->Flags[1] = s.flags[1];
    // The size is that of the six target values; the middleware's array has to keep the same
    // element type and order.
    std::memcpy(r->Values, s.values, sizeof r->Values);
    return r;
}

int32_t Wrapper::RecordAll(int32_t tuner) {
    return MwGet(0, HGL_Get_Record_All, tuner) != 0 ? 1 : 0;
}

// Reading also refreshes the stored field from the middleware, reduced to 0 or 1. A failed read
// gives 0. Tuner 1 has index 0 in the middleware, tuner 2 index 1.
int32_t Wrapper::OnGetTuner1RecordAll() {
    return Tuner1RecordAll = RecordAll(0);
}

// The field takes the value as given; the next read replaces it with the middleware's 0 or 1.
void Wrapper::OnSetTuner1RecordAll(int32_t value) {
    Tuner1RecordAll = value;
    HGL_Set_Record_All(0, value);
}

int32_t Wrapper::OnGetTuner2RecordAll() {
    return Tuner2RecordAll = RecordAll(1);
}

void Wrapper::OnSetTuner2RecordAll(int32_t value) {
    Tuner2RecordAll = value;
    HGL_Set_Record_All(1, value);
}

int32_t Wrapper::OnGetTimeshiftDuration() {
    return TimeshiftDuration = MwGet<uint8_t>(0, HGL_Get_Timeshift_Interval);
}

// The middleware takes one byte, so the usable range is 0 to 255.
void Wrapper::OnSetTimeshiftDuration(int32_t value) {
    TimeshiftDuration = value;
    HGL_Set_Timeshift_Interval(uint8_t(value & 255));
}

int32_t Wrapper::IsUSBDiskMounted() {
    return MwGet(0, HGL_Get_USB_MountPoint);
}

// The result is never null. A failed query and an unmounted disk look the same: Mounted 0, both
// texts "---" and both sizes 0.
USBDiskStatus* Wrapper::GetUSBDiskStatus() {
    auto* r = JqNew<USBDiskStatus>();
    r->MountPoint = JqNewStringAnsi("---");
    r->FileSystem = JqNewStringAnsi("---");
    int32_t mounted = 0;
    char mountPoint[HGL_USB_TEXT_SIZE] = {};
    char fileSystem[HGL_USB_TEXT_SIZE] = {};
    if (HGL_Get_USB_MountPoint_File(&mounted, mountPoint, fileSystem) != 0)
        return r;
    r->Mounted = mounted ? 1 : 0;
    if (!mounted)
        return r;
    r->MountPoint = ::Wrapper::FieldText(mountPoint, sizeof mountPoint);
    r->FileSystem = ::Wrapper::FieldText(fileSystem, sizeof fileSystem);
    // The interface field may lack its zero: the space query gets a terminated copy.
    char path[HGL_USB_TEXT_SIZE + 1] = {};
    std::memcpy(path, mountPoint, strnlen(mountPoint, sizeof mountPoint));
    uint32_t totalKiB = 0, freeKiB = 0;
    // If the space query fails, the disk is still reported as mounted, with both sizes 0.
    if (HGL_CheckUSB_Space(path, &totalKiB, &freeKiB) == 0) {
        // Whole MiB, rounded down: 1500000 KiB gives 1464. The largest 32-bit KiB count divided by
        // 1024 still fits the signed field.
        r->TotalMiB = int32_t(totalKiB / 1024);
        r->FreeMiB = int32_t(freeKiB / 1024);
    }
    return r;
}

int32_t Wrapper::USBDiskFormat() {
    return HGL_USB_Format_Start();
}

int32_t Wrapper::USBSpeedCheck() {
    return HGL_USB_Test();
}

int32_t Wrapper::AbortUSBSpeedCheck() {
    return HGL_USB_Test_Abort();
}

namespace {

// The path as the middleware takes it: without a "file://" scheme, 8-bit, zero-filled. False
// for an empty path and for one the buffer cannot hold: a cut path could name another file.
bool DiskPath(XString path, char (&buffer)[HGL_PATH_SIZE]) {
    // Cleared before any return, and also the source of the terminator, since the copy at the end
    // brings none.
    std::memset(buffer, 0, sizeof buffer);
    if (JqGetStringLength(path) == 0)
        return false;
    XString scheme = JqNewStringAnsi("file://");
    // Only a leading scheme goes: cutting seven characters off any other path names another file.
    if (JqStringFind(path, scheme, 0) == 0)
        path = JqStringRemove(path, 0, JqGetStringLength(scheme));
    const std::string bytes = JqStringToUtf8(path);
    if (bytes.empty() || bytes.size() >= HGL_PATH_SIZE)
        return false;
    std::memcpy(buffer, bytes.data(), bytes.size());
    return true;
}

} // namespace

// A refused path gives -1 without a call to the middleware; otherwise the result is the
// middleware's own.
int32_t Wrapper::DeleteFile(XString path) {
    char buffer[HGL_PATH_SIZE];
    if (!DiskPath(path, buffer))
        return -1;
    return HGL_Delete_File(buffer);
}

// Packs the size into 32 bits, with the top two bits telling the unit: none for bytes, bit 30 for
// KiB, bit 31 for MiB. Callers must test for -1 before they look at the bits, as -1 has both set.
int32_t Wrapper::GetFileSize(XString path) {
    char buffer[HGL_PATH_SIZE];
    if (!DiskPath(path, buffer))
        return -1;
    int64_t size = 0;
    // Any failure is reported as such, never as a size made from the error code.
    if (HGL_Get_File_Size(buffer, &size) != 0)
        return -1;
    const uint32_t low = uint32_t(uint64_t(size));
    const int32_t high = int32_t(uint64_t(size) >> 32);
    // A negative size goes back as its low half, so -2 stays -2.
    if (high < 0)
        return int32_t(low);
    if (high == 0 && low <= 0xFFFFFu)
        return int32_t(low);
    // Below 1 GiB, in KiB rounded down. 5 MiB is 5120 KiB and gives 0x40001400; the count needs at
    // most 20 bits and cannot reach the unit bit.
    if (high == 0 && low <= 0x3FFFFFFFu)
        return int32_t((low >> 10) | 0x40000000u);
    // In MiB, joined from both halves: the high half counts 4096 MiB each. For 5 GiB, high is 1
    // and low is 0x40000000, so 4096 + 1024 = 5120 and the result is 0x80001400.
    return int32_t(((uint32_t(high) << 12) | (low >> 20)) | 0x80000000u);
}

} // namespace SkinBin
