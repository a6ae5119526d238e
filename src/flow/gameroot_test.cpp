// gameroot_test.cpp -- the game root: what it creates and tears down in which order, one game and
// one party session across re-entries, the lower floors' game entries only while it lives
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "app/links.h"
#include "displays/chara/chreffect.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrtrunk.h"
#include "displays/ingame/guidemgr.h"
#include "displays/ingame/standins_testing.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/widgets/answertable_testing.h"
#include "displays/widgets/itemmgr.h"
#include "flow/gameflow.h"
#include "flow/gameservices.h"
#include "game/cgame.h"
#include "game/partysession.h"
#include "game/partysession_task.h"
#include "gameparam/gameparam.h"
#include "netcmd/netport.h"
#include "player/quizplaydata.h"
#include "quizdata/quizmgr.h"
#include "screens/flow/skipbar.h"
#include "screens/items/bonuschance.h"
#include "screens/items/nameplatetask.h"
#include "screens/items/nicknamemgr.h"
#include "screens/notices/limitedspmatch.h"
#include "screens/titlematch/prorank.h"

namespace {

std::vector<std::string> g_calls;
void Note(const char* what)
{
    std::string s = what;
    // Where the game and the party session stand at the call.
    s += g_pGame != nullptr ? " game" : "";
    s += g_pPartySession != nullptr ? " session" : "";
    s += ScrDspMgr_Get() != nullptr ? " screen" : "";
    s += SkipBar_Get() != nullptr ? " skip" : "";
    s += GuideMgr_Get() != nullptr ? " guide" : "";
    g_calls.push_back(s);
}

class GameRoot : public testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        // The screens' stand-ins report what the root makes and ends; the quiz screen's manager
        // is the real one, present from its creation to its deletion.
        m_script.OnCall([](const StandInCall& c) {
            if (strcmp(c.fn, "TouchAct_ReloadTable") == 0) {
                Note(c.a != 0 ? "TouchAct_ReloadTable 1" : "TouchAct_ReloadTable");
            }
        });
    }
    standintest::Script m_script;
    PnTaskSystem m_system;
    PnTask* m_parent = new PnTask(&m_system);
};

TEST_F(GameRoot, CreatesAndTearsDownInOrder)
{
    BonusChance_CreateParam();
    BonusChance_GetParam()->m_pResultRing->write = 3;
    PnTask* root = GameRoot_CreateUnder(m_parent);
    EXPECT_EQ(BonusChance_GetParam()->m_pResultRing->write, 0) << "the lottery's ring emptied for the game";
    BonusChance_DeleteParam();
    ASSERT_NE(ItemMgr_Get(), nullptr) << "the item manager under the root";
    EXPECT_EQ(ItemMgr_Get()->GetParent(), root);
    // The quiz screen's manager comes after the character reset, before the skip bar; the skip
    // bar before the name plates, the guide after them.
    EXPECT_TRUE(g_calls.empty()) << "no stand-in is left for the root to make";
    ASSERT_NE(ChrTrunkMgr_Get(0), nullptr) << "the character trunk under the root";
    EXPECT_EQ(ChrTrunkMgr_Get(0)->GetParent(), root);
    EXPECT_EQ(ChrTrunkMgr_Get(1), nullptr) << "one display only";
    ASSERT_NE(LimitedSpMatch_Get(), nullptr) << "the limited special match under the root";
    EXPECT_EQ(LimitedSpMatch_Get()->GetParent(), root);
    EXPECT_EQ(NickNameMgr_Exists(), 1) << "the title manager, made right after CGame";
    ASSERT_NE(ChrMgr_Get(), nullptr) << "the character manager under the root";
    ASSERT_NE(ChrEffect_Get(), nullptr) << "the character effects under the root";
    EXPECT_EQ(ChrEffect_Get()->GetParent(), root);
    EXPECT_EQ(ChrMgr_Get()->GetParent(), root);
    ASSERT_NE(g_pGame, nullptr);
    EXPECT_EQ(g_pGame->GetParent(), root);
    EXPECT_EQ(root->GetFirstChild(), g_pGame) << "CGame is the root's first child";
    ASSERT_NE(ProRankingStatus_Get(), nullptr) << "the pro-ranking status under the root";
    EXPECT_EQ(ProRankingStatus_Get()->GetParent(), root);
    EXPECT_NE(NetCheckMgr_Get(), nullptr);
    ASSERT_NE(NamePlateTask_Get(), nullptr) << "the name-plate overlay";
    EXPECT_EQ(NamePlateTask_Get()->GetParent(), root);
    ASSERT_NE(TableDspMgr_Get(), nullptr) << "the answer tables' manager, after the items";
    EXPECT_EQ(TableDspMgr_Get()->GetParent(), root);

    g_calls.clear();
    delete root;
    // The session is gone before anything else; CGame goes last, with the root's children.
    // The quiz screen's manager goes after the limited special match's screen; CGame's own
    // destructor finds it gone.
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(ChrTrunkMgr_Get(0), nullptr) << "the trunk ended with the root";
    EXPECT_EQ(LimitedSpMatch_Get(), nullptr) << "the limited special match ended with the root";
    EXPECT_EQ(ItemMgr_Get(), nullptr) << "the item manager ended with the root";
    EXPECT_EQ(NickNameMgr_Exists(), 0) << "the title manager ended with the root";
    EXPECT_EQ(ChrEffect_Get(), nullptr);
    EXPECT_EQ(ChrMgr_Get(), nullptr) << "ended with the root";
    EXPECT_EQ(TableDspMgr_Get(), nullptr);
    EXPECT_EQ(NamePlateTask_Get(), nullptr);
    EXPECT_EQ(g_pGame, nullptr);
    EXPECT_EQ(SkipBar_Get(), nullptr);
    EXPECT_EQ(GuideMgr_Get(), nullptr);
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
