/*
 * Lays out a two-button popup and turns a press into either an immediate recording or a timer
 * editor set up for the current programme. Initialize takes the option type from the opening
 * parameter. That type decides the previous screen and travels on to the editor as a flag, so that
 * the editor can later reopen this popup with the same type. DoActivate does the work for both
 * buttons and then closes the popup if it is still attached to an owner.
 */
#include "app/Channels/FullEPG.h"
#include "app/Record/RecordOptionsDialog.h"
#include "app/Resources/Strings.h"

#include "app/Resources/Bitmaps.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Record/RecordTimerDialog.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"

JQ_CLASS_TABLE(Record::RecordOptionsDialog, "Record::RecordOptionsDialog")

namespace Record {

using NonMenuSystem::Parts::Res;

namespace {
constexpr int32_t kFullGuideWinId = 0x2000032;
constexpr int32_t kTimersFullNotice = 44;
} // namespace

RecordOptionsDialog::RecordOptionsDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    // Refresh recomputes the origins, so of these rectangles only the sizes, 250 by 28, last.
    const struct {
        SkinBin::Button* b;
        XRect r;
        const XStringVariant* text;
    } buttons[] = {{&recordNow_, JqNewRect(60, 90, 310, 118), &Strings::SID_RECORD_NOW},
                   {&manual_, JqNewRect(60, 127, 310, 155), &Strings::SID_CREATE_MANUAL_RECORDING}};
    // One face for both, the one the longer text fits in.
    Resources::Font* font = FittingFont(JqGetVariantOfString(buttons[1].text), JqGetRectW(buttons[1].r) - 8);
    for (const auto& e : buttons) {
        Add(e.b, 0);
        e.b->OnSetBounds(e.r);
        e.b->OnSetText(JqGetVariantOfString(e.text));
        e.b->OnSetNonfocused_TextFont(font);
        e.b->OnSetFocused_TextFont(font);
        e.b->OnSetNonfocused_Bitmap(nullptr);
        e.b->OnSetOnActivate(JqSlot<&RecordOptionsDialog::DoActivate>(this));
    }
    OnSetBounds(JqNewRect(0, 0, 370, 200));
    OnSetCaption(JqGetVariantOfString(&Strings::SID_RECORD_OPTIONS));
    OnSetFrameWidth(0);
    OnSetLayer(0x80);
    OnSetFocus(&recordNow_);
}

void RecordOptionsDialog::Mark() {
    JqMarkObject(&recordNow_);
    JqMarkObject(&manual_);
    RDXWidgetClass::Mark();
}

// Values other than 1 and 2 are stored but leave the previous state as it was.
void RecordOptionsDialog::OnSetOptionType(int32_t value) {
    OptionType = value;
    if (value == 1)
        OnSetPrevState(nullptr);
    else if (value == 2)
        OnSetPrevState(&Channels::FullEPGDialog::JqClass);
}

void RecordOptionsDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    // Without a parameter of this kind the type stays 0, which reaches the editor as flag 0.
    if (auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr)
        OnSetOptionType(p->Value);
    if (WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager(); wm && wm->FindForm(kFullGuideWinId))
        FrameView()->OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::MediaQuickMenuBg));
}

// Centres the child controls in a column below the divider: a 250 wide button in the 370 wide
// dialog starts at x 60, and buttons 28 high follow each other every 32. The step uses the
// control's own height, so the spacing is even only for controls of equal height.
void RecordOptionsDialog::Refresh(XObject* sender) {
    RDXWidgetClass::Refresh(sender);
    const int32_t width = JqGetRectSize(OnGetBounds()).X;
    const int32_t top = Divider()->OnGetBounds().Y2 + 14;
    int32_t n = 0;
    for (Core::View* v = FirstChild(); v; v = v->NextSibling()) {
        auto* c = JqCast<Forms::Ctrl>(v);
        if (!c)
            continue;
        const XPoint size = JqGetRectSize(c->OnGetBounds());
        c->OnSetBounds(
            JqSetRectOrigin(c->OnGetBounds(), XPoint{(width - size.X) / 2, top + n * (size.Y + 4)}));
        ++n;
    }
}

void RecordOptionsDialog::EnterPrevState(XObject*) {
    Close();
}

void RecordOptionsDialog::StartRecord() {
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->StartRecord(w->GetCurrentTunerId(), w->GetCurrentChannel());
}

void RecordOptionsDialog::DoActivate(XObject* sender) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (sender == &recordNow_) {
        StartRecord();
    } else if (sender == &manual_ && w && n) {
        // A negative id means no timer is free; the notice is shown and the popup still closes
        // below.
        if (w->GetFirstAvailableTimerId() < 0) {
            n->ShowMessage(kTimersFullNotice);
        } else {
            auto* p = JqNew<SkinBin::UserRefInt>();
            // The flag becomes the editor's FromGuide, from which its GetPrevStateType makes
            // option type 2 or 1 again.
            p->Flag = uint8_t(GetNextStateType());
            p->Value = kSourceStart;
            p->OpenMode = Constants::MSG_FROM_NONMENUSYSTEM;
            auto* editor = JqCast<RecordTimerDialog>(
                n->ChangeState(SubSystem::NewState(&RecordTimerDialog::JqClass, p)));
            if (editor) {
                editor->OnSetIsShortcut(false);
                editor->OnSetPrevState(&RecordOptionsDialog::JqClass);
                editor->OnSetNextState(nullptr);
                // A programme without a start time counts as none, and the editor becomes a plain
                // one-hour timer from now.
                if (Structures::EventInfo* e = w->DB_GetCurrentProgramInfo(); e && e->StartTime) {
                    editor->StartTime = e->StartTime;
                    // Cut to whole minutes: 5430 seconds become 5400.
                    editor->DurationSeconds = e->Word / 60 * 60;
                } else {
                    editor->StartTime = w->GetCurrentTime();
                    editor->DurationSeconds = 3600;
                    editor->RecordSourceType = kSourceTimer;
                }
                // Comes last, because it picks its branch by the source type and copies the start
                // time set above.
                editor->ApplySourceType();
            }
        }
    } else {
        // An unknown sender, or the manual button without a wrapper or menu system, leaves the
        // popup open.
        return;
    }
    if (OwnerGroup())
        Close();
}

XObject* RecordOptionsDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = NonMenuSystem::Parts::KeyDown(event);
    if (!key || (key->Code != Core::KeyCode::Up && key->Code != Core::KeyCode::Down))
        return RDXWidgetClass::HandleEvent(event);
    // Two buttons: up and down both go to the other one, wrapping at either end.
    OnSetFocus(OnGetFocus() == &recordNow_ ? static_cast<Core::View*>(&manual_) : &recordNow_);
    RestartTimeOut();
    return this;
}

} // namespace Record
