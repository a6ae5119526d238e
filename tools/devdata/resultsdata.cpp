// resultsdata.cpp -- the versus, league and play-off screens' banks, written with the sprite and
// scene writers of the quiz screen's data
#include "tools/devdata/resultsdata.h"

#include <string>
#include <utility>

#include "tools/devdata/matchresultsdata.h"

namespace wzdev {

namespace {

constexpr float kMidX = 512.0f, kMidY = 384.0f;
constexpr float kEventVsDetailsY = 620.0f;
constexpr QuizSpriteKind kPlain = kQuizSpritePlain, kVariant = kQuizSpriteVariant, kPlaces = kQuizSpritePlaces;

const std::vector<QuizSpriteAnim> kSprites = {
    // the versus intro's connecting indicator
    {"vs1", "Wz_Connecting", "Connecting", 3, kPlain, 1, kMidX, 700, 256, 48},
    // the event versus panel
    {"vs4", "Wzv2_Event_Vs", "Event_VS_Base", 3, kPlaces, 0, kMidX, kMidY, 8, 8},
    {"vs4", "Wzv2_Event_Vs", "Event_VS_Botton", 5, kPlaces, 2, 0, 0, kEventVsButtonW, kEventVsButtonH},
    {"vs4", "Wzv2_Event_Vs", "Event_VS_Timer", 3, kPlain, 3, 0, 0, 320, 32, 0, 610},
    {"vs4", "Wzv2_Event_Vs", "Event_VS_Base_NoBotton", 3, kPlaces, 0, kMidX, kMidY, 8, 8},
    {"vs4", "Wzv2_Event_Vs", "Event_VS_RiskPanel", 4, kVariant, 4, kMidX, 200, 240, 64},
    {"vs4", "Wzv2_Event_Vs", "Event_VS_RiskIcon", 7, kQuizSpriteBigUnits, kEventVsIconCell, 0, 0, kEventVsIconSize,
     kEventVsIconSize},
    {"vs4", "Wzv2_Event_Vs", "Event_VS_Details", 4, kPlaces, 6, kMidX, kEventVsDetailsY, 8, 8},
    {"vs4", "Wzv2_Event_Vs", "Event_VS_Number_00000_00000_Large", 11, kQuizSpriteNumber, 7, 0, 0, 96, 24},
    {"vs4", "Wzv2_Event_Vs", "Event_VS_Number_000_00_Lage", 7, kQuizSpriteNumber, 7, 0, 0, 96, 24},
    {"vs4", "Wzv2_Event_Vs", "Event_VS_Number_Ranking", 6, kQuizSpriteNumber, 8, 0, 0, 96, 24},
    {"vs4", "Wzv2_Event_Vs", "Event_VS_Number_Floor", 4, kQuizSpriteNumber, 8, 0, 0, 96, 24},
    {"vs4", "Wzv2_Event_Vs", "Event_VS_Window", 3, kPlaces, 9, kMidX, kMidY, 8, 8},
    {"vs4", "Wzv2_Event_Vs", "Event_VS_Button_Yes", 5, kPlain, 10, 0, 0, kEventVsYesW, kEventVsYesH},
    {"vs4", "Wzv2_Event_Vs", "Event_VS_ChackPointWin", 9, kPlain, 11, kMidX, 500, 320, 64},
    // the title-match hand-over of an event
    {"v2_titlematch", "Wzv2_TitleMatch", "Wzv2_TitleMatch_Playoff_TitleNull", 3, kPlaces, 0, kMidX, kMidY, 8, 8},
    {"v2_titlematch", "Wzv2_TitleMatch", "Wzv2_TitleMatch_Playoff_Favorite", 4, kVariant, 4, 0, 0, 160, 48},
    // the championship's panels
    {"final", "Wz_VS_ChampionShip", "VS_ChampionShip_Base", 4, kPlaces, 5, 300, 300, 384, 128},
    {"final", "Wz_VS_ChampionShip", "VS_ChampionShip_AnswerNumuber", 15, kQuizSpriteNumber, 6, 300, 360, 192, 48},
    {"final", "Wz_VS_ChampionShip", "VS_ChampionShip_ZenkokuNumber", 14, kQuizSpriteNumber, 7, 300, 420, 192, 48},
    {"final", "Wz_VS_ChampionShip", "VS_ChampionShip_ChampNumber", 4, kQuizSpriteNumber, 8, 300, 480, 192, 48},
    // the league table
    // the league table (its anchors are written apart, below): its frames, marks and titles, a row's
    // icons (clips 3-6 won, lost, drawn, open), figures, score digits (clip 3's frame the digit),
    // placing badge and name plate (its element 26 the name)
    {"match", "Wz_League", "League_ColorBase", 4, kVariant, 1, kMidX, kMidY, 900, 560},
    {"match", "Wz_League", "League_SelfFrame", 3, kPlain, 2, kMidX, 160, 800, 90},
    {"match", "Wz_League", "League_Table", 3, kPlain, 7, kMidX, kMidY, 800, 480},
    {"match", "Wz_League", "League_Table_Next", 3, kPlain, 3, 0, 0, 60, 60},
    {"match", "Wz_League", "League_Table_Next2", 3, kPlain, 4, 0, 0, 60, 60},
    {"match", "Wz_League", "League_Data_Messege", 3, kPlain, 5, kMidX, 700, 640, 48},
    {"match", "Wz_League", "League_Title_Class", 4, kVariant, 6, kMidX, 40, 384, 48},
    {"match", "Wz_League", "League_Title_Match", 3, kPlain, 8, kMidX, 100, 384, 64},
    {"match", "Wz_League", "League_RankText_Result", 3, kPlain, 9, kMidX, 100, 384, 64},
    {"match", "Wz_League", "League_Table_Result", 7, kQuizSpriteVariants, 10, 0, 0, 32, 32},
    {"match", "Wz_League", "League_Table_ResultNumber", 8, kQuizSpriteVariants, 11, 0, 0, 24, 24},
    {"match", "Wz_League", "League_Table_ScoreNumber", 7, kQuizSpriteBigDigit, 12, 0, 0, kLeagueDigitW, kLeagueDigitH},
    {"match", "Wz_League", "League_Table_Ranking", 9, kQuizSpriteBigVariants, 13, kLeagueBadgeDX, 0, kLeagueBadgeW,
     kLeagueBadgeH},
    {"match", "Wz_League", "League_RankingPlate", 3, kQuizSpritePanel, 14, -1200, 0, 240, 48},
    // the league detail list and the play-off's quiz type select
    {"v2_leaguedetails", "Wzv2_LeagueDetails", "LeagueDetails_Base", 3, kPlain, 9, kMidX, 600, 640, 160},
    {"quizselect", "Wzv2_PlayOff_QuizSelect", "PlayOff_QuizSelect_Base", 4, kPlaces, 0, kQuizSelectX, kQuizSelectY, 8,
     8},
    {"quizselect", "Wzv2_PlayOff_QuizSelect", "PlayOff_QuizSelect_Title", 4, kVariant, kQuizSelectTitleCell, kMidX, 120,
     384, 64},
    {"quizselect", "Wzv2_PlayOff_QuizSelect", "PlayOff_Quiz_Select_BaseCover", 3, kPlain, kQuizSelectCoverCell, kMidX,
     420, 480, 240},
    {"quizselect", "Wzv2_PlayOff_QuizSelect", "PlayOff_QuizSelect_Button_Quiz", 7, kVariant, kQuizSelectButtonCell, 0,
     0, kQuizSelectButton, kQuizSelectButton},
    {"quizselect", "Wzv2_PlayOff_QuizSelect", "PlayOff_QuizSelect_Button_Decide", 6, kPlain, kQuizSelectDecideCell, 0,
     0, kQuizSelectButton, kQuizSelectButton},
    {"quizselect", "Wzv2_PlayOff_QuizSelect", "PlayOff_QuizSelect_Timer", 3, kPlain, kQuizSelectTimerCell, kMidX,
     kQuizSelectTimerY, 160, 48},
    {"quizselect", "Wzv2_PlayOff_QuizSelect", "PlayOff_QuizSelect_SelectSetumei", 3, kPlain, 8, kMidX, 600, 480, 96},
    // the banks that hold no sprite of these screens' own yet: one plain cell each
    {"vs2", "Wz_VS_Parts", "VS_Parts", 3, kPlain, 13, kMidX, kMidY, 64, 64},
    {"vs5", "Wz_VS_Parts", "VS_Parts", 3, kPlain, 13, kMidX, kMidY, 64, 64},
    {"titleplate_b", "Wz_TitlePlate", "TitlePlate_b", 3, kPlain, 14, 0, 0, 256, 48},
    {"titleplate_c", "Wz_TitlePlate", "TitlePlate_c", 3, kPlain, 14, 0, 0, 256, 48},
    {"v2_infobar", "Wzv2_InfoBar", "InfoBar", 3, kPlain, 15, kMidX, 740, 1024, 48},
};

// The scenes: the 2D versus scene with its opening (7, 8), announcement (10-29) and outro layers,
// the 3D background (6), the event's 2D scene and the finals' scene with the seats' layers.
std::vector<int32_t> Layers(int32_t first, int32_t last)
{
    std::vector<int32_t> v;
    for (int32_t l = first; l <= last; ++l) {
        v.push_back(l);
    }
    return v;
}

// The 2D versus scene: every layer one element 1, the opening layer with its mark's plate.
void AddVersusScene(wzbank::Drive* drive, const QuizStageOptions& options)
{
    const float unit = kVsIntroMarkPixelsPerUnit;
    const float x = (kVsIntroMarkX - 512.0f) / unit, y = (384.0f - kVsIntroMarkY) / unit;
    AnimModuleDesc place = AnimDesc_Module(6, 0.0f, -1.0f);
    place.params = AnimParamWords({0.0f, x, x, y, y, 0.0f, 0.0f, 0.0f, 0, 2, 0.0f});
    AnimModuleDesc colour = AnimDesc_Module(200, 0.0f, -1.0f);
    colour.params = AnimParamWords({1.0f, 1.0f, 1.0f, 1.0f, 0, 0}); // the plate as it is
    AnimNodeDesc mark = AnimDesc_Node(1, 8, {AnimDesc_Motion(-1, {place, colour})});
    mark.resources[0] = {0};
    mark.rec.halfWidth = kVsIntroMarkW / 2.0f / unit;
    mark.rec.halfHeight = kVsIntroMarkH / 2.0f / unit;
    std::vector<AnimLayerDesc> layers;
    for (int32_t id : Layers(1, 29)) {
        layers.push_back(
            AnimDesc_Layer(id, options.layerFlags, {id == kVsIntroMarkLayer ? mark : AnimDesc_Node(1, 8, {})}));
    }
    const AnimResourceDesc plate = QuizCaptionResource({kVsIntroMarkWords, kVsIntroMarkGround, kVsIntroMarkScale},
                                                       int32_t(kVsIntroMarkW), int32_t(kVsIntroMarkH));
    AddQuizSceneLayers(drive, "vs6", "VS_2P_2d", layers, {plate}, options);
}

QuizPack::TouchRect Box(const char* name, uint32_t id, float x, float y, float w = kQuizSelectButton,
                        float h = kQuizSelectButton)
{
    const int32_t hw = int32_t(w / 2.0f), hh = int32_t(h / 2.0f);
    return {name, id, 0, int32_t(x) - hw, int32_t(y) - hh, int32_t(x) + hw - 1, int32_t(y) + hh - 1};
}

// The league table's anchors (element 9j + k of row j): k 0 the row's name, 1 the column's name,
// 2-5 the cells of columns 0-3, 6 the figures, 7 the score difference; as places of the window.
std::pair<float, float> LeagueAnchor(int32_t e)
{
    const int32_t j = e / 9, k = e % 9;
    switch (k) {
    case 0: return {kLeagueNameX, LeagueRowY(j)};
    case 1: return {LeagueCellX(j), kLeagueHeaderY};
    case 6: return {kLeagueFiguresX, LeagueRowY(j)};
    case 7: return {kLeagueDiffX, LeagueRowY(j)};
    case 8: return LeagueAnchor(0);
    default: return {LeagueCellX(k - 2), LeagueRowY(j)};
    }
}

} // namespace

float QuizSelectButtonX(int32_t i) { return kQuizSelectX + QuizPlaceX(4 + i); }
float EventVsButtonX(int32_t i) { return i < 2 ? kMidX + QuizPlaceX(12 + i) : kMidX + QuizPlaceX(2); }
float EventVsButtonY(int32_t i) { return i < 2 ? kMidY + QuizPlaceY(12 + i) : kMidY + QuizPlaceY(2); }
float EventVsIconX(int32_t k) { return kMidX + QuizPlaceX(14 + k); }
float EventVsIconY() { return kMidY + QuizPlaceY(14); }
float EventVsRecordLabelX() { return kMidX + QuizPlaceX(6); }
float EventVsRecordLabelY() { return kEventVsDetailsY + QuizPlaceY(6); }
float EventVsBestFloorLabelX() { return kMidX + QuizPlaceX(18); }
float EventVsBestFloorLabelY() { return kEventVsDetailsY + QuizPlaceY(18); }
float QuizSelectButtonY(int32_t i) { return kQuizSelectY + QuizPlaceY(4 + i); }

std::vector<QuizPack::TouchGroup> ResultsTouchGroups()
{
    std::vector<QuizPack::TouchGroup> groups;
    // The quiz type select's buttons of one to five candidates (type5 any other count) and its
    // decide button, where the base's anchors put them.
    for (int32_t n = 1; n <= 5; ++n) {
        QuizPack::TouchGroup g{"quizselect/type" + std::to_string(n), {}};
        for (int32_t i = 0; i < n; ++i) {
            g.rects.push_back(Box("button", uint32_t(i), QuizSelectButtonX(i), QuizSelectButtonY(i)));
        }
        g.rects.push_back(Box("decide", 0, QuizSelectButtonX(5), QuizSelectButtonY(5)));
        groups.push_back(g);
    }
    // The event versus panel's risk buttons (hit id 0 high, 1 low) and its explanation's button.
    groups.push_back({"vs/vs",
                      {Box("vs", 0, EventVsButtonX(0), EventVsButtonY(0), kEventVsButtonW, kEventVsButtonH),
                       Box("vs", 1, EventVsButtonX(1), EventVsButtonY(1), kEventVsButtonW, kEventVsButtonH)}});
    groups.push_back({"vs/vs2", {Box("yes", 0, EventVsButtonX(2), EventVsButtonY(2), kEventVsYesW, kEventVsYesH)}});
    return groups;
}

void AddResultsBanks(wzbank::Drive* drive, const QuizStageOptions& options)
{
    const std::vector<QuizSceneRow> scenes = {
        {"vs3", "VS_2P_3d", {"VS_2P_3d"}, {6}},
        {"vs7", "VS_2d_taikai", {"VS_2d_taikai"}, Layers(1, 29)},
        {"final", "wz_ev_finals", {"wz_ev_finals"}, {1, 2, 3, 4, 5}},
    };
    AddQuizSceneRows(drive, scenes, options);
    AddVersusScene(drive, options);
    // The quiz type select's buttons hang on its base's anchors: those hold the buttons' screen
    // places (where their touch areas are).
    QuizBankOptions sprites = options.sprites;
    for (int32_t i = 0; i <= 5; ++i) {
        sprites.anchors["PlayOff_QuizSelect_Base"][4 + i] = {QuizSelectButtonX(i), QuizSelectButtonY(i)};
    }
    // So do the event versus panel's risk buttons (the base's 12 and 13), its gauge (14), the
    // explanation's button (the window's 2) and the details' figures (4, 5, 16, 17); a risk
    // button's icons stand across it (its 13-15).
    for (int32_t b = 0; b < 2; ++b) {
        sprites.anchors["Event_VS_Base"][12 + b] = {EventVsButtonX(b), EventVsButtonY(b)};
    }
    sprites.anchors["Event_VS_Base"][14] = {kMidX, kEventVsTimerY};
    sprites.anchors["Event_VS_Window"][2] = {EventVsButtonX(2), EventVsButtonY(2)};
    for (int32_t side = 0; side < 2; ++side) {
        sprites.anchors["Event_VS_Details"][4 + side] = {kEventVsFiguresX[side], kEventVsRecordFiguresY};
        sprites.anchors["Event_VS_Details"][16 + side] = {kEventVsFiguresX[side], kEventVsFloorFiguresY};
    }
    for (int32_t k = 0; k < 3; ++k) {
        sprites.elementPlaces["Event_VS_Botton"][13 + k] = {EventVsButtonIconDX(k), 0.0f};
    }
    AddQuizSprites(drive, kSprites.data(), kSprites.size(), sprites);
    // The table's anchor item is never shown (so never evaluated): its anchors are screen places.
    const std::pair<float, float> root = LeagueAnchor(0);
    std::vector<std::pair<float, float>> anchors;
    for (int32_t e = 1; e < 36; ++e) {
        const std::pair<float, float> at = LeagueAnchor(e);
        anchors.emplace_back(at.first - root.first, at.second - root.second);
    }
    AddAnchorItem(drive, "match", "Wz_League", "League_Table_Pos", root.first, root.second, anchors);
}

} // namespace wzdev
