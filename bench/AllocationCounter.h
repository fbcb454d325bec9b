#pragma once
// The benchmark program replaces the global allocation functions once, here, so frame benchmarks
// can report heap allocations per steady frame.
namespace bench {

// Heap allocations made by the whole program so far.
long long Allocations();

}  // namespace bench
