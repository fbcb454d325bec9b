#pragma once
// The generic data-table asset: an ordered list of records of one type and the name of the record
// field that is the key. Records declare their fields with DataField (see DataField.h); the key must
// be one of their integer fields and is resolved by name on the first search of each table object.
//
// GetRecord/GetRecordIndex find the first match in list order; GetRecords needs the list sorted by
// key. A copy of a table copies every record (asset handles are names, so the assets are shared)
// and resolves its key again on its first search.
#include "data/DataField.h"
#include "data/TableSearchError.h"
#include "engine/resources/Resources.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

template <typename T>
class DxDataTable : public engine::ScriptableObject {
public:
    using Record = T;

    std::vector<T> records;
    std::string primaryKeyName;

    DxDataTable() = default;
    explicit DxDataTable(std::string keyName) : primaryKeyName(std::move(keyName)) {}
    DxDataTable(const DxDataTable& o)
        : engine::ScriptableObject(o), records(o.records), primaryKeyName(o.primaryKeyName) {}
    DxDataTable& operator=(const DxDataTable& o) {
        if (this != &o) {
            name = o.name;
            records = o.records;
            primaryKeyName = o.primaryKeyName;
            key_ = nullptr;
        }
        return *this;
    }
    ~DxDataTable() override = default;

    // The first record whose key equals `key`, or nullptr.
    T* GetRecord(int key) {
        int i = NormalSearch(0, static_cast<int>(records.size()), key);
        return i < 0 ? nullptr : &records[static_cast<size_t>(i)];
    }
    const T* GetRecord(int key) const { return const_cast<DxDataTable*>(this)->GetRecord(key); }

    int GetRecordIndex(int key) const { return NormalSearch(0, static_cast<int>(records.size()), key); }

    // Every record with that key, found by binary search over records sorted by key: the equal
    // records before the hit nearest first, then the hit and the equal records after it.
    // std::nullopt (never an empty list) when there is none.
    std::optional<std::vector<T*>> GetRecords(int key) {
        int r = BinarySearch(0, static_cast<int>(records.size()), key);
        if (r < 0) return std::nullopt;
        std::vector<T*> out;
        for (int i = r - 1; i >= 0 && KeyOf(records[static_cast<size_t>(i)]) == key; --i)
            out.push_back(&records[static_cast<size_t>(i)]);
        out.push_back(&records[static_cast<size_t>(r)]);
        for (size_t i = static_cast<size_t>(r) + 1; i < records.size() && KeyOf(records[i]) == key; ++i)
            out.push_back(&records[i]);
        return out;
    }

    // Index of the first of the `length` records from `index` whose key equals `value`, or -1.
    int NormalSearch(int index, int length, int value) const {
        CheckRange(index, length);
        for (int i = index; i < index + length; ++i)
            if (Compare(records[static_cast<size_t>(i)], value) == 0) return i;
        return -1;
    }

    // Index of a record with key `value` among the `length` records from `index`, or the bitwise
    // complement of the position where `value` would be inserted.
    int BinarySearch(int index, int length, int value) const {
        CheckRange(index, length);
        int lo = index;
        int hi = index + length - 1;
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            int c = 0;
            try {
                c = Compare(records[static_cast<size_t>(mid)], value);
            } catch (const std::exception& e) {
                throw TableSearchError(TableSearchError::Kind::InvalidOperation, "", "Comparing threw an exception.",
                                       e.what());
            }
            if (c == 0) return mid;
            if (c > 0) hi = mid - 1;
            else lo = mid + 1;
        }
        return ~lo;
    }

    // Whether `primaryKeyName` names an integer field of the record (loaders refuse tables without).
    bool HasKeyField() const { return FindKey(primaryKeyName) != nullptr; }

    // The key value of a record of this table.
    int KeyOf(const T& record) const {
        Resolve();
        return (*key_)(record);
    }

private:
    using KeyField = typename data_detail::IntFields<T>::Entry;

    static const KeyField* FindKey(const std::string& keyName) {
        (void)T::Fields();  // builds the field table, which lists the integer fields
        for (const auto& e : data_detail::IntFields<T>::List())
            if (e.name == keyName) return &e;
        return nullptr;
    }

    void Resolve() const {
        if (key_) return;
        const auto* getter = FindKey(primaryKeyName);
        if (!getter)
            throw TableSearchError(TableSearchError::Kind::KeyUnresolved, "",
                                   "the key field '" + primaryKeyName + "' is not an integer field of the record");
        key_ = getter;
    }

    int Compare(const T& record, int value) const {
        int k = KeyOf(record);
        return k < value ? -1 : (k > value ? 1 : 0);
    }

    void CheckRange(int index, int length) const {
        if (index < 0)
            throw TableSearchError(TableSearchError::Kind::ArgumentOutOfRange, "index",
                                   "index is less than the lower bound of array.");
        if (length < 0)
            throw TableSearchError(TableSearchError::Kind::ArgumentOutOfRange, "length", "Value has to be >= 0.");
        if (static_cast<long long>(records.size()) - length < index)
            throw TableSearchError(TableSearchError::Kind::Argument, "",
                                   "index and length do not specify a valid range in array.");
    }

    // Resolved on first use; never copied with the table.
    mutable const KeyField* key_ = nullptr;
};

// A deep copy of a loaded table (records copied, assets shared by name, key unresolved).
template <typename Table>
std::unique_ptr<Table> CopyTable(const Table& table) {
    return std::make_unique<Table>(table);
}
