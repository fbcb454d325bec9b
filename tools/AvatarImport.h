#pragma once
// Fills the first skin's avatars of every fighter from a folder of sprite images: the image
// "AVATA_<asset>.png" becomes the skin's AvatarSkin and "AVATA_<asset>_1.png" its AvatarSkinFlip,
// where <asset> is the first item of the fighter's level_data. A sprite is named "<folder
// name>/<file stem>" and entered in the sprite catalogue with its pixel size. A fighter whose
// sprite is missing keeps what it had (a warning each). The changes go into the source sheets
// (fighters, skins, sprite catalogue) of `edit`.
#include "tools/SheetSourceEdit.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AvatarImport {
public:
    struct Report {
        size_t skinsFilled = 0;  // first skins given at least one avatar from the folder
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };

    static constexpr const char* kFighters = "ConfigFighter.csv";
    static constexpr const char* kSkins = "ConfigFighterSkins.csv";
    static constexpr const char* kSprites = "CatalogSprites.csv";

    // False (with errors, nothing put) when the folder cannot be read, an image in it is not a
    // PNG, a source sheet lacks a column it needs, or no fighter has a sprite in the folder.
    static bool Apply(const std::filesystem::path& folder, SheetSourceEdit& edit, Report& report);

    // Width and height of a PNG image; none when the file is not one.
    static std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file);
};
