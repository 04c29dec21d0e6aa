#include "app/MediaPlayer/MediaPlayer.h"

