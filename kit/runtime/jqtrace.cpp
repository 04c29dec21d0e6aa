// The fatal-error halt and the debug trace.
#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

#include "kit/runtime/jqcore.h"
#include "kit/runtime/jqinternal.h"
#include "kit/runtime/jqobject.h"
#include "kit/runtime/jqslot.h"

namespace {

// The halted GUI thread never continues and never spins.
[[noreturn]] void HaltForever(const char*) {
    for (;;)
        pause();
}

JqPanicHandler g_panic = nullptr;

// A line built in place: the usual short one needs no heap, a long one moves into a string.
class Line {
public:
    Line() = default;
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    Line& operator+=(std::string_view s) {
        // Room is kept for the terminator that c_str() puts.
        if (!spilled_ && used_ + s.size() < sizeof fixed_) {
            memcpy(fixed_ + used_, s.data(), s.size());
            used_ += s.size();
        } else {
            Spill(s);
        }
        return *this;
    }
    Line& operator+=(char c) {
        if (!spilled_ && used_ + 1 < sizeof fixed_)
            fixed_[used_++] = c;
        else
            Spill(std::string_view(&c, 1));
        return *this;
    }
    const char* c_str() {
        if (spilled_)
            return big_.c_str();
        fixed_[used_] = 0;
        return fixed_;
    }
    size_t size() const { return spilled_ ? big_.size() : used_; }

private:
    void Spill(std::string_view s) {
        if (!spilled_)
            big_.assign(fixed_, used_);
        spilled_ = true;
        big_.append(s);
    }

    char fixed_[256];
    size_t used_ = 0;
    bool spilled_ = false;
    std::string big_;
};

void AppendF(Line& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AppendF(Line& out, const char* format, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, format);
    const int n = vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    if (n > 0)
        out += std::string_view(buf, std::min<size_t>(size_t(n), sizeof buf - 1));
}

// As printf's %d (or %u for an unsigned value).
template <class T> void AppendDecimal(Line& out, T value) {
    char buf[24];
    out += std::string_view(buf, size_t(std::to_chars(buf, buf + sizeof buf, value).ptr - buf));
}

// As printf's %0*X: upper-case hex digits, zeros in front up to width.
void AppendHex(Line& out, uint64_t value, int width) {
    char buf[16];
    const char* end = std::to_chars(buf, buf + sizeof buf, value, 16).ptr;
    for (int pad = width - int(end - buf); pad > 0; --pad)
        out += '0';
    for (const char* p = buf; p != end; ++p)
        out += char(*p >= 'a' ? *p - 'a' + 'A' : *p);
}

// 0x20-0x7F as themselves, everything else as \xHHHH.
void AppendChar(Line& out, uint32_t c) {
    if (c >= 0x20 && c <= 0x7F) {
        out += char(c);
    } else {
        out += "\\x";
        AppendHex(out, c, 4);
    }
}

// Runs of plain characters are added as a block.
void AppendString(Line& out, const char16_t* s) {
    char run[64];
    size_t n = 0;
    for (; s && *s; ++s) {
        if (*s >= 0x20 && *s <= 0x7F) {
            run[n++] = char(*s);
            if (n < sizeof run)
                continue;
        }
        out += std::string_view(run, n);
        n = 0;
        if (*s < 0x20 || *s > 0x7F)
            AppendChar(out, *s);
    }
    out += std::string_view(run, n);
}

// Addresses print at the full width of a pointer.
void AppendAddress(Line& out, uintptr_t p) {
    out += "0x";
    AppendHex(out, p, int(2 * sizeof(void*)));
}

// "<1,2>" for a point, "<1,2,3,4>" for a rectangle.
void AppendValues(Line& out, std::initializer_list<int32_t> values) {
    char separator = '<';
    for (int32_t v : values) {
        out += separator;
        AppendDecimal(out, v);
        separator = ',';
    }
    out += '>';
}

void AppendObject(Line& out, const XObject* o) {
    out += '(';
    out += JqClassOf(o)->Name;
    out += ')';
    AppendAddress(out, reinterpret_cast<uintptr_t>(o));
}

[[noreturn]] void Halt(Line& text) {
    JqPrint("%s", text.c_str());
    (g_panic ? g_panic : &HaltForever)(text.c_str());
    // A handler must not return; halt anyway.
    HaltForever(text.c_str());
}

} // namespace

void JqSetPanicHandler(JqPanicHandler handler) {
    g_panic = handler;
}

void JqPanic(XString message) {
    Line text;
    text += "\nPANIC: ";
    AppendString(text, message);
    text += "\nSystem halted\n";
    Halt(text);
}

// Prints each byte as JqNewStringAnsi would make it a character, without allocating a
// string: the panic may be the heap running out.
void JqPanicAnsi(const char* message) {
    Line text;
    text += "\nPANIC: ";
    for (const char* p = message; p && *p; ++p)
        AppendChar(text, uint8_t(*p));
    text += "\nSystem halted\n";
    Halt(text);
}

void JqTraceValues(const char* format, const JqTraceArg* args, size_t count) {
    using K = JqTraceArg::Kind;
    Line line;
    line += "trace: ";
    size_t next = 0;
    int values = 0;
    for (const char* f = format; f && *f; ++f) {
        if (*f != '%')
            continue;
        const char letter = *++f;
        if (letter == 0)
            break;
        const bool known = std::string_view("iufbcsopretlg*$^&0").find(letter) != std::string_view::npos;
        if (values++ > 0 && known)
            line += ", ";
        if (!known)
            continue; // prints nothing and takes no value, but counts for the separator
        if (letter == '0') {
            line += "null";
            continue;
        }
        static const JqTraceArg none;
        const JqTraceArg& a = next < count ? args[next] : none;
        ++next;
        auto is = [&](K k) { return a.kind == k; };
        switch (letter) {
        case 'i':
            if (is(K::Int))
                AppendDecimal(line, int32_t(a.i));
            else
                line += '?';
            break;
        case 'u':
            if (is(K::Int))
                AppendDecimal(line, uint32_t(a.i));
            else
                line += '?';
            break;
        case 'f':
            if (is(K::Float) || is(K::Int))
                AppendF(line, "%f", is(K::Float) ? a.f : double(a.i));
            else
                line += '?';
            break;
        case 'b':
            if (is(K::Int))
                line += a.i ? "true" : "false";
            else
                line += '?';
            break;
        case 'c':
            if (is(K::Int)) {
                const unsigned c = uint16_t(a.i);
                if (c >= 0x20 && c <= 0x7F) {
                    line += '\'';
                    line += char(c);
                    line += '\'';
                } else {
                    line += "0x";
                    AppendHex(line, c, 4);
                }
            } else {
                line += '?';
            }
            break;
        case 's':
            if (is(K::String)) {
                line += '"';
                AppendString(line, a.s);
                line += '"';
            } else {
                line += '?';
            }
            break;
        case 'o':
            if (is(K::Color)) {
                line += '#';
                for (uint8_t channel : {a.color.Red, a.color.Green, a.color.Blue, a.color.Alpha})
                    AppendHex(line, channel, 2);
            } else
                line += '?';
            break;
        case 'p':
            if (is(K::Point))
                AppendValues(line, {a.point.X, a.point.Y});
            else
                line += '?';
            break;
        case 'r':
            if (is(K::Rect))
                AppendValues(line, {a.rect.X1, a.rect.Y1, a.rect.X2, a.rect.Y2});
            else
                line += '?';
            break;
        case 'e':
        case 't':
        case 'l':
        case 'g': {
            const char* prefix = letter == 'e'   ? "enum"
                                 : letter == 't' ? "set"
                                 : letter == 'l' ? "language"
                                                 : "styles";
            if (is(K::Int)) {
                line += prefix;
                line += ":0x";
                AppendHex(line, uint32_t(letter == 'e' ? uint16_t(a.i) : uint32_t(a.i)), 8);
            } else
                line += '?';
            break;
        }
        case '*':
            if (is(K::Object) && a.object)
                AppendObject(line, a.object);
            else
                line += is(K::Object) ? "null" : "?";
            break;
        case '$':
            if (is(K::Class))
                line += a.cls ? a.cls->Name : "null";
            else
                line += '?';
            break;
        case '^':
            if (!is(K::Ref)) {
                line += '?';
            } else if (!a.ref->Object) {
                line += "null";
            } else {
                line += "ref:(Object:";
                AppendObject(line, a.ref->Object);
                line += ",OnGet:";
                AppendAddress(line, reinterpret_cast<uintptr_t>(a.ref->OnGet));
                line += ",OnSet:";
                AppendAddress(line, reinterpret_cast<uintptr_t>(a.ref->OnSet));
                line += ')';
            }
            break;
        case '&':
            if (!is(K::Slot)) {
                line += '?';
            } else if (!a.slot->Object) {
                line += "null";
            } else {
                line += "slot:(Object:";
                AppendObject(line, a.slot->Object);
                line += ",SlotProc:";
                AppendAddress(line, reinterpret_cast<uintptr_t>(a.slot->Method));
                line += ')';
            }
            break;
        }
    }
    line += '\n';
    jq_internal::Output(line.c_str(), line.size());
}
