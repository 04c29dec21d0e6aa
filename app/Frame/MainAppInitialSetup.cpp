/*
 * Drives first-time setup as a chain of pages: a stored step picks the first one, and the signals
 * a page raises come back here to open the next or the previous one. ChangeState opens pages and
 * widgets alike, connects a page to the step methods and records the step it reports. Only step 9,
 * setup finished, is written to storage. The owner learns of the end through OnCompleteSetup_, and
 * it has to parent this object before Initialize, which opens a page at once.
 */
#include "app/InitialSetup/ScanPages.h"
#include "app/Frame/MainApp.h"
#include "app/Storage/PersistentData.h"

JQ_CLASS_TABLE(MainApp::InitialSetup, "MainApp::InitialSetup")

namespace MainApp {

namespace {
constexpr int32_t kHelpBarWinId = 0x2000007;
XString SetupStepKey() {
    return JqNewStringAnsi("SetupStep");
}
// Centred on the 960 x 540 screen.
XRect Centred(XRect r) {
    const int32_t w = JqGetRectW(r), h = JqGetRectH(r);
    // A 400 x 200 rectangle gets the origin (280, 170); one wider than 960 gets a negative X.
    return JqSetRectOrigin(r, JqNewPoint((960 - w) / 2, (540 - h) / 2));
}
} // namespace

InitialSetup::InitialSetup(XObject* owner, intptr_t arg) : SubSystemClass(owner, arg) {
    steps_[0] = &::InitialSetup::LanguageDialog::JqClass;
    steps_[1] = &::InitialSetup::TimeZoneDialog::JqClass;
    steps_[2] = &::InitialSetup::DaylightSavingDialog::JqClass;
    steps_[3] = &::InitialSetup::TunerSelectDialog::JqClass;
}

void InitialSetup::Mark() {
    JqMarkSlot(OnCompleteSetup_);
    SubSystemClass::Mark();
}

void InitialSetup::Initialize(Primitives::KeyRoutingParameter* param) {
    SubSystemClass::Initialize(param);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    const int32_t stored = ThePersistentData()->GetInteger(SetupStepKey());
    // A stored step that StepClass has no class for starts setup from step 1.
    const XClass* cls = StepClass(stored);
    ChangeState(SubSystem::NewState(cls ? cls : StepClass(1)));
}

// Returns the form whether or not it was opened here, and null when the state yields none.
Primitives::KeyRoutingForm* InitialSetup::ChangeState(SubSystem::State* state) {
    auto* form = FormOf(state);
    if (!form)
        return nullptr;
    // A form of another subsystem goes back untouched: not linked, initialised or opened.
    if (form->OnGetSubSystemClass() != &JqClass)
        return form;
    // The state's links only fill gaps, so a page that already names its neighbour keeps it.
    // StepForward and StepBackward read these links later.
    if (state->PrevClass && !form->OnGetPrevState())
        form->OnSetPrevState(state->PrevClass);
    if (state->NextClass && !form->OnGetNextState())
        form->OnSetNextState(state->NextClass);
    auto* param = JqNew<Primitives::KeyRoutingParameter>();
    param->Owner = this;
    param->Data = state->FormParameter;
    if (auto* page = JqCast<::InitialSetup::InitialSetupDialog>(form)) {
        page->OnSetInitialSetup(this);
        page->Initialize(param);
        // The bounds are read after Initialize, so a size the page sets there is the one that gets
        // centred.
        page->OnSetBounds(Centred(page->OnGetBounds()));
        // The slots are connected before Open, so a signal raised while opening already has its
        // receiver.
        page->OnNextStep = JqSlot<&InitialSetup::StepForward>(this);
        page->OnPrevStep = JqSlot<&InitialSetup::StepBackward>(this);
        page->OnAbortSetup = JqSlot<&InitialSetup::AbortSetup>(this);
        page->OnCompleteSetup = JqSlot<&InitialSetup::SetupDone>(this);
        page->Open();
        OnSetFocus(page);
        // A page that reports 9 stores the completed setup right here, before any signal from it.
        OnSetSetupStep(page->OnGetSetupStep());
    } else if (auto* widget = JqCast<NonMenuSystem::WidgetClass>(form)) {
        widget->Initialize(param);
        const XPoint origin = widget->OnGetWidgetOrigin();
        const XRect b = widget->OnGetBounds();
        // Only (-1, -1) means no position of its own; (-1, 20) is used as it stands. Without one
        // the widget sits 18 above centre: 400 x 200 goes to (280, 152).
        if (origin.X != -1 || origin.Y != -1)
            widget->OnSetBounds(JqSetRectOrigin(b, origin));
        else
            widget->OnSetBounds(JqMoveRectNeg(Centred(b), JqNewPoint(0, 18)));
        widget->Open();
        // A widget that does not ask for focus leaves the keys with the page.
        if (widget->OnGetFocusOnOpen())
            OnSetFocus(widget);
    }
    return form;
}

// The last page has no next state, so stepping on from it ends setup; so does a sender that is no
// setup page.
void InitialSetup::StepForward(XObject* sender) {
    auto* page = JqCast<::InitialSetup::InitialSetupDialog>(sender);
    if (page && page->OnGetNextState())
        ChangeState(SubSystem::NewState(page->OnGetNextState()));
    else
        SetupDone(sender);
}

void InitialSetup::StepBackward(XObject* sender) {
    auto* page = JqCast<::InitialSetup::InitialSetupDialog>(sender);
    if (page && page->OnGetPrevState())
        ChangeState(SubSystem::NewState(page->OnGetPrevState()));
}

void InitialSetup::OnSetSetupStep(int32_t step) {
    SetupStep_ = step;
    // Steps before 9 live in SetupStep_ only, so a power loss midway leaves the stored step as it
    // was.
    if (step != 9)
        return;
    PersistentData::PersistentData* pd = ThePersistentData();
    if (pd->GetInteger(SetupStepKey()) == 9)
        return;
    pd->PutInteger(SetupStepKey(), 9);
    pd->Backup();
}

void InitialSetup::SetupDone(XObject*) {
    OnSetSetupStep(9);
    TheBinding().SetExtOutputMute(false);
    // Signal last: Standby's handler closes this object and drops its reference to it.
    JqSignal(OnCompleteSetup_, this);
}

void InitialSetup::AbortSetup(XObject*) {
    // Sets the field directly, so nothing is stored: unless 9 was stored earlier, the next wakeup
    // from standby begins setup again.
    SetupStep_ = 1;
    JqSignal(OnCompleteSetup_, this);
}

void InitialSetup::UpdateHelp(int32_t mask, XString text) {
    auto* bar = JqCast<::InitialSetup::HelpBar>(TheWidgetManager()->FindForm(kHelpBarWinId));
    if (!bar)
        bar = JqCast<::InitialSetup::HelpBar>(ChangeState(SubSystem::NewState(&::InitialSetup::HelpBar::JqClass)));
    if (!bar)
        return;
    bar->OnSetHelpButtonMask(uint32_t(mask));
    bar->OnSetHelpStringList(text);
    bar->UpdateHelp();
    // The origin is applied after UpdateHelp, to whatever size the new text has left.
    bar->OnSetBounds(JqSetRectOrigin(bar->OnGetBounds(), bar->OnGetWidgetOrigin()));
}

namespace {

// Puts one integer into the settings file a power-on reads (the defaults first on a set that has
// none yet) and saves it with its backup, as a setup step does.
bool StoreSetting(XString key, int32_t value) {
    auto* pd = JqNew<PersistentData::PersistentData>();
    pd->OnSetRecoverFile(true);
    pd->OnSetAutoSyncData(false);
    if (pd->Initialize(JqNewStringAnsi(PersistentData::kSettingsFile)) != 1)
        PutDefaultAppData(pd);
    // Follows the defaults, which could otherwise overwrite the value.
    pd->PutInteger(key, value);
    // The backup is made only after a successful save, and both must return 0.
    return pd->saveData() == 0 && pd->Backup() == 0;
}

} // namespace

bool StoreCompletedSetup() {
    return StoreSetting(SetupStepKey(), 9);
}

bool StoreMenuLanguage(int32_t menuLanguage) {
    return StoreSetting(JqNewStringAnsi("Language"), menuLanguage);
}

void InitialSetup::ClearHelpBar() {
    if (auto* bar = JqCast<NonMenuSystem::HelpBar>(TheWidgetManager()->FindForm(kHelpBarWinId)))
        bar->Close();
}

} // namespace MainApp
