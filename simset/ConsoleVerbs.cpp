#include "simset/ConsoleVerbs.h"

#include "app/Frame/FrameState.h"
#include "app/MediaPlayer/DeviceDialogs.h"
#include "app/MediaPlayer/MediaSetup.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/RootPages.h"
#include "app/NonMenuSystem/ScreenSaver.h"
#include "app/Controls/Primitives.h"
#include "app/Screens/SubSystem.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Views/Text.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/sim/names.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/sim/console.h"
#include "platform/sim/set.h"
#include "platform/sim/world.h"
#include "simset/ScreenLines.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace qmv {
namespace {

using Line = std::string (*)(const std::vector<std::string>&);

// A line that opens a screen of the running set: refused in standby, and ended once the GUI
// has opened it.
template <Line open> bool OpenScreen(const std::vector<std::string>& w, std::string* error) {
    *error = sim::set::IsOn() ? open(w) : "the set is in standby (key power wakes it)";
    if (error->empty() && !sim::set::Settle())
        *error = "the GUI did not open the screen in time";
    return error->empty();
}

// The dialogs that a menu page would open but no key reaches (their item, or their page, is
// taken off the menu), each with the page it belongs to.
struct Dialog {
    const XClass* cls;
    const XClass* page;
};
const Dialog kDialogs[] = {
    {&MediaPlayer::MediaServerSetupDialog::JqClass, &MediaPlayer::MediaPlayerSetupMenu::JqClass},
    {&NonMenuSystem::ColorPad::JqClass, &MenuSystem::ReraScreenSaverMenu::JqClass},
    {&NonMenuSystem::ScreenSaverWindow::JqClass, &MenuSystem::ReraScreenSaverMenu::JqClass},
};

// Opens the dialog as its page's item would: through the menu system, which hands it over to
// the subsystem it belongs to.
std::string OpenDialogLine(const std::vector<std::string>& w) {
    if (w.size() != 2)
        return "usage: dialog NAME";
    for (const Dialog& d : kDialogs) {
        if (w[1] != d.cls->Name)
            continue;
        WithGui([&] { SubSystem::OpenAsMenuItem(d.cls, d.page, &MenuSystem::MenuSystem::JqClass); });
        return "";
    }
    return "no dialog " + w[1].substr(0, 60);
}

// "clock run|stop|advance S": the set's clock runs with this machine's, stands still, or moves
// S seconds on.
bool ClockVerb(const std::vector<std::string>& w, std::string* error) {
    int32_t seconds = 0;
    if (w.size() == 2 && (w[1] == "run" || w[1] == "stop"))
        RunSetClock(w[1] == "run");
    else if (w.size() == 3 && w[1] == "advance" && sim::names::ParseWord(w[2], &seconds) && seconds > 0 &&
             seconds <= 24 * 3600) {
        sim::hgl::AdvanceRecorder(seconds);
        sim::kvo::Advance(uint32_t(seconds) * 1000u);
    } else
        *error = "usage: clock run|stop|advance S";
    return error->empty();
}

bool MediaVerb(const std::vector<std::string>& w, std::string* error) {
    if (w.size() == 3 && w[1] == "insert") {
        if (std::string why; !sim::kvo::InsertMedium(w[2], &why))
            *error = "media insert: " + why;
    } else if (w.size() == 3 && w[1] == "remove") {
        if (!sim::kvo::RemoveMedium(w[2]))
            *error = "media remove: no medium " + w[2];
    } else if (w.size() == 4 && w[1] == "server" && w[2] == "add") {
        if (!sim::kvo::AddServer(w[3], sim::world::kServerShare, sim::world::kServerIp))
            *error = "media server add: a server " + w[3].substr(0, 40) +
                     " is there already, or the content root has no server files";
    } else if (w.size() >= 5 && w[1] == "controller" && w[2] == "add") {
        sim::kvo::AddController(WordsFrom(w, 4), w[3], "NA", false);
    } else if (w.size() >= 4 && w[1] == "renderer") {
        const std::string file = WordsFrom(w, 3);
        const struct {
            const char* word;
            uint16_t kind;
            const char* folder;
        } kinds[] = {{"photo", 10, "Photos/"}, {"music", 7, "Music/"}, {"movie", 11, "Movies/"}};
        const auto* kind =
            std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return w[2] == k.word; });
        if (kind == std::end(kinds))
            *error = "media renderer: photo, music or movie, not " + w[2].substr(0, 20);
        else if (!sim::kvo::RendererPlays(kind->kind, sim::world::kUsbMedium, kind->folder + file))
            *error = "media renderer: no USB stick";
    } else if (w.size() == 3 && w[1] == "server-gone") {
        sim::kvo::ServerGone(w[2]);
    } else if (w.size() == 2 && w[1] == "network-lost") {
        sim::kvo::NetworkLost();
    } else {
        return false;
    }
    if (error->empty() && sim::set::IsOn() && !sim::set::Settle())
        *error = "the GUI did not handle the media library's report in time";
    return error->empty();
}

// "wifi ap on|off NAME", "wifi join fail|ok", "wifi delay MS [MS]": steers the world's Wi-Fi.
bool WifiVerb(const std::vector<std::string>& w, std::string* error) {
    if (w.size() >= 4 && w[1] == "ap" && (w[2] == "on" || w[2] == "off")) {
        const std::string name = WordsFrom(w, 3); // a network name may hold spaces
        if (!sim::hgl::SetAccessPointInReach(name, w[2] == "on"))
            *error = "wifi ap: the world has no access point " + name.substr(0, 40);
        return error->empty();
    }
    if (w.size() == 3 && w[1] == "join" && (w[2] == "fail" || w[2] == "ok")) {
        sim::hgl::SetJoinFailure(w[2] == "fail" ? sim::hgl::kWlanNoAccessPoint : -1);
        return true;
    }
    int32_t scanMs = 0, joinMs = 0;
    constexpr int32_t kMaxMs = 10 * 60 * 1000;
    if ((w.size() == 3 || w.size() == 4) && w[1] == "delay" && sim::names::ParseWord(w[2], &scanMs) &&
        (w.size() == 3 || sim::names::ParseWord(w[3], &joinMs))) {
        if (w.size() == 3)
            joinMs = scanMs;
        if (scanMs < 0 || joinMs < 0 || scanMs > kMaxMs || joinMs > kMaxMs) {
            *error = "wifi delay: 0 to 600000 ms";
            return false;
        }
        sim::hgl::SetWlanAnswers(true, scanMs, joinMs);
        return true;
    }
    return false;
}

// Walks the exposed views below group at the screen offset origin; open holds the indexes of
// the forms that enclose them.
void Walk(Core::Group* group, XPoint origin, std::vector<size_t>& open, std::vector<ShownForm>& out) {
    for (Core::View* v = group ? group->FirstChild() : nullptr; v; v = v->NextSibling()) {
        if (!v->OnGetVisible())
            continue;
        if (auto* t = JqCast<Views::Text>(v)) {
            const std::string text = JqStringToUtf8(t->OnGetString());
            if (!text.empty())
                for (size_t i : open)
                    out[i].texts.push_back(text);
            continue;
        }
        auto* g = JqCast<Core::Group>(v);
        if (!g)
            continue;
        const XRect b = g->OnGetBounds();
        const XPoint at{origin.X + b.X1, origin.Y + b.Y1};
        const bool form = JqCast<Primitives::KeyRoutingForm>(g) != nullptr;
        if (form) {
            ShownForm f;
            f.cls = g->JqGetClass();
            f.winId = static_cast<Primitives::KeyRoutingForm*>(g)->OnGetWinID();
            f.bounds = XRect{at.X, at.Y, at.X + (b.X2 - b.X1), at.Y + (b.Y2 - b.Y1)};
            open.push_back(out.size());
            out.push_back(f);
        }
        Walk(g, at, open, out);
        if (form)
            open.pop_back();
    }
}

// "until window WINID|CLASS [MS]", "until text TEXT...": waits for what is named to be shown.
bool UntilVerb(const std::vector<std::string>& w, std::string* error) {
    int32_t ms = 10000;
    std::function<bool(const std::vector<ShownForm>&)> shown;
    std::string what;
    if (w.size() >= 3 && w.size() <= 4 && w[1] == "window" &&
        (w.size() == 3 || (sim::names::ParseWord(w[3], &ms) && ms >= 0))) {
        const std::string window = w[2];
        shown = [window](const std::vector<ShownForm>& forms) { return FindShown(forms, window) != nullptr; };
        what = "the window " + window.substr(0, 60);
    } else if (w.size() >= 3 && w[1] == "text") {
        what = "the text " + sim::console::Quote(WordsFrom(w, 2), 60);
    } else {
        return false;
    }
    if (!sim::set::IsOn()) {
        *error = "the set is in standby (key power wakes it)";
        return false;
    }
    if (!shown) {
        // The shown texts are kept as UTF-8: a French or Spanish text typed as it reads is found.
        const std::string text = WordsFrom(w, 2);
        shown = [text](const std::vector<ShownForm>& forms) {
            return std::any_of(forms.begin(), forms.end(), [&](const ShownForm& f) { return Shows(f, text); });
        };
    }
    // The screen may come from an event still on its way or from a timer of the GUI: look
    // between the GUI's passes, not only once it has worked off everything, so that a screen
    // that comes and goes by itself (a banner) is seen while a slow GUI is still busy.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (WithGui([&] { return shown(ShownForms()); }))
            return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            *error = what + " was not shown in " + std::to_string(ms) + " ms";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// "answers off|on": whether the world answers the wireless scans and joins, the network test and
// the guide-data scan by itself; off, only event lines answer them, so a screen that waits for
// an answer stays as it is.
bool AnswersVerb(const std::vector<std::string>& w, std::string*) {
    if (w.size() != 2 || (w[1] != "off" && w[1] != "on"))
        return false;
    sim::hgl::SetWlanAnswers(w[1] == "on");
    return true;
}

// "screen": the forms shown, front last, with their texts.
bool ScreenVerb(const std::vector<std::string>& w, std::string* error) {
    if (w.size() != 1)
        return false;
    if (!sim::set::IsOn()) {
        *error = "the set is in standby (key power wakes it)";
        return false;
    }
    sim::set::Settle();
    const std::vector<ShownForm> forms = WithGui([] { return ShownForms(); });
    for (const ShownForm& f : forms) {
        std::printf("form %s 0x%X at %d,%d,%d,%d:", f.cls->Name, unsigned(f.winId), int(f.bounds.X1), int(f.bounds.Y1),
                    int(f.bounds.X2 - f.bounds.X1), int(f.bounds.Y2 - f.bounds.Y1));
        for (const std::string& t : f.texts)
            std::printf(" %s", sim::console::Quote(t, 80, true).c_str());
        std::printf("\n");
    }
    std::fflush(stdout);
    return true;
}

} // namespace

std::string Ascii(XString s) {
    std::string out(size_t(std::max(JqGetStringLength(s), 0)) + 1, '\0');
    JqStringToAnsi(s, out.data(), int32_t(out.size()), '?');
    out.resize(std::strlen(out.c_str()));
    for (char& c : out)
        if (static_cast<unsigned char>(c) >= 0x80)
            c = '?';
    return out;
}

bool WaitSetStill(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    auto left = [&] {
        return int(std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                            deadline - std::chrono::steady_clock::now())
                                            .count()));
    };
    for (;;) {
        // What the media library still owes the screen: thumbnails, metadata, pictures asked for.
        if (!sim::kvo::WaitAnswered(left()) || !WaitGuiStill(left()))
            return false;
        if (sim::kvo::Pending() == 0) // what the GUI did last asked nothing new
            return true;
    }
}

std::vector<ShownForm> ShownForms() {
    std::vector<ShownForm> out;
    std::vector<size_t> open;
    auto* root = JqCast<Core::Group>(rootObject);
    if (root && root->OnGetVisible())
        Walk(root, XPoint{0, 0}, open, out);
    return out;
}

const ShownForm* FindShown(const std::vector<ShownForm>& forms, const std::string& window) {
    int32_t id = 0;
    const bool byId = window.rfind("0x", 0) == 0 && sim::names::ParseWord(window, &id);
    for (auto f = forms.rbegin(); f != forms.rend(); ++f)
        if (byId ? f->winId == id : window == f->cls->Name)
            return &*f;
    return nullptr;
}

bool Shows(const ShownForm& form, const std::string& text) {
    return std::any_of(form.texts.begin(), form.texts.end(),
                       [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

void RunSetClock(bool run) {
    sim::hgl::RunClock(run ? 1000 : 0);
    sim::kvo::RunClock(run);
}

namespace {

// The lines for the GUI's screens and the simulated world, in the order help lists them.
const sim::console::Verb kGuiVerbs[] = {
    {"page", "NAME", "open a settings page by its class name (MenuSystem::SetupMenu)",
     &OpenScreen<&OpenSettingsPageLine>},
    {"guide-data", kGuideDataArguments,
     "open a guide-data screen that no key reaches: the scan, or a set-up page",
     &OpenScreen<&OpenGuideDataScreenLine>},
    {"play", kPlayerArguments,
     "the player on FILE (else the first file) of the USB stick's Photos, Music or Movies folder; the "
     "renderer-fed screen as a renderer start opens it",
     &OpenScreen<&OpenPlayerLine>},
    {"dialog", "NAME",
     "a dialog whose menu item no key reaches, as the item opens it: MediaPlayer::MediaServerSetupDialog, "
     "NonMenuSystem::ColorPad, NonMenuSystem::ScreenSaverWindow",
     &OpenScreen<&OpenDialogLine>},
    {"media",
     "insert|remove FOLDER | server add NAME | server-gone NAME | network-lost | controller add MAC NAME | "
     "renderer photo|music|movie FILE",
     "a USB stick (a folder under the content root) inserted or removed, the home server's files served, a "
     "server or the network lost, a controller on the home network, a controller playing the USB stick's "
     "file "
     "on the set",
     &MediaVerb},
    {"wifi", "ap on|off NAME | join fail|ok | delay MS [MS]",
     "an access point comes in reach or goes (the set joined to it loses it), every join fails or joins as "
     "the "
     "keys say, a scan (and a join) answers after MS",
     &WifiVerb},
    {"clock", "run|stop|advance S",
     "the set's clock (the recorder, the guide's time, media playback and the slide show) runs with this "
     "machine's, stands still, or moves S seconds on",
     &ClockVerb},
    {"until", "window WINID|CLASS [MS] | text TEXT",
     "wait (up to MS, 10000) until the window (its WinID, or its class: MenuSystem::SetupMenu) or a text is "
     "shown",
     &UntilVerb},
    {"answers", "off|on",
     "whether the world answers wireless scans and joins, the network test and the guide-data scan by itself "
     "(off: only event lines answer them)",
     &AnswersVerb},
    {"screen", "", "the forms shown (class, WinID, place on the screen) with their texts", &ScreenVerb},
};

} // namespace

void AddGuiConsoleVerbs() {
    for (const sim::console::Verb& verb : kGuiVerbs)
        sim::console::AddVerb(verb);
}

} // namespace qmv
