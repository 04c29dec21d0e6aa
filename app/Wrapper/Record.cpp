// Guide scans and the first free timer id of the schedule database.
#include "app/Wrapper/Wrapper.h"
#include "platform/db/db.h"
#include "platform/hgl/hgl_record.h"

namespace Wrapper {

int32_t Wrapper::StartEPGChannelScan(int32_t tuner, int32_t medium, int32_t firstRf, int32_t lastRf) {
    return HGL_EPG_FullChannelScan(0, firstRf, lastRf, medium, tuner);
}

int32_t Wrapper::StartEPGSingleChannelScan(int32_t tuner, int32_t medium, int32_t rf) {
    return HGL_EPG_SingleChannelScan(0, rf, medium, tuner);
}

int32_t Wrapper::AbortEPGChannelScan() {
    return HGL_EPG_AbortScan(0);
}

int32_t Wrapper::GetFirstAvailableTimerId() {
    int32_t id = 0;
    if (DB_Get_TimerId(&id) != 0)
        return -1;
    OnSetActiveTimerId(id);
    return id;
}

} // namespace Wrapper
