/*
 * Checks a link, then passes it to the replaceable opener if one is set, otherwise to SDL.
 * openURL() adds a scheme first and goes through the same check in open().
 */
#include "platform/OpenUrl.h"

#include "util/Trace.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>

namespace {
std::function<bool(const std::string&)>& opener() {
    static std::function<bool(const std::string&)> fn;
    return fn;
}

// Lowers the text but not the prefix, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
} // namespace

bool OpenUrl::isAllowed(std::string_view url) {
    std::size_t rest;
    if (startsWithNoCase(url, "http://"))
        rest = 7;
    else if (startsWithNoCase(url, "https://"))
        rest = 8;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // As a signed char, a UTF-8 byte such as 0xC3 would be negative and count as a control
        // character.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

std::string OpenUrl::withWebScheme(const std::string& url) {
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) return url;
    return "http://" + url;
}

bool OpenUrl::open(const std::string& url) {
    // Comes before the opener is chosen, so a replacement sees accepted links only.
    if (!isAllowed(url)) {
        trace("Refused to open a link that is not a plain http or https address");
        return false;
    }
    if (opener()) return opener()(url);
    // SDL starts xdg-open (or the platform's equivalent) directly, not through a shell.
    if (SDL_OpenURL(url.c_str()) != 0) {
        trace("Could not open the link in a browser");
        return false;
    }
    return true;
}

bool OpenUrl::openURL(const std::string& url, const std::string& target) {
    (void)target;
    return open(withWebScheme(url));
}

void OpenUrl::setOpener(std::function<bool(const std::string&)> fn) {
    opener() = std::move(fn);
}
