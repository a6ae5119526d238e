// tutorial_test.cpp -- the tutorial and waiting screens frame by frame on the development banks
// with a quiz manager whose question ends when the test says: the quiz-type fall-backs and start
// waits, the state table's frames, the display slots each effect starts and stops, the skip, the
// play-log lines and bookkeeping, the mapping into the TV frame, the message window's rest
// places, the waiting window's end, the banks that never come in, and the no-screen answers
#include "screens/flow/tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/config/configmgr.h"
#include "app/playlog/booklog.h"
#include "displays/quizscreen/quizsetmodel.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/widgets/answertable.h"
#include "game/game.h"
#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "host/sysroot.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

class TutorialTest : public ::testing::Test {
protected:
    explicit TutorialTest(int32_t role = MACHINE_ROLE_DAREDAZUV)
        : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME), role(role)
    {
        wztest::SetFrameDelta(1.0f);
    }
    ~TutorialTest() override
    {
        Tutorial_Kill();
        ScrDspMgr_Delete();
        BookLog_Delete();
    }
    // The banks (the waiting window's closing clip of that length), the devices, a game of the
    // type and the quiz manager; with quizScreen the common quiz screen's manager too.
    void Up(int32_t gameType = GAMETYPE_LEAGUE, int closeFrames = 20, bool quizScreen = false)
    {
        wzbank::Drive drive;
        wzdev::QuizBankOptions o;
        o.lengths["Wzv2_Tutorial_Window"][1] = closeFrames;
        wzdev::AddFlowBanks(&drive, o);
        wzdev::AddWidgetBanks(&drive);
        if (quizScreen) {
            wzdev::AddQuizScreenBanks(&drive);
            wzdev::AddQuizStageBanks(&drive);
            env.UseAnimation();
        }
        env.UseBanks(drive);
        if (quizScreen) {
            ScrDspMgr_LoadBanks();
            DataBankMgr_Flush();
            ScrDspMgr_Create(env.Controller());
        }
        env.UseDevices();
        env.SetBoard("ABCD12345678901", role);
        wztest::GameState s;
        s.gameType = gameType;
        env.UseGame(s);
        quiz = new CQuizMgr(env.Controller());
        SysRoot_MakeDirs("/home/disk1//share/book/");
        BookLog_Create();
        BookLog_Open();
    }
    CV2Tutorial* Make(int32_t type, int32_t demo = 0)
    {
        Tutorial_Create(env.Controller(), type, demo, 0, 1);
        return Tutorial_Get();
    }
    // Frames until the tutorial is set up (at most limit).
    int UntilReady(int limit = 200)
    {
        for (int n = 1; n <= limit; ++n) {
            env.Step();
            if (Tutorial_Get() != nullptr && Tutorial_Get()->IsReady()) {
                return n;
            }
        }
        return -1;
    }
    // The frames the tutorial spends in each state it passes (the question ends at once).
    std::vector<int> StateFrames(int limit = 2000)
    {
        std::vector<int> frames;
        int32_t last = Tutorial_Get()->m_Phase.Phase();
        int n = 0;
        for (int i = 0; i < limit && Tutorial_Get()->m_Phase.Phase() != TUT_STATE_IDLE; ++i) {
            env.Step();
            ++n;
            if (Tutorial_Get()->m_Phase.Phase() != last) {
                frames.push_back(n);
                n = 0;
                last = Tutorial_Get()->m_Phase.Phase();
            }
        }
        return frames;
    }
    std::vector<std::string> BookLines() const
    {
        if (BookLog_Get() != nullptr && BookLog_Get()->m_pFile != nullptr) {
            fflush(BookLog_Get()->m_pFile);
        }
        std::ifstream in(SysRoot_Path(BookLog_GetPath()));
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) {
            lines.push_back(l);
        }
        return lines;
    }
    int BookCount(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& l : BookLines()) {
            n += l.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }

    wztest::ScreenEnv env;
    int32_t role;
    CQuizMgr* quiz = nullptr;
};

struct TypeCase {
    int32_t requested, gameType;
    int32_t played;    // the type the tutorial plays
    const char* group; // its window bank
    float startWait;   // frames before its question starts
};

class TutorialTypes : public TutorialTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(TutorialTypes, PlayTheirTypeWithItsBanksAndStartWait)
{
    const TypeCase& c = GetParam();
    Up(c.gameType);
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    std::fill(std::begin(book->tutorialQuizKind), std::end(book->tutorialQuizKind), 0);
    CV2Tutorial* t = Make(c.requested);
    ASSERT_NE(t, nullptr);
    // The book counts a four-player game's lesson by the quiz kind (16-31) of the lesson made, as it starts.
    for (int32_t kind = 16; kind <= 31; ++kind) {
        EXPECT_EQ(book->tutorialQuizKind[kind - 16], kind == c.played && c.gameType == GAMETYPE_FOUR ? 1 : 0)
            << "quiz kind " << kind;
    }
    EXPECT_EQ(Tutorial_GetQuizType(), c.played);
    EXPECT_STREQ(t->m_pszGroup, c.group);
    EXPECT_EQ(t->m_fStartWait, c.startWait);
    EXPECT_EQ(Tutorial_IsRunning(), 1);
    EXPECT_EQ(Tutorial_IsFinished(), 0);
    ASSERT_GT(UntilReady(), 45) << "more than 45 frames after construction";
    EXPECT_EQ(DataBankMgr_IsLoaded(c.group), 1);
    ASSERT_NE(t->m_Windows.GetSprite(0), nullptr);
    EXPECT_EQ(t->m_Windows.GetSprite(0)->IsVisible(), 1) << "the window opens at set-up";
}

// A four-player tutorial seats nobody's data: its tables are built from the plain parts (item 0 of
// each, "ＴＯＶＩ"), not looked up for players who are not there, and they have no monitors. A
// player's lesson gives the match's tables back at its end, their monitors with them (the match
// went on with the lesson's before: its podiums without the players' parts, names and pages).
TEST_F(TutorialTest, AFourPlayerTutorialBuildsItsTablesFromThePlainPartsAndGivesTheMatchsBack)
{
    Up(GAMETYPE_FOUR);
    new_TableDspMgr(env.Controller());
    TableDspMgr_NewTables(1, 0); // the match's
    ASSERT_NE(DrawLayer_GetTexture(11), nullptr) << "the own table's monitor picture";
    wztest::StderrCapture log; // the game's diagnostic lines
    ASSERT_NE(Make(24), nullptr);
    ASSERT_GT(UntilReady(), 0);
    for (int i = 0; i < 200 && !log.Contains("TableDspMgr_NewTables_TEST"); ++i) {
        env.Step();
    }
    EXPECT_TRUE(log.Contains("TableDspMgr_NewTables_TEST")) << log.Text();
    EXPECT_FALSE(log.Contains("m_iCharaID Error")) << log.Text();
    for (int32_t layer = 11; layer <= 14; ++layer) {
        EXPECT_EQ(DrawLayer_GetTexture(layer), nullptr) << "the lesson's table has no monitor: layer " << layer;
    }
    Tutorial_Kill();
    env.Step();
    for (int32_t layer = 11; layer <= 14; ++layer) {
        EXPECT_NE(DrawLayer_GetTexture(layer), nullptr) << "the match's table and its monitor back: layer " << layer;
    }
    delete_TableDspMgr();
}

INSTANTIATE_TEST_SUITE_P(Types, TutorialTypes,
                         ::testing::Values(TypeCase{39, GAMETYPE_DOUBLES, 38, "v2_tutorial_doubles", 240.0f},
                                           TypeCase{40, GAMETYPE_DOUBLES, 38, "v2_tutorial_doubles", 240.0f},
                                           TypeCase{35, GAMETYPE_DOUBLES, 35, "v2_tutorial_doubles", 300.0f},
                                           TypeCase{11, GAMETYPE_FOUR, 18, "v2_tutorial", 240.0f},
                                           TypeCase{30, GAMETYPE_LEAGUE, 18, "v2_tutorial", 240.0f},
                                           TypeCase{12, GAMETYPE_LEAGUE, 0, "v2_tutorial", 240.0f},
                                           TypeCase{3, GAMETYPE_LEAGUE, 3, "v2_tutorial", 300.0f},
                                           TypeCase{2, GAMETYPE_LEAGUE, 2, "v2_tutorial", 210.0f},
                                           TypeCase{24, GAMETYPE_FOUR, 24, "v2_tutorial", 210.0f},
                                           TypeCase{22, GAMETYPE_FOUR, 22, "v2_tutorial", 330.0f}));

// The display slots of a window of requests (slot, action), in order.
std::vector<std::pair<int32_t, int32_t>> Slots(const wztest::ScrDspRecorder& r, size_t from)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (size_t i = from; i < r.Calls().size(); ++i) {
        out.emplace_back(r.Calls()[i].slot, r.Calls()[i].action);
    }
    return out;
}

TEST_F(TutorialTest, APlayersTutorialRunsItsStateTableAndWaitsForTheEndRequest)
{
    Up(GAMETYPE_LEAGUE);
    wztest::ScrDspRecorder dsp;
    wztest::PhaseRecorder phases;
    ASSERT_NE(Make(0), nullptr);
    EXPECT_EQ(Slots(dsp, 0), (std::vector<std::pair<int32_t, int32_t>>{{80, 1}})) << "the question window's slot";
    ASSERT_GT(UntilReady(), 0);
    dsp.Clear();
    // 0: 120 frames, the set-up's counted (effect 1 at 82); 1: 30; 2: the start wait (240 for type
    // 0); 3: the question (it ends at once); 4: more than 40; 5: more than 30; 6: more than 30 with the
    // end asked; 7: more than 90.
    Tutorial_RequestEnd();
    StateFrames();
    const wztest::PhaseCourse want = {{"prepare", 120}, {"ready", 30},       {"wait", 240},      {"quiz", 1},
                                      {"over", 40 + 1}, {"closing", 30 + 1}, {"closed", 30 + 1}, {"leaving", 90 + 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CV2Tutorial"), want);
    EXPECT_EQ(Tutorial_IsFinished(), 1);
    EXPECT_EQ(Tutorial_IsRunning(), 0) << "finished while the screen still exists";
    EXPECT_EQ(Tutorial_IsDisplayClosed(), 1);
    const std::vector<std::pair<int32_t, int32_t>> expected = {// effect 1 of a two-player type in a league
                                                               {76, 4},
                                                               {18, 1},
                                                               {26, 1},
                                                               {79, 1},
                                                               {67, 1},
                                                               {68, 1},
                                                               {67, 3},
                                                               {68, 3},
                                                               // effect 2: the TV frame opens
                                                               {67, 1},
                                                               {68, 1},
                                                               // effect 6: the TV frame closes
                                                               {74, 3},
                                                               {70, 3},
                                                               {71, 3},
                                                               {72, 3},
                                                               {73, 3},
                                                               {80, 2},
                                                               {67, 2},
                                                               {68, 2},
                                                               {93, 2},
                                                               {94, 2},
                                                               {95, 2},
                                                               {96, 2}};
    EXPECT_EQ(Slots(dsp, 0), expected);
    for (const ScrDspRequestCall& c : dsp.Calls()) {
        if (c.slot >= 70 && c.slot <= 73) {
            EXPECT_EQ(c.words[0], 1100) << c.slot;
        }
    }
    EXPECT_EQ(BookCount("!TUT 0"), 2) << "at the opening and at the question";
    EXPECT_EQ(BookCount("!TEND "), 1);
    EXPECT_EQ(BookCount("-ED "), 0);
    EXPECT_EQ(CConfigMgr::Get()->m_pBook->tutorialStarted[0], 1);
    EXPECT_EQ(CConfigMgr::Get()->m_pBook->tutorialCompleted[0], 1);
}

// The operator's book counts a four-player lesson's TV frame by its quiz kind (16-31) once it is
// played through, in that kind's counter only.
TEST_F(TutorialTest, AFourPlayerLessonPlayedThroughCountsItsTvFrameByItsQuizKind)
{
    Up(GAMETYPE_FOUR);
    for (const int32_t type : {24, 22}) {
        SCOPED_TRACE(type);
        BookkeepingData* book = CConfigMgr::Get()->m_pBook;
        ASSERT_NE(book, nullptr);
        std::fill(std::begin(book->tvFrameQuizKind), std::end(book->tvFrameQuizKind), 0);
        ASSERT_NE(Make(type), nullptr);
        ASSERT_GT(UntilReady(), 0);
        Tutorial_RequestEnd();
        StateFrames();
        for (int32_t kind = 16; kind <= 31; ++kind) {
            EXPECT_EQ(book->tvFrameQuizKind[kind - 16], kind == type ? 1 : 0) << "quiz kind " << kind;
        }
        Tutorial_Kill();
        env.Step(2);
    }
}

// A demo opens sooner (25 frames), goes from the quiz over to the leave once its fade is done and
// finishes at once, without the frame's close.
TEST_F(TutorialTest, ADemoGoesFromTheQuizOverStraightToTheLeaveAndFinishesWithoutAnEndRequest)
{
    Up(GAMETYPE_LEAGUE);
    wztest::PhaseRecorder phases;
    ASSERT_NE(Make(0, 1), nullptr);
    ASSERT_GT(UntilReady(), 0);
    StateFrames();
    // Without a fade task up the fade counts as done: the quiz over ends in its first frame.
    const wztest::PhaseCourse want = {{"prepare", 25}, {"ready", 30}, {"wait", 240},
                                      {"quiz", 1},     {"over", 1},   {"leaving", 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CV2Tutorial"), want);
    EXPECT_EQ(Tutorial_IsFinished(), 1);
    EXPECT_EQ(Tutorial_IsDisplayClosed(), 0);
}

TEST_F(TutorialTest, WithoutTheEndRequestItHoldsTheClosedDisplay)
{
    Up(GAMETYPE_LEAGUE);
    Make(0);
    ASSERT_GT(UntilReady(), 0);
    env.Step(119 + 30 + 240 + 1 + 41 + 31);
    EXPECT_EQ(Tutorial_Get()->m_Phase.Phase(), TUT_STATE_CLOSED);
    env.Step(600);
    EXPECT_EQ(Tutorial_Get()->m_Phase.Phase(), TUT_STATE_CLOSED) << "no end of its own";
    EXPECT_EQ(Tutorial_IsFinished(), 0);
}

struct SlotCase {
    int32_t type, gameType;
    std::vector<std::pair<int32_t, int32_t>> prepare; // effect 1's requests
};
class TutorialPrepare : public TutorialTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(TutorialPrepare, PreparesTheQuizScreenOfItsType)
{
    const SlotCase& c = GetParam();
    Up(c.gameType);
    wztest::ScrDspRecorder dsp;
    Make(c.type);
    ASSERT_GT(UntilReady(), 0);
    dsp.Clear();
    env.Step(82);
    EXPECT_EQ(Tutorial_Get()->m_iQuizPrepared, 1);
    EXPECT_EQ(Slots(dsp, 0), c.prepare);
}

INSTANTIATE_TEST_SUITE_P(
    Types, TutorialPrepare,
    ::testing::Values(
        SlotCase{0, GAMETYPE_EVENT, {{76, 4}, {18, 1}, {30, 1}, {79, 1}, {67, 1}, {68, 1}, {67, 3}, {68, 3}}},
        SlotCase{5, GAMETYPE_REMATCH, {{76, 4}, {18, 1}, {27, 1}, {79, 1}, {67, 1}, {68, 1}, {67, 3}, {68, 3}}},
        SlotCase{16, GAMETYPE_FOUR, {{36, 1}, {74, 1}, {70, 1}, {71, 1}, {72, 1}, {73, 1}, {77, 1}}},
        SlotCase{33, GAMETYPE_DOUBLES, {{39, 1}, {74, 1}, {70, 1}, {71, 1}, {72, 1}, {73, 1}, {77, 1}}}));

// A doubles lesson stands the characters on the pairs' stage even in a game of another type; a
// four-player lesson on the plain one.
class TutorialStage : public TutorialTest, public ::testing::WithParamInterface<std::pair<int32_t, int32_t>> {};

TEST_P(TutorialStage, ADoublesLessonBuildsThePairsStageWhateverTheGameType)
{
    const auto [type, doubles] = GetParam();
    Up(GAMETYPE_FOUR, 20, true);
    Make(type);
    ASSERT_GT(UntilReady(), 0);
    env.Step(82);
    ASSERT_EQ(Tutorial_Get()->m_iQuizPrepared, 1);
    const ScrDspMgr* m = ScrDspMgr_Get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(ScrDspMgr_GetSlotState(DSP_SEAT_MOTION_0), 1);
    ASSERT_NE(m->m_pSetModel, nullptr);
    EXPECT_EQ(m->m_pSetModel->m_iDoubles, doubles);
    EXPECT_EQ(m->m_iSetModelDirty, 0) << "the stage's start clears the request";
}

INSTANTIATE_TEST_SUITE_P(Types, TutorialStage,
                         ::testing::Values(std::pair<int32_t, int32_t>{32, 1}, std::pair<int32_t, int32_t>{40, 1},
                                           std::pair<int32_t, int32_t>{16, 0}));

TEST_F(TutorialTest, ATouchDuringTheQuestionSkipsItAndTheTutorialCountsAsNotCompleted)
{
    Up(GAMETYPE_LEAGUE);
    Make(0);
    ASSERT_GT(UntilReady(), 0);
    env.Step(119 + 10);
    ASSERT_EQ(Tutorial_Get()->m_Phase.Phase(), TUT_STATE_READY);
    env.Press(wztest::SWITCH_A, 1); // the panel's touch
    env.Step();
    EXPECT_EQ(Tutorial_Get()->m_iSkipped, 1);
    EXPECT_EQ(Tutorial_Get()->m_Phase.Phase(), TUT_STATE_OVER) << "to state 3, and the ended question on";
    EXPECT_EQ(BookCount("-ED "), 1);
    int skips = 0;
    for (const SoundPlayCall& s : env.Sounds().Calls()) {
        skips += s.path == "se/Skip.adx" && s.column == 346 ? 1 : 0;
    }
    EXPECT_EQ(skips, 1);
    // The normal ending runs; a touch after state 3 skips nothing more.
    env.Step(5);
    env.Press(wztest::SWITCH_A, 1);
    env.Step();
    EXPECT_EQ(BookCount("-ED "), 1);
    Tutorial_RequestEnd();
    env.Step(300);
    EXPECT_EQ(Tutorial_IsFinished(), 1);
    EXPECT_EQ(CConfigMgr::Get()->m_pBook->tutorialStarted[0], 1);
    EXPECT_EQ(CConfigMgr::Get()->m_pBook->tutorialCompleted[0], 0) << "a skipped tutorial is not completed";
}

TEST_F(TutorialTest, PositionsAreShrunkIntoTheTvFrameOnAPlayerTerminal)
{
    Up(GAMETYPE_LEAGUE);
    Make(0);
    ASSERT_GT(UntilReady(), 0);
    Tutorial_SetFrameRect(100, 200, 300, 400);
    const float* r = Tutorial_Get()->m_Lesson.m_FrameRect;
    // x * 0.66015625 + 176, y * 0.65234375 + 71, truncated
    EXPECT_EQ(r[0], 242.0f);
    EXPECT_EQ(r[1], 201.0f);
    EXPECT_EQ(r[2], 374.0f);
    EXPECT_EQ(r[3], 331.0f);
    Tutorial_ShowBalloon(1, 2, 1000.0f, 700.0f);
    const CTutorialHand* h = Tutorial_Get()->m_Lesson.m_pHands[1];
    EXPECT_EQ(h->m_Pos[0], 836.0f); // 660.15625 + 176
    EXPECT_EQ(h->m_Pos[1], 527.0f); // 456.640625 + 71
    EXPECT_EQ(h->m_iKind, 2);
    EXPECT_EQ(h->m_pSprite->IsVisible(), 1);
    EXPECT_EQ(Tutorial_IsBalloonDone(1), 0);
    Tutorial_HideBalloon(1);
    EXPECT_EQ(Tutorial_IsBalloonDone(1), 1);
    EXPECT_EQ(Tutorial_IsBalloonDone(3), 1) << "a hand outside 0-2";
    Tutorial_ShowBalloon(3, 2, 0, 0); // ignored
}

class LiveTutorial : public TutorialTest {
protected:
    LiveTutorial() : TutorialTest(MACHINE_ROLE_LIVE) {}
};

TEST_F(LiveTutorial, KeepsPositionsAndDrawsItsWindowsLower)
{
    Up(GAMETYPE_LEAGUE);
    Make(0);
    ASSERT_GT(UntilReady(), 0);
    Tutorial_SetFrameRect(100, 200, 300, 400);
    const float* r = Tutorial_Get()->m_Lesson.m_FrameRect;
    EXPECT_EQ(r[0], 100.0f);
    EXPECT_EQ(r[1], 264.0f) << "stored 64 lower, drawn 64 higher";
    EXPECT_EQ(r[2], 300.0f);
    EXPECT_EQ(r[3], 464.0f);
    EXPECT_EQ(Tutorial_Get()->m_Windows.GetSprite(0)->GetPriority(), 2000);
    EXPECT_EQ(Tutorial_Get()->m_Windows.GetSprite(5)->GetPriority(), 1994);
    // Its draw leaves layer 61 with a private render state at draw priority 127.
    HyEnv* layer = DrawLayer_Get(61);
    ASSERT_NE(layer, nullptr);
    layer->UniqueAttr();
    layer->GetAttr()->m_priority = 300;
    env.Step();
    EXPECT_EQ(DrawLayer_Get(61)->GetAttr()->m_priority, 127);
}

TEST_F(TutorialTest, TheMessageWindowDropsAndRisesToItsRestPlaces)
{
    Up(GAMETYPE_LEAGUE);
    Make(0);
    ASSERT_GT(UntilReady(), 0);
    const CTutorialLesson& l = Tutorial_Get()->m_Lesson;
    env.Sounds().Clear();
    Tutorial_SetMessage("first");
    ASSERT_EQ(env.Sounds().Calls().size(), 1u);
    EXPECT_EQ(env.Sounds().Calls()[0].path, "se/04_WindowTurn.adx");
    EXPECT_EQ(env.Sounds().Calls()[0].column, 3);
    env.Step(60);
    EXPECT_EQ(l.m_fMessageOffset, -218.0f) << "the first message rests raised";
    EXPECT_EQ(l.ShownText(), "first");
    Tutorial_SetMessage("second");
    env.Step(1);
    EXPECT_EQ(l.ShownText(), "first") << "the old text drops out";
    env.Step(30);
    EXPECT_EQ(l.ShownText(), "second");
    env.Step(30);
    EXPECT_EQ(l.m_fMessageOffset, 0.0f) << "later messages rest lower";
    Tutorial_SetMessage(nullptr);
    env.Step(30);
    EXPECT_EQ(l.ShownText(), "") << "null brings the window back empty";
    EXPECT_EQ(l.m_iMessageVisible, 1);
}

TEST_F(TutorialTest, ResetSlideBeforeTheFirstMessageRestsItLow)
{
    Up(GAMETYPE_LEAGUE);
    Make(0);
    ASSERT_GT(UntilReady(), 0);
    Tutorial_ResetSlide();
    Tutorial_SetMessage("first");
    env.Step(60);
    EXPECT_EQ(Tutorial_Get()->m_Lesson.m_fMessageOffset, 0.0f);
}

TEST_F(TutorialTest, TheWaitingWindowEndsAtOnceBeforeFrame20ElseByItsClosingClip)
{
    Up(GAMETYPE_LEAGUE);
    Tutorial_Create(env.Controller(), 5, 0, 1, 1);
    ASSERT_NE(Waiting_Get(), nullptr);
    EXPECT_EQ(Tutorial_Get(), nullptr);
    EXPECT_EQ(Tutorial_IsRunning(), 0) << "a waiting screen is no tutorial";
    Tutorial_Create(env.Controller(), 5, 0, 0, 1);
    EXPECT_EQ(Tutorial_Get(), nullptr) << "no second screen";
    env.Step(10);
    Tutorial_RequestEnd();
    EXPECT_EQ(Waiting_Get()->m_Group.GetSprite(0)->IsVisible(), 0) << "hidden at once";
    env.Step();
    EXPECT_EQ(Tutorial_IsFinished(), 1);
    Tutorial_Kill();
    env.Step();
    ASSERT_EQ(Waiting_Get(), nullptr);

    Tutorial_Create(env.Controller(), 5, 0, 1, 0);
    env.Step(30);
    Tutorial_RequestEnd();
    Tutorial_RequestEnd(); // the second request is ignored
    EXPECT_EQ(Waiting_Get()->m_Group.GetSprite(0)->GetClip(), 1);
    env.Step(10);
    EXPECT_EQ(Tutorial_IsFinished(), 0);
    env.Step(12);
    EXPECT_EQ(Tutorial_IsFinished(), 1) << "once the closing clip has hidden the window";
}

TEST_F(TutorialTest, AClosingClipThatNeverEndsStillFinishesTheWaitingScreen)
{
    Up(GAMETYPE_LEAGUE, 100000);
    wztest::PhaseRecorder phases;
    Tutorial_Create(env.Controller(), 5, 0, 1, 0);
    env.Step(30);
    Tutorial_RequestEnd();
    env.Step(180);
    EXPECT_EQ(Tutorial_IsFinished(), 0);
    env.Step(1);
    EXPECT_EQ(Tutorial_IsFinished(), 1) << "180 frames after the end request";
    const wztest::PhaseCourse want = {{"held", 30}, {"closing", 180 + 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CV2Waiting"), want);
}

TEST_F(TutorialTest, BanksThatNeverComeInEndTheTutorialAsSkipped)
{
    // No bank service: the flag request is never reached.
    env.UseDevices();
    wztest::GameState s;
    s.gameType = GAMETYPE_LEAGUE;
    env.UseGame(s);
    Make(0);
    EXPECT_EQ(Tutorial_IsReady(), 0);
    env.Step(600);
    EXPECT_EQ(Tutorial_IsFinished(), 0);
    env.Step(1);
    EXPECT_EQ(Tutorial_IsFinished(), 1) << "after the wait limit";
    EXPECT_EQ(Tutorial_IsReady(), 1);
    EXPECT_EQ(Tutorial_IsDisplayClosed(), 1);
    EXPECT_EQ(Tutorial_Get()->m_iSkipped, 1);
    EXPECT_EQ(CConfigMgr::Get()->m_pBook->tutorialCompleted[0], 0);
}

TEST(TutorialNone, EveryFunctionAnswersItsNoScreenValue)
{
    ASSERT_EQ(Tutorial_Get(), nullptr);
    ASSERT_EQ(Waiting_Get(), nullptr);
    EXPECT_EQ(Tutorial_IsFinished(), 1);
    EXPECT_EQ(Tutorial_IsDisplayClosed(), 1);
    EXPECT_EQ(Tutorial_IsReady(), 1);
    EXPECT_EQ(Tutorial_GetQuizType(), -1);
    EXPECT_EQ(Tutorial_IsRunning(), 0);
    EXPECT_EQ(Tutorial_IsQuizShown(), 0);
    EXPECT_EQ(Tutorial_IsBalloonDone(0), 1);
    EXPECT_EQ(Tutorial_GetSkipRequest(), 0);
    Tutorial_SetMessage("x");
    Tutorial_SetFrameRect(0, 0, 1, 1);
    Tutorial_ShowBalloon(0, 0, 0, 0);
    Tutorial_SetPointer(1);
    Tutorial_HideAll();
    Tutorial_RequestEnd();
    Tutorial_Kill();
    EXPECT_EQ(Tutorial_GetLesson(), nullptr);
}

} // namespace
