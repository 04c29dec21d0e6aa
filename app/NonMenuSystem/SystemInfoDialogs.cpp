/*
 * Three read-only dialogs: support lines with model and version, a scrolling list with an OK
 * button, and the licence text. Their constructors lay out the fixed parts, and Initialize fills
 * in what can change between openings, such as the version or the licence file. The two bordered
 * dialogs share OkBackOrClear for the OK key, while the list dialog gives that key to its button.
 * In the first dialog, digit keys are also gathered into a code that opens a further menu.
 */
#include "app/NonMenuSystem/SystemInfoDialogs.h"

#include "app/MenuSystem/PicturePages.h"
#include "app/MenuSystem/SetupPages.h"
#include "app/QuickMenu/QuickMenu.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/ModelInfo.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

using NonMenuSystemInfoDialog = NonMenuSystem::SystemInfoDialog;
using NonMenuRDXSystemInfoDialog = NonMenuSystem::RDXSystemInfoDialog;
using NonMenuSoftwareLicencesDialog = NonMenuSystem::SoftwareLicencesDialog;
JQ_CLASS_TABLE(NonMenuSystemInfoDialog, "NonMenuSystem::SystemInfoDialog")
JQ_CLASS_TABLE(NonMenuRDXSystemInfoDialog, "NonMenuSystem::RDXSystemInfoDialog")
JQ_CLASS_TABLE(NonMenuSoftwareLicencesDialog, "NonMenuSystem::SoftwareLicencesDialog")

namespace NonMenuSystem {

namespace {
using Parts::Res;

XString Str(const XStringVariant& id) {
    return JqGetVariantOfString(&id);
}

// Joins text, colon and value, so a model "X1" appears as the label followed by ": X1".
XString Labelled(const XStringVariant& id, XString value) {
    return JqConcatString(JqConcatString(Str(id), JqNewString(u": ")), value);
}

// OK on the read-only dialogs: back where they came from, or every screen closes.
XObject* OkBackOrClear(WidgetClass* w) {
    // The previous state decides. Both bordered dialogs set one in their constructors, so ClearAll
    // is for the case where it has since been removed. Returning w marks the key as handled.
    if (w->OnGetPrevState())
        JqSignal(JqSlot<&WidgetClass::EnterPrevState>(w), w);
    else
        JqSignal(JqSlot<&WidgetClass::ClearAll>(w), w);
    return w;
}

// Keeps a line's place and its text together; row i of the table below describes lines_[i].
struct LineRow {
    XRect bounds;
    const XStringVariant* text;
};
// The support lines below the introduction, then the model and version lines.
const LineRow kLineRows[SystemInfoDialog::kLines] = {
    {{30, 134, 365, 156}, &Strings::SID_SYSINFO_US_URL},
    {{30, 158, 196, 180}, &Strings::SID_SYSINFO_US_FONE},
    {{30, 195, 352, 217}, &Strings::SID_SYSINFO_CANADA_URL},
    {{30, 233, 405, 255}, &Strings::SID_SYSINFO_MEXICO_URL},
    {{30, 256, 205, 278}, &Strings::SID_SYSINFO_MEXICO_FONE},
    {{30, 295, 400, 317}, &Strings::SID_SYSINFO_OTHER_SUPP},
    {{30, 334, 358, 356}, &Strings::SID_SYSINFO_INFO_AVAIL},
    {{70, 363, 160, 385}, &Strings::SID_MODEL_NAME},
    {{70, 391, 191, 413}, &Strings::SID_SOFTWARE_VER},
};
// Positions in kLineRows of the two lines that end in a value. They must be changed along with the
// table if rows are added or moved.
constexpr int32_t kModelLine = 7, kVersionLine = 8;

// Shared by all licence dialogs; while it is empty the default content file is used.
std::string g_licenceFile;
} // namespace

// ---------------------------------------------------------------------------------------------
// SystemInfoDialog

SystemInfoDialog::SystemInfoDialog(XObject* owner, intptr_t arg) : BorderWidgetClass(owner, arg) {
    Add(&background_, 0);
    Add(&heading_, 0);
    Add(&intro_, 0);
    background_.OnSetBounds(JqNewRect(19, 36, 685, 448));
    background_.OnSetColor(Colors::StandardBgColor);
    Parts::SetText(&heading_, JqNewRect(279, 40, 435, 64), Str(Strings::SID_SUPPORT_INFORMATION),
                   Colors::DialogInfoTextColor);
    heading_.OnSetAlignH(1);
    heading_.OnSetAutoSize(true);
    Parts::SetText(&intro_, JqNewRect(30, 76, 670, 136), Str(Strings::SID_SYSINFO_LINE), Colors::StandardTextColor);
    for (int32_t i = 0; i < kLines; ++i) {
        Views::Text& t = lines_[i];
        Add(&t, 0);
        XString s = Str(*kLineRows[i].text);
        // These two labels get a bare colon here; Initialize later replaces the whole string with
        // label and value.
        if (i == kModelLine || i == kVersionLine)
            s = JqConcatString(s, JqNewString(u":"));
        Parts::SetText(&t, kLineRows[i].bounds, s, Colors::StandardTextColor);
        t.OnSetAutoSize(true);
    }
    OnSetBounds(JqNewRect(0, 0, 702, 463));
    OnSetWidgetOrigin(JqNewPoint(130, 39));
    // The default way back, used by OkBackOrClear.
    OnSetPrevState(&MenuSystem::SetupMenu::JqClass);
    OnSetCaption(Str(Strings::SID_SYS_INFO));
}

void SystemInfoDialog::Mark() {
    JqMarkObject(&background_);
    JqMarkObject(&heading_);
    JqMarkObject(&intro_);
    for (Views::Text& t : lines_)
        JqMarkObject(&t);
    BorderWidgetClass::Mark();
}

void SystemInfoDialog::ReInit() {
    BorderWidgetClass::ReInit();
    heading_.ReInit();
    intro_.ReInit();
    for (Views::Text& t : lines_)
        t.ReInit();
}

// Model and version are looked up at each opening. Without a wrapper or model info the label is
// still written, with a null value after it.
void SystemInfoDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    BorderWidgetClass::Initialize(param);
    if (NonMenuSystem* n = OnGetNonMenuSystem())
        n->UpdateHelp(0x40000, Str(Strings::SID_BACK));
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    SkinBin::ModelInfo* info = w ? w->GetModelInfo() : nullptr;
    lines_[kModelLine].OnSetString(Labelled(Strings::SID_MODEL_NAME, info ? info->ModelName.Get() : nullptr));
    lines_[kVersionLine].OnSetString(Labelled(Strings::SID_SOFTWARE_VER, w ? w->GetFirmwareVersion() : nullptr));
}

// OK leaves, digits are collected, and other keys go to the base class without clearing the digits
// typed so far.
XObject* SystemInfoDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    if (!key)
        return BorderWidgetClass::HandleEvent(event);
    if (key->Code == Core::KeyCode::Ok)
        return OkBackOrClear(this);
    // Relies on the ten digit codes being consecutive; the same assumption turns the code into a
    // character below, so Digit0 + 7 becomes '7'.
    if (key->Code < Core::KeyCode::Digit0 || key->Code > Core::KeyCode::Digit0 + 9)
        return BorderWidgetClass::HandleEvent(event);
    TypedDigits_ = JqConcatStringChar(TypedDigits_, char16_t(u'0' + (key->Code - Core::KeyCode::Digit0)));
    // Attempts are fixed groups of four, not a sliding window: if the right code is typed as
    // digits 2 to 5, it is split over two attempts and doesn't match. As the text is emptied at
    // four, only a kHiddenCode of four characters can ever match.
    if (JqGetStringLength(TypedDigits_) >= 4) {
        // Every fourth digit ends an attempt, right or wrong, without a sign.
        const bool match = JqCompString(TypedDigits_, JqNewString(kHiddenCode)) == 0;
        // Emptied before the signal, so the next attempt begins with no digits whether or not this
        // one matched.
        TypedDigits_ = nullptr;
        if (match)
            JqSignal(JqSlot<&SystemInfoDialog::ShowDeepconMenu>(this), this);
    }
    return this;
}

// Replaces this dialog with the DeepconMenu state. Without a subsystem to switch states nothing
// happens and the dialog stays open.
void SystemInfoDialog::ShowDeepconMenu(XObject*) {
    NonMenuSystem* n = OnGetNonMenuSystem();
    if (!n)
        return;
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Value = 0;
    // Tells the menu where the user came from. The quick menu is tested first and wins if both
    // conditions hold; 0 means neither.
    p->OpenMode = QuickMenuReturn() ? Constants::MSG_FROM_QUICKMENU
                                    : (OnGetMenuTriggered() ? Constants::MSG_FROM_MENUSYSTEM : 0);
    SubSystem::State* s = SubSystem::NewState(&MenuSystem::DeepconMenu::JqClass, p);
    // Names this dialog's class as the state to return to from the menu.
    s->PrevClass = JqGetClass();
    // The subsystem, the open mode and the class have all been read by now, so closing comes last
    // before the change of state.
    Close();
    n->ChangeState(s);
}

// ---------------------------------------------------------------------------------------------
// RDXSystemInfoDialog

RDXSystemInfoDialog::RDXSystemInfoDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    Add(&list_, 0);
    Add(&ok_, 0);
    Add(&logo_, 0);
    list_.OnSetBounds(JqNewRect(6, 56, 446, 326));
    // Moving within the list counts as activity, so it resets the dialog's time-out.
    list_.OnSetFocusMove(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    ok_.OnSetBounds(JqNewRect(456, 296, 526, 326));
    ok_.OnSetText(Str(Strings::SID_OK));
    ok_.OnSetNonfocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::ChannelLockButtonNonfocus));
    ok_.OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::ChannelLockButtonFocus));
    ok_.OnSetFocused_TextFont(Res<Resources::Font>(Fonts::BannerBasicInfo));
    ok_.OnSetTextAlignH(1);
    // Ties the OK key to this button, whose activation enters the previous state.
    ok_.OnSetActivateKey(Core::KeyCode::Ok);
    ok_.OnSetOnActivate(JqSlot<&WidgetClass::EnterPrevState>(this));
    logo_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::RDXLogo));
    logo_.OnSetBounds(JqNewRect(452, 60, 542, 96));
    OnSetBounds(JqNewRect(0, 0, 620, 420));
    OnSetIsShortcut(true);
    OnSetCaption(Str(Strings::SID_SYS_INFO));
    OnSetFrameWidth(0);
    OnSetFocus(&list_);
}

void RDXSystemInfoDialog::Mark() {
    JqMarkObject(&list_);
    JqMarkObject(&ok_);
    JqMarkObject(&logo_);
    RDXWidgetClass::Mark();
}

void RDXSystemInfoDialog::ReInit() {
    RDXWidgetClass::ReInit();
    list_.ReInit();
    ok_.ReInit();
}

// Opened from the quick menu, the dialog leads back there in both directions, in place of the
// states it had. The list is then started with a parameter of its own.
void RDXSystemInfoDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    if (QuickMenuReturn()) {
        OnSetNextState(&QuickMenu::QuickMenu::JqClass);
        OnSetPrevState(&QuickMenu::QuickMenu::JqClass);
    }
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    // The list gets this dialog as its owner while the launch data is passed on unchanged. A new
    // object is used, so the caller's parameter isn't altered.
    p->Owner = this;
    p->Data = param ? param->Data : nullptr;
    list_.Initialize(p);
}

// The list was started by Initialize and is closed here before the dialog that owns it.
void RDXSystemInfoDialog::Close() {
    list_.Close();
    RDXWidgetClass::Close();
}

// Right moves from the list to the button and Left moves back. Both are handled only when the
// focus is on the side being left, so Right on the button goes to the base class like other keys.
XObject* RDXSystemInfoDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    if (key && key->Code == Core::KeyCode::Right && OnGetFocus() == &list_) {
        OnSetFocus(&ok_);
        RestartTimeOut();
        return this;
    }
    if (key && key->Code == Core::KeyCode::Left && OnGetFocus() == &ok_) {
        OnSetFocus(&list_);
        RestartTimeOut();
        return this;
    }
    return RDXWidgetClass::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// SoftwareLicencesDialog

void SoftwareLicencesDialog::SetLicenceFile(const std::string& path) {
    g_licenceFile = path;
}

std::string SoftwareLicencesDialog::LicenceFile() {
    return g_licenceFile.empty() ? SkinBin::Wrapper::ContentPath(kLicenceFile) : g_licenceFile;
}

SoftwareLicencesDialog::SoftwareLicencesDialog(XObject* owner, intptr_t arg) : BorderWidgetClass(owner, arg) {
    Add(&background_, 0);
    Add(&text_, 0);
    background_.OnSetBounds(JqNewRect(19, 36, 709, 381));
    background_.OnSetColor(Colors::StandardBgColor);
    text_.OnSetBounds(JqNewRect(30, 45, 670, 375));
    text_.OnSetPixelPerLine(JqNewPoint(10, 22));
    text_.OnSetFont(Res<Resources::Font>(Fonts::MediumFont));
    text_.OnSetColor(Colors::StandardTextColor);
    text_.OnSetString(JqNewStringAnsi("The text content of this form will be loaded dynamically from file"));
    // The text view takes the keys for scrolling, so it reports them through this slot to keep the
    // dialog from timing out while someone reads.
    text_.OnSetOnResetTimeout(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    OnSetBounds(JqNewRect(0, 0, 730, 400));
    OnSetPrevState(&MenuSystem::SetupMenu::JqClass);
    OnSetCaption(Str(Strings::SID_SOFTWARE_LICENCES));
    OnSetFocus(&text_);
}

void SoftwareLicencesDialog::Mark() {
    JqMarkObject(&background_);
    JqMarkObject(&text_);
    BorderWidgetClass::Mark();
}

void SoftwareLicencesDialog::ReInit() {
    BorderWidgetClass::ReInit();
    text_.ReInit();
}

// The file is read through the wrapper, so without one the text is set to null.
void SoftwareLicencesDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    BorderWidgetClass::Initialize(param);
    if (NonMenuSystem* n = OnGetNonMenuSystem())
        n->UpdateHelp(0x40020, Parts::HelpTexts({&Strings::SID_SCROLL, &Strings::SID_BACK}));
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Read again at every opening; a missing file shows an empty page.
    text_.OnSetString(w ? w->ReadFromFile(JqNewStringAnsi(LicenceFile().c_str())) : nullptr);
}

// Only OK is handled here; other keys go on to the base class.
XObject* SoftwareLicencesDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    if (key && key->Code == Core::KeyCode::Ok)
        return OkBackOrClear(this);
    return BorderWidgetClass::HandleEvent(event);
}

} // namespace NonMenuSystem
