#pragma once
// One reward of a server event (not the game's own reward record).
#include "services/ReplyFields.h"

#include <string>

namespace KivFramework::Server {

class RewardData {
public:
    std::string key;
    int value = 0;

    static const ReplyFields<RewardData>& Fields();
};

}  // namespace KivFramework::Server
