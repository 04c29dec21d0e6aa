// The connection test and the status screen: Network::NetworkStatusDialog (the screen the wireless
// dialogs show after a join request, with one Cancel/Done button), Network::ConnectionTestDialog
// (three result rows that animate while the middleware's test runs), Network::TestingButton, and
// the wizard's test page Network::NetworkConnectionTest with its success and failure pages.
// Whatever way a test screen closes, the middleware's test is ended exactly once, and the
// binding's animation count is raised only while the screen is open.
#pragma once

#include "app/Network/NetworkWidget.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/SkinBin/Controls.h"
#include "kit/units/Core/Timer.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Text.h"

namespace Network {

// The test selectors: every result row of the dialog, and what the wizard page reads.
inline constexpr int32_t kDialogTests = 15;
inline constexpr int32_t kWizardTests = 5;

// The middleware's test as a screen holds it: started once, ended once.
class TestRun {
public:
    void Start(int32_t tests);
    void End();
    bool Running() const { return running_; }
    void StartAnimation();
    void StopAnimation();

private:
    bool running_ = false;
    bool animating_ = false;
};

// After a join request it shows the connection: its type, the network's name, and the step it
// waits on until the connect result comes, then the signal and the address it got.
class NetworkStatusDialog : public NonMenuSystem::ConfirmOneOptionDialog {
    JQ_CLASS(NetworkStatusDialog, NonMenuSystem::ConfirmOneOptionDialog)
public:
    NetworkStatusDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    // The network's name comes as the text of a SkinBin::UserRefInt parameter.
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // "Done" moves on, "Cancel" goes back; any other label does nothing.
    void DoActivate(XObject* sender);

    // The status rows, in order: Network Type, Network Name, Status, Signal Strength, IP Address.
    static constexpr int32_t kStatusRows = 5;
    Views::Text* StatusValue(int32_t row) { return row >= 0 && row < kStatusRows ? &values_[row] : nullptr; }

protected:
    // The connection test's dialog shows its own rows instead.
    void HideStatusRows();

private:
    // Fills the rows from the join: waiting, connected (status 2) or failed (any other).
    void ShowJoin(int32_t result);
    Views::Text labels_[kStatusRows]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    Views::Text values_[kStatusRows]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    XStringField networkName_{};
    int32_t join_ = -1; // the join's result shown: -1 while waiting
};

class TestingButton : public SkinBin::Button {
    JQ_CLASS(TestingButton, SkinBin::Button)
public:
    TestingButton(XObject* owner, intptr_t arg);
    void Mark() override;

    void WaitingSlot(XObject* sender);
    // Ends the animation with the result's text.
    void Stop(XString text);
    bool Animating() { return timer_.OnGetEnabled(); }

private:
    Core::Timer timer_{this, 0};
    int32_t phase_ = 0;
};

class ConnectionTestDialog : public NetworkStatusDialog {
    JQ_CLASS(ConnectionTestDialog, NetworkStatusDialog)
public:
    ConnectionTestDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    // Keeps the flag only: the test's time-out holds however the dialog was opened.
    void OnSetMenuTriggered(bool value) override;
    void DoTimeout(XObject* sender);

    bool OnGetTestDone() const { return TestDone_; }
    void OnSetTestDone(bool value);

    TestingButton* DnsButton() { return &dnsButton_; }
    TestingButton* NtpButton() { return &ntpButton_; }
    TestingButton* ThroughputButton() { return &throughputButton_; }
    bool TestRunning() const { return run_.Running(); }

private:
    TestingButton dnsButton_{this, 0};
    TestingButton ntpButton_{this, 0};
    TestingButton throughputButton_{this, 0};
    Views::Text dnsLabel_{this, 0};
    Views::Text ntpLabel_{this, 0};
    Views::Text throughputLabel_{this, 0};
    bool TestDone_ = false;
    TestRun run_{};
};

class NetworkConnectionTest : public NetworkWidgetClass {
    JQ_CLASS(NetworkConnectionTest, NetworkWidgetClass)
public:
    NetworkConnectionTest(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Also ends the middleware's test when it still runs (a result, the time-out, OK or
    // clear-all leave the page too).
    void Close() override;
    void DoTimeout(XObject* sender);

    Views::Image* Animation() { return &image_; }
    bool TestRunning() const { return run_.Running(); }

private:
    Views::Image image_{this, 0};
    TestRun run_{};
};

class NetworkTestSuccess : public NetworkWidgetClass {
    JQ_CLASS(NetworkTestSuccess, NetworkWidgetClass)
public:
    NetworkTestSuccess(XObject* owner, intptr_t arg);
};

class NetworkTestFail : public NetworkTestSuccess {
    JQ_CLASS(NetworkTestFail, NetworkTestSuccess)
public:
    NetworkTestFail(XObject* owner, intptr_t arg);
};

} // namespace Network
