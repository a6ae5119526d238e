// cardmode_test.cpp -- the card mode frame by frame: its count-down and credit watch, the guest
// start, the card check's paths and rejections, the card property class and the free functions
#include "screens/card/cardmode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "app/config/configmgr.h"
#include "app/modecontrol.h"
#include "app/services/credit.h"
#include "devices/iccardmgr.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/guidemgr.h"
#include "displays/plates/plates_testing.h"
#include "framework/prop/pnstring.h"
#include "game/cgame.h"
#include "game/game.h"
#include "hostsim/master/fakemaster.h"
#include "hostsim/sim_icreader.h"
#include "netcmd/netkinds.h"
#include "screens/card/cardmode_testing.h"
#include "testing/cabinetkit.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/carddata.h"
#include "tools/devdata/touchareadata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

using wztest::CARD_V061;
using wztest::CARD_V062;
using wztest::CARD_V189;
using wztest::CARD_V27;
using wztest::CARD_V28;
using wztest::CardImage;

// ---- the card property class

struct PropertyRow {
    CardPropertyInput in; // a, b, c, write done, data ready, two locked, marked, stored
    int32_t expected;
};
const PropertyRow kPropertyRows[] = {
    {{0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {{1, 0, 0, 0, 0, 0, 0, 0}, 3}, // a = 1: to be marked for the mobile account
    {{1, 0, 0, 0, 0, 0, 1, 0}, 0}, // ... unless already marked
    {{0, 0, 1, 0, 0, 0, 0, 0}, 1},
    {{0, 0, 9, 0, 0, 0, 0, 0}, 1},
    {{0, 0, 2, 0, 0, 0, 0, 0}, 2},
    {{0, 0, 5, 0, 0, 0, 0, 0}, 0},
    {{0, 0, 3, 0, 0, 0, 0, 0}, 0},
    {{0, 0, 8, 1, 0, 0, 0, 0}, 8},  // version error: written, one card
    {{0, 0, 12, 1, 1, 1, 0, 0}, 8}, // ... or two cards locked
    {{0, 0, 8, 0, 0, 0, 0, 0}, 0},  // not written
    {{0, 0, 8, 1, 1, 0, 0, 0}, 0},  // two cards, not locked
    {{0, 11, 0, 0, 0, 0, 0, 0}, 5}, // b above 10: the event mark
    {{1, 11, 8, 1, 0, 0, 1, 1}, 5}, // b over everything, nothing added
    {{0, 3, 2, 0, 0, 0, 0, 1}, 2 + 3 * 128},
    {{0, 10, 1, 0, 0, 0, 0, 1}, 1 + 10 * 128},
    {{0, 3, 2, 0, 0, 0, 0, 0}, 2},
};

TEST(CardPropertyClass, FollowsTheTableOfStatusBytesAndReaderState)
{
    for (const PropertyRow& r : kPropertyRows) {
        const CardPropertyInput& i = r.in;
        EXPECT_EQ(ComputePropertyClass(i), r.expected)
            << "a " << i.a << " b " << i.b << " c " << i.c << " written " << i.writeDone << " ready " << i.dataReady
            << " locked " << i.twoLocked << " marked " << i.marked << " stored " << i.storeStatus;
    }
}

// ---- free functions

TEST(CardModeFunctions, FullWidthDigitsAreClampedAt999)
{
    struct Row {
        int32_t n;
        const char* text;
    };
    for (const Row& r : {Row{7, "７"}, Row{0, "０"}, Row{120, "１２０"}, Row{999, "９９９"}, Row{1234, "９９９"}}) {
        PnString s;
        s.Append("No.");
        CardMode_NumToFullWidth(&s, r.n);
        EXPECT_EQ(std::string(s.GetText()), std::string("No.") + r.text) << r.n;
    }
}

TEST(CardModeFunctions, PasswordMatchesOnlyTheKeptCodeByteForByte)
{
    memset(g_szReissueCode, 0, sizeof g_szReissueCode);
    strcpy(g_szReissueCode, "AB12");
    EXPECT_EQ(CardMode_CheckPassword("AB12"), 1);
    EXPECT_EQ(CardMode_CheckPassword("AB1"), 0);
    EXPECT_EQ(CardMode_CheckPassword("AB123"), 0);
    EXPECT_EQ(CardMode_CheckPassword("ab12"), 0);
    EXPECT_EQ(CardMode_CheckPassword(nullptr), 0);
    memset(g_szReissueCode, 0, sizeof g_szReissueCode);
}

TEST(CardModeFunctions, TheTeamNameNeverReadsPastItsFieldAndTheEmblemNumbersMap)
{
    char field[32];
    memset(field, 'A', sizeof field); // a name of the whole field, without a 0
    char out[33];
    EXPECT_EQ(CardMode_TeamName(field, 32, out), 32);
    EXPECT_EQ(std::string(out), std::string(32, 'A'));
    memcpy(field, "チーム\0XYZ", 10);
    EXPECT_EQ(CardMode_TeamName(field, 32, out), 6);
    EXPECT_STREQ(out, "チーム");
    field[0] = '\0';
    EXPECT_EQ(CardMode_TeamName(field, 32, out), 0);
    struct Row {
        int32_t emblem, shown;
    };
    for (const Row& r : {Row{0, 0}, Row{1, 1}, Row{185, 72}, Row{186, 186}, Row{187, 72}, Row{241, 241}, Row{242, -1},
                         Row{65535, -1}}) {
        EXPECT_EQ(CardMode_EmblemId(r.emblem), r.shown) << r.emblem;
    }
}

// ---- the screen in a running game

class CardMode : public CardModeRig {
protected:
    // The store knows the card's 8-byte password: its notice answered, the decision page offers the
    // reissue.
    void ToTheOfferedReissue(wztest::StoreMaster& store)
    {
        store.master.OnCode(28, {{28, CFakeStoreMaster::Pack("CCCCL32S16SL", 1, 0, 0, 2, 0, "", "ABCD1234", 4321)}});
        Start();
        env.Step(5);
        env.InsertCard({});
        ASSERT_TRUE(StepTo(CM_MOBILECHECK_NOTICE_RE0_WARNING));
        env.Step();
        env.AnswerDialog(1, 57, 0);
        ASSERT_TRUE(StepTo(CM_USECARDDECIDE1, 600)) << testing::PrintToString(m_path);
    }
    void Coins(int n)
    {
        for (int i = 0; i < n; ++i) {
            env.Coin();
            env.Step(8);
        }
    }
    void TouchGuest() { TouchAt(512, 600); }
    int Played(const char* path)
    {
        const auto& calls = env.Sounds().Calls();
        return int(std::count_if(calls.begin(), calls.end(), [&](const SoundPlayCall& c) { return c.path == path; }));
    }
    // A card of that kind byte holding the image goes into the reader.
    void InsertKind(const std::vector<uint8_t>& image, uint8_t kind, uint32_t id = 0x100)
    {
        env.RemoveCard();
        wztest::IcCardRig::MakeCard("kit", id, 0x36, wztest::CardBlock(image, 0, kind));
        ASSERT_TRUE(SimIcCard_Insert("kit"));
    }
    bool AttractRequested()
    {
        int32_t mode = -1, sub = -1;
        return wztest::PendingRequest(&mode, &sub) != 0 && mode == MODE_ATTRACT && sub == 0;
    }
};

TEST_F(CardMode, TheCountDownShowsTwentyTicksElevenTimesWarnsOnceAndTimesOut)
{
    GuideMgr_Create(env.Controller());
    CCardMode& s = Start();
    EXPECT_EQ(s.State(), CM_START);
    ASSERT_NE(GuideMgr_Get(), nullptr);
    const int32_t defaultWarn = GuideMgr_Get()->m_iWarnTime;
    EXPECT_EQ(int32_t(s.m_fCountShown / 60.0f), 20);
    env.Sounds().Clear();
    const int32_t unlocks = IcCardMgr_GetUnlockRequests();
    ASSERT_TRUE(StepTo(CM_START, 1));
    for (int i = 0; i < 1300 && s.m_fCount > CARDMODE_WARN_FRAMES; ++i) {
        env.Step();
    }
    EXPECT_EQ(GuideMgr_Get()->m_iWarnTime, 2) << "the warning at 6.5 s";
    GuideMgr_Get()->m_iWarnTime = defaultWarn;
    ASSERT_TRUE(StepTo(CM_TIMEOUT, 1300));
    EXPECT_EQ(Played("se/count_down1.adx"), 7); // 10 ... 4
    EXPECT_EQ(Played("se/count_down2.adx"), 4); // 3 ... 0
    EXPECT_GT(IcCardMgr_GetUnlockRequests(), unlocks) << "the card released before the time-out";
    env.Step();
    EXPECT_TRUE(Opened(2, 5));
    EXPECT_FALSE(AttractRequested());
    env.AnswerDialog(2, 5, 0);
    ASSERT_TRUE(StepTo(CM_EXIT2, 400));
    env.Step(40);
    EXPECT_TRUE(AttractRequested());
    EXPECT_EQ(GuideMgr_Get()->m_iWarnTime, defaultWarn) << "once per screen";
    GuideMgr_Delete();
}

TEST_F(CardMode, ACoinRestartsTheCountDownUntilTheCreditsAreEnough)
{
    CCardMode& s = Start();
    env.Step(600);
    const float before = s.m_fCount;
    ASSERT_LT(before, CARDMODE_COUNT_FRAMES - 500.0f);
    for (int coin = 0; coin < 4 && Credit_IsEnough(0, 0) != 2; ++coin) {
        Coins(1);
        if (Credit_IsEnough(0, 0) != 2) {
            EXPECT_GT(s.m_fCount, CARDMODE_COUNT_FRAMES - 20.0f) << "coin " << coin;
            env.Step(300);
        }
    }
    ASSERT_EQ(Credit_IsEnough(0, 0), 2);
    const float enough = s.m_fCount;
    Coins(1);
    EXPECT_LT(s.m_fCount, enough) << "with the credits enough the count runs on";
}

// The credits still missing for a game, which the monitor shows and the count-down watches, are its
// price in the game's credit settings (2 credits; their cap of 9 credits held is no price) less the
// credits in.
TEST_F(CardMode, TheCreditsMissingAreTheGamesPriceLessTheCreditsIn)
{
    CCardMode& s = Start();
    env.Step(5);
    EXPECT_EQ(s.m_iCreditNeed, 2) << "none in";
    Coins(1);
    EXPECT_EQ(s.m_iCreditNeed, 1);
}

TEST_F(CardMode, TheGuestButtonStartsTheGameOncePaidOnce)
{
    Coins(6);
    const int32_t credits = Credit_GetCredits(0);
    Start();
    env.Step(5);
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    const auto games = [book] { return std::accumulate(std::begin(book->gameByAge), std::end(book->gameByAge), 0); };
    const int gamesBefore = games();
    std::fill(std::begin(book->playByHour), std::end(book->playByHour), 0);
    std::fill(std::begin(book->gameStartByHour), std::end(book->gameStartByHour), 0);
    TouchGuest(); // the screen may be gone after it: the game has taken the guest
    for (int i = 0; i < 60 && g_pGame->m_Sequence != GAMESEQ_CHRSELECT; ++i) {
        env.Step();
    }
    EXPECT_EQ(g_pGame->m_Sequence, GAMESEQ_CHRSELECT);
    EXPECT_EQ(CardMode_Get(), nullptr) << "the game flow removed the screen";
    EXPECT_LT(Credit_GetCredits(0), credits);
    const int32_t after = Credit_GetCredits(0);
    env.Step(5);
    EXPECT_EQ(Credit_GetCredits(0), after) << "paid once";
    EXPECT_EQ(games(), gamesBefore + 1) << "the guest's game counted by its age class, once";
    EXPECT_EQ(book->gameStartByHour[12], 1) << "the game start counts the play in its hour";
    EXPECT_EQ(std::accumulate(std::begin(book->gameStartByHour), std::end(book->gameStartByHour), 0), 1);
    EXPECT_EQ(std::accumulate(std::begin(book->playByHour), std::end(book->playByHour), 0), 0)
        << "a paid play passes the card mode uncounted";
    EXPECT_EQ(CardMode_TakeStartedFlag(), 1);
    EXPECT_EQ(CardMode_TakeStartedFlag(), 0);
}

// The start panel brings its reissue button up beside the password button, but takes only the
// guest, renew and password buttons there: a touch on the reissue is released, with no sound, no
// message and no page; the panel then still takes the guest button.
TEST_F(CardMode, TheStartPanelsReissueButtonTakesNoTouch)
{
    CCardMode& s = Start();
    env.Step(5);
    const size_t sounds = env.Sounds().Calls().size();
    TouchAt(848, 480); // the reissue button (tools/devdata/carddata.cpp)
    env.Step(30);
    EXPECT_EQ(env.Sounds().Calls().size(), sounds) << "a sound after the touch";
    EXPECT_EQ(env.Dialogs().Calls().size(), 0u) << "a message after the touch";
    EXPECT_EQ(s.State(), CM_START);
    EXPECT_EQ(s.m_iMonitor, 2) << "the start page left";
    EXPECT_EQ(s.m_bStartPressed, 0);
    TouchGuest();
    EXPECT_EQ(s.m_iChoice, 0) << "the guest button no longer taken";
}

// In free play the guest button starts the game without the coin panel, and the book counts the
// play once in the hour it starts in (12 o'clock) as a free play's pass of the card mode, and once
// in its game starts' hours (TheGuestButtonStartsTheGameOncePaidOnce).
TEST_F(CardMode, InFreePlayTheGuestButtonStartsTheGameAndTheBookCountsItsHour)
{
    wztest::FreePlayScope free(env);
    Start();
    env.Step(5);
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    std::fill(std::begin(book->playByHour), std::end(book->playByHour), 0);
    std::fill(std::begin(book->gameStartByHour), std::end(book->gameStartByHour), 0);
    TouchGuest();
    for (int i = 0; i < 60 && g_pGame->m_Sequence != GAMESEQ_CHRSELECT; ++i) {
        EXPECT_TRUE(CardMode_Get() == nullptr || CardMode_Get()->m_iCoinState == 0) << "no coin panel";
        env.Step();
    }
    EXPECT_EQ(g_pGame->m_Sequence, GAMESEQ_CHRSELECT);
    for (int32_t h = 0; h < 24; ++h) {
        EXPECT_EQ(book->playByHour[h], h == 12 ? 1 : 0) << h;
        EXPECT_EQ(book->gameStartByHour[h], h == 12 ? 1 : 0) << h;
    }
}

// The coin panel's cancel: three delays of 30 frames each (counted from the touch's frame), then the
// buttons are back on the start panel's page and the count-down runs again.
TEST_F(CardMode, TheCoinPanelsCancelReturnsToTheButtonsAfterThreeDelays)
{
    wztest::PhaseRecorder phases;
    CCardMode& s = Start();
    env.Step(40);
    TouchGuest();
    ASSERT_EQ(s.m_Step.Phase(), CARDSTART_COINS) << "no credit: the coin panel";
    TouchAt(176, 704);
    env.Step(100);
    const wztest::PhaseCourse steps = wztest::StepTrace(phases, "CCardMode", "START");
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(wztest::PhaseCourse(steps.end() - 4, steps.end()),
              (wztest::PhaseCourse{{"START: coins", int32_t(steps[steps.size() - 4].second)},
                                   {"START: cancel", 30},
                                   {"START: cancel buttons", 30},
                                   {"START: cancel done", 30}}));
    EXPECT_EQ(s.m_Step.Phase(), CARDSTART_BUTTONS);
    for (int32_t n : {CMS_PASSWORD, CMS_GUEST, CMS_RENEW}) {
        EXPECT_EQ(s.m_aPhase[n], CMP_IDLE) << n;
    }
    EXPECT_EQ(s.m_iMonitorNext == CMM_START || s.m_iMonitor == CMM_START, true);
    EXPECT_EQ(s.m_bCounting, 1);
}

// A registered card of the current version: 0 -> 8 -> 13 -> 12 -> 68 -> 50 -> 48, its name on the plate.
TEST_F(CardMode, AValidCardWalksTheCheckToTheDecisionPage)
{
    CCardMode& s = Start();
    env.Step(5);
    env.InsertCard(CardImage("CARDER", 10));
    ASSERT_TRUE(StepTo(CM_USECARDDECIDE1));
    EXPECT_EQ(m_path, (std::vector<int32_t>{CM_START, CM_CARDCHECK, CM_CARDCHECK30, CM_CARDCHECK20, CM_MOBILECHECK,
                                            CM_PLDATASET, CM_USECARDDECIDE1}));
    EXPECT_STREQ(s.m_szName, "CARDER");
    EXPECT_EQ(s.m_iCardRest, 290);
    EXPECT_EQ(Game_IsICCardUser(), 1);
}

// The card check's rejections: the message of each, then the exit and the attract mode.
struct Rejection {
    const char* name;
    std::vector<uint8_t> image;
    uint8_t kind;
    int32_t state;
    int32_t dialogKind, dialogNumber;
};

class CardModeRejection : public CardMode, public testing::WithParamInterface<Rejection> {};

TEST_P(CardModeRejection, ShowsItsMessageAndReturnsToTheAttractMode)
{
    const Rejection& r = GetParam();
    Start();
    env.Step(5);
    InsertKind(r.image, r.kind);
    ASSERT_TRUE(StepTo(r.state)) << r.name << " " << testing::PrintToString(m_path);
    env.Step();
    EXPECT_TRUE(Opened(r.dialogKind, r.dialogNumber)) << r.name;
    env.AnswerDialog(r.dialogKind, r.dialogNumber, 0);
    ASSERT_TRUE(StepTo(CM_EXIT, 600));
    env.Step();
    EXPECT_TRUE(Opened(1, 4));
    env.AnswerDialog(1, 4, 0);
    ASSERT_TRUE(StepTo(CM_EXIT2, 600));
    env.Step(40);
    EXPECT_TRUE(AttractRequested()) << r.name;
    EXPECT_TRUE(env.CardWrites().empty()) << "nothing written";
}

// A single card marked for an event whose property (class 0) says it is still in use is written
// back as a normal card (13 -> 14 -> 16, message 1_056); the book counts the write done in card
// counter 0, or, with the card pulled as it is written, the rewrite that failed its 10 writes in 1.
class CardModeEventCard : public CardMode, public testing::WithParamInterface<bool> {};

TEST_P(CardModeEventCard, IsWrittenBackAsNormalAndTheBookCountsTheWrite)
{
    const bool pulled = GetParam();
    wztest::StoreMaster& store = env.UseStoreMaster();
    store.master.OnCode(28, {{28, CFakeStoreMaster::Pack("CCCCL32S16SL", 1, 0, 0, 0, 0, "", "", 0)}});
    Start();
    env.Step(5);
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    book->cardWrite[0] = book->cardWrite[1] = 0;
    InsertKind(CardImage("EVENT", 10), 37);
    ASSERT_TRUE(StepTo(CM_EVENTCARD)) << testing::PrintToString(m_path);
    if (pulled) {
        env.RemoveCard();
    }
    ASSERT_TRUE(StepTo(CM_DISCHARGE_EVENT, 40000)) << testing::PrintToString(m_path);
    EXPECT_EQ(m_path, (std::vector<int32_t>{CM_START, CM_CARDCHECK, CM_CARDCHECK30, CM_EVENTCARD, CM_DISCHARGE_EVENT}));
    env.Step();
    EXPECT_TRUE(Opened(1, 56));
    EXPECT_EQ(book->cardWrite[0], pulled ? 0 : 1);
    EXPECT_EQ(book->cardWrite[1], pulled ? 1 : 0);
    if (!pulled) {
        ASSERT_FALSE(env.CardWrites().empty());
        EXPECT_EQ(env.CardWrites().back().kind, 7) << "written as a normal card";
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, CardModeEventCard, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Pulled" : "Written"; });

// A data version no edition has (5.55): the player data's checks fail it.
std::vector<uint8_t> Unplayable()
{
    std::vector<uint8_t> image = CardImage("BROKEN", 10);
    image[0] = 5;
    image[1] = 0;
    image[2] = 55;
    image[3] = 0;
    return image;
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CardModeRejection,
    testing::Values(Rejection{"transferred", CardImage("OLD", 10), 35, CM_DISCHARGE_TRANSFERED, 2, 3},
                    Rejection{"mobile", CardImage("OLD", 10), 36, CM_DISCHARGE_TRANSFEREDMOBILE, 2, 3},
                    Rejection{"event", CardImage("OLD", 10), 37, CM_DISCHARGE_TRANSFEREDEVENT, 2, 54},
                    Rejection{"used", CardImage("OLD", 300), 7, CM_DISCHARGE_USED, 2, 6},
                    Rejection{"unknown", Unplayable(), 7, CM_DISCHARGE_CARDVERERR, 2, 27}),
    [](const testing::TestParamInfo<Rejection>& i) { return std::string(i.param.name); });

// The older editions go to their conversions without asking the server.
struct Edition {
    const char* name;
    wztest::CardVersion version;
    int32_t state;
};
class CardModeEdition : public CardMode, public testing::WithParamInterface<Edition> {};

TEST_P(CardModeEdition, GoesToItsConversionWithoutAServerRequest)
{
    Start();
    env.Step(5);
    env.Requests().Clear();
    env.InsertCard(CardImage("OLD", 10, 3, GetParam().version));
    ASSERT_TRUE(StepTo(GetParam().state)) << testing::PrintToString(m_path);
    for (const wztest::QueuedRequest& q : env.Requests().Calls()) {
        EXPECT_NE(q.kind, NETREQ_GET_CARD_PROPERTY_FIRST);
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, CardModeEdition,
                         testing::Values(Edition{"v061", CARD_V061, CM_VER1CONV},
                                         Edition{"v062", CARD_V062, CM_VER1CONV},
                                         Edition{"v189", CARD_V189, CM_VER2CONV}),
                         [](const testing::TestParamInfo<Edition>& i) { return std::string(i.param.name); });

// A 2.7 image is upgraded in place and accepted.
TEST_F(CardMode, AVersion27CardIsUpgradedAndAccepted)
{
    Start();
    env.Step(5);
    env.InsertCard(CardImage("SEVEN", 10, 3, CARD_V27));
    ASSERT_TRUE(StepTo(CM_USECARDDECIDE1));
    EXPECT_EQ(CardMode_Get()->m_CardData.IsValid(), 1);
}

// A card in the reader when the screen becomes ready skips the panel; its buttons stand inactive.
TEST_F(CardMode, ACardInsertedWhenTheScreenIsReadyIsCheckedFromTheMaintenanceTest)
{
    env.InsertCard(CardImage("EARLY", 10));
    ASSERT_EQ(IcCardMgr_RequestLock(), 1);
    for (int i = 0; i < 600 && IcCardMgr_GetModuleState() < 6; ++i) {
        env.Step();
    }
    ASSERT_EQ(IcCardMgr_GetModuleState(), 6);
    CCardMode& s = Start();
    EXPECT_EQ(s.m_bCounting, 0);
    // The hidden buttons come in standing inactive (clip 2, then clip 5), not turning so (clip 7):
    // CARDCHECKPRE's entry as it starts the clips, before the frame plays them on.
    s.EnterCardCheckPre();
    for (int32_t n = CMS_GUEST; n <= CMS_REISSUE; ++n) {
        const CSprite* b = s.m_Sprites.GetSprite(n);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->IsVisible()) << n;
        EXPECT_EQ(b->GetClip(), 2) << n;
        EXPECT_EQ(b->GetNextClip(), 5) << n;
        EXPECT_EQ(s.m_aPhase[n], CMP_INACTIVE) << n;
    }
    ASSERT_TRUE(StepTo(CM_USECARDDECIDE1));
    // CHECK_MAINTE is the first state; outside the maintenance time it goes on to CARDCHECKPRE.
    ASSERT_GE(m_path.size(), 2u);
    EXPECT_EQ(m_path[0], CM_CHECK_MAINTE);
    EXPECT_EQ(m_path[1], CM_CARDCHECKPRE);
}

// ---- the decision page, registration and server data

class CardModeDecision : public CardMode {
protected:
    // The card's player on the decision page, the store master answering.
    CCardMode& ToDecision(const std::vector<uint8_t>& image, uint32_t id = 0x100)
    {
        m_store = &env.UseStoreMaster();
        Start();
        env.Step(5);
        env.InsertCard(image, id);
        EXPECT_TRUE(StepTo(CM_USECARDDECIDE1)) << testing::PrintToString(m_path);
        // The player's account is found by the id the reader reads off the card.
        uint32_t readId = 0;
        EXPECT_NE(IcCardMgr_GetCardId(&readId), 0);
        m_store->players.AddCard(readId, 5000);
        env.Step(35); // past the page's button delay
        return *CardMode_Get();
    }
    void TouchCard() { TouchAt(512, 480); }
    // Steps until the game has taken a sequence other than the start (at most n frames).
    int32_t GameSequenceAfter(int n = 3000)
    {
        for (int i = 0; i < n && g_pGame->m_Sequence == GAMESEQ_START; ++i) {
            env.Step();
        }
        return g_pGame->m_Sequence;
    }
    wztest::StoreMaster* m_store = nullptr;
};

TEST_F(CardModeDecision, OnlyTheOfferedChoicesAreTaken)
{
    Coins(6);
    CCardMode& s = ToDecision(CardImage("CARDER", 10));
    ASSERT_EQ(s.m_bTwoCards + s.m_bNewCard + s.m_bReissueOffered, 0);
    for (const float x : {800.0f, 176.0f}) { // reissue (2), then password (4): neither offered
        TouchAt(x, 480.0f);
        TouchAt(x, 600.0f);
        EXPECT_EQ(s.m_iChoice, -1) << x;
        EXPECT_EQ(s.m_Step.Phase(), CARDBUTTON_CHOICE) << x;
    }
    TouchCard();
    EXPECT_EQ(s.m_iChoice, 1);
    EXPECT_EQ(s.m_bDecided, 1);
}

TEST_F(CardModeDecision, WithoutCreditsThePageWaitsForThemAndMayStillCancel)
{
    CCardMode& s = ToDecision(CardImage("CARDER", 10));
    ASSERT_NE(Credit_IsEnough(0, 0), 2);
    TouchCard();
    env.Step(3);
    EXPECT_EQ(s.m_Step.Phase(), CARDBUTTON_COINS);
    EXPECT_EQ(s.m_iMonitor == 5 || s.m_iMonitor == 4 || s.m_iMonitorNext == 5 || s.m_iMonitorNext == 4, true);
    EXPECT_EQ(s.m_bCancelable, 1);
    Coins(6);
    ASSERT_TRUE(StepTo(CM_USERINFOGET, 300)) << testing::PrintToString(m_path);
}

// In free play the card's choice on the decision page goes to the server data without the credit
// step, and the book counts the play in its hour (12 o'clock) as it does.
TEST_F(CardModeDecision, InFreePlayTheCardsChoiceSkipsTheCreditAndTheBookCountsItsHour)
{
    wztest::FreePlayScope free(env);
    CCardMode& s = ToDecision(CardImage("CARDER", 10));
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    std::fill(std::begin(book->playByHour), std::end(book->playByHour), 0);
    wztest::PhaseRecorder phases;
    TouchCard();
    ASSERT_TRUE(StepTo(CM_USERINFOGET, 300)) << testing::PrintToString(m_path);
    EXPECT_EQ(s.m_iCoinState, 0) << "no coin panel";
    const wztest::PhaseCourse steps = wztest::StepTrace(phases, "CCardMode");
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[steps.size() - 3].first, "USECARDDECIDE1: choice");
    EXPECT_EQ(steps[steps.size() - 2], (std::pair<std::string, int32_t>("USECARDDECIDE1: card", 1)))
        << "from the card's choice straight on, no coins";
    EXPECT_EQ(steps.back().first, "USECARDDECIDE1: changed");
    for (int32_t h = 0; h < 24; ++h) {
        EXPECT_EQ(book->playByHour[h], h == 12 ? 1 : 0) << h;
    }
}

// Without credits the card's choice puts up the coin page with the credits still missing (the
// game's price of 2 less those in; words of our own in the development data, widgetsdata.h); a coin
// turns it to the page of some credit with one missing, the next closes the panel for the game.
TEST_F(CardModeDecision, WithoutCreditsTheCardsChoiceShowsTheCreditsStillMissing)
{
    wzbank::Drive d;
    wzdev::AddWidgetBanks(&d);
    wzdev::AddCardBanks(&d);
    env.UseBanks(d);
    CCardMode& s = ToDecision(CardImage("CARDER", 10));
    const CSprite* credit = s.m_Sprites.GetSprite(CMS_CREDIT);
    ASSERT_NE(credit, nullptr);
    EXPECT_EQ(credit->IsVisible(), 0) << "the plate's page: no credit number";
    TouchCard();
    env.Step(20);
    EXPECT_EQ(s.m_iMonitor, CMM_CREDIT_NONE);
    EXPECT_EQ(s.m_iCoinState, 1);
    ASSERT_EQ(credit->IsVisible(), 1);
    EXPECT_EQ(wztest::WordsOf(credit, "v2_select", "Wzv2_Select_All"), wzdev::kCardCreditWords);
    EXPECT_EQ(wztest::WordsOf(credit, "v2_select", "Wzv2_Select_All", 1), "2");
    Coins(1);
    env.Step(20);
    EXPECT_EQ(s.m_iMonitor, CMM_CREDIT_SOME);
    ASSERT_EQ(credit->IsVisible(), 1);
    EXPECT_EQ(wztest::WordsOf(credit, "v2_select", "Wzv2_Select_All", 1), "1");
    Coins(1);
    EXPECT_TRUE(StepTo(CM_USERINFOGET, 300)) << testing::PrintToString(m_path);
}

// A registered card: the card carries the penalty raised by one while the game is played; the
// copies in memory hold it settled (less one again, one more regular game); at least 61 + 97
// frames pass before the hand-over to INFORMATION.
TEST_F(CardModeDecision, TheServerDataLoadWritesThePenaltyAndHandsOverToTheInformation)
{
    Coins(6);
    std::vector<uint8_t> image = CardImage("CARDER", 10);
    CICCardData card;
    memcpy(static_cast<void*>(&card), image.data(), sizeof card);
    card.m_PlayerStatus.Birth_Year = 1985; // the book's age class (1985 - 1968) / 2 + 1 = 9
    memcpy(image.data(), static_cast<const void*>(&card), sizeof card);
    CCardMode& s = ToDecision(image);
    const uint8_t penalty = s.m_PlayerData.m_ICCardData.m_PlayerStatus.Penalty;
    const uint8_t regular = s.m_PlayerData.m_ICCardData.m_PlayerStatus.RegularNum;
    const int32_t credits = Credit_GetCredits(0);
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    std::fill(std::begin(book->cardPlayByAge), std::end(book->cardPlayByAge), 0);
    book->cardWrite[0] = book->cardWrite[1] = 0;
    ASSERT_EQ(s.m_PlayerData.m_ICCardData.m_PlayerStatus.Birth_Year, 1985);
    constexpr int32_t age = 9;
    TouchCard();
    ASSERT_TRUE(StepTo(CM_USERINFOGET, 300));
    int frames = 0;
    for (; frames < 3000 && CardMode_Get() != nullptr && CardMode_Get()->State() != CM_END; ++frames) {
        env.Step();
    }
    ASSERT_NE(CardMode_Get(), nullptr);
    EXPECT_EQ(CardMode_Get()->State(), CM_END);
    EXPECT_GE(frames, 61 + 97);
    EXPECT_LT(Credit_GetCredits(0), credits) << "the card's play is paid";
    for (int32_t c = 0; c < 20; ++c) {
        EXPECT_EQ(int(book->cardPlayByAge[c]), c == age ? 1 : 0) << "the card's play counted by its age class " << c;
    }
    ASSERT_FALSE(env.CardWrites().empty());
    CICCardData written;
    memcpy(static_cast<void*>(&written), env.CardWrites().back().image.data(), sizeof written);
    EXPECT_EQ(written.m_PlayerStatus.Penalty, penalty + 1);
    EXPECT_EQ(book->cardWrite[0], 1) << "the book counts the card written";
    EXPECT_EQ(book->cardWrite[1], 0);
    CPlayerData* own = Game_GetMyPlayerData();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->m_ICCardData.m_PlayerStatus.Penalty, penalty);
    EXPECT_EQ(own->m_ICCardData.m_PlayerStatus.RegularNum, regular + 1);
    EXPECT_EQ(GameSequenceAfter(), GAMESEQ_INFORMATION);
}

// The monitor closed (step 3), the server data's step 4 waits until 97 frames have passed, even
// with the server's answer in: the hand-over (END) is asked on the 97th frame, taken on the next.
TEST_F(CardModeDecision, TheServerDataStepWaits97FramesAfterTheMonitorClosed)
{
    wztest::PhaseRecorder phases;
    Coins(6);
    ToDecision(CardImage("CARDER", 10));
    TouchCard();
    ASSERT_TRUE(StepTo(CM_USERINFOGET, 300));
    for (int i = 0; i < 3000 && CardMode_Get()->m_Step.Phase() != USERINFO_CLOSE; ++i) {
        env.Step();
    }
    ASSERT_EQ(CardMode_Get()->m_Step.Phase(), USERINFO_CLOSE) << "the monitor closed";
    int frames = 0;
    while (frames < 400 && CardMode_Get() != nullptr && CardMode_Get()->State() == CM_USERINFOGET) {
        env.Step();
        ++frames;
    }
    ASSERT_NE(CardMode_Get(), nullptr);
    EXPECT_EQ(CardMode_Get()->State(), CM_END);
    EXPECT_EQ(frames, 97 + 1);
    // The steps: the server's answer taken once more than 60 frames have passed in the state (in its
    // 62nd, the entering one the first), the penalty and the payment a frame each, then the close's
    // 97 frames, left as the state ends.
    wztest::PhaseCourse steps = wztest::StepTrace(phases, "CCardMode", "USERINFOGET");
    ASSERT_EQ(steps.size(), 5u) << testing::PrintToString(steps);
    steps[2].second = 0; // the card write's frames are the reader's
    EXPECT_EQ(steps, (wztest::PhaseCourse{{"USERINFOGET: server data", 62},
                                          {"USERINFOGET: penalty", 1},
                                          {"USERINFOGET: write", 0},
                                          {"USERINFOGET: pay", 1},
                                          {"USERINFOGET: close", 97}}));
}

// The penalty's write fails (the card pulled as it is written): after its retries the player is
// told (2_067), the image it was to write is kept as the card's backup, and the play goes on
// without the card.
TEST_F(CardModeDecision, AFailedPenaltyWriteKeepsTheImageAndPlaysOnWithoutTheCard)
{
    Coins(6);
    CCardMode& s = ToDecision(CardImage("CARDER", 10));
    uint32_t id = 0;
    ASSERT_NE(IcCardMgr_GetCardId(&id), 0);
    TouchCard();
    ASSERT_TRUE(StepTo(CM_USERINFOGET, 300));
    for (int i = 0; i < 3000 && s.m_Step.Phase() != USERINFO_WRITE; ++i) {
        env.Step();
    }
    ASSERT_EQ(s.m_Step.Phase(), USERINFO_WRITE);
    const uint8_t penalty = s.m_PlayerData.m_ICCardData.m_PlayerStatus.Penalty;
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    book->cardWrite[0] = book->cardWrite[1] = 0;
    env.RemoveCard();
    for (int i = 0; i < 40000 && !Opened(2, 67); ++i) {
        env.Step();
    }
    ASSERT_TRUE(Opened(2, 67));
    EXPECT_EQ(book->cardWrite[1], 1) << "the book counts the write that failed after its retries, once";
    EXPECT_EQ(book->cardWrite[0], 0);
    CardBackupData backup;
    ASSERT_NE(CConfigMgr::GetCardBackup(&backup), 0);
    EXPECT_EQ(backup.cardId, id);
    CICCardData kept;
    memcpy(static_cast<void*>(&kept), backup.image, sizeof kept);
    EXPECT_EQ(kept.m_PlayerStatus.Penalty, penalty) << "the image with the raised penalty";
    env.Step();
    env.AnswerDialog(2, 67, 0);
    EXPECT_TRUE(StepTo(CM_RESETTRIAL, 600)) << testing::PrintToString(m_path);
}

// A registered card the player-data server does not know: the load fails, the player is told
// (2_015) and plays on with the card.
TEST_F(CardModeDecision, AFailedServerLoadShowsItsMessageAndStillStartsThePlay)
{
    Coins(6);
    ToDecision(CardImage("STRANGER", 10), 0x300);
    m_store->players.SetReplyCode(14, 0);
    TouchCard();
    ASSERT_TRUE(StepTo(CM_USERINFOGET, 300));
    for (int i = 0; i < 1200 && !Opened(2, 15); ++i) {
        env.Step();
    }
    ASSERT_TRUE(Opened(2, 15)) << CardMode_Get()->m_Step.Phase();
    EXPECT_EQ(GameSequenceAfter(1500), GAMESEQ_INFORMATION);
}

// A factory-fresh card is registered (its user id assigned) and leads to the name entry.
TEST_F(CardModeDecision, ANewCardIsRegisteredAndLeadsToTheNameEntry)
{
    wztest::PhaseRecorder phases;
    Coins(6);
    CCardMode& s = ToDecision({});
    EXPECT_EQ(s.m_bNewCard, 1);
    TouchCard();
    ASSERT_TRUE(StepTo(CM_SETTING1, 300)) << testing::PrintToString(m_path);
    // The store answers at once; the user id is taken (the monitor closes) only once more than 60
    // frames have passed in the state: in its 62nd frame, the entering one the first.
    int frames = 1;
    for (; s.m_iMonitor != CMM_CLOSED && frames < 200; ++frames) {
        env.Step();
    }
    EXPECT_EQ(frames, 62);
    EXPECT_EQ(GameSequenceAfter(), GAMESEQ_NAMEENTRY);
    EXPECT_EQ(Game_GetMyPlayerData()->m_iUserId, 5000);
    // The user id in the 62nd frame, the window's close, then the hand-over once more than 96 frames
    // have passed after it (in the 97th).
    wztest::PhaseCourse steps = wztest::StepTrace(phases, "CCardMode", "SETTING1");
    ASSERT_EQ(steps.size(), 3u) << testing::PrintToString(steps);
    steps[1].second = 0; // the window's close is its own
    EXPECT_EQ(steps, (wztest::PhaseCourse{{"SETTING1: assign", 62}, {"SETTING1: close", 0}, {"SETTING1: wait", 97}}));
}

// A failed GET_USERID_AC stops the registration with its message; the player plays on without the
// card, having paid once.
TEST_F(CardModeDecision, AFailedUserIdStopsTheRegistrationWithAMessage)
{
    Coins(6);
    ToDecision({}, 0x200);
    m_store->players.SetReplyCode(14, 0);
    TouchCard();
    ASSERT_TRUE(StepTo(CM_SETTING1, 300));
    env.Step();
    const int32_t credits = Credit_GetCredits(0); // the registration has paid
    for (int i = 0; i < 600 && !Opened(2, 15) && !Opened(2, 64); ++i) {
        env.Step();
    }
    EXPECT_TRUE(Opened(2, 15) || Opened(2, 64));
    EXPECT_NE(g_pGame->m_NextSequence, GAMESEQ_NAMEENTRY);
    env.AnswerDialog(2, Opened(2, 15) ? 15 : 64, 0);
    ASSERT_TRUE(StepTo(CM_RESETTRIAL, 600));
    env.Step();
    env.AnswerDialog(2, 38, 0);
    EXPECT_EQ(GameSequenceAfter(), GAMESEQ_CHRSELECT);
    EXPECT_EQ(Game_IsICCardUser(), 0);
    EXPECT_EQ(Credit_GetCredits(0), credits) << "the guest play is not paid again";
}

// The card's mobile property names its team: the plate takes the team's name and opens the team
// folder's emblem and frame pictures ("a+", the emblem's number in three places, the frame's in
// two); 185 and 187 show emblem 72, a number 0 has no picture, an emblem from 242 up or a frame
// from 11 up shows no team and opens nothing.
struct TeamCase {
    const char* name;
    int32_t emblem, frame;
    int32_t team;
    std::vector<std::string> files;
};
class CardModeTeam : public CardModeDecision, public testing::WithParamInterface<TeamCase> {};

TEST_P(CardModeTeam, TheMobilePropertyGivesThePlateItsTeamAndItsPictures)
{
    const TeamCase& t = GetParam();
    wztest::StoreMaster& store = env.UseStoreMaster();
    store.master.OnCode(
        135, {{135, CFakeStoreMaster::Pack("CLHHHHL32SCHCLZZZZ", 1, 7, 0, 0, 0, 0, 42, "TEAM NAME", t.frame, t.emblem,
                                           0, 0, 0u, nullptr, 0u, nullptr, 0u, nullptr, 0u, nullptr)}});
    CCardMode& s = ToDecision(CardImage("CARDER", 10));
    for (int i = 0; i < 60 && s.m_bMobilePropRun != 0; ++i) {
        env.Step();
    }
    env.Step(5); // the reads settle (the kit's team folder holds no pictures: each is left out)
    EXPECT_EQ(s.m_bTeam, t.team);
    EXPECT_STREQ(s.m_szTeamName, "TEAM NAME");
    std::vector<std::string> opened;
    for (const VqFileOpenCall& c : env.Files().Calls()) {
        if (c.device == "a+") {
            opened.push_back(c.name);
        }
    }
    EXPECT_EQ(opened, t.files);
    EXPECT_EQ(s.m_bEmblemLoading + s.m_bFlameLoading, 0) << "a picture that cannot be read is left out";
}

const TeamCase kTeamCases[] = {
    {"NumbersZero", 0, 0, 1, {}},
    {"NumbersOne", 1, 1, 1, {"Emblem_dds/TeamEmblem_001.dds", "Flame_dds/TeamEmblem_Flame_01.dds"}},
    {"Emblem185Frame10", 185, 10, 1, {"Emblem_dds/TeamEmblem_072.dds", "Flame_dds/TeamEmblem_Flame_10.dds"}},
    {"Emblem186", 186, 3, 1, {"Emblem_dds/TeamEmblem_186.dds", "Flame_dds/TeamEmblem_Flame_03.dds"}},
    {"Emblem187", 187, 3, 1, {"Emblem_dds/TeamEmblem_072.dds", "Flame_dds/TeamEmblem_Flame_03.dds"}},
    {"Emblem241NoFrame", 241, 0, 1, {"Emblem_dds/TeamEmblem_241.dds"}},
    {"Emblem242", 242, 3, 0, {}},
    {"Frame11", 5, 11, 0, {}},
};
INSTANTIATE_TEST_SUITE_P(Teams, CardModeTeam, testing::ValuesIn(kTeamCases),
                         [](const testing::TestParamInfo<TeamCase>& i) { return std::string(i.param.name); });

// With the development banks and the team folder's pictures: the plate on the monitor carries the
// card's name at its element 12, the team's name at 56 and both pictures read from the team folder;
// a picture the folder lacks is left out and the plate still shows.
TEST_F(CardModeDecision, TheTeamPlatePrintsTheNamesAndReadsThePictures)
{
    wzbank::Drive d;
    wzdev::AddWidgetBanks(&d);
    wzdev::AddCardBanks(&d);
    env.UseBanks(d);
    wztest::PlateGround folder(env); // the team folder with the development pictures
    folder.Remove("Flame_dds/TeamEmblem_Flame_03.dds");
    wztest::StoreMaster& store = env.UseStoreMaster();
    store.master.OnCode(135,
                        {{135, CFakeStoreMaster::Pack("CLHHHHL32SCHCLZZZZ", 1, 7, 0, 0, 0, 0, 42, "TEAM NAME", 3, 2, 0,
                                                      0, 0u, nullptr, 0u, nullptr, 0u, nullptr, 0u, nullptr)}});
    CCardMode& s = ToDecision(CardImage("CARDER", 10));
    for (int i = 0; i < 120 && (s.m_bMobilePropRun != 0 || s.m_bEmblemLoading != 0 || s.m_bFlameLoading != 0); ++i) {
        env.Step();
    }
    ASSERT_EQ(s.m_bTeam, 1);
    EXPECT_NE(s.m_pEmblemTex, nullptr) << "Emblem_dds/TeamEmblem_002.dds";
    EXPECT_EQ(s.m_pFlameTex, nullptr) << "no frame 3 in the folder";
    EXPECT_EQ(s.m_bFlameLoading, 0);
    env.Texts().Clear();
    env.Step();
    const std::vector<FontPrintCall> prints = env.Texts().Prints();
    const auto printed = [&](const char* text) -> const FontPrintCall* {
        for (const FontPrintCall& c : prints) {
            if (c.text == text) {
                return &c;
            }
        }
        return nullptr;
    };
    const FontPrintCall* name = printed("CARDER");
    const FontPrintCall* team = printed("TEAM NAME");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(team, nullptr);
    EXPECT_NEAR(name->x, wzdev::kCardPlateX + wzdev::kCardPlateNameX, 1.0f);
    EXPECT_NEAR(name->y, wzdev::kCardPlateY + wzdev::kCardPlateNameY + 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(name->r + name->g + name->b, 0.0f) << "black";
    EXPECT_NEAR(team->x, wzdev::kCardPlateX + wzdev::kCardPlateTeamX, 1.0f);
    EXPECT_FLOAT_EQ(team->r + team->g + team->b, 3.0f) << "white";
}

// ---- the card-property notices

// What the server says of the card (GET_CARD_PROPERTY_FIRST) and where the card mode goes.
struct PropertyCase {
    const char* name;
    bool newCard;
    int32_t a, b, c;
    int32_t state;        // the notice reached
    int32_t kind, number; // its message (0: none)
    bool writes;          // the card is marked
};
const PropertyCase kPropertyCases[] = {
    {"MobileMark", false, 1, 0, 0, CM_MOBILECHECK_NOTICE_RE1, 2, 3, true},
    {"EventMark", false, 0, 11, 0, CM_MOBILECHECK_NOTICE_RE4, 2, 54, true},
    {"MobileLink", false, 0, 0, 1, CM_MOBILECHECK_NOTICE_HIMO, 1, 32, false},
    {"EventWarning", false, 0, 3, 0, CM_EVENTWARNING, 2, 53, false},
    {"Password", true, 0, 0, 2, CM_MOBILECHECK_NOTICE_RE0_WARNING, 1, 57, false},
    {"UsedCard", false, 0, 0, 2, CM_MOBILECHECK_NOTICE_USEDCARD, 0, 0, false},
};

class CardModeProperty : public CardMode, public testing::WithParamInterface<PropertyCase> {};

TEST_P(CardModeProperty, TheClassLeadsToItsNotice)
{
    const PropertyCase& p = GetParam();
    wztest::StoreMaster& store = env.UseStoreMaster();
    store.master.OnCode(
        28, {{28, CFakeStoreMaster::Pack("CCCCL32S16SL", 1, p.a, p.b, p.c, 0, "MOBILE NAME", "ABCD1234", 4321)}});
    Coins(6);
    Start();
    env.Step(5);
    env.InsertCard(p.newCard ? std::vector<uint8_t>{} : CardImage("PROP", 10));
    ASSERT_TRUE(StepTo(p.state)) << testing::PrintToString(m_path);
    env.Step();
    if (p.kind != 0) {
        EXPECT_TRUE(Opened(p.kind, p.number)) << p.name;
    }
    if (p.writes) {
        for (int i = 0; i < 600 && env.CardWrites().empty(); ++i) {
            env.Step();
        }
        EXPECT_FALSE(env.CardWrites().empty()) << "the mark is written";
        EXPECT_TRUE(StepTo(CM_EXIT, 600));
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, CardModeProperty, testing::ValuesIn(kPropertyCases),
                         [](const testing::TestParamInfo<PropertyCase>& i) { return std::string(i.param.name); });

// A card mark that cannot be written (the card pulled as it is written) ends the card mode after
// its retries as a written one does.
TEST_F(CardMode, AFailedCardMarkEndsTheCardModeAsAWrittenOne)
{
    wztest::StoreMaster& store = env.UseStoreMaster();
    store.master.OnCode(28, {{28, CFakeStoreMaster::Pack("CCCCL32S16SL", 1, 1, 0, 0, 0, "", "", 0)}});
    Coins(6);
    Start();
    env.Step(5);
    env.InsertCard(CardImage("PROP", 10));
    ASSERT_TRUE(StepTo(CM_MOBILECHECK_NOTICE_RE1)) << testing::PrintToString(m_path);
    env.Step();
    ASSERT_TRUE(Opened(2, 3));
    env.RemoveCard();
    ASSERT_TRUE(StepTo(CM_EXIT, 40000)) << testing::PrintToString(m_path);
    EXPECT_TRUE(env.CardWrites().empty()) << "nothing written";
    EXPECT_FALSE(Opened(2, 67)) << "no message of its own";
}

// A kind write the reader reports as failed (here its sequence answers 1, not its finished 4)
// still leads on as after a good write: state 12 ejects the card with the two cards' message
// 2_024, not a message of its own.
TEST_F(CardMode, AKindWriteTheReaderReportsFailedStillEjectsTheCardAsAfterAGoodWrite)
{
    wztest::StoreMaster& store = env.UseStoreMaster();
    store.master.OnCode(28, {{28, CFakeStoreMaster::Pack("CCCCL32S16SL", 1, 0, 0, 0, 0, "", "", 0)}});
    CCardMode& s = Start();
    env.Step(5);
    ASSERT_EQ(IcCardMgr_GetSequenceState(), 1);
    s.RequestState(CM_CARDCHECK5);
    ASSERT_TRUE(StepTo(CM_DISCHARGE_TWOCARD, 1800)) << testing::PrintToString(m_path);
    EXPECT_EQ(m_path,
              (std::vector<int32_t>{CM_START, CM_CARDCHECK5, CM_CARDCHECK10, CM_CARDCHECK20, CM_DISCHARGE_TWOCARD}));
    EXPECT_EQ(CardMode_Get()->m_iResult, 1) << "the write was reported failed";
    env.Step();
    EXPECT_TRUE(Opened(2, 24));
    EXPECT_FALSE(Opened(2, 67));
    env.AnswerDialog(2, 24, 0);
    ASSERT_TRUE(StepTo(CM_EXIT, 600));
}

// The card password of exactly 8 bytes is kept for the reissue, and the page offers the reissue.
TEST_F(CardMode, ThePasswordNoticeKeepsTheCardPasswordAndOffersTheReissue)
{
    ASSERT_NO_FATAL_FAILURE(ToTheOfferedReissue(env.UseStoreMaster()));
    EXPECT_EQ(CardMode_Get()->m_bReissueOffered, 1);
    EXPECT_EQ(CardMode_CheckPassword("ABCD1234"), 1);
    env.InsertCard(CardImage("NEXT", 10)); // a new card read forgets it
    env.EndGame();
    Start();
    env.Step(5);
    env.InsertCard(CardImage("NEXT", 10));
    StepTo(CM_CARDCHECK30, 300);
    EXPECT_EQ(CardMode_CheckPassword("ABCD1234"), 0);
}

// The reissue chosen: the page waits out its button delay, closes, and 96 frames after that delay
// fades out to the reissue.
TEST_F(CardModeDecision, TheReissueClosesThePageAndFadesOutToTheReissue)
{
    wztest::PhaseRecorder phases;
    m_store = &env.UseStoreMaster();
    ASSERT_NO_FATAL_FAILURE(ToTheOfferedReissue(*m_store));
    ASSERT_EQ(CardMode_Get()->m_bReissueOffered, 1);
    env.Step(35); // past the page's button delay
    env.Touch(800.0f, 480.0f);
    env.Step();
    env.Release();
    ASSERT_EQ(CardMode_Get()->m_iChoice, 2);
    env.Fades().Clear();
    int frames = 0;
    const auto faded = [&] {
        const auto& calls = env.Fades().Calls();
        return std::any_of(calls.begin(), calls.end(), [](const ScreenFadeCall& c) { return c.speed == 4.0f; });
    };
    for (; frames < 600 && !faded(); ++frames) {
        env.Step();
    }
    EXPECT_EQ(frames, 30 + 1 + 30 + 96) << "the delay, the close, the delay again, then the 96 frames";
    EXPECT_EQ(g_pGame->m_NextSequence, GAMESEQ_REISSUE);
    // The steps: the choice, the reissue's 30 quiet frames and its close in the 31st, then 30 quiet
    // frames and the 96 of the close (the fade in the 126th).
    const wztest::PhaseCourse steps = wztest::StepTrace(phases, "CCardMode", "USECARDDECIDE1");
    ASSERT_EQ(steps.size(), 3u) << testing::PrintToString(steps);
    EXPECT_EQ(steps[0].first, "USECARDDECIDE1: choice");
    EXPECT_EQ(wztest::PhaseCourse(steps.begin() + 1, steps.end()),
              (wztest::PhaseCourse{{"USECARDDECIDE1: reissue", 31}, {"USECARDDECIDE1: reissue close", 126}}));
}

// ---- the conversions of older cards

// Two noes, the property from the server, the card id as access code: the game flow's sequence.
struct Conversion {
    const char* name;
    wztest::CardVersion version;
    int32_t first, second;
    int32_t sequence;
};
class CardModeConversion : public CardModeDecision, public testing::WithParamInterface<Conversion> {};

TEST_P(CardModeConversion, AnOlderCardIsConvertedAfterTwoNoes)
{
    const Conversion& r = GetParam();
    wztest::PhaseRecorder phases;
    m_store = &env.UseStoreMaster();
    Start();
    env.Step(5);
    env.InsertCard(CardImage("OLD", 10, 3, r.version));
    for (int i = 0; i < 600 && !Opened(1, r.first); ++i) {
        env.Step();
    }
    ASSERT_TRUE(Opened(1, r.first)) << r.first;
    env.AnswerDialog(1, r.first, 0);
    for (int i = 0; i < 600 && !Opened(1, r.second); ++i) {
        env.Step();
    }
    ASSERT_TRUE(Opened(1, r.second)) << r.second;
    env.AnswerDialog(1, r.second, 0);
    EXPECT_EQ(GameSequenceAfter(), r.sequence);
    // The states by their names: the two questions, the property, the access code taken in one
    // frame, then the panel and monitor closing until more than 96 frames have accumulated from
    // its first (97), then the hand-over's state, which the game flow ends.
    const std::string v = r.version == CARD_V189 ? "VER2CONV" : "VER1CONV";
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CCardMode", v.c_str());
    std::vector<std::string> names;
    for (const auto& [name, frames] : course) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{v, v + "_10", v + "_15", v + "_20", v + "_30"}));
    EXPECT_EQ(wztest::PhaseTrace(phases, "CCardMode", (v + "_20").c_str()),
              (wztest::PhaseCourse{{v + "_20", 1}, {v + "_30", 97}}));
}

INSTANTIATE_TEST_SUITE_P(Editions, CardModeConversion,
                         testing::Values(Conversion{"First", CARD_V062, 75, 77, GAMESEQ_VER1CONV_NAME},
                                         Conversion{"Second", CARD_V189, 74, 76, GAMESEQ_VER2CONV_BIRTH}),
                         [](const testing::TestParamInfo<Conversion>& i) { return std::string(i.param.name); });

// The first generation's question turns the monitor to its notices' page (its clip 5); the
// second's leaves the page it finds (here the start panel's).
class CardModeConversionMonitor : public CardMode, public testing::WithParamInterface<std::pair<int32_t, bool>> {};

TEST_P(CardModeConversionMonitor, OnlyTheFirstGenerationsQuestionTurnsItToTheNotices)
{
    const auto [state, notice] = GetParam();
    CCardMode& s = Start();
    env.Step(5);
    CSprite* monitor = s.m_Sprites.GetSprite(CMS_MONITOR);
    ASSERT_NE(s.m_iMonitor, CMM_NOTICE);
    ASSERT_NE(monitor->GetClip(), 5);
    s.SetState(state);
    env.Step(2);
    EXPECT_EQ(s.m_iMonitor == CMM_NOTICE, notice);
    EXPECT_EQ(monitor->GetClip() == 5, notice);
}

INSTANTIATE_TEST_SUITE_P(Editions, CardModeConversionMonitor,
                         testing::Values(std::pair{int32_t(CM_VER1CONV), true},
                                         std::pair{int32_t(CM_VER2CONV), false}));

// Without the network no conversion starts: the network error (2_059), then the exit.
TEST_F(CardMode, WithoutTheNetworkAnOlderCardIsNotConverted)
{
    Start();
    env.Step(5);
    env.InsertCard(CardImage("OLD", 10, 3, CARD_V062));
    ASSERT_TRUE(StepTo(CM_VER1CONV));
    env.Step();
    env.AnswerDialog(1, 75, 0);
    ASSERT_TRUE(StepTo(CM_VER1CONV + 6, 600)) << testing::PrintToString(m_path);
    env.Step();
    EXPECT_TRUE(Opened(2, 59));
    EXPECT_FALSE(Opened(1, 77));
    env.AnswerDialog(2, 59, 0);
    ASSERT_TRUE(StepTo(CM_EXIT, 600));
}

// The states that show a box: its message, and once it is closed the state the session goes on to.
struct BoxState {
    const char* name;
    int32_t state;
    int32_t dialogKind, dialogNumber;
    int32_t next;
};

class CardModeBox : public CardMode, public testing::WithParamInterface<BoxState> {};

TEST_P(CardModeBox, ShowsItsMessageAndGoesOnOnceItIsClosed)
{
    const BoxState& b = GetParam();
    CCardMode& s = Start();
    env.Step(5);
    s.SetState(b.state);
    env.AnswerDialog(b.dialogKind, b.dialogNumber, 0, 10);
    env.Step(); // the state is entered
    m_path.clear();
    ASSERT_TRUE(StepTo(b.next, 600)) << testing::PrintToString(m_path);
    EXPECT_TRUE(Opened(b.dialogKind, b.dialogNumber));
    EXPECT_EQ(m_path, (std::vector<int32_t>{b.state, b.next}));
}

INSTANTIATE_TEST_SUITE_P(Boxes, CardModeBox,
                         testing::Values(BoxState{"Mainte", CM_DSP_MAINTE, 1, 28, CM_CARDCHECKPRE},
                                         BoxState{"LiveReboot", CM_DSP_LIVEREBOOT, 1, 31, CM_CARDCHECKPRE},
                                         BoxState{"Illegal", CM_ILLEGAL, 2, 4, CM_EXIT2},
                                         BoxState{"PasswordError", CM_PASSWORD_ERROR, 2, 49, CM_EXIT},
                                         BoxState{"TwoCardCheckNg", CM_TWOCARDCHECK_NG, 2, 52, CM_EXIT}),
                         [](const testing::TestParamInfo<BoxState>& i) { return std::string(i.param.name); });

} // namespace

// EXIT2 asks for the attract mode once its exit timer has passed 30, counted from its first frame
// (31); after the closing wait of EXIT, whose timer it goes on counting, in its first.
struct LastExit {
    const char* name;
    int32_t state;
    int32_t dialogKind, dialogNumber;
    int frames;
};
class CardModeLastExit : public CardMode, public testing::WithParamInterface<LastExit> {};

TEST_P(CardModeLastExit, AsksForTheAttractModeOnceItsExitTimerHasPassed30)
{
    const LastExit& e = GetParam();
    CCardMode& s = Start();
    env.Step(5);
    s.SetState(e.state);
    env.AnswerDialog(e.dialogKind, e.dialogNumber, 0);
    ASSERT_TRUE(StepTo(CM_EXIT2, 600)) << testing::PrintToString(m_path);
    int frames = 1;
    for (; !AttractRequested() && frames < 100; ++frames) {
        env.Step();
    }
    EXPECT_EQ(frames, e.frames);
}

INSTANTIATE_TEST_SUITE_P(After, CardModeLastExit,
                         testing::Values(LastExit{"Illegal", CM_ILLEGAL, 2, 4, 31}, LastExit{"Exit", CM_EXIT, 1, 4, 1},
                                         LastExit{"Timeout", CM_TIMEOUT, 2, 5, 1}),
                         [](const testing::TestParamInfo<LastExit>& i) { return std::string(i.param.name); });

// The closing wait of the exits: the monitor goes out in the frame the message has gone, and once 96
// frames have passed from that one (it the first) the state goes on: EXIT2 at the next frame, or
// the name entry asked for in that frame.
struct ClosingWait {
    const char* name;
    int32_t state;
    int32_t dialogKind, dialogNumber;
    int frames; // from the frame the monitor went out to the state after
};
class CardModeClosingWait : public CardMode, public testing::WithParamInterface<ClosingWait> {};

TEST_P(CardModeClosingWait, TheMonitorGoesOutAsTheMessageGoesAndTheStateGoesOn96FramesLater)
{
    const ClosingWait& c = GetParam();
    wztest::PhaseRecorder phases;
    CCardMode& s = Start();
    env.Step(5);
    s.SetState(c.state);
    env.AnswerDialog(c.dialogKind, c.dialogNumber, 0);
    env.Sounds().Clear();
    for (int i = 0; i < 600 && Played("se/392_modetv_out.adx") == 0; ++i) {
        env.Step();
    }
    ASSERT_EQ(Played("se/392_modetv_out.adx"), 1);
    EXPECT_EQ(s.State(), c.state);
    EXPECT_NE(s.m_pDialog, nullptr) << "the message is closed with the wait";
    const auto over = [&] {
        return c.state == CM_NAMEERR ? g_pGame->m_NextSequence == GAMESEQ_NGNAMEENTRY : s.State() == CM_EXIT2;
    };
    int frames = 0;
    for (; !over() && frames < 200; ++frames) {
        env.Step();
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(s.m_pDialog, nullptr);
    const std::string name = CardMode_StateName(c.state);
    const wztest::PhaseCourse steps = wztest::StepTrace(phases, "CCardMode", name.c_str());
    ASSERT_GE(steps.size(), 2u) << testing::PrintToString(steps);
    EXPECT_EQ(steps[0].first, name + ": message");
    EXPECT_EQ(steps[1], (std::pair<std::string, int32_t>{name + ": closing", 96}));
}

INSTANTIATE_TEST_SUITE_P(Exits, CardModeClosingWait,
                         testing::Values(ClosingWait{"Exit", CM_EXIT, 1, 4, 97},
                                         ClosingWait{"Timeout", CM_TIMEOUT, 2, 5, 97},
                                         ClosingWait{"NameErr", CM_NAMEERR, 2, 57, 96}),
                         [](const testing::TestParamInfo<ClosingWait>& i) { return std::string(i.param.name); });

// The password card's cancel: the monitor closes, and 96 frames after the touch's frame EXIT2.
TEST_F(CardMode, ThePasswordCardsCancelGoesToTheLastExitAfter96Frames)
{
    wztest::PhaseRecorder phases;
    CCardMode& s = Start();
    env.Step(5);
    s.SetState(CM_PASSWORD_PRE);
    ASSERT_TRUE(StepTo(CM_PASSWORD_PRE, 5));
    env.Step(5);
    TouchAt(176, 704);
    ASSERT_TRUE(StepTo(CM_EXIT2, 200)) << testing::PrintToString(m_path);
    EXPECT_EQ(s.m_iMonitor, CMM_CLOSED);
    env.Step();
    const wztest::PhaseCourse steps = wztest::StepTrace(phases, "CCardMode", "PASSWORD_PRE");
    ASSERT_EQ(steps.size(), 3u) << testing::PrintToString(steps);
    EXPECT_EQ(steps[0].first, "PASSWORD_PRE: wait");
    EXPECT_EQ(steps[1], (std::pair<std::string, int32_t>{"PASSWORD_PRE: cancel", 96}));
    EXPECT_EQ(steps[2], (std::pair<std::string, int32_t>{"PASSWORD_PRE: done", 0}))
        << "EXIT2 in the cancel's last frame";
}

// The password path's card: the monitor closes as the state is entered, and the password entry is
// asked for once more than 96 frames have accumulated from its first (in its 97th).
TEST_F(CardModeDecision, ThePasswordsCardHandsOverToThePasswordEntryAfterTheMonitorsClose)
{
    CCardMode& s = Start();
    env.Step(5);
    s.SetState(CM_PASSWORD_EXEC);
    ASSERT_TRUE(StepTo(CM_PASSWORD_EXEC, 5));
    EXPECT_EQ(s.m_iMonitor, CMM_CLOSED);
    int frames = 1;
    for (; g_pGame->m_NextSequence != GAMESEQ_PASSENTRY && frames < 200; ++frames) {
        env.Step();
    }
    EXPECT_EQ(frames, 97);
}
