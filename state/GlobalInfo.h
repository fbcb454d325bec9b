#pragma once
// MINIMAL SEAM: the fighter and skin look-ups of the game's shared-values component that the tables
// use. They read the working fighter table. The full component replaces this header.
#include <string>

class GlobalInfo {
public:
    // The fighter record's name; "" when the id is not in the fighter table.
    static std::string GetNameFighter(int id);
    // The first fighter, in table order, whose name begins the skin name: its id goes to
    // `fighterId` and the index of its skin with that Name is returned (0 when none). 0 with id 0
    // when no fighter matches or the name is empty or "None".
    static int GetCharIdAndIndexSkin(const std::string& skinName, int& fighterId);
};
