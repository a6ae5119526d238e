// oldnameplate_test.cpp -- the earlier name plate on the development banks, frame by frame: the
// shop-name rule, the player intake with the emblem rules and reads, the build and the single
// auto-open, and the parts, emblem and texts drawn at any position
#include "displays/plates/oldnameplate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "displays/plates/plates_testing.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/sprites/sprite.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/nameplatedata.h"

namespace {

// Drives a plate for seat 1 as its owner would, with one Update and one draw per frame, and checks
// its public fields, its sprites and the recorded print and sprite calls. The first two cases test
// the static rules without a fixture. The others fill the seat's record before making the plate,
// because the constructor reads it, and all but one load the sprite group, without which nothing
// is built. Frame counts matter: the plate opens on its third update, and with a frame delta of 1
// a team plate's text timer grows by one per draw.
TEST(OldNamePlate, TheShopNameJoinsItsFirstTwoPiecesOnTwoLinesFrom22Bytes)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"ABC", "ABC"},
        {"ABC#DEF", "ABCDEF"},
        {"ABC#", "ABC"},
        {"#DEF", "DEF"},
        {"AB#CD#EF", "ABCD"},
        {"ABCDEFGHIJ#KLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},     // 21 bytes
        {"ABCDEFGHIJ#KLMNOPQRSTU", "ABCDEFGHIJ\nKLMNOPQRSTU"}, // 22 bytes
    };
    for (const Case& c : cases) {
        char text[128];
        snprintf(text, sizeof text, "%s", c.in);
        CNamePlate::FormatShopName(text, sizeof text);
        EXPECT_STREQ(text, c.out) << c.in;
    }
}

// Checks both sides of the limits. 9999 and 12345 show that the last two digits arrive together,
// so five digits alone are not expected.
TEST(OldNamePlate, TheClassDigitsShowByTheShownNumber)
{
    struct Case {
        int32_t shown;
        bool digits[6];
    };
    const Case cases[] = {{5, {true, false, false, false, false, false}},
                          {10, {true, true, false, false, false, false}},
                          {9999, {true, true, true, true, false, false}},
                          {12345, {true, true, true, true, true, true}}};
    for (const Case& c : cases) {
        for (int32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(CNamePlate::DigitShown(i, c.shown), c.digits[i]) << c.shown << " digit " << i;
        }
    }
}

// The program runs two folders below the checkout's data: "../../data/team" is the team folder.
class OldPlateFixture : public ::testing::Test {
protected:
    // Seat 0 is the own player while the plates show seat 1, so the own-player frame is not drawn.
    // The record may be null, which is why each test asserts it before use.
    OldPlateFixture() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME), ground(env)
    {
        wztest::GameState state;
        state.myMemberNo = 0;
        env.UseGame(state);
        record = Game_GetSeatPlayerData(1);
        if (record != nullptr) {
            record->Clear();
            PlayerStatus& st = record->m_ICCardData.m_PlayerStatus;
            snprintf(st.Name, sizeof st.Name, "%s", "ナマエ");
            // Five different digits, so a digit read from the wrong place would show up in the
            // build test.
            st.Exp = 12345;
            snprintf(record->GetShopName(), 64, "%s", "ABC#DEF");
        }
    }
    // Call it before Plate(), since the plate copies the team data in its constructor. The team id
    // only has to be nonzero for the plate to count as having a team.
    void GiveTeam(uint16_t emblem, uint8_t frame)
    {
        SCUSTOMIZEDATA& c = record->m_ICCardData.m_PlayerStatus.Customize;
        c.TeamId = 9;
        c.TeamEmblem = emblem;
        c.EmblemFrame = frame;
        snprintf(c.TeamName, sizeof c.TeamName, "%s", "チーム名");
    }
    // Each call replaces the fixture's plate, and the old one is deleted, so a pointer from an
    // earlier call is no longer valid.
    CNamePlate* Plate()
    {
        plate = std::make_unique<CNamePlate>(0, 1, 4000, 61);
        return plate.get();
    }
    // Update comes before the draw, so the frame that builds the parts also draws them, still
    // hidden.
    void Frames(int n, float x = 300.0f, float y = 200.0f)
    {
        for (int i = 0; i < n; ++i) {
            plate->Update();
            plate->DrawAt(x, y);
            env.Step();
        }
    }
    // The last print of the text (a copy: the recorder hands out its list by value).
    std::optional<FontPrintCall> LastPrint(const std::string& text)
    {
        std::optional<FontPrintCall> last;
        for (const FontPrintCall& c : env.Texts().Prints()) {
            if (c.text == text) {
                last = c;
            }
        }
        return last;
    }
    // The order of these members matters: the ground takes the environment by reference, and the
    // plate, declared last, is destroyed first while both still exist.
    wztest::ScreenEnv env;
    wztest::PlateGround ground;
    CPlayerData* record = nullptr;
    std::unique_ptr<CNamePlate> plate;
};

// No LoadBank here, so Update returns at the group check and Draw does no more than store the
// position and select the layer.
TEST_F(OldPlateFixture, WithoutItsGroupThePlateBuildsAndDrawsNothingButKeepsItsPosition)
{
    ASSERT_NE(record, nullptr);
    Plate();
    Frames(5, 123.0f, 45.0f);
    EXPECT_EQ(plate->m_bBuilt, 0);
    EXPECT_EQ(plate->m_vPos[0], 123.0f);
    EXPECT_EQ(plate->m_vPos[1], 45.0f);
    EXPECT_FALSE(LastPrint("ナマエ").has_value()) << "no texts before the build";
    EXPECT_STREQ(plate->m_szShop, "ABCDEF") << "the constructor joins the shop name";
}

TEST_F(OldPlateFixture, BuildsTheDigitsAndClassMarkThenOpensOnceOnTheSecondUpdate)
{
    ASSERT_NE(record, nullptr);
    wztest::QuizScreen::LoadBank("nameplate_a");
    Plate();
    // This first update only builds; it is not counted towards the opening.
    plate->Update();
    ASSERT_EQ(plate->m_bBuilt, 1);
    // Experience 12345 from the ones upward, with the fixed 10 in fifth place and the
    // ten-thousands last.
    const int32_t kDigits[6] = {5, 4, 3, 2, 10, 1};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(plate->Part(OLDPLATE_DIGIT0 + i)->GetClip(), 7);
        EXPECT_EQ(int32_t(plate->Part(OLDPLATE_DIGIT0 + i)->GetFrame()), kDigits[i]) << "digit " << i;
    }
    EXPECT_EQ(plate->Part(OLDPLATE_CLASS)->GetClip(), 2);
    EXPECT_EQ(int32_t(plate->Part(OLDPLATE_CLASS)->GetFrame()), 9);
    EXPECT_EQ(int32_t(plate->Part(OLDPLATE_MAIN)->GetFrame()), 0) << "a human's plate frame";
    EXPECT_EQ(plate->Part(OLDPLATE_MAIN)->IsVisible(), 0) << "hidden until opened";
    plate->Update();
    EXPECT_EQ(plate->Part(OLDPLATE_MAIN)->IsVisible(), 0) << "never opened on the first update";
    plate->Update();
    EXPECT_EQ(plate->Part(OLDPLATE_MAIN)->IsVisible(), 1);
    EXPECT_EQ(plate->Part(OLDPLATE_MAIN)->GetClip(), 0);
    EXPECT_EQ(plate->Part(OLDPLATE_MATCH)->IsVisible(), 0) << "no licence, no match icon";
    // Runs past the counter's turn: it stands at 2 here, reaches 10000 after 9998 updates, falls
    // back to 5 and ends at 57. A second opening would need it to meet 2 again.
    for (int i = 0; i < 10050; ++i) {
        plate->Update();
    }
    EXPECT_EQ(plate->m_bAutoOpen, 0);
    EXPECT_LT(plate->m_usUpdates, 10000);
    EXPECT_EQ(plate->Part(OLDPLATE_MAIN)->GetClip(), 0) << "opened once: clip 0 played and stays";
}

TEST_F(OldPlateFixture, ACpuGetsFaceRowTenPlateFrameThreeAndNoMatchIcon)
{
    ASSERT_NE(record, nullptr);
    record->m_iPlayerType = PLAYERTYPE_CPU;
    // With a licence set, only the player type can keep the match icon hidden.
    record->m_ICCardData.m_PlayerStatus.Licence = 1;
    wztest::QuizScreen::LoadBank("nameplate_a");
    Plate();
    EXPECT_EQ(plate->m_iFaceRow, 10);
    EXPECT_EQ(plate->m_iFaceFrame, 10 * 10 + plate->m_iCharaNo + 1);
    plate->Update();
    EXPECT_EQ(int32_t(plate->Part(OLDPLATE_MAIN)->GetFrame()), 3);
    EXPECT_EQ(plate->Part(OLDPLATE_CPU)->GetClip(), 2);
    // Updates two to four; the plate opens on the third, so the icon's visibility is the one Open
    // decided.
    Frames(3);
    EXPECT_EQ(plate->Part(OLDPLATE_MATCH)->IsVisible(), 0);
}

TEST_F(OldPlateFixture, EmblemRulesPickTheFileOrClearBothNumbers)
{
    ASSERT_NE(record, nullptr);
    struct Case {
        uint16_t emblem;
        uint8_t frame;
        int32_t wantEmblem, wantFrame;
    };
    // In turn: two emblems replaced by 72, an emblem above 188, a frame above 10, and a team
    // without pictures. The 185 case has frame 0, so just one of the two textures is expected.
    const Case cases[] = {{187, 2, 72, 2}, {185, 0, 72, 0}, {189, 2, 0, 0}, {3, 11, 0, 0}, {0, 0, 0, 0}};
    wztest::QuizScreen::LoadBank("nameplate_a");
    for (const Case& c : cases) {
        GiveTeam(c.emblem, c.frame);
        Plate();
        EXPECT_EQ(plate->m_iEmblem, c.wantEmblem) << c.emblem;
        EXPECT_EQ(plate->m_iEmblemFrame, c.wantFrame) << c.emblem;
        // The load needs at least three updates, one per step; the others leave time for the reads
        // to finish.
        Frames(6);
        EXPECT_EQ(plate->m_iLoadStep, 3) << "the load passes its steps " << c.emblem;
        EXPECT_EQ(plate->m_pTex[0] != nullptr, c.wantEmblem != 0) << c.emblem;
        EXPECT_EQ(plate->m_pTex[1] != nullptr, c.wantFrame != 0) << c.emblem;
    }
}

TEST_F(OldPlateFixture, TextsStandAtThePositionAndTheTeamNameAlternatesWithTheShop)
{
    ASSERT_NE(record, nullptr);
    GiveTeam(72, 1);
    wztest::QuizScreen::LoadBank("nameplate_a");
    Plate();
    // The texts first appear on the third frame, when the class mark becomes visible, so four
    // frames leave prints to find.
    Frames(4, 300.0f, 200.0f);
    const std::optional<FontPrintCall> name = LastPrint("ナマエ");
    ASSERT_TRUE(name.has_value());
    // The name stands at x + 34 and y - 37 from the plate: 300 + 34 and 200 - 37.
    EXPECT_EQ(name->x, 334);
    EXPECT_EQ(name->y, 163);
    EXPECT_EQ(name->font, 1);
    const std::optional<FontPrintCall> shop = LastPrint("ABCDEF");
    ASSERT_TRUE(shop.has_value());
    EXPECT_EQ(shop->x, 338);
    EXPECT_EQ(shop->y, 243);
    OldPlateQuad q[2];
    EXPECT_EQ(plate->EmblemQuads(q), 0) << "no emblem outside the team-name phase";
    env.Texts().Clear();
    // The timer has counted 4 draws, so 120 more bring it to 124, past the limit of 120. The new
    // position shows that texts and emblem follow the plate.
    Frames(120, 500.0f, 100.0f);
    const std::optional<FontPrintCall> team = LastPrint("チーム名");
    ASSERT_TRUE(team.has_value()) << "after 120 frames the team name";
    EXPECT_EQ(team->x, 568);
    EXPECT_EQ(team->y, 143);
    ASSERT_EQ(plate->EmblemQuads(q), 2);
    // The emblem quad is at 500 - 14 and 100 + 42; both quads share that point and differ in size
    // and order.
    EXPECT_EQ(q[0].x, 486.0f);
    EXPECT_EQ(q[0].y, 142.0f);
    EXPECT_EQ(q[0].w, 48.0f);
    EXPECT_EQ(q[1].w, 76.0f);
    EXPECT_EQ(q[0].order, 4000 - 10);
    EXPECT_EQ(q[1].order, 4000 - 8);
}

TEST_F(OldPlateFixture, TheSixDigitsJoinOnceTheClassMarkPassesFrame120AndAllPartsStandAtThePosition)
{
    ASSERT_NE(record, nullptr);
    wztest::QuizScreen::LoadBank("nameplate_a");
    Plate();
    Frames(4, 300.0f, 200.0f);
    // Gives a pointer to the last matching call, not a copy, so read it before the list is cleared
    // or drawn into again. Null means the part was not drawn.
    const auto drawn = [&](int32_t slot) {
        const SpriteDrawCall* last = nullptr;
        for (const SpriteDrawCall& c : env.Sprites().Calls()) {
            if (c.sprite == plate->Part(slot)) {
                last = &c;
            }
        }
        return last;
    };
    // Clearing before a single frame limits the search to that frame; an earlier draw of the same
    // sprite would otherwise count.
    env.Sprites().Clear();
    Frames(1, 300.0f, 200.0f);
    const SpriteDrawCall* main = drawn(OLDPLATE_MAIN);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->x, 300.0f);
    EXPECT_EQ(main->y, 200.0f);
    EXPECT_EQ(drawn(OLDPLATE_OWN), nullptr) << "member 1 is not the own player";
    EXPECT_EQ(drawn(OLDPLATE_CPU), nullptr) << "a human shows no CPU icon";
    EXPECT_EQ(drawn(OLDPLATE_DIGIT0), nullptr) << "no digits before the class mark's frame 120";
    Frames(125, 300.0f, 200.0f);
    // Confirms the condition DrawParts tests before the digits are looked for.
    ASSERT_GT(plate->Part(OLDPLATE_CLASS)->GetFrame(), 120.0f);
    env.Sprites().Clear();
    Frames(1, 300.0f, 200.0f);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_NE(drawn(OLDPLATE_DIGIT0 + i), nullptr) << "experience 12345 shows digit " << i;
    }
}

TEST_F(OldPlateFixture, AShopNameWiderThanTwentyColumnsStandsHigher)
{
    ASSERT_NE(record, nullptr);
    // There is no '#', so the name stays on one line, and its 21 columns are the first width above
    // the limit of 20.
    snprintf(record->GetShopName(), 64, "%s", "ABCDEFGHIJKLMNOPQRSTU"); // 21 columns
    wztest::QuizScreen::LoadBank("nameplate_a");
    Plate();
    Frames(4, 300.0f, 200.0f);
    const std::optional<FontPrintCall> shop = LastPrint("ABCDEFGHIJKLMNOPQRSTU");
    ASSERT_TRUE(shop.has_value());
    // 200 + 34; a name of up to 20 columns would stand at 243.
    EXPECT_EQ(shop->y, 234);
    EXPECT_EQ(shop->maxColumns, 22);
}

} // namespace
