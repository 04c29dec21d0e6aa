// Captions and parental controls of the binding: render state, caption services and styles,
// rating blocks, the parental lock state and mask, channel, source and front-panel locks.
#include "app/Wrapper/Wrapper.h"
#include "platform/hgl/hgl_locks.h"
#include "platform/hgl/hgl_world.h"

#include <cstring>

namespace Wrapper {

// ---- Captions

int32_t Wrapper::SetCCState(int32_t state) {
    JqTrace("%s%i", u"Set Closed Caption render state", state);
    return HGL_SetCaptionRenderState(CurrentWindow, state);
}

int32_t Wrapper::GetCCState() {
    return MwGet(0, HGL_GetCaptionRenderState, CurrentWindow);
}

int32_t Wrapper::BackupCCState() {
    // When the state cannot be read the earlier backup stays.
    int32_t state = 0;
    if (HGL_GetCaptionRenderState(CurrentWindow, &state) == 0)
        CCStateBackup = state;
    SetCCState(0);
    return state;
}

int32_t Wrapper::RecoverCCState() {
    return SetCCState(CCStateBackup);
}

int32_t Wrapper::SetCaptionDecodeMode(int32_t mode) {
    return MwSet(u"Set Closed Captions decode mode", mode, HGL_SetCaptionDecodeMode);
}

int32_t Wrapper::GetCaptionDecodeMode() {
    return MwGet(1, HGL_GetCaptionDecodeMode);
}

namespace {

// A preferred-service change with the render state kept around it.
template <class F> int32_t ChangeService(Wrapper& w, const char16_t* label, int32_t service, F call) {
    if (uint8_t lock = w.GetOSDLock())
        return lock;
    JqTrace("%s%i", label, service);
    w.BackupCCState();
    call(service + 1);
    return w.RecoverCCState();
}

// The middleware's 1-based answer counted from 0, or the default.
template <class F> int32_t ServiceFromMw(int32_t def, F call) {
    int32_t n = 0;
    return call(&n) == 0 ? n - 1 : def;
}

} // namespace

int32_t Wrapper::SetPreferBasicCaptionService(int32_t service) {
    return ChangeService(*this, u"Set basic cc num", service, HGL_SetPreferredBasicCaptionService);
}

int32_t Wrapper::GetPreferBasicCaptionService() {
    return ServiceFromMw(2, HGL_GetPreferredBasicCaptionService);
}

int32_t Wrapper::SetPreferAdvanceCaptionService(int32_t service) {
    return ChangeService(*this, u"Set advanced cc num", service, HGL_SetPreferredAdvancedCaptionService);
}

int32_t Wrapper::GetPreferAdvanceCaptionService() {
    return ServiceFromMw(0, HGL_GetPreferredAdvancedCaptionService);
}

int32_t Wrapper::SetAdvanceCaptionProperty(int32_t index, int32_t value) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    return HGL_SetAdvancedCaptionProperty(index, value);
}

int32_t Wrapper::GetAdvanceCaptionProperty(int32_t index) {
    return MwGet(1, HGL_GetAdvancedCaptionProperty, index);
}

int32_t Wrapper::SetBasicCaptionProperty(int32_t property, int32_t value) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    JqTrace("%s%i%i", u"Set Basic Captions Propety", property, value);
    return HGL_SetBasicCaptionProperty(property, value);
}

int32_t Wrapper::GetBasicCaptionProperty(int32_t property) {
    return MwGet(0, HGL_GetBasicCaptionProperty, property);
}

Structures::CaptionServiceInfo* Wrapper::GetCaptionServiceInfo(uint8_t advanced, int32_t index) {
    HGL_CAPTION_SERVICE_REQUEST request{};
    request.advanced = advanced ? 1 : 0;
    request.number = index + 1;
    HGL_CAPTION_SERVICE_INFO info{};
    if (HGL_GetCaptionServiceInfo(CurrentWindow, &request, &info) != 0) {
        JqTrace("%s%i%i%s", u"Get captions service info", advanced, index, u"failed");
        return nullptr;
    }
    auto* r = JqNew<Structures::CaptionServiceInfo>();
    r->Language = FieldText(info.language, sizeof info.language);
    r->EasyReader = info.easyReader;
    r->NextFlag = info.wideAspect;
    JqTrace("%s%s%i%i", u"Get captions service info", r->Language.Get(), info.easyReader, info.wideAspect);
    return r;
}

int32_t Wrapper::ShowSampleCCText(bool show, XString text, int32_t x, int32_t y) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    JqTrace("%s%b", u"Show CC Sample Text", show);
    char buffer[HGL_SAMPLE_CAPTION_SIZE] = {};
    if (text)
        JqStringToAnsi(text, buffer, sizeof buffer, '?');
    // The length of what the buffer holds, so the middleware never reads past it.
    const auto length = int32_t(strnlen(buffer, sizeof buffer - 1));
    return HGL_ShowAdvancedSampleCaptionText(show ? 1 : 0, buffer, length, x, y);
}

int32_t Wrapper::ResetAdvanceCaptionProperty() {
    if (uint8_t lock = GetOSDLock())
        return lock;
    JqTrace("%s", u"Reset Advance Captions Propety");
    constexpr int32_t kBlack = int32_t(0xFF000000u);
    OnSetCC708_FontColor(kBlack);
    OnSetCC708_FontOpacity(4);
    OnSetCC708_BgColor(kBlack);
    OnSetCC708_BgOpacity(4);
    OnSetCC708_FontSize(3);
    OnSetCC708_FontStyle(7);
    OnSetCC708_EdgeColor(kBlack);
    OnSetCC708_EdgeType(6);
    OnSetCC708_WinColor(kBlack);
    OnSetCC708_WinOpacity(4);
    OnSetCC708_WinJustification(4);
    return 0;
}

void Wrapper::ResetClosedCaption() {
    JqTrace("%s", u"The CC settings are reset");
    ResetAdvanceCaptionProperty();
    // The main window always, whatever window the binding works on.
    if (HGL_SetCaptionRenderState(0, 2) != 0)
        JqPrint("Failed to reset RenderState to default\n");
    if (HGL_SetPreferredBasicCaptionService(1) != 0)
        JqPrint("Failed to reset PreferredBasic to default\n");
    if (HGL_SetPreferredAdvancedCaptionService(1) != 0)
        JqPrint("Failed to reset PreferredAdvanced to default\n");
    if (HGL_SetCaptionDecodeMode(2) != 0)
        JqPrint("Failed to reset DecodeMode to default\n");
}

// ---- Rating blocks

namespace {

// A blocked flag of the middleware, 0 (not blocked) when the call fails.
constexpr uint8_t kNotBlocked = 0;

// A two-key rating block (a rating and its content or dimension): refused under the OSD lock,
// else traced and passed on.
template <class F>
int32_t SetBlock(Wrapper& w, const char16_t* label, int32_t rating, const char16_t* word, int32_t detail,
                 const char16_t* to, bool block, bool graduation, F call) {
    if (uint8_t lock = w.GetOSDLock())
        return lock;
    JqTrace("%s%u%s%u%s%b%s%b", label, rating, word, detail, to, block, u"Graduation", graduation);
    return call(rating, detail, block, graduation);
}

} // namespace

int32_t Wrapper::SetUsAgeRating(int32_t level, int32_t content, bool block, bool graduation) {
    return SetBlock(*this, u"Set USA TV Age Rating", level, u"Content", content, u"to", block, graduation,
                    HGL_SetUsAgeRating);
}

int32_t Wrapper::GetUsAgeRating(int32_t level, int32_t content) {
    return MwGet(kNotBlocked, HGL_GetUsAgeRating, level, content);
}

int32_t Wrapper::SetUsChildRating(int32_t rating, int32_t content, bool block, bool graduation) {
    return SetBlock(*this, u"Set USA TV Child Rating", rating, u"Content", content, u"to", block, graduation,
                    HGL_SetUsChildRating);
}

int32_t Wrapper::GetUsChildRating(int32_t rating, int32_t content) {
    return MwGet(kNotBlocked, HGL_GetUsChildRating, rating, content);
}

int32_t Wrapper::SetUsMovieRating(int32_t rating, bool block, bool graduation) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    JqTrace("%s%u%s%b%s%b", u"Set USA Movie Rating ", rating, u"to ", block, u"Graduation", graduation);
    return HGL_SetUsMovieRating(rating, block, graduation);
}

int32_t Wrapper::GetUsMovieRating(int32_t rating) {
    return MwGet(kNotBlocked, HGL_GetUsMovieRating, rating);
}

int32_t Wrapper::SetCanadaLevel(int32_t system, int32_t level, bool block, bool graduation) {
    return SetBlock(*this, u"Set Canada Rating", system, u"Level ", level, u"to ", block, graduation,
                    HGL_SetCanadaLevel);
}

int32_t Wrapper::GetCanadaLevel(int32_t system, int32_t level) {
    return MwGet(kNotBlocked, HGL_GetCanadaLevel, system, level);
}

int32_t Wrapper::SetUnratedContent(bool block) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    JqTrace("%s%b", u"Set Unrated Content ", block);
    return HGL_SetUnratedContent(block ? 1 : 0);
}

int32_t Wrapper::GetUnratedContent() {
    return MwGet(kNotBlocked, HGL_GetUnratedContent);
}

int32_t Wrapper::OnGetBlockUnratedContent() {
    BlockUnratedContent = GetUnratedContent() ? 1 : 0;
    return BlockUnratedContent;
}

void Wrapper::OnSetBlockUnratedContent(int32_t value) {
    BlockUnratedContent = value;
    SetUnratedContent(value != 0);
}

// ---- Parental lock state and locks

int32_t Wrapper::SetParentalLocksState(int32_t state) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    JqTrace("%s%i", u"Set Parental Lock State ", state);
    // Only 0, 1 and 2 are states of the middleware.
    if (state < 0 || state >= 3)
        return 0;
    return HGL_SetParentalLocksState(state);
}

int32_t Wrapper::GetParentalLocksState() {
    return MwGet(0, HGL_GetParentalLocksState);
}

int32_t Wrapper::SetParentalLocksMask(int32_t mask) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    return HGL_SetParentalLocksMask(uint8_t(mask & 255));
}

int32_t Wrapper::GetParentalLocksMask() {
    return MwGet(uint8_t(0), HGL_GetParentalLocksMask);
}

int32_t Wrapper::SetChannelLock(const Structures::VirtualChannel* channel, bool lock) {
    if (uint8_t osd = GetOSDLock())
        return osd;
    if (!channel)
        return HGL_ERROR;
    return HGL_SetChannelLock(channel->Major, channel->Minor, lock ? 1 : 0);
}

int32_t Wrapper::GetChannelLock(const Structures::VirtualChannel* channel) {
    if (!channel)
        return 0;
    return MwGet(0, HGL_GetChannelLock, channel->Major, channel->Minor);
}

int32_t Wrapper::SetSourceLock(int32_t source, bool lock) {
    if (uint8_t osd = GetOSDLock())
        return osd;
    return HGL_SetSourceLock(source, lock ? 1 : 0);
}

int32_t Wrapper::GetSourceLock(int32_t source) {
    return MwGet(0, HGL_GetSourceLock, source);
}

int32_t Wrapper::OnGetPanelLock() {
    PanelLock = MwGet(kNotBlocked, HGL_GetFrontPanelLockState) ? 1 : 0;
    return PanelLock;
}

void Wrapper::OnSetPanelLock(int32_t value) {
    PanelLock = value;
    HGL_SetFrontPanelLockState(value != 0 ? 1 : 0);
}

void Wrapper::SetPreferRatingLanguage(int32_t language) {
    if (language == 1) {
        HGL_SetPreferredRatingLanguage("spa");
        HGL_SetPreferredRatingLanguage("fre");
    } else if (language == 2) {
        HGL_SetPreferredRatingLanguage("fre");
    }
    HGL_SetPreferredRatingLanguage("eng");
}

int Wrapper::UnlockChannels(int32_t include, bool print) {
    HGL_VIRTUAL_CHANNEL at{-1, -1};
    int rc;
    while ((rc = HGL_GetNextChannel(-1, -1, 0, at.major, at.minor, &at, include, 0, 0)) == 0) {
        int32_t locked = 0;
        // A channel whose lock cannot be read is left as it is.
        if (HGL_GetChannelLock(at.major, at.minor, &locked) != 0 || !locked)
            continue;
        if (print)
            JqPrint("Unlock Channel %d.%d\n", int(at.major), int(at.minor));
        HGL_SetChannelLock(at.major, at.minor, 0);
    }
    return rc;
}

void Wrapper::ResetLock() {
    JqTrace("%s", u"The lock settings are reset");
    for (int32_t level = 0; level <= 6; ++level)
        HGL_SetCanadaLevel(kCanadaEnglish, level, 0, 1);
    for (int32_t level = 0; level <= 5; ++level)
        HGL_SetCanadaLevel(kCanadaFrench, level, 0, 1);
    // The walk ends at the end of the list or at its first failure; the other locks are reset
    // either way.
    UnlockChannels(0, false);
    HGL_SetUnratedContent(0);
    HGL_SetFrontPanelLockState(0);
    HGL_SetParentalLocksState(2);
}

} // namespace Wrapper
