/*
 * Compiles marked-up text into a flat array of 16-bit records laid out for one width, and
 * measures, draws and looks up links from those records. GenParseAttrString runs the Compiler:
 * Blocks walks paragraphs and layouts, Inline turns text into atoms, Fill breaks these into lines
 * and Emit writes the lines as records. Groups nest, and their heights and lengths are filled in
 * after their contents are known. Readers step through the array with RecordWords and stop at the
 * first malformed record. Records name fonts, bitmaps and colours by index, so drawing needs an
 * attribute set again.
 */
#include "kit/GE/GenAttrText.h"

#include "kit/GE/GraphicsEngine.h"
#include "kit/runtime/jqcore.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Record lengths of the fixed-size records and the group header.
constexpr int kImageWords = 5;
constexpr int kRectWords = 6;
constexpr int kAreaWords = 6;
// Group header: tag, x, y, width, height, length in words with the contents, and an x adjustment
// that moves the contents but not the group's box.
constexpr int kGroupWords = 7;
// Words before the characters: tag, x, baseline, length in words, font and colour. A justified
// record has one more word behind the characters.
constexpr int kTextWords = 6;

// Coordinates keep only 16 bits. Word(-5) is 0xFFFB and Signed gives -5 back, but 40000 comes back
// as -25536.
uint16_t Word(int32_t v) { return static_cast<uint16_t>(static_cast<int16_t>(v)); }
int32_t Signed(uint16_t w) { return static_cast<int16_t>(w); }

// Fonts and bitmaps the index names, else entry 0.
GenFont* FontOf(const GenAttrSet* set, int32_t index) {
    if (GenFont* f = GenGetAttrFont(set, index))
        return f;
    // Entry 0 can be missing as well, so callers still test for null.
    return GenGetAttrFont(set, 0);
}

GenBitmap* BitmapOf(const GenAttrSet* set, int32_t index) {
    if (GenBitmap* b = GenGetAttrBitmap(set, index))
        return b;
    return GenGetAttrBitmap(set, 0);
}

// A missing font or glyph counts as width 0. The character stays in the text and simply takes no
// room. The glyph is loaded just for its advance and released at once.
int32_t Advance(GenFont* font, char16_t c) {
    if (!font || !c)
        return 0;
    GenGlyph* g = GenLoadGlyph(font, c);
    if (!g)
        return 0;
    const int32_t a = g->AdvanceX;
    GenFreeGlyph(g);
    return a;
}

// The number of words of the record at r, within the n words left; 0 when it is malformed.
int32_t RecordWords(const uint16_t* r, int32_t n) {
    // Length words are read only after n shows that they lie inside the array. The 0 for a
    // malformed record ends every walk, which could otherwise stand still or run past the end.
    if (n < 1)
        return 0;
    int32_t words = 0;
    switch (r[0]) {
    case GEN_ATTR_TEXT:
    case GEN_ATTR_JUSTIFIED:
        words = n >= 4 ? r[3] : 0;
        // A justified record must also have room for its last word, the width to stretch to.
        if (words < kTextWords + (r[0] == GEN_ATTR_JUSTIFIED ? 1 : 0))
            return 0;
        break;
    case GEN_ATTR_IMAGE: words = kImageWords; break;
    case GEN_ATTR_RECT: words = kRectWords; break;
    case GEN_ATTR_AREA: words = kAreaWords; break;
    case GEN_ATTR_LINK:
        words = n >= 2 ? r[1] : 0;
        // The smallest link record is the tag, the length and the zero that ends an empty name.
        if (words < 3)
            return 0;
        break;
    case GEN_ATTR_GROUP:
        // A group's length covers its contents, so adding it to the position passes over the whole
        // group. Walks that want the contents advance by the header alone.
        words = n >= 6 ? r[5] : 0;
        if (words < kGroupWords)
            return 0;
        break;
    default: return 0;
    }
    return words <= n ? words : 0;
}

// Space, Caret and Tilde are the places where a line may break. Caret and Tilde have no width and
// are not drawn, except that a Tilde at which a line is broken turns into a hyphen.
enum class Kind { Char, Space, Caret, Tilde, Image, LineFeed };

// Each atom carries its own style, so a line can be cut between any two atoms without keeping
// track of the tags before it.
struct Atom {
    Kind kind = Kind::Char;
    char16_t c = 0;
    int32_t font = 0;
    int32_t color = 0;
    bool underline = false;
    int32_t link = -1;
    int32_t width = 0;
    // Images.
    int32_t bitmap = 0;
    int32_t frame = 0;
    int32_t height = 0;
    char16_t align = u'm';
};

// The x counts from the line's start; alignment and justification are added when the line is
// written.
struct Placed {
    Atom atom;
    int32_t x = 0;
};

struct Line {
    std::vector<Placed> atoms;
    int32_t width = 0;
    int32_t font = 0; // for the height of an empty line
    // This flag, the next one and the last-line flag each keep the line from being justified.
    bool endsAtLineFeed = false;
    bool endsAtImage = false;
    bool last = false;
};

// Also holds the margins of a layout column, where its own align field stays unused. A negative
// background means none.
struct Paragraph {
    char16_t align = u'l';
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    int32_t background = -1;
};

struct LinkName {
    std::u16string name;
    // Set once the link's name record is written, so that later regions of the link do not repeat
    // it.
    bool started = false;
};

// Good for one run: the position only moves forward. Text and set are kept as pointers and must
// outlive the object. Font, colour, underline and link belong to the compiler and not to a
// paragraph, so a change made in one block holds in the blocks after it.
class Compiler {
public:
    Compiler(const GenAttrSet* set, const char16_t* text) : set_(set), text_(text) {
        while (text_[length_])
            ++length_;
        out_.reserve(1024);
    }

    // False means that some record needed more than 65535 words; the words written so far are then
    // not usable.
    bool Run(int32_t width) {
        Blocks(std::max(width, 0), false);
        return !failed_;
    }
    const std::vector<uint16_t>& Words() const { return out_; }

private:
    // Compares without moving the position, and only as far as the tag text given, so "{par" also
    // matches "{parc10,10}".
    bool At(const char16_t* tag) const {
        for (size_t i = 0; tag[i]; ++i)
            if (pos_ + i >= length_ || text_[pos_ + i] != tag[i])
                return false;
        return true;
    }
    bool AtBlockTag() const { return At(u"{par") || At(u"{lay") || At(u"{col") || At(u"{end}"); }
    // The 0 at the end of the text matches no digit or tag letter, so callers need no length check
    // of their own.
    char16_t Peek() const { return pos_ < length_ ? text_[pos_] : 0; }
    // Skips to just after the next '}' (or to the end).
    void SkipTag() {
        while (pos_ < length_ && text_[pos_] != u'}')
            ++pos_;
        if (pos_ < length_)
            ++pos_;
    }
    int32_t Number() {
        int32_t v = 0;
        while (Peek() >= u'0' && Peek() <= u'9') {
            // The cap keeps a long row of digits from overflowing: the largest value before
            // capping is 100000 * 10 + 9. Without a digit the result is 0.
            v = std::min(v * 10 + (Peek() - u'0'), 100000);
            ++pos_;
        }
        return v;
    }
    // A number, or a percentage of the width when "%" follows.
    int32_t Length(int32_t width) {
        const int32_t v = Number();
        if (Peek() == u'%') {
            ++pos_;
            // The product is taken in 64 bits because a capped 100000 times the width can exceed
            // 32. At a width of 300, "50%" gives 150.
            return static_cast<int32_t>(static_cast<int64_t>(width) * v / 100);
        }
        return v;
    }
    // Margins "l,r,t,b" and ":background", up to the closing brace.
    void Margins(Paragraph& p, int32_t width) {
        // The list may stop early and the remaining margins stay 0. Only left and right accept
        // percentages. "{parl10,5:3}" sets left 10, right 5 and background colour 3.
        int32_t* fields[] = {&p.left, &p.right, &p.top, &p.bottom};
        for (int i = 0; i < 4; ++i) {
            *fields[i] = i < 2 ? Length(width) : Number();
            if (Peek() != u',')
                break;
            ++pos_;
        }
        if (Peek() == u':') {
            ++pos_;
            p.background = Number();
        }
        SkipTag();
        // The right margin is limited to what the left one leaves, so the two never exceed the
        // width: at width 100, margins 80 and 50 become 80 and 20.
        p.left = std::min(p.left, width);
        p.right = std::min(p.right, width - p.left);
    }

    // Height and length are written as 0 and filled in by CloseGroup. The result is an index and
    // not a pointer, because the array may move as it grows.
    size_t OpenGroup(int32_t x, int32_t y, int32_t w, int32_t xAdjust) {
        const size_t g = out_.size();
        out_.insert(out_.end(), {GEN_ATTR_GROUP, Word(x), Word(y), Word(w), 0, 0, Word(xAdjust)});
        return g;
    }
    void CloseGroup(size_t g, int32_t height) {
        // The length counts from the group's first word to the end of the output at the time of
        // the call.
        const size_t words = out_.size() - g;
        if (words > 0xFFFF)
            failed_ = true; // longer than a record can say
        out_[g + 4] = Word(height);
        out_[g + 5] = static_cast<uint16_t>(words);
    }
    // Returns the record's index so that the caller can set the bottom edge once the height is
    // known.
    size_t Rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color) {
        const size_t r = out_.size();
        out_.insert(out_.end(), {GEN_ATTR_RECT, Word(x1), Word(y1), Word(x2), Word(y2), Word(color)});
        return r;
    }

    // Blocks at the width from the current position; stops at "{col" or "{end}" inside a
    // column. Returns the height.
    int32_t Blocks(int32_t width, bool inColumn) {
        int32_t y = 0;
        while (pos_ < length_ && !failed_) {
            // Text that no "{par" precedes becomes a paragraph with the default values:
            // left-aligned, no margins, no background.
            Paragraph p;
            if (At(u"{par")) {
                pos_ += 4;
                if (Peek() == u'l' || Peek() == u'r' || Peek() == u'c' || Peek() == u'j')
                    p.align = text_[pos_++];
                Margins(p, width);
            } else if (At(u"{lay")) {
                pos_ += 4;
                y += Layout(width, y);
                continue;
            } else if (At(u"{col") || At(u"{end}")) {
                // The tag is left unread, because Layout has to see it to start the next column or
                // to end.
                if (inColumn)
                    return y;
                SkipTag(); // a column tag outside a layout means nothing
                continue;
            }
            y += Para(p, width, y);
        }
        return y;
    }

    int32_t Layout(int32_t width, int32_t y) {
        // Column widths: pixels, percentages or "*" sharing what is left.
        std::vector<int32_t> widths;
        std::vector<bool> star;
        // At most three widths are taken; a column beyond the widths given gets width 0.
        while (widths.size() < 3 && Peek() != u'}' && pos_ < length_) {
            if (Peek() == u'*') {
                ++pos_;
                widths.push_back(0);
                star.push_back(true);
            } else {
                widths.push_back(Length(width));
                star.push_back(false);
            }
            if (Peek() != u',')
                break;
            ++pos_;
        }
        SkipTag();
        // A layout tag without widths gets one column over the full width.
        if (widths.empty()) {
            widths.push_back(0);
            star.push_back(true);
        }
        int32_t fixed = 0, stars = 0;
        for (size_t i = 0; i < widths.size(); ++i)
            star[i] ? ++stars : fixed += widths[i];
        const int32_t rest = std::max(width - fixed, 0);
        for (size_t i = 0, seen = 0; i < widths.size(); ++i)
            if (star[i]) {
                ++seen;
                // The last "*" column takes what the division leaves over, so that the shares add
                // up: a rest of 100 over three gives 33, 33 and 34.
                widths[i] = static_cast<int32_t>(seen) == stars ? rest - (rest / stars) * (stars - 1) : rest / stars;
            }

        const size_t layout = OpenGroup(0, y, width, 0);
        struct Column {
            size_t group, content, background;
            Paragraph margins;
            char16_t align;
            int32_t height;
        };
        std::vector<Column> columns;
        int32_t x = 0;
        while (pos_ < length_ && !failed_ && !At(u"{end}")) {
            if (!At(u"{col")) {
                // Text between the layout's tags belongs to no column.
                At(u"{") ? SkipTag() : void(++pos_);
                continue;
            }
            pos_ += 4;
            Column c{};
            c.align = u'm';
            if (Peek() == u't' || Peek() == u'm' || Peek() == u'b')
                c.align = text_[pos_++];
            const int32_t w = columns.size() < widths.size() ? widths[columns.size()] : 0;
            Margins(c.margins, w);
            c.group = OpenGroup(x, 0, w, c.margins.left);
            // The group moves its contents right by the left margin, so the rectangle starts at
            // minus that margin to cover the whole column: left 10 and width 100 give -10 to 90,
            // drawn at 0 to 100. The bottom edge is 0 until the layout's height is known.
            c.background = c.margins.background >= 0 ? Rect(-c.margins.left, 0, w - c.margins.left, 0,
                                                            c.margins.background)
                                                     : SIZE_MAX;
            const int32_t inner = std::max(w - c.margins.left - c.margins.right, 0);
            // The contents sit in a group of their own, so aligning the column vertically later
            // means changing just this group's y.
            c.content = OpenGroup(0, 0, inner, 0);
            c.height = Blocks(inner, true);
            CloseGroup(c.content, c.height);
            columns.push_back(c);
            x += w;
        }
        // The text may end before the closing tag; the layout then finishes with the columns it
        // has.
        if (At(u"{end}"))
            pos_ += 5;
        int32_t height = 0;
        for (const Column& c : columns)
            height = std::max(height, c.margins.top + c.height + c.margins.bottom);
        for (const Column& c : columns) {
            const int32_t total = c.margins.top + c.height + c.margins.bottom;
            // For a layout 100 high and a column of 60, the shift is 0 at the top, 40 at the
            // bottom and 20 in the middle.
            const int32_t shift = c.align == u't' ? 0 : c.align == u'b' ? height - total : (height - total) / 2;
            out_[c.content + 2] = Word(shift + c.margins.top);
            // The background reaches down the whole layout, however short the column's own text
            // is.
            if (c.background != SIZE_MAX)
                out_[c.background + 4] = Word(height);
            CloseGroup(c.group, height);
        }
        CloseGroup(layout, height);
        return height;
    }

    // The inline content up to the next block tag, laid out as one paragraph at y.
    int32_t Para(const Paragraph& p, int32_t width, int32_t y) {
        // Reading the atoms moves the position to the next block tag or the end. Without atoms
        // there are no lines, and the paragraph's height is just its top and bottom margins.
        std::vector<Atom> atoms = Inline();
        const int32_t inner = std::max(width - p.left - p.right, 0);
        const size_t g = OpenGroup(0, y, width, p.left);
        const size_t background = p.background >= 0 ? Rect(-p.left, 0, width - p.left, 0, p.background) : SIZE_MAX;
        int32_t top = p.top;
        std::vector<Line> lines = Fill(atoms, inner);
        for (const Line& line : lines)
            top += Emit(line, p, inner, top);
        const int32_t height = top + p.bottom;
        // The height exists only after the last line is written, so the rectangle's bottom edge is
        // set afterwards.
        if (background != SIZE_MAX)
            out_[background + 4] = Word(height);
        CloseGroup(g, height);
        return height;
    }

    std::vector<Atom> Inline() {
        std::vector<Atom> atoms;
        while (pos_ < length_ && !AtBlockTag()) {
            Atom a;
            a.font = font_;
            a.color = color_;
            a.underline = underline_;
            a.link = link_;
            const char16_t c = text_[pos_];
            // A tag that was handled has moved the position itself. Any other brace falls through
            // and becomes a character.
            if (c == u'{' && InlineTag(atoms))
                continue;
            ++pos_;
            // "%" makes the next character plain, so "%{par" shows as text and starts no
            // paragraph. A "%" at the very end stands for itself.
            if (c == u'%' && pos_ < length_) {
                a.c = text_[pos_++];
            } else if (c == u'\n') {
                a.kind = Kind::LineFeed;
            } else if (c == u' ') {
                a.kind = Kind::Space;
                a.c = c;
            } else if (c == u'^') {
                a.kind = Kind::Caret;
            } else if (c == u'~') {
                a.kind = Kind::Tilde;
            } else {
                a.c = c;
            }
            // Measured here once; line breaking and justification work with the stored width.
            // Caret and Tilde keep 0.
            if (a.kind == Kind::Char || a.kind == Kind::Space)
                a.width = Advance(FontOf(set_, a.font), a.c);
            atoms.push_back(a);
        }
        return atoms;
    }

    // Handles an inline tag at the position; false when the brace is a plain character.
    bool InlineTag(std::vector<Atom>& atoms) {
        // Style tags change the compiler's state and add no atom; an image adds one. The SkipTag
        // at the end drops whatever else stands before the closing brace.
        if (At(u"{fnt")) {
            pos_ += 4;
            font_ = Number();
            // An index outside the set, or one whose entry is empty, becomes font 0.
            if (font_ >= GenGetNoOfAttrFonts(set_) || !GenGetAttrFont(set_, font_))
                font_ = 0;
        } else if (At(u"{clr")) {
            pos_ += 4;
            // The index is not checked here; GenGetAttrColor does that when the text is drawn.
            color_ = Number();
        } else if (At(u"{ul+}")) {
            underline_ = true;
        } else if (At(u"{ul-}")) {
            underline_ = false;
        } else if (At(u"{lnk:")) {
            pos_ += 5;
            LinkName l;
            while (pos_ < length_ && text_[pos_] != u'}')
                l.name += text_[pos_++];
            // Every opening tag makes a new link, even when the name has been used before.
            links_.push_back(l);
            link_ = static_cast<int32_t>(links_.size()) - 1;
        } else if (At(u"{lnk}")) {
            link_ = -1;
        } else if (At(u"{img")) {
            pos_ += 4;
            Atom a;
            a.kind = Kind::Image;
            a.link = link_;
            if (Peek() == u't' || Peek() == u'm' || Peek() == u'b')
                a.align = text_[pos_++];
            a.bitmap = Number();
            if (a.bitmap >= GenGetNoOfAttrBitmaps(set_) || !GenGetAttrBitmap(set_, a.bitmap))
                a.bitmap = 0;
            if (Peek() == u'.') {
                ++pos_;
                a.frame = Number();
            }
            // Without any bitmap the image keeps size 0 and still takes its place in the line.
            if (const GenBitmap* b = BitmapOf(set_, a.bitmap)) {
                a.width = b->FrameWidth;
                a.height = b->FrameHeight;
            }
            atoms.push_back(a);
        } else {
            return false;
        }
        SkipTag();
        return true;
    }

    // Breaks the atoms into lines of at most the width, at the last break opportunity.
    std::vector<Line> Fill(const std::vector<Atom>& atoms, int32_t width) {
        std::vector<Line> lines;
        Line line;
        line.font = font_;
        // Ends the current line and starts the next. The argument tells whether the width forced
        // the break; only then does a trailing "~" become a hyphen.
        auto finish = [&](bool broken) {
            // Nothing shows of the breaks the line ends with, except a hyphen at a "~".
            while (!line.atoms.empty()) {
                const Kind k = line.atoms.back().atom.kind;
                if (k == Kind::Tilde && broken) {
                    Placed& t = line.atoms.back();
                    t.atom.kind = Kind::Char;
                    t.atom.c = u'-';
                    t.atom.width = Advance(FontOf(set_, t.atom.font), u'-');
                    break;
                }
                if (k != Kind::Space && k != Kind::Caret && k != Kind::Tilde)
                    break;
                line.atoms.pop_back();
            }
            // Taken after the trimming, so right and centre alignment and justification work from
            // what is visible, without trailing spaces.
            line.width = line.atoms.empty() ? 0 : line.atoms.back().x + line.atoms.back().atom.width;
            line.endsAtImage = !line.atoms.empty() && line.atoms.back().atom.kind == Kind::Image;
            lines.push_back(line);
            // The next line inherits the font, which gives it a height should it stay empty.
            const int32_t font = line.atoms.empty() ? line.font : line.atoms.back().atom.font;
            line = Line{};
            line.font = font;
        };
        int32_t x = 0;
        auto place = [&](const Atom& a) {
            line.atoms.push_back({a, x});
            x += a.width;
        };
        size_t i = 0;
        while (i < atoms.size()) {
            const Atom& a = atoms[i];
            if (a.kind == Kind::LineFeed) {
                // An empty line between two line feeds gets its height from the font in force at
                // the line feed.
                line.font = a.font;
                line.endsAtLineFeed = true;
                finish(false);
                x = 0;
                ++i;
                continue;
            }
            if (a.kind != Kind::Char && a.kind != Kind::Image) {
                // Placed without a width check: spaces that run past the edge are dropped again
                // when the line ends there.
                place(a); // a break opportunity
                ++i;
                continue;
            }
            // A word: characters up to the next break, or one image.
            size_t j = i + 1;
            if (a.kind == Kind::Char)
                while (j < atoms.size() && atoms[j].kind == Kind::Char)
                    ++j;
            int32_t w = 0;
            for (size_t k = i; k < j; ++k)
                w += atoms[k].width;
            // A word that ends exactly at the width still fits. With width 100 and x at 70, a word
            // of 30 stays and one of 40 moves to the next line.
            if (!line.atoms.empty() && x + w > width) {
                finish(true);
                x = 0;
            }
            for (size_t k = i; k < j; ++k) {
                // A word wider than a whole line is cut where it overflows.
                if (!line.atoms.empty() && x + atoms[k].width > width) {
                    finish(true);
                    x = 0;
                }
                place(atoms[k]);
            }
            i = j;
        }
        // A paragraph that ends with a line feed gets no extra empty line after it.
        if (!line.atoms.empty()) {
            finish(false);
        }
        if (!lines.empty())
            lines.back().last = true;
        return lines;
    }

    // Writes one line's records at its top; returns the line's height plus its leading.
    int32_t Emit(const Line& line, const Paragraph& p, int32_t width, int32_t top) {
        int32_t ascent = 0, descent = 0, leading = 0, images = 0;
        bool text = false;
        for (const Placed& pl : line.atoms) {
            if (pl.atom.kind == Kind::Image) {
                images = std::max(images, pl.atom.height);
            } else if (pl.atom.kind == Kind::Char || pl.atom.kind == Kind::Space) {
                if (const GenFont* f = FontOf(set_, pl.atom.font)) {
                    ascent = std::max<int32_t>(ascent, f->Ascent);
                    descent = std::max<int32_t>(descent, f->Descent);
                    leading = std::max<int32_t>(leading, f->Leading);
                }
                text = true;
            }
        }
        // A line with nothing to measure takes its height from the font it remembers.
        if (!text && images == 0)
            if (const GenFont* f = FontOf(set_, line.font)) {
                ascent = f->Ascent;
                descent = f->Descent;
                leading = f->Leading;
            }
        const int32_t height = std::max(ascent + descent, images);
        // Text is centred in a line that an image makes taller: with ascent 15, descent 5, an
        // image of 40 and top 0, the baseline is 15 + (40 - 20) / 2 = 25.
        const int32_t baseline = top + ascent + (height - (ascent + descent)) / 2;
        const int32_t spare = std::max(width - line.width, 0);
        const int32_t shift = p.align == u'r' ? spare : p.align == u'c' ? spare / 2 : 0;
        // The summed width of the spaces is the divisor when the spare room is shared out; with no
        // spaces the line is not justified.
        int32_t spaces = 0;
        for (const Placed& pl : line.atoms)
            if (pl.atom.kind == Kind::Space)
                spaces += pl.atom.width;
        const bool justify = p.align == u'j' && !line.last && !line.endsAtLineFeed && !line.endsAtImage &&
                             spaces > 0 && spare > 0;

        int32_t extra = 0; // justification added so far
        // The remainder passes from run to run, so the shares add up to the spare room exactly.
        // With spare 10 and spaces of 4 and 8 in two runs, the first gets 40 / 12 = 3, remainder
        // 4, and the second (4 + 80) / 12 = 7.
        int32_t carry = 0;
        size_t i = 0;
        const size_t n = line.atoms.size();
        while (i < n) {
            const Placed& first = line.atoms[i];
            const Atom& a = first.atom;
            if (a.kind == Kind::Caret || a.kind == Kind::Tilde) {
                ++i;
                continue;
            }
            if (a.kind == Kind::Image) {
                // The image stands at the line's top or bottom, or in its middle, whatever the
                // baseline is.
                const int32_t iy = a.align == u't' ? top : a.align == u'b' ? top + height - a.height
                                                                           : top + (height - a.height) / 2;
                const int32_t ix = first.x + shift + extra;
                Area(a.link, ix, ix + a.width, top, top + height, baseline);
                out_.insert(out_.end(), {GEN_ATTR_IMAGE, Word(ix), Word(iy), Word(a.bitmap), Word(a.frame)});
                ++i;
                continue;
            }
            // A run of characters in one font, colour, underline and link.
            std::u16string chars;
            int32_t natural = 0, runSpaces = 0;
            size_t j = i;
            for (; j < n; ++j) {
                const Atom& b = line.atoms[j].atom;
                // An unused break inside a word is passed over, so the parts on both sides stay in
                // one record.
                if (b.kind == Kind::Caret || b.kind == Kind::Tilde)
                    continue;
                if ((b.kind != Kind::Char && b.kind != Kind::Space) || b.font != a.font || b.color != a.color ||
                    b.underline != a.underline || b.link != a.link)
                    break;
                chars += b.c;
                natural += b.width;
                if (b.kind == Kind::Space)
                    runSpaces += b.width;
            }
            int32_t share = 0;
            if (justify) {
                // The product is 64-bit because both factors can be large on a wide line.
                const int64_t total = carry + static_cast<int64_t>(runSpaces) * spare;
                share = static_cast<int32_t>(total / spaces);
                carry = static_cast<int32_t>(total % spaces);
            }
            const int32_t rx = first.x + shift + extra;
            Area(a.link, rx, rx + natural + share, top, top + height, baseline);
            const size_t words = kTextWords + chars.size() + (share ? 1 : 0);
            // The record's length has to fit its 16-bit word. Setting the flag makes the whole
            // parse return null.
            if (words > 0xFFFF) {
                failed_ = true;
                return height + leading;
            }
            out_.insert(out_.end(), {share ? GEN_ATTR_JUSTIFIED : GEN_ATTR_TEXT, Word(rx), Word(baseline),
                                     static_cast<uint16_t>(words), Word(a.font), Word(a.color)});
            out_.insert(out_.end(), chars.begin(), chars.end());
            // The last word is the full width that the run is stretched to, its natural width plus
            // its share.
            if (share)
                out_.push_back(Word(natural + share));
            if (a.underline) {
                int32_t dash = 0;
                if (GenFont* f = FontOf(set_, a.font))
                    if (GenGlyph* g = GenLoadGlyph(f, u'-')) {
                        dash = g->Height;
                        GenFreeGlyph(g);
                    }
                // The underline is as thick as the font's hyphen and lies that far below the
                // baseline: a hyphen 2 high and a baseline of 25 give 27 to 29. Without a hyphen
                // glyph it is one pixel high.
                const int32_t y1 = dash ? baseline + dash : baseline + 1;
                const int32_t y2 = dash ? baseline + 2 * dash : baseline + 2;
                Rect(rx, y1, rx + natural + share, y2, a.color);
            }
            // Later runs and images on the line move right by what this run was stretched.
            extra += share;
            i = j;
        }
        return height + leading;
    }

    // One region of an open link per line fragment: its "L" record comes before its first
    // region, and runs that continue a fragment widen its region.
    void Area(int32_t link, int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t baseline) {
        if (link < 0)
            return;
        // A run continues the newest region when the link and the top are the same and it starts
        // where that region ends. A font change inside a link thus turns 10 to 40 followed by 40
        // to 70 into one region, 10 to 70.
        if (lastLink_ == link && lastArea_ != SIZE_MAX && Signed(out_[lastArea_ + 2]) == y1 &&
            Signed(out_[lastArea_ + 3]) == x1) {
            out_[lastArea_ + 3] = Word(x2);
            return;
        }
        LinkName& l = links_[static_cast<size_t>(link)];
        // The name is written with the first region, so a link around nothing visible leaves no
        // record and gets no number in the finished string.
        if (!l.started) {
            l.started = true;
            // The name is cut so that tag, length, name and closing zero fit a 16-bit length: 3 +
            // 0xFFFC is 0xFFFF.
            const size_t name = std::min<size_t>(l.name.size(), 0xFFFC);
            out_.insert(out_.end(), {GEN_ATTR_LINK, static_cast<uint16_t>(3 + name)});
            out_.insert(out_.end(), l.name.begin(), l.name.begin() + static_cast<ptrdiff_t>(name));
            out_.push_back(0);
        }
        lastArea_ = out_.size();
        lastLink_ = link;
        out_.insert(out_.end(), {GEN_ATTR_AREA, Word(x1), Word(y1), Word(x2), Word(y2), Word(baseline)});
    }

    const GenAttrSet* set_;
    const char16_t* text_;
    size_t length_ = 0;
    size_t pos_ = 0;
    std::vector<uint16_t> out_;
    int32_t font_ = 0, color_ = 0;
    bool underline_ = false;
    int32_t link_ = -1;
    // Kept as an index because the output may move in memory; SIZE_MAX means that there is no
    // region yet.
    size_t lastArea_ = SIZE_MAX; // the newest region and its link
    int32_t lastLink_ = -1;
    std::vector<LinkName> links_;
    // Once set it stays set, and the loops over blocks and columns stop at their next turn.
    bool failed_ = false;
};

struct LinkWalk {
    std::vector<GenAttrLink> links;
};

// Collects the links of the records [r, r + n) with the offset of their group.
void CollectLinks(const uint16_t* r, int32_t n, int32_t ox, int32_t oy, LinkWalk& walk) {
    while (n > 0) {
        const int32_t words = RecordWords(r, n);
        if (words == 0)
            return;
        // The contents' origin is the group's position plus its x adjustment, added to the origin
        // outside. A link keeps the origin that holds where its name record stands.
        if (r[0] == GEN_ATTR_GROUP)
            CollectLinks(r + kGroupWords, words - kGroupWords, ox + Signed(r[1]) + Signed(r[6]), oy + Signed(r[2]),
                         walk);
        else if (r[0] == GEN_ATTR_LINK)
            walk.links.push_back({r, 0, ox, oy});
        else if (r[0] == GEN_ATTR_AREA && !walk.links.empty())
            ++walk.links.back().NoOfRegions;
        r += words;
        n -= words;
    }
}

// The region-th "A" record after a link's "L" record, or null.
const uint16_t* FindArea(const GenAttrString* s, int32_t link, int32_t region) {
    if (!s || link < 0 || link >= s->NoOfLinks || region < 0 || region >= s->Links[link].NoOfRegions)
        return nullptr;
    const uint16_t* end = s->Words + s->NoOfWords;
    const uint16_t* r = s->Links[link].Start;
    // Starts at -1 so that the first region found has number 0.
    int32_t seen = -1;
    while (r < end) {
        const int32_t words = RecordWords(r, static_cast<int32_t>(end - r));
        if (words == 0)
            return nullptr;
        if (r[0] == GEN_ATTR_AREA && ++seen == region)
            return r;
        // The next link's record ends the search, so its regions are not mistaken for this link's.
        if (r[0] == GEN_ATTR_LINK && r != s->Links[link].Start)
            return nullptr;
        // Stepping over a group's header alone makes the walk enter it, so regions inside later
        // groups are found without recursion.
        r += r[0] == GEN_ATTR_GROUP ? kGroupWords : words; // into groups, in document order
    }
    return nullptr;
}

uint32_t Faded(uint32_t color, uint8_t opacity) {
    // Only the top byte changes: alpha 128 at opacity 128 becomes 128 * 128 / 255 = 64, and
    // opacity 255 leaves the colour as it is.
    const uint32_t alpha = (color >> 24) * opacity / 255;
    return (color & 0x00FFFFFFu) | alpha << 24;
}

void DrawRecords(GenBitmap* d, const GenRect& clip, int32_t ox, int32_t oy, const GenAttrSet* set, const uint16_t* r,
                 int32_t n, uint8_t opacity, int32_t blend) {
    // Positions in the records are relative to their group, and the origin passed in makes them
    // absolute.
    while (n > 0) {
        const int32_t words = RecordWords(r, n);
        if (words == 0)
            return;
        switch (r[0]) {
        case GEN_ATTR_TEXT:
        case GEN_ATTR_JUSTIFIED: {
            const bool justified = r[0] == GEN_ATTR_JUSTIFIED;
            const int32_t count = words - kTextWords - (justified ? 1 : 0);
            // The characters in a record have no zero behind them, so a copy supplies one for the
            // drawing call.
            const std::u16string chars(reinterpret_cast<const char16_t*>(r + kTextWords), static_cast<size_t>(count));
            GenFont* font = FontOf(set, Signed(r[4]));
            const uint32_t color = Faded(GenGetAttrColor(set, Signed(r[5])), opacity);
            if (!font || chars.empty())
                break;
            if (justified)
                GenDrawTextJustify(d, &clip, ox + Signed(r[1]), oy + Signed(r[2]), Signed(r[words - 1]), font,
                                   chars.c_str(), 0, count, color, blend);
            else
                GenDrawText(d, &clip, ox + Signed(r[1]), oy + Signed(r[2]), font, chars.c_str(), 0, count, color, blend);
            break;
        }
        case GEN_ATTR_IMAGE:
            if (GenBitmap* b = BitmapOf(set, Signed(r[3])))
                GenCopyBitmapFrame(d, &clip, b, Signed(r[4]), ox + Signed(r[1]), oy + Signed(r[2]), 0, 0, b->Width,
                                   b->Height, blend, opacity);
            break;
        case GEN_ATTR_RECT:
            GenFillRectangle(d, &clip, Faded(GenGetAttrColor(set, Signed(r[5])), opacity), ox + Signed(r[1]),
                             oy + Signed(r[2]), ox + Signed(r[3]), oy + Signed(r[4]), blend);
            break;
        case GEN_ATTR_GROUP: {
            const int32_t gx = ox + Signed(r[1]), gy = oy + Signed(r[2]);
            // Contents are clipped to the group's box as well as to the clip passed in; a group
            // that is wholly hidden is skipped with all it holds.
            const GenRect inner = GenIntersect(clip, {gx, gy, gx + Signed(r[3]), gy + Signed(r[4])});
            if (!inner.Empty())
                DrawRecords(d, inner, gx + Signed(r[6]), gy, set, r + kGroupWords, words - kGroupWords, opacity, blend);
            break;
        }
        default: break; // links and their regions draw nothing
        }
        r += words;
        n -= words;
    }
}

} // namespace

GenAttrSet* GenCreateAttrSet(int32_t fonts, int32_t bitmaps, int32_t colors) {
    fonts = std::max(fonts, 0);
    bitmaps = std::max(bitmaps, 0);
    colors = std::max(colors, 0);
    // The set and its three tables share one block. The pointer tables come before the 32-bit
    // colours, so each table is aligned where the one before it ends.
    const size_t bytes = sizeof(GenAttrSet) + sizeof(GenFont*) * fonts + sizeof(GenBitmap*) * bitmaps +
                         sizeof(uint32_t) * colors;
    void* memory = JqAlloc(bytes);
    if (!memory) {
        GEN_REPORT(GEN_ERR_OUT_OF_MEMORY);
        return nullptr;
    }
    // The tables start out as null pointers and zero colours, so entries not set yet read as
    // missing.
    std::memset(memory, 0, bytes);
    auto* set = ::new (memory) GenAttrSet{};
    set->NoOfFonts = fonts;
    set->NoOfBitmaps = bitmaps;
    set->NoOfColors = colors;
    set->Fonts = reinterpret_cast<GenFont**>(set + 1);
    set->Bitmaps = reinterpret_cast<GenBitmap**>(set->Fonts + fonts);
    set->Colors = reinterpret_cast<uint32_t*>(set->Bitmaps + bitmaps);
    return set;
}

// Releases the block with its tables; the fonts and bitmaps entered in it are not freed.
void GenFreeAttrSet(GenAttrSet* set) {
    if (set)
        JqFree(set);
}

int32_t GenGetNoOfAttrFonts(const GenAttrSet* set) { return set ? set->NoOfFonts : 0; }
int32_t GenGetNoOfAttrBitmaps(const GenAttrSet* set) { return set ? set->NoOfBitmaps : 0; }
int32_t GenGetNoOfAttrColors(const GenAttrSet* set) { return set ? set->NoOfColors : 0; }

// Null for a null set, an index out of range or an empty entry. The parser and the drawing code
// rely on this to fall back to entry 0.
GenFont* GenGetAttrFont(const GenAttrSet* set, int32_t index) {
    return set && index >= 0 && index < set->NoOfFonts ? set->Fonts[index] : nullptr;
}
GenBitmap* GenGetAttrBitmap(const GenAttrSet* set, int32_t index) {
    return set && index >= 0 && index < set->NoOfBitmaps ? set->Bitmaps[index] : nullptr;
}
uint32_t GenGetAttrColor(const GenAttrSet* set, int32_t index) {
    // The 0 for a missing colour also has zero alpha.
    return set && index >= 0 && index < set->NoOfColors ? set->Colors[index] : 0;
}
// The three setters ignore a null set or an index out of range. Only the pointer is stored, so a
// font or bitmap must stay alive while the set is used with it.
void GenSetAttrFont(GenAttrSet* set, int32_t index, GenFont* font) {
    if (set && index >= 0 && index < set->NoOfFonts)
        set->Fonts[index] = font;
}
void GenSetAttrBitmap(GenAttrSet* set, int32_t index, GenBitmap* bitmap) {
    if (set && index >= 0 && index < set->NoOfBitmaps)
        set->Bitmaps[index] = bitmap;
}
void GenSetAttrColor(GenAttrSet* set, int32_t index, uint32_t color) {
    if (set && index >= 0 && index < set->NoOfColors)
        set->Colors[index] = color;
}

GenAttrString* GenParseAttrString(const GenAttrSet* set, const char16_t* text, int32_t width) {
    // A null text is parsed as an empty one and gives a string without records, not null. Null
    // comes back when a record grew too long or memory ran out.
    Compiler compiler(set, text ? text : u"");
    if (!compiler.Run(width))
        return nullptr;
    const std::vector<uint16_t>& words = compiler.Words();
    LinkWalk walk;
    CollectLinks(words.data(), static_cast<int32_t>(words.size()), 0, 0, walk);
    // Header, links and words share one block. The links come before the words because they hold
    // pointers and need the stricter alignment.
    const size_t bytes = sizeof(GenAttrString) + sizeof(GenAttrLink) * walk.links.size() + 2 * words.size();
    void* memory = JqAlloc(bytes);
    if (!memory) {
        GEN_REPORT(GEN_ERR_OUT_OF_MEMORY);
        return nullptr;
    }
    std::memset(memory, 0, bytes);
    auto* s = ::new (memory) GenAttrString{};
    s->NoOfLinks = static_cast<int32_t>(walk.links.size());
    s->Links = reinterpret_cast<GenAttrLink*>(s + 1);
    s->NoOfWords = static_cast<int32_t>(words.size());
    s->Words = reinterpret_cast<uint16_t*>(s->Links + walk.links.size());
    std::memcpy(s->Words, words.data(), 2 * words.size());
    for (size_t i = 0; i < walk.links.size(); ++i) {
        s->Links[i] = walk.links[i];
        // The links were collected while the records still lay in the compiler's array, which goes
        // away on return, so each start is moved to the same offset in the copy.
        s->Links[i].Start = s->Words + (walk.links[i].Start - words.data());
    }
    return s;
}

// Links, names and records lie in the same block and go with it; name pointers handed out earlier
// end here too.
void GenFreeAttrString(GenAttrString* string) {
    if (string)
        JqFree(string);
}

// Joins the boxes of the outermost records; groups are not entered, as their header already gives
// the size. Two groups from 0,0 to 300,40 and from 0,40 to 300,60 give 300 by 60. A paragraph
// counts with the width it was laid out for, not that of its longest line.
void GenGetAttrTextSize(const GenAttrString* s, int32_t* width, int32_t* height) {
    GenRect u{};
    bool any = false;
    if (s) {
        const uint16_t* r = s->Words;
        int32_t n = s->NoOfWords;
        while (n > 0) {
            const int32_t words = RecordWords(r, n);
            if (words == 0)
                break;
            GenRect e{};
            bool has = true;
            switch (r[0]) {
            case GEN_ATTR_GROUP:
                e = {Signed(r[1]), Signed(r[2]), Signed(r[1]) + Signed(r[3]), Signed(r[2]) + Signed(r[4])};
                break;
            case GEN_ATTR_RECT:
            case GEN_ATTR_AREA: e = {Signed(r[1]), Signed(r[2]), Signed(r[3]), Signed(r[4])}; break;
            default: has = false; break;
            }
            if (has && !e.Empty()) {
                // The first box starts the union by itself; joining it with an empty one would
                // pull in the point 0,0.
                u = any ? GenRect{std::min(u.X1, e.X1), std::min(u.Y1, e.Y1), std::max(u.X2, e.X2), std::max(u.Y2, e.Y2)}
                        : e;
                any = true;
            }
            r += words;
            n -= words;
        }
    }
    if (width)
        *width = any ? u.X2 - u.X1 : 0;
    if (height)
        *height = any ? u.Y2 - u.Y1 : 0;
}

int32_t GenGetNoOfAttrLinks(const GenAttrString* s) { return s ? s->NoOfLinks : 0; }

const char16_t* GenGetAttrLinkName(const GenAttrString* s, int32_t link) {
    if (!s || link < 0 || link >= s->NoOfLinks)
        return nullptr;
    // Points into the string past the tag and the length. The zero written behind the name ends
    // it, and the pointer lasts as long as the string.
    return reinterpret_cast<const char16_t*>(s->Links[link].Start + 2);
}

int32_t GenGetNoOfAttrLinkRegions(const GenAttrString* s, int32_t link) {
    return s && link >= 0 && link < s->NoOfLinks ? s->Links[link].NoOfRegions : 0;
}

void GenGetAttrLinkRect(const GenAttrString* s, int32_t link, int32_t region, GenRect* rect) {
    if (!rect)
        return;
    // A link or region that does not exist gives an empty rectangle, so the caller's variable is
    // set in either case.
    const uint16_t* a = FindArea(s, link, region);
    if (!a) {
        *rect = {};
        return;
    }
    // Regions are stored relative to a group; the link's origin makes them relative to the whole
    // text, and the caller adds the position it draws at.
    const GenAttrLink& l = s->Links[link];
    *rect = {l.X + Signed(a[1]), l.Y + Signed(a[2]), l.X + Signed(a[3]), l.Y + Signed(a[4])};
}

int32_t GenGetAttrLinkBaseline(const GenAttrString* s, int32_t link, int32_t region) {
    const uint16_t* a = FindArea(s, link, region);
    // The 0 for a missing region can also be a real baseline, so test the region count first where
    // that matters.
    return a ? s->Links[link].Y + Signed(a[5]) : 0;
}

void GenDrawAttrText(GenBitmap* destination, const GenRect* clip, int32_t x, int32_t y, const GenAttrSet* set,
                     const GenAttrString* string, uint8_t opacity, int32_t blend) {
    if (!destination || !set || !string) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return;
    }
    const GenRect area = GenDrawingArea(destination, clip);
    // The drawing position becomes the origin of the outermost records.
    DrawRecords(destination, area, x, y, set, string->Words, string->NoOfWords, opacity, blend);
}
