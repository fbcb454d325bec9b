#pragma once
// Small pieces of the transcripts' wording.
#include <string>

// "1 hit", "2 hits", "0 hits".
inline std::string Counted(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
