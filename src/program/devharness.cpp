// devharness.cpp -- the development build's harness around the cabinet's start-up: the simulated
// cabinet and its store on 127.0.0.1, the window's controls, the frame step and the store's frame
// barrier, the scripted players, the frame and picture figures and the picture switches. The
// environment switches it reads are tabled in docs/testing.md. A cabinet build has none of it.
#include "program/devharness.h"

#ifndef WZ_CABINET
#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <malloc.h>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "app/apptrace.h"
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/modecontrol.h"
#include "app/services/credit.h"
#include "devices/touchpanel.h"
#include "framework/app/vqapp.h"
#include "game/game.h"
#include "graphics/hyapp.h"
#include "graphics/hybound.h"
#include "host/frameclock.h"
#include "host/switches.h"
#include "host/sysroot.h"
#include "hostsim/hostsim.h"
#include "hostsim/sim_frames.h"
#include "hostsim/sim_icreader.h"
#include "hostsim/sim_player.h"
#include "hostsim/sim_store.h"
#include "hostsim/sim_touchpanel.h"
#include "hostsim/sim_transd.h"
#include "hostsim/sim_window.h"
#include "hostsim/storeframes.h"
#include "network/client/net_connect_thread.h"
#include "player/playerdata.h"
#include "program/appframe.h"
#include "program/myapp.h"
#include "quiz/panels/answerpanel.h"
#include "render/layers/layerfigures.h"
#include "screens/attract/advertise.h"
#include "screens/card/cardmode.h"
#include "screens/doubles/matching.h"
#include "screens/entry/modeselect.h"
#include "screens/notices/storefight.h"
#include "screens/results/vsresult.h"
#include "system/downloadsub.h"
#include "system/netsettings.h"

// Last: its macros (None, Status, Bool) would meet the names above.
#include <X11/Xlib.h>

namespace {

static_assert(kFrameClockStepMax == 4, "WZ_FRAME_STEP's words name the steps 1 to 4");
constexpr int64_t kPlaceMax = 32767; // a window's place on the screen, either way
constexpr int64_t kFiguresMax = 100000;

// The harness's switches, each read once through the one parser (host/switches.h); a value a
// switch does not take is said on the error output with what is done instead, as unset.
const SwitchForm kSwitches[HARNESS_SWITCHES] = {
    {"WZ_MASTER_PORT", 0, {{nullptr, 1, 65535}}, "the network table's port"},
    {"WZ_CARD", 0, {{nullptr}}, "the card dev"},
    {"WZ_WINDOW_PLACE",
     ',',
     {{nullptr, -kPlaceMax, kPlaceMax}, {nullptr, -kPlaceMax, kPlaceMax}},
     "where the X server puts the window"},
    {"WZ_BOARD_MODEL", 0, {{nullptr, 0, 255}}, "the board record as the system root keeps it"},
    {"WZ_FRAME_STEP",
     0,
     {{"fixed|fixed:1|fixed:2|fixed:3|fixed:4|unpaced:1|unpaced:2|unpaced:3|unpaced:4"}},
     "the frames' own lengths"},
    {"WZ_FRAME_BARRIER_PORT", 0, {{nullptr, 1, 65535}}, "the frames run alone"},
    {"WZ_FRAME_AHEAD", 0, {{"0|1"}}, "each go waits for every cabinet's frame"},
    {"WZ_SCRIPTED_PLAYER", 0, {{nullptr, 0, INT64_MAX}}, "a person plays"},
    {"WZ_SCRIPTED_MODE", 0, {{"national|doubles|storefight|event"}}, "national"},
    {"WZ_SCRIPTED_CARD", 0, {{"0|1"}}, "a guest"},
    {"WZ_SCRIPTED_NO_CHALLENGE", 0, {{"0|1"}}, "the challenge answered yes"},
    {"WZ_SCRIPTED_HANDICAP", ',', {{"null|1|2|3|none"}, {"yes|no|none"}}, "none of the handicap page touched"},
    {"WZ_SCRIPTED_PACT", ':', {{nullptr, 1, 8}, {nullptr}}, "each decides alone"},
    {"WZ_FRAME_PHASES", 0, {{nullptr, 1, kFiguresMax}}, "not measured"},
    {"WZ_LAYER_PHASES", 0, {{nullptr, 1, kFiguresMax}}, "not measured"},
    {"WZ_PICTURE_KEEP", 0, {{"0|check"}}, "a picture the same as the window's not drawn again"},
    {"WZ_LOCAL_ADDRESS", 0, {{nullptr}}, "the links come from the address the system picks"},
};

bool Read(HarnessSwitch which, SwitchValue* v) { return Switch_Read(kSwitches[which], v); }

// A port the switch gives, or 0.
int PortFromEnv(HarnessSwitch which)
{
    SwitchValue v;
    return Read(which, &v) ? int(v.number[0]) : 0;
}

// The store around the simulated cabinet, all of it on 127.0.0.1: the IP SEARCH responder names
// the store master's address, the operator's service answers the login and the centre file. The
// cabinet's own addresses (its lease on 192.168.41.0/24, the store router) are table data. The
// responder, the service and the LIVE cabinet's transfer daemon (serving this cabinet's own share
// folder: the store's one cabinet is its own LIVE) take free ports; the store master
// (wzfakemaster, started by the run command) listens where WZ_MASTER_PORT says.
struct DevStore {
    DevStore()
    {
        NetEndpoints e = NetMgr_GetEndpoints();
        search = std::make_unique<CSimIpSearchResponder>("127.0.0.1", 0);
        service = std::make_unique<CSimService>(std::string("host=127.0.0.1\nname=") + kSimShopName +
                                                    "\nregion0=13\nplace_id=0001\n",
                                                "center=127.0.0.1\ndeliver=127.0.0.1\n", 0);
        transd = std::make_unique<CSimTransd>(SysRoot_Path("/home/disk1/share"));
        TransferTask_SetPort(transd->Port());
        e.searchPort = search->Port();
        e.servicePort = e.webPort = service->Port();
        if (const int master = PortFromEnv(HARNESS_MASTER_PORT)) {
            e.masterPort = master;
        }
        NetMgr_SetEndpoints(&e);
        HostSim_DhcpSetLease({inet_addr("192.168.41.20"), inet_addr("255.255.255.0"), inet_addr("192.168.41.1"),
                              inet_addr("192.168.41.1"), 0},
                             true);
        SysRoot_MakeDirs("/etc");
        if (FILE* f = fopen(SysRoot_Path("/etc/hosts").c_str(), "w")) {
            fprintf(f, "127.0.0.1 localhost\n192.168.41.1 %s\n127.0.0.1 %s %s\n", NetMgr_HostName(NETHOST_ROUTER),
                    NetMgr_HostName(NETHOST_SERVICE), NetMgr_HostName(NETHOST_GAMEWEB));
            fclose(f);
        }
    }
    std::unique_ptr<CSimIpSearchResponder> search;
    std::unique_ptr<CSimService> service;
    std::unique_ptr<CSimTransd> transd;
};

// The window's keys and mouse are the cabinet's controls (hostsim/sim_window.h); the mouse goes
// through the operator's calibration as it stands.
void WindowControls()
{
    HostSim_WindowSetCalibration([](float rx, float ry, float* x, float* y) {
        if (const ConfigData* c = CConfigMgr::GetConfigData()) {
            TouchPanel_Calibrate(c->touchCalibration, rx, ry, x, y);
        }
    });
    SwitchValue v;
    if (Read(HARNESS_CARD, &v) && !HostSim_WindowSetCard(v.text[0].c_str())) {
        fprintf(stderr, "wzsatl_corv: WZ_CARD=\"%s\" refused (no card of that name); the card key takes %s\n",
                v.text[0].c_str(), HostSim_WindowCard().c_str());
    }
    VqApp_SetEventTap(HostSim_WindowEvent);
    // A store on one machine (scripts/store.sh) places each cabinet's window: WZ_WINDOW_PLACE="x,y".
    if (Read(HARNESS_WINDOW_PLACE, &v)) {
        HostSim_WindowSetPlace(int(v.number[0]), int(v.number[1]));
    }
}

// A store on one machine (scripts/store.sh) gives each cabinet a loopback address of its own, as
// a store's cabinets are hosts of their own: WZ_LOCAL_ADDRESS=127.0.0.N, where its links come from.
void LocalAddress()
{
    SwitchValue v;
    if (Read(HARNESS_LOCAL_ADDRESS, &v) && !NetConnect_SetLocalAddress(v.text[0].c_str())) {
        fprintf(stderr, "wzsatl_corv: WZ_LOCAL_ADDRESS=\"%s\" refused (no address of 127.0.0.0/8); %s\n",
                v.text[0].c_str(), DevHarness_Switch(HARNESS_LOCAL_ADDRESS).instead);
    }
}

// The cabinet's board: WZ_BOARD_MODEL=1 makes it the store's server (LIVE), any other number a
// player terminal; unset, the board record stays as the system root keeps it. True for a LIVE.
bool BoardModel()
{
    SwitchValue v;
    if (!Read(HARNESS_BOARD_MODEL, &v)) {
        return false;
    }
    HostSim_SetBoardModel(uint8_t(v.number[0]));
    return v.number[0] == 1;
}

bool g_scriptedPlayer = false;
CHostSimFrameFigures g_frames;
// The store's frame barrier, when the cabinet steps at it (WZ_FRAME_BARRIER_PORT).
CStoreFrameStep g_frameStep;
// A go's longest wait: past the barrier's wait for the store's cabinets to boot (its first go).
constexpr int32_t kFrameGoWaitMs = 180000;
constexpr uint64_t kLongFrameUs = 250000; // a game's frames this long or longer are logged
int64_t g_undrawnFrames = 0;              // run whole at the barrier's word, drawing nothing

// The machine's clock, for the frame figures and the long-frame log line only: nothing the game
// shows, keeps or decides by reads it.
uint64_t ClockUs(clockid_t clock)
{
    struct timespec t = {};
    clock_gettime(clock, &t);
    return uint64_t(t.tv_sec) * 1000000u + uint64_t(t.tv_nsec) / 1000u;
}

// WZ_FRAME_PHASES=N: every N frames the program prints where its frames' time went, each phase's
// wall and main-thread CPU time a frame in milliseconds. The frame's named steps (AppTrace) mark
// the phases: from "jbRandom" the update, from "DrawLayer_RenderAll" the draw lists, from
// "FrameStat_Update" the platform's update and draw, then the frame start, the buffer swap, the
// touch panel, the frame timer's pacing and the I/O read; the frame watcher's step at the store's
// frame barrier and the rest of it are timed apart.
struct FramePhases {
    enum Phase { kWatcher, kBarrier, kUpdate, kRender, kHyDraw, kFrameStart, kSwap, kTouch, kPace, kIo, kCount };
    static constexpr const char* kNames[kCount] = {"watcher",     "barrier", "update", "draw lists", "update+draw",
                                                   "frame start", "swap",    "touch",  "pacing",     "io read"};
    struct Mark {
        const char* step;
        Phase phase;
    };
    static constexpr Mark kMarks[] = {
        {"jbRandom", kUpdate},         {"DrawLayer_RenderAll", kRender}, {"App_RunTaskLatePhase", kUpdate},
        {"FrameStat_Update", kHyDraw}, {"HyFrameStart", kFrameStart},    {"glXSwapBuffers", kSwap},
        {"TouchPanel_Poll", kTouch},   {"FrameTimer_Update", kPace},     {"VqPlatformUpdate", kIo}};
    int32_t every = 0;
    int32_t frames = 0;
    Phase phase = kWatcher;
    uint64_t wallAt = 0, cpuAt = 0;
    uint64_t wall[kCount] = {}, cpu[kCount] = {};
};
FramePhases g_phases;

void PhaseTo(FramePhases::Phase next)
{
    FramePhases& p = g_phases;
    const uint64_t wall = ClockUs(CLOCK_MONOTONIC), cpu = ClockUs(CLOCK_THREAD_CPUTIME_ID);
    if (p.wallAt != 0) {
        p.wall[p.phase] += wall - p.wallAt;
        p.cpu[p.phase] += cpu - p.cpuAt;
    }
    p.phase = next;
    p.wallAt = wall;
    p.cpuAt = cpu;
}

// WZ_LAYER_PHASES=N: every N frames where the picture's drawing went, per draw layer and pass
// (render/layers/layerfigures.h), the GL work finished at every mark: a measuring mode, whose
// frames run slower than they would. The frame's own steps outside the layers are marked here.
struct LayerMark {
    const char* step;
    LayerFigureFrameRow row;
};
constexpr LayerMark kLayerMarks[] = {{"glClear", LAYERFRAME_CLEAR},
                                     {"ErrorMgr_Update", LAYERFRAME_UPDATE},
                                     {"glXSwapBuffers", LAYERFRAME_SWAP},
                                     {"TouchPanel_Poll", LAYERFRAME_UPDATE}};

void PhaseStep(const char* step)
{
    if (LayerFigures_Every() > 0) {
        for (const LayerMark& m : kLayerMarks) {
            if (strcmp(step, m.step) == 0) {
                LayerFigures_Frame(m.row);
            }
        }
    }
    if (g_phases.every <= 0) {
        return;
    }
    for (const FramePhases::Mark& m : FramePhases::kMarks) {
        if (strcmp(step, m.step) == 0) {
            PhaseTo(m.phase);
            return;
        }
    }
}

// A frame starts (the watcher's own start): every N frames the figures so far, then afresh.
void PhasesFrame()
{
    FramePhases& p = g_phases;
    PhaseTo(FramePhases::kWatcher);
    if (++p.frames <= p.every) {
        return;
    }
    std::string line = "wzsatl_corv: frame phases over " + std::to_string(p.every) + " frames (wall/cpu ms a frame):";
    uint64_t wall = 0, cpu = 0;
    for (int k = 0; k < FramePhases::kCount; ++k) {
        char part[96];
        snprintf(part, sizeof part, " %s %.1f/%.1f", FramePhases::kNames[k], double(p.wall[k]) / 1000.0 / p.every,
                 double(p.cpu[k]) / 1000.0 / p.every);
        line += part;
        wall += p.wall[k];
        cpu += p.cpu[k];
        p.wall[k] = p.cpu[k] = 0;
    }
    char total[64];
    snprintf(total, sizeof total, "; all %.1f/%.1f", double(wall) / 1000.0 / p.every, double(cpu) / 1000.0 / p.every);
    fprintf(stderr, "%s%s\n", line.c_str(), total);
    p.frames = 1;
}

// Where the cabinet's memory went, printed when the program ends: the process's peak and present
// resident size, of that the main heap's touched pages (ours, the game's own blocks) and malloc's
// blocks in use (the driver's and the libraries' mostly: textures, the shader compiler, buffers).
std::string MemoryLine()
{
    long peakKiB = 0, rssKiB = 0;
    if (FILE* f = fopen("/proc/self/status", "r")) {
        char line[256];
        while (fgets(line, sizeof line, f) != nullptr) {
            sscanf(line, "VmHWM: %ld", &peakKiB);
            sscanf(line, "VmRSS: %ld", &rssKiB);
        }
        fclose(f);
    }
    const long page = sysconf(_SC_PAGESIZE);
    const uintptr_t from = reinterpret_cast<uintptr_t>(App_GetMainHeapArea()) & ~uintptr_t(page - 1);
    const size_t length = (reinterpret_cast<uintptr_t>(App_GetMainHeapArea()) + APP_MAIN_HEAP_SIZE - from);
    std::vector<unsigned char> resident((length + size_t(page) - 1) / size_t(page));
    size_t heapPages = 0;
    if (mincore(reinterpret_cast<void*>(from), length, resident.data()) == 0) {
        for (unsigned char r : resident) {
            heapPages += r & 1u;
        }
    }
    const struct mallinfo2 m = mallinfo2();
    char text[256];
    snprintf(text, sizeof text,
             "memory: peak %.1f MiB resident, now %.1f MiB: the main heap's area %.1f MiB of it, malloc's blocks "
             "%.1f MiB in use (%.1f MiB mapped apart)",
             double(peakKiB) / 1024.0, double(rssKiB) / 1024.0, double(heapPages) * double(page) / 1048576.0,
             double(m.uordblks + m.hblkhd) / 1048576.0, double(m.hblkhd) / 1048576.0);
    return text;
}

// A count of frames 1-100000 the switch gives, or 0.
int32_t FramesFromEnv(HarnessSwitch which)
{
    SwitchValue v;
    return Read(which, &v) ? int32_t(v.number[0]) : 0;
}

void PhasesFromEnvironment()
{
    g_phases.every = FramesFromEnv(HARNESS_FRAME_PHASES);
    LayerFigures_Start(FramesFromEnv(HARNESS_LAYER_PHASES));
    if (g_phases.every > 0 || LayerFigures_Every() > 0) {
        AppTrace_Set(PhaseStep);
    }
}

// WZ_SCRIPTED_PACT=<n>:<dir>: the store's n scripted players decide their mode together. Each one
// that has chosen its mode at its mode select leaves a mark in dir (its visit's number and its
// process), and decides once n marks of that visit are there (read every half second of frames).
struct ScriptedPact {
    int players = 0;
    std::string dir;
    int32_t visit = 0; // mode selects come to so far
    bool marked = false;
    int32_t frames = 0;
    bool together = true;
};
ScriptedPact g_pact;

void PactFromEnvironment()
{
    SwitchValue v;
    if (Read(HARNESS_SCRIPTED_PACT, &v)) {
        g_pact.players = int(v.number[0]);
        g_pact.dir = v.text[1];
    }
}

bool PactTogether(bool modeSelect, bool chosen)
{
    ScriptedPact& p = g_pact;
    if (p.players == 0) {
        return true;
    }
    if (!modeSelect) {
        p.marked = false;
        return true;
    }
    if (!chosen && !p.marked) {
        return false;
    }
    const std::string prefix = "visit" + std::to_string(p.visit + (p.marked ? 0 : 1)) + ".";
    if (!p.marked) {
        ++p.visit;
        p.marked = true;
        p.together = false;
        p.frames = 0;
        const std::string mark = p.dir + "/" + prefix + std::to_string(getpid());
        if (FILE* f = fopen(mark.c_str(), "w")) {
            fclose(f);
        }
    }
    if (!p.together && p.frames++ % 30 == 0) {
        int marks = 0;
        if (DIR* d = opendir(p.dir.c_str())) {
            while (const dirent* e = readdir(d)) {
                marks += strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0 ? 1 : 0;
            }
            closedir(d);
        }
        p.together = marks >= p.players;
    }
    return p.together;
}

// WZ_SCRIPTED_PLAYER=<seed>: the cabinet plays by itself (hostsim/sim_player.h); WZ_SCRIPTED_MODE
// "national" (unset: the same), "doubles", "storefight" or "event": the mode it chooses;
// WZ_SCRIPTED_CARD=1: it plays with the card the card key inserts (WZ_CARD), not as a guest;
// WZ_SCRIPTED_NO_CHALLENGE=1: it answers the special challenge's question no;
// WZ_SCRIPTED_HANDICAP=<choice>,<answer>: at the store fight's handicap page it asks for the
// handicap of its button ("null", "1"-"3"; "none" touches none) and answers a request "yes" or
// "no" ("none": the count-down answers).
void ScriptedHandicap()
{
    // The choice's words are the buttons 0-3 and then none; the answer's yes, no, none.
    SwitchValue v;
    if (Read(HARNESS_SCRIPTED_HANDICAP, &v)) {
        HostSim_PlayerSetHandicap(v.number[0] < 4 ? int32_t(v.number[0]) : -1, v.number[1] < 2, v.number[1] == 0);
    }
}

void ScriptedPlayer()
{
    SwitchValue seed, v;
    if (!Read(HARNESS_SCRIPTED_PLAYER, &seed)) {
        return;
    }
    HostSimPlayerMode mode = HOSTSIM_PLAYER_NATIONAL;
    if (Read(HARNESS_SCRIPTED_MODE, &v)) {
        HostSim_PlayerParseMode(v.text[0].c_str(), &mode);
    }
    const bool card = Read(HARNESS_SCRIPTED_CARD, &v) && v.number[0] == 1;
    const bool noChallenge = Read(HARNESS_SCRIPTED_NO_CHALLENGE, &v) && v.number[0] == 1;
    HostSim_PlayerStart(uint64_t(seed.number[0]), mode, card, noChallenge);
    // The program's own draws too: the same seed plays the same game, whatever the time.
    App_SetRandomSeed(uint64_t(seed.number[0]));
    ScriptedHandicap();
    PactFromEnvironment();
    g_scriptedPlayer = true;
    AnswerPanel_SetScript([](const void* panel, AnswerPanelScriptPick* pick) {
        return HostSim_PlayerAnswerNow(panel, &pick->correct, &pick->draw);
    });
}

// WZ_FRAME_STEP=fixed or fixed:N, N 1-4 (scripts/store.sh --frame-step): the frame clock's step
// (host/frameclock.h), one frame (N frames) a frame, so that every timer counts the cabinet's
// frames: the frame timer's deltas, the network's waits, the sound and movie players' play times
// and the scripted players' delays, a frame of the step a sixtieth of a second; unpaced:N the same
// with no frame waiting for its time (a display test's program, which runs as fast as it draws).
// WZ_FRAME_BARRIER_PORT=P: each frame ends at the store's frame barrier on 127.0.0.1:P
// (hostsim/storeframes.h), so that the store's cabinets step their frames together;
// WZ_FRAME_AHEAD=1: the cabinet may run one frame ahead of the store's slowest.
void FrameStep()
{
    // The step's words: fixed, fixed:1 to fixed:4 (paced), unpaced:1 to unpaced:4.
    SwitchValue v;
    if (Read(HARNESS_FRAME_STEP, &v)) {
        const int32_t word = int32_t(v.number[0]);
        FrameClock_SetStep(word == 0 ? 1 : (word - 1) % kFrameClockStepMax + 1);
        FrameClock_SetUnpaced(word > kFrameClockStepMax);
    }
    if (const int port = PortFromEnv(HARNESS_FRAME_BARRIER_PORT)) {
        const int32_t ahead = Read(HARNESS_FRAME_AHEAD, &v) ? int32_t(v.number[0]) : 0;
        if (!g_frameStep.Connect(port, ahead)) {
            fprintf(stderr,
                    "wzsatl_corv: WZ_FRAME_BARRIER_PORT: no frame barrier on 127.0.0.1:%d; the frames run alone\n",
                    port);
        } else {
            // In lock-step the hours pass with the frames too (the closing time, the day's change),
            // and the barrier's watcher may set the calendar.
            FrameClock_SetCalendar(true);
        }
    }
}

// At the start of every frame the cabinet steps at the store's frame barrier (when it does), the
// frame figures take its time (printed when the program ends,
// hostsim/sim_frames.h) and the simulated card reader answers what the card manager sent in
// the frame before, so that its reply is there at the manager's next poll: the link's reply
// time-out counts polls, and a reader thread that a loaded machine leaves waiting would let
// commands time out that a real reader answers within milliseconds.
void FrameWatcher()
{
    LayerFigures_EndFrame("wzsatl_corv");
    if (g_phases.every > 0) {
        PhasesFrame();
        PhaseTo(FramePhases::kBarrier);
    }
    // The frame before's picture is on the window before the frame ends at the barrier: a watcher
    // that reads the window while the cabinet waits for its go reads that frame's picture.
    if (Display* display = g_frameStep.InStep() ? HyGetDisplay() : nullptr) {
        XSync(display, False);
    }
    if (g_frameStep.InStep() && !g_frameStep.Step(kFrameGoWaitMs)) {
        DebugLog("the store's frame barrier gave no go in %d s: the frames run alone from here", kFrameGoWaitMs / 1000);
        fprintf(stderr, "wzsatl_corv: the store's frame barrier gave no go in %d s: the frames run alone from here\n",
                kFrameGoWaitMs / 1000);
    }
    // A watcher that looks only at a later frame lets this one go undrawn.
    App_SetFrameDrawn(g_frameStep.Drawn());
    g_undrawnFrames += g_frameStep.Drawn() ? 0 : 1;
    if (g_phases.every > 0) {
        PhaseTo(FramePhases::kWatcher);
    }
    FrameClock_Frame(); // the step's frames pass for every timer (nothing without a step)
    // A calendar the barrier's go set holds from the frame it starts.
    if (int64_t calendar = 0; g_frameStep.TakeCalendar(&calendar)) {
        FrameClock_SetCalendarAt(calendar);
    }
    // A game's long frame shows in the log beside what the game did then.
    if (g_frames.Frame(ClockUs(CLOCK_MONOTONIC), ClockUs(CLOCK_PROCESS_CPUTIME_ID),
                       ModeControl_GetMode() == MODE_GAME) &&
        g_frames.Game().longestUs >= kLongFrameUs) {
        DebugLog("frame %llu took %.1f ms, a game's longest so far",
                 static_cast<unsigned long long>(g_frames.Game().longestAt),
                 double(g_frames.Game().longestUs) / 1000.0);
    }
    SimIcReader_Pump(0);
    HostSim_WindowFrame(); // a tap's next report, and the held finger's for the driver's frame
    if (g_scriptedPlayer) {
        const bool attract = ModeControl_GetMode() == MODE_ATTRACT;
        // The trainings while the match is sought, and the doubles matching, whose search view holds
        // the COM button where the decide touches, and which takes its proposals and the pair's
        // profile by itself when its time runs out.
        const int32_t sequence = ModeControl_GetMode() == MODE_GAME ? Game_GetSequence() : -1;
        // And the four-player qualifying's result, which goes on by itself: a decide skips it, and a
        // player's skip (a press drawn by the delays) would cut its board short on one cabinet.
        const bool qualifyingResult =
            sequence >= 0 && Game_GetGameType() != GAMETYPE_DOUBLES && Vs4PYosenResult_IsEnd() == 0;
        const bool waiting = sequence == GAMESEQ_TRAINING || sequence == GAMESEQ_DOUBLESSTART ||
                             sequence == GAMESEQ_DOUBLESTRAINING || qualifyingResult;
        const bool modeSelect = ModeSelect_IsButtonsUp() != 0;
        const CCardMode* cardMode = ModeControl_GetMode() == MODE_GAME ? CardMode_Get() : nullptr;
        // The pair profile's choice (the matching's state 14, undecided), and the own card leading
        // the pair (first of the pair's records).
        const CDoublesMatching* matching = ModeControl_GetMode() == MODE_GAME ? DoublesMatching_Get() : nullptr;
        const CPlayerData* own = matching != nullptr ? Game_GetMyPlayerData() : nullptr;
        const int32_t handicap = ModeControl_GetMode() == MODE_GAME ? StoreFightMenu_GetHandicapTurn() : 0;
        HostSim_PlayerFrame({attract, attract && Advertise_IsInterruptible() != 0, Credit_IsEnough(0, 0) == 2, waiting,
                             modeSelect, PactTogether(modeSelect, HostSim_PlayerChoseMode()), cardMode != nullptr,
                             cardMode != nullptr && cardMode->State() == CM_USECARDDECIDE1 && cardMode->m_bDecided == 0,
                             matching != nullptr && matching->m_Phase.Phase() == 14 && matching->m_iDecided == 0,
                             own != nullptr && own->m_iPairPosition == 0, ModeSelect_IsChallengeAsked() != 0,
                             handicap != STOREFIGHT_TURN_NONE, handicap == STOREFIGHT_TURN_CHOICE,
                             handicap == STOREFIGHT_TURN_ANSWER});
    }
}

// The software rasteriser's threads (Mesa's llvmpipe), unless the environment names them: its own
// default is a thread a core in every cabinet, so that a store of four on one machine runs sixty
// threads that mostly wake to wait. A cabinet takes a quarter of the machine's cores, one of them
// its own main thread, and at most two rasterising beside it (0: the main thread rasterises).
// WZ_PICTURE_KEEP=0 draws every picture; =check draws a kept one all the same and says when it
// differs from the one shown (a display test's mode). By default a picture the same as the last
// is not drawn again: the software rasteriser's cost of a screen at rest.
void PictureKeep()
{
    SwitchValue v;
    const bool set = Read(HARNESS_PICTURE_KEEP, &v);
    App_SetPictureKeep(!set ? APP_PICTURE_KEEP : v.number[0] == 0 ? APP_PICTURE_ALWAYS : APP_PICTURE_CHECK);
}

std::string PicturesLine()
{
    const AppPictureCounts c = App_GetPictureCounts();
    std::string line = "pictures: " + std::to_string(c.drawn) + " drawn, " + std::to_string(c.kept) + " kept unchanged";
    if (c.checked > 0) {
        line += "; checked " + std::to_string(c.checked) + ", of them differed " + std::to_string(c.differed);
    }
    // The draws bounded to where their picture shows (graphics/hybound.h), and in the check
    // mode the pixels the rest of their areas changed.
    const HyBoundCounts b = HyBound_GetCounts();
    if (b.bounded > 0) {
        line += "; " + std::to_string(b.bounded) + " draws bounded";
    }
    if (b.checked > 0) {
        line += ", checked " + std::to_string(b.checked) + ", pixels outside their bounds " + std::to_string(b.lost);
    }
    return line;
}

void RasteriserThreads()
{
    if (getenv("LP_NUM_THREADS") != nullptr) {
        return;
    }
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    const long threads = std::clamp(cores / 4 - 1, 0L, 2L);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
}

// The run's store around the cabinet, and whether the cabinet is the store's server. Ended by
// DevHarness_End only, as the run's own objects were: a program that exits early leaves it be.
DevStore* g_store = nullptr;
bool g_live = false;

} // namespace

const SwitchForm& DevHarness_Switch(HarnessSwitch which) { return kSwitches[which]; }

void DevHarness_BeforeDriver() { RasteriserThreads(); }

void DevHarness_Start()
{
    // A development build has no cabinet: it runs on the simulated one under its system root.
    HostSim_Install();
    // The card reader on its pty at /dev/tts/0, answering in step with the frames (FrameWatcher);
    // the store's server has none.
    g_live = BoardModel();
    if (!g_live) {
        SimIcReader_Start(false);
    }
    // The simulated touch panel answers on its line from a thread of its own for the whole run.
    HostSim_TouchPanelAttach();
    HostSim_TouchPanelStartThread();
    LocalAddress();
    g_store = new DevStore;
    WindowControls();
    FrameStep(); // before the player: its delays count the step's frames
    ScriptedPlayer();
    PhasesFromEnvironment();
    PictureKeep();
    App_SetFrameWatcher(FrameWatcher);
}

void DevHarness_End()
{
    fprintf(stderr, "wzsatl_corv: %s\n", g_frames.Line().c_str());
    if (g_undrawnFrames > 0) {
        fprintf(stderr, "wzsatl_corv: %lld frames undrawn (the frame barrier's watcher looked at later ones)\n",
                static_cast<long long>(g_undrawnFrames));
    }
    fprintf(stderr, "wzsatl_corv: %s\n", MemoryLine().c_str());
    fprintf(stderr, "wzsatl_corv: %s\n", PicturesLine().c_str());
    // The run command (scripts/cabinet.sh) stands in for the cabinet's start-up: TEST asked for the
    // test mode, which a start with "-t" gives.
    if (ModeControl_IsTestQuit() != 0) {
        if (FILE* mark = fopen(SysRoot_Path("/tmp/wzsatl_corv.test").c_str(), "w")) {
            fclose(mark);
        }
        fprintf(stderr, "wzsatl_corv: TEST ended the program (its test mode is started with -t)\n");
    }
    HostSim_TouchPanelDetach();
    if (!g_live) {
        SimIcReader_Stop();
    }
    delete g_store;
    g_store = nullptr;
}
#endif
