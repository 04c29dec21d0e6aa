// The bitmaps all screens share, drawn and packed at build time from app/data/bitmaps.tsv:
// one resource constant each (three with a variant per language). Load one with
// JqLoadResource<Resources::Bitmap>(&Bitmaps::CheckBox).
#pragma once

#include "app/BitmapsTable.h" // generated
