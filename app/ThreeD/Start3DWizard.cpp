/*
 * Chooses the next 3D dialog from the class of the form that was open before. Initialize calls
 * CheckNextState, which turns that class into an entry step and walks upward until a step decides.
 * The choice is stored as the next state, and the posted EnterNextState closes this form and then
 * opens it. When a format is already selected, step 4 keeps the form for another pass through
 * PostCheckState.
 */
#include "app/ThreeD/Start3DWizard.h"

#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/ThreeD/Dialogs.h"

using ThreeD_Start3DWizard = ThreeD::Start3DWizard;
JQ_CLASS_TABLE(ThreeD_Start3DWizard, "ThreeD::Start3DWizard")

namespace ThreeD {

namespace {

// The first 3D start shows the information dialog whatever its setting says.
constexpr const char* kFirstStartKey = "ThreeD_First";

// The step a form hands back to, by its class; 0 for a class that continues nothing.
int32_t EntryStep(const XClass* prev) {
    // The numbers are the case labels in CheckNextState. Each lies past the step that opened the
    // dialog, so an answered question is not asked again: step 3 opens EnterPinDialog, which
    // returns at 4.
    if (prev == &SelectMode_Flag::JqClass || prev == &SelectMode_Button::JqClass)
        return 1;
    if (prev == &NonMenuSystem::DirectMessageBar::JqClass)
        return 2;
    if (prev == &ImportantInfoDialog::JqClass)
        return 3;
    if (prev == &NonMenuSystem::EnterPinDialog::JqClass)
        return 4;
    if (prev == &SelectFormat::JqClass)
        return 5;
    if (prev == &StartMessage::JqClass)
        return 6;
    return 0;
}

void Announce3DStarted() {
    MainApp::TheMessageAgent()->Send(Constants::MSG_3D_STARTED, nullptr, nullptr, 1);
}

} // namespace

Start3DWizard::Start3DWizard(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Background()->OnSetColor(XColor{});
}

void Start3DWizard::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    CheckNextState();
}

void Start3DWizard::PostCheckState(XObject*) {
    // The state is applied before the steps go on, because step 5 asks Is3DDisplay.
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->Setup3D.ApplyState(this);
    CheckNextState();
}

void Start3DWizard::CheckNextState() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const XClass* prev = OnGetPrevState();
    const XClass* next = nullptr;
    // Without a wrapper the step is 0 and the loop is skipped, so w and s are not dereferenced
    // there while null.
    int32_t step = w ? EntryStep(prev) : 0;
    SkinBin::Setup3D* s = w ? &w->Setup3D : nullptr;
    // Each step either decides (next stays as set, possibly none) or falls through to the next.
    bool decided = false;
    while (step != 0 && !decided) {
        switch (step) {
        case 1:
            if (!SkinBin::Setup3D::IsFormatSupported(s->Input)) {
                s->Display = SkinBin::Setup3D_State_Unsupported;
                NextStateParam = 9;
                next = &NonMenuSystem::DirectMessageBar::JqClass;
                decided = true;
            }
            break;
        case 2: {
            PersistentData::PersistentData* store = MainApp::ThePersistentData();
            const XString firstKey = JqNewStringAnsi(kFirstStartKey);
            // Time still remaining skips the information, PIN and start message steps. A choice
            // made in SelectMode_Flag also skips the format question, even with no format
            // selected.
            if (w->OnGetRemain3DTime() > 0) {
                if (prev != &SelectMode_Flag::JqClass && !s->IsFormatSelected()) {
                    next = &SelectFormat::JqClass;
                } else {
                    JqIdleSignal(JqSlot<&SkinBin::Setup3D::ApplyState>(s));
                    Announce3DStarted();
                    ClearAll(this);
                    next = &DisplayMode::JqClass;
                }
                decided = true;
            } else if (w->OnGetThreeD_DisplayInfo() == 1 ||
                       (store && JqGetStringLength(store->GetString(firstKey)) > 0)) {
                // Removing the key makes the forced showing happen once; later only the setting
                // value 1 brings the dialog up.
                if (store)
                    store->RemoveString(firstKey);
                next = &ImportantInfoDialog::JqClass;
                decided = true;
            }
            break;
        }
        case 3:
            if (w->OnGetRemain3DTime() <= 0 && w->OnGetThreeD_EnableTimer() != 0 &&
                w->OnGetRemain3DContinualTime() > 0) {
                // Asked once per continual-viewing window.
                w->OnSetRemain3DContinualTime(-1);
                NextStateParam = 4;
                next = &NonMenuSystem::ConfirmMultiOptionDialog::JqClass;
                decided = true;
            } else if (w->OnGetThreeDLock() == 1) {
                NextStateParam = 11;
                next = &NonMenuSystem::EnterPinDialog::JqClass;
                decided = true;
            }
            break;
        case 4:
            if (w->OnGetThreeD_EnableTimer() != 0)
                w->Start3DLockTimer();
            if (s->IsFormatSelected()) {
                // Stays, invisible, for one pass: the state is applied, then the format step follows.
                OnSetPrevState(&SelectFormat::JqClass);
                // The early return leaves EnterNextState unposted, so the form stays open. With
                // the previous state now SelectFormat, the next pass enters at step 5.
                JqIdleSignal(JqSlot<&Start3DWizard::PostCheckState>(this));
                return;
            }
            next = &SelectFormat::JqClass;
            decided = true;
            break;
        case 5:
            if (s->Is3DDisplay())
                Announce3DStarted();
            if (w->OnGetThreeDStartMessage() == 1) {
                next = &StartMessage::JqClass;
            } else {
                ClearAll(this);
                next = &DisplayMode::JqClass;
            }
            decided = true;
            break;
        case 6:
            // No next form is set here, so EnterNextState only closes the wizard.
            ClearAll(this);
            decided = true;
            break;
        default:
            decided = true;
            break;
        }
        ++step;
    }
    OnSetNextState(next);
    // Posted because CheckNextState can run inside Initialize, which should return before the form
    // is closed.
    JqPostSignal(JqSlot<&Start3DWizard::EnterNextState>(this));
}

void Start3DWizard::EnterNextState(XObject*) {
    Close();
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (!OnGetNextState() || !n)
        return;
    // The parameter travels in Value; an unsupported input, for example, opens DirectMessageBar
    // with 9.
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Value = NextStateParam;
    p->OpenMode = Constants::MSG_FROM_NONMENUSYSTEM;
    n->ChangeState(SubSystem::NewState(OnGetNextState(), p));
}

} // namespace ThreeD
