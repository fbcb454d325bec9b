#pragma once
// An empty developer test class.
#include "engine/tasks/Routine.h"

class TestStatic {
public:
    static void Test() {}
    // Waits one second of game time and ends.
    static engine::Routine checkIErator();
};
