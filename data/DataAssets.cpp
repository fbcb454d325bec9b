/*
 * Teaches Resources to build the data assets from JSON and remembers why a checked asset was
 * refused. RegisterLoaders ties class names to Read; two scene assets add a validation step of
 * their own, and one provider makes materials out of a catalogue. Load, in the header, calls the
 * log helpers here when an asset is absent or of another class. Refusals are shared in one map
 * keyed by path.
 */
#include "data/DataAssets.h"

#include "data/BoosterConfig.h"
#include "data/CashOfferConfig.h"
#include "data/CharacterInfo.h"
#include "data/CharacterPower.h"
#include "data/ConfigAI.h"
#include "data/ConfigAnimationMerge.h"
#include "data/ConfigBattlePassNew.h"
#include "data/ConfigBossEvent.h"
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDailyReward.h"
#include "data/ConfigEnemy.h"
#include "data/ConfigEventChristmasEndless.h"
#include "data/ConfigEventSeason.h"
#include "data/ConfigFighter.h"
#include "data/ConfigFlagCountry.h"
#include "data/ConfigGroupCharacterMain.h"
#include "data/ConfigMap.h"
#include "data/ConfigMergeHeroes.h"
#include "data/ConfigPackMerge.h"
#include "data/ConfigRankingFake.h"
#include "data/ConfigRewardBonusLevelBoss.h"
#include "data/ConfigRewardRanking.h"
#include "data/ConfigSetGroupFollowLevel.h"
#include "data/ConfigTournament.h"
#include "data/ConfigTryHeroNew.h"
#include "data/ConfigUpgradeLevel.h"
#include "data/CustomNormalSkillBoss.h"
#include "data/DailyPackConfig.h"
#include "data/HandleCatalog.h"
#include "data/IntroSceneData.h"
#include "data/MapSceneData.h"
#include "data/MaterialAsset.h"
#include "data/PackConfig.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <filesystem>

namespace {

constexpr std::string_view kMaterialPrefix = "CharMaterials/";

// Turns a typeid name into a readable one for the log, keeping the raw name when demangling fails.
// __cxa_demangle allocates its result with malloc, so it is copied and then released with free,
// which accepts null.
std::string Demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = (status == 0 && out) ? out : name;
    std::free(out);
    return result;
}

}  // namespace

// Each string is the class name that a file's "$class" is matched against, so changing one breaks
// the files that carry the old name.
void DataAssets::RegisterLoaders() {
    Register<ConfigFighter>("ConfigFighter");
    Register<ConfigMap>("ConfigMap");
    Register<ConfigEnemy>("ConfigEnemy");
    Register<ConfigBossEvent>("ConfigBossEvent");
    Register<ConfigAI>("ConfigAI");
    Register<ConfigUpgradeLevel>("ConfigUpgradeLevel");
    Register<ConfigFlagCountry>("ConfigFlagCountry");
    Register<ConfigCustomBoss>("ConfigCustomBoss");
    Register<ConfigGroupCharacterMain>("ConfigGroupCharacterMain");
    Register<ConfigSetGroupFollowLevel>("ConfigSetGroupFollowLevel");
    Register<ConfigMergeHeroes>("ConfigMergeHeroes");
    Register<ConfigAnimationMerge>("ConfigAnimationMerge");
    Register<ConfigCharacterForMerge>("ConfigCharacterForMerge");
    Register<ConfigPackMerge>("ConfigPackMerge");
    Register<ConfigTryHeroNew>("ConfigTryHeroNew");
    Register<ConfigEventSeason>("ConfigEventSeason");
    Register<ConfigBattlePassNew>("ConfigBattlePassNew");
    Register<ConfigTournament>("ConfigTournament");
    Register<ConfigRankingFake>("ConfigRankingFake");
    Register<ConfigRewardRanking>("ConfigRewardRanking");
    Register<ConfigEventChristmasEndless>("ConfigEventChristmasEndless");
    Register<PackConfig>("PackConfig");
    Register<DailyPackConfig>("DailyPackConfig");
    Register<CashOfferConfig>("CashOfferConfig");
    Register<BoosterConfig>("BoosterConfig");
    Register<ConfigDailyReward>("ConfigDailyReward");
    Register<ConfigRewardBonusLevelBoss>("ConfigRewardBonusLevelBoss");
    Register<CustomNormalSkillBoss>("CustomNormalSkillBoss");
    Register<CharacterInfo>("CharacterInfo");
    Register<CharacterPower>("CharacterPower");
    Register<HandleCatalog>("HandleCatalog");
    engine::Resources::RegisterLoader("IntroSceneData", [](const engine::Json& j, const std::string& path)
                                                            -> std::unique_ptr<engine::Object> {
        auto intro = Read<IntroSceneData>(j, path);
        std::string why;
        // A null intro has already been logged by Read, so only a validation failure is reported
        // here. It is also noted, so that RefusedField can return the reason later.
        if (intro && !intro->Validate(&why)) {
            engine::Resources::LogBadField(path, why);
            NoteRefusal(path, why);
            return nullptr;
        }
        // Set after the read and the validation, so the path replaces any name the timeline had by
        // then.
        if (intro) intro->timeline.name = path;
        return intro;
    });
    engine::Resources::RegisterLoader("MapSceneData", [](const engine::Json& j, const std::string& path)
                                                          -> std::unique_ptr<engine::Object> {
        auto layout = Read<MapSceneData>(j, path);
        std::string why;
        // Follows the order of the intro scene: read, validate, then log and note the reason.
        // Either failure leaves the asset absent.
        if (layout && !layout->Validate(&why)) {
            engine::Resources::LogBadField(path, why);
            NoteRefusal(path, why);
            return nullptr;
        }
        return layout;
    });

    // Materials are listed in one catalogue rather than one file each.
    engine::Resources::RegisterProvider([](const std::string& path) -> std::unique_ptr<engine::Object> {
        // The prefix has 14 characters, and a path of just those is turned down because it names
        // no material. A null result means that this provider has nothing for the path.
        if (path.size() <= kMaterialPrefix.size() || path.compare(0, kMaterialPrefix.size(), kMaterialPrefix) != 0)
            return nullptr;
        const std::string name = path.substr(kMaterialPrefix.size());
        // This load goes back into Resources from inside a provider. The catalogue's path lacks
        // the material prefix, so this provider would answer null for it and cannot recurse.
        const auto* catalog = engine::Resources::Load<HandleCatalog>("Catalog/Materials");
        if (!catalog || !catalog->Has(name)) return nullptr;
        auto material = std::make_unique<MaterialAsset>();
        // Holds the name without the prefix: "CharMaterials/Fire" gives "Fire".
        material->resourcePath = name;
        return material;
    });
}

namespace {
// Built on first use, so the map exists whichever function asks for it first.
std::map<std::string, std::string>& Refusals() {
    static std::map<std::string, std::string> refusals;
    return refusals;
}
}  // namespace

// Replaces any earlier entry for the path. Read passes an empty field once a range check succeeds,
// so RefusedField returns "" both for a path that now passes and for one with no entry.
void DataAssets::NoteRefusal(const std::string& path, const std::string& field) { Refusals()[path] = field; }

std::string DataAssets::RefusedField(const std::string& path) {
    auto it = Refusals().find(path);
    return it == Refusals().end() ? std::string() : it->second;
}

void DataAssets::LogMissing(std::string_view path) {
    // A file that exists but did not load has been logged by Resources with its reason.
    std::error_code ec;
    // The overload taking an error code does not throw; if the check itself fails it returns
    // false, and the asset is logged as missing.
    if (std::filesystem::exists(engine::Resources::Root() / (std::string(path) + ".json"), ec)) return;
    engine::Debug::LogError("DataAssets: '" + std::string(path) + "' is missing");
}

void DataAssets::LogWrongClass(std::string_view path, const char* expected, const char* actual) {
    engine::Debug::LogError("DataAssets: '" + std::string(path) + "' is a " + Demangle(actual) + ", not a " +
                            Demangle(expected));
}

// Taking the warnings empties the shared list, so each is logged once, under the asset just read.
void DataAssets::LogEnumWarnings(const std::string& path) {
    for (const auto& w : TakeEnumWarnings()) {
        // Entries have the form path=value. The value is a number and holds no '=', so the last
        // one is the separator: "priceType=12" splits at index 9 into the field priceType and the
        // value 12.
        const auto eq = w.rfind('=');
        engine::Debug::LogWarning("DataAssets: '" + path + "' has the unknown value " + w.substr(eq + 1) +
                                  " in field '" + w.substr(0, eq) + "'; it keeps its default");
    }
}
