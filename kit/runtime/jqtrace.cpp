// The fatal-error halt and the debug trace.
#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>

#include "kit/runtime/jqcore.h"
#include "kit/runtime/jqobject.h"
#include "kit/runtime/jqslot.h"

namespace {

// The halted GUI thread never continues and never spins.
[[noreturn]] void HaltForever(const char*) {
    for (;;)
        pause();
}

JqPanicHandler g_panic = nullptr;

void AppendF(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AppendF(std::string& out, const char* format, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, format);
    const int n = vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    if (n > 0)
        out.append(buf, std::min<size_t>(size_t(n), sizeof buf - 1));
}

// A number in decimal, as "%d" (or "%u") prints it, without the formatting of a printf.
template <class Number> void AppendDecimal(std::string& out, Number n) {
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
    out.append(buf, size_t(end - buf));
}

// 0x20-0x7F as themselves, everything else as \xHHHH.
void AppendChar(std::string& out, uint32_t c) {
    if (c >= 0x20 && c <= 0x7F)
        out += char(c);
    else
        AppendF(out, "\\x%04X", unsigned(c));
}

void AppendString(std::string& out, const char16_t* s) {
    for (; s && *s; ++s)
        AppendChar(out, *s);
}

// Addresses print at the full width of a pointer.
void AppendAddress(std::string& out, const void* p) {
    AppendF(out, "0x%0*" PRIXPTR, int(2 * sizeof(void*)), reinterpret_cast<uintptr_t>(p));
}

void AppendFunction(std::string& out, void (*f)()) {
    AppendF(out, "0x%0*" PRIXPTR, int(2 * sizeof(void*)), reinterpret_cast<uintptr_t>(f));
}

void AppendObject(std::string& out, const XObject* o) {
    AppendF(out, "(%s)", JqClassOf(o)->Name);
    AppendAddress(out, o);
}

[[noreturn]] void Halt(const std::string& text) {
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
    std::string text = "\nPANIC: ";
    AppendString(text, message);
    text += "\nSystem halted\n";
    Halt(text);
}

// Prints each byte as JqNewStringAnsi would make it a character, without allocating a
// string: the panic may be the heap running out.
void JqPanicAnsi(const char* message) {
    std::string text = "\nPANIC: ";
    for (const char* p = message; p && *p; ++p)
        AppendChar(text, uint8_t(*p));
    text += "\nSystem halted\n";
    Halt(text);
}

void JqTraceValues(const char* format, const JqTraceArg* args, size_t count) {
    using K = JqTraceArg::Kind;
    std::string line;
    line.reserve(128); // most lines: one allocation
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
                if (c >= 0x20 && c <= 0x7F)
                    AppendF(line, "'%c'", char(c));
                else
                    AppendF(line, "0x%04X", c);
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
            if (is(K::Color))
                AppendF(line, "#%02X%02X%02X%02X", a.color.Red, a.color.Green, a.color.Blue, a.color.Alpha);
            else
                line += '?';
            break;
        case 'p':
            if (is(K::Point))
                AppendF(line, "<%d,%d>", a.point.X, a.point.Y);
            else
                line += '?';
            break;
        case 'r':
            if (is(K::Rect))
                AppendF(line, "<%d,%d,%d,%d>", a.rect.X1, a.rect.Y1, a.rect.X2, a.rect.Y2);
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
            if (is(K::Int))
                AppendF(line, "%s:0x%08X", prefix, uint32_t(letter == 'e' ? uint16_t(a.i) : uint32_t(a.i)));
            else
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
                AppendFunction(line, a.ref->OnGet);
                line += ",OnSet:";
                AppendFunction(line, a.ref->OnSet);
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
                AppendFunction(line, reinterpret_cast<void (*)()>(a.slot->Method));
                line += ')';
            }
            break;
        }
    }
    line += '\n';
    JqPrintText(line.data(), line.size());
}
