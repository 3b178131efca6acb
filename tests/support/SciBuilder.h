#pragma once
// Hand-made SCI files for tests: entries with a blank-padded key and a big-endian length, blocks with a
// big-endian count, and the file's magic and version byte.
#include "auxiliary/SciFile.h"

#include <string>
#include <vector>

namespace testing_support {

std::string SciEntry(std::string key, const std::string& value);
std::string SciBlock(const std::vector<std::string>& entries);
std::string SciFileBytes(const std::vector<std::string>& scenery, const std::vector<std::string>& tracks,
                         const std::vector<std::string>& credits, char version = 3);

// The scenery values the tab starts with: engine and scenery name, the four images, the first track chosen.
vastrel::SciScenery InitialSciScenery();

} // namespace testing_support
