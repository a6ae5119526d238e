// program.h -- the program's entry: machine role, role scripts, display mode, configuration
// manager and application object, the run, the shut-down in reverse, the boot marker and, on
// request, the machine reset
#pragma once

#include <string>

// The program's one option, -t (start in the test mode of the cabinet's role).
extern const char* const APP_USAGE;
// Whether every argument is one the program takes; why: each one it does not, named.
bool App_CheckArgs(int argc, char** argv, std::string* why);
// Exit status of a start with an argument the program does not take (the usage on the error output).
constexpr int APP_EXIT_USAGE = 2;

// main: the exit status is the run loop's result; 1 when the window could not be made.
int App_Main(int argc, char** argv);
