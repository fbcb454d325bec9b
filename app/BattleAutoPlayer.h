#pragma once
// The automatic player of `fuseclash battle`: it drives the player's fighter only through the
// on-screen controls of the battle's touch rig, as a person would. Every few tenths of a second
// (a person's reaction time) it looks at the fight and decides: the ultimate when its energy
// allows, now and then the special move from a distance, otherwise it walks up to the enemy and
// taps attack, holding block against an attack at close range now and then. Locked controls (the
// tutorial) are left alone, except the one the tutorial points at. Its draws come from its own
// generator, seeded once, so a battle replays frame for frame.
#include <cstdint>
#include <random>

class BattleManager;

class BattleAutoPlayer {
public:
    explicit BattleAutoPlayer(uint64_t seed) : rng_(seed) {}
    // One frame of the player: call once per frame before the engine ticks.
    void Frame(BattleManager& battle, float dt);

    // Presses made so far, by control.
    int attackPresses = 0;
    int kiPresses = 0;
    int ultimatePresses = 0;
    int blockHolds = 0;

private:
    bool Roll(int percent);
    std::mt19937_64 rng_;
    float nextDecision_ = 0.f;
    float clock_ = 0.f;
    bool blocking_ = false;
};
