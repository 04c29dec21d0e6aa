/*
 * Builds the Audio settings page and its treble and bass page from constant row tables. The
 * constructor lays out the whole Audio table, Initialize trims rows before the base class runs,
 * and rows 2 and 3 are rewritten to suit the sound effect the wrapper reports. That rewrite runs
 * after the base ReInit but before the base LoadSettings, so settings are loaded with those rows
 * already carrying the option ids of the current effect.
 */
#include "app/MenuSystem/Targets.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/PageTables.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

TV_ROOT_PAGE_TABLE(ReraAudioMenu)
TV_ROOT_PAGE_TABLE(ReraTrebleBassMenu)

namespace MenuSystem {

namespace {

using namespace Rows;
namespace S = Strings;

constexpr RootRow kAudio[] = {
    Value(&S::AudioMenuEffect, 0x02000007),
    Inert(&S::AudioMenuBassTreble),
    Value(&S::AudioMenuEqualizer, 0x02000008),
    Value(&S::AudioMenuOpticalOut, 0x02000009),
    Value(&S::AudioMenuAnalogPreference, 0x02000000),
    Value(&S::AudioMenuDigitalPreference, 0x02000010),
    Value(&S::AudioMenuMutePreference, 0x0200000A),
    Value(&S::AudioMenuDolbyDRC, int32_t(0x82000003)),
    Value(&S::AudioMenuAVLSet, 0x0200000B),
    InlineSlider(&S::SID_LIP_SYNC, 0x02000011),
    InlineSlider(&S::Balance, 0x02000001),
    Dialog(&S::AudioMenuResetAudio, &NonMenuSystem::ConfirmMultiOptionDialog::JqClass, 51),
};

constexpr RootRow kTrebleBass[] = {
    InlineSlider(&S::SID_TREBLE, 0x02000003),
    InlineSlider(&S::SID_BASS, 0x02000002),
};

// Rows 2 and 3 of the Audio page for each sound effect; the last line for any other effect.
struct EffectRows {
    // Compared with OnGetAudioEffect(); the 0 of the last entry is also what ApplyEffectRows uses
    // when there is no wrapper.
    int32_t effect;
    RootRow second, third;
};
constexpr EffectRows kEffectRows[] = {
    {1, Value(&S::AudioMenuDynamicVolume, 0x02000006), Value(&S::AudioMenuAEQ, 0x02000005)},
    {2, Value(&S::AudioMenuLevelSet, 0x0200000C), Value(&S::AdvancedAudioTruSurround, 0x0200000D)},
    {3, Value(&S::AudioMenuSSTruVolume, 0x0200000E), Value(&S::AudioMenuSSTruSurround, 0x0200000F)},
    {0, Page(&S::AudioMenuBassTreble, &ReraTrebleBassMenu::JqClass),
     Value(&S::AudioMenuEqualizer, 0x02000008)},
};

// Overwrites caption, value flag, next page and option together, so nothing of the previous
// effect's row stays behind. A null row is skipped.
void SetRow(ReraSubMenuItem* row, const RootRow& r) {
    if (!row)
        return;
    row->OnSetText(JqGetVariantOfString(r.caption));
    row->OnSetIsItemValue(r.flags & RowFlags::Value);
    row->OnSetNextState(r.next);
    row->OnSetOptionType(r.option);
}

} // namespace

ReraAudioMenu::ReraAudioMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::SID_AUDIO, nullptr, &ReraMainMenu::JqClass, 2}, kAudio);
}

void ReraAudioMenu::ReInit() {
    ReraSubMenu::ReInit();
    ApplyEffectRows();
}

void ReraAudioMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    // Row numbers count kAudio from 1: these are the effect, mute, Dolby DRC, AVL and lip sync
    // rows.
    TrimRows(this, {1, 7, 8, 9, 10});
    // One audio preference: the digital one only on a tuner showing a digital channel.
    bool digital = false;
    if (SkinBin::Wrapper* w = MainApp::TheWrapper(); w && MainSourceIsTuner())
        if (Structures::ChannelData* channel = w->GetCurrentChannelInfo())
            digital = channel->Digital != 0;
    // Row 5 is the analog preference and row 6 the digital one, so a digital channel drops row 5.
    TrimRows(this, {digital ? 5 : 6});
    ReraSubMenu::Initialize(param);
}

void ReraAudioMenu::ApplyEffectRows() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const int32_t effect = w ? w->OnGetAudioEffect() : 0;
    // Starting at the last entry makes it the fallback: an effect of 7 matches nothing and gets
    // the bass/treble page and the equalizer.
    const EffectRows* rows = &kEffectRows[std::size(kEffectRows) - 1];
    for (const EffectRows& r : kEffectRows)
        if (r.effect == effect) {
            rows = &r;
            break;
        }
    SetRow(BuiltRow(2), rows->second);
    SetRow(BuiltRow(3), rows->third);
}

void ReraAudioMenu::LoadSettings() {
    ApplyEffectRows();
    ReraSubMenu::LoadSettings();
}

ReraTrebleBassMenu::ReraTrebleBassMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::SID_AUDIO, &S::AudioMenuBassTreble, &ReraAudioMenu::JqClass, 3}, kTrebleBass);
}

} // namespace MenuSystem
