// paircarddash.cpp -- the doubles card dash: its rules over the four-player card dash
#include "quiz/modes4p/doubles/paircarddash.h"

namespace {

// Same order as PairCardDashState: entry 7, CARDDASH_JUDGE, matches id 287 + 7 = 294, so change
// both together.
const char* const kStateNames[] = {"CARDDASH_QUESTION", "CARDDASH_CARD_IN", "CARDDASH_OPEN", "CARDDASH_TAKE",
                                   "CARDDASH_TAKEN",    "CARDDASH_CLOSED",  "CARDDASH_NEXT", "CARDDASH_JUDGE",
                                   "CARDDASH_CORRECT",  "CARDDASH_WRONG",   "CARDDASH_NONE", "CARDDASH_SCORE",
                                   "CARDDASH_FINISH",   "CARDDASH_TUTORIAL"};

} // namespace

const CardDashRules kPairCardDashRules = {CARDDASH_QUESTION, "[CQuizPairCardDash]", kStateNames, 0, 1, 0, 0};

CQuizPairCardDash::CQuizPairCardDash(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PCardDash(parent, questionId, seed, tutorial, kPairCardDashRules)
{
    // The base is fully built by now, so virtual calls made from here reach this class's
    // CreateMember; during the base constructor they would not.
    Start();
}

void CQuizPairCardDash::CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed)
{
    // PMember static_casts seats to this type with no run-time check, so the type created here
    // must match.
    CreateMemberOf<CQuizPairCardDashMember>(seat, position, isCpu, isSelf, seed);
}
