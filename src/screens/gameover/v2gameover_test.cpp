// v2gameover_test.cpp -- the game over frame by frame: where the end of play branches by game type
// and cabinet state, the store continue's credit and payment, the card save after a continue with
// its repeats, backup and guest, the game-over logo and the end of the game
#include "screens/gameover/v2gameover.h"

#include <gtest/gtest.h>

#include <memory>

#include <cstdio>
#include <cstring>
#include <functional>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "app/misc/text.h"
#include "app/modecontrol.h"
#include "app/services/closetime.h"
#include "app/services/credit.h"
#include "app/services/reboot.h"
#include "devices/iccardmgr.h"
#include "hostsim/sim_icreader.h"
#include "screens/gameover/gameover.h"
#include "screens/gameover/gameover_testing.h"
#include "screens/gameover/internal/continuesave.h"
#include "testing/cabinetkit.h"
#include "testing/quizscreenkit.h"

namespace {

using gameovertest::Results;

class GameOver : public Results {
protected:
    // The quiz screen's banks beside the game over's, as the program's drive holds them (the store
    // continue's count-down is the quiz screen's timer).
    GameOver() : Results(true, wzdev::AddQuizScreenBanks)
    {
        ForTheGameOver();
        Load("v2_gameover");
        Load("v2_store_continue");
        Load("quiz_common");
        Continue_ClearContinued();
    }
    // The screen under the game, stepped until it has left the branch of the end of play.
    // hold: what each frame sets again before the screen's update (the cabinet's services
    // refresh their states every frame).
    CV2GameOver* Open(const std::function<void()>& hold = nullptr)
    {
        m_screen = new CV2GameOver(m_game);
        Until(
            [&] {
                if (hold) {
                    hold();
                }
                return m_screen->m_Phase.Phase() > 3;
            },
            600);
        return m_screen;
    }
    int StateAfter(int frames)
    {
        env.Step(frames);
        return m_screen->m_Phase.Phase();
    }
    // Until the screen is in the state (at most limit frames); false when it never was.
    bool Reach(int32_t state, int limit = 3000)
    {
        return Until([&] { return m_screen->m_Phase.Phase() == state; }, limit) >= 0;
    }
    void TouchAt(float x, float y)
    {
        env.Touch(x, y);
        env.Step(2);
        env.Release();
        env.Step(1);
    }
    // A store two-player card user's member bonus of two rows and a total of 12000, counted down
    // by 100 a frame.
    void GiveBonus()
    {
        m_game->m_GameType = GAMETYPE_SHOP2P;
        m_game->m_ICCardUser = 1;
        Own().m_iMobileUser = 1;
        MobileBonus& b = Own().m_MobileBonus;
        b.Updated = 1;
        b.PlayNum = 3;
        b.PlayBonus = 50;
        b.ChampBonus = 0; // no row
        b.DoublesNum = 1;
        b.DoublesBonus = 20;
        b.Continue = 3;
        b.Coefficient = 150;
        b.Total = 1200000; // 12000 shown
    }
    void Yes() { TouchAt(400.0f, 560.0f); }
    void No() { TouchAt(624.0f, 560.0f); }
    CV2GameOver* m_screen = nullptr;
};

// ---- where the end of play leads

struct BranchCase {
    const char* name;
    int32_t gameType, cpuBattle;
    bool card;
    int32_t closeStatus, rest, spPlayer, sequence;
    bool countdown;
    int32_t state; // the state after the branch
    int32_t box;   // the box number opened (kind 1), 0 none
    bool autoPlay = false, maintenance = false;
};

const BranchCase kBranches[] = {
    {"ComBattleOffersTheStoreContinue", GAMETYPE_SHOP2P, 2, false, 0, 10, 0, 55, false, 23, 0},
    {"ComBattleAtClosingTimeEnds", GAMETYPE_LEAGUE, 2, true, CLOSETIME_PLAYEND, 10, 0, 55, false, 68, 0},
    {"ComBattleWithALimitCardEnds", GAMETYPE_LEAGUE, 2, true, 0, 300, 0, 55, false, 68, 15},
    {"ComBattleOfASpecialPlayerEnds", GAMETYPE_SHOP2P, 2, true, 0, 10, 3, 55, false, 68, 0},
    {"ComBattleBeforeTheRebootWarnsThenOffers", GAMETYPE_SHOP2P, 2, true, 0, 10, 0, 55, true, 23, 31},
    {"StoreTwoPlayerOffersTheStoreContinue", GAMETYPE_SHOP2P, 0, true, 0, 10, 0, 55, false, 23, 0},
    {"StoreTwoPlayerWithoutContinueSequenceEnds", GAMETYPE_SHOP2P, 0, true, 0, 10, 0, 56, false, 68, 0},
    {"StoreTwoPlayerWithALimitCardEnds", GAMETYPE_SHOP2P, 0, true, 0, 300, 0, 55, false, 68, 15},
    {"StoreFourPlayerOffersTheGroupContinue", GAMETYPE_SHOP4P, 0, true, 0, 10, 0, 55, false, 28, 0},
    {"DoublesAtForcedEndEnds", GAMETYPE_DOUBLES, 0, true, CLOSETIME_FORCEEND, 10, 0, 55, false, 68, 0},
    {"DoublesWithoutContinueSequenceEnds", GAMETYPE_DOUBLES, 0, true, 0, 10, 0, 56, false, 68, 0},
    {"LeagueCardUserGoesToTheContinueMap", GAMETYPE_LEAGUE, 0, true, 0, 10, 0, 55, false, 17, 0},
    {"EventCardUserGoesToTheStampContinue", GAMETYPE_EVENT, 0, true, 0, 10, 0, 55, false, 18, 0},
    {"LeagueGuestIsOfferedACard", GAMETYPE_LEAGUE, 0, false, 0, 10, 0, 55, false, 4, 0},
    {"LeagueSpecialPlayerEnds", GAMETYPE_LEAGUE, 0, true, 0, 10, 1, 55, false, 68, 0},
    {"FourWithoutContinueSequenceEnds", GAMETYPE_FOUR, 0, false, 0, 10, 0, 56, false, 68, 0},
    // Auto play: a card user of the store and doubles games continues at once; a guest is offered.
    {"StoreTwoPlayerAutoPlayCardUserContinuesAtOnce", GAMETYPE_SHOP2P, 0, true, 0, 10, 0, 55, false, 79, 0, true},
    {"StoreTwoPlayerAutoPlayGuestIsOffered", GAMETYPE_SHOP2P, 0, false, 0, 10, 0, 55, false, 23, 0, true},
    {"StoreFourPlayerAutoPlayCardUserContinuesAtOnce", GAMETYPE_SHOP4P, 0, true, 0, 10, 0, 55, false, 79, 0, true},
    {"DoublesAutoPlayCardUserContinuesAtOnce", GAMETYPE_DOUBLES, 0, true, 0, 10, 0, 55, false, 79, 0, true},
    {"LeagueAutoPlayCardUserGoesToTheContinueMap", GAMETYPE_LEAGUE, 0, true, 0, 10, 0, 55, false, 17, 0, true},
    // The maintenance time's box comes before the store continue (and before auto play's continue).
    {"ComBattleInTheMaintenanceTimeWarnsThenOffers", GAMETYPE_SHOP2P, 2, true, 0, 10, 0, 55, false, 23, 28, false,
     true},
    {"StoreTwoPlayerInTheMaintenanceTimeWarnsThenOffers", GAMETYPE_SHOP2P, 0, true, 0, 10, 0, 55, false, 23, 28, true,
     true},
};

class GameOverBranch : public GameOver, public ::testing::WithParamInterface<BranchCase> {};

TEST_P(GameOverBranch, LeadsWhereTheGameTypeAndTheCabinetSay)
{
    const BranchCase& c = GetParam();
    m_game->m_GameType = c.gameType;
    m_game->m_CpuBattle = c.cpuBattle;
    m_game->m_ICCardUser = c.card ? 1 : 0;
    m_game->m_Sequence = c.sequence;
    Status().Rest = uint16_t(c.rest);
    Status().SpPlayerId = uint8_t(c.spPlayer);
    // Made after the game: they refresh their states after the screen's update.
    CloseTime_Create(env.Controller());
    RebootScheduler_Create(env.Controller());
    ASSERT_NE(CloseTime_Get(), nullptr);
    ASSERT_NE(RebootScheduler_Get(), nullptr);
    CConfigMgr::GetConfigData()->autoPlay = c.autoPlay ? 1 : 0;
    Open([&] {
        CloseTime_Get()->m_iStatus = c.closeStatus;
        RebootScheduler_Get()->m_iNotice = c.countdown ? 1 : 0;
        RebootScheduler_Get()->m_iMaintenance = c.maintenance ? 1 : 0;
    });
    CConfigMgr::GetConfigData()->autoPlay = 0;
    EXPECT_EQ(m_screen->m_Phase.Phase(), c.state);
    EXPECT_EQ(c.box != 0 ? 1 : 0, c.box != 0 ? Dialogs(1, c.box) : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameOverBranch, ::testing::ValuesIn(kBranches),
                         [](const ::testing::TestParamInfo<BranchCase>& i) { return std::string(i.param.name); });

// Without the game's own player the card offer comes.
class GameOverNoGame : public Results {
protected:
    GameOverNoGame() : Results(false) { Load("v2_gameover"); }
};

TEST_F(GameOverNoGame, WithoutOwnPlayerDataTheCardIsOffered)
{
    auto* s = new CV2GameOver(env.Controller());
    Until([&] { return s->m_Phase.Phase() > 3; }, 600);
    EXPECT_EQ(s->m_Phase.Phase(), 4);
    s->Kill();
    env.Step();
}

// A guest who takes the card offer and inserts a fresh card goes on to the new card's name entry.
TEST_F(GameOver, AFreshCardTakenAtTheOfferLeadsToTheNameEntry)
{
    m_game->m_GameType = GAMETYPE_LEAGUE;
    Open();
    ASSERT_EQ(m_screen->m_Phase.Phase(), 4);
    ASSERT_TRUE(Reach(6));
    Yes();
    ASSERT_TRUE(Reach(12, 200));
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    book->cardIssue = 0;
    env.InsertNewCard(0x777);
    ASSERT_TRUE(Until([&] { return m_game->m_NextSequence == GAMESEQ_MCNAMEENTRY; }, 1200) >= 0);
    EXPECT_EQ(Game_IsICCardUser(), 1);
    EXPECT_EQ(Status().CardType, 1);
    EXPECT_EQ(book->cardIssue, 1) << "the book counts the card issued, once";
}

// What the card wait shows after the card offer's Yes (tools/devdata/gameoverdata.h): its window
// asks for the card, its Cancel says what it does where it is touched, its digits the whole seconds
// left of its 12000 frames (ones, tens, hundreds), amid a second, and on both sides of 100 and of 10
// seconds: a place the number no longer has is blank, not the digit it showed before.
TEST_F(GameOver, TheCardWaitAsksForTheCardWithItsCancelAndItsSecondsLeft)
{
    m_game->m_GameType = GAMETYPE_LEAGUE;
    Open();
    ASSERT_TRUE(Reach(6));
    Yes();
    ASSERT_TRUE(Reach(12, 200));
    const auto words = [&](int32_t sprite) {
        return wztest::WordsOf(&m_screen->m_Sprites[sprite], "v2_gameover", "Wzv2_GameOver_All");
    };
    CSprite* digits = &m_screen->m_Sprites[GO_WAIT_DIGITS];
    const struct {
        int frames; // in the card wait
        int32_t seconds;
    } steps[] = {{30, 199}, {630, 189}, {5990, 100}, {6010, 99}, {11390, 10}, {11410, 9}};
    const auto place = [](int32_t seconds, int32_t worth) {
        return seconds >= worth || worth == 1 ? seconds / worth % 10 : wzdev::kQuizCellBlank;
    };
    int at = 0;
    for (const auto& c : steps) {
        env.Sprites().Clear();
        env.Step(c.frames - at);
        at = c.frames;
        ASSERT_EQ(m_screen->m_Sprites[GO_WAIT].IsVisible(), 1) << c.frames;
        EXPECT_EQ(words(GO_WAIT), wzdev::kCardWaitWords) << c.frames;
        ASSERT_EQ(m_screen->m_Sprites[GO_CANCEL].IsVisible(), 1) << c.frames;
        EXPECT_EQ(words(GO_CANCEL), wzdev::kCardWaitCancelWords) << c.frames;
        EXPECT_EQ(wztest::DrawnAt(env.Sprites(), m_screen->m_Sprites[GO_CANCEL]), std::make_pair(512, 640));
        ASSERT_EQ(digits->IsVisible(), 1) << c.frames;
        EXPECT_EQ(wztest::CellOf(digits, 1), place(c.seconds, 1)) << c.frames << " frames: the ones";
        EXPECT_EQ(wztest::CellOf(digits, 2), place(c.seconds, 10)) << c.frames << " frames: the tens";
        EXPECT_EQ(wztest::CellOf(digits, 3), place(c.seconds, 100)) << c.frames << " frames: the hundreds";
    }
    TouchAt(512.0f, 640.0f); // where the Cancel's words are: the wait closes, long before its time
    const int32_t after = m_screen->m_Phase.Phase();
    EXPECT_TRUE(after >= GAMEOVER_CARD_WAIT_CLOSE && after <= GAMEOVER_CONTINUE_LOAD) << after;
}

// ---- the store continue

TEST_F(GameOver, StoreContinueRefusesYesWithoutCreditAndPaysOnlyAnAcceptedYes)
{
    m_game->m_GameType = GAMETYPE_SHOP2P;
    m_game->m_CpuBattle = 2;
    Open();
    ASSERT_TRUE(Reach(25));
    const int kettei = Sounds("se/20_Kettei.adx");
    Yes();
    EXPECT_EQ(m_screen->m_Phase.Phase(), 25) << "no credit: Yes is ignored";
    EXPECT_EQ(Sounds("se/20_Kettei.adx"), kettei) << "and plays nothing";
    // Coins: the time is back to ten seconds, the ticks go on where they were.
    env.Step(200);
    const int32_t ticks = m_screen->m_iTick;
    env.Coin();
    env.Coin();
    env.Step(3);
    EXPECT_GT(m_screen->m_fTimer, 590.0f);
    EXPECT_EQ(m_screen->m_iTick, ticks);
    const int32_t credits = Credit_GetCredits(0);
    ASSERT_GT(credits, 0);
    Yes();
    ASSERT_TRUE(Reach(79, 60));
    EXPECT_LT(Credit_GetCredits(0), credits) << "paid";
    ASSERT_TRUE(Until([&] { return m_game->m_NextSequence == GAMESEQ_SELECT; }, 300) >= 0);
    EXPECT_EQ(Continue_IsContinued(), 1);
}

// The store continue's window shows a continue's price in the credit settings (here 3; their service
// cap is no price) on its plate (tools/devdata/gameoverdata.h).
TEST_F(GameOver, TheStoreContinuesWindowShowsAContinuesPrice)
{
    m_game->m_GameType = GAMETYPE_SHOP2P;
    env.PriceAPlay(1, 3);
    Open();
    ASSERT_TRUE(Reach(25));
    env.Step(30);
    EXPECT_EQ(wztest::WordsOf(&m_screen->m_Sprites[GO_STORE_WINDOW], "v2_store_continue", "Wzv2_StoreContinue", 1),
              "3");
}

// What the store continue says (tools/devdata/gameoverdata.h): its window's question; without the
// credits of a continue the insert-coins message and the Yes on the off ground; once coins pay it
// the message goes and the Yes is on its own ground.
TEST_F(GameOver, TheStoreContinueAsksItsQuestionAndSaysWhenCoinsAreWanted)
{
    m_game->m_GameType = GAMETYPE_SHOP2P;
    Open();
    ASSERT_TRUE(Reach(25));
    env.Step(30);
    const auto plate = [&](int32_t sprite) {
        return wztest::CaptionOf(&m_screen->m_Sprites[sprite], "v2_store_continue", "Wzv2_StoreContinue");
    };
    ASSERT_NE(plate(GO_STORE_WINDOW), nullptr);
    EXPECT_EQ(plate(GO_STORE_WINDOW)->text, wzdev::kStoreContinueQuestionWords);
    ASSERT_EQ(m_screen->m_Sprites[GO_STORE_COINS].IsVisible(), 1);
    ASSERT_NE(plate(GO_STORE_COINS), nullptr);
    EXPECT_EQ(plate(GO_STORE_COINS)->text, wzdev::kStoreContinueCoinsWords);
    ASSERT_NE(plate(GO_STORE_YES), nullptr);
    EXPECT_EQ(plate(GO_STORE_YES)->text, wzdev::kStoreContinueYesWords);
    EXPECT_EQ(plate(GO_STORE_YES)->ground, wzdev::kCaptionOff) << "no credit";
    env.Coin();
    env.Coin();
    env.Step(60);
    EXPECT_EQ(m_screen->m_Sprites[GO_STORE_COINS].IsVisible(), 0) << "paid: no message";
    ASSERT_NE(plate(GO_STORE_YES), nullptr);
    EXPECT_EQ(plate(GO_STORE_YES)->ground, wzdev::kStoreContinueYesGround);
}

// The income report counts a continue where it happens: the continued play is no first play.
TEST_F(GameOver, AContinuedPlayIsBookedAsAContinueAndNotAsAFirstPlay)
{
    m_game->m_GameType = GAMETYPE_SHOP2P;
    m_game->m_CpuBattle = 2;
    CConfigMgr::StartPlay(0); // the credit's play, begun at the card-in
    ASSERT_NE(CConfigMgr::GetPlayTimeData(), nullptr);
    const PlayTimeData before = *CConfigMgr::GetPlayTimeData();
    env.Coin();
    env.Coin();
    Open();
    ASSERT_TRUE(Reach(25));
    Yes();
    ASSERT_TRUE(Until([&] { return m_game->m_NextSequence == GAMESEQ_SELECT; }, 400) >= 0);
    CConfigMgr::EndPlay(0); // the continued play's end
    const PlayTimeData& after = *CConfigMgr::GetPlayTimeData();
    EXPECT_EQ(after.firstPlays - before.firstPlays, 1u) << "the credit's own play only";
    EXPECT_EQ(after.firstContinues - before.firstContinues, 1u);
    EXPECT_EQ(after.continuePlays - before.continuePlays, 1u);
    EXPECT_EQ(after.games - before.games, 2u);
}

// A continue's next play counts a play against a CPU shown as a human once for the match, however
// many such seats it has, and none in an event game or against plain CPUs.
TEST_F(GameOver, AContinuedPlayCountsAPlayAgainstACpuShownAsAHumanOnce)
{
    const auto counted = [] {
        int32_t n = 0;
        for (const uint16_t v : CConfigMgr::GetBookkeepingExt()->fakeCpuPlay) {
            n += v;
        }
        return n;
    };
    const struct {
        int32_t gameType, fakeSeats, more;
    } cases[] = {{GAMETYPE_FOUR, 2, 1}, {GAMETYPE_FOUR, 1, 1}, {GAMETYPE_FOUR, 0, 0}, {GAMETYPE_EVENT, 2, 0}};
    for (const auto& c : cases) {
        m_game->m_GameType = c.gameType;
        for (int32_t seat = 1; seat < 4; ++seat) {
            m_game->m_Seat[seat].m_iPlayerType = PLAYERTYPE_CPU;
            m_game->m_Seat[seat].m_iFakeCpu = seat <= c.fakeSeats ? 1 : 0;
        }
        const int32_t before = counted();
        gameover::ContinueSave_StartPlay(gameover::SAVE_MAP, 0);
        EXPECT_EQ(counted() - before, c.more)
            << "game type " << c.gameType << ", " << c.fakeSeats << " shown as humans";
    }
}

TEST_F(GameOver, StoreContinueDeclinedEndsTheGameWithoutPaymentAndGoesToTheAttractMode)
{
    m_game->m_GameType = GAMETYPE_SHOP2P;
    m_game->m_CpuBattle = 2;
    env.Coin();
    env.Coin();
    Open();
    ASSERT_TRUE(Reach(25));
    const int32_t credits = Credit_GetCredits(0);
    No();
    ASSERT_TRUE(Reach(68, 60));
    EXPECT_EQ(Credit_GetCredits(0), credits);
    ASSERT_TRUE(Reach(70));
    EXPECT_EQ(m_screen->m_Sprites[GO_LOGO2].IsVisible(), 1) << "a guest's logo";
    EXPECT_EQ(Sounds("se/GameOver_Logo.adx"), 1);
    int32_t mode = -1;
    ASSERT_TRUE(Until([&] { return wztest::PendingRequest(&mode, nullptr) != 0; }, 1200) >= 0);
    EXPECT_EQ(mode, MODE_ATTRACT);
}

// The end of the game and the start of a continued play each make the day's book report when it
// is due: the previous day's daily file, of its day's games.
class GameOverBook : public GameOver {
protected:
    void DeclineOrTakeTheStoreContinue(bool take)
    {
        m_game->m_GameType = GAMETYPE_SHOP2P;
        m_game->m_CpuBattle = 2;
        env.Coin();
        env.Coin();
        env.BookReportDue(31);
        Open();
        ASSERT_TRUE(Reach(25));
        if (take) {
            Yes();
            ASSERT_TRUE(Until([&] { return m_game->m_NextSequence == GAMESEQ_SELECT; }, 400) >= 0);
        } else {
            No();
            int32_t mode = -1;
            ASSERT_TRUE(Until([&] { return wztest::PendingRequest(&mode, nullptr) != 0; }, 1200) >= 0);
            ASSERT_EQ(mode, MODE_ATTRACT);
        }
        ASSERT_TRUE(wztest::FileExists(env.Root().Host("/home/disk1/share/book/bk_0_ABCD12345678901_1.bin")));
        const std::string text = env.BookReport(1);
        EXPECT_EQ(text.substr(0, 16), "BK,1,2026,12,19,");
        EXPECT_EQ(text.substr(text.find('\n') + 1, 3), "31,");
    }
};

TEST_F(GameOverBook, TheEndOfTheGameMakesTheDueReport) { DeclineOrTakeTheStoreContinue(false); }
TEST_F(GameOverBook, TheContinuedPlaysStartMakesTheDueReport) { DeclineOrTakeTheStoreContinue(true); }

TEST_F(GameOver, StoreContinueRunsOutAfterTenSecondsWithItsTicks)
{
    m_game->m_GameType = GAMETYPE_SHOP2P;
    Open();
    ASSERT_TRUE(Reach(24));
    const int down1 = Sounds("se/count_down1.adx"), down2 = Sounds("se/count_down2.adx");
    const int frames = Until([&] { return m_screen->m_Phase.Phase() == 26; }, 700);
    // 600 frames of time; the ticks as each second begins: 10 .. 5 the first sound, 4 .. 1 the
    // second (the time is out before a tick of 0).
    EXPECT_GE(frames, 600);
    EXPECT_LE(frames, 603);
    EXPECT_EQ(Sounds("se/count_down1.adx") - down1, 6);
    EXPECT_EQ(Sounds("se/count_down2.adx") - down2, 4);
    EXPECT_TRUE(Reach(68, 60));
}

// The store continue's count-down (the quiz screen's two-digit timer) stands where the screen puts
// it, right of the No, and shows the whole seconds left of its ten, one less each 60 frames.
TEST_F(GameOver, TheStoreContinueShowsItsSecondsLeftRightOfItsButtons)
{
    for (const char* bank : {"quiz_common", "quiz_commonV2"}) {
        wztest::QuizScreen::LoadBank(bank); // resident in the program
    }
    ScrDspMgr_Create(env.Controller());
    env.Step(2); // the manager makes its groups
    m_game->m_GameType = GAMETYPE_SHOP2P;
    Open();
    ASSERT_TRUE(Reach(25));
    CSprite* timer = ScrDspMgr_Get()->Item(7, 0);
    ASSERT_NE(timer, nullptr);
    const struct {
        int frames; // in the state
        int32_t seconds;
    } steps[] = {{30, 9}, {90, 8}, {330, 4}, {570, 0}}; // amid each second
    int at = 0;
    for (const auto& c : steps) {
        env.Sprites().Clear();
        env.Step(c.frames - at);
        at = c.frames;
        ASSERT_EQ(timer->IsVisible(), 1) << c.frames;
        EXPECT_EQ(wztest::DrawnAt(env.Sprites(), *timer), std::make_pair(928, 612)) << c.frames;
        EXPECT_EQ(wztest::CellOf(timer, 1), c.seconds % 10) << c.frames << " frames: the ones";
        EXPECT_EQ(wztest::CellOf(timer, 2), c.seconds / 10) << c.frames << " frames: the tens";
    }
    ScrDspMgr_Delete();
}

// A card player who is no member, after the store continue's No: the service's invitation says what
// it is and its button what it does, where it is touched; the explanation it opens says what the
// service gives, its Close where it is touched (tools/devdata/gameoverdata.h).
TEST_F(GameOver, TheServicesInvitationAndItsExplanationSayWhatTheyAreWithTheirButtons)
{
    m_game->m_GameType = GAMETYPE_SHOP2P;
    m_game->m_ICCardUser = 1;
    Own().m_iMobileUser = 0;
    Open();
    ASSERT_TRUE(Reach(GAMEOVER_STORE));
    No();
    ASSERT_TRUE(Reach(GAMEOVER_INVITE_SHOWN, 1200));
    env.Sprites().Clear();
    env.Step(30);
    const auto words = [&](int32_t sprite) {
        return wztest::WordsOf(&m_screen->m_Sprites[sprite], "v2_gameover", "Wzv2_GameOver_All");
    };
    ASSERT_EQ(m_screen->m_Sprites[GO_INVITE].IsVisible(), 1);
    EXPECT_EQ(words(GO_INVITE), wzdev::kInviteWords);
    EXPECT_EQ(words(GO_EXPLAIN_BUTTON), wzdev::kInviteButtonWords);
    EXPECT_EQ(wztest::DrawnAt(env.Sprites(), m_screen->m_Sprites[GO_EXPLAIN_BUTTON]), std::make_pair(512, 640));
    TouchAt(512.0f, 640.0f);
    ASSERT_TRUE(Reach(GAMEOVER_EXPLAIN_SHOWN, 200));
    env.Sprites().Clear();
    env.Step(30);
    ASSERT_EQ(m_screen->m_Sprites[GO_EXPLAIN].IsVisible(), 1);
    EXPECT_EQ(words(GO_EXPLAIN), wzdev::kExplainWords);
    EXPECT_EQ(words(GO_CLOSE), wzdev::kExplainCloseWords);
    EXPECT_EQ(wztest::DrawnAt(env.Sprites(), m_screen->m_Sprites[GO_CLOSE]), std::make_pair(512, 640));
    EXPECT_EQ(wztest::DrawnAt(env.Sprites(), m_screen->m_Sprites[GO_EXPLAIN_TIMER]),
              std::make_pair(int(wzdev::kGameOverTimerX), int(wzdev::kGameOverTimerY)));
    TouchAt(512.0f, 640.0f);
    EXPECT_TRUE(Until([&] { return m_screen->m_Phase.Phase() > GAMEOVER_EXPLAIN_SHOWN; }, 10) >= 0);
}

// ---- the member's bonus window

TEST_F(GameOver, AMembersBonusWindowShowsItsRowsAndCountsTheTotalDown)
{
    GiveBonus();
    Open();
    EXPECT_EQ(m_screen->m_iRowCount, 2);
    EXPECT_EQ(m_screen->m_Rows[0][0], 0);
    EXPECT_EQ(m_screen->m_Rows[0][1], 3);
    EXPECT_EQ(m_screen->m_Rows[0][2], 50);
    EXPECT_EQ(m_screen->m_Rows[1][0], 3);
    EXPECT_EQ(m_screen->m_Rows[1][2], 20);
    EXPECT_EQ(m_screen->m_iStreakValue, 15);
    EXPECT_EQ(m_screen->m_iBonusTotal, 12000);
    EXPECT_EQ(m_screen->m_iBonusStep, 100) << "a total counted down in 120 frames";
    ASSERT_TRUE(Reach(25));
    No();
    ASSERT_TRUE(Reach(63, 2000));
    EXPECT_EQ(m_screen->m_Sprites[GO_STREAK].IsVisible(), 1) << "a streak kind above 1";
    const int frames = Until([&] { return m_screen->m_Phase.Phase() != 63; }, 300);
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 122);
    EXPECT_EQ(m_screen->m_iBonusTotal, 0);
}

// The frames a state holds by its row of the state table: "next frame" 1, "t > n" n + 1 (its step
// first sees more than n in the frame it goes on in); a state the touch step enters starts a frame
// later.
constexpr int32_t NextFrame = 1;
constexpr int32_t Over(int32_t n) { return n + 1; }

// The bonus window's course and the end of the game after it, state by state with their frames:
// 59-67, then 72-77 without the partner flag (a total of 12000 by 100 a frame: 120 frames counted
// down and the frame that finds it 0).
TEST_F(GameOver, TheBonusWindowAndTheEndHoldTheirStatesFramesOneAfterAnother)
{
    GiveBonus();
    wztest::PhaseRecorder phases;
    Open();
    ASSERT_TRUE(Reach(25));
    No();
    ASSERT_TRUE(Reach(GAMEOVER_END, 4000));
    const wztest::PhaseCourse want = {
        {"bonus", NextFrame},      {"bonus open", NextFrame},  {"bonus shown", Over(120)},
        {"bonus send", NextFrame}, {"bonus count", 120 + 1},   {"bonus counted", NextFrame},
        {"bonus hold", Over(180)}, {"bonus close", NextFrame}, {"bonus closed", NextFrame},
        {"logo hold", Over(30)},   {"logo hide", Over(50)},    {"fade", Over(36)},
        {"fade wait", Over(120)},  {"trunk end", NextFrame},   {"end wait", NextFrame},
    };
    EXPECT_EQ(wztest::PhaseTrace(phases, "CV2GameOver", "bonus"), want);
}

// With the partner's notice the logo waits for a touch and, untouched, for t > 300 (not 50).
TEST_F(GameOver, WithThePartnersNoticeAnUntouchedLogoHoldsThreeHundredFrames)
{
    GiveBonus();
    wztest::PhaseRecorder phases;
    Open();
    ASSERT_TRUE(Reach(25));
    No();
    m_screen->m_bPartner = 1;
    ASSERT_TRUE(Reach(GAMEOVER_END, 4000));
    wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CV2GameOver", "logo hold");
    ASSERT_GE(course.size(), 3u);
    course.resize(3);
    const wztest::PhaseCourse want = {{"logo hold", Over(30)}, {"logo hide", Over(300)}, {"fade", Over(36)}};
    EXPECT_EQ(course, want);
}

// A card user's store continue taken: the box-free timer (23), the opening (24), the answer by the
// touch step (26 starts a frame later), the payment (27), the continue's end (79), the card save
// (80, 81) failing without a card in the reader, its box (84), the fresh guest (85), the continued
// play (82) and the mode select (83).
TEST_F(GameOver, AStoreContinueTakenHoldsItsStatesFramesOnToTheModeSelect)
{
    m_game->m_GameType = GAMETYPE_SHOP2P;
    m_game->m_ICCardUser = 1;
    env.Coin();
    env.Coin();
    wztest::PhaseRecorder phases;
    Open();
    ASSERT_TRUE(Reach(25));
    env.Step(10);
    Yes();
    ASSERT_TRUE(Until([&] { return m_game->m_NextSequence == GAMESEQ_SELECT; }, 600) >= 0);
    wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CV2GameOver", "store timer");
    ASSERT_EQ(course.size(), 11u);
    EXPECT_GE(course[2].second, 10); // the store: until the touch
    // The card save's result and its box: as long as the write and the box take.
    const wztest::PhaseCourse want = {
        {"store timer", NextFrame},        {"store open", NextFrame},
        {"store", course[2].second},       {"store close", NextFrame + 1},
        {"store pay", NextFrame},          {"continue end", NextFrame},
        {"card save", NextFrame},          {"card save result", course[7].second},
        {"save failed", course[8].second}, {"fresh guest", NextFrame},
        {"continued play", NextFrame},
    };
    EXPECT_EQ(course, want);
    EXPECT_EQ(Continue_IsContinued(), 1);
}

// A guest who takes the card offer: the offer closes (entered by the touch), t > 20, the new card's
// window opens, and the accepted card goes on to its close and then the name entry after t > 60.
TEST_F(GameOver, ANewCardTakenGoesFromTheCardWaitToItsCloseAndTheNameEntryAfterItsFrames)
{
    m_game->m_GameType = GAMETYPE_LEAGUE;
    wztest::PhaseRecorder phases;
    Open();
    ASSERT_TRUE(Reach(6));
    Yes();
    ASSERT_TRUE(Reach(12, 200));
    env.InsertNewCard(0x777);
    ASSERT_TRUE(Reach(GAMEOVER_NEW_CARD, 1200));
    wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CV2GameOver", "card offer close");
    ASSERT_EQ(course.size(), 7u);
    EXPECT_GE(course[5].second, 1); // the card wait: as long as the card takes to read
    const wztest::PhaseCourse want = {
        {"card offer close", NextFrame + 1}, {"card offer closed", Over(20)}, {"card wait timer", NextFrame},
        {"card wait open", NextFrame},       {"card wait lock", 1},           {"card wait", course[5].second},
        {"new card close", NextFrame},
    };
    EXPECT_EQ(course, want);
    EXPECT_EQ(Until([&] { return m_game->m_NextSequence == GAMESEQ_MCNAMEENTRY; }, 200), Over(60));
}

// ---- the password issue of a player without a card

// The guest's road after a declined card offer and no continue, up to the issue step with the
// transaction's outcome given: the issued password (empty: failed).
class GameOverPassword : public GameOver {
protected:
    // A league's game over to the password offer: the card offer first, its No, then the offer.
    void ToTheOffer()
    {
        m_game->m_GameType = GAMETYPE_LEAGUE;
        Open();
        ASSERT_EQ(m_screen->m_Phase.Phase(), 4) << "the card offer";
        ASSERT_TRUE(Reach(6));
        No();
        ASSERT_TRUE(Reach(35));
    }
    void IssueWith(const char* issued)
    {
        ASSERT_NO_FATAL_FAILURE(ToTheOffer());
        TouchAt(500.0f, 640.0f); // the issue button
        ASSERT_TRUE(Reach(39, 60));
        CPasswordCommit& p = m_screen->m_Password;
        p.m_iStep = 4;
        p.m_iResult = issued[0] != 0 ? 1 : -3;
        std::snprintf(p.m_Lookup.m_Password, sizeof p.m_Lookup.m_Password, "%s", issued);
        ASSERT_TRUE(Reach(41, 60));
    }
    // The texts printed over the plate in this frame.
    std::string Printed()
    {
        env.Texts().Clear();
        env.Step();
        std::string all;
        for (const FontPrintCall& c : env.Texts().Prints()) {
            all += c.text;
        }
        return all;
    }
};

// What the password offer says (tools/devdata/gameoverdata.h): its window's question, its button's
// words.
TEST_F(GameOverPassword, ThePasswordOfferAsksItsQuestionAndItsButtonSaysWhatItDoes)
{
    ASSERT_NO_FATAL_FAILURE(ToTheOffer());
    env.Step(30);
    const auto words = [&](int32_t sprite) {
        return wztest::WordsOf(&m_screen->m_Sprites[sprite], "v2_gameover", "Wzv2_GameOver_All");
    };
    ASSERT_EQ(m_screen->m_Sprites[GO_PASS_OFFER].IsVisible(), 1);
    EXPECT_EQ(words(GO_PASS_OFFER), wzdev::kPasswordOfferWords);
    ASSERT_EQ(m_screen->m_Sprites[GO_PASS_BUTTON].IsVisible(), 1);
    EXPECT_EQ(words(GO_PASS_BUTTON), wzdev::kPasswordOfferButtonWords);
}

TEST_F(GameOverPassword, TheIssuedPasswordIsShownInFullWidthAndWhole)
{
    IssueWith("AB12CD34EF56GH78");
    // Full-width letters and digits (two bytes each), all sixteen.
    char expected[64] = {};
    WzMisc::ToFullWidth("AB12CD34EF56GH78", expected, sizeof expected, 0);
    EXPECT_STREQ(m_screen->m_szPassword, expected);
    EXPECT_EQ(std::strlen(m_screen->m_szPassword), 32u);
    env.Step(30);
    EXPECT_NE(Printed().find(expected), std::string::npos) << "printed whole";
    EXPECT_EQ(m_screen->m_Sprites[GO_PASS_PLATE].IsVisible(), 1);
}

// The operator's book counts each password issued, once, and no failed issue.
TEST_F(GameOverPassword, TheBookCountsAnIssuedPasswordOnce)
{
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    book->passwordEntry = 0;
    IssueWith("AB12CD34EF56GH78");
    env.Step(60);
    EXPECT_EQ(book->passwordEntry, 1);
}

TEST_F(GameOverPassword, AFailedIssueIsNotCountedInTheBook)
{
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    book->passwordEntry = 0;
    IssueWith("");
    env.Step(60);
    EXPECT_EQ(book->passwordEntry, 0);
}

TEST_F(GameOverPassword, AFailedIssueShowsTheFailureTextAndEndsWithTheEndButton)
{
    IssueWith("");
    EXPECT_EQ(m_screen->m_szPassword[0], 0);
    EXPECT_EQ(m_screen->m_Sprites[GO_PASS_MESSAGE].GetClip(), 3);
    EXPECT_EQ(m_screen->m_Sprites[GO_PASS_PLATE].IsVisible(), 0);
    TouchAt(500.0f, 640.0f); // End
    EXPECT_TRUE(Reach(72, 120));
}

// The offer's button read in the frame its 300 frames run out (the state has just gone on to the
// close): the password is asked for all the same, and the close enters anew and does its work once.
TEST_F(GameOverPassword, TheOffersButtonAsItsTimeRunsOutStillAsksForThePassword)
{
    ASSERT_NO_FATAL_FAILURE(ToTheOffer());
    while (m_screen->m_Phase.Phase() == 35 && m_screen->m_Phase.Frames() <= 300.5f) {
        env.Step();
    }
    ASSERT_EQ(m_screen->m_Phase.Phase(), 35);
    env.Touch(500.0f, 640.0f); // read in the frame the 300 frames are over in
    env.Step();
    env.Release();
    ASSERT_EQ(m_screen->m_Phase.Phase(), 36);
    EXPECT_EQ(m_screen->m_bPasswordRequested, 1);
    // Entered by the touch (after the clock's advance), the close does its work two frames on, once.
    EXPECT_NE(m_screen->m_Sprites[GO_PASS_OFFER].GetClip(), 1);
    env.Step();
    EXPECT_NE(m_screen->m_Sprites[GO_PASS_OFFER].GetClip(), 1);
    env.Step();
    EXPECT_EQ(m_screen->m_Sprites[GO_PASS_OFFER].GetClip(), 1);
    EXPECT_TRUE(Reach(39, 10)) << "on to the password";
}

// A free continue of a doubles or four-player store game started after the game over is counted in
// its kind's game-over continue counter; no other continue is.
TEST_F(GameOver, AFreeDoublesOrFourPlayerContinueAfterTheGameOverIsCountedByItsKind)
{
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    const auto overs = [book](int32_t kind) {
        return book->doublesContinueScreen[kind][0][1] + book->doublesContinueScreen[kind][1][1];
    };
    struct Case {
        int32_t type, free;
        int32_t doubles, fourPlayer;
    };
    for (const Case c : {Case{GAMETYPE_DOUBLES, 1, 1, 0}, Case{GAMETYPE_SHOP4P, 1, 0, 1},
                         Case{GAMETYPE_DOUBLES, 0, 0, 0}, Case{GAMETYPE_LEAGUE, 1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "game type " << c.type << " free " << c.free);
        m_game->m_GameType = c.type;
        const int32_t doubles = overs(0), fourPlayer = overs(1);
        gameover::ContinueSave_StartPlay(gameover::SAVE_GAMEOVER, c.free);
        EXPECT_EQ(overs(0), doubles + c.doubles);
        EXPECT_EQ(overs(1), fourPlayer + c.fourPlayer);
    }
}

// The continued play is counted by the card player's age class ((1985 - 1968) / 2 + 1 = 9), and in
// free play in its hour (12 o'clock) too.
TEST_F(GameOver, TheContinuedPlayIsCountedByTheCardsAgeAndInFreePlayByItsHour)
{
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    m_game->m_GameType = GAMETYPE_LEAGUE;
    Game_SetICCardUser(1);
    Status().Birth_Year = 1985;
    for (const bool free : {false, true}) {
        SCOPED_TRACE(free ? "free play" : "paid");
        std::unique_ptr<wztest::FreePlayScope> scope = free ? std::make_unique<wztest::FreePlayScope>(env) : nullptr;
        CConfigMgr::EndPlay(0); // the play before settled before the counts are read
        std::fill(std::begin(book->playByHour), std::end(book->playByHour), 0);
        std::fill(std::begin(book->gameByAge), std::end(book->gameByAge), 0);
        gameover::ContinueSave_StartPlay(gameover::SAVE_GAMEOVER, 0);
        for (int32_t c = 0; c < 20; ++c) {
            EXPECT_EQ(int(book->gameByAge[c]), c == 9 ? 1 : 0) << "age class " << c;
        }
        for (int32_t h = 0; h < 24; ++h) {
            EXPECT_EQ(book->playByHour[h], free && h == 12 ? 1 : 0) << "hour " << h;
        }
    }
}

// ---- the card save after a continue

struct SaveCase {
    const char* name;
    int32_t failedWrites; // writes the reader never finishes (its write status stuck), then good ones
    bool guest;
};

const SaveCase kSaves[] = {
    {"AGoodWriteSettlesThePenalty", 0, false},
    {"TwoFailedWritesAreRepeated", 2, false},
    {"ElevenFailedWritesMakeAGuest", 11, true},
};

class GameOverSave : public GameOver, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(GameOverSave, WritesTheCardUpToTenMoreTimesThenBacksItUpAndGoesOnAsAGuest)
{
    const SaveCase& c = GetParam();
    env.InsertCard(wztest::CardImage("GOPLAYER", 20), 0x4321);
    IcCardMgr_RequestLock();
    ASSERT_GE(Until([] { return IcCardMgr_GetLockState() == 0; }, 600), 0) << "the card locked and read";
    uint32_t cardId = 0;
    ASSERT_EQ(IcCardMgr_GetCardId(&cardId), 1);
    m_game->m_GameType = GAMETYPE_SHOP2P;
    m_game->m_ICCardUser = 1;
    Open();
    ASSERT_TRUE(Reach(25));
    m_screen->m_bContinueChosen = 1;
    m_screen->m_Phase.Go(27); // Yes taken
    ASSERT_TRUE(Reach(80, 60));
    Own().m_iAccessCode = cardId; // as the card mode read it
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    book->cardWrite[0] = book->cardWrite[1] = 0;
    const uint16_t rest = Status().Rest;
    const uint8_t penalty = Status().Penalty;
    SimIcReaderFaults f = SimIcReader_GetFaults();
    f.stuckStatus = c.failedWrites > 0;
    SimIcReader_SetFaults(f);
    // Each stuck write ends after the card manager's time-out (900 frames); the card takes the
    // write after the failed ones.
    ASSERT_TRUE(Until(
                    [&] {
                        if (!c.guest && m_screen->m_Phase.Phase() == 81 &&
                            m_screen->m_Save.retries == gameover::kSaveRetries - c.failedWrites) {
                            f.stuckStatus = false;
                            SimIcReader_SetFaults(f);
                        }
                        return m_game->m_NextSequence == GAMESEQ_SELECT;
                    },
                    12000) >= 0);
    EXPECT_EQ(Dialogs(1, 25), 1);
    EXPECT_EQ(Dialogs(2, 67), c.guest ? 1 : 0);
    EXPECT_EQ(Dialogs(2, 38), c.guest ? 1 : 0);
    EXPECT_EQ(CConfigMgr::GetBookkeepingExt()->guestContinue, c.guest ? 1 : 0) << "played on as a guest";
    EXPECT_EQ(book->cardWrite[0], c.guest ? 0 : 1) << "the book counts the good write";
    EXPECT_EQ(book->cardWrite[1], c.guest ? 1 : 0) << "and the write that failed after its retries";
    EXPECT_EQ(Game_IsICCardUser(), c.guest ? 0 : 1);
    if (!c.guest) {
        ASSERT_FALSE(env.CardWrites().empty());
        CICCardData written;
        std::memcpy(static_cast<void*>(&written), env.CardWrites().back().image.data(), sizeof written);
        EXPECT_EQ(written.m_PlayerStatus.Rest, rest + 1);
        EXPECT_EQ(written.m_PlayerStatus.Penalty, penalty + 1) << "raised on the card";
        EXPECT_EQ(Status().Penalty, penalty) << "settled after the good write";
        EXPECT_EQ(m_screen->m_Save.retries, gameover::kSaveRetries - c.failedWrites);
    } else {
        EXPECT_EQ(m_screen->m_Save.retries, 0);
        CardBackupData backup{};
        ASSERT_EQ(CConfigMgr::GetCardBackup(&backup), 1);
        EXPECT_EQ(backup.cardId, cardId);
        EXPECT_STRNE(Status().Name, "GOPLAYER") << "a fresh guest";
    }
    EXPECT_EQ(Continue_IsContinued(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameOverSave, ::testing::ValuesIn(kSaves),
                         [](const ::testing::TestParamInfo<SaveCase>& i) { return std::string(i.param.name); });

} // namespace
