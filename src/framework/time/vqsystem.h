// vqsystem.h -- the framework's start-up and shut-down, run by the application base
#pragma once

// Graphics library message table and random state, the log, no current heap, the system clock
// channel. Always 1.
int VqSystemInit();
// No current heap, the log's finaliser. Always 1.
int VqSystemFinish();
