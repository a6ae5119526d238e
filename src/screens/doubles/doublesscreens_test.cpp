// doublesscreens_test.cpp -- the doubles screens frame by frame on the development banks: the pair
// matching's time limit, count-down, COM button, silent answers, retry and the names it prints; the
// pair profile's hold-off, the
// partner's changes, the decision and the registration into both records; the genre icons; the
// pair information and first-information pages with their skips and a slow bank; the pair list's
// numbers and balloon; the answers without a screen
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "displays/chara/costume.h"
#include "displays/chara/costume_testing.h"
#include "displays/widgets/answertable.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/partysession.h"
#include "game/partysession_testing.h"
#include "gameparam/gameparam.h"
#include "graphics/hyprim.h"
#include "player/playerdata.h"
#include "screens/card/cardmode.h"
#include "screens/doubles/doubles.h"
#include "screens/doubles/doublespages.h"
#include "screens/doubles/internal/doubles_testing.h"
#include "screens/doubles/internal/matching_internal.h"
#include "screens/doubles/matching.h"
#include "screens/flow/flowscreens.h"
#include "screens/items/bonuschance_testing.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/doublesdata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

class DoublesScreens : public ::testing::Test {
protected:
    DoublesScreens() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        doublestest::UseDoublesScreens(env);
    }
    ~DoublesScreens() override
    {
        DoublesMatching_Delete();
        PairInfo_Kill();
        DoublesFirstInfo_Kill();
        PairList_Kill();
        DoublesStrongWeak_Delete();
        env.Step();
        SkipBar_Delete();
        ChrCosPartList_Destroy();
    }
    // A doubles game: the own member 0 and the partner on seat 1 (human, user 101).
    void Game()
    {
        doublestest::DoublesGame(env, 2);
        Game_GetSeatPlayerData(1)->m_iUserId = 101;
    }
    // The search limit's seconds: the second to the seventh value of the join time-outs.
    void SearchSeconds(int32_t each)
    {
        for (int32_t k = 1; k <= 6; ++k) {
            m_params->PartyJoinTimeOutShop_Tbl[k / 6][k % 6] = each;
        }
    }
    CDoublesMatching* Matching()
    {
        DoublesMatching_Create(env.Controller());
        return DoublesMatching_Get();
    }
    template <class Screen>
    int Until(const Screen* s, int32_t state, int limit = 2000)
    {
        for (int n = 1; n <= limit; ++n) {
            env.Step();
            if (wztest::StateOf(*s) == state) {
                return n;
            }
        }
        return -1;
    }
    // A touch as the panel reports it: read by the screens in the second frame.
    void Tap(float x, float y)
    {
        env.Touch(x, y);
        env.Step(2);
        env.Release();
        env.Step();
    }
    // The matching screen in its profile selection.
    CDoublesMatching* Profile()
    {
        Game();
        CDoublesMatching* s = Matching();
        EXPECT_GT(Until(s, 2), 0);
        DoublesMatching_StartProfile();
        EXPECT_FLOAT_EQ(DoublesMatching_GetTime(), 3000.0f) << "50 seconds";
        EXPECT_GT(Until(s, 14), 0);
        return s;
    }
    void TapRelation(int32_t r) { Tap(wzdev::DoublesRelationX(r), wzdev::DoublesRelationY(r)); }
    // Where the last frame printed a text.
    std::pair<float, float> PrintedAt(const std::string& text)
    {
        for (const FontPrintCall& c : env.Texts().Prints()) {
            if (c.text == text) {
                return std::make_pair(float(c.x), float(c.y));
            }
        }
        ADD_FAILURE() << text << " not printed";
        return std::make_pair(-1.0f, -1.0f);
    }
    int Plays(const char* path)
    {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            n += c.path == path ? 1 : 0;
        }
        return n;
    }

    wztest::ScreenEnv env;
    doublestest::ScopedParams m_params;
};

TEST_F(DoublesScreens, TheSearchLimitIsTheJoinTimeOutsAtLeastTenSeconds)
{
    Game();
    for (const auto& [each, frames] : std::vector<std::pair<int32_t, float>>{{1, 594.0f}, {5, 1794.0f}}) {
        DoublesMatching_Delete();
        env.Step();
        SearchSeconds(each);
        EXPECT_FLOAT_EQ(Matching()->m_fTimeLeft, frames) << each << " s a value";
    }
}

TEST_F(DoublesScreens, TheTimeRunsOnlyWhileSearchingAndARetryCostsASecond)
{
    Game();
    SearchSeconds(5);
    CDoublesMatching* s = Matching();
    ASSERT_GT(Until(s, 2), 0);
    env.Step(25); // the time sprite reaches its counting clip
    const float searching = s->m_fTimeLeft;
    env.Step(60);
    EXPECT_FLOAT_EQ(searching - s->m_fTimeLeft, 60.0f) << "a frame a frame while searching";
    DoublesMatching_ShowPartner(0);
    const float shown = s->m_fTimeLeft;
    env.Step(100);
    EXPECT_FLOAT_EQ(s->m_fTimeLeft, shown) << "the proposal stops the clock";
    DoublesMatching_Retry();
    EXPECT_FLOAT_EQ(s->m_fTimeLeft, shown - 60.0f);
    EXPECT_EQ(s->m_Phase.Phase(), 0);
    EXPECT_EQ(DoublesMatching_IsSearching(), 1);
    EXPECT_EQ(DoublesMatching_GetAnswer(), 0);
}

// A pair formed plays its docking effect once its 20 frames have passed; the game flow's end that
// comes before them goes to the ending at once, without the effect (the state is set, not left).
TEST_F(DoublesScreens, APairFormedDocksAfterItsFramesUnlessTheFlowEndsItFirst)
{
    const struct {
        int wait; // frames in the pair formed before the end
        int docked;
    } cases[] = {{0, 0}, {21, 0}, {22, 1}}; // formed between two frames: more than 20 from the next on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        Game();
        CDoublesMatching* s = Matching();
        ASSERT_GT(Until(s, 2), 0);
        DoublesMatching_ShowPartner(0);
        ASSERT_GT(Until(s, 5, 500), 0); // yes by itself
        ASSERT_EQ(DoublesMatching_SetPartnerAnswer(1, 0), DM_STATE_ANSWERED_YES);
        ASSERT_EQ(s->m_Phase.Phase(), DM_STATE_PAIR_FORMED);
        env.Step(c.wait);
        DoublesMatching_End();
        EXPECT_EQ(s->m_Phase.Phase(), DM_STATE_ENDING);
        env.Step(40);
        EXPECT_EQ(Plays("se/Docking.adx"), c.docked);
        EXPECT_EQ(s->m_Phase.Phase(), DM_STATE_FADING) << "the ending's 30 frames, then the fade";
        DoublesMatching_Delete();
        env.Step();
        env.Sounds().Clear();
    }
}

// A 9.9-second search ticks once for each whole second from 10 down to 0: the first seven ticks
// (counters 11 to 5) the first sound, the last four the second; once COM is pressed none follows.
TEST_F(DoublesScreens, TheCountDownTicksElevenTimesUnlessComEndsTheSearch)
{
    Game();
    SearchSeconds(1);
    m_params->W_OutPartnerSearchOnOff_Tbl[0] = 1;
    for (const int com : {0, 1}) {
        SCOPED_TRACE(com);
        DoublesMatching_Delete();
        env.Step();
        env.Sounds().Clear();
        CDoublesMatching* s = Matching();
        ASSERT_GT(Until(s, 2), 0);
        env.Step(30);
        int before = 0; // the ticks of the 9.9 s's first whole second (from counters 11 and 10)
        if (com != 0) {
            Tap(wzdev::kDoublesCom.x, wzdev::kDoublesCom.y);
            ASSERT_EQ(DoublesMatching_IsSearching(), 0);
            before = Plays("se/count_down1.adx");
            EXPECT_EQ(before, 2);
        }
        env.Step(700);
        EXPECT_LE(s->m_fTimeLeft, 0.0f);
        EXPECT_EQ(Plays("se/count_down1.adx") + Plays("se/count_down2.adx"), com != 0 ? before : 11);
        EXPECT_EQ(Plays("se/count_down2.adx"), com != 0 ? 0 : 4);
    }
}

TEST_F(DoublesScreens, TheComButtonEndsTheSearchOnlyWhenAllowed)
{
    Game();
    SearchSeconds(5);
    for (int32_t allowed : {0, 1}) {
        SCOPED_TRACE(allowed);
        DoublesMatching_Delete();
        env.Step();
        m_params->W_OutPartnerSearchOnOff_Tbl[0] = allowed;
        CDoublesMatching* s = Matching();
        ASSERT_GT(Until(s, 2), 0);
        env.Step(30);
        Tap(wzdev::kDoublesCom.x, wzdev::kDoublesCom.y);
        EXPECT_EQ(DoublesMatching_IsSearching(), allowed == 0 ? 1 : 0);
        EXPECT_EQ(s->m_iComChosen, allowed);
        EXPECT_EQ(DoublesMatching_GetMode(), allowed == 0 ? 1 : 0) << "the flow cancels its request";
        EXPECT_EQ(DoublesMatching_HasMatchingTime(), 1);
    }
}

TEST_F(DoublesScreens, AProposalLeftUnansweredIsAcceptedAfter420Frames)
{
    Game();
    CDoublesMatching* s = Matching();
    ASSERT_GT(Until(s, 2), 0);
    DoublesMatching_ShowPartner(0);
    ASSERT_GT(Until(s, 4), 0);
    env.Sounds().Clear();
    const int frames = Until(s, 5, 500);
    EXPECT_EQ(frames, 421);
    EXPECT_EQ(DoublesMatching_GetAnswer(), 1);
    EXPECT_EQ(Plays("se/20_Kettei.adx"), 1);
    EXPECT_EQ(DoublesMatching_SetPartnerAnswer(1, 0), 5);
    EXPECT_EQ(s->m_Phase.Phase(), 7) << "the pair is formed";
    // Formed between two frames (none counted yet): the pairing effect once more than 20 have passed.
    env.Sounds().Clear();
    EXPECT_EQ(Until(s, 10, 100), 22);
    EXPECT_EQ(Plays("se/Docking.adx"), 1);
}

// A search through to a formed pair that the game flow ends: each state's "after n" over once the
// state time, counted after the state's action, exceeds n; a state the game flow enters between two
// frames counts from the frame after, one the screen enters from the frame it enters it.
TEST_F(DoublesScreens, ASearchHoldsEachStatesFramesThroughToTheFade)
{
    Game();
    wztest::PhaseRecorder phases;
    CDoublesMatching* s = Matching();
    ASSERT_GT(Until(s, 2), 0);
    DoublesMatching_ShowPartner(0);
    ASSERT_GT(Until(s, 5, 500), 0);
    env.Step(25);
    DoublesMatching_SetPartnerAnswer(1, 0);
    ASSERT_GT(Until(s, 10, 100), 0);
    DoublesMatching_End();
    int frames = 0;
    for (; DoublesMatching_IsFinished() == 0 && frames < 200; ++frames) {
        env.Step();
    }
    EXPECT_EQ(frames, (30 + 2) + (60 + 1)) << "the ending, then the fade";
    const wztest::PhaseCourse want = {{"start of a search", 0 + 2},
                                      {"search view opening", 10 + 1},
                                      {"searching", 0},
                                      {"partner shown", 1},
                                      {"question", 420 + 1},
                                      {"own answer yes", 25},
                                      {"pair formed", 20 + 2},
                                      {"pair formed, effect shown", 0},
                                      {"ending", 30 + 2}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CDoublesMatching"), want);
}

TEST_F(DoublesScreens, ARefusalWaitsForThePartnersAnswerAndIsNotAPair)
{
    Game();
    CDoublesMatching* s = Matching();
    ASSERT_GT(Until(s, 2), 0);
    DoublesMatching_ShowPartner(0);
    ASSERT_GT(Until(s, 4), 0);
    env.Step(20);
    Tap(wzdev::kDoublesNo.x, wzdev::kDoublesNo.y);
    EXPECT_EQ(DoublesMatching_GetAnswer(), 2);
    EXPECT_EQ(s->m_iPartnerShown, 0);
    DoublesMatching_SetPartnerAnswer(1, 0);
    EXPECT_EQ(s->m_Phase.Phase(), 8);
}

// Names come from the cards and the partner's cabinet: printed as they stand ('%' is no format),
// and a full name field, which has no terminator, ends with the field.
TEST_F(DoublesScreens, NamesArePrintedAsTheyStandAndEndWithTheirField)
{
    Game();
    char* partner = Game_GetSeatPlayerData(1)->m_ICCardData.m_PlayerStatus.Name;
    const std::string full = "%s%d%n%%ABCDEFGH";
    ASSERT_EQ(full.size(), sizeof Game_GetSeatPlayerData(1)->m_ICCardData.m_PlayerStatus.Name);
    std::memcpy(partner, full.data(), full.size());
    Game_GetSeatPlayerData(1)->m_ICCardData.m_PlayerStatus.Birth_Month = 'X'; // right after the field
    std::strcpy(Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.Name, "A%sB");
    const auto printed = [&](const std::string& text) {
        for (const FontPrintCall& c : env.Texts().Prints()) {
            if (c.text == text) {
                return true;
            }
        }
        return false;
    };
    CDoublesMatching* s = Matching();
    ASSERT_GT(Until(s, 2), 0);
    DoublesMatching_ShowPartner(0);
    ASSERT_GT(Until(s, 4), 0);
    env.Texts().Clear();
    env.Step(2);
    EXPECT_TRUE(printed(full)) << "the question's partner name";
    EXPECT_TRUE(printed("とペアを組みますか？"));
    DoublesMatching_SetPartnerAnswer(1, 0);
    DoublesMatching_StartProfile();
    ASSERT_GT(Until(s, 14), 0);
    env.Texts().Clear();
    env.Step(2);
    EXPECT_TRUE(printed(full)) << "the name window's partner";
    EXPECT_TRUE(printed("A%sB")) << "the name window's own name";
}

TEST_F(DoublesScreens, WithoutAScreenTheAnswersAreNeutral)
{
    EXPECT_EQ(DoublesMatching_GetAnswer(), 1);
    EXPECT_EQ(DoublesMatching_GetCheckAnswer(), 1);
    EXPECT_EQ(DoublesMatching_IsFinished(), 0);
    EXPECT_EQ(DoublesMatching_IsEnd(), 1) << "the flow never waits for a screen not made";
    EXPECT_EQ(DoublesMatching_GetTime(), 0.0f);
    EXPECT_EQ(DoublesMatching_TakeSelection(), -1);
    EXPECT_EQ(PairInfo_IsEnd(), 1);
    EXPECT_EQ(DoublesFirstInfo_IsEnd(), 1);
    EXPECT_EQ(PairList_IsEnd(), 1);
    EXPECT_EQ(PairList_IsReady(), 1);
    DoublesStrongWeak_Show(0, 0); // nothing without the icons
    EXPECT_EQ(DoublesStrongWeak_IsDeleted(), 1);
}

TEST_F(DoublesScreens, ThePartnersCostumeBlockIsLockedWhenTheScreenEnds)
{
    ChrCosPartList_Create();
    ChrCosPartList_SetLocked(1, 1);
    Game();
    Matching();
    EXPECT_EQ(ChrCosPartList_GetInstance()->blocks[1].locked, 0) << "open while the partner may change";
    DoublesMatching_Delete();
    env.Step();
    EXPECT_EQ(ChrCosPartList_GetInstance()->blocks[1].locked, 1);
}

// The matching fills the own half of the pair list with the own pair-present parts (those of the
// lottery's dbls_1st list the player owns), which the profile then carries to the partner.
TEST_F(DoublesScreens, TheMatchingFillsTheOwnPartListWithTheOwnPairPresentParts)
{
    costumetest::Files costumes;
    costumes.Delivered(costumetest::Const(1) + costumetest::Part("Costume-0000", 1001, 255, 1, 0, 0) +
                       costumetest::Part("Costume-0001", 1002, 255, 2, 0, 0) +
                       costumetest::Part("Costume-0002", 1003, 255, 3, 0, 0) + costumetest::Guard());
    costumes.Create();
    bonuschancetest::Lottery lottery;
    CBonusChanceParam& p = lottery.P();
    p.m_iFirstCount = 2;
    p.m_iDbls1st = 1;
    p.m_Lists[1].count = 4;
    p.m_Lists[1].entries[0] = {BONUSCHANCE_COSTUME, 1001, 0, 1, 1, 1, 1, 1, 1, 0};
    p.m_Lists[1].entries[1] = {BONUSCHANCE_COSTUME, 1002, 0, 1, 1, 1, 1, 1, 1, 0}; // not owned
    p.m_Lists[1].entries[2] = {BONUSCHANCE_COSTUME, 1003, 0, 1, 1, 1, 1, 1, 0, 0}; // owned, d1 0
    p.m_Lists[1].entries[3] = {BONUSCHANCE_MONEY, 0, 0, 1, 1, 1, 1, 1, 1, 0};
    p.m_Lists[0] = p.m_Lists[1];
    p.m_Lists[0].entries[1].type = BONUSCHANCE_COSTUME;
    ChrCosPartList_Create();
    ChrCosPartList_SetLocked(0, 1); // as the last pair's result pages may leave it
    Game();
    Game_GetMyPlayerData()->AddPossessedPart(1001);
    Game_GetMyPlayerData()->AddPossessedPart(1003);
    Matching();
    const ChrCosPartBlock& own = ChrCosPartList_GetInstance()->blocks[0];
    EXPECT_EQ(own.locked, 0);
    ASSERT_EQ(own.count, 1);
    EXPECT_EQ(own.ids[0], 1001);
}

TEST_F(DoublesScreens, ProfileTouchesWaitFiveFramesAndALocalChangeGoesFirst)
{
    CDoublesMatching* s = Profile();
    TapRelation(2);
    EXPECT_EQ(s->m_iRelationship, 2);
    EXPECT_EQ(DoublesMatching_TakeSelection(), 2) << "order 0, relationship 2";
    EXPECT_EQ(DoublesMatching_TakeSelection(), -1) << "taken once";
    env.Touch(wzdev::DoublesRelationX(4), wzdev::DoublesRelationY(4));
    env.Step(2);
    EXPECT_EQ(s->m_iRelationship, 2) << "a touch within 5 frames of the change is ignored";
    env.Release();
    env.Step(5);
    // The partner's order and relationship arrive in the frame of a local relationship touch.
    env.Touch(wzdev::DoublesRelationX(0), wzdev::DoublesRelationY(0));
    DoublesMatching_SetRemoteSelection(256 + 3);
    env.Step();
    env.Release();
    EXPECT_EQ(s->m_iRelationship, 0) << "the local change first";
    EXPECT_EQ(s->m_iOrder, 1) << "the partner's change of the other item at once";
    env.Step();
    EXPECT_EQ(s->m_iRelationship, 3) << "the partner's relationship on the next frame";
    EXPECT_EQ(s->m_iIncoming, -1);
}

// Where a sprite's root is drawn on the window (the matching's sprites hang on nothing).
struct Drawn {
    float x0, y0, x1, y1;
    bool Has(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    float X() const { return (x0 + x1) / 2.0f; }
    float Y() const { return (y0 + y1) / 2.0f; }
};
Drawn DrawnRoot(const CSprite& s)
{
    const SpriteElementState* st = s.GetElementState(0);
    if (st == nullptr) {
        return {};
    }
    return {st->corner[0].x, st->corner[0].y, st->corner[3].x, st->corner[3].y};
}
const QuizPack::TouchGroup& DoublesTouchGroup(const std::string& name)
{
    static const std::vector<QuizPack::TouchGroup> groups = wzdev::DoublesTouchGroups();
    for (const QuizPack::TouchGroup& g : groups) {
        if (g.name == name) {
            return g;
        }
    }
    static const QuizPack::TouchGroup none;
    ADD_FAILURE() << "no touch group " << name;
    return none;
}
// Each button of a profile touch group drawn on its touch area's middle.
void ExpectButtonsOnTheirAreas(const CDoublesMatching* s, const std::string& group)
{
    const QuizPack::TouchGroup& g = DoublesTouchGroup(group);
    ASSERT_FALSE(g.rects.empty());
    for (const QuizPack::TouchRect& r : g.rects) {
        int32_t sprite = -1;
        if (group == "matching/doublesprof0") {
            sprite = r.name == "name" ? DM_NAME_BUTTON : r.name == "ok" ? DM_OK : DM_RELATION0 + int32_t(r.id) - 1;
        } else {
            sprite = r.name == "yes" ? DM_CHECK_YES : DM_CHECK_NO;
        }
        const CSprite& b = s->m_Sprites[sprite];
        const Drawn d = DrawnRoot(b);
        EXPECT_EQ(b.IsVisible(), 1) << r.name << " " << r.id;
        EXPECT_NEAR(d.X(), (float(r.left) + float(r.right) + 1.0f) / 2.0f, 1.0f) << r.name << " " << r.id;
        EXPECT_NEAR(d.Y(), (float(r.top) + float(r.bottom) + 1.0f) / 2.0f, 1.0f) << r.name << " " << r.id;
        EXPECT_GT(d.x1 - d.x0, float(r.right - r.left) * 0.9f) << r.name << " " << r.id << ": drawn at its size";
    }
}

// The profile on the development banks as a player sees it: every button where it is touched, the
// own name (the own card leads the pair) left of the partner's on the name window, each
// relationship word on its button; after the decision the yes and no of the confirmation where
// they are touched, the pair name and the relationship on its window, then on the final window.
TEST_F(DoublesScreens, TheProfilesButtonsAndTextsStandWhereTheyAreTouched)
{
    CDoublesMatching* s = Profile();
    std::strcpy(Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.Name, "OWN");
    std::strcpy(Game_GetRivalPlayerData()->m_ICCardData.m_PlayerStatus.Name, "MATE");
    env.Step(40); // the opening clips ended
    ExpectButtonsOnTheirAreas(s, "matching/doublesprof0");
    env.Texts().Clear();
    env.Step();
    const auto printedAt = [&](const std::string& text) { return PrintedAt(text); };
    const Drawn names = DrawnRoot(s->m_Sprites[DM_NAME_WINDOW]);
    const auto own = printedAt("OWN"), mate = printedAt("MATE");
    EXPECT_TRUE(names.Has(own.first, own.second)) << own.first << ", " << own.second;
    EXPECT_TRUE(names.Has(mate.first, mate.second)) << mate.first << ", " << mate.second;
    EXPECT_LT(own.first, names.X()) << "the first name on the left";
    EXPECT_GT(mate.first, names.X()) << "the second on the right";
    for (int32_t r = 0; r < 6; ++r) {
        const auto word = printedAt(kDoublesRelationWords[r]);
        EXPECT_TRUE(DrawnRoot(s->m_Sprites[DM_RELATION0 + r]).Has(word.first, word.second)) << "word " << r;
    }
    DoublesMatching_ApplyPartnerChoice(3); // the partner decided: order 0, relationship 3
    ASSERT_GT(Until(s, 17, 60), 0);
    env.Step(40);
    ExpectButtonsOnTheirAreas(s, "matching/doublesprof1");
    float xy[2];
    for (int32_t w : {DM_CHECK_WINDOW, DM_FINAL_WINDOW}) {
        if (w == DM_FINAL_WINDOW) {
            Tap(wzdev::kDoublesYes.x, wzdev::kDoublesYes.y);
            ASSERT_EQ(DoublesMatching_GetCheckAnswer(), 1);
            DoublesMatching_Decide();
            env.Step(30);
        }
        const Drawn window = DrawnRoot(s->m_Sprites[w]);
        EXPECT_EQ(s->m_Sprites[w].IsVisible(), 1) << w;
        ASSERT_TRUE(dmatch::ElementXY(s->m_Sprites[w], 26, xy)) << w;
        EXPECT_TRUE(window.Has(xy[0], xy[1])) << w << ": the pair name at " << xy[0] << ", " << xy[1];
        ASSERT_TRUE(dmatch::ElementXY(s->m_Sprites[w], 27, xy)) << w;
        EXPECT_TRUE(window.Has(xy[0], xy[1])) << w << ": the relationship at " << xy[0] << ", " << xy[1];
    }
}

// The name order as the name window shows it: the names change places with each turn of the order
// (the name button), and a profile opened again after a failed confirmation shows the order chosen.
TEST_F(DoublesScreens, TheNameWindowShowsTheChosenNameOrder)
{
    CDoublesMatching* s = Profile();
    std::strcpy(Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.Name, "OWN");
    std::strcpy(Game_GetRivalPlayerData()->m_ICCardData.m_PlayerStatus.Name, "MATE");
    const auto turn = [&] { Tap(wzdev::kDoublesName.x, wzdev::kDoublesName.y); };
    const auto reopen = [&] {
        DoublesMatching_ApplyDecision(s->m_iOrder * 256 + 1);
        ASSERT_GT(Until(s, 17), 0);
        Tap(wzdev::kDoublesNo.x, wzdev::kDoublesNo.y);
        DoublesMatching_RestartChoice();
        ASSERT_GT(Until(s, 14), 0);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        int32_t order;
        const char* left;
    };
    const Step steps[] = {
        {"opened", [] {}, 0, "OWN"},
        {"turned", turn, 1, "MATE"},
        {"opened again after a no", reopen, 1, "MATE"},
        {"turned back", turn, 0, "OWN"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        env.Step(40); // the opening or the turn's clips ended
        EXPECT_EQ(s->m_iOrder, step.order);
        env.Texts().Clear();
        env.Step();
        const Drawn names = DrawnRoot(s->m_Sprites[DM_NAME_WINDOW]);
        const std::string right = std::string(step.left) == "OWN" ? "MATE" : "OWN";
        const auto l = PrintedAt(step.left), r = PrintedAt(right);
        EXPECT_NEAR(l.first, wzdev::kDoublesNameX[0], 1.0f) << step.left << " on the left";
        EXPECT_NEAR(r.first, wzdev::kDoublesNameX[1], 1.0f) << right << " on the right";
        EXPECT_TRUE(names.Has(l.first, l.second) && names.Has(r.first, r.second));
    }
}

TEST_F(DoublesScreens, OkWithoutARelationshipRegistersTheLastWordInBothRecords)
{
    CDoublesMatching* s = Profile();
    Tap(wzdev::kDoublesName.x, wzdev::kDoublesName.y);
    EXPECT_EQ(s->m_iOrder, 1);
    env.Step(30); // the name button's animation ends
    Tap(wzdev::kDoublesOk.x, wzdev::kDoublesOk.y);
    EXPECT_EQ(s->m_iDecided, 1);
    EXPECT_EQ(DoublesMatching_IsChoiceMade(), 1);
    EXPECT_EQ(DoublesMatching_GetDecision(), 256 + 5) << "order 1, relationship 5";
    DoublesMatching_ApplyPartnerChoice(256 + 5); // the partner's reply
    EXPECT_EQ(s->m_iDecided, 2);
    ASSERT_GT(Until(s, 17), 0);
    Tap(wzdev::kDoublesYes.x, wzdev::kDoublesYes.y);
    EXPECT_EQ(DoublesMatching_GetCheckAnswer(), 1);
    DoublesMatching_Decide();
    EXPECT_EQ(s->m_Phase.Phase(), 18);
    for (CPlayerData* p : {Game_GetMyPlayerData(), Game_GetRivalPlayerData()}) {
        EXPECT_EQ(p->m_ServData.m_DoublesData.Relation, 5u);
        EXPECT_EQ(p->m_ServData.m_DoublesData.NameChg, 1u);
    }
    const int frames = Until(s, 21, 400);
    EXPECT_GT(frames, 0);
    env.Step(61);
    EXPECT_EQ(DoublesMatching_IsEnd(), 1);
}

// The profile's 50 seconds run while choosing and stop once decided; their end decides, without a
// relationship the last word.
TEST_F(DoublesScreens, TheProfileTimeRunsWhileChoosingAndItsEndDecides)
{
    CDoublesMatching* s = Profile();
    const float start = s->m_fTimeLeft;
    env.Step(60);
    EXPECT_FLOAT_EQ(start - s->m_fTimeLeft, 60.0f);
    s->m_fTimeLeft = 1.0f;
    env.Step(3);
    EXPECT_EQ(s->m_iDecided, 1) << "the time's end decides";
    EXPECT_EQ(DoublesMatching_GetDecision(), 5);
    EXPECT_EQ(s->m_Phase.Phase(), 15);
    const float decided = s->m_fTimeLeft;
    EXPECT_GE(decided, 0.0f) << "never below 0 while choosing";
    env.Step(60);
    EXPECT_FLOAT_EQ(s->m_fTimeLeft, decided) << "the clock stops with the decision";
}

TEST_F(DoublesScreens, AFailedConfirmationKeepsTheChoiceAndAnUnansweredOneSaysYes)
{
    CDoublesMatching* s = Profile();
    TapRelation(1);
    DoublesMatching_ApplyDecision(1);
    ASSERT_GT(Until(s, 17), 0);
    Tap(wzdev::kDoublesNo.x, wzdev::kDoublesNo.y);
    EXPECT_EQ(DoublesMatching_GetCheckAnswer(), 2);
    DoublesMatching_RestartChoice();
    EXPECT_EQ(s->m_Phase.Phase(), 12);
    EXPECT_EQ(s->m_iRelationship, 1);
    EXPECT_EQ(DoublesMatching_GetCheckAnswer(), 0);
    ASSERT_GT(Until(s, 14), 0);
    DoublesMatching_ApplyDecision(1);
    ASSERT_GT(Until(s, 17), 0);
    EXPECT_EQ(Until(s, 99, 421), -1);
    EXPECT_EQ(DoublesMatching_GetCheckAnswer(), 1) << "after 420 frames by itself";
}

TEST_F(DoublesScreens, TheGenreIconsRestartOnlyForANewType)
{
    DoublesStrongWeak_Create(env.Controller());
    CDoublesStrongWeak* icons = DoublesStrongWeak_Get();
    for (int i = 0; i < 60 && icons->m_iReady == 0; ++i) {
        env.Step();
    }
    ASSERT_EQ(icons->m_iReady, 1);
    CSprite& s = icons->m_Icons[1].sprite;
    DoublesStrongWeak_Show(1, 0);
    env.Step(8);
    const float frame = s.GetFrame();
    EXPECT_GT(frame, 0.0f);
    DoublesStrongWeak_Show(1, 0);
    env.Step();
    EXPECT_GT(s.GetFrame(), frame) << "a second show does not restart";
    DoublesStrongWeak_Show(1, 1);
    EXPECT_EQ(icons->m_Icons[1].type, DOUBLESICON_WEAK);
    EXPECT_EQ(s.GetClip(), 0);
    EXPECT_EQ(s.GetFrame(), 0.0f) << "the other type appears anew";
    DoublesStrongWeak_Hide(1);
    env.Step(5);
    const float leaving = s.GetFrame();
    DoublesStrongWeak_Hide(1);
    EXPECT_EQ(s.GetClip(), 1);
    EXPECT_EQ(s.GetFrame(), leaving) << "a second hide changes nothing";
    env.Step(30);
    EXPECT_FALSE(s.IsVisible());
    DoublesStrongWeak_Hide(1);
    EXPECT_FALSE(s.IsVisible());
}

// The icons stand over the podiums in the quiz's 3D space, where draw layer 49's camera shows them:
// each one's quad is the development icon's plate (a tenth of a unit a pixel, as a 3D sprite's
// cells are) at 0.6 of its size, upright, its middle 14 units above its podium's origin and 5.8 to
// the left (even positions) or the right (odd ones) in the podium's own frame.
TEST_F(DoublesScreens, TheGenreIconsStandOverTheirPodiumsInTheQuizSpace)
{
    doublestest::DoublesGame(env, 4);
    new_TableDspMgr(env.Controller());
    TableDspMgr_NewTables(3, 0);
    TableDspMgr_DrawTables(); // the podiums' world matrices of their last draw
    DoublesStrongWeak_Create(env.Controller());
    CDoublesStrongWeak* icons = DoublesStrongWeak_Get();
    for (int i = 0; i < 60 && icons->m_iReady == 0; ++i) {
        env.Step();
    }
    ASSERT_EQ(icons->m_iReady, 1);
    for (int32_t p = 0; p < 4; ++p) {
        DoublesStrongWeak_Show(p, p & 1);
    }
    env.Step(20);
    const std::vector<HyPrimTrace> prims = wztest::TracedDraw(49, [icons] { icons->Draw(); });
    std::vector<const std::vector<HyPrimVertex>*> quads;
    for (const HyPrimTrace& t : prims) {
        EXPECT_EQ(t.format, 1) << "3D vertices, seen through the layer's camera (3: window pixels)";
        for (const HyPrimBatch& b : t.batches) {
            if (b.vertices.size() == 4) {
                quads.push_back(&b.vertices);
            }
        }
    }
    ASSERT_EQ(quads.size(), 4u) << "one plate an icon";
    for (int32_t p = 0; p < 4; ++p) {
        SCOPED_TRACE("position " + std::to_string(p));
        const jbMatrix* m = TableDspMgr_GetTableMatrix(Game_PosToMemberNo(p));
        ASSERT_NE(m, nullptr);
        // The point (x, 14, 0) of the podium's frame, through its matrix (rows: x, y, z axes, place).
        const float x = (p & 1) != 0 ? 5.8f : -5.8f;
        const float want[3] = {x * m->m[0] + 14.0f * m->m[4] + m->m[12], x * m->m[1] + 14.0f * m->m[5] + m->m[13],
                               x * m->m[2] + 14.0f * m->m[6] + m->m[14]};
        const std::vector<HyPrimVertex>& v = *quads[size_t(p)];
        const auto length = [](const HyPrimVertex& a, const HyPrimVertex& b) {
            return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
        };
        EXPECT_NEAR((v[0].x + v[3].x) / 2.0f, want[0], 1e-3f);
        EXPECT_NEAR((v[0].y + v[3].y) / 2.0f, want[1], 1e-3f);
        EXPECT_NEAR((v[0].z + v[3].z) / 2.0f, want[2], 1e-3f);
        const wzdev::DoublesItem& icon = (p & 1) != 0 ? wzdev::kDoublesWeakIcon : wzdev::kDoublesStrongIcon;
        EXPECT_NEAR(length(v[0], v[2]), icon.w * 0.06f, 1e-3f) << "its width, corner 0 to 2";
        EXPECT_NEAR(length(v[0], v[1]), icon.h * 0.06f, 1e-3f) << "its height, corner 0 to 1";
        EXPECT_NEAR(v[0].y - v[1].y, icon.h * 0.06f, 1e-3f) << "upright: the plate's top row above its bottom";
    }
    delete_TableDspMgr();
}

// Frames until a page is done (at most limit).
template <class Page>
int UntilDone(wztest::ScreenEnv& env, const Page* p, int limit = 2000)
{
    int n = 0;
    for (; n < limit && p->m_iDone == 0; ++n) {
        env.Step();
    }
    return n;
}

TEST_F(DoublesScreens, ThePairInformationStandsTenSecondsUnlessSkipped)
{
    wztest::PhaseRecorder phases;
    const CPairInfo* page = PairInfo_Create(env.Controller());
    ASSERT_LT(UntilDone(env, page), 2000);
    // Each state's timer starts in the frame after the change (at its entry): "timer at n" is n + 1
    // frames; the end is done in the frame after its entry.
    const wztest::PhaseCourse want = {{"slide in", 30 + 1}, {"stand", 600 + 1}, {"slide out", 60 + 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CPairInfo", "slide in"), want);
    // Within the standing: the skip bar once more than 40 frames have passed (the step it opens
    // lasts to the standing's end, which its row's frames decide).
    const wztest::PhaseCourse standing = {{"stand: standing", 40 + 1}, {"stand: skip bar", 600 + 1 - (40 + 1)}};
    EXPECT_EQ(wztest::StepTrace(phases, "CPairInfo"), standing);
    EXPECT_EQ(PairInfo_IsEnd(), 1);
    PairInfo_Kill();
    env.Step();
    const CPairInfo* again = PairInfo_Create(env.Controller());
    ASSERT_GT(Until(again, 2), 0);
    env.Step(45);
    EXPECT_EQ(again->m_iSkipShown, 1) << "the skip bar opens 40 frames into the standing";
    env.Press(wztest::SWITCH_A, 2); // the skip bar's touch
    env.Step(3);
    EXPECT_EQ(wztest::StateOf(*again), 3) << "the skip ends the standing";
}

TEST_F(DoublesScreens, APairInformationBankSlowerThan1000FramesStillSetsTheSpriteUp)
{
    wztest::SetFrameDelta(1100.0f);
    const CPairInfo* page = PairInfo_Create(env.Controller());
    env.Step();
    wztest::SetFrameDelta(1.0f);
    ASSERT_GT(Until(page, 1, 50), 0);
    EXPECT_EQ(page->m_iSpriteReady, 1);
    env.Step();
    EXPECT_TRUE(page->m_Sprite.IsVisible());
}

TEST_F(DoublesScreens, TheFirstInformationUntouchedStandsTenSecondsThenPlaysItsClipsOut)
{
    wztest::PhaseRecorder phases;
    const CDoublesFirstInfo* page = DoublesFirstInfo_Create(env.Controller(), FIRSTINFO_PAIR);
    // The load: the frames up to the sprite's set-up, that frame counted, then 15 more (its timer at 15).
    int32_t setUp = 0;
    for (; setUp < 200 && page->m_iSpriteReady == 0; ++setUp) {
        env.Step();
    }
    ASSERT_LT(UntilDone(env, page), 2000);
    const wztest::PhaseCourse loaded = wztest::PhaseTrace(phases, "CDoublesFirstInfo");
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded[0], (std::pair<std::string, int32_t>{"load", setUp + 15}));
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CDoublesFirstInfo", "slide in");
    ASSERT_EQ(course.size(), 4u);
    EXPECT_EQ(course[0], (std::pair<std::string, int32_t>{"slide in", 30 + 1}));
    EXPECT_EQ(course[1], (std::pair<std::string, int32_t>{"stand", 600 + 1}));
    EXPECT_EQ(course[2].first, "decided");
    EXPECT_EQ(course[3].first, "out");
}

TEST_F(DoublesScreens, TheFirstInformationIsSkippedOnlyByItsButtonWhileItStands)
{
    const CDoublesFirstInfo* page = DoublesFirstInfo_Create(env.Controller(), FIRSTINFO_AFFINITY);
    ASSERT_GT(Until(page, 1), 0);
    Tap(wzdev::kDoublesFirstInfoButton.x, wzdev::kDoublesFirstInfoButton.y);
    EXPECT_EQ(wztest::StateOf(*page), 1) << "the slide-in plays in full";
    ASSERT_GT(Until(page, 2), 0);
    Tap(100.0f, 100.0f);
    EXPECT_EQ(wztest::StateOf(*page), 2) << "a touch off the button does nothing";
    Tap(wzdev::kDoublesFirstInfoButton.x, wzdev::kDoublesFirstInfoButton.y);
    EXPECT_EQ(wztest::StateOf(*page), 3) << "the button closes the page";
    EXPECT_EQ(Plays("se/20_Kettei.adx"), 1);
    ASSERT_GT(Until(page, 5, 200), 0);
    env.Step(2);
    EXPECT_EQ(DoublesFirstInfo_IsEnd(), 1);
}

TEST_F(DoublesScreens, ThePairListShowsTheRatioAndTheBalloonOnlyOneShort)
{
    Game();
    CPlayerData* own = Game_GetMyPlayerData();
    own->m_ServData.m_DoublesPlData.PairWin = 1;
    own->m_ServData.m_DoublesPlData.PairLose = 3;
    own->m_ServData.m_DoublesPlData.First = 2;
    own->m_ServData.m_DoublesPlData.Fourth = 2;
    // The partner kind's count against its thresholds (the kit's partner is of the own shop).
    ASSERT_EQ(Game_IsPartnerSameShop(), 1);
    own->m_aPairModeWords[1] = 29;
    const int32_t t[6] = {1, 3, 5, 10, 20, 30};
    for (int32_t k = 0; k < 6; ++k) {
        m_params->W_InnerPartnerBonus_Tbl[0][k] = t[k];
    }
    CPairList* list = PairList_Create(env.Controller());
    EXPECT_EQ(list->m_iRatio, 2500) << "25.00 %";
    EXPECT_EQ(list->m_iAverage, 25);
    EXPECT_EQ(list->m_iRemaining, 1);
    EXPECT_EQ(list->m_iBalloon, 1);
    ASSERT_GT(Until(list, 1), 0);
    env.Step(41);
    EXPECT_EQ(PairList_IsReady(), 1);
    EXPECT_EQ(wztest::StateOf(*list), 1) << "waiting for the balloon";
    PairList_ShowBalloon(list);
    PairList_ShowBalloon(list);
    env.Step();
    EXPECT_EQ(Plays("se/602_fukidashi.adx"), 1);
    ASSERT_GT(Until(list, 5), 0);
    PairList_Proceed(list);
    ASSERT_GT(Until(list, 6), 0);
    env.Step(2);
    EXPECT_EQ(PairList_IsEnd(), 1);
    PairList_Kill();
    env.Step();

    own->m_aPairModeWords[1] = 30;
    own->m_ServData.m_DoublesPlData.PairWin = 0xFFFFFFFFu; // the server's counters, clamped
    list = PairList_Create(env.Controller());
    EXPECT_EQ(list->m_iRemaining, 30) << "threshold 60 at k = 7";
    EXPECT_EQ(list->m_iBalloon, 0);
    EXPECT_EQ(list->m_iCountA, 9999);
    EXPECT_GT(list->m_iRatio, 9999);
    EXPECT_LE(list->m_iRatio, 10000);
    PairList_Kill();
    env.Step();
    m_params->W_InnerPartnerBonus_Tbl[0][5] = 0;
    own->m_aPairModeWords[1] = 40;
    EXPECT_EQ(PairList_Create(env.Controller())->m_iRemaining, -1) << "no threshold above the count";
}

// The list's course: the show 40 frames after its first, then (a balloon due) held for its request
// and the balloon 60 frames after its first (none due: straight back to the wait), the wait for the
// end, the end's frame and the slide out its clip's length after its first; done the frame after
// the done's first.
TEST_F(DoublesScreens, ThePairListsPhasesHoldTheirFramesAndWaitForTheResult)
{
    Game();
    m_params->W_InnerPartnerBonus_Tbl[0][0] = 1; // the other thresholds 0
    for (const bool balloon : {true, false}) {
        SCOPED_TRACE(balloon ? "one pairing short" : "no threshold above");
        Game_GetMyPlayerData()->m_aPairModeWords[1] = balloon ? 0 : 5;
        wztest::PhaseRecorder phases;
        CPairList* list = PairList_Create(env.Controller());
        ASSERT_EQ(list->m_iBalloon, balloon ? 1 : 0);
        ASSERT_GT(Until(list, PAIRLIST_SHOW), 0);
        env.Step(50);
        PairList_StartBalloon(list);
        env.Step(70);
        PairList_StartEnd(list);
        ASSERT_GT(Until(list, PAIRLIST_SLIDE_OUT), 0);
        env.Step();
        const int32_t slide = list->m_Group.GetSprite(40)->GetClipLength();
        ASSERT_GT(slide, 0);
        ASSERT_GT(Until(list, PAIRLIST_DONE), 0);
        env.Step();
        EXPECT_EQ(PairList_IsEnd(), 0);
        env.Step();
        EXPECT_EQ(PairList_IsEnd(), 1);
        const wztest::PhaseCourse want =
            balloon ? wztest::PhaseCourse{{"show", 50},
                                          {"balloon", 1 + 60},
                                          {"wait", 9},
                                          {"end", 1},
                                          {"slide out", 1 + slide}}
                    : wztest::PhaseCourse{{"show", 1 + 40}, {"wait", 9}, {"balloon", 1}, // straight back
                                          {"wait", 69},     {"end", 1},  {"slide out", 1 + slide}};
        EXPECT_EQ(wztest::PhaseTrace(phases, "CPairList", "show"), want);
        PairList_Kill();
        env.Step();
    }
}

} // namespace

namespace {

// The profile as the game flow carries it: the partner's selection shown, the own decision sent,
// the partner's reply applied, both agreeing, the profile in both records, the screen's end.
TEST_F(DoublesScreens, TheProfileGoesThroughTheGameFlowWithThePartnersRecords)
{
    CDoublesMatching* s = Profile();
    wztest::PhaseRecorder phases;
    CGame& g = *g_pGame;
    ptssntest::ScopedSession party(0x55, 0, 1, 4); // the partner's records come back to this cabinet
    g.m_MyMemberNo = 0;
    g.m_RivalSeat = 1;
    g.m_SubStep = 200;
    const auto frame = [&](int n = 1) {
        for (int i = 0; i < n; ++i) {
            env.Step();
            g.FrameDoublesStart();
            party.Frame();
        }
    };
    const auto tap = [&](float x, float y) {
        env.Touch(x, y);
        frame(2);
        env.Release();
        frame();
    };
    const auto fromPartner = [&](int32_t code, int32_t word) {
        const int32_t v[5] = {code, 1, word, 0, 0};
        ASSERT_EQ(party.Relay(0, REFLECT_TM_SEQUENCE, v, 5), 1);
        party.Dispatch();
    };
    frame(3);
    EXPECT_EQ(g.m_SubStep, 201) << "choosing";
    fromPartner(51900, 256 + 4); // the partner's cursor: order 1, relationship 4
    frame(2);
    EXPECT_EQ(s->m_iOrder, 1);
    EXPECT_EQ(s->m_iRelationship, 4);
    frame(30);
    tap(wzdev::kDoublesOk.x, wzdev::kDoublesOk.y);
    for (int i = 0; i < 20 && g.m_SubStep != 204; ++i) {
        frame();
    }
    EXPECT_EQ(g.m_SubStep, 204) << "the own decision sent";
    fromPartner(51902, 256 + 4);
    frame(2);
    EXPECT_EQ(s->m_iDecided, 2) << "the partner's reply applied";
    ASSERT_GT(Until(s, 17, 40), 0);
    tap(wzdev::kDoublesYes.x, wzdev::kDoublesYes.y);
    for (int i = 0; i < 30 && g.m_SubStep != 207; ++i) {
        frame();
    }
    EXPECT_EQ(g.m_SubStep, 207) << "the own agreement sent";
    fromPartner(51903, 1);
    frame(2);
    EXPECT_EQ(g.m_SubStep, 299);
    for (CPlayerData* p : {Game_GetMyPlayerData(), Game_GetRivalPlayerData()}) {
        EXPECT_EQ(p->m_ServData.m_DoublesData.Relation, 4u);
        EXPECT_EQ(p->m_ServData.m_DoublesData.NameChg, 1u);
    }
    for (int i = 0; i < 400 && g.m_SubStep == 299; ++i) {
        frame();
    }
    EXPECT_EQ(DoublesMatching_IsFinished(), 1) << "the final window, the fade";
    // Registered by the game flow between two frames, then the screen's own states.
    const wztest::PhaseCourse registered = {
        {"registered", 15 + 2}, {"final window", 180 + 1}, {"final window closing", 30 + 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CDoublesMatching", "registered"), registered);
    frame();
    EXPECT_EQ(g.m_SubStep, 110) << "the screen deleted, on to the training";
    EXPECT_EQ(DoublesMatching_Get(), nullptr);
}

} // namespace

namespace {

// With a CPU partner the own decision is the pair's: registered without a confirmation.
TEST_F(DoublesScreens, WithACpuPartnerTheOwnDecisionRegistersTheProfile)
{
    CDoublesMatching* s = Profile();
    CGame& g = *g_pGame;
    ptssntest::ScopedSession party(0x55, 0, 1, 4);
    g.m_MyMemberNo = 0;
    g.m_RivalSeat = 1;
    g.m_Seat[1].m_iPlayerType = PLAYERTYPE_CPU;
    g.m_SubStep = 200;
    const auto frame = [&](int n) {
        for (int i = 0; i < n; ++i) {
            env.Step();
            g.FrameDoublesStart();
            party.Frame();
        }
    };
    frame(3);
    env.Touch(wzdev::DoublesRelationX(3), wzdev::DoublesRelationY(3));
    frame(2);
    env.Release();
    frame(8);
    env.Touch(wzdev::kDoublesOk.x, wzdev::kDoublesOk.y);
    frame(2);
    env.Release();
    for (int i = 0; i < 30 && g.m_SubStep != 299; ++i) {
        frame(1);
    }
    EXPECT_EQ(g.m_SubStep, 299);
    EXPECT_EQ(s->m_Phase.Phase(), 18) << "registered: the final window";
    EXPECT_EQ(Game_GetMyPlayerData()->m_ServData.m_DoublesData.Relation, 3u);
}

} // namespace

namespace {

// The partner's records of the choice that come early are not lost: a lower member's choice that
// comes while the own one still waits for its send slot is taken (and answered) as it would be
// once the own one is out; the partner's decision that comes in the frame of its reply is kept.
// Either loss left both cabinets waiting for each other.
struct EarlyRecordCase {
    const char* what;
    int32_t own, partner;
};
class DoublesChoiceRecords : public DoublesScreens, public ::testing::WithParamInterface<EarlyRecordCase> {};

TEST_P(DoublesChoiceRecords, ThePartnersRecordsThatComeEarlyAreKept)
{
    const EarlyRecordCase c = GetParam();
    CDoublesMatching* s = Profile();
    CGame& g = *g_pGame;
    ptssntest::ScopedSession party(0x55, c.own, 1 << c.own, 4); // the own records loop back
    g.m_MyMemberNo = c.own;
    g.m_RivalSeat = c.partner;
    g.m_SubStep = 200;
    const auto frame = [&](int n = 1) {
        for (int i = 0; i < n; ++i) {
            env.Step();
            g.FrameDoublesStart();
            party.Frame();
        }
    };
    const auto fromPartner = [&](int32_t code, int32_t word) {
        const int32_t v[5] = {code, c.partner, word, 0, 0};
        ASSERT_EQ(party.Relay(c.own, REFLECT_TM_SEQUENCE, v, 5), 1); // as the relay hands it over
    };
    frame(3);
    ASSERT_EQ(g.m_SubStep, 201);
    env.Touch(wzdev::kDoublesOk.x, wzdev::kDoublesOk.y);
    const int32_t waitFor = c.own > c.partner ? 202 : 204; // the own choice made / sent
    for (int i = 0; i < 20 && g.m_SubStep != waitFor; ++i) {
        frame();
    }
    env.Release();
    ASSERT_EQ(g.m_SubStep, waitFor);
    if (c.own > c.partner) {
        fromPartner(51901, 256 + 2); // order 1, relationship 2
        party.Dispatch();
        for (int i = 0; i < 30 && g.m_SubStep != 205; ++i) {
            frame();
        }
        EXPECT_EQ(g.m_SubStep, 205) << "the partner's choice taken and answered: on to the confirmation";
        EXPECT_EQ(s->m_iRelationship, 2);
        EXPECT_EQ(s->m_iOrder, 1);
        return;
    }
    fromPartner(51902, 4);
    fromPartner(51903, 1);
    party.Dispatch();
    frame();
    ASSERT_GT(Until(s, 17, 40), 0);
    Tap(wzdev::kDoublesYes.x, wzdev::kDoublesYes.y);
    for (int i = 0; i < 40 && g.m_SubStep != 299; ++i) {
        frame();
    }
    EXPECT_EQ(g.m_SubStep, 299) << "both agree: registered";
    EXPECT_EQ(Game_GetMyPlayerData()->m_ServData.m_DoublesData.Relation, 4u);
}

INSTANTIATE_TEST_SUITE_P(Early, DoublesChoiceRecords,
                         ::testing::Values(EarlyRecordCase{"the lower member's choice before the own one is sent", 1,
                                                           0},
                                           EarlyRecordCase{"the reply and the decision in one frame", 0, 1}));

} // namespace
