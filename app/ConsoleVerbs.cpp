/*
 * Adds console verbs that drive the running GUI: three open a screen from the words of a line, and
 * one reports changes of media and network. A handler answers true when its error text stays
 * empty. False with a text says what failed; false without one, as MediaVerb can answer, means
 * that the words fit no known form.
 */
#include "app/ConsoleVerbs.h"

#include "app/Channels/EPGSetup.h"
#include "app/MediaPlayer/PlayerLines.h"
#include "app/MenuSystem/SettingsPages.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/sim/console.h"
#include "platform/sim/set.h"

#include <string>
#include <vector>

namespace qmv {
namespace {

using Line = std::string (*)(const std::vector<std::string>&);

// A line that opens a screen of the running set: refused in standby, and ended once the GUI
// has opened it.
template <Line open> bool OpenScreen(const std::vector<std::string>& w, std::string* error) {
    *error = sim::set::IsOn() ? open(w) : "the set is in standby (key power wakes it)";
    // The wait is skipped when the line was refused, so the first error is the one reported.
    if (error->empty() && !sim::set::Settle())
        *error = "the GUI did not open the screen in time";
    return error->empty();
}

bool MediaVerb(const std::vector<std::string>& w, std::string* error) {
    if (w.size() == 3 && w[1] == "insert") {
        if (!sim::kvo::InsertMedium(w[2]))
            *error = "media insert: no new folder " + w[2] + " below the content root";
    } else if (w.size() == 3 && w[1] == "remove") {
        if (!sim::kvo::RemoveMedium(w[2]))
            *error = "media remove: no medium " + w[2];
    } else if (w.size() == 3 && w[1] == "server-gone") {
        sim::kvo::ServerGone(w[2]);
    } else if (w.size() == 2 && w[1] == "network-lost") {
        sim::kvo::NetworkLost();
    } else {
        return false;
    }
    // In standby the change is still passed on, but there is no wait for the GUI.
    if (error->empty() && sim::set::IsOn() && !sim::set::Settle())
        *error = "the GUI did not handle the media library's report in time";
    return error->empty();
}

} // namespace

void AddGuiConsoleVerbs() {
    // The opener is a template argument, so each verb gets a plain function of the same signature
    // as MediaVerb.
    sim::console::AddVerb("page", MenuSystem::kPageLineUsage, &OpenScreen<&MenuSystem::OpenSettingsPageLine>);
    sim::console::AddVerb("guide-data", Channels::kGuideDataLineUsage,
                          &OpenScreen<&Channels::OpenGuideDataScreenLine>);
    sim::console::AddVerb("play", MediaPlayer::kPlayerLineUsage, &OpenScreen<&MediaPlayer::OpenPlayerLine>);
    sim::console::AddVerb("media", "media insert|remove FOLDER, media server-gone NAME, media network-lost",
                          &MediaVerb);
}

} // namespace qmv
