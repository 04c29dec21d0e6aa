#include "tests/app/OptionDatabase/option_fixture.h"

#include "app/MainAppSingletons.h"

namespace option_test {

const ModuleTable kBaseModules[4] = {
    {1, "picture", OptionDatabase::PictureModule::Table()},
    {2, "sound", OptionDatabase::AudioModule::Table()},
    {3, "basic TV", OptionDatabase::BasicTVModule::Table()},
    {4, "advanced TV", OptionDatabase::AdvancedTVModule::Table()},
};

void OptionTest::SetUp() {
    BindingTest::SetUp();
    // The options bind to the application's binding object.
    w_ = Lock(MainApp::TheWrapper());
    w_->OnSetRoot(root_);
    w_->Initialize();
    WithStore(); // the settings behind the persistent-key properties
    db_ = Lock(JqCast<SkinBin::OptionDatabaseClass>(MainApp::TheOptionDB()));
    ASSERT_NE(db_, nullptr);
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
    EXPECT_NE(OptionDatabase::ReadSlider(o, nullptr), nullptr) << std::hex << id;
    return o ? o->Index : -999;
}

int32_t OptionTest::Property(uint32_t id) {
    return JqOnGetInt32(Option(id)->OnGetRefValue());
}

void OptionTest::SetProperty(uint32_t id, int32_t value) {
    JqOnSetInt32(Option(id)->OnGetRefValue(), value);
}

std::string OptionTest::Ascii(XString s) {
    std::string out;
    for (int32_t i = 0; i < JqGetStringLength(s); ++i)
        out += char(JqGetStringChar(s, i));
    return out;
}

} // namespace option_test
