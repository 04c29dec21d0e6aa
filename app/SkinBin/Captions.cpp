// The product's caption choices: the CC key's number over service type and number, and the
// current caption service.
#include "app/SkinBin/Wrapper.h"
#include "platform/hgl/hgl.h"
#include "platform/hgl/hgl_locks.h"

namespace SkinBin {

namespace {

// Code below compares with one of these two values, so a state that is neither counts as not
// hidden and also as not yet shown.
constexpr int32_t kShown = 1;
constexpr int32_t kHidden = 2;

} // namespace

// The middleware counts services from 1, the application from 0. A failed read returns the new
// object as constructed, so callers get an object either way.
ClosedCaptionService* Wrapper::GetCaptionService() {
    auto* service = JqNew<ClosedCaptionService>();
    HGL_CAPTION_SERVICE s{};
    if (HGL_GetCurrentCaptionService(CurrentWindow, &s) == 0) {
        service->Type = s.type;
        service->Number = s.number - 1;
    }
    return service;
}

int32_t Wrapper::SetCaptionService(const ClosedCaptionService* service) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    if (!service)
        return HGL_ERROR;
    // The caption state is saved before the switch and recovered after it; the recovery supplies
    // the result.
    BackupCCState();
    HGL_SetCaptionService(CurrentWindow, service->Type, service->Number + 1);
    return RecoverCCState();
}

int32_t Wrapper::OnGetCCKey() {
    CCKey = GetCCState() == kHidden ? 0 : GetBasicCaptionService() + 1;
    return CCKey;
}

void Wrapper::OnSetCCKey(int32_t key) {
    CCKey = key;
    if (key == 0) {
        SetCCState(kHidden);
    } else if (key > 0) {
        // The service is chosen before captions appear. A negative key changes just the field.
        SetBasicCaptionService(key - 1);
        if (GetCCState() != kShown)
            SetCCState(kShown);
    }
}

int32_t Wrapper::OnGetCCKeyDigital() {
    if (GetCCState() == kHidden) {
        CCKeyDigital = 0;
    } else {
        const ClosedCaptionService* s = GetCaptionService();
        // Type 0 fills keys 1 to 4 and type 1 starts at 5; another type keeps the previous key.
        if (s->Type == 0)
            CCKeyDigital = s->Number + 1;
        else if (s->Type == 1)
            CCKeyDigital = s->Number + 5;
    }
    return CCKeyDigital;
}

void Wrapper::OnSetCCKeyDigital(int32_t key) {
    CCKeyDigital = key;
    if (key == 0) {
        SetCCState(kHidden);
    } else if (key > 0) {
        auto* s = JqNew<ClosedCaptionService>();
        s->Type = key <= 4 ? 0 : 1;
        // Key 7 becomes type 1, number 2, which the middleware receives as 3.
        s->Number = key <= 4 ? key - 1 : key - 5;
        SetCaptionService(s);
        if (GetCCState() != kShown)
            SetCCState(kShown);
    }
}

} // namespace SkinBin
