#include "vlc/FlxVideo.h"

#include "core/FlxG.h"
#include "sound/FlxSoundFrontEnd.h"

#include <filesystem>

std::string FlxVideo::checkFile(const std::string& name) {
    if (name.find(':') == std::string::npos) {
        std::error_code ec;
        std::string dir = std::filesystem::current_path(ec).string();
        return "file:///" + dir + "/" + name;
    }
    if (name.find("file://") != std::string::npos || name.find("http") != std::string::npos) return name;
    return "file:///" + name;
}

std::string FlxVideo::encodeLocation(const std::string& location) {
    static const std::string SCHEME = "file:///";
    if (location.compare(0, SCHEME.size(), SCHEME) != 0) return location;
    std::string out = SCHEME;
    static const char* HEX = "0123456789ABCDEF";
    for (size_t i = SCHEME.size(); i < location.size(); i++) {
        unsigned char c = (unsigned char)location[i];
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '_' || c == '.' || c == '~' || c == ':';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

double FlxVideo::volumeFor(bool muted, double gameVolume) {
    if (muted || !(gameVolume > 0.01)) return 0;
    return gameVolume * 0.5 + 0.5;
}

double FlxVideo::gameVolume() {
    return volumeFor(FlxG::sound.muted(), FlxG::sound.volume());
}

void FlxVideo::onFocus() {}

void FlxVideo::onFocusLost() {}
