#pragma once
// Opening a web page in the system browser. Only http and https links are opened, and without a
// shell; anything else is refused (and traced without the address, which may hold a secret).

#include <functional>
#include <string>
#include <string_view>

class OpenUrl {
public:
    // True for "http://" or "https://" (any letter case) followed by a host, with no blanks or
    // control characters anywhere.
    static bool isAllowed(std::string_view url);
    // Puts "http://" in front unless the text already starts with "http://" or "https://".
    static std::string withWebScheme(const std::string& url);
    // Opens an allowed link; false when refused or when the platform could not open it.
    static bool open(const std::string& url);
    // The engine's open-URL: puts a web scheme in front when there is none, then open(). The target
    // window name is accepted for the game's calls; desktop browsers always get a new window or tab.
    static bool openURL(const std::string& url, const std::string& target = "_blank");
    // Replaces the platform opener (tests); an empty function restores it.
    static void setOpener(std::function<bool(const std::string&)> opener);
};
