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
        size_t offset;
        int (*get)(const void* member);
        int operator()(const T& obj) const { return get(reinterpret_cast<const char*>(&obj) + offset); }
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
        size_t offset;
        // Writes member `a` when it differs from member `b`; false when equal.
        bool (*writeMember)(const void* a, const void* b, engine::Json& out);
        bool nested;  // a record or a list of records
        bool write(const T& obj, const T& base, engine::Json& out) const {
            return writeMember(reinterpret_cast<const char*>(&obj) + offset,
                               reinterpret_cast<const char*>(&base) + offset, out);
        }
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

template <typename M>
int GetInt(const void* m) {
    return static_cast<int>(*static_cast<const M*>(m));
}

}  // namespace data_detail

// Returns the unknown enumeration values reported since the last call and forgets them.
std::vector<std::string> TakeEnumWarnings();

template <typename T>
engine::Json SparseJson(const T& value, const T& base);

namespace data_detail {

template <typename M>
bool WriteIfDifferent(const void* pa, const void* pb, engine::Json& out) {
    const M& a = *static_cast<const M*>(pa);
    const M& b = *static_cast<const M*>(pb);
    if constexpr (engine::HasFields<M>::value) {
        out = SparseJson<M>(a, b);
        return !out.empty();
    } else {
        engine::Json ja, jb;
        engine::JsonCodec<M>::Write(a, ja);
        engine::JsonCodec<M>::Write(b, jb);
        if (ja == jb) return false;
        if constexpr (IsRecordVector<M>::value) {
            using X = typename M::value_type;
            const X empty{};
            out = engine::Json::array();
            for (const auto& x : a) out.push_back(SparseJson<X>(x, empty));
        } else {
            out = std::move(ja);
        }
        return true;
    }
}

// Enumerations of table records: a value the type does not know keeps the default and is reported
// as a warning; a value of the wrong JSON type fails the asset.
template <typename M>
struct DataMemberOps {
    static void ReadEnum(void* pm, const engine::Json& v, const std::string& path, engine::ReadErrors& errs) {
        using U = std::underlying_type_t<M>;
        U raw{};
        if (!engine::JsonCodec<U>::Fits(v, raw)) {
            errs.paths.push_back(path);
            return;
        }
        if (!engine::EnumTraits<M>::IsValid(static_cast<long long>(raw))) {
            PendingEnumWarnings().push_back(path + "=" + std::to_string(static_cast<long long>(raw)));
            return;
        }
        *static_cast<M*>(pm) = static_cast<M>(raw);
    }
    static constexpr engine::FieldOps kOps{&engine::MemberOps<M>::Write, &ReadEnum, &engine::MemberOps<M>::FromText};
};

}  // namespace data_detail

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
    const size_t offset = engine::MemberOffset<T>(member);
    if constexpr (data_detail::IsIntKey<M>())
        data_detail::IntFields<T>::List().push_back({name, offset, &data_detail::GetInt<M>});
    data_detail::SparseFields<T>::List().push_back(
        {name, offset, &data_detail::WriteIfDifferent<M>,
         engine::HasFields<M>::value || data_detail::IsRecordVector<M>::value});
    if constexpr (std::is_enum_v<M>) return engine::FieldInfo<T>{std::move(name), offset, &data_detail::DataMemberOps<M>::kOps};
    else return engine::FieldInfo<T>{std::move(name), offset, &engine::MemberOps<M>::kOps};
}

// A field whose stored name is the member's own name.
#define DX_FIELD(Type, member) DataField<Type>(#member, &Type::member)
