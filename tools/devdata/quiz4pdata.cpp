// quiz4pdata.cpp -- the four-player quiz screen's scene and sprite banks
#include "tools/devdata/quiz4pdata.h"

#include "tools/devdata/tabledata.h"

namespace wzdev {

const std::vector<int32_t> kQuizCutInShotLayers = {1, 2, 3, 4, 5, 6, 7, 8, 10, 20, 100};
const std::vector<int32_t> kQuizBoardLayers = {51, 52, 53, 54, 61, 62, 63, 64};
const std::vector<int32_t> kQuizSeatEffectLayers = {21, 22, 31, 32};
const std::vector<int32_t> kQuizResultLayers = {1, 2, 3, 4, 5, 6, 7, 8, 10};

namespace {

const std::vector<QuizSceneRow> kScenes = {
    {"quiz_commonV2", "camera_qz_4p_Hayaoshi_CutIn", {"camera_qz_4p_Hayaoshi_CutIn"}, kQuizCutInShotLayers},
    {"quiz_commonV2", "camera_qz_4p_Hayaoshi_CutIn_ita", {"camera_qz_4p_Hayaoshi_CutIn_ita"}, kQuizBoardLayers},
    {"quiz_commonV2", "camera_qz_4p_ita", {"camera_qz_4p_ita"}, kQuizBoardLayers},
    {"quiz_commonV2", "camera_qz_4p_ef", {"camera_qz_4p_ef"}, kQuizSeatEffectLayers},
    {"round_result_singles", "camera_vs_result_4P_Round", {"camera_vs_result_4P_Round"}, kQuizResultLayers},
    {"round_result_doubles",
     "camera_vs_result_4P_Round_doubles",
     {"camera_vs_result_4P_Round_doubles"},
     kQuizResultLayers},
    {"vs_4pyosen_result", "camera_vs_result_4p", {"camera_vs_result_4p"}, kQuizResultLayers},
};

constexpr QuizSpriteKind kPlain = kQuizSpritePlain, kVariant = kQuizSpriteVariant, kDigits = kQuizSpriteSmallPoint,
                         kNumber = kQuizSpriteNumber, kPlaces = kQuizSpritePlaces;
constexpr float kMidX = 512.0f, kMidY = 384.0f;
constexpr char kSb[] = "survival_battle";
constexpr char kSbSheet[] = "Wzv3_SurvivalBattleNew";
constexpr char kHaya[] = "quiz_v2_hayaoshi", kHayaSheet[] = "Wzv2_Quiz_Hayaoshi4P";
constexpr char kCd[] = "quiz_v2_carddash", kCdSheet[] = "Wzv2_Quiz_CardDash4P";
constexpr char kCard[] = "quiz_carddash_card", kCardSheet[] = "Wzv2_Quiz_CardDash4P_Card";

const std::vector<QuizSpriteAnim> kSprites = {
    // the survival battle's screen-wide effects (clip 3 a variant, the qualified count in clip 4)
    {kSb, kSbSheet, "Wzv3_SB_SBStartWipe_ALL", 5, kDigits, 12, kMidX, kMidY, 1024, 160},
    {kSb, kSbSheet, "Wzv3_SB_Rule_ALL", 3, kPlain, 13, kMidX, kMidY, 512, 256},
    {kSb, kSbSheet, "Wzv3_SB_RoundFinishA_ALL", 4, kVariant, 14, kMidX, kMidY, 512, 128},
    {kSb, kSbSheet, "Wzv3_SB_RoundFinishB_ALL", 3, kPlain, 15, kMidX, kMidY, 512, 128},
    {kSb, kSbSheet, "Wzv3_SB_FinalistDecision_ALL", 3, kPlain, 12, kMidX, kMidY, 512, 128},
    {kSb, kSbSheet, "Wzv3_SB_DamageUp_ALL", 4, kVariant, 13, kMidX, 200, 256, 96},
    {kSb, kSbSheet, "Wzv3_SB_Qualified_ALL", 5, kVariant, 14, kMidX, kMidY, 512, 128, 4, 81},
    {kSb, kSbSheet, "Wzv3_SB_DamageRatio_ALL", 4, kVariant, 15, kMidX, 160, 384, 96},
    {kSb, kSbSheet, "Wzv3_SB_DamageInfo_ALL", 4, kVariant, 12, kMidX, 160, 384, 96},
    {kSb, kSbSheet, "Wzv3_SB_OmittedPersons_ALL", 4, kVariant, 13, kMidX, kMidY, 384, 96},
    // the per-player effects and the layouts that place them at the four positions
    {kSb, kSbSheet, "Wzv3_SB_LifeCountBG_ALL", 3, kPlain, 4, 0, 0, 96, 32},
    {kSb, kSbSheet, "Wzv3_SB_DesperateSituation_ALL", 3, kPlain, 5, 0, 0, 128, 48},
    {kSb, kSbSheet, "Wzv3_SB_Omitted_ALL", 3, kPlain, 6, 0, 0, 128, 48},
    {kSb, kSbSheet, "Wzv3_SB_Safe_ALL", 3, kPlain, 7, 0, 0, 128, 48},
    {kSb, kSbSheet, "Wzv3_SB_Damage_ALL", 4, kVariant, 8, 0, 0, 96, 48},
    {kSb, kSbSheet, "Wzv3_SB_DesperateSkull_ALL", 4, kPlain, 9, 0, 0, 96, 96},
    {kSb, kSbSheet, "Wzv3_SB_KnockOut_ALL", 4, kVariant, 10, 0, 0, 160, 64},
    {kSb, kSbSheet, "Wzv3_SB_OmittedInfo_ALL", 5, kVariant, 11, kMidX, 200, 384, 96, 4, 61},
    {kSb, kSbSheet, "Wzv3_SB_LifeCountBG_POS", 1, kPlaces, 0, kMidX, kMidY, 8, 8},
    {kSb, kSbSheet, "Wzv3_SB_DesperateSituation_POS", 1, kPlaces, 0, kMidX, kMidY, 8, 8},
    {kSb, kSbSheet, "Wzv3_SB_Omitted_POS", 1, kPlaces, 0, kMidX, kMidY, 8, 8},
    {kSb, kSbSheet, "Wzv3_SB_Safe_POS", 1, kPlaces, 0, kMidX, kMidY, 8, 8},
    {kSb, kSbSheet, "Wzv3_SB_Damage_POS", 1, kPlaces, 0, kMidX, kMidY, 8, 8},
    {kSb, kSbSheet, "Wzv3_SB_KnockOut_POS", 1, kPlaces, 0, kMidX, kMidY, 8, 8},
    {kSb, kSbSheet, "Wzv3_SB_OmittedInfo_POS", 1, kPlaces, 0, kMidX, kMidY, 8, 8},
    // the reversal round's stars (clips 7-10 the holders' colours) and text window
    {"v2_tablestar", "Wzv2_GyakutenRound", "Wzv2_GyakutenRound_Star", 2, kPlain, 15, kMidX, 300, 160, 160},
    {"v2_tablestar", "Wzv2_GyakutenRound", "Wzv2_GyakutenRound_Star_P1", 11, kPlain, 4, 200, 500, 96, 96},
    {"v2_tablestar", "Wzv2_GyakutenRound", "Wzv2_GyakutenRound_Star_P2", 11, kPlain, 5, 400, 500, 96, 96},
    {"v2_tablestar", "Wzv2_GyakutenRound", "Wzv2_GyakutenRound_Star_P3", 11, kPlain, 6, 624, 500, 96, 96},
    {"v2_tablestar", "Wzv2_GyakutenRound", "Wzv2_GyakutenRound_Star_P4", 11, kPlain, 7, 824, 500, 96, 96},
    {"v2_tablestar", "Wzv2_GyakutenRound", "Wzv2_GyakutenRound_TextWindow", 3, kPlain, 8, kMidX, 600, 640, 96},
    // the answer-right markers (clip 16 the spin round the table, seat 3 passed at frame 39)
    {"quiz_v2_tatou_turn", "Wzv2_Quiz_Survival", "Wzv2_Quiz_Survival_Kaitouken", 17, kPlain, 12, kMidX, kMidY, 64, 64,
     16, 40},
    {"quiz_v2_doubt", "Wzv2_Quiz_Doubt", "Wzv2_Quiz_Doubt_Kaitouken", 17, kPlain, 13, kMidX, kMidY, 64, 64, 16, 40},
    // the reversal round's points group and the buzzer emblem (clip 3 of the texts the seat colour)
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_QuizPt", 8, kNumber, 4, kMidX, 240, 160, 64},
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_Star", 4, kPlain, 5, 420, 240, 64, 64},
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_Sentyaku", 2, kPlain, 6, 600, 240, 96, 48},
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_PtUp", 2, kPlain, 7, kMidX, 300, 256, 64},
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_HayaoshiText", 4, kVariant, 8, kMidX, 420, 256, 48},
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_CardDashText", 4, kVariant, 9, kMidX, 420, 256, 48},
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_Hayaoshi", 4, kPlain, 10, kMidX, 360, 128, 128},
    // the card dashes: a seat's take time (digits in clips 4-8, the gap sign in 10), rank plates,
    // marks, the takers still allowed and the places they hang on (rows 62 and 64), the confident
    // marks (row 59), and the dealt card (row 37: the base's elements place the parts, the body
    // takes in clips 11 and 12)
    {kCd, kCdSheet, "Wzv2_Quiz_CardDash4P_HayaoshiTimeBase", 3, kPlain, 4, 0, 0, 160, 48},
    {kCd, kCdSheet, "Wzv2_Quiz_CardDash4P_HayaoshiTime", 11, kNumber, 5, 0, 0, 160, 48},
    {kCd, kCdSheet, "Wzv2_Quiz_CardDash4P_Ranking", 5, kPlain, 6, 0, 0, 64, 64},
    {kCd, kCdSheet, "Wzv2_Quiz_CardDash4P_KaitouKakutoku", 3, kPlain, 7, 0, 0, 128, 48},
    {kCd, kCdSheet, "Wzv2_Quiz_CardDash4P_KaitouNarazu", 3, kPlain, 8, 0, 0, 128, 48},
    {kCd, kCdSheet, "Wzv2_Quiz_CardDash4P_KaitouKenNashi", 5, kPlain, 9, 0, 0, 128, 48},
    {kCd, kCdSheet, "Wzv2_Quiz_CardDash4P_CardNokori", 6, kNumber, 10, 0, 0, 128, 48},
    {kCd, kCdSheet, "Wzv2_Quiz_CardDash4P_RankingEffect", 3, kPlain, 11, 0, 0, 96, 96},
    {kCd, kCdSheet, "Wzv2_Quiz_CardDash4P_Pos_Text", 1, kPlaces, 0, kMidX, kMidY, 8, 8},
    {kCd, kCdSheet, "Wzv2_Quiz_CardDash4P_Penalty_Lage", 3, kPlain, 12, kMidX, kMidY, 256, 96},
    {kCd, kCdSheet, "Wzv2_Quiz_CardDash4P_Penalty_Small", 3, kPlain, 13, 0, 0, 64, 32},
    {kCd, kCdSheet, "Wzv2_Quiz_CardDash4P_Penalty_Small_Pos", 1, kPlaces, 0, kMidX, kMidY, 8, 8},
    {"quiz_commonV2", "Wzv2_Quiz_Zishin4P", "Wzv2_Quiz_Zishin_Zishinari", 3, kPlain, 14, 0, 0, 96, 48},
    {"quiz_commonV2", "Wzv2_Quiz_Zishin4P", "Wzv2_Quiz_Zishin_Pos", 1, kPlaces, 0, kMidX, kMidY, 8, 8},
    {kCard, kCardSheet, "Wzv2_Quiz_CardDash4P_Card_Base", 5, kPlaces, 0, kMidX, 420, 8, 8},
    {kCard, kCardSheet, "Wzv2_Quiz_CardDash4P_Card_Mark", 2, kPlain, 4, 0, 0, 128, 128},
    {kCard, kCardSheet, "Wzv2_Quiz_CardDash4P_Card_Body", 13, kPlain, 5, 0, 0, 320, 200},
    {kCard, kCardSheet, "Wzv2_Quiz_CardDash4P_Card_Number", 5, kPlain, 6, 0, 0, 96, 48},
    {kCard, kCardSheet, "Wzv2_Quiz_CardDash4P_Card_Deck", 5, kPlain, 7, 0, 0, 320, 200},
    // the buzzer quiz's penalty panels (row 57): the own one between the question and the board, the
    // small ones at the seats' places (the carrier's root on seat 0, its elements 1-3 on the
    // others; kQuiz4PPenalty*)
    {kHaya, kHayaSheet, "Wzv2_Quiz_Hayaoshi4P_Penalty_Lage", 9, kPlain, 12, kMidX, kQuiz4PPenaltyLargeY,
     kQuiz4PPenaltyLargeW, kQuiz4PPenaltyLargeH},
    {kHaya, kHayaSheet, "Wzv2_Quiz_Hayaoshi4P_Penalty_Small", 9, kPlain, 13, 0, 0, kQuiz4PPenaltySmallW,
     kQuiz4PPenaltySmallH},
    {kHaya, kHayaSheet, "Wzv2_Quiz_Hayaoshi4P_Penalty_Small_Pos", 1, kPlaces, 0, kQuiz4PSeatX[0], kQuiz4PPenaltySmallY,
     8, 8},
    // the final round's banners (row 58): who takes the question's stars, the ranking on its base
    {"v2_tablestar", "Wzv2_GyakutenRound", "Wzv2_GyakutenRound_Soudori", 3, kPlain, 9, kMidX, kQuiz4PBannerY,
     kQuiz4PBannerW, kQuiz4PBannerH},
    {"v2_tablestar", "Wzv2_GyakutenRound", "Wzv2_GyakutenRound_Yamawake", 3, kPlain, 10, kMidX, kQuiz4PBannerY,
     kQuiz4PBannerW, kQuiz4PBannerH},
    {"v2_tablestar", "Wzv2_GyakutenRound", "Wzv2_GyakutenRound_Bosyu", 3, kPlain, 11, kMidX, kQuiz4PBannerY,
     kQuiz4PBannerW, kQuiz4PBannerH},
    {"v2_tablestar", "Wzv2_GyakutenRound", "Wzv2_GyakutenRound_Ranking", 5, kPlain, 12, kMidX, kQuiz4PRankingY,
     kQuiz4PRankingW, kQuiz4PRankingH},
    {"v2_tablestar", "Wzv2_GyakutenRound", "Wzv2_GyakutenRound_RankingBase", 3, kPlain, 13, kMidX, kQuiz4PRankingBaseY,
     kQuiz4PRankingBaseW, kQuiz4PRankingBaseH},
    // the doubles buzzer's penalty text (clip 1: the stars as a number)
    {"quiz_pair_hayaoshi", "Wzv3_Doubles_PenaltyText", "Wzv3_Doubles_PenaltyText", 2, kNumber, 11, kMidX, 300, 256, 64},
};

} // namespace

void AddQuiz4PBanks(wzbank::Drive* drive, const QuizStageOptions& options)
{
    AddQuizSceneRows(drive, kScenes, options);
    QuizBankOptions o = options.sprites;
    // The penalty panels: the misses (clips 3, 4: ones, tens) and the seconds left (clips 5, 6) in
    // words, the tens clear until a clip sets them.
    for (const char* panel : {"Wzv2_Quiz_Hayaoshi4P_Penalty_Lage", "Wzv2_Quiz_Hayaoshi4P_Penalty_Small"}) {
        o.captions[panel][-1] = {kQuiz4PPenaltyWords, kQuizRivalFigureGround, 0.75f, 4};
        o.clipDigits[panel] = {{3, 1, true}, {4, 2, true}, {5, 3, true}, {6, 4, true}};
        for (int32_t e = 1; e <= 4; ++e) {
            o.elementPlaces[panel][e] = {kQuiz4PPenaltyDigitX[e - 1], kQuiz4PPenaltyDigitY};
        }
        o.elementSizes[panel] = {int32_t(kQuiz4PPenaltyDigitW), int32_t(kQuiz4PPenaltyDigitH)};
        o.numberWords[panel] = {"", kQuizRivalFigureGround, 0.75f};
        o.numberBlanks[panel] = {kQuizCellBlank};
        o.numberFormats[panel] = {{1, kQuiz4PPenaltyMissWords}, {3, kQuiz4PPenaltySecondWords}};
    }
    for (int32_t p = 1; p < 4; ++p) {
        o.screenPlaces["Wzv2_Quiz_Hayaoshi4P_Penalty_Small_Pos"][p] = {kQuiz4PSeatX[p], kQuiz4PPenaltySmallY};
    }
    // The final round's banners and the ranking (clip 3's frame the rank from 0, in words).
    for (const auto& [banner, words] : kQuiz4PBannerWords) {
        o.captions[banner][-1] = {words, kQuizOwnFigureGround, 1.5f};
    }
    o.captions["Wzv2_GyakutenRound_RankingBase"][-1] = {kQuiz4PRankingBaseWords, kQuizPointFigureGround};
    o.captions["Wzv2_GyakutenRound_Ranking"][-1] = {"", kQuizPointFigureGround};
    o.clipDigits["Wzv2_GyakutenRound_Ranking"] = {{3, 1, true}, {4, 2, true}};
    o.elementPlaces["Wzv2_GyakutenRound_Ranking"][1] = {0.0f, -kQuiz4PRankingH / 4.0f};
    o.elementPlaces["Wzv2_GyakutenRound_Ranking"][2] = {0.0f, kQuiz4PRankingH / 4.0f};
    o.elementSizes["Wzv2_GyakutenRound_Ranking"] = {int32_t(kQuiz4PRankingW) - 8, int32_t(kQuiz4PRankingH) / 2 - 8};
    o.numberWords["Wzv2_GyakutenRound_Ranking"] = {"", kQuizPointFigureGround};
    for (int32_t r = 0; r < 4; ++r) {
        o.numberTexts["Wzv2_GyakutenRound_Ranking"][r] = std::to_string(r + 1) + kQuiz4PRankWords;
    }
    o.elementNumberTexts["Wzv2_GyakutenRound_Ranking"][2] = {{0, kQuiz4PWinnerWords}, {1, kQuiz4PLoserWords}};
    AddQuizSprites(drive, kSprites.data(), kSprites.size(), o);
    AddAnswerTableBanks(drive, options.sprites);
}

} // namespace wzdev
