#include "app/MediaPlayer/MediaPlayer.h"

JQ_CLASS_TABLE(MediaPlayer::PhotoSingleView, "MediaPlayer::PhotoSingleView")
JQ_CLASS_TABLE(MediaPlayer::MediaDeviceSelectDialog, "MediaPlayer::MediaDeviceSelectDialog")
JQ_CLASS_TABLE(MediaPlayer::MediaListViewTemplate, "MediaPlayer::MediaListViewTemplate")
JQ_CLASS_TABLE(MediaPlayer::SelectBGMusicDialog, "MediaPlayer::SelectBGMusicDialog")
JQ_CLASS_TABLE(MediaPlayer::PhotoMultiView, "MediaPlayer::PhotoMultiView")
