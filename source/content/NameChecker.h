#pragma once
// The one guard for names that come from content, charts, mod lists or scripts before they become
// file paths. A safe name is a relative path of plain components: no "..", no absolute path, no
// backslash, no drive colon, no NUL. A refused name must behave like a missing file; it is traced
// once per distinct name so a broken mod does not flood the log.

#include <string>
#include <string_view>

class NameChecker {
public:
    // True when `name` is a plain relative path. The empty text is allowed (it names nothing and
    // simply finds no file).
    static bool isSafe(std::string_view name);

    // isSafe, tracing the first refusal of each distinct name with `what` (e.g. "song name").
    static bool check(std::string_view name, std::string_view what);

    // True when `relative` (already a safe name) resolved under `root` stays inside `root` even after
    // symbolic links are followed. A path that does not exist yet is judged by its existing parent.
    static bool staysInside(const std::string& root, std::string_view relative);

    // Forgets which names were traced (tests).
    static void resetTraced();
};
