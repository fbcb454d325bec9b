#pragma once
// The halves above start-up that only start-up reaches: whoever starts the game (the host, and the
// whole-flow tests as it) wires them in before the start scene loads. The tracking, the adverts
// and the purchases join the game scene as it is built; the loading screen's template and the
// saved records of the daily calendar and the ranking board are registered through start-up's
// hooks. Naming them here is also what links their code, and with it the hooks their owners wire.
class GameHalves {
public:
    static void Wire();
};
