// The simulated set's world: what the stand-ins hold when a person runs the set or the screen
// atlas is drawn. A channel line-up on antenna and cable, a week of guide events, inputs with
// HDMI-CEC devices, access points, and a USB stick of generated photos and sounds. Made here
// from fixed tables and a fixed clock, so that every run shows the same content.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim::world {

// The local time the world starts at (seconds since 1970, as the guide keeps them): a Monday
// evening.
inline constexpr int32_t kNow = 1709580600; // 2024-03-04 19:30
inline constexpr int kGuideDays = 7;

// Puts the world into the stand-ins (after sim::Reset, before the power-on).
void Load();

// Writes the USB stick's files below root/usb (photos as PNG, sounds as WAV), the stick of
// names in several scripts below root/.usb-names, the same files
// for the home media server below root/.server (hidden: the server is not there until it is
// added), and the set's licence text and default wallpaper below root/KOVA, once: files that
// exist are kept. False when a file could not be written.
bool WriteContent(const std::string& root);
// The home media server: the folder of its files below the content root, and its address.
inline constexpr const char* kServerShare = ".server";
inline constexpr const char* kServerIp = "192.168.1.20";
// The folder the USB stick's files are in, below a content root (the medium of that name).
inline constexpr const char* kUsbMedium = "usb";
std::string UsbFolder(const std::string& root);
// A second stick whose names are in several scripts: a folder of photos and songs named in
// French, Russian, Greek and Japanese. Hidden, so that it is not in the set at power-on: a
// console line inserts it.
inline constexpr const char* kNamesMedium = ".usb-names";

// What the stand-in video plane shows of the current source of the main window: its label
// ("Antenna", "HDMI 1", ...), the channel's number and name and the programme now running,
// or, for an input, the device behind it. signal is false when there is nothing to show.
struct Picture {
    bool signal = false;
    std::string source, channel, name, programme;
    uint32_t tint = 0xFF203040; // the picture's colour
    bool operator==(const Picture&) const = default;
};
Picture CurrentPicture();

// The names the world holds, as they come (UTF-8): its channels, programmes and their stories,
// inputs' devices, files and their titles and tags, access points and the broadcast's rating
// names. A screen shows them as they are in every menu language.
std::vector<std::string> Names();

} // namespace sim::world
