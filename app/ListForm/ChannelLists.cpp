#include "app/ListForm/ChannelLists.h"

#include <algorithm>

#include "app/Resources/Colors.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Screens/Agent.h"
#include "app/Channels/ChannelDialogs.h"
#include "app/Common/Constants.h"
#include "app/ListForm/RowViews.h"
#include "app/NonMenuSystem/KeyPad.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "kit/runtime/jqgc.h"

JQ_CLASS_TABLE(ListForm::ChannelCourier, "ListForm::ChannelCourier")
JQ_CLASS_TABLE(ListForm::ChannelOptionCourier, "ListForm::ChannelOptionCourier")
JQ_CLASS_TABLE(ListForm::ChannelLockCourier, "ListForm::ChannelLockCourier")
JQ_CLASS_TABLE(ListForm::ManualChannelCourier, "ListForm::ManualChannelCourier")
JQ_CLASS_TABLE(ListForm::ChannelRowBase, "ListForm::ChannelRowBase")
JQ_CLASS_TABLE(ListForm::ChannelItem, "ListForm::ChannelItem")
JQ_CLASS_TABLE(ListForm::ChannelOptionItem, "ListForm::ChannelOptionItem")
JQ_CLASS_TABLE(ListForm::ChannelLockItem, "ListForm::ChannelLockItem")
JQ_CLASS_TABLE(ListForm::ManualChannelItem, "ListForm::ManualChannelItem")
JQ_CLASS_TABLE(ListForm::ChannelListBase, "ListForm::ChannelListBase")
JQ_CLASS_TABLE(ListForm::MasterChannelList, "ListForm::MasterChannelList")
JQ_CLASS_TABLE(ListForm::ChannelOptionList, "ListForm::ChannelOptionList")
JQ_CLASS_TABLE(ListForm::ChannelLockList, "ListForm::ChannelLockList")
JQ_CLASS_TABLE(ListForm::ManualChannelList, "ListForm::ManualChannelList")

namespace ListForm {

namespace {

constexpr int32_t kPreviewMs = 1500;

// A text column between x1 and x2 over the row's height, centred.
void Column(Views::Text* t, int32_t x1, int32_t x2, int32_t height, uint32_t alignH = 1) {
    t->OnSetBounds(JqNewRect(x1, 0, x2, height));
    t->OnSetAlignH(alignH);
    t->OnSetAlignV(1);
}

// The image centred in the column x1..x2.
void ImageColumn(Views::Image* i, int32_t x1, int32_t x2, int32_t height) {
    i->OnSetBounds(JqNewRect(x1, 0, x2, height));
    i->OnSetAlignH(1);
    i->OnSetAlignV(1);
}

// Fills what every channel courier carries from the table entry; false for the placeholder.
template <class C> bool FillChannel(C* c, int32_t row, SkinBin::ChannelData** entry) {
    c->DataIndex = row;
    *entry = nullptr;
    if (ChannelCount() < 1) {
        c->Major = 2;
        c->Minor = 0;
        c->IsDigital = 1;
        return false;
    }
    *entry = ChannelAt(row);
    if (*entry) {
        c->Major = (*entry)->Major;
        c->Minor = ShownMinor(*entry);
        c->Text = (*entry)->Name.Get();
        c->IsDigital = (*entry)->Digital != 0;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Rows

ChannelRowBase::ChannelRowBase(XObject* owner, intptr_t arg) : ListItem(owner, arg) {
    Add(&icon_, 0);
    OnSetIsDigital(true);
}

void ChannelRowBase::Mark() {
    JqMarkObject(&icon_);
    ListItem::Mark();
}

void ChannelRowBase::OnSetIsDigital(bool value) {
    IsDigital_ = value;
    icon_.OnSetBitmap(LoadBitmap(value ? Bitmaps::DTV : Bitmaps::ATV));
}

void ChannelRowBase::ShowNumber(bool digital, int32_t major, int32_t minor) {
    OnSetText(ChannelNumberText(digital, major, minor));
}

void ChannelRowBase::AddSeparator(Views::Rectangle* r, int32_t x) {
    r->OnSetBounds(JqNewRect(x, 0, x + 2, JqGetRectH(OnGetBounds())));
    r->OnSetColor(Colors::MenuBgColor);
    r->OnSetVisible(false);
    Add(r, 0);
}

ChannelItem::ChannelItem(XObject* owner, intptr_t arg) : ChannelRowBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 320, 22));
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::ChannelListButtonFocus));
    skip_.OnSetString(Text(Strings::SID_SKIP));
    skip_.OnSetVisible(false);
    Add(&skip_, 0);
    Add(&physical_, 0);
    OnSetPhysicalChNum(2);
    const int32_t seps[3] = {79, 159, 239};
    for (int i = 0; i < 3; ++i)
        AddSeparator(&sep_[i], seps[i]);
}

void ChannelItem::Mark() {
    JqMarkObject(&skip_);
    JqMarkObject(&physical_);
    for (auto& s : sep_)
        JqMarkObject(&s);
    ChannelRowBase::Mark();
}

void ChannelItem::OnSetIsSkip(bool value) {
    IsSkip_ = value;
    skip_.OnSetVisible(value);
}

void ChannelItem::OnSetPhysicalChNum(int32_t value) {
    PhysicalChNum_ = value;
    physical_.OnSetString(JqNewStringInt(value, 0));
}

XObject* ChannelItem::SetData(XObject* data) {
    ListItem::SetData(data);
    if (auto* c = JqCast<ChannelCourier>(data); c && JqClassOf(c) == &ChannelCourier::JqClass) {
        Major = c->Major;
        Minor = c->Minor;
        ShowNumber(c->IsDigital, c->Major, c->Minor);
        OnSetIsSkip(c->IsSkip);
        OnSetIsDigital(c->IsDigital);
        OnSetPhysicalChNum(c->PhysicalChNum);
    }
    return data;
}

XObject* ChannelItem::GetData(XObject* data) {
    auto* c = WriteCourier<ChannelCourier>(data);
    c->Major = Major;
    c->Minor = Minor;
    c->IsDigital = OnGetIsDigital();
    c->IsSkip = IsSkip_;
    c->PhysicalChNum = PhysicalChNum_;
    return c;
}

void ChannelItem::Refresh(XObject* sender) {
    ChannelRowBase::Refresh(sender);
    const XRect b = OnGetBounds();
    const int32_t w = JqGetRectW(b), h = JqGetRectH(b);
    Column(CaptionView(), 0, 79, h);
    Column(&skip_, 81, 159, h);
    ImageColumn(&icon_, 161, 239, h);
    Column(&physical_, 241, w, h);
    FollowCaption(&skip_, this);
    FollowCaption(&physical_, this);
}

ChannelOptionItem::ChannelOptionItem(XObject* owner, intptr_t arg) : ChannelRowBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 300, 27));
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::ChannelOptionButtonFocus));
    Add(&label_, 0);
    label_.OnSetEllipsis(true); // a name longer than its column ends in "...", read from its start
    Add(&check_, 0);
    OnSetChannelLabel(JqNewStringAnsi("--"));
    OnSetIsEnabled(false);
    const int32_t seps[3] = {74, 130, 261};
    for (int i = 0; i < 3; ++i)
        AddSeparator(&sep_[i], seps[i]);
}

void ChannelOptionItem::Mark() {
    JqMarkSlot(FocusMove_);
    JqMarkObject(&label_);
    JqMarkObject(&check_);
    for (auto& s : sep_)
        JqMarkObject(&s);
    ChannelRowBase::Mark();
}

void ChannelOptionItem::OnSetIsEnabled(bool value) {
    IsEnabled_ = value;
    check_.OnSetBitmap(LoadBitmap(value ? Bitmaps::CheckBoxCheck : Bitmaps::CheckBox));
}

void ChannelOptionItem::OnSetChannelLabel(XString value) {
    ChannelLabel_ = value;
    label_.OnSetString(value);
}

XObject* ChannelOptionItem::SetData(XObject* data) {
    ListItem::SetData(data);
    if (auto* c = JqCast<ChannelOptionCourier>(data)) {
        Major = c->Major;
        Minor = c->Minor;
        ShowNumber(c->IsDigital, c->Major, c->Minor);
        OnSetIsEnabled(c->IsEnabled);
        OnSetIsDigital(c->IsDigital);
        OnSetChannelLabel(c->Text);
    }
    return data;
}

XObject* ChannelOptionItem::GetData(XObject* data) {
    auto* c = WriteCourier<ChannelOptionCourier>(data);
    c->Text = ChannelLabel_.Get();
    c->Major = Major;
    c->Minor = Minor;
    c->IsDigital = OnGetIsDigital();
    c->IsEnabled = IsEnabled_;
    return c;
}

void ChannelOptionItem::Refresh(XObject* sender) {
    ChannelRowBase::Refresh(sender);
    const XRect b = OnGetBounds();
    const int32_t w = JqGetRectW(b), h = JqGetRectH(b);
    Column(CaptionView(), 0, 74, h);
    ImageColumn(&icon_, 76, 130, h);
    // The name takes what the check mark leaves: "Discover Earth" whole in the focused font.
    Column(&label_, 132, 275, h, 0);
    ImageColumn(&check_, 277, w, h);
    FollowCaption(&label_, this);
}

XObject* ChannelOptionItem::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (key && key->Down && key->Code == Keys::Red) {
        EnableChannel();
        JqSignal(FocusMove_, this);
        return this;
    }
    return ChannelRowBase::HandleEvent(event);
}

void ChannelOptionItem::EnableChannel() {
    const bool enable = !IsEnabled_;
    SkinBin::ChannelData* e = ChannelAt(OnGetDataIndex());
    SkinBin::Wrapper* w = Binding();
    if (!e || !w)
        return;
    Structures::VirtualChannel* pair = ChannelPair(e->Major, e->Minor);
    const int32_t rc = enable ? w->AddChannelToRing(0, pair) : w->RemoveChannelFromRing(0, pair);
    // A refused change (OSD lock) leaves the row and the record as they were.
    if (rc != 0)
        return;
    e->IsInRing() = enable;
    OnSetIsEnabled(enable);
}

ChannelLockItem::ChannelLockItem(XObject* owner, intptr_t arg) : ChannelRowBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 250, 27));
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::ChannelOptionButtonFocus));
    icon_.OnSetVisible(false); // the lock row keeps the flag without showing it
    Add(&label_, 0);
    label_.OnSetEllipsis(true);
    lock_.OnSetBitmap(LoadBitmap(Bitmaps::LockImage));
    Add(&lock_, 0);
    OnSetIsDigital(false);
    OnSetIsLocked(false);
    OnSetChannelLabel(JqNewStringAnsi("--"));
    const int32_t seps[2] = {74, 215};
    for (int i = 0; i < 2; ++i)
        AddSeparator(&sep_[i], seps[i]);
}

void ChannelLockItem::Mark() {
    JqMarkObject(&label_);
    JqMarkObject(&lock_);
    for (auto& s : sep_)
        JqMarkObject(&s);
    ChannelRowBase::Mark();
}

void ChannelLockItem::OnSetIsLocked(bool value) {
    IsLocked_ = value;
    lock_.OnSetVisible(value);
}

void ChannelLockItem::OnSetChannelLabel(XString value) {
    ChannelLabel_ = value;
    label_.OnSetString(value);
}

XObject* ChannelLockItem::SetData(XObject* data) {
    ListItem::SetData(data);
    if (auto* c = JqCast<ChannelLockCourier>(data)) {
        Major = c->Major;
        Minor = c->Minor;
        ShowNumber(c->IsDigital, c->Major, c->Minor);
        OnSetIsLocked(c->IsLocked);
        OnSetIsDigital(c->IsDigital);
        OnSetChannelLabel(c->Text);
    }
    return data;
}

XObject* ChannelLockItem::GetData(XObject* data) {
    auto* c = WriteCourier<ChannelLockCourier>(data);
    c->Text = ChannelLabel_.Get();
    c->Major = Major;
    c->Minor = Minor;
    c->IsDigital = OnGetIsDigital();
    c->IsLocked = IsLocked_;
    return c;
}

void ChannelLockItem::Refresh(XObject* sender) {
    ChannelRowBase::Refresh(sender);
    const XRect b = OnGetBounds();
    const int32_t w = JqGetRectW(b), h = JqGetRectH(b);
    Column(CaptionView(), 0, 74, h);
    // The name takes what the lock leaves: "Discover Earth" whole in the focused font.
    Column(&label_, 76, 220, h, 0);
    ImageColumn(&lock_, 222, w, h);
    FollowCaption(&label_, this);
}

ManualChannelItem::ManualChannelItem(XObject* owner, intptr_t arg) : ChannelRowBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 360, 25));
    OnSetFocused_Bitmap(nullptr);
    new_.OnSetString(JqNewStringAnsi("X"));
    new_.OnSetBounds(JqNewRect(26, 2, 35, 24));
    Add(&new_, 0);
    name_.OnSetBounds(JqNewRect(125, 1, 265, 23));
    Add(&name_, 0);
    OnSetChName(JqNewStringAnsi("Name"));
    bars_.OnSetBitmap(LoadBitmap(Bitmaps::SignalIndicator));
    bars_.OnSetImageSize(XPoint{32, 19});
    bars_.OnSetBounds(JqNewRect(325, 3, 357, 22));
    Add(&bars_, 0);
    OnSetIsNew(false);
    OnSetIsScaned(false);
    OnSetSignalStrength(0);
}

void ManualChannelItem::Mark() {
    JqMarkObject(&new_);
    JqMarkObject(&name_);
    JqMarkObject(&bars_);
    ChannelRowBase::Mark();
}

void ManualChannelItem::OnSetIsScaned(bool value) {
    IsScaned_ = value;
    bars_.OnSetVisible(value);
}

void ManualChannelItem::OnSetIsNew(bool value) {
    IsNew_ = value;
    new_.OnSetVisible(value);
}

void ManualChannelItem::OnSetSignalStrength(int32_t value) {
    SignalStrength_ = value;
    int32_t frame;
    if (value >= 100)
        frame = 5;
    else if (value <= 0)
        frame = 0; // a negative reading shows no bars either
    else
        frame = value * 5 / 100 + 1;
    bars_.OnSetImageNumber(frame);
}

void ManualChannelItem::OnSetChName(XString value) {
    ChName_ = value;
    name_.OnSetString(value);
}

XObject* ManualChannelItem::SetData(XObject* data) {
    ListItem::SetData(data);
    if (auto* c = JqCast<ManualChannelCourier>(data)) {
        Major = c->Major;
        Minor = c->Minor;
        ShowNumber(c->IsDigital, c->Major, c->Minor);
        OnSetIsNew(c->IsNew);
        OnSetIsDigital(c->IsDigital);
        OnSetIsScaned(c->IsScaned);
        OnSetSignalStrength(c->SignalStrength);
        OnSetChName(c->Text);
    }
    return data;
}

XObject* ManualChannelItem::GetData(XObject* data) {
    auto* c = WriteCourier<ManualChannelCourier>(data);
    c->Text = ChName_.Get();
    c->Major = Major;
    c->Minor = Minor;
    c->IsDigital = OnGetIsDigital();
    c->IsNew = IsNew_;
    c->IsScaned = IsScaned_;
    c->SignalStrength = SignalStrength_;
    return c;
}

void ManualChannelItem::Refresh(XObject* sender) {
    ChannelRowBase::Refresh(sender);
    const int32_t h = JqGetRectH(OnGetBounds());
    Column(CaptionView(), 60, 120, h, 0);
    icon_.OnSetBounds(JqNewRect(271, 3, 315, 22));
    FollowCaption(&name_, this);
    FollowCaption(&new_, this);
}

// ---------------------------------------------------------------------------------------------
// Lists

ChannelListBase::ChannelListBase(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    AddArrows(&prev_, Bitmaps::OptionButtonUpArrow, JqNewRect(0, 0, 20, 20), &next_,
              Bitmaps::OptionButtonDownArrow, JqNewRect(0, 0, 20, 20));
    OnSetItemXOffset(20);
    OnSetPageUpKey(Keys::PageUp);
    OnSetPageDownKey(Keys::PageDown);
    timer_.OnSetEnabled(false);
    timer_.OnSetBegin(kPreviewMs);
    timer_.OnSetPeriod(0);
}

void ChannelListBase::Mark() {
    JqMarkObject(&prev_);
    JqMarkObject(&next_);
    JqMarkObject(&timer_);
    ListClass::Mark();
}

void ChannelListBase::Refresh(XObject* sender) {
    ListClass::Refresh(sender);
    PlaceArrows(&prev_, &next_);
}

int32_t ChannelListBase::GetItemsNum() {
    SkinBin::Wrapper* w = Binding();
    SkinBin::ChannelListData* t = ChannelTable(true);
    if (!w || !t)
        return 0;
    const bool selector = w->OnGetChannelTuningMode() == 2 && w->OnGetAntCableIn() == 0;
    t->LoadMasterChannelTable(selector);
    return std::max(t->GetNumChannels(), 0);
}

void ChannelListBase::ArmPreview(XSlot trigger) {
    timer_.OnSetOnTrigger(trigger);
}

void ChannelListBase::RestartPreview() {
    timer_.OnSetEnabled(false);
    timer_.OnSetEnabled(true);
}

void ChannelListBase::TunePreview() {
    auto* row = JqCast<ChannelRowBase>(OnGetFocus());
    SkinBin::ChannelData* e = row && row->OwnerGroup() == this ? ChannelAt(row->OnGetDataIndex()) : nullptr;
    SkinBin::Wrapper* w = Binding();
    if (!e || !w)
        return;
    // The record's own minor number tunes, not the one it displays.
    if (IsCurrentChannel(e->Major, e->Minor))
        return;
    w->SetChannel(e->Major, e->Minor, true, false);
}

MasterChannelList::MasterChannelList(XObject* owner, intptr_t arg) : ChannelListBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 360, 176));
    MaxItemNum = 8;
    OnSetItemClass(&ChannelItem::JqClass);
    OnSetOnFocusOption(JqSlot<&MasterChannelList::DoFocus>(this));
    ArmPreview(JqSlot<&MasterChannelList::TuneToChannel>(this));
}

void MasterChannelList::Initialize(Primitives::KeyRoutingParameter* param) {
    OnSetOnActivateOption(OnGetOnExit());
    ChannelListBase::Initialize(param);
}

void MasterChannelList::DoFocus(XObject*) {
    RestartPreview();
}

void MasterChannelList::TuneToChannel(XObject*) {
    TunePreview();
}

ChannelOptionList::ChannelOptionList(XObject* owner, intptr_t arg) : ChannelListBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 340, 216));
    MaxItemNum = 8;
    OnSetItemClass(&ChannelOptionItem::JqClass);
    OnSetOnActivateOption(JqSlot<&ChannelOptionList::DoChangeLabel>(this));
    OnSetOnFocusOption(JqSlot<&ChannelOptionList::DoFocus>(this));
    ArmPreview(JqSlot<&ChannelOptionList::TuneToChannel>(this));
}

void ChannelOptionList::Initialize(Primitives::KeyRoutingParameter* param) {
    ChannelListBase::Initialize(param);
    MainApp::TheMessageAgent()->Register(this);
}

void ChannelOptionList::Close() {
    ChannelListBase::Close();
    MainApp::TheMessageAgent()->UnRegister(this);
}

int32_t ChannelOptionList::GetFocusItemIndex() {
    ListDataSource* s = OnGetDataSource();
    return s && s->OnGetNum() >= 1 ? CurrentChannelRow(s->OnGetNum()) : 0;
}

void ChannelOptionList::InitializeItems() {
    for (Forms::Ctrl* c : Items())
        if (auto* row = JqCast<ChannelOptionItem>(c))
            row->OnSetFocusMove(OnGetFocusMove());
}

void ChannelOptionList::DoFocus(XObject*) {
    RestartPreview();
}

void ChannelOptionList::TuneToChannel(XObject*) {
    TunePreview();
}

void ChannelOptionList::DoChangeLabel(XObject* sender) {
    auto* row = JqCast<ChannelOptionItem>(sender);
    auto* dialog = JqCast<Channels::ChannelOptionDialog>(OnGetParent());
    NonMenuSystem::NonMenuSystem* nms = dialog ? dialog->OnGetNonMenuSystem() : nullptr;
    if (!row || !nms)
        return;
    auto* ref = JqNew<SkinBin::UserRefInt>();
    ref->Value = MAX_CHANNEL_LABEL_LENGTH;
    ref->OpenMode =
        dialog->OnGetMenuTriggered() ? Constants::MSG_FROM_MENUSYSTEM : Constants::MSG_FROM_NONMENUSYSTEM;
    ref->Text = row->OnGetChannelLabel();
    SubSystem::State* state = SubSystem::NewState(&NonMenuSystem::KeyPad::JqClass, ref);
    state->PrevClass = JqClassOf(dialog);
    nms->ChangeState(state);
}

void ChannelOptionList::HandleMessage(Structures::Message* message) {
    if (!message || message->MessageId != Constants::MSG_LABEL_CHANGE)
        return;
    auto* dialog = JqCast<Channels::ChannelOptionDialog>(OnGetParent());
    if (NonMenuSystem::NonMenuSystem* nms = dialog ? dialog->OnGetNonMenuSystem() : nullptr)
        nms->OnSetFocus(dialog);
    auto* text = JqCast<Structures::RefString>(message->MessageData);
    auto* row = JqCast<ChannelOptionItem>(OnGetFocus());
    SkinBin::ChannelData* e = row ? ChannelAt(row->OnGetDataIndex()) : nullptr;
    SkinBin::Wrapper* w = Binding();
    if (!text || !e || !w)
        return;
    XString label = text->Value.Get();
    if (JqCompString(e->Name.Get(), label) == 0)
        return; // the same text writes nothing
    if (w->SetChannelName(ChannelPair(e->Major, e->Minor), label) != 0)
        return; // refused: the row keeps the old label
    e->Name = label;
    row->OnSetChannelLabel(label);
}

void ChannelOptionList::EnableAllChannels(bool enable) {
    SkinBin::Wrapper* w = Binding();
    const int32_t n = ChannelCount();
    if (!w || n < 1)
        return;
    Structures::VirtualChannel* all = ChannelPair(-1, -1);
    if ((enable ? w->AddChannelToRing(0, all) : w->RemoveChannelFromRing(0, all)) != 0)
        return;
    for (int32_t r = 0; r < n; ++r)
        if (SkinBin::ChannelData* e = ChannelAt(r))
            e->IsInRing() = enable;
    Reload();
}

ChannelLockList::ChannelLockList(XObject* owner, intptr_t arg) : ChannelListBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 290, 216));
    MaxItemNum = 8;
    OnSetItemClass(&ChannelLockItem::JqClass);
    OnSetOnActivateOption(JqSlot<&ChannelLockList::DoChannelLock>(this));
}

void ChannelLockList::DoChannelLock(XObject* sender) {
    auto* row = JqCast<ChannelLockItem>(sender);
    SkinBin::ChannelData* e = row ? ChannelAt(row->OnGetDataIndex()) : nullptr;
    SkinBin::Wrapper* w = Binding();
    if (e && w) {
        const bool lock = !row->OnGetIsLocked();
        if (w->SetChannelLock(ChannelPair(e->Major, e->Minor), lock) == 0) {
            row->OnSetIsLocked(lock);
            e->IsLocked() = lock;
        }
    }
    JqSignal(OnGetFocusMove(), this);
}

void ChannelLockList::LockAllChannels(bool lock) {
    SkinBin::Wrapper* w = Binding();
    const int32_t n = ChannelCount();
    if (!w || n < 1)
        return;
    if (w->SetChannelLock(ChannelPair(-1, -1), lock) != 0)
        return;
    for (int32_t r = 0; r < n; ++r)
        if (SkinBin::ChannelData* e = ChannelAt(r))
            e->IsLocked() = lock;
    Reload();
}

ManualChannelList::ManualChannelList(XObject* owner, intptr_t arg) : ChannelListBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 400, 125));
    MaxItemNum = 5;
    OnSetItemClass(&ManualChannelItem::JqClass);
}

void ManualChannelList::ShowCount(int32_t count) {
    OnSetItemNum(std::min(count, MaxItemNum));
    if (ListDataSource* s = OnGetDataSource()) {
        s->OnSetNum(count);
        Reload();
    } else {
        auto* made = JqNew<ListDataSource>();
        made->OnSetNum(count);
        OnSetDataSource(made);
    }
}

void ManualChannelList::OnSetPhysicalChannel(int32_t value) {
    PhysicalChannel_ = value;
    SkinBin::ChannelListData* t = ChannelTable(true);
    if (!t)
        return;
    t->LoadSingleChannelTable(value);
    ShowCount(std::max(t->GetNumChannels(), 0));
}

void ManualChannelList::LoadScanedChannels() {
    ShowCount(ChannelCount());
}

// ---------------------------------------------------------------------------------------------
// Getters

ListCourier* ListDataSource::GetMasterChannelItemData(int32_t row) {
    auto* c = JqNew<ChannelCourier>();
    SkinBin::ChannelData* e = nullptr;
    if (!FillChannel(c, row, &e)) {
        c->PhysicalChNum = 2;
        return c;
    }
    if (e) {
        c->IsSkip = !e->IsInRing();
        c->PhysicalChNum = e->RFChannel();
    }
    return c;
}

ListCourier* ListDataSource::GetChannelOptionItemData(int32_t row) {
    auto* c = JqNew<ChannelOptionCourier>();
    SkinBin::ChannelData* e = nullptr;
    if (!FillChannel(c, row, &e)) {
        c->IsEnabled = 1;
        return c;
    }
    if (e)
        c->IsEnabled = e->IsInRing() != 0;
    return c;
}

ListCourier* ListDataSource::GetChannelLockItemData(int32_t row) {
    auto* c = JqNew<ChannelLockCourier>();
    SkinBin::ChannelData* e = nullptr;
    if (FillChannel(c, row, &e) && e)
        c->IsLocked = e->IsLocked() != 0;
    return c;
}

ListCourier* ListDataSource::GetManualChannelItemData(int32_t row) {
    auto* c = JqNew<ManualChannelCourier>();
    SkinBin::ChannelData* e = nullptr;
    if (!FillChannel(c, row, &e)) {
        c->IsNew = 1;
        c->IsScaned = 1;
        c->SignalStrength = 70;
        return c;
    }
    if (e) {
        c->IsNew = e->IsNewChannel;
        c->IsScaned = e->ScanFound;
        c->SignalStrength = e->SignalLevel();
    }
    return c;
}

} // namespace ListForm
