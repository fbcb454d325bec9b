// Fuzzes the plain-record JSON reader: any bytes are read into a record of every member kind
// without crashing or throwing, and what it writes reads back to the same text.
#include "engine/core/Json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Sends the same bytes down three paths: as JSON text into a Record, as cell text into each member
// of another, and as bare JSON with no record at all. Record and Inner name their members in field
// tables, which the reader, the writer and the cell loop work from. On the first path the writer's
// output, not the input, is the reference for the round trip.
enum class Kind { A = 0, B = 1, C = 2 };

struct Inner {
    int id = 0;
    std::string name;
    std::vector<float> weights;
    static const engine::FieldTable<Inner>& Fields() {
        static const engine::FieldTable<Inner> t{engine::F("id", &Inner::id), engine::F("name", &Inner::name),
                                                 engine::F("weights", &Inner::weights)};
        return t;
    }
};

struct Record {
    bool flag = false;
    int8_t tiny = 0;
    uint16_t small = 0;
    int number = 0;
    unsigned count = 0;
    int64_t big = 0;
    uint64_t ubig = 0;
    float f = 0.f;
    double d = 0.0;
    std::string text;
    Kind kind = Kind::A;
    std::vector<int> ints;
    std::vector<std::string> strings;
    Inner inner;
    std::vector<Inner> inners;
    std::map<std::string, int64_t> counters;
    glm::vec2 v2{0.f};
    glm::vec4 v4{0.f};
    engine::Json free;
    static const engine::FieldTable<Record>& Fields() {
        using engine::F;
        static const engine::FieldTable<Record> t{
            F("flag", &Record::flag),   F("tiny", &Record::tiny),         F("small", &Record::small),
            F("number", &Record::number), F("count", &Record::count),     F("big", &Record::big),
            F("ubig", &Record::ubig),   F("f", &Record::f),               F("d", &Record::d),
            F("text", &Record::text),   F("kind", &Record::kind),         F("ints", &Record::ints),
            F("strings", &Record::strings), F("inner", &Record::inner),   F("inners", &Record::inners),
            F("counters", &Record::counters), F("v2", &Record::v2),       F("v4", &Record::v4),
            F("free", &Record::free)};
        return t;
    }
};

}  // namespace

// Kind runs from 0 to 2 without gaps, so a range test is enough: 2 passes as C, while 3 and -1
// fail. A new enumerator needs the upper bound moved with it.
template <>
struct engine::EnumTraits<Kind> {
    static bool IsValid(long long v) { return v >= 0 && v <= 2; }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    Record r;
    engine::ReadErrors errs;
    // The result is ignored because a refused input is a normal case; whatever r then holds,
    // defaults included, must still be writable.
    engine::FromJsonText(input, r, &errs);
    const std::string once = engine::ToJsonText(r);
    Record again;
    engine::ReadErrors errs2;
    if (!engine::FromJsonText(once, again, &errs2)) std::abort();  // our own output must read cleanly
    // Text is compared because Record has no equality operator.
    if (engine::ToJsonText(again) != once) std::abort();           // and stay the same

    // Sheet cells: the same bytes as the text of every member.
    Record cells;
    // Each member gets the whole input, so "12" is tried as a bool, a vector and a map alike.
    for (const auto& field : Record::Fields().Fields()) field.fromText(cells, input);
    engine::ToJsonText(cells);

    if (auto j = engine::ParseJson(input)) engine::DumpJson(*j);
    return 0;
}
