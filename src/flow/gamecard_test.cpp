// gamecard_test.cpp -- the card save and the server commit on the screen kit's simulated cabinet:
// the pty card reader with lost writes, the stand-in store master, the configuration's card backup
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "devices/iccardmgr.h"
#include "game/cgame.h"
#include "game/events/events_testing.h"
#include "game/game_testing.h"
#include "game/uploads_testing.h"
#include "network/system/net_msg_header.h"
#include "player/eventdata.h"
#include "player/playerdata.h"
#include "testing/screenkit.h"

namespace {

using wztest::CardImage;

// The card save of a game under the kit's tree, on the kit's cabinet with a card read and locked.
class CardSave : public testing::Test {
protected:
    CardSave() { env.UseDevices(); }
    ~CardSave() override { SimIcReader_SetFaults(SimIcReaderFaults{}); }
    // A card holding an old image, locked: the module state (6 when read).
    int32_t Insert(uint32_t id)
    {
        env.InsertCard(CardImage("OLD", 0, 1), id);
        EXPECT_EQ(IcCardMgr_RequestLock(), 1);
        env.Step();
        for (int i = 0; i < 5000 && IcCardMgr_GetModuleState() == 2; ++i) {
            env.Step();
        }
        return IcCardMgr_GetModuleState();
    }
    // Frames until the save has asked for the next sequence, the reader's write status stuck while
    // the save has failed fewer than `stuck` times (each stuck write ends by the reader's time-out,
    // a failed attempt).
    void RunCardSave(int32_t stuck)
    {
        CGame& game = *g_pGame;
        for (int i = 0; i < 40000 && !(game.m_Sequence == GAMESEQ_CARDSAVE && game.m_SubStep == 100); ++i) {
            SimIcReaderFaults f;
            f.stuckStatus = game.m_SaveRetry < stuck;
            SimIcReader_SetFaults(f);
            env.Step();
        }
        SimIcReader_SetFaults(SimIcReaderFaults{});
        ASSERT_EQ(game.m_SubStep, 100);
    }
    // The error messages (kind 2) the save opened.
    std::vector<int32_t> Failures()
    {
        std::vector<int32_t> out;
        for (const SysDialogCall& c : env.Dialogs().Calls()) {
            if (c.kind == 2) {
                out.push_back(c.number);
            }
        }
        return out;
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

TEST_F(CardSave, ANewCardSavedAtTheThirdWriteSendsItsIdToTheStoreMasterAndShowsNoFailure)
{
    wztest::StoreMaster& store = env.UseStoreMaster();
    ASSERT_EQ(Insert(0x345), 6);
    CGame& game = env.UseGame(wztest::RunningGame());
    const std::vector<uint8_t> image = CardImage("NEWONE", 7);
    memcpy(&game.m_MyPlayerData.m_ICCardData, image.data(), image.size());
    game.m_NewCardEntry = 1;
    Game_SetNextSequenceAfterSave(GAMESEQ_CARDSAVE, GAMESEQ_GAMEOVER);
    RunCardSave(2);
    EXPECT_EQ(game.m_SaveRetry, 2);
    EXPECT_EQ(Failures(), std::vector<int32_t>{}) << "no failure message";
    EXPECT_EQ(game.m_NextSequence, GAMESEQ_GAMEOVER);
    EXPECT_EQ(game.m_CardSaveMode, 4);
    EXPECT_EQ(game.m_NewCardEntry, 0);
    ASSERT_FALSE(env.CardWrites().empty());
    EXPECT_EQ(env.CardWrites().back().image, image);
    // Command 36: the slot value and the card id, at the master by the end of the next frame.
    env.Step();
    const auto sent = store.master.RequestsOf(36);
    ASSERT_EQ(sent.size(), 1u);
    const std::string body = sent[0].message.substr(NET_MSG_HEADER_SIZE);
    ASSERT_EQ(body.size(), 9u);
    EXPECT_EQ(gametest::Be(body, 5, 4), uint32_t(game.m_CardId));
    EXPECT_EQ(gametest::Be(body, 1, 4), uint32_t(game.m_CardSlotValue));
    EXPECT_NE(game.m_CardId, 0);
}

TEST_F(CardSave, TheEleventhFailureShowsItsMessageAndKeepsTheImageItMeantToWrite)
{
    struct Case {
        int32_t mode;  // card-save mode at the start
        int32_t after; // the sequence after the save
        int32_t message;
    };
    // Mode 2 is the closing-time save: the manager's prepared buffer, never a cleared image.
    const Case cases[] = {{1, GAMESEQ_INFORMATION, 67}, {1, GAMESEQ_GAMEOVER, 68}, {2, GAMESEQ_NOCONTGAMEOVER, 68}};
    uint32_t id = 0x500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(Insert(id++), 6);
        CGame& game = env.UseGame(wztest::RunningGame());
        env.Dialogs().Clear();
        const std::vector<uint8_t> own = CardImage("OWNIMAGE", 1);
        const std::vector<uint8_t> prepared = CardImage("PREPARED", 2);
        memcpy(&game.m_MyPlayerData.m_ICCardData, own.data(), own.size());
        uint8_t* buffer = IcCardMgr_GetWriteBuffer();
        memset(buffer, 0, ICCARD_WRITE_MAX + 4);
        memcpy(buffer, prepared.data(), prepared.size());
        Game_SetCardSaveMode(c.mode);
        const int32_t before = CConfigMgr::Get()->m_pBook->cardWrite[1];
        Game_SetNextSequenceAfterSave(GAMESEQ_CARDSAVE, c.after);
        RunCardSave(99);
        EXPECT_EQ(game.m_SaveRetry, 11);
        EXPECT_EQ(Failures(), std::vector<int32_t>{c.message});
        EXPECT_EQ(CConfigMgr::Get()->m_pBook->cardWrite[1], before + 1) << "one failed save counted";
        CardBackupData backup;
        ASSERT_EQ(CConfigMgr::GetCardBackup(&backup), 1);
        EXPECT_EQ(backup.cardId, uint32_t(game.m_CardId));
        const std::vector<uint8_t>& meant = c.mode == 2 ? prepared : own;
        EXPECT_TRUE(std::equal(meant.begin(), meant.end(), backup.image));
        IcCardMgr_RequestUnlock();
        env.RemoveCard();
        env.Step(3);
    }
}

// A card whose reserve another cabinet wrote (rest data bytes 12-245 and the record's padding):
// read through the reader into the own record as the card mode reads it, played on (the match's
// counts land in the record, none on the card) and saved, it is written back byte for byte.
TEST_F(CardSave, ACardsReserveWrittenElsewhereIsReadAndWrittenBackByteForByte)
{
    constexpr size_t kRestAt = 732, kReserveAt = kRestAt + 12;
    std::vector<uint8_t> image = CardImage("PLAYED", 5);
    ASSERT_EQ(image.size(), size_t(IC_CARD_IMAGE_SIZE));
    for (size_t i = kReserveAt; i < image.size(); ++i) {
        image[i] = uint8_t(0xA5 ^ (i * 7));
    }
    image[kRestAt + 8] = 0x03; // tutorial marks of kinds 32 and 33 beside it
    env.InsertCard(image, 0x600);
    ASSERT_EQ(IcCardMgr_RequestLock(), 1);
    env.Step();
    for (int i = 0; i < 5000 && IcCardMgr_GetModuleState() == 2; ++i) {
        env.Step();
    }
    ASSERT_EQ(IcCardMgr_GetModuleState(), 6);
    CGame& game = env.UseGame(wztest::RunningGame());
    CPlayerData& own = game.m_MyPlayerData;
    const uint8_t* read = IcCardMgr_ReadData(0, 0);
    ASSERT_NE(read, nullptr);
    memcpy(static_cast<void*>(&own.m_ICCardData), read, IC_CARD_IMAGE_SIZE);
    ASSERT_EQ(own.m_ICCardData.IsValid(), 1);

    // What the match counts on the own record.
    own.BeginGenreAnswer(3, 1200);
    own.EndGenreAnswer(7);
    own.CountPairGenre();
    own.CountSurvivalDefeat();
    own.m_aTouchCount[0] = 4;
    own.m_aSoundItem[1] = 3;
    own.MarkTutorialShown(34);
    Game_SetNextSequenceAfterSave(GAMESEQ_CARDSAVE, GAMESEQ_GAMEOVER);
    RunCardSave(0);
    ASSERT_FALSE(env.CardWrites().empty());
    const std::vector<uint8_t> written = env.CardWrites().back().image;
    ASSERT_EQ(written.size(), image.size());
    EXPECT_TRUE(std::equal(image.begin() + kReserveAt, image.end(), written.begin() + kReserveAt))
        << "the reserve and the padding as the card held them";
    EXPECT_EQ(written[kRestAt + 8], 0x07) << "the described marks beside it do change";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&written[4 + 102])), "PLAYED");
    EXPECT_EQ(own.m_aGenreAnswerNum[3], 1u);
    EXPECT_EQ(own.m_aGenreAnswerTime[3], 1200u);
    EXPECT_EQ(own.m_aGenreNoAnswerNum[7], 1u);
    EXPECT_EQ(own.m_dwPairGenreNum, 1u);
    EXPECT_EQ(own.m_dwSurvivalKnockNum, 1u);
    EXPECT_EQ(own.m_ServData.m_PlayData.SVKnockout, 1u) << "the centre's count of the knock-out";
    IcCardMgr_RequestUnlock();
    env.RemoveCard();
    env.Step(3);
}

// The card mode resets the game's event data before the card's load asks for the card's record
// of the running event: the current event is then the one the game select will take (the newest
// ready one), else the game's own; none without events.
TEST(CurrentEvent, BeforeTheGameSelectItIsTheEventTheSelectWillTake)
{
    gametest::ScopedGame game;
    CEventParam* r = eventtest::MakeList(2);
    r[1].m_Conf.start = 20090101; // the newer
    game->m_EventData.Reset();
    EXPECT_EQ(EventData_Game().currentEventId(), 101);
    r[1].m_iState = CEventParam::LISTED;
    EXPECT_EQ(EventData_Game().currentEventId(), 100) << "a record not ready is not taken";
    game->m_EventData.m_pEvent = &r[1];
    EXPECT_EQ(EventData_Game().currentEventId(), 101) << "the game's own event";
    game->m_EventData.Reset();
    eventtest::DropList();
    EXPECT_EQ(EventData_Game().currentEventId(), 0);
}

} // namespace
