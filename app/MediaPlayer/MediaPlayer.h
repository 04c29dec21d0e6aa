// The media player's forms that the binding reaches directly when a setting changes: the
// photo single view takes the slideshow interval, the list views (photo multi and list,
// movie, music) the sort order. The player's screens derive from these.
#pragma once

#include "app/MediaPlayer/BGMusic.h"
#include "app/MediaPlayer/Browser.h"
#include "app/MediaPlayer/DeviceSelect.h"
#include "app/MediaPlayer/DialogTemplates.h"
#include "app/MediaPlayer/ListViews.h"
#include "app/MediaPlayer/PhotoMultiView.h"
#include "app/Controls/Primitives.h"
