// The table loader's remote overrides over any text, on the packaged tables and a first-run player
// record. The first byte picks the value ("unlock_hero_price" with or without the player's fighters
// following, "hero_group" or "group_main"); the rest is the text. Checks: no crash or throw, prices
// never negative, every card group keeps its length and names heroes that have a hub card, and the
// group by level stays within the card-group table.
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigGroupCharacterMain.h"
#include "data/DataAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "state/GameData.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

struct World {
    GameData* player = nullptr;
    ConfigFighter fighters;           // the working fighter table as loaded
    ConfigGroupCharacterMain groups;  // the working card groups as loaded
};

World& Setup() {
    static World* world = [] {
        engine::Debug::SetLevel(engine::LogLevel::Off);
        engine::Engine::Reset();
        DataAssets::RegisterLoaders();
        bool loaded = false;
        ConfigDataManager::I()->Init([&loaded] { loaded = true; });
        Check(loaded);
        auto* w = new World;
        w->player = engine::GameObject::Create("GameData")->AddComponent<GameData>();
        w->fighters = *ConfigDataManager::configFighter;
        w->groups = *ConfigDataManager::configGroupCharacterMain;
        return w;
    }();
    return *world;
}

bool HasCard(int hero) {
    const auto& cards = ConfigDataManager::configCharacterForMerge->records;
    return std::any_of(cards.begin(), cards.end(), [hero](const auto& c) { return c.indexHero == hero; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = Setup();
    if (size == 0) return 0;
    // Every input starts from the loaded state.
    *ConfigDataManager::configFighter = w.fighters;
    *ConfigDataManager::configGroupCharacterMain = w.groups;
    w.player->SetData("");
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    switch (data[0] % 3) {
        case 0: {
            // The restore branch reads no text (and makes a new working table each time).
            const bool setUnlock = data[0] & 0x10;
            ConfigDataManager::ApplyHeroPrice(text, w.player, setUnlock, false);
            for (const auto& r : ConfigDataManager::configFighter->records) Check(r.unlock_price >= 0);
            break;
        }
        case 1: {
            ConfigDataManager::ApplyHeroGroup(text, false);
            const auto& groups = ConfigDataManager::configGroupCharacterMain->records;
            Check(groups.size() == w.groups.records.size());
            for (size_t g = 0; g < groups.size(); ++g) {
                Check(groups[g].listIndexCharacter.size() == w.groups.records[g].listIndexCharacter.size());
                for (size_t k = 0; k < groups[g].listIndexCharacter.size(); ++k)
                    if (groups[g].listIndexCharacter[k] != w.groups.records[g].listIndexCharacter[k])
                        Check(HasCard(groups[g].listIndexCharacter[k]));
            }
            break;
        }
        default: {
            const auto parsed = ConfigDataManager::ParseGroupMain(text);
            ConfigDataManager::ApplyGroupMain(parsed ? *parsed : DataGroupMain{});
            const int count = static_cast<int>(ConfigDataManager::configGroupCharacterMain->records.size());
            for (int level : {INT_MIN, -1, 0, 1, 7, 15, 1000, INT_MAX}) {
                const int group = ConfigDataManager::GetGroupByIndexLevel(level);
                Check(group >= 0 && group < count);
            }
            break;
        }
    }
    return 0;
}
