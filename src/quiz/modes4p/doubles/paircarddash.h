// paircarddash.h -- CQuizPairCardDash, the doubles card dash of kind 43, and its seat controller
// CQuizPairCardDashMember
//
// The two pairs play the four-player card dash's rules (quiz/modes4p/carddash4p.h): cards pass one
// after another, the first takers up to the take limit get an open card in the order of the
// answer-order keeper, a correct card scores its takers and ends the question, a wrong one costs
// them 5 and the next card comes. Kind 43 runs with the base sub-manager, so no seat ever rests.
// What differs is tabled in the rules below: the state ids 287-300, no window cover or final-round
// group, the cards' motion by the own seat's side, and local ranks by the press order alone.
//
// The names the doubles callers use are kept as thin wrappers of the four-player functions.
#pragma once

#include <cstdint>

#include "quiz/modes4p/carddash4p.h"

enum PairCardDashState : int32_t {
    CARDDASH_QUESTION = 287,
    CARDDASH_CARD_IN = 288,
    CARDDASH_OPEN = 289,
    CARDDASH_TAKE = 290,
    CARDDASH_TAKEN = 291,
    CARDDASH_CLOSED = 292,
    CARDDASH_NEXT = 293,
    CARDDASH_JUDGE = 294,
    CARDDASH_CORRECT = 295,
    CARDDASH_WRONG = 296,
    CARDDASH_NONE = 297,
    CARDDASH_SCORE = 298,
    CARDDASH_FINISH = 299,
    CARDDASH_TUTORIAL = 300,
};

extern const CardDashRules kPairCardDashRules;

class CQuizPairCardDashMember : public CQuiz4PCardDashMember {
public:
    // Mark 0 the time, 1 and 2 the rank plates, 3 no answer right, 4 the rights, 5 and 6 the
    // sub-manager's marks; how 0 show, 1 hide, 2 the value only.
    void ShowSeatMark(int32_t mark, int32_t how, int32_t value, int32_t variant = -1)
    {
        SetPart(mark, how, value, variant);
    }
};

class CQuizPairCardDash : public CQuiz4PCardDash {
public:
    CQuizPairCardDash(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);

    void CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;

    CQuizPairCardDashMember* PMember(int32_t seat) const { return static_cast<CQuizPairCardDashMember*>(Member(seat)); }

    int32_t GetMaxTakeRank() const { return GetLastPlace(); }
    int32_t GetFreeTakePlaces() const { return CountFreePlaces(); }
    void RequestSeatReaction(int32_t member, int32_t kind) { RequestReaction(member, kind); }
    void OpenCard() { PresentCard(); }
    void NextCard() { ChangeCard(); }
    void StartJudge() { EnterJudge(); }
    void JudgeCorrect() { EnterCorrect(); }
    void JudgeWrong() { EnterWrong(); }
    void WriteCardLog() { LogCardResult(); }
    void ReceiveMessages() { ReceiveMessage(); }
};
