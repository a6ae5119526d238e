// trainingpair_test.cpp -- pair training between two cabinets in lock-step: this cabinet's training
// scene on the party kit, the partner's cabinet played by the test frame by frame over a relay
// that drops, repeats or holds records; the master's question started on both, the results
// exchanged, the pair gauge's multiplier steps and its overflow into the pair level-up, a CPU
// partner that never waits, and the records a cabinet drops; on the same quiz manager, single
// training's today's quiz owed
#include "screens/titlematch/training.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "displays/widgets/generalbar.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/partysession.h"
#include "game/partysession_task.h"
#include "game/quizfinish.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/todaysquiz.h"
#include "quizdata/quiz_testing.h"
#include "screens/titlematch/titlematch_testing.h"
#include "screens/titlematch/trainingsub.h"
#include "testing/partykit.h"
#include "testing/screenkit.h"

namespace {

// The judgement the scripted quiz mode gives each question, and how many it has been asked.
int32_t g_judgement = TRJUDGE_CORRECT;
int g_started = 0;
std::vector<int32_t> g_startedIds;

// The pair quiz as the quiz manager makes it: judged on its 20th frame, ended on its 30th.
class ScriptedPairQuiz : public PnTask {
public:
    ScriptedPairQuiz(PnTask* parent, int32_t id) : PnTask(parent)
    {
        ++g_started;
        g_startedIds.push_back(id);
    }
    void Update() override
    {
        ++m_frames;
        if (m_frames == 20) {
            QuizMgr_Event(1, g_judgement, 0, 0);
        }
        if (m_frames == 30) {
            QuizMgr_Event(0, 0, 0, 0);
        }
    }

private:
    int m_frames = 0;
};

constexpr int32_t kQuestions = 40;
constexpr int32_t kFull = 100; // gauge points of a full gauge
constexpr int32_t kBase = 20;  // points of a correct answer before the multiplier
// The multiplier's steps: up to pair count 1 x0.5, 3 x1, 10 x2, 50 x3, 100 x4, above x1.
constexpr int32_t kSteps[5][2] = {{1, 5}, {3, 10}, {10, 20}, {50, 30}, {100, 40}};

class TrainingPair : public ::testing::Test {
protected:
    TrainingPair()
    {
        titlematchtest::UseTrainingBanks(env);
        m_saved = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        for (int32_t r = 0; r < TRAINING_LEVELS; ++r) {
            const int32_t row[6] = {20, 10, 2, 1, 30, 30};
            std::copy(row, row + 6, m_params->Training_Tbl[r]);
        }
        m_params->W_AisyoUpNeed_Tbl[0] = kFull;
        m_params->W_BonusAisyoPtOther_Tbl[0] = kBase;
        for (int32_t n = 0; n < 5; ++n) {
            m_params->W_AisyoPtKeisu_Tbl[n][0] = kSteps[n][0];
            m_params->W_AisyoPtKeisu_Tbl[n][1] = kSteps[n][1];
        }
        g_pGameParam = m_params.get();
        if (GeneralBar_Get() == nullptr) {
            GeneralBar_Create();
            m_bar = true;
        }
        WriteQuizFile();
        QuizMgr_SetModeFactory([](int32_t, PnTask* parent, int32_t id, int32_t, int32_t, int32_t) -> PnTask* {
            return new ScriptedPairQuiz(parent, id);
        });
        g_judgement = TRJUDGE_CORRECT;
        g_started = 0;
        g_startedIds.clear();
        env.Step();
    }
    ~TrainingPair() override
    {
        Training_Delete();
        env.Step();
        QuizFinishTask_Kill();
        env.Step();
        m_party.reset();
        QuizMgr_SetModeFactory(nullptr);
        if (m_bar) {
            GeneralBar_Delete();
        }
        g_pGameParam = m_saved;
    }
    void WriteQuizFile()
    {
        m_quiz.WriteShippedList(quiztest::QuizEnv::PackList(""));
        m_quiz.Mgr()->LoadPackList(1);
        QuizPack::QuizSet set = QuizPack::SampleSet(1, 3500, kQuestions);
        for (int32_t i = 0; i < kQuestions; ++i) {
            set.index[size_t(i)] = QuizPack::IndexRecord(uint32_t(i + 1) * 100u, 4, uint8_t(i % 8), uint8_t(i % 6));
        }
        QuizPack::WriteQuizSet(m_quiz.Shipped(), set);
        QuizSlotInfo* slots = m_quiz.Mgr()->m_PackList.slots;
        slots[0].active = 1;
        slots[0].count = kQuestions;
        slots[1].active = 0;
    }
    // The pair of members own and partner, the partner a remote human or a CPU, the own cabinet
    // the game master or not; the pair training's scene made and started.
    void Seat(int32_t own, int32_t partner, bool human, bool master)
    {
        wztest::GameState s;
        s.ownName = "OWN";
        s.myMemberNo = own;
        s.rivalSeat = partner;
        CGame& g = env.UseGame(s);
        std::array<int32_t, 4> types = {0, 0, 0, 0};
        types[size_t(own)] = PLAYERTYPE_MINE;
        types[size_t(partner)] = human ? PLAYERTYPE_HUMAN : PLAYERTYPE_CPU;
        m_party = std::make_unique<wztest::PartyKit>(g, env.Controller(), own, types, master ? 1 : 0);
        g.m_RivalSeat = partner;
        g.m_VsTable[g.m_VsTableIndex].w[3] = partner;
        g.m_GameMaster = master ? 1 : 0;
        g.m_ICCardUser = 1;
        m_own = own;
        m_partner = partner;
        QuizFinishTask_Create(env.Controller());
        ASSERT_EQ(Training_Create(env.Controller(), TRAINING_PAIR), 1);
        Training_RequestEnd();
        for (int i = 0; i < 400 && Loop().State() != TRLOOP_PLAYING; ++i) {
            Frame();
        }
        ASSERT_EQ(Loop().State(), TRLOOP_PLAYING);
    }
    ServDoublesData& Pair() { return Game_GetMyPlayerData()->m_ServData.m_DoublesData; }
    CTrainingQuizLoop& Loop() { return Training_Get()->m_Loop; }
    TrainingModule& M() { return Training_Module(); }

    // ---- the partner's cabinet and the relay between the two
    struct Record {
        uint32_t code;
        int32_t a, b;
    };
    // This cabinet's TM_SEQUENCE records and finish declarations since the last look.
    std::vector<wztest::PartySent> NewSent()
    {
        const std::vector<wztest::PartySent>& all = m_party->Sent();
        std::vector<wztest::PartySent> out(all.begin() + long(std::min(m_seen, all.size())), all.end());
        m_seen = all.size();
        return out;
    }
    std::vector<Record> SentSequences(const std::vector<wztest::PartySent>& sent)
    {
        std::vector<Record> out;
        for (const auto& r : sent) {
            if (r.kind == REFLECT_TM_SEQUENCE) {
                out.push_back({uint32_t(r.values[0]), r.values[1], r.values[2]});
            }
        }
        return out;
    }
    void Deliver(const Record& r) { m_party->Push(REFLECT_TM_SEQUENCE, {int32_t(r.code), r.a, r.b, 0, 0, 0}); }
    // The partner's side of the quiz-finish: its declaration once this cabinet declared (and, the
    // partner being the master, the finish, handed to the core as the relay delivers the master's).
    void AnswerFinish(const std::vector<wztest::PartySent>& sent)
    {
        for (const auto& r : sent) {
            if (r.kind == REFLECT_MASTER_QFINISH) {
                m_party->Push(REFLECT_SLAVE_QFINISH, {r.values[0], r.values[1], 0, 0, 0, 0});
            }
            if (r.kind == REFLECT_SLAVE_QFINISH) {
                const int32_t v[6] = {0, 0, 0, 0, 0, 0};
                QuizFinishSync_RecvReflect(REFLECT_QUIZ_FINISH, v);
            }
        }
    }
    // The partner's cabinet for the questions to come: its receipt for each question of this
    // cabinet, its result (and the own one noted) for each of this cabinet's, the finish
    // declarations; frames until `started` questions have begun.
    void Partner(int32_t result, int started, std::vector<Record>* results = nullptr)
    {
        for (int i = 0; i < 120 && g_started < started; ++i) {
            Frame();
            const auto sent = NewSent();
            AnswerFinish(sent);
            for (const Record& r : SentSequences(sent)) {
                if (r.code == TRPAIR_RESULT) {
                    if (results != nullptr) {
                        results->push_back(r);
                    }
                    Deliver({TRPAIR_RESULT, m_partner, result});
                } else if ((r.code & ~0xFFu) == TRPAIR_QUESTION) {
                    Deliver({TRPAIR_QUESTION + uint32_t(m_partner), r.a, r.b});
                }
            }
        }
    }
    // One frame of both trees (the quiz manager's, where the quiz mode runs, and the scene's).
    void Frame()
    {
        m_quiz.Step();
        env.Step();
    }

    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    quiztest::QuizEnv m_quiz{[](PnTask* parent) -> CQuizMgr* { return QuizMgr_Create(parent); }};
    GameParam* m_saved = nullptr;
    std::unique_ptr<GameParam> m_params;
    std::unique_ptr<wztest::PartyKit> m_party;
    size_t m_seen = 0;
    int32_t m_own = 0, m_partner = 1;
    bool m_bar = false;
};

// A pair's training shows its frame and none of the tabs, also once the questions play (the tabs
// would stand over the pair gauge at the window's right edge).
TEST_F(TrainingPair, ThePairFrameShowsAndTheTabsStayHiddenWhileTheQuestionsPlay)
{
    Seat(0, 1, true, true);
    Frame();
    CSpriteGroup& sprites = TrainingSub_Get()->m_Sprites;
    for (int32_t i = 0; i <= 5; ++i) {
        ASSERT_NE(sprites.GetSprite(i), nullptr) << i;
        EXPECT_EQ(sprites.GetSprite(i)->IsVisible(), i == 5 ? 1 : 0) << "sprite " << i;
    }
    EXPECT_EQ(sprites.GetSprite(2)->GetClip(), 2) << "the tabs' clips started all the same";
}

// The master's question: the relay loses the first two; the master sends it again every 10
// frames, always the same, and starts it only once the partner's receipt is back; then the pair's
// result is the partner's (wrong: nothing gained; right: the gauge fills).
TEST_F(TrainingPair, TheMastersQuestionIsSentUntilThePartnerHasItAndStartsOnBoth)
{
    Seat(0, 1, true, true);
    Pair().LoveLevel = 3; // pair count 4: x2
    Pair().LovePt = 10;
    Training_Delete();
    Frame();
    ASSERT_EQ(Training_Create(env.Controller(), TRAINING_PAIR), 1);
    Training_RequestEnd();
    for (int i = 0; i < 400 && Loop().State() != TRLOOP_PLAYING; ++i) {
        Frame();
    }
    ASSERT_EQ(M().pairCount, 4);
    EXPECT_EQ(M().pairGaugeTarget, 100) << "10 of 100 points: 100 per mille";
    NewSent();
    std::vector<int> sentAt;
    std::vector<Record> questions;
    int frame = 0;
    // The partner's cabinet: it starts a question it receives and sends its receipt.
    int partnerStarts = 0;
    for (; frame < 60 && g_started == 0; ++frame) {
        Frame();
        const auto sent = NewSent();
        for (const Record& r : SentSequences(sent)) {
            if ((r.code & ~0xFFu) == TRPAIR_QUESTION) {
                sentAt.push_back(frame);
                questions.push_back(r);
                if (questions.size() > 2) { // the relay lost the first two
                    ++partnerStarts;
                    Deliver({TRPAIR_QUESTION + uint32_t(m_partner), r.a, r.b});
                }
            }
        }
    }
    ASSERT_EQ(questions.size(), 3u) << "sent until the receipt";
    EXPECT_EQ(sentAt[1] - sentAt[0], 10);
    EXPECT_EQ(sentAt[2] - sentAt[1], 10);
    for (const Record& q : questions) {
        EXPECT_EQ(q.code, TRPAIR_QUESTION + 0u) << "the master's member number in the low byte";
        EXPECT_EQ(q.a, questions[0].a) << "the same question each time";
        EXPECT_EQ(q.b, questions[0].b);
    }
    EXPECT_GE(questions[0].b, 0);
    EXPECT_LT(questions[0].b, 240000000);
    ASSERT_EQ(g_started, 1) << "started after the receipt";
    EXPECT_EQ(g_startedIds[0], questions[0].a) << "the question both cabinets have";
    EXPECT_EQ(QuizFinishTask_GetQuizId(), questions[0].a);
    // The own answer is right, the partner's result wrong: the pair's result is the partner's.
    std::vector<Record> results;
    Partner(TRJUDGE_WRONG, 2, &results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].a, 0);
    EXPECT_EQ(results[0].b, TRJUDGE_CORRECT) << "the own judgement";
    EXPECT_EQ(Pair().LovePt, 10u) << "the pair was wrong";
    ASSERT_EQ(g_started, 2) << "the next question once both were done";
    // Both right now: 20 x2 = 40 points, 50 of 100.
    Partner(TRJUDGE_CORRECT, 3);
    EXPECT_EQ(Pair().LovePt, 50u);
    EXPECT_EQ(M().pairGaugeTarget, 500);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(M().pairGaugeShown, 500) << "the shown value has run after it";
    EXPECT_EQ(Loop().m_Hud.GetSprite(TRHUD_PAIR_SHOWN)->GetFrame(), 50.0f);
    EXPECT_EQ(Loop().m_Hud.GetSprite(TRHUD_PAIR_TARGET)->GetFrame(), 50.0f);
    EXPECT_EQ(titlematchtest::Played(env, "se/601_aisyo_gauge.adx"), 1);
}

// The partner's side: a question received is started and acknowledged; a resend of it (its receipt
// lost) is acknowledged again but not asked twice; the master's next question, come while the
// master's result is still awaited, is kept and started as soon as the first has ended.
TEST_F(TrainingPair, APartnerAcknowledgesResendsAndKeepsTheNextQuestionWhileWaitingForTheResult)
{
    Seat(1, 0, true, false);
    const int32_t first = 1000002, second = 1000005;
    ASSERT_EQ(QuizMgr_IsValidQuizId(first, 0), 1);
    ASSERT_EQ(QuizMgr_IsValidQuizId(second, 0), 1);
    NewSent();
    Deliver({TRPAIR_QUESTION + 0u, first, 777});
    Frame();
    Frame();
    ASSERT_EQ(g_started, 1);
    EXPECT_EQ(g_startedIds[0], first);
    std::vector<Record> receipts;
    auto collect = [&](const std::vector<wztest::PartySent>& sent) {
        for (const Record& r : SentSequences(sent)) {
            if ((r.code & ~0xFFu) == TRPAIR_QUESTION) {
                receipts.push_back(r);
            }
        }
    };
    collect(NewSent());
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].code, TRPAIR_QUESTION + 1u) << "sent back under the own member number";
    EXPECT_EQ(receipts[0].a, first);
    EXPECT_EQ(receipts[0].b, 777);
    Deliver({TRPAIR_QUESTION + 0u, first, 777}); // the master did not get it: sent again
    Frame();
    collect(NewSent());
    EXPECT_EQ(receipts.size(), 2u) << "acknowledged again";
    EXPECT_EQ(g_started, 1) << "not asked twice";
    // The own result goes out; the master's next question comes before the master's result.
    bool resultSent = false;
    for (int i = 0; i < 60 && !resultSent; ++i) {
        Frame();
        for (const Record& r : SentSequences(NewSent())) {
            resultSent = resultSent || r.code == TRPAIR_RESULT;
        }
    }
    ASSERT_TRUE(resultSent);
    Deliver({TRPAIR_QUESTION + 0u, second, 4242});
    Frame();
    Frame();
    EXPECT_EQ(g_started, 1) << "the first question is still waiting for the master's result";
    EXPECT_EQ(Loop().m_iPairResult, TRPAIR_SENT);
    Deliver({TRPAIR_RESULT, 0, TRJUDGE_CORRECT});
    for (int i = 0; i < 60 && g_started < 2; ++i) {
        Frame();
        AnswerFinish(NewSent());
    }
    ASSERT_EQ(g_started, 2) << "the kept question, without a resend";
    EXPECT_EQ(g_startedIds[1], second);
    EXPECT_EQ(QuizFinishTask_GetQuizId(), second);
    EXPECT_EQ(Pair().LovePt, uint32_t(kBase * 5 / 10)) << "pair count 1: x0.5";
}

// A CPU partner: the cabinet draws its own questions and starts them at once, sending nothing.
// Both players' name plates of the training's kind: the own one (priority 4968) and the
// partner's (4970, the partner's data); the even member's stands above at (105, 328), the odd
// member's below at (105, 658).
TEST_F(TrainingPair, BothNamePlatesStandByTheMembersNumbers)
{
    const struct {
        int32_t own, partner;
        float ownY, partnerY;
    } kCases[] = {{0, 1, 328.0f, 658.0f}, {3, 2, 658.0f, 328.0f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "own member " << c.own);
        Seat(c.own, c.partner, false, true);
        const CNamePlateV2& own = Loop().m_OwnPlate;
        const CNamePlateV2& partner = Loop().m_PartnerPlate;
        EXPECT_EQ(own.GetKind(), 8);
        EXPECT_EQ(partner.GetKind(), 8);
        EXPECT_EQ(own.GetOverlayPriority(0), 4968 - 14);
        EXPECT_EQ(partner.GetOverlayPriority(0), 4970 - 14);
        EXPECT_STREQ(own.Text(0), "OWN");
        const CPlayerData* rival = Game_GetRivalPlayerData();
        ASSERT_NE(rival, nullptr);
        EXPECT_EQ(std::string(partner.Text(0)), std::string(rival->m_ICCardData.m_PlayerStatus.Name,
                                                            strnlen(rival->m_ICCardData.m_PlayerStatus.Name,
                                                                    sizeof rival->m_ICCardData.m_PlayerStatus.Name)));
        Frame();
        EXPECT_EQ(own.m_lastPosition.x, 105.0f);
        EXPECT_EQ(own.m_lastPosition.y, c.ownY);
        EXPECT_EQ(partner.m_lastPosition.x, 105.0f);
        EXPECT_EQ(partner.m_lastPosition.y, c.partnerY);
        Training_Delete();
        env.Step();
        QuizFinishTask_Kill();
        env.Step();
        m_party.reset();
    }
}

TEST_F(TrainingPair, ACpuPartnerNeverWaits)
{
    Seat(0, 1, false, true);
    for (int i = 0; i < 3 && g_started == 0; ++i) {
        Frame();
    }
    EXPECT_EQ(g_started, 1);
    for (int i = 0; i < 120 && g_started < 3; ++i) {
        Frame();
        AnswerFinish(NewSent());
    }
    EXPECT_EQ(g_started, 3);
    EXPECT_TRUE(SentSequences(m_party->Sent()).empty());
}

// Records a cabinet drops, each with a log line: an unknown code, a member outside 0-3, a seed
// outside the quiz manager's, a result that is neither right nor wrong, a question id the quiz
// data does not hold. None starts a question.
TEST_F(TrainingPair, BadRecordsAreDroppedWithALogLine)
{
    Seat(1, 0, true, false);
    const struct {
        Record r;
        const char* log;
    } cases[] = {
        {{0x12345678u, 1000002, 5}, "TRAINING PAIR RECORD DROPPED 12345678"},
        {{TRPAIR_QUESTION + 7u, 1000002, 5}, "TRAINING PAIR RECORD DROPPED 33123407"},
        {{TRPAIR_QUESTION + 0u, 1000002, 240000000}, "TRAINING PAIR RECORD DROPPED 33123400 1000002 240000000"},
        {{TRPAIR_QUESTION + 0u, 1000002, -1}, "TRAINING PAIR RECORD DROPPED 33123400 1000002 -1"},
        {{TRPAIR_RESULT, 0, 3}, "TRAINING PAIR RECORD DROPPED 20110617 0 3"},
        {{TRPAIR_QUESTION + 0u, 9999999, 5}, "TRAINING PAIR QUESTION NOT VALID 98967f"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        Deliver(c.r);
        Frame();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.log), std::string::npos) << c.log << "\n" << log;
    }
    EXPECT_EQ(g_started, 0);
    EXPECT_EQ(Loop().m_iKept, 0);
    Deliver({TRPAIR_RESULT, 0, TRJUDGE_WRONG});
    Frame();
    EXPECT_EQ(Loop().m_iKept, 1) << "a sound result is kept for its question";
}

// The pair gauge's points: the base times the multiplier of the pair count's step, over 10; a
// full gauge raises the record's level and brings the pair level-up: the panel once the quiz-finish
// task is done, the count one more 180 frames later, the gauge again from what the record kept,
// and the panel gone 180 frames after the count.
TEST_F(TrainingPair, TheGaugesMultiplierStepsAndItsOverflowIntoThePairLevelUp)
{
    g_judgement = TRJUDGE_WRONG; // the questions go on beside it and gain nothing
    wztest::PhaseRecorder phases;
    Seat(0, 1, false, true);
    const struct {
        int32_t count, points;
    } cases[] = {{1, 10}, {2, 20}, {3, 20}, {4, 40}, {10, 40}, {11, 60}, {50, 60}, {100, 80}, {101, 20}};
    for (const auto& c : cases) {
        Pair().LovePt = 0;
        M().pairCount = c.count;
        Loop().PairGain();
        EXPECT_EQ(Pair().LovePt, uint32_t(c.points)) << "pair count " << c.count;
        EXPECT_EQ(M().pairGaugeTarget, c.points * 10);
    }
    EXPECT_EQ(Loop().m_PairLevelUp.m_Phase.Phase(), TRPAIRUP_NONE);
    // 90 + 40 of 100: full, 30 over.
    Pair().LovePt = 90;
    Pair().LoveLevel = 6;
    M().pairCount = 7;
    env.Sounds().Clear();
    Loop().PairGain();
    EXPECT_EQ(Pair().LoveLevel, 7u);
    EXPECT_EQ(Pair().LovePt, 30u);
    EXPECT_EQ(M().pairGaugeTarget, 1000);
    ASSERT_EQ(Loop().m_PairLevelUp.m_Phase.Phase(), TRPAIRUP_WAIT);
    EXPECT_TRUE(Loop().EffectBusy());
    CSprite* panel = Loop().m_Hud.GetSprite(TRHUD_PAIR_LEVEL_UP);
    int frames = 0;
    while (Loop().m_PairLevelUp.m_Phase.Phase() == TRPAIRUP_WAIT && frames < 200) {
        Frame();
        AnswerFinish(NewSent());
        ++frames;
    }
    ASSERT_EQ(Loop().m_PairLevelUp.m_Phase.Phase(), TRPAIRUP_PANEL);
    EXPECT_EQ(QuizFinishTask_IsFinished(), 1) << "the panel waits for the quiz-finish task";
    EXPECT_EQ(panel->IsVisible(), 1);
    EXPECT_EQ(panel->GetClip(), 0);
    EXPECT_EQ(titlematchtest::Played(env, "se/mission_clear.adx"), 1);
    EXPECT_EQ(titlematchtest::Played(env, "system_mirk/800000106.adx"), 1);
    EXPECT_EQ(M().pairGaugeShown, 1000) << "the shown value at the full gauge";
    int n = 0;
    while (Loop().m_PairLevelUp.m_Phase.Phase() == TRPAIRUP_PANEL && n < 300) {
        Frame();
        ++n;
    }
    EXPECT_EQ(n, 180);
    EXPECT_EQ(M().pairCount, 8);
    EXPECT_EQ(Game_GetMyPlayerData()->m_aGameCounters[57], 1) << "the game's pair statistic";
    EXPECT_EQ(Loop().m_Hud.GetSprite(TRHUD_PAIR_COUNT)->IsVisible(), 1);
    n = 0;
    while (Loop().m_PairLevelUp.m_Phase.Phase() != TRPAIRUP_NONE && n < 300) {
        Frame();
        ++n;
    }
    EXPECT_EQ(n, 180);
    EXPECT_EQ(Loop().m_iPairGaugeRetaken, 1);
    EXPECT_EQ(M().pairGaugeTarget, 300) << "30 of 100 left in the record";
    EXPECT_EQ(panel->IsVisible(), 0);
    EXPECT_FALSE(Loop().EffectBusy());
    EXPECT_EQ(wztest::PhaseTrace(phases, "CPairLevelUp", "panel"),
              (wztest::PhaseCourse{{"panel", 180}, {"counted", 180}}));
}

// The development HUD (tools/devdata/titlematchdata.h) shows the pair gauge's values as lengths
// and the pair count as digits: each bar is its value's per cent of the gauge's height high (the
// target by clip 1, the shown value by clip 0, a quarter of the way up after a gain's first frame);
// the count's five places carry its digits, ones first, blank above it, and stay in place while
// its clips loop.
TEST_F(TrainingPair, TheDevelopmentHudDrawsTheGaugesValuesAsLengthsAndTheCountAsDigits)
{
    g_judgement = TRJUDGE_WRONG; // nothing gained beside the cases
    Seat(0, 1, false, true);
    const auto state = [&](int32_t sprite) { return Loop().m_Hud.GetSprite(sprite)->GetElementState(0); };
    const auto height = [&](int32_t sprite) {
        const SpriteElementState* st = state(sprite);
        return st != nullptr ? std::abs(st->corner[1].y - st->corner[0].y) : -1.0f;
    };
    const auto width = [&](int32_t sprite) {
        const SpriteElementState* st = state(sprite);
        return st != nullptr ? std::abs(st->corner[2].x - st->corner[0].x) : -1.0f;
    };
    const float full = wzdev::kTrainingPairGaugeH;
    for (const int32_t gauge : {0, 1000, 348, 697, 459}) {
        SCOPED_TRACE(testing::Message() << "gauge " << gauge);
        M().pairGaugeTarget = M().pairGaugeShown = gauge;
        Frame();
        EXPECT_NEAR(height(TRHUD_PAIR_TARGET), full * float(gauge / 10) / 100.0f, 0.01f);
        EXPECT_NEAR(height(TRHUD_PAIR_SHOWN), full * float(gauge / 10) / 100.0f, 0.01f);
        if (gauge > 0) {
            EXPECT_NEAR(width(TRHUD_PAIR_TARGET), wzdev::kTrainingPairTargetW, 0.01f);
            EXPECT_NEAR(width(TRHUD_PAIR_SHOWN), wzdev::kTrainingPairGaugeW, 0.01f);
        }
    }
    // A gain: 40 of 100 points at pair count 4 (x2). The target's bar at once, the shown one a
    // quarter of the way (100) after a frame, then at the target.
    Pair().LovePt = 0;
    M().pairGaugeTarget = M().pairGaugeShown = 0;
    M().pairCount = 4;
    Frame();
    Loop().PairGain();
    Frame();
    EXPECT_NEAR(height(TRHUD_PAIR_TARGET), full * 0.4f, 0.01f);
    EXPECT_NEAR(height(TRHUD_PAIR_SHOWN), full * 0.1f, 0.01f);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_NEAR(height(TRHUD_PAIR_TARGET), full * 0.4f, 0.01f);
    EXPECT_NEAR(height(TRHUD_PAIR_SHOWN), full * 0.4f, 0.01f);

    // Rising counts (one scene: a count's places above it stay as the last one left them).
    const struct {
        int32_t count;
        std::vector<int32_t> digits; // ones first
    } counts[] = {{7, {7}}, {90, {0, 9}}, {10203, {3, 0, 2, 0, 1}}};
    CSprite* counter = Loop().m_Hud.GetSprite(TRHUD_PAIR_COUNT);
    for (const auto& c : counts) {
        SCOPED_TRACE(testing::Message() << "pair count " << c.count);
        Pair().LovePt = 99; // any gain fills the gauge: the pair level-up counts up
        M().pairCount = c.count - 1;
        Loop().PairGain();
        ASSERT_EQ(Loop().m_PairLevelUp.m_Phase.Phase(), TRPAIRUP_WAIT);
        for (int i = 0; i < 600 && Loop().m_PairLevelUp.m_Phase.Phase() != TRPAIRUP_COUNTED; ++i) {
            Frame();
            AnswerFinish(NewSent());
        }
        ASSERT_EQ(Loop().m_PairLevelUp.m_Phase.Phase(), TRPAIRUP_COUNTED);
        ASSERT_EQ(M().pairCount, c.count);
        float x0 = 0.0f, y0 = 0.0f;
        ASSERT_TRUE(counter->GetElementPlace(1, &x0, &y0));
        for (int i = 0; i < 75; ++i) { // clip 2, then clip 0 looping
            Frame();
            AnswerFinish(NewSent());
            float x = 0.0f, y = 0.0f;
            ASSERT_TRUE(counter->GetElementPlace(1, &x, &y));
            ASSERT_NEAR(x, x0, 0.01f) << "the ones' place stays in place, frame " << i;
            ASSERT_NEAR(y, y0, 0.01f) << "frame " << i;
        }
        EXPECT_EQ(counter->GetClip(), 0);
        EXPECT_EQ(counter->IsVisible(), 1);
        wztest::ExpectDigitPlaces(*counter, 1, 5, c.digits);
        for (int i = 0; i < 300 && Loop().m_PairLevelUp.m_Phase.Phase() != TRPAIRUP_NONE; ++i) {
            Frame();
            AnswerFinish(NewSent());
        }
    }
}

} // namespace

// ---- single training's today's quiz, on the same quiz manager and scripted quiz mode

class TrainingTodaysQuiz : public TrainingPair {
protected:
    int Played(const std::string& path) { return titlematchtest::Played(env, path); }
};

// A today's quiz owed (a mobile member whose team sent a question) comes first: the intro starts
// at 90 (30 frames, no HUD and no mission panel), today's question is asked with the team's
// record, its marker and count and the voice, 84 frames later; its answer counts nothing in the
// course but is kept in the player data (answered; right or not) and in the game's training
// statistics; the HUD and the mission panel come back when the result passes 120 (60 frames
// on), and the question ends, its record taken back, only once the result's 180 frames have run.
TEST_F(TrainingTodaysQuiz, TheTodaysQuizOwedComesFirstAndCountsNothingInTheCourse)
{
    const struct {
        int32_t judgement, right, counter;
    } cases[] = {{TRJUDGE_CORRECT, 1, 0}, {TRJUDGE_WRONG, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("judgement " + std::to_string(c.judgement));
        wztest::GameState s;
        s.ownName = "OWN";
        env.UseGame(s);
        CPlayerData* p = Game_GetMyPlayerData();
        CICCardData& card = p->m_ICCardData;
        card.Training_Level = 3;
        card.Training_CorrectCnt = 2;
        card.Training_CorrectCntTimes = 1;
        card.Training_QuizCnt = 5;
        card.m_PlayerStatus.SetTodaysQuizTime(); // trained today already: no day question
        TodaysQuiz_SetQuestionId(1004603);
        TodaysQuiz_SetSeed(31337);
        p->m_iMobileUser = 1;
        p->m_TeamQuestion.Status[0] = p->m_TeamQuestion.Status[1] = -1;
        p->m_TeamQuestion.TeamQueNum = 7;
        const std::string text = "[teamquiz]\nquestion = from the team\ncorrect = 2\n";
        std::memcpy(p->m_TeamQuestion.TeamQuestion, text.c_str(), text.size() + 1);
        p->m_TeamQuestion.TeamQueSize = int32_t(text.size());
        g_judgement = c.judgement;
        g_started = 0;
        const int32_t counter = p->m_aGameCounters[c.counter];
        const int voice = Played("system_mirk/400000180.adx");
        ASSERT_EQ(Training_Create(env.Controller(), TRAINING_SINGLE), 1);
        Training_RequestEnd();
        CTrainingQuizLoop* loop = nullptr;
        for (int i = 0; i < 400 && (loop == nullptr || loop->State() == TRLOOP_START); ++i) {
            Frame();
            loop = Training_Get()->m_iActive ? &Loop() : nullptr;
        }
        ASSERT_NE(loop, nullptr);
        const auto hud = [&](int32_t i) { return loop->m_Hud.GetSprite(i); };
        ASSERT_EQ(loop->State(), TRLOOP_INTRO);
        EXPECT_EQ(loop->m_iHudShown, 0);
        EXPECT_EQ(hud(TRHUD_MISSION)->IsVisible(), 0) << "no mission panel before today's quiz";
        int frames = 0;
        for (; frames < 200 && loop->State() == TRLOOP_INTRO; ++frames) {
            Frame();
        }
        EXPECT_EQ(frames, 30) << "the intro from 90 to 120";
        for (int i = 0; i < 10 && loop->m_uQuestionId == 0xFFFFFFFFu; ++i) {
            Frame();
        }
        EXPECT_EQ(loop->m_uQuestionSeed, 31337u) << "today's question";
        ASSERT_NE(loop->m_pTodayRecord, nullptr);
        EXPECT_EQ(QuizMgr_GetTodaysQuizData(), loop->m_pTodayRecord.get()) << "the team's record with it";
        EXPECT_STREQ(loop->m_pTodayRecord->question, "from the team");
        EXPECT_EQ(hud(TRHUD_TODAY)->IsVisible(), 1);
        EXPECT_EQ(hud(TRHUD_TODAY_COUNT)->IsVisible(), 1);
        EXPECT_EQ(hud(TRHUD_DAY)->IsVisible(), 0);
        EXPECT_EQ(Played("system_mirk/400000180.adx"), voice + 1);
        EXPECT_EQ(loop->m_fStartWait, 83.0f) << "84 frames, one gone with the step that took it";
        for (int i = 0; i < 200 && !loop->m_iJudged; ++i) {
            Frame();
        }
        ASSERT_EQ(loop->m_iJudged, 1);
        EXPECT_EQ(g_started, 1);
        EXPECT_EQ(p->m_TeamQuestion.Status[0], 1) << "answered";
        EXPECT_EQ(p->m_TeamQuestion.Status[1], c.right);
        EXPECT_EQ(p->m_aGameCounters[c.counter], counter + 1);
        EXPECT_EQ((std::vector<int32_t>{M().level, M().correct, M().clearTimes, M().questionCount}),
                  (std::vector<int32_t>{3, 2, 1, 5}))
            << "nothing counted in the course";
        const int kikon = Played("se/Kikon.adx");
        for (int i = 0; i < 58; ++i) {
            Frame();
        }
        EXPECT_EQ(loop->m_iHudShown, 0);
        Frame();
        EXPECT_EQ(loop->m_iHudShown, 1) << "the HUD back when the result passes 120";
        EXPECT_EQ(hud(TRHUD_MISSION)->IsVisible(), 1);
        EXPECT_EQ(Played("se/Kikon.adx"), kikon + 1);
        EXPECT_EQ(hud(TRHUD_TODAY)->GetClip(), 2) << "the marker plays out";
        for (int i = 0; i < 120; ++i) {
            Frame();
        }
        EXPECT_EQ(loop->m_iPhase, TRQUESTION_ASKED) << "the question waits for the result";
        Frame();
        EXPECT_FALSE(loop->EffectBusy());
        EXPECT_EQ(QuizMgr_GetTodaysQuizData(), nullptr) << "the record taken back with its question";
        EXPECT_EQ(hud(TRHUD_TODAY)->IsVisible(), 0);
        Training_Delete();
        Frame();
    }
}
