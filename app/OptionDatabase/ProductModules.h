// The seven option modules of the product (ids with bit 31 set): custom picture 1 (0x81),
// custom audio (0x82), application setup (0x83), preferences 1 and 2 (0x84, 0x85), media player
// (0x86) and custom picture 2 (0x87). Their rows are in their source files; the options whose
// choices follow the set's state rebuild them in their initialisation.
#pragma once

#include "app/OptionDatabase/OptionTable.h"

namespace SkinBin {

class Wrapper;

// A tuner source on the main window showing a digital channel.
bool WatchingDigitalChannel(Wrapper* w);

using OptionDatabase::OptionParts;
using OptionDatabase::OptionRow;
using OptionDatabase::RunList;
using OptionDatabase::TableModule;

// Picture Mode (list 0) and Picture Size (list 1) build their choices by source.
class CustomPictureModule1 : public TableModule {
    JQ_CLASS(CustomPictureModule1, OptionDatabase::OptionModuleClass)
public:
    CustomPictureModule1(XObject* owner, intptr_t arg);
    void ReInit() override;
    static std::span<const OptionRow> Table();
    void ResetLists();

private:
    OptionParts<32> items_{this};
    RunList lists_[2]{};
};

// The audio track (list 0) follows the channel.
class CustomAudioModule : public TableModule {
    JQ_CLASS(CustomAudioModule, OptionDatabase::OptionModuleClass)
public:
    CustomAudioModule(XObject* owner, intptr_t arg);
    void ReInit() override;
    static std::span<const OptionRow> Table();
    void ResetLists();

private:
    OptionParts<8> items_{this};
    RunList lists_[1]{};
};

// The picture-in-picture input keeps the source indexes it offers.
class ApplicationSetupModule : public TableModule {
    JQ_CLASS(ApplicationSetupModule, OptionDatabase::OptionModuleClass)
public:
    ApplicationSetupModule(XObject* owner, intptr_t arg);
    static std::span<const OptionRow> Table();

    static constexpr int32_t kMaxSources = 64;
    int32_t pipSources[kMaxSources]{};

private:
    OptionParts<30> items_{this};
};

// The channel-browser list (list 0) follows the source and the enabled lists.
class PreferencesModule1 : public TableModule {
    JQ_CLASS(PreferencesModule1, OptionDatabase::OptionModuleClass)
public:
    PreferencesModule1(XObject* owner, intptr_t arg);
    void ReInit() override;
    static std::span<const OptionRow> Table();
    void ResetLists();

private:
    OptionParts<25> items_{this};
    RunList lists_[1]{};
};

// The rear shared audio labels (list 0) and the caption services (list 1) follow the set.
class PreferencesModule2 : public TableModule {
    JQ_CLASS(PreferencesModule2, OptionDatabase::OptionModuleClass)
public:
    PreferencesModule2(XObject* owner, intptr_t arg);
    void ReInit() override;
    static std::span<const OptionRow> Table();
    void ResetLists();

private:
    OptionParts<19> items_{this};
    RunList lists_[2]{};
};

class MediaPlayerModule : public TableModule {
    JQ_CLASS(MediaPlayerModule, OptionDatabase::OptionModuleClass)
public:
    MediaPlayerModule(XObject* owner, intptr_t arg);
    static std::span<const OptionRow> Table();

private:
    OptionParts<12> items_{this};
};

class CustomPictureModule2 : public TableModule {
    JQ_CLASS(CustomPictureModule2, OptionDatabase::OptionModuleClass)
public:
    CustomPictureModule2(XObject* owner, intptr_t arg);
    static std::span<const OptionRow> Table();

private:
    OptionParts<28> items_{this};
};

} // namespace SkinBin
