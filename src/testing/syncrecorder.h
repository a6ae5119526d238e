// syncrecorder.h -- what reaches the disk in which order: while a recorder lives, the test
// program's fsync, fdatasync, rename and unlink calls are noted (with the paths they touched)
// before they run. A test checks with it that a file is synced before it is renamed into place or
// before the copy it replaces is removed, and can end a child process at any one of those steps.
#pragma once

#include <string>
#include <vector>

namespace wztest {

class SyncRecorder {
public:
    SyncRecorder();
    ~SyncRecorder();
    SyncRecorder(const SyncRecorder&) = delete;
    SyncRecorder& operator=(const SyncRecorder&) = delete;

    // "sync <path>", "rename <from> <to>", "unlink <path>", in call order ("//" in a path as "/").
    std::vector<std::string> Calls() const;
    // Position of the first call starting with the text, or -1.
    int Find(const std::string& start) const;

    // A crash rehearsal, for a child process: from now on the step-th (0 first) of the noted calls
    // and the writes to regular files ends the process with _exit(EXIT_AT_STEP) before it runs.
    // -1 (the start) lets every call run.
    static constexpr int EXIT_AT_STEP = 86;
    static void ExitAtStep(int step);
};

} // namespace wztest
