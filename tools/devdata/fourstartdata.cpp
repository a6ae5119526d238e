// fourstartdata.cpp -- the match composition parts' development data, as quiz-screen sprites
#include "tools/devdata/fourstartdata.h"

#include <cmath>
#include <iterator>

#include "tools/anim/animwriter.h"
#include "tools/dds/ddswriter.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/quizstagedata.h"

namespace wzdev {

namespace {
constexpr int32_t kRoundElements[3] = {25, 29, 34};

// The runtime texture id the draw layers register layer 7 + s's target under (10 + s), and the
// module kind that shows such a texture in an entry of its quad's texture list.
constexpr int32_t kSeatTargetTexture = 10;
constexpr uint32_t kTextureSwapKind = 810003;
// The board's values: the composition sets element 1 of a seat's layer to 10 when the seat enters.
constexpr int32_t kBoardValues = 11;

// Draw layer 49's camera as the program starts it (at (0, 1, 10), looking at the origin, 45
// degrees high, the window's 4:3), which sees the board: the place on the plane z = 0 that the
// window shows at (px, py), and the depth along the camera's axis there.
void BoardPlace(float px, float py, float* x, float* y, float* depth)
{
    const float len = std::sqrt(101.0f), t = std::tan(22.5f * 3.14159265f / 180.0f);
    const float k = (384.0f - py) * t / 384.0f; // the height over the axis at unit depth
    *y = 101.0f * k / (10.0f + k);
    *depth = (101.0f - *y) / len;
    *x = (px - 512.0f) * *depth * t / 384.0f;
}

// Seat s's panel on the board: a quad of the white texture (resource 0) at the panel's place in
// every value, its texture's entry 0 swapped for the seat's target while it draws.
AnimNodeDesc BoardPanelNode(int32_t seat)
{
    float x = 0, top = 0, bottom = 0, depth = 0, unused = 0;
    BoardPlace(kMatchCompPlateX[seat], kMatchCompBoardY, &x, &unused, &depth);
    BoardPlace(kMatchCompPlateX[seat], kMatchCompBoardY - kMatchCompBoardH / 2.0f, &unused, &top, &unused);
    BoardPlace(kMatchCompPlateX[seat], kMatchCompBoardY + kMatchCompBoardH / 2.0f, &unused, &bottom, &unused);
    const float y = (top + bottom) / 2.0f;
    std::vector<AnimMotionDesc> motions;
    for (int32_t v = 0; v < kBoardValues; ++v) {
        AnimModuleDesc place = AnimDesc_Module(6, 0.0f, -1.0f);
        place.params = AnimParamWords({0.0f, x, x, y, y, 0.0f, 0.0f, 0.0f, 0, 2, 0.0f});
        AnimModuleDesc white = AnimDesc_Module(200, 0.0f, -1.0f);
        white.params = AnimParamWords({1.0f, 1.0f, 1.0f, 1.0f, 0, 0});
        AnimModuleDesc target = AnimDesc_Module(kTextureSwapKind, 0.0f, -1.0f);
        target.params = AnimParamWords({0, 0, 0, kSeatTargetTexture + seat});
        motions.push_back(AnimDesc_Motion(v, {place, white, target}));
    }
    AnimNodeDesc node = AnimDesc_Node(1, 8, motions);
    node.resources[0] = {0};
    node.rec.halfWidth = kMatchCompBoardW / 2.0f * depth * std::tan(22.5f * 3.14159265f / 180.0f) / 384.0f;
    node.rec.halfHeight = (top - bottom) / 2.0f;
    return node;
}

// The matching model's scenes: the 2D scene (its layer 16), the board (its camera, the seats'
// layers 51-54 with their panels) and the seats' background (layer 10); each scene holds every
// layer.
void AddMatchingScenes(wzbank::Drive* drive, const QuizStageOptions& options)
{
    const std::vector<int32_t> ids = {10, 16, 51, 52, 53, 54};
    std::vector<AnimLayerDesc> plain, board;
    board.push_back(AnimDesc_Layer(kMatchCompBoardCameraLayer, 1, {AnimDesc_Node(1, 8, {}), QuizCameraNode(2, 1)}));
    for (int32_t id : ids) {
        plain.push_back(AnimDesc_Layer(id, options.layerFlags, {AnimDesc_Node(1, 8, {})}));
        std::vector<AnimNodeDesc> nodes = {AnimDesc_Node(1, 8, {})};
        if (id >= 51) {
            nodes = {BoardPanelNode(id - 51)};
        }
        board.push_back(AnimDesc_Layer(id, options.layerFlags, nodes));
    }
    AddQuizSceneSet(drive, "fourstart_intro", "matching4p", {"matching4p_2D", "matching4p_ita", "matching4p_BgFire"},
                    {plain, board, plain},
                    {QuizWhiteResource(), QuizCameraResource(kStartCameraEye, kStartCameraTarget)}, options);
}
} // namespace

void AddFourStartBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    const char* b = "fourstart_intro";
    const char* s = "Wzv2_MatchComp";
    const QuizSpriteAnim anims[] = {
        {b, s, "MatchComp_RoundMenu_Null", 4, kQuizSpritePanel, kRoundMenuFrameCell, kRoundMenuX, kRoundMenuY, 600,
         360},
        // Clip 1's frame is the quiz kind, clip 2's the round flag; element 9 the line's text.
        {b, s, "MatchComp_RoundMenu_Name", 4, kQuizSpritePlaces, kRoundMenuNameCell, 0, 0, kRoundMenuNameW,
         kRoundMenuNameH},
        // The composition: the title (its elements 41-44 place the place values), the places, the
        // anchor (elements 1-4 the plates, 4s + 5 ... the special marks), the league notice, the
        // advance-rate header (elements 6-9 the panels), panels, attention and target marks.
        // Clip 9 (a VIP's bonus) runs past frame 33, where the places take the bonus in.
        {b, s, "MatchComp_Title", 16, kQuizSpritePanel, kMatchCompTitleCell, kMatchCompTitleX, kMatchCompTitleY,
         kMatchCompTitleW, kMatchCompTitleH, 9, 60},
        {b, s, "MatchComp_Title_Number01", 8, kQuizSpritePlain, 4, 0, 0, 64, 32},
        {b, s, "MatchComp_Title_Number02", 8, kQuizSpritePlain, 4, 0, 0, 64, 32},
        {b, s, "MatchComp_Title_Number03", 8, kQuizSpritePlain, 4, 0, 0, 64, 32},
        {b, s, "MatchComp_Title_Number04", 8, kQuizSpritePlain, 4, 0, 0, 64, 32},
        {b, s, "MatchComp_Title_Number01_power", 5, kQuizSpritePlain, 4, 0, 0, 64, 32},
        {b, s, "MatchComp_Title_Number02_power", 5, kQuizSpritePlain, 4, 0, 0, 64, 32},
        {b, s, "MatchComp_Title_Number03_power", 5, kQuizSpritePlain, 4, 0, 0, 64, 32},
        {b, s, "MatchComp_Title_Number04_power", 5, kQuizSpritePlain, 4, 0, 0, 64, 32},
        {b, s, "MatchComp_Null", 2, kQuizSpritePlaces, 0, 512, 384, 4, 4},
        {b, s, "MatchComp_Syoukaku", 5, kQuizSpritePlain, 5, 512, 560, 400, 64},
        {b, s, "MatchComp_Sinsyutu", 3, kQuizSpritePlaces, kMatchCompRateCell, kMatchCompRateX, kMatchCompRateY,
         kMatchCompRateW, kMatchCompRateH},
        {b, s, "MatchComp_Sinsyutu_Panel", 11, kQuizSpritePlain, kMatchCompPanelCell, 0, 0, kMatchCompPanelW,
         kMatchCompPanelH},
        {b, s, "MatchComp_Sinsyutu_Atention", 3, kQuizSpritePlain, 8, 0, 0, 32, 32},
        {b, s, "MatchComp_TargetMark", 6, kQuizSpritePlain, kMatchCompTargetCell, 0, 0, kMatchCompTargetSide,
         kMatchCompTargetSide},
        // The special marks: the ranker-title caption, the pro badge (its digits, level 21), marks.
        {b, s, "MatchComp_RankerMark", 3, kQuizSpritePlain, 10, 0, 0, 120, 24},
        {b, s, "MatchComp_W_ProRankerBase", 22, kQuizSpritePlain, 11, 0, 0, 56, 56},
        {b, s, "MatchComp_RankerBase", 9, kQuizSpritePlain, 12, 0, 0, 48, 48},
        // The battles' windows and the tutorials' pages.
        {"v2_tutorial", "Wzv2_Tutorial", "Wzv2_Tutorial_Window_Survival", 9, kQuizSpritePlain, 12, 512, 330, 700, 540},
        {"v2_tutorial", "Wzv2_Tutorial", "Wzv2_Tutorial_Window_Souatari", 8, kQuizSpritePlain, 12, 512, 330, 700, 540},
        {"v2_tutorial_survival", "Wzv3_Tutorial_SurvivalBattle", "Tutorial_Survival_BG", 3, kQuizSpritePlain, 1, 512,
         330, 640, 480},
        {"v2_tutorial_survival", "Wzv3_Tutorial_SurvivalBattle", "Tutorial_Survival", 6, kQuizSpritePlain, 2, 512, 330,
         600, 400},
        {"v2_tutorial_souatari", "Wzv3_Tutorial_Souatari", "Tutorial_Souatari_BG", 3, kQuizSpritePlain, 1, 512, 330,
         640, 480},
        {"v2_tutorial_souatari", "Wzv3_Tutorial_Souatari", "Tutorial_Souatari", 3, kQuizSpritePlain, 2, 512, 330, 600,
         400},
        {"v2_tutorial_souatari", "Wzv3_Tutorial_Souatari", "Tutorial_Souatari_Text", 4, kQuizSpritePlain, 3, 512, 600,
         600, 64},
        // The limited special match's notice (its elements 44 and 45: the prize and its name).
        {"v2_sm_notice", "Wzv2_SPmatch_Yokoku", "SPmatch_Yokoku_Gentei", 4, kQuizSpritePanel, kSmNoticeLimitedCell,
         kSmNoticeX, kSmNoticeY, kSmNoticeW, kSmNoticeLimitedH},
    };
    // The menu places its rounds' names at its elements as screen places; each name's text above it.
    QuizBankOptions o = options;
    for (int32_t r = 0; r < 3; ++r) {
        o.anchors["MatchComp_RoundMenu_Null"][kRoundElements[r]] = {kRoundMenuX, kRoundMenuLineY[r]};
    }
    o.elementPlaces["MatchComp_RoundMenu_Name"][9] = {0.0f, -kRoundMenuNameH / 2.0f - 14.0f};
    // A round the special challenge counts shows its mark, clip 3, in a cell of its own for a second.
    o.clipCells["MatchComp_RoundMenu_Name"][3] = kRoundMenuMarkCell;
    o.lengths["MatchComp_RoundMenu_Name"][3] = kRoundMenuMarkFrames;
    o.anchors["SPmatch_Yokoku_Gentei"][44] = {kSmNoticeX, kSmNoticePrizeY};
    o.anchors["SPmatch_Yokoku_Gentei"][45] = {kSmNoticeX, kSmNoticeNameY};
    for (int32_t p = 0; p < 4; ++p) {
        o.anchors["MatchComp_Sinsyutu"][6 + p] = {kMatchCompPanelX[p], kMatchCompPanelY};
        o.anchors["MatchComp_Null"][1 + p] = {kMatchCompPlateX[p], kMatchCompPlateY};
        for (int32_t j = 0; j < 5; ++j) {
            o.anchors["MatchComp_Null"][4 * p + 5 + j] = {kMatchCompPlateX[p] - 80.0f + 40.0f * float(j),
                                                          kMatchCompMarkY};
        }
    }
    AddQuizSprites(drive, anims, std::size(anims), o);
    // The plain special match's banner, its kind mark a square of its own size.
    const QuizSpriteAnim banner = {"v2_sm_notice",     "Wzv2_SPmatch_Yokoku", "SPmatch_Yokoku", 5,
                                   kQuizSpriteVariant, kSmNoticeBannerCell,   kSmNoticeX,       kSmNoticeY,
                                   kSmNoticeBannerW,   kSmNoticeBannerH};
    QuizBankOptions mark = options;
    mark.elementPixels = int32_t(kSmNoticeKindMarkSide);
    mark.elementPlaces["SPmatch_Yokoku"][1] = {kSmNoticeKindMarkDX, 0.0f};
    AddQuizSprites(drive, &banner, 1, mark);
    // The scenes: the matching model and the map (layers 1-3).
    QuizStageOptions stage;
    stage.sprites = o;
    AddMatchingScenes(drive, stage);
    AddQuizSceneRows(drive, {{b, "matching4p_v300_map_01", {"matching4p_v300_map_01"}, {1, 2, 3}}}, stage);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> MatchCompSeatSceneFiles()
{
    // Resource 0 the avatars' wait motion.
    std::vector<AnimLayerDesc> layers;
    for (int32_t seat = 0; seat < 4; ++seat) {
        for (int32_t sex = 0; sex < 2; ++sex) {
            const int32_t c = 2 * seat + 1 + sex;
            layers.push_back(
                AnimDesc_Layer(c, 0, {AnimDesc_Node(1, 8, {}), CharaAvatarNode(seat, kMatchCompSeatAvatarAt, 0)}));
            layers.push_back(AnimDesc_Layer(c + 10, 0, {AnimDesc_Node(1, 8, {})}));
        }
    }
    const QuizScenePair pair = QuizSceneLayersData(layers, {CharaWaitMotionResource(0)}, -1.0f);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const char* stem : {"default/matching4p_default", "ranker_cpu/matching4p_ranker_cpu"}) {
        files.emplace_back(std::string(stem) + ".vbd", pair.vbd);
        files.emplace_back(std::string(stem) + ".vbr", pair.vbr);
    }
    return files;
}

std::vector<uint8_t> SmNoticePrizePictureFile() { return DdsWriteSolid(16, 16, {kSmNoticePrizeColour}); }

} // namespace wzdev
