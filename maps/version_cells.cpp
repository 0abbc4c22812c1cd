/*
 * Keeps map records by version number in a queue, oldest first, searched from the front.
 */
#include "maps/version_cells.h"

void VersionCells::remember(uint64_t number, const AreaMapRecord& record) {
    if (number == 0) return;
    for (auto& [kept, content] : kept_) {
        if (kept == number) {
            // Replaced where it stands: noting a number again does not delay its removal.
            content = record;
            return;
        }
    }
    kept_.emplace_back(number, record);
    if (kept_.size() > Kept) kept_.pop_front();
}

const AreaMapRecord* VersionCells::find(uint64_t number) const {
    for (const auto& [kept, content] : kept_)
        if (kept == number) return &content;
    return nullptr;
}
