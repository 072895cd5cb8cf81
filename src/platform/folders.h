#pragma once
// Where the game's own files live.

#include <filesystem>
#include <optional>

// The folder holding the running program (its pack and its companions lie beside it).
std::filesystem::path folderProgram();
// The user's local application-data folder, or nothing when the system does not name one. An
// absolute MQ_DATA_HOME comes first on every platform (tests, and a player who keeps the game's
// files elsewhere); then the system's (XDG_DATA_HOME or ~/.local/share, LOCALAPPDATA).
std::optional<std::filesystem::path> folderLocalData();
