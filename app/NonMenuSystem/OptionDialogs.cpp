/*
 * Builds dialogs that list the choices of one option from the option database and write the chosen
 * value back through the option's property. In the two button dialogs, Initialize adds one control
 * per choice, moving the focus applies the choice at once, and OK merely closes. OptionDialog
 * instead leaves the choosing to an embedded list and reports the change through a slot. The
 * option objects carry a working Index and Value that the helpers overwrite, so the order of the
 * helper calls matters.
 */
#include "app/NonMenuSystem/OptionDialogs.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

using NonMenuOptionButton = NonMenuSystem::OptionButton;
using NonMenuOptionDialogWithCaption = NonMenuSystem::OptionDialogWithCaption;
using NonMenuPictureSizeItem = NonMenuSystem::PictureSizeItem;
using NonMenuPictureSizeDialog = NonMenuSystem::PictureSizeDialog;
using NonMenuOptionDialog = NonMenuSystem::OptionDialog;
JQ_CLASS_TABLE(NonMenuOptionButton, "NonMenuSystem::OptionButton")
JQ_CLASS_TABLE(NonMenuOptionDialogWithCaption, "NonMenuSystem::OptionDialogWithCaption")
JQ_CLASS_TABLE(NonMenuPictureSizeItem, "NonMenuSystem::PictureSizeItem")
JQ_CLASS_TABLE(NonMenuPictureSizeDialog, "NonMenuSystem::PictureSizeDialog")
JQ_CLASS_TABLE(NonMenuOptionDialog, "NonMenuSystem::OptionDialog")

namespace NonMenuSystem {

namespace {

using OptionDatabase::OptionDataClass;

constexpr int32_t kButtonHeight = 27;
constexpr int32_t kPictureSizeKey = Core::KeyCode::PictureSize;

Resources::Bitmap* Bmp(const XResourceVariant& v) {
    return JqLoadResource<Resources::Bitmap>(&v);
}
// Null for a key release and for events that are no keys; the dialogs hand both to their base
// class.
Core::KeyEvent* DownKey(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    return key && key->Down ? key : nullptr;
}

// Medium text in the standard colours in every state.
void MediumLook(::Button::ButtonClass* b) {
    Resources::Font* font = JqLoadResource<Resources::Font>(&Fonts::MediumFont);
    b->OnSetTextFont(font);
    b->OnSetDisabled_TextFont(font);
    b->OnSetNonfocused_TextFont(font);
    b->OnSetFocused_TextFont(font);
    b->OnSetDefault_TextFont(font);
    b->OnSetDisabled_TextColor(Colors::DisableTextColor);
    b->OnSetNonfocused_TextColor(Colors::StandardTextColor);
    b->OnSetFocused_TextColor(Colors::QuenbarMenuTextFocused);
    b->OnSetDefault_TextColor(Colors::DefaultTextColor);
}

// The current value read through the property, mapped to its choice (Index).
void ReadCurrentChoice(OptionDataClass* option, XObject* sender) {
    // Without a bound property, Value keeps what it held and is still mapped. The callers run this
    // after their loop over the choices, because that loop leaves Index on the last choice.
    const XRef ref = option->OnGetRefValue();
    if (ref.Object)
        option->Value = JqOnGetInt32(ref);
    option->Val2Id(sender);
}

// The label of a choice, or null.
XString ChoiceText(OptionDataClass* option, int32_t index, XObject* sender) {
    // Has a side effect: Index stays at the asked choice, and GetData leaves its result in
    // Courier, where the text is picked up.
    option->Index = index;
    option->GetData(sender);
    auto* courier = JqCast<OptionDatabase::OptionCourier>(option->Courier);
    return courier ? courier->Text.Get() : nullptr;
}

// The 0-based position of a control among the form's controls, or -1.
int32_t Position(Forms::Form* form, XObject* ctrl) {
    // This position doubles as the choice index, since Initialize adds the buttons in choice
    // order. Another control added ahead of them would shift the mapping.
    int32_t i = 0;
    for (Forms::Ctrl* c = form->GetFirstCtrl(); c; c = form->GetNextCtrl(c), ++i)
        if (c == ctrl)
            return i;
    return -1;
}

// An index of 0 or below gives the first control, as the loop does not run; one past the end gives
// null. An unmapped current value of -1 thus lands on the first choice.
Forms::Ctrl* CtrlAt(Forms::Form* form, int32_t index) {
    Forms::Ctrl* c = form->GetFirstCtrl();
    for (int32_t i = 0; c && i < index; ++i)
        c = form->GetNextCtrl(c);
    return c;
}

// Moves the focus to the next (or previous) control, wrapping at both ends. False without any.
bool StepFocus(Forms::Form* form, bool forward) {
    auto* focused = JqCast<Forms::Ctrl>(form->OnGetFocus());
    Forms::Ctrl* next = nullptr;
    if (focused)
        next = forward ? form->GetNextCtrl(focused) : form->GetPrevCtrl(focused);
    // Reached at either end of the list and also when no control has the focus. With three
    // buttons, stepping forward from the third finds no next one and goes to the first.
    if (!next)
        next = forward ? form->GetFirstCtrl() : form->GetLastCtrl();
    if (!next)
        return false;
    // The button's OnFocus slot is what applies the choice, so stepping also changes the setting.
    form->OnSetFocus(next);
    return true;
}

// One button per choice, stacked under the caption row.
void StackChoices(RDXWidgetClass* dialog) {
    const int32_t f = dialog->OnGetFrameWidth();
    // The rows start 10 below the divider and follow each other without a gap: buttons 27 high sit
    // at y, y + 27 and y + 54.
    int32_t y = dialog->Divider()->OnGetBounds().Y2 + 10;
    for (Forms::Ctrl* c = dialog->GetFirstCtrl(); c; c = dialog->GetNextCtrl(c)) {
        c->OnSetBounds(JqSetRectOrigin(c->OnGetBounds(), XPoint{f + 14, y}));
        y += JqGetRectH(c->OnGetBounds());
    }
}

void FitChoices(RDXWidgetClass* dialog, int32_t count) {
    const XRect b = dialog->OnGetBounds();
    // Adds the frame on both sides and 64 for everything besides the rows: with no frame, five
    // choices give 27 * 5 + 64 = 199, and none gives 64.
    dialog->OnSetBounds(JqSetRectH(b, 2 * dialog->OnGetFrameWidth() + kButtonHeight * count + 64));
}

// Index = index, Id2Value, and the value written unless the property holds it already.
void ApplyChoice(OptionDataClass* option, int32_t index, XObject* sender, int32_t upperBits = 0) {
    // Id2Value works from Index, so Index has to be set first.
    option->Index = index;
    option->Id2Value(sender);
    const XRef ref = option->OnGetRefValue();
    // The comparison spares the property a write when the focus lands on the value already in
    // force, as it does when a dialog opens. The upper bits are added only to what is written:
    // value 2 with upper bits 0x100 is stored as 0x102.
    if (ref.Object && JqOnGetInt32(ref) != option->Value)
        JqOnSetInt32(ref, option->Value | upperBits);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// OptionButton

OptionButton::OptionButton(XObject* owner, intptr_t arg) : SkinBin::Button(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 180, kButtonHeight));
    // With no bitmap in the unfocused state, the focus bitmap alone marks the current row.
    OnSetNonfocused_Bitmap(nullptr);
    OnSetFocused_Bitmap(Bmp(Bitmaps::TimeZoneListButtonFocus));
    MediumLook(this);
}

// ---------------------------------------------------------------------------------------------
// OptionDialogWithCaption

OptionDialogWithCaption::OptionDialogWithCaption(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    // The height is provisional; FitChoices replaces it once the number of choices is known.
    OnSetBounds(JqNewRect(0, 0, 276, 210));
    OnSetWidgetOrigin(XPoint{60, 60});
    // PictureSizeDialog uses the same WinID, so a search by this id can return either dialog;
    // check the class before relying on it.
    OnSetWinID(WinIDs::WIN_ID_PictureSizeDialog);
    OnSetCaption(JqGetVariantOfString(&Strings::PictureMenuViewMode));
    OnSetFrameWidth(0);
}

void OptionDialogWithCaption::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    // The option id arrives as the state's value. Without one, OptionType_ keeps its present
    // value.
    if (auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr)
        OptionType_ = p->Value;
    num_ = 0;
    if (OptionDataClass* option = OptionDatabase::FindOption(OptionType_)) {
        // The option is initialised before its name, count and choices are asked for.
        option->Initialize(this);
        OnSetCaption(option->OnGetName());
        num_ = std::max(option->OnGetNum(), 0);
        for (int32_t i = 0; i < num_; ++i) {
            auto* button = JqNew<OptionButton>();
            button->OnSetOnFocus(JqSlot<&OptionDialogWithCaption::DoFocus>(this));
            if (XString text = ChoiceText(option, i, this))
                button->OnSetText(text);
            Add(button, 0);
        }
        // ChoiceText has moved Index through all the choices, so the real current one is read back
        // before it is used for the focus.
        ReadCurrentChoice(option, this);
        if (Forms::Ctrl* current = CtrlAt(this, option->Index); current && num_ > 0)
            OnSetFocus(current);
    }
    // Also runs when the option is unknown; the dialog then has no rows and the bare height.
    FitChoices(this, num_);
}

// Applies a choice as soon as its button gets the focus; there is no separate confirmation and no
// undo.
void OptionDialogWithCaption::DoFocus(XObject* sender) {
    OptionDataClass* option = OptionDatabase::FindOption(OptionType_);
    const int32_t position = Position(this, sender);
    if (!option || !JqCast<OptionButton>(sender) || position < 0)
        return;
    ApplyChoice(option, position, this);
}

XObject* OptionDialogWithCaption::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = DownKey(event);
    if (!key)
        return RDXWidgetClass::HandleEvent(event);
    // The ids compared below have their top bit set and would be negative as signed numbers, hence
    // the cast.
    const uint32_t option = uint32_t(OptionType_);
    bool forward = true;
    switch (key->Code) {
    case Core::KeyCode::Down:
        break;
    case Core::KeyCode::Up:
        forward = false;
        break;
    case Core::KeyCode::Ok:
        Close();
        return this;
    case Core::KeyCode::Captions:
        // The key that belongs to an option steps forward in that option's dialog, so repeated
        // presses walk through the choices. In a dialog for another option the key is reported as
        // unhandled, without asking the base class: Captions works for 0x8300000E but returns null
        // for 0x82000007.
        if (option != 0x8300000E)
            return nullptr;
        break;
    case Core::KeyCode::PictureSize:
        if (option != 0x8100001C)
            return nullptr;
        break;
    case Core::KeyCode::Audio:
        if (option != 0x82000007)
            return nullptr;
        break;
    default:
        return RDXWidgetClass::HandleEvent(event);
    }
    StepFocus(this, forward);
    // Each step starts the time-out afresh, so the dialog does not vanish while the user is still
    // choosing.
    RestartTimeOut();
    return this;
}

void OptionDialogWithCaption::Refresh(XObject* sender) {
    RDXWidgetClass::Refresh(sender);
    // Comes after the base refresh because the rows are placed from the divider's bounds.
    StackChoices(this);
}

// ---------------------------------------------------------------------------------------------
// PictureSizeItem

PictureSizeItem::PictureSizeItem(XObject* owner, intptr_t arg) : IconButton(owner, arg) {
    Add(&indexImage_, 0);
    OnSetBounds(JqNewRect(0, 0, 180, kButtonHeight));
    // Stands in until the dialog sets the label; it remains if the choice has no text.
    OnSetText(JqNewStringAnsi("Text"));
    MediumLook(this);
    OnSetFocused_Bitmap(Bmp(Bitmaps::TimeZoneListButtonFocus));
    OnSetIcon(Bmp(Bitmaps::InputListSource0));
    IconView()->OnSetBounds(JqNewRect(11, 0, 90, 30));
    indexImage_.OnSetBounds(JqNewRect(151, 0, 230, 30));
    indexImage_.OnSetVisible(false);
}

void PictureSizeItem::Mark() {
    JqMarkObject(&indexImage_);
    IconButton::Mark();
}

void PictureSizeItem::Refresh(XObject* sender) {
    IconButton::Refresh(sender);
    // Set again after the base refresh, so the index image keeps its place whatever the base class
    // lays out.
    indexImage_.OnSetBounds(JqNewRect(151, 0, 230, 30));
}

void PictureSizeItem::RefreshCtrlState(uint16_t state) {
    IconButton::RefreshCtrlState(state);
    // StepFocus does not skip disabled items, so one can hold the focus. Its colour is set after
    // the base call, which would otherwise have the last word.
    if (state == ::Button::States::Focused && OnGetIsDisabled())
        OnSetTextColor(Colors::CBOptionBg);
}

// ---------------------------------------------------------------------------------------------
// PictureSizeDialog

PictureSizeDialog::PictureSizeDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    static const XResourceVariant* const kImages[kIndexImages] = {
        &Bitmaps::InputListSource0, &Bitmaps::InputListSource1, &Bitmaps::InputListSource2,
        &Bitmaps::InputListSource3, &Bitmaps::InputListSource4, &Bitmaps::InputListSource5,
        &Bitmaps::InputListSource6, &Bitmaps::InputListSource7, &Bitmaps::InputListSource8,
        &Bitmaps::InputListSource9};
    // Loaded once per dialog and shared by its items. The bitmaps are held by plain pointers here,
    // which is why Mark has to report each of them.
    for (int32_t i = 0; i < kIndexImages; ++i)
        indexImages_[i] = Bmp(*kImages[i]);
    OnSetBounds(JqNewRect(0, 0, 276, 210));
    OnSetWidgetOrigin(XPoint{60, 60});
    OnSetWinID(WinIDs::WIN_ID_PictureSizeDialog);
    OnSetCaption(JqGetVariantOfString(&Strings::PictureMenuViewMode));
    OnSetFrameWidth(0);
    // On time-out this dialog clears the other overlays too, whereas OptionDialog only exits.
    OnSetOnTimeOut(JqSlot<&WidgetClass::ClearAll>(this));
}

void PictureSizeDialog::Mark() {
    for (Resources::Bitmap* b : indexImages_)
        JqMarkObject(b);
    RDXWidgetClass::Mark();
}

void PictureSizeDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    num_ = 0;
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    OptionDataClass* option = OptionDatabase::FindOption(OptionType_);
    if (option) {
        option->Initialize(this);
        num_ = std::max(option->OnGetNum(), 0);
        bool threeD = false;
        if (w) {
            const SkinBin::Setup3D& s = w->Setup3D;
            // True in a 3D mode, and also on a 3D display whose state is anything but
            // Setup3D_State_3D.
            threeD = SkinBin::Setup3D::Is3DMode(s.Mode) ||
                     (s.Is3DDisplay() && s.Display != SkinBin::Setup3D_State_3D);
        }
        for (int32_t i = 0; i < num_; ++i) {
            auto* item = JqNew<PictureSizeItem>();
            item->OnSetOnFocus(JqSlot<&PictureSizeDialog::SetViewMode>(this));
            item->Index = i;
            // Choices past the last image get none, which keeps the array index in range.
            item->OnSetIndexImage(i < kIndexImages ? indexImages_[i] : nullptr);
            if (XString text = ChoiceText(option, i, this))
                item->OnSetText(text);
            // In 3D only the native size (value 0) can be chosen; the visible labels of the
            // sizes name it differently, so the value decides, not the text.
            if (threeD) {
                option->Index = i;
                // Overwrites the option's Value with that of row i, so the current value has to be
                // read again after the loop.
                option->Id2Value(this);
                item->OnSetIsDisabled(option->Value != 0);
            }
            Add(item, 0);
        }
        ReadCurrentChoice(option, this);
        if (Forms::Ctrl* current = CtrlAt(this, option->Index); current && num_ > 0)
            OnSetFocus(current);
    }
    FitChoices(this, num_);
    // Remembered for SetViewMode, which treats source type 6 differently when it writes the value.
    if (w && w->GetSourceType(w->GetCurrentSource(0)) == 6)
        pcSource_ = true;
}

void PictureSizeDialog::SetViewMode(XObject* sender) {
    OptionDataClass* option = OptionDatabase::FindOption(OptionType_);
    auto* item = JqCast<PictureSizeItem>(sender);
    // A disabled size can be focused but is not applied, so the view mode stays as it was.
    if (!option || !item || item->OnGetIsDisabled())
        return;
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // On source type 6, bits 8 and 9 of the preferred view mode are carried over: with 0x205
    // preferred and a choice of value 3, 0x203 is written. On other sources nothing is added.
    const int32_t upper = pcSource_ && w ? (w->GetPreferViewMode() & 0x300) : 0;
    ApplyChoice(option, item->Index, this, upper);
}

XObject* PictureSizeDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = DownKey(event);
    if (!key)
        return RDXWidgetClass::HandleEvent(event);
    switch (key->Code) {
    case Core::KeyCode::Up:
        StepFocus(this, false);
        break;
    case Core::KeyCode::Down:
    // The picture size key acts like Down, so pressing it repeatedly cycles through the sizes,
    // wrapping at the end.
    case kPictureSizeKey:
        StepFocus(this, true);
        break;
    case Core::KeyCode::Ok:
        Close();
        return this;
    default:
        return RDXWidgetClass::HandleEvent(event);
    }
    RestartTimeOut();
    return this;
}

void PictureSizeDialog::Refresh(XObject* sender) {
    RDXWidgetClass::Refresh(sender);
    StackChoices(this);
}

// ---------------------------------------------------------------------------------------------
// OptionDialog

OptionDialog::OptionDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    Add(&list, 0);
    // The embedded list gets the focus, so keys go to it before this dialog's own handling.
    OnSetFocus(&list);
    OnSetBounds(JqNewRect(0, 0, 290, 270));
    OnSetLayer(0x100);
    OnSetOnTimeOut(JqSlot<&WidgetClass::Exit>(this));
    OnSetFrameWidth(0);
    OnSetHasCaption(false);
    list.OnSetBounds(JqNewRect(50, 50, 270, 222));
    list.OnSetOnValueChanged(JqSlot<&OptionDialog::DoValueChange>(this));
}

void OptionDialog::Mark() {
    JqMarkObject(&list);
    // The slot refers to the listener's object, which must stay alive as long as this dialog may
    // signal it.
    JqMarkSlot(OnValueChanged_);
    RDXWidgetClass::Mark();
}

void OptionDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    // The caller's parameter is reused, so its Data still tells the list which option to show;
    // only Owner is changed, which the caller can see afterwards. A missing parameter is replaced
    // by a fresh one.
    Primitives::KeyRoutingParameter* own = param ? param : JqNew<Primitives::KeyRoutingParameter>();
    own->Owner = this;
    list.Initialize(own);
    // Option type and size are taken from the list only after its Initialize, which may set both.
    OptionType_ = list.OnGetOptionType();
    const int32_t f = OnGetFrameWidth();
    const XPoint size = JqGetRectSize(list.OnGetBounds());
    // Wraps the list with the frame and 14 above and below: a list of 220 x 172 without a frame
    // makes the dialog 220 x 200.
    OnSetBounds(JqSetRectSize(OnGetBounds(), XPoint{size.X + 2 * f, size.Y + 2 * f + 28}));
}

void OptionDialog::DoValueChange(XObject*) {
    // The listener is told before the dialog closes, so it can still query the dialog passed as
    // sender.
    JqSignal(OnValueChanged_, this);
    Close();
}

XObject* OptionDialog::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = DownKey(event); key && key->Code == Core::KeyCode::Exit) {
        Close();
        return this;
    }
    return RDXWidgetClass::HandleEvent(event);
}

void OptionDialog::Refresh(XObject* sender) {
    RDXWidgetClass::Refresh(sender);
    const int32_t f = OnGetFrameWidth();
    // The 14 is the upper half of the 28 that Initialize added to the height; change the two
    // together or the list sits off centre.
    list.OnSetBounds(JqSetRectOrigin(list.OnGetBounds(), XPoint{f, f + 14}));
}

} // namespace NonMenuSystem
