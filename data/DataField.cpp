/*
 * Keeps one program-wide list of unknown enumeration values, which the enum readers append to and
 * the asset loaders drain.
 */
#include "data/DataField.h"

namespace data_detail {

std::vector<std::string>& PendingEnumWarnings() {
    static std::vector<std::string> pending;
    return pending;
}

}  // namespace data_detail

std::vector<std::string> TakeEnumWarnings() {
    std::vector<std::string> out;
    // Swapping with an empty vector hands over the entries and clears the shared list in one step.
    out.swap(data_detail::PendingEnumWarnings());
    return out;
}
