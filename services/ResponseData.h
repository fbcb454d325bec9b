#pragma once
// The result of one backend exchange: whether a reply was read, its status or the kind of
// transport failure, its text, the client's error text, and the reply read as a record.
#include "services/BaseParseData.h"

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace KivFramework::Server {

// The codes the backend side speaks of.
struct WebCode {
    static constexpr int NoInternet = -1;
    static constexpr int Success = 200;
    static constexpr int BadRequest = 400;
    static constexpr int UnAuthorized = 401;
    static constexpr int InternalError = 500;
};

class ResponseData {
public:
    bool success = false;
    // The HTTP status when `success`; otherwise 2 (connection), 4 (reply not processed) or
    // -1 (no network).
    int httpCode = 0;
    std::optional<std::string> rawData;   // null: no reply body kept, or nothing was sent
    std::optional<std::string> errorMsg;  // null: the client had no error text
    // The reply read as a record of the requested type, or as an array of them; null otherwise.
    std::shared_ptr<void> parseObj;

    static std::shared_ptr<ResponseData> Create(bool success, int code, std::optional<std::string> error,
                                                std::optional<std::string> data) {
        auto r = std::make_shared<ResponseData>();
        r->success = success;
        r->httpCode = code;
        r->errorMsg = std::move(error);
        r->rawData = std::move(data);
        return r;
    }

    template <typename T>
    void SetRecord(std::shared_ptr<T> record) {
        parseType_ = &typeid(T);
        isArray_ = false;
        record_ = record;
        parseObj = std::move(record);
    }
    template <typename T>
    void SetArray(std::shared_ptr<std::vector<T>> array) {
        parseType_ = &typeid(T);
        isArray_ = true;
        record_.reset();
        parseObj = std::move(array);
    }
    // The record when parseObj holds one of exactly type T.
    template <typename T>
    std::shared_ptr<T> As() const {
        if (!parseObj || isArray_ || !parseType_ || *parseType_ != typeid(T)) return nullptr;
        return std::static_pointer_cast<T>(parseObj);
    }
    template <typename T>
    std::shared_ptr<std::vector<T>> AsArray() const {
        if (!parseObj || !isArray_ || !parseType_ || *parseType_ != typeid(T)) return nullptr;
        return std::static_pointer_cast<std::vector<T>>(parseObj);
    }
    // The parsed record seen through its base, whatever its type; null for arrays and nothing.
    const std::shared_ptr<BaseParseData>& Record() const { return record_; }
    bool IsArray() const { return isArray_; }

private:
    const std::type_info* parseType_ = nullptr;
    bool isArray_ = false;
    std::shared_ptr<BaseParseData> record_;
};

using ResponsePtr = std::shared_ptr<ResponseData>;

}  // namespace KivFramework::Server
