#pragma once
// Where the game's own files live.

#include <filesystem>
#include <optional>

// The folder holding the running program (its pack and its companions lie beside it).
std::filesystem::path folderProgram();
// The user's local application-data folder, or nothing when the system does not name one.
std::optional<std::filesystem::path> folderLocalData();
