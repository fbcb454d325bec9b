#pragma once
// The errors the table searches raise for arguments that do not describe a range of the table, and
// for a key field that cannot be compared. Callers in the game always search the whole table, so
// these only arise from code that builds a table by hand.
#include <stdexcept>
#include <string>

class TableSearchError : public std::logic_error {
public:
    enum class Kind {
        ArgumentNull,        // no record list
        ArgumentOutOfRange,  // a negative index or length
        Argument,            // index and length run past the end
        InvalidOperation,    // a comparison failed inside the binary search
        KeyUnresolved,       // the key field names no integer field of the record
    };

    TableSearchError(Kind kind, std::string paramName, const std::string& message, std::string cause = {})
        : std::logic_error(message), kind_(kind), paramName_(std::move(paramName)), cause_(std::move(cause)) {}

    Kind kind() const { return kind_; }
    // The argument the error is about ("array", "index", "length"), empty for the others.
    const std::string& paramName() const { return paramName_; }
    // For InvalidOperation: the message of the comparison failure underneath.
    const std::string& cause() const { return cause_; }

private:
    Kind kind_;
    std::string paramName_;
    std::string cause_;
};
