// screenkit_test.cpp -- the screen kit's input, recorders and banks through the real devices and
// hooks: the panel's driver and manager, the JVS board and the platform, the card reader and card
// manager, the configuration manager's backup records, the protocol client's door, the bank queue;
// card images of every data version, message boxes recorded and answered, a game in a given state
// and the stand-in store master answering a transaction frame by frame
#include "testing/screenkit.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/config/configmgr.h"
#include "app/services/credit.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "game/cgame.h"
#include "netcmd/netkinds.h"
#include "netcmd/netrequest.h"
#include "netcmd/userid.h"
#include "player/iccarddata.h"
#include "resource/databank.h"
#include "testing/testing.h"
#include "tools/dds/ddswriter.h"

namespace {

class ScreenKitDevices : public ::testing::Test {
protected:
    ScreenKitDevices() { env.UseDevices(); }
    // Frames until the card manager leaves a state (or the limit).
    void StepWhile(int32_t (*state)(), int32_t value, int limit = 3000)
    {
        for (int i = 0; i < limit && state() == value; ++i) {
            env.Step();
        }
    }
    wztest::ScreenEnv env;
};

TEST_F(ScreenKitDevices, ATouchBeginsIsHeldAndReleasesWhereItWasMade)
{
    ASSERT_EQ(TouchPanel_GetMode(), TOUCH_MODE_PANEL);
    struct Point {
        float x, y;
    };
    for (const Point p : {Point{512, 600}, Point{0, 0}, Point{1023, 767}, Point{100.5f, 333.25f}}) {
        env.Touch(p.x, p.y);
        env.Step();
        float at[4];
        ASSERT_EQ(TouchPanel_IsTouching(), 1) << p.x << "," << p.y;
        ASSERT_EQ(TouchPanel_GetPos(at), 1);
        // The panel has 4096 steps over 1024 x 768 pixels.
        EXPECT_NEAR(at[0], p.x, 1024.0f / 4095.0f / 2.0f + 1e-3f);
        EXPECT_NEAR(at[1], p.y, 768.0f / 4095.0f / 2.0f + 1e-3f);
        env.Step(20); // longer than the driver's ten-pass release
        EXPECT_EQ(TouchPanel_IsTouching(), 0);
        EXPECT_EQ(TouchPanel_IsTouchHeld(), 1);
        env.Release();
        env.Step();
        EXPECT_EQ(TouchPanel_IsTouchHeld(), 0);
        EXPECT_EQ(TouchPanel_IsReleased(), 1);
        env.Step();
        EXPECT_EQ(TouchPanel_IsReleased(), 0);
    }
}

TEST_F(ScreenKitDevices, SwitchesArePressedForTheirFramesAndCoinsBecomeCredits)
{
    env.Press(wztest::SWITCH_A);
    env.Step();
    EXPECT_NE(TouchPanel_IsTrigger(), 0);
    env.Step();
    EXPECT_EQ(TouchPanel_IsHeldA(), 0);
    EXPECT_NE(TouchPanel_IsReleasedA(), 0);

    env.Press(wztest::SWITCH_B, 3);
    env.Step();
    EXPECT_NE(TouchPanel_IsTriggerB(), 0);
    env.Step(2);
    EXPECT_NE(TouchPanel_IsHold(), 0);
    env.Step();
    EXPECT_EQ(TouchPanel_IsHold(), 0);

    env.Press(wztest::SWITCH_TEST);
    env.Step();
    EXPECT_EQ(JvsIo_IsTestSwitch(), 1);
    env.Press(wztest::SWITCH_SERVICE);
    env.Step();
    EXPECT_EQ(JvsIo_IsTestSwitch(), 0);
    EXPECT_EQ(JvsIo_IsServiceSwitch(), 1);

    // The game's setting: one coin, one credit.
    const int32_t before = Credit_GetCredits(0);
    env.Coin();
    env.Step(3);
    EXPECT_EQ(Credit_GetCredits(0), before + 1);
    env.Coin();
    env.Coin(); // the board's counter moves on by two in one frame
    env.Step(3);
    EXPECT_EQ(Credit_GetCredits(0), before + 3);
}

TEST_F(ScreenKitDevices, ACardIsReadWrittenAndPulledAndTheWritesAreRecorded)
{
    StepWhile(IcCardMgr_GetModuleState, 0, 3);
    EXPECT_EQ(IcCardMgr_GetModuleState(), 1); // no card
    const std::vector<uint8_t> image = wztest::CardImage("KIT", 7, 2);
    env.InsertCard(image);
    ASSERT_EQ(IcCardMgr_RequestLock(), 1);
    env.Step();
    StepWhile(IcCardMgr_GetModuleState, 2);
    ASSERT_EQ(IcCardMgr_GetModuleState(), 6); // a card read
    EXPECT_EQ(std::vector<uint8_t>(IcCardMgr_ReadData(0, 0), IcCardMgr_ReadData(0, 0) + 980), image);
    EXPECT_TRUE(env.CardWrites().empty());

    const std::vector<uint8_t> saved = wztest::CardImage("SAVED", 6, 3);
    ASSERT_EQ(IcCardMgr_WriteData(saved.data(), 980, 0, 0), 1);
    env.Step();
    StepWhile(IcCardMgr_GetLockState, 2);
    ASSERT_EQ(env.CardWrites().size(), 1u);
    EXPECT_EQ(env.CardWrites()[0].image, saved);
    EXPECT_EQ(env.CardWrites()[0].status, 1); // status mode 0
    EXPECT_TRUE(env.CardWrites()[0].intact);

    IcCardMgr_RequestUnlock();
    env.RemoveCard();
    env.Step(3);
    EXPECT_EQ(IcCardMgr_GetModuleState(), 1);
}

// Each older card as the card manager reads it, and what the card mode's conversions take from it
// (the offsets of the second and first editions are where the conversions read them).
TEST_F(ScreenKitDevices, CardsOfTheOlderDataVersionsAreReadAndConvertAsTheirEditions)
{
    const struct {
        wztest::CardVersion version;
        uint16_t major, minor;
        const char* name; // as the converted image holds it ("" none carried over)
    } cases[] = {
        {wztest::CARD_V27, 2, 7, "OLDER"},
        {wztest::CARD_V189, 1, 89, "OLDER"},
        {wztest::CARD_V061, 0, 61, ""},
        {wztest::CARD_V062, 0, 62, ""},
    };
    uint32_t id = 0x200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minor);
        env.InsertCard(wztest::CardImage("OLDER", 7, 2, c.version), id++);
        ASSERT_EQ(IcCardMgr_RequestLock(), 1);
        env.Step();
        StepWhile(IcCardMgr_GetModuleState, 2);
        ASSERT_EQ(IcCardMgr_GetModuleState(), 6);
        CICCardData card;
        memcpy(&card, IcCardMgr_ReadData(0, 0), IC_CARD_IMAGE_SIZE);
        EXPECT_EQ(card.MajorVer, c.major);
        EXPECT_EQ(card.MinorVer, c.minor);
        EXPECT_EQ(card.IsValid(), 0);
        CICCardData converted;
        const int done = c.version == wztest::CARD_V27 ? converted = card, converted.UpdateVersion()
            : c.version == wztest::CARD_V189           ? converted.ConvertFrom189(&card)
                                                       : converted.ConvertFromVer0(&card);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(converted.IsValid(), 1);
        EXPECT_EQ(converted.m_PlayerStatus.Rest, 7);
        if (*c.name != '\0') {
            EXPECT_STREQ(converted.m_PlayerStatus.Name, c.name);
        }
        IcCardMgr_RequestUnlock();
        env.RemoveCard();
        env.Step(3);
    }
}

TEST_F(ScreenKitDevices, BookkeepingIsRecordedAsItReachesBackupMemory)
{
    const uint16_t before = CConfigMgr::Get()->m_pBook->touchEvent[1];
    const size_t writes = env.BookWrites().size();
    CConfigMgr::CountTouchEvent(1);
    env.Step();
    if (!env.BookWrites().empty()) {
        EXPECT_EQ(env.BookWrites().back().touchEvent[1], before); // counted in memory only
    }
    env.Step(125); // the records are written every two seconds
    ASSERT_GT(env.BookWrites().size(), writes);
    EXPECT_EQ(env.BookWrites().back().touchEvent[1], before + 1);
    EXPECT_EQ(env.BookWrites().back().touchEvent[0], CConfigMgr::Get()->m_pBook->touchEvent[0]);
}

TEST(ScreenKitRecorders, RequestsQueuedToTheServerAreRecordedUntilTheKitGoes)
{
    int32_t record[4] = {0, 11, 22, 33};
    {
        wztest::ScreenEnv env;
        EXPECT_EQ(NetCmd_IsOnline(), 1);
        EXPECT_EQ(NetCmd_RequestCommitCardData(record), 1);
        EXPECT_EQ(NetCmd_RequestCleanup(), 1);
        const std::vector<wztest::QueuedRequest>& q = env.Requests().Calls();
        ASSERT_EQ(q.size(), 2u);
        EXPECT_EQ(q[0].kind, NETREQ_COMMIT_CARDDATA);
        EXPECT_EQ(q[0].record, record);
        EXPECT_EQ(q[0].itemType, NETITEM_PLAIN);
        EXPECT_EQ(q[1].kind, NETREQ_CLEANUP);
        EXPECT_EQ(q[1].itemType, NETITEM_OBJ);
        EXPECT_EQ(env.Requests().Last(NETREQ_COMMIT_CARDDATA), record);
        EXPECT_EQ(env.Requests().Last(NETREQ_CLEANUP), nullptr);
        EXPECT_EQ(record[0], 0); // waiting for its answer
        env.Requests().SetOnline(0);
        EXPECT_EQ(NetCmd_IsOnline(), 0);
    }
    // Without a network manager a request fails at once.
    EXPECT_EQ(NetCmd_RequestCommitCardData(record), -1);
    EXPECT_EQ(record[0], -1);
}

TEST(ScreenKitBanks, ABankAskedForIsLoadedByTheFramesAndFreedWithTheKit)
{
    wztest::ScreenEnv env;
    wzbank::Drive drive;
    drive.AddBank("kit", 0).Add("kit/TEX/plate", "HTEX", DdsWriteSolid(4, 4, {0xFF336699u}));
    env.UseBanks(drive);
    DataBankMgr_ReqLoad("kit", 0, 0);
    EXPECT_EQ(DataBankMgr_IsLoaded("kit"), 0);
    for (int i = 0; i < 10 && !DataBankMgr_IsLoaded("kit"); ++i) {
        env.Step();
    }
    EXPECT_EQ(DataBankMgr_IsLoaded("kit"), 1);
    EXPECT_NE(DataBankMgr_GetTex("kit/TEX/plate"), nullptr);
    EXPECT_EQ(DataBankMgr_GetTex("kit/TEX/none"), nullptr);
}

// A box opened with the definition file delivered: recorded with its arguments, answered in the
// player's place after the frames given, with the button given; a missing message is recorded too.
TEST(ScreenKitDialogs, BoxesAreRecordedAndAnsweredWithTheButtonAfterTheirFrames)
{
    wztest::ScreenEnv env;
    wztest::WriteFile(env.Root().Host(SYSDIALOG_DELIVERED_INI),
                      "[Const]\nversion = 9\ntouchskipmin = 20\n[1_011]\nselect = 1\nmessage = %s or %d?\n"
                      "[1_012]\nselect = 0\nmessage = notice\n");
    ASSERT_EQ(SysDiaMgr_Create(), 1);
    const struct {
        int32_t number, button, frames;
        int32_t answer; // SysDialog_GetAnswer once finished
    } cases[] = {{11, 1, 30, 1}, {11, 0, 5, 0}, {12, 0, 10, 0}};
    env.AnswerDialog(1, 99, 1); // no such box comes: its answer keeps waiting
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        env.Dialogs().Clear();
        env.AnswerDialog(1, c.number, c.button, c.frames);
        CSysDialog box;
        ASSERT_EQ(SysDialog_Open(&box, 1, c.number, 2000, "YES", 5), 1);
        ASSERT_EQ(env.Dialogs().Calls().size(), 1u);
        EXPECT_EQ(env.Dialogs().Calls()[0].text, "YES");
        EXPECT_EQ(env.Dialogs().Calls()[0].value, 5);
        EXPECT_EQ(env.Dialogs().Calls()[0].found, 1);
        int updates = 0;
        for (int32_t state = 0; state == 0 && updates < 600;) {
            state = SysDialog_Update(&box);
            ++updates;
            EXPECT_EQ(env.DialogAnswers().Waiting(), updates < c.frames ? 2 : 1) << updates;
            env.Step();
        }
        EXPECT_GE(updates, c.frames);
        EXPECT_LT(updates, 600) << "the pressed button closes the box";
        EXPECT_EQ(SysDialog_GetAnswer(&box), c.answer);
        SysDialog_Close(&box);
    }
    EXPECT_EQ(env.DialogAnswers().Given(), 3);
    CSysDialog missing;
    EXPECT_EQ(SysDialog_Open(&missing, 2, 5, 2000, nullptr, 0), 0);
    EXPECT_EQ(env.Dialogs().Calls().back().found, 0);
    SysDiaMgr_Delete();
    env.Step();
}

// A game in a given state under the kit's tree: the game's accessors read the state; it holds
// still unless it runs, and a second game replaces the first.
TEST(ScreenKitGame, TheGameIsInTheStateGivenAndRunsItsSequencesOnlyWhenAsked)
{
    wztest::ScreenEnv env;
    wztest::GameState state;
    state.gameType = GAMETYPE_FOUR;
    state.myMemberNo = 2;
    state.ownName = "OWN";
    state.ownFemale = 1;
    state.seats[1] = {PLAYERTYPE_CPU, "CPU", 0};
    state.seats[3] = {PLAYERTYPE_HUMAN, "RIVAL", 1};
    CGame& g = env.UseGame(state);
    EXPECT_EQ(g_pGame, &g);
    EXPECT_EQ(g.GetParent(), env.Controller());
    EXPECT_EQ(Game_GetGameType(), GAMETYPE_FOUR);
    EXPECT_EQ(Game_GetMyMemberNo(), 2);
    EXPECT_STREQ(Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.Name, "OWN");
    EXPECT_EQ(Game_GetMyPlayerData()->m_ICCardData.m_ICChrData.Sex, 1);
    EXPECT_EQ(Game_GetSeatPlayerData(1)->m_iPlayerType, PLAYERTYPE_CPU);
    EXPECT_STREQ(Game_GetSeatPlayerData(3)->m_ICCardData.m_PlayerStatus.Name, "RIVAL");
    EXPECT_EQ(Game_GetSeatPlayerData(0)->m_iActive, 0) << "an empty seat";

    const int32_t start = g.m_Sequence;
    Game_SetNextSequence(GAMESEQ_PASSENTRY);
    env.Step(3);
    EXPECT_EQ(g.m_Sequence, start) << "held still";

    CGame& second = env.UseGame(wztest::RunningGame());
    EXPECT_EQ(g_pGame, &second);
    Game_SetNextSequence(GAMESEQ_PASSENTRY);
    env.Step(2);
    EXPECT_EQ(second.m_Sequence, GAMESEQ_PASSENTRY) << "left in one update, entered in the next";
    env.EndGame();
    EXPECT_EQ(g_pGame, nullptr);
}

// A transaction's request goes to the stand-in store master through the real network manager, and
// its answer comes back on the same frame every time: sent at the next frame's start, taken at the
// one after.
TEST(ScreenKitStoreMaster, ATransactionIsAnsweredByThePlayerStoreOnAFixedFrame)
{
    wztest::ScreenEnv env;
    wztest::StoreMaster& store = env.UseStoreMaster();
    store.players.AddCard(0xCAFE1234, 77);
    CPlayerData player;
    player.m_iCardKind = 1;
    player.m_iAccessCode = 0xCAFE1234;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        player.m_iUserId = 0;
        GetUerIdAc lookup;
        lookup.Init(&player);
        int frames = 0, r = 0;
        while ((r = lookup.Update()) == 0 && frames < 100) {
            env.Step();
            ++frames;
        }
        EXPECT_EQ(r, 1);
        EXPECT_EQ(frames, 2);
        EXPECT_EQ(player.m_iUserId, 77);
    }
    EXPECT_EQ(store.players.Count(14), 2);
    const std::vector<CFakeStoreMaster::Request> asked = store.master.RequestsOf(14);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(store.master.PeerAddress(asked[0].peer), wztest::ScreenEnv::kCabinetAddress)
        << "the cabinet's link comes from an address of its own";
}

} // namespace
