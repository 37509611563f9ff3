/*
 * Supplies HOME and its .config folder, which SettingsPathFor uses when XDG_CONFIG_HOME is not
 * absolute.
 */
#include "host/settings_folder.h"

namespace host {

const char* const kUserFolderVariable = "HOME";

std::filesystem::path ConfigurationFolderIn(const std::filesystem::path& userFolder) { return userFolder / ".config"; }

// The variable stays unexpanded: this is text to show, not a path to open.
std::string SettingsFileShown(std::string_view program) {
  return "$XDG_CONFIG_HOME/" + std::string(program) + "/settings";
}

}  // namespace host
