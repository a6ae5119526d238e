// app_testing.h -- test support over the application's named steps: a recorder of the steps the
// frame, the start-up and the mode controller report (AppTrace). The frame-stepped environment,
// the recording mode controller and the recorders are the shared kit's (testing/screenkit.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/apptrace.h"

namespace wztest {

// Installs itself as the step observer for its lifetime; an optional hook runs after each step
// is recorded (a test may stop the run or raise a signal from there).
class StepRecorder {
public:
    using Hook = void (*)(const std::string& step);

    explicit StepRecorder(Hook hook = nullptr)
    {
        Steps().clear();
        HookRef() = hook;
        m_old = AppTrace_Set(Record);
    }
    ~StepRecorder()
    {
        AppTrace_Set(m_old);
        HookRef() = nullptr;
    }
    StepRecorder(const StepRecorder&) = delete;
    StepRecorder& operator=(const StepRecorder&) = delete;

    static std::vector<std::string>& Steps()
    {
        static std::vector<std::string> steps;
        return steps;
    }
    void Clear() { Steps().clear(); }
    long Count(const std::string& step) const { return std::count(Steps().begin(), Steps().end(), step); }
    // The recorded steps that are among the names given, in recorded order.
    std::vector<std::string> Only(const std::vector<std::string>& names) const
    {
        std::vector<std::string> out;
        for (const std::string& s : Steps()) {
            if (std::find(names.begin(), names.end(), s) != names.end()) {
                out.push_back(s);
            }
        }
        return out;
    }

private:
    static Hook& HookRef()
    {
        static Hook hook = nullptr;
        return hook;
    }
    static void Record(const char* step)
    {
        Steps().push_back(step);
        if (HookRef() != nullptr) {
            HookRef()(step);
        }
    }
    AppTraceFn m_old = nullptr;
};

} // namespace wztest
