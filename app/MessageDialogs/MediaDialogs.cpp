/*
 * Fills an event that names a media dialog class and carries two codes and a text for it, and
 * registers the class tables of the event and its dialogs.
 */
#include "app/MessageDialogs/MediaDialogs.h"

JQ_CLASS_TABLE(MessageDialogs::MediaEvent, "MessageDialogs::MediaEvent")
JQ_CLASS_TABLE(MessageDialogs::Dialog, "MessageDialogs::Dialog")
JQ_CLASS_TABLE(MessageDialogs::MediaDialog, "MessageDialogs::MediaDialog")
JQ_CLASS_TABLE(MessageDialogs::MediaErrorDialog, "MessageDialogs::MediaErrorDialog")
JQ_CLASS_TABLE(MessageDialogs::MediaInvalidFileFormatDialog, "MessageDialogs::MediaInvalidFileFormatDialog")
JQ_CLASS_TABLE(MessageDialogs::MediaNotSuppAudioCodecDialog, "MessageDialogs::MediaNotSuppAudioCodecDialog")
JQ_CLASS_TABLE(MessageDialogs::MediaNotSuppAudioSampDialog, "MessageDialogs::MediaNotSuppAudioSampDialog")
JQ_CLASS_TABLE(MessageDialogs::MediaNotSuppAudioBitRateDialog,
               "MessageDialogs::MediaNotSuppAudioBitRateDialog")

namespace MessageDialogs {

void MediaEvent::Initialize(const XClass* type, int32_t code, int32_t subCode, XString text) {
    JqTrace("%s", u">>>>MessageDialogs::MediaEvent.Initialize()<<<<<");
    // Null and any class outside the MediaDialog family, Dialog itself included, end in the panic
    // before a field is written; OnSetType makes no such check.
    if (!type || !JqCastClass(type, &MediaDialog::JqClass))
        JqPanicAnsi("Invalid dialog type");
    Type = type;
    Code = code;
    SubCode = subCode;
    String0 = text;
}

} // namespace MessageDialogs
