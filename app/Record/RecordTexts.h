// Texts the recording screens build alike: the US rating text of a rating word.
#pragma once

#include "app/Common/Structures.h"
#include "kit/runtime/jq.h"

namespace SkinBin {
class Wrapper;
}

namespace Record {

// "TV-PG-D-L", "PG-13", "TV-14-V R" ...: the TV part (with its content letters) and the movie
// part of a US rating word; a TV part of "None" gives way to the movie part.
XString UsRatingText(SkinBin::Wrapper* w, int32_t word);
// Appends a further rating name as the rating texts do: "None" so far is dropped, else a blank
// separates the two.
XString AppendRatingName(XString text, XString name);

} // namespace Record
