// scrdsptypes.cpp -- the display types' handlers, one row per type: start, stop, update, draw and
// the sprites of the fixed groups each needs (group, first item, items, clips)
//
// A type whose family is not built yet is an empty row: its start marks the slot running and
// nothing shows. A family fills its rows here and adds its handlers to ScrDspMgr.
#include "quiz/screen/scrdspmgr.h"

namespace {

using M = ScrDspMgr;

// Ties each display type to the four ScrDspMgr member functions that start, stop, update and draw
// it, and to the fixed sprites it needs. The rows are constants indexed by type number; the check
// below the table proves at compile time that index and type agree, so the lookup at the end
// indexes without searching. Types that share handlers, such as the captions, differ only in type
// number and sprite entries. This macro writes a row with DspNone in the four handler places
// instead of null pointers, so such a row still has a member function for every step.
#define EMPTY(type)                                                                                                    \
    {                                                                                                                  \
        type, &M::DspNone, &M::DspNone, &M::DspNone, &M::DspNone, {}                                                   \
    }

// Groups: 0 quiz common (row 17), 1 gradation (18), 2 results (26), 3 touch (22), 4 fight (99),
// 5 good and weak genres (100), 6 genre select (104), 7 timer (112), 8 round end (113), 9 no-save
// (114), 10 time bar (115).
constexpr ScrDspTypeRow kTypes[SCRDSP_SLOTS] = {
    {DSP_COMMON_QUIZWIN_NAMEPOINTS, &M::NamePointsStart, &M::DspNone, &M::NamePointsUpdate, &M::DspNone, {{0, 0, 1, 3}, {1, 0, 1, 3}}},
    {DSP_COMMON_QUIZWIN, &M::QuizWinStart, &M::QuizWinStop, &M::QuizWinUpdate, &M::DspNone, {{0, 1, 1, 3}}},
    {DSP_COMMON_QUIZTIME_BAR, &M::TimeBarStart, &M::TimeBarStop, &M::TimeBarUpdate, &M::DspNone, {{0, 2, 3, 5}}},
    {DSP_COMMON_QUIZTIME_NUM, &M::TimeNumStart, &M::TimeNumStop, &M::TimeNumUpdate, &M::DspNone, {{0, 5, 1, 8}}},
    {DSP_LAGEPOINT_L, &M::LargePointStart, &M::LargePointStop, &M::LargePointUpdate, &M::DspNone, {{2, 3, 1, 14}, {2, 11, 1, 3}}},
    {DSP_LAGEPOINT_R, &M::LargePointStart, &M::LargePointStop, &M::LargePointUpdate, &M::DspNone, {{2, 4, 1, 14}, {2, 12, 1, 3}}},
    {DSP_KAKUTOKU_MY, &M::GainStart, &M::DspNone, &M::GainUpdate, &M::DspNone, {}},
    {DSP_KAKUTOKU_RIVAL, &M::GainStart, &M::DspNone, &M::GainUpdate, &M::DspNone, {}},
    {DSP_KAKUTOKU_MY_KEEP, &M::GainStart, &M::DspNone, &M::GainUpdate, &M::DspNone, {}},
    {DSP_KAKUTOKU_RIVAL_KEEP, &M::GainStart, &M::DspNone, &M::GainUpdate, &M::DspNone, {}},
    {DSP_RESULT_GRAPH, &M::GraphStart, &M::GraphStop, &M::GraphUpdate, &M::DspNone, {{2, 5, 8, 3}, {2, 7, 2, 5}}},
    {DSP_COMMON_QUIZNUMBER, &M::QuizNumberStart, &M::QuizNumberStop, &M::QuizNumberUpdate, &M::DspNone, {{0, 6, 1, 5}}},
    {DSP_COMMON_QUIZTURN, &M::QuizTurnStart, &M::QuizTurnStop, &M::QuizTurnUpdate, &M::DspNone, {{0, 7, 1, 5}}},
    {DSP_QUESTIONPOINT_NUMBER, &M::PointFigureStart, &M::PointFigureStop, &M::PointFigureUpdate, &M::DspNone, {{0, 8, 1, 10}}},
    {DSP_HOLD_VALUE, &M::HoldValueStart, &M::DspNone, &M::HoldValueUpdate, &M::DspNone, {}},
    {DSP_NAMEPLATE_DETAIL_MY, &M::PlateDetailStart, &M::PlateDetailStop, &M::PlateDetailUpdate, &M::PlateDetailDraw, {}},
    {DSP_NAMEPLATE_DETAIL_RIVAL, &M::PlateDetailStart, &M::PlateDetailStop, &M::PlateDetailUpdate, &M::PlateDetailDraw, {}},
    {DSP_STOP_ON_UPDATE, &M::DspNone, &M::DspNone, &M::StopOnUpdate, &M::DspNone, {}},
    EMPTY(DSP_CAMERA_QZ),
    {DSP_STOP_ON_START, &M::StopOnStart, &M::DspNone, &M::DspNone, &M::DspNone, {}},
    EMPTY(DSP_CAMERA_TAIKAI_VS_RST),
    EMPTY(DSP_CAMERA_HAYAOSHI),
    EMPTY(DSP_CAMERA_BUNKATU),
    EMPTY(DSP_CAMERA_BUNKATU_TUMIKASANE),
    EMPTY(DSP_CAMERA_QZ_CHIKIN),
    EMPTY(DSP_CAMERA_BUNKATU_CHIKIN),
    EMPTY(DSP_STAGE00),
    EMPTY(DSP_STAGE01),
    EMPTY(DSP_STAGE02),
    EMPTY(DSP_STAGE03),
    EMPTY(DSP_STAGE04),
    EMPTY(DSP_STAGE05),
    EMPTY(DSP_STAGE06),
    EMPTY(DSP_STAGE07),
    EMPTY(DSP_STAGE08),
    EMPTY(DSP_STAGE09),
    EMPTY(DSP_STAGE10),
    EMPTY(DSP_STAGE11),
    EMPTY(DSP_STAGE12),
    EMPTY(DSP_STAGE13),
    EMPTY(DSP_STAGE14),
    {DSP_QUIZ_TOUCH, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{3, 0, 1, 3}}},
    {DSP_QUIZ_FIGHT, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{4, 0, 1, 1}}},
    {DSP_POINTUP_TEXT, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 24, 1, 4}}},
    {DSP_RESULT_GYAKUTEN, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 0, 1, 1}}},
    {DSP_RESULT_DOUTEN, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 1, 1, 1}}},
    {DSP_RESULT_SYOUSYAKETTEI, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 15, 1, 2}}},
    {DSP_RESULT_PTSENSYU, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 14, 1, 6}}},
    {DSP_RESULT_IPPONSYOUBU, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 13, 1, 6}}},
    {DSP_RESULT_TIMEUP, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 2, 1, 1}}},
    {DSP_STOREFIGHTING_ROUNDEND, &M::RoundCaptionStart, &M::RoundCaptionStop, &M::RoundCaptionUpdate, &M::DspNone, {{8, 0, 1, 7}, {8, 1, 1, 3}}},
    {DSP_MY_TOKUI_NIGATE, &M::RoundCaptionStart, &M::RoundCaptionStop, &M::RoundCaptionUpdate, &M::DspNone, {{5, 0, 2, 4}}},
    {DSP_RIVAL_TOKUI_NIGATE, &M::RoundCaptionStart, &M::RoundCaptionStop, &M::RoundCaptionUpdate, &M::DspNone, {{5, 2, 2, 4}}},
    {DSP_MY_BREAK, &M::RoundCaptionStart, &M::RoundCaptionStop, &M::RoundCaptionUpdate, &M::DspNone, {{5, 4, 1, 1}}},
    {DSP_RIVAL_BREAK, &M::RoundCaptionStart, &M::RoundCaptionStop, &M::RoundCaptionUpdate, &M::DspNone, {{5, 5, 1, 1}}},
    {DSP_RESULT_YOUWIN, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 16, 1, 1}}},
    {DSP_RESULT_YOULOSE, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 17, 1, 1}}},
    {DSP_MY_BAKUHA_PENALTY, &M::PenaltyStart, &M::PenaltyStop, &M::PenaltyUpdate, &M::DspNone, {}},
    {DSP_RIVAL_BAKUHA_PENALTY, &M::PenaltyStart, &M::PenaltyStop, &M::PenaltyUpdate, &M::DspNone, {}},
    {DSP_GENRESELECT_SELECTEND, &M::RoundCaptionStart, &M::RoundCaptionStop, &M::RoundCaptionUpdate, &M::DspNone, {{6, 0, 1, 3}}},
    {DSP_GENRESELECT_HOJUU, &M::RoundCaptionStart, &M::RoundCaptionStop, &M::RoundCaptionUpdate, &M::DspNone, {{6, 1, 1, 3}}},
    {DSP_TIMER_99, &M::TimerStart, &M::TimerStop, &M::TimerUpdate, &M::DspNone, {{7, 0, 1, 4}}},
    {DSP_RESULT_WINNER_L, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 18, 3, 3}}},
    {DSP_RESULT_WINNER_R, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 21, 3, 3}}},
    {DSP_BUTTON_NOSAVE, &M::NoSaveStart, &M::NoSaveStop, &M::NoSaveUpdate, &M::DspNone, {{9, 0, 1, 4}}},
    {DSP_FASTTECH_PATTERN, &M::FastTechStart, &M::FastTechStop, &M::FastTechUpdate, &M::DspNone, {}},
    {DSP_FASTTECH_PATTERN_CHANGE, &M::FastTechStart, &M::FastTechStop, &M::FastTechUpdate, &M::DspNone, {}},
    {DSP_QUIZ_TIME_BAR, &M::GaugeStart, &M::GaugeStop, &M::GaugeUpdate, &M::GaugeDraw, {{10, 0, 3, 5}}},
    {DSP_QUIZ_TIME_NUM, &M::GaugeNumStart, &M::GaugeNumStop, &M::GaugeNumUpdate, &M::GaugeDraw, {{10, 3, 1, 8}}},
    EMPTY(DSP_CUTIN_CAMERA_4P),
    EMPTY(DSP_SEAT_MOTION_0),
    EMPTY(DSP_SEAT_MOTION_1),
    EMPTY(DSP_SEAT_MOTION_2),
    EMPTY(DSP_SEAT_MOTION_3),
    EMPTY(DSP_QUIZ_SET),
    EMPTY(DSP_VS_RESULT),
    EMPTY(DSP_MATCH_TITLE),
    EMPTY(DSP_EMPTY_PART_A),
    EMPTY(DSP_GENRE_BALLS),
    EMPTY(DSP_EMPTY_PART_B),
    EMPTY(DSP_QUIZ_WINDOW),
    EMPTY(DSP_GYAKUTEN_STAR_TABLE),
    EMPTY(DSP_NAMEPLATE_MEMBER_0),
    EMPTY(DSP_NAMEPLATE_MEMBER_1),
    EMPTY(DSP_NAMEPLATE_MEMBER_2),
    EMPTY(DSP_NAMEPLATE_MEMBER_3),
    EMPTY(DSP_NAMEPLATE_SEAT_0),
    EMPTY(DSP_NAMEPLATE_SEAT_1),
    EMPTY(DSP_NAMEPLATE_SEAT_2),
    EMPTY(DSP_NAMEPLATE_SEAT_3),
    EMPTY(DSP_KAITOUKEN_FOCUS),
    EMPTY(DSP_BUZZER_EMBLEM),
    EMPTY(DSP_GYAKUTEN_TEXT_WINDOW),
    EMPTY(DSP_CAMERA_QZ_4P_0),
    EMPTY(DSP_CAMERA_QZ_4P_1),
    EMPTY(DSP_CAMERA_QZ_4P_2),
    EMPTY(DSP_CAMERA_QZ_4P_3),
    EMPTY(DSP_CAMERA_QZ_4P_REACT_0),
    EMPTY(DSP_CAMERA_QZ_4P_REACT_1),
    EMPTY(DSP_CAMERA_QZ_4P_REACT_2),
    EMPTY(DSP_CAMERA_QZ_4P_REACT_3),
    EMPTY(DSP_ROUND_RESULT_0),
    EMPTY(DSP_ROUND_RESULT_1),
    EMPTY(DSP_ROUND_RESULT_2),
    EMPTY(DSP_ROUND_RESULT_3),
    EMPTY(DSP_ROUND_RESULT_MAIN),
    EMPTY(DSP_VS_RESULT_4P_0),
    EMPTY(DSP_VS_RESULT_4P_1),
    EMPTY(DSP_VS_RESULT_4P_2),
    EMPTY(DSP_VS_RESULT_4P_3),
    EMPTY(DSP_VS_RESULT_4P_MAIN),
    {DSP_SOKUHOU, &M::SokuhouStart, &M::SokuhouStop, &M::SokuhouUpdate, &M::SokuhouDraw, {}},
    {DSP_SOKUHOU_BANNER, &M::BannerStart, &M::SokuhouStop, &M::BannerUpdate, &M::SokuhouDraw, {}},
    EMPTY(DSP_SB_START_WIPE),
    EMPTY(DSP_SB_DAMAGE_RATIO),
    EMPTY(DSP_SB_DAMAGE_RATIO_HELD),
    EMPTY(DSP_SB_DAMAGE_RATIO_CLOSE),
    EMPTY(DSP_SB_RULE),
    EMPTY(DSP_SB_ROUND_FINISH_A),
    EMPTY(DSP_SB_ROUND_FINISH_B),
    EMPTY(DSP_SB_FINALIST_DECISION),
    EMPTY(DSP_SB_DAMAGE_UP),
    EMPTY(DSP_SB_MARK),
    EMPTY(DSP_SB_QUALIFIED),
    EMPTY(DSP_SB_DAMAGE_INFO),
    EMPTY(DSP_SB_OMITTED_PERSONS),
    EMPTY(DSP_LEAGUE_JUDGE),
    EMPTY(DSP_LEAGUE_VS_RST),
};
#undef EMPTY

// Walks the finished table and compares the type written in each row with the row's index. The
// rows are kept by hand, so this guards against slips in editing: if rows 3 and 4 were swapped,
// kTypes[3].type would be 4 and the result false. A row dropped from the middle moves the later
// ones up by one, and the first of them then fails at its new index. It must stay constexpr,
// because the assertion below evaluates it during compilation.
constexpr bool InOrder()
{
    // The bound is the table's declared size, so the walk covers each element once and does not
    // read past the end; in a constant evaluation such a read would be a compile error.
    for (int32_t i = 0; i < SCRDSP_SLOTS; i++) {
        // This one comparison covers several slips at once: a swapped row, a shifted row, and a
        // type entered twice, since one type number cannot equal two different indices.
        if (kTypes[i].type != i) {
            // The first mismatch settles the answer. Only the yes or no reaches the assertion, so
            // to find the row at fault compare the table with the values of the type constants.
            return false;
        }
    }
    // Reached only when all indices from 0 to SCRDSP_SLOTS - 1 matched, which also means that each
    // type number in that range has exactly one row.
    return true;
}
// Stops the build when the order is broken. Without it a misplaced row would still compile, and
// the lookup below would hand out another type's handlers and sprites with no error at run time.
// It has to follow both the table and the function, as it needs their complete definitions. When a
// type constant is inserted or renumbered, move its row to the same position.
static_assert(InOrder(), "row n of the type table is display type n");

} // namespace

// Relies on the order proved above: the type is used directly as the index. A number outside 0 to
// SCRDSP_SLOTS - 1 gives row 0, so -1 and SCRDSP_SLOTS both return the row of
// DSP_COMMON_QUIZWIN_NAMEPOINTS, which has real start and update handlers and is not an empty row.
// The result therefore does not tell a caller that the number was bad; one that must know has to
// check the range first. The reference points into the constant table and stays valid for the
// whole run.
const ScrDspTypeRow& ScrDspMgr_GetTypeRow(int32_t type) { return kTypes[type >= 0 && type < SCRDSP_SLOTS ? type : 0]; }
