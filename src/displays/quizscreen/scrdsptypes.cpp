// scrdsptypes.cpp -- the display types' handlers, one row per type: start, stop, update, draw and
// the sprites of the fixed groups each needs (group, first item, items, clips)
//
// A type whose family is not built yet is an empty row: its start marks the slot running and
// nothing shows. A family fills its rows here and adds its handlers to ScrDspMgr.
#include "displays/quizscreen/scrdspmgr.h"

namespace {

using M = ScrDspMgr;

// Row for the fifteen stage slots, 26 to 40, which differ in their type alone: a change to one of
// these handlers reaches every stage. The closing empty braces are the list of fixed-group
// sprites, so a stage asks for none of them.
#define STAGE(type)                                                                                                    \
    {                                                                                                                  \
        type, &M::StageStart, &M::StageStop, &M::StageUpdate, &M::DrawStageAndTables, {}                               \
    }
// DspNone fills all four places, so these rows hold no null pointer and can be called like any
// other. With no handler to stop it, such a slot runs until a request or a clear ends it. Slots
// 77, 79, 115 and 122 are of this kind, and the manager's tests use 122 for requests that should
// have no side effects from handlers.
#define EMPTY(type)                                                                                                    \
    {                                                                                                                  \
        type, &M::DspNone, &M::DspNone, &M::DspNone, &M::DspNone, {}                                                   \
    }

// Takes bare member names and puts &M:: before each. DspNone appears in each of the four places
// across the table, so do not count on the compiler to notice two swapped names: the order is
// start, stop, update, draw. The sprite list is fixed as empty, so a type that needs sprites of
// the fixed groups is written out in full instead. The buzzer emblem's {13, 0, 3, 4}, for example,
// asks for group 13, items 0 to 2, with 4 clips each.
#define ROW4(type, start, stop, update, draw)                                                                          \
    {                                                                                                                  \
        type, &M::start, &M::stop, &M::update, &M::draw, {}                                                            \
    }
// Slots 70 to 73, one per seat, with nothing in the draw pass. DSP_QUIZ_SET, slot 74, shares the
// start and stop handlers but has its own update, so it is written out in the table; a change to
// SeatMotionStart or SeatMotionStop has to suit that fifth type as well.
#define SEATMOTION(type) ROW4(type, SeatMotionStart, SeatMotionStop, SeatMotionUpdate, DspNone)
// Slots 82 to 89: four name plates by member, then four by seat. All eight run the same four
// handlers, so any difference between the two sets has to be made inside the handlers and not in
// the table.
#define PLATE(type) ROW4(type, PlateStart, PlateStop, PlateUpdate, PlateDraw)
// Slots 93 to 100: four seat cameras, then the four REACT ones, again with one set of handlers for
// both. The other camera types have rows of their own, and three of those share SplitStop and
// SplitDraw.
#define SEATCAM(type) ROW4(type, SeatCamStart, SeatCamStop, SeatCamUpdate, SeatCamDraw)
// Slots 101 to 105, four numbered ones and the main one. The draw place holds DspNone, so the draw
// pass calls nothing of its own for them.
#define ROUNDRESULT(type) ROW4(type, RoundResultStart, RoundResultStop, RoundResultUpdate, DspNone)
// Slots 106 to 110, laid out like the round results with four numbered types and a main one, but
// these do have a draw handler. Moving a type from one macro to the other therefore also changes
// whether it draws.
#define RESULT4P(type) ROW4(type, Result4PStart, Result4PStop, Result4PUpdate, Result4PDraw)
// Only the start does anything: what these types do per request has to happen in SurvivalStart,
// because stop, update and draw are DspNone. No update handler ends the slot either, so it stays
// active until it is stopped from outside. Ten of the slots from 114 to 125 use this row; 115 and
// 122 are the empty ones between them.
#define SURVIVAL(type) ROW4(type, SurvivalStart, DspNone, DspNone, DspNone)

// Groups: 0 quiz common (row 17), 1 gradation (18), 2 results (26), 3 touch (22), 4 fight (99),
// 5 good and weak genres (100), 6 genre select (104), 7 timer (112), 8 round end (113), 9 no-save
// (114), 10 time bar (115), 11 the reversal round's points (116), 13 the buzzer emblem (117).
constexpr ScrDspTypeRow kTypes[SCRDSP_SLOTS] = {
    {DSP_COMMON_QUIZWIN_NAMEPOINTS,
     &M::NamePointsStart,
     &M::DspNone,
     &M::NamePointsUpdate,
     &M::DspNone,
     {{0, 0, 1, 3}, {1, 0, 1, 3}}},
    {DSP_COMMON_QUIZWIN, &M::QuizWinStart, &M::QuizWinStop, &M::QuizWinUpdate, &M::DspNone, {{0, 1, 1, 3}}},
    {DSP_COMMON_QUIZTIME_BAR, &M::TimeBarStart, &M::TimeBarStop, &M::TimeBarUpdate, &M::DspNone, {{0, 2, 3, 5}}},
    {DSP_COMMON_QUIZTIME_NUM, &M::TimeNumStart, &M::TimeNumStop, &M::TimeNumUpdate, &M::DspNone, {{0, 5, 1, 8}}},
    {DSP_LAGEPOINT_L,
     &M::LargePointStart,
     &M::LargePointStop,
     &M::LargePointUpdate,
     &M::DspNone,
     {{2, 3, 1, 14}, {2, 11, 1, 3}}},
    {DSP_LAGEPOINT_R,
     &M::LargePointStart,
     &M::LargePointStop,
     &M::LargePointUpdate,
     &M::DspNone,
     {{2, 4, 1, 14}, {2, 12, 1, 3}}},
    {DSP_KAKUTOKU_MY, &M::GainStart, &M::DspNone, &M::GainUpdate, &M::DspNone, {}},
    {DSP_KAKUTOKU_RIVAL, &M::GainStart, &M::DspNone, &M::GainUpdate, &M::DspNone, {}},
    {DSP_KAKUTOKU_MY_KEEP, &M::GainStart, &M::DspNone, &M::GainUpdate, &M::DspNone, {}},
    {DSP_KAKUTOKU_RIVAL_KEEP, &M::GainStart, &M::DspNone, &M::GainUpdate, &M::DspNone, {}},
    {DSP_RESULT_GRAPH, &M::GraphStart, &M::GraphStop, &M::GraphUpdate, &M::DspNone, {{2, 5, 8, 3}, {2, 7, 2, 5}}},
    {DSP_COMMON_QUIZNUMBER, &M::QuizNumberStart, &M::QuizNumberStop, &M::QuizNumberUpdate, &M::DspNone, {{0, 6, 1, 5}}},
    {DSP_COMMON_QUIZTURN, &M::QuizTurnStart, &M::QuizTurnStop, &M::QuizTurnUpdate, &M::DspNone, {{0, 7, 1, 5}}},
    {DSP_QUESTIONPOINT_NUMBER,
     &M::PointFigureStart,
     &M::PointFigureStop,
     &M::PointFigureUpdate,
     &M::DspNone,
     {{0, 8, 1, 10}}},
    {DSP_HOLD_VALUE, &M::HoldValueStart, &M::DspNone, &M::HoldValueUpdate, &M::DspNone, {}},
    {DSP_NAMEPLATE_DETAIL_MY,
     &M::PlateDetailStart,
     &M::PlateDetailStop,
     &M::PlateDetailUpdate,
     &M::PlateDetailDraw,
     {}},
    {DSP_NAMEPLATE_DETAIL_RIVAL,
     &M::PlateDetailStart,
     &M::PlateDetailStop,
     &M::PlateDetailUpdate,
     &M::PlateDetailDraw,
     {}},
    {DSP_STOP_ON_UPDATE, &M::DspNone, &M::DspNone, &M::StopOnUpdate, &M::DspNone, {}},
    {DSP_CAMERA_QZ, &M::CamQzStart, &M::CamQzStop, &M::CamQzUpdate, &M::CamQzDraw, {}},
    {DSP_STOP_ON_START, &M::StopOnStart, &M::DspNone, &M::DspNone, &M::DspNone, {}},
    {DSP_CAMERA_TAIKAI_VS_RST, &M::CamTaikaiStart, &M::CamTaikaiStop, &M::CamTaikaiUpdate, &M::CamTaikaiDraw, {}},
    {DSP_CAMERA_HAYAOSHI, &M::CamHayaoshiStart, &M::SplitStop, &M::CamHayaoshiUpdate, &M::SplitDraw, {}},
    {DSP_CAMERA_BUNKATU, &M::CamSplitStart, &M::SplitStop, &M::CamSplitUpdate, &M::SplitDraw, {}},
    {DSP_CAMERA_BUNKATU_TUMIKASANE, &M::CamTsumiStart, &M::SplitStop, &M::CamTsumiUpdate, &M::SplitDraw, {}},
    {DSP_CAMERA_QZ_CHIKIN, &M::CamChikinStart, &M::CamChikinStop, &M::CamChikinUpdate, &M::CamChikinDraw, {}},
    {DSP_CAMERA_BUNKATU_CHIKIN,
     &M::SplitChikinStart,
     &M::SplitChikinStop,
     &M::SplitChikinUpdate,
     &M::SplitChikinDraw,
     {}},
    STAGE(DSP_STAGE00),
    STAGE(DSP_STAGE01),
    STAGE(DSP_STAGE02),
    STAGE(DSP_STAGE03),
    STAGE(DSP_STAGE04),
    STAGE(DSP_STAGE05),
    STAGE(DSP_STAGE06),
    STAGE(DSP_STAGE07),
    STAGE(DSP_STAGE08),
    STAGE(DSP_STAGE09),
    STAGE(DSP_STAGE10),
    STAGE(DSP_STAGE11),
    STAGE(DSP_STAGE12),
    STAGE(DSP_STAGE13),
    STAGE(DSP_STAGE14),
    {DSP_QUIZ_TOUCH, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{3, 0, 1, 3}}},
    {DSP_QUIZ_FIGHT, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{4, 0, 1, 1}}},
    {DSP_POINTUP_TEXT, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 24, 1, 4}}},
    {DSP_RESULT_GYAKUTEN, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 0, 1, 1}}},
    {DSP_RESULT_DOUTEN, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 1, 1, 1}}},
    {DSP_RESULT_SYOUSYAKETTEI, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 15, 1, 2}}},
    {DSP_RESULT_PTSENSYU, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 14, 1, 6}}},
    {DSP_RESULT_IPPONSYOUBU, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 13, 1, 6}}},
    {DSP_RESULT_TIMEUP, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 2, 1, 1}}},
    {DSP_STOREFIGHTING_ROUNDEND,
     &M::RoundCaptionStart,
     &M::RoundCaptionStop,
     &M::RoundCaptionUpdate,
     &M::DspNone,
     {{8, 0, 1, 7}, {8, 1, 1, 3}}},
    {DSP_MY_TOKUI_NIGATE,
     &M::RoundCaptionStart,
     &M::RoundCaptionStop,
     &M::RoundCaptionUpdate,
     &M::DspNone,
     {{5, 0, 2, 4}}},
    {DSP_RIVAL_TOKUI_NIGATE,
     &M::RoundCaptionStart,
     &M::RoundCaptionStop,
     &M::RoundCaptionUpdate,
     &M::DspNone,
     {{5, 2, 2, 4}}},
    {DSP_MY_BREAK, &M::RoundCaptionStart, &M::RoundCaptionStop, &M::RoundCaptionUpdate, &M::DspNone, {{5, 4, 1, 1}}},
    {DSP_RIVAL_BREAK, &M::RoundCaptionStart, &M::RoundCaptionStop, &M::RoundCaptionUpdate, &M::DspNone, {{5, 5, 1, 1}}},
    {DSP_RESULT_YOUWIN, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 16, 1, 1}}},
    {DSP_RESULT_YOULOSE, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 17, 1, 1}}},
    {DSP_MY_BAKUHA_PENALTY, &M::PenaltyStart, &M::PenaltyStop, &M::PenaltyUpdate, &M::DspNone, {}},
    {DSP_RIVAL_BAKUHA_PENALTY, &M::PenaltyStart, &M::PenaltyStop, &M::PenaltyUpdate, &M::DspNone, {}},
    {DSP_GENRESELECT_SELECTEND,
     &M::RoundCaptionStart,
     &M::RoundCaptionStop,
     &M::RoundCaptionUpdate,
     &M::DspNone,
     {{6, 0, 1, 3}}},
    {DSP_GENRESELECT_HOJUU,
     &M::RoundCaptionStart,
     &M::RoundCaptionStop,
     &M::RoundCaptionUpdate,
     &M::DspNone,
     {{6, 1, 1, 3}}},
    {DSP_TIMER_99, &M::TimerStart, &M::TimerStop, &M::TimerUpdate, &M::DspNone, {{7, 0, 1, 4}}},
    {DSP_RESULT_WINNER_L, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 18, 3, 3}}},
    {DSP_RESULT_WINNER_R, &M::CaptionStart, &M::CaptionStop, &M::CaptionUpdate, &M::DspNone, {{2, 21, 3, 3}}},
    {DSP_BUTTON_NOSAVE, &M::NoSaveStart, &M::NoSaveStop, &M::NoSaveUpdate, &M::DspNone, {{9, 0, 1, 4}}},
    {DSP_FASTTECH_PATTERN, &M::FastTechStart, &M::FastTechStop, &M::FastTechUpdate, &M::DspNone, {}},
    {DSP_FASTTECH_PATTERN_CHANGE, &M::FastTechStart, &M::FastTechStop, &M::FastTechUpdate, &M::DspNone, {}},
    {DSP_QUIZ_TIME_BAR, &M::GaugeStart, &M::GaugeStop, &M::GaugeUpdate, &M::GaugeDraw, {{10, 0, 3, 5}}},
    {DSP_QUIZ_TIME_NUM, &M::GaugeNumStart, &M::GaugeNumStop, &M::GaugeNumUpdate, &M::GaugeDraw, {{10, 3, 1, 8}}},
    {DSP_CUTIN_CAMERA_4P, &M::CutInStart, &M::CutInStop, &M::DspNone, &M::DspNone, {}},
    SEATMOTION(DSP_SEAT_MOTION_0),
    SEATMOTION(DSP_SEAT_MOTION_1),
    SEATMOTION(DSP_SEAT_MOTION_2),
    SEATMOTION(DSP_SEAT_MOTION_3),
    {DSP_QUIZ_SET, &M::SeatMotionStart, &M::SeatMotionStop, &M::QuizSetUpdate, &M::DspNone, {}},
    {DSP_VS_RESULT, &M::VsResultStart, &M::VsResultStop, &M::VsResultUpdate, &M::VsResultDraw, {}},
    ROW4(DSP_MATCH_TITLE, MatchTitleStart, MatchTitleStop, MatchTitleUpdate, DspNone),
    EMPTY(DSP_EMPTY_PART_A),
    ROW4(DSP_GENRE_BALLS, GenreBallStart, GenreBallStop, GenreBallUpdate, GenreBallDraw),
    EMPTY(DSP_EMPTY_PART_B),
    ROW4(DSP_QUIZ_WINDOW, QuizWindowStart, QuizWindowStop, QuizWindowUpdate, QuizWindowDraw),
    {DSP_GYAKUTEN_STAR_TABLE, &M::StarStart, &M::StarStop, &M::StarUpdate, &M::StarDraw, {{11, 0, 4, 1}}},
    PLATE(DSP_NAMEPLATE_MEMBER_0),
    PLATE(DSP_NAMEPLATE_MEMBER_1),
    PLATE(DSP_NAMEPLATE_MEMBER_2),
    PLATE(DSP_NAMEPLATE_MEMBER_3),
    PLATE(DSP_NAMEPLATE_SEAT_0),
    PLATE(DSP_NAMEPLATE_SEAT_1),
    PLATE(DSP_NAMEPLATE_SEAT_2),
    PLATE(DSP_NAMEPLATE_SEAT_3),
    {DSP_KAITOUKEN_FOCUS, &M::FocusStart, &M::FocusStop, &M::FocusUpdate, &M::FocusDraw, {}},
    {DSP_BUZZER_EMBLEM, &M::EmblemStart, &M::EmblemStop, &M::EmblemUpdate, &M::DspNone, {{13, 0, 3, 4}}},
    {DSP_GYAKUTEN_TEXT_WINDOW, &M::TextWinStart, &M::TextWinStop, &M::TextWinUpdate, &M::TextWinDraw, {}},
    SEATCAM(DSP_CAMERA_QZ_4P_0),
    SEATCAM(DSP_CAMERA_QZ_4P_1),
    SEATCAM(DSP_CAMERA_QZ_4P_2),
    SEATCAM(DSP_CAMERA_QZ_4P_3),
    SEATCAM(DSP_CAMERA_QZ_4P_REACT_0),
    SEATCAM(DSP_CAMERA_QZ_4P_REACT_1),
    SEATCAM(DSP_CAMERA_QZ_4P_REACT_2),
    SEATCAM(DSP_CAMERA_QZ_4P_REACT_3),
    ROUNDRESULT(DSP_ROUND_RESULT_0),
    ROUNDRESULT(DSP_ROUND_RESULT_1),
    ROUNDRESULT(DSP_ROUND_RESULT_2),
    ROUNDRESULT(DSP_ROUND_RESULT_3),
    ROUNDRESULT(DSP_ROUND_RESULT_MAIN),
    RESULT4P(DSP_VS_RESULT_4P_0),
    RESULT4P(DSP_VS_RESULT_4P_1),
    RESULT4P(DSP_VS_RESULT_4P_2),
    RESULT4P(DSP_VS_RESULT_4P_3),
    RESULT4P(DSP_VS_RESULT_4P_MAIN),
    {DSP_SOKUHOU, &M::SokuhouStart, &M::SokuhouStop, &M::SokuhouUpdate, &M::SokuhouDraw, {}},
    {DSP_SOKUHOU_BANNER, &M::BannerStart, &M::SokuhouStop, &M::BannerUpdate, &M::SokuhouDraw, {}},
    {DSP_SB_START_WIPE, &M::StartWipeStart, &M::DspNone, &M::StartWipeUpdate, &M::DspNone, {}},
    SURVIVAL(DSP_SB_DAMAGE_RATIO),
    EMPTY(DSP_SB_DAMAGE_RATIO_HELD),
    SURVIVAL(DSP_SB_DAMAGE_RATIO_CLOSE),
    SURVIVAL(DSP_SB_RULE),
    SURVIVAL(DSP_SB_ROUND_FINISH_A),
    SURVIVAL(DSP_SB_ROUND_FINISH_B),
    SURVIVAL(DSP_SB_FINALIST_DECISION),
    SURVIVAL(DSP_SB_DAMAGE_UP),
    EMPTY(DSP_SB_MARK),
    SURVIVAL(DSP_SB_QUALIFIED),
    SURVIVAL(DSP_SB_DAMAGE_INFO),
    SURVIVAL(DSP_SB_OMITTED_PERSONS),
    {DSP_LEAGUE_JUDGE, &M::JudgeStart, &M::JudgeStop, &M::DspNone, &M::DspNone, {}},
    {DSP_LEAGUE_VS_RST, &M::JudgeResultStart, &M::JudgeStop, &M::JudgeResultUpdate, &M::DspNone, {}},
};
#undef SURVIVAL
#undef RESULT4P
#undef ROUNDRESULT
#undef SEATCAM
#undef PLATE
#undef SEATMOTION
#undef ROW4
#undef EMPTY
#undef STAGE

// Evaluated by the compiler, which it can be because the table is constexpr as well. It compares
// each row's own type with its position, since the lookup below goes by position and never reads
// the type field.
constexpr bool InOrder()
{
    // The bound is the size of the array, not the number of rows written. A row left out at the
    // end is still there as a value-initialised one whose type reads 0, so it fails at its index;
    // a row too many is already an error of the array's bound.
    for (int32_t i = 0; i < SCRDSP_SLOTS; i++) {
        // DSP_LAGEPOINT_L is 4 and has to be the fifth row. If a row were inserted before it, it
        // would sit at index 5, and 4 != 5 ends the walk. A row left out in the middle shows in
        // the same way, at the first row that moved up.
        if (kTypes[i].type != i) {
            return false;
        }
    }
    return true;
}
// Stops the build when a row is out of place. Without it a misplaced row would still compile, and
// a request for one display would run the handlers of its neighbour. When a display type is added,
// its enum value, its row and SCRDSP_SLOTS have to change together.
static_assert(InOrder(), "row n of the type table is display type n");

} // namespace

// Types 0 to 127 give their own row; any other value, such as -3 or 128, gives row 0. That row is
// a real display, the name and points one with working handlers, and not an empty one, so a caller
// that must refuse a bad type has to check the range before it asks. The reference is to the
// constant table and stays valid for the whole run.
const ScrDspTypeRow& ScrDspMgr_GetTypeRow(int32_t type) { return kTypes[type >= 0 && type < SCRDSP_SLOTS ? type : 0]; }
