// gamedoubles_test.cpp -- the doubles sequences after the pair is found, frame by frame: the pair
// words and marks of a CPU or a human partner, the barrier over the party's humans, the local
// fallback without the bind server, where the result pages go, and what the bookkeeping is told
// (the CPU partner, the pair class and kinds, the matching time)
#include <gtest/gtest.h>
#include <string>

#include <cstring>
#include <vector>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "displays/ingame/standins_testing.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/partysession_testing.h"
#include "screens/config_testing.h"
#include "screens/gameover/gameresult.h"
#include "screens/titlematch/training.h"
#include "screens/titlematch/training_testing.h"
#include "testing/screenkit.h"

namespace {

constexpr int32_t kBarrier = 20110530;

class DoublesSequences : public testing::Test {
protected:
    void SetUp() override
    {
        // As the doubles sequences meet the floors without a cabinet: the least forms answer the
        // test's script, no network.
        m_script = std::make_unique<standintest::Script>();
        env.Requests().SetOnline(0);
        m_game = &env.UseGame(wztest::RunningGame());
        G().m_GameType = GAMETYPE_DOUBLES;
    }
    void TearDown() override
    {
        m_party.reset();
        env.EndGame();
        m_script.reset();
    }
    CGame& G() { return *m_game; }
    void Party(int32_t own, int32_t humans)
    {
        m_party = std::make_unique<ptssntest::ScopedSession>(0x55, own, humans, 4);
        G().m_MyMemberNo = own;
    }
    // A barrier record of a member as the relay hands it on, taken by the session.
    void Barrier(int32_t sender, int32_t word1, int32_t word2)
    {
        const int32_t v[5] = {kBarrier, word1, word2, 0, 0};
        ASSERT_EQ(m_party->Relay(sender, REFLECT_TM_SEQUENCE, v, 5), 1);
        m_party->Dispatch();
    }
    // A handshake record of the partner. The session counts this cabinet as its only human, so
    // that what it sends comes back to it: the partner's records go in under the own member (the
    // record names its sender in word 1).
    void FromPartner(int32_t partner, int32_t code, int32_t word2)
    {
        const int32_t v[5] = {code, partner, word2, 0, 0};
        ASSERT_EQ(m_party->Relay(G().m_MyMemberNo, REFLECT_TM_SEQUENCE, v, 5), 1);
        m_party->Dispatch();
    }
    // The pair matching's confirmation with a human partner, its answer given (1 accept).
    void Confirming(int32_t own, int32_t answer)
    {
        Party(own, 1 << own);
        m_script->Answer("DoublesMatching_GetAnswer", answer);
        CGame& g = G();
        g.m_Seat[own ^ 1].m_iPlayerType = PLAYERTYPE_HUMAN;
        g.m_RivalSeat = own ^ 1;
        g.m_SubStep = 2;
        g.m_SeqTimer = 0;
    }
    // Frames of the pair matching until its step is one of two, at most n.
    int32_t StepUntil(std::initializer_list<int32_t> steps, int n = 4000)
    {
        for (int i = 0; i < n; ++i) {
            for (int32_t s : steps) {
                if (G().m_SubStep == s) {
                    return i;
                }
            }
            G().FrameDoublesStart();
            m_party->Frame(); // what was sent goes out
        }
        return -1;
    }
    // The game under the kit's tree, its sequences running with the frames.
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    std::unique_ptr<standintest::Script> m_script;
    CGame* m_game = nullptr;
    std::unique_ptr<ptssntest::ScopedSession> m_party;
};

TEST_F(DoublesSequences, BothAcceptingPartnersGoOnToTheTraining)
{
    Confirming(0, 1);
    CGame& g = G();
    ASSERT_GE(StepUntil({16}), 0);
    FromPartner(1, 60600, 0);
    ASSERT_GE(StepUntil({31}), 0);
    FromPartner(1, 90700, 65536 + 20);
    ASSERT_GE(StepUntil({100}), 0);
    EXPECT_EQ(g.m_SeqTimer, 0) << "both accepted";
    EXPECT_GT(StepUntil({399}), 60) << "the partner's message after 60 frames";
    g.m_SubStep = 400; // the message answered
    StepUntil({110}, 5);
    EXPECT_EQ(g.m_NextSequence, GAMESEQ_DOUBLESTRAINING);
}

// The partner's record comes from the other cabinet: a name that fills its 16 bytes with no end
// reaches the boxes as those 16 bytes, not with the bytes the record holds after it.
TEST_F(DoublesSequences, ThePartnersNameInTheBoxesStopsAtItsSixteenBytes)
{
    for (const int32_t answer : {1, 2}) {
        SCOPED_TRACE(answer);
        TearDown();
        SetUp();
        Confirming(0, answer);
        PlayerStatus& partner = G().m_Seat[1].m_ICCardData.m_PlayerStatus;
        memcpy(partner.Name, "ABCDEFGHIJKLMNOP", 16);
        partner.Birth_Month = 'Q';
        partner.Birth_Day = 'R';
        partner.CardType = 0;
        env.Dialogs().Clear();
        G().FrameDoublesStart();
        ASSERT_FALSE(env.Dialogs().Calls().empty());
        const SysDialogCall& box = env.Dialogs().Calls().back();
        EXPECT_EQ(box.number, answer == 1 ? 44 : 103) << "the confirmation, or the refusal";
        EXPECT_EQ(box.text, "ABCDEFGHIJKLMNOP");
    }
}

TEST_F(DoublesSequences, PartnersThatTimeOutAgainstEachOtherWaitByTheirMemberNumbers)
{
    for (int32_t own : {0, 1}) {
        SCOPED_TRACE(own);
        TearDown();
        SetUp();
        Confirming(own, 1);
        const int frames = StepUntil({92});
        EXPECT_GE(frames, 1800) << "1800 units without an answer";
        EXPECT_EQ(G().m_SeqTimer, 17);
        G().FrameDoublesStart();
        EXPECT_EQ(G().m_SubStep, own == 1 ? 110 : 111) << "the larger member waits 30 frames, the smaller 210";
    }
}

TEST_F(DoublesSequences, ACpuPartnerSkipsTheHandshakesAndReachesTheTrainingAfterFourUnits)
{
    Party(0, 0x1);
    CGame& g = G();
    g.m_Seat[1].m_iPlayerType = PLAYERTYPE_CPU;
    g.m_RivalSeat = 1;
    g.m_SubStep = 2;
    ASSERT_GE(StepUntil({100}, 2), 0) << "accepted: no handshake";
    ASSERT_GE(StepUntil({900}, 70), 0);
    g.CloseDialog();
    const int pause = StepUntil({902}, 20);
    EXPECT_GE(pause, 4);
    EXPECT_LE(pause, 6);
    EXPECT_EQ(g.m_NextSequence, GAMESEQ_DOUBLESTRAINING);
}

TEST_F(DoublesSequences, TheTrainingFixesThePairWordsAndMarksOfThePartner)
{
    struct Case {
        const char* name;
        int32_t own, partnerType;
        int32_t ownUser, partnerUser;
        int32_t ownPosition, partnerPosition; // the pair-order words (0 the first)
        int32_t marks, pairFixed;
    };
    const Case cases[] = {
        {"cpu partner", 0, PLAYERTYPE_CPU, 0, 0, 0, 1, 1, 1},
        {"even member, human partner", 0, PLAYERTYPE_HUMAN, 0, 77, 1, 0, 0, 0},
        {"odd member, human partner", 1, PLAYERTYPE_HUMAN, 0, 77, 0, 1, 0, 0},
        {"both with user ids: left alone", 0, PLAYERTYPE_HUMAN, 66, 77, 5, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Party(c.own, c.partnerType == PLAYERTYPE_HUMAN ? 0x3 : 1 << c.own);
        const int32_t partner = c.own ^ 1;
        CGame& g = G();
        g.m_MyPlayerData.m_iUserId = c.ownUser;
        g.m_MyPlayerData.m_iPairPosition = 5;
        g.m_MyPlayerData.m_ICCardData.m_PlayerStatus.SetName("OWN");
        g.m_Seat[partner].m_iPlayerType = c.partnerType;
        g.m_Seat[partner].m_iUserId = c.partnerUser;
        g.m_Seat[partner].m_iPairPosition = 5;
        g.m_Seat[partner].m_ICCardData.m_PlayerStatus.SetName("MATE");
        g.m_RivalSeat = partner;
        g.EnterDoublesTraining();
        EXPECT_EQ(trainingtest::Form(), c.pairFixed ? TRAINING_PAIR_FIXED : TRAINING_PAIR)
            << "the pair training, fixed with a CPU";
        EXPECT_EQ(g.m_MyPlayerData.m_iPairPosition, c.ownPosition);
        EXPECT_EQ(g.m_Seat[partner].m_iPairPosition, c.partnerPosition);
        EXPECT_EQ(g.m_MyPlayerData.m_bPairByte, c.marks);
        EXPECT_EQ(g.m_Seat[partner].m_bPairByte, c.marks);
        EXPECT_EQ(g.m_PairFixed, c.pairFixed);
        // A CPU partner is seated afresh at the entry, so its name is the seat's own after it.
        const std::string mateName =
            c.partnerType != PLAYERTYPE_CPU
                ? std::string("MATE")
                : std::string(g.m_Seat[partner].m_ICCardData.m_PlayerStatus.Name,
                              strnlen(g.m_Seat[partner].m_ICCardData.m_PlayerStatus.Name,
                                      sizeof g.m_Seat[partner].m_ICCardData.m_PlayerStatus.Name));
        EXPECT_EQ(std::string(g.m_MyPlayerData.m_szPairName),
                  c.ownPosition != 0 ? mateName + " ＆ OWN" : "OWN ＆ " + mateName);
        if (c.ownUser == 0) {
            const int32_t first = c.ownPosition == 0 ? c.ownUser : c.partnerUser;
            EXPECT_EQ(g.m_MyPlayerData.m_aPairUserId[0], first);
            EXPECT_EQ(g.m_Seat[partner].m_aPairUserId[0], first);
        }
        EXPECT_EQ(g.m_MatchWaitTime, 15);
        Training_Delete();
    }
}

TEST_F(DoublesSequences, TheBarrierWaitsForEveryHumanToHaveHeardEveryHuman)
{
    Party(0, 0x5); // members 0 and 2 are the party's humans
    CGame& g = G();
    g.m_SubStep = 6;
    g.m_SeqTimer = 0;
    Barrier(2, 0, 1 << 2);
    g.FrameDoublesTraining();
    EXPECT_EQ(g.m_SubStep, 6);
    EXPECT_EQ(g.m_SeqTimer & 0x10000, 0) << "one of two heard";
    Barrier(0, 0, 1 << 0);
    g.FrameDoublesTraining();
    EXPECT_NE(g.m_SeqTimer & 0x10000, 0) << "both heard: the own records say so from now on";
    EXPECT_EQ(g.m_SubStep, 6) << "nobody has said so yet";
    Barrier(2, 1 << 2, 1 << 2);
    g.FrameDoublesTraining();
    EXPECT_EQ(g.m_SubStep, 6) << "one of two";
    Barrier(0, 1 << 0, 1 << 0);
    g.FrameDoublesTraining();
    EXPECT_EQ(g.m_SubStep, 7);
}

// After the training is ready the pair waits for its party: the bound party of two store pairs is
// joined (its profiles wait for the barrier's ready word), a local party of four has matched; both
// go on to the barrier, while a re-join still under way waits.
TEST_F(DoublesSequences, TheTrainingGoesOnToTheBarrierOnceTheBoundPartyIsJoinedOrALocalOneMatched)
{
    struct Case {
        const char* what;
        int32_t state;
        int32_t step;
    };
    for (const Case& c : {Case{"the bound party joined", PTSSN_JOINED, 6}, Case{"a local party", PTSSN_PLAYING, 6},
                          Case{"the re-join under way", PTSSN_REJOIN, 5}}) {
        SCOPED_TRACE(c.what);
        m_party.reset();
        Party(0, 0x5);
        CGame& g = G();
        g_pPartySession->m_State = c.state;
        g.m_MatchState = 0;
        g.m_SubStep = 5;
        g.FrameDoublesTraining();
        EXPECT_EQ(g.m_SubStep, c.step);
    }
}

TEST_F(DoublesSequences, WithoutTheBindServerThePairPlaysALocalPartyOfFour)
{
    Party(0, 0x1);
    CGame& g = G();
    g.m_SubStep = 1;
    g.FrameDoublesTraining();
    EXPECT_EQ(g.m_SubStep, 4);
    EXPECT_EQ(g_pPartySession->m_Members.MemberCount, 4);
}

TEST_F(DoublesSequences, TheResultSequenceOpensTheResultTopInItsDoublesForm)
{
    // The result top asks for COMMITSERV then GAMEOVER2 (or GAMEOVER2) itself (its own tests);
    // the sequence opens it and waits until it is gone.
    Game_SetNextSequence(GAMESEQ_DOUBLESRESULT);
    env.Step(3);
    ASSERT_NE(CV2GameResult_Get(), nullptr);
    EXPECT_EQ(CV2GameResult_Get()->m_iDoubles, 1);
    EXPECT_EQ(G().m_Sequence, GAMESEQ_DOUBLESRESULT);
    CV2GameResult_Get()->Kill();
    env.Step();
    EXPECT_EQ(CV2GameResult_IsGone(), 1);
}

// The choice made together: both choices exchanged, both decisions, one partner asking again.
TEST_F(DoublesSequences, ThePairChoosesTogetherAndAPartnerWhoChoosesAgainIsAskedFor)
{
    struct Case {
        const char* name;
        int32_t partnerDecision;
        int32_t step; // where the pair goes once both decisions are known
        int32_t decided;
    };
    const Case cases[] = {{"both agree", 1, 299, 1}, {"the partner chooses again", 2, 208, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Confirming(0, 1);
        m_script->Answer("DoublesMatching_GetChoice", 256 + 3);
        m_script->Clear();
        CGame& g = G();
        g.m_SubStep = 200;
        ASSERT_GE(StepUntil({204}, 30), 0) << "the own choice sent";
        FromPartner(1, 51902, 7);
        ASSERT_GE(StepUntil({205}, 3), 0);
        EXPECT_EQ(m_script->Values("DoublesMatching_ApplyPartnerChoice"), std::vector<int32_t>{7})
            << "the partner's choice shown";
        ASSERT_GE(StepUntil({207}, 30), 0) << "the own decision sent";
        FromPartner(1, 51903, c.partnerDecision);
        ASSERT_GE(StepUntil({c.step}, 3), 0);
        EXPECT_EQ(m_script->Count("DoublesMatching_Decide"), c.decided);
    }
}

TEST_F(DoublesSequences, ThePairCommitRunsForTwoCardUsersOnlyAndAFailureIsShownAndPassed)
{
    const struct {
        int32_t card, ownUser, partnerUser;
        int32_t step;
    } cases[] = {{0, 5, 6, 499}, {1, 0, 6, 499}, {1, 5, 0, 499}, {1, 5, 6, 410}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.card << " " << c.ownUser << " " << c.partnerUser);
        TearDown();
        SetUp();
        Confirming(0, 1);
        CGame& g = G();
        g.m_ICCardUser = c.card;
        g.m_MyPlayerData.m_iUserId = c.ownUser;
        g.m_Seat[1].m_iUserId = c.partnerUser;
        g.m_SubStep = 400;
        g.FrameDoublesStart();
        EXPECT_EQ(g.m_SubStep, c.step);
    }
    // Without the network both transactions end at once with a failure: message 15, then on.
    G().FrameDoublesStart();
    EXPECT_EQ(G().m_SubStep, 420);
    G().FrameDoublesStart();
    EXPECT_EQ(G().m_SubStep, 440);
    G().FrameDoublesStart();
    EXPECT_EQ(G().m_SubStep, 450);
}

TEST_F(DoublesSequences, AStoppedSearchWaitsForTheCancelThenPlaysWithACpuPartnerOnceTheTimeIsUp)
{
    static int32_t timeLeft;
    timeLeft = 1;
    Party(0, 0x1);
    m_script->Answer("DoublesMatching_GetMode", 0);
    m_script->Answer("DoublesMatching_HasMatchingTime", [](const StandInCall&) { return timeLeft; });
    CGame& g = G();
    g.m_Sequence = GAMESEQ_DOUBLESSTART;
    g.m_SubStep = 0;
    g.FrameDoublesStart();
    EXPECT_EQ(g.m_SubStep, 50);
    EXPECT_EQ(g.m_CancelRequested, 1);
    ASSERT_GE(StepUntil({51}, 5), 0) << "without the network the cancel settles at once";
    timeLeft = 0;
    ASSERT_GE(StepUntil({900}, 5), 0);
    EXPECT_EQ(g_pPartySession->m_Members.MemberCount, 2) << "the pair alone, with a CPU partner";
}

TEST_F(DoublesSequences, ACpuFoundWhileTimeIsLeftIsPassedByAndAHumanIsConfirmed)
{
    Party(0, 0x1);
    m_script->Answer("DoublesMatching_HasMatchingTime", 1);
    CGame& g = G();
    g.m_Sequence = GAMESEQ_DOUBLESSTART;
    g.m_Seat[1].m_iPlayerType = PLAYERTYPE_CPU;
    g.m_MatchState = 2; // the join matched (a local party of two: the partner is a CPU)
    g.m_SubStep = 0;
    g.FrameDoublesStart();
    EXPECT_EQ(g.m_SubStep, 0) << "no confirmation with a CPU while time is left";
    EXPECT_FLOAT_EQ(g.m_SeqFrames, 30.0f) << "the join again in 30 units";
    g.m_Seat[1].m_iPlayerType = PLAYERTYPE_HUMAN;
    g.m_SeqFrames = 0.0f;
    g.FrameDoublesStart();
    EXPECT_EQ(g.m_SubStep, 2) << "a human partner: the confirmation";
}

// The same sequences on a cabinet with its configuration manager: what they tell the bookkeeping.
class DoublesBookkeeping : public DoublesSequences {
protected:
    void SetUp() override
    {
        DoublesSequences::SetUp();
        Party(0, 0x1);
    }
    ConfigPlayState& Play() { return m_cab.Mgr().m_Play; }
    BookkeepingData& Book() { return *m_cab.Mgr().m_pBook; }
    // Members 1-3 (positions 1-3 of member 0) of player types 2 human or 3 CPU.
    void Seats(int32_t partner, int32_t rivalA, int32_t rivalB)
    {
        const int32_t types[4] = {PLAYERTYPE_MINE, partner, rivalA, rivalB};
        for (int32_t m = 0; m < 4; m++) {
            G().m_Seat[m].m_iPlayerType = types[m];
        }
        G().m_MyPlayerData.m_iPlayerType = PLAYERTYPE_MINE;
        G().m_RivalSeat = 1;
    }

    wztest::ConfigCabinet m_cab;
};

TEST_F(DoublesBookkeeping, AStoppedSearchWithoutTimeLeftCountsTheCpuPartner)
{
    m_script->Answer("DoublesMatching_HasMatchingTime", 0);
    CGame& g = G();
    g.m_Sequence = GAMESEQ_DOUBLESSTART;
    g.m_SubStep = 51;
    const uint16_t before = Book().modeScreen[1];
    g.FrameDoublesStart();
    EXPECT_EQ(g.m_SubStep, 59);
    EXPECT_EQ(Book().modeScreen[1], before + 1);
    g.m_SubStep = 51; // the search resumed and stopped again
    g.FrameDoublesStart();
    EXPECT_EQ(Book().modeScreen[1], before + 2);
}

TEST_F(DoublesBookkeeping, ThePairClassAndThePairKindsBeforeTheMatch)
{
    struct Case {
        const char* name;
        int32_t cardUser, mark, partner, rivalA, rivalB;
        int32_t partnerValid; // the valid word of the partner's record
        uint32_t relation;    // the own record's pair class value
        int32_t partnerKind, teamA, teamB;
    };
    constexpr int32_t H = PLAYERTYPE_HUMAN, C = PLAYERTYPE_CPU;
    const Case cases[] = {
        {"card user, human partner and rivals", 1, 0, H, H, H, 0, 2, 2, 0, 0},
        {"card user, one CPU rival", 1, 0, H, C, H, 0, 4, 4, 0, 2},
        {"card user, two CPU rivals", 1, 0, H, C, C, 0, 0, 0, 0, 3},
        {"a class outside 0-6", 1, 0, H, H, H, 0, 9, 6, 0, 0},
        {"CPU partner: no class", 1, 1, C, H, H, 0, 3, 6, 2, 1},
        {"CPU partner, two CPU rivals", 1, 1, C, C, C, 0, 3, 6, 2, 3},
        {"guest, partner's record valid", 0, 0, H, H, H, 1, 5, 5, 0, 0},
        {"guest, partner's record not valid", 0, 0, H, H, H, 0, 5, 6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGame& g = G();
        Seats(c.partner, c.rivalA, c.rivalB);
        g.m_ICCardUser = c.cardUser;
        g.m_MyPlayerData.m_bPairByte = uint8_t(c.mark);
        g.m_MyPlayerData.m_ServData.m_DoublesData.Relation = c.relation;
        g.m_Seat[1].m_iSummaryValid = c.partnerValid;
        Play().partnerKind = Play().teamA = Play().teamB = -1;
        g.EnterDoublesVs();
        EXPECT_EQ(Play().partnerKind, c.partnerKind);
        EXPECT_EQ(Play().teamA, c.teamA);
        EXPECT_EQ(Play().teamB, c.teamB);
    }
}

// The pair id of the pair matching's update, whichever seat it was stored in then, is the partner's
// at the versus when both records name the same pair; no opponent keeps one.
TEST_F(DoublesBookkeeping, TheVersusKeepsThePairIdWithTheRegisteredPartnerAlone)
{
    struct Case {
        const char* name;
        int32_t ownId, ownMark, partnerUser, partnerFirst;
        int32_t want;
    };
    const Case cases[] = {
        {"the registered partner", 7, 0, 70002, 70001, 7},
        {"a partner whose records name another pair", 7, 0, 70002, 70003, 0},
        {"a partner not of the own pair", 7, 0, 70005, 70001, 0},
        {"a partner without a user id", 7, 0, 0, 70001, 0},
        {"no pair id of the own", 0, 0, 70002, 70001, 0},
        {"the own record kept out of the pair records", 7, 1, 70002, 70001, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGame& g = G();
        Seats(PLAYERTYPE_HUMAN, PLAYERTYPE_HUMAN, PLAYERTYPE_HUMAN);
        CPlayerData& own = g.m_MyPlayerData;
        own.m_ICCardData.m_PlayerStatus.UserId = 70001;
        own.m_iPairId = c.ownId;
        own.m_bPairByte = uint8_t(c.ownMark);
        own.m_aPairUserId[0] = 70001;
        own.m_aPairUserId[1] = 70002;
        for (int32_t m = 1; m < 4; ++m) {
            g.m_Seat[m].m_bPairByte = 0;
            g.m_Seat[m].m_iPairId = 0;
            g.m_Seat[m].m_aPairUserId[0] = g.m_Seat[m].m_aPairUserId[1] = 0;
        }
        g.m_Seat[2].m_iPairId = 7; // where the pair matching had seated the partner
        CPlayerData& mate = g.m_Seat[1];
        mate.m_ICCardData.m_PlayerStatus.UserId = uint32_t(c.partnerUser);
        mate.m_iUserId = c.partnerUser;
        mate.m_aPairUserId[0] = c.partnerFirst;
        mate.m_aPairUserId[1] = 70002;
        g.EnterDoublesVs();
        EXPECT_EQ(mate.m_iPairId, c.want);
        EXPECT_EQ(g.m_Seat[2].m_iPairId, 0) << "the pair matching's seat, an opponent's now";
        EXPECT_EQ(g.m_Seat[3].m_iPairId, 0);
        EXPECT_EQ(own.m_iPairId, c.ownId) << "the own record keeps its own";
    }
}

TEST_F(DoublesBookkeeping, TheMatchingTimeRunsFromTheTrainingToTheVersusScreen)
{
    struct Case {
        const char* name;
        int32_t partner, localEvent;
        int32_t kind; // the own pair's kind the time is counted by, -1 none
    };
    const Case cases[] = {
        {"human partner", PLAYERTYPE_HUMAN, 0, 0},
        {"CPU partner: no total of its own", PLAYERTYPE_CPU, 0, -1},
        {"during a local event", PLAYERTYPE_HUMAN, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGame& g = G();
        Seats(c.partner, PLAYERTYPE_HUMAN, PLAYERTYPE_HUMAN);
        const BookkeepingData before = Book();
        g.EnterDoublesTraining();
        m_cab.Advance(42 * 1000000LL);
        static int32_t s_event;
        s_event = c.localEvent;
        App_Links().LocalEventCtrl_GetActiveEvent = [](const LocalEventRecord**) { return s_event; };
        g.EnterDoublesVs();
        App_ResetLinks();
        for (int32_t k = 0; k < 2; k++) {
            const bool counted = k == c.kind;
            EXPECT_EQ(Book().doublesCpu[k], before.doublesCpu[k] + (counted ? 1 : 0)) << k;
            EXPECT_EQ(Book().doublesCpuMs[k], before.doublesCpuMs[k] + (counted ? 42000 : 0)) << k;
        }
    }
}

} // namespace
