/*
 * Matches the PNG images of one folder to fighters by file name and writes the matches into the
 * skin and sprite sheets. Apply first gathers the images with their sizes through ListImages and
 * PngSize, then fetches three sheets and resolves the columns it needs, and only then changes
 * cells in the sheets it holds. The edit object is given the changed sheets at the very end, so a
 * failure on the way puts nothing into it.
 */
#include "tools/AvatarImport.h"

#include "engine/core/AsciiText.h"

#include <array>
#include <fstream>
#include <map>
#include <system_error>

namespace {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
};

// The column of `name` in the header row, or none (with an error).
std::optional<size_t> Column(const CsvSheet& sheet, const char* sheetName, const char* name,
                             std::vector<std::string>& errors) {
    if (!sheet.rows.empty())
        for (size_t c = 0; c < sheet.rows[0].size(); ++c)
            if (sheet.rows[0][c] == name) return c;
    errors.push_back(std::string(sheetName) + ": no column '" + name + "'");
    return std::nullopt;
}

// A row may have fewer cells than the header, and a new catalogue row starts with none, so the row
// grows with empty cells up to the column: writing column 4 of a 2-cell row makes it 5 cells long.
void SetCell(std::vector<std::string>& row, size_t column, const std::string& value) {
    if (row.size() <= column) row.resize(column + 1);
    row[column] = value;
}

// The folder's PNG images by file stem.
bool ListImages(const std::filesystem::path& folder, std::map<std::string, Sprite>& out, AvatarImport::Report& report) {
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        report.errors.push_back(folder.string() + ": no such folder");
        return false;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        report.errors.push_back(folder.string() + ": is not a folder");
        return false;
    }
    // The canonical path gives the folder's real name even for input such as "." or a path with a
    // trailing slash, whose own filename would be "." or empty. That name becomes the prefix of
    // the sprite names; when it cannot be resolved, the last part of the given path is used.
    const std::filesystem::path real = std::filesystem::canonical(folder, ec);
    const std::string prefix = ec ? folder.filename().string() : real.filename().string();
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        report.errors.push_back(folder.string() + ": cannot be listed (" + ec.message() + ")");
        return false;
    }
    for (const auto& entry : it) {
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc)) continue;
        const std::filesystem::path& file = entry.path();
        if (engine::AsciiText::ToLower(file.extension().string()) != ".png") continue;
        auto size = AvatarImport::PngSize(file);
        // A broken image is reported and the loop goes on, so one run names every bad file; the
        // test at the end then turns them into a failure.
        if (!size) {
            report.errors.push_back(file.string() + ": is not a PNG image");
            continue;
        }
        const std::string stem = file.stem().string();
        out[stem] = Sprite{prefix + "/" + stem, size->first, size->second};
    }
    return report.errors.empty();
}

}  // namespace

// Reads just the first 24 bytes: the 8-byte signature, the length and tag of the IHDR chunk, then
// the width at byte 16 and the height at byte 20. A shorter file fails the read and gives none.
std::optional<std::pair<int, int>> AvatarImport::PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (size_t i = 0; i < 8; ++i)
        if (head[i] != kSignature[i]) return std::nullopt;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
    // PNG numbers are big-endian. The top byte is widened before the shift so that values from
    // 0x80000000 up stay positive and are caught by the range test; the bytes 00 00 02 80 give
    // 640.
    auto be32 = [&](size_t at) {
        return (static_cast<long long>(head[at]) << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    const long long w = be32(16);
    const long long h = be32(20);
    if (w <= 0 || h <= 0 || w > 1 << 20 || h > 1 << 20) return std::nullopt;
    return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

bool AvatarImport::Apply(const std::filesystem::path& folder, SheetSourceEdit& edit, Report& report) {
    std::map<std::string, Sprite> images;
    if (!ListImages(folder, images, report)) return false;

    std::string error;
    auto fighters = edit.Sheet(kFighters, error);
    auto skins = fighters ? edit.Sheet(kSkins, error) : std::nullopt;
    auto sprites = skins ? edit.Sheet(kSprites, error) : std::nullopt;
    if (!sprites) {
        report.errors.push_back(error);
        return false;
    }
    const auto fighterId = Column(*fighters, kFighters, "id", report.errors);
    const auto fighterName = Column(*fighters, kFighters, "name", report.errors);
    const auto levelData = Column(*fighters, kFighters, "level_data", report.errors);
    const auto skinFighter = Column(*skins, kSkins, "fighter", report.errors);
    const auto avatar = Column(*skins, kSkins, "AvatarSkin", report.errors);
    const auto avatarFlip = Column(*skins, kSkins, "AvatarSkinFlip", report.errors);
    const auto spriteName = Column(*sprites, kSprites, "name", report.errors);
    const auto spriteWidth = Column(*sprites, kSprites, "width", report.errors);
    const auto spriteHeight = Column(*sprites, kSprites, "height", report.errors);
    // All nine columns are resolved before this test, so one run lists every missing one; past it
    // the optionals can be dereferenced. The report must arrive without errors, or this returns
    // false as well.
    if (!report.errors.empty()) return false;

    std::map<std::string, size_t> catalogued;
    // Row 0 is the header. The map holds row indexes, not references, because enter appends rows
    // and may move the storage.
    for (size_t r = 1; r < sprites->rows.size(); ++r) catalogued[sprites->Cell(r, *spriteName)] = r;
    auto enter = [&](const Sprite& s) {
        auto it = catalogued.find(s.name);
        if (it == catalogued.end()) {
            it = catalogued.emplace(s.name, sprites->rows.size()).first;
            sprites->rows.emplace_back();
            SetCell(sprites->rows.back(), *spriteName, s.name);
        }
        SetCell(sprites->rows[it->second], *spriteWidth, std::to_string(s.width));
        SetCell(sprites->rows[it->second], *spriteHeight, std::to_string(s.height));
    };

    for (size_t r = 1; r < fighters->rows.size(); ++r) {
        const std::string& id = fighters->Cell(r, *fighterId);
        if (id.empty()) continue;
        const std::string who = "fighter " + id + " (" + fighters->Cell(r, *fighterName) + ")";
        const std::string& assets = fighters->Cell(r, *levelData);
        const std::string asset = assets.substr(0, assets.find(','));
        // Finds the fighter's first row in sheet order; reaching the row count means that there is
        // none.
        size_t skin = 1;
        while (skin < skins->rows.size() && skins->Cell(skin, *skinFighter) != id) ++skin;
        if (skin == skins->rows.size()) {
            report.warnings.push_back(who + " has no skin");
            continue;
        }
        bool filled = false;
        std::string missing;
        const std::pair<std::string, size_t> wanted[] = {{"AVATA_" + asset, *avatar},
                                                         {"AVATA_" + asset + "_1", *avatarFlip}};
        for (const auto& [stem, column] : wanted) {
            auto image = images.find(stem);
            if (image == images.end()) {
                missing += (missing.empty() ? "" : ", ") + stem + ".png";
                continue;
            }
            SetCell(skins->rows[skin], column, image->second.name);
            enter(image->second);
            filled = true;
        }
        if (!missing.empty()) report.warnings.push_back(who + ": no " + missing + " in the folder; kept what it had");
        report.skinsFilled += filled;
    }
    if (report.skinsFilled == 0) {
        report.errors.push_back(folder.string() + ": holds no avatar sprite of any fighter (AVATA_<asset>.png)");
        return false;
    }
    edit.Put(kSkins, *skins);
    edit.Put(kSprites, *sprites);
    return true;
}
