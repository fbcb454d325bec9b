#pragma once
// Field declarations of table records. A record lists its fields once with DataField; that one
// list drives JSON reading and writing, sheet filling (by header name) and, for integer fields, the
// key look-up of DxDataTable. Two things differ from engine::F:
//  - an enumeration value the record type does not know keeps the field's default and is reported
//    as a warning (TakeEnumWarnings) instead of failing the whole asset; a value of the wrong JSON
//    type still fails it;
//  - the member may belong to a base class of the record (tables declare the base's records).
#include "engine/core/Json.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace data_detail {

// Integer (and integer-backed enumeration) fields of T by name, filled as T's field table is built.
template <typename T>
struct IntFields {
    struct Entry {
        std::string name;
        std::function<int(const T&)> get;
    };
    static std::vector<Entry>& List() {
        static std::vector<Entry> list;
        return list;
    }
};

// Unknown enumeration values met while reading, as "path=value"; drained by the asset loaders.
std::vector<std::string>& PendingEnumWarnings();

template <typename M>
constexpr bool IsIntKey() {
    if constexpr (std::is_same_v<M, int>) return true;
    else if constexpr (std::is_enum_v<M>) return std::is_same_v<std::underlying_type_t<M>, int>;
    else return false;
}

template <typename T, typename M, typename B>
void RegisterIntField(const std::string& name, M B::*member) {
    if constexpr (IsIntKey<M>()) {
        static_assert(std::is_base_of_v<B, T>);
        IntFields<T>::List().push_back(
            {name, [member](const T& obj) { return static_cast<int>(static_cast<const B&>(obj).*member); }});
    } else {
        (void)name;
        (void)member;
    }
}

}  // namespace data_detail

// Returns the unknown enumeration values reported since the last call and forgets them.
std::vector<std::string> TakeEnumWarnings();

template <typename T, typename M, typename B>
engine::FieldInfo<T> DataField(std::string name, M B::*member) {
    static_assert(std::is_base_of_v<B, T>, "the member must belong to the record or a base of it");
    data_detail::RegisterIntField<T>(name, member);
    engine::FieldInfo<T> f;
    f.name = std::move(name);
    f.write = [member](const T& obj, engine::Json& out) {
        engine::JsonCodec<M>::Write(static_cast<const B&>(obj).*member, out);
    };
    if constexpr (std::is_enum_v<M>) {
        f.read = [member](T& obj, const engine::Json& v, const std::string& path, engine::ReadErrors& errs) {
            using U = std::underlying_type_t<M>;
            U raw{};
            if (!engine::JsonCodec<U>::Fits(v, raw)) {
                errs.paths.push_back(path);
                return;
            }
            if (!engine::EnumTraits<M>::IsValid(static_cast<long long>(raw))) {
                data_detail::PendingEnumWarnings().push_back(path + "=" + std::to_string(static_cast<long long>(raw)));
                return;
            }
            static_cast<B&>(obj).*member = static_cast<M>(raw);
        };
    } else {
        f.read = [member](T& obj, const engine::Json& v, const std::string& path, engine::ReadErrors& errs) {
            engine::JsonCodec<M>::Read(static_cast<B&>(obj).*member, v, path, errs);
        };
    }
    f.fromText = [member](T& obj, std::string_view text) {
        return engine::JsonCodec<M>::FromText(static_cast<B&>(obj).*member, text);
    };
    return f;
}

// A field whose stored name is the member's own name.
#define DX_FIELD(Type, member) DataField<Type>(#member, &Type::member)
