/*
 * Runs two list screens on one shared base that lays out the header, the column titles and the
 * programme panel. Each derived constructor calls SetUp with its column table; Initialize then
 * fills the header, loads the rows and fills the panel for the focused row. Focus changes in the
 * list come back through UpdateEPGInfo to ShowProgram. Deleting takes two steps: the Red key opens
 * a confirm through AskDelete, and HandleMessage deletes the focused row when the delete message
 * arrives, then reloads the list. Initialize registers with the message agent and Close
 * unregisters, so the two have to stay paired.
 */
#include "app/Record/RecordListDialogs.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/DateTexts.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/RootPages.h"
#include "app/NonMenuSystem/Banners.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

#include <algorithm>

JQ_CLASS_TABLE(Record::RecordListDialog, "Record::RecordListDialog")
JQ_CLASS_TABLE(Record::ScheduledRecordDialog, "Record::ScheduledRecordDialog")
JQ_CLASS_TABLE(Record::RecordedShowsDialog, "Record::RecordedShowsDialog")

namespace Record {

using NonMenuSystem::Parts::KeyDown;
using NonMenuSystem::Parts::Res;

namespace {

constexpr int32_t kTimeOut = 60000;
constexpr int32_t kVolumeShownMs = 2000;
constexpr int32_t kInRecording = 1;        // a schedule's status while it records
constexpr int32_t kInRecordingNotice = 50; // "This schedule is in recording. ..."
// The two confirm types tell the confirm dialog which question to ask; AskDelete hands them over
// as the Value of its parameter.
constexpr int32_t kDeleteRecordedConfirm = 61;
constexpr int32_t kDeleteScheduledConfirm = 62;
constexpr int32_t kGuideTimer = 2; // a timer set from the guide carries its programme

void Header(Views::Text* t, XRect r, uint32_t alignH = 0) {
    t->OnSetBounds(r);
    t->OnSetFont(Res<Resources::Font>(Fonts::EPGListFont));
    t->OnSetColor(Colors::QuenbarMenuTextFocused);
    t->OnSetAlignV(1);
    t->OnSetAlignH(alignH);
    t->OnSetAutoSize(true);
}

void Frame(Views::Frame* f, XRect r) {
    f->OnSetBounds(r);
    f->OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::MiniGuideBackground));
    f->OnSetOpacity(255);
}

constexpr int32_t kHeadingSpace = 10;

// Moves a rectangle sideways and keeps its width: 210 to 276 moved to 190 becomes 190 to 256. The
// header uses it to chain its parts from left to right.
XRect WithX1(XRect r, int32_t x1) {
    return JqNewRect(x1, r.Y1, x1 + JqGetRectW(r), r.Y2);
}

// Left and right edges of each title in screen coordinates. The left edge is the least a title can
// have, as LoadTexts may push it further right. SetUp keeps a pointer to the table, so it has to
// outlive the dialog.
constexpr RecordListDialog::Column kScheduledColumns[] = {
    {&Strings::SID_COLUMN_CH_NUM, 131, 243}, {&Strings::SID_COLUMN_CH_NAME, 252, 326},
    {&Strings::SID_DATE, 417, 452},          {&Strings::SID_COLUMN_TIME, 502, 540},
    {&Strings::Duration, 566, 632},          {&Strings::PIPMenuSource, 645, 697},
    {&Strings::SID_STATUS, 718, 767},        {&Strings::SID_TYPE, 793, 829},
    {&Strings::SID_ACTIVE, 849, 896},
};
constexpr RecordListDialog::Column kRecordedColumns[] = {
    {&Strings::SID_COLUMN_CH_NUM, 131, 243}, {&Strings::SID_COLUMN_CH_NAME, 234, 300},
    {&Strings::SID_DATE, 376, 411},          {&Strings::SID_COLUMN_TIME, 457, 495},
    {&Strings::Duration, 505, 571},          {&Strings::SID_STATUS, 586, 635},
    {&Strings::SID_FILE_NAME, 683, 761},
};

} // namespace

// ---------------------------------------------------------------------------------------------
// RecordListDialog

RecordListDialog::RecordListDialog(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    for (Core::View* v : std::initializer_list<Core::View*>{
             &sourceFrame, &channelFrame, &listFrame, &clockFrame, &sourceText, &channelNumber, &channelName,
             &clockText, &sourceImage, &line, &volumeText, &Banner})
        Add(v, 0);
    for (Views::Text& c : columns)
        Add(&c, 0);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    OnSetTimeOutValue(kTimeOut);
    OnSetPrevState(&MenuSystem::ReraRecordMenu::JqClass);
    OnSetIsShortcut(true);
    OnSetWidgetOrigin(JqNewPoint(0, 0));
    Background()->OnSetColor(XColor{});
    Background()->OnSetVisible(false);
    // This is 940 by 196, the size EPGInfoForm lays its own parts out for; changing one means
    // changing the other.
    Banner.OnSetBounds(JqNewRect(10, 334, 950, 530));
    Frame(&channelFrame, JqNewRect(200, 10, 390, 40));
    Frame(&listFrame, JqNewRect(10, 50, 950, 330));
    Frame(&clockFrame, JqNewRect(760, 10, 950, 40));
    Frame(&sourceFrame, JqNewRect(10, 10, 180, 40));
    Header(&sourceText, JqNewRect(50, 14, 159, 38));
    Header(&channelNumber, JqNewRect(210, 14, 276, 37));
    Header(&channelName, JqNewRect(290, 14, 318, 37));
    Header(&clockText, JqNewRect(777, 14, 940, 37), 2);
    // Kept to its place: a larger input icon would cover the source text.
    sourceImage.OnSetBounds(JqNewRect(15, 14, 46, 37));
    sourceImage.OnSetAlignH(1);
    sourceImage.OnSetAlignV(1);
    sourceImage.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::BannerRF1Input));
    line.OnSetPoint1(JqNewPoint(13, 78));
    line.OnSetPoint2(JqNewPoint(947, 78));
    line.OnSetColor(Colors::CBOptionBg);
    Header(&volumeText, JqNewRect(550, 13, 581, 37));
    volumeText.OnSetVisible(false);
    for (Views::Text& c : columns) {
        c.OnSetFont(Res<Resources::Font>(Fonts::EPGListFont0));
        c.OnSetColor(Colors::TitleTextColor);
        c.OnSetAlignV(1);
        c.OnSetAutoSize(true); // a title wider than its column is not cut
        c.OnSetVisible(false);
    }
    // One shot after 2000 ms with no repeat. It is only prepared here; the volume keys and
    // ToggleMute start it with Restart.
    VolumeTimer.OnSetBegin(kVolumeShownMs);
    VolumeTimer.OnSetPeriod(0);
    VolumeTimer.OnSetOnTrigger(JqSlot<&RecordListDialog::ClearVolume>(this));
    // No columns are set yet, so this writes only the volume caption. The titles follow when the
    // derived constructor calls SetUp.
    LoadTexts();
}

void RecordListDialog::Mark() {
    for (Core::View* v : std::initializer_list<Core::View*>{
             &sourceFrame, &channelFrame, &listFrame, &clockFrame, &sourceText, &channelNumber, &channelName,
             &clockText, &sourceImage, &line, &volumeText, &Banner})
        JqMarkObject(v);
    for (Views::Text& c : columns)
        JqMarkObject(&c);
    // The timer is not among the added views, so it is marked on its own. The list is a member of
    // the derived screens and is marked there.
    JqMarkObject(&VolumeTimer);
    WidgetClass::Mark();
}

void RecordListDialog::LoadTexts() {
    // Only the caption, without a number: UpdateVolume writes it again with the value, and
    // ToggleMute puts the mute text in its place.
    volumeText.OnSetString(JqConcatString(JqGetVariantOfString(&Strings::SID_VOLUME), JqNewString(u": ")));
    // A heading longer in the language than its column pushes the ones after it along, a word
    // space apart ("Duración Fuente").
    int32_t end = 0;
    for (int i = 0; i < columnCount_; ++i) {
        const Column& c = columnRows_[i];
        columns[i].OnSetString(JqGetVariantOfString(c.id));
        const XRect b = columns[i].OnGetBounds();
        // Measured from the table's x1 on every call, so pushes from an earlier language do not
        // add up. If the channel number title of the recorded list ends at 243, the name title
        // moves from 234 to 253; if it ends at 200, the name stays at 234.
        const int32_t x = std::max(c.x1, end + kHeadingSpace);
        columns[i].OnSetBounds(JqNewRect(x, b.Y1, x + JqGetRectW(b), b.Y2));
        end = x + JqGetRectW(b);
    }
}

void RecordListDialog::ReInit() {
    WidgetClass::ReInit();
    LoadTexts();
}

// Has to be called from a derived constructor's body: by then the embedded list exists and List()
// reaches the override, while in the base constructor it would return null and no list would be
// added. Titles beyond kMaxColumns are dropped.
void RecordListDialog::SetUp(const Column* rows, int count) {
    columnRows_ = rows;
    columnCount_ = std::min(count, kMaxColumns);
    for (int i = 0; i < columnCount_; ++i) {
        // The bounds come before LoadTexts, which takes each title's height and width from them
        // and changes only the horizontal place.
        columns[i].OnSetBounds(JqNewRect(rows[i].x1, 54, rows[i].x2, 78));
        columns[i].OnSetVisible(true);
    }
    LoadTexts();
    if (ListForm::ListClass* l = List()) {
        Add(l, 0);
        l->OnSetBounds(JqNewRect(35, 88, 925, 324));
        // Moving through the rows counts as use of the screen and resets its timeout.
        l->OnSetFocusMove(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
        OnSetFocus(l);
    }
}

void RecordListDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    MainApp::TheMessageAgent()->Register(this);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (w) {
        const int32_t source = w->GetCurrentSource(0);
        const int32_t type = w->GetSourceType(source);
        UpdateSourceImage(type);
        sourceText.OnSetString(NonMenuSystem::InputNameText(w, source));
        sourceText.AdjustBounds();
        const XRect s = sourceFrame.OnGetBounds();
        // The header is chained from the measured source text. If that text ends at 120, its frame
        // ends at 130, the channel frame starts at 150 and the channel number at 160.
        sourceFrame.OnSetBounds(JqNewRect(s.X1, s.Y1, sourceText.OnGetBounds().X2 + 10, s.Y2));
        // Only these two source types show a channel. For the others the channel parts are hidden
        // and UpdateBanner is not called, so the volume text keeps its place from the constructor.
        if (type == 1 || type == 12) {
            const XRect c = channelFrame.OnGetBounds();
            const int32_t x = sourceFrame.OnGetBounds().X2 + 20;
            channelFrame.OnSetBounds(WithX1(c, x));
            channelNumber.OnSetBounds(WithX1(channelNumber.OnGetBounds(), x + 10));
            UpdateBanner();
        } else {
            for (Core::View* v :
                 std::initializer_list<Core::View*>{&channelFrame, &channelNumber, &channelName})
                v->OnSetVisible(false);
        }
        // The header writes its time as the rows write theirs.
        clockText.OnSetString(DateTexts::Clock(w->GetCurrentTime(), true));
        clockText.AdjustBounds();
        const XRect t = clockText.OnGetBounds();
        const XRect f = clockFrame.OnGetBounds();
        // The clock grows to the left from a fixed right edge at 940. A text 50 wide runs from 890
        // to 940, and its frame from 880 to 950.
        clockText.OnSetBounds(JqNewRect(950 - 10 - JqGetRectW(t), t.Y1, 950 - 10, t.Y2));
        clockFrame.OnSetBounds(JqNewRect(clockText.OnGetBounds().X1 - 10, f.Y1, 950, f.Y2));
    }
    ReloadList();
    // Runs after the rows are loaded, so the panel matches the focused row from the start, or is
    // hidden when there is none.
    UpdateEPGInfo(this);
}

// Runs the list's own Initialize again with this dialog as owner. The delete handlers call it
// last, once they no longer need the row they worked on.
void RecordListDialog::ReloadList() {
    ListForm::ListClass* l = List();
    if (!l)
        return;
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    l->Initialize(p);
}

void RecordListDialog::Close() {
    // Stopped first, so ClearVolume is not triggered on a dialog that has closed.
    VolumeTimer.OnSetEnabled(false);
    if (ListForm::ListClass* l = List())
        l->Close();
    WidgetClass::Close();
    MainApp::TheMessageAgent()->UnRegister(this);
}

void RecordListDialog::UpdateSourceImage(int32_t type) {
    sourceImage.OnSetBitmap(NonMenuSystem::SourceIconBitmap(type));
}

void RecordListDialog::UpdateBanner() {
    // Emptied first, so a missing channel, or one whose data is not valid, leaves both texts blank
    // instead of showing the previous channel.
    channelNumber.OnSetString(nullptr);
    channelName.OnSetString(nullptr);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    Structures::VirtualChannel* c = w ? w->GetCurrentChannel() : nullptr;
    Structures::ChannelData* info = c ? w->GetChannelInfo(c->Major, c->Minor) : nullptr;
    if (info && info->Valid) {
        channelName.OnSetString(info->Name);
        XString number = w->GetChannelNumberStr(info->Digital != 0, c->Major, c->Minor);
        // The placeholder for a channel without a number is not shown; the name then stands alone.
        if (JqCompString(number, JqNewString(u"---")) != 0)
            channelNumber.OnSetString(number);
    }
    // The order counts: the number is fitted to its text, the name goes 20 after it, and the frame
    // closes 10 after the name. Each step reads the bounds the one before has set.
    channelNumber.AdjustBounds();
    channelName.AdjustBounds();
    channelName.OnSetBounds(WithX1(channelName.OnGetBounds(), channelNumber.OnGetBounds().X2 + 20));
    const XRect f = channelFrame.OnGetBounds();
    channelFrame.OnSetBounds(JqNewRect(f.X1, f.Y1, channelName.OnGetBounds().X2 + 10, f.Y2));
    // Centres the volume text between the channel and clock frames. With the channel frame ending
    // at 400, the clock frame starting at 760 and a text 40 wide, x is (760 + 400 - 40) / 2 = 560.
    const int32_t x =
        (clockFrame.OnGetBounds().X1 + channelFrame.OnGetBounds().X2 - JqGetRectW(volumeText.OnGetBounds())) /
        2;
    volumeText.OnSetBounds(WithX1(volumeText.OnGetBounds(), x));
}

// Changes the volume by one step and shows it. Hiding it again is left to the timer, which the
// caller restarts.
void RecordListDialog::UpdateVolume(int32_t code) {
    volumeText.OnSetVisible(true);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    int32_t volume = w->OnGetVolume();
    // Kept within 0 to 100: the up key leaves 0 and the down key leaves 100 as well.
    const int32_t changed = std::clamp(volume + (code == Core::KeyCode::VolumeUp     ? 1
                                                 : code == Core::KeyCode::VolumeDown ? -1
                                                                                     : 0),
                                       0, 100);
    // The wrapper is written only on a real change: up at 100 is clamped back to 100 and sets
    // nothing, though the text below is still renewed.
    if (changed != volume) {
        volume = changed;
        w->OnSetVolume(volume);
    }
    volumeText.OnSetString(
        JqConcatString(JqConcatString(JqGetVariantOfString(&Strings::SID_VOLUME), JqNewString(u": ")),
                       JqNewStringInt(volume, 0)));
}

void RecordListDialog::ClearVolume(XObject*) {
    VolumeTimer.OnSetEnabled(false);
    volumeText.OnSetVisible(false);
}

// Muting shows its text for as long as a volume change does. Unmuting hides the text at once and
// stops the timer, as nothing is left to clear.
void RecordListDialog::ToggleMute() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    if (w->OnGetMute()) {
        volumeText.OnSetVisible(false);
        VolumeTimer.OnSetEnabled(false);
        w->OnSetMute(0);
        return;
    }
    volumeText.OnSetString(JqGetVariantOfString(&Strings::SID_MUTE_FULL));
    volumeText.OnSetVisible(true);
    VolumeTimer.Restart(kVolumeShownMs, 0);
    w->OnSetMute(1);
}

// Passes one programme to the panel in the order it needs: the duration before the start time,
// which is formatted from it, and UpdateBanner last, since it reads HasCC and Rating. Hiding
// leaves the old texts in place, only not visible.
void RecordListDialog::ShowProgram(bool show, XString title, XString description, int32_t seconds,
                                   Structures::LocalTime* start, bool cc, int32_t rating) {
    if (!show) {
        Banner.HideAllInfo();
        return;
    }
    Banner.OnSetTitle(title);
    Banner.OnSetDescriptionText(description);
    // Whole minutes, with the rest dropped: 5400 and 5459 seconds both give 90, so a start at
    // 20:00 reads as ending at 21:30.
    Banner.Duration = seconds / 60; // the lists keep seconds, the panel minutes
    Banner.OnSetStartTime(start);
    Banner.HasCC = cc ? 1 : 0;
    Banner.Rating = rating;
    Banner.UpdateBanner();
}

// Only opens the question and deletes nothing. The deletion is done in the screen's HandleMessage.
// Without a non-menu system the key has no effect.
void RecordListDialog::AskDelete(int32_t type) {
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (!n)
        return;
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Value = type;
    p->OpenMode = Constants::MSG_FROM_NONMENUSYSTEM;
    n->ChangeState(SubSystem::NewState(&NonMenuSystem::ConfirmMultiOptionDialog::JqClass, p));
}

void RecordListDialog::TraceFailure(const char* what, int32_t id, int32_t rc) {
    JqPrint("%s %d failed (%d): the list shows what is still stored\n", what, int(id), int(rc));
}

// Keys handled here restart the timeout and end with this dialog; other keys and events go on to
// WidgetClass unchanged.
XObject* RecordListDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    if (!key)
        return WidgetClass::HandleEvent(event);
    switch (key->Code) {
    case Core::KeyCode::VolumeUp:
    case Core::KeyCode::VolumeDown:
        UpdateVolume(key->Code);
        // Each press starts the full time again: presses at 0 and 1500 ms keep the volume shown
        // until 3500 ms.
        VolumeTimer.Restart(kVolumeShownMs, 0);
        break;
    case Core::KeyCode::ScrollUp:
    case Core::KeyCode::ScrollDown:
        // Sent directly to the description, because the focus is on the list and the panel would
        // not get the key.
        Banner.description.HandleEvent(event);
        break;
    case Core::KeyCode::Mute:
        ToggleMute();
        break;
    default:
        return WidgetClass::HandleEvent(event);
    }
    RestartTimeOut();
    return this;
}

// ---------------------------------------------------------------------------------------------
// ScheduledRecordDialog

ScheduledRecordDialog::ScheduledRecordDialog(XObject* owner, intptr_t arg) : RecordListDialog(owner, arg) {
    OnSetWinID(WinIDs::WIN_ID_ScheduledRecordDialog);
    SetUp(kScheduledColumns, int(std::size(kScheduledColumns)));
    list.OnSetOnProgramChanged(JqSlot<&ScheduledRecordDialog::UpdateEPGInfo>(this));
}

void ScheduledRecordDialog::Mark() {
    JqMarkObject(&list);
    RecordListDialog::Mark();
}

void ScheduledRecordDialog::UpdateEPGInfo(XObject*) {
    // Only a timer set from the guide has a programme to show. For other timers, and for an empty
    // list, the panel is hidden.
    const bool guide = list.FocusedRow() && list.FocusedSourceType == kGuideTimer;
    ShowProgram(guide, list.FocusedTitle, list.FocusedDescription, list.FocusedDuration, list.FocusedStart,
                list.FocusedHasCC, list.FocusedRating);
}

XObject* ScheduledRecordDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    if (key && key->Code == Core::KeyCode::Red) {
        if (ListForm::ScheduledRecordListItem* row = list.FocusedRow()) {
            // A schedule that is recording now is not offered for deletion; the user gets a notice
            // instead of the confirm.
            if (row->OnGetStatus() == kInRecording) {
                if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem())
                    n->ShowMessage(kInRecordingNotice);
            } else {
                AskDelete(kDeleteScheduledConfirm);
            }
        }
        // Red is used up here even when no row has the focus, so it does not reach the base class.
        RestartTimeOut();
        return this;
    }
    return RecordListDialog::HandleEvent(event);
}

void ScheduledRecordDialog::HandleMessage(Structures::Message* message) {
    // The list sees each message before the filter below, so it also gets those this dialog
    // ignores.
    list.HandleMessage(message);
    if (!message || message->MessageId != Constants::MSG_DELETE_ITEM ||
        message->MessageParam != Constants::DELETE_SCHEDULED_RECORD)
        return;
    // The message is not asked which record it means: the row that has the focus when it arrives
    // is the one deleted.
    ListForm::ScheduledRecordListItem* row = list.FocusedRow();
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!row || !w)
        return;
    // The schedule goes first: a timer handed back while its schedule stays would record
    // nothing and could be given to another timer.
    const int32_t rc = w->DB_DeleteScheduledRecord(row->RecordId);
    if (rc == 0) {
        w->DB_CheckInTimerId(row->TimerId);
        w->ResetTimer(row->TimerId);
    } else {
        TraceFailure("Deleting the schedule", row->RecordId, rc);
    }
    // Reloaded after a failure too, so the rows show what the database holds and not what was
    // asked for.
    ReloadList();
}

// ---------------------------------------------------------------------------------------------
// RecordedShowsDialog

RecordedShowsDialog::RecordedShowsDialog(XObject* owner, intptr_t arg) : RecordListDialog(owner, arg) {
    OnSetWinID(WinIDs::WIN_ID_RecordedShowsDialog);
    SetUp(kRecordedColumns, int(std::size(kRecordedColumns)));
    list.OnSetOnProgramChanged(JqSlot<&RecordedShowsDialog::UpdateEPGInfo>(this));
    // The list can also reset the dialog's timeout through its own event, besides the focus moves
    // connected in SetUp.
    list.OnSetOnTimeOut(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
}

void RecordedShowsDialog::Mark() {
    JqMarkObject(&list);
    RecordListDialog::Mark();
}

void RecordedShowsDialog::UpdateEPGInfo(XObject*) {
    // The panel is shown only for a recording that has programme information stored; otherwise it
    // is hidden.
    const bool info = list.FocusedRow() && list.FocusedHasProgramInfo;
    ShowProgram(info, list.FocusedTitle, list.FocusedDescription, list.FocusedDuration, list.FocusedStart,
                list.FocusedHasCC, list.FocusedRating);
}

XObject* RecordedShowsDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    // Ok has no action on this screen. It is caught with Red so that it only restarts the timeout
    // and goes no further.
    if (key && (key->Code == Core::KeyCode::Red || key->Code == Core::KeyCode::Ok)) {
        if (key->Code == Core::KeyCode::Red && list.FocusedRow())
            AskDelete(kDeleteRecordedConfirm);
        RestartTimeOut();
        return this;
    }
    return RecordListDialog::HandleEvent(event);
}

void RecordedShowsDialog::HandleMessage(Structures::Message* message) {
    if (!message || message->MessageId != Constants::MSG_DELETE_ITEM ||
        message->MessageParam != Constants::DELETE_RECORDED_SHOW)
        return;
    ListForm::RecordedShowsListItem* row = list.FocusedRow();
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!row || !w)
        return;
    // Any result other than 0 counts as a failure and is only traced. There is no timer to hand
    // back here, unlike for a schedule.
    if (const int32_t rc = w->DB_DeleteRecordedShow(row->RecordId); rc != 0)
        TraceFailure("Deleting the recorded show", row->RecordId, rc);
    ReloadList();
}

} // namespace Record
