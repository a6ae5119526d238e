// doublesdata.cpp -- the doubles screens' banks: one sheet per chart, an animation per sprite, the
// matching's scene, and the touch groups
#include "tools/devdata/doublesdata.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "tools/anim/animwriter.h"
#include "tools/devdata/charadata.h"

namespace wzdev {

namespace {

constexpr float kMidX = 512.0f, kMidY = 384.0f;
constexpr int32_t kClips = 30; // the integrated result's counters use clips up to 28

struct Sheet {
    const char* bank;
    const char* sheet;
    std::vector<const char*> anims;
    // Where its items stand unless listed among the told-apart ones: the middle, or (the badge's
    // parts) a small box below the badge's grade.
    float x = kMidX, y = kMidY, w = 320.0f, h = 240.0f;
};

const Sheet kSheets[] = {
    {"doublesmatching",
     "Wzv3_Doubles_Matching",
     {"DoublesMatching_PlayerBase", "DoublesMatching_PartnerBase", "DoublesMatching_text_01", "DoublesMatching_Button",
      "DoublesMatching_Question", "DoublesMatching_Time", "DoublesMatching_Effect", "DoublesMatching_Window",
      "DoublesMatching_Button_Yes", "DoublesMatching_Button_NO"}},
    {"doublesmatching",
     "Wzv3_Doubles_Profile",
     {"DoublesProfile_CheckWindow_01", "DoublesProfile_NameWindow", "Doubles_name_Button", "DoublesProfile_OkButton",
      "DoublesProfile_Button_01", "DoublesProfile_Button_02", "DoublesProfile_Button_03", "DoublesProfile_Button_04",
      "DoublesProfile_Button_05", "DoublesProfile_Button_06", "DoublesProfile_CheckWindow_02",
      "DoublesProfile_CheckButton_Yes", "DoublesProfile_CheckButton_NO", "DoublesProfile_CheckWindow_03"}},
    {"pair_info", "Wzv3_Doubles_Pair_Info_01", {"Wzv3_Doubles_Pair_Info_01"}},
    {"doubles_result",
     "Wzv3_Doubles_Integrated_Result",
     {"WzV3_Doubles_Background",
      "WzV3_Doubles_Result_Pair_Effect",
      "WzV3_Doubles_Result_Pair",
      "WzV3_Doubles_Result_Pair_PtAttention",
      "WzV3_Doubles_Result_PairGauge_Base",
      "WzV3_Doubles_Result_PairGauge",
      "WzV3_Doubles_Result_PairGrade",
      "Wzv3_Doubles_Result_LevelNumber",
      "Wzv3_Doubles_Result_AffinityGauge",
      "Wzv3_Doubles_Result_AffinityBounas",
      "WzV3_Doubles_GradeUp",
      "WzV3_Doubles_GradeDown",
      "WzV3_Doubles_Missions",
      "WzV3_Doubles_Missions_Tatusei",
      "WzV3_Doubles_Missions_siltupai",
      "WzV3_Doubles_AffinityZingerChance",
      "WzV3_Doubles_AffinityPairChance",
      "WzV3_Doubles_Result_Individual",
      "WzV3_Doubles_TotalingIndividualResult",
      "WzV3_Doubles_Result_Individual_Effect",
      "WzV3_Doubles_Result_Pair_RankBar",
      "WzV3_Doubles_Result_PairGaugeBaseCover",
      "WzV3_Doubles_Result_AffinityGaugeBaseCover"}},
    {"doubles_result", "Wzv3_1stInfo_Pair", {"1stInfo_Pair"}},
    {"doubles_result", "Wzv3_1stInfo_Affinity", {"1stInfo_Affinity"}},
    {"doublesvs",
     "Wzv3_Doubles_VsScreen",
     {"Doubles_Vs_BackBase", "Doubles_Vs_UpperPart", "Doubles_Vs_StatusBase", "Doubles_Vs_Status", "Doubles_Vs__Null",
      "Doubles_Vs_RateBace", "Doubles_Vs_Status_ExcellentMark", "Doubles_Vs_RateNumber", "Doubles_Vs_LevelNumber",
      "Doubles_Vs_HigherRank", "Doubles_Vs_TitleMatch_BackBase"}},
    {"doublesvs", "Wzv2_MatchComp_Doubles", {"MatchComp_RoundMenu_Null", "MatchComp_RoundMenu_Name"}},
    // The pair class badge's parts by kind (result, versus intro, round result, grade up, grade
    // down), each normal and top class: grade, class name, class or level.
    {"doubles_pair_class",
     "WzV3_Doubles_Pair_Class",
     {"WzV3_Doubles_IntegratedResult_PairGrade",
      "WzV3_Doubles_IntegratedResult_ClassName",
      "WzV3_Doubles_IntegratedResult_Class",
      "WzV3_Doubles_IntegratedResult_PairGrade_Super",
      "WzV3_Doubles_IntegratedResult_ClassName_Super",
      "WzV3_Doubles_IntegratedResult_Lv_Super",
      "Wzv3_Doubles_VS_Grade",
      "WzV3_Doubles_VS_ClassName",
      "WzV3_Doubles_VS_Class",
      "Wzv3_Doubles_VS_Grade_Super",
      "WzV3_Doubles_VS_ClassName_Super",
      "WzV3_Doubles_VS_Lv_Super",
      "Wzv3_DoublesRoundResult_Grade",
      "Wzv3_DoublesRoundResult_Grade_ClassName",
      "Wzv3_DoublesRoundResult_Grade_Class",
      "Wzv3_DoublesRoundResult_Grade_Super",
      "Wzv3_DoublesRoundResult_Grade_ClassName_Super",
      "Wzv3_DoublesRoundResult_Grade_Lv_Super",
      "WzV3_DIR_GradeUp",
      "WzV3_DIR_ClassName",
      "WzV3_DIR_Class",
      "WzV3_DIR_GradeUp_Super",
      "WzV3_DIR_Grade_ClassName_Super",
      "WzV3_DIR__Grade_Lv_Super",
      "WzV3_DIR_GradeDown",
      "WzV3_DIR_GradeDown_ClassName",
      "WzV3_DIR_GradeDown_Class",
      "WzV3_DIR_GradeDown_Super",
      "WzV3_DIR_GDown_ClassName_Super",
      "WzV3_DIR_GD_Lv_Super"},
     200.0f,
     390.0f,
     96.0f,
     32.0f},
    {"quiz_common_doubles",
     "Wzv3_Doubles_TokuiNigateIcon",
     {"Doubles_TokuiNigateIcon_TokuiGenre", "Doubles_TokuiNigateIcon_NigateGenre"}},
};

QuizPack::TouchRect Box(const DoublesButton& b, uint32_t id, float width = kDoublesButtonW)
{
    const float w = width / 2.0f, h = kDoublesButtonH / 2.0f;
    return {b.name, id, 0, int32_t(b.x - w), int32_t(b.y - h), int32_t(b.x + w) - 1, int32_t(b.y + h) - 1};
}

QuizPack::TouchRect Box(const DoublesButton& b) { return Box(b, b.id); }

} // namespace

std::vector<QuizPack::TouchGroup> DoublesTouchGroups()
{
    QuizPack::TouchGroup profile{"matching/doublesprof0", {Box(kDoublesName), Box(kDoublesOk)}};
    for (int32_t i = 0; i < 6; ++i) {
        profile.rects.push_back(
            Box({"btn", 0, DoublesRelationX(i), DoublesRelationY(i)}, uint32_t(i + 1), kDoublesRelationW));
    }
    QuizPack::TouchGroup chara{"matching/doubles_chara", {}};
    for (const DoublesButton& c : {kDoublesOwnChara, kDoublesPartnerChara}) {
        for (uint32_t part = 0; part < 4; ++part) {
            chara.rects.push_back(Box({c.name, 0, c.x, c.y - 120.0f + 80.0f * float(part)}, part));
        }
    }
    return {{"matching/doubles0", {Box(kDoublesCom)}},
            {"matching/doubles1", {Box(kDoublesYes), Box(kDoublesNo)}},
            profile,
            {"matching/doublesprof1", {Box(kDoublesYes), Box(kDoublesNo)}},
            chara,
            {"gameresult/first_message", {Box(kDoublesFirstInfoButton)}}};
}

namespace {

// "Store_Match" of "storefight12ab": the own scene (0) and the partner's (1), each with the
// character layers 1-4 (element 1 alone) and the layer always on (5). The own scene's layer 5 holds
// the stage's box (kStoreMatchStage*) as its element 1, the partner's character layers 3 and 4 the
// rival's box (kStoreMatchRival*): in its place at value 0 (the store match's title, all layers at
// rest), out of sight in a new instance and at value 2 (the characters standing, paired); the
// rival's box moved to its lowered place at value 3; other values (1 among them) keeping the place
// they have.
void AddStoreMatchStage(wzbank::Drive* drive, const QuizStageOptions& options)
{
    std::vector<AnimLayerDesc> plain;
    for (int32_t id : {1, 2, 3, 4, 5}) {
        plain.push_back(AnimDesc_Layer(id, options.layerFlags, {AnimDesc_Node(1, 8, {})}));
    }
    std::vector<AnimLayerDesc> own = plain, partner = plain;
    static const float kAway[3] = {1.0e6f, 0.0f, 0.0f}, kHere[3] = {0.0f, 0.0f, 0.0f};
    // The first motion is a new instance's (its id never sent).
    constexpr int32_t kNewInstance = 99;
    const auto box = [&](int32_t resource, std::vector<AnimMotionDesc> motions) {
        AnimNodeDesc node = AnimDesc_Node(1, 0, std::move(motions));
        node.resources[0] = {resource};
        return node;
    };
    own.back().nodes = {
        box(0, {AnimDesc_Motion(1, {CharaPlaceModule(kAway)}), AnimDesc_Motion(0, {CharaPlaceModule(kHere)}),
                AnimDesc_Motion(2, {CharaPlaceModule(kAway)})})};
    partner[2].nodes = partner[3].nodes = {
        box(1, {AnimDesc_Motion(kNewInstance, {CharaPlaceModule(kAway)}), AnimDesc_Motion(0, {CharaPlaceModule(kHere)}),
                AnimDesc_Motion(2, {CharaPlaceModule(kAway)}),
                AnimDesc_Motion(3, {CharaPlaceModule(kStoreMatchRivalLoweredBy)})})};
    AddQuizSceneSet(drive, "storefight12ab", "Store_Match", {"Store_Match", "Store_Match_Partner"}, {own, partner},
                    {CharaBoxResource(0, kStoreMatchStageColour, kStoreMatchStageLo, kStoreMatchStageHi),
                     CharaBoxResource(1, kStoreMatchRivalColour, kStoreMatchRivalLo, kStoreMatchRivalHi)},
                    options);
}

} // namespace

void AddDoublesBanks(wzbank::Drive* drive, const QuizStageOptions& options)
{
    // Where a sprite attached to an element, or a badge set at one, stands: the element's value taken
    // as a place of the window.
    QuizBankOptions sprites = options.sprites;
    std::map<int32_t, std::pair<float, float>>& window = sprites.elementPlaces[kDoublesVsStatistics.anim];
    for (int32_t k = 0; k < 2; ++k) {
        const float x = kDoublesVsStatistics.x + (k == 0 ? -kDoublesVsNumberDX : kDoublesVsNumberDX);
        window[7 + k] = {x, kDoublesVsStatistics.y + kDoublesVsRateDY};
        window[9 + k] = {x, kDoublesVsStatistics.y + kDoublesVsLevelDY};
    }
    for (int32_t slot = 0; slot < 6; ++slot) {
        sprites.elementPlaces["Doubles_Vs__Null"][5 + slot] = {DoublesVsMarkX(slot), kDoublesVsMarkY};
    }
    const int32_t roundElements[3] = {25, 29, 34};
    for (int32_t r = 0; r < 3; ++r) {
        sprites.elementPlaces[kDoublesVsRoundMenu.anim][roundElements[r]] = {kDoublesVsRoundNameX,
                                                                             kDoublesVsRoundLineY[r]};
    }
    sprites.elementPlaces[kDoublesVsRoundName.anim][9] = {kDoublesVsRoundTextDX, 0.0f};
    sprites.elementPlaces[kDoublesPairGauge.anim][5] = {kDoublesPairGauge.x + kDoublesResultGradeDX,
                                                        kDoublesPairGauge.y + kDoublesResultGradeDY};
    // The profile's texts where they are printed: the names, the relationship words, the pair name
    // and the relationship on the confirmation and on the final window. The profile takes these
    // elements' values as places of the window; unseen, they draw nothing over the texts.
    for (int32_t k = 0; k < 2; ++k) {
        sprites.elementPlaces[kDoublesNameWindow.anim][6 + k] = {kDoublesNameX[k], kDoublesNameY};
    }
    // The name window's clip 3 carries the two names from the first order (the first name left) to
    // the other, clip 4 back; its other clips leave them where they are.
    for (int32_t clip : {3, 4}) {
        for (int32_t k = 0; k < 2; ++k) {
            const float from = kDoublesNameX[clip == 3 ? k : 1 - k], to = kDoublesNameX[clip == 3 ? 1 - k : k];
            sprites.moves[kDoublesNameWindow.anim][clip].push_back({6 + k, from, kDoublesNameY, to, kDoublesNameY});
        }
    }
    for (int32_t i = 0; i < 6; ++i) {
        sprites.elementPlaces[DoublesRelationButton(i).anim][8] = {DoublesRelationX(i), DoublesRelationY(i)};
        for (int32_t clip : {2, 5}) {
            sprites.clipCells[DoublesRelationButton(i).anim][clip] = kDoublesRelationChosenCell;
        }
    }
    for (const auto& [icon, words, ground] : {std::tuple{kDoublesStrongIcon, kDoublesStrongWords, kDoublesStrongGround},
                                              std::tuple{kDoublesWeakIcon, kDoublesWeakWords, kDoublesWeakGround}}) {
        sprites.captions[icon.anim][-1] = {words, ground, kDoublesIconWordScale};
        // At full size from its first frame: the quiz's panels come over the middle podiums' icons
        // soon after a question starts.
        sprites.steady.insert(icon.anim);
    }
    for (const DoublesItem& w : {kDoublesCheckWindow, kDoublesFinalWindow}) {
        sprites.elementPlaces[w.anim][26] = {w.x, kDoublesPairNameY};
        sprites.elementPlaces[w.anim][27] = {w.x, kDoublesRelationWordY};
    }
    // The profile's sprites stand at their size while shown (clip 1 after the opening): a loop far
    // longer than the profile's 50 seconds, its shrink unseen.
    for (const Sheet& s : kSheets) {
        if (std::string(s.sheet) == "Wzv3_Doubles_Profile") {
            for (const char* name : s.anims) {
                sprites.lengths[name][1] = kDoublesProfileStandFrames;
            }
        }
    }
    for (const Sheet& s : kSheets) {
        AddQuizSheet(drive, s.bank, s.sheet);
        std::vector<QuizSpriteAnim> anims;
        for (const char* name : s.anims) {
            anims.push_back({s.bank, s.sheet, name, kClips, kQuizSpritePanel, 12, s.x, s.y, s.w, s.h});
            for (const DoublesItem& item : kDoublesItems) {
                if (std::string(item.anim) == name) {
                    anims.back().cell = item.cell;
                    anims.back().x = item.x;
                    anims.back().y = item.y;
                    anims.back().w = item.w;
                    anims.back().h = item.h;
                    anims.back().kind = item.kind;
                    anims.back().clips = item.clips > 0 ? item.clips : kClips;
                }
            }
        }
        AddQuizSprites(drive, anims.data(), anims.size(), sprites);
    }
    AddStoreMatchStage(drive, options);
    const std::vector<QuizSceneRow> scenes = {
        {"doublesvs",
         "matching2vs2_default",
         {"matching2vs2_ita", "matching2vs2_BgFire", "matching2vs2_BgFire_02", "matching2vs2_default",
          "camera_matching2vs2_2D"},
         {10, 11, 12, 13, 14, 15, 16, 17, 18, 51, 52}},
    };
    AddQuizSceneRows(drive, scenes, options);
}

} // namespace wzdev
