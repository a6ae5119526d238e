// vqsystem.cpp -- the framework's start-up and shut-down, run by the application base
#include "framework/time/vqsystem.h"

#include "framework/heap/vqheap.h"
#include "framework/time/vqtime.h"
#include "graphicscore/jberror.h"
#include "graphicscore/jbrandom.h"
#include "host/log/vqlog.h"

int VqSystemInit()
{
    jbInitErrorTable();
    jbResetRandom();
    VqLogInit();
    // The graphics core sits below the framework: its messages come up through the log's output.
    jbSetMessageOutput(VqLogWrite);
    VqHeapResetGlobal();
    return VqSysTimeInit() != 0 ? 1 : 0;
}

int VqSystemFinish()
{
    VqHeapResetGlobal();
    VqLogFinish();
    return 1;
}
