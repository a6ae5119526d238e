// appmain_display_test.cpp -- the whole program in the test's process (one run per test) on a
// simulated cabinet under the test display: main's order with the recorded commands, the orderly end on SIGINT and
// SIGTERM, the reboot path (recorded, never run), general-bar parts by start option, a failed window
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/app_testing.h"
#include "app/appmain.h"
#include "app/config/configmgr.h"
#include "app/display.h"
#include "app/modecontrol.h"
#include "app/sysinfo.h"
#include "displays/widgets/generalbar.h"
#include "framework/file/vqfileserver.h"
#include "framework/heap/vqheap.h"
#include "host/runner.h"
#include "hostsim/hostsim_testing.h"
#include "program/myapp.h"
#include "program/program.h"

namespace {

// A command as main asked for it, with what existed at that moment.
struct Command {
    std::string line;
    bool configMgr;
    bool app;
};

// What the running program does at the end of a given frame (the frame's last step).
struct Script {
    static inline int frames = 0;
    static inline int stopAt = 3;
    static inline int sig = SIGTERM;
    static inline int hupAt = -1;
    static inline bool rebootAtStop = false;
    static inline std::vector<int32_t> barOpens; // parts opened before the first frame ended

    static void OnStep(const std::string& step)
    {
        if (step != "FrameStat_Update") {
            return;
        }
        ++frames;
        if (frames == 1) {
            // A screen's own drive, left assigned at the end as the screens leave theirs.
            VqFileServerAssign("a+", VQFS_DEVICE_HOST, "../../data/item", VQFS_MODE_STD);
            // A part that was ever opened has a last command (a close of a closed part leaves
            // none); the credit task may have closed part 10 again in the boot mode.
            for (int32_t part = 0; part < GENERALBAR_PARTS; ++part) {
                const GeneralBarPart* p = GeneralBar_GetPart(part);
                if (p != nullptr && p->lastCommand != 0) {
                    barOpens.push_back(part);
                }
            }
        }
        if (frames == hupAt) {
            raise(SIGHUP);
        }
        if (frames == stopAt) {
            if (rebootAtStop) {
                reboot = 1; // as the daily reboot scheduler does, with the quit flag
                MyApp::OnSignal(0);
            } else {
                // Sent to the process, as a shell's kill does: the program's watcher thread takes
                // it; the frame ends once the quit flag is up.
                kill(getpid(), sig);
                for (int i = 0; i < 3000 && App_GetApp() != nullptr && App_GetApp()->IsQuitRequested() == 0; ++i) {
                    usleep(1000);
                }
            }
        }
    }
};

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) {
            GTEST_SKIP() << "no X display (scripts/test.sh starts one)";
        }
        // No shader cache in the home directory (its thread may also outlive the driver's unload).
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        Script::frames = 0;
        Script::stopAt = 3;
        Script::sig = SIGTERM;
        Script::hupAt = -1;
        Script::rebootAtStop = false;
        Script::barOpens.clear();
        // As main does before any thread starts: no signal handler then interrupts a thread (under
        // the user-mode emulator a thread could come back from one with another's thread-local
        // storage, which broke the sanitizer's allocator once the network threads were running).
        App_CatchSignals();
        Cmd_SetHook([this](const CmdCall& call) {
            std::string line = call.line;
            if (call.kind == CmdCall::ARGV) { // the words as given, no shell between
                for (const std::string& word : call.argv) {
                    line += (line.empty() ? "" : " ") + word;
                }
            }
            m_commands.push_back({line, CConfigMgr::Get() != nullptr, App_GetApp() != nullptr});
            return CmdResult{};
        });
    }
    void TearDown() override
    {
        Cmd_SetHook(nullptr);
        reboot = 0;
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        signal(SIGHUP, SIG_DFL);
    }

    int Run(uint8_t boardModel, std::vector<std::string> args = {})
    {
        HostSim_SetBoardModel(boardModel, "ABCD-EFG01230042");
        args.insert(args.begin(), "wzsatl_corv");
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        wztest::StepRecorder steps(Script::OnStep);
        testing::internal::CaptureStderr();
        const int rc = App_Main(int(args.size()), argv.data());
        m_stderr = testing::internal::GetCapturedStderr();
        return rc;
    }

    std::string ScriptLine(const char* name) const
    {
        return "/bin/sh '" + m_cabinet.Root() + "/home/disk1//etc/arcade/" + name + "'";
    }
    std::string Marker() const { return "touch '" + m_cabinet.Root() + "/tmp/toviboot/test'"; }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> out;
        for (const Command& c : m_commands) {
            out.push_back(c.line);
        }
        return out;
    }

    // The run left nothing of the application behind.
    static void ExpectAllReleased()
    {
        EXPECT_EQ(App_GetApp(), nullptr);
        EXPECT_EQ(CConfigMgr::Get(), nullptr);
        EXPECT_EQ(SysInfo_Get(), nullptr);
        EXPECT_EQ(ModeControl_Get(), nullptr);
        EXPECT_EQ(App_GetTaskSystem(), nullptr);
        EXPECT_EQ(App_GetMainHeap(), nullptr);
        EXPECT_EQ(VqHeapGetCurrent(), nullptr);
        EXPECT_EQ(VqFileServerGet(), nullptr);
    }

    wztest::SimCabinet m_cabinet;
    std::vector<Command> m_commands;
    std::string m_stderr;
};

TEST_F(ProgramRun, ATerminalRunsTheClientScriptsAroundTheRunAndLeavesTheMarker)
{
    const uint32_t spinnerBefore = App_GetSpinnerCount();
    umask(0);
    EXPECT_EQ(Run(2), 0);
    EXPECT_EQ(umask(022), 022u) << "the program sets its own file-creation mask";
    EXPECT_EQ(Lines(), (std::vector<std::string>{ScriptLine("client_init"), ScriptLine("client_exit"), Marker()}));
    // The init script runs before the configuration manager exists, the exit script after it is gone.
    for (const Command& c : m_commands) {
        EXPECT_FALSE(c.configMgr) << c.line;
        EXPECT_FALSE(c.app) << c.line;
    }
    EXPECT_EQ(Script::frames, 3);
    EXPECT_EQ(Display_GetMode(), DISPLAY_MODE_CLIENT);
    EXPECT_EQ(App_GetSpinnerCount() - spinnerBefore, 8u);
    EXPECT_EQ(Script::barOpens, (std::vector<int32_t>{7, 8, 9, 10}));
    EXPECT_NE(m_stderr.find("Client Server Start"), std::string::npos);
    EXPECT_NE(m_stderr.find("MyApp::Initialize()"), std::string::npos);
    EXPECT_NE(m_stderr.find("MyApp::Finalize() End"), std::string::npos);
    // Every drive, the screens' too, goes before the main heap its entry lives in.
    EXPECT_EQ(m_stderr.find("Illegal free call"), std::string::npos) << m_stderr;
    EXPECT_EQ(HostSim_ResetRequests(), 0);
    ExpectAllReleased();
}

TEST_F(ProgramRun, TheLiveCabinetRunsTheServerScriptsAndTestStartKeepsTheBarClosed)
{
    EXPECT_EQ(Run(1, {"-t"}), 0);
    // The LIVE also starts the platform's delivery processes while it runs, and ends them by name.
    const std::string deliverStart = "/bin/sh " + m_cabinet.Root() + "/home/disk1//etc/arcade/deliver_start";
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{ScriptLine("server_init"), deliverStart, "/usr/bin/pkill -9 deliver_start",
                                        "/usr/bin/pkill -9 tamblet", ScriptLine("server_exit"), Marker()}));
    EXPECT_EQ(Display_GetMode(), DISPLAY_MODE_LIVE);
    EXPECT_TRUE(Script::barOpens.empty()) << "no bar at a test-mode start";
    EXPECT_EQ(m_stderr.find("Client Server Start"), std::string::npos);
    ExpectAllReleased();
}

// One run per signal: every test runs the program once, in a process of its own, as the cabinet
// does (the software GL driver does not start a second time in one process once it has rendered).
class ProgramSignal : public ProgramRun, public ::testing::WithParamInterface<int> {};

TEST_P(ProgramSignal, EndsTheRunInOrderAfterItsFrame)
{
    Script::sig = GetParam();
    Script::stopAt = 4;
    Script::hupAt = 2; // ignored
    EXPECT_EQ(Run(2), 0);
    EXPECT_EQ(Script::frames, 4) << "the frame of the signal is finished, no further one";
    EXPECT_NE(m_stderr.find("MyApp::Finalize() End"), std::string::npos);
    EXPECT_EQ(Lines().back(), Marker());
    ExpectAllReleased();
}

INSTANTIATE_TEST_SUITE_P(SigintAndSigterm, ProgramSignal, ::testing::Values(SIGINT, SIGTERM));

TEST_F(ProgramRun, TheRebootPathSyncsUnmountsAndResetsAfterTheMarker)
{
    Script::rebootAtStop = true;
    EXPECT_EQ(Run(2), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{ScriptLine("client_init"), ScriptLine("client_exit"), Marker(),
                                                 "/bin/sync ; /bin/umount '" + m_cabinet.Root() + "/dev/hdb5'"}));
    EXPECT_EQ(HostSim_ResetRequests(), 1);
}

TEST_F(ProgramRun, NoDisplayEndsWithAnErrorAfterTheExitScriptAndNoMarker)
{
    const std::string saved = std::getenv("DISPLAY");
    setenv("DISPLAY", ":4999", 1);
    const int rc = Run(2);
    setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(Script::frames, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{ScriptLine("client_init"), ScriptLine("client_exit")}));
    EXPECT_NE(m_stderr.find("no window could be made"), std::string::npos);
    EXPECT_EQ(m_stderr.find("MyApp::Initialize()"), std::string::npos);
    ExpectAllReleased();
}

} // namespace
