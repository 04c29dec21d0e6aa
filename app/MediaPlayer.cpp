/*
 * Defines in one place the runtime class tables of three media player types.
 */
#include "app/MediaPlayer.h"

JQ_CLASS_TABLE(MediaPlayer::PhotoSingleView, "MediaPlayer::PhotoSingleView")
JQ_CLASS_TABLE(MediaPlayer::MediaPlayerTemplate, "MediaPlayer::MediaPlayerTemplate")
JQ_CLASS_TABLE(MediaPlayer::PhotoMultiView, "MediaPlayer::PhotoMultiView")
