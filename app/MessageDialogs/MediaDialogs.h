// The media library's way to name an error dialog with its codes and texts: an event that
// carries a dialog class, and the dialog classes it may name. Nothing in the set opens these
// dialogs; the media screens report errors through status events and message bars.
#pragma once

#include "kit/runtime/jq.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Forms/Form.h"

namespace MessageDialogs {

class MediaEvent : public Core::Event {
    JQ_CLASS_EXPORTED(MediaEvent, Core::Event, "__vmt_MessageDialogsMediaEvent")
public:
    using Core::Event::Event;
    // The class must be a media dialog.
    void Initialize(const XClass* type, int32_t code, int32_t subCode, XString text);

    const XClass* OnGetType() const { return Type; }
    void OnSetType(const XClass* value) { Type = value; }
    int32_t OnGetCode() const { return Code; }
    void OnSetCode(int32_t value) { Code = value; }
    int32_t OnGetSubCode() const { return SubCode; }
    void OnSetSubCode(int32_t value) { SubCode = value; }
    XString OnGetString0() const { return String0; }
    void OnSetString0(XString value) { String0 = value; }
    XString OnGetString1() const { return String1; }
    void OnSetString1(XString value) { String1 = value; }

private:
    const XClass* Type = nullptr;
    int32_t Code = 0;
    int32_t SubCode = 0;
    XStringField String0{};
    XStringField String1{};
};

class Dialog : public Forms::Form {
    JQ_CLASS(Dialog, Forms::Form)
public:
    using Forms::Form::Form;
    void ParseEvent(MediaEvent*) {}
    void Open() {}
    void Close() {}
    void OkSlot(XObject*) {}
};

class MediaDialog : public Dialog {
    JQ_CLASS(MediaDialog, Dialog)
public:
    using Dialog::Dialog;
};
class MediaErrorDialog : public MediaDialog {
    JQ_CLASS(MediaErrorDialog, MediaDialog)
public:
    using MediaDialog::MediaDialog;
};
class MediaInvalidFileFormatDialog : public MediaErrorDialog {
    JQ_CLASS_EXPORTED(MediaInvalidFileFormatDialog, MediaErrorDialog,
                      "__vmt_MessageDialogsMediaInvalidFileFormatDialog")
public:
    using MediaErrorDialog::MediaErrorDialog;
};
class MediaNotSuppAudioCodecDialog : public MediaErrorDialog {
    JQ_CLASS_EXPORTED(MediaNotSuppAudioCodecDialog, MediaErrorDialog,
                      "__vmt_MessageDialogsMediaNotSuppAudioCodecDialog")
public:
    using MediaErrorDialog::MediaErrorDialog;
};
class MediaNotSuppAudioSampDialog : public MediaErrorDialog {
    JQ_CLASS_EXPORTED(MediaNotSuppAudioSampDialog, MediaErrorDialog,
                      "__vmt_MessageDialogsMediaNotSuppAudioSampDialog")
public:
    using MediaErrorDialog::MediaErrorDialog;
};
class MediaNotSuppAudioBitRateDialog : public MediaErrorDialog {
    JQ_CLASS_EXPORTED(MediaNotSuppAudioBitRateDialog, MediaErrorDialog,
                      "__vmt_MessageDialogsMediaNotSuppAudioBitRateDialog")
public:
    using MediaErrorDialog::MediaErrorDialog;
};

} // namespace MessageDialogs
