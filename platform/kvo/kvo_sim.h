// Test and simulator controls of the media-library stand-in. Media are the sub-folders of the
// content root (an optional "medium.ini" names kind=usb|sd|server|optical, name=, code=242..246,
// ip=). Asynchronous answers wait in a queue until Pump delivers them.
#pragma once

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
// The folder below the content root that holds user files (the wallpaper copy).
std::string WallpaperFile();

// Delivers the queued answers (under the GUI mutex when there is one); answers how many.
int Pump();
int Pending();
// Hooks for the next browse answers.
void HoldAnswers(bool hold);         // Pump delivers nothing while held
void DropNextPage();                 // the next page is never delivered
void ShortenNextPage(int32_t count); // the next page asked for brings at most count entries
void ReversePending();               // the queued answers go out last first
// Runs Pump every few milliseconds on a thread of its own (the simulated set).
void StartWorker();
void StopWorker();

// Media come and go.
bool InsertMedium(const std::string& folder);
bool RemoveMedium(const std::string& folder);
void ServerGone(const std::string& name);
void NetworkLost();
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

// Playback: the clock of the playing entry, and what the library plays.
void Advance(uint32_t ms);
std::string PlayingUri();
uint16_t NavStatus();

// Home-network controllers the library has seen, and what the GUI told it about them.
void AddController(const std::string& name, const std::string& mac, const std::string& ip, bool allowed);
// The registration of the controller of that MAC address (false when unknown).
bool ControllerAllowed(const std::string& mac);
std::vector<std::string> ControllerMacs();
// Access control as last set (KvoInit's argument, then KvoDmcSetAccessControl).
int AccessControl();
// The renderer's volume cap as last set; -1 before any.
int MaxVolume();
// While set, every picture rotation fails (the canvas is left as it was).
void FailRotations(bool fail);

} // namespace sim::kvo
