#include "platform/sim/atlas.h"

#include "platform/sim/canvas.h"
#include "platform/sim/names.h"
#include "platform/sim/png_dump.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace sim::atlas {
namespace {

std::vector<std::string> Split(const std::string& text, const std::string& by) {
    std::vector<std::string> out;
    size_t at = 0;
    for (;;) {
        const size_t next = text.find(by, at);
        out.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos)
            return out;
        at = next + by.size();
    }
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

bool Ints(const std::string& text, const char* sep, std::vector<int32_t>* out) {
    for (const std::string& part : Split(text, sep)) {
        int32_t v = 0;
        if (!names::ParseWord(Trim(part), &v))
            return false;
        out->push_back(v);
    }
    return true;
}

bool ReadPng(const std::string& path, Canvas* out) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!sim::ReadPng(path, &px, &w, &h))
        return false;
    Canvas c(w, h, 0);
    c.Over(px.data(), w, h, w * 4, 0, 0);
    *out = c;
    return true;
}

std::string Html(const std::string& s) {
    std::string out;
    for (char c : s)
        out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : c == '"' ? "&quot;" : std::string(1, c);
    return out;
}

} // namespace

std::string TablePath() { return TV_SCREEN_TABLE; }

bool ParseRow(const std::string& line, Row* row, std::string* error) {
    const std::vector<std::string> f = Split(line, "\t");
    if (f.size() != 6) {
        *error = "a row has six tab-separated columns";
        return false;
    }
    Row r;
    r.name = f[0];
    if (r.name.empty() ||
        !std::all_of(r.name.begin(), r.name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; })) {
        *error = "the name is letters, digits, '-' and '_'";
        return false;
    }
    r.start = f[1];
    if (r.start != "fresh" && r.start != "setup-done") {
        *error = "the start is \"fresh\" or \"setup-done\"";
        return false;
    }
    for (const std::string& l : Split(f[2], " | "))
        if (!Trim(l).empty())
            r.scenario.push_back(Trim(l));
    if (f[3] != "-") {
        int32_t id = 0;
        if (!names::ParseWord(f[3], &id)) {
            *error = "the window is a WinID or \"-\"";
            return false;
        }
        r.window = uint32_t(id);
    }
    if (f[4] != "-") {
        std::vector<int32_t> v;
        if (!Ints(f[4], ",", &v) || v.size() != 4 || v[2] <= 0 || v[3] <= 0) {
            *error = "the region is x,y,w,h or \"-\"";
            return false;
        }
        r.hasRegion = true;
        r.region = {v[0], v[1], v[2], v[3]};
    }
    if (f[5] != "-") {
        for (const std::string& e0 : Split(f[5], " | ")) {
            const std::string e = Trim(e0);
            if (e == "clear") {
                r.clear = true;
            } else if (e == "off") {
                r.off = true;
            } else if (e.rfind("pixel:", 0) == 0 && e.find('=') != std::string::npos) {
                std::vector<int32_t> xy;
                int32_t argb = 0;
                const size_t eq = e.find('=');
                if (!Ints(e.substr(6, eq - 6), ",", &xy) || xy.size() != 2 ||
                    !names::ParseWord("0x" + e.substr(eq + 1), &argb)) {
                    *error = "a pixel is pixel:X,Y=AARRGGBB";
                    return false;
                }
                r.pixels.push_back({xy[0], xy[1], uint32_t(argb)});
            } else {
                *error = "unknown expectation \"" + e + "\"";
                return false;
            }
        }
    }
    *row = r;
    return true;
}

bool ReadTable(const std::string& path, std::vector<Row>* rows, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (Trim(line).empty() || line[0] == '#')
            continue;
        Row r;
        std::string why;
        if (!ParseRow(line, &r, &why)) {
            *error = path + ": line " + std::to_string(n) + ": " + why;
            return false;
        }
        for (const Row& other : *rows)
            if (other.name == r.name) {
                *error = path + ": line " + std::to_string(n) + ": the name " + r.name + " is taken";
                return false;
            }
        rows->push_back(r);
    }
    return true;
}

bool WriteIndex(const std::vector<Row>& rows, const std::string& dir, std::string* error) {
    constexpr int kThumbW = 320, kThumbH = 180, kGap = 16, kLabel = 28, kColumns = 3;
    const int n = std::max<int>(int(rows.size()), 1);
    const int columns = std::min(kColumns, n), lines = (n + kColumns - 1) / kColumns;
    Canvas sheet(kGap + columns * (kThumbW + kGap), kGap + lines * (kThumbH + kLabel + kGap), 0xFF202428);
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Screen atlas</title>\n"
            "<style>body{font-family:sans-serif;background:#202428;color:#eee}figure{display:inline-block;margin:8px}"
            "img{width:480px;border:1px solid #555}</style></head><body>\n<h1>Screen atlas</h1>\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const int x = kGap + int(i % kColumns) * (kThumbW + kGap), y = kGap + int(i / kColumns) * (kThumbH + kLabel + kGap);
        Canvas shot(960, 540, 0xFF000000);
        if (!ReadPng(dir + "/" + r.name + ".png", &shot)) {
            *error = "cannot read " + dir + "/" + r.name + ".png";
            return false;
        }
        sheet.Over(shot.Scaled(kThumbW, kThumbH), x, y);
        sheet.Text(x, y + kThumbH + 20, 16, r.name + "  (" + r.start + ")", 0xFFFFFFFF);
        std::string scenario;
        for (const std::string& l : r.scenario)
            scenario += (scenario.empty() ? "" : " | ") + l;
        html << "<figure><a href=\"" << Html(r.name) << ".png\"><img src=\"" << Html(r.name) << ".png\" alt=\""
             << Html(r.name) << "\"></a><figcaption><b>" << Html(r.name) << "</b> &middot; " << Html(r.start)
             << "<br><code>" << Html(scenario) << "</code></figcaption></figure>\n";
    }
    html << "</body></html>\n";
    if (!sheet.SavePng(dir + "/index.png")) {
        *error = "cannot write " + dir + "/index.png";
        return false;
    }
    std::ofstream page(dir + "/index.html");
    page << html.str();
    if (!page) {
        *error = "cannot write " + dir + "/index.html";
        return false;
    }
    return true;
}

} // namespace sim::atlas
