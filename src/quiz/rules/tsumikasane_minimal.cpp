// tsumikasane_minimal.cpp -- the least of the multiple-answer count rules: the seeded board, marks
// and masks, counts, places, stacking order, survival losers, the CPU's marks and the own touch;
// the stacks' sprites come with the stacking screen
#include "quiz/rules/tsumikasane.h"

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/numeric.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "game/game.h"
#include "game/param/cpuparam.h"
#include "game/player/playerdata.h"
#include "graphics/core/jbrandom.h"
#include "quiz/data/question.h"
#include "quiz/data/quizmgr.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/internal/pickweight.h"
#include "quiz/screen/scrdsp.h"
#include "resource/soundmgr.h"

namespace {

// Runs one round of a four-seat board on which several places can be right. SetQuestion fills the
// places from a seed, Update turns own touches into marks, and SetSelectID stores a member's
// answer as a mask, bit s for place s. Once the answers are in, Judge orders the marks and sets
// the results; it must come before RevealStep, the survival checks and the end effects, which read
// them. Member arrays go by member 0-3, while m_iStopped goes by screen position.
constexpr int32_t kPictureFormat = 8;
constexpr int32_t kWrongParam = 81, kPerfectParam = 82, kMinParam = 83;
constexpr int32_t kWrongReaction = 6296367;
constexpr float kNumberFrames = 20.0f;

struct SampleSlot {
    const char* text;
    int32_t correct;
};
// The tutorial board by place; its six entries with 1 must agree with the m_iCorrectNum of 6 set
// in SetQuestion.
const SampleSlot kSample[] = {{"栃木", 1}, {"山形", 0}, {"埼玉", 1}, {"石川", 0}, {"山梨", 1},
                              {"滋賀", 1}, {"奈良", 1}, {"広島", 0}, {"宮城", 0}, {"長野", 1}};

// The stacking sound of a level.
const int32_t kStackColumns[10] = {423, 425, 426, 427, 428, 429, 430, 431, 432, 424};
const char* const kStackSounds[10] = {
    "se/k_tsumiage1.adx", "se/k_tsumiage2.adx", "se/k_tsumiage3.adx", "se/k_tsumiage4.adx", "se/k_tsumiage5.adx",
    "se/k_tsumiage6.adx", "se/k_tsumiage7.adx", "se/k_tsumiage8.adx", "se/k_tsumiage9.adx", "se/k_tsumiage10.adx"};

int32_t IsMember(int32_t m) { return m >= 0 && m < 4 ? 1 : 0; }

} // namespace

// Minimal: no sprites yet; the touch tester and the survival sit-out.
CTsumikasaneSystem::CTsumikasaneSystem(PnTask* parent) : PnTask(parent)
{
    TouchArea_Init(&m_TouchArea);
    for (int32_t m = 0; m < 4; m++) {
        for (int32_t k = 0; k < SLOTS; k++) {
            m_iStackOrder[m][k] = -1;
        }
        const CPlayerData* p = Game_GetSeatPlayerData(m);
        // An inactive seat in battle survival sits out: an answer of 0 keeps it out of
        // CountUndecided, and CountFinished already includes it.
        if (Game_IsBattleSurvival() && p != nullptr && p->m_iActive == 0) {
            m_iSitOut[m] = 1;
            m_iSelectID[m] = 0;
            m_iFinished[m] = 1;
        }
    }
    m_iLoaded = 1;
}

CTsumikasaneSystem::~CTsumikasaneSystem() { TouchArea_Destroy(&m_TouchArea); }

void CTsumikasaneSystem::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial)
{
    m_pQuestion = question;
    // Seeded before the correct count is drawn; the earlier generator state is not put back.
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_iTutorial = tutorial;
    int32_t correctTotal = 0;
    for (int32_t c = 0; question != nullptr && c < question->GetChoiceCount(); c++) {
        correctTotal += (question->GetChoice(c)->m_uFlags & CQuizChoice::kCorrect) != 0 ? 1 : 0;
    }
    const uint8_t* record = QuizMgr_GetCurIndexRecord();
    const char* layout = nullptr;
    if (tutorial) {
        m_iChoiceNum = 10;
        m_iCorrectNum = 8;
    } else if (record != nullptr && record[8] == kPictureFormat) {
        // Word questions (type 14) are laid out as text until their word panel exists.
        m_iChoiceNum = 8;
        // 5 to 8 correct places out of 8, so a board may have no wrong place.
        m_iCorrectNum = 5 + int32_t(jbRandomInt(4));
        m_iPictureMode = 1;
        layout = "quiz/v2_tsumikasane_pic8";
    } else {
        const int32_t level = QuizMgr_GetQuizLevel();
        m_iChoiceNum = level == 1 || level == 2 ? 10 : 8;
        layout = m_iChoiceNum == 10 ? "quiz/v2_tsumikasane" : "quiz/v2_tsumikasane_8";
        // Half the places plus a draw below half: 5 to 9 correct out of 10, or 4 to 7 out of 8.
        m_iCorrectNum = int32_t(jbRandomInt(uint32_t(m_iChoiceNum / 2))) + m_iChoiceNum / 2;
    }
    TouchArea_SetGroup(&m_TouchArea, layout);
    // The question may hold fewer correct choices than were drawn: a draw of 7 with 5 available
    // gives 5, and a null question gives 0.
    m_iCorrectNum = m_iCorrectNum < correctTotal ? m_iCorrectNum : correctTotal;
    if (tutorial) {
        rulepick::CopyText(m_szQuestion, "次のうち、\n海に面していない都道府県はどれ？");
        m_iCorrectNum = 6;
        for (int32_t s = 0; s < SLOTS; s++) {
            rulepick::CopyText(m_Choice[s].m_szText, kSample[s].text);
            m_Choice[s].m_iCorrect = kSample[s].correct;
        }
        return;
    }
    if (question == nullptr) {
        return;
    }
    rulepick::CopyText(m_szQuestion, question->GetText());
    DebugLog("[CTsumikasaneSystem]m_iCorrectNum:%d", m_iCorrectNum);
    rulepick::MarkCorrect(m_Choice, m_iChoiceNum, m_iCorrectNum, &CTsumikasaneChoice::m_iCorrect);
    rulepick::FillSlots(question, m_iUseWeight, m_Choice, m_iChoiceNum, &CTsumikasaneChoice::m_iCorrect);
}

void CTsumikasaneSystem::SetSelect(int32_t button)
{
    rulepick::ToggleMark(m_Choice, m_iChoiceNum, button, "[CTsumikasaneSystem]");
}

int32_t CTsumikasaneSystem::GetSelectMask() const { return rulepick::MarkMask(m_Choice, m_iChoiceNum); }

void CTsumikasaneSystem::SetSelectID(int32_t member, int32_t mask)
{
    if (!IsMember(member)) {
        DebugLog("[CTsumikasaneSystem]SetSelectID:iMemberID is out of range. %d", member);
        return;
    }
    if (member == Game_GetMyMemberNo()) {
        QuizFx_PlaySe("se/20_Kettei.adx", 22);
        m_iTouchMode = 0;
    }
    m_iSelectID[member] = mask;
    // An empty answer has nothing to stack, so that member counts as finished straight away; a
    // non-empty one leaves the flag as it was.
    m_iFinished[member] = mask == 0 ? 1 : m_iFinished[member];
    rulepick::SpreadMask(m_iSelectBit[member], m_iChoiceNum, mask);
    DebugLog("[CTsumikasaneSystem]SetSelectID:%d,%d", member, mask);
}

int32_t CTsumikasaneSystem::GetSelectID(int32_t member) const
{
    if (!IsMember(member)) {
        DebugLog("[CTsumikasaneSystem]GetSelectID:iMemberID is out of range. %d", member);
        return -1;
    }
    return m_iSelectID[member];
}

void CTsumikasaneSystem::TimeUp()
{
    const int32_t mask = GetSelectMask();
    if (mask == 0) {
        QuizFx_PlaySe("se/timeout.adx", 510);
        QuizFx_PlaySe("se/11_Zannen.adx", 12);
    }
    SetSelectID(Game_GetMyMemberNo(), mask);
    // SetSelectID returns before closing the touches when the own member number is outside 0-3, so
    // they are closed here as well.
    m_iTouchMode = 0;
}

// Draws a mask for a CPU seat without storing it. The first draw after n decides between an
// all-correct answer and one with a wrong place. count receives n, which can differ from the
// number of bits set, for instance when a perfect answer takes every correct place.
int32_t CTsumikasaneSystem::GetCPUSelectID(int32_t member, int32_t* count)
{
    CpuParam_SetSeat(member);
    const int32_t correct = WzMisc::Clamp(100 - CpuParam_GetInt(kWrongParam), 0, 100);
    const int32_t perfect = WzMisc::Clamp(CpuParam_GetInt(kPerfectParam), 0, 100);
    const int32_t least = WzMisc::Clamp(CpuParam_GetInt(kMinParam), 0, 10);
    int32_t n = least;
    // With a gap of 2 or more, n runs from least to m_iCorrectNum - 2: for 6 correct and a least
    // of 2, the draw of 0 to 2 gives 2 to 4.
    if (m_iCorrectNum - least >= 2) {
        n = WzMisc::Clamp(least + int32_t(jbRandomInt(uint32_t(m_iCorrectNum - least - 1))), 0, m_iCorrectNum);
    }
    if (count != nullptr) {
        *count = n;
    }
    DebugLog("[CTsumikasaneSystem]GetCPUSelectID iMemberID:%d,t_iCPUCorrect:%d,t_iCPUPerfect:%d,t_iCPUMin:%d,"
             "t_iCPUNum:%d",
             member, correct, perfect, least, n);
    for (int32_t s = 0; s < SLOTS; s++) {
        m_Choice[s].m_iCpuPicked = 0;
    }
    int32_t mask = 0;
    // Marks one random unpicked place whose m_iCorrect equals kind, or returns false when none is
    // left. r counts down over the free places: of 1, 4 and 6, r = 2 takes 6.
    auto pick = [&](int32_t kind) {
        int32_t free = 0;
        for (int32_t s = 0; s < m_iChoiceNum; s++) {
            free += m_Choice[s].m_iCorrect == kind && !m_Choice[s].m_iCpuPicked ? 1 : 0;
        }
        if (free == 0) {
            return false;
        }
        int32_t r = int32_t(jbRandomInt(uint32_t(free)));
        for (int32_t s = 0; s < m_iChoiceNum; s++) {
            if (m_Choice[s].m_iCorrect == kind && !m_Choice[s].m_iCpuPicked && r-- == 0) {
                m_Choice[s].m_iCpuPicked = 1;
                mask |= 1 << s;
                break;
            }
        }
        return true;
    };
    if (int32_t(jbRandomInt(100)) < correct) {
        // m_iChoiceNum is only an upper bound here; pick returns false after the last correct
        // place and ends the loop.
        const int32_t all = int32_t(jbRandomInt(100)) < perfect ? m_iChoiceNum : n;
        for (int32_t k = 0; k < all && pick(1); k++) {
        }
    } else {
        if (!pick(0)) {
            mask |= 1; // no wrong place: place 0
        }
        for (int32_t k = 0; k < n && pick(1); k++) {
        }
    }
    return mask;
}

// -1 means no answer yet; an empty answer and a sit-out hold 0 and count as decided.
int32_t CTsumikasaneSystem::CountUndecided() const
{
    int32_t n = 0;
    for (int32_t m = 0; m < 4; m++) {
        n += m_iSelectID[m] == -1 ? 1 : 0;
    }
    return n;
}

// Counts the other members with a strictly higher correct count, so ties share a rank.
int32_t CTsumikasaneSystem::Higher(int32_t member) const
{
    int32_t n = 0;
    const int32_t mine = GetCorrectCount(member, 1);
    for (int32_t o = 0; o < 4; o++) {
        n += o != member && GetCorrectCount(o, 1) > mine ? 1 : 0;
    }
    return n;
}

// Needs every member's answer first, because a place's position in one stack depends on who else
// marked it. Results: 2 for no answer or an empty one, 1 for a correct count of 0, otherwise 3
// plus Higher; counts 5, 5, 3 and 0 give 3, 3, 5 and 1.
void CTsumikasaneSystem::Judge()
{
    for (int32_t m = 0; m < 4; m++) {
        // Stack order: places every member marked first, the own lone marks last; correct before
        // wrong at each count of members who left the place unmarked.
        int32_t k = 0;
        for (int32_t j = 0; j < 4; j++) {
            for (int32_t kind = 1; kind >= 0; kind--) {
                for (int32_t s = 0; s < m_iChoiceNum; s++) {
                    if (!m_iSelectBit[m][s] || m_Choice[s].m_iCorrect != kind) {
                        continue;
                    }
                    int32_t unmarked = 0;
                    for (int32_t o = 0; o < 4; o++) {
                        unmarked += m_iSelectBit[o][s] ? 0 : 1;
                    }
                    if (unmarked == j && k < SLOTS) {
                        m_iStackOrder[m][k++] = s;
                    }
                }
            }
        }
        for (; k < SLOTS; k++) {
            m_iStackOrder[m][k] = -1;
        }
        if (m_iSelectID[m] <= 0) {
            m_iResult[m] = 2;
        } else if (GetCorrectCount(m, 1) == 0) {
            m_iResult[m] = 1;
        } else {
            m_iResult[m] = 3 + Higher(m);
        }
    }
}

int32_t CTsumikasaneSystem::GetCorrectCount(int32_t member, int32_t stopAtWrong) const
{
    return IsMember(member) ? rulepick::CountMarks(m_iSelectBit[member], m_Choice, m_iChoiceNum,
                                                   &CTsumikasaneChoice::m_iCorrect, -1, stopAtWrong != 0)
                            : 0;
}

int32_t CTsumikasaneSystem::GetMaxCount(int32_t stopAtWrong) const
{
    int32_t best = 0;
    for (int32_t m = 0; m < 4; m++) {
        const int32_t n = GetCorrectCount(m, stopAtWrong);
        best = n > best ? n : best;
    }
    return best;
}

int32_t CTsumikasaneSystem::CountSelected(int32_t member, int32_t kind) const
{
    return IsMember(member) ? rulepick::CountMarks(m_iSelectBit[member], m_Choice, m_iChoiceNum,
                                                   &CTsumikasaneChoice::m_iCorrect, kind, false)
                            : 0;
}

int32_t CTsumikasaneSystem::IsDraw() const { return !Game_IsBattleSurvival() && GetMaxCount(1) <= 0 ? 1 : 0; }

int32_t CTsumikasaneSystem::Survivors() const { return QuizMgr_GetParam(5, 0); }

// A member loses by result 1 or 2, or when at least Survivors() others did better. With 2
// survivors and counts 6, 5, 5 and 3, only the last loses, so a tie can let more through.
int32_t CTsumikasaneSystem::IsLoser(int32_t member) const
{
    if (!Game_IsBattleSurvival()) {
        return 0;
    }
    if (!IsMember(member)) {
        return Survivors() > 0 ? 0 : 1;
    }
    // Checked before the result, since a sit-out's answer of 0 gives it result 2 in Judge.
    if (m_iSitOut[member]) {
        return 0;
    }
    if (m_iResult[member] == 1 || m_iResult[member] == 2) {
        return 1;
    }
    return Higher(member) >= Survivors() ? 1 : 0;
}

int32_t CTsumikasaneSystem::CountFinished() const
{
    int32_t n = 0;
    for (int32_t m = 0; m < 4; m++) {
        n += m_iFinished[m] ? 1 : 0;
    }
    return n;
}

// Minimal: the stacking's sounds and finishes (no stack sprites yet).
void CTsumikasaneSystem::StackStep(int32_t level)
{
    m_iStackStep++;
    const int32_t i = level >= 0 && level < 10 ? level : 0;
    QuizFx_PlaySe(kStackSounds[i], kStackColumns[i]);
}

// Reveals one level of all stacks. A correct place finishes its member when it is the last mark (3
// marks end at level 2); a wrong one finishes the member and stops that position for later levels.
void CTsumikasaneSystem::RevealStep(int32_t level)
{
    if (level < 0 || level >= SLOTS) {
        return;
    }
    const int32_t own = Game_GetMyMemberNo();
    // Taken before the loop, so the own stack ending at this level does not switch the sound to
    // the others until the next.
    const bool ownDone = IsMember(own) && m_iFinished[own];
    int32_t sound = 0;
    if (IsMember(own) && !ownDone) {
        const int32_t s = m_iStackOrder[own][level];
        sound = s < 0 ? 0 : (m_Choice[s].m_iCorrect ? 1 : 2);
    }
    for (int32_t p = 0; p < 4; p++) {
        const int32_t m = rulepick::PosToMember(p);
        if (!IsMember(m) || m_iStopped[p] || m_iSitOut[m] || CountSelected(m, -1) <= level) {
            continue;
        }
        const int32_t s = m_iStackOrder[m][level];
        const int32_t correct = s >= 0 && m_Choice[s].m_iCorrect;
        // With the own member done, one correct place among the others outweighs any wrong ones.
        if (ownDone && sound != 1) {
            sound = correct ? 1 : 2;
        }
        if (correct) {
            m_iFinished[m] = CountSelected(m, -1) == level + 1 ? 1 : m_iFinished[m];
        } else {
            const int32_t words[5] = {kWrongReaction, 0, 0, 0, 0};
            ScrDspMgr_Request(97 + p, 3, words);
            m_iStopped[p] = 1;
            m_iFinished[m] = 1;
        }
    }
    if (sound == 1) {
        SoundMgr_PlaySeRestart("se/08_Seikai.adx", QUIZ_ROW_SE, 8, 3);
    } else if (sound == 2) {
        SoundMgr_PlaySeRestart("se/10_Fuseikai.adx", QUIZ_ROW_SE, 11, 3);
    }
}

// Minimal: the numbers' 20-frame flight without the sprites.
int32_t CTsumikasaneSystem::MoveResultNumbers()
{
    // The call that reaches 20 still returns 0; with a delta of 1, the 21st call is the first to
    // return 1.
    if (m_fNumberTime < kNumberFrames) {
        m_fNumberTime += FrameTimer_GetFrameDelta();
        return 0;
    }
    return 1;
}

void CTsumikasaneSystem::ShowResultEffects()
{
    const int32_t own = Game_GetMyMemberNo();
    if (!IsMember(own)) {
        return;
    }
    int32_t win = 0;
    if (!Game_IsBattleSurvival()) {
        // Results 3 and 4 mean nobody or one member did better, so second place wins too, ties
        // included.
        win = m_iResult[own] == 3 || m_iResult[own] == 4;
    } else {
        win = m_iSitOut[own] || (m_iResult[own] != 1 && m_iResult[own] != 2 && Higher(own) < Survivors());
    }
    Lamp_SetPattern(win ? 20 : 15);
    if (win) {
        SoundMgr_PlaySeMax("se/Win.adx", QUIZ_ROW_SE, 366, 1);
    } else {
        QuizFx_PlaySe("se/Lose.adx", 306);
    }
}

void CTsumikasaneSystem::ShowDraw() { SoundMgr_PlaySeMax("se/Draw.adx", QUIZ_ROW_SE, 234, 1); }

// Puts the finished flags back to the sit-outs, dropping what SetSelectID set for empty answers,
// and rewinds the timer of MoveResultNumbers.
void CTsumikasaneSystem::ResetStacks()
{
    m_fNumberTime = 0.0f;
    for (int32_t m = 0; m < 4; m++) {
        m_iFinished[m] = m_iSitOut[m];
    }
}

// Minimal: the own touches on the places and the decide button.
void CTsumikasaneSystem::Update()
{
    // Touches count only in mode 1 and never in the tutorial; deciding sets mode 0, so further
    // touches are ignored.
    if (!m_Touch.Began(&m_TouchArea) || m_iTutorial || m_iTouchMode != 1) {
        return;
    }
    int32_t id = -1;
    if (TouchArea_IsHit(&m_TouchArea, "decide")) {
        if (m_iChoiceNum > 0 && GetSelectMask() != 0) {
            SetSelectID(Game_GetMyMemberNo(), GetSelectMask());
        }
    } else if (TouchArea_GetHitId(&m_TouchArea, "button", &id) && id >= 0 && id < m_iChoiceNum) {
        SetSelect(id);
    }
    TouchPanel_Release(0);
}
