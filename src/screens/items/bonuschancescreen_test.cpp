// bonuschancescreen_test.cpp -- the bonus chance screen: its timeline, the ten-count that opens
// box 0, a touched box, the popups' lengths and the one-screen-at-a-time creation
#include "app/config/configmgr.h"
#include "screens/items/bonuschancescreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "displays/chara/chrnames.h"
#include "displays/widgets/itemmgr_testing.h"
#include "framework/file/vqfileserver.h"
#include "game/game.h"
#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "graphics/hyprim.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphics/testkit/objects_testing.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "screens/flow/flowscreens.h"
#include "screens/items/nicknameget.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/dds/ddswriter.h"
#include "tools/devdata/bonuschancedata.h"
#include "tools/devdata/entrydata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

class BonusChanceScreen : public testing::Test {
protected:
    BonusChanceScreen()
    {
        wztest::SetFrameDelta(1.0f);
        wzbank::Drive d;
        wzdev::AddBonusChanceBanks(&d);
        wzdev::AddEntryBanks(&d);  // the item get's countdown panel: the item popup's notice
        wzdev::AddWidgetBanks(&d); // the skip bar
        env.UseBanks(d);
        env.UseDevices();
        env.UseTouchAreas(wzdev::BonusChanceTouchGroups());
        env.UseGame(wztest::GameState{});
        wztest::QuizScreen::LoadBank("common");
        SkipBar_Create(env.Controller());
        BonusChance_CreateParam();
    }
    ~BonusChanceScreen() override
    {
        if (CBonusChance* s = BonusChance_GetScreen()) {
            s->Kill();
            env.Step();
        }
        NickNameGet_Delete();
        env.Step();
        SkipBar_Delete();
        BonusChance_DeleteParam();
    }
    // Steps until the path is played (at most limit frames); the frames stepped, -1 when never.
    int Until(const char* path, int limit)
    {
        for (int n = 1; n <= limit; ++n) {
            env.Sounds().Clear();
            env.Step();
            for (const SoundPlayCall& c : env.Sounds().Calls()) {
                if (c.path == path) {
                    return n;
                }
            }
        }
        return -1;
    }
    // A touch of the skip bar (the panel's switch, held two frames).
    void Skip() { env.Press(wztest::SWITCH_A, 2); }
    void Queue(int32_t type, int32_t amount, int32_t kind, int32_t threshold = 0)
    {
        BonusChanceResult r{};
        r.entry.type = type;
        r.entry.amount = amount;
        r.kind = kind;
        r.threshold = threshold;
        ASSERT_EQ(BonusChance_GetParam()->m_pResultRing->Add(&r, 0), 1);
    }
    // Frame (counted from now) of the first play of each path, -1 when never within limit; stops
    // when the screen has gone.
    std::vector<int> Run(const std::vector<std::string>& paths, int limit, int* gone = nullptr)
    {
        std::vector<int> at(paths.size(), -1);
        env.Sounds().Clear();
        for (int n = 0; n < limit; ++n) {
            env.Step();
            for (const SoundPlayCall& c : env.Sounds().Calls()) {
                for (size_t i = 0; i < paths.size(); ++i) {
                    if (at[i] < 0 && c.path == paths[i]) {
                        at[i] = n;
                    }
                }
            }
            env.Sounds().Clear();
            if (BonusChance_IsNone() != 0) {
                if (gone != nullptr) {
                    *gone = n;
                }
                break;
            }
        }
        return at;
    }
    hytest::TextureSystemScope textures; // made before the kit's objects, gone after them
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

// Untouched: the selection begins 105 frames after the opening sound (the super chance 140); the
// ten-count plays the lower sound for 3..0 and box 0 opens when the count falls below 0.
TEST_F(BonusChanceScreen, TheTimelineAndTheTenCountOpenBoxZero)
{
    for (const int32_t kind : {0, 1}) {
        Queue(BONUSCHANCE_MONEY, 12345, kind);
        ASSERT_EQ(BonusChance_Create(env.Controller(), 0), 0);
        ASSERT_NE(BonusChance_GetScreen(), nullptr);
        EXPECT_EQ(BonusChance_Create(env.Controller(), 0), 1) << "one screen at a time";
        const char* open = kind == 1 ? "se/528_super_zin_chance.adx" : "se/527_zin_chance.adx";
        const int tick = wzdev::kBonusChanceTickFrames;
        std::vector<int> lower;
        int higher = 0;
        int opened = -1, select = -1, start = -1;
        for (int n = 0; n < 2000 && opened < 0; ++n) {
            env.Sounds().Clear();
            env.Step();
            for (const SoundPlayCall& c : env.Sounds().Calls()) {
                if (c.path == open && start < 0) {
                    start = n;
                } else if (c.path == "se/count_down1.adx" && select < 0) {
                    select = n;
                    higher += 1;
                } else if (select >= 0 && (n - select) % tick != 0) {
                    // another screen's count (the game's own) keeps its own beat
                } else if (c.path == "se/count_down1.adx") {
                    higher += 1;
                } else if (c.path == "se/count_down2.adx" && select >= 0) {
                    lower.push_back(n);
                } else if (c.path == "se/20_Kettei.adx") {
                    opened = n;
                }
            }
        }
        ASSERT_GE(start, 0);
        EXPECT_EQ(select - start, kind == 1 ? 140 : 105) << "kind " << kind;
        EXPECT_EQ(higher, 7) << "the start of the count and 9..4, kind " << kind;
        EXPECT_EQ(lower.size(), 4u) << "3, 2, 1, 0, kind " << kind;
        EXPECT_NEAR(opened - select, 11 * tick, 11) << "one tick per timer clip, box 0 after the eleventh";
        CBonusChance* s = BonusChance_GetScreen();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(BonusChance_IsPrizeShown(), 1);
        EXPECT_EQ(s->m_aBoxLeaving[0], 0);
        EXPECT_EQ(s->m_aBoxLeaving[1] + s->m_aBoxLeaving[2], 2);
        EXPECT_EQ(s->m_iChequeAmount, 9999) << "12345 on the cheque";
        // The money popup closes at 360 and ends the screen at 440.
        int gone = -1;
        const std::vector<int> at = Run({"system_mirk/700000267.adx"}, 1500, &gone);
        ASSERT_GE(at[0], 0);
        ASSERT_GE(gone, 0);
        EXPECT_NEAR(gone - at[0], 441, 2);
        EXPECT_EQ(BonusChance_IsNone(), 1);
    }
}

// A touch during the appearance does nothing; a touch of box 2 in the selection opens it.
TEST_F(BonusChanceScreen, ATouchedBoxOpensOnlyOnceTheSelectionRuns)
{
    Queue(BONUSCHANCE_COSTUME, 0, 0); // the item popup without the item get's notice
    BonusChance_Create(env.Controller(), 0);
    const wzdev::BonusChanceBox b = wzdev::BonusChanceBoxRect(2, false);
    env.Step(10);
    env.Touch(b.x, b.y);
    env.Step(3);
    env.Release();
    EXPECT_EQ(BonusChance_IsPrizeShown(), 0) << "no selection yet";
    env.Step(110);
    env.Touch(b.x, b.y);
    env.Step(2);
    env.Release();
    ASSERT_EQ(BonusChance_IsPrizeShown(), 1);
    CBonusChance* s = BonusChance_GetScreen();
    EXPECT_EQ(s->m_aBoxLeaving[2], 0);
    EXPECT_EQ(s->m_aBoxLeaving[0] + s->m_aBoxLeaving[1], 2);
    // The item popup: a skip-bar-free run closes at 360 and ends at 440.
    int gone = -1;
    const std::vector<int> at = Run({"system_mirk/700000269.adx"}, 2000, &gone);
    ASSERT_GE(at[0], 0);
    EXPECT_NEAR(gone - at[0], 441, 2);
}

// An empty ring makes no screen; results are taken in order.
TEST_F(BonusChanceScreen, OneScreenPerWaitingResult)
{
    EXPECT_EQ(BonusChance_Create(env.Controller(), 0), 0);
    EXPECT_EQ(BonusChance_IsNone(), 1);
    Queue(BONUSCHANCE_MONEY, 100, 0);
    Queue(BONUSCHANCE_VIP, 7, 0);
    BonusChance_Create(env.Controller(), 0);
    ASSERT_NE(BonusChance_GetScreen(), nullptr);
    EXPECT_EQ(BonusChance_GetScreen()->m_aPrize[0], BONUSCHANCE_MONEY);
    EXPECT_EQ(BonusChance_GetParam()->m_pResultRing->read, 1);
    EXPECT_EQ(BonusChance_GetParam()->m_pResultRing->GetPrevious()->entry.amount, 100);
    EXPECT_EQ(CConfigMgr::GetBookkeepingExt()->bonusChance[1], 1) << "the shown chance counted";
}

// The bookkeeping of a shown chance by its kind: bonus chances (0 and 1), pair presents (2), pair
// chances (3).
TEST_F(BonusChanceScreen, EachShownChanceIsCountedByItsKind)
{
    const BookkeepingExtData& e = *CConfigMgr::GetBookkeepingExt();
    for (int32_t kind = 0; kind < 4; ++kind) {
        Queue(BONUSCHANCE_MONEY, 100, kind);
        ASSERT_EQ(BonusChance_Create(env.Controller(), 0), 0);
        ASSERT_NE(BonusChance_GetScreen(), nullptr);
        BonusChance_GetScreen()->Kill();
        env.Step(2);
    }
    EXPECT_EQ(e.bonusChance[1], 2);
    EXPECT_EQ(e.bonusChance[0], 0);
    EXPECT_EQ(e.pairPresent, 1);
    EXPECT_EQ(e.pairChance, 1);
}

} // namespace

namespace {

// A super chance empties the ring of the waiting results (granted when queued) and shows its own.
TEST_F(BonusChanceScreen, ASuperChanceReplacesTheWaitingResults)
{
    for (int i = 0; i < 3; ++i) {
        Queue(BONUSCHANCE_MONEY, 100, 0);
    }
    BonusChance_Create(env.Controller(), 1);
    const BonusChanceResultRing* ring = BonusChance_GetParam()->m_pResultRing;
    EXPECT_EQ(ring->write, 1);
    EXPECT_EQ(ring->read, 1);
    ASSERT_NE(BonusChance_GetScreen(), nullptr);
    EXPECT_EQ(BonusChance_GetScreen()->m_iKind, 1);
    EXPECT_EQ(ring->slots[0].kind, 1);
    EXPECT_EQ(ring->slots[0].threshold, 0);
}

} // namespace

namespace {

// The item popup from its voice: untouched it closes at 360 and ends at 440; a skip before 360
// jumps to 360 (its parts 90 frames on) and it ends 80 frames later. A head part or an item (not on
// a mobile member's cabinet) adds the item get's notice past 360: the popup stays open while it
// counts 20 down, one a second (a count's wait passes 60 frames: 61), the lower sound for 3..0, and
// ends at least 80 frames after the notice has gone; a skip while it counts ends the count.
TEST_F(BonusChanceScreen, TheItemPopupClosesAt360UnlessTheItemGetsNoticeStillCounts)
{
    const struct {
        int32_t type;
        int skipAt; // frames after the voice, -1 none
        bool notice;
    } kCases[] = {
        {BONUSCHANCE_COSTUME, -1, false}, {BONUSCHANCE_GLASS, 100, false}, {BONUSCHANCE_ITEM, -1, true},
        {BONUSCHANCE_HEAD, -1, true},     {BONUSCHANCE_ITEM, 100, true},   {BONUSCHANCE_ITEM, 900, true},
    };
    // The kit game's card mode counts its own ten seconds with the same sounds (after eleven
    // quiet seconds): once it has gone.
    int quiet = 0;
    for (int n = 0; n < 4000 && quiet < 700; ++n) {
        env.Sounds().Clear();
        env.Step();
        quiet = env.Sounds().Calls().empty() ? quiet + 1 : 0;
    }
    ASSERT_EQ(quiet, 700);
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", skip at " << c.skipAt);
        Queue(c.type, 0, 0);
        ASSERT_EQ(BonusChance_Create(env.Controller(), 0), 0);
        ASSERT_GT(Until("system_mirk/700000269.adx", 2500), 0);
        std::vector<int> higher, lower;
        int gone = -1;
        for (int n = 1; n <= 2500 && gone < 0; ++n) {
            if (n == c.skipAt) {
                Skip();
            }
            env.Sounds().Clear();
            env.Step();
            for (const SoundPlayCall& s : env.Sounds().Calls()) {
                if (s.path == "se/count_down1.adx") {
                    higher.push_back(n);
                } else if (s.path == "se/count_down2.adx") {
                    lower.push_back(n);
                }
            }
            if (BonusChance_IsNone() != 0) {
                gone = n;
            }
        }
        ASSERT_GT(gone, 0);
        if (!c.notice) {
            EXPECT_TRUE(higher.empty() && lower.empty()) << "no notice";
            EXPECT_NEAR(gone, c.skipAt > 0 ? c.skipAt + 81 : 441, 2);
            continue;
        }
        // Past 360 (at once after a skip before it) the notice is set up the next frame.
        const int from = c.skipAt > 0 && c.skipAt < 360 ? c.skipAt : 360;
        ASSERT_GE(higher.size(), 2u);
        EXPECT_NEAR(higher[0], from + 2, 2) << "the notice starts past 360";
        if (c.skipAt >= 360) {
            // Set up, entered, then 19 .. 4 by the second until the skip (the first wait counts
            // from the entrance's frame): no count after it.
            EXPECT_TRUE(lower.empty());
            EXPECT_LE(higher.back(), c.skipAt + 2);
            EXPECT_EQ(int(higher.size()), 2 + (c.skipAt - higher[1] + 1) / 61);
            EXPECT_GE(gone - c.skipAt, 80);
            EXPECT_LE(gone - c.skipAt, 80 + 40) << "the notice's exit, then the popup's 80 frames";
            continue;
        }
        // The setting up, the entrance's end, then 19 .. 4; 3 .. 0 lower.
        ASSERT_EQ(higher.size(), 18u);
        ASSERT_EQ(lower.size(), 4u);
        for (size_t i = 3; i < higher.size(); ++i) {
            EXPECT_EQ(higher[i] - higher[i - 1], 61) << i;
        }
        EXPECT_EQ(lower[0] - higher.back(), 61);
        for (size_t i = 1; i < lower.size(); ++i) {
            EXPECT_EQ(lower[i] - lower[i - 1], 61) << i;
        }
        EXPECT_GE(gone - lower.back(), 61 + 80) << "the count below 0, then the popup's 80 frames";
        EXPECT_LE(gone - lower.back(), 61 + 80 + 40);
    }
}

// The VIP popup closes at 240 (a skip only moves its clock there) and at 320 starts the title get
// screen that its box made (the VIP card); the chance lives on until that screen has ended.
TEST_F(BonusChanceScreen, TheVipPopupWaitsForTheTitleGetScreen)
{
    for (const int skipAt : {-1, 50}) {
        SCOPED_TRACE(testing::Message() << "skip at " << skipAt);
        Queue(BONUSCHANCE_VIP, 7, 0);
        ASSERT_EQ(BonusChance_Create(env.Controller(), 0), 0);
        ASSERT_GT(Until("system_mirk/700000268.adx", 2500), 0);
        ASSERT_NE(NickNameGet_Get(), nullptr) << "the VIP card, made when the box opened";
        const int start = skipAt > 0 ? skipAt + 81 : 321; // 320 passed
        for (int n = 1; n < start - 2; ++n) {
            if (n == skipAt) {
                Skip();
            }
            env.Step();
        }
        ASSERT_NE(NickNameGet_Get(), nullptr);
        EXPECT_EQ(NickNameGet_Get()->m_iStartReq, 0) << "not yet";
        env.Step(4);
        ASSERT_NE(NickNameGet_Get(), nullptr);
        EXPECT_EQ(NickNameGet_Get()->m_iStartReq, 1) << "started";
        EXPECT_EQ(BonusChance_IsNone(), 0);
        // The title get screen ends (on its own or told to): the chance with it.
        for (int n = 0; n < 300 && NickNameGet_Get() != nullptr && NickNameGet_IsEnd() == 0; ++n) {
            env.Step();
            EXPECT_EQ(BonusChance_IsNone(), 0) << "waiting for the title get screen";
        }
        if (NickNameGet_Get() != nullptr) {
            NickNameGet_Get()->m_iEnd = 1;
        }
        env.Step(2);
        EXPECT_EQ(BonusChance_IsNone(), 1);
        EXPECT_EQ(NickNameGet_Get(), nullptr) << "the wait deletes the title get screen";
    }
}

// The money popup's cheque names its payee, the own player's name (the card's 16 bytes, no
// terminator when it fills them), black, centred and standing on its line, in the popup's layer.
TEST_F(BonusChanceScreen, TheChequeNamesTheOwnPlayer)
{
    CPlayerData* me = Game_GetMyPlayerData();
    ASSERT_NE(me, nullptr);
    std::memcpy(me->m_ICCardData.m_PlayerStatus.Name, "ABCDEFGHIJKLMNOP", 16);
    me->m_ICCardData.m_PlayerStatus.Birth_Month = 'Q'; // the byte after the name
    Queue(BONUSCHANCE_MONEY, 500, 0);
    ASSERT_EQ(BonusChance_Create(env.Controller(), 0), 0);
    ASSERT_GT(Until("system_mirk/700000267.adx", 2500), 0);
    env.Step(30);
    env.Texts().Clear();
    env.Step();
    int payees = 0;
    for (const FontPrintCall& c : env.Texts().Prints()) {
        if (c.text.find("ABCD") == std::string::npos) {
            continue;
        }
        payees += 1;
        EXPECT_EQ(c.text, "ABCDEFGHIJKLMNOP");
        EXPECT_EQ(c.font, 1);
        EXPECT_EQ(c.ownLayer, 0) << "the layer current at the time";
        EXPECT_EQ(c.hAlign, 1);
        EXPECT_EQ(c.vAlign, 2);
        EXPECT_EQ(c.priority, 2000);
        EXPECT_EQ(c.r + c.g + c.b, 0.0f);
    }
    EXPECT_EQ(payees, 1);
}

// The money popup's cheque: the amount (at most 9999) least significant first in its digit clips
// 1-4, the places above the leading digit hidden (elements 9, 11, 12 for the tens, hundreds and
// thousands) and the thousands' separator (element 10) with them below four digits. The
// development cheque shows clip k's digit in element 8, 9, 11, 12 (tools/devdata/bonuschancedata.h).
TEST_F(BonusChanceScreen, TheChequeShowsTheAmountAndHidesThePlacesAboveIt)
{
    const struct {
        int32_t amount;
        std::vector<int32_t> digits; // ones first
    } kCases[] = {{7, {7}}, {305, {5, 0, 3}}, {1500, {0, 0, 5, 1}}, {12345, {9, 9, 9, 9}}, {0, {0}}};
    const int32_t kDigitElement[4] = {8, 9, 11, 12};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount);
        Queue(BONUSCHANCE_MONEY, c.amount, 0);
        ASSERT_EQ(BonusChance_Create(env.Controller(), 0), 0);
        ASSERT_GT(Until("system_mirk/700000267.adx", 2500), 0);
        CBonusChance* s = BonusChance_GetScreen();
        ASSERT_NE(s, nullptr);
        for (int32_t p = 0; p < 4; ++p) {
            const SpriteElementValues* e = s->m_Cheque.GetElementValues(kDigitElement[p]);
            ASSERT_NE(e, nullptr);
            if (size_t(p) < c.digits.size()) {
                EXPECT_EQ(e->hide, 0) << "place " << p;
                wztest::ExpectDigitPlaces(s->m_Cheque, kDigitElement[p], 1, {c.digits[size_t(p)]});
            } else {
                EXPECT_NE(e->hide, 0) << "place " << p << " above the amount";
            }
        }
        const SpriteElementValues* separator = s->m_Cheque.GetElementValues(10);
        ASSERT_NE(separator, nullptr);
        EXPECT_EQ(separator->hide != 0, c.digits.size() < 4);
        s->Kill();
        env.Step();
    }
}

// The threshold counter over the stage: the count's digits from element 5 on, least significant
// first, each the image clip 3 gives the digit (the development chart's cell d for digit d, on its
// grid of 4 x 4), no digit in the places above the count; no counter below 1.
TEST_F(BonusChanceScreen, TheCounterShowsTheThresholdFromItsLeastSignificantDigit)
{
    const struct {
        int32_t threshold;
        std::vector<int32_t> digits;
    } kCases[] = {{7, {7}}, {2000, {0, 0, 0, 2}}, {305, {5, 0, 3}}, {0, {}}, {-4, {}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold);
        Queue(BONUSCHANCE_MONEY, 100, 0, c.threshold);
        ASSERT_EQ(BonusChance_Create(env.Controller(), 0), 0);
        env.Step(60);
        CBonusChance* s = BonusChance_GetScreen();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->m_iLayoutsReady, 1);
        EXPECT_EQ(s->m_Counter.m_iShown, c.digits.empty() ? 0 : 1);
        if (!c.digits.empty()) {
            EXPECT_EQ(s->m_Counter.m_iActive, 1);
            wztest::ExpectDigitPlaces(s->m_Counter.m_Number, 5, 10, c.digits);
        }
        s->Kill();
        env.Step();
    }
}

// Box 1 chosen at once: boxes 0 and 2 idle on until their idle clip passes frame 60, then leave
// (clip 1) with their bases after them; the chosen box never leaves.
TEST_F(BonusChanceScreen, TheBoxesNotChosenLeaveOnceTheirIdleClipPassesFrame60)
{
    Queue(BONUSCHANCE_COSTUME, 0, 0);
    BonusChance_Create(env.Controller(), 0);
    CBonusChance* s = BonusChance_GetScreen();
    ASSERT_NE(s, nullptr);
    const wzdev::BonusChanceBox b = wzdev::BonusChanceBoxRect(1, false);
    for (int n = 0; n < 400 && BonusChance_IsPrizeShown() == 0; ++n) {
        if (n > 130 && n % 10 == 0) {
            env.Touch(b.x, b.y);
        } else if (n % 10 == 2) {
            env.Release();
        }
        env.Step();
    }
    env.Release();
    ASSERT_EQ(BonusChance_IsPrizeShown(), 1);
    EXPECT_EQ(s->m_aBoxLeaving[1], 0);
    for (const int box : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "box " << box);
        EXPECT_EQ(s->m_aBoxLeaving[box], 1);
    }
    int left[3] = {-1, -1, -1};
    float lastIdle[3] = {-1.0f, -1.0f, -1.0f};
    for (int n = 0; n < 200 && (left[0] < 0 || left[2] < 0); ++n) {
        for (const int box : {0, 2}) {
            const CSprite& x = s->m_Box[box];
            if (left[box] < 0 && x.GetClip() == 2) {
                lastIdle[box] = x.GetFrame();
            }
        }
        env.Step();
        ASSERT_NE(BonusChance_GetScreen(), nullptr);
        for (const int box : {0, 2}) {
            if (left[box] < 0 && s->m_Box[box].GetClip() == 1) {
                left[box] = n;
            }
        }
    }
    for (const int box : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "box " << box);
        ASSERT_GE(left[box], 0) << "left";
        EXPECT_GT(lastIdle[box] + 1.0f, 60.0f) << "not before frame 60";
        EXPECT_LE(lastIdle[box], 61.0f) << "at once after it";
        env.Step(2);
        EXPECT_EQ(s->m_BoxBase[box].GetClip(), 1) << "the base follows its box";
    }
    EXPECT_NE(s->m_Box[1].GetClip(), 1) << "the chosen box stays";
}

} // namespace

namespace {

// A quad of the prize picture: its width, height and centre.
struct PictureQuad {
    float w, h, x, y;
};

// The quads of the prize picture one draw of the screen queues.
std::vector<PictureQuad> PictureQuads(CBonusChance* s)
{
    std::vector<PictureQuad> out;
    for (const HyPrimTrace& p : wztest::TracedDraw(62, [s] { s->Draw(); })) {
        if (s->m_pPrizePicture != nullptr && p.textureSet == s->m_pPrizePicture && !p.batches.empty() &&
            p.batches[0].vertices.size() == 4) {
            const auto& v = p.batches[0].vertices;
            out.push_back({std::fabs(v[3].x - v[0].x), std::fabs(v[3].y - v[0].y), (v[0].x + v[3].x) / 2.0f,
                           (v[0].y + v[3].y) / 2.0f});
        }
    }
    return out;
}

// The popup's window shows the prize's picture, 256 x 256 on its element 10 (the development
// window's anchor): the VIP card from the costume folders through the screen's cache, an item's own
// picture ("image/<image>.dds" of the catalogue); a picture that is nowhere is simply not drawn.
TEST_F(BonusChanceScreen, ThePopupWindowShowsTheVipCardOrTheItemsOwnPicture)
{
    itemtest::Files files; // the working folder under the root, so "../../data/" is the root's
    files.Shipped(itemtest::Version(1) + itemtest::Item(4, 12, "image=wp012\n"));
    files.Create(env.Controller());
    VqFileServerAssign(CHR_COSTUME_DELIVERED_DRIVE, VQFS_DEVICE_HOST,
                       SysRoot_Path("/home/disk1/share/costume/").c_str(), VQFS_MODE_STD);
    VqFileServerAssign(CHR_COSTUME_SHIPPED_DRIVE, VQFS_DEVICE_HOST, SysRoot_Path("/data/costume/").c_str(),
                       VQFS_MODE_STD);
    const DdsBytes dds = DdsWriteSolid(8, 8, {0xFF204080u});
    const std::string picture(dds.begin(), dds.end());
    const struct {
        int32_t type;
        const char* file; // under the root, null: none written
        const char* voice;
    } kCases[] = {
        {BONUSCHANCE_VIP, nullptr, "system_mirk/700000268.adx"},
        {BONUSCHANCE_VIP, "/home/disk1/share/costume/zingerchance/get_vipcard.dds", "system_mirk/700000268.adx"},
        {BONUSCHANCE_ITEM, nullptr, "system_mirk/700000269.adx"},
        {BONUSCHANCE_ITEM, "/data/table/image/wp012.dds", "system_mirk/700000269.adx"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << (c.file != nullptr ? c.file : "no file"));
        if (c.file != nullptr) {
            wztest::WriteFile(SysRoot_Path(c.file), picture);
        }
        BonusChanceResult r{};
        r.entry.type = c.type;
        r.entry.id = 12;
        r.entry.amount = 7;
        ASSERT_EQ(BonusChance_GetParam()->m_pResultRing->Add(&r, 0), 1);
        ASSERT_EQ(BonusChance_Create(env.Controller(), 0), 0);
        ASSERT_GT(Until(c.voice, 2500), 0);
        env.Step(40); // the window has come in
        CBonusChance* s = BonusChance_GetScreen();
        ASSERT_NE(s, nullptr);
        const std::vector<PictureQuad> quads = PictureQuads(s);
        if (c.file == nullptr) {
            EXPECT_EQ(s->m_pPrizePicture, nullptr);
            EXPECT_TRUE(quads.empty());
        } else {
            ASSERT_NE(s->m_pPrizePicture, nullptr) << "loaded";
            ASSERT_EQ(quads.size(), 1u);
            EXPECT_FLOAT_EQ(quads[0].w, 256.0f);
            EXPECT_FLOAT_EQ(quads[0].h, 256.0f);
            EXPECT_FLOAT_EQ(quads[0].x, wzdev::kBonusChancePictureX);
            EXPECT_FLOAT_EQ(quads[0].y, wzdev::kBonusChancePictureY);
        }
        s->Kill();
        NickNameGet_Delete();
        env.Step(2);
    }
    VqFileServerUnassign(CHR_COSTUME_DELIVERED_DRIVE);
    VqFileServerUnassign(CHR_COSTUME_SHIPPED_DRIVE);
}

} // namespace

namespace {

// Every chance but the super one lays a black veil of alpha 150 over the whole screen at priority
// 4200 (behind every part), blended in draw mode 3 even when the layer was left in another mode.
TEST_F(BonusChanceScreen, AllButTheSuperChanceDrawTheVeilInDrawModeThree)
{
    for (const auto& [kind, veils] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{3, 1}}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        Queue(BONUSCHANCE_MONEY, 100, kind);
        ASSERT_EQ(BonusChance_Create(env.Controller(), 0), 0);
        CBonusChance* s = BonusChance_GetScreen();
        ASSERT_NE(s, nullptr);
        for (int i = 0; i < 600 && s->m_pStep == nullptr; ++i) {
            env.Step();
        }
        ASSERT_NE(s->m_pStep, nullptr);
        HyEnv* layer = DrawLayer_Get(62);
        layer->UniqueAttr();
        layer->GetAttr()->m_blendMode = 1;
        int found = 0;
        for (const HyPrimTrace& p : wztest::TracedDraw(62, [s] { s->Draw(); })) {
            for (const HyPrimBatch& b : p.batches) {
                if (b.textured == 0 && b.vertices.size() == 4 && b.vertices[0].colour == 0x96000000u) {
                    ++found;
                    EXPECT_EQ(p.attr.m_blendMode, 3);
                    EXPECT_FLOAT_EQ(std::fabs(b.vertices[3].x - b.vertices[0].x), 1024.0f);
                    EXPECT_FLOAT_EQ(std::fabs(b.vertices[3].y - b.vertices[0].y), 768.0f);
                    EXPECT_FLOAT_EQ(b.vertices[0].z, -1.01f - 4200 * 0.0001f);
                }
            }
        }
        EXPECT_EQ(found, veils);
        s->Kill();
        env.Step(2);
    }
}

// The money popup draws over the veil in its layer (62), the window's: the payee first, then the
// cheque on the window's element 11 (the development window's anchor), not under the popup in the
// printer's own layer (61) that a reset of the printer selects.
TEST_F(BonusChanceScreen, TheChequeAndItsPayeeStandInTheWindowsLayer)
{
    CPlayerData* me = Game_GetMyPlayerData();
    ASSERT_NE(me, nullptr);
    std::memcpy(me->m_ICCardData.m_PlayerStatus.Name, "PAYEE", 6);
    Queue(BONUSCHANCE_MONEY, 2000, 0);
    ASSERT_EQ(BonusChance_Create(env.Controller(), 0), 0);
    ASSERT_GT(Until("system_mirk/700000267.adx", 2500), 0);
    env.Step(40); // the window has come in
    CBonusChance* s = BonusChance_GetScreen();
    ASSERT_NE(s, nullptr);
    env.Sprites().Clear();
    env.Texts().Clear();
    env.Step();
    int32_t window = -1, cheque = -1;
    float x = 0.0f, y = 0.0f;
    for (const SpriteDrawCall& d : env.Sprites().Calls()) {
        if (d.sprite == &s->m_PopWindow) {
            window = d.layer;
        } else if (d.sprite == &s->m_Cheque) {
            cheque = d.layer;
            x = d.x;
            y = d.y;
        }
    }
    EXPECT_EQ(window, 62) << "the veil's layer";
    EXPECT_EQ(cheque, 62);
    EXPECT_FLOAT_EQ(x, wzdev::kBonusChancePictureX);
    EXPECT_FLOAT_EQ(y, wzdev::kBonusChancePictureY);
    int payees = 0;
    for (const FontPrintCall& t : env.Texts().Prints()) {
        if (t.text == "PAYEE") {
            payees += 1;
            EXPECT_EQ(t.layer, 62);
        }
    }
    EXPECT_EQ(payees, 1);
}

} // namespace
