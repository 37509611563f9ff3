#include "host/settings_folder.h"

namespace host {

// %APPDATA% is itself the folder that holds each program's own.
const char* const kUserFolderVariable = "APPDATA";

std::filesystem::path ConfigurationFolderIn(const std::filesystem::path& userFolder) { return userFolder; }

std::string SettingsFileShown(std::string_view program) { return "%APPDATA%\\" + std::string(program) + "\\settings"; }

}  // namespace host
