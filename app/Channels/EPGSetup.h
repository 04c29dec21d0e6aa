// The online guide-data set-up: five pages that take an account, the country, the zip or postal
// code, the service type and show the provider choice. Only the country and the service type
// are kept (persistent settings, written as soon as they change); the texts stay on their page.
#pragma once

#include "app/Network/Buttons.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/SkinBin/Controls.h"

namespace SkinBin {
class Wrapper;
}

namespace Channels {

class EPGSetupDialogClass : public NonMenuSystem::ConfirmOptionDialog {
    JQ_CLASS(EPGSetupDialogClass, NonMenuSystem::ConfirmOptionDialog)
public:
    EPGSetupDialogClass(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Refresh(XObject* sender) override;
    void OnSetWarningInfo(XString value) override;

    SkinBin::Button* NextButton() { return &next_; }

protected:
    // A text button of the page that opens the key pad.
    void SetUpTextButton(Network::OptionButton& b, XRect bounds);
    // Opens the key pad for a button: the value is the longest text, the text the one to start from.
    void OpenKeyPad(int32_t maxLength, XString text);
    // The text of a key pad's MSG_LABEL_CHANGE, or null for any other message.
    XString LabelText(Structures::Message* message);

private:
    SkinBin::Button next_{this, 0};
};

// The pieces two pairs of pages share. They are C++ bases only, with no class record of their
// own: in the class table each page still derives from EPGSetupDialogClass.

// A page of text buttons: while it is open it hears the key pad's answer and hands the text to
// UpdateLabel.
class EPGTextEntryDialog : public EPGSetupDialogClass {
public:
    using EPGSetupDialogClass::EPGSetupDialogClass;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    virtual void UpdateLabel(XString text) = 0;
};

// A page of two check boxes, one of them checked: the persistent setting they stand for (0 the
// first box, 1 the second) is read when the page opens and written when a box is picked.
class EPGChoiceDialog : public EPGSetupDialogClass {
public:
    using Getter = int32_t (SkinBin::Wrapper::*)();
    using Setter = void (SkinBin::Wrapper::*)(int32_t);

    EPGChoiceDialog(XObject* owner, intptr_t arg, Getter get, Setter set);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;

protected:
    // Adds and places the boxes; activating either runs pick with that box.
    void SetUpBoxes(const XStringVariant& firstCaption, XRect first, const XStringVariant& secondCaption, XRect second,
                    XSlot pick);
    // The sender checked, the other box unchecked and the setting written; nothing for any other sender.
    void Pick(XObject* sender);

    SkinBin::CheckBoxWithCaption first_{this, 0};
    SkinBin::CheckBoxWithCaption second_{this, 0};

private:
    Getter get_{};
    Setter set_{};
};

class EPGLoginAccountDialog : public EPGTextEntryDialog {
    JQ_CLASS(EPGLoginAccountDialog, EPGSetupDialogClass)
public:
    EPGLoginAccountDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void DoActivate(XObject* sender);
    void UpdateLabel(XString text) override;

    Network::OptionButton* LoginButton() { return &login_; }
    Network::OptionButton* PasswordButton() { return &password_; }

private:
    Views::Text loginLabel_{this, 0};
    Views::Text passwordLabel_{this, 0};
    Network::OptionButton login_{this, 0};
    Network::OptionButton password_{this, 0};
};

class EPGCountrySelectDialog : public EPGChoiceDialog {
    JQ_CLASS(EPGCountrySelectDialog, EPGSetupDialogClass)
public:
    EPGCountrySelectDialog(XObject* owner, intptr_t arg);
    void UpdateCountry(XObject* sender);

    SkinBin::CheckBoxWithCaption* UsaBox() { return &first_; }
    SkinBin::CheckBoxWithCaption* CanadaBox() { return &second_; }
};

class EPGEnterZipCodeDialog : public EPGTextEntryDialog {
    JQ_CLASS(EPGEnterZipCodeDialog, EPGSetupDialogClass)
public:
    EPGEnterZipCodeDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void DoActivate(XObject* sender);
    void UpdateLabel(XString text) override;

    Views::Text* ZipLabel() { return &label_; }
    Network::OptionButton* ZipButton() { return &zip_; }

private:
    Views::Text label_{this, 0};
    Network::OptionButton zip_{this, 0};
};

class EPGMediumSelectDialog : public EPGChoiceDialog {
    JQ_CLASS(EPGMediumSelectDialog, EPGSetupDialogClass)
public:
    EPGMediumSelectDialog(XObject* owner, intptr_t arg);
    void UpdateMedium(XObject* sender);

    SkinBin::CheckBoxWithCaption* AntennaBox() { return &first_; }
    SkinBin::CheckBoxWithCaption* CableBox() { return &second_; }
};

class EPGSelectProviderDialog : public EPGSetupDialogClass {
    JQ_CLASS(EPGSelectProviderDialog, EPGSetupDialogClass)
public:
    EPGSelectProviderDialog(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void EnterNextState(XObject* sender) override;
};

} // namespace Channels
