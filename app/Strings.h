// The screen texts all screens share: one language-variant constant per string id (English,
// French, Spanish; a language without its own text shows the English one), packed at build
// time from app/data/strings.tsv. Read a text with JqGetVariantOfString(&Strings::SID_OK).
#pragma once

#include "app/StringsTable.h" // generated
