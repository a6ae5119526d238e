// nicknameget_test.cpp -- the title get screen frame by frame on its development bank: the VIP
// intervals, an empty list, the waits of the outer states and of the step table, the VIP card of
// a result and of a card-in get, and the titles to the next card
#include "screens/items/nicknameget.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "displays/chara/chrtrunk.h"
#include "displays/ingame/standins.h"
#include "game/game.h"
#include "game/titles/titles_testing.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/items/internal/nicknamemgr_local.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

std::map<std::pair<std::string, int32_t>, int32_t>& Answers()
{
    // Lives until the program ends, so entries would leak from one test into the next without the
    // fixture's clear.
    static std::map<std::pair<std::string, int32_t>, int32_t> answers;
    return answers;
}

class TitleGet : public ::testing::Test {
protected:
    TitleGet() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        // One unit of time per update. The exact frame counts expected below, such as 6 updates
        // for a wait of 5, rest on this.
        wztest::SetFrameDelta(1.0f);
        wzbank::Drive drive;
        wzdev::AddWidgetBanks(&drive);
        wzdev::AddNamePlateBanks(&drive);
        wzdev::AddCharaTrunkScenes(&drive);
        // The drive is handed over only after the widget, name plate and character banks have been
        // added to it.
        env.UseBanks(drive);
        env.UseAnimation();
        wztest::QuizScreen::LoadBank("common");
        SkipBar_Create(env.Controller());
        // The global is kept here because the parameters installed below belong to this fixture
        // and die with it.
        m_saved = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        // Defaults go in first, since filling them afterwards would overwrite the table rows set
        // below.
        GameParam_SetDefaults(m_params.get());
        // Rows (0, 10), (50, 20), (100, 50); 3 days a card.
        m_params->VipCardParam1_Tbl[0][1] = 10;
        m_params->VipCardParam1_Tbl[1][0] = 50;
        m_params->VipCardParam1_Tbl[1][1] = 20;
        m_params->VipCardParam1_Tbl[2][0] = 100;
        m_params->VipCardParam1_Tbl[2][1] = 50;
        m_params->VipCardParam2_Tbl[0] = 3;
        m_params->VipCardParam2_Tbl[1] = 15;
        g_pGameParam = m_params.get();
        // Drops answers left by an earlier test before the hook can hand them out.
        Answers().clear();
        // A call without an entry returns false and leaves value untouched; only a matching name
        // and first argument gives an answer.
        StandIn_SetAnswers([](const StandInCall& call, int32_t* value) {
            const auto it = Answers().find({call.fn, call.a});
            if (it == Answers().end()) {
                return false;
            }
            *value = it->second;
            return true;
        });
        env.UseGame();
    }
    ~TitleGet() override
    {
        // The screen and the characters are deleted and one more frame is run while the hook, the
        // skip bar and this fixture's parameters are still in place.
        NickNameGet_Delete();
        ChrTrunkMgr_Delete();
        env.Step();
        StandIn_SetAnswers(nullptr);
        SkipBar_Delete();
        // Must happen in the destructor body: m_params is freed right after it, and the global
        // would otherwise point at freed memory.
        g_pGameParam = m_saved;
    }
    CPlayerData& Own() { return *Game_GetMyPlayerData(); }
    PlayData& Play() { return Own().m_ICCardData.m_PlayData; }
    // The titles the play granted so far, each defined in the title files.
    void ResultTitles(std::vector<int32_t> ids)
    {
        // Ids from 2000 to 9499 go to the etc2 file and all others to the main one, so 4011 lands
        // in etc2 and 11 in main. Both files start with their constant block even when no title
        // follows.
        std::string main = titletest::Const(1), etc2 = titletest::Const(1);
        for (int32_t id : ids) {
            (id >= 2000 && id < 9500 ? etc2 : main) += titletest::Title(id, "name=T" + std::to_string(id) + "\n");
        }
        m_files.Write(titletest::kMain, main);
        m_files.Write(titletest::kEtc2Shipped, etc2);
        m_files.Create();
        // Fills the manager's list of gained titles directly, in the given order from index 0.
        // This has to precede the creation of a result screen, whose title list is checked
        // straight after creation.
        for (size_t i = 0; i < ids.size(); ++i) {
            NickNameMgr_Get()->m_aGot[i] = uint16_t(ids[i]);
        }
    }
    void LoadBanks()
    {
        wztest::QuizScreen::LoadBank("v2_nicknameget");
        wztest::QuizScreen::LoadBank("titleplate_c");
    }
    // The step of each update until the screen is in outer state 0 again after its first entry.
    std::vector<int32_t> StepsOfFirstEntry(CV2NickNameGet* g)
    {
        // An update counts only if the screen is still in its show phase afterwards, so the one
        // that closes the entry and raises the index adds nothing. The 3000 updates are a guard: a
        // stuck screen ends the loop and fails the caller's comparison.
        std::vector<int32_t> steps;
        for (int i = 0; i < 3000 && !(g->m_iIndex == 1); ++i) {
            env.Step();
            if (g->m_Phase.Phase() == 1) {
                steps.push_back(g->m_Step.Phase());
            }
        }
        return steps;
    }
    // How many updates each step lasted, in order.
    static std::vector<std::pair<int32_t, int32_t>> Runs(const std::vector<int32_t>& steps)
    {
        // Run-length coding: 0, 0, 1 becomes (0, 2), (1, 1). A step that comes back later opens a
        // new run instead of adding to its old one.
        std::vector<std::pair<int32_t, int32_t>> runs;
        for (int32_t s : steps) {
            if (runs.empty() || runs.back().first != s) {
                runs.push_back({s, 0});
            }
            runs.back().second++;
        }
        return runs;
    }
    // Declared first and therefore destroyed last, after the title files and the parameters.
    wztest::ScreenEnv env;
    titletest::Files m_files;
    GameParam* m_saved = nullptr;
    // Owns the object that g_pGameParam points to while a test runs.
    std::unique_ptr<GameParam> m_params;
};

TEST_F(TitleGet, VipIntervalsFollowTheRowsAndAnIntervalOfZeroIsNoCard)
{
    // The count itself must be a multiple of its row's interval, not its distance from the row's
    // start: 60 is due because 60 % 20 is 0, though it lies only 10 past 50.
    for (int32_t c : {10, 40, 60, 80, 150}) {
        EXPECT_EQ(VipCard_IsDue(c), 1) << c;
    }
    // 50 already uses the interval 20 and leaves 10, and 120 leaves 20 of 50. Zero is a case of
    // its own: it divides evenly by 10 but earns no card.
    for (int32_t c : {0, 50, 55, 99, 120}) {
        EXPECT_EQ(VipCard_IsDue(c), 0) << c;
    }
    // A row applies from its own start on: 49 still has the first row's interval, 50 the second's.
    EXPECT_EQ(VipCard_Interval(49), 10);
    EXPECT_EQ(VipCard_Interval(50), 20);
    EXPECT_EQ(VipCard_Interval(100), 50);
    m_params->VipCardParam1_Tbl[0][1] = 0; // the parameter object's built-in default
    wztest::StderrCapture log;
    EXPECT_EQ(VipCard_Interval(7), 0);
    EXPECT_EQ(VipCard_IsDue(10), 0) << "no card, no division by zero";
}

TEST_F(TitleGet, AnEmptyListFinishesAtOnceAndLoadsNothing)
{
    NickNameGet_CreateResult(env.Controller());
    ASSERT_NE(NickNameGet_Get(), nullptr);
    EXPECT_EQ(NickNameGet_HasTitle(), 0);
    // Already ended before any update or start, so a caller that polls for the end does not hang
    // on an empty list.
    EXPECT_EQ(NickNameGet_IsEnd(), 1);
    env.Step(5);
    EXPECT_EQ(DataBankMgr_IsLoaded("v2_nicknameget"), 0) << "never requested";
    NickNameGet_Delete();
    // With no screen the end reads as reached and the title query as none, so callers may ask
    // without checking that one exists.
    EXPECT_EQ(NickNameGet_IsEnd(), 1) << "without a screen";
    EXPECT_EQ(NickNameGet_HasTitle(), 0);
}

TEST_F(TitleGet, AResultWaitsForItsStartThenShowsEachTitleByTheStepTable)
{
    ResultTitles({4011, 4021});
    // Created before the screen so that its phases and steps are recorded from the beginning.
    wztest::PhaseRecorder phases;
    NickNameGet_CreateResult(env.Controller());
    CV2NickNameGet* g = NickNameGet_Get();
    NickNameGet_CreateResult(env.Controller());
    EXPECT_EQ(NickNameGet_Get(), g) << "one at a time";
    EXPECT_EQ(NickNameGet_HasTitle(), 1);
    EXPECT_EQ(g->m_TitleList[0], 4011);
    EXPECT_EQ(g->m_TitleList[1], 4021);
    EXPECT_EQ(g->m_TitleList[2], 0);
    env.Step(60);
    EXPECT_EQ(g->m_iLayoutReady, 0) << "a result waits for its start";
    NickNameGet_Start();
    // Update numbers at which the layout became ready and the show phase was first seen. Their
    // difference leaves out the loading time, which is not part of the wait.
    int built = -1, first = -1;
    for (int i = 0; i < 200 && first < 0; ++i) {
        env.Step();
        if (built < 0 && g->m_iLayoutReady) {
            built = i;
        }
        if (first < 0 && g->m_Phase.Phase() == 1) {
            first = i;
        }
    }
    ASSERT_GE(built, 0);
    EXPECT_EQ(first - built, 32) << "the first entry on the 32nd update after the layout (wait 30)";
    EXPECT_EQ(g->m_iNicknameID, 4011);
    // The loop above stopped on an update that was already in step 0. Without this entry the first
    // run would come out as 5 instead of 6.
    std::vector<int32_t> steps = {0};
    const std::vector<int32_t> more = StepsOfFirstEntry(g);
    steps.insert(steps.end(), more.begin(), more.end());
    // A step ends when its wait is exceeded, so a wait of 25 lasts 26 updates and a wait of 0
    // lasts one. Steps 8 to 11 are absent because they belong to the VIP card.
    const std::vector<std::pair<int32_t, int32_t>> want = {{0, 6}, {1, 26},  {2, 36}, {3, 1},  {4, 61},
                                                           {5, 1}, {6, 601}, {7, 11}, {12, 11}};
    EXPECT_EQ(Runs(steps), want) << "waits 5/25/35/0/60/0/600/10 and 10, no card due";
    const wztest::PhaseCourse traced = {{"show: open", 6},           {"show: digits", 26},      {"show: count up", 36},
                                        {"show: reveal", 1},         {"show: close bar", 61},   {"show: comment", 1},
                                        {"show: comment hold", 601}, {"show: comment end", 11}, {"show: close", 11}};
    EXPECT_EQ(wztest::StepTrace(phases, "CV2NickNameGet"), traced);
    EXPECT_STREQ(g->m_szMessage, "") << "cleared in step 7";
    int second = 0;
    while (g->m_Phase.Phase() != 1 && second < 200) {
        env.Step();
        ++second;
    }
    EXPECT_EQ(second, 51) << "the next entry on the 51st update (wait 50)";
    EXPECT_EQ(g->m_iNicknameID, 4021);
    for (int i = 0; i < 3000 && NickNameGet_IsEnd() == 0; ++i) {
        env.Step();
    }
    EXPECT_EQ(NickNameGet_IsEnd(), 1);
    EXPECT_EQ(g->m_Phase.Phase(), 3);
    // The waits before the entries and the end by the entry: more than 30 before the first (entered as
    // the layout is built: its step first sees 0 in the next update), more than 50 after it; the third,
    // empty, entry's wait leads to the ending's.
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CV2NickNameGet");
    ASSERT_EQ(course.size(), 6u) << testing::PrintToString(course);
    EXPECT_EQ(course[0], (std::pair<std::string, int32_t>{"next", 30 + 2}));
    EXPECT_EQ(course[1].first, "show");
    EXPECT_EQ(course[2], (std::pair<std::string, int32_t>{"next", 50 + 1}));
    EXPECT_EQ(course[3].first, "show");
    EXPECT_EQ(course[4], (std::pair<std::string, int32_t>{"next", 50 + 1}));
    EXPECT_EQ(course[5], (std::pair<std::string, int32_t>{"ending", 50 + 1}));
}

TEST_F(TitleGet, AResultGrantsItsCardsAtCreationAndShowsThemOnce)
{
    // End count 25, six new titles, VipGetHis 10: the count starts at 19, the card of 20 is granted.
    ResultTitles({11, 21, 31, 41, 51, 61});
    // Cards up to the count of 10 are marked as received, which leaves the one at 20 open.
    Play().VipGetHis = 10;
    const uint16_t limitBefore = Play().VipLimit;
    // Built directly because the create function takes no end count. 25 less the six new titles
    // gives the starting 19, and 20 is the only multiple of 10 on the way to 25.
    CV2NickNameGet* g = new CV2NickNameGet(env.Controller(), NICKNAMEGET_RESULT, 25);
    EXPECT_EQ(g->m_iTitleCount, 19);
    EXPECT_EQ(g->m_iTitleCountEnd, 25);
    EXPECT_EQ(Play().VipGetHis, 20) << "granted at creation";
    EXPECT_NE(Play().VipLimit, limitBefore);
    EXPECT_GT(g->m_VipRestDays[0], 0);
    EXPECT_EQ(g->m_VipRestDays[1], 0) << "one card";
    NickNameGet_Start();
    // Takes one sample per title, on the update in which step 0 gives way to step 1. By then the
    // flag for that title is set.
    std::vector<int32_t> due;
    for (int i = 0; i < 20000 && NickNameGet_IsEnd() == 0; ++i) {
        const int32_t before = g->m_Step.Phase();
        env.Step();
        if (g->m_Phase.Phase() == 1 && before == 0 && g->m_Step.Phase() == 1) {
            due.push_back(g->m_iVipCardDue);
        }
    }
    EXPECT_EQ(due, (std::vector<int32_t>{1, 0, 0, 0, 0, 0})) << "the card at the first title only";
    EXPECT_EQ(g->m_iTitleCount, 25);
    EXPECT_EQ(Play().VipGetHis, 20) << "nothing granted by the gets";
}

TEST_F(TitleGet, ACardInGetGrantsOnlyACardNotYetReceivedAndCountsTheTitlesToTheNext)
{
    LoadBanks();
    const struct {
        int32_t count, getHis;
        int32_t due, wantGetHis;
    } cases[] = {{29, 30, 0, 30}, {29, 20, 1, 30}, {28, 20, 0, 20}};
    // The get raises the count first and then checks it: 29 becomes 30, a multiple of 10, which
    // grants a card if VipGetHis is 20 but not if it is already 30. 28 becomes 29 and is not due.
    for (const auto& c : cases) {
        Play().VipGetHis = uint16_t(c.getHis);
        CV2NickNameGet* g = new CV2NickNameGet(env.Controller(), NICKNAMEGET_CARDIN, 40);
        // Puts one title in by hand. The end flag is cleared and the count overwritten after
        // construction, so that the show runs from the values of this case.
        g->m_GetList[0] = {4011, 0};
        g->m_iEnd = 0;
        g->m_iTitleCount = c.count;
        for (int i = 0; i < 200 && g->m_Step.Phase() < 1; ++i) {
            env.Step();
        }
        EXPECT_EQ(g->m_iTitleCount, c.count + 1);
        EXPECT_EQ(g->m_iVipCardDue, c.due) << c.count << " " << c.getHis;
        EXPECT_EQ(Play().VipGetHis, c.wantGetHis);
        NickNameGet_Delete();
        env.Step();
    }
    CV2NickNameGet* g = new CV2NickNameGet(env.Controller(), NICKNAMEGET_CARDIN, 40);
    const struct {
        int32_t count, getHis, want;
    } next[] = {{7, 0, 3}, {10, 20, 20}, {10, 10, 10}, {45, 0, 5}, {50, 0, 10}, {60, 0, 20}};
    // From 7 the next card is at 10, so 3 are missing. At 10 with 20 already received, that card
    // is skipped and 30 is the target, 20 away. From 50 the interval of 20 leads to 60.
    for (const auto& n : next) {
        g->m_iTitleCount = n.count;
        Play().VipGetHis = uint16_t(n.getHis);
        EXPECT_EQ(g->GetTitlesToNextCard(), n.want) << n.count << " " << n.getHis;
    }
}

TEST_F(TitleGet, AVipCardOfModeTwoWaitsForItsStartAndShowsNoCount)
{
    // The first number selects the mode: 20000 gives mode 2 with the second number as added days,
    // while 37 further down leaves mode 0 and becomes the title count.
    NickNameGet_CreateVipCard(env.Controller(), 20000, 3);
    CV2NickNameGet* g = NickNameGet_Get();
    EXPECT_EQ(g->m_iVipMode, 2);
    EXPECT_EQ(g->m_iVipDaysAdded, 3);
    EXPECT_EQ(NickNameGet_HasTitle(), 1);
    env.Step(40);
    EXPECT_EQ(g->m_iLayoutReady, 0);
    NickNameGet_Start();
    // Stops at step 9 and not 8, because step 8 has a wait of 0 and the card is set up once it is
    // done.
    for (int i = 0; i < 100 && g->m_Step.Phase() != 9; ++i) {
        env.Step();
    }
    EXPECT_EQ(g->m_Phase.Phase(), 1);
    EXPECT_EQ(g->m_Step.Phase(), 9) << "the card at once (step 8 done)";
    EXPECT_EQ(g->m_Parts[NNG_VIPCARD].IsVisible(), 1);
    EXPECT_EQ(g->m_Parts[NNG_COUNTUP].IsVisible(), 0) << "no count-up part";
    // The old screen has to go first, since a create call while one exists keeps the existing one.
    NickNameGet_Delete();
    env.Step();
    NickNameGet_CreateVipCard(env.Controller(), 37, 0);
    EXPECT_EQ(NickNameGet_Get()->m_iVipMode, 0);
    EXPECT_EQ(NickNameGet_Get()->m_iTitleCount, 37);
}

// The VIP card's steps with their waits of the step table (a wait n is exceeded: n + 1 frames;
// wait 0 the frame after), traced as the show's steps.
TEST_F(TitleGet, TheVipCardsStepsHoldTheirWaits)
{
    const auto over = [](int32_t n) { return n + 1; };
    wztest::PhaseRecorder phases;
    NickNameGet_CreateVipCard(env.Controller(), 20000, 3);
    CV2NickNameGet* g = NickNameGet_Get();
    NickNameGet_Start();
    // The index rises when the entry closes. The five steps add up to 1 + 121 + 301 + 11 + 11 =
    // 445 updates, well inside the limit.
    for (int i = 0; i < 1000 && g->m_iIndex == 0; ++i) {
        env.Step();
    }
    ASSERT_EQ(g->m_iIndex, 1) << "the card's entry closed";
    // The course begins at the card itself; the opening, count-up and comment steps do not occur
    // in this mode.
    const wztest::PhaseCourse want = {{"show: vip card", over(0)},
                                      {"show: vip card bar", over(120)},
                                      {"show: vip card hold", over(300)},
                                      {"show: vip card out", over(10)},
                                      {"show: close", over(10)}};
    EXPECT_EQ(wztest::StepTrace(phases, "CV2NickNameGet"), want);
    EXPECT_EQ(g->m_Parts[NNG_VIPCARD].GetClip(), 1) << "played out";
    NickNameGet_Delete();
    env.Step();
}

// A card-in get on screen: after the plates open, the message on the title part, the title's plate
// with its name once revealed, the parts drawn on the screen's layer.
TEST_F(TitleGet, ACardInGetShowsItsMessageAndTheTitlesPlate)
{
    m_files.Write(titletest::kMain,
                  titletest::Const(1) + titletest::Title(401, "name=FIRSTWIN\nval0=1\nnextstrid=3\n"));
    m_files.Create();
    Play().ResultNum[3] = 1;
    // The character has to be ready before the get starts, since its reaction to the reveal is
    // checked below.
    ChrTrunkMgr_Create(env.Controller(), 0);
    env.Step();
    ASSERT_EQ(ChrTrunkMgr_IsReady(1), 1);
    NickNameGet_CreateCardIn(env.Controller());
    CV2NickNameGet* g = NickNameGet_Get();
    // The list is filled at creation, before any update. No start call follows, because a card-in
    // get runs by itself.
    ASSERT_EQ(g->m_GetList[0].get, 401);
    for (int i = 0; i < 400 && g->m_Step.Phase() < 5; ++i) {
        env.Step();
    }
    ASSERT_EQ(g->m_Step.Phase(), 5);
    EXPECT_EQ(ChrTrunkMgr_Get(0)->m_iMomentum, 104) << "the avatar cheers the reveal";
    // Forgets what earlier frames drew, so the checks below see only the two frames that follow.
    env.Sprites().Clear();
    env.Texts().Clear();
    env.Step(2);
    bool message = false;
    for (const FontPrintCall& c : env.Texts().Prints()) {
        // One print with exactly these bytes and more than half opacity is enough; a message still
        // fading in would not count.
        message = message || (c.text == "\x90\x56\x82\xb5\x82\xa2\x83\x5e\x83\x43\x83\x67\x83\x8b\x82\xf0\x8a\x6c\x93"
                                        "\xbe\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42" &&
                              c.a > 0.5f);
    }
    EXPECT_TRUE(message) << "the message, opaque";
    int32_t parts = 0;
    for (const SpriteDrawCall& c : env.Sprites().Calls()) {
        // Counts the draws on layer 61 over both recorded frames together.
        parts += c.layer == 61 ? 1 : 0;
    }
    EXPECT_GE(parts, 5) << "the plates, the title part, the name part and the shine";
}

} // namespace
