// training_test.cpp -- the training scene frame by frame as the game flow drives it: the course
// table with its fallback row, the progress copied in and out of the player data, a second create
// keeping the live progress, the course rules of the sets of 20 and of the last level's run, the
// costume parts by level, the 300-frame countdown on the general bar and the time-up that waits
// for a pending answer, and the end dialog that makes it ready and then ended; the information bar
// that runs while the questions are up
#include "screens/titlematch/training.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "displays/chara/chara.h"
#include "displays/chara/chara_testing.h"
#include "displays/chara/costumetab.h"
#include "displays/ingame/traininghud.h"
#include "displays/widgets/generalbar.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/titles/titles_testing.h"
#include "gameparam/gameparam.h"
#include "graphics/hyattr.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "quiz/modes/todaysquiz.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "screens/flow/titleselect.h"
#include "screens/flow/trainingtabs.h"
#include "screens/titlematch/titlematch_testing.h"
#include "screens/titlematch/trainingsub.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/noticesdata.h"
#include "tools/devdata/titlematchdata.h"
#include "tools/devdata/titleplatedata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

class TrainingTest : public ::testing::Test {
protected:
    explicit TrainingTest(bool avatars = false)
    {
        titlematchtest::UseTrainingBanks(env, avatars);
        m_saved = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        for (int32_t r = 0; r < TRAINING_LEVELS; ++r) {
            // Row r: a set of 20, 5 + r / 2 correct needed, 2 sets, a spread of 1.
            const int32_t row[6] = {20, 5 + r / 2, 2, 1, 30, 30};
            for (int32_t c = 0; c < 6; ++c) {
                m_params->Training_Tbl[r][c] = row[c];
            }
        }
        g_pGameParam = m_params.get();
        if (GeneralBar_Get() == nullptr) {
            GeneralBar_Create();
            m_bar = true;
        }
        env.Step(); // the first update arms the bar
        wztest::GameState s;
        s.ownName = "OWN";
        env.UseGame(s);
    }
    ~TrainingTest() override
    {
        Training_Delete();
        env.Step();
        if (m_bar) {
            GeneralBar_Delete();
        }
        g_pGameParam = m_saved;
    }
    CICCardData& Card() { return Game_GetMyPlayerData()->m_ICCardData; }
    void SetProgress(int32_t level, int32_t correct, int32_t times, int32_t best, int32_t count)
    {
        Card().Training_Level = uint16_t(level);
        Card().Training_CorrectCnt = uint16_t(correct);
        Card().Training_CorrectCntTimes = uint16_t(times);
        Card().Training_CorrectCntMax = uint16_t(best);
        Card().Training_QuizCnt = uint16_t(count);
        Card().Training_QuizID = 0x1234567;
        Card().Training_QuizSeed = 4242;
    }
    // Created, started, and stepped until its set-up has run.
    CV2Training* Start(int32_t form = TRAINING_SINGLE)
    {
        EXPECT_EQ(Training_Create(env.Controller(), form), 1);
        EXPECT_EQ(Training_RequestEnd(), 1);
        EXPECT_EQ(Training_RequestEnd(), 0) << "once";
        for (int i = 0; i < 30 && !Training_Get()->m_iActive; ++i) {
            env.Step();
        }
        EXPECT_EQ(Training_Get()->m_iActive, 1);
        return Training_Get();
    }
    TrainingModule& M() { return Training_Module(); }
    CTrainingQuizLoop& Loop() { return Training_Get()->m_Loop; }
    int Played(const std::string& path) { return titlematchtest::Played(env, path); }

    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    GameParam* m_saved = nullptr;
    std::unique_ptr<GameParam> m_params;
    bool m_bar = false;
};

TEST_F(TrainingTest, ABadTableRowIsLoggedAndReplacedByTheFallbackRow)
{
    m_params->Training_Tbl[3][0] = 10; // below its needed count
    m_params->Training_Tbl[3][1] = 12;
    m_params->Training_Tbl[7][0] = 0; // not positive
    testing::internal::CaptureStderr();
    Training_LoadTable();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("trainingmenu : g_pGameParam GetTraining_Tbl ERROR [3] 10 12 2 1"), std::string::npos) << log;
    EXPECT_NE(log.find("trainingmenu : g_pGameParam GetTraining_Tbl ERROR [7] 0 8 2 1"), std::string::npos) << log;
    for (const int32_t r : {3, 7}) {
        const TrainingCourseRow& row = M().course[r];
        EXPECT_EQ((std::vector<int32_t>{row.length, row.needed, row.sets, row.spread}),
                  (std::vector<int32_t>{20, 19, 10, 3}))
            << "row " << r;
    }
    EXPECT_EQ(M().course[4].needed, 7);
    // Without game parameters the table keeps what it had.
    g_pGameParam = nullptr;
    Training_LoadTable();
    EXPECT_EQ(M().course[3].needed, 19);
}

TEST_F(TrainingTest, TheProgressIsCopiedInAndWrittenBackAndASecondCreateKeepsTheLiveOne)
{
    SetProgress(4, 3, 1, 0, 7);
    Start();
    EXPECT_EQ(M().level, 4);
    EXPECT_EQ(M().correct, 3);
    EXPECT_EQ(M().clearTimes, 1);
    EXPECT_EQ(M().questionCount, 7);
    EXPECT_EQ(M().needed, 7) << "column 1 of row 4";
    EXPECT_EQ(M().clearTarget, 2);
    EXPECT_EQ(M().pendingId, 0x1234567u);
    M().correct = 5; // answered since
    M().questionCount = 9;
    EXPECT_EQ(Training_Create(env.Controller(), TRAINING_SINGLE), 0);
    EXPECT_EQ(M().correct, 5) << "the live progress stays";
    EXPECT_EQ(Training_Delete(), 1);
    EXPECT_EQ(Training_Delete(), 0);
    EXPECT_EQ(Card().Training_Level, 4);
    EXPECT_EQ(Card().Training_CorrectCnt, 5);
    EXPECT_EQ(Card().Training_QuizCnt, 9);
    EXPECT_EQ(Card().Training_QuizSeed, 4242u);
    EXPECT_EQ(Training_IsEnd(), 1) << "no scene";
    EXPECT_EQ(Training_IsReady(), 1);
}

// The fallback row's level (19 of 20 needed, 10 sets): one miss leaves the notice with 1, the
// second fails the set; 19 right clear it; the tenth cleared set raises the level.
TEST_F(TrainingTest, TheSetsOf20ClearFailAndRaiseTheLevel)
{
    m_params->Training_Tbl[2][0] = 0;
    SetProgress(2, 0, 0, 0, 0);
    Start();
    ASSERT_EQ(M().needed, 19);
    ASSERT_EQ(M().clearTarget, 10);
    CTrainingQuizLoop& loop = Loop();
    loop.ApplyResult(TRJUDGE_WRONG);
    EXPECT_EQ(loop.m_aEffect[TRFX_MISSES], 1);
    EXPECT_EQ(CTrainingQuizLoop::MissesLeft(), 1);
    loop.ApplyResult(TRJUDGE_WRONG);
    EXPECT_EQ(loop.m_aEffect[TRFX_SET_FAILED], 1);
    EXPECT_EQ(M().questionCount, 0);
    EXPECT_EQ(M().correct, 0);
    for (int32_t set = 0; set < 10; ++set) {
        for (int32_t q = 0; q < 19; ++q) {
            loop.ApplyResult(TRJUDGE_CORRECT);
        }
        if (set < 9) {
            EXPECT_EQ(M().clearTimes, set + 1);
            EXPECT_EQ(loop.m_aEffect[TRFX_SET_CLEARED], 1);
        }
    }
    EXPECT_EQ(M().level, 3);
    EXPECT_EQ(M().clearTimes, 0);
    EXPECT_EQ(M().needed, 6) << "row 3's own";
    EXPECT_EQ(Card().Training_Level, 3) << "written at the level-up";
    EXPECT_EQ(loop.m_aEffect[TRFX_LEVEL_UP], 1);
    EXPECT_EQ(Played("se/mission_clear.adx"), 1);
    EXPECT_EQ(Played("se/Mission_Little.adx"), 9);
}

// The room's camera 11 on layer 49 (from (0, 9, 0) towards (0, 10, 10), 65 degrees, fog over 1-10000)
// and the two avatars' layers 7 and 8 on viewports 0 and 1.
TEST_F(TrainingTest, TheRoomsCameraAndTheAvatarsLayersAreSetUp)
{
    CameraMgr_Create(); // the program's, made at start-up
    struct Cameras {
        ~Cameras() { CameraMgr_Destroy(); }
    } cameras;
    Start();
    HyCamera* c = CameraMgr_GetCamera(11);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(DrawLayer_Get(49)->GetCamera(), c);
    const jbVector4* at = c->GetPosition();
    const jbVector4* to = c->GetTarget();
    EXPECT_EQ((std::vector<float>{at->x, at->y, at->z}), (std::vector<float>{0.0f, 9.0f, 0.0f}));
    EXPECT_EQ((std::vector<float>{to->x, to->y, to->z}), (std::vector<float>{0.0f, 10.0f, 10.0f}));
    EXPECT_EQ(c->GetFovy(), 11832);
    EXPECT_EQ(c->GetNear(), 1.0f);
    EXPECT_EQ(c->GetFar(), 10000.0f);
    const HyAttr* a = DrawLayer_Get(49)->GetAttr();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->m_uFlags & 0x40u, 0u);
    EXPECT_EQ(a->m_fogColour, 0xFFFFFFFFu);
    EXPECT_EQ((std::vector<float>{a->m_fogFar, a->m_fogNear, a->m_fogValueNear, a->m_fogValueFar}),
              (std::vector<float>{10000.0f, 1.0f, 0.0f, 1.0f}));
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(DrawLayer_Get(7 + i)->GetScreen(), CameraMgr_GetViewport(i)) << "layer " << 7 + i;
    }
}

// A set that can no longer be cleared brings the remaining-misses notice in at 60 frames and takes
// it out again at 174.
// Seats 0 and 1 with avatars built from files.
class TrainingAvatars : public TrainingTest {
protected:
    TrainingAvatars() : TrainingTest(true)
    {
        chratest::Avatars::WriteAll(chratest::Default(0));
        avatars.Manager();
    }
    chratest::Avatars avatars{env};
};

// The scene's end leaves no motion running on the avatars it showed.
TEST_F(TrainingAvatars, TheSceneStopsTheAvatarsMotionsWhenItGoes)
{
    Start();
    ChrMgr_SetCharacter(1, nullptr);
    ASSERT_GE(avatars.StepUntilReady(0), 0);
    ASSERT_GE(avatars.StepUntilReady(1), 0);
    HyBase* wait = DataBankMgr_GetTex("zpm00_V2/MOT/qz_wait_01_m");
    ASSERT_NE(wait, nullptr);
    for (int32_t seat = 0; seat < 2; ++seat) {
        ChrMgr_SetMotion(seat, wait, 0.0f, 0.0f);
        ASSERT_EQ(ChrMgr_GetAvatar(seat)->m_iActive, 1) << seat;
    }
    env.Step();
    ASSERT_EQ(Training_Delete(), 1);
    env.Step();
    ASSERT_EQ(Training_Get(), nullptr);
    for (int32_t seat = 0; seat < 2; ++seat) {
        EXPECT_EQ(ChrMgr_GetAvatar(seat)->m_iActive, 0) << seat;
        EXPECT_EQ(ChrMgr_GetAvatar(seat)->m_pMotion, nullptr) << seat;
    }
}

TEST_F(TrainingTest, ALostSetShowsTheMissesNoticeForItsSequence)
{
    m_params->Training_Tbl[2][1] = 20; // all 20 needed: the first miss loses the set
    SetProgress(2, 0, 0, 0, 0);
    Start();
    CTrainingQuizLoop& loop = Loop();
    CSprite* notice = loop.m_Hud.GetSprite(TRHUD_MISSES);
    loop.ApplyResult(TRJUDGE_WRONG);
    ASSERT_EQ(loop.m_aEffect[TRFX_SET_FAILED], 1);
    EXPECT_EQ(loop.m_aEffect[TRFX_MISSES], 0);
    env.Step(58);
    EXPECT_EQ(notice->IsVisible(), 0);
    env.Step(3);
    EXPECT_EQ(notice->IsVisible(), 1) << "in at 60";
    EXPECT_EQ(Played("se/PointMinus.adx"), 1);
    env.Step(115);
    EXPECT_EQ(notice->GetClip(), 1) << "out at 174";
}

// The last level: a miss after a run of 57 keeps the best and restarts the run; a run of 100
// finishes the course at level 30.
TEST_F(TrainingTest, TheLastLevelsRunOf100CompletesTheCourse)
{
    titletest::Files titles;
    titles.Write(titletest::kMain, titletest::Const(1) + titletest::Title(TRAINING_COURSE_TITLE, "name=GOAL\n"));
    titles.Create();
    SetProgress(29, 0, 0, 0, 0);
    Start();
    ASSERT_EQ(M().needed, -1);
    CTrainingQuizLoop& loop = Loop();
    // The last level's mission panel brings the course title's plate once the loop starts.
    for (int i = 0; i < 600 && loop.m_iLastShown != 1; ++i) {
        env.Step();
    }
    EXPECT_EQ(loop.m_iLastShown, 1);
    EXPECT_EQ(loop.m_LastPlate.m_iKind, 1);
    for (int32_t q = 0; q < 57; ++q) {
        loop.ApplyResult(TRJUDGE_CORRECT);
    }
    loop.ApplyResult(TRJUDGE_WRONG);
    EXPECT_EQ(M().bestRun, 57);
    EXPECT_EQ(M().correct, 0);
    EXPECT_EQ(Played("se/437_traning_score.adx"), 57) << "each new best announced";
    for (int32_t q = 0; q < 99; ++q) {
        loop.ApplyResult(TRJUDGE_CORRECT);
    }
    EXPECT_EQ(M().level, 29);
    loop.ApplyResult(TRJUDGE_CORRECT);
    EXPECT_EQ(M().level, TRAINING_LEVELS);
    EXPECT_EQ(M().bestRun, 100);
    EXPECT_EQ(Card().Training_Level, 30);
    ASSERT_NE(TitleSelect_Get(), nullptr);
    EXPECT_EQ(TitleSelect_Get()->m_iTabNew[3], 1) << "the title select offers the course title as new";
    // The course-complete panel and its goal plate of the course title, once "titleplate_c" is in.
    EXPECT_EQ(loop.m_Hud.GetSprite(TRHUD_COMPLETE)->IsVisible(), 1);
    for (int i = 0; i < 60 && loop.m_iGoalShown != 1; ++i) {
        env.Step();
    }
    EXPECT_EQ(loop.m_iGoalShown, 1);
    EXPECT_EQ(loop.m_GoalPlate.m_iTitle, TRAINING_COURSE_TITLE);
    EXPECT_EQ(loop.m_GoalPlate.m_iKind, 2);
}

// The clear lamps: a target of 1 shows none; of 12, ten lamps (all sets up to the tenth cleared)
// and frame 1 (12 modulo 11) of the target's frame; the lamp of the set being played blinks.
TEST_F(TrainingTest, TheClearLampsFollowTheTargetAndTheClearedSets)
{
    Start();
    CTrainingQuizLoop& loop = Loop();
    const struct {
        int32_t target, times, lamps;
        float frame;
    } cases[] = {{1, 0, 0, 0.0f}, {12, 11, 10, 1.0f}, {10, 3, 4, 10.0f}, {5, 0, 1, 5.0f}};
    for (const auto& c : cases) {
        M().needed = 19;
        M().clearTarget = c.target;
        M().clearTimes = c.times;
        loop.RedrawHud(-1);
        int32_t shown = 0;
        for (int32_t i = 0; i < TRAINING_LAMPS; ++i) {
            shown += loop.m_Hud.GetSprite(TRHUD_LAMP0 + i)->IsVisible();
        }
        EXPECT_EQ(shown, c.lamps) << c.target << " " << c.times;
        EXPECT_EQ(loop.m_Hud.GetSprite(TRHUD_TARGET)->GetFrame(), c.frame) << c.target;
        if (c.times < TRAINING_LAMPS && c.times < c.lamps) {
            EXPECT_EQ(loop.m_Hud.GetSprite(TRHUD_LAMP0 + c.times)->GetClip(), 1) << "the blinking lamp";
        }
    }
}

// The panels of the effects: a cleared set's panel comes in, its out clip starts again every frame
// from 120 to 180 and it hides once played through; a level-up's panel takes the next level's part
// as its icon, the lamps play their clear clip at 60 and go with the panel at 210.
TEST_F(TrainingTest, TheSetClearedAndLevelUpPanelsComeAndGoWithTheirSequences)
{
    SetProgress(2, 0, 0, 0, 0);
    Start();
    ASSERT_EQ(M().needed, 6);
    CTrainingQuizLoop& loop = Loop();
    const auto hud = [&](int32_t i) { return loop.m_Hud.GetSprite(i); };
    for (int32_t q = 0; q < 6; ++q) {
        loop.ApplyResult(TRJUDGE_CORRECT);
    }
    ASSERT_EQ(loop.m_aEffect[TRFX_SET_CLEARED], 1);
    EXPECT_EQ(hud(TRHUD_CLEARED)->IsVisible(), 1);
    EXPECT_EQ(hud(TRHUD_CLEARED)->GetClip(), 0);
    EXPECT_EQ(hud(TRHUD_CLEARED)->GetNextClip(), 2);
    env.Step(150);
    EXPECT_EQ(hud(TRHUD_CLEARED)->GetClip(), 1) << "the out clip from 120 on";
    EXPECT_LT(hud(TRHUD_CLEARED)->GetFrame(), 2.0f) << "started again each frame";
    env.Step(80);
    EXPECT_EQ(loop.m_aEffect[TRFX_SET_CLEARED], 0);
    EXPECT_EQ(hud(TRHUD_CLEARED)->IsVisible(), 0) << "played through after the end";
    for (int32_t q = 0; q < 6; ++q) {
        loop.ApplyResult(TRJUDGE_CORRECT);
    }
    ASSERT_EQ(M().level, 3);
    ASSERT_EQ(loop.m_aEffect[TRFX_LEVEL_UP], 1);
    CSprite* panel = hud(TRHUD_LEVEL_UP);
    EXPECT_EQ(panel->IsVisible(), 1);
    EXPECT_EQ(panel->GetClip(), 0);
    EXPECT_EQ(Training_CostumePartIndex(3, 0), 3) << "the male table's part of level 3";
    int32_t lamps = 0;
    for (int32_t i = 0; i < TRAINING_LAMPS; ++i) {
        lamps += hud(TRHUD_LAMP0 + i)->IsVisible();
    }
    EXPECT_GT(lamps, 0);
    env.Step(70);
    for (int32_t i = 0; i < TRAINING_LAMPS; ++i) {
        if (hud(TRHUD_LAMP0 + i)->IsVisible()) {
            EXPECT_EQ(hud(TRHUD_LAMP0 + i)->GetClip(), 2) << "lamp " << i << " plays its clear clip";
        }
    }
    env.Step(145);
    EXPECT_EQ(panel->GetClip(), 3) << "the level-up panel plays out at 210";
    EXPECT_EQ(panel->GetAutoHide(), 1);
}

TEST(TrainingCostume, ThePartOfALevelFollowsTheSexTable)
{
    const struct {
        int32_t level, female, part;
    } cases[] = {{0, 0, 4001}, {0, 1, 4006}, {1, 0, 4006}, {1, 1, 4001}, {8, 0, 4027}, {29, 1, 4013}, {29, 0, 4013}};
    for (const auto& c : cases) {
        EXPECT_EQ(Training_CostumePart(c.level, c.female), c.part) << c.level << " " << c.female;
    }
}

// The countdown: 300 frames, the general bar's seconds from 4 down to 0, 0 once; the time-up waits
// for the answer that is pending, then the end dialog makes the cabinet ready, and it ends.
TEST_F(TrainingTest, TheTimerCountsDownOnTheBarAndTimeUpWaitsForThePendingAnswer)
{
    Start();
    EXPECT_EQ(Training_IsEnd(), 0);
    EXPECT_EQ(Training_StartTimer(), 1);
    EXPECT_EQ(GeneralBar_GetPart(1)->param.value, 108);
    EXPECT_EQ(GeneralBar_GetPart(2)->param.value, 5);
    EXPECT_EQ(Played("system_mirk/700000272.adx"), 1);
    ASSERT_EQ(Loop().m_iAnswerPending, 1) << "pending until the questions first start";
    std::vector<int32_t> seconds;
    int frames = 0;
    while (Training_Get()->m_fTimeLeft > 0.0f && frames < 400) {
        env.Step();
        ++frames;
        const int32_t v = GeneralBar_GetPart(2)->param.value;
        if (seconds.empty() || seconds.back() != v) {
            seconds.push_back(v);
        }
    }
    EXPECT_EQ(frames, 300);
    EXPECT_EQ(seconds, (std::vector<int32_t>{4, 3, 2, 1, 0}));
    env.Step(30);
    EXPECT_EQ(Loop().m_iTimeUp, 1) << "the time-up waits while an answer is pending";
    EXPECT_NE(Loop().State(), TRLOOP_TIMEUP);
    EXPECT_EQ(Training_IsReady(), 0);
    Loop().m_iAnswerPending = 0; // the answer has finished
    env.Step();
    EXPECT_EQ(Loop().State(), TRLOOP_TIMEUP);
    int n = 0;
    while (Training_IsReady() == 0 && n < 100) {
        env.Step();
        ++n;
    }
    EXPECT_EQ(Training_IsReady(), 1) << "the end dialog is up";
    EXPECT_EQ(n, 14) << "the 15-frame end delay, its first frame the one that took the time-up";
    n = 0;
    while (Training_IsEnd() == 0 && n < 400) {
        env.Step();
        ++n;
    }
    EXPECT_EQ(Training_IsEnd(), 1);
    EXPECT_EQ(Training_Delete(), 1);
}

TEST_F(TrainingTest, AQuizModesReactionsReachTheRoomAndMinusOneFreezesIt)
{
    Start();
    Training_NotifyInput();
    Training_SetCount(300, -1);
    env.Step();
    EXPECT_EQ(Loop().m_iTabCooldown, 30) << "30 frames from the input";
    env.Step();
    EXPECT_EQ(Loop().m_iTabCooldown, 29);
    Training_SetCount(-1, -1);
    env.Step();
    EXPECT_EQ(Training_Get()->m_Room.frozen, 1);
}

// The day question: the day's first training asks today's question (the attract mode's id and
// seed) before the stored one, 42 frames later, with its marker and voice, the marker gone with
// the question; a second training the same game day asks none, one on the next game day does.
TEST_F(TrainingTest, TheDaysFirstTrainingAsksTodaysQuestionFirstWithItsMarker)
{
    SetProgress(0, 0, 0, 0, 0);
    TodaysQuiz_SetQuestionId(1004603);
    TodaysQuiz_SetSeed(31337);
    Card().m_PlayerStatus.TodaysQuizTime = 0; // never trained
    const auto firstQuestion = [&](uint32_t* id, uint32_t* seed, float* wait) {
        Start();
        for (int i = 0; i < 400 && Loop().m_uQuestionId == 0xFFFFFFFFu; ++i) {
            env.Step();
        }
        *id = Loop().m_uQuestionId;
        *seed = Loop().m_uQuestionSeed;
        *wait = Loop().m_fStartWait;
    };
    uint32_t id = 0, seed = 0;
    float wait = 0.0f;
    firstQuestion(&id, &seed, &wait);
    EXPECT_EQ(seed, 31337u) << "today's question (its id, not in this quiz data, drawn again)";
    EXPECT_EQ(wait, 41.0f) << "42 frames, one gone with the step that took it";
    EXPECT_EQ(Loop().m_Hud.GetSprite(TRHUD_DAY)->IsVisible(), 1);
    EXPECT_EQ(Loop().m_Hud.GetSprite(TRHUD_TODAY)->IsVisible(), 0) << "no today's quiz owed";
    EXPECT_EQ(Played("system_mirk/400000016.adx"), 1);
    EXPECT_EQ(M().pendingId, 0x1234567u) << "the stored question waits for the next one";
    Loop().m_iEnded = 1; // the question ends unanswered
    env.Step();
    EXPECT_EQ(Loop().m_Hud.GetSprite(TRHUD_DAY)->IsVisible(), 0) << "gone with its question";
    Training_Delete();
    env.Step();
    // Trained today: the day stored by the first.
    firstQuestion(&id, &seed, &wait);
    EXPECT_EQ(seed, 4242u) << "the stored question: no day question twice a day";
    EXPECT_EQ(Loop().m_Hud.GetSprite(TRHUD_DAY)->IsVisible(), 0);
    Training_Delete();
    env.Step();
    Card().m_PlayerStatus.TodaysQuizTime -= 24 * 60 * 60; // last trained the game day before
    firstQuestion(&id, &seed, &wait);
    EXPECT_EQ(seed, 31337u) << "a new game day";
}

// Today's quiz owed: a mobile member (the card's mobile flag) whose team sent a question (a count
// not 0). Only both make it owed; a team text that fills the whole block unterminated, with a size
// beyond it, is read within the block.
TEST_F(TrainingTest, ATodaysQuizIsOwedToAMobileMemberWithATeamQuestion)
{
    const struct {
        int32_t mobile, count, size;
        int32_t owed;
    } cases[] = {{1, 7, 0, 1}, {0, 7, 0, 0}, {1, 0, 0, 0}, {1, 3, 100000, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("mobile " + std::to_string(c.mobile) + " count " + std::to_string(c.count));
        CPlayerData* p = Game_GetMyPlayerData();
        p->m_iMobileUser = c.mobile;
        p->m_TeamQuestion.TeamQueNum = c.count;
        p->m_TeamQuestion.TeamQueSize = c.size;
        std::memset(p->m_TeamQuestion.TeamQuestion, c.size != 0 ? 'x' : 0, sizeof(p->m_TeamQuestion.TeamQuestion));
        Start();
        EXPECT_EQ(Loop().m_iTodayOwed, c.owed);
        EXPECT_EQ(Loop().m_iTodayCount, c.owed ? c.count : 0);
        EXPECT_EQ(Loop().m_pTodayRecord != nullptr, c.owed == 1);
        Training_Delete();
        env.Step();
    }
}

// The own name plate (the training's kind 8, priority 4968) stands at (105, 626) and shows the
// card's name; after a title is equipped the scene's refresh builds it again from the card as it
// is now.
TEST_F(TrainingTest, TheOwnNamePlateShowsTheCardAndARefreshRebuildsIt)
{
    Start();
    const CNamePlateV2& plate = Loop().m_OwnPlate;
    EXPECT_EQ(plate.GetKind(), 8);
    EXPECT_EQ(plate.GetOverlayPriority(0), 4968 - 14);
    EXPECT_STREQ(plate.Text(0), "OWN");
    EXPECT_EQ(Loop().m_PartnerPlate.GetKind(), 0) << "no partner's plate in single training";
    std::memcpy(Card().m_PlayerStatus.Name, "RENAMED", 8);
    EXPECT_STREQ(plate.Text(0), "OWN") << "the plate keeps what it was made with";
    TrainingScene_RefreshNamePlate();
    EXPECT_STREQ(plate.Text(0), "RENAMED");
    EXPECT_EQ(plate.GetKind(), 8);
    // Updated and drawn every frame where the training puts it.
    const int32_t updates = plate.m_iUpdates, draws = plate.m_iDraws;
    env.Step(3);
    EXPECT_EQ(plate.m_iUpdates - updates, 3);
    EXPECT_EQ(plate.m_iDraws - draws, 3);
    EXPECT_EQ(plate.m_lastPosition.x, 105.0f);
    EXPECT_EQ(plate.m_lastPosition.y, 626.0f);
}

// The tabs: taken only while a question is being played and not judged, not for 30 frames after
// the panel's input; the question cut by a tab is asked again with its id and seed; a side screen
// closes before the questions come back.
class TrainingTabs : public TrainingTest {
protected:
    TrainingTabs()
    {
        env.UseDevices();
        env.UseTouchAreas(wzdev::TrainingTouchGroups());
        G().m_ICCardUser = 1;
    }
    CGame& G() { return *g_pGame; }
    static float TabY(int32_t tab) { return float(wzdev::kTrainingTabTop + wzdev::kTrainingTabH * tab + 40); }
    void TouchTab(int32_t tab)
    {
        env.Touch(1000.0f, TabY(tab));
        env.Step();
        env.Release();
        env.Step();
    }
    // Into its playing state: the intro's 120 frames after the start box.
    void ToPlaying()
    {
        for (int i = 0; i < 400 && Loop().State() != TRLOOP_PLAYING; ++i) {
            env.Step();
        }
        ASSERT_EQ(Loop().State(), TRLOOP_PLAYING);
    }
};

// The tabs' hit queries: a touch on a drawn tab answers its index through the tab and page items,
// none elsewhere; the tabs' lock silences the tab item, not the page item; the button and rank
// items have no place here.
TEST_F(TrainingTabs, TheTabHitQueriesAnswerTheTabTouched)
{
    Start();
    CV2TrainingSub* sub = TrainingSub_Get();
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->m_iEnabled, 0) << "the tabs' own step takes no touch before the questions";
    const auto touched = [&](float x, float y, int32_t (*query)()) {
        env.Touch(x, y);
        env.Step();
        const int32_t hit = query();
        env.Release();
        env.Step();
        return hit;
    };
    for (int32_t tab = 0; tab < TRTAB_COUNT; ++tab) {
        EXPECT_EQ(touched(1000.0f, TabY(tab), TrainingSub_GetTabHit), tab);
        EXPECT_EQ(touched(1000.0f, TabY(tab), TrainingSub_GetPageHit), tab);
        EXPECT_EQ(touched(1000.0f, TabY(tab), TrainingSub_GetButtonHit), -1);
        EXPECT_EQ(touched(1000.0f, TabY(tab), TrainingSub_GetRankHit), -1);
    }
    EXPECT_EQ(touched(900.0f, TabY(1), TrainingSub_GetTabHit), -1) << "left of the tabs";
    TrainingSub_Lock();
    EXPECT_EQ(touched(1000.0f, TabY(1), TrainingSub_GetTabHit), -1) << "locked";
    EXPECT_EQ(touched(1000.0f, TabY(1), TrainingSub_GetPageHit), 1) << "the pages answer through the lock";
}

TEST_F(TrainingTabs, ATabLeavesTheQuestionAndItIsAskedAgainOnReturn)
{
    SetProgress(0, 0, 0, 0, 0);                // its stored question (seed 4242) comes first
    Card().m_PlayerStatus.SetTodaysQuizTime(); // trained today already: no day question
    Start();
    ToPlaying();
    CV2TrainingSub* sub = TrainingSub_Get();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->m_iEnabled, 1);
    env.Step(2); // the first question is drawn
    const uint32_t id = Loop().m_uQuestionId, seed = Loop().m_uQuestionSeed;
    EXPECT_EQ(seed, 4242u);
    // Refused: while judged, then during the cooldown after the panel's input.
    Loop().m_iJudged = 1;
    TouchTab(TRTAB_GRADE);
    EXPECT_EQ(sub->m_Phase.Phase(), TRSUB_QUESTIONS);
    Loop().m_iJudged = 0;
    Training_NotifyInput();
    env.Step();
    TouchTab(TRTAB_GRADE);
    EXPECT_EQ(sub->m_Phase.Phase(), TRSUB_QUESTIONS) << "refused for 30 frames after the input";
    env.Step(30);
    TouchTab(TRTAB_GRADE);
    EXPECT_EQ(Loop().State(), TRLOOP_AWAY);
    EXPECT_EQ(sub->m_Phase.Phase(), TRSUB_GRADE) << "the player data open";
    EXPECT_EQ(GradeTab_IsClosed(), 0);
    EXPECT_EQ(Loop().m_uQuestionId, id) << "kept to be asked again";
    EXPECT_EQ(Loop().m_uQuestionSeed, seed);
    EXPECT_EQ(Loop().m_iQuestionsOn, 0);
    // Player data to title: the one closes (its own closing animation) before the other opens.
    TouchTab(TRTAB_TITLE);
    EXPECT_EQ(GradeTab_IsClosed(), 0) << "still closing";
    for (int i = 0; i < 120 && sub->m_Phase.Phase() != TRSUB_TITLE; ++i) {
        env.Step();
    }
    EXPECT_EQ(GradeTab_IsClosed(), 1);
    EXPECT_EQ(sub->m_Phase.Phase(), TRSUB_TITLE);
    EXPECT_EQ(TitleSelectTab_IsClosed(), 0);
    TouchTab(TRTAB_TRAINING);
    for (int i = 0; i < 120 && sub->m_Phase.Phase() != TRSUB_QUESTIONS; ++i) {
        env.Step();
    }
    EXPECT_EQ(TitleSelectTab_IsClosed(), 1);
    EXPECT_EQ(sub->m_Phase.Phase(), TRSUB_QUESTIONS);
    for (int i = 0; i < 10 && Loop().State() != TRLOOP_PLAYING; ++i) {
        env.Step();
    }
    EXPECT_EQ(Loop().State(), TRLOOP_PLAYING) << "back after 5 frames";
    // The HUD leaving hid comes back whole, the level too although it did not change.
    for (const int32_t i : {TRHUD_LEVEL, TRHUD_NEEDED, TRHUD_TARGET, TRHUD_STILL}) {
        EXPECT_EQ(Loop().m_Hud.GetSprite(i)->IsVisible(), 1) << "HUD sprite " << i;
    }
    EXPECT_EQ(Loop().m_uQuestionId, id) << "the same question again";
    EXPECT_EQ(Loop().m_uQuestionSeed, seed);
    EXPECT_EQ(Played("se/20_Kettei.adx"), 3);
}

// The loop's states by their names with the frames each holds: the intro's 120, a tab's leaving
// for one frame and the return's 5, the time-up's 15-frame end delay, the ending's 180 (its fade out
// at 150) until the end dialog is answered.
TEST_F(TrainingTabs, TheLoopsStatesHoldTheirFramesFromTheStartToTheEndDialog)
{
    wztest::WriteFile(env.Root().Host(SYSDIALOG_DELIVERED_INI),
                      "[Const]\nversion = 9\n[1_013]\nselect = 0\nmessage = the training is over\n");
    ASSERT_EQ(SysDiaMgr_Create(), 1);
    struct Definitions {
        ~Definitions() { SysDiaMgr_Delete(); }
    } definitions;
    wztest::PhaseRecorder phases;
    env.AnswerDialog(1, 13, 0, 200); // the end box, answered once the ending has passed its 180
    Start();
    ToPlaying();
    env.Step(40);
    TouchTab(TRTAB_GRADE);
    ASSERT_EQ(Loop().State(), TRLOOP_AWAY);
    TouchTab(TRTAB_TRAINING);
    for (int i = 0; i < 200 && Loop().State() != TRLOOP_PLAYING; ++i) {
        env.Step();
    }
    env.Step(20);
    Training_StartTimer();
    for (int i = 0; i < 800 && Loop().State() != TRLOOP_CLOSED; ++i) {
        Loop().m_iAnswerPending = 0;
        env.Step();
    }
    ASSERT_EQ(Loop().State(), TRLOOP_CLOSED);
    std::vector<std::pair<std::string, int32_t>> course;
    for (const auto& [name, frames] : wztest::PhaseTrace(phases, "CTrainingQuizLoop", "intro")) {
        // How long the player plays and the side screen stays up is the test's own.
        course.emplace_back(name, name == "playing" || name == "away" ? 0 : frames);
    }
    const wztest::PhaseCourse want = {{"intro", 120},  {"playing", 0},   {"leaving", 1},
                                      {"away", 0},     {"returning", 5}, {"playing", 0},
                                      {"time up", 15}, {"ending", 180},  {"ended", 200 - 180}};
    EXPECT_EQ(course, want);
    EXPECT_EQ(wztest::StepTrace(phases, "CTrainingQuizLoop", "ending"),
              (wztest::PhaseCourse{{"ending: shown", 150}, {"ending: fading", 30}}))
        << "the fade out from the ending's 150th frame to its 180th";
}

// Every side screen to every other through the costume: a tab touched closes the screen shown, the
// next opens only once it has closed, and the tab window turns to the tab's frame (0 training, 1
// player data, 2 costume, 3 title). The costume select closes as it is asked to, so the next
// screen opens in the frame after the touch.
TEST_F(TrainingTabs, EachSideScreenClosesBeforeTheNextOpensThroughTheCostume)
{
    wztest::PhaseRecorder phases;
    Start();
    ToPlaying();
    env.Step(40);
    CV2TrainingSub* sub = TrainingSub_Get();
    ASSERT_NE(sub, nullptr);
    // Whether the tab's screen is up (the questions: the loop playing).
    const auto shown = [&](int32_t tab) {
        switch (tab) {
        case TRTAB_GRADE: return GradeTab_IsClosed() == 0;
        case TRTAB_TITLE: return TitleSelectTab_IsClosed() == 0;
        case TRTAB_COSTUME: return CostumeTab_IsClosed() == 0;
        default: return Loop().State() == TRLOOP_PLAYING;
        }
    };
    const auto windowFrame = [&] {
        float frame = -1.0f;
        for (const SpriteDrawCall& c : env.Sprites().Calls()) {
            if (c.sprite == sub->m_Sprites.GetSprite(0)) {
                frame = c.frame;
            }
        }
        return frame;
    };
    // The tab touched, the phase that waits for the screen shown to close (-1: the costume's, gone
    // by the touch's release), and the phase of the tab's screen.
    struct Move {
        int32_t tab, closing, shownPhase;
    };
    const Move kJourney[] = {
        {TRTAB_COSTUME, -1, TRSUB_COSTUME},
        {TRTAB_GRADE, -1, TRSUB_GRADE},
        {TRTAB_COSTUME, TRSUB_GRADE_TO_COSTUME, TRSUB_COSTUME},
        {TRTAB_TITLE, -1, TRSUB_TITLE},
        {TRTAB_GRADE, TRSUB_TITLE_TO_GRADE, TRSUB_GRADE},
        {TRTAB_COSTUME, TRSUB_GRADE_TO_COSTUME, TRSUB_COSTUME},
        {TRTAB_TRAINING, -1, TRSUB_QUESTIONS},
        {TRTAB_COSTUME, -1, TRSUB_COSTUME},
    };
    int32_t from = TRTAB_TRAINING;
    for (const Move& m : kJourney) {
        SCOPED_TRACE(::testing::Message() << "tab " << m.tab << " from " << from);
        TouchTab(m.tab);
        if (m.closing >= 0) {
            EXPECT_EQ(sub->m_Phase.Phase(), m.closing);
            EXPECT_TRUE(shown(from)) << "still closing";
            EXPECT_FALSE(shown(m.tab)) << "opens once the other has closed";
        }
        for (int i = 0; i < 120 && !shown(m.tab); ++i) {
            env.Step();
        }
        EXPECT_TRUE(shown(m.tab));
        EXPECT_FALSE(shown(from));
        EXPECT_EQ(sub->m_Phase.Phase(), m.shownPhase);
        env.Sprites().Clear();
        env.Step();
        EXPECT_EQ(windowFrame(), float(m.tab));
        // The name plate's details close for the costume screen and open again after it.
        // (The fixture's plate has no parts drawn: its detail flag says which way they play.)
        if (m.tab == TRTAB_COSTUME || from == TRTAB_COSTUME) {
            EXPECT_EQ(Loop().m_OwnPlate.m_iDetailOpen, m.tab == TRTAB_COSTUME ? 0 : 1) << "the plate's detail";
        }
        from = m.tab;
    }
    // The tab states the journey passed through, by the tab table's rows (0, 3, 12, 14, 4, 7, 12,
    // 15, 8, 10, 4, 7, 12, 13, 0, 3), each left for the next the table gives.
    std::vector<std::string> course;
    for (const auto& [name, frames] : wztest::PhaseTrace(phases, "CV2TrainingSub")) {
        course.push_back(name);
    }
    const std::vector<std::string> want = {
        "questions", "leaving for the costume", "costume",   "costume to grade",        "grade", "grade to costume",
        "costume",   "costume to title",        "title",     "title to grade",          "grade", "grade to costume",
        "costume",   "costume to questions",    "questions", "leaving for the costume",
    };
    EXPECT_EQ(course, want);
}

TEST_F(TrainingTabs, ARewardLockedPlayerNeverGetsTabsAndTimeUpLocksThem)
{
    G().m_ICCardUser = 0;
    Start();
    ToPlaying();
    EXPECT_EQ(TrainingSub_Get()->m_iEnabled, 0);
    TouchTab(TRTAB_GRADE);
    EXPECT_EQ(Loop().State(), TRLOOP_PLAYING);
    Training_Delete();
    env.Step();
    G().m_ICCardUser = 1;
    Start();
    ToPlaying();
    env.Step(40);
    TouchTab(TRTAB_COSTUME);
    ASSERT_EQ(Loop().State(), TRLOOP_AWAY);
    Training_StartTimer();
    env.Step(301);
    EXPECT_EQ(TrainingSub_Get()->m_Phase.Phase(), TRTAB_LOCKED);
    EXPECT_EQ(Loop().State(), TRLOOP_TIMEUP) << "away: straight to the end";
    TouchTab(TRTAB_TRAINING);
    EXPECT_EQ(TrainingSub_Get()->m_Phase.Phase(), TRTAB_LOCKED);
    EXPECT_NE(Loop().State(), TRLOOP_RETURNING);
}

// An offline game keeps the tabs and the level-up voice from the player as a reward lock does: the
// tabs 2..4 stay still and do not lead away, the level-up plays without its voice.
TEST_F(TrainingTabs, AnOfflineGameLikeARewardLockHasNoTabsAndNoLevelUpVoice)
{
    struct Case {
        int32_t cardUser, offline;
        bool open;
    };
    const Case kCases[] = {{1, 0, true}, {0, 0, false}, {1, 1, false}};
    struct Online {
        ~Online() { Game_SetOfflineModeForTests(0); }
    } online;
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "card user " << c.cardUser << " offline " << c.offline);
        G().m_ICCardUser = c.cardUser;
        Game_SetOfflineModeForTests(c.offline);
        SetProgress(2, 0, 0, 0, 0);
        Start();
        ToPlaying();
        env.Step(40);
        CSprite* tab = TrainingSub_Get()->m_Sprites.GetSprite(2);
        EXPECT_EQ(tab->GetClip(), c.open ? 2 : 0) << "the tab's active clip";
        // What the player sees: a tab that takes no touch on the off ground, an open one on the
        // tabs' own; the training's tab, shown selected, on the chosen ground either way.
        const auto ground = [](const CSprite* s) {
            const wzdev::Caption* plate = wztest::CaptionOf(s, "v2_training", "Wzv2_Matching_TabWindow");
            return plate != nullptr ? plate->ground : 0u;
        };
        EXPECT_EQ(ground(tab), c.open ? wzdev::kTrainingTabGround : wzdev::kCaptionOff);
        EXPECT_EQ(ground(TrainingSub_Get()->m_Sprites.GetSprite(1)), wzdev::kCaptionChosen);
        env.Sounds().Clear();
        for (int32_t q = 0; q < 12; ++q) {
            Loop().ApplyResult(TRJUDGE_CORRECT);
        }
        ASSERT_EQ(M().level, 3);
        env.Step(130);
        EXPECT_EQ(Played("system_mirk/mirk_000000071.adx"), c.open ? 1 : 0) << "the level-up voice";
        TouchTab(TRTAB_GRADE);
        EXPECT_EQ(Loop().State(), c.open ? TRLOOP_AWAY : TRLOOP_PLAYING);
        Training_Delete();
        env.Step();
    }
}

// The information bar of the training: started when the start box has gone, its message scrolling
// in from the right edge a pixel a frame on layer 61 with the training's 121 columns; stopped while
// a tab is away and started again (from the right edge) on the return; stopped at the time-up.
TEST_F(TrainingTabs, TheInformationBarRunsWhileTheQuestionsAreUp)
{
    SysRoot_MakeDirs("/home/disk1/share/info/");
    wztest::WriteFile(env.Root().Host("/home/disk1/share/info/infobar35.ini"),
                      "[Const]\nversion=1\n"
                      "[00]\nstart=20261201\nend=20261231\ntype=0\nuser_00=1\nuser_01=1\nuser_02=1\n"
                      "switch_01=1\nswitch_02=0\ntext=TRAINING NEWS\n"
                      "[01]\nstart=20261201\nend=20261231\ntype=0\nuser_00=1\nuser_01=1\nuser_02=1\n"
                      "switch_01=0\nswitch_02=1\ntext=ELSEWHERE\n");
    g_pGame->m_Sequence = GAMESEQ_TRAINING;
    // The x of the bar's message printed in each of n frames (-1 where it is not printed).
    const auto barFrames = [&](int n) {
        std::vector<int32_t> xs;
        for (int i = 0; i < n; ++i) {
            env.Texts().Clear();
            env.Step();
            int32_t x = -1;
            for (const FontPrintCall& c : env.Texts().Prints()) {
                EXPECT_NE(c.text, "ELSEWHERE") << "a message of the other sequences";
                if (c.text == "TRAINING NEWS") {
                    EXPECT_EQ(c.layer, 61);
                    EXPECT_EQ(c.maxColumns, 121);
                    EXPECT_EQ(c.y, 105);
                    x = c.x;
                }
            }
            xs.push_back(x);
        }
        return xs;
    };
    // Once its bank is in, printed in every frame from the right edge on (or a few frames later),
    // one pixel a frame to the left (it stands still for its first phases).
    const auto scrolls = [](std::vector<int32_t> xs) {
        xs.erase(xs.begin(), std::find_if(xs.begin(), xs.end(), [](int32_t x) { return x >= 0; }));
        if (xs.size() < 20 || xs.front() > 1024 || xs.front() < 1016) {
            return false;
        }
        for (size_t i = 1; i < xs.size(); ++i) {
            if (xs[i] != xs[i - 1] && xs[i] != xs[i - 1] - 1) {
                return false;
            }
        }
        return xs.back() <= xs.front() - int32_t(xs.size()) + 4;
    };
    Start();
    ASSERT_NE(Loop().m_pInfobar, nullptr);
    EXPECT_EQ(Loop().m_pInfobar->m_iCount, 1) << "the training's message only";
    std::vector<int32_t> xs;
    for (int i = 0; i < 400 && Loop().State() == TRLOOP_START; ++i) {
        const std::vector<int32_t> x = barFrames(1);
        xs.push_back(x[0]);
    }
    ASSERT_EQ(Loop().State(), TRLOOP_INTRO);
    EXPECT_EQ(std::count(xs.begin(), xs.end(), -1), int(xs.size())) << "nothing under the start box";
    xs = barFrames(60);
    EXPECT_TRUE(scrolls(xs)) << ::testing::PrintToString(xs);
    ToPlaying();
    env.Step(40);
    TouchTab(TRTAB_GRADE);
    ASSERT_EQ(Loop().State(), TRLOOP_AWAY);
    EXPECT_EQ(Loop().m_pInfobar->m_iRunning, 0) << "stopped while away";
    env.Step(60);
    xs = barFrames(10);
    EXPECT_EQ(std::count(xs.begin(), xs.end(), -1), 10) << "gone once its bar closed";
    TouchTab(TRTAB_TRAINING);
    for (int i = 0; i < 200 && Loop().State() != TRLOOP_PLAYING; ++i) {
        env.Step();
    }
    ASSERT_EQ(Loop().State(), TRLOOP_PLAYING);
    EXPECT_EQ(Loop().m_pInfobar->m_iRunning, 1) << "started again on the return";
    xs = barFrames(30);
    EXPECT_TRUE(scrolls(xs)) << "from the right edge again: " << ::testing::PrintToString(xs);
    Training_StartTimer();
    for (int i = 0; i < 400 && Loop().State() < TRLOOP_ENDING; ++i) {
        Loop().m_iAnswerPending = 0;
        env.Step();
    }
    ASSERT_GE(Loop().State(), TRLOOP_ENDING);
    EXPECT_EQ(Loop().m_pInfobar->m_iRunning, 0) << "stopped at the time-up";
}

} // namespace
