/*
 * Holds the out-of-line parts of the name type: the static string empty names refer to, joining
 * with one reservation, and streaming.
 */
#include "engine/core/Name.h"

#include <ostream>

namespace engine {

const std::string& Name::Empty() noexcept {
    static const std::string empty;
    return empty;
}

std::string Name::Join(std::string_view a, std::string_view b) {
    std::string out;
    out.reserve(a.size() + b.size());
    out.append(a).append(b);
    return out;
}

std::ostream& operator<<(std::ostream& os, const Name& n) { return os << n.view(); }

}  // namespace engine
