#pragma once
// The base of every backend reply record: the server's error text and number.
#include "services/ReplyFields.h"

#include <string>

namespace KivFramework::Server {

class BaseParseData {
public:
    virtual ~BaseParseData() = default;

    std::string error;  // empty or absent when the call succeeded
    int error_id = 0;

    virtual bool IsSuccess() const { return error.empty(); }

    static const ReplyFields<BaseParseData>& Fields() {
        static const ReplyFields<BaseParseData> table{KIV_BASE_REPLY_FIELDS(BaseParseData)};
        return table;
    }
};

}  // namespace KivFramework::Server
