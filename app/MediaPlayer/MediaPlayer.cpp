/*
 * Defines the class table of PhotoSingleView and nothing else.
 */
#include "app/MediaPlayer/MediaPlayer.h"

JQ_CLASS_TABLE(MediaPlayer::PhotoSingleView, "MediaPlayer::PhotoSingleView")
