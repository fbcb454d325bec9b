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

// Writers of T's fields that leave out values equal to a baseline (see PackedJson).
template <typename T>
struct SparseFields {
    struct Entry {
        std::string name;
        // Writes the member of `obj` when it differs from the member of `base`; false when equal.
        std::function<bool(const T& obj, const T& base, engine::Json& out)> write;
        bool nested;  // a record or a list of records
    };
    static std::vector<Entry>& List() {
        static std::vector<Entry> list;
        return list;
    }
};

template <typename X>
struct IsRecordVector : std::false_type {};
template <typename X>
struct IsRecordVector<std::vector<X>> : engine::HasFields<X> {};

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

// The members of `value` that differ from `base`, records inside written the same way. Reading the
// result back (missing members keep their defaults) gives `value` again when `base` holds the
// defaults. Records whose fields are not declared with DataField are written in full.
template <typename T>
engine::Json SparseJson(const T& value, const T& base) {
    (void)T::Fields();
    const auto& list = data_detail::SparseFields<T>::List();
    if (list.empty()) return engine::ToJson(value);
    engine::Json out = engine::Json::object();
    for (const auto& e : list) {
        engine::Json member;
        if (e.write(value, base, member)) out[e.name] = std::move(member);
    }
    return out;
}

// The packaged form of an asset: every top-level member, with the records inside written sparsely
// against their defaults.
template <typename T>
engine::Json PackedJson(const T& value) {
    (void)T::Fields();
    const auto& list = data_detail::SparseFields<T>::List();
    if (list.empty()) return engine::ToJson(value);
    const T base{};
    engine::Json full = engine::ToJson(value);
    engine::Json out = engine::Json::object();
    for (const auto& e : list) {
        engine::Json member;
        if (!e.nested) out[e.name] = full[e.name];
        else if (e.write(value, base, member)) out[e.name] = std::move(member);
        else out[e.name] = full[e.name];
    }
    return out;
}

template <typename T, typename M, typename B>
engine::FieldInfo<T> DataField(std::string name, M B::*member) {
    static_assert(std::is_base_of_v<B, T>, "the member must belong to the record or a base of it");
    data_detail::RegisterIntField<T>(name, member);
    data_detail::SparseFields<T>::List().push_back(
        {name,
         [member](const T& obj, const T& base, engine::Json& out) -> bool {
             const M& a = static_cast<const B&>(obj).*member;
             const M& b = static_cast<const B&>(base).*member;
             if constexpr (engine::HasFields<M>::value) {
                 out = SparseJson<M>(a, b);
                 return !out.empty();
             } else {
                 engine::Json ja, jb;
                 engine::JsonCodec<M>::Write(a, ja);
                 engine::JsonCodec<M>::Write(b, jb);
                 if (ja == jb) return false;
                 if constexpr (data_detail::IsRecordVector<M>::value) {
                     using X = typename M::value_type;
                     const X empty{};
                     out = engine::Json::array();
                     for (const auto& x : a) out.push_back(SparseJson<X>(x, empty));
                 } else {
                     out = std::move(ja);
                 }
                 return true;
             }
         },
         engine::HasFields<M>::value || data_detail::IsRecordVector<M>::value});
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
