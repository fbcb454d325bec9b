#pragma once
// The stage tournament ("Popup/TournamentPopup"): the older, saved form of the eight-player
// bracket. The bracket lives in the player record; each opening advances it when the last battle
// settled a stage (deciding the rest at once when the player is out), draws the three stages, the
// trophy box progress and either the fight button with the 50-cash prize or the champion. Winning
// the final gives 50 cash and a trophy; a full trophy box gives 25 to 50 cash more.
//
// No flow of the game opens it (no screen selects the tournament mode); it is kept whole so the
// mode behaves when selected.
#include "data/TournamentCharInfo.h"
#include "engine/tasks/Routine.h"
#include "foundation/BaseUIMenu.h"
#include "menus/TournamentLines.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class ConfigTournament;
class GameData;
class MyProgress;
class TournamentItem;

class TournamentPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(TournamentPopup)

    static constexpr std::string_view kIdentifier = "Popup/TournamentPopup";

    // Set on the template.
    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<engine::GameObject> TopBar;
    engine::Ref<engine::Button> ButtonBack;
    engine::Ref<engine::GameObject> ObjBlockRaycast;
    std::vector<engine::Ref<TournamentItem>> ItemStage1List;
    std::vector<engine::Ref<TournamentItem>> ItemStage2List;
    std::vector<engine::Ref<TournamentItem>> ItemStage3List;
    std::vector<TournamentLines> LineStage1List;
    std::vector<TournamentLines> LineStage2List;
    std::vector<TournamentLines> LineStage3List;
    engine::Ref<MyProgress> Progress;
    engine::Ref<engine::Text> TextProgress;
    engine::Ref<engine::GameObject> RewardCash;
    engine::Ref<engine::Text> TextRewardCash;
    engine::Ref<TournamentItem> ItemVictory;
    engine::Ref<engine::Button> ButtonFight;
    engine::Ref<engine::Button> ButtonReset;
    engine::Ref<engine::GameObject> iconCup;
    engine::Ref<engine::GameObject> iconBox;
    engine::Ref<engine::Image> background;
    // State.
    int curStage = -1;
    std::optional<TournamentCharInfo> victoryCharInfo;
    engine::Ref<KivFramework::UI::BaseUIMenu> parentMenu;
    // The stage has just advanced in this opening.
    bool hasJustAdvanced = false;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    void OnClickBack();
    void OnClickFight();
    void OnClickReset();

    // Builds stage `stage` of the saved bracket (0: the player and seven drawn opponents; 1, 2:
    // the winners of the stage before with the table's bonuses).
    static void BuildStage(int stage);
    // The first opponent: a draw weighted by RateStage1 over the table, r in [0, total weight);
    // -1 when no record has a positive weight.
    static int DrawFirstOpponent(const ConfigTournament& table, float r01);
    // The player lost a match of the saved bracket.
    static bool HasPlayerLost(GameData& data);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    void DrawBracket();
    void DrawBoxProgress();
    void DrawContent(bool playerLost);
    void GrantChampionPrize();
    void OnChampionPrizeClosed();
    void SetHubAlpha(float alpha);
    engine::Routine CRAfterFadeIn(bool grantPrize);
};
