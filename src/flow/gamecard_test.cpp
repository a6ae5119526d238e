// gamecard_test.cpp -- the card save and the server commit on the simulated cabinet: the pty card
// reader with lost writes, the stand-in store master, the configuration's card backup
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "app/config/internal/config_testing.h"
#include "devices/iccardaccess.h"
#include "devices/iccardmgr.h"
#include "game/cgame.h"
#include "game/game_testing.h"
#include "game/internal/uploads_testing.h"
#include "netcmd/netcmd_testing.h"
#include "testing/cabinetkit.h"

namespace {

using wztest::IcCardRig;

std::vector<uint8_t> Image(const char* name, uint8_t mark)
{
    std::vector<uint8_t> img(ICCARD_IMAGE_SIZE, 0);
    img[0] = 2;
    img[2] = 8;
    img[103] = 1;
    memcpy(&img[106], name, strlen(name));
    img[466] = 1;
    img[467] = 1;
    img[900] = mark;
    return img;
}

// The card manager on the reader of a cabinet the test holds, stepped by hand.
class CardReader {
public:
    CardReader()
    {
        IcCardMgrLinks l = IcCardMgr_Links();
        l.CardSwitch = [] { return int32_t(!SimIcCard_Inserted().empty()); };
        IcCardMgr_SetLinks(l);
        IcCardMgr_Create(nullptr);
        m_answered = IcCardSerial_GetFramesSent();
        for (int i = 0; i < 400 && IcCardMgr_GetInitState() == ICCARD_INIT_BUSY; ++i) {
            Frame();
        }
        EXPECT_EQ(IcCardMgr_GetInitState(), ICCARD_INIT_READY);
    }
    ~CardReader()
    {
        SimIcCard_PullAll();
        delete IcCardMgr_GetTask();
        IcCardMgr_ResetLinks();
    }
    void Frame()
    {
        IcCardMgr_GetTask()->Phase1Pre();
        IcCardRig::Answer(m_answered);
        m_answered = IcCardSerial_GetFramesSent();
    }
    // A card of the old image, locked: the module state (6 when read).
    int32_t Insert(const char* name, uint32_t id)
    {
        IcCardRig::MakeCard(name, id, 0x36, wztest::CardBlock(Image("OLD", 0)));
        EXPECT_TRUE(SimIcCard_Insert(name));
        EXPECT_EQ(IcCardMgr_RequestLock(), 1);
        Frame();
        for (int i = 0; i < 5000 && IcCardMgr_GetModuleState() == 2; ++i) {
            Frame();
        }
        return IcCardMgr_GetModuleState();
    }

private:
    uint32_t m_answered = 0;
};

// The reader's write status stuck while the save has failed fewer than n times: each stuck write
// ends by the reader's time-out, a failed attempt.
void StuckFor(int32_t n, const CGame& game)
{
    SimIcReaderFaults f;
    f.stuckStatus = game.m_SaveRetry < n;
    SimIcReader_SetFaults(f);
}

// Frames of the game and the reader until the save has asked for the next sequence.
void RunCardSave(gametest::ScopedGame& game, CardReader& reader, int32_t stuck, int32_t* sawMessage = nullptr)
{
    for (int i = 0; i < 40000 && !(game->m_Sequence == GAMESEQ_CARDSAVE && game->m_SubStep == 100); ++i) {
        StuckFor(stuck, *game);
        game.Step();
        reader.Frame();
        if (sawMessage != nullptr && game->m_SubStep == 92 && game->m_pSysDialog != nullptr) {
            *sawMessage = game->m_pSysDialog->number;
        }
    }
    SimIcReader_SetFaults(SimIcReaderFaults{});
    ASSERT_EQ(game->m_SubStep, 100);
}

// With the stand-in store master, for the card id sent after a new card's save.
class CardSaveOnline : public netcmdtest::LinkFixture {
protected:
    IcCardRig m_rig;
};

TEST_F(CardSaveOnline, ANewCardSavedAtTheThirdWriteSendsItsIdAndShowsNoFailure)
{
    CardReader reader;
    ASSERT_EQ(reader.Insert("new", 0x345), 6);
    gametest::ScopedGame game;
    const std::vector<uint8_t> image = Image("NEWONE", 7);
    memcpy(&game->m_MyPlayerData.m_ICCardData, image.data(), image.size());
    game->m_NewCardEntry = 1;
    Game_SetNextSequenceAfterSave(GAMESEQ_CARDSAVE, GAMESEQ_GAMEOVER);
    int32_t message = -1;
    RunCardSave(game, reader, 2, &message);
    EXPECT_EQ(game->m_SaveRetry, 2);
    EXPECT_EQ(message, -1) << "no failure message";
    EXPECT_EQ(game->m_NextSequence, GAMESEQ_GAMEOVER);
    EXPECT_EQ(game->m_CardSaveMode, 4);
    EXPECT_EQ(game->m_NewCardEntry, 0);
    const std::vector<uint8_t> stored = SimIcCard_Data("new");
    ASSERT_GE(stored.size(), image.size());
    EXPECT_TRUE(std::equal(image.begin(), image.end(), stored.begin()));
    // Command 36: the slot value and the card id.
    SyncUp();
    const auto sent = RequestsOf(36);
    ASSERT_EQ(sent.size(), 1u);
    const std::string body = netcmdtest::CodeAndBody(sent[0]);
    ASSERT_EQ(body.size(), 9u);
    EXPECT_EQ(gametest::Be(body, 5, 4), uint32_t(game->m_CardId));
    EXPECT_EQ(gametest::Be(body, 1, 4), uint32_t(game->m_CardSlotValue));
    EXPECT_NE(game->m_CardId, 0);
}

// With the configuration manager, for the card backup after the last failed write.
class CardSaveBackup : public testing::Test {
protected:
    CardSaveBackup()
    {
        IcCardKeys_Reset();
        EXPECT_TRUE(SimIcReader_Start(false));
        SimIcReader_SetAccessCheck(IcCardAccessCode_AccessValue);
    }
    ~CardSaveBackup() override
    {
        IcCardSerial_Close();
        SimIcReader_Stop();
    }
    wztest::ConfigCabinet m_cab;
};

TEST_F(CardSaveBackup, TheEleventhFailureShowsItsMessageAndKeepsTheImageItMeantToWrite)
{
    struct Case {
        int32_t mode;  // card-save mode at the start
        int32_t after; // the sequence after the save
        int32_t message;
    };
    // Mode 2 is the closing-time save: the manager's prepared buffer, never a cleared image.
    const Case cases[] = {{1, GAMESEQ_INFORMATION, 67}, {1, GAMESEQ_GAMEOVER, 68}, {2, GAMESEQ_NOCONTGAMEOVER, 68}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CardReader reader;
        const std::string name = "card" + std::to_string(n);
        ASSERT_EQ(reader.Insert(name.c_str(), 0x500 + uint32_t(n++)), 6);
        gametest::ScopedGame game;
        const std::vector<uint8_t> own = Image("OWNIMAGE", 1);
        const std::vector<uint8_t> prepared = Image("PREPARED", 2);
        memcpy(&game->m_MyPlayerData.m_ICCardData, own.data(), own.size());
        uint8_t* buffer = IcCardMgr_GetWriteBuffer();
        memset(buffer, 0, ICCARD_WRITE_MAX + 4);
        memcpy(buffer, prepared.data(), prepared.size());
        Game_SetCardSaveMode(c.mode);
        const int32_t before = CConfigMgr::Get()->m_pBook->cardWrite[1];
        Game_SetNextSequenceAfterSave(GAMESEQ_CARDSAVE, c.after);
        int32_t message = -1;
        RunCardSave(game, reader, 99, &message);
        EXPECT_EQ(game->m_SaveRetry, 11);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(CConfigMgr::Get()->m_pBook->cardWrite[1], before + 1) << "one failed save counted";
        CardBackupData backup;
        ASSERT_EQ(CConfigMgr::GetCardBackup(&backup), 1);
        EXPECT_EQ(backup.cardId, uint32_t(game->m_CardId));
        const std::vector<uint8_t>& meant = c.mode == 2 ? prepared : own;
        EXPECT_TRUE(std::equal(meant.begin(), meant.end(), backup.image));
    }
}

} // namespace
