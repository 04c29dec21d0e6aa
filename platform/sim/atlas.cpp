#include "platform/sim/atlas.h"

#include "os/utf8.h"
#include "platform/sim/canvas.h"
#include "platform/sim/names.h"
#include "platform/sim/png_dump.h"
#include "tools/strpack/strpack.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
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

// A text of the table as the screen listing gives it: UTF-8 (the table's texts are of the
// Basic Multilingual Plane).
std::string Listed(const std::u16string& text) {
    std::string out;
    for (char16_t c : text)
        noltcore::AppendUtf8(out, c);
    return out;
}

// The application's text table, read once.
const std::vector<strpack::Row>& Texts() {
    static const std::vector<strpack::Row> rows = [] {
        std::ifstream in(TV_TEXT_TABLE, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        std::vector<strpack::Row> out;
        std::string error;
        if (!strpack::ParseTable(content.str(), &out, &error))
            out.clear();
        return out;
    }();
    return rows;
}

} // namespace

const char* const kLanguageCodes[3] = {"en", "fr", "es"};

int LanguageOf(const std::string& code) {
    for (int i = 0; i < 3; ++i)
        if (code == kLanguageCodes[i])
            return i;
    return -1;
}

namespace {

// A text of a screen in the language, ASCII; "" when the table has several translations of it.
std::string Translated(const std::string& text, int language) {
    std::set<std::string> exact, within;
    // No run of spaces, which a console line would not keep, and no blank at the end.
    auto tidy = [](std::string s) {
        s = s.substr(0, s.find("  "));
        return s.substr(0, s.find_last_not_of(' ') + 1);
    };
    for (const strpack::Row& t : Texts()) {
        const std::string english = Listed(t.text[strpack::kDefault]);
        const std::string own = Listed(t.has[language] ? t.text[language] : t.text[strpack::kDefault]);
        // A later line of a text of several, as a screen that shows it alone has it.
        const std::vector<std::string> lines = Split(english, "\n"), ownLines = Split(own, "\n");
        for (size_t i = 1; i < lines.size() && lines.size() == ownLines.size(); ++i)
            if (lines[i] == text)
                exact.insert(tidy(ownLines[i]));
        // The text itself, or the start of a longer one that the row cuts (several words).
        if (english != text && (english.rfind(text, 0) != 0 || text.find(' ') == std::string::npos))
            continue;
        (english == text ? exact : within).insert(tidy(ownLines[0]));
    }
    if (!exact.empty())
        return exact.size() == 1 ? *exact.begin() : std::string();
    // A label's colon, which the screen may set apart as its language does ("Nouveau NIP :").
    if (text.size() > 1 && text.back() == ':')
        return Translated(text.substr(0, text.size() - 1), language);
    // A page's title joins its menu's and its own ("Picture - Advanced Settings"), a label its
    // value ("Channel: 2"), a message its sentences ("This channel is locked. Enter PIN Code").
    for (const std::string joint : {" - ", ": ", ". "})
        if (const size_t at = text.find(joint); at != std::string::npos) {
            const size_t kept = joint == ". " ? 1 : 0; // the sentence keeps its full stop
            const std::string head = Translated(text.substr(0, at + kept), language);
            const std::string tail = Translated(text.substr(at + joint.size()), language);
            return head.empty() || tail.empty() ? std::string() : head + joint.substr(kept) + tail;
        }
    if (!within.empty())
        return within.size() == 1 ? *within.begin() : std::string();
    // No text of the table: a name or a figure, which reads the same in every language.
    return text;
}

// A text's words, lower case (as written with cased set): runs of letters and apostrophes, a
// character beyond ASCII counted as a letter so that an accented word stays whole; of two
// characters or more.
std::vector<std::string> Words(const std::string& text, bool cased = false) {
    std::vector<std::string> out;
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80 ||
            (c == '\'' && !word.empty())) {
            word += cased ? c : char(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        while (!word.empty() && word.back() == '\'')
            word.pop_back();
        if (word.size() >= 2)
            out.push_back(word);
        word.clear();
    }
    return out;
}

// The lower-case words of a word list of the system (one a line, UTF-8) as Words() gives them;
// an entry written with a capital (a name) or with an apostrophe (a possessive) is left out.
std::set<std::string> WordList(const char* path) {
    std::set<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> words = Words(line);
        if (words.size() == 1 && words[0] == line && line.find('\'') == std::string::npos)
            out.insert(line);
    }
    return out;
}

// The word lists of the three languages (Debian's wamerican, wfrench and wspanish).
constexpr const char* kWordLists[3] = {"/usr/share/dict/american-english", "/usr/share/dict/french",
                                       "/usr/share/dict/spanish"};

// What the text table and the word lists say of English in a language: texts, the table's
// English texts (whole and line by line) that the language writes otherwise and that are no text
// of the language; words, those of its English texts, and listed, those of the English word list,
// that neither the language's texts nor its word list hold; and known, every word that English
// writes (the table's English texts' and the word list's), which a text of the language may share
// ("menu", "photo"). A row without a text in the language serves every language (a name,
// "HDMI"): its text and words belong to the language too.
struct EnglishOf {
    std::set<std::string> texts, words, listed, known;
};

const EnglishOf& English(int language) {
    static const std::vector<EnglishOf> of = [] {
        std::vector<EnglishOf> out(strpack::kLanguages);
        const std::set<std::string> list = WordList(kWordLists[0]);
        for (int l = 1; l < strpack::kLanguages; ++l) {
            std::set<std::string> own, ownWords, english;
            out[l].known = list;
            for (const strpack::Row& t : Texts()) {
                const std::string text = Listed(t.has[l] ? t.text[l] : t.text[strpack::kDefault]);
                own.insert(text);
                for (const std::string& line : Split(text, "\n"))
                    own.insert(Trim(line));
                for (const std::string& w : Words(text))
                    ownWords.insert(w);
                const std::string e = Listed(t.text[strpack::kDefault]);
                for (const std::string& w : Words(e))
                    out[l].known.insert(w);
                if (t.has[l] && text != e) {
                    english.insert(Trim(e));
                    for (const std::string& line : Split(e, "\n"))
                        english.insert(Trim(line));
                    for (const std::string& w : Words(e))
                        out[l].words.insert(w);
                }
            }
            // The words English writes in every sentence, which a text of the table may not hold.
            for (const char* w : {"the", "of", "to", "and", "is", "are", "was", "be", "been", "will", "would",
                                  "can", "could", "you", "your", "this", "that", "these", "it", "its", "in",
                                  "on", "at", "for", "with", "from", "by", "not", "no", "yes", "or", "if",
                                  "please", "sure", "select", "press", "start", "stop", "record", "recording",
                                  "recorded", "delete", "disk", "status", "options", "timer", "channel",
                                  "program", "programs", "title", "name", "end", "off", "all", "any", "none"})
                out[l].words.insert(w);
            out[l].listed = list;
            for (const std::string& w : WordList(kWordLists[l])) {
                out[l].words.erase(w);
                out[l].listed.erase(w);
            }
            for (const std::string& e : english)
                if (!e.empty() && !own.count(e))
                    out[l].texts.insert(e);
            for (const std::string& w : ownWords) {
                out[l].words.erase(w);
                out[l].listed.erase(w);
            }
        }
        return out;
    }();
    return of[size_t(language)];
}

// The parts of a drawn text that may stand on their own: its lines, and the pieces between a
// label's colon, a dash, a bar, brackets, slashes and commas ("File Size: 1,245KB").
std::vector<std::string> Parts(const std::string& text) {
    std::vector<std::string> parts{text};
    for (const char* by : {"\n", ":", " - ", "|", "(", ")", "/", ","}) {
        std::vector<std::string> next;
        for (const std::string& p : parts)
            for (const std::string& piece : Split(p, by))
                next.push_back(piece);
        parts = std::move(next);
    }
    std::vector<std::string> out;
    for (const std::string& p : parts)
        if (const std::string t = Trim(p); !t.empty())
            out.push_back(t);
    return out;
}

// Whether a text is mostly English: more words that only English uses than words that English
// does not write, the words both languages write ("menu", a figure's unit) left aside. A word in
// capitals is an abbreviation or a name ("MM", "VGA") unless the table's English texts alone use
// it.
bool MostlyEnglish(const std::string& text, const EnglishOf& english) {
    size_t only = 0, other = 0;
    for (const std::string& written : Words(text, true)) {
        const std::string w = Words(written)[0];
        const bool capitals = std::none_of(written.begin(), written.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); });
        if (english.words.count(w) || (!capitals && english.listed.count(w)))
            ++only;
        else if (!english.known.count(w))
            ++other;
    }
    return only > other;
}

} // namespace

std::string EnglishIn(const std::string& text, int language, const std::vector<std::string>& names) {
    if (language <= 0 || language >= strpack::kLanguages)
        return {};
    const EnglishOf& english = English(language);
    // The names in it read the same in every language: left out, longest first, where they stand
    // as words of their own.
    std::vector<std::string> byLength(names);
    std::sort(byLength.begin(), byLength.end(), [](const std::string& a, const std::string& b) {
        return a.size() > b.size();
    });
    std::string rest = text;
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (const std::string& name : byLength) {
        if (name.empty())
            continue;
        for (size_t at = rest.find(name); at != std::string::npos; at = rest.find(name, at)) {
            const size_t end = at + name.size();
            if ((at > 0 && wordChar(rest[at - 1]) && wordChar(name.front())) ||
                (end < rest.size() && wordChar(rest[end]) && wordChar(name.back()))) {
                ++at;
                continue;
            }
            rest.replace(at, name.size(), "\n");
            ++at;
        }
    }
    const std::vector<std::string> parts = Parts(rest);
    for (const std::string& line : Split(rest, "\n"))
        if (english.texts.count(Trim(line)))
            return "an English text of the table";
    for (const std::string& part : parts)
        if (english.texts.count(part) || english.texts.count(part + ":"))
            return "an English text of the table in it";
    if (MostlyEnglish(rest, english))
        return "English words";
    for (const std::string& part : parts)
        if (MostlyEnglish(part, english))
            return "English words";
    return {};
}

std::string TextIn(const Row& row, int language) {
    if (language <= 0 || language >= strpack::kLanguages || row.text.empty())
        return row.text;
    return Translated(row.text, language);
}

std::vector<std::string> Script(const Row& row, int language) {
    std::vector<std::string> lines;
    // A text the scenario waits for, in the language; not waited for when it has no translation.
    const std::string until = "until text ";
    for (const std::string& l : row.scenario) {
        if (language <= 0 || l.rfind(until, 0) != 0)
            lines.push_back(l);
        else if (const std::string text = Translated(l.substr(until.size()), language); !text.empty())
            lines.push_back(until + text);
    }
    // On a fresh set the viewer picks the language on first-time setup's first page, whose
    // buttons are English, Spanish and French: the power-on, then the focus onto the language.
    if (row.start == "fresh" && language > 0) {
        auto wake = std::find(lines.begin(), lines.end(), "event wakeup 1");
        if (wake != lines.end())
            lines.insert(wake + 1, language == 1 ? 2 : 1, "key down");
    }
    for (const std::string& l : ShownLines(row, language))
        lines.push_back(l);
    return lines;
}

bool StoresLanguage(const Row& row, int language) {
    return language > 0 && row.start != "fresh";
}

std::string TablePath() { return TV_SCREEN_TABLE; }

bool ParseRow(const std::string& line, Row* row, std::string* error) {
    const std::vector<std::string> f = Split(line, "\t");
    if (f.size() != 7 && f.size() != 8) {
        *error = "a row has seven tab-separated columns, and an eighth for why it opens by a console line";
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
        const bool named = std::all_of(f[3].begin(), f[3].end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':';
        });
        if (!named || f[3].find("::") == std::string::npos) {
            *error = "the window is a class name (Unit::Class) or \"-\"";
            return false;
        }
        r.window = f[3];
    }
    if ((f[4] != "-" && r.window.empty()) || Trim(f[4]).empty()) {
        *error = "the text is a text shown in the window, or \"-\"";
        return false;
    }
    if (f[4] != "-")
        r.text = f[4];
    if (f[5] != "-") {
        std::vector<int32_t> v;
        if (!Ints(f[5], ",", &v) || v.size() != 4 || v[2] <= 0 || v[3] <= 0) {
            *error = "the region is x,y,w,h or \"-\"";
            return false;
        }
        r.hasRegion = true;
        r.region = {v[0], v[1], v[2], v[3]};
    }
    if (f[6] != "-") {
        for (const std::string& e0 : Split(f[6], " | ")) {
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
    if (r.window.empty() && !r.clear && !r.off) {
        *error = "a row without a window shows a clear screen or the set off";
        return false;
    }
    if (f.size() == 8) {
        r.why = Trim(f[7]);
        if (r.why.empty() || OpeningLines(r).empty()) {
            *error = "the why column says why a row opens by a console line, and only such a row has one";
            return false;
        }
    }
    *row = r;
    return true;
}

std::vector<std::string> OpeningLines(const Row& row) {
    std::vector<std::string> out;
    for (const std::string& l : row.scenario) {
        const std::string verb = l.substr(0, l.find(' '));
        if (verb == "page" || verb == "dialog")
            out.push_back(l);
    }
    return out;
}

std::string Group(const Row& row) {
    return row.window.empty() ? "TV" : row.window.substr(0, row.window.find("::"));
}

std::vector<std::string> ShownLines(const Row& row, int language) {
    std::vector<std::string> lines;
    if (!row.window.empty())
        lines.push_back("until window " + row.window + " 20000");
    const std::string text = TextIn(row, language);
    if (!text.empty())
        lines.push_back("until text " + text);
    return lines;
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
    return WriteIndex(rows, dir, {}, error);
}

bool WriteIndex(const std::vector<Row>& rows, const std::string& dir,
                const std::vector<std::string>& languages, std::string* error) {
    // Ten thumbnails of a fifth of the screen to a line, each subsystem under its heading; with
    // languages, every subsystem of one language before the next language.
    constexpr int kColumns = 10, kThumbW = 192, kThumbH = 108, kGap = 12, kLabel = 20, kHeading = 40;
    constexpr int kCellH = kThumbH + kLabel + kGap;
    std::vector<std::string> subsystems;
    for (const Row& r : rows)
        if (std::find(subsystems.begin(), subsystems.end(), Group(r)) == subsystems.end())
            subsystems.push_back(Group(r));
    // A group is a subsystem in a language: its heading (and anchor), and the folder of its
    // pictures below dir ("" or "fr/").
    struct Block {
        std::string subsystem, heading, folder;
    };
    std::vector<Block> groups;
    for (const std::string& language : languages.empty() ? std::vector<std::string>{""} : languages)
        for (const std::string& g : subsystems)
            groups.push_back(
                {g, language.empty() ? g : language + "-" + g, language.empty() ? "" : language + "/"});
    auto inGroup = [&](const Block& g) {
        std::vector<const Row*> out;
        for (const Row& r : rows)
            if (Group(r) == g.subsystem)
                out.push_back(&r);
        return out;
    };
    int height = kGap;
    for (const Block& g : groups)
        height += kHeading + int((inGroup(g).size() + kColumns - 1) / kColumns) * kCellH;
    Canvas sheet(kGap + kColumns * (kThumbW + kGap), std::max(height, kGap + kHeading), 0xFF202428);
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Screen atlas</title>\n"
            "<style>body{font-family:sans-serif;background:#202428;color:#eee}"
            "table{border-collapse:collapse}td{vertical-align:top;padding:6px;border-top:1px solid #444}"
            "img{width:480px;border:1px solid #555}code{color:#9cf;word-break:break-word}"
            ".console{color:#fb8}</style></head><body>\n"
            "<h1>Screen atlas</h1>\n<p>";
    for (const Block& g : groups)
        html << "<a href=\"#" << Html(g.heading) << "\">" << Html(g.heading) << "</a> (" << inGroup(g).size()
             << ") ";
    html << "</p>\n";
    int y = kGap;
    for (const Block& g : groups) {
        const std::vector<const Row*> members = inGroup(g);
        sheet.Fill(kGap, y + 6, sheet.Width() - 2 * kGap, kHeading - 12, 0xFF30363C);
        sheet.Text(kGap + 8, y + kHeading - 14, 18, g.heading + "  (" + std::to_string(members.size()) + ")",
                   0xFFFFD070);
        y += kHeading;
        html << "<h2 id=\"" << Html(g.heading) << "\">" << Html(g.heading) << "</h2>\n<table>\n";
        for (size_t i = 0; i < members.size(); ++i) {
            const Row& r = *members[i];
            const int x = kGap + int(i % kColumns) * (kThumbW + kGap), top = y + int(i / kColumns) * kCellH;
            Canvas shot(960, 540, 0xFF000000);
            const std::string file = g.folder + r.name + ".png";
            if (!ReadPng(dir + "/" + file, &shot)) {
                *error = "cannot read " + dir + "/" + file;
                return false;
            }
            sheet.Over(shot.Scaled(kThumbW, kThumbH), x, top);
            // The name, cut to the thumbnail's width.
            std::string label = r.name;
            while (label.size() > 1 && Canvas::TextWidth(13, label) > kThumbW)
                label.pop_back();
            sheet.Text(x, top + kThumbH + 15, 13, label, 0xFFFFFFFF);
            std::string scenario;
            for (const std::string& l : r.scenario)
                scenario += (scenario.empty() ? "" : " | ") + l;
            html << "<tr><td><a href=\"" << Html(file) << "\"><img src=\"" << Html(file) << "\" alt=\""
                 << Html(r.name) << "\"></a></td><td><b>" << Html(r.name)
                 << "</b><br>start: " << Html(r.start);
            if (!r.window.empty())
                html << "<br>window: " << Html(r.window) << "<br>shows: &ldquo;" << Html(r.text) << "&rdquo;";
            html << "<br>scenario: <code>" << Html(scenario) << "</code>";
            // A screen no key reaches is marked, with the reason.
            if (!r.why.empty())
                html << "<br><span class=\"console\">opened by a console line: " << Html(r.why) << "</span>";
            html << "</td></tr>\n";
        }
        y += int((members.size() + kColumns - 1) / kColumns) * kCellH;
        html << "</table>\n";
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
