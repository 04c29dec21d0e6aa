// The fatal-error halt and the debug trace.
#include <algorithm>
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

// 0x20-0x7F as themselves, everything else as \xHHHH.
void AppendChar(std::string& out, uint32_t c) {
    if (c >= 0x20 && c <= 0x7F)
        out += char(c);
    else
        AppendF(out, "\\x%04X", unsigned(c));
}

void AppendString(std::string& out, XString s) {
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

void JqSetPanicHandler(JqPanicHandler handler) { g_panic = handler; }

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

void JqTrace(const char* format, ...) {
    std::string line = "trace: ";
    va_list ap;
    va_start(ap, format);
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
        switch (letter) {
        case 'i':
            AppendF(line, "%d", va_arg(ap, int));
            break;
        case 'u':
            AppendF(line, "%u", va_arg(ap, unsigned));
            break;
        case 'f':
            AppendF(line, "%f", va_arg(ap, double));
            break;
        case 'b':
            line += va_arg(ap, int) ? "true" : "false";
            break;
        case 'c': {
            const unsigned c = uint16_t(va_arg(ap, int));
            if (c >= 0x20 && c <= 0x7F)
                AppendF(line, "'%c'", char(c));
            else
                AppendF(line, "0x%04X", c);
            break;
        }
        case 's':
            line += '"';
            AppendString(line, va_arg(ap, XString));
            line += '"';
            break;
        case 'o': {
            const XColor c = va_arg(ap, XColor);
            AppendF(line, "#%02X%02X%02X%02X", c.Red, c.Green, c.Blue, c.Alpha);
            break;
        }
        case 'p': {
            const XPoint p = va_arg(ap, XPoint);
            AppendF(line, "<%d,%d>", p.X, p.Y);
            break;
        }
        case 'r': {
            const XRect r = va_arg(ap, XRect);
            AppendF(line, "<%d,%d,%d,%d>", r.X1, r.Y1, r.X2, r.Y2);
            break;
        }
        case 'e':
            AppendF(line, "enum:0x%08X", unsigned(va_arg(ap, int)));
            break;
        case 't':
            AppendF(line, "set:0x%08X", va_arg(ap, unsigned));
            break;
        case 'l':
            AppendF(line, "language:0x%08X", va_arg(ap, unsigned));
            break;
        case 'g':
            AppendF(line, "styles:0x%08X", va_arg(ap, unsigned));
            break;
        case '*': {
            const XObject* o = va_arg(ap, XObject*);
            if (o)
                AppendObject(line, o);
            else
                line += "null";
            break;
        }
        case '$': {
            const XClass* c = va_arg(ap, const XClass*);
            line += c ? c->Name : "null";
            break;
        }
        case '^': {
            const XRef r = va_arg(ap, XRef);
            if (!r.Object) {
                line += "null";
                break;
            }
            line += "ref:(Object:";
            AppendObject(line, r.Object);
            line += ",OnGet:";
            AppendFunction(line, r.OnGet);
            line += ",OnSet:";
            AppendFunction(line, r.OnSet);
            line += ')';
            break;
        }
        case '&': {
            const XSlot s = va_arg(ap, XSlot);
            if (!s.Object) {
                line += "null";
                break;
            }
            line += "slot:(Object:";
            AppendObject(line, s.Object);
            line += ",SlotProc:";
            AppendFunction(line, reinterpret_cast<void (*)()>(s.Method));
            line += ')';
            break;
        }
        case '0':
            line += "null";
            break;
        default:
            // Prints nothing and takes no argument, but counts for the separator.
            break;
        }
    }
    va_end(ap);
    line += '\n';
    JqPrint("%s", line.c_str());
}
