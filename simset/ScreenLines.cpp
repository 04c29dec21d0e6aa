/*
 * Checks a console line's words against fixed tables, then does the work that touches GUI objects
 * inside WithGui, which runs it on the GUI thread and hands back the result. Settings pages and
 * guide-data screens need one such step. A player on a file needs a chain of them: browse the
 * medium, browse the kind's folder, find the file's row, open the player on that row. The media
 * wrapper's current listing is the state shared along that chain, so a browse must have been
 * answered before the next step reads rows.
 */
#include "simset/ScreenLines.h"

#include "app/Screens/Agent.h"
#include "app/Channels/EPGSetup.h"
#include "app/Channels/GuideScan.h"
#include "app/Common/Constants.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/MediaPlayer/Players.h"
#include "app/MenuSystem/RootPages.h"
#include "app/MenuSystem/SettingsPages.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/Screens/SubSystem.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "os/NoltCore.h"

#include <chrono>
#include <thread>

namespace qmv {

namespace {

struct GuideDataScreen {
    const char* name;
    const XClass* cls;
};
// The names are repeated in kGuideDataArguments, which is the usage text; a row added here needs
// its word there too.
const GuideDataScreen kGuideDataScreens[] = {
    {"scan", &Channels::FullEPGScanConfirmDialog::JqClass},  {"login", &Channels::EPGLoginAccountDialog::JqClass},
    {"country", &Channels::EPGCountrySelectDialog::JqClass}, {"zip", &Channels::EPGEnterZipCodeDialog::JqClass},
    {"medium", &Channels::EPGMediumSelectDialog::JqClass},   {"provider", &Channels::EPGSelectProviderDialog::JqClass},
};

// One word of the "play" line. The format goes with both browse requests, and the folder is looked
// up by title in the medium's own listing.
struct Kind {
    const char* word;
    const XClass* cls;
    uint16_t format;
    // Null for the renderer kinds, so code that searches for it or puts it in a message must stay
    // behind the check of rendered.
    const char* folder;
    bool rendered; // opened as a renderer start opens it, before the first picture or song
};

// The match is exact and case-sensitive. The result points into a static table, so it stays valid
// after the return; an unknown word gives null.
const Kind* FindKind(const std::string& word) {
    static const Kind kKinds[] = {
        {"photo", &MediaPlayer::PhotoSingleView::JqClass, MediaPlayer::kPhotoFilter, "Photos", false},
        {"music", &MediaPlayer::MusicFullScreenPlay::JqClass, MediaPlayer::kMusicFilter, "Music", false},
        {"movie", &MediaPlayer::MovieFullScreenPlay::JqClass, MediaPlayer::kMovieFilter, "Movies", false},
        {"photo-renderer", &MediaPlayer::PhotoSingleViewDMR::JqClass, 0, nullptr, true},
        {"music-renderer", &MediaPlayer::MusicFullScreenPlayDMR::JqClass, 0, nullptr, true},
        {"movie-renderer", &MediaPlayer::MovieFullScreenPlayDMR::JqClass, 0, nullptr, true},
    };
    for (const Kind& k : kKinds)
        if (word == k.word)
            return &k;
    return nullptr;
}

// Each character becomes a single char, so compare the result with plain ASCII names such as "usb"
// or "Photos".
std::string Text(XString s) {
    std::string out;
    for (int32_t i = 0; i < JqGetStringLength(s); ++i)
        out += char(JqGetStringChar(s, i));
    return out;
}

// Waits for the library's page of the folder asked for (its answers arrive on the GUI thread).
bool WaitBrowsed() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (WithGui([] { return Media::TheWrapper()->IsBrowseDataReady(); }))
            return true;
        // The sleep is outside WithGui: the GUI thread has to be free between two polls, or the
        // awaited answer could not arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The row titled title (any file of the kind for an empty title); -1 without one.
int32_t FindRow(const std::string& title, bool folder) {
    // Call it inside WithGui, and only once WaitBrowsed has succeeded. The row counts in the whole
    // listing, folders and empty entries included: with a folder at 0 and a file at 1, an empty
    // title and folder = false give 1.
    Media::MediaWrapper* m = Media::TheWrapper();
    for (int32_t i = 0; i < m->GetMediaItemCount(); ++i) {
        Media::MediaItem* item = m->GetMediaItem(i);
        if (!item || (item->Type == Media::MediaItem::kFolder) != folder)
            continue;
        if (title.empty() || Text(item->Title) == title)
            return i;
    }
    return -1;
}

// Runs on the GUI thread. Row 0 is a real selection, so only a negative row means none; the new
// state then gets a null parameter instead of a SelectedParam.
void Open(const XClass* cls, int32_t row) {
    MediaPlayer::SelectedParam* param = nullptr;
    if (row >= 0) {
        param = JqNew<MediaPlayer::SelectedParam>();
        param->ItemIndex = row;
    }
    MainApp::TheMessageAgent()->Send(Constants::MSG_CHANGE_STATE, &NonMenuSystem::NonMenuSystem::JqClass,
                                     SubSystem::NewState(cls, param));
}

} // namespace

std::string OpenSettingsPageLine(const std::vector<std::string>& words) {
    if (words.size() != 2)
        return "usage: page NAME";
    // The name is checked first, so an unknown page is answered without a call to the GUI thread.
    // The echoed word is cut to keep the answer short.
    if (!MenuSystem::SettingsPageClass(words[1]))
        return "no settings page " + words[1].substr(0, 60);
    WithGui([&] { MenuSystem::OpenSettingsPage(words[1]); });
    return "";
}

std::string OpenGuideDataScreenLine(const std::vector<std::string>& words) {
    if (words.size() != 2)
        return std::string("usage: guide-data ") + kGuideDataArguments;
    const XClass* cls = nullptr;
    // The names differ, so at most one row matches although the loop runs to the end; cls still
    // null afterwards means an unknown word.
    for (const GuideDataScreen& s : kGuideDataScreens)
        if (words[1] == s.name)
            cls = s.cls;
    if (!cls)
        return "no guide-data screen " + words[1].substr(0, 60);
    WithGui([&] {
        SubSystem::OpenAsMenuItem(cls, &MenuSystem::ReraChannelsMenu::JqClass,
                                  &NonMenuSystem::NonMenuSystem::JqClass);
    });
    return "";
}

// For the words play, photo, my, dog.jpg and first = 2 this gives "my dog.jpg".
std::string WordsFrom(const std::vector<std::string>& words, size_t first) {
    std::string text;
    for (size_t i = first; i < words.size(); ++i)
        text += (i > first ? " " : "") + words[i];
    return text;
}

// Every early return leaves the players unopened. The work is split over several WithGui calls
// with the waits between them, because waiting inside one would hold up the thread that delivers
// the browse answers.
std::string OpenPlayerLine(const std::vector<std::string>& words) {
    if (words.size() < 2)
        return std::string("usage: play ") + kPlayerArguments;
    const Kind* kind = FindKind(words[1]);
    if (!kind)
        return "no player " + words[1].substr(0, 40);
    // The media wrapper is set up when the set enters normal TV; before (first-time setup) it
    // has no root to ask, and the players are screens of the TV's subsystems.
    if (!WithGui([] { return Media::TheWrapper()->OnGetRoot() != nullptr; }))
        return "the media player opens in normal TV only (not in first-time setup or standby)";
    // One media player screen at a time (every one's window id has the media player's group
    // byte), as from the browser: another one open first halts the
    // set when the new one takes its place.
    if (WithGui([] { return MainApp::TheWidgetManager()->HasWidgetInGroup(WinIDs::WIN_ID_MediaPlayer); }))
        return "a media player screen is open (key exit closes it)";
    // Renderer kinds finish here without a browse, so their null folder and zero format are not
    // used, and further words on the line are ignored.
    if (kind->rendered) {
        WithGui([&] { Open(kind->cls, -1); });
        return "";
    }
    const std::string file = WordsFrom(words, 2); // a file name may hold spaces
    const bool asked = WithGui([&] {
        Media::MediaWrapper* m = Media::TheWrapper();
        // The stick ("usb") when there is one, else the first medium.
        int32_t medium = m->GetMediumCount() > 0 ? 0 : -1;
        // The loop does not stop at a match, so the last medium named "usb" wins. With the media
        // "disk" and "usb", medium starts at 0 and ends at 1; without a "usb" it stays 0, and with
        // no medium at all it stays -1.
        for (int32_t i = 0; i < m->GetMediumCount(); ++i)
            if (Media::MediumDevice* d = m->GetMedium(i); d && Text(d->Name) == "usb")
                medium = i;
        if (medium < 0)
            return false;
        // This only starts the browse; a true result means that it was asked for, not that the
        // listing is there.
        m->RequestBrowseMedium(medium, kind->format);
        return true;
    });
    if (!asked)
        return "no medium";
    if (!WaitBrowsed())
        return "the medium was not browsed in time";
    // The row and its Uri are taken in the same GUI step, while the medium's listing is still the
    // current one. The folder's listing then takes its place, and the row found here has no
    // meaning in it.
    const bool folder = WithGui([&] {
        const int32_t row = FindRow(kind->folder, true);
        if (row >= 0)
            Media::TheWrapper()->RequestBrowseFolder(Media::TheWrapper()->GetMediaItem(row)->Uri,
                                                     kind->format);
        return row >= 0;
    });
    if (!folder)
        return std::string("no folder ") + kind->folder + " on the medium";
    if (!WaitBrowsed())
        return std::string("the folder ") + kind->folder + " was not browsed in time";
    // Searching and opening share one GUI step, so the row still fits the listing when the player
    // is asked for. An empty file name takes the first entry that is not a folder.
    const bool found = WithGui([&] {
        const int32_t row = FindRow(file, false);
        if (row >= 0)
            Open(kind->cls, row);
        return row >= 0;
    });
    return found ? "" : "no file " + file.substr(0, 60) + " in " + kind->folder;
}

} // namespace qmv
