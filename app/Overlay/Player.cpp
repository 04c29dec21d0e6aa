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
    if (!key || !key->Down || key->Code >= 104)
        return nullptr;
    auto trick = [this](auto& table) {
        OnSetState(kPlaying);
        OnSetSpeed(Step(table, OnGetSpeed()));
    };
    switch (key->Code) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 60:
    case 103:
        return this;
    case 2:
    case 53:
        OnSetState(kStopped);
        return this;
    case 39:
        Prev();
        return this;
    case 40:
        Next();
        return this;
    case 50:
        OnSetState(kPlaying);
        OnSetSpeed(0);
        return this;
    case 51:
        OnSetState(kPaused);
        return this;
    case 54:
        trick(kRewind);
        return this;
    case 55:
        trick(kForward);
        return this;
    case 56:
        trick(kFastRewind);
        return this;
    case 57:
        trick(kFastForward);
        return this;
    case 80:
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
    if (Info.TotalTime != 0 && Info.ElapsedTime < Info.TotalTime)
        return uint32_t(uint64_t(Info.ElapsedTime) * 100 / Info.TotalTime);
    JqTrace("%s", u"ChapterTime Invalid!");
    return 0;
}

XString FormatTime(uint32_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return JqNewStringAnsi(text);
}

} // namespace Overlay
