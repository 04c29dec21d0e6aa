// The recording lists: Record::ScheduledRecordDialog lists the timers still to run and
// Record::RecordedShowsDialog the shows recorded on the disk. Both show the input, the channel
// and a clock above the list, the programme panel of the focused row below it, and the volume
// in the header; the scheduled one edits (OK, in its list) and deletes a timer, the recorded one
// deletes a show. Their shared screen is RecordListDialog.
#pragma once

#include "app/ListForm/RecordLists.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/Record/EPGInfoForm.h"
#include "app/Record/RecordTexts.h"
#include "kit/units/Core/Timer.h"

namespace Record {

class RecordListDialog : public NonMenuSystem::WidgetClass {
    JQ_CLASS(RecordListDialog, NonMenuSystem::WidgetClass)
public:
    RecordListDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;

    void UpdateSourceImage(int32_t sourceType);
    // Shows the volume after a volume key (46 up, 47 down), kept within 0 to 100.
    void UpdateVolume(int32_t code);
    void ClearVolume(XObject* sender);
    void ToggleMute();
    // The channel number and name, and the header laid out after them.
    void UpdateBanner();
    // The focused row's programme into the panel, or the panel hidden.
    virtual void UpdateEPGInfo(XObject*) {}

    // The list, embedded by each screen.
    virtual ListForm::ListClass* List() { return nullptr; }
    // Re-reads the rows.
    void ReloadList();

    EPGInfoForm Banner{this, 0};
    Views::Frame channelFrame{this, 0};
    Views::Frame listFrame{this, 0};
    Views::Frame clockFrame{this, 0};
    Views::Frame sourceFrame{this, 0};
    Views::Text sourceText{this, 0};
    Views::Text channelNumber{this, 0};
    Views::Text channelName{this, 0};
    Views::Text clockText{this, 0};
    Views::Image sourceImage{this, 0};
    Views::Line line{this, 0};
    Views::Text volumeText{this, 0};
    Core::Timer VolumeTimer{this, 0};
    static constexpr int kMaxColumns = 9;
    Views::Text columns[kMaxColumns]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                                     {this, 0}, {this, 0}, {this, 0}, {this, 0}};

    // A column title: its text or string id, and its place on the title row.
    struct Column {
        const XStringVariant* id;
        int32_t x1, x2;
    };

protected:
    // Sets the column titles (up to kMaxColumns) and places the list.
    void SetUp(const Column* columns, int count);
    // Fills the panel from the focused programme, or hides it.
    void ShowProgram(bool show, XString title, XString description, int32_t seconds,
                     Structures::LocalTime* start, bool cc, int32_t rating);
    // Delete key: opens the confirm of the type, unless the screen refuses first.
    void AskDelete(int32_t confirmType);
    void TraceFailure(const char* what, int32_t id, int32_t rc);

private:
    void LoadTexts();
    int32_t columnCount_ = 0;
    const Column* columnRows_ = nullptr;
};

class ScheduledRecordDialog : public RecordListDialog {
    JQ_CLASS(ScheduledRecordDialog, RecordListDialog)
public:
    ScheduledRecordDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void HandleMessage(Structures::Message* message) override;
    void UpdateEPGInfo(XObject* sender) override;
    ListForm::ListClass* List() override { return &list; }

    ListForm::ScheduledRecordList list{this, 0};
};

class RecordedShowsDialog : public RecordListDialog {
    JQ_CLASS(RecordedShowsDialog, RecordListDialog)
public:
    RecordedShowsDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void HandleMessage(Structures::Message* message) override;
    void UpdateEPGInfo(XObject* sender) override;
    ListForm::ListClass* List() override { return &list; }

    ListForm::RecordedShowsList list{this, 0};
};

} // namespace Record
