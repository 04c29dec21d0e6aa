#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_scan_sim.h"
#include "platform/sim/world.h"

#include "platform/hgl/hgl_apps.h"
#include "platform/hgl/hgl_apps_sim.h"
#include "platform/hgl/hgl_locks_sim.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_timers_sim.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/kvo/media_write.h"
#include "platform/sim/canvas.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace sim::world {
namespace {

// One row of a line-up. The physical channel goes into the frequency in Map and into the seed of
// the guide, so changing it also changes which shows the channel carries.
struct ChannelRow {
    int32_t major, minor, physical;
    // The empty name is the analog mark everywhere: Map derives the digital flag from it, and
    // Load, CurrentPicture and Names skip such rows. Giving an analog row a name turns it into a
    // digital channel with a guide.
    const char* name; // empty for an analog channel
    // Must be spelled exactly as a genre in kShows; with no match Guide returns an empty guide for
    // the channel.
    const char* genre; // the kind of programmes it shows
};

// The line-up of each medium, in ring order.
const ChannelRow kAntenna[] = {
    {2, 0, 2, "", "local"},           {4, 1, 27, "WNBX-HD", "news"},      {4, 2, 27, "WNBX Weather", "weather"},
    {5, 1, 30, "KPBS Learn", "nature"}, {7, 1, 33, "ABN 7", "drama"},        {7, 2, 33, "ABN Classics", "film"},
    {9, 1, 35, "Metro 9", "sport"},   {11, 0, 11, "", "local"},           {13, 1, 41, "Hillside TV", "kids"},
    {13, 2, 41, "Hillside Kids", "kids"},
};
// Has ten rows, as kAntenna does, and Names relies on the two lengths being equal. Channel 5-1 is
// in both line-ups with different content, so a channel number means something only together with
// its medium.
const ChannelRow kCable[] = {
    {3, 0, 3, "", "local"},            {5, 1, 71, "Cable News Now", "news"}, {8, 0, 8, "", "local"},
    {10, 1, 74, "Movie House", "film"}, {12, 1, 77, "Sports Centre", "sport"}, {15, 1, 80, "Discover Earth", "nature"},
    {18, 1, 83, "Toon Town", "kids"},   {22, 1, 86, "Drama One", "drama"},     {25, 1, 89, "Kitchen TV", "cooking"},
    {31, 1, 95, "Music Box", "music"},
};

// A programme that Guide can schedule on channels of its genre and that Recordings looks up by its
// title.
struct Show {
    const char* genre;
    const char* title;
    const char* description;
    // Must be above zero: Guide moves on by this length, and a show of 0 minutes would keep its
    // loop at the same time for ever.
    int minutes;
    int32_t rating; // TV rating level: 1 TV-Y, 2 TV-Y7, 3 TV-G, 4 TV-PG, 5 TV-14, 6 TV-MA
};

// Guide picks by position among the shows of a genre, so adding, removing or reordering a row
// reshuffles the week of each channel with that genre. Titles should stay unique, because
// Recordings finds its show by title and takes the last match.
const Show kShows[] = {
    {"news", "Evening News", "The day's headlines from home and abroad, with weather and sport.", 60, 3},
    {"news", "World Report", "Correspondents report on the stories that shape the week.", 30, 3},
    {"news", "Business Today", "Markets, companies and the economy in half an hour.", 30, 3},
    {"news", "Late Edition", "The night's news and a look at tomorrow's papers.", 30, 4},
    {"weather", "Weather Watch", "Regional forecast, radar and the week ahead.", 30, 3},
    {"weather", "Storm Desk", "Severe weather tracking across the region.", 30, 3},
    {"nature", "Wild Coasts", "Seals, seabirds and the tides of the northern coast.", 60, 3},
    {"nature", "Planet Up Close", "Tiny creatures filmed as never before.", 60, 3},
    {"nature", "The Green Garden", "A year in a kitchen garden, season by season.", 30, 1},
    {"drama", "Harbour Lights", "A storm strands the ferry and old secrets surface on the island.", 60, 4},
    {"drama", "City Hospital", "A double shift tests the new doctors in the emergency room.", 60, 5},
    {"drama", "The Long Road", "Two brothers cross the country to settle their father's debts.", 90, 5},
    {"film", "Midnight Express Line", "A night train, a missing courier and a detective on holiday.", 120, 5},
    {"film", "Summer of Kites", "A family comedy about a kite festival that goes wrong.", 90, 3},
    {"film", "Iron Valley", "A western: a town stands up to the railway barons.", 120, 4},
    {"sport", "Football Tonight", "Highlights and analysis of every match of the round.", 90, 3},
    {"sport", "Tennis: Indoor Open", "Live coverage of the quarter-finals.", 120, 3},
    {"sport", "Motor Weekly", "Race reports, interviews and the season's standings.", 30, 3},
    {"kids", "Bobo and the Bears", "Bobo learns to share at the big picnic.", 30, 1},
    {"kids", "Space Cadets", "The cadets must fix the station before the comet arrives.", 30, 2},
    {"kids", "Draw With Dee", "Dee shows how to draw animals with simple shapes.", 30, 1},
    {"cooking", "Kitchen Basics", "Soups and breads for a cold week.", 30, 3},
    {"cooking", "Chef's Table", "Three chefs, one basket, thirty minutes.", 60, 3},
    {"music", "Live at the Hall", "An evening of jazz from the city's concert hall.", 60, 3},
    {"music", "Top Twenty", "The week's most played songs.", 60, 4},
    {"local", "Community Hour", "Local events, clubs and council news.", 60, 3},
    {"local", "Town Meeting", "A live broadcast of the town council meeting.", 90, 3},
};

// A deterministic sequence: the same guide on every run.
uint32_t Next(uint32_t& seed) {
    // Unsigned arithmetic wraps modulo 2^32 by definition, which the sequence depends on; a signed
    // seed would overflow. The seed is updated in place, so the caller's variable carries the
    // sequence on.
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after very few steps, and the caller takes a
    // remainder by a small count, which looks at just those bits. Dropping the lowest eight gives
    // a better spread.
    return (seed >> 8) & 0xFFFFFF;
}

// The pointers lead into the static table and stay valid for the whole run; the vector is empty
// for an unknown genre.
std::vector<const Show*> ShowsOf(const char* genre) {
    std::vector<const Show*> out;
    for (const Show& s : kShows)
        if (std::strcmp(s.genre, genre) == 0)
            out.push_back(&s);
    return out;
}

// Fills the days from the midnight before kNow with shows of the channel's genre, back to back
// without gaps. Cable 5-1 on physical 71 has the seed 500 + 1 + 497 = 998; the first Next gives
// 7017965, and modulo the 4 news shows that is 1, so the week opens with World Report. The result
// depends on the row alone, which lets Load and CurrentPicture compute it separately and agree.
std::vector<sim::hgl::GuideEvent> Guide(const ChannelRow& c) {
    std::vector<sim::hgl::GuideEvent> events;
    const auto shows = ShowsOf(c.genre);
    uint32_t seed = uint32_t(c.major * 100 + c.minor + c.physical * 7);
    // Rounded down to a multiple of 86400 seconds, so the guide also holds the shows of the day
    // that are already over at kNow.
    const int32_t dayStart = kNow - (kNow % 86400);
    const int32_t end = dayStart + kGuideDays * 86400;
    // The end bounds the start of a show, not its finish: the last one may run past it. The test
    // for an empty list comes before the body, where the remainder by zero would be undefined.
    for (int32_t t = dayStart; t < end && !shows.empty();) {
        const Show* s = shows[Next(seed) % shows.size()];
        sim::hgl::GuideEvent e;
        e.start = t;
        e.duration = s->minutes * 60;
        e.title = s->title;
        e.description = s->description;
        e.rating[0] = s->rating;
        events.push_back(e);
        t += e.duration;
    }
    return events;
}

// Shows recorded on the USB stick over the last days: tuner, medium (0 antenna), channel,
// the show's title, when it started (seconds before now), how long was recorded, status.
struct Recording {
    // The map field is the medium, 0 for antenna and 1 for cable. The row 1, 0, 4, 1 is therefore
    // a recording by tuner 1 from antenna channel 4-1.
    int32_t tuner, map, major, minor;
    const char* title;
    int32_t ago, seconds, status;
    bool info;
};
// Titles repeat those of kShows letter for letter, which is how a row gets its rating, description
// and full length. Harbour Lights has 1980 of its 3600 seconds and a status of its own; the others
// are as long as their shows.
const Recording kRecordings[] = {
    {0, 1, 10, 1, "Midnight Express Line", 3 * 86400 + 9000, 7200, 19, true},
    {0, 1, 12, 1, "Football Tonight", 2 * 86400 + 4500, 5400, 19, true},
    {1, 0, 4, 1, "Evening News", 86400, 3600, 19, true},
    {0, 0, 7, 1, "Harbour Lights", 86400 - 3600, 1980, 3, true},
    {0, 1, 18, 1, "Space Cadets", 7200, 1800, 19, false},
};

// Turns kRecordings into the records of the middleware, with paths below the given mount point.
// Load registers a file under each path, so both must come from the same call or the same mount.
std::vector<HGL_RECORDED_SHOW> Recordings(const std::string& mount) {
    std::vector<HGL_RECORDED_SHOW> out;
    int32_t id = 101;
    for (const Recording& r : kRecordings) {
        HGL_RECORDED_SHOW h{};
        const Show* show = nullptr;
        for (const Show& s : kShows)
            if (std::strcmp(s.title, r.title) == 0)
                show = &s;
        h.flag = 1;
        // A title that is not in kShows still gives a record, with rating 0, an empty description
        // and the recorded time as its length.
        h.value = show ? show->rating : 0;
        h.tuner = r.tuner;
        h.major = r.major;
        h.minor = r.minor;
        h.map = r.map;
        h.startSeconds = kNow - r.ago;
        h.endSeconds = h.startSeconds; // the recording started with the show
        // The seconds actually recorded; Load multiplies this field to get the file size. The
        // duration below is the length of the whole show, so the two differ for a recording that
        // broke off.
        h.word = r.seconds;
        h.duration = show ? show->minutes * 60 : r.seconds;
        std::snprintf(h.texts[0], sizeof h.texts[0], "%s", r.title);
        // The precision cuts the description to 63 bytes; longer ones in kShows end in the middle
        // of a sentence.
        std::snprintf(h.texts[1], sizeof h.texts[1], "%.63s", show ? show->description : "");
        std::snprintf(h.title, sizeof h.title, "%s", r.title);
        h.status = r.status;
        h.flag2 = r.info ? 1 : 0;
        // Numbered from 101 in table order and made part of the file name, so two recordings of
        // the same title get different paths. The first becomes Midnight_Express_Line_101.ts.
        h.id = id++;
        std::string file;
        for (const char* c = r.title; *c; ++c)
            file += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        // The title in the name has each character other than a letter or digit replaced by an
        // underscore. The cast to unsigned char in that test matters for bytes above 127, for
        // which isalnum is undefined when char is signed.
        std::snprintf(h.path, sizeof h.path, "%s/Recordings/%s_%d.ts", mount.c_str(), file.c_str(), int(h.id));
        out.push_back(h);
    }
    return out;
}

std::vector<sim::hgl::Channel> Map(const ChannelRow* rows, size_t n, int32_t baseKHz) {
    std::vector<sim::hgl::Channel> map;
    for (size_t i = 0; i < n; ++i) {
        const ChannelRow& r = rows[i];
        sim::hgl::Channel c;
        c.major = r.major;
        c.minor = r.minor;
        c.physical = r.physical;
        c.digital = r.name[0] != 0;
        c.name = r.name;
        // Channels lie 6 MHz apart above a base that differs by medium: antenna 27 is 57000 + 27 *
        // 6000 = 219000 kHz, cable 71 is 63000 + 71 * 6000 = 489000 kHz. Subchannels such as 7-1
        // and 7-2 share a physical channel and so a frequency.
        c.frequency = baseKHz + r.physical * 6000;
        // Varies from row to row but stays within 70 to 94: row 0 has 70, row 8 has 94, and row 9
        // wraps round to 72.
        c.signalQuality = 70 + uint32_t(i * 3 % 25);
        c.kind = 1;
        if (c.digital) {
            // Subchannels of one frequency need PIDs of their own, so each minor number gets a
            // block of 16: minor 1 has video 0x41 and audio 0x44, minor 2 has 0x51 and 0x54. The
            // clock reference travels with the video.
            c.videoPid = 0x31 + r.minor * 0x10;
            c.audioPid = c.videoPid + 3;
            c.pcrPid = c.videoPid;
        }
        map.push_back(c);
    }
    return map;
}

// An input of the set. An empty device name means that nothing is connected, and the logical
// address and port then have no use.
struct Input {
    int32_t source;
    const char* label;
    const char* device; // the HDMI-CEC device behind it, or empty
    uint8_t logical;
    uint8_t port;
};
// Sources 0 and 29 are both the tuner and share a label; CurrentPicture replaces it with the
// medium once a channel is tuned. A source added here also needs its type in the switch in Load,
// where it would otherwise count as an RF tuner.
const Input kInputs[] = {
    {0, "Antenna", "", 0, 0},        {29, "Antenna", "", 0, 0},       {15, "HDMI 1", "Blu-ray Player", 4, 1},
    {16, "HDMI 2", "Game Console", 8, 2}, {17, "HDMI 3", "Sound Bar", 5, 3}, {12, "Component", "", 0, 0},
    {1, "AV", "", 0, 0},             {21, "PC", "", 0, 0},            {22, "External", "", 0, 0},
    {24, "USB", "", 0, 0},
};

// Gives nullptr for a source number outside the table, which CurrentPicture turns into a label
// with the bare number.
const Input* FindInput(int32_t source) {
    for (const Input& i : kInputs)
        if (i.source == source)
            return &i;
    return nullptr;
}

// The record starts zeroed, so the status bytes not set here stay 0; an SSID or MAC too long for
// its field is cut and still terminated.
HGL_WLAN_AP AccessPoint(const char* ssid, const char* mac, uint8_t security, uint8_t signal, uint8_t channel,
                        uint8_t modes) {
    HGL_WLAN_AP ap{};
    std::snprintf(ap.ssid, sizeof ap.ssid, "%s", ssid);
    std::snprintf(ap.mac, sizeof ap.mac, "%s", mac);
    // Status bytes as a scan reports them: security, 802.11 modes (1 a, 2 b, 4 g, 8 n), signal
    // level 0 to 4, channel.
    ap.bytes[1] = security;
    // A sum of the mode bits: 14 is 2 + 4 + 8, so b, g and n, and 9 is 1 + 8, so a and n.
    ap.bytes[2] = modes;
    ap.bytes[3] = signal;
    ap.bytes[5] = channel;
    // Signal 4 gives 432 steps, which is 216 Mbit/s; signal 0 gives a rate of 0, although the
    // network is still listed.
    ap.word = 108 * signal; // link rate in 500 kbit/s steps
    return ap;
}

// The access points in reach, as a scan reports them.
struct AccessPointRow {
    const char* ssid;
    const char* mac;
    uint8_t security, signal, channel, modes;
};
// Two networks of one home on different bands, an open one, and one at signal level 0, so a list
// has something to show for each of these cases.
const AccessPointRow kAccessPoints[] = {
    {"HomeNet-5G", "a4:2b:b0:11:22:30", 3, 4, 36, 9},       {"HomeNet", "a4:2b:b0:11:22:31", 3, 4, 6, 14},
    {"Corner Cafe Guest", "00:1d:7e:5a:10:02", 0, 3, 11, 6}, {"Neighbour-2.4", "f8:1a:67:c3:9e:44", 2, 1, 1, 6},
    {"PrinterDirect-7F", "3c:2a:f4:07:7f:01", 3, 0, 6, 2},
};

// A drawn picture: a gradient between two ARGB colours with the caption on it. The name is used
// both for the real file and, for kPhotos, for the entry Load makes on the simulated disk.
struct Photo {
    const char* name;
    uint32_t top, bottom;
    const char* caption;
};
const Photo kPhotos[] = {
    {"Beach at Dawn.png", 0xFFFFB070, 0xFF3070C0, "Beach at dawn"},
    {"Mountain Lake.png", 0xFF80C0FF, 0xFF205030, "Mountain lake"},
    {"Birthday Cake.png", 0xFFFFE0F0, 0xFFC04070, "Birthday cake"},
    {"City Lights.png", 0xFF101040, 0xFFE0A020, "City lights"},
    {"Autumn Forest.png", 0xFFF0C040, 0xFF803010, "Autumn forest"},
    {"Snowy Garden.png", 0xFFF0F8FF, 0xFF8090A0, "Snowy garden"},
};
// Four notes that WriteWav repeats; a frequency of 0 is a rest of the same length, so the door
// chime is two notes and then two beats of silence.
struct Sound {
    const char* name;
    double notes[4]; // Hz
};
const Sound kSounds[] = {
    {"Morning Bells.wav", {523.25, 659.25, 783.99, 1046.5}},
    {"Low Hum.wav", {110.0, 130.81, 146.83, 110.0}},
    {"Door Chime.wav", {659.25, 523.25, 0, 0}},
};

const char kMovie[] = "Holiday Clip.avi";

// The stick of names in several scripts (UTF-8, as a stick's file system gives them).
const Photo kNamedPhotos[] = {
    {"Caf\xc3\xa9 No\xc3\xabl \xc3\xa0 Z\xc3\xbcrich.png", 0xFFFFE0B0, 0xFF604020, "Caf\xc3\xa9 No\xc3\xabl"},
    {"\xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xae\xe5\xa4\x8f.png", 0xFFFFA0C0, 0xFF3060A0, "Tokyo"},
};
const char kNamedPhotoFolder[] = "\xd0\xa4\xd0\xbe\xd1\x82\xd0\xbe \xe2\x80\x93 2024"; // Фото – 2024
// The first name is split into two literals on purpose: a hexadecimal escape takes in all hex
// digits that follow, so the letter a directly after \x87 would become part of the escape.
const Sound kNamedSounds[] = {
    {"\xc3\x87"
     "a plane pour moi \xe2\x80\x93 Plastic.wav",
     {392.0, 493.88, 587.33, 783.99}},
    {"\xce\x9a\xce\xb1\xce\xbb\xce\xb7\xce\xbc\xce\xad\xcf\x81\xce\xb1.wav",
     {440.0, 554.37, 659.25, 0}},                                                        // Καλημέρα
    {"\xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xae\xe5\xa4\x8f.wav", {329.63, 392.0, 440.0, 0}}, // 東京の夏
    {"\xf0\x9f\x8e\x89 Party \xf0\x9f\x98\x80.wav", {523.25, 392.0, 523.25, 659.25}},          // 🎉 Party 😀
};

// Makes one level only, so parents have to be made first. A folder that is already there counts as
// success, which lets the content be written again over an earlier run.
bool MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST; }
bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The sound's notes over and over for about 20 s: long enough for a player to be seen playing.
bool WriteWav(const std::string& path, const Sound& s) {
    // A note lasts a third of a second, 3675 samples; 15 rounds of 4 notes make 220500 samples,
    // which at 11025 per second is 20 seconds.
    const int rate = 11025, perNote = rate / 3, rounds = 15;
    std::vector<int16_t> pcm;
    for (int round = 0; round < rounds; ++round)
        for (double hz : s.notes)
            for (int i = 0; i < perNote; ++i) {
                // Falls from 1 to almost 0 over each note. The sine starts again from 0 with the
                // next note, so there is no jump in the wave, and no click, where two notes meet.
                const double fade = 1.0 - double(i) / perNote;
                const double v = hz > 0 ? std::sin(2 * M_PI * hz * i / rate) * 9000 * fade : 0;
                pcm.push_back(int16_t(v));
            }
    const std::string wav = kvo::media::WavBytes(pcm, rate);
    std::ofstream f(path, std::ios::binary);
    f.write(wav.data(), std::streamsize(wav.size()));
    // Also false when the file could not be opened, because the stream then stays in its failed
    // state through the write.
    return bool(f);
}

} // namespace

// Only joins the path; the folder itself is made by WriteContent.
std::string UsbFolder(const std::string& root) { return root + "/" + kUsbMedium; }

// The licence text the set's licence dialog shows: the simulated set's own.
static const char kLicenceText[] =
    "SOFTWARE LICENCES OF THE SIMULATED SET\n"
    "\n"
    "This set runs on a development machine. Its on-screen software, its AV library and the stand-ins of "
    "the platform below them were written for this project and are provided as they are, without warranty "
    "of any kind, express or implied, including the warranties of merchantability, fitness for a "
    "particular purpose and non-infringement.\n"
    "\n"
    "You may run, copy and change the software for developing and testing the set. Notices of copyright "
    "and this licence text stay with every copy.\n"
    "\n"
    "THIRD-PARTY COMPONENTS\n"
    "\n"
    "The simulated set draws through DirectFB and renders its texts with the DejaVu fonts, both installed "
    "from the distribution's packages under their own licences: DirectFB under the GNU Lesser General "
    "Public License, version 2.1 or later; the DejaVu fonts under the Bitstream Vera and Arev licences. "
    "Pictures are saved with libpng under the PNG Reference Library License, and compressed with zlib "
    "under the zlib License. The full texts come with each package in the folder /usr/share/doc of the "
    "machine.\n"
    "\n"
    "The pictures and sounds on the simulated USB stick are drawn and generated by the simulated set "
    "itself and carry no licence of their own.\n";

// Where the set keeps the licence text, below the content root.
static const char kLicenceFile[] = "/KOVA/eula-KR260U.txt";
static const char kDefaultWallpaper[] = "/KOVA/default_wallpaper.jpg";

namespace {
// The downloadable rating table of region 5, as its broadcasts carry it.
sim::hgl::RatingRegion RegionFive() {
    sim::hgl::RatingRegion region;
    region.name = "Region 5";
    region.version = 1;
    region.dimensions = {
        {"Violence", 1, {{"None", "No violence"}, {"V-1", "Mild violence"}, {"V-2", "Strong violence"}}, {}},
        {"Language", 0, {{"None", "No cautions"}, {"L", "Strong language"}}, {}},
    };
    return region;
}
} // namespace

void Load() {
    std::vector<sim::hgl::Source> sources;
    for (const Input& i : kInputs) {
        // The starting value is what source 0 keeps, as it has no case of its own.
        int32_t type = sim::hgl::kSourceRfTuner;
        switch (i.source) {
        case 29: type = sim::hgl::kSourceRfDigital; break;
        case 15: case 16: case 17: type = sim::hgl::kSourceHdmi; break;
        case 12: type = 3; break; // component
        case 1: type = 2; break;  // composite
        case 21: type = sim::hgl::kSourceVga; break;
        case 22: type = sim::hgl::kSourceExt; break;
        case 24: type = sim::hgl::kSourceMultiMedia; break;
        default: break;
        }
        sources.push_back({i.source, type});
    }
    sim::hgl::SetSources(sources);
    sim::hgl::SetChannels(HGL_MEDIUM_ANTENNA, Map(kAntenna, std::size(kAntenna), 57000));
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, Map(kCable, std::size(kCable), 63000));
    // The middleware's own guide and the programme database hold the same week: the banners
    // read the one, the guide screens the other.
    auto guide = [](const ChannelRow& c) {
        // Computed once and passed on twice, so the two stores cannot disagree on a title or a
        // time.
        const std::vector<sim::hgl::GuideEvent> events = Guide(c);
        sim::hgl::SetGuideEvents(c.major, c.minor, events);
        std::vector<sim::db::Event> rows;
        for (const sim::hgl::GuideEvent& e : events)
            rows.push_back({uint32_t(e.start), e.duration, e.title, e.description});
        sim::db::SetEvents(c.major, c.minor, rows);
    };
    for (const ChannelRow& c : kAntenna)
        if (c.name[0])
            guide(c);
    for (const ChannelRow& c : kCable)
        if (c.name[0])
            guide(c);
    // A scan walks the plan at a pace a person can follow (about a second on antenna).
    sim::hgl::ScanScript scan;
    scan.paceMs = 15;
    sim::hgl::SetScanScript(scan);
    sim::hgl::SetGuideNow(kNow);
    sim::hgl::SetNetworkTime(uint32_t(kNow));
    // Counted as in struct tm: year 124 is 2024, month 2 is March, weekday 1 is Monday and day 63
    // of the year is 31 + 29 + 3. These values are written by hand and do not follow kNow, so a
    // change of one needs a change of the other.
    HGL_LOCAL_TIME t{};
    t.year = 124, t.mon = 2, t.mday = 4, t.hour = 19, t.min = 30, t.wday = 1, t.yday = 63;
    sim::hgl::SetLocalTime(t);
    sim::hgl::FillFreeTimerSlots();

    for (const Input& i : kInputs) {
        if (!i.device[0])
            continue;
        HGL_CEC_DEVICE_INFO d{};
        d.logicalAddress = i.logical;
        d.physical[0] = i.port;
        // The record is zeroed above, so a name shorter than the field ends in a zero, while one
        // that fills it has no terminator.
        std::memcpy(d.name, i.device, std::min(sizeof d.name, std::strlen(i.device))); // may fill the field
        d.connected = 1;
        d.source = i.source;
        sim::hgl::SetCecDevice(i.logical, d);
        sim::hgl::SetCecSourceDevice(i.source, d);
    }

    // The downloadable rating table that the broadcasts carry for region 5; the set learns of it
    // from the middleware's region report (event rating-region-updated 5).
    sim::hgl::SetRatingRegionTable(5, RegionFive());

    // The home network: the wired interface is up on the home router's DHCP; the wireless
    // device is there but not joined. Each interface has its own address and MAC.
    HGL_IF_CONFIG wired{};
    wired.automatic = 1;
    const uint8_t addresses[5][4] = {{192, 168, 1, 37}, {255, 255, 255, 0}, {192, 168, 1, 1}, {192, 168, 1, 1},
                                     {9, 9, 9, 9}};
    // Copies all 20 bytes, five addresses of four bytes each, so the field has to keep that
    // layout.
    std::memcpy(wired.addresses, addresses, sizeof addresses);
    // Copied after the addresses are filled in, so the wireless interface has the same network
    // settings; only the last byte of its own address then changes, from 37 to 38.
    HGL_IF_CONFIG wireless = wired;
    wireless.addresses[0][3] = 38;
    sim::hgl::SetDeviceState(0, 1, 1);
    sim::hgl::SetDeviceState(1, 1, 0);
    sim::hgl::SetIfConfig(0, wired);
    sim::hgl::SetIfConfig(1, wireless);
    sim::hgl::SetMac(0, "00:1e:c0:4a:71:0d");
    sim::hgl::SetMac(1, "00:1e:c0:4a:71:0e");

    std::vector<HGL_WLAN_AP> inReach;
    for (const AccessPointRow& a : kAccessPoints)
        inReach.push_back(AccessPoint(a.ssid, a.mac, a.security, a.signal, a.channel, a.modes));
    // The key calls below repeat the SSIDs of kAccessPoints by hand, so a network renamed in the
    // table must be renamed there too.
    sim::hgl::SetScanResults(inReach);
    // The keys of the secured ones (the README names them); the cafe's is open.
    sim::hgl::SetAccessPointKey("HomeNet-5G", "homenet1234");
    sim::hgl::SetAccessPointKey("HomeNet", "homenet1234");
    sim::hgl::SetAccessPointKey("Neighbour-2.4", "neighbour99");
    sim::hgl::SetAccessPointKey("PrinterDirect-7F", "printer7f");

    // The set comes back on the channel it showed last: cable 5-1.
    HGL_SetMedium(HGL_MEDIUM_CABLE);
    // The medium has to be cable for this to be Cable News Now: on antenna the same number 5-1 is
    // KPBS Learn.
    HGL_SetSource(0, 29);
    HGL_SetChannel(0, 5, 1);

    const char* mount = "/mnt/usb/sda1";
    // The mount point given here is the prefix of all file entries below and of the recording
    // paths, so it is kept in one variable.
    sim::hgl::SetUsbDisk(true, mount, "vfat", 7812500, 6400000);
    for (const Photo& p : kPhotos)
        sim::hgl::SetFile(std::string(mount) + "/Photos/" + p.name, 180000);
    for (const Sound& s : kSounds)
        sim::hgl::SetFile(std::string(mount) + "/Music/" + s.name, 58000);
    const auto recordings = Recordings(mount);
    // The cast comes before the multiplication because the sizes pass 32 bits: 7200 seconds at
    // 1500000 bytes each are 10.8 billion bytes.
    for (const HGL_RECORDED_SHOW& r : recordings)
        sim::hgl::SetFile(r.path, int64_t(r.word) * 1500000); // about 12 Mbit/s
    sim::hgl::SetRecordedShows(recordings);
}

namespace {
// Writes the file that make writes, made once per process (by its name) and copied after that:
// every whole-application test writes a stick of its own.
bool WriteCached(const std::string& path, const std::string& name, const std::function<bool(const std::string&)>& make) {
    // Held while make runs as well, so a second thread that wants the same file waits and then
    // copies it instead of encoding it again. A make function must not call WriteCached itself,
    // since the mutex is not recursive.
    static std::mutex lock;
    static std::map<std::string, std::string> made;
    std::lock_guard g(lock);
    // The name is the whole key and the path plays no part, so two files of different content must
    // never share a name, even in different folders.
    auto it = made.find(name);
    if (it == made.end()) {
        // A failed make stores nothing, so the next call for that name tries again.
        if (!make(path))
            return false;
        // The bytes are read back from the finished file, which works for any writer that takes a
        // path; they stay in memory until the process ends.
        std::ifstream in(path, std::ios::binary);
        made[name] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return true;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(it->second.data(), std::streamsize(it->second.size()));
    return bool(out);
}

// Photos from a camera: JPEG with an EXIF record, one stored turned (portrait by its
// orientation) and one of portrait pixels.
struct CameraPhoto {
    // A photo with its EXIF record. The orientation appears twice, in the field that decides
    // whether the pixels are turned and inside the record that tells a viewer to turn them back;
    // the two must agree or the photo is shown on its side.
    const char* name;
    int width, height; // as a person sees it
    int orientation;
    uint32_t top, bottom;
    const char* caption;
    kvo::media::Exif exif;
};
const CameraPhoto kCameraPhotos[] = {
    {"Harbour at Noon.jpg", 640, 360, 1, 0xFF60A8E0, 0xFF103050, "Harbour at noon",
     {"Nolt", "Pocket 5", "2023:07:14 12:04:31", 1}},
    {"Lighthouse.jpg", 360, 640, 6, 0xFF2050A0, 0xFFE0E0C0, "Lighthouse", {"Nolt", "Pocket 5", "2023:07:15 19:40:02", 6}},
    {"Old Town Tower.jpg", 360, 640, 1, 0xFFD0A070, 0xFF402010, "Old town", {"Kestrel", "K-10", "2022:10:02 09:15:44", 1}},
};

// Songs with tags in several scripts.
struct TaggedSong {
    const char* name;
    double seconds, hz;
    kvo::media::Tags tags;
};
const TaggedSong kTaggedSongs[] = {
    {"Ça plane pour moi.mp3", 24, 392, {"Ça plane pour moi", "Zoë Lefèvre", "Café à Zürich", "Pop", "1977", "3"}},
    {"Калинка.flac", 20, 330, {"Калинка", "Хор Александрова", "Русские песни", "Народная", "1998", "5"}},
    {"東京の夏.m4a", 22, 440, {"東京の夏", "山田 花子", "夏の歌", "ポップ", "2021", "7"}},
};

struct Movie {
    const char* name;
    double seconds;
    int width, height;
    const char* title;
};
const Movie kMovies[] = {
    {kMovie, 6, 320, 180, "Holiday Clip"},
    {"Garden Walk.mp4", 4, 320, 180, "Garden Walk"},
    {"Night Train.mkv", 5, 240, 180, "Night Train"},
};

// Copies the pixels, so the image outlives the canvas it was drawn on.
kvo::media::Image ImageOf(const Canvas& c) {
    kvo::media::Image img;
    img.width = c.Width();
    img.height = c.Height();
    img.argb.assign(c.Pixels(), c.Pixels() + size_t(img.width) * size_t(img.height));
    return img;
}

// The picture turned a quarter against the clock: what a camera held upright stores with
// orientation 6.
kvo::media::Image Stored(const kvo::media::Image& upright) {
    kvo::media::Image s;
    s.width = upright.height;
    s.height = upright.width;
    s.argb.resize(upright.argb.size());
    // Row y of the stored picture is column width - 1 - y of the upright one, read downwards. An
    // upright 360 x 640 photo becomes 640 x 360: its top right corner, column 359 of row 0, lands
    // at the top left, and its top left corner lands at the bottom left.
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            s.argb[size_t(y) * size_t(s.width) + size_t(x)] =
                upright.argb[size_t(x) * size_t(upright.width) + size_t(upright.width - 1 - y)];
    return s;
}

// Draws the photo as a person should see it and turns it only just before encoding, so caption and
// gradient need no thought about the orientation.
bool WriteCameraPhoto(const std::string& path, const CameraPhoto& p) {
    Canvas c(p.width, p.height);
    c.Gradient(0, 0, p.width, p.height, p.top, p.bottom);
    c.Fill(0, p.height - 60, p.width, 60, 0xFF000000);
    c.Text(24, p.height - 20, 28, p.caption, 0xFFFFFFFF);
    const kvo::media::Image upright = ImageOf(c);
    const std::string jpeg = kvo::media::EncodeJpeg(p.orientation == 6 ? Stored(upright) : upright, &p.exif);
    std::ofstream out(path, std::ios::binary);
    out.write(jpeg.data(), std::streamsize(jpeg.size()));
    // The empty check is needed because writing zero bytes succeeds: a failed encoding would
    // otherwise count as a written photo.
    return !jpeg.empty() && bool(out);
}

// The photos, songs and movie of a share (the USB stick, the home server).
bool WriteShare(const std::string& share) {
    // Parent before children, as MakeFolder makes one level. Without the folders nothing can be
    // written, so this gives up at once, whereas a single file that fails only clears ok and the
    // rest are still tried.
    if (!MakeFolder(share) || !MakeFolder(share + "/Photos") || !MakeFolder(share + "/Music") ||
        !MakeFolder(share + "/Movies"))
        return false;
    bool ok = true;
    // A file that is already there is left as it is, here and in the loops below, so changes made
    // to the share survive and a later start has little to write. After a change to a table the
    // old files have to be deleted to be drawn again.
    for (const Photo& p : kPhotos) {
        const std::string path = share + "/Photos/" + p.name;
        if (Exists(path))
            continue;
        Canvas c(640, 360);
        c.Gradient(0, 0, 640, 360, p.top, p.bottom);
        c.Fill(0, 300, 640, 60, 0xFF000000);
        c.Text(24, 340, 28, p.caption, 0xFFFFFFFF);
        ok &= c.SavePng(path);
    }
    for (const CameraPhoto& p : kCameraPhotos)
        if (const std::string path = share + "/Photos/" + p.name; !Exists(path))
            ok &= WriteCached(path, p.name, [&](const std::string& to) { return WriteCameraPhoto(to, p); });
    for (const Sound& s : kSounds) {
        const std::string path = share + "/Music/" + s.name;
        if (!Exists(path))
            ok &= WriteWav(path, s);
    }
    for (const TaggedSong& t : kTaggedSongs)
        if (const std::string path = share + "/Music/" + t.name; !Exists(path))
            ok &= WriteCached(path, t.name, [&](const std::string& to) {
                // The album's cover, where the format holds one (the MP3).
                kvo::media::Tags tags = t.tags;
                // The tags are copied first because the table is constant and the cover is added
                // per song; the cover carries the album title from the same tags.
                Canvas cover(300, 300);
                cover.Gradient(0, 0, 300, 300, 0xFFE0A040, 0xFF702040);
                cover.Text(20, 270, 28, t.tags.album.c_str(), 0xFFFFFFFF);
                tags.cover = ImageOf(cover);
                return kvo::media::WriteSong(to, t.seconds, tags, t.hz);
            });
    for (const Movie& m : kMovies)
        if (const std::string path = share + "/Movies/" + m.name; !Exists(path))
            ok &= WriteCached(path, m.name, [&](const std::string& to) {
                return kvo::media::WriteMovie(to, m.seconds, m.width, m.height, 10, m.title);
            });
    return ok;
}

// A second stick whose folder and file names go beyond ASCII. The photos lie in a folder with such
// a name, the sounds directly in the root of the stick.
bool WriteNamesStick(const std::string& root) {
    const std::string stick = root + "/" + kNamesMedium, photos = stick + "/" + kNamedPhotoFolder;
    if (!MakeFolder(stick) || !MakeFolder(photos))
        return false;
    bool ok = true;
    for (const Photo& p : kNamedPhotos)
        if (const std::string path = photos + "/" + p.name; !Exists(path)) {
            Canvas c(640, 360);
            c.Gradient(0, 0, 640, 360, p.top, p.bottom);
            c.Text(24, 340, 28, p.caption, 0xFFFFFFFF);
            ok &= c.SavePng(path);
        }
    for (const Sound& s : kNamedSounds)
        if (const std::string path = stick + "/" + s.name; !Exists(path))
            ok &= WriteWav(path, s);
    return ok;
}
} // namespace

// Can be called again on the same root, since files that exist are kept. The USB stick and the
// server get the same share, so the encoded photos, songs and movies of the second are copies from
// WriteCached.
bool WriteContent(const std::string& root) {
    if (!MakeFolder(root))
        return false;
    // Each step runs only if the one before it succeeded, but the wallpaper and the licence below
    // are tried in either case.
    bool ok = WriteShare(UsbFolder(root)) && WriteShare(root + "/" + kServerShare) && WriteNamesStick(root);
    // The set's own wallpaper, shown while the viewer has chosen none (a PNG under the name
    // the set looks for: the library decodes by content).
    if (const std::string wallpaper = root + kDefaultWallpaper;
        !Exists(wallpaper) && MakeFolder(root + "/KOVA")) {
        Canvas c(960, 540);
        // The two gradients meet at row 380 and together cover all 540 rows, 380 + 160.
        c.Gradient(0, 0, 960, 380, 0xFF0B1E3F, 0xFF3A7BBF);
        c.Gradient(0, 380, 960, 160, 0xFF1F4A2E, 0xFF0C1F12);
        ok &= c.SavePng(wallpaper);
    }
    if (const std::string licence = root + kLicenceFile; !Exists(licence)) {
        std::ofstream out;
        if (MakeFolder(root + "/KOVA"))
            out.open(licence);
        // If the folder could not be made the stream was never opened; writing to it then sets its
        // error state, and the check below reports the failure.
        out << kLicenceText;
        ok &= bool(out);
    }
    return ok;
}

Picture CurrentPicture() {
    Picture p;
    const int32_t source = sim::hgl::CurrentSource(0);
    const Input* input = FindInput(source);
    p.source = input ? input->label : "Source " + std::to_string(source);
    // An input with a device behind it has a picture straight away, under the name of that device
    // and with one fixed colour.
    if (input && input->device[0]) {
        p.signal = true;
        p.name = input->device;
        p.tint = 0xFF402060;
        return p;
    }
    const HGL_VIRTUAL_CHANNEL ch = sim::hgl::CurrentChannel(0);
    const bool tuner = source == 0 || source == 29;
    if (!tuner || ch.major < 0)
        return p;
    const int32_t medium = sim::hgl::CurrentMedium();
    // Replaces the label of the input table, which says Antenna for both tuner sources, even when
    // the set is on cable.
    p.source = medium == HGL_MEDIUM_ANTENNA ? "Antenna" : "Cable";
    for (const sim::hgl::Channel& c : sim::hgl::Channels(medium)) {
        if (c.major != ch.major || c.minor != ch.minor)
            continue;
        // The channel is known but its status is not 0, so the result keeps its source label and
        // gets neither name nor signal.
        if (c.status != 0)
            return p;
        p.signal = true;
        p.channel = c.digital ? std::to_string(c.major) + "-" + std::to_string(c.minor) : std::to_string(c.major);
        p.name = c.digital ? c.name : "Analog";
        // Gives each channel a steady colour from its numbers; the product wraps modulo 2^32. For
        // 5-1 this is 0x1715FEAC.
        const uint32_t h = uint32_t(c.major * 2654435761u + c.minor * 40503u);
        // The mask limits each colour byte to 0x7F before 0x20 is added, so a byte ends between
        // 0x20 and 0x9F and never carries into its neighbour. For 5-1, 0x157E2C becomes 0x359E4C,
        // neither black nor glaring.
        p.tint = 0xFF000000 | ((h & 0x7F7F7F) + 0x202020);
        const ChannelRow* rows = medium == HGL_MEDIUM_ANTENNA ? kAntenna : kCable;
        const size_t n = medium == HGL_MEDIUM_ANTENNA ? std::size(kAntenna) : std::size(kCable);
        // Looks for the table row of the channel, whose genre and physical number the guide needs,
        // and computes its guide again. The time is the fixed kNow, not a running clock. Shows
        // follow each other without gaps and the end of one is excluded, so one show matches;
        // analog channels get no programme.
        for (size_t i = 0; i < n; ++i)
            if (rows[i].major == c.major && rows[i].minor == c.minor && rows[i].name[0])
                for (const auto& e : Guide(rows[i]))
                    if (e.start <= kNow && kNow < e.start + e.duration)
                        p.programme = e.title;
        return p;
    }
    return p;
}

// Collects the texts in table order and keeps duplicates, such as a song title that equals its
// file name without the extension. A new table with texts of its own has to be added here by hand;
// the recordings need no entry, as their titles are those of kShows.
std::vector<std::string> Names() {
    std::vector<std::string> out;
    // A file by its name and by its name without the extension, as a list shows it.
    auto file = [&](const std::string& name) {
        out.push_back(name);
        // Only the last dot counts, and one at the very start does not, so a name is never reduced
        // to nothing. Low Hum.wav is listed as itself and as Low Hum.
        if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
            out.push_back(name.substr(0, dot));
    };
    // The list holds pointers to whole arrays, which have one type only while both line-ups have
    // the same number of rows. Adding a channel to just one of them stops this loop from
    // compiling.
    for (const auto* rows : {&kAntenna, &kCable})
        for (const ChannelRow& c : *rows)
            if (c.name[0])
                out.push_back(c.name);
    for (const Show& s : kShows) {
        out.push_back(s.title);
        out.push_back(s.description);
    }
    for (const Input& i : kInputs)
        if (i.device[0])
            out.push_back(i.device);
    // Takes the table by reference to the array, so its length is known to the loop and tables of
    // different sizes can share the code.
    auto photos = [&](const auto& table) {
        for (const Photo& p : table) {
            file(p.name);
            out.push_back(p.caption);
        }
    };
    photos(kPhotos);
    photos(kNamedPhotos);
    auto sounds = [&](const auto& table) {
        for (const Sound& s : table)
            file(s.name);
    };
    sounds(kSounds);
    sounds(kNamedSounds);
    // The folders of the stick and of the server.
    out.insert(out.end(), {"Photos", "Music", "Movies", kNamedPhotoFolder});
    for (const CameraPhoto& p : kCameraPhotos) {
        file(p.name);
        out.insert(out.end(), {p.caption, p.exif.make, p.exif.model});
    }
    for (const TaggedSong& t : kTaggedSongs) {
        file(t.name);
        out.insert(out.end(), {t.tags.title, t.tags.artist, t.tags.album, t.tags.genre});
    }
    for (const Movie& m : kMovies) {
        file(m.name);
        out.push_back(m.title);
    }
    for (const AccessPointRow& a : kAccessPoints)
        out.push_back(a.ssid);
    const sim::hgl::RatingRegion region = RegionFive();
    out.push_back(region.name);
    for (const auto& d : region.dimensions) {
        out.push_back(d.name);
        for (const auto& l : d.levels)
            out.insert(out.end(), {l.abbrev, l.text});
    }
    // The licence file, whole and line by line.
    out.push_back(kLicenceText);
    // The text is split at its line breaks, so that a single displayed line can be matched as well
    // as the whole; empty lines are left out.
    std::istringstream licence(kLicenceText);
    for (std::string line; std::getline(licence, line);)
        if (!line.empty())
            out.push_back(line);
    return out;
}

} // namespace sim::world
