// eventstage_test.cpp -- the event screen between event games, frame by frame on the screen kit with
// the development banks: the continue screen and the director on their three paths, the tower
// display's routes, scroll and waits, the elevator's rides, the tickets, the start screen's dates
// and pages, the score panels and the prize texts
#include "screens/events/eventstage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/config/configmgr.h"
#include "app/dialog/sysdialog.h"
#include "displays/chara/costume_testing.h"
#include "game/cgame.h"
#include "game/events/eventdata.h"
#include "game/events/events_testing.h"
#include "game/game.h"
#include "graphicscore/jbrandom.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "screens/card/cardmode.h"
#include "screens/events/internal/stagesprites.h"
#include "screens/flow/flowscreens.h"
#include "testing/paths_testing.h"
#include "testing/screenkit.h"
#include "tools/dds/ddswriter.h"
#include "tools/devdata/eventstagedata.h"
#include "tools/devdata/titleplatedata.h"

namespace {

// The last frame baked per (sprite, clip) while it lives.
class BakeRecorder {
public:
    BakeRecorder() : m_old(evstage::SetBakeHook(Record)) { Writes().clear(); }
    ~BakeRecorder() { evstage::SetBakeHook(m_old); }
    std::map<int32_t, int32_t> Of(const CSprite* s) const
    {
        std::map<int32_t, int32_t> out;
        for (const auto& w : Writes()) {
            if (w.s == s) {
                out[w.clip] = int32_t(w.frame);
            }
        }
        return out;
    }
    void Clear() { Writes().clear(); }

private:
    struct Write {
        const CSprite* s;
        int32_t clip;
        float frame;
    };
    static std::vector<Write>& Writes()
    {
        static std::vector<Write> w;
        return w;
    }
    static void Record(const CSprite* s, int32_t clip, float frame) { Writes().push_back({s, clip, frame}); }
    evstage::BakeHook m_old;
};

std::vector<int32_t>& BgmCalls()
{
    static std::vector<int32_t> calls;
    return calls;
}

class EventStage : public ::testing::Test {
protected:
    EventStage()
    {
        wzbank::Drive drive;
        wzdev::AddEventStageBanks(&drive);
        wzdev::AddTitlePlateBanks(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        env.UseAnimation();
        SkipBar_Create(env.Controller());
        jbSrand(1);
        m_oldBgm = SoundMgr_SetBgmHook([](int32_t id) { BgmCalls().push_back(id); });
        BgmCalls().clear();
        wztest::GameState state;
        state.gameType = GAMETYPE_EVENT;
        state.myMemberNo = 0;
        state.ownName = "OWN";
        state.seats[0] = {PLAYERTYPE_MINE, "OWN", 0};
        state.seats[1] = {PLAYERTYPE_CPU, "CPU1", 0};
        game = &env.UseGame(state);
        // The game flow asks for "taikai2" before the event screen; the tests for "taikai" too.
        DataBankMgr_ReqLoad("taikai2", 0, 0);
        DataBankMgr_ReqLoad("taikai", 0, 0);
        Until([] { return DataBankMgr_IsLoaded("taikai2") && DataBankMgr_IsLoaded("taikai"); }, 30);
        BgmCalls().clear();
        env.Sounds().Clear();
        TaikaiContinue_SetLastFloor(-1);
        TaikaiContinue_SetMode(-1);
    }
    ~EventStage() override
    {
        SoundMgr_SetBgmHook(m_oldBgm);
        eventtest::DropList();
    }

    // An event whose floor table has the kinds given (floor -> kind, gold), the player's record on
    // it, and the last two VS records from floor `from` (best `best`) to floor `to`.
    CEventData& Event(int32_t from, int32_t best, int32_t to,
                      const std::map<int32_t, std::pair<int32_t, int32_t>>& kinds, int32_t tickets = 2)
    {
        CEventParam* p = eventtest::MakeList(1);
        for (const auto& [floor, kg] : kinds) {
            p->m_Conf.floorEvent[EventFloor_FoldRow(floor)][0] = kg.first;
            p->m_Conf.floorEvent[EventFloor_FoldRow(floor)][1] = kg.second;
        }
        CEventData& e = game->m_EventData;
        e.m_pEvent = p;
        EventPlayerData& me = game->m_MyPlayerData.m_ServData.m_Event[0];
        me.Floor = to;
        me.FloorMax = std::max(best, to);
        e.m_pPlayer = &me;
        e.m_iVsIndex = 1;
        e.m_aVs[0] = EventVsRecord{};
        e.m_aVs[0].startFloor = from;
        e.m_aVs[0].startBestFloor = best;
        e.m_aVs[0].startKind = p->GetFloorEvent(EventFloor_FoldRow(from))[0];
        e.m_aVs[0].floorsGained = to - from;
        e.m_aVs[1] = EventVsRecord{};
        e.m_aVs[1].startFloor = to;
        e.m_aVs[1].startBestFloor = std::max(best, to);
        e.m_aVs[1].startKind = p->GetFloorEvent(EventFloor_FoldRow(to))[0];
        for (int32_t f = 0; f < 999; ++f) {
            e.m_aFloorPeople[f] = f % 7 + 1;
        }
        game->m_MyPlayerData.m_iEventContinue = tickets;
        return e;
    }

    int Count(const char* path)
    {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            n += c.path == path;
        }
        return n;
    }
    // Frames until the predicate holds (at most limit).
    template <class F>
    int Until(F done, int limit = 5000)
    {
        int n = 0;
        while (!done() && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    // The tower display of the second view once its layout is built.
    CEventDsp* Tower2()
    {
        EventTowerView2_Create(env.Controller());
        Until([] { return EventTowerView2_Get()->m_Dsp.m_iLoaded != 0; }, 30);
        return &EventTowerView2_Get()->m_Dsp;
    }
    // The states a display passes through, each with the frame it was first seen in.
    std::vector<std::pair<int32_t, int>> Route(CEventDsp* d, int32_t until, int limit = 6000)
    {
        std::vector<std::pair<int32_t, int>> route;
        for (int f = 1; f <= limit; ++f) {
            env.Step();
            if (route.empty() || route.back().first != d->m_Phase.Phase()) {
                route.push_back({d->m_Phase.Phase(), f});
            }
            if (d->m_Phase.Phase() == until) {
                break;
            }
        }
        return route;
    }
    static std::vector<int32_t> States(const std::vector<std::pair<int32_t, int>>& r)
    {
        std::vector<int32_t> s;
        for (const auto& p : r) {
            s.push_back(p.first);
        }
        return s;
    }

    wztest::ScreenEnv env;
    CGame* game = nullptr;
    SoundBgmHook m_oldBgm = nullptr;
};

// ---- the continue screen and the director

TEST_F(EventStage, FirstEntryWithTheStartFlagPlaysTheStartScreenThenTheTowerAndTheOutcome)
{
    Event(10, 10, 10, {});
    CardMode_NoteStarted();
    TaikaiContinue_Create(env.Controller());
    Until([] { return TaikaiContinue_Get()->m_Phase.Phase() != 0; }, 30);
    ASSERT_EQ(TaikaiContinue_Get()->m_Phase.Phase(), 1);
    EXPECT_EQ(BgmCalls(), (std::vector<int32_t>{112}));
    ASSERT_NE(EventStart_Get(), nullptr);
    Until([] { return TaikaiContinue_Get()->m_Phase.Phase() == 2; });
    EXPECT_EQ(EventStart_Get(), nullptr) << "killed once it has ended";
    EXPECT_EQ(game->m_EventData.m_iReserved, 1) << "the event start is marked as shown";

    // The eight tasks as children of the screen, in their order (no elevator on a first entry).
    std::vector<PnTask*> expected = {EventFrame_Get(),      EventStageDirector_Get(), EventTowerView_Get(),
                                     EventTowerView2_Get(), EventScore_Get(),         EventOpening_Get()};
    std::vector<PnTask*> children;
    for (PnTask* t = TaikaiContinue_Get()->GetFirstChild(); t != nullptr; t = t->GetNext()) {
        if (!(t->GetTaskFlags() & PNTASK_KILLED)) {
            children.push_back(t);
        }
    }
    EXPECT_EQ(children, expected);
    EXPECT_EQ(EventElevator_Get(), nullptr);
    EXPECT_EQ(game->m_MyPlayerData.m_iEventContinue, 1) << "one ticket used";

    Until([] { return EventStageDirector_GetStatus() == 29; });
    ASSERT_EQ(EventStageDirector_GetStatus(), 29);
    // The screen sees the status in its next update and enters state 3 in the one after.
    EXPECT_EQ(Until([] { return TaikaiContinue_IsWaitingResult() != 0; }, 10), 2);
    env.AnswerDialog(1, 51, 0);
    TaikaiContinue_SetResult(1);
    Until([] { return TaikaiContinue_IsEnd() != 0; }, 600);
    EXPECT_EQ(TaikaiContinue_IsEnd(), 1);
    EXPECT_EQ(EventStageDirector_GetStatus(), 30);
    EXPECT_EQ(EventStageDirector_Get()->m_Phase.Phase(), 16);
}

// The course by the state table, each change a frame after the step that asked for it: the load
// (its fade in at speed 8), the event start (its fade at speed 8 as the load chooses it), the tower
// up to the director's status 29, the wait for the matching result, the outcome, the end.
TEST_F(EventStage, TheContinuesStatesFollowTheTableWithItsFades)
{
    Event(10, 10, 10, {});
    CardMode_NoteStarted();
    wztest::PhaseRecorder phases;
    env.Fades().Clear();
    TaikaiContinue_Create(env.Controller());
    Until([] { return TaikaiContinue_IsWaitingResult() != 0; });
    ASSERT_EQ(TaikaiContinue_IsWaitingResult(), 1);
    env.Step(3);
    env.AnswerDialog(1, 51, 0);
    TaikaiContinue_SetResult(1);
    Until([] { return TaikaiContinue_IsEnd() != 0; }, 600);
    ASSERT_EQ(TaikaiContinue_IsEnd(), 1);
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CTaikaiContinue");
    std::vector<std::string> names;
    for (const auto& c : course) {
        names.push_back(c.first);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"load", "start", "staging", "wait result", "show result"}));
    ASSERT_EQ(course.size(), 5u);
    EXPECT_EQ(course[3].second, 3 + 1 + 1)
        << "the result set after 3 frames, seen in the next step, entered a frame on";
    ASSERT_GE(env.Fades().Calls().size(), 2u);
    const ScreenFadeCall in = env.Fades().Calls()[0], start = env.Fades().Calls()[1];
    EXPECT_EQ(std::make_tuple(in.mode, in.colour, in.speed), std::make_tuple(3, 1u, 8.0f));
    EXPECT_EQ(std::make_tuple(start.mode, start.colour, start.speed), std::make_tuple(1, 1u, 8.0f));
}

// The operator's book counts the outcome by the rival's kind (0 the CPU, 1 a human) and the
// player's floor band (below 20, 60, 100, 200, and above), once, as the director shows it.
TEST_F(EventStage, TheOutcomeIsCountedInTheBookByTheRivalsKindAndTheFloorsBand)
{
    const struct {
        int32_t result, floor, kind, band;
    } cases[] = {{1, 10, 0, 0}, {2, 70, 1, 2}, {1, 199, 0, 3}, {2, 200, 1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.floor);
        BookkeepingData* book = CConfigMgr::Get()->m_pBook;
        ASSERT_NE(book, nullptr);
        std::memset(book->eventResult, 0, sizeof book->eventResult);
        Event(c.floor, c.floor, c.floor, {});
        TaikaiContinue_SetLastFloor(c.floor);
        TaikaiContinue_Create(env.Controller());
        Until([] { return EventStageDirector_GetStatus() == 29 && TaikaiContinue_IsWaitingResult() != 0; });
        ASSERT_EQ(TaikaiContinue_IsWaitingResult(), 1);
        TaikaiContinue_SetResult(c.result);
        env.Step(4);
        for (int32_t k = 0; k < 2; ++k) {
            for (int32_t e = 0; e < 12; ++e) {
                EXPECT_EQ(book->eventResult[k][e], k == c.kind && e == c.band ? 1 : 0) << k << "," << e;
            }
        }
        TaikaiContinue_Get()->Kill();
        env.Step(2);
    }
}

// The outcome's message box over the staging, from the shipped definition file: on the CPU command
// box 51, its message black in the middle (32 pixels, above the staging's layers) until its time
// of 10 seconds runs out and the box closes, then status 30; on the human command box 50.
TEST_F(EventStage, TheOutcomeBoxShowsItsMessageForItsTimeThenTheOutcomeIsShown)
{
    const std::string shipped = wztest::BuildPath("data/conf/dialog35.ini");
    if (access(shipped.c_str(), R_OK) != 0) {
        GTEST_SKIP() << "the build's data folder is not written";
    }
    std::filesystem::create_directories(env.Root().Path() + "/data/conf");
    std::filesystem::create_symlink(shipped, env.Root().Path() + "/data/conf/dialog35.ini");
    const wztest::ScopedCwd cwd(env.Root().Path() + "/run/bin"); // the shipped file under the root
    ASSERT_EQ(SysDiaMgr_Create(), 1);
    const std::string message = "対戦相手がＣＯＭに切り替わりました。";
    for (const auto& [result, box] : {std::pair{1, 51}, std::pair{2, 50}}) {
        SCOPED_TRACE(box);
        Event(10, 10, 10, {});
        TaikaiContinue_SetLastFloor(3);
        TaikaiContinue_Create(env.Controller());
        Until([] { return EventStageDirector_GetStatus() == 29 && TaikaiContinue_IsWaitingResult() != 0; });
        ASSERT_EQ(TaikaiContinue_IsWaitingResult(), 1);
        env.Dialogs().Clear();
        TaikaiContinue_SetResult(result);
        env.Step(2);
        ASSERT_EQ(env.Dialogs().Calls().size(), 1u);
        EXPECT_EQ(env.Dialogs().Calls()[0].number, box);
        EXPECT_EQ(env.Dialogs().Calls()[0].found, 1);
        int frames = 2, shown = 0;
        for (; EventStageDirector_GetStatus() != 30 && frames < 1200; ++frames) {
            env.Texts().Clear();
            env.Step();
            for (const FontPrintCall& c : env.Texts().Prints()) {
                if (box == 51 && c.text == message && c.x == 512 && c.y == 356 && c.layer == 64 && c.height == 32 &&
                    c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a == 1.0f) {
                    ++shown;
                }
            }
        }
        EXPECT_EQ(EventStageDirector_GetStatus(), 30);
        EXPECT_GE(frames, 600) << "the box's time";
        EXPECT_LE(frames, 600 + 300);
        if (box == 51) {
            EXPECT_GE(shown, 580) << "shown whole for about its 10 seconds";
        }
        TaikaiContinue_Get()->Kill();
        env.Step(2);
    }
}

TEST_F(EventStage, FirstEntryWithoutTheFlagGoesStraightToTheTowerWithMusic116)
{
    Event(10, 10, 10, {});
    TaikaiContinue_SetLastFloor(3);
    TaikaiContinue_Create(env.Controller());
    Until([] { return TaikaiContinue_Get()->m_Phase.Phase() == 2; }, 30);
    EXPECT_EQ(BgmCalls(), (std::vector<int32_t>{116}));
    EXPECT_EQ(EventStart_Get(), nullptr);
    EXPECT_EQ(EventElevator_Get(), nullptr) << "mode 0 shows no gain whatever the last floor";
    EXPECT_EQ(TaikaiContinue_GetLastFloor(), 10);
}

struct GainCase {
    const char* name;
    int32_t from, to;
    std::map<int32_t, std::pair<int32_t, int32_t>> kinds;
    int32_t elevatorKind; // -1 none
};

class ContinueGains : public EventStage, public ::testing::WithParamInterface<GainCase> {};

TEST_P(ContinueGains, AGainMakesTheElevatorOfItsKindAndNoGainReachesState2After60Frames)
{
    const GainCase& c = GetParam();
    Event(c.from, c.from, c.to, c.kinds);
    TaikaiContinue_SetLastFloor(c.from);
    TaikaiContinue_SetMode(1);
    TaikaiContinue_Create(env.Controller());
    Until([] { return TaikaiContinue_Get()->m_Phase.Phase() == 2; }, 30);
    EXPECT_EQ(BgmCalls(), (std::vector<int32_t>{116}));
    CEventStageDirector* d = EventStageDirector_Get();
    ASSERT_NE(d, nullptr);
    if (c.elevatorKind < 0) {
        EXPECT_EQ(EventElevator_Get(), nullptr);
        EXPECT_EQ(d->m_Phase.Phase(), 1);
        // Its first update ran in the frame it was made in: 60 updates in all.
        const int frames = Until([d] { return d->m_Phase.Phase() != 1; });
        EXPECT_EQ(frames + 1, 60);
        EXPECT_EQ(d->m_Phase.Phase(), 2);
    } else {
        ASSERT_NE(EventElevator_Get(), nullptr);
        EXPECT_EQ(EventElevator_Get()->m_iKind, c.elevatorKind);
        EXPECT_EQ(EventElevator_Get()->m_iPrevFloor, c.from);
        EXPECT_EQ(EventElevator_Get()->m_iCurFloor, c.to);
        EXPECT_EQ(d->m_Phase.Phase(), 18) << "state 17 ran in the frame the director was made in";
        EXPECT_EQ(EventTowerView_Get(), nullptr) << "the first view is for a first entry only";
        // The ride, the tower's after-match show, then the ticket and the outcome.
        Until([] { return EventStageDirector_GetStatus() == 29; }, 8000);
        EXPECT_EQ(EventStageDirector_GetStatus(), 29);
        EXPECT_EQ(EventElevator_Get(), nullptr) << "killed after the tower closed";
    }
    EXPECT_EQ(game->m_MyPlayerData.m_iEventContinue, 1);
}

INSTANTIATE_TEST_SUITE_P(Gains, ContinueGains,
                         ::testing::Values(GainCase{"sameFloor", 12, 12, {}, -1}, GainCase{"plain", 12, 14, {}, 0},
                                           GainCase{"checkpoint", 15, 21, {{15, {1, 0}}}, 2},
                                           GainCase{"checkpointSameArea", 25, 26, {{25, {1, 0}}}, 1}),
                         [](const ::testing::TestParamInfo<GainCase>& i) { return std::string(i.param.name); });

TEST_F(EventStage, WithoutTicketsTheDirectorAsksForSequence42AndNeverReports29)
{
    Event(12, 12, 12, {}, 0);
    TaikaiContinue_SetLastFloor(12);
    TaikaiContinue_SetMode(1);
    TaikaiContinue_Create(env.Controller());
    bool saw29 = false;
    for (int f = 0; f < 1200; ++f) {
        env.Step();
        saw29 = saw29 || EventStageDirector_GetStatus() == 29;
    }
    EXPECT_FALSE(saw29);
    EXPECT_EQ(EventStageDirector_Get()->m_Phase.Phase(), 9);
    EXPECT_EQ(game->m_NextSequence, 42);
    EXPECT_EQ(TaikaiContinue_Get()->m_Phase.Phase(), 2);
    EXPECT_EQ(game->m_MyPlayerData.m_iEventContinue, 0) << "never below 0";
}

// A continue after a floor gain without tickets, with none of the tasks it waits for but the ticket
// task and no touch: each state holds its frames from the construction (a state that waits for
// nothing, or for a task that is not there, one frame) up to the call for sequence 42.
TEST_F(EventStage, TheDirectorsClimbAndTheConfirmationWithoutTicketsHoldTheirFrames)
{
    Event(12, 12, 12, {}, 0);
    EventOpening_Create(env.Controller(), 0, 0, 1, 0, 5000.0f, 0);
    wztest::PhaseRecorder phases;
    EventStageDirector_Create(env.Controller(), 1, 0, 3);
    CEventStageDirector* d = EventStageDirector_Get();
    ASSERT_LT(Until([d] { return d->m_Phase.Phase() == EVDIR_GONE; }, 2000), 2000);
    const wztest::PhaseCourse want = {
        {"climb", 1},           {"climb view", 60},      {"elevator", 1},         {"tower", 1},        {"arrive", 1},
        {"arrived", 60},        {"frame out", 40},       {"frame gone", 5},       {"floor", 30},       {"no ticket", 1},
        {"no ticket open", 30}, {"no ticket wait", 600}, {"no ticket close", 30}, {"to sequence", 30},
    };
    EXPECT_EQ(wztest::PhaseTrace(phases, "CEventStageDirector", "climb"), want);
    EXPECT_EQ(game->m_NextSequence, 42);
    EXPECT_EQ(Count("se/Kikon.adx"), 1);
    EXPECT_EQ(Count("se/20_Kettei.adx"), 1);
}

// The director's first state, as each path begins it: the climb opens the title bar and the frame
// with its fade in its first frame; the first entry and the same floor's continue fade after 60
// frames, the first entry opening the title bar and the stage cover then. Nothing else comes
// before: no fade, no cover over the elevator's ride.
TEST_F(EventStage, EachPathsFirstStateFadesAndOpensTheFramesPartsOnlyAsItsRowSays)
{
    struct Case {
        int32_t mode, floorDiff;
        int frames;                     // frames run after the construction
        size_t fades;                   // the fades started by then
        int32_t cover, titleBar, frame; // each part visible
    };
    const Case cases[] = {
        {1, 3, 1, 1, 0, 1, 1},  {1, 3, 30, 1, 0, 1, 1}, // the climb: its first frame
        {0, 0, 59, 0, 0, 0, 0}, {0, 0, 60, 1, 1, 1, 0}, // the first entry: 60 frames
        {1, 0, 59, 0, 1, 1, 0}, {1, 0, 60, 1, 1, 1, 0}, // the same floor: the cover from the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << c.mode << ", floors " << c.floorDiff << ", frames " << c.frames);
        Event(12, 12, 12, {}, 0);
        EventFrame_Create(env.Controller());
        EventOpening_Create(env.Controller(), 0, 0, 1, 0, 5000.0f, 0);
        env.Step();
        env.Fades().Clear();
        EventStageDirector_Create(env.Controller(), c.mode, 0, c.floorDiff);
        env.Step(c.frames);
        EXPECT_EQ(env.Fades().Calls().size(), c.fades);
        const CEventFrame* f = EventFrame_Get();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->m_Cover.IsVisible(), c.cover);
        EXPECT_EQ(f->m_TitleBar.IsVisible(), c.titleBar);
        EXPECT_EQ(f->m_Frame.IsVisible(), c.frame);
        if (c.frame) {
            EXPECT_EQ(f->m_Frame.GetPriority(), 4984);
        }
        if (c.titleBar) {
            EXPECT_EQ(f->m_TitleBar.GetPriority(), 4800);
        }
        EventStageDirector_Kill();
        EventOpening_Kill();
        EventFrame_Kill();
        env.Step();
    }
}

TEST_F(EventStage, ACommandSentEarlyIsActedOnInState14AndTheStatusWithoutADirectorIsMinus2)
{
    EXPECT_EQ(EventStageDirector_GetStatus(), -2);
    EXPECT_EQ(TaikaiContinue_IsEnd(), 1);
    EXPECT_EQ(EventStageDirector_IsTowerWait(), 1);
    Event(12, 12, 12, {});
    EventOpening_Create(env.Controller(), 0, 0, 1, 2, 5000.0f, 0);
    EventStageDirector_Create(env.Controller(), 1, 2, 0);
    EventStageDirector_SetCommand(32, 34);
    env.AnswerDialog(1, 50, 0);
    Until([] { return EventStageDirector_GetStatus() == 30; }, 2000);
    EXPECT_EQ(EventStageDirector_GetStatus(), 30);
    EXPECT_EQ(Count("system_mirk/300000000.adx"), 1);
    EXPECT_EQ(Count("se/com_kirikae.adx"), 0);
}

// ---- the tower display

TEST_F(EventStage, TheOverviewWithoutTicketInfoOrAreaFirstGoes2To6To10To11)
{
    Event(12, 12, 12, {{12, {1, 0}}});
    CEventDsp* d = Tower2();
    d->m_iTicketInfo = 0;
    d->m_iShowAreaFirst = 0;
    d->Request(1, 1);
    const auto route = Route(d, 16);
    EXPECT_EQ(States(route), (std::vector<int32_t>{2, 6, 10, 11, 12, 13, 14, 15, 16}));
    // "> n" leaves n + 1 frames after the frame a state was entered in; the opened state 2 ran its
    // first step in the request's frame, so it leaves n frames after it.
    const std::vector<int> waits = {60, 61, 61, 1, 181, 1, 1, 1};
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        EXPECT_EQ(route[i + 1].second - route[i].second, waits[i]) << "state " << route[i].first;
    }
    EXPECT_EQ(d->m_iDone, 1);
    EXPECT_EQ(Count("se/check_point1.adx"), 1) << "a checkpoint floor's window";
}

// The overview's two windows before the floor window: the ticket's (held 600 frames without a
// touch) and the area change (240), each with its sound as it opens and 15 frames to close.
TEST_F(EventStage, TheOverviewsTicketAndAreaWindowsHoldTheirFramesBeforeTheFloorWindow)
{
    struct Case {
        int32_t ticket, areaFirst;
        std::vector<int32_t> states;
        std::vector<int> waits;
        const char* sound;
    };
    const Case cases[] = {
        {1, 0, {2, 3, 4, 5, 6, 10, 11}, {60, 1, 601, 16, 61, 61}, "se/Kikon.adx"},
        {0, 1, {2, 6, 7, 8, 9, 10, 11}, {60, 61, 1, 241, 16, 61}, "se/slide_in.adx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        Event(12, 12, 12, {{12, {1, 0}}});
        CEventDsp* d = Tower2();
        d->m_iTicketInfo = c.ticket;
        d->m_iShowAreaFirst = c.areaFirst;
        const int before = Count(c.sound);
        d->Request(1, 1);
        const auto route = Route(d, 11);
        EXPECT_EQ(States(route), c.states);
        for (size_t i = 0; i + 1 < route.size() && i < c.waits.size(); ++i) {
            EXPECT_EQ(route[i + 1].second - route[i].second, c.waits[i]) << "state " << route[i].first;
        }
        EXPECT_EQ(Count(c.sound) - before, 1);
        EventTowerView2_Kill();
        env.Step();
    }
}

TEST_F(EventStage, TheTowersWindowsAreDrawnInFrontOfTheTowerPicture)
{
    // Parts of one priority are drawn in whatever order the draw list's sort leaves them; a window
    // over the picture must not depend on it.
    Event(12, 12, 12, {});
    CEventDsp* d = Tower2();
    EXPECT_LT(d->m_AreaChange.GetPriority(), d->m_Tower.GetPriority()) << "a lower priority stands in front";
    EXPECT_LT(d->m_FloorWin.GetPriority(), d->m_Tower.GetPriority());
}

struct ResultCase {
    const char* name;
    int32_t from, to;
    std::map<int32_t, std::pair<int32_t, int32_t>> kinds;
    int32_t resultKind;
    std::vector<int32_t> route;
};

class TowerResults : public EventStage, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(TowerResults, TheAfterMatchOpenRunsTheRouteOfItsResultKindAndRaisesReady)
{
    const ResultCase& c = GetParam();
    Event(c.from, c.from, c.to, c.kinds);
    CEventDsp* d = Tower2();
    d->Request(3, 1);
    const auto route = Route(d, 3); // state 6 leaves in the request's frame
    EXPECT_EQ(d->m_iResultKind, c.resultKind);
    EXPECT_EQ(States(route), c.route);
    EXPECT_EQ(d->m_iReady, 1);
    EXPECT_EQ(d->m_iMoved, c.to - c.from);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TowerResults,
    ::testing::Values(ResultCase{"plain", 30, 33, {}, 0, {10, 14, 15, 16, 17, 2, 3}},
                      ResultCase{"checkpoint", 25, 26, {{25, {1, 50}}}, 1, {7, 8, 9, 10, 14, 2, 3}},
                      ResultCase{"areaChange", 19, 20, {{19, {1, 50}}}, 2, {7, 8, 9, 10, 11, 12, 13, 14, 2, 3}}),
    [](const ::testing::TestParamInfo<ResultCase>& i) { return std::string(i.param.name); });

TEST_F(EventStage, TheScrollAppliesOneFloorPerStepOvertakesAndShowsAtMostTenBonusFloors)
{
    // 15 floors up from 30 (the best): floors 31-45 are bonus floors, 11 of them more than fit.
    std::map<int32_t, std::pair<int32_t, int32_t>> kinds;
    for (int32_t f = 31; f <= 45; ++f) {
        kinds[f] = {2, 150};
    }
    CEventData& e = Event(30, 30, 45, kinds);
    CEventDsp* d = Tower2();
    d->Request(3, 1);
    Route(d, 3);
    int32_t passed = 0;
    for (int32_t f = 30; f < 45; ++f) {
        passed += e.m_aFloorPeople[f];
    }
    EXPECT_EQ(d->m_iPassed, passed);
    env.Sounds().Clear();
    d->Request(3, 3);
    int32_t last = d->m_iCheckFloor;
    for (int f = 0; f < 400 && d->m_Phase.Phase() != 22; ++f) {
        env.Step();
        EXPECT_LE(d->m_iCheckFloor - last, 1) << "one floor a step";
        last = d->m_iCheckFloor;
    }
    EXPECT_EQ(d->m_iCheckFloor, 45);
    EXPECT_EQ(Count("se/ele_henka.adx"), 15);
    EXPECT_EQ(d->m_iOvertaken, passed) << "the players of every floor passed";
    EXPECT_EQ(d->m_iBonusCount, 10);
    EXPECT_EQ(Count("se/slide_in.adx"), 10);
    // Then the overtaken display, the ten popups, the door and done.
    Until([d] { return d->m_iDone != 0; }, 6000);
    EXPECT_EQ(d->m_iBonusShown, 10);
    EXPECT_EQ(Count("system_mirk/200000089.adx"), 10);
    EXPECT_EQ(Count("se/hitonuki_hyoji.adx"), 1);
}

// The floor reached shows its window more than 180 frames when it has one of its own (a checkpoint),
// more than 90 otherwise, then the door opens.
TEST_F(EventStage, TheFloorWindowStandsByTheFloorsKind)
{
    struct Case {
        std::map<int32_t, std::pair<int32_t, int32_t>> kinds;
        int frames;
    };
    const Case cases[] = {{{{31, {1, 50}}}, 180 + 1}, {{}, 90 + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        Event(30, 30, 31, c.kinds);
        CEventDsp* d = Tower2();
        d->Request(3, 1);
        Route(d, 3);
        d->Request(3, 3);
        const auto route = Route(d, EVCOLUMN_DOOR_OPENED);
        const auto window =
            std::find_if(route.begin(), route.end(), [](const auto& r) { return r.first == EVCOLUMN_FLOOR_WINDOW; });
        ASSERT_TRUE(window != route.end() && window + 1 != route.end()) << testing::PrintToString(route);
        EXPECT_EQ((window + 1)->first, EVCOLUMN_DOOR_OPEN);
        EXPECT_EQ((window + 1)->second - window->second, c.frames);
        EventTowerView2_Kill();
        env.Step();
    }
}

TEST_F(EventStage, ASkipInTheScrollAppliesTheRestSilently)
{
    Event(30, 30, 40, {});
    CEventDsp* d = Tower2();
    d->Request(3, 1);
    Route(d, 3);
    d->Request(3, 3);
    Until([d] { return d->m_Phase.Phase() == 21; }, 100);
    env.Step(30);
    const int32_t before = d->m_iCheckFloor;
    ASSERT_LT(before, 40);
    ASSERT_GT(before, 30);
    env.Sounds().Clear();
    env.Press(wztest::SWITCH_A); // the panel's touch switch
    Until([d] { return d->m_Phase.Phase() != 21; }, 10);
    EXPECT_EQ(d->m_Phase.Phase(), 22);
    EXPECT_EQ(d->m_iCheckFloor, 40);
    EXPECT_LE(Count("se/ele_henka.adx"), 2) << "only the last step (and the frame before the skip) sounds";
}

// The scroll after a match holds its frames by the floors moved (up or down): 60 below 2, 85 below
// 4, 140 below 7, 210 below 11, else 300; then the state after it.
TEST_F(EventStage, TheScrollHoldsTheFramesOfTheFloorsMoved)
{
    const std::pair<int32_t, int32_t> cases[] = {{1, 60},  {2, 85},   {3, 85},   {4, 140}, {6, 140},
                                                 {7, 210}, {10, 210}, {11, 300}, {-2, 85}};
    for (const auto& [moved, frames] : cases) {
        SCOPED_TRACE(moved);
        Event(30, 40, 30 + moved, {});
        CEventDsp* d = Tower2();
        d->Request(3, 1);
        Route(d, 3);
        wztest::PhaseRecorder phases;
        d->Request(3, 3);
        Route(d, EVCOLUMN_OVERTAKEN_BRANCH, 2000);
        const wztest::PhaseCourse trace = wztest::PhaseTrace(phases, "CEventDsp", "ScrollFloors");
        const wztest::PhaseCourse want = {{"ScrollFloors", frames}, {"ScrolledStep", 1}};
        EXPECT_EQ(trace, want);
        EventTowerView2_Kill();
        env.Step();
    }
}

// The column after a match up to the column before the next: a checkpoint cleared shows its window
// (after more than 90 frames, for more than 300), a plain floor gain the up/down text (for more than
// 120); each state without a wait leaves in the frame after it was entered. State 6, which the
// request enters, chooses in the request's frame.
TEST_F(EventStage, TheColumnAfterAMatchHoldsEachStatesFramesUpToTheColumn)
{
    struct Case {
        int32_t from, to;
        std::map<int32_t, std::pair<int32_t, int32_t>> kinds;
        std::vector<int32_t> states;
        std::vector<int> waits;
        const char* sound;
    };
    const Case cases[] = {
        {25, 26, {{25, {1, 50}}}, {7, 8, 9, 10, 14, 2, 3}, {91, 301, 1, 1, 1, 1}, "system_mirk/300000078.adx"},
        {30, 31, {}, {10, 14, 15, 16, 17, 2, 3}, {1, 1, 1, 121, 1, 1}, "se/elev_x_up.adx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        Event(c.from, c.from, c.to, c.kinds);
        CEventDsp* d = Tower2();
        env.Sounds().Clear();
        d->Request(3, 1);
        const auto route = Route(d, 3);
        EXPECT_EQ(States(route), c.states);
        for (size_t i = 0; i + 1 < route.size() && i < c.waits.size(); ++i) {
            EXPECT_EQ(route[i + 1].second - route[i].second, c.waits[i]) << "state " << route[i].first;
        }
        EXPECT_EQ(Count(c.sound), 1);
        EXPECT_EQ(d->m_iReady, 1);
        EventTowerView2_Kill();
        env.Step();
    }
}

TEST_F(EventStage, TheColumnBeforeAMatchReportsDoneAfter3600FramesAndMusic116StartsOnce)
{
    Event(30, 30, 30, {});
    CEventDsp* d = Tower2();
    d->Request(2, 1);
    const auto route = Route(d, 5);
    EXPECT_EQ(States(route), (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(route[1].second - route[0].second, 3600) << "state 3 ran its first step in the request's frame";
    EXPECT_EQ(d->m_iDone, 1);

    // A checkpoint result starts the jingle; the follow-up music once the port is silent, once.
    Event(25, 25, 26, {{25, {1, 50}}});
    EventTowerView2_Kill();
    env.Step();
    d = Tower2();
    BgmCalls().clear();
    d->Request(3, 1);
    Route(d, 3);
    env.Step(600);
    EXPECT_EQ(std::count(BgmCalls().begin(), BgmCalls().end(), 116), 1);
}

// ---- the elevator

// The ride's frames by its type (0-10); an unknown type rides 0 frames.
TEST(EventElevatorRides, TheRideTimeOfEachType)
{
    const int32_t frames[11] = {0, 120, 280, 420, 120, 280, 420, 280, 600, 170, 170};
    for (int32_t type = 0; type <= 10; ++type) {
        EXPECT_EQ(CEventElevator::RideFrames(type), frames[type]) << type;
    }
    EXPECT_EQ(CEventElevator::RideFrames(-1), 0);
    EXPECT_EQ(CEventElevator::RideFrames(11), 0);
}

TEST_F(EventStage, RideTimesSkipsTheAreaSwitchAndTheFloorDigits)
{
    struct Ride {
        int32_t from, to, kind, frames;
    };
    for (const Ride& r : {Ride{10, 11, 0, 120}, Ride{10, 12, 0, 170}, Ride{10, 13, 0, 170}, Ride{10, 9, 0, 120}}) {
        EventElevator_Create(env.Controller(), r.from, r.to, r.kind, 1);
        CEventElevator* el = EventElevator_Get();
        Until([el] { return el->m_iSetUp != 0; }, 30);
        el->StartMove();
        const int frames = Until([el] { return el->m_Phase.Phase() != 1; }, 1000);
        EXPECT_EQ(frames, r.frames) << r.from << " -> " << r.to;
        EventElevator_Kill();
        env.Step();
    }
    // An area-change ride: no skip, the switch 300 frames in.
    EventElevator_Create(env.Controller(), 19, 20, 2, 1);
    CEventElevator* el = EventElevator_Get();
    Until([el] { return el->m_iSetUp != 0; }, 30);
    el->StartMove();
    EXPECT_EQ(EventElevator_IsSkippable(), 0);
    EXPECT_EQ(EventElevator_Skip(0), 8);
    env.Step(299);
    EXPECT_EQ(el->m_iSwitched, 0);
    env.Step();
    EXPECT_EQ(el->m_iSwitched, 1);
    EXPECT_EQ(el->m_Phase.Phase(), 1) << "the skip was ignored";
    EventElevator_Kill();
    env.Step();

    // Floor 100 (shown 101 ... its current floor is the event data's): digits 1, 0, 1.
    Event(99, 99, 100, {});
    env.Tracks().Clear();
    EventElevator_Create(env.Controller(), 7, 8, 0, 1);
    el = EventElevator_Get();
    EXPECT_FLOAT_EQ(el->m_fAreaOffset[1], -21.0f);
    Until([el] { return el->m_iSetUp != 0; }, 30);
    std::map<int32_t, int32_t> digits;
    for (const AnimTrackCall& c : env.Tracks().Calls()) {
        if (c.track == el->m_pTracks[CEventElevator::CAMERA] &&
            (c.layer == 1000 || c.layer == 1010 || c.layer == 1100) && c.kind == ANIMTRACK_CALL_ELEMENT) {
            digits[c.layer] = c.b;
        }
    }
    EXPECT_EQ(digits, (std::map<int32_t, int32_t>{{1000, 1}, {1010, 0}, {1100, 1}}));
}

// A ride of one floor up and the tower display's commands after it, each given a few frames after
// the state before has ended: every state holds its frames (the ride 120 by its type).
TEST_F(EventStage, TheElevatorsRideStopAndCommandsHoldTheirFramesOneAfterAnother)
{
    wztest::PhaseRecorder phases;
    EventElevator_Create(env.Controller(), 7, 8, 0, 1);
    CEventElevator* el = EventElevator_Get();
    Until([el] { return el->m_iSetUp != 0; }, 30);
    el->StartMove();
    ASSERT_LT(Until([el] { return el->m_Phase.Phase() == ELEV_STOPPED; }, 1000), 1000);
    for (void (*command)() :
         {EventElevator_PreOpen, EventElevator_OpenDoor, EventElevator_PoseFlash, EventElevator_PoseBest}) {
        env.Step(5);
        const int32_t from = el->m_Phase.Phase();
        command();
        ASSERT_LT(Until([el, from] { return el->m_Phase.Phase() == from + 2; }, 1000), 1000);
    }
    env.Step();
    const wztest::PhaseCourse want = {
        {"ride", 120}, {"stop", 30},     {"stopped", 5},      {"pre-open", 60},   {"pre-opened", 5},
        {"door", 60},  {"door open", 5}, {"flash pose", 240}, {"flash posed", 5}, {"best pose", 90},
    };
    EXPECT_EQ(wztest::PhaseTrace(phases, "CEventElevator", "ride"), want);
    EventElevator_Kill();
    env.Step();
}

// The flash pose the tower display asks for: its pose at the command, its sound 20 frames in, its
// end and the state after 240 frames in.
TEST_F(EventStage, TheFlashPoseSoundsAfter20FramesAndEndsAfter240)
{
    EventElevator_Create(env.Controller(), 7, 8, 0, 1);
    CEventElevator* el = EventElevator_Get();
    Until([el] { return el->m_iSetUp != 0; }, 30);
    const CAnimTrack* camera = el->m_pTracks[CEventElevator::CAMERA];
    auto pose = [&] {
        int32_t v = -1;
        for (const AnimTrackCall& c : env.Tracks().Calls()) {
            if (c.track == camera && c.layer == 63 && c.kind == ANIMTRACK_CALL_ELEMENT) {
                v = c.b;
            }
        }
        return v;
    };
    env.Tracks().Clear();
    env.Sounds().Clear();
    EventElevator_PoseFlash();
    EXPECT_EQ(pose(), 1);
    env.Step(19);
    EXPECT_EQ(Count("se/Nick_Flash.adx"), 0);
    env.Step();
    EXPECT_EQ(Count("se/Nick_Flash.adx"), 1);
    env.Step(219);
    EXPECT_EQ(pose(), 1);
    EXPECT_EQ(el->m_Phase.Phase(), 8);
    env.Step();
    EXPECT_EQ(pose(), 2) << "the pose ends on its 240th frame";
    EXPECT_EQ(el->m_Phase.Phase(), 9);
    EXPECT_EQ(Count("se/Nick_Flash.adx"), 1);
    EventElevator_Kill();
    env.Step();
}

// The other after-ride commands: the avatar's pose (camera layer 1; -1 none), the value a layer
// takes, the sound (row 2, its column) and the frame it plays in (0: at the command), and the
// frames the state holds before the next; a command given while the flash pose runs ends that pose.
TEST_F(EventStage, ThePreOpenTheDoorAndTheBestPoseShowTheirValuesAndHoldTheirFrames)
{
    EventElevator_Create(env.Controller(), 7, 8, 0, 1);
    CEventElevator* el = EventElevator_Get();
    Until([el] { return el->m_iSetUp != 0; }, 30);
    const CAnimTrack* camera = el->m_pTracks[CEventElevator::CAMERA];
    auto value = [&](int32_t layer) {
        int32_t v = -1;
        for (const AnimTrackCall& c : env.Tracks().Calls()) {
            if (c.track == camera && c.layer == layer && c.kind == ANIMTRACK_CALL_ELEMENT) {
                v = c.b;
            }
        }
        return v;
    };
    struct Command {
        const char* name;
        void (*command)();
        int32_t pose, layer, layerValue;
        const char* sound;
        int32_t column;
        int soundFrame, frames, state, next;
    };
    const Command kCommands[] = {
        {"pre-open", EventElevator_PreOpen, -1, 6, 100, nullptr, 0, 0, 60, ELEV_PRE_OPEN, ELEV_PRE_OPENED},
        {"door", EventElevator_OpenDoor, 200, 6, 200, "se/elev_open.adx", 397, 0, 60, ELEV_DOOR, ELEV_DOOR_OPEN},
        {"best", EventElevator_PoseBest, 50, 64, 1, "se/JikoBest.adx", 281, 20, 90, ELEV_BEST, ELEV_BESTED},
    };
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.name);
        env.Tracks().Clear();
        env.Sounds().Clear();
        c.command();
        EXPECT_EQ(value(1), c.pose);
        EXPECT_EQ(value(c.layer), c.layerValue);
        if (c.sound != nullptr) {
            if (c.soundFrame > 0) {
                EXPECT_EQ(Count(c.sound), 0);
                env.Step(c.soundFrame - 1);
                EXPECT_EQ(Count(c.sound), 0);
                env.Step();
            }
            EXPECT_EQ(Count(c.sound), 1);
            for (const SoundPlayCall& s : env.Sounds().Calls()) {
                EXPECT_EQ(s.row, 2) << s.path;
                EXPECT_EQ(s.column, c.column) << s.path;
            }
        }
        env.Step(c.frames - 1 - c.soundFrame);
        EXPECT_EQ(wztest::StateOf(*el), c.state);
        env.Step();
        EXPECT_EQ(wztest::StateOf(*el), c.next) << "after " << c.frames << " frames";
        if (c.sound != nullptr) {
            EXPECT_EQ(Count(c.sound), 1) << "once";
        }
        EXPECT_EQ(value(63), -1) << "no flash pose to end";
    }
    // Into the best pose while the flash pose runs: the flash pose ends.
    EventElevator_PoseFlash();
    env.Step(30);
    env.Tracks().Clear();
    EventElevator_PoseBest();
    EXPECT_EQ(value(63), 2);
    EXPECT_EQ(value(64), 1);
    EXPECT_EQ(value(1), 50);
    EventElevator_Kill();
    env.Step();
}

// ---- the tickets

TEST_F(EventStage, TicketsCreateGainAndUse)
{
    EXPECT_EQ(EventOpening_Create(env.Controller(), 0, 0, 1, 0, 5000.0f, 0), -2);
    EXPECT_EQ(EventOpening_Create(env.Controller(), 0, 0, 1, 3, 5000.0f, 0), -1);
    EXPECT_EQ(EventOpening_Get()->m_iTickets, 0);
    EventOpening_Kill();
    env.Step();
    EXPECT_EQ(EventOpening_Create(env.Controller(), 0, 0, 1, 7, 5000.0f, 0), 1);
    EXPECT_EQ(EventOpening_Get()->m_iTickets, 4);
    EventOpening_Kill();
    env.Step();

    // Gain: 100 (60) -> 240 (75) -> 250 (to 140) -> 270 (60) -> 300.
    Event(12, 12, 12, {}, 2);
    EventOpening_Create(env.Controller(), 0, 0, 1, 2, 5000.0f, 0);
    CEventOpening* o = EventOpening_Get();
    EventOpening_StartGain();
    EXPECT_EQ(game->m_MyPlayerData.m_iEventContinue, 3);
    std::vector<std::pair<int32_t, int>> seen;
    for (int f = 1; f < 600 && o->m_Phase.Phase() != 300; ++f) {
        env.Step();
        if (seen.empty() || seen.back().first != o->m_Phase.Phase()) {
            seen.push_back({o->m_Phase.Phase(), f});
        }
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int>>{{100, 1}, {240, 60}, {250, 135}, {270, 200}, {300, 260}}));
    EXPECT_EQ(o->m_iTickets, 3);
    EXPECT_EQ(EventOpening_IsGainDone(), 1);

    // A gain with four held keeps to the four places.
    o->m_iTickets = 4;
    EventOpening_StartGain();
    env.Step(61);
    EXPECT_EQ(o->m_iTickets, 4);
}

// Where a sprite's element 0 is drawn on the window, attached as the ticket task sets it: the
// corners of its quad moved by the attach matrix (no rotation in the ticket sheet).
struct Quad {
    float x0, y0, x1, y1;
};
Quad DrawnQuad(const CSprite& s, const CSprite* parent, int32_t element)
{
    jbMatrix a;
    s.GetAttachMatrix(parent, element, &a);
    const SpriteElementState* st = s.GetElementState(0);
    return {st->corner[0].x + a.m[12], st->corner[0].y + a.m[13], st->corner[3].x + a.m[12], st->corner[3].y + a.m[13]};
}
bool Inside(const Quad& q, const Quad& in) { return q.x0 >= in.x0 && q.y0 >= in.y0 && q.x1 <= in.x1 && q.y1 <= in.y1; }

// The match's stack (the match manager's), then a gain over the versus result: every ticket stands
// on the base, inside the window, side by side from the first place, the held ones where they were
// while the gained one comes onto the next place.
TEST_F(EventStage, TheHeldAndGainedTicketsStandSideBySideOnTheBaseInsideTheWindow)
{
    constexpr int32_t held = 3;
    Event(12, 12, 12, {}, held);
    EventOpening_CreateMine(env.Controller(), 3000.0f);
    EventOpening_ShowTickets();
    CEventOpening* o = EventOpening_Get();
    const Quad window = {0.0f, 0.0f, 1024.0f, 768.0f};
    const auto check = [&](int32_t shown, const char* when) {
        const Quad base = DrawnQuad(o->m_Base, nullptr, 0);
        EXPECT_TRUE(Inside(base, window)) << when;
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(o->m_Tickets[i].IsVisible() != 0, i < shown) << when << ": ticket " << i;
        }
        for (int32_t i = 0; i < shown; ++i) {
            const Quad t = DrawnQuad(o->m_Tickets[i], &o->m_Base, 27 + i);
            EXPECT_TRUE(Inside(t, base)) << when << ": ticket " << i << " at " << t.x0 << ", " << t.y0;
            EXPECT_FLOAT_EQ(t.x1 - t.x0, wzdev::kEventTicketW) << when << ": ticket " << i;
            if (i > 0) {
                const Quad left = DrawnQuad(o->m_Tickets[i - 1], &o->m_Base, 26 + i);
                EXPECT_FLOAT_EQ(t.x0, left.x1) << when << ": ticket " << i;
                EXPECT_FLOAT_EQ(t.y0, left.y0) << when << ": ticket " << i;
            }
        }
    };
    env.Step(120);
    check(held, "during the match");
    EventOpening_StartGain();
    for (int f = 1; f <= 59; ++f) {
        env.Step();
        if (f == 1 || f == 59) {
            check(held, "before the gained ticket");
        }
    }
    env.Step(2);
    check(held + 1, "with the gained ticket");
    env.Step(180);
    ASSERT_EQ(o->m_Phase.Phase(), 270);
    check(held + 1, "the stack closed");
}

TEST_F(EventStage, TheFirstUseWithAndWithoutTheExplanationAndASkippedContinueUse)
{
    for (int32_t explanation : {0, 1}) {
        EventOpening_Create(env.Controller(), explanation, 1, 1, 2, 5000.0f, 0);
        CEventOpening* o = EventOpening_Get();
        o->StartUse();
        std::vector<int32_t> route = {o->m_Phase.Phase()};
        for (int f = 0; f < 2000 && o->m_Phase.Phase() != 1400; ++f) {
            env.Step();
            if (route.back() != o->m_Phase.Phase()) {
                route.push_back(o->m_Phase.Phase());
            }
        }
        const std::vector<int32_t> expected =
            explanation
                ? std::vector<int32_t>{1000, 1050, 1340, 1345, 1350, 1370, 1380, 1100, 1200, 1201, 1210, 1300, 1400}
                : std::vector<int32_t>{1000, 1050, 1340, 1100, 1200, 1201, 1210, 1300, 1400};
        EXPECT_EQ(route, expected) << explanation;
        EventOpening_Kill();
        env.Step();
    }
    // A continue's use with the skip held: 10000 -> 1210 within two frames, then 15 and 30.
    EventOpening_Create(env.Controller(), 0, 0, 1, 2, 5000.0f, 0);
    CEventOpening* o = EventOpening_Get();
    o->StartUse();
    o->SetSkip(1);
    env.Step();
    EXPECT_EQ(o->m_Phase.Phase(), 1200);
    o->SetSkip(1);
    env.Step();
    EXPECT_EQ(o->m_Phase.Phase(), 1210);
    EXPECT_EQ(Until([o] { return o->m_Phase.Phase() != 1210; }), 15);
    EXPECT_EQ(Until([o] { return o->m_Phase.Phase() != 1300; }), 30);
    EXPECT_EQ(o->SetSkip(0), 1);
}

TEST_F(EventStage, AnUntouchedFirstUseWithTheExplanationHoldsEachStatesWait)
{
    EventOpening_Create(env.Controller(), 1, 1, 1, 2, 5000.0f, 0);
    CEventOpening* o = EventOpening_Get();
    wztest::PhaseRecorder phases;
    o->StartUse();
    for (int f = 0; f < 2000 && o->m_Phase.Phase() != 1400; ++f) {
        env.Step();
    }
    ASSERT_EQ(o->m_Phase.Phase(), 1400);
    // The tear sound waits 37.5 frames (the 38th goes on); the tear-off 90 counted from its entry.
    const wztest::PhaseCourse want = {{"first", 60},          {"first stack", 60}, {"explain check", 30},
                                      {"explain open", 30},   {"explain", 600},    {"explain close", 30},
                                      {"explain closed", 30}, {"tear", 10},        {"tear sound", 38},
                                      {"tear off", 90 - 38},  {"slide", 15},       {"slid", 30}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CEventOpening"), want);
    EventOpening_Kill();
    env.Step();
}

// ---- the start screen

TEST_F(EventStage, TheStartScreenShowsTheDatesAndTimesAndASkipKeepsTheFades)
{
    BakeRecorder bakes;
    Event(12, 12, 12, {});
    game->m_MyPlayerData.m_ICCardData.m_PlayerStatus.EtcDispFlag |= 1u << 5; // explanation seen
    EventStart_Create(env.Controller());
    EventStart_LoadPicture(20081224, 20090105, 930, 2130, "");
    CEventStart* s = EventStart_Get();
    Until([s] { return s->m_iSetUp != 0; }, 30);
    using Places = std::map<int32_t, int32_t>;
    EXPECT_EQ(bakes.Of(&s->m_Sprites[CEventStart::STARTDATE]),
              (Places{{0, 0}, {1, 4}, {2, 2}, {3, 2}, {4, 1}, {5, 3}}));
    EXPECT_EQ(bakes.Of(&s->m_Sprites[CEventStart::ENDDATE]), (Places{{0, 0}, {1, 5}, {2, 0}, {3, 1}, {4, 0}, {5, 1}}));
    EXPECT_EQ(bakes.Of(&s->m_Sprites[CEventStart::ENTRYSTART]), (Places{{0, 0}, {1, 0}, {2, 3}, {3, 9}, {4, 0}}));
    EXPECT_EQ(bakes.Of(&s->m_Sprites[CEventStart::ENTRYEND]), (Places{{0, 0}, {1, 0}, {2, 3}, {3, 1}, {4, 2}}));

    // Without the explanation the first page leads to the fade (40) and the end 30 frames later.
    EXPECT_LE(Until([s] { return s->m_Phase.Phase() != 0; }), 300);
    EXPECT_EQ(s->m_Phase.Phase(), 40) << "no rule pages";
    EXPECT_EQ(Until([s] { return s->m_Phase.Phase() != 40; }), 30);
    EXPECT_EQ(EventStart_IsEnd(), 1);
    EventStart_Kill();
    env.Step();

    // With the explanation and the skip bar held: every page passes, 35 and 40 keep their 30.
    game->m_MyPlayerData.m_ICCardData.m_PlayerStatus.EtcDispFlag &= ~(1u << 5);
    std::snprintf(game->m_EventData.m_pEvent->m_Conf.message, 16, "%s", "RULES");
    EventStart_Create(env.Controller());
    s = EventStart_Get();
    Until([s] { return s->m_iSetUp != 0; }, 30);
    env.Press(wztest::SWITCH_A, 200);
    std::vector<std::pair<int32_t, int>> seen;
    for (int f = 1; f < 200 && s->m_Phase.Phase() != 50; ++f) {
        env.Step();
        if (seen.empty() || seen.back().first != s->m_Phase.Phase()) {
            seen.push_back({s->m_Phase.Phase(), f});
        }
    }
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.back().first, 50);
    const auto at = [&seen](int32_t state) {
        for (const auto& p : seen) {
            if (p.first == state) {
                return p.second;
            }
        }
        return -1;
    };
    EXPECT_EQ(at(50) - at(40), 30);
    EXPECT_EQ(at(40) - at(35), 30);
    EXPECT_LT(at(35), 10) << "the pages 0, 10, 20 and 30 pass on the skip";
    EXPECT_EQ(Count("system_mirk/300000075.adx"), 1);
}

// Unskipped, with the explanation and a message: each state holds its frames (its clock counts each
// frame, the set-up frame the title's first), the voice as the message page ends, and the end.
TEST_F(EventStage, TheStartScreensPagesHoldTheirFramesOneAfterAnother)
{
    Event(12, 12, 12, {});
    game->m_MyPlayerData.m_ICCardData.m_PlayerStatus.EtcDispFlag &= ~(1u << 5);
    std::snprintf(game->m_EventData.m_pEvent->m_Conf.message, 16, "%s", "RULES");
    wztest::PhaseRecorder phases;
    EventStart_Create(env.Controller());
    EventStart_LoadPicture(20081224, 20090105, 930, 2130, "");
    CEventStart* s = EventStart_Get();
    ASSERT_LT(Until([s] { return s->m_Phase.Phase() == EVSTART_END; }, 3000), 3000);
    const wztest::PhaseCourse want = {{"title", 300}, {"rules", 900}, {"message", 900},
                                      {"entry", 300}, {"leave", 30},  {"fade", 30}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CEventStart", "title"), want);
    EXPECT_EQ(Count("system_mirk/300000075.adx"), 1);
    EXPECT_EQ(EventStart_IsEnd(), 1);
}

TEST_F(EventStage, TheTitlePictureIsReadFromTheEventFolderAndAReadLeftRunningIsDropped)
{
    // The picture as the delivery leaves it, named by the event's configuration.
    const std::string host = SysRoot_Path(std::string(EVENT_DIR) + "ev0/title.dds");
    std::filesystem::create_directories(std::filesystem::path(host).parent_path());
    const DdsBytes dds = DdsWrite(DdsSpec{});
    wztest::WriteFile(host, std::string(dds.begin(), dds.end()));
    EventStart_Create(env.Controller());
    EXPECT_EQ(EventStart_LoadPicture(20081224, 20090105, 930, 2130, "ev0/title.dds") != 0, true);
    CEventStart* s = EventStart_Get();
    EXPECT_EQ(s->m_iLoading, 1);
    Until([s] { return s->m_iSetUp != 0; }, 60);
    EXPECT_EQ(s->m_iLoading, 0);
    EXPECT_NE(s->m_pPicture, nullptr) << "read against the event folder";
    EventStart_Kill();
    env.Step();

    // A screen that goes while its read runs: the read goes with it.
    EventStart_Create(env.Controller());
    EventStart_LoadPicture(20081224, 20090105, 930, 2130, "ev0/title.dds");
    EXPECT_EQ(EventStart_Get()->m_iLoading, 1);
    EventStart_Kill();
    env.Step(10);
    EXPECT_EQ(EventStart_Get(), nullptr);

    // A picture that is not there leaves the screen without one, set up all the same.
    EventStart_Create(env.Controller());
    EventStart_LoadPicture(20081224, 20090105, 930, 2130, "ev0/none.dds");
    s = EventStart_Get();
    Until([s] { return s->m_iSetUp != 0; }, 60);
    EXPECT_EQ(s->m_iSetUp, 1);
    EXPECT_EQ(s->m_pPicture, nullptr);
}

// ---- the score panels and the prize texts

TEST_F(EventStage, ScorePanelsCapTheirDigitsAndHideThePanelsWithoutData)
{
    BakeRecorder bakes;
    EventScore_Create(env.Controller());
    CEventScore* s = EventScore_Get();
    using Places = std::map<int32_t, int32_t>;
    s->SetScore(1234, 7, 12345, 500, 3, -1);
    EXPECT_EQ(bakes.Of(&s->m_Sprites[1]), (Places{{3, 9}, {4, 9}, {5, 9}, {6, 4}}));
    EXPECT_EQ(bakes.Of(&s->m_Sprites[2]), (Places{{3, 9}, {4, 9}, {5, 9}, {6, 9}}));
    EXPECT_EQ(bakes.Of(&s->m_Sprites[3]), (Places{{3, 0}, {4, 0}, {5, 5}})) << "5 %: three digits";
    EXPECT_FALSE(s->m_Sprites[4].IsVisible()) << "no player count";
    bakes.Clear();
    s->SetScore(1, 0, 0, 10000, 0, 5);
    EXPECT_EQ(bakes.Of(&s->m_Sprites[3]), (Places{{3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 1}}));

    // A player whose total floor word is 0 sees no total; above floor 980 no check point.
    Event(985, 985, 985, {});
    game->m_MyPlayerData.m_ServData.m_EventSummary.Clear();
    s->Show();
    EXPECT_TRUE(s->m_Sprites[0].IsVisible());
    EXPECT_FALSE(s->m_Sprites[5].IsVisible());
    EXPECT_FALSE(s->m_Sprites[9].IsVisible());
    game->m_EventData.m_pPlayer->FloorMax = 980; // floor 981 reached: past the last check point
    s->Show();
    EXPECT_FALSE(s->m_Sprites[9].IsVisible());
    game->m_EventData.m_pPlayer->FloorMax = 979; // floor 980: its check point still shown
    s->Show();
    EXPECT_TRUE(s->m_Sprites[9].IsVisible());
    game->m_MyPlayerData.m_ServData.m_EventSummary.EventFloorMax = 40;
    game->m_EventData.m_pPlayer->FloorMax = 100;
    s->Show();
    EXPECT_TRUE(s->m_Sprites[5].IsVisible());
    EXPECT_TRUE(s->m_Sprites[9].IsVisible());
    EXPECT_EQ(bakes.Of(&s->m_Sprites[6])[3], (40 + 101) % 10);
}

TEST(EventReward, ThePrizeTextByKind)
{
    char out[256];
    for (int32_t kind : {2, 6, 7, 8, 9, 11, 15, -1}) {
        std::snprintf(out, sizeof out, "%s", "left over");
        EventReward_FormatPrize(out, kind, 1);
        EXPECT_STREQ(out, "") << kind;
    }
    // A table item that is not found: the label with an empty name.
    EventReward_FormatPrize(out, 12, 99999);
    EXPECT_STREQ(out, "[解答台べース]");
    EventReward_FormatPrize(out, 14, 99999);
    EXPECT_STREQ(out, "[ボード壁紙]");
}

// A costume part's prize: its kind's label and the part's name from the catalogue; a part the
// catalogue lacks (or one of another kind) writes nothing.
TEST_F(EventStage, ThePrizeTextOfACostumePartIsItsKindsLabelAndItsName)
{
    using costumetest::Part;
    costumetest::Files costumes;
    costumes.Shipped(costumetest::Const(1) + Part("Costume-0000", 1005, 0, 1, 0, 0) +
                     costumetest::Section("Accessory-0000", "id=2001\nname=P2001\n") +
                     Part("Head-0000", 5001, 0, 0, 0, 0) + Part("Hand-0000", 6001, 0, 0, 0, 0) +
                     Part("Glass-0000", 7001, 0, 0, 0, 0) + costumetest::Guard());
    costumes.Create();
    struct Prize {
        int32_t kind, id;
        const char* text;
    };
    for (const Prize& p : {Prize{0, 1005, "[コスチューム]P1005"}, Prize{1, 2001, "[小道具]P2001"},
                           Prize{3, 5001, "[頭]P5001"}, Prize{4, 6001, "[手]P6001"}, Prize{5, 7001, "[顔]P7001"},
                           Prize{0, 9999, ""}, Prize{3, 1005, ""}, Prize{5, 6001, ""}}) {
        char out[256] = "left over";
        EventReward_FormatPrize(out, p.kind, p.id);
        EXPECT_STREQ(out, p.text) << p.kind << " " << p.id;
    }
}

} // namespace
