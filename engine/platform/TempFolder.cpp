#include "platform/TempFolder.h"

#include <cstdlib>
#include <system_error>

TempFolder::TempFolder(const std::string& prefix, const std::filesystem::path& parent) {
    std::error_code ec;
    const std::filesystem::path base = parent.empty() ? std::filesystem::temp_directory_path(ec) : parent;
    if (ec) return;
    std::filesystem::create_directories(base, ec);
    std::string tmpl = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp picks a name no one else holds and makes the folder in one step.
    if (mkdtemp(tmpl.data())) path_ = tmpl;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}
