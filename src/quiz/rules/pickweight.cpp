// pickweight.cpp -- the least-used choice picks and the weight spread of the four-player boards
#include "quiz/rules/internal/pickweight.h"

#include "app/debuglog.h"
#include "app/modecontrol.h"
#include "game/game.h"
#include "quiz/modes/quizfx.h"
#include "quizdata/question.h"

namespace rulepick {

namespace {
// Only the levels 0 to 254 are searched. A taken choice gets 255 added and so drops out of every
// later pick, however few candidates are left.
constexpr int32_t kLevels = 255;
constexpr int32_t kTaken = 255;
constexpr int32_t kSpread = 5;

// Gives the bare flag bit, so kind must be 0 or the value of kCorrect itself. c has to be an
// existing choice.
int32_t KindOf(CQuizQuestion* q, int32_t c) { return int32_t(q->GetChoice(c)->m_uFlags & CQuizChoice::kCorrect); }
} // namespace

// Holds the count within the weight table: 100 choices with a size of 64 give 64, and the rest are
// never looked at.
int32_t CandidateCount(CQuizQuestion* question, int32_t size)
{
    if (question == nullptr) {
        return 0;
    }
    const int32_t n = question->GetChoiceCount();
    return n < 0 ? 0 : (n > size ? size : n);
}

// Finds the lowest weight held by a choice of this kind and counts the choices at it. If there is
// none it returns 0 and leaves *level as it was.
int32_t CountLeastUsedN(CQuizQuestion* question, const int32_t* weights, int32_t size, int32_t kind, int32_t* level)
{
    const int32_t n = CandidateCount(question, size);
    for (int32_t l = 0; l < kLevels; l++) {
        int32_t count = 0;
        for (int32_t c = 0; c < n; c++) {
            count += weights[c] == l && KindOf(question, c) == kind ? 1 : 0;
        }
        if (count > 0) {
            if (level != nullptr) {
                *level = l;
            }
            return count;
        }
    }
    return 0;
}

int32_t GetLeastUsedN(CQuizQuestion* question, const int32_t* weights, int32_t size, int32_t kind, int32_t n)
{
    int32_t level = 0;
    if (CountLeastUsedN(question, weights, size, kind, &level) == 0) {
        return 0;
    }
    const int32_t count = CandidateCount(question, size);
    for (int32_t c = 0; c < count; c++) {
        // n-- stands last, so only matching choices count down. An n past the level's last match
        // ends in the 0 below, which looks like choice 0.
        if (weights[c] == level && KindOf(question, c) == kind && n-- == 0) {
            return c;
        }
    }
    return 0;
}

int32_t PickLeastUsedN(CQuizQuestion* question, const int32_t* weights, int32_t size, int32_t kind)
{
    const int32_t count = CountLeastUsedN(question, weights, size, kind, nullptr);
    if (count == 0) {
        return 0;
    }
    // Moves the shared generator once, even for a single candidate, but not at all when there is
    // none.
    return GetLeastUsedN(question, weights, size, kind, int32_t(jbRandomInt(uint32_t(count))));
}

void RaiseWeights(int32_t* weights, int32_t candidates, int32_t chosen)
{
    if (candidates <= 0) {
        return;
    }
    for (int32_t d = -kSpread; d <= kSpread; d++) {
        int32_t i = chosen + d;
        i = i < 0 ? 0 : (i > candidates - 1 ? candidates - 1 : i);
        // Neighbours at distance 1 to 5 get 5 down to 1. Raises that would fall outside pile up on
        // the end choice.
        weights[i] += d == 0 ? kTaken : kSpread + 1 - (d < 0 ? -d : d);
    }
}

// The result is never null, so it can be printed directly.
const char* ChoiceText(CQuizQuestion* question, int32_t c)
{
    if (question == nullptr || c < 0 || c >= question->GetChoiceCount()) {
        return "";
    }
    const char* t = question->GetChoice(c)->GetText();
    return t != nullptr ? t : "";
}

void SpreadMask(int32_t* bits, int32_t n, int32_t mask)
{
    for (int32_t s = 0; s < n; s++) {
        bits[s] = (mask >> s) & 1;
    }
}

bool CutMask(const char* cls, int32_t n, int32_t* mask)
{
    // A negative mask is refused unchanged. Otherwise bits past n are dropped: with n = 3, 0x47
    // becomes 7.
    if (*mask < 0) {
        DebugLog("%sSetSelectID:mask is out of range. %d", cls, *mask);
        return false;
    }
    *mask &= (1 << n) - 1;
    return true;
}

void LogOutOfRange(const char* cls, int32_t button) { DebugLog("%siButton is out of range. %d", cls, button); }

void PlayToggleSound(const char* cls, int32_t button)
{
    QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
    DebugLog("%sSetSelect:%d", cls, button);
}

bool CheckMember(const char* cls, const char* fn, int32_t member)
{
    if (member >= 0 && member < 4) {
        return true;
    }
    DebugLog("%s%s:iMemberID is out of range. %d", cls, fn, member);
    return false;
}

// Positions and members differ only in mode 3; elsewhere the number passes through.
int32_t PosToMember(int32_t p) { return ModeControl_GetMode() == 3 ? Game_PosToMemberNo2(p) : p; }
int32_t MemberToPos(int32_t m) { return ModeControl_GetMode() == 3 ? Game_MemberNoToPos2(m) : m; }

} // namespace rulepick
