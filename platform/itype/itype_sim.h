// Control of the font-engine stand-in for tests and the simulated set.
#pragma once

#include "platform/itype/itype.h"

#include <string>
#include <vector>

namespace sim::itype {

// Font names the system asks for that are served by another registered face: a
// requested name that starts with `from` (the whole name or followed by " ") is
// looked up with `from` replaced by `to`. "TiresiasScreenfont" is served by
// "DejaVu Sans" unless changed.
void SetAlias(const std::string& from, const std::string& to);
void ClearAliases();

// The font files asked, in order, for a glyph that the selected face lacks (by default the
// Debian packages' CJK fallback font and Symbola); a client opens them when it first misses a
// glyph.
void SetFallbackFonts(const std::vector<std::string>& paths);

// At most this many clients may live at once (-1: no limit besides the heap).
void SetClientLimit(int limit);
int LiveClients();

// Names of the faces registered with an engine, in registration order, joined with "\n".
std::string RegisteredNames(const FS_STATE& state);

// The default DejaVu file that stands in for the set's font file.
const char* DefaultFontFile();

} // namespace sim::itype
