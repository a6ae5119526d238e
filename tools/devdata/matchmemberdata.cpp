// matchmemberdata.cpp -- the matched-members screen's banks, written with the quiz sprites' and
// scenes' writers
#include "tools/devdata/matchmemberdata.h"

#include <vector>

#include "tools/devdata/captions.h"

namespace wzdev {

namespace {

// The clip count given to every row of the table below, so clip numbers run 0-15; the Yes button's
// caption clip 3 and the class parts' clips 0-7 must stay under it.
constexpr int32_t kClips = 16;
// Each row gives bank, sheet, animation, clip count, kind, cell, centre x and y, width and height.
// MatchComp_BG, 1024 x 768 at (512, 384), covers the screen from (0, 0). The animation names are
// also keys: the places, captions and lengths set in AddMatchMemberBanks use the same strings, so
// a name has to change in both.
const QuizSpriteAnim kAnims[] = {
    // A place only: its root is the first plate's, a dot.
    {"matchmember", "Wz_MatchComp", "MatchComp_NamePlate_Pos", kClips, kQuizSpritePanel, 10, kMatchMemberPlateX,
     MatchMemberPlateY(0), 2, 2},
    {"matchmember", "Wz_MatchComp", "MatchComp_Class3", kClips, kQuizSpriteVariant, 11, 512, 120, 320, 60},
    {"matchmember", "Wz_MatchComp", "MatchComp_Class4", kClips, kQuizSpriteVariant, 11, 512, 120, 320, 60},
    {"matchmember", "Wz_MatchComp", "MatchComp_Class5", kClips, kQuizSpriteVariant, 11, 512, 120, 320, 60},
    {"matchmember", "Wz_MatchComp", "MatchComp_Class6", kClips, kQuizSpriteVariant, 11, 512, 120, 320, 60},
    {"matchmember", "Wz_MatchComp", "MatchComp_ExpBase", kClips, kQuizSpritePanel, 12, 760, 560, 400, 240},
    {"matchmember", "Wz_MatchComp", "MatchComp_ExpBase_Answer", kClips, kQuizSpriteVariant, 13, 0, 0, 40, 40},
    {"matchmember", "Wz_MatchComp", "MatchComp_ExpBsse_NumberS", kClips, kQuizSpriteTimerDigits, 0, 0, 0, 16, 24},
    {"matchmember", "Wz_MatchComp", "MatchComp_ExpBsse_NumberL", kClips, kQuizSpriteTimerDigits, 0, 0, 0, 20, 30},
    {"matchmember", "Wz_MatchComp", "MatchComp_LeagueInfo", kClips, kQuizSpritePanel, 14, 512, 384, 480, 200},
    {"matchmember", "Wz_MatchComp", "MatchComp_LeagueInfo_Number", kClips, kQuizSpriteVariant, 0, 0, 0, 40, 50},
    {"matchmember", "Wz_MatchComp", "MatchComp_BG", kClips, kQuizSpritePlain, 5, 512, 384, 1024, 768},
    {"matchmember", "Wz_MatchComp", "MatchComp_LeagMaster_Flash", kClips, kQuizSpritePlain, 15, 760, 560, 400, 240},
    {"protest", "Wz_ProAnswerTest", "ProAnswerTest_Window", kClips, kQuizSpritePanel, 12, 760, 560, 400, 240},
    {"protest", "Wz_ProAnswerTest", "ProAnswetTest_Now", kClips, kQuizSpritePlain, 15, 0, 0, 24, 24},
    {"protest", "Wz_ProAnswerTest", "ProAnswerTest_TagetNumber", kClips, kQuizSpriteGlyph, 0, 0, 0, 24, 24},
    {"protest", "Wz_ProAnswerTest", "ProAnswerTest_GetNumber", kClips, kQuizSpriteBall, 0, 0, 0, 24, 24},
    {"mobile_mission", "Wz_Mobile_Mission_M", "Wz_Mobile_Mission_Map_Title", kClips, kQuizSpritePanel, 11, 512, 60, 600,
     80},
    {"mobile_mission", "Wz_Mobile_Mission_M", "Wz_Mobile_Mission_Map_infomation", kClips, kQuizSpritePanel, 12, 512,
     384, 600, 300},
    {"mobile_mission", "Wz_Mobile_Mission_M", "Wz_Mobile_Mission_Map_Button_Yes", kClips, kQuizSpritePlain, 3, 0, 0,
     kMatchMemberYesW, kMatchMemberYesH},
    {"mobile_mission", "Wz_Mobile_Mission_M", "Mission_NamePlateA_BACK", kClips, kQuizSpritePlain, 13, 0, 0, 200, 80},
    {"mobile_mission", "Wz_Mobile_Mission_M", "Mission_NamePlateA_FRONT", kClips, kQuizSpriteVariant, 14, 0, 0, 40, 40},
};

} // namespace

// Registers the sheets, gathers this screen's overrides in a copy of the sprite options, writes
// the sprites with that copy and last the scene rows with the caller's own options.
void AddMatchMemberBanks(wzbank::Drive* drive, const QuizStageOptions& options)
{
    // Goes by rows, not by sheets: the 22 rows name three bank and sheet pairs, so the same pair
    // is passed repeatedly.
    for (const QuizSpriteAnim& a : kAnims) {
        AddQuizSheet(drive, a.bank, a.sheet);
    }
    // A copy, as the caller's options are const. What the caller set stays unless an assignment
    // below uses the same key, which then replaces it.
    QuizBankOptions sprites = options.sprites;
    // The elements the screen takes places from or attaches its parts to, at those places.
    const auto at = [&sprites](const char* anim, int32_t element, float x, float y) {
        sprites.screenPlaces[anim][element] = {x, y};
    };
    // Starts at 1 because plate 0 is the part's own position in the table (y 220); plates 1-3 land
    // at y 330, 440 and 550.
    for (int32_t p = 1; p < 4; ++p) {
        at("MatchComp_NamePlate_Pos", p, kMatchMemberPlateX, MatchMemberPlateY(p));
    }
    at("MatchComp_ExpBase", 5, kMatchMemberClassDigitX, kMatchMemberClassDigitY);
    // Element numbers fall by three as the place goes down: first place is element 18 at y 490,
    // fourth is element 9 at y 640.
    const int32_t kPointsElements[4] = {18, 15, 12, 9}; // places 1-4
    for (int32_t place = 0; place < 4; ++place) {
        at("MatchComp_ExpBase", kPointsElements[place], kMatchMemberPointsX, MatchMemberPointsY(place));
    }
    // Takes the even elements 20-28, at x 640, 700, 760, 820 and 880.
    for (int32_t i = 0; i < 5; ++i) {
        at("ProAnswerTest_Window", 20 + 2 * i, MatchMemberGotX(i), kMatchMemberGotY);
    }
    for (int32_t i = 0; i < 2; ++i) {
        at("ProAnswerTest_Window", 30 + i, MatchMemberTargetX(i), kMatchMemberTargetY);
    }
    at("Wz_Mobile_Mission_Map_infomation", 47, kMatchMemberYesX, kMatchMemberYesY);
    // The Yes button's word, on the chosen ground once pressed (its clip 3).
    sprites.captions["Wz_Mobile_Mission_Map_Button_Yes"] =
        ButtonCaptions(kMatchMemberYesWords, kMatchMemberYesGround, {}, {3});
    // The plates' entry runs 120 frames (its sound cues up to frame 115), the class part's clips
    // past its class cue (frame 50).
    sprites.lengths["MatchComp_NamePlate_Pos"][0] = 120;
    // Covers clips 0-7 only; 60 frames leave ten after the cue at frame 50.
    for (const char* cls : {"MatchComp_Class3", "MatchComp_Class4", "MatchComp_Class5", "MatchComp_Class6"}) {
        for (int32_t c = 0; c < 8; ++c) {
            sprites.lengths[cls][c] = 60;
        }
    }
    // Has to follow every assignment to the copy above, since the places, captions and lengths
    // reach the writer only through this argument.
    AddQuizSprites(drive, kAnims, sizeof kAnims / sizeof kAnims[0], sprites);
    std::vector<int32_t> trophy;
    // The league's layers 10-15, its class layers 40-45 and their second set 90-95 (kind 3).
    for (const int32_t first : {10, 40, 90}) {
        // The bound is inclusive, six layers a run: first 40 gives 40-45.
        for (int32_t l = 0; l <= 5; ++l) {
            trophy.push_back(first + l);
        }
    }
    // A single layer outside the three runs, making 19 in all.
    trophy.push_back(20);
    AddQuizSceneRows(drive,
                     {{"matchmember", "camera_match_comp", {"camera_match_comp"}, {30, 31, 32, 33, 34}},
                      {"matchmember", "camera_trophy", {"camera_trophy"}, trophy}},
                     options);
}

// Built from the same constants as the button's element 47, so moving the button moves its touch
// area too.
QuizPack::TouchGroup MatchMemberTouchGroup()
{
    // Turns the button's centre into its top left corner: 512 - 80 = 432 and 480 - 30 = 450. The
    // casts drop any fraction, so an odd width or height would shift the corner by half a pixel.
    const int32_t left = int32_t(kMatchMemberYesX - kMatchMemberYesW / 2),
                  top = int32_t(kMatchMemberYesY - kMatchMemberYesH / 2);
    // The right and bottom edges are inclusive, hence the - 1: 160 x 60 from (432, 450) ends at
    // (591, 509).
    return {"matching/matchmember",
            {{"yes", 0, 0, left, top, left + int32_t(kMatchMemberYesW) - 1, top + int32_t(kMatchMemberYesH) - 1}}};
}

} // namespace wzdev
