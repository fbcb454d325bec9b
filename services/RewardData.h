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

inline const ReplyFields<RewardData>& RewardData::Fields() {
    static const ReplyFields<RewardData> table{RF("key", &RewardData::key), RF("value", &RewardData::value)};
    return table;
}

}  // namespace KivFramework::Server
