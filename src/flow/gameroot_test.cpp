// gameroot_test.cpp -- the game root: what it creates and tears down in which order, one game and
// one party session across re-entries, the lower floors' game entries only while it lives
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/links.h"
#include "flow/gameflow.h"
#include "flow/gameservices.h"
#include "game/cgame.h"
#include "game/gamelinks.h"
#include "game/internal/partysession_internal.h"
#include "game/param/gameparam.h"
#include "game/partysession.h"
#include "game/player/quizplaydata.h"
#include "netcmd/netport.h"
#include "quiz/data/quizmgr.h"

namespace {

std::vector<std::string> g_calls;
void Note(const char* what)
{
    std::string s = what;
    // Where the game and the party session stand at the call.
    s += g_pGame != nullptr ? " game" : "";
    s += g_pPartySession != nullptr ? " session" : "";
    g_calls.push_back(s);
}

#define NOTE_TASK(entry) l.entry = [](PnTask*) { Note(#entry); }
#define NOTE(entry) l.entry = [] { Note(#entry); }

class GameRoot : public testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        GameLinks& l = Game_Links();
        NOTE_TASK(NickNameMgr_Create);
        NOTE_TASK(LimitedSpMatch_Create);
        NOTE_TASK(ProRankingStatus_Create);
        NOTE(LimitedSpMatch_ResetPlay);
        NOTE(ChallengeEvent_SelectToday);
        NOTE(ProRankingStatus_Reset);
        NOTE(ChrMgr_ClearAll);
        NOTE_TASK(ScrDspMgr_Create);
        NOTE_TASK(SkipBar_Create);
        NOTE_TASK(NamePlateTask_Create);
        NOTE_TASK(GuideMgr_Create);
        l.ChrTrunkMgr_Create = [](PnTask*, int32_t) { Note("ChrTrunkMgr_Create"); };
        NOTE(CostumeData_Init);
        NOTE_TASK(ChrMgr_Create);
        NOTE_TASK(ChrEffect_Create);
        NOTE_TASK(ItemMgr_Create);
        NOTE_TASK(TableDspMgr_Create);
        l.TouchAct_ReloadTable = [](int32_t always) {
            Note(always ? "TouchAct_ReloadTable 1" : "TouchAct_ReloadTable");
        };
        NOTE(LotteryParam_Reset);
        NOTE(NickNameMgr_Delete);
        NOTE(LimitedSpMatch_Delete);
        NOTE(ScrDspMgr_Delete);
        NOTE(ChrEffect_Delete);
        NOTE(SkipBar_Delete);
        NOTE(NamePlateTask_Delete);
        NOTE(GuideMgr_Delete);
        NOTE(ChrTrunkMgr_Delete);
        NOTE(ItemMgr_Delete);
        NOTE(TableDspMgr_Delete);
    }
    void TearDown() override { Game_ResetLinks(); }
    PnTaskSystem m_system;
    PnTask* m_parent = new PnTask(&m_system);
};

TEST_F(GameRoot, CreatesAndTearsDownInOrder)
{
    PnTask* root = GameRoot_CreateUnder(m_parent);
    const std::vector<std::string> created = {"NickNameMgr_Create game session",
                                              "LimitedSpMatch_Create game session",
                                              "ProRankingStatus_Create game session",
                                              "LimitedSpMatch_ResetPlay game session",
                                              "ChallengeEvent_SelectToday game session",
                                              "ProRankingStatus_Reset game session",
                                              "ChrMgr_ClearAll game session",
                                              "ScrDspMgr_Create game session",
                                              "SkipBar_Create game session",
                                              "NamePlateTask_Create game session",
                                              "GuideMgr_Create game session",
                                              "ChrTrunkMgr_Create game session",
                                              "CostumeData_Init game session",
                                              "ChrMgr_Create game session",
                                              "ChrEffect_Create game session",
                                              "ItemMgr_Create game session",
                                              "TableDspMgr_Create game session",
                                              "TouchAct_ReloadTable game session",
                                              "LotteryParam_Reset game session"};
    EXPECT_EQ(g_calls, created);
    ASSERT_NE(g_pGame, nullptr);
    EXPECT_EQ(g_pGame->GetParent(), root);
    EXPECT_EQ(root->GetFirstChild(), g_pGame) << "CGame is the root's first child";
    EXPECT_NE(NetCheckMgr_Get(), nullptr);

    g_calls.clear();
    delete root;
    // The session is gone before anything else; CGame goes last, with the root's children.
    const std::vector<std::string> torn = {"NickNameMgr_Delete game", "LimitedSpMatch_Delete game",
                                           "ScrDspMgr_Delete game", "ChrMgr_ClearAll game", "ChrEffect_Delete game",
                                           "SkipBar_Delete game", "NamePlateTask_Delete game", "GuideMgr_Delete game",
                                           "ChrTrunkMgr_Delete game", "ItemMgr_Delete game", "TableDspMgr_Delete game",
                                           // CGame's own destructor, before it clears the singleton pointer
                                           "ScrDspMgr_Delete game"};
    EXPECT_EQ(g_calls, torn);
    EXPECT_EQ(g_pGame, nullptr);
    EXPECT_EQ(NetCheckMgr_Get(), nullptr);
}

TEST_F(GameRoot, ReenteringLeavesOneGameAndOneSessionAndTheEntriesOnlyWhileItLives)
{
    const auto neutral = [] {
        EXPECT_EQ(App_Links().Game_GetGameType(), 0);
        EXPECT_EQ(App_Links().Game_IsBattleSurvival(), 0);
        EXPECT_EQ(NetCmd_Game().sequence(), 0);
        EXPECT_EQ(QuizStat_Game().gameType(), 0);
        EXPECT_EQ(QuizMgr_Links().gameType(), 0);
        EXPECT_EQ(QuizMgr_Links().rivalSeat(), -1);
        EXPECT_EQ(GameParam_Links().gameType(), 0);
        EXPECT_EQ(GameParam_Links().gameLeague(), 0);
    };
    Game_FillAppLinks(App_Links()); // as the program's start-up wires them
    neutral();
    for (int pass = 0; pass < 2; ++pass) {
        PnTask* root = GameRoot_CreateUnder(m_parent);
        CGame* game = g_pGame;
        ASSERT_NE(game, nullptr);
        int games = 0;
        for (PnTask* t = root->GetFirstChild(); t != nullptr; t = t->GetNext()) {
            games += dynamic_cast<CGame*>(t) != nullptr;
        }
        EXPECT_EQ(games, 1);
        EXPECT_NE(g_pPartySession, nullptr);
        game->m_GameType = GAMETYPE_EVENT;
        game->m_GameLeague = 4;
        game->m_Sequence = GAMESEQ_SELECT;
        game->m_RivalSeat = 2;
        EXPECT_EQ(App_Links().Game_GetGameType(), GAMETYPE_EVENT);
        EXPECT_EQ(NetCmd_Game().sequence(), GAMESEQ_SELECT);
        EXPECT_EQ(QuizStat_Game().gameLeague(), 4);
        EXPECT_EQ(QuizMgr_Links().rivalSeat(), 2);
        EXPECT_EQ(GameParam_Links().gameLeague(), 4);
        NetCmd_Game().setCardSaveStep(1);
        EXPECT_EQ(game->m_CardSaveMode, 1);
        delete root;
        EXPECT_EQ(g_pPartySession, nullptr);
        neutral();
    }
    App_ResetLinks();
}

} // namespace
