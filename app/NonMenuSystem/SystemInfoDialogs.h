// The read-only information dialogs of the setup pages: where to get support with the model and
// software version (a hidden four-digit code typed there opens the dynamic-contrast page), the
// framed variant that lists the set's technical state, and the software licence text.
#pragma once

#include <string>

#include "app/ListForm/SystemInfoList.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"
#include "app/SkinBin/TextForm.h"

namespace NonMenuSystem {

class SystemInfoDialog : public BorderWidgetClass {
    JQ_CLASS(SystemInfoDialog, BorderWidgetClass)
public:
    // The lines below the introduction: support, request, model and version.
    static constexpr int32_t kLines = 9;
    // The code that opens the dynamic-contrast page; typed digits are never shown or traced.
    static constexpr char16_t kHiddenCode[] = u"6180";

    SystemInfoDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void ShowDeepconMenu(XObject* sender);

    Views::Text* Line(int32_t i) { return &lines_[i]; }
    int32_t TypedCount() const { return JqGetStringLength(TypedDigits_); }

private:
    Views::Rectangle background_{this, 0};
    Views::Text heading_{this, 0};
    Views::MultilineText intro_{this, 0};
    Views::Text lines_[kLines]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                               {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    XStringField TypedDigits_{};
};

class RDXSystemInfoDialog : public RDXWidgetClass {
    JQ_CLASS(RDXSystemInfoDialog, RDXWidgetClass)
public:
    RDXSystemInfoDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;

    ListForm::SystemInfoList* List() { return &list_; }
    SkinBin::Button* OkButton() { return &ok_; }
    Views::Image* Logo() { return &logo_; }

private:
    ListForm::SystemInfoList list_{this, 0};
    SkinBin::Button ok_{this, 0};
    Views::Image logo_{this, 0};
};

class SoftwareLicencesDialog : public BorderWidgetClass {
    JQ_CLASS(SoftwareLicencesDialog, BorderWidgetClass)
public:
    // Where the installed system keeps the licence text (below the content root of a simulated set).
    static constexpr const char* kLicenceFile = "/KOVA/eula-KR260U.txt";
    // Another file to read instead (empty: the installed one again).
    static void SetLicenceFile(const std::string& path);
    static std::string LicenceFile();

    SoftwareLicencesDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    SkinBin::TextForm* Text() { return &text_; }

private:
    Views::Rectangle background_{this, 0};
    SkinBin::TextForm text_{this, 0};
};

} // namespace NonMenuSystem
