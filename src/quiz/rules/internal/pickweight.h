// pickweight.h -- the board filling the four-player rule systems share: correct places drawn among
// the unmarked ones, and each place's choice the least-used one of its kind, the weights around a
// taken choice raised so that it never returns and its neighbours in the question come later
//
// Every draw is jbRandomInt's, so cabinets that seeded the shared generator alike fill alike.
#pragma once

#include <cstdint>
#include <cstring>

#include "graphicscore/jbrandom.h"

class CQuizQuestion;

namespace rulepick {

// Weights a board keeps per choice of the question: 64, or for the turn, count and bluffing boards
// enough for the longest question (100 choices). Every call below takes the board's table itself,
// so a choice beyond a smaller table is never offered and never written.
constexpr int32_t WEIGHTS = 64;
constexpr int32_t LONG_WEIGHTS = 100;

// Choices of the question a table of size weights covers (0 without a question).
int32_t CandidateCount(CQuizQuestion* question, int32_t size = WEIGHTS);
// At the lowest weight level 0-254 holding a candidate whose correct bit equals kind: the number of
// such candidates there (0 when none), and the level through *level.
int32_t CountLeastUsedN(CQuizQuestion* question, const int32_t* weights, int32_t size, int32_t kind, int32_t* level);
// The n-th of those candidates in choice order; 0 when there is none.
int32_t GetLeastUsedN(CQuizQuestion* question, const int32_t* weights, int32_t size, int32_t kind, int32_t n);
// One drawn among them (the shared generator); choice 0 when none is left.
int32_t PickLeastUsedN(CQuizQuestion* question, const int32_t* weights, int32_t size, int32_t kind);
// +1..+5 on the five choices before it, +255 on it, +5..+1 on the five after, each index held
// within the candidates.
void RaiseWeights(int32_t* weights, int32_t candidates, int32_t chosen);

template <size_t W>
int32_t CountLeastUsed(CQuizQuestion* question, const int32_t (&weights)[W], int32_t kind, int32_t* level = nullptr)
{
    return CountLeastUsedN(question, weights, int32_t(W), kind, level);
}
template <size_t W>
int32_t GetLeastUsed(CQuizQuestion* question, const int32_t (&weights)[W], int32_t kind, int32_t n)
{
    return GetLeastUsedN(question, weights, int32_t(W), kind, n);
}
template <size_t W>
int32_t PickLeastUsed(CQuizQuestion* question, const int32_t (&weights)[W], int32_t kind)
{
    return PickLeastUsedN(question, weights, int32_t(W), kind);
}
// The text of choice c (empty when the question has no such choice).
const char* ChoiceText(CQuizQuestion* question, int32_t c);

// Marks count places correct, each drawn among the places still unmarked (place 0 when none is).
template <class Slot>
void MarkCorrect(Slot* slots, int32_t n, int32_t count, int32_t Slot::*flag)
{
    for (int32_t k = 0; k < count; k++) {
        int32_t free = 0;
        for (int32_t s = 0; s < n; s++) {
            free += slots[s].*flag == 0 ? 1 : 0;
        }
        if (free == 0) {
            slots[0].*flag = 1;
            continue;
        }
        int32_t r = int32_t(jbRandomInt(uint32_t(free)));
        for (int32_t s = 0; s < n; s++) {
            if (slots[s].*flag == 0 && r-- == 0) {
                slots[s].*flag = 1;
                break;
            }
        }
    }
}

// Copies a text into a bounded buffer (empty for null).
template <size_t N>
void CopyText(char (&out)[N], const char* text)
{
    strncpy(out, text != nullptr ? text : "", N - 1);
    out[N - 1] = 0;
}

// Fills each place (every Slot has char m_szText[64]) with the least-used choice of its kind and
// copies its text; the choice numbers go to chosen[] when given.
template <class Slot, size_t W>
void FillSlots(CQuizQuestion* question, int32_t (&weights)[W], Slot* slots, int32_t n, int32_t Slot::*flag,
               int32_t* chosen = nullptr)
{
    const int32_t candidates = CandidateCount(question, int32_t(W));
    for (int32_t s = 0; s < n; s++) {
        const int32_t c = PickLeastUsed(question, weights, slots[s].*flag);
        CopyText(slots[s].m_szText, ChoiceText(question, c));
        if (chosen != nullptr) {
            chosen[s] = c;
        }
        RaiseWeights(weights, candidates, c);
    }
}

void LogOutOfRange(const char* cls, int32_t button);
void PlayToggleSound(const char* cls, int32_t button);

// The own marks of the multiple-answer boards (every Slot has int32_t m_iSelected): toggling a
// place (its sound and "<cls>SetSelect:%d"; a place outside the board is logged and ignored),
// the marks as a mask, and a decided mask spread over per-place flags.
template <class Slot>
void ToggleMark(Slot* slots, int32_t n, int32_t button, const char* cls)
{
    if (button < 0 || button >= n) {
        LogOutOfRange(cls, button);
        return;
    }
    slots[button].m_iSelected ^= 1;
    PlayToggleSound(cls, button);
}
template <class Slot>
int32_t MarkMask(const Slot* slots, int32_t n)
{
    int32_t mask = 0;
    for (int32_t s = 0; s < n; s++) {
        mask |= slots[s].m_iSelected ? 1 << s : 0;
    }
    return mask;
}
void SpreadMask(int32_t* bits, int32_t n, int32_t mask);
// A mask from another cabinet: below 0 refused (logged as "<cls>SetSelectID:mask is out of
// range. %d", false); bits beyond the n places in use cut.
bool CutMask(const char* cls, int32_t n, int32_t* mask);

// A member's marked places (bits): all, or those whose flag equals kind (kind -1: any); with
// stopAtWrong 0 as soon as one marked place is wrong.
template <class Slot>
int32_t CountMarks(const int32_t* bits, const Slot* slots, int32_t n, int32_t Slot::*flag, int32_t kind,
                   bool stopAtWrong)
{
    int32_t count = 0;
    for (int32_t s = 0; s < n; s++) {
        if (!bits[s]) {
            continue;
        }
        if (stopAtWrong && !(slots[s].*flag)) {
            return 0;
        }
        count += kind < 0 || slots[s].*flag == kind ? 1 : 0;
    }
    return count;
}

// Members are 0-3; any other is logged as "<cls><fn>:iMemberID is out of range. %d" and refused.
bool CheckMember(const char* cls, const char* fn, int32_t member);

// Draws one place of kind not yet picked (its picked flag set, its bit added to *mask); false when
// none is left.
template <class Slot>
bool PickUnpicked(Slot* slots, int32_t n, int32_t Slot::*flag, int32_t Slot::*picked, int32_t kind, int32_t* mask)
{
    int32_t free = 0;
    for (int32_t s = 0; s < n; s++) {
        free += slots[s].*flag == kind && !(slots[s].*picked) ? 1 : 0;
    }
    if (free == 0) {
        return false;
    }
    int32_t r = int32_t(jbRandomInt(uint32_t(free)));
    for (int32_t s = 0; s < n; s++) {
        if (slots[s].*flag == kind && !(slots[s].*picked) && r-- == 0) {
            slots[s].*picked = 1;
            *mask |= 1 << s;
            break;
        }
    }
    return true;
}

// Display position p's member: Game_PosToMemberNo2 in the game mode, p itself otherwise; and back.
int32_t PosToMember(int32_t p);
int32_t MemberToPos(int32_t m);

} // namespace rulepick
