// Files as the commands meet them: paths from the command line, area files read the way the
// editor loads them (with the reason when it would refuse one), small inputs read whole with a
// cap on their size, and outputs put in place whole or not at all.
#pragma once

#include "maps/area_map_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A path from the command line (UTF-8) and back; names with any letters work on both systems,
// and are found in either case, as Windows finds them (see FoundPath).
std::filesystem::path PathFromArgument(const std::string& utf8);
// The path as the files are named: each part that is not there as written, matched against its
// folder's entries without regard to case ("M06.map" finds "m06.MAP"); as written where none is.
std::filesystem::path FoundPath(const std::filesystem::path& path);
std::string ShowPath(const std::filesystem::path& path);

// Why the editor would refuse the area file ("is missing", "gives a map width of ..."), in words
// for its user; empty when it loads.
std::string AreaFileProblem(const std::filesystem::path& path, const AreaFileResult& result,
                            const AreaMapRecord& record);

// Reads an area file as the editor loads it. On failure `problem` says why, naming the file.
bool ReadMapForTool(const std::filesystem::path& path, AreaMapRecord& record, std::string& problem);

// The number of a map from its file name "M00.map" to "M23.map", in letters of either case; none
// for any other name.
std::optional<int32_t> MapNumberOf(const std::filesystem::path& mapFile);
// The picture the editor shows under a numbered map: "bmp/Mnn.bmp" beside the area file.
std::filesystem::path MapPicturePath(const std::filesystem::path& mapFile, int32_t number);

// Reads a whole file of at most `cap` bytes. On failure `problem` says why, naming the file.
bool ReadSmallFile(const std::filesystem::path& path, size_t cap, std::vector<uint8_t>& bytes, std::string& problem);

// What to tell the user when the system removed `path` while putting a new file in its place
// and could not finish: the new file, the only copy left, stays as `kept`.
std::string KeptAsideProblem(const std::filesystem::path& path, const std::filesystem::path& kept);

// Writes a new file or replaces an existing one in one step: on failure the old file is as it
// was and `problem` says why, naming the file; or, where the system removed the old file and
// could not finish, the new file is kept and `problem` says where.
bool WriteWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string& problem);
