// gamedoubles_book_test.cpp -- what the doubles sequences tell the bookkeeping: the CPU partner
// taken after a stopped search, the pair class and both pairs' kinds before the match, and the
// matching time from the training to the pair's versus screen
#include <gtest/gtest.h>

#include <memory>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "app/config/internal/config_testing.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/game_testing.h"
#include "game/gamelinks.h"
#include "game/partysession_testing.h"

namespace {

// The cabinet's clock counts in microseconds: an advance of 42 of these is booked as 42000
// milliseconds.
constexpr int64_t kSecond = 1000000;

// Puts a doubles game and a party session, with the own player as member 0, on a test cabinet
// whose bookkeeping the tests read back.
class DoublesBookkeeping : public testing::Test {
protected:
    void SetUp() override
    {
        FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
        FrameTimer_Hold();
        m_game = std::make_unique<gametest::ScopedGame>();
        G().m_GameType = GAMETYPE_DOUBLES;
        m_party = std::make_unique<ptssntest::ScopedSession>(0x55, 0, 0x1, 4);
        G().m_MyMemberNo = 0;
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the session, then the game, then the timer.
        // The link reset keeps an entry replaced by one test from reaching the next.
        m_party.reset();
        m_game.reset();
        Game_ResetLinks();
        FrameTimer_Destroy();
    }
    CGame& G() { return **m_game; }
    ConfigPlayState& Play() { return m_cab.Mgr().m_Play; }
    BookkeepingData& Book() { return *m_cab.Mgr().m_pBook; }
    // Members 1-3 (positions 1-3 of member 0) of player types 2 human or 3 CPU.
    void Seats(int32_t partner, int32_t rivalA, int32_t rivalB)
    {
        const int32_t types[4] = {PLAYERTYPE_MINE, partner, rivalA, rivalB};
        for (int32_t m = 0; m < 4; m++) {
            G().m_Seat[m].m_iPlayerType = types[m];
        }
        G().m_RivalSeat = 1;
    }

    // Declared first and so destroyed last; the cabinet outlives the game and the session that
    // book into it.
    wztest::ConfigCabinet m_cab;
    std::unique_ptr<gametest::ScopedGame> m_game;
    std::unique_ptr<ptssntest::ScopedSession> m_party;
};

TEST_F(DoublesBookkeeping, AStoppedSearchWithoutTimeLeftCountsTheCpuPartner)
{
    // The neutral entry answers 1, time left. Answering 0 sends the stopped search to the CPU
    // partner instead.
    Game_Links().DoublesMatching_HasMatchingTime = [] { return int32_t(0); };
    CGame& g = G();
    g.m_Sequence = GAMESEQ_DOUBLESSTART;
    g.m_SubStep = 51;
    const uint16_t before = Book().modeScreen[1];
    g.FrameDoublesStart();
    EXPECT_EQ(g.m_SubStep, 59);
    EXPECT_EQ(Book().modeScreen[1], before + 1);
    // The first frame moved the step on to 59, so it is set back by hand. The count goes up for
    // each stopped search, not once per game.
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
    // The class passes through when it is 0-6, so 4 stays 4 and 9 becomes 6. It is also 6 with a
    // CPU partner, or for a guest whose partner's record is not valid. The rivals' kind is 2 with
    // one CPU and 3 with two; two humans give 0, or 1 when the own partner is a CPU.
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
        g.m_MyPlayerData.m_iPlayerType = PLAYERTYPE_MINE;
        g.m_MyPlayerData.m_bPairByte = uint8_t(c.mark);
        g.m_MyPlayerData.m_ServData.m_DoublesData.Relation = c.relation;
        // Seat 1 is the partner's, since the own player is member 0.
        g.m_Seat[1].m_iSummaryValid = c.partnerValid;
        // No case expects -1, so a value that EnterDoublesVs failed to write shows up instead of
        // passing on the previous case's result.
        Play().partnerKind = Play().teamA = Play().teamB = -1;
        g.EnterDoublesVs();
        EXPECT_EQ(Play().partnerKind, c.partnerKind);
        EXPECT_EQ(Play().teamA, c.teamA);
        EXPECT_EQ(Play().teamB, c.teamB);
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
        g.m_MyPlayerData.m_iPlayerType = PLAYERTYPE_MINE;
        // A copy, not a reference: the totals keep growing from case to case, so each case is
        // measured against its own starting point.
        const BookkeepingData before = Book();
        g.EnterDoublesTraining();
        m_cab.Advance(42 * kSecond);
        // Static, because a lambda stored as a plain function pointer cannot capture a local. The
        // initial value is set only once, so each case assigns it anew.
        static int32_t s_event;
        s_event = c.localEvent;
        App_Links().LocalEventCtrl_GetActiveEvent = [](const LocalEventRecord**) { return s_event; };
        g.EnterDoublesVs();
        // TearDown resets the game's links but not these, and the next case's training must not
        // start with this event answer still in place.
        App_ResetLinks();
        // Both kinds are checked each time, so time booked under the wrong one is noticed; with
        // kind -1 neither total may move.
        for (int32_t k = 0; k < 2; k++) {
            const bool counted = k == c.kind;
            EXPECT_EQ(Book().doublesCpu[k], before.doublesCpu[k] + (counted ? 1 : 0)) << k;
            EXPECT_EQ(Book().doublesCpuMs[k], before.doublesCpuMs[k] + (counted ? 42000 : 0)) << k;
        }
    }
}

} // namespace
