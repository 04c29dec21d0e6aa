// The binding's 3D properties and the 3D lock and continual-viewing timers.
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/SubSystem.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_threed.h"

namespace SkinBin {

int32_t Wrapper::OnGetThreeDDepth() {
    ThreeDDepth = MwGet(0, HGL_3DTV_GetPreferredDepth);
    return ThreeDDepth;
}

void Wrapper::OnSetThreeDDepth(int32_t depth) {
    ThreeDDepth = depth;
    HGL_3DTV_SetPreferredDepth(depth);
}

void Wrapper::OnSetThreeD_EnableTimer(int32_t value) {
    KeySet("ThreeD_EnableTimer", ThreeD_EnableTimer, value);
    // Only a positive count is a running lock timer.
    if (Remain3DTime > 0) {
        const int32_t configured = GetApplicationTimer(APPTIMER_ID_3D);
        if (Remain3DTime < configured)
            Accumulated3DTime += configured - Remain3DTime;
        Start3DLockTimer();
    }
    if (value == 0)
        Accumulated3DTime = 0;
}

void Wrapper::OnSetRemain3DTime(int32_t value) {
    JqTrace("%s%i", u"Remain 3D Time", value);
    Remain3DTime = value;
    if (value != 0)
        return;
    Accumulated3DTime += GetApplicationTimer(APPTIMER_ID_3D);
    if (Setup3D.Is3DDisplay())
        Ask3DLockConfirmation();
}

void Wrapper::Ask3DLockConfirmation() {
    auto* param = JqNew<UserRefInt>();
    param->Value = 4;
    param->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
    auto* state = SubSystem::NewState(&NonMenuSystem::ConfirmMultiOptionDialog::JqClass, param);
    auto* m = JqNew<Structures::Message>();
    m->MessageId = Constants::MSG_CHANGE_STATE;
    m->MessageData = state;
    // Only the overlays take it: a state handed to every screen would be opened twice.
    m->TargetClass = &NonMenuSystem::NonMenuSystem::JqClass;
    // A media player on screen takes the question at once; otherwise it waits in the event
    // agent until a screen can show it.
    WidgetManager::WidgetManager* widgets = MainApp::TheWidgetManager();
    bool player = false;
    for (int32_t id : {WinIDs::WIN_ID_MoviePlayer, WinIDs::WIN_ID_MoviePlayerDMR,
                       WinIDs::WIN_ID_PhotoSingleView, WinIDs::WIN_ID_PhotoSingleViewDMR})
        player = player || (widgets && widgets->FindForm(id));
    if (player) {
        MainApp::TheMessageAgent()->Dispatch(m, &NonMenuSystem::NonMenuSystem::JqClass);
        return;
    }
    Agent::EventAgent* agent = MainApp::TheEventAgent();
    if (!agent)
        return;
    auto* e = JqNew<Events::USER_EVENT_CACHED_MESSAGE>();
    e->Message = m;
    agent->InsertEvent(e);
    JqSignal(JqSlot<&Agent::EventAgent::ProcessEvents>(agent), this);
}

void Wrapper::OnSetRemain3DContinualTime(int32_t value) {
    JqTrace("%s%i", u"Remain 3D Continual Time", value);
    Remain3DContinualTime = value;
    // Without 3D on screen for the whole window the viewing counts start again.
    if (value == 0 && !Setup3D.Is3DDisplay())
        Clear3DLockTimer();
}

void Wrapper::Start3DContinualTimer() {
    if (OnGetThreeD_EnableTimer() == 0)
        return;
    JqTrace("%s%i", u"Set 3D continual timer", k3DContinualMinutes);
    SetApplicationTimer(
        APPTIMER_ID_CONTINUAL_3D, k3DContinualMinutes,
        JqRef<&Wrapper::OnGetRemain3DContinualTime, &Wrapper::OnSetRemain3DContinualTime>(this));
}

void Wrapper::Stop3DContinualTimer() {
    JqTrace("%s", u"Stop 3D continual timer");
    SetApplicationTimer(
        APPTIMER_ID_CONTINUAL_3D, 0,
        JqRef<&Wrapper::OnGetRemain3DContinualTime, &Wrapper::OnSetRemain3DContinualTime>(this));
}

} // namespace SkinBin
