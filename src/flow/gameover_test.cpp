// gameover_test.cpp -- the game-over and closing-time sequences frame by frame: which game types
// get the continue offer, where the continue screen's answer leads, and the closing-time end
// that writes the empty card only when the card save is due
#include <gtest/gtest.h>

#include "displays/ingame/standins_testing.h"
#include "displays/widgets/modetv.h"
#include "displays/widgets/modetvtask.h"
#include "game/cgame.h"
#include "game/game.h"
#include "screens/gameover/stampcontinue.h"
#include "testing/screenkit.h"

namespace {

class GameOver : public testing::Test {
protected:
    void SetUp() override
    {
        m_script = std::make_unique<standintest::Script>();
        m_game = &env.UseGame(wztest::RunningGame());
        ModeTV_Create(env.Controller()); // as the game's start makes it
    }
    void TearDown() override
    {
        ModeTV_Delete();
        env.EndGame();
        m_script.reset();
    }
    CGame& G() { return *m_game; }
    void Enter(int32_t seq)
    {
        Game_SetNextSequence(seq);
        env.Step(2);
        ASSERT_EQ(G().m_Sequence, seq);
    }
    // The mode the TV was last asked for (shown on its next update), 0 none.
    static int32_t TvMode() { return ModeTV_Get()->RequestedMode(); }
    // The game under the kit's tree, its sequences running with the frames.
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    std::unique_ptr<standintest::Script> m_script;
    CGame* m_game = nullptr;
};

TEST_F(GameOver, TheContinueIsOfferedAfterAFourPlayerGameAFinalOrAnEventOnly)
{
    const struct {
        int32_t gameType, restricted;
        bool offer;
    } cases[] = {
        {GAMETYPE_FOUR, 0, true},    {GAMETYPE_REMATCH, 0, true}, {GAMETYPE_EVENT, 0, true},
        {GAMETYPE_LEAGUE, 0, false}, {GAMETYPE_SHOP2P, 0, false}, {GAMETYPE_FOUR, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.gameType << " restricted " << c.restricted);
        TearDown();
        SetUp();
        G().m_GameType = c.gameType;
        G().m_MyPlayerData.m_iNoLicenceFlag = c.restricted;
        Enter(GAMESEQ_GAMEOVER);
        if (c.offer) {
            EXPECT_EQ(G().m_SubStep, 0);
            EXPECT_EQ(G().m_SeqTimer, 3) << "the four-frame countdown, one frame gone";
            env.Step(3);
            EXPECT_EQ(G().m_SeqTimer, 0);
        } else {
            EXPECT_EQ(G().m_NextSequence, GAMESEQ_GAMEOVER2) << "on the first frame";
        }
    }
}

TEST_F(GameOver, TheContinueScreensAnswerLeadsToTheSelectOrTheGameOver)
{
    const struct {
        int32_t gameType, card, result;
        int32_t next, tvMode;
    } cases[] = {
        {GAMETYPE_FOUR, 0, 3, GAMESEQ_SELECT, 6},
        {GAMETYPE_FOUR, 1, 1, GAMESEQ_GAMEOVER2, 0},
        {GAMETYPE_EVENT, 1, 3, GAMESEQ_SELECT, 0},
        {GAMETYPE_EVENT, 0, 3, GAMESEQ_SELECT, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.gameType << " card " << c.card << " result " << c.result);
        TearDown();
        SetUp();
        CGame& g = G();
        g.m_GameType = c.gameType;
        g.m_ICCardUser = c.card;
        g.m_SubStep = 10; // the continue screen is up
        ASSERT_EQ(StampContinue_Create(&g, c.gameType == GAMETYPE_EVENT ? 1 : 0, 5000.0f), 1);
        g.FrameGameOver();
        EXPECT_EQ(g.m_SubStep, 10) << "no answer yet";
        StampContinue_Get()->m_iResult = c.result;
        g.FrameGameOver();
        EXPECT_EQ(StampContinue_Get(), nullptr) << "the screen killed";
        EXPECT_EQ(g.m_NextSequence, c.next);
        EXPECT_EQ(TvMode(), c.tvMode);
    }
}

TEST_F(GameOver, TheClosingTimeEndWritesTheEmptyCardOnlyWhenTheSaveIsDue)
{
    for (int32_t closeSave : {0, 1}) {
        SCOPED_TRACE(closeSave);
        TearDown();
        SetUp();
        Game_SetCardSaveMode(4);
        // As the closing-time monitor: the request, then the save flag.
        Game_SetNextSequence(GAMESEQ_CLOSEEND);
        G().m_CloseSave = closeSave;
        env.Step(2);
        ASSERT_EQ(G().m_Sequence, GAMESEQ_CLOSEEND);
        if (closeSave != 0) {
            EXPECT_EQ(G().m_NextSequence, GAMESEQ_CARDSAVE);
            EXPECT_EQ(G().m_AfterSaveSequence, GAMESEQ_NOCONTGAMEOVER);
            EXPECT_EQ(Game_GetCardSaveMode(), 2) << "the empty write";
        } else {
            EXPECT_EQ(G().m_NextSequence, GAMESEQ_NOCONTGAMEOVER);
            EXPECT_EQ(Game_GetCardSaveMode(), 4) << "the card untouched";
        }
    }
}

} // namespace
