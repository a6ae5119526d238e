// store_down_display_test.cpp -- a store's faults: the network-down rule (StoreDownRoad), a relay that
// drops and delays records, and a cabinet killed in round two
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/config/configrecords.h"
#include "program/programrun_testing.h"
#include "program/roads/storekit_testing.h"
#include "program/windowtext_testing.h"
#include "testing/proctree.h"
#include "testing/testing.h"

namespace storekit {
namespace {

// ---- a match while the relay drops and delays records

// What a cabinet's log tells of a down road, in its order: each report of the party that a
// member dropped ("DROP m", member m) and each network-down request the cabinet raised (its reason).
std::vector<std::string> DownRoad(const std::string& log)
{
    static const std::string kDrop = "Session Party Report. -- MEMBER DROP ";
    static const std::string kDown = "Network Down Request!! : ";
    std::vector<std::string> road;
    for (size_t at = 0;;) {
        const size_t drop = log.find(kDrop, at);
        const size_t down = log.find(kDown, at);
        if (drop == std::string::npos && down == std::string::npos) {
            return road;
        }
        const bool isDrop = drop < down;
        const size_t from = isDrop ? drop + kDrop.size() : down + kDown.size();
        const size_t end = log.find_first_of(" \n", from);
        const std::string word = log.substr(from, end == std::string::npos ? std::string::npos : end - from);
        road.push_back(isDrop ? "DROP " + word : word);
        at = from;
    }
}

// The down road of a party whose relay loses records, as each cabinet's log tells it (DownRoad,
// by cabinet). A cabinet that misses a record goes down itself when its wait for it runs out: its
// own record's echo ("PTSSNREF") or a wait of the match's sequence on the others' (the versus
// screens', the quiz's); it plays the rest alone with CPUs, and that is its last request. The
// party reports each such drop to every member still in it ("DROP m"), which plays on with a CPU
// in that seat; it raises a "PTSSNDROP" for a drop it is told of, but the network-down manager
// handles one down at a time and drops a request raised meanwhile unlogged, so two members lost
// together may leave one request. So no other reason (no join time-out, no refused send), no
// "PTSSNDROP" without a report before it, a cabinet that stayed in the party to the end was told
// of every lost one, and a lost one was told of no more than the others lost. What breaks the
// road ("" when none).
std::string DownRoadFaults(const std::vector<std::vector<std::string>>& roads)
{
    static const std::vector<std::string> kOwnDowns = {"PTSSNREF",   "TRAINING", "LEAGUE",         "TOURNAMENT",
                                                       "VSTUTORIAL", "VSINTRO",  "VSRESULT",       "VSEND",
                                                       "QUIZID",     "QUIZ",     "QUIZ_SEQTIMEOUT"};
    auto isReport = [](const std::string& e) { return e.rfind("DROP ", 0) == 0; };
    // The own down: the index of the last request, when it is not a "PTSSNDROP"; npos else.
    auto own = [&](const std::vector<std::string>& road) {
        for (size_t n = road.size(); n-- > 0;) {
            if (!isReport(road[n])) {
                return road[n] != "PTSSNDROP" ? n : std::string::npos;
            }
        }
        return std::string::npos;
    };
    const size_t lost =
        size_t(std::count_if(roads.begin(), roads.end(), [&](const auto& r) { return own(r) != std::string::npos; }));
    std::string faults;
    for (size_t k = 0; k < roads.size(); ++k) {
        const std::vector<std::string>& road = roads[k];
        const std::string cabinet = "cabinet " + std::to_string(k + 1) + ": ";
        const size_t down = own(road);
        std::vector<std::string> told; // the members reported dropped (before the own down)
        size_t reports = 0;            // the reports so far, each one request at most
        for (size_t n = 0; n < road.size() && n <= down; ++n) {
            const std::string& e = road[n];
            if (isReport(e)) {
                ++reports;
                if (std::find(told.begin(), told.end(), e) == told.end()) {
                    told.push_back(e);
                }
            } else if (e == "PTSSNDROP") {
                if (reports == 0) {
                    faults += cabinet + "down for a drop no one reported\n";
                }
                reports = reports > 0 ? reports - 1 : 0;
            } else if (n != down) {
                faults += cabinet + "a request after its own down\n";
            } else if (std::find(kOwnDowns.begin(), kOwnDowns.end(), e) == kOwnDowns.end()) {
                faults += cabinet + "down for " + e + "\n";
            }
        }
        if (down == std::string::npos && told.size() != lost) {
            faults += cabinet + "in the party to the end, told of " + std::to_string(told.size()) + " drops of " +
                      std::to_string(lost) + "\n";
        }
        if (down != std::string::npos && told.size() > lost - 1) {
            faults += cabinet + "told of more drops than the others lost\n";
        }
    }
    return faults;
}

// The rule on party logs written as the cabinets write them: each road's events become the log
// lines of a report ("DROP m") or a request. The roads of the lock-step run that passed, and the
// free run before (cabinet 1 told of all three drops, its request for the second dropped while it
// handled the first) pass; a report missing, or a request without one, breaks the road.
TEST(StoreDownRoad, TheRuleCountsThePartysReportsNotTheRequestsTheDownManagerTook)
{
    auto logOf = [](const std::vector<std::string>& events) {
        std::string log = "<01/01 12:00:30.400> !!!!!!!    GameStart   !!!!!!!!\n";
        for (const std::string& e : events) {
            if (e.rfind("DROP ", 0) == 0) {
                log += "<01/01 12:04:53.563> Session Party Report. -- MEMBER DROP " + e.substr(5) + " --\n";
                log += "<01/01 12:04:53.563> IsNecessaryMember Four -- " + e.substr(5) + " -1 -1\n";
            } else {
                log += "<01/01 12:04:53.563> #### [2027/01/01-12/04/53] Network Down Request!! : " + e + " #### \n";
            }
        }
        return log;
    };
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> events; // by cabinet
        std::string faults;
    };
    const Case cases[] = {
        {"three lost one after the other, the last one alone told of the third",
         {{"PTSSNREF"},
          {"DROP 0", "PTSSNDROP", "DROP 1", "PTSSNDROP", "DROP 2", "PTSSNDROP"},
          {"DROP 0", "PTSSNDROP", "DROP 1", "PTSSNDROP", "PTSSNREF", "DROP 3"},
          {"DROP 0", "PTSSNDROP", "PTSSNREF"}},
         ""},
        {"two lost together: one request for both",
         {{"DROP 1", "PTSSNDROP", "DROP 2", "DROP 3", "PTSSNDROP"},
          {"PTSSNREF"},
          {"PTSSNREF"},
          {"DROP 1", "PTSSNDROP", "DROP 2", "PTSSNREF"}},
         ""},
        {"the stayed one not told of the third",
         {{"DROP 1", "PTSSNDROP", "DROP 3", "PTSSNDROP"}, {"PTSSNREF"}, {"PTSSNREF"}, {"DROP 1", "PTSSNREF"}},
         "cabinet 1: in the party to the end, told of 2 drops of 3\n"},
        {"a drop request no report came before, a join time-out, a request after the own down",
         {{"PTSSNDROP", "DROP 1"}, {"PARTYJOIN"}, {"DROP 0", "PTSSNREF", "PTSSNDROP"}, {"DROP 1"}},
         "cabinet 1: down for a drop no one reported\ncabinet 2: down for PARTYJOIN\n"
         "cabinet 3: a request after its own down\n"},
        {"a lost one told of more drops than the others lost",
         {{"DROP 1", "PTSSNDROP", "DROP 3", "PTSSNREF"}, {"PTSSNREF"}, {"DROP 0", "DROP 1"}, {"DROP 0", "DROP 1"}},
         "cabinet 1: told of more drops than the others lost\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> roads;
        for (const std::vector<std::string>& events : c.events) {
            roads.push_back(DownRoad(logOf(events)));
            EXPECT_EQ(roads.back(), events) << c.what;
        }
        EXPECT_EQ(DownRoadFaults(roads), c.faults) << c.what;
    }
}

// The four scripted cabinets' national four-player match while the store's battle relay drops
// about one record in a hundred and holds one in 25 back 0.3 s with those after it (seed 3). Each
// cabinet reaches the match's end. When none went down, the four play logs hold the same players,
// score lines and final ranks; else the cabinets took the down road (DownRoadFaults), each lost
// one played its match to its ranks alone, and those that stayed in the party to the end hold the
// same final ranks.
TEST(Store, FourScriptedCabinetsEndTheirMatchAlikeWhileTheRelayDropsAndDelaysRecords)
{
    if (const std::string skip =
            GatedStoreSkip("a whole match of four cabinets on a faulty relay takes 10 to 16 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    constexpr int kCabinets = 4;
    wztest::TempDir dir;
    Store store(dir.Path());
    std::unique_ptr<StoreScreen> screen = StartScripted(store, kCabinets, {"--relay-faults", "3"});
    ASSERT_TRUE(screen != nullptr) << store.Out();
    ASSERT_TRUE(store.WaitFor(
        kCabinets, 3600, [&] { return store.Master().find("the relay drops 10 and delays 40") != std::string::npos; }))
        << store.Out() << store.Master();
    // The end came 26,049 frames after the quiz.
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(store, *screen, kCabinets, "the match's end on a faulty relay", 78000));

    std::vector<std::vector<std::string>> reasons;
    std::vector<std::vector<std::string>> roads;
    std::vector<LoggedMatch> matches;
    std::string told;
    for (int k = 1; k <= kCabinets; ++k) {
        const std::string log = store.Cabinet(k);
        reasons.push_back(DownReasons(log));
        roads.push_back(DownRoad(log));
        matches.push_back(ReadMatch(PlayLog(dir.Path(), k)));
        told += "cabinet " + std::to_string(k) + ":";
        for (const std::string& r : roads.back()) {
            told += " " + r;
        }
        told += "\n";
    }
    printf("%s", told.c_str());
    EXPECT_EQ(DownRoadFaults(roads), "") << told;
    const bool down = std::any_of(reasons.begin(), reasons.end(), [](const auto& r) { return !r.empty(); });
    int stayed = -1; // the first cabinet that stayed in the party, or of all when none went down
    for (int k = 0; k < kCabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k + 1));
        if (!reasons[size_t(k)].empty() && reasons[size_t(k)].back() != "PTSSNDROP") {
            EXPECT_EQ(matches[size_t(k)].ranks.size(), 4u) << "its match to the end alone";
            continue;
        }
        if (stayed < 0) {
            stayed = k;
            EXPECT_EQ(matches[size_t(k)].ranks.size(), 4u);
            continue;
        }
        const LoggedMatch& first = matches[size_t(stayed)];
        const LoggedMatch& m = matches[size_t(k)];
        EXPECT_EQ(m.ranks, first.ranks);
        if (!down) {
            EXPECT_EQ(m.names, first.names);
            EXPECT_EQ(m.scores, first.scores);
        }
    }
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);
    // What the relay did to the match (the last count: records, drops, delays).
    const std::string master = store.Master();
    const size_t count = master.rfind("battle records relayed");
    ASSERT_NE(count, std::string::npos);
    printf("%s\n", master.substr(count, master.find('\n', count) - count).c_str());
    EXPECT_NE(master.find(") dropped"), std::string::npos) << "the relay dropped records in the match";
}

// ---- a cabinet killed in the middle of a match

// The records of the cabinet's backup memory (its base board's SRAM, as the system root keeps it
// in sram.bin): each at two addresses, a CRC-32 word over the rest of the record, then the game's
// id "KXTQ". Which of them does not hold a good copy ("" when each does).
std::string BrokenBackupRecords(const std::string& sram)
{
    struct Area {
        const char* name;
        uint32_t copies[2];
        uint32_t size;
    };
    const Area kAreas[] = {
        {"play time", {0xC000, 0xC800}, uint32_t(sizeof(PlayTimeData))},
        {"bookkeeping", {0xD000, 0x11900}, uint32_t(sizeof(BookkeepingData))},
        {"the other day's bookkeeping", {0x16200, 0x1AB00}, uint32_t(sizeof(BookkeepingData))},
        {"card backup", {0x1F400, 0x1F900}, uint32_t(sizeof(CardBackupData))},
        {"the bookkeeping's extension", {0x20000, 0x20400}, uint32_t(sizeof(BookkeepingExtData))},
        {"the other day's extension", {0x20800, 0x20C00}, uint32_t(sizeof(BookkeepingExtData))},
    };
    std::string broken;
    for (const Area& a : kAreas) {
        bool good = false;
        for (uint32_t at : a.copies) {
            if (at + a.size > sram.size()) {
                continue;
            }
            const auto* bytes = reinterpret_cast<const uint8_t*>(sram.data() + at);
            const uint32_t stored =
                uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
            // The record's CRC is the CRC-32 register without its final inversion.
            const uint32_t crc = uint32_t(crc32(0, bytes + 4, a.size - 4)) ^ 0xFFFFFFFFu;
            good = good || (stored == crc && memcmp(bytes + 4, "KXTQ\0\0\0\0", 8) == 0);
        }
        if (!good) {
            broken += std::string(broken.empty() ? "" : ", ") + a.name;
        }
    }
    return broken;
}

// The store's four scripted cabinets in a national four-player match; cabinet 2's program is
// killed in round 2. The other three lose its records and go the network-down road to the
// match's end (the attract mode's title, or the mode select of a continue); the killed cabinet's
// backup memory holds a good copy of every record, and started again it boots to the attract
// mode's title.
TEST(Store, ACabinetKilledInRoundTwoLeavesTheOthersToTheirEndAndBootsAgainToTheAttract)
{
    if (const std::string missing = wztest::ProgramRun::MissingData(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    constexpr int kCabinets = 4;
    constexpr int kKilled = 2;
    wztest::TempDir dir;
    const char* shots = getenv("WZ_STORE_SHOTS");
    Store store(dir.Path());
    store.HoldFrames(kCabinets); // undrawn but for a picture now and then until a step reads a window
    std::unique_ptr<StoreScreen> screen = StartScripted(store, kCabinets);
    ASSERT_TRUE(screen != nullptr) << store.Out();
    // Round 2 has begun on the cabinet (its four-player manager's second round start).
    ASSERT_TRUE(
        // Round 1 begins some 8,800 frames from the store's start (the national quiz's budget of 36,000),
        // its two questions and its results a few thousand more.
        store.WaitFor(kCabinets, 45000,
                      [&] { return Count(store.Cabinet(kKilled), "[GameMgr2] Mode ROUNDSTART") >= 2; }))
        << "round 2 on cabinet " << kKilled << "\n"
        << store.All(kCabinets);
    store.Figure("to round 2");
    const std::string cabinet = dir.Path() + "/cabinet" + std::to_string(kKilled);
    const pid_t program = pid_t(atoi(ReadFile(cabinet + "/sysroot/tmp/wzsatl_corv.pid").c_str()));
    ASSERT_GT(program, 0);
    ASSERT_EQ(kill(program, SIGKILL), 0);
    const std::string kept = ReadFile(cabinet + "/sysroot/var/lib/hostsim/sram.bin");
    EXPECT_EQ(BrokenBackupRecords(kept), "") << "the backup memory as the killed program left it";

    std::vector<int> attractRuns;
    for (int k = 1; k <= kCabinets; ++k) {
        attractRuns.push_back(AttractRuns(store.Cabinet(k)));
    }
    // 23,355 frames after round 2 began.
    const StoreStep over = MatchOverStep("the match's end after a cabinet was lost", 70000, store, attractRuns);
    std::string late;
    ASSERT_TRUE(WaitWindows(store, *screen, kCabinets, {1, 3, 4}, over, &late, shots != nullptr ? shots : ""))
        << over.name << ": not on the windows of cabinets" << late << "\n"
        << store.All(kCabinets);
    store.Figure(over.name);

    // The killed cabinet started again as the store started it, in its window.
    const pid_t test = getpid();
    const pid_t again = fork();
    if (again == 0) {
        wztest::TieToParent(test);
        setsid();
        const std::string out = cabinet + "/again.log";
        if (freopen(out.c_str(), "w", stderr) == nullptr || freopen(out.c_str(), "a", stdout) == nullptr) {
            _exit(127);
        }
        const std::string script = cabinet + "/start.sh";
        execl("/bin/bash", "bash", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(again, 0);
    const StoreStep attract = {"the restarted cabinet's attract mode", 6000, // 1,680 frames
                               [&](int, const wztest::Frame& f) {
                                   return AttractShown(f) && AttractRuns(ReadFile(cabinet + "/again.log")) > 0;
                               },
                               true, [&](int) { return AttractRuns(ReadFile(cabinet + "/again.log")) > 0; }};
    const bool booted =
        WaitWindows(store, *screen, kCabinets, {kKilled}, attract, &late, shots != nullptr ? shots : "");
    store.Figure(attract.name);
    const std::string log = ReadFile(cabinet + "/again.log");
    kill(again, SIGTERM);
    waitpid(again, nullptr, 0);
    EXPECT_TRUE(booted) << attract.name << ": not on its window" << late << "\n" << log;
    EXPECT_EQ(BrokenBackupRecords(ReadFile(cabinet + "/sysroot/var/lib/hostsim/sram.bin")), "");
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);
}

} // namespace
} // namespace storekit
