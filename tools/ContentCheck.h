#pragma once
// Checks the packaged content under the current resource root: every start-up table
// (ConfigDataManager::StartupTables) and on-demand asset loads with its class, and every
// cross-reference resolves (fighter ids, skins, bosses, card groups, AI profiles, story enemies,
// rewards, fusion pairs, asset names in the catalogues, terms).
// Each problem is one line naming the asset, the field and the missing reference.
#include <string>
#include <vector>

class ContentCheck {
public:
    // Runs every check; an empty list means the content is complete. Needs DataAssets::RegisterLoaders.
    static std::vector<std::string> Run();
};
