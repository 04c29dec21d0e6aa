#include "tools/lumigen/lumigen.h"

#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace lumigen {

namespace {

using Row = std::array<int, kLevels>;

struct Given {
    bool zero = false;
    bool shared = false;                                  // one row pair for every model
    std::map<std::pair<int, int>, std::vector<int>> rows; // (model, film) -> values
};

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, sep))
        out.push_back(item);
    if (!s.empty() && s.back() == sep)
        out.emplace_back();
    return out;
}

bool ParseInt(const std::string& s, int lo, int hi, int* v) {
    size_t used = 0;
    long n = 0;
    try {
        n = std::stol(s, &used);
    } catch (...) {
        return false;
    }
    if (used != s.size() || n < lo || n > hi)
        return false;
    *v = int(n);
    return true;
}

int TableNumber(const std::string& name) {
    for (int t = 0; t < kTables; ++t)
        if (name == kTableNames[t])
            return t;
    return -1;
}

int Round(double v) {
    return int(std::lround(v));
}

// The 101 levels of a row given at the levels 0, 10, ..., 100.
Row Expand(const std::vector<int>& deciles) {
    Row row{};
    for (int level = 0; level < kLevels; ++level) {
        const int d = level / 10, r = level % 10;
        row[level] = r == 0 ? deciles[d] : Round(deciles[d] + (deciles[d + 1] - deciles[d]) * r / 10.0);
    }
    return row;
}

bool ParseLine(const std::string& line, std::array<Given, kTables>* given, std::string* why) {
    const std::vector<std::string> f = Split(line, '\t');
    const int t = f.empty() ? -1 : TableNumber(f[0]);
    if (t < 0)
        return *why = "unknown table '" + (f.empty() ? std::string() : f[0]) + "'", false;
    Given& g = (*given)[t];
    if (f.size() == 2 && f[1] == "zero") {
        if (!g.rows.empty())
            return *why = "table " + f[0] + " has rows and is zero", false;
        g.zero = true;
        return true;
    }
    if (f.size() != 4)
        return *why = "expected TABLE MODEL CONTENT VALUES", false;
    if (g.zero)
        return *why = "table " + f[0] + " is zero", false;
    int model = 0;
    const bool shared = f[1] == "all";
    if (!shared && !ParseInt(f[1], 0, kModels - 1, &model))
        return *why = "model '" + f[1] + "' is not 0 to 12 or all", false;
    if (!g.rows.empty() && g.shared != shared)
        return *why = "table " + f[0] + " mixes shared and per-model rows", false;
    g.shared = shared;
    if (f[2] != "video" && f[2] != "film")
        return *why = "content '" + f[2] + "' is not video or film", false;
    const int film = f[2] == "film";
    std::vector<int> values;
    for (const std::string& v : Split(f[3], ',')) {
        int n = 0;
        if (!ParseInt(v, INT16_MIN, INT16_MAX, &n))
            return *why = "value '" + v + "' is not a 16-bit number", false;
        values.push_back(n);
    }
    const bool ends = values.size() == 2;
    if (values.size() != 11 && !(ends && model != 0 && !shared && !film))
        return *why = "expected 11 values (or 2 video ends for a model other than 0)", false;
    if (!g.rows.emplace(std::make_pair(model, film), values).second)
        return *why = "row given twice", false;
    return true;
}

// The rows of every model of one table, [model][film].
bool Fill(const Given& g, const std::string& name, std::array<std::array<Row, 2>, kModels>* rows,
          std::string* error) {
    if (g.zero) {
        *rows = {};
        return true;
    }
    auto at = [&](int model, int film) -> const std::vector<int>* {
        auto it = g.rows.find({model, film});
        return it == g.rows.end() ? nullptr : &it->second;
    };
    if (!at(0, 0) || !at(0, 1))
        return *error = "table " + name + " needs the video and film rows of model 0", false;
    const Row base[2] = {Expand(*at(0, 0)), Expand(*at(0, 1))};
    if (g.shared) {
        for (auto& model : *rows)
            model = {base[0], base[1]};
        return true;
    }
    // Video ends per model where given.
    std::map<int, std::pair<double, double>> ends;
    for (int m = 0; m < kModels; ++m)
        if (const std::vector<int>* v = at(m, 0))
            ends[m] = {v->front(), v->back()};
    const double lo0 = ends[0].first, hi0 = ends[0].second;
    for (int m = 0; m < kModels; ++m) {
        auto above = ends.lower_bound(m);
        std::pair<double, double> e;
        if (above == ends.end()) {
            e = std::prev(above)->second;
        } else if (above->first == m) {
            e = above->second;
        } else {
            const auto below = std::prev(above);
            const double k = double(m - below->first) / (above->first - below->first);
            e = {below->second.first + (above->second.first - below->second.first) * k,
                 below->second.second + (above->second.second - below->second.second) * k};
        }
        for (int film = 0; film < 2; ++film) {
            const std::vector<int>* own = at(m, film);
            if (own && own->size() == 11) {
                (*rows)[m][film] = Expand(*own);
                continue;
            }
            for (int level = 0; level < kLevels; ++level) {
                const double x = base[film][level];
                (*rows)[m][film][level] =
                    hi0 == lo0 ? Round(x + e.first - lo0)
                               : Round(e.first + (x - lo0) * (e.second - e.first) / (hi0 - lo0));
            }
        }
    }
    return true;
}

} // namespace

bool Build(const std::string& content, std::array<Table, kTables>* tables, std::string* error) {
    std::array<Given, kTables> given;
    if (!tool::ReadLines(content, error, [&](int, const std::string& line, std::string* why) {
            return ParseLine(line, &given, why);
        }))
        return false;
    for (int t = 0; t < kTables; ++t) {
        if (!given[t].zero && given[t].rows.empty())
            return *error = std::string("table ") + kTableNames[t] + " is missing", false;
        std::array<std::array<Row, 2>, kModels> rows{};
        if (!Fill(given[t], kTableNames[t], &rows, error))
            return false;
        Table& out = (*tables)[t];
        out.assign(kEntries, 0);
        for (int m = 0; m < kModels; ++m)
            for (int film = 0; film < 2; ++film)
                for (int threeD = 0; threeD < 2; ++threeD)
                    for (int level = 0; level < kLevels; ++level) {
                        const int v = rows[m][film][level];
                        if (v < INT16_MIN || v > INT16_MAX)
                            return *error = std::string("table ") + kTableNames[t] + " leaves 16 bits", false;
                        out[Index(m, film, threeD, level)] = int16_t(v);
                    }
    }
    return true;
}

tool::Generated Generate(const std::array<Table, kTables>& tables, const std::string& unit,
                         const std::string& includePath) {
    tool::Generated g;
    std::ostringstream h, s;
    h << "// Generated by lumigen; do not edit.\n#pragma once\n\n#include <cstdint>\n\nnamespace " << unit
      << " {\n\n// [model type 0-12][film 0/1][3D 0/1][backlight level 0-100]\n"
      << "inline constexpr int kEntries = " << kEntries << ";\n";
    for (const char* name : kTableNames)
        h << "extern const int16_t Lumisense_" << name << "[kEntries];\n";
    h << "\n} // namespace " << unit << "\n";
    s << "// Generated by lumigen; do not edit.\n#include \"" << includePath << "\"\n\nnamespace " << unit
      << " {\n";
    for (int t = 0; t < kTables; ++t) {
        s << "\nconst int16_t Lumisense_" << kTableNames[t] << "[kEntries] = {";
        for (int i = 0; i < kEntries; ++i)
            s << (i % 20 == 0 ? "\n    " : " ") << tables[t][i] << ",";
        s << "\n};\n";
    }
    s << "\n} // namespace " << unit << "\n";
    g.header = h.str();
    g.source = s.str();
    return g;
}

} // namespace lumigen
