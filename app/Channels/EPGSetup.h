// The online guide-data set-up: five pages that take an account, the country, the zip or postal
// code, the service type and show the provider choice. Only the country and the service type
// are kept (persistent settings, written as soon as they change); the texts stay on their page.
#pragma once

#include <string>
#include <vector>

#include "app/Network/Buttons.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/SkinBin/Controls.h"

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

class EPGLoginAccountDialog : public EPGSetupDialogClass {
    JQ_CLASS(EPGLoginAccountDialog, EPGSetupDialogClass)
public:
    EPGLoginAccountDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    void DoActivate(XObject* sender);
    void UpdateLabel(XString text);

    Network::OptionButton* LoginButton() { return &login_; }
    Network::OptionButton* PasswordButton() { return &password_; }

private:
    Views::Text loginLabel_{this, 0};
    Views::Text passwordLabel_{this, 0};
    Network::OptionButton login_{this, 0};
    Network::OptionButton password_{this, 0};
};

class EPGCountrySelectDialog : public EPGSetupDialogClass {
    JQ_CLASS(EPGCountrySelectDialog, EPGSetupDialogClass)
public:
    EPGCountrySelectDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void UpdateCountry(XObject* sender);

    SkinBin::CheckBoxWithCaption* UsaBox() { return &usa_; }
    SkinBin::CheckBoxWithCaption* CanadaBox() { return &canada_; }

private:
    SkinBin::CheckBoxWithCaption usa_{this, 0};
    SkinBin::CheckBoxWithCaption canada_{this, 0};
};

class EPGEnterZipCodeDialog : public EPGSetupDialogClass {
    JQ_CLASS(EPGEnterZipCodeDialog, EPGSetupDialogClass)
public:
    EPGEnterZipCodeDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    void DoActivate(XObject* sender);
    void UpdateLabel(XString text);

    Views::Text* ZipLabel() { return &label_; }
    Network::OptionButton* ZipButton() { return &zip_; }

private:
    Views::Text label_{this, 0};
    Network::OptionButton zip_{this, 0};
};

class EPGMediumSelectDialog : public EPGSetupDialogClass {
    JQ_CLASS(EPGMediumSelectDialog, EPGSetupDialogClass)
public:
    EPGMediumSelectDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void UpdateMedium(XObject* sender);

    SkinBin::CheckBoxWithCaption* AntennaBox() { return &antenna_; }
    SkinBin::CheckBoxWithCaption* CableBox() { return &cable_; }

private:
    SkinBin::CheckBoxWithCaption antenna_{this, 0};
    SkinBin::CheckBoxWithCaption cable_{this, 0};
};

class EPGSelectProviderDialog : public EPGSetupDialogClass {
    JQ_CLASS(EPGSelectProviderDialog, EPGSetupDialogClass)
public:
    EPGSelectProviderDialog(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void EnterNextState(XObject* sender) override;
};

// The simulated set's console line "guide-data SCREEN": opens a guide-data screen that no key
// reaches; an empty answer, or what was wrong.
extern const char kGuideDataLineUsage[];
std::string OpenGuideDataScreenLine(const std::vector<std::string>& words);

} // namespace Channels
