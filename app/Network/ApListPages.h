// The wizard pages that pick a scanned access point: Network::AssistedSetup_ApList and, with a
// freshly generated WPS PIN to enter on the access point, Network::EasySetupPIN_ApList; and the
// "No APs found." box both show when a scan finds nothing in time.
#pragma once

#include "app/ListForm/AccessPointLists.h"
#include "app/Network/Common.h"
#include "app/Network/NetworkWidget.h"
#include "app/Controls/Primitives.h"

namespace Network {

class NoApFound : public Primitives::KeyRoutingCtrl {
    JQ_CLASS(NoApFound, Primitives::KeyRoutingCtrl)
public:
    NoApFound(XObject* owner, intptr_t arg);
    void Mark() override;

    Views::Text* TextView() { return &text_; }

private:
    Views::Rectangle fill_{this, 0};
    Views::Border border_{this, 0};
    Views::Text text_{this, 0};
};

// Shows (a new box at `at`, on top) or removes the box of owner; answers the box now shown. A
// removed box gives the focus back to focus.
NoApFound* ShowNoApFoundIn(Core::Group* owner, NoApFound* box, bool show, XPoint at, Core::View* focus);

// The scanning pages (with their ConfigScan and ShowNoApFound) open with a new scan unless the
// results are kept, and fill their list.
template <class Page> void OpenScanList(Page* page, ListForm::ApListBase* list) {
    SkinBin::NetworkSetup* holder = Holder();
    page->ConfigScan(!(holder && holder->KeepScanResults));
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = page;
    list->Initialize(p);
}

// A finished scan: the box when it found nothing, else the focus back on the list, which lost it
// while it was disabled for the scan.
template <class Page> void EndScan(Page* page, ListForm::ApListBase* list) {
    page->ConfigScan(false);
    const bool found = list->GetScanResult() >= 1;
    page->ShowNoApFound(!found);
    if (found)
        page->OnSetFocus(list);
}

// What both list pages share: the scan with its time-out, the box, the red key's rescan.
class ApListPage : public NetworkWidgetClass {
    JQ_CLASS(ApListPage, NetworkWidgetClass)
public:
    ApListPage(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Stops the scan.
    void DoCancel() override;

    void ConfigScan(bool busy);
    void ScanTimeout(XObject* sender);
    void ShowNoApFound(bool show);
    // The list's choice: on to the next page unless a scan runs.
    void DoSelectAP(XObject* sender);

    ListForm::AccessPointList* List() { return &list_; }
    NoApFound* Box() const { return box_; }

protected:
    void Place(XRect bounds, XRect list, XPoint box);

private:
    ListForm::AccessPointList list_{this, 0};
    NoApFound* box_ = nullptr;
    XPoint boxAt_{283, 145};
};

class AssistedSetup_ApList : public ApListPage {
    JQ_CLASS(AssistedSetup_ApList, ApListPage)
public:
    AssistedSetup_ApList(XObject* owner, intptr_t arg);
};

class EasySetupPIN_ApList : public ApListPage {
    JQ_CLASS(EasySetupPIN_ApList, ApListPage)
public:
    EasySetupPIN_ApList(XObject* owner, intptr_t arg);
    void Mark() override;
    // Also makes the PIN the viewer enters on the access point, which the list joins with.
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    Views::Text* PinLabel() { return &pinLabel_; }
    Views::Text* PinValue() { return &pinValue_; }

private:
    Views::Text pinLabel_{this, 0};
    Views::Text pinValue_{this, 0};
};

} // namespace Network
