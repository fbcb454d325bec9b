#pragma once
// Registers the loaders of every table and data asset with Resources, and loads them with one log
// line when one is absent.
//
// Loading a file: a file that is not JSON, names an unknown "$class", or holds a value of the wrong
// type is absent, with one error naming the path (and the field). An enumeration value the record
// does not know keeps the field's default and is logged as a warning. A table whose primaryKeyName
// is not an integer field of its records is absent too.
#include "data/DataField.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

class DataAssets {
public:
    // Every table, fighter asset, catalogue and the material provider. Call again after
    // Resources::Reset (cheap; it only re-registers).
    static void RegisterLoaders();

    // Reads `path` expecting class T: the asset when it is a T, else nullptr with an error naming the
    // path (missing, or of another class). Pollers pass log = false after their first attempt.
    template <typename T>
    static T* Load(std::string_view path, bool log = true) {
        engine::Object* any = engine::Resources::Load<engine::Object>(path);
        if (!any) {
            if (log && engine::Resources::IsSafePath(path)) LogMissing(path);
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(any);
        if (!typed && log) LogWrongClass(path, typeid(T).name(), typeid(*any).name());
        return typed;
    }

    // Builds T from an asset's JSON the way the registered loaders do; nullptr after logging when
    // it does not fit. `path` names the asset in the log.
    template <typename T>
    static std::unique_ptr<T> Read(const engine::Json& j, const std::string& path);

    // The field the last read of `path` was refused for by its range check; "" when it was not.
    static std::string RefusedField(const std::string& path);

private:
    static void NoteRefusal(const std::string& path, const std::string& field);
    static void LogMissing(std::string_view path);
    static void LogWrongClass(std::string_view path, const char* expected, const char* actual);
    static void LogEnumWarnings(const std::string& path);

    template <typename T>
    static void Register(const char* className);
};

template <typename T>
std::unique_ptr<T> DataAssets::Read(const engine::Json& j, const std::string& path) {
    TakeEnumWarnings();  // nothing stale from an earlier failed read
    auto obj = std::make_unique<T>();
    engine::ReadErrors errs;
    engine::FromJson(j, *obj, &errs);
    if (!errs.empty()) {
        TakeEnumWarnings();
        engine::Resources::LogBadField(path, errs.First());
        return nullptr;
    }
    LogEnumWarnings(path);
    if constexpr (requires(const T& t) { t.HasKeyField(); }) {
        if (!obj->HasKeyField()) {
            engine::Resources::LogBadField(path, "primaryKeyName");
            return nullptr;
        }
    }
    if constexpr (requires(const T& t, std::string* field) { t.CheckRanges(field); }) {
        std::string field;
        if (!obj->CheckRanges(&field)) {
            engine::Resources::LogBadField(path, field);
            NoteRefusal(path, field);
            return nullptr;
        }
        NoteRefusal(path, {});
    }
    return obj;
}

template <typename T>
void DataAssets::Register(const char* className) {
    engine::Resources::RegisterLoader(className, [](const engine::Json& j, const std::string& path) {
        return std::unique_ptr<engine::Object>(Read<T>(j, path).release());
    });
}
