#include "app/ListForm/InputLists.h"

#include <algorithm>

#include "app/Screens/Agent.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/ListForm/RowViews.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/InputLabeling.h"
#include "app/NonMenuSystem/KeyPad.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "app/Resources/Fonts.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(ListForm::InputCourier, "ListForm::InputCourier")
JQ_CLASS_TABLE(ListForm::CecInputCourier, "ListForm::CecInputCourier")
JQ_CLASS_TABLE(ListForm::InputLabelingCourier, "ListForm::InputLabelingCourier")
JQ_CLASS_TABLE(ListForm::InputItem, "ListForm::InputItem")
JQ_CLASS_TABLE(ListForm::CecInputItem, "ListForm::CecInputItem")
JQ_CLASS_TABLE(ListForm::InputLabelingItem, "ListForm::InputLabelingItem")
JQ_CLASS_TABLE(ListForm::ExternalInputList, "ListForm::ExternalInputList")
JQ_CLASS_TABLE(ListForm::CecInputList, "ListForm::CecInputList")
JQ_CLASS_TABLE(ListForm::InputLabelingList, "ListForm::InputLabelingList")

namespace ListForm {

namespace {

constexpr int32_t kTuneMs = 500;

void OneShot(Core::Timer* t, XSlot trigger) {
    t->OnSetEnabled(false);
    t->OnSetBegin(kTuneMs);
    t->OnSetPeriod(0);
    t->OnSetOnTrigger(trigger);
}

bool IsKeyDown(Core::Event* event, Core::KeyEvent** key) {
    *key = JqCast<Core::KeyEvent>(event);
    return *key && (*key)->Down;
}

// The caption colours of the input rows.
void InputColours(ListItem* row) {
    row->OnSetDisabled_TextColor(Colors::DisableTextColor);
    row->OnSetNonfocused_TextColor(Colors::StandardTextColor);
    row->OnSetFocused_TextColor(Colors::QuenbarMenuTextFocused);
    row->OnSetDefault_TextColor(Colors::InputListDefaultTextColor);
}

} // namespace

void FitHeight(ListClass* list, int32_t rowHeight) {
    const int32_t missing = list->MaxItemNum - list->OnGetItemNum();
    if (missing <= 0)
        return;
    const XRect b = list->OnGetBounds();
    list->OnSetBounds(
        JqSetRectH(b, std::max(JqGetRectH(b) - (list->OnGetItemInterval() + rowHeight) * missing, 0)));
}

void InputCourier::Mark() {
    JqMarkObject(IndexImage);
    ListCourier::Mark();
}

// ---------------------------------------------------------------------------------------------
// Rows

InputItem::InputItem(XObject* owner, intptr_t arg) : ListItem(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 280, 28));
    FrameView()->OnSetVisible(false);
    RectangleView()->OnSetVisible(false);
    CaptionView()->OnSetBounds(JqNewRect(0, 0, 180, 30));
    CaptionView()->OnSetAutoSize(false);
    OnSetTextAlignH(0);
    OnSetFocused_Icon(LoadBitmap(Bitmaps::InputDialogButtonFocus));
    InputColours(this);
    cec_.OnSetBitmap(LoadBitmap(Bitmaps::InputListCECImage));
    cec_.OnSetAutoSize(true);
    cec_.OnSetVisible(false);
    arrow_.OnSetBitmap(LoadBitmap(Bitmaps::InputListRightArrow));
    arrow_.OnSetAutoSize(true);
    arrow_.OnSetVisible(false);
    type_.OnSetAutoSize(true);
    Add(&cec_, 0);
    Add(&arrow_, 0);
    Add(&type_, 0);
    label_.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    label_.OnSetAlignV(1);
    label_.OnSetEllipsis(true);
    Add(&label_, 0);
    OnSetLabelText(JqNewStringAnsi("Label"));
    OnSetSourceType(5);
}

void InputItem::Mark() {
    JqMarkObject(&cec_);
    JqMarkObject(&arrow_);
    JqMarkObject(&type_);
    JqMarkObject(&label_);
    JqMarkObject(IndexImage_);
    ListItem::Mark();
}

void InputItem::OnSetText(XString value) {
    ListItem::OnSetText(value);
    JqPostSignal(JqSlot<&InputItem::Refresh>(this));
}

void InputItem::OnSetLabelText(XString value) {
    LabelText_ = value;
    label_.OnSetString(value);
}

void InputItem::OnSetSourceType(int32_t value) {
    SourceType_ = value;
    type_.OnSetBitmap(SourceTypeIcon(value));
}

XObject* InputItem::SetData(XObject* data) {
    ListItem::SetData(data);
    if (auto* c = JqCast<InputCourier>(data)) {
        SourceId = c->SourceId;
        IsCec = c->IsCec;
        CecAddress = c->CecAddress;
        OnSetIsDisabled(c->IsDisabled);
        OnSetLabelText(c->LabelText);
        IndexImage_ = c->IndexImage;
        OnSetSourceType(c->SourceType);
    }
    return data;
}

XObject* InputItem::GetData(XObject* data) {
    auto* c = WriteCourier<InputCourier>(data);
    c->SourceId = SourceId;
    c->IsCec = IsCec;
    c->CecAddress = CecAddress;
    c->IsDisabled = OnGetIsDisabled();
    c->LabelText = LabelText_.Get();
    c->IndexImage = IndexImage_;
    c->SourceType = SourceType_;
    return c;
}

void InputItem::Refresh(XObject* sender) {
    ListItem::Refresh(sender);
    const XRect b = OnGetBounds();
    const int32_t w = JqGetRectW(b), h = JqGetRectH(b);
    IconView()->OnSetBounds(JqNewRect(0, 0, w, h));
    // The source icon right of the focus mark, which the icon view shows at the row's left.
    const Resources::Bitmap* mark = OnGetFocused_Icon();
    PlaceCentredV(&type_, mark ? mark->OnGetFrameSize().X + 2 : 8, h);
    // The caption is as wide as its text and the label follows it.
    Views::Text* caption = CaptionView();
    const int32_t captionX = type_.OnGetBounds().X2 + 2;
    Resources::Font* font = caption->OnGetFont();
    const int32_t captionW = font ? font->GetTextWidth(caption->OnGetString(), 0, 0) : 0;
    caption->OnSetBounds(JqSetRectW(JqSetRectX1(caption->OnGetBounds(), captionX), captionW));
    PlaceCentredV(&cec_, w - 48, h);
    PlaceCentredV(&arrow_, w - 20, h);
    // A CEC device's name ends in "..." before the CEC mark: the row has no room for a long one.
    label_.OnSetBounds(JqNewRect(caption->OnGetBounds().X2 + 8, 0, IsCec ? cec_.OnGetBounds().X1 - 4 : w, h));
    if (label_.OnGetFont() != caption->OnGetFont())
        label_.OnSetFont(caption->OnGetFont());
    cec_.OnSetVisible(IsCec);
    arrow_.OnSetVisible(IsCec && IsFocused());
}

CecInputItem::CecInputItem(XObject* owner, intptr_t arg) : ListItem(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 250, 28));
    FrameView()->OnSetVisible(false);
    RectangleView()->OnSetVisible(false);
    CaptionView()->OnSetBounds(JqNewRect(0, 0, 180, 30));
    OnSetTextAlignH(0);
    Resources::Bitmap* nonfocus = LoadBitmap(Bitmaps::CECInputDialogButtonNonfocus);
    OnSetDefault_Icon(nonfocus);
    OnSetDisabled_Icon(nonfocus);
    OnSetNonfocused_Icon(nonfocus);
    OnSetFocused_Icon(LoadBitmap(Bitmaps::CECInputDialogButtonFocus));
    // The icons are the row's look: behind its caption, not over it.
    RestackBack(IconView());
    InputColours(this);
    mark_.OnSetBitmap(LoadBitmap(Bitmaps::InputListLeftArrow));
    mark_.OnSetBounds(JqNewRect(3, 1, 13, 26));
    mark_.OnSetVisible(false);
    Add(&mark_, 0);
}

void CecInputItem::Mark() {
    JqMarkObject(&mark_);
    ListItem::Mark();
}

void CecInputItem::OnSetIsCurrent(bool value) {
    IsCurrent_ = value;
    mark_.OnSetVisible(value);
}

XObject* CecInputItem::SetData(XObject* data) {
    ListItem::SetData(data);
    if (auto* c = JqCast<CecInputCourier>(data)) {
        OnSetText(JqConcatString(JqConcatStringChar(JqNewStringInt(c->DataIndex + 1, 0), u' '), c->Text));
        SourceId = c->SourceId;
        CecAddress = c->CecAddress;
        OnSetIsDisabled(c->IsDisabled);
        OnSetIsCurrent(c->IsCurrent);
    }
    return data;
}

XObject* CecInputItem::GetData(XObject* data) {
    auto* c = WriteCourier<CecInputCourier>(data);
    c->SourceId = SourceId;
    c->CecAddress = CecAddress;
    c->IsDisabled = OnGetIsDisabled();
    c->IsCurrent = IsCurrent_;
    return c;
}

void CecInputItem::Refresh(XObject* sender) {
    ListItem::Refresh(sender);
    CaptionView()->OnSetBounds(JqSetRectX1(CaptionView()->OnGetBounds(), 20));
}

InputLabelingItem::InputLabelingItem(XObject* owner, intptr_t arg) : ListItem(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 320, 26));
    OnSetActivateKey(Keys::Green);
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::InputLabelsListButtonFocus));
    FrameView()->OnSetVisible(false);
    RectangleView()->OnSetVisible(true);
    CaptionView()->OnSetBounds(JqNewRect(10, 0, 131, 28));
    CaptionView()->OnSetEllipsis(true);
    OnSetTextAlignH(1);
    IconView()->OnSetVisible(false);
    for (auto& s : sep_) {
        s.OnSetVisible(false);
        Add(&s, 0);
    }
    check_.OnSetAlignH(1);
    check_.OnSetAlignV(1);
    Add(&check_, 0);
    label_.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    label_.OnSetAlignH(1);
    label_.OnSetAlignV(1);
    label_.OnSetEllipsis(true);
    Add(&label_, 0);
    right_.OnSetBitmap(LoadBitmap(Bitmaps::InputListRightArrow));
    right_.OnSetBounds(JqNewRect(270, 0, 280, 25));
    right_.OnSetVisible(false);
    left_.OnSetBitmap(LoadBitmap(Bitmaps::InputListLeftArrow));
    left_.OnSetBounds(JqNewRect(136, 0, 146, 25));
    left_.OnSetVisible(false);
    Add(&right_, 0);
    Add(&left_, 0);
    // The choices in the language of the moment.
    LabelPresets_[0] = nullptr;
    LabelPresets_[1] = JqNewStringAnsi("Air");
    LabelPresets_[2] = Text(Strings::SID_CABLE);
    LabelPresets_[3] = Text(Strings::SID_DVD);
    LabelPresets_[4] = Text(Strings::SID_GAME);
    LabelPresets_[5] = Text(Strings::SID_PC);
    LabelPresets_[6] = Text(Strings::SID_RECORDER);
    LabelPresets_[7] = Text(Strings::SID_SATELLITE);
    LabelPresets_[8] = Text(Strings::SID_VCR);
    OnSetIsSkip(false);
    OnSetLabelText(nullptr);
}

void InputLabelingItem::Mark() {
    for (auto& s : sep_)
        JqMarkObject(&s);
    JqMarkObject(&check_);
    JqMarkObject(&label_);
    JqMarkObject(&right_);
    JqMarkObject(&left_);
    JqMarkSlot(FocusMove_);
    ListItem::Mark();
}

void InputLabelingItem::OnSetIsSkip(bool value) {
    IsSkip_ = value;
    check_.OnSetBitmap(LoadBitmap(value ? Bitmaps::CheckBoxCheck : Bitmaps::CheckBox));
}

void InputLabelingItem::OnSetLabelText(XString value) {
    LabelText_ = value;
    label_.OnSetString(JqGetStringLength(value) ? value : JqNewStringAnsi("--"));
}

XObject* InputLabelingItem::SetData(XObject* data) {
    ListItem::SetData(data);
    auto* c = JqCast<InputLabelingCourier>(data);
    if (!c)
        return data;
    SourceId = c->SourceId;
    OnSetIsSkip(c->IsSkip);
    OnSetLabelText(c->LabelText);
    LabelNum = c->LabelNum;
    CustomLabel_ = c->CustomLabel.Get();
    const bool custom = JqGetStringLength(CustomLabel_) > 0;
    if (custom && JqCompString(LabelText_, CustomLabel_) == 0) {
        LabelOptionIndex_ = kPresets;
        return data;
    }
    for (int32_t i = 0; i < kPresets; ++i)
        if (JqCompString(LabelPresets_[i], LabelText_) == 0) {
            LabelOptionIndex_ = i;
            break;
        }
    return data;
}

XObject* InputLabelingItem::GetData(XObject* data) {
    auto* c = WriteCourier<InputLabelingCourier>(data);
    c->SourceId = SourceId;
    c->IsSkip = IsSkip_;
    c->LabelText = LabelText_.Get();
    c->LabelNum = LabelNum;
    c->CustomLabel = CustomLabel_.Get();
    return c;
}

void InputLabelingItem::Refresh(XObject* sender) {
    ListItem::Refresh(sender);
    const XRect b = OnGetBounds();
    const int32_t w = JqGetRectW(b), h = JqGetRectH(b);
    sep_[0].OnSetBounds(JqNewRect(128, 0, 130, h));
    sep_[1].OnSetBounds(JqNewRect(286, 0, 288, h));
    CaptionView()->OnSetBounds(JqNewRect(0, 0, 128, h));
    label_.OnSetBounds(JqNewRect(130, 0, 286, h));
    check_.OnSetBounds(JqNewRect(288, 0, w, h));
    const bool focused = IsFocused();
    right_.OnSetVisible(focused);
    left_.OnSetVisible(focused);
    FollowCaption(&label_, this);
}

void InputLabelingItem::ChangeLabel(bool forward) {
    const int32_t num = std::max(LabelNum, 1);
    int32_t i = LabelOptionIndex_ + (forward ? 1 : -1);
    if (i >= num)
        i = 0;
    if (i < 0)
        i = num - 1;
    LabelOptionIndex_ = i;
    const bool custom = JqGetStringLength(CustomLabel_) > 0;
    OnSetLabelText(custom && i == num - 1 ? CustomLabel_.Get() : Preset(i));
    if (SkinBin::Wrapper* w = Binding())
        w->SetSourceLabel(SourceId, LabelText_);
}

void InputLabelingItem::SkipSource() {
    OnSetIsSkip(!IsSkip_);
    if (SkinBin::Wrapper* w = Binding())
        w->SetSourceDisable(SourceId, IsSkip_ ? 1 : 0);
}

XObject* InputLabelingItem::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = nullptr;
    if (!IsKeyDown(event, &key))
        return nullptr;
    switch (key->Code) {
    case Core::KeyCode::Left:
        ChangeLabel(false);
        break;
    case Core::KeyCode::Right:
        ChangeLabel(true);
        break;
    case Keys::Red:
        SkipSource();
        break;
    case Core::KeyCode::Ok:
        break;
    default:
        return ListItem::HandleEvent(event);
    }
    JqSignal(FocusMove_, this);
    return this;
}

// ---------------------------------------------------------------------------------------------
// Input list

ExternalInputList::ExternalInputList(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 280, 280));
    MaxItemNum = 10;
    OnSetItemClass(&InputItem::JqClass);
    OnSetListMode(kListModeFocus);
    OnSetOnActivateOption(JqSlot<&ExternalInputList::TuneToSource>(this));
    OneShot(&timer_, JqSlot<&ExternalInputList::TuneToSource>(this));
}

void ExternalInputList::Mark() {
    JqMarkObject(&timer_);
    ListClass::Mark();
}

int32_t ExternalInputList::GetItemsNum() {
    SkinBin::Wrapper* w = Binding();
    return w ? w->GetValidSourceNum() : 0;
}

int32_t ExternalInputList::GetFocusItemIndex() {
    SkinBin::Wrapper* w = Binding();
    return w ? std::max(w->GetSourceIndex(w->GetCurrentSource(0)), 0) : 0;
}

void ExternalInputList::Initialize(Primitives::KeyRoutingParameter* param) {
    ListClass::Initialize(param);
    FitHeight(this, 28);
    SkinBin::Wrapper* w = Binding();
    IsInputLocked = w && w->OnGetInputLock() != 0;
}

Forms::Ctrl* ExternalInputList::GetScrolledItem(Forms::Ctrl* item, int32_t direction) {
    if (!item)
        return nullptr;
    for (Forms::Ctrl* c = ListClass::GetScrolledItem(item, direction); c && c != item;
         c = ListClass::GetScrolledItem(c, direction)) {
        auto* b = JqCast<::Button::ButtonClass>(c);
        if (!b || !b->OnGetIsDisabled())
            return c;
    }
    return item;
}

XObject* ExternalInputList::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = nullptr;
    if (IsKeyDown(event, &key)) {
        if (key->Code == OnGetIncreaseKey() || key->Code == OnGetDecreaseKey()) {
            timer_.OnSetEnabled(false);
            return ListClass::HandleEvent(event);
        }
        if (key->Code == Core::KeyCode::Right) {
            ProcessRightKey();
            return this;
        }
        // A row shown disabled takes no activation key, yet OK on the input already shown
        // closes the list.
        if (auto* row = JqCast<InputItem>(OnGetFocus());
            key->Code == Core::KeyCode::Ok && row && row->OnGetIsDisabled()) {
            TuneToSource(this);
            return this;
        }
        if (key->Code == Core::KeyCode::Input) {
            timer_.OnSetEnabled(false);
            key->Code = Core::KeyCode::Down;
            HandleEvent(key);
            timer_.Activate();
            return this;
        }
        return ListClass::HandleEvent(event);
    }
    if (JqCast<Events::CEC_EVENT_NAME_UPDATED>(event)) {
        Reload();
        return this;
    }
    return ListClass::HandleEvent(event);
}

void ExternalInputList::TuneToSource(XObject*) {
    auto* row = JqCast<InputItem>(OnGetFocus());
    SkinBin::Wrapper* w = Binding();
    if (!row || !w || !row->OnGetEnabled())
        return;
    const bool shown = row->SourceId == w->GetCurrentSource(0);
    // A row the table marks disabled (locked or skipped input) is not selected; OK on the
    // input already shown only closes the list, disabled or not.
    if (row->OnGetIsDisabled() && !shown)
        return;
    if (!shown) {
        if (IsHdmiType(w->GetSourceType(row->SourceId)))
            w->HdmiCec.SetHdmiCecAddrEx(row->SourceId, row->CecAddress, 1);
        w->SetSource(0, row->SourceId);
    }
    JqSignal(OnGetOnExit(), this);
}

void ExternalInputList::ProcessRightKey() {
    auto* row = JqCast<InputItem>(OnGetFocus());
    SkinBin::Wrapper* w = Binding();
    if (!row || !row->IsCec || !w)
        return;
    if (!CecListReady) {
        w->HdmiCec.InitDevList();
        CecListReady = true;
    }
    const int32_t n = w->HdmiCec.GetDevNumBySrcId(row->SourceId);
    if (n == 0)
        return;
    auto* ref = JqNew<SkinBin::UserRefInt>();
    ref->Value = n;
    ref->OpenMode = row->SourceId;
    MainApp::TheMessageAgent()->Send(Constants::MSG_CHANGE_STATE, &NonMenuSystem::NonMenuSystem::JqClass,
                                     SubSystem::NewState(&NonMenuSystem::CecInputDialog::JqClass, ref));
}

void ExternalInputList::RefreshItems(int32_t row) {
    SkinBin::Wrapper* w = Binding();
    if (!w || row < 1 || row > w->GetValidSourceNum() - 1 || row >= int32_t(Items().size()))
        return;
    auto* c = JqNew<InputCourier>();
    c->SourceId = w->GetSourceId(row);
    c->Text = w->GetSourceName(c->SourceId);
    c->LabelText = w->GetSourceLabel(c->SourceId);
    JqTrace("%s%i", u"Refresh input list items, index is ", row);
    Items()[size_t(row)]->SetData(c);
}

// ---------------------------------------------------------------------------------------------
// Device list

CecInputList::CecInputList(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 250, 168));
    MaxItemNum = 6;
    OnSetItemClass(&CecInputItem::JqClass);
    OnSetWrapAround(false);
    OnSetOnActivateOption(JqSlot<&CecInputList::TuneToSource>(this));
    OneShot(&timer_, JqSlot<&CecInputList::TuneToSource>(this));
}

void CecInputList::Mark() {
    JqMarkObject(&timer_);
    ListClass::Mark();
}

void CecInputList::Initialize(Primitives::KeyRoutingParameter* param) {
    auto* ref = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr;
    if (auto* state = param ? JqCast<SubSystem::State>(param->Data) : nullptr)
        ref = JqCast<SkinBin::UserRefInt>(state->FormParameter);
    count_ = ref ? std::max(ref->Value, 0) : 0;
    ListClass::Initialize(param);
    OnGetDataSource()->OnSetParam(ref ? ref->OpenMode : 0);
    FitHeight(this, 28);
}

int32_t CecInputList::GetItemsNum() {
    return count_;
}

int32_t CecInputList::GetFocusItemIndex() {
    const auto& rows = Items();
    for (size_t i = 0; i < rows.size(); ++i)
        if (auto* r = JqCast<CecInputItem>(rows[i]); r && r->OnGetIsCurrent())
            return int32_t(i);
    return 0;
}

void CecInputList::LockDisabledItems(bool enable) {
    const auto& rows = Items();
    for (int32_t i = 0; i < OnGetItemNum() && i < int32_t(rows.size()); ++i)
        if (auto* b = JqCast<::Button::ButtonClass>(rows[size_t(i)]); b && b->OnGetIsDisabled())
            b->OnSetEnabled(enable);
}

XObject* CecInputList::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = nullptr;
    if (IsKeyDown(event, &key)) {
        if (key->Code == OnGetIncreaseKey() || key->Code == OnGetDecreaseKey()) {
            timer_.OnSetEnabled(false);
            Forms::Ctrl* before = FocusedCtrl();
            ListClass::HandleEvent(event);
            if (FocusedCtrl() == before) {
                // At an end: back to the inputs, which take the key themselves.
                if (auto* dialog = JqCast<NonMenuSystem::CecInputDialog>(OnGetParent()))
                    dialog->Close();
                auto* moved = JqNew<Core::KeyEvent>();
                moved->Code = key->Code;
                moved->Down = true;
                MainApp::TheMessageAgent()->Send(Constants::MSG_EVENT_CACHED,
                                                 &NonMenuSystem::ExternalInputDialog::JqClass, moved);
            }
            return this;
        }
        if (key->Code == Core::KeyCode::Left) {
            JqSignal(OnGetOnExit(), this);
            return this;
        }
        if (key->Code == Core::KeyCode::Input) {
            timer_.OnSetEnabled(false);
            key->Code = Core::KeyCode::Down;
            ListClass::HandleEvent(key);
            timer_.Activate();
            return this;
        }
        return ListClass::HandleEvent(event);
    }
    if (JqCast<Events::CEC_EVENT_NAME_UPDATED>(event)) {
        if (SkinBin::Wrapper* w = Binding())
            w->HdmiCec.InitDevList();
        Reload();
        if (Primitives::KeyRoutingForm* inputs =
                MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_ExternalInputDialog))
            inputs->HandleEvent(event);
        return this;
    }
    return ListClass::HandleEvent(event);
}

void CecInputList::TuneToSource(XObject*) {
    auto* row = JqCast<CecInputItem>(OnGetFocus());
    SkinBin::Wrapper* w = Binding();
    if (!row || !w || !row->OnGetEnabled())
        return;
    w->HdmiCec.SetHdmiCecAddr(row->SourceId, row->CecAddress);
    w->SetSource(0, row->SourceId);
    MainApp::TheMessageAgent()->Send(Constants::MSG_CLEAR_ALL, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Labelling list

InputLabelingList::InputLabelingList(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    AddArrows(&prev_, Bitmaps::OptionButtonUpArrow, JqNewRect(340, -4, 360, 16), &next_,
              Bitmaps::OptionButtonDownArrow, JqNewRect(340, 174, 360, 194));
    OnSetBounds(JqNewRect(0, 0, 360, 208));
    MaxItemNum = 8;
    OnSetItemClass(&InputLabelingItem::JqClass);
    OnSetItemXOffset(20);
    OnSetOnActivateOption(JqSlot<&InputLabelingList::DoChangeLabel>(this));
}

void InputLabelingList::Mark() {
    JqMarkObject(&prev_);
    JqMarkObject(&next_);
    ListClass::Mark();
}

int32_t InputLabelingList::GetItemsNum() {
    SkinBin::Wrapper* w = Binding();
    return w ? w->GetValidSourceNum() : 0;
}

void InputLabelingList::InitializeItems() {
    for (Forms::Ctrl* c : Items())
        if (auto* row = JqCast<InputLabelingItem>(c))
            row->OnSetFocusMove(OnGetFocusMove());
}

void InputLabelingList::Initialize(Primitives::KeyRoutingParameter* param) {
    ListClass::Initialize(param);
    MainApp::TheMessageAgent()->Register(this);
}

void InputLabelingList::Close() {
    ListClass::Close();
    MainApp::TheMessageAgent()->UnRegister(this);
}

void InputLabelingList::Refresh(XObject* sender) {
    ListClass::Refresh(sender);
    PlaceArrows(&prev_, &next_);
}

void InputLabelingList::DoChangeLabel(XObject* sender) {
    auto* row = JqCast<InputLabelingItem>(sender);
    auto* dialog = JqCast<NonMenuSystem::InputLabelingDialog>(OnGetParent());
    NonMenuSystem::NonMenuSystem* nms = dialog ? dialog->OnGetNonMenuSystem() : nullptr;
    if (!row || !nms)
        return;
    auto* ref = JqNew<SkinBin::UserRefInt>();
    ref->Value = MAX_INPUT_LABEL_LENGTH;
    ref->OpenMode =
        dialog->OnGetMenuTriggered() ? Constants::MSG_FROM_MENUSYSTEM : Constants::MSG_FROM_NONMENUSYSTEM;
    XString custom = row->OnGetCustomLabel();
    if (JqGetStringLength(custom) > 0 && row->OnGetLabelOptionIndex() == row->LabelNum - 1)
        ref->Text = custom;
    SubSystem::State* state = SubSystem::NewState(&NonMenuSystem::KeyPad::JqClass, ref);
    state->PrevClass = JqClassOf(dialog);
    nms->ChangeState(state);
}

void InputLabelingList::HandleMessage(Structures::Message* message) {
    if (!message || message->MessageId != Constants::MSG_LABEL_CHANGE)
        return;
    auto* dialog = JqCast<NonMenuSystem::InputLabelingDialog>(OnGetParent());
    if (NonMenuSystem::NonMenuSystem* nms = dialog ? dialog->OnGetNonMenuSystem() : nullptr)
        nms->OnSetFocus(dialog);
    auto* text = JqCast<Structures::RefString>(message->MessageData);
    auto* row = JqCast<InputLabelingItem>(OnGetFocus());
    SkinBin::Wrapper* w = Binding();
    if (!text || !row || !w)
        return;
    XString t = text->Value.Get();
    if (JqCompString(t, row->OnGetLabelText()) == 0 && JqCompString(t, row->OnGetCustomLabel()) == 0)
        return;
    row->OnSetLabelText(t);
    row->OnSetCustomLabel(t);
    const bool some = JqGetStringLength(t) > 0;
    row->LabelNum = some ? 10 : 9;
    row->OnSetLabelOptionIndex(some ? 9 : 0);
    w->SetSourceLabel(row->SourceId, t);
    w->SetSourceCustomLabel(row->SourceId, t);
}

// ---------------------------------------------------------------------------------------------
// Getters

ListCourier* ListDataSource::GetInputItemData(int32_t row) {
    auto* c = JqNew<InputCourier>();
    SkinBin::Wrapper* w = Binding();
    if (!w)
        return c;
    c->SourceId = w->GetSourceId(row);
    c->Text = w->GetSourceName(c->SourceId);
    c->SourceType = w->GetSourceType(c->SourceId);
    if (Structures::CECDeviceInfo* d = w->HdmiCec.IsCecDeviceConnected(c->SourceId)) {
        c->IsCec = 1;
        c->LabelText = d->Name.Get();
        c->CecAddress = d->Kind;
    } else {
        c->LabelText = w->GetSourceLabel(c->SourceId);
    }
    const bool recording = w->GetLiveTVState(0) == 3;
    const bool locked = w->OnGetInputLock() != 0;
    const bool skipped = w->GetSourceDisable(c->SourceId);
    if (IsTunerType(c->SourceType))
        c->IsDisabled = recording ? 0 : skipped;
    else
        c->IsDisabled = locked || recording || skipped;
    if (row < kSourceIcons)
        c->IndexImage = SourceIcon(row);
    return c;
}

ListCourier* ListDataSource::GetCecInputItemData(int32_t row) {
    auto* c = JqNew<CecInputCourier>();
    c->SourceId = OnGetParam();
    SkinBin::Wrapper* w = Binding();
    Structures::CECDeviceInfo* d = w ? w->HdmiCec.GetDevInfoBySrcId(c->SourceId, row) : nullptr;
    if (!d || !d->DeviceByte)
        return c;
    c->Text = d->Name.Get();
    c->DataIndex = row;
    c->CecAddress = d->Kind;
    c->IsCurrent = d->Valid;
    return c;
}

ListCourier* ListDataSource::GetInputLabelingItemData(int32_t row) {
    auto* c = JqNew<InputLabelingCourier>();
    SkinBin::Wrapper* w = Binding();
    if (!w)
        return c;
    c->SourceId = w->GetSourceId(row);
    c->Text = w->GetSourceName(c->SourceId);
    c->LabelText = w->GetSourceLabel(c->SourceId);
    c->IsSkip = w->GetSourceDisable(c->SourceId);
    c->CustomLabel = w->GetSourceCustomLabel(c->SourceId);
    c->LabelNum = JqGetStringLength(c->CustomLabel) > 0 ? 10 : 9;
    return c;
}

} // namespace ListForm
