/*
 * Prepares the application's option database for a test and runs widget steps on it by option id.
 * SetUp must come first, since it fills db_, through which Option and Module resolve ids. Read and
 * Position go through the widget read functions, while Property and SetProperty reach the bound
 * property directly.
 */
#include "tests/app/OptionDatabase/option_fixture.h"

#include "app/Frame/MainAppSingletons.h"

#include <set>

namespace option_test {

const ModuleTable kBaseModules[4] = {
    {0x01000000, "picture", OptionDatabase::PictureModule::Table()},
    {0x02000000, "sound", OptionDatabase::AudioModule::Table()},
    {0x03000000, "basic TV", OptionDatabase::BasicTVModule::Table()},
    {0x04000000, "advanced TV", OptionDatabase::AdvancedTVModule::Table()},
};
const ModuleTable kProductModules[7] = {
    {0x81000000, "custom picture 1", SkinBin::CustomPictureModule1::Table()},
    {0x82000000, "custom audio", SkinBin::CustomAudioModule::Table()},
    {0x83000000, "application setup", SkinBin::ApplicationSetupModule::Table()},
    {0x84000000, "preferences 1", SkinBin::PreferencesModule1::Table()},
    {0x85000000, "preferences 2", SkinBin::PreferencesModule2::Table()},
    {0x86000000, "media player", SkinBin::MediaPlayerModule::Table()},
    {0x87000000, "custom picture 2", SkinBin::CustomPictureModule2::Table()},
};

OptionDatabase::TableModule* OptionTest::Module(uint32_t id) {
    const int32_t n = OptionDatabase::ModuleOf(id);
    // Bit 31 picks the product modules: 0x82000007 goes to them, 0x02000012 to the base ones. The
    // cast is unchecked, so the module found must be a TableModule.
    return static_cast<OptionDatabase::TableModule*>(id & 0x80000000u ? db_->OnGetProductModule(n)
                                                                      : db_->OnGetModule(n));
}

void OptionTest::SetUp() {
    BindingTest::SetUp();
    // The options bind to the application's binding object.
    w_ = Lock(MainApp::TheWrapper());
    w_->OnSetRoot(root_);
    w_->Initialize();
    WithStore(); // the settings behind the persistent-key properties
    db_ = Lock(JqCast<SkinBin::OptionDatabaseClass>(MainApp::TheOptionDB()));
    ASSERT_NE(db_, nullptr);
    // Last, so that calls recorded during set-up don't show up in a test's own checks.
    sim::ClearCalls();
}

OptionDatabase::OptionDataClass* OptionTest::Option(uint32_t id) {
    return db_->GetOptionData(int32_t(id));
}

std::string OptionTest::Read(uint32_t id) {
    OptionDatabase::OptionCourier* c = OptionDatabase::ReadChoice(Option(id), nullptr);
    return c ? Ascii(c->Text) : "<none>";
}

int32_t OptionTest::Position(uint32_t id) {
    OptionDatabase::OptionDataClass* o = Option(id);
    // A fatal ASSERT needs a void function, so a failed read is reported and the index the option
    // already had is returned.
    EXPECT_NE(OptionDatabase::ReadSlider(o, nullptr), nullptr) << std::hex << id;
    return o ? o->Index : -999;
}

int32_t OptionTest::Property(uint32_t id) {
    return JqOnGetInt32(Option(id)->OnGetRefValue());
}

void OptionTest::SetProperty(uint32_t id, int32_t value) {
    // Bypasses WriteIndex and its check of the choices, so a test can plant a value such as 7
    // where three choices exist.
    JqOnSetInt32(Option(id)->OnGetRefValue(), value);
}

void OptionTest::CheckSliderRanges(std::span<const ModuleTable> modules, std::span<const Range> ranges) {
    std::set<uint32_t> sliders, listed;
    for (const ModuleTable& m : modules)
        for (size_t i = 0; i < m.rows.size(); ++i)
            if (m.rows[i].getData == &OptionDatabase::SliderData)
                sliders.insert(m.idBase | uint32_t(i));
    for (const Range& r : ranges) {
        listed.insert(r.id);
        OptionDatabase::SliderCourier* c = OptionDatabase::ReadSlider(Option(r.id), nullptr);
        ASSERT_NE(c, nullptr) << std::hex << r.id;
        EXPECT_EQ(c->OnGetMin(), r.min) << std::hex << r.id;
        EXPECT_EQ(c->OnGetMax(), r.max) << std::hex << r.id;
        EXPECT_EQ(c->OnGetStep(), 1) << std::hex << r.id;
    }
    // Fails both for a slider with no listed range and for a listed id that is no slider.
    EXPECT_EQ(sliders, listed);
}

std::string OptionTest::Ascii(XString s) {
    std::string out;
    // Keeps one byte per character, so it suits plain ASCII labels.
    for (int32_t i = 0; i < JqGetStringLength(s); ++i)
        out += char(JqGetStringChar(s, i));
    return out;
}

} // namespace option_test
