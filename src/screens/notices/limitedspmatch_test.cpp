// limitedspmatch_test.cpp -- the limited special match: spmatch35.ini's settings, the open test's order,
// the prize the own player does not yet have, and the lottery between the lottery and the standard match
#include "screens/notices/limitedspmatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "displays/chara/costume_testing.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "screens/entry/entryservices.h"
#include "testing/screenkit.h"
#include "testing/testing.h"

namespace {

// The kit's clock: 2026-12-18 12:00 Japan time, game date 20261218, hour 12.
std::string File(const std::string& keys, int version = 100)
{
    // The caller's keys land in the same section after the common ones, so a test can add items,
    // MinLeague or OpenInfo but not change the period: 20261201 to 20261231 holds the kit's game
    // date.
    return "[LimitedSpecialMatch]\nFormatVersion=" + std::to_string(version) +
           "\nVol=7\nStartDate=20261201\nEndDate=20261231\nStartTime=10\nEndTime=22\n" + keys;
}

// Swaps the global game parameters for a private default set during one test. Settings reach the
// object through Load, and State reads the decision back, so a test must call Load before State.
class LimitedSpMatch : public ::testing::Test {
protected:
    LimitedSpMatch()
    {
        SysRoot_MakeDirs("/home/disk1/share/event/");
        // The old pointer is kept before the swap. The destructor puts it back before m_params is
        // freed, so the global does not point at freed parameters.
        m_saved = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        GameParam_SetDefaults(m_params.get());
        // No lottery row is drawn: the one candidate (threshold 0) has a chance no draw meets.
        for (auto& row : m_params->SpMatchParam_Tbl) {
            row[0] = row[1] = row[2] = 0;
        }
        // A row counts only when its threshold rises above the earlier ones. The other rows are 0
        // as well, so row 0 alone needs the chance that is never met.
        m_params->SpMatchParam_Tbl[0][1] = -1;
        g_pGameParam = m_params.get();
    }
    ~LimitedSpMatch() override
    {
        // The object goes first, and one step runs while the test's parameters are still
        // installed; only then is the old pointer restored.
        LimitedSpMatch_Delete();
        env.Step(1);
        g_pGameParam = m_saved;
    }
    // The file written, the object made (or reloaded) on it.
    CLimitedSpecialMatch& Load(const std::string& text)
    {
        // The text must be on disk before either branch, as creation and reload both read it. A
        // second Load keeps the same object, so references into its setting block stay valid and
        // show the new values.
        wztest::WriteFile(env.Root().Host(LimitedSpMatch_FilePath()), text);
        if (LimitedSpMatch_Get() == nullptr) {
            LimitedSpMatch_Create(env.Controller());
        } else {
            LimitedSpMatch_Reload();
        }
        return *LimitedSpMatch_Get();
    }
    CPlayerData& Player()
    {
        // The game has to be up before its own player's record can be asked for.
        env.UseGame();
        return *Game_GetMyPlayerData();
    }
    const SpecialMatchState& State() const
    {
        // The query hands out plain words, and the header's size assertion ties them to the
        // struct. Without the object the pointer is null, so this needs a Load first.
        return *reinterpret_cast<const SpecialMatchState*>(LimitedSpMatch_GetCurrent());
    }

    // Declared first, so it is built before the parameters and destroyed after them.
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    GameParam* m_saved = nullptr;
    std::unique_ptr<GameParam> m_params;
};

// An item line holds six targets, then kind and id for male and for female, then name and text for
// male and for female.
TEST_F(LimitedSpMatch, TheFileGivesTheSettingsTheHoursAndThePrizeList)
{
    // Targets 1, 2, 3, 4, 0 and a missing one; kinds 2 -> 3 (male) and 8 -> 5 (female), clamped 9 -> 5.
    CLimitedSpecialMatch& m = Load(File("MinLeague=2\nItemVersion=3\nCostumeVersion=4\n"
                                        "OpenInfo=x.......................\n"
                                        "Item1=1,2,3,4,0,,2,1005,8,2001,Cap,Line\\nTwo,Skirt,Fem\n"
                                        "Item3=1,1,1,1,1,1,6,7,6,7,Book,B,Book,B\n"));
    // A reference to the live block, not a copy: after the next Load it shows the new file's
    // values.
    const LimitedSpMatchSetting& s = m.m_Setting;
    EXPECT_EQ(s.itemCount, 1) << "Item2 missing ends the list";
    EXPECT_EQ(s.dateOpen, 1);
    EXPECT_EQ(s.Vol, 7);
    EXPECT_EQ(s.MinLeague, 2);
    EXPECT_EQ(s.ItemVersion, 3);
    EXPECT_EQ(s.CostumeVersion, 4);
    EXPECT_EQ(s.StartTime, 10);
    EXPECT_EQ(s.EndTime, 22);
    for (int h = 0; h < 24; ++h) {
        // The string starts at hour 7, not at midnight: the byte at position p stands for hour (p
        // + 7) % 24, and x opens it. The single x at position 0 therefore opens hour 7 only.
        EXPECT_EQ(s.hourOpen[h], h == 7 ? 1 : 0) << "hour " << h;
    }
    // The file's value is limited to 1-3 and then turned round as 4 - v: 1, 2, 3 give 3, 2, 1; 4
    // counts as 3 and gives 1; 0 and the missing field count as 1 and give 3.
    const int32_t targets[6] = {3, 2, 1, 1, 3, 3};
    for (int g = 0; g < 6; ++g) {
        EXPECT_EQ(s.targets[0][g], targets[g]) << "group " << g;
    }
    const LimitedSpMatchPrize& p = s.prizes[0];
    EXPECT_EQ(p.kind[0], 3);
    EXPECT_EQ(p.kind[1], 5);
    EXPECT_EQ(p.id[0], 1005);
    EXPECT_EQ(p.id[1], 2001);
    EXPECT_STREQ(p.name[0].GetText(), "Cap");
    EXPECT_STREQ(p.text[0].GetText(), "Line\nTwo");
    EXPECT_STREQ(p.name[1].GetText(), "Skirt");
    EXPECT_STREQ(p.text[1].GetText(), "Fem");
    // A prize copied out keeps its texts when the file is read again with others.
    const LimitedSpMatchPrize kept = p;
    Load(File("Item1=1,1,1,1,1,1,2,1005,8,2001,Hat,Other,Dress,Other\n"));
    EXPECT_STREQ(kept.name[0].GetText(), "Cap") << "the copy's own texts after the reload";
    EXPECT_STREQ(kept.text[1].GetText(), "Fem");
    EXPECT_STREQ(s.prizes[0].name[0].GetText(), "Hat");
    EXPECT_EQ(reinterpret_cast<const int32_t*>(&s), LimitedSpMatch_GetSetting());
    EXPECT_EQ(LimitedSpMatch_GetSetting()[1], 7) << "Vol is word 1";

    // A string shorter than 24 bytes is not read by position: its dots would close hours in a full
    // string, yet here every hour opens.
    Load(File("OpenInfo=.......................\nItem1=1,1,1,1,1,1,6,7,6,7\n"));
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(m.m_Setting.hourOpen[h], 1) << "23 bytes open every hour " << h;
    }
    EXPECT_STREQ(m.m_Setting.prizes[0].name[0].GetText(), "") << "a missing text is the empty one";

    Load(File("MinLeague=2\nItem1=1,1,1,1,1,1,6,7,6,7\n", 99));
    // The comparison covers the words of the text objects too, and the earlier load's values must
    // be gone, so a rejected file leaves nothing of the previous one.
    const std::vector<int32_t> words(LimitedSpMatch_GetSetting(), LimitedSpMatch_GetSetting() + 482);
    EXPECT_EQ(words, std::vector<int32_t>(482, 0)) << "another FormatVersion leaves every word zero";
}

TEST_F(LimitedSpMatch, TheFirstPrizeNotPossessedIsOfferedWhileOpen)
{
    CPlayerData& me = Player();
    // MinLeague is compared with the group, not the league itself: league 7 is group 3, so
    // MinLeague=3 opens the match and 4 closes it.
    me.m_ICCardData.m_PlayerStatus.League = 7; // group 3
    // Item 5 possessed; a kind 10 (field 3) never offered; costume part 1003 not possessed.
    const std::string items = "Item1=1,1,1,1,1,1,6,5,6,5,Book,B\nItem2=1,1,1,1,1,1,3,9,3,9,Never,N\n"
                              "Item3=1,1,2,2,2,2,0,1003,0,1003,Cap,C\n";
    // Possession of items is one bit per id; bit 5 makes Item1 (field kind 6, an item) owned, so
    // the search moves on. Both sexes carry the same kind and id in these lines, so the
    // character's sex does not matter.
    me.m_ICCardData.m_PlayerStatus.ItemStatus[0] = 1 << 5;
    Load(File("MinLeague=3\n" + items));
    LimitedSpMatchPrize p = {};
    ASSERT_EQ(LimitedSpMatch_GetPrize(&p, 1), 1);
    EXPECT_EQ(p.id[0], 1003);
    ItemPrize item;
    ASSERT_EQ(LimitedSpMatch_GetPrize(0, &item), 1) << "the item-get screen's form";
    EXPECT_EQ(item.kind, 0);
    EXPECT_EQ(item.id, 1003);
    EXPECT_STREQ(item.name, "Cap");
    EXPECT_STREQ(item.comment, "C");

    env.UseDevices(); // the operator's book
    ASSERT_NE(CConfigMgr::Get(), nullptr);
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    // Cleared first so that the counts below come from this one decision. The decision's kind k is
    // counted in slot 7 + k: 8 lottery, 9 standard, 10 limited.
    std::fill(std::begin(book->specialMatch), std::end(book->specialMatch), 0);
    LimitedSpMatch_Decide();
    EXPECT_EQ(LimitedSpMatch_Get()->m_iDecided, 1);
    EXPECT_EQ(book->specialMatch[10], 1) << "the limited match's prize offered, counted in the book";
    EXPECT_EQ(book->specialMatch[8] + book->specialMatch[9], 0);
    EXPECT_EQ(State().kind, 3);
    EXPECT_EQ(State().target, 2) << "item 3's target for group 3";
    EXPECT_EQ(State().reward, 0);
    EXPECT_EQ(State().prize.id[0], 1003);
    EXPECT_EQ(LimitedSpMatch_IsEnabled(), 1);

    // Each condition in turn closes it: the league, the hour, the date, the costume table, the owned part.
    struct Case {
        const char* name;
        std::string file;
        int32_t possessAll;
    };
    // The hour case has its dot at position 5, which is hour 12, the kit's hour. The end date case
    // stops at 20261217, one day before the game date. The case that adds part 1003 must stay
    // last: the part is not taken away again and would close the match for any case after it.
    const std::vector<Case> closed = {
        {"below MinLeague", File("MinLeague=4\n" + items), 0},
        {"the hour closed", File("OpenInfo=xxxxx.xxxxxxxxxxxxxxxxxx\n" + items), 0},
        {"after the end date",
         "[LimitedSpecialMatch]\nFormatVersion=100\nStartDate=20261101\nEndDate=20261217\n" + items, 0},
        {"a newer costume table asked", File("CostumeVersion=999999\n" + items), 0},
        {"every prize possessed", File("MinLeague=3\n" + items), 1},
    };
    for (const Case& c : closed) {
        SCOPED_TRACE(c.name);
        if (c.possessAll != 0) {
            me.AddPossessedPart(1003);
        }
        Load(c.file);
        EXPECT_EQ(LimitedSpMatch_IsOpen(1), 0);
        LimitedSpMatch_Decide();
        EXPECT_NE(State().kind, 3) << "the decision takes the lottery";
        // Without a limited prize both ids are -1, not 0.
        EXPECT_EQ(State().prize.id[0], -1);
        EXPECT_EQ(State().prize.id[1], -1);
    }
}

// The lottery on a catalogue of four male costumes: the collection rate is owned x 1000 / 4.
class SpMatchLottery : public LimitedSpMatch {
protected:
    // Runs after the base constructor, so the rows set here replace its row that never wins. The
    // costume files are delivered before they are created.
    SpMatchLottery()
    {
        m_files.Delivered(costumetest::Const(1) + costumetest::Part("Costume-0000", 1000, 0, 0, 0, 0) +
                          costumetest::Part("Costume-0001", 1001, 0, 1, 0, 0) +
                          costumetest::Part("Costume-0002", 1002, 0, 2, 0, 0) +
                          costumetest::Part("Costume-0003", 1003, 0, 3, 0, 0) + costumetest::Guard());
        m_files.Create();
        me = &Player();
        me->m_ICCardData.m_PlayerStatus.League = 4; // group 2
        // Row 0 holds the lottery's rewards and row 1 the standard match's, by group: group 2
        // gives 502 and 102.
        for (int g = 0; g < 6; ++g) {
            m_params->SpMatchPrize_Tbl[0][g] = 500 + g;
            m_params->SpMatchPrize_Tbl[1][g] = 100 + g;
        }
        // Thresholds 300, 200, 600: the candidates are 300 and 600.
        const int32_t rows[3][3] = {{300, 1000, 1}, {200, 1000, 3}, {600, 1000, 2}};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                m_params->SpMatchParam_Tbl[r][c] = rows[r][c];
            }
        }
        // No item lines, so the limited match has no prize to offer and each decision goes on to
        // the lottery.
        Load(File(""));
    }
    // The player owns exactly the first n costumes.
    void Own(int n)
    {
        // Resetting the counts drops what an earlier case added, so the cases may go from more
        // costumes to fewer.
        me->m_TitleLists.ItemPossessNum = me->m_TitleLists.GameItemNum = 0;
        for (int i = 0; i < n; ++i) {
            me->AddPossessedPart(1000 + i);
        }
    }
    costumetest::Files m_files;
    CPlayerData* me = nullptr;
};

TEST_F(SpMatchLottery, TheCollectionRatePicksTheRowOfRisingThresholds)
{
    // The rates below rest on this divisor: one costume of four is 250, three are 750.
    ASSERT_EQ(ChrCosMgr_CountObtainable(), 4);
    struct Case {
        int owned; // of 4
        int32_t kind, target, reward;
    };
    // 0 -> 300 (level 1), 1 (250) -> 300, 2 (500) -> 600 (level 2; the row of 200 is no candidate),
    // 3 (750) -> none: the standard match.
    const Case cases[] = {{0, 1, 3, 502}, {1, 1, 3, 502}, {2, 1, 2, 502}, {3, 2, 1, 102}};
    env.UseDevices(); // the operator's book: the lottery's match is special match 8, the standard 9
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        std::fill(std::begin(book->specialMatch), std::end(book->specialMatch), 0);
        Own(c.owned);
        LimitedSpMatch_Decide();
        EXPECT_EQ(State().kind, c.kind);
        EXPECT_EQ(State().target, c.target);
        EXPECT_EQ(State().reward, c.reward);
        EXPECT_EQ(book->specialMatch[8], c.kind == 1 ? 1 : 0);
        EXPECT_EQ(book->specialMatch[9], c.kind == 2 ? 1 : 0);
        EXPECT_EQ(book->specialMatch[10], 0);
    }
    // A chance the draw never meets gives the standard match too.
    m_params->SpMatchParam_Tbl[0][1] = -1;
    LimitedSpMatch_Decide();
    EXPECT_EQ(State().kind, 2);
    // A level code outside 1-3 decides nothing.
    m_params->SpMatchParam_Tbl[0][1] = 1000;
    m_params->SpMatchParam_Tbl[0][2] = 4;
    Own(0);
    LimitedSpMatch_Decide();
    EXPECT_EQ(State().kind, 0);
    EXPECT_EQ(LimitedSpMatch_Get()->m_iDecided, 0);
}

TEST_F(SpMatchLottery, SpMatchStatMovesTheTargetOnlyWithTheLotteryEnabled)
{
    struct Case {
        int32_t enable, stat, owned;
        int32_t target;
    };
    // With the lottery enabled the target is the base plus the stat, held within 1-3: 1 + 2 = 3, 3
    // - 2 = 1, 3 + 2 is cut to 3 and 1 - 1 is raised to 1. Owning three costumes gives the
    // standard base 1, owning none the base 3.
    const Case cases[] = {
        {1, 2, 3, 3},  // standard (1) raised two steps
        {1, -2, 0, 1}, // level code 1 (3) lowered two steps
        {0, 2, 3, 1},  // not enabled: kept
        {0, -2, 0, 3}, //
        {1, 2, 0, 3},  // never above 3
        {1, -1, 3, 1}, // never below 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enable << " " << c.stat << " " << c.owned);
        m_params->SpMatchEnable_Tbl[0] = c.enable;
        me->m_ICCardData.m_PlayerStatus.SpMatchStat = int8_t(c.stat);
        Own(c.owned);
        // Each change of the enable table is followed by a decision, which is what takes the value
        // over into m_iLotteryEnabled.
        LimitedSpMatch_Decide();
        EXPECT_EQ(State().target, c.target);
        EXPECT_EQ(LimitedSpMatch_Get()->m_iLotteryEnabled, c.enable);
    }
    // The result feedback stops at 2 and -2, and only with the lottery enabled.
    m_params->SpMatchEnable_Tbl[0] = 1;
    me->m_ICCardData.m_PlayerStatus.SpMatchStat = 0;
    LimitedSpMatch_Decide();
    for (int i = 0; i < 4; ++i) {
        LimitedSpMatch_SetResult(1);
    }
    EXPECT_EQ(me->m_ICCardData.m_PlayerStatus.SpMatchStat, 2);
    // At one step each, four failures lead from 2 to -2, and the fifth must leave it there.
    for (int i = 0; i < 5; ++i) {
        LimitedSpMatch_SetResult(0);
    }
    EXPECT_EQ(me->m_ICCardData.m_PlayerStatus.SpMatchStat, -2);
    m_params->SpMatchEnable_Tbl[0] = 0;
    LimitedSpMatch_Decide();
    // Starting from -2, a success would show as a rise if the feedback were on. The last result is
    // recorded all the same.
    LimitedSpMatch_SetResult(1);
    EXPECT_EQ(me->m_ICCardData.m_PlayerStatus.SpMatchStat, -2);
    EXPECT_EQ(LimitedSpMatch_Get()->m_iLastResult, 1);
}

} // namespace
