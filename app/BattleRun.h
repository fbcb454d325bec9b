#pragma once
// `fuseclash battle`: boots the game as `play` does, writes the match hand-over values as the hub
// would (from --level, else the player's next story level; explicit flags override), loads the
// map and the battle, pushes the battle menu and plays until the end screen, or until
// --max-seconds of game time, with the automatic player on the player's side and the game's AI
// on the other. It prints a summary and, with --report, writes it as JSON; with --events it
// writes one JSON line per event of the fight.
#include "app/BattleOptions.h"

#include "engine/core/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class Host;
class BaseCharacter;

class BattleRun {
public:
    // One side of the report.
    struct Side {
        int id = -1;
        int hp = 0;
        int max_hp = 0;
        float mp = 0.f;
        int hits = 0;
        int specials = 0;
        int ultimates = 0;
    };
    // A fighter as the battle was asked for it.
    struct Fighter {
        int id = -1;
        std::string name;
        int skin = 0;
    };
    // What the battle was built from, whether given or taken from the level and the save.
    struct Inputs {
        uint64_t seed = 0;
        int level = 0;  // 1 = the first story level
        std::string mode;
        int map = -1;
        std::string map_name;
        int ai = 0;
        bool boss = false;
        Fighter p1, p2;
    };
    struct Report {
        Inputs inputs;
        bool tutorial = false;  // the first battle of a fresh data folder
        Side p1, p2;
        std::optional<std::string> winner;  // "p1", "p2"; none while undecided
        bool ko = false;
        // "ko", "penalty" (the player lost on a penalty), "time_limit" (--max-seconds passed) or
        // "error" (the battle could not be built).
        std::string end = "error";
        float match_time = 0.f;  // the match clock: live fighting, from the end of the intro
        float game_time = 0.f;   // game time from the battle menu's opening to the end
        int frames = 0;
        std::optional<std::string> end_screen;
        std::vector<std::string> errors;
        engine::Json ToJson() const;
    };

    BattleRun(Host& host, const BattleOptions& options, std::ostream& out);
    // 0: the battle ended or reached its limit; 1: it could not be built or its game clock froze;
    // 2: the report or the events file could not be written; 4: the run could not start; 5: the
    // final save failed; 105: a value given on the command line that the tables lack (as the
    // parser's refused values).
    static constexpr int kRefusedValue = 105;
    int Run();
    const Report& Result() const { return report_; }

    // The steps after the hand-over values, which the menus' automatic player also takes: the
    // map scene, the battle load with the battle menu, and the fight to its end screen.
    bool LoadMap(std::string& cause);
    bool LoadBattle(std::string& cause);
    // Plays to the end; the cause when the game clock froze, else "".
    std::string Play();

private:
    // What the fight looked like at the last frame, per fighter.
    struct Seen {
        int hp = 0;
        int state = -1;
        int blocks = 0;
    };
    // The hand-over values; false (with the cause) for a value the tables lack.
    bool HandOver(std::string& cause);
    // What changed for `fighter` since the last frame: counts and events.
    void Observe(BaseCharacter& fighter, Seen& seen, Side& side, const char* name, Side& opponentSide,
                 const char* opponentName);
    void Event(const char* side, const char* kind, int damage = 0);
    void Progress();
    void Summary(int attacks, int specials, int ultimates, int blocks);
    void Fill(Side& side, const BaseCharacter* fighter) const;
    bool WriteFiles();
    int Finish(int code);
    void Say(const std::string& line) { out_ << line << '\n'; }

    Host& host_;
    BattleOptions opt_;
    std::ostream& out_;
    Report report_;
    std::vector<std::string> events_;
    bool refused_ = false;
};
