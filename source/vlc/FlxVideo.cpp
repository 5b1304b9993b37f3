#include "vlc/FlxVideo.h"

void FlxVideo::onFocus() {}

void FlxVideo::onFocusLost() {}
