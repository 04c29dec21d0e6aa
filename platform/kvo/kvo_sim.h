// Test and simulator controls of the media-library stand-in. Media are the sub-folders of the
// content root but the hidden ones and the set's own (an optional "medium.ini" names
// kind=usb|sd|server|optical, name=, code=242..246, ip=). Asynchronous answers wait in a queue
// until Pump delivers them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim::kvo {

// Forgets every medium, record, hook and recorded call; the content root stays.
void Reset();
// The media are the folders found there now (and at KvoInit when none were).
void SetContentRoot(const std::string& folder);
// The file of this machine behind a medium's URI; empty when the URI names no medium's file.
std::string HostFile(const std::string& uri);
// The set's persistent files (the user wallpaper) go below folder; below the content root
// while it is empty. Kept by Reset.
void UseStore(const std::string& folder);
// The user wallpaper's file (the copy of a picture that the viewer chose).
std::string WallpaperFile();

// Delivers the queued answers (under the GUI mutex when there is one); answers how many.
int Pump();
// The answers due (queued or being delivered); one that waits for the world's clock is none.
int Pending();
// Hooks for the next browse answers.
void HoldAnswers(bool hold);         // Pump delivers nothing while held
void DropNextPage();                 // the next page is never delivered
void ShortenNextPage(int32_t count); // the next page asked for brings at most count entries
void ReversePending();               // the queued answers go out last first
// Runs Pump every few milliseconds on a thread of its own (the simulated set), with a few
// threads that read the files of the queued answers ahead (a page's thumbnails in parallel),
// the answers still delivered in the order asked.
void StartWorker();
void StopWorker();
// Waits until no answer is due (Pending() is 0); false after the time-out. The worker must run.
bool WaitAnswered(int timeoutMs);
// The decoded thumbnails kept per medium (dropped with the medium, and by Reset): the limit in
// bytes (Reset gives the default back), what they take, and how many there are.
void SetThumbCacheLimit(size_t bytes);
size_t ThumbCacheBytes();
size_t ThumbsKept();

// Media come and go. The folders "KOVA" and "mnt" of the content root are the set's own
// files, never a medium.
// A medium takes the first free device code (its manifest's when free); false, with the reason
// in why, for a folder that is no medium's, one inserted already, or no free slot.
bool InsertMedium(const std::string& folder, std::string* why = nullptr);
bool RemoveMedium(const std::string& folder);
// A media server named name appears on the home network, sharing the files of folder (a
// folder of the content root, which may be hidden so that it is no medium of its own);
// false for a name already known or a folder that is not there.
bool AddServer(const std::string& name, const std::string& folder, const std::string& ip);
void ServerGone(const std::string& name);
void NetworkLost();
// A controller on the home network makes the set's renderer play a file (kind 7 music,
// 10 picture, 11 video) of the medium of that folder, path below the medium's top; false
// without such a medium.
bool RendererPlays(uint16_t kind, const std::string& folder, const std::string& path);
void SetAvailabilityOverride(bool on, uint32_t music, uint32_t pictures, uint32_t movies, bool avchd);
// Makes KvoInit answer this result.
void SetInitResult(int result);

struct Browse {
    std::string uri;
    uint16_t format = 0;
    int32_t start = 0;
    int32_t count = 0;
};
std::vector<Browse> BrowseRequests();

struct Command {
    int32_t command = 0;
    int32_t a = 0;
    int32_t b = 0;
};
std::vector<Command> Commands();
// Every other call by name with its arguments, in order ("KvoMediaStart 7").
std::vector<std::string> Calls();

// Handles handed back by the GUI: rows, pages, and handles given back twice or never issued.
int DeletedRows();
int DeletedPages();
int BadDeletes();
// The entries a browse of the folder of that URI lists for the format (0 any, 1 music,
// 2 picture, 3 video), as the first page request reads them.
int32_t FolderEntries(const std::string& uri, uint16_t format);
// How often a folder was read from disk (a folder's scan is kept until the folder changes).
int FolderScans();

// The world's clock moves ms on: the playing entry's position with it (to its end and the
// next entry), and the answers that wait for the world's time (a playing slide show's next
// picture) come due.
void Advance(uint32_t ms);
// While on (off after Reset), the worker moves the world's clock on with this machine's time,
// as the simulated set's clock runs; off, only Advance moves it.
void RunClock(bool run);
// What the library plays.
std::string PlayingUri();
// The set's loudspeakers: frames frames (16-bit stereo at 48 kHz, interleaved) of what plays,
// from its play position on, at the volume (0..100, at most the renderer's cap) or muted;
// silence while nothing plays at its own rate. Called again and again, it reads on.
void SoundAt(int16_t* out, size_t frames, int volume, bool muted);
uint16_t NavStatus();

// Home-network controllers the library has seen, and what the GUI told it about them.
void AddController(const std::string& name, const std::string& mac, const std::string& ip, bool allowed);
// The registration of the controller of that MAC address (false when unknown).
bool ControllerAllowed(const std::string& mac);
std::vector<std::string> ControllerMacs();
std::vector<std::string> ControllerNames();
// Access control as last set (KvoInit's argument, then KvoDmcSetAccessControl).
int AccessControl();
// The renderer's volume cap as last set; -1 before any.
int MaxVolume();
// While set, every picture rotation fails (the canvas is left as it was).
void FailRotations(bool fail);

} // namespace sim::kvo
