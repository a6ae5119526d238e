// pntask_testing.h -- a task tree's frame as the program runs it, for tests (tests only)
#pragma once

#include "framework/task/pntask.h"

namespace pntasktest {

// One frame: phases 1-4, then the kill sweep.
inline void Frame(PnTaskSystem& system)
{
    system.ExecPhase1();
    system.ExecPhase2();
    system.ExecPhase3();
    system.ExecPhase4();
    system.SweepKilled();
}

} // namespace pntasktest
