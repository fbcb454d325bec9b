/*
 * Ties the reply members name and avatar to TopUserInfor in a table built on first use.
 */
#include "services/TopUserInfor.h"

namespace KivFramework::Server {

const ReplyFields<TopUserInfor>& TopUserInfor::Fields() {
    static const ReplyFields<TopUserInfor> table{RF("name", &TopUserInfor::name),
                                                 RF("avatar", &TopUserInfor::avatar)};
    return table;
}

}  // namespace KivFramework::Server
