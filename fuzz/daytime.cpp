// The daytime reply is outside input: any text of any length parses to a valid time or to nothing.
#include "services/DaytimeReply.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace KivFramework;
using namespace KivFramework::Server;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto t = DaytimeReply::Parse(text);
    if (t) {
        const int year = UtcDateTime::Year(*t);
        if (size < 24 || year < 1950 || year > 2049) std::abort();
    }
    return 0;
}
