// program.h -- the program's entry: machine role, role scripts, display mode, configuration
// manager and application object, the run, the shut-down in reverse, the boot marker and, on
// request, the machine reset
#pragma once

// main: the exit status is the run loop's result; 1 when the window could not be made.
int App_Main(int argc, char** argv);
