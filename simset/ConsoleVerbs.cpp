#include "simset/ConsoleVerbs.h"

#include "app/Channels/EPGSetup.h"
#include "app/FrameState.h"
#include "app/MediaPlayer/DeviceDialogs.h"
#include "app/MediaPlayer/MediaSetup.h"
#include "app/MediaPlayer/PlayerLines.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/SettingsPages.h"
#include "app/SubSystem.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/sim/console.h"
#include "platform/sim/set.h"
#include "platform/sim/world.h"

#include <algorithm>
#include <string>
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

// The dialogs that a menu page would open but no key reaches (their item is taken off the
// page), each with the page it belongs to.
struct Dialog {
    const XClass* cls;
    const XClass* page;
};
const Dialog kDialogs[] = {
    {&MediaPlayer::MediaServerSetupDialog::JqClass, &MediaPlayer::MediaPlayerSetupMenu::JqClass},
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
        sim::kvo::AddController(MediaPlayer::WordsFrom(w, 4), w[3], "NA", false);
    } else if (w.size() >= 4 && w[1] == "renderer") {
        const std::string file = MediaPlayer::WordsFrom(w, 3);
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

} // namespace

void AddGuiConsoleVerbs() {
    sim::console::AddVerb("page", MenuSystem::kPageLineUsage, &OpenScreen<&MenuSystem::OpenSettingsPageLine>);
    sim::console::AddVerb("guide-data", Channels::kGuideDataLineUsage,
                          &OpenScreen<&Channels::OpenGuideDataScreenLine>);
    sim::console::AddVerb("play", MediaPlayer::kPlayerLineUsage, &OpenScreen<&MediaPlayer::OpenPlayerLine>);
    sim::console::AddVerb("dialog",
                          "dialog MediaPlayer::MediaServerSetupDialog: the dialog as its menu item opens it",
                          &OpenScreen<&OpenDialogLine>);
    sim::console::AddVerb(
        "media",
        "media insert|remove FOLDER, media server add NAME (the home server's files), "
        "media server-gone NAME, media network-lost, media controller add MAC NAME (a controller "
        "on the home network), media renderer photo|music|movie FILE (a controller plays "
        "the USB stick's file on the set)",
        &MediaVerb);
}

} // namespace qmv
