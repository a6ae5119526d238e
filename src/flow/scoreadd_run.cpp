// scoreadd_run.cpp -- the score-add sequence of the one-against-one manager: a delta applied to its
// side, the seat tables, the score-add, lead and tie displays, the answer-side pop-ups and the
// reach update 90 frames on
#include <cstring>

#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/answertable.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/quizparam.h"
#include "game/scoreadd.h"
#include "quiz/game/quizplaymgr.h"

namespace {

// The pop-up of the answering side: its display slot and the character reactions.
struct AnswerSideRow {
    int32_t slot;
    int32_t reaction, halfStepReaction; // the second only for quiz kind 2
};
constexpr AnswerSideRow kAnswerSide[2] = {{55, 8, 9}, {56, 9, 8}};

bool TargetShown(int32_t type) { return type == GAMETYPE_REMATCH || type == GAMETYPE_EVENT || type == GAMETYPE_SHOP2P; }

} // namespace

void ScoreAdd_Apply(CScoreAdd* r)
{
    const int32_t kind = GameMgr_GetQuizKind(), type = Game_GetGameType();
    const int32_t step = QuizMgr_GetParam(1, kind);
    ScoreAddDisplayBlock& b = r->m_Block;
    b = ScoreAddDisplayBlock{};
    // The score graph counts the delta up from the scores as they stood before it.
    b.OwnScore = int16_t(r->m_MyScore);
    b.RivalScore = int16_t(r->m_RivalScore);
    b.Delta = int16_t(r->m_iDelta);
    b.HalfStep = kind == 2 ? 100 : 0;
    b.Side = uint8_t(r->m_iSide);
    b.TargetScore = int16_t(TargetShown(type) ? GameMgr_GetScoreLimit() : 0);
    b.Step = int16_t(step);
    const bool tie = r->m_MyScore == r->m_RivalScore && r->m_iScoreAdded != 0;
    r->m_iScoreAdded = 1;

    bool ahead = false; // the own side overtakes, or (kind 2) the rival falls behind
    if (r->m_iSide == 1) {
        const int32_t v = ScoreAdd_Clamp(int64_t(r->m_RivalScore) + r->m_iDelta);
        ahead = ScoreAdd_CheckRivalScore(r, v) != 0 && kind == 2;
        r->m_RivalGain = ScoreAdd_Clamp(int64_t(r->m_RivalGain) + r->m_iDelta);
        r->m_RivalScore = v;
        const int32_t seat = Game_GetRivalSeat();
        if (seat >= 0 && seat <= 3) {
            TableDspMgr_SetScore(seat, v);
        }
    } else {
        const int32_t v = ScoreAdd_Clamp(int64_t(r->m_MyScore) + r->m_iDelta);
        ahead = ScoreAdd_CheckOwnScore(r, v) != 0;
        r->m_MyGain = ScoreAdd_Clamp(int64_t(r->m_MyGain) + r->m_iDelta);
        r->m_MyScore = v;
        TableDspMgr_SetScore(Game_GetMyMemberNo(), v);
    }
    if (tie) {
        b.OwnLeadsFromTie = r->m_MyScore > r->m_RivalScore ? 1 : 0;
        b.RivalLeadsFromTie = r->m_RivalScore > r->m_MyScore ? 1 : 0;
    }
    ScrDspMgr_RequestP(SCOREADD_SLOT, 1, &b);
    r->m_iSlot = SCOREADD_SLOT;

    const int32_t side = QuizMgr_GetAnswerSide();
    if (side == 1 || side == 2) {
        const AnswerSideRow& row = kAnswerSide[side - 1];
        const float y = TargetShown(type) ? 696.0f : 632.0f;
        int32_t words[5] = {};
        memcpy(&words[0], &y, sizeof y);
        ScrDspMgr_Request(row.slot, 1, words);
        QuizMgr_ReqCharaReaction(row.reaction, 0, 1, 0);
        if (kind == 2) {
            QuizMgr_ReqCharaReaction(row.halfStepReaction, 1, 1, 0);
        }
    }

    const int32_t none[5] = {};
    if (r->m_MyScore == r->m_RivalScore) {
        ScrDspMgr_Request(SCOREADD_SLOT_TIE, 1, none);
        r->m_iSlot = SCOREADD_SLOT_TIE;
    }
    if (ahead) {
        ScrDspMgr_Request(SCOREADD_SLOT_LEAD, 1, none);
        r->m_iSlot = SCOREADD_SLOT_LEAD;
    }
    r->m_ScoreAddState = SCOREADD_RUN;
    r->m_iReachDone = 0;
    r->m_iCount = 0;
}

void ScoreAdd_Update(CScoreAdd* r)
{
    switch (r->m_ScoreAddState) {
    case SCOREADD_START: ScoreAdd_Apply(r); break;
    case SCOREADD_RUN:
        if (++r->m_iCount > SCOREADD_REACH_FRAMES && r->m_iReachDone == 0) {
            r->m_iReachDone = 1;
            if (GameMgr_IsScoreLimitOn() != 0) {
                ScoreAdd_UpdateReach(r, GameMgr_GetScoreLimit(), QuizMgr_GetParam(1, GameMgr_GetQuizKind()));
            }
        }
        if (ScrDspMgr_GetSlotState(r->m_iSlot) == 0) {
            r->m_ScoreAddState = SCOREADD_END;
        }
        break;
    case SCOREADD_END: r->m_ScoreAddState = SCOREADD_IDLE; break;
    default: break;
    }
}
