// Drawing a whole map into a PNG as render does, for render itself and for diff's picture of a
// difference (with the changed cells framed).
#pragma once

#include "cli/commands.h"
#include "maps/area_difference.h"

#include <string>
#include <vector>

struct RenderRequest {
    std::string file;
    std::string output;
    std::string picture;
    int scale = 1;
    bool noPicture = false;
    bool noGrid = false;
    std::vector<CellPosition> framed;  // cells framed as the editor frames changed cells
    std::string command = "render";    // the command named in messages
};

int RenderMapFile(const RenderRequest& request, CommandContext& context);
