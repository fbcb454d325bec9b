/*
 * Suspends once at the co_await; nothing runs after the wait.
 */
#include "foundation/TestStatic.h"

engine::Routine TestStatic::checkIErator() { co_await engine::WaitForSeconds(1.f); }
