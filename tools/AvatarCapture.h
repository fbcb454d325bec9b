#pragma once
// The avatar capture run of the authoring program: builds the capture scene from the packaged
// fighter table (one model per fighter whose animation asset names a model, the capture camera in
// front of them) and lets CaptureManager write every fighter's and skin's picture into a folder.
#include <filesystem>
#include <string>
#include <vector>

class AvatarCapture {
public:
    struct Result {
        std::vector<std::filesystem::path> written;
        // Fighters placed in the scene without a model, with the reason.
        std::vector<std::string> skipped;
        std::string error;
        bool ok() const { return error.empty(); }
    };
    // The resources are read from the engine's current resource root. Resets the engine before
    // and after.
    static Result Run(const std::filesystem::path& outDir, float maxGameSeconds = 3600.f);
};
