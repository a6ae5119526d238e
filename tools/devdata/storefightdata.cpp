// storefightdata.cpp -- the in-store battle's banks and touch groups, written with the quiz
// screen's sprite writer
#include "tools/devdata/storefightdata.h"

#include <initializer_list>
#include <string>

#include "tools/devdata/charadata.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/quizstagedata.h"

namespace wzdev {

namespace {

constexpr QuizSpriteKind kPlain = kQuizSpritePlain, kPanel = kQuizSpritePanel, kNumber = kQuizSpriteNumber;
constexpr float kMidX = 512.0f, kMidY = 384.0f;

const QuizSpriteAnim kSprites[] = {
    {"storefight", "Wz_StoreFighting_Result", "StoreFighting_Result_PtBase", 16, kPanel, kStoreFightTotalsCell,
     kStoreFightBoardX, kStoreFightBoardY, 320, 64},
    {"storefight", "Wz_StoreFighting_Result", "StoreFighting_Result_Round1End", 16, kPanel, kStoreFightBoardCell,
     kStoreFightBoardX, kStoreFightBoardY, 320, 64},
    {"storefight", "Wz_StoreFighting_Result", "StoreFighting_Result_Round2End", 16, kPanel, kStoreFightRound2Cell,
     kStoreFightBoardX, kStoreFightBoardY, 320, 64},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_TaisenrirekiWindow", 16, kPanel, kStoreFightRecordCell,
     kStoreFightRecordX, kStoreFightRecordY, kStoreFightRecordW, kStoreFightRecordH},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Ascii_Fade", 16, kPanel, 9, 128, 740, 48, 24},
    // The sides' name plates stand on these white boards, apart, so that each name is read on its own.
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Nameplate_L", 16, kPanel, kStoreFightPlateCell,
     kStoreFightOwnPlateX, kStoreFightPlateAnchorY, kStoreFightPlateW, kStoreFightPlateH},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Nameplate_R", 16, kPanel, kStoreFightPlateCell,
     kStoreFightRivalPlateX, kStoreFightPlateAnchorY, kStoreFightPlateW, kStoreFightPlateH},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Class_L", 16, kPlain, 12, 320, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Class_R", 16, kPlain, 13, 384, 740, 48, 24},
    // The class change's items above the record window and its title (88 lower for the rivals': still clear).
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_ClassGet_BG", 16, kPlain, kStoreFightClassGetBgCell,
     kStoreFightClassGetBgX, kStoreFightClassGetY, kStoreFightClassGetW, kStoreFightClassGetH},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_ClassGet", 16, kPlain, kStoreFightClassGetCell,
     kStoreFightClassGetX, kStoreFightClassGetY, kStoreFightClassGetW, kStoreFightClassGetH},
    // The history marks, right of the record's figures (their clips stamp the history, steady).
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_FightResult", 16, kPlain, 4, 780, kStoreFightRecordY, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Win", 16, kNumber, 5, kStoreFightWinX, kStoreFightRecordY,
     kStoreFightFigureW, kStoreFightFigureH},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Lose", 16, kNumber, 6, kStoreFightLoseX, kStoreFightRecordY,
     kStoreFightFigureW, kStoreFightFigureH},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_draw", 16, kNumber, 7, kStoreFightDrawX, kStoreFightRecordY,
     kStoreFightFigureW, kStoreFightFigureH},
    // The round info's opening runs past frame 80, where it calls the results so far.
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_RoundInfo", 16, kPlain, 8, 832, 740, 48, 24, 0, 100},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_RoundWindow_Ascii", 16, kPlain, 9, 896, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_RoundWindow_Pos", 16, kPanel, 10, 960, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_RoundWindow_ScoreWaku", 16, kPlain, 11, 64, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_RoundWindow_Score", 16, kNumber, 12, 128, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_GenreWarning", 16, kPlain, 13, 192, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_RoundResult_Icon", 16, kPlain, 14, 256, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_ClassRival", 16, kPlain, 15, 320, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_ClassExRival", 16, kPlain, 4, 384, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_VsDataWindow_Pos", 16, kPanel, 5, 448, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Continue_Cpu_NextAscii", 16, kPlain, 6, 512, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Continue_Cpu", 16, kPlain, kStoreFightContinueCpuCell,
     kStoreFightContinueCpuX, kStoreFightContinueCpuY, kStoreFightContinueCpuW, kStoreFightContinueCpuH},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Continue_Continue", 16, kPlain, 8, 640, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Continue_Revenge", 16, kPlain, 9, 704, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Continue_Smash", 16, kPlain, 10, 768, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Continue_Decision", 16, kPlain, 11, 832, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Handicap_BG", 16, kPanel, kStoreFightHandiBoardCell,
     kStoreFightHandiBoardX, kStoreFightHandiBoardY, kStoreFightHandiBoardW, kStoreFightHandiBoardH},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Handicap_SelectInfo", 16, kPlain, 13, 960, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Handicap_Title", 16, kPlain, 14, 64, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Handicap_SelectWarning", 16, kPlain, 15, 128, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_HandicapButton_Nml", 16, kPlain, 4, 192, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_HandicapButton_Spl", 16, kPlain, 5, 256, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Handicap_BG_Class", 16, kPlain, 6, 320, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Handicap_BG_Shade", 16, kPlain, kStoreFightHandiShadeCell,
     kStoreFightHandiShadeX, kStoreFightHandiShadeY, kStoreFightHandiShadeW, kStoreFightHandiShadeH},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Handicap_WarningWindow", 16, kPanel, kStoreFightHandiWindowCell,
     kStoreFightHandiWindowX, kStoreFightHandiWindowY, kStoreFightHandiWindowW, kStoreFightHandiWindowH},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Handicap_WarningInfo_All", 16, kPlain,
     kStoreFightHandiRequestCell, kStoreFightHandiWindowX, kStoreFightHandiWindowY, kStoreFightHandiRequestW,
     kStoreFightHandiRequestH},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Handicap_WarningWindow_ButtonYes", 16, kPlain,
     kStoreFightHandiYesCell, kStoreFightHandiYesX, kStoreFightHandiAnswerY, kStoreFightHandiAnswerW,
     kStoreFightHandiAnswerH},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Handicap_WarningWindow_ButtonNo", 16, kPlain,
     kStoreFightHandiNoCell, kStoreFightHandiNoX, kStoreFightHandiAnswerY, kStoreFightHandiAnswerW,
     kStoreFightHandiAnswerH},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_HandicapButton_Ascii_Pos", 16, kPanel, 12, 576, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Handicap_ButtonPos", 16, kPanel, 13, 640, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_RoundWindow_ScorePos", 16, kPanel, 14, 704, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_VsDataWindow_BG", 16, kPlain, kStoreFightListCell,
     kStoreFightListX, kStoreFightListY, kStoreFightListW, kStoreFightListH},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_VsDataWindow_Info", 16, kPlain, 4, 832, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_DeleteButton", 16, kPlain, 5, 896, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_DeleteText", 16, kPlain, 6, 960, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_Handicap_DeleteWindow", 16, kPlain, 7, 64, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_EndButton", 16, kPlain, 8, 128, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_cansellButton", 16, kPlain, 9, 192, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_DeleteWindow_Pos", 16, kPanel, 10, 256, 740, 48, 24},
    // The rival list's windows: their class titles and figures in a cell per clip (clip c, element c - 2).
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_VsDataWindow", 16, kQuizSpriteClipDigits, 11, 320, 740, 48, 24},
    {"storefight12", "Wzv2_Store_TennaiVs", "TennaiVs_VsDataWindow_Button", 16, kQuizSpriteClipDigits, 12, 384, 740, 48,
     24},
    {"storefight12", "Wz_TennaiVs_Handicap", "TennaiVs_Handicap_InfoWindow", 16, kPlain, 13, 448, 740, 48, 24},
    {"storefight12", "Wz_TennaiVs_Handicap", "TennaiVs_StraightWin_Info", 16, kPlain, 14, 512, 740, 48, 24},
    {"storefight12", "Wz_TennaiVs_Handicap", "TennaiVs_Handicap_InfoWindow_Pos", 16, kPanel, 15, 576, 740, 48, 24},
    {"storefight12", "Wzv2_TennaiVs_Round", "StoreFighting_Quiz01", 16, kPlain, 4, 640, 740, 48, 24},
    {"storefight12", "Wzv2_TennaiVs_Round", "StoreFighting_Quiz02", 16, kPlain, 5, 704, 740, 48, 24},
    {"storefight12", "Wzv2_TennaiVs_Round", "StoreFighting_Quiz03", 16, kPlain, 6, 768, 740, 48, 24},
    {"storefight12", "Wzv2_TennaiVs_Round", "StoreFighting_Quiz04", 16, kPlain, 7, 832, 740, 48, 24},
    {"storefight12", "Wzv2_TennaiVs_Round", "StoreFighting_Quiz05", 16, kPlain, 8, 896, 740, 48, 24},
    {"storefight12", "Wzv2_TennaiVs_Round", "StoreFighting_Quiz06", 16, kPlain, 9, 960, 740, 48, 24},
    {"storefight12", "Wzv2_TennaiVs_Round", "StoreFighting_Quiz07", 16, kPlain, 10, 64, 740, 48, 24},
    {"storefight12", "Wzv2_TennaiVs_Round", "StoreFighting_Quiz08", 16, kPlain, 11, 128, 740, 48, 24},
    {"storefight12", "Wzv2_TennaiVs_Round", "StoreFighting_Quiz09", 16, kPlain, 12, 192, 740, 48, 24},
    {"storefight12", "Wzv2_TennaiVs_Round", "StoreFighting_Quiz10", 16, kPlain, 13, 256, 740, 48, 24},
    {"storefight12", "Wzv2_TennaiVs_Round", "StoreFighting_Quiz11", 16, kPlain, 14, 320, 740, 48, 24},
    {"storefight12", "Wzv2_TennaiVs_Round", "StoreFighting_hatena", 16, kPlain, 15, 384, 740, 48, 24},
    {"storefight12", "Wzv2_TennaiVs_Round", "StoreFighting_windowPosition", 16, kPanel, 4, 448, 740, 48, 24},
    {"storefight12", "Wz_Tennai_Total_Result", "TennaiTotalResult_Details", 16, kPanel, kStoreFightTotalCell,
     kStoreFightTotalX, kStoreFightTotalY, 320, 96},
    {"storefight12", "Wz_Tennai_Total_Result", "TennaiTotalResult_Mark", 16, kPlain, 6, 512, 740, 48, 24},
    {"leaguedetails_separation", "Wz_LeagueDetails_Separation", "LeagueDetails_Details_01", 16, kPanel, 7, kMidX, kMidY,
     160, 64},
    {"leaguedetails_separation", "Wz_LeagueDetails_Separation", "LeagueDetails_Number_000_00_Lage", 16, kNumber, 8,
     kMidX, kMidY, 160, 64},
    {"leaguedetails_separation", "Wz_LeagueDetails_Separation", "LeagueDetails_Number_00000_00000", 16, kNumber, 9,
     kMidX, kMidY, 160, 64},
    {"storefight", "Wzv2_StoreFighting", "StoreFighting_Base", 4, kPanel, kStoreFightWaitBaseCell, kStoreFightWaitBaseX,
     kStoreFightWaitBaseY, kStoreFightWaitBaseW, kStoreFightWaitBaseH},
    {"storefight", "Wzv2_StoreFighting", "StoreFighting_Button", 4, kPlain, 11, 820, 640, 320, 96},
    {"storefight", "Wzv2_StoreFighting", "StoreFighting_text_00", 4, kPlain, kStoreFightWaitTextCell, 512, 120, 600,
     40},
};

QuizPack::TouchRect Rect(const std::string& name, int32_t left, int32_t top, int32_t w, int32_t h)
{
    return {name, 0, 0, left, top, left + w - 1, top + h - 1};
}

// A glyph of the VS result's scores: a square of the glyph's cell (a digit, the minus sign or the
// unit mark), which clips 3 and 4 pick by their frame, over a dot of the root.
const QuizSpriteAnim kGlyph = {
    "storefight", "Wz_StoreFighting_Result", "StoreFighting_Result_Number", 16, kQuizSpriteGlyph, 7, 0, 0, 4, 4};

// A layer of element 1 alone and a box model (the resource of its scene).
AnimLayerDesc BoxLayer(int32_t id, int32_t resource)
{
    AnimNodeDesc box = AnimDesc_Node(2, 0, {});
    box.resources[0] = {resource};
    return AnimDesc_Layer(id, 0, {AnimDesc_Node(1, 8, {}), box});
}

// The match title's scenes in "storefight12mt": the title camera's layer 9 (started by the title)
// holds the box for kStoreFightTitleBoxFrames; the fire's layers 5 and 6 a box each.
void AddStoreFightTitleScenes(wzbank::Drive* drive)
{
    const float h = kStoreFightTitleBoxHalf;
    const float lo[3] = {-h, -h, -h}, hi[3] = {h, h, h};
    AnimLayerDesc title = BoxLayer(9, 0);
    title.rec.length = kStoreFightTitleBoxFrames;
    AddQuizSceneLayers(drive, "storefight12mt", "camera_store_matchtitle", {title},
                       {CharaBoxResource(0, kStoreFightTitleBoxColour, lo, hi)}, {});
    // The fire's layers each hold a box of their own (layer 6 resource 0, layer 5 resource 1).
    std::vector<AnimResourceDesc> fires;
    for (int32_t i = 0; i < 2; ++i) {
        fires.push_back(
            CharaBoxResource(uint32_t(i), kStoreFightFireColour[i], kStoreFightFireLo[i], kStoreFightFireHi[i]));
    }
    AddQuizSceneLayers(drive, "storefight12mt", "camera_Store_Match_Fire", {BoxLayer(5, 1), BoxLayer(6, 0)}, fires, {});
}

// The waiting scene's words (the label and the time display stand on the base's element 20, in
// its left part, clear of the COM button) and the record's figures: each count's places (ones
// first) as digit plates left of its label, the thousands never shown (the counts stop at 999).
void AddStoreFightWords(QuizBankOptions* o)
{
    o->steady.insert("TennaiVs_FightResult");
    o->captions["StoreFighting_text_00"][-1] = {kStoreFightSeekWords, kStoreFightTextGround};
    o->captions["StoreFighting_Button"] = ButtonCaptions(kStoreFightComWords, kStoreFightComGround, {1}, {3});
    // A sprite set on an element stands at the element's place as the window has it.
    o->elementPlaces["StoreFighting_Base"][20] = {kStoreFightWaitLabelX, kStoreFightWaitLabelY};
    const struct {
        const char* anim;
        const char* label;
    } figures[] = {{"TennaiVs_Win", kStoreFightWinWords},
                   {"TennaiVs_Lose", kStoreFightLoseWords},
                   {"TennaiVs_draw", kStoreFightDrawWords}};
    for (const auto& f : figures) {
        o->captions[f.anim][-1] = {std::string("　　") + f.label, kStoreFightFigureGround, kStoreFightFigureScale};
        o->leadingBlanks.insert(f.anim);
        AddDigitPlates(o, f.anim, kStoreFightFigurePlates);
        for (int32_t i = 0; i < kStoreFightFigurePlates.places; ++i) {
            o->elementPlaces[f.anim][1 + i] = {DigitPlateX(kStoreFightFigurePlates, i) + kStoreFightFigureDigitsDx,
                                               0.0f};
        }
        o->elementPlaces[f.anim][4] = {-4000.0f, 0.0f}; // the thousands: off the window
    }
}

} // namespace

std::vector<std::pair<std::string, std::vector<uint8_t>>> StoreFightSeatSceneFiles()
{
    // Either seat may load either pair: the own seat's character layers (1, 2) hold its box and
    // stand seat 0's avatar, the rival's (3, 4) the rival's box and seat 1's avatar (resource 2,
    // the wait motion). The avatars, drawn into the shared character layer 0 at the title, bring
    // that layer's picture (the second fire too) onto the window.
    std::vector<AnimLayerDesc> layers;
    std::vector<AnimResourceDesc> resources;
    for (int32_t side = 0; side < 2; ++side) {
        resources.push_back(CharaBoxResource(uint32_t(side), kStoreFightSeatColour[side], kStoreFightSeatLo[side],
                                             kStoreFightSeatHi[side]));
        for (int32_t layer : {1 + 2 * side, 2 + 2 * side}) {
            AnimNodeDesc box = AnimDesc_Node(kCharaAvatarElement + 1, 0, {});
            box.resources[0] = {side};
            layers.push_back(AnimDesc_Layer(
                layer, 0, {AnimDesc_Node(1, 8, {}), box, CharaAvatarNode(side, kStoreFightAvatarAt[side], 2)}));
        }
    }
    resources.push_back(CharaWaitMotionResource(2));
    const QuizScenePair pair = QuizSceneLayersData(layers, resources, -1.0f);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const char* stem : {"default/Store_Match_default", "ranker_cpu/Store_Match_ranker_cpu"}) {
        files.emplace_back(std::string(stem) + ".vbd", pair.vbd);
        files.emplace_back(std::string(stem) + ".vbr", pair.vbr);
    }
    return files;
}

void AddStoreFightBanks(wzbank::Drive* drive)
{
    QuizBankOptions glyph;
    glyph.elementPixels = int32_t(kStoreFightGlyphPixels);
    AddQuizSprites(drive, &kGlyph, 1, glyph);
    // The scores' anchors on the boards: the round-1 board's two scores; the round-2 board's first
    // and second round; the totals on their board.
    QuizBankOptions boards;
    boards.anchors["StoreFighting_Result_Round1End"] = {{26, {kStoreFightOwnScoreX, kStoreFightScoreY}},
                                                        {27, {kStoreFightRivalScoreX, kStoreFightScoreY}}};
    boards.anchors["StoreFighting_Result_Round2End"] = {{16, {kStoreFightOwnScoreX, kStoreFightRound1ScoreY}},
                                                        {17, {kStoreFightRivalScoreX, kStoreFightRound1ScoreY}},
                                                        {25, {kStoreFightOwnScoreX, kStoreFightRound2ScoreY}},
                                                        {26, {kStoreFightRivalScoreX, kStoreFightRound2ScoreY}}};
    boards.anchors["StoreFighting_Result_PtBase"] = {{9, {kStoreFightOwnScoreX, kStoreFightTotalScoreY}},
                                                     {18, {kStoreFightRivalScoreX, kStoreFightTotalScoreY}}};
    AddStoreFightWords(&boards);
    AddQuizSprites(drive, kSprites, sizeof kSprites / sizeof kSprites[0], boards);
    AddStoreFightTitleScenes(drive);
    // The banks the scene waits for, with nothing of their own drawn here: the scene's "select".
    for (const char* name : {"select"}) {
        bool made = false;
        for (const wzbank::Bank& b : drive->banks) {
            made = made || b.name == name;
        }
        if (!made) {
            drive->AddBank(name, 0);
        }
    }
}

std::vector<QuizPack::TouchGroup> StoreFightTouchGroups()
{
    QuizPack::TouchGroup wait{"storefight/storefight1", {Rect("com", 660, 592, 320, 96)}};
    QuizPack::TouchGroup dialog{"storefight/storefight2",
                                {Rect("yes", 332, 432, 160, 56), Rect("no", 532, 432, 160, 56)}};
    QuizPack::TouchGroup handi{"storefight/storefighthandi", {}};
    const char* const buttons[4] = {"null", "1", "2", "3"};
    for (int32_t i = 0; i < 4; ++i) {
        handi.rects.push_back(Rect(buttons[i], 112 + 200 * i, 560, 180, 64));
    }
    QuizPack::TouchGroup answer{"storefight/storefighthandi2",
                                {Rect("1", 312, 560, 180, 64), Rect("2", 532, 560, 180, 64)}};
    QuizPack::TouchGroup save{"storefight/storesave", {}};
    QuizPack::TouchGroup save3{"storefight/storesave3", {}};
    for (int32_t i = 0; i < 8; ++i) {
        save.rects.push_back(Rect(std::to_string(i), 112 + 200 * (i % 4), 200 + 160 * (i / 4), 180, 120));
        save3.rects.push_back(save.rects.back());
    }
    save.rects.push_back(Rect("8", 660, 592, 120, 64));
    save3.rects.push_back(Rect("8", 660, 592, 120, 64));
    save3.rects.push_back(Rect("9", 800, 592, 120, 64));
    QuizPack::TouchGroup save2{"storefight/storesave2", {Rect("delete", 660, 592, 120, 64)}};
    return {wait, dialog, handi, answer, save, save2, save3};
}

} // namespace wzdev
