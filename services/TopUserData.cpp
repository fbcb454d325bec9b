/*
 * Ties the reply members userId, score and the nested infor record to TopUserData, in a table
 * built on first use.
 */
#include "services/TopUserData.h"

namespace KivFramework::Server {

const ReplyFields<TopUserData>& TopUserData::Fields() {
    static const ReplyFields<TopUserData> table{RF("userId", &TopUserData::userId),
                                                RF("score", &TopUserData::score),
                                                RF("infor", &TopUserData::infor)};
    return table;
}

}  // namespace KivFramework::Server
