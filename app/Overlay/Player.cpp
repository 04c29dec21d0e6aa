/*
 * Turns key presses into transport operations and supplies the progress and time text for
 * playback. HandleEvent calls the virtual setters, so a concrete player acts by overriding them;
 * the base versions only store the value. Trick-play keys look up their next speed in small step
 * tables.
 */
#include "app/Overlay/Player.h"

#include "kit/units/Core/Event.h"

#include <cstdio>

JQ_CLASS_TABLE(Overlay::Player, "Overlay::Player")
JQ_CLASS_TABLE(Overlay::PlaybackInfo, "Overlay::PlaybackInfo")

namespace Overlay {

void Player::Mark() {
    JqMarkObject(Root);
    Core::View::Mark();
}

namespace {
// The next speed of a trick-play key: {from, to} pairs; any other speed goes back to 0.
struct SpeedStep {
    int32_t from;
    int32_t to;
};
// Repeated presses cycle 0, -1, -2, -3 and back to 0; the fast table runs 0, -4, -5, -6, 0.
// Pressing rewind during forward play at 2 finds no pair and gives 0.
constexpr SpeedStep kRewind[] = {{-1, -2}, {0, -1}, {-2, -3}};
constexpr SpeedStep kForward[] = {{1, 2}, {2, 3}, {0, 1}};
constexpr SpeedStep kFastRewind[] = {{-4, -5}, {0, -4}, {-5, -6}};
constexpr SpeedStep kFastForward[] = {{4, 5}, {5, 6}, {0, 4}};

template <size_t N> int32_t Step(const SpeedStep (&table)[N], int32_t speed) {
    for (const SpeedStep& s : table)
        if (s.from == speed)
            return s.to;
    return 0;
}
} // namespace

XObject* Player::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // Key releases, other events and codes from ClearScreens upward are left to other handlers.
    if (!key || !key->Down || key->Code >= Core::KeyCode::ClearScreens)
        return nullptr;
    // The state is set before the speed is read, so an OnSetState override that changes the speed
    // decides where the step starts.
    auto trick = [this](auto& table) {
        OnSetState(kPlaying);
        OnSetSpeed(Step(table, OnGetSpeed()));
    };
    switch (key->Code) {
    // Taken without any action, so these keys do not travel further while the player has them.
    case Core::KeyCode::Ok:
    case Core::KeyCode::Menu:
    case Core::KeyCode::Up:
    case Core::KeyCode::Down:
    case Core::KeyCode::Left:
    case Core::KeyCode::Right:
    case Core::KeyCode::Remote60:
    case Core::KeyCode::Widgets:
        return this;
    case Core::KeyCode::CloseAllAlt:
    case Core::KeyCode::Stop:
        OnSetState(kStopped);
        return this;
    case Core::KeyCode::PageUp:
        Prev();
        return this;
    case Core::KeyCode::PageDown:
        Next();
        return this;
    case Core::KeyCode::Play:
        OnSetState(kPlaying);
        OnSetSpeed(0);
        return this;
    case Core::KeyCode::Pause:
        OnSetState(kPaused);
        return this;
    case Core::KeyCode::Rewind:
        trick(kRewind);
        return this;
    case Core::KeyCode::FastForward:
        trick(kForward);
        return this;
    case Core::KeyCode::SkipBack:
        trick(kFastRewind);
        return this;
    case Core::KeyCode::SkipForward:
        trick(kFastForward);
        return this;
    // Stops playback but returns null, so the key still reaches the handler that acts on power.
    case Core::KeyCode::Power:
        OnSetState(kStopped);
        return nullptr;
    default:
        return nullptr;
    }
}

PlaybackInfo::PlaybackInfo(XObject* owner, intptr_t arg) : XObject(owner, arg) {
    Info.RepeatMode = 1;
}

uint32_t PlaybackInfo::GetProgress() {
    // Widened to 64 bits because the product passes 32 bits once the elapsed time exceeds
    // 42,949,672. 30 of 120 gives 25; the result stays below 100, since an elapsed time equal to
    // the total counts as invalid.
    if (Info.TotalTime != 0 && Info.ElapsedTime < Info.TotalTime)
        return uint32_t(uint64_t(Info.ElapsedTime) * 100 / Info.TotalTime);
    JqTrace("%s", u"ChapterTime Invalid!");
    return 0;
}

XString FormatTime(uint32_t seconds) {
    char text[32];
    // 3725 gives "01:02:05"; hours are not wrapped, so 360000 gives "100:00:00".
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return JqNewStringAnsi(text);
}

} // namespace Overlay
