// Where the host keeps its configuration: the directory, the files inside it and the
// home directory beneath it. Every call reads the environment and the disk afresh.
#pragma once

#include <string>
#include <string_view>

namespace qv::sdk::config {

// CORVANECLOUD_CONFIG_HOME as given when set; else <home>/.corvanecloud when it exists;
// else <home>/.velmora, whether it exists or not.
std::string ConfigDir();
std::string ConfigFilePath();  // <config dir>/config.json
std::string PluginRepoDir();   // <config dir>/plugins
std::string PluginDir(std::string_view plugin_name);
std::string RFConfigDir();       // <config dir>/.rf
std::string RFConfigFilePath();  // <config dir>/.rf/config.json
// HOME, else the password database's home; only when neither gives one, HOMEDRIVE
// followed by HOMEPATH, else USERPROFILE; else "/", so that the configuration never
// lands in the working directory.
std::string UserHomeDir();
bool FileExists(const std::string& path);

}  // namespace qv::sdk::config
