#pragma once
// `fuseclash battle`: boots the game as `play` does, writes the match hand-over values as the hub
// would (from --level, else the player's next story level; explicit flags override), loads the
// map and the battle, pushes the battle menu and plays until the end screen, or until
// --max-seconds of game time, with the automatic player on the player's side and the game's AI
// on the other. It prints a summary and, with --report, writes it as JSON.
#include "app/BattleOptions.h"

#include "engine/core/JsonFwd.h"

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
    struct Report {
        Side p1, p2;
        std::optional<std::string> winner;  // "p1", "p2"; none while undecided
        bool ko = false;
        float match_time = 0.f;
        int frames = 0;
        std::optional<std::string> end_screen;
        std::vector<std::string> errors;
        engine::Json ToJson() const;
    };

    BattleRun(Host& host, const BattleOptions& options, std::ostream& out) : host_(host), opt_(options), out_(out) {}
    // 0: the battle ended or reached its limit; 1: it could not be built or its game clock froze;
    // 2: the report could not be written; 4: the run could not start; 105: a value given on the
    // command line that the tables lack (as the parser's refused values).
    static constexpr int kRefusedValue = 105;
    int Run();
    const Report& Result() const { return report_; }

private:
    // The hand-over values; false (with the cause) for a value the tables lack.
    bool HandOver(std::string& cause);
    bool LoadMap(std::string& cause);
    bool LoadBattle(std::string& cause);
    // Plays to the end; the cause when the game clock froze, else "".
    std::string Play();
    void Observe(BaseCharacter* fighter, Side& side, int& lastHp, int& lastState, BaseCharacter* opponent,
                 Side& opponentSide);
    void Fill(Side& side, const BaseCharacter* fighter) const;
    int Finish(int code);
    void Say(const std::string& line) { out_ << line << '\n'; }

    Host& host_;
    BattleOptions opt_;
    std::ostream& out_;
    Report report_;
    bool refused_ = false;
};
