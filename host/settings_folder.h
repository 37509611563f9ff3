// Where each system keeps a user's settings (settings_folder_<system>.cpp): Linux the XDG
// configuration folder, $XDG_CONFIG_HOME or ~/.config; Windows %APPDATA%, where XDG_CONFIG_HOME
// is taken as well when it is set.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// The environment variable that names the user's folder: HOME, or APPDATA on Windows.
extern const char* const kUserFolderVariable;

// The configuration folder in the user's folder that variable names.
std::filesystem::path ConfigurationFolderIn(const std::filesystem::path& userFolder);

// The settings file of `program` as a help text names it for a user of this system:
// "$XDG_CONFIG_HOME/boh-intro/settings", "%APPDATA%\boh-intro\settings".
std::string SettingsFileShown(std::string_view program);

}  // namespace host
