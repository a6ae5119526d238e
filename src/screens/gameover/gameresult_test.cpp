// gameresult_test.cpp -- the game result top: its values (clamps, promotion offer, bonus draws,
// map stamps), its states in and outside doubles, the shortcut offer, the save's outcomes and the
// countdown, and the next sequence it asks for
#include "screens/gameover/gameresult.h"

#include <cstring>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "app/links.h"
#include "displays/chara/chrtrunk.h"
#include "screens/gameover/gameover_testing.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/internal/saveplay.h"
#include "screens/gameover/shortresult.h"
#include "screens/items/bonuschance_testing.h"
#include "tools/devdata/charadata.h"

namespace {

using gameovertest::Answers;
using gameovertest::BeatThree;
using gameovertest::Results;

class ResultTop : public Results {
protected:
    explicit ResultTop(void (*moreBanks)(wzbank::Drive*, const wzdev::QuizBankOptions&) = nullptr)
        : Results(true, moreBanks)
    {
        for (int32_t i = 0; i < 50; ++i) {
            m_params->RankUpExp_Tbl[i] = 1000 * (i + 1); // threshold r = 1000 r
        }
        for (int32_t i = 0; i < 10; ++i) {
            m_params->ProRankUpPower_Tbl[i] = 100 * (i + 1); // pro power threshold p = 100 p
        }
        m_params->VipCardParam2_Tbl[2] = 7;
    }
    CV2GameResult* Open(int32_t doubles = 0) { return CV2GameResult_Create(env.Controller(), doubles); }
    void Money(std::vector<int32_t> thresholds) { m_lottery.Thresholds(thresholds); }
    bonuschancetest::Lottery m_lottery;
    // The states the screen passes through until it asks for the next sequence (or the limit).
    std::vector<int32_t> States(CV2GameResult* r, int limit = 20000)
    {
        std::vector<int32_t> states;
        m_game->m_SeqRequest = 0;
        for (int n = 0; n < limit && m_game->m_SeqRequest == 0; ++n) {
            if (states.empty() || states.back() != r->m_Phase.Phase()) {
                states.push_back(r->m_Phase.Phase());
            }
            env.Step();
        }
        return states;
    }
};

// ---- the values

TEST_F(ResultTop, TheStartValuesAreClampedIntoTheirRanges)
{
    struct Case {
        int32_t rank;
        uint64_t exp;
        uint32_t power;
        int32_t licence, league;
        int32_t wantRank;
        uint64_t wantExp;
        int32_t wantPower, wantLicence, wantLeague, wantProRank;
    } cases[] = {
        {5, 100, 10, 0, 3, 5, 5000, 10, 0, 3, 0},                                    // below the rank: its threshold
        {5, 99999, 10, 0, 3, 5, 5999, 10, 0, 3, 0},                                  // above: the next one less 1
        {45, 20000000000ull, 1200000, 12, 20, 45, 9999999999ull, 999999, 10, 15, 5}, // rank 39 and up
        {52, 7, 0, 0, 0, 49, 7, 0, 0, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        Status().RankV3 = uint8_t(c.rank);
        Status().Exp = c.exp;
        Status().Power = c.power;
        Status().Licence = uint8_t(c.licence);
        Status().League = uint8_t(c.league);
        CV2GameResult* r = Open();
        EXPECT_EQ(r->m_iRankStart, c.wantRank);
        EXPECT_EQ(r->m_qwExpStart, c.wantExp);
        EXPECT_EQ(r->m_iPowerStart, c.wantPower);
        EXPECT_EQ(r->m_iLicenceStart, c.wantLicence);
        EXPECT_EQ(r->m_iLeague, c.wantLeague);
        EXPECT_EQ(r->m_iProRankStart, c.wantProRank);
        EXPECT_EQ(r->m_RankThresholds[0], 0u);
        EXPECT_EQ(r->m_RankThresholds[40], 40000u);
        EXPECT_EQ(r->m_ProPowerThresholds[5], 500);
        r->Kill();
        env.Step();
    }
}

TEST_F(ResultTop, ThePromotionOfferLevels)
{
    struct Case {
        const char* name;
        int32_t rankStart, rankAfter;
        uint64_t exp;
        uint32_t power;
        int32_t licence;
        int32_t want;
    } cases[] = {
        {"39 with the experience of 40", 39, 39, 40000, 0, 0, 1},
        {"39 one short", 39, 39, 39999, 0, 0, 0},
        {"fallen from 40", 40, 39, 40000, 0, 0, 0},
        {"45 with the power", 45, 45, 0, 500, 0, 7},
        {"45 short of it", 45, 45, 0, 499, 0, 0},
        {"40, the first pro rank, at its power 0", 40, 40, 0, 0, 0, 2},
        {"48 with the power", 48, 48, 0, 800, 0, 10},
        {"48 short of it", 48, 48, 0, 799, 0, 0},
        {"49 never", 49, 49, 0, 999999, 0, 0},
        {"a licence", 45, 45, 0, 999, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Status().RankV3 = uint8_t(c.rankStart);
        Status().Licence = 0;
        CV2GameResult* r = Open();
        Status().RankV3 = uint8_t(c.rankAfter);
        Status().Exp = c.exp;
        Status().Power = c.power;
        Status().Licence = uint8_t(c.licence);
        r->UpdateResultValues();
        EXPECT_EQ(r->m_iPromotionOffer, c.want);
        r->Kill();
        env.Step();
    }
}

TEST_F(ResultTop, TheGoldOfThePlayDrawsAtEveryMoneyThresholdItPassed)
{
    struct Case {
        const char* name;
        uint64_t start, after;
        int32_t stack;
        int32_t money;                   // each draw's money (0: the preset 100 of a lottery without lists)
        std::vector<int32_t> thresholds; // the draws' thresholds, in order
    } cases[] = {
        {"three passed", 500, 3500, 0, 0, {1000, 2000, 3000}},
        {"none passed", 1200, 1900, 0, 0, {}},
        {"a stack of two adds two passed before", 2500, 3500, 2, 0, {1000, 2000, 3000}},
        // 1500 + 2000 passes 2000 and 3000, each draw 2000 more: 4000 too.
        {"gold raises the bar", 500, 1500, 0, 2000, {1000, 2000, 3000, 4000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Money({1000, 2000, 3000, 4000});
        if (c.money > 0) {
            m_lottery.DrawMoney(c.money);
        }
        Status().RankV3 = 45;
        Status().Exp = c.start;
        Status().ExpMax = 0; // a fresh player: the last case's prizes raised it
        CV2GameResult* r = Open();
        Status().Exp = c.after;
        Status().AnswerChanceStack = uint8_t(c.stack);
        r->UpdateResultValues();
        std::vector<int32_t> got;
        for (int32_t i = 0; i < r->m_GotPrizes.write; ++i) {
            got.push_back(r->m_GotPrizes.slots[i].threshold);
        }
        EXPECT_EQ(got, c.thresholds);
        EXPECT_EQ(Status().AnswerChanceStack, 0);
        r->Kill();
        env.Step();
    }
}

// In doubles with the partner of the own store, the pair draws are the pair's draw count and the
// rise of the second word of its pair record (the compatibility level) over the play; a fall adds
// none. Each is a costume part or else a normal prize, at no money threshold.
TEST_F(ResultTop, InDoublesThePairRecordsRiseOverThePlayGivesItsDraws)
{
    struct Case {
        const char* name;
        uint32_t levelStart, levelAfter;
        int32_t drawCount, draws;
    } cases[] = {{"two levels up", 2, 4, 0, 2}, {"one up and a draw counted", 3, 4, 1, 2}, {"a fall", 5, 3, 0, 0}};
    Money({});
    m_game->m_GameType = GAMETYPE_DOUBLES;
    CPlayerData* partner = Game_GetSeatPlayerData(Game_PosToMemberNo(1));
    ASSERT_NE(partner, nullptr);
    Own().m_iUserId = 21;
    partner->m_iUserId = 22;
    Own().m_iPlaceId = partner->m_iPlaceId = 300;
    Own().m_bPairByte = partner->m_bPairByte = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServDoublesData& pair = Own().m_ServData.m_DoublesData;
        pair.LovePt = 100; // the first word moves, no draw
        pair.LoveLevel = c.levelStart;
        Own().m_iPairDrawCount = c.drawCount;
        CV2GameResult* r = Open(1);
        pair.LovePt = 900;
        pair.LoveLevel = c.levelAfter;
        r->UpdateResultValues();
        EXPECT_EQ(r->m_GotPrizes.write, c.draws);
        for (int32_t i = 0; i < r->m_GotPrizes.write; ++i) {
            EXPECT_EQ(r->m_GotPrizes.slots[i].threshold, 0);
            EXPECT_TRUE(r->m_GotPrizes.slots[i].kind == 2 || r->m_GotPrizes.slots[i].kind == 3) << i;
        }
        r->Kill();
        env.Step();
    }
}

// The first seat whose CPU is shown as a human (its fake flag 1) counts the play's result among
// the matches against such CPUs, once; CPUs shown as CPUs count nothing there.
TEST_F(ResultTop, ACpuShownAsAHumanCountsThePlaysResultOnce)
{
    struct Case {
        const char* name;
        int32_t fake[4];
        int32_t counted;
    } cases[] = {{"plain CPUs", {0, 0, 0, 0}, 0}, {"one in the last seat", {0, 0, 0, 1}, 1}, {"two", {0, 1, 1, 0}, 1}};
    m_game->m_GameType = GAMETYPE_FOUR;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t seat = 1; seat < 4; ++seat) {
            m_game->m_Seat[seat].m_iPlayerType = PLAYERTYPE_CPU;
            m_game->m_Seat[seat].m_iFakeCpu = c.fake[seat];
        }
        BookkeepingExtData& e = *CConfigMgr::GetBookkeepingExt();
        std::memset(e.cpuMatchResult, 0, sizeof e.cpuMatchResult);
        BookkeepingData& book = *CConfigMgr::Get()->m_pBook;
        std::memset(book.gameResultByLeague, 0, sizeof book.gameResultByLeague);
        std::memset(book.lastResult, 0, sizeof book.lastResult);
        CV2GameResult* r = Open();
        r->SettlePlay();
        const int32_t code = Own().m_ICCardData.m_PlayData.GetHistory(0);
        ASSERT_GE(code, 0);
        ASSERT_LE(code, 3) << "a result code the counters keep";
        // Every play's result is counted in the book: by the league and its result, and its last code.
        int32_t results = 0, ofResult = 0;
        for (const auto& league : book.gameResultByLeague) {
            for (int32_t k = 0; k < 4; ++k) {
                results += league[k];
                ofResult += k == Own().m_iResult ? league[k] : 0;
            }
        }
        EXPECT_EQ(results, 1);
        EXPECT_EQ(ofResult, 1) << "under the play's result " << Own().m_iResult;
        EXPECT_EQ(std::accumulate(std::begin(book.lastResult), std::end(book.lastResult), 0), 1);
        int32_t total = 0, ofCode = 0;
        for (int32_t league = 0; league < 6; ++league) {
            for (int32_t k = 0; k < 4; ++k) {
                total += e.cpuMatchResult[league][k];
                ofCode += k == code ? e.cpuMatchResult[league][k] : 0;
            }
        }
        EXPECT_EQ(total, c.counted);
        EXPECT_EQ(ofCode, c.counted) << "under the play's result code " << code;
        r->Kill();
        env.Step();
    }
}

// A full ring lists no more, yet the prize is the player's: the gold is added to Exp.
TEST_F(ResultTop, APrizeIntoAFullRingIsStillGranted)
{
    BonusChanceResultRing ring;
    ring.write = BONUSCHANCE_RING;
    Status().Exp = 100;
    BonusChanceResult got = {};
    got.entry.type = BONUSCHANCE_MONEY;
    got.entry.amount = 40;
    EXPECT_EQ(ring.Add(&got, 1), 0);
    EXPECT_EQ(ring.write, BONUSCHANCE_RING);
    EXPECT_EQ(Status().Exp, 140u);
    ring.read = 1; // one shown: room again
    EXPECT_EQ(ring.Add(&got, 0), 1);
    EXPECT_EQ(ring.write, BONUSCHANCE_RING + 1);
    EXPECT_EQ(Status().Exp, 140u) << "not granted";
}

void StampMap(AppData* a, uint32_t round, int32_t from, int32_t to)
{
    a->MapRound = round;
    for (int32_t p = from; p <= to; ++p) {
        a->MapStat[p / 8] = uint8_t(a->MapStat[p / 8] | (1 << (p % 8)));
    }
}

TEST_F(ResultTop, TheFifthLapGrantsVipDaysAndAPrefectureCountsOnce)
{
    BeatThree(m_game, 13, 13, 27); // 13 twice, 27 stamped before this play
    struct Case {
        const char* name;
        int32_t doubles, spPlayer, wholeCountry;
        uint32_t vip, stamps, roundAfter;
        int32_t tokyoStored;
    } cases[] = {{"a game", 0, 0, 0, 0, 1, 0, 1},
                 {"a country already whole in the fifth lap", 0, 0, 1, 1, 0, 5, 0},
                 {"a special player", 0, 3, 0, 0, 0, 0, 0},
                 {"doubles", 1, 0, 0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppData& app = Own().m_ServData.m_AppData;
        app.Clear();
        StampMap(&app, 0, 27, 27);
        if (c.wholeCountry != 0) {
            StampMap(&app, 4, 1, 47);
        }
        Own().m_dwMapVipCount = 0;
        Own().m_dwNewStampCount = 0;
        Status().SpPlayerId = uint8_t(c.spPlayer);
        MapStamp_TakeSnapshot();
        CV2GameResult* r = Open(c.doubles);
        r->SettlePlay();
        EXPECT_EQ(Own().m_dwMapVipCount, c.vip);
        EXPECT_EQ(Own().m_dwNewStampCount, c.stamps);
        EXPECT_EQ(app.MapRound, c.roundAfter);
        EXPECT_EQ((app.MapStat[1] >> 5) & 1, c.tokyoStored) << "prefecture 13 is bit 5 of byte 1";
        r->Kill();
        env.Step();
    }
    // The count stops at its top.
    Status().SpPlayerId = 0;
    Own().m_ServData.m_AppData.Clear();
    StampMap(&Own().m_ServData.m_AppData, 4, 1, 47);
    MapStamp_TakeSnapshot();
    Own().m_dwMapVipCount = 4294967295u;
    CV2GameResult* r = Open();
    r->SettlePlay();
    EXPECT_EQ(Own().m_dwMapVipCount, 4294967295u);
}

TEST_F(ResultTop, AMapStampRewardIsPendingForARegionOrALapBeforeTheFifth)
{
    // Prefectures 7, 12, 19 and 27 make area 7; ten stamps reach the first lap's goal.
    struct Case {
        const char* name;
        int32_t beatenPref;
        uint32_t round;
        std::vector<int32_t> stamped;
        int32_t want;
    } cases[] = {{"the last of area 7", 27, 0, {7, 12, 19}, 1},
                 {"the tenth stamp reaches the first lap", 20, 0, {2, 3, 4, 5, 6, 7, 8, 9, 10}, 1},
                 {"the whole country in the fifth lap", 0, 4, {}, 0},
                 {"ten stamps in the second lap", 20, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeatThree(m_game, c.beatenPref, 0, 0);
        AppData& app = Own().m_ServData.m_AppData;
        app.Clear();
        StampMap(&app, c.round, 1, c.stamped.empty() ? 47 : 0);
        for (const int32_t p : c.stamped) {
            StampMap(&app, c.round, p, p);
        }
        MapStamp_TakeSnapshot();
        MapStamp_SetupDefeated();
        EXPECT_EQ(GameResult_IsMapStampRewardPending(), c.want);
    }
}

// ---- the states

TEST_F(ResultTop, OutsideDoublesEveryStateInOrderThenGameOver)
{
    m_game->m_ICCardUser = 0;
    m_game->m_GameType = GAMETYPE_LEAGUE;
    Status().SpPlayerId = 0;
    const std::vector<int32_t> states = States(Open());
    EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}));
    EXPECT_EQ(m_game->m_NextSequence, GAMESEQ_GAMEOVER2);
    // The experience page counted (a gain or none).
    EXPECT_EQ(Sounds("se/361_prize_up.adx") + Sounds("se/360_prize_down.adx") > 0, true);
}

TEST_F(ResultTop, InDoublesNoSaveAndTheCardGoesToTheCommitSequence)
{
    for (const int32_t card : {0, 1}) {
        SCOPED_TRACE(card);
        m_game->m_ICCardUser = card;
        m_game->m_GameType = GAMETYPE_DOUBLES;
        m_game->m_AfterSaveSequence = 0;
        CV2GameResult* r = Open(1);
        const std::vector<int32_t> states = States(r);
        EXPECT_EQ(states, (std::vector<int32_t>{0, 2, 6, 9, 10, 14}));
        EXPECT_EQ(m_game->m_NextSequence, card != 0 ? GAMESEQ_COMMITSERV : GAMESEQ_GAMEOVER2);
        if (card != 0) {
            EXPECT_EQ(m_game->m_AfterSaveSequence, GAMESEQ_GAMEOVER2);
        }
        r->Kill();
        env.Step();
    }
}

// Only one store's pair (a user id each, no CPU partner) goes on to the doubles result; any other
// pair skips it for the pages, and a first such play is shown the pair information there.
TEST_F(ResultTop, InDoublesOnlyAStoresPairSeesTheDoublesResultTheOthersThePairInformation)
{
    struct Case {
        const char* what;
        int32_t partnerUser, excluded, partnerStore;
        int32_t wantState, wantPairInfo;
    } cases[] = {
        {"one store's pair", 22, 0, 300, GAMERESULT_DOUBLES, 0},
        {"a CPU partner (both excluded)", 0, 1, 300, GAMERESULT_PAGES, 1},
        {"a partner of another store", 22, 0, 301, GAMERESULT_PAGES, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_game->m_ICCardUser = 0;
        m_game->m_GameType = GAMETYPE_DOUBLES;
        CPlayerData* partner = Game_GetSeatPlayerData(Game_PosToMemberNo(1));
        ASSERT_NE(partner, nullptr);
        ASSERT_NE(partner, &Own());
        Own().m_iUserId = 21;
        Own().m_iPlaceId = 300;
        partner->m_iUserId = c.partnerUser;
        partner->m_iPlaceId = c.partnerStore;
        Own().m_bPairByte = partner->m_bPairByte = uint8_t(c.excluded);
        Status().ClearEtcDispFlag(16);
        CV2GameResult* r = Open(1);
        EXPECT_EQ(r->m_iPairInfo, c.wantPairInfo);
        ASSERT_GE(
            Until([&] { return r->m_Phase.Phase() == GAMERESULT_DOUBLES || r->m_Phase.Phase() == GAMERESULT_PAGES; }),
            0);
        EXPECT_EQ(r->m_Phase.Phase(), c.wantState);
        if (c.wantPairInfo != 0) {
            // The pages reach the pair information; once it has played out the card remembers it.
            ASSERT_GE(Until([&] { return r->m_Step.Phase() == RESULTPAGE_PAIR_INFO_SHOWN; }), 0);
            ASSERT_GE(Until([&] { return r->m_Step.Phase() == RESULTPAGE_RANKING; }, 3000), 0);
            EXPECT_NE(Status().IsEtcDispFlag(16), 0);
        }
        r->Kill();
        env.Step();
    }
}

TEST_F(ResultTop, ASpecialPlayerGoesStraightToTheSave)
{
    m_game->m_ICCardUser = 0;
    Status().SpPlayerId = 2;
    m_game->m_GameType = GAMETYPE_EVENT;
    const std::vector<int32_t> states = States(Open());
    EXPECT_EQ(states, (std::vector<int32_t>{0, 12, 14}));
    EXPECT_EQ(m_game->m_NextSequence, GAMESEQ_EVENTRESULT);
}

// A special player's way, every step on frames alone: the opening's more than 10 frames, each step of
// the save a frame after the one before, the countdown's 601st frame (600 frames and below 0), the
// grade held more than 18 frames, the end's frame, its pages closed, more than 60 frames, a frame,
// then the next sequence. The shortcut, entered as the button's touch enters it (once the frame is
// counted), closes the pages in the frame after its first, finds no draws left and holds more than
// 60 frames before the easy form.
TEST_F(ResultTop, TheStatesAndStepsHoldTheirFramesOnTheSpecialPlayersWayAndTheShortcuts)
{
    m_game->m_ICCardUser = 0;
    m_game->m_GameType = GAMETYPE_EVENT;
    Status().SpPlayerId = 2;
    {
        wztest::PhaseRecorder phases;
        CV2GameResult* r = Open();
        EXPECT_EQ(States(r), (std::vector<int32_t>{0, 12, 14}));
        EXPECT_EQ(m_game->m_NextSequence, GAMESEQ_EVENTRESULT);
        EXPECT_EQ(wztest::PhaseTrace(phases, "CV2GameResult"), (wztest::PhaseCourse{{"opening", 12}, {"save", 627}}));
        const wztest::PhaseCourse steps = {{"opening: wait", 12},   {"save: play time", 1}, {"save: grade", 1},
                                           {"save: commit", 1},     {"save: card", 1},      {"save: countdown", 1},
                                           {"save: counting", 601}, {"save: counted", 1},   {"save: grade close", 1},
                                           {"save: on", 19},        {"end: wait", 1},       {"end: close", 1},
                                           {"end: hold", 61},       {"end: hold 2", 1}};
        EXPECT_EQ(wztest::StepTrace(phases, "CV2GameResult"), steps);
        r->Kill();
        env.Step();
    }
    Status().SpPlayerId = 0;
    m_game->m_GameType = GAMETYPE_LEAGUE;
    wztest::PhaseRecorder phases;
    CV2GameResult* r = Open();
    ASSERT_GE(Until([&] { return r->m_Phase.Phase() == GAMERESULT_PAGES; }), 0);
    r->m_Phase.Go(GAMERESULT_SHORTCUT);
    ASSERT_GE(Until([&] { return r->m_Step.Phase() == RESULTSHORTCUT_EASY_SHOWN; }), 0);
    EXPECT_NE(V2GameResultEasy_Get(), nullptr);
    EXPECT_EQ(wztest::StepTrace(phases, "CV2GameResult", "shortcut"),
              (wztest::PhaseCourse{{"shortcut: close", 2}, {"shortcut: bonus", 1}, {"shortcut: easy", 61}}));
    r->Kill();
    env.Step();
}

TEST_F(ResultTop, TheShortcutIsOfferedToReturningPlayersWithoutALicence)
{
    struct Case {
        const char* name;
        uint32_t playNum;
        int32_t row, licenceStart, licenceAfter, rankStart, rankAfter;
        int32_t offered;
    } cases[] = {
        {"returning", 2, 1, 0, 0, 20, 20, 1},
        {"second play only", 1, 1, 0, 0, 20, 20, 0},
        {"row 0", 2, 0, 0, 0, 20, 20, 0},
        {"a licence", 2, 1, 2, 2, 20, 20, 0},
        {"fallen from 40", 2, 1, 0, 0, 40, 39, 0},
        // An exam begun by this play (rank 39 past its threshold) or ended by it.
        {"an exam begun", 2, 1, 0, 1, 39, 39, 0},
        {"an exam ended", 2, 1, 1, 0, 39, 39, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Status().RankV3 = uint8_t(c.rankStart);
        CV2GameResult* r = Open();
        // Once the play is settled: what it left.
        ASSERT_GE(
            Until([&] { return r->m_Phase.Phase() == GAMERESULT_SETTLE && r->m_Step.Phase() == RESULTSETTLE_HOLD; }),
            0);
        r->m_iRankAfter = c.rankAfter;
        r->m_iLicenceStart = c.licenceStart;
        r->m_iLicenceAfter = c.licenceAfter;
        Own().m_ICCardData.m_PlayData.PlayNum = c.playNum;
        Own().m_iBonusRow = c.row;
        ASSERT_GE(Until([&] {
                      return r->m_Phase.Phase() >= GAMERESULT_LICENCE_TEST || r->m_Phase.Phase() == GAMERESULT_SAVE;
                  }),
                  0);
        EXPECT_EQ(r->m_iButtonOffered, c.offered);
        EXPECT_EQ(r->m_Shortcut.m_Phase.Phase(), c.offered != 0 ? 1 : 5);
        r->Kill();
        env.Step();
    }
}

// The offered button is up (touchable) from its offer, and once hidden leaves until its timer is
// above 60: 61 frames; the timer counts each frame's delta truncated, so slow frames of 1.5 count 1 each
// and the leave still takes 61 frames.
TEST_F(ResultTop, TheHiddenShortcutLeavesFor61FramesAlsoOnSlowFrames)
{
    for (const float delta : {1.0f, 1.5f}) {
        SCOPED_TRACE(delta);
        Own().m_ICCardData.m_PlayData.PlayNum = 2;
        Own().m_iBonusRow = 1;
        Status().RankV3 = 20;
        wztest::PhaseRecorder phases;
        CV2GameResult* r = Open();
        ASSERT_GE(Until([&] { return r->m_Phase.Phase() == GAMERESULT_LICENCE_TEST; }), 0);
        ASSERT_EQ(r->m_iButtonOffered, 1);
        wztest::SetFrameDelta(delta);
        r->HideShortcut();
        env.Step(70);
        wztest::SetFrameDelta(1.0f);
        wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CShortcutButton");
        ASSERT_EQ(course.size(), 2u) << ::testing::PrintToString(course);
        EXPECT_EQ(course[0].first, "active") << "offered: up at once";
        EXPECT_EQ(course[1].first, "leaving");
        EXPECT_EQ(course[1].second, int32_t(61 * delta)) << "61 frames, which the trace counts by their delta";
        EXPECT_EQ(r->m_Shortcut.m_Phase.Phase(), RESULTBUTTON_GONE);
        r->Kill();
        env.Step();
    }
}

// With the avatars' scenes, for the displays the screen starts.
class ResultTopAvatars : public ResultTop {
protected:
    ResultTopAvatars()
        : ResultTop([](wzbank::Drive* drive, const wzdev::QuizBankOptions&) { wzdev::AddCharaBanks(drive); })
    {
    }
};

// The avatars' displays start once built: the own one, and the partner's for one store's pair;
// the own one takes touches while the shortcut button is up and not once it has left.
TEST_F(ResultTopAvatars, TheAvatarsStartAndTakeTouchesWhileTheShortcutIsUp)
{
    struct Case {
        const char* name;
        int32_t doubles, partnerStore;
        bool wantPartner;
    } cases[] = {
        {"alone", 0, 300, false},
        {"one store's pair", 1, 300, true},
        {"a partner of another store", 1, 301, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_game->m_ICCardUser = 0;
        m_game->m_GameType = c.doubles != 0 ? GAMETYPE_DOUBLES : GAMETYPE_LEAGUE;
        CPlayerData* partner = Game_GetSeatPlayerData(Game_PosToMemberNo(1));
        ASSERT_NE(partner, nullptr);
        Own().m_iUserId = 21;
        Own().m_iPlaceId = 300;
        partner->m_iUserId = 22;
        partner->m_iPlaceId = c.partnerStore;
        Own().m_bPairByte = partner->m_bPairByte = 0;
        Own().m_ICCardData.m_PlayData.PlayNum = 2;
        Own().m_iBonusRow = 1;
        Status().RankV3 = 20;
        Status().Licence = 0;
        // Under a game as the flow holds it: the displays go under the game.
        PnTask* game = new PnTask(env.Controller());
        CV2GameResult* r = CV2GameResult_Create(new PnTask(game), c.doubles);
        ASSERT_NE(ChrTrunkMgr_Get(0), nullptr);
        EXPECT_EQ(ChrTrunkMgr_Get(0)->GetParent(), game);
        EXPECT_EQ(ChrTrunkMgr_Get(1) != nullptr, c.wantPartner);
        ASSERT_GE(Until([&] { return ChrTrunkMgr_Get(0)->m_iStarted != 0; }), 0);
        if (c.wantPartner) {
            ASSERT_GE(Until([&] { return ChrTrunkMgr_Get(1)->m_iStarted != 0; }), 0);
        }
        if (c.doubles == 0) {
            ASSERT_GE(Until([&] { return r->m_Phase.Phase() == GAMERESULT_LICENCE_TEST; }), 0);
            EXPECT_EQ(r->m_iButtonOffered, 1);
            EXPECT_EQ(ChrTrunkMgr_Get(0)->m_iTouchMode, 1) << "touches while the button is up";
            r->HideShortcut();
            for (int i = 0; i < 60; ++i) {
                env.Step();
            }
            EXPECT_EQ(ChrTrunkMgr_Get(0)->m_iTouchMode, 1) << "still leaving";
            env.Step();
            EXPECT_EQ(ChrTrunkMgr_Get(0)->m_iTouchMode, 0) << "the button gone";
        }
        game->Kill();
        env.Step();
        ChrTrunkMgr_Delete();
        env.Step();
    }
}

// ---- the save and the countdown

TEST_F(ResultTop, AFailedCommitShowsItsMessageAndCountsANetworkErrorOutsideStoreGames)
{
    struct Case {
        int32_t gameType, mobile;
        int32_t number, errors;
    } cases[] = {{GAMETYPE_LEAGUE, 0, 16, 1}, {GAMETYPE_LEAGUE, 1, 61, 1}, {GAMETYPE_SHOP2P, 0, 16, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        m_game->m_GameType = c.gameType;
        Own().m_iHasMobileProperty = c.mobile;
        const uint16_t before = Own().m_ICCardData.m_NetError.Num;
        CServerCommit commit;
        commit.m_iState = 1;
        commit.m_iResult = -1;
        CSysDialog* dialog = nullptr;
        env.Dialogs().Clear();
        EXPECT_EQ(gameover::PollCommit(&commit, &dialog), 1);
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(Dialogs(2, c.number), 1);
        EXPECT_EQ(Own().m_ICCardData.m_NetError.Num - before, c.errors);
        gameover::CloseDialog(&dialog);
    }
}

// With no own player data the commit never starts: the save goes on instead of polling forever.
TEST_F(ResultTop, AnUnstartedCommitIsDone)
{
    m_game = nullptr;
    env.EndGame();
    CServerCommit commit;
    gameover::StartCommit(&commit);
    CSysDialog* dialog = nullptr;
    EXPECT_EQ(gameover::PollCommit(&commit, &dialog), 1);
    EXPECT_EQ(dialog, nullptr);
}

// No card in the reader: the save gives up; the game's flag is raised, the failure sounds and
// message 68 shows, held back while a map-stamp reward is pending.
TEST_F(ResultTop, AFailedCardSaveRaisesTheFlagAndShowsItsMessageUnlessARewardIsPending)
{
    for (const int32_t pending : {0, 1}) {
        SCOPED_TRACE(pending);
        // Pending: the play stamps the last prefecture of area 7 (7, 12, 19 and 27).
        BeatThree(m_game, pending != 0 ? 27 : 0, 0, 0);
        Own().m_ServData.m_AppData.Clear();
        StampMap(&Own().m_ServData.m_AppData, 0, 7, 7);
        StampMap(&Own().m_ServData.m_AppData, 0, 12, 12);
        StampMap(&Own().m_ServData.m_AppData, 0, 19, 19);
        MapStamp_TakeSnapshot();
        MapStamp_SetupDefeated();
        Game_SetCardSaveFailed(0);
        env.Dialogs().Clear();
        env.Sounds().Clear();
        CSysDialog* dialog = nullptr;
        gameover::StartCardSave();
        int frames = 0;
        while (gameover::PollCardSave(&dialog, true) == 0 && frames < 3000) {
            env.Step();
            ++frames;
        }
        ASSERT_LT(frames, 3000);
        EXPECT_EQ(Game_IsCardSaveFailed(), 1);
        EXPECT_EQ(Dialogs(2, 68), pending != 0 ? 0 : 1);
        EXPECT_EQ(Sounds("se/save_not_end.adx"), pending != 0 ? 0 : 1);
        gameover::CloseDialog(&dialog);
    }
}

TEST_F(ResultTop, TheCountdownTicksTenToZeroAndEndsAfterSixHundredFrames)
{
    float remain = 0.0f;
    int32_t second = 0;
    gameover::OpenCountdown(&remain, &second);
    env.Sounds().Clear();
    int frames = 0;
    while (gameover::StepCountdown(&remain, &second) == 0 && frames < 2000) {
        ++frames;
    }
    EXPECT_EQ(frames + 1, 601);
    EXPECT_EQ(Sounds("se/count_down1.adx"), 7); // 10 .. 4
    EXPECT_EQ(Sounds("se/count_down2.adx"), 4); // 3, 2, 1, 0
}

TEST_F(ResultTop, TheSaveStepsCountDownAndASkipEndsIt)
{
    m_game->m_ICCardUser = 0;
    Status().SpPlayerId = 2;
    CV2GameResult* r = Open();
    ASSERT_GE(Until([&] { return r->m_Phase.Phase() == GAMERESULT_SAVE && r->m_Step.Phase() == RESULTSAVE_COUNTING; }),
              0);
    EXPECT_EQ(r->m_fRemain, 600.0f);
    env.Step(100);
    Skip();
    ASSERT_GE(Until([&] { return r->m_Step.Phase() >= RESULTSAVE_COUNTED; }, 3), 0);
    EXPECT_GT(r->m_fRemain, 400.0f);
    // Then, each step on a frame after the one before (the skip's own frame counted before it):
    // the bar closed on the second, the grade asked to close on the third, the grade gone once more
    // than 18 frames have passed (the 22nd), the end's frame, the pages closed, more than 60 frames,
    // a frame, and the next sequence asked: 2 + 1 + 19 + 1 + 1 + 61 + 1 + 1 frames.
    m_game->m_SeqRequest = 0;
    EXPECT_EQ(Until([&] { return m_game->m_SeqRequest != 0; }, 200), 87);
    EXPECT_EQ(m_game->m_NextSequence, GAMESEQ_GAMEOVER2);
}

} // namespace
