// runner.h -- every command the system starts goes through here
//
// Arguments from outside (names, ids, serials, URLs) are passed as separate argv entries, or,
// where a shell line is unavoidable, quoted with Cmd_Quote. Tests install a hook that records
// the calls and answers them instead of running anything.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct CmdCall {
    enum Kind { SHELL, ARGV, POPEN };
    Kind kind;
    std::string line;              // SHELL and POPEN: the shell line
    std::vector<std::string> argv; // ARGV
    std::string mode;              // POPEN: "r" or "w"
};

struct CmdResult {
    int status = 0;     // as system() or waitpid() reports it
    std::string output; // POPEN "r": what the command prints
};

using CmdHook = std::function<CmdResult(const CmdCall&)>;

// system(line): the wait status, or -1 when no shell could be started.
int Cmd_System(const std::string& line);
// Runs argv[0] (looked up in PATH) with the arguments, no shell; the wait status or -1.
int Cmd_Run(const std::vector<std::string>& argv);
// Starts argv in the background, detached into its own session; the pid or -1.
int Cmd_Spawn(const std::vector<std::string>& argv);
// Whether a command started by Cmd_Spawn has ended, without waiting: 1 ended (its wait status in
// *status), 0 still running, -1 no such child of this process (*status -1).
int Cmd_Poll(int pid, int* status);
// popen / pclose through the runner.
FILE* Cmd_Popen(const std::string& line, const char* mode);
int Cmd_Pclose(FILE* fp);

// Single-quotes a text for a shell line ('it'\''s').
std::string Cmd_Quote(const std::string& text);

// Tests: install a hook (an empty one restores real execution).
void Cmd_SetHook(CmdHook hook);
