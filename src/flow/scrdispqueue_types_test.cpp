// scrdispqueue_types_test.cpp -- the request types frame by frame: the displays each dispatch
// asks for (one table), the four-player quiz start with its ball index and sounds, the balls'
// positions, the good and weak genres, the table points, the match title in the attract mode and
// cut short by the skip bar, the survival effects' seats, the announcement, the turn change and
// the genre selector's end rules, and a four-player quiz start's staging in order
#include "flow/scrdispqueue.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/modecontrol.h"
#include "displays/quizscreen/genreball.h"
#include "displays/quizscreen/kaitouchange.h"
#include "displays/quizscreen/matchtitle.h"
#include "displays/quizscreen/pairfinalround.h"
#include "displays/quizscreen/quizeffect.h"
#include "displays/widgets/answertable_testing.h"
#include "flow/gamemgr2_flow.h"
#include "flow/prequizturn.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/gamemgr2_testing.h"
#include "game/matchcalls_testing.h"
#include "game/party_testing.h"
#include "player/playerdata.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "testing/quizscreenkit.h"

namespace {

using Req = std::tuple<int32_t, int32_t, int32_t>; // slot, action, word 0

class RequestTypes : public ::testing::Test {
protected:
    MatchCallRecorder m_calls;        // what the match managers took
    gametest::ScopedGameMgr2 m_match; // before the screen: a new match clears it
    RequestTypes()
    {
        q.Init();
        ScrDispQueue_SetPartParent(env.Controller());
        SkipBar_Create(env.Controller()); // as the game root makes it
    }
    ~RequestTypes() override
    {
        ScrDispQueue_SetPartParent(nullptr);
        SkipBar_Delete();
        GameMgr2_HideGenreSelector();
    }
    void Frame()
    {
        q.Update();
        env.Step();
    }
    // A frame whose queue update runs inside it, where the frame's input is read (as the match
    // manager's task runs it).
    void FrameInside()
    {
        struct Runner : PnTask {
            Runner(PnTask* parent, ScrDispQueue* queue) : PnTask(parent), q(queue) {}
            void Update() override { q->Update(); }
            ScrDispQueue* q;
        };
        PnTask* runner = new Runner(env.Controller(), &q);
        env.Step();
        runner->Kill();
    }
    bool Idle() const { return q.m_iState == 0 && q.m_iWrite == q.m_iRead; }
    // Four survival tables of ten lives with their monitor sprites, ready.
    void SurvivalTables()
    {
        wztest::QuizScreen::LoadBank("v2_tablestar");
        wztest::QuizScreen::LoadBank("v2_tablestar_sb");
        new_TableDspMgr(env.Controller());
        TableDspMgr_NewTables(2, 10);
        for (int i = 0; i < 100 && !TableDspMgr_IsReady(); i++) {
            env.Step();
        }
        ASSERT_EQ(TableDspMgr_IsReady(), 1);
        ASSERT_EQ(AnswerTable_Of(2)->m_iMonitorReady, 1);
    }
    int FramesToFinish(int limit = 3000)
    {
        int n = 0;
        while (!Idle() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    // The requests asked of the manager since the last clear, as (slot, action, word 0).
    std::vector<Req> Asked() const
    {
        std::vector<Req> out;
        for (const ScrDspRequestCall& c : rec.Calls()) {
            out.emplace_back(c.slot, c.action, c.words[0]);
        }
        return out;
    }
    void Push(int32_t type, int32_t time, int32_t chg, int32_t v0 = 0, int32_t v1 = 0, int32_t v2 = 0, int32_t v3 = 0,
              int32_t v4 = 0)
    {
        q.Push(type, time, chg, v0, v1, v2, v3, v4);
    }
    // A genre-ball display made from the queue's record and opened.
    CGenreBallDsp* ReadyBalls(int32_t count)
    {
        q.m_genreBalls = GenreBallData{};
        q.m_genreBalls.ballCount = count;
        Push(DSPREQ_GENRE_BALLS, 0, SCRDISP_CHG_NOW);
        Frame();
        Frame();
        return ScrDspMgr_GetGenreBallDsp();
    }
    wztest::ScreenEnv env;
    wztest::QuizGame4P game{GAMETYPE_FOUR};
    wztest::QuizScreen quiz{env};
    wztest::ScrDspRecorder rec;
    ScrDispQueue q;
};

TEST_F(RequestTypes, EachTypeAsksItsDisplays)
{
    const struct {
        int32_t type, v0, v1, v2;
        std::vector<Req> asked;
    } cases[] = {
        {DSPREQ_SET_CUE_0, 0, 0, 0, {{74, 3, 0}}},
        {DSPREQ_SET_CUE_1100, 0, 0, 0, {{74, 3, 1100}}},
        {DSPREQ_MATCH_TITLE_STOP, 0, 0, 0, {{76, 2, 0}}},
        {DSPREQ_QUIZ_TOUCH, 0, 0, 0, {{41, 1, 0}}},
        {DSPREQ_QUIZ_TOUCH_END, 0, 0, 0, {{41, 3, -1}}},
        {DSPREQ_BUZZER_EMBLEM, 2, 0, 0, {{91, 1, 2}}},
        {DSPREQ_GYAKUTEN_TEXT_WINDOW, 0, 0, 0, {{92, 1, 0}}},
        {DSPREQ_EMPTY_PART_A, 0, 0, 0, {{77, 1, 0}}},
        {DSPREQ_QUIZ_WINDOW, 21, 0, 0, {{80, 1, 21}}},
        {DSPREQ_QUIZ_WINDOW_STOP, 0, 0, 0, {{80, 2, 0}}},
        {DSPREQ_STAR_TABLE_CHANGE, 0, 0, 0, {{81, 3, -1}}},
        {DSPREQ_STAR_TABLE_STOP, 0, 0, 0, {{81, 2, 0}}},
        {DSPREQ_SOKUHOU, 0, 0, 0, {{111, 1, 0}}},
        {DSPREQ_SOKUHOU_BANNER, 0, 0, 0, {{112, 1, 0}}},
        {DSPREQ_SOKUHOU_BANNER_STOP, 0, 0, 0, {{112, 2, 0}}},
        {DSPREQ_QUESTION_POINT, 30, 0, 0, {{13, 1, 30}}},
        {DSPREQ_PT_SENSYU, 4, 0, 0, {{47, 1, 4}}},
        {DSPREQ_IPPON_SYOUBU_END, 0, 0, 0, {{48, 3, -1}}},
        {DSPREQ_FIGHT, 9, 0, 0, {{42, 1, 0}}},
        {DSPREQ_FASTTECH_PATTERN, 7, 0, 0, {{65, 1, 0}}},
        {DSPREQ_FASTTECH_PATTERN, 3, 0, 0, {{65, 1, 3}}},
        {DSPREQ_SB_RULE, 0, 0, 0, {{117, 1, 0}}},
        {DSPREQ_SB_QUALIFIED, 0x101, 2, 3, {{123, 1, 0x030201}}},
        {DSPREQ_SB_DAMAGE_UP, 1, 2, 3, {{121, 1, 0x030201}, {74, 3, 1000}}},
        {DSPREQ_SB_DAMAGE_RATIO, 5, 0, 0, {{114, 1, 5}}},
        {DSPREQ_SB_DAMAGE_RATIO_CLOSE, 0, 0, 0, {{116, 1, 0}}},
        {DSPREQ_SB_ROUND_FINISH_B, 0, 0, 0, {{119, 1, 0}}},
        {DSPREQ_SB_FINALIST_DECISION, 0, 0, 0, {{120, 1, 0}}},
        {DSPREQ_SB_MARK, 0, 0, 0, {{122, 1, 0}}},
        {DSPREQ_SB_OMITTED_PERSONS, 2, 0, 0, {{125, 1, 2}}},
        {DSPREQ_SET_CUE_0_SB, 0, 0, 0, {{74, 3, 0}}},
        {DSPREQ_SB_FALL, 2, 0, 0, {{72, 3, -100}, {74, 3, 3702}}}, // -100: one of the three falls
        {1, 0, 0, 0, {}},
        {15, 0, 0, 0, {}},
        {26, 0, 0, 0, {}},
        {44, 0, 0, 0, {}},
        {57, 0, 0, 0, {}},
        {66, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        rec.Clear();
        Push(c.type, 0, SCRDISP_CHG_NOW, c.v0, c.v1, c.v2);
        Frame();
        // The asked requests in order; what the displays ask in turn may come between.
        const std::vector<Req> asked = Asked();
        size_t k = 0;
        for (const Req& r : asked) {
            if (k == c.asked.size()) {
                break;
            }
            const Req& want = c.asked[k];
            const bool anyFall = std::get<2>(want) == -100 &&
                                 (std::get<2>(r) == 3770 || std::get<2>(r) == 3780 || std::get<2>(r) == 3790);
            if (r == want || (anyFall && std::get<0>(r) == std::get<0>(want) && std::get<1>(r) == std::get<1>(want))) {
                k++;
            }
        }
        EXPECT_EQ(k, c.asked.size()) << "type " << c.type;
        if (c.asked.empty()) {
            EXPECT_TRUE(asked.empty()) << "type " << c.type;
        }
        EXPECT_TRUE(Idle()) << c.type;
    }
}

TEST_F(RequestTypes, TheFourPlayerQuizStartTakesItsBallAndItsSound)
{
    q.m_genreBalls.ballCount = 3;
    rec.Clear();
    Push(DSPREQ_QUIZ_START_4P, 0, SCRDISP_CHG_NOW, 205);
    Frame();
    EXPECT_EQ(Asked(), (std::vector<Req>{{74, 3, 1000}})) << "no question number from 200 on";
    EXPECT_EQ(q.m_cur.value[0], 5) << "the request's own word";
    EXPECT_EQ(quiz.Plays("se/06_Mondai.adx"), 1);
    Push(DSPREQ_QUIZ_START_4P, 0, SCRDISP_CHG_NOW, 100);
    Frame();
    EXPECT_EQ(quiz.Plays("se/17_LastQuest.adx"), 1);
    EXPECT_EQ(quiz.Plays("se/06_Mondai.adx"), 1) << "the last question's sound instead";
}

TEST_F(RequestTypes, TheBallsTakeTheQueuesPositionsOrTheirOwn)
{
    CGenreBallDsp* d = ReadyBalls(6);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->IsReady());
    for (int32_t i = 0; i < 6; i++) {
        q.m_aBallPos[i] = ScrDispBallPos{100.0f + float(i), 200.0f, 0.0f, 0};
    }
    q.m_aBallPos[4] = ScrDispBallPos{0.0f, 0.0f, 0.0f, 0};
    wztest::StderrCapture log;
    Push(DSPREQ_GENRE_BALLS_PLACE, 0, SCRDISP_CHG_NOW, 6);
    Frame();
    const std::string text = log.Take();
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_NE(text.find("SetPos  " + std::to_string(i) + " -- " + std::to_string(100.0f + float(i))),
                  std::string::npos)
            << i;
        EXPECT_FLOAT_EQ(d->m_aBall[i].current[0], 100.0f + float(i));
    }
    EXPECT_EQ(text.find("SetPos  4"), std::string::npos);
    float slot[4] = {};
    d->GetSlotPosition(4, slot);
    EXPECT_NEAR(d->m_aBall[4].current[0], slot[0], 2.0f) << "a record at 0, 0 gives the default (the window grows)";
    EXPECT_FLOAT_EQ(d->m_aBall[5].current[0], 105.0f);
    EXPECT_EQ(d->m_iState, GENREBALL_OPENING);

    // Not ready (opening): a command ends in its frame, also waiting for a slot.
    Push(DSPREQ_GENRE_BALLS_RESET, 0, SCRDISP_CHG_SLOT);
    Frame();
    EXPECT_TRUE(Idle());
}

TEST(RequestTypesTwoPlayer, GoodAndWeakGenresOfBothSides)
{
    wztest::ScreenEnv env;
    wztest::QuizGame game;
    wztest::QuizScreen quiz{env};
    wztest::ScrDspRecorder rec;
    ScrDispQueue q;
    q.Init();
    Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.StrongGenre = 4;
    Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.WeakGenre = 2;
    Game_GetRivalPlayerData()->m_ICCardData.m_PlayerStatus.StrongGenre = 1;
    Game_GetRivalPlayerData()->m_ICCardData.m_PlayerStatus.WeakGenre = 4;
    const struct {
        int32_t genre;
        std::vector<Req> asked;
    } cases[] = {{4, {{51, 1, 0}, {52, 1, 1}}}, {2, {{51, 1, 1}}}, {1, {{52, 1, 0}}}, {7, {}}};
    for (const auto& c : cases) {
        rec.Clear();
        q.Push(DSPREQ_TOKUI_NIGATE, 0, SCRDISP_CHG_NOW, c.genre, 0, 0, 0, 0);
        q.Update();
        env.Step();
        std::vector<Req> asked;
        for (const ScrDspRequestCall& call : rec.Calls()) {
            asked.emplace_back(call.slot, call.action, call.words[0]);
        }
        EXPECT_EQ(asked, c.asked) << c.genre;
    }
}

TEST_F(RequestTypes, TablePointsSkipTheUnchangedSeats)
{
    SurvivalTables();
    for (int32_t s = 0; s < 4; s++) {
        TableDspMgr_InitPoint(s, 5);
    }
    Push(DSPREQ_TABLE_POINTS, 0, SCRDISP_CHG_NOW, 1000, 3, 1000, 7);
    Frame();
    std::vector<int32_t> lives;
    for (int32_t s = 0; s < 4; s++) {
        lives.push_back(AnswerTable_Of(s)->m_iLives);
    }
    EXPECT_EQ(lives, (std::vector<int32_t>{5, 3, 5, 7}));
    delete_TableDspMgr();
}

TEST_F(RequestTypes, TheMatchTitlesStageAndMusicByTheGameType)
{
    struct Case {
        int32_t gameType, battle, floor;
        int32_t stage, music; // music -1: none played
    };
    // LEAGUE 12 and music 110, REMATCH 1 and 103, SHOP2P 0; EVENT by the own floor's area
    // (1 -> 5, 2 -> 6, 3 -> 7, 4 -> 8, else 4); the survival battle's rounds 0, 1, 2 and on 54,
    // 55, 56.
    const Case cases[] = {
        {GAMETYPE_LEAGUE, 0, 0, 12, 110}, {GAMETYPE_REMATCH, 0, 0, 1, 103}, {GAMETYPE_SHOP2P, 0, 0, 0, -1},
        {GAMETYPE_EVENT, 0, 10, 4, -1},   {GAMETYPE_EVENT, 0, 25, 5, -1},   {GAMETYPE_EVENT, 0, 70, 6, -1},
        {GAMETYPE_EVENT, 0, 150, 7, -1},  {GAMETYPE_EVENT, 0, 250, 8, -1},  {GAMETYPE_FOUR, 1, 0, 0, 55},
    };
    static std::vector<int32_t> music;
    const SoundBgmHook saved = SoundMgr_SetBgmHook([](int32_t id) { music.push_back(id); });
    env.SetMode(MODE_GAME);
    for (const Case& c : cases) {
        game.SetType(c.gameType);
        game.SetBattleType(c.battle);
        m_match->m_Round = 1;
        Game_GetMyPlayerData()->m_ServData.m_Event[1].Floor = c.floor;
        music.clear();
        Push(DSPREQ_MATCH_TITLE, 180, SCRDISP_CHG_NOW, 2, 21);
        Frame();
        CMatchTitle* t = quiz.Mgr()->m_pMatchTitle;
        ASSERT_NE(t, nullptr) << c.gameType;
        EXPECT_EQ(t->m_iStage, c.stage) << "game type " << c.gameType << " floor " << c.floor;
        EXPECT_EQ(music.empty() ? -1 : music.back(), c.music) << "game type " << c.gameType;
        quiz.Stop(DSP_MATCH_TITLE);
        Frame();
    }
    game.SetBattleType(0);
    SoundMgr_SetBgmHook(saved);
}

TEST_F(RequestTypes, TheDoublesFinalRoundsPointUpComesWithAStarRise)
{
    game.SetType(GAMETYPE_DOUBLES);
    m_match.SetFinal(true);
    auto* round = new CPairFinalRound(env.Controller());
    struct Case {
        int32_t before, now; // the stars of the previous and the current ball
        int32_t pattern;     // of the point-up; -1 none
    };
    const Case cases[] = {{0, 1, 0}, {1, 2, 1}, {0, 2, 1}, {1, 1, -1}, {2, 1, -1}};
    for (const Case& c : cases) {
        q.m_genreBalls = GenreBallData{};
        q.m_genreBalls.ballCount = 4;
        q.m_genreBalls.star[1] = c.before;
        q.m_genreBalls.star[2] = c.now;
        Push(DSPREQ_QUIZ_START_4P, 0, SCRDISP_CHG_NOW, 2);
        Frame();
        auto* up = dynamic_cast<CPointUpEffect*>(round->GetFirstChild());
        if (c.pattern < 0) {
            EXPECT_EQ(up, nullptr) << c.before << " -> " << c.now;
        } else {
            ASSERT_NE(up, nullptr) << c.before << " -> " << c.now;
            EXPECT_EQ(up->m_iPattern, c.pattern) << c.before << " -> " << c.now;
            up->Kill();
        }
        Frame();
    }
    round->Kill();
}

TEST_F(RequestTypes, TheAttractTitleAndTheTitleCutShort)
{
    env.SetMode(MODE_ATTRACT);
    Push(DSPREQ_MATCH_TITLE, 180, SCRDISP_CHG_NOW, 0, 21);
    Frame();
    CMatchTitle* t = quiz.Mgr()->m_pMatchTitle;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_iKind, MATCHTITLE_PLAIN) << "title type 4";
    EXPECT_EQ(t->m_iStage, 10);
    EXPECT_EQ(t->m_iQuizType, 21);
    for (const SoundPlayCall& c : env.Sounds().Calls()) {
        EXPECT_NE(c.port, 13) << "no music in the demonstration";
    }
    EXPECT_EQ(SkipBar_Get()->m_iShown, 1);
    EXPECT_EQ(SkipBar_Get()->m_Sprite.GetPriority(), 2000);
    quiz.Stop(DSP_MATCH_TITLE);
    Frame();
    EXPECT_EQ(SkipBar_Get()->m_iShown, 1) << "the demonstration's waits for no end";

    // In the game the skip bar's touch closes the title and the request waits for its end.
    env.SetMode(MODE_GAME);
    Push(DSPREQ_MATCH_TITLE, 180, SCRDISP_CHG_SLOT, 1, 16);
    Frame();
    ASSERT_NE(quiz.Mgr()->m_pMatchTitle, nullptr);
    env.UseDevices();
    env.Press(wztest::SWITCH_A); // the panel's touch switch
    env.Sounds().Clear();
    FrameInside();
    EXPECT_EQ(SkipBar_Get()->m_iShown, 0);
    ASSERT_EQ(env.Sounds().Calls().size(), 1u);
    EXPECT_EQ(env.Sounds().Calls()[0].path, "se/Skip.adx");
    EXPECT_EQ(q.m_cur.type, DSPREQ_MATCH_TITLE_CLOSE);
    EXPECT_EQ(quiz.Mgr()->m_pMatchTitle->m_iSkip, 1);
    EXPECT_FALSE(Idle());
    quiz.Stop(DSP_MATCH_TITLE);
    Frame();
    EXPECT_TRUE(Idle()) << "ends with the title";
}

TEST_F(RequestTypes, SurvivalEffectsWaitForTheirSeatAndWithoutOneEndAtOnce)
{
    SurvivalTables();
    TableDspMgr_InitPoint(1, 4);
    TableDspMgr_InitPoint(2, 4);
    const int32_t type = DSPREQ_SB_DESPERATE;
    Push(type, 60, SCRDISP_CHG_SLOT, 1, 0, 0, 0, 0); // no seat flagged
    Frame();
    EXPECT_TRUE(Idle()) << "no seat to ask about";
    Push(DSPREQ_SB_OMITTED, 60, SCRDISP_CHG_SLOT, 0, 0, 0, 0, 0);
    Frame();
    EXPECT_TRUE(Idle());
    Push(type, 60, SCRDISP_CHG_SLOT, 1, 0, 0, 1, 0); // seat 2
    Frame();
    EXPECT_EQ(q.m_iSlot, 2);
    const bool running = QuizEffectMgr_GetState(2, QUIZEFFECT_DESPERATE) != 0;
    EXPECT_EQ(Idle(), !running) << "ends when seat 2's effect has";
    // The stake's loss on every table; the seat in danger holds its lives (all at stake) instead.
    ASSERT_EQ(Game_PosToMemberNo(2), 2);
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(AnswerTable_Of(1)->m_LifeIcon[i].GetClip(), i == 3 ? 6 : 2)
            << "the last lit life plays the loss " << i;
        EXPECT_EQ(AnswerTable_Of(2)->m_LifeIcon[i].GetClip(), 3) << "held " << i;
    }
    EXPECT_EQ(AnswerTable_Of(2)->m_iLifeHold, 1004);
    EXPECT_EQ(AnswerTable_Of(1)->m_iLifeHold, 0);
    EXPECT_LT(FramesToFinish(), 3000);
    wztest::StderrCapture log;
    Push(DSPREQ_SB_OMITTED_INFO, 60, SCRDISP_CHG_SLOT, 7, 1);
    Frame();
    EXPECT_TRUE(Idle());
    EXPECT_NE(log.Take().find("seat 7 refused"), std::string::npos);
    delete_TableDspMgr();
}

// The seat in danger is flagged by its display position; its member's table holds its lives,
// wherever the cabinet's own member puts that member (position p is member (p + own) mod 4).
TEST_F(RequestTypes, TheSeatInDangerHoldsTheLivesOfTheMemberAtItsPosition)
{
    SurvivalTables();
    PartySession_Create(env.Controller());
    for (int32_t own = 0; own < 4; ++own) {
        SCOPED_TRACE(own);
        partytest::FormParty(0x75, own, 0x0F);
        for (int32_t m = 0; m < 4; ++m) {
            TableDspMgr_InitPoint(m, 4);
        }
        Push(DSPREQ_SB_DESPERATE, 60, SCRDISP_CHG_SLOT, 1, 0, 0, 1, 0); // position 2 in danger
        Frame();
        const int32_t held = (2 + own) % 4;
        for (int32_t m = 0; m < 4; ++m) {
            EXPECT_EQ(AnswerTable_Of(m)->m_iLifeHold, m == held ? 1004 : 0) << "member " << m;
            EXPECT_EQ(AnswerTable_Of(m)->m_LifeIcon[3].GetClip(), m == held ? 3 : 6) << "member " << m;
        }
        FramesToFinish();
    }
    PartySession_Kill();
    delete_TableDspMgr();
    env.Step();
}

TEST_F(RequestTypes, TheAnnouncementTheTurnChangeAndTheSelectorEndByTheirRules)
{
    Push(DSPREQ_KAITOU_CHANGE, 0, SCRDISP_CHG_SLOT, 2, 0);
    Frame();
    EXPECT_NE(KaitouChange_Get(), nullptr);
    EXPECT_FALSE(Idle());
    EXPECT_LT(FramesToFinish(), 1000);
    EXPECT_EQ(KaitouChange_IsFinished(), 1);

    m_match.SetQuiz(0, 3, 26);
    Push(DSPREQ_TURN_CHANGE, 0, SCRDISP_CHG_SLOT);
    Frame(); // made, and done in its first update
    EXPECT_NE(PreQuizTurnChange_Get(), nullptr);
    Frame();
    EXPECT_EQ(PreQuizTurnChange_Get(), nullptr) << "a later bomb question is done at once and deleted";
    EXPECT_TRUE(Idle());

    // The genre selector's caption: made once under the staging's parent with the member and the
    // points, killed when its time is over.
    Push(DSPREQ_GENRE_SELECTOR, 60, SCRDISP_CHG_TIME, 2, 5);
    Frame();
    CGenreNotice* caption = g_pGenreNotice;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetParent(), env.Controller());
    EXPECT_EQ(caption->m_Member, 2);
    EXPECT_EQ(caption->m_Points, 5);
    GameMgr2_ShowGenreSelector(env.Controller(), 3, 10);
    EXPECT_EQ(g_pGenreNotice, caption) << "one at a time";
    EXPECT_EQ(FramesToFinish(), 60);
    EXPECT_EQ(g_pGenreNotice, nullptr);
}

TEST_F(RequestTypes, AFourPlayerQuizStartsStagingInOrder)
{
    // The four-player manager's quiz start (no format change, no flash report): the time bar, the
    // balls' consume, the turn change, the question number.
    q.m_genreBalls.ballCount = 4;
    Push(DSPREQ_TIME_BAR_ON, 0, SCRDISP_CHG_TIME);
    Push(DSPREQ_GENRE_BALLS_CMD4, 0, SCRDISP_CHG_TIME);
    Push(DSPREQ_TURN_CHANGE, 0, SCRDISP_CHG_SLOT);
    Push(DSPREQ_QUIZ_START_4P, 60, SCRDISP_CHG_TIME, 2);
    rec.Clear();
    const int frames = FramesToFinish();
    EXPECT_EQ(Asked(), (std::vector<Req>{{67, 1, 0}, {68, 1, 0}, {11, 1, 2}, {74, 3, 1000}}));
    EXPECT_EQ(frames, 64) << "three requests of one frame each, then 60 frames";
}

} // namespace
