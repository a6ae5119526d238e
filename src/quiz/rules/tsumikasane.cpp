// tsumikasane.cpp -- the multiple-answer count rules and stacking screen: the seeded board (or the
// word panel), marks and masks, counts, places, stacking order, survival losers, the CPU's marks,
// the own touch; the buttons, the stacks level by level, their collapse and the result numbers
#include "quiz/rules/tsumikasane.h"

#include <string>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/internal/boardlooks.h"
#include "quiz/rules/internal/pickweight.h"
#include "quiz/rules/internal/placepictures.h"
#include "quiz/rules/wordselectpanel.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/draw2d.h"
#include "render/text/fontprint.h"
#include "resource/soundmgr.h"

namespace {

// Runs a quiz in which four members each mark several places at once, then shows the marks as
// stacks that are revealed level by level and collapse at a wrong one. SetQuestion builds the
// board, SetSelectID stores each member's mask as per-place bits, and Judge, once all are in,
// turns the bits into stack orders and results. StackStep and RevealStep then walk the levels
// upward from 0, followed by the result numbers and effects. Rules arrays are indexed by member
// and screen arrays by position, with PosToMember and MemberToPos between them. Update moves the
// animations and takes the own touch; Draw only shows the state they leave.
constexpr int32_t kPictureFormat = 8;
constexpr int32_t kWordFormat = 14;
constexpr int32_t kWrongParam = 81, kPerfectParam = 82, kMinParam = 83;
constexpr int32_t kWrongReaction = 6296367;
// Both the speed of the result numbers and the time they travel come from this, so that they
// arrive just as the time runs out.
constexpr float kNumberFrames = 20.0f;

struct SampleSlot {
    const char* text;
    int32_t correct;
};
// Six of these ten rows are correct; SetQuestion sets the tutorial's correct count to the same 6,
// so change the two together.
const SampleSlot kSample[] = {{"栃木", 1}, {"山形", 0}, {"埼玉", 1}, {"石川", 0}, {"山梨", 1},
                              {"滋賀", 1}, {"奈良", 1}, {"広島", 0}, {"宮城", 0}, {"長野", 1}};

// The stacking sound of a level.
const int32_t kStackColumns[10] = {423, 425, 426, 427, 428, 429, 430, 431, 432, 424};
// Paired by index with kStackColumns: a sound and its column share a level.
const char* const kStackSounds[10] = {
    "se/k_tsumiage1.adx", "se/k_tsumiage2.adx", "se/k_tsumiage3.adx", "se/k_tsumiage4.adx", "se/k_tsumiage5.adx",
    "se/k_tsumiage6.adx", "se/k_tsumiage7.adx", "se/k_tsumiage8.adx", "se/k_tsumiage9.adx", "se/k_tsumiage10.adx"};

// Guards the arrays of four; PosToMember and Game_GetMyMemberNo results pass through here before
// they are used as an index.
int32_t IsMember(int32_t m) { return m >= 0 && m < 4 ? 1 : 0; }

} // namespace

CTsumikasaneSystem::CTsumikasaneSystem(PnTask* parent) : PnTask(parent)
{
    TouchArea_Init(&m_TouchArea);
    for (int32_t m = 0; m < 4; m++) {
        for (int32_t k = 0; k < SLOTS; k++) {
            m_iStackOrder[m][k] = -1;
        }
        const CPlayerData* p = Game_GetSeatPlayerData(m);
        // In a survival battle an inactive seat sits out. Its selection is 0 rather than -1, so
        // CountUndecided does not wait for it, and it counts as finished from the start.
        if (Game_IsBattleSurvival() && p != nullptr && p->m_iActive == 0) {
            m_iSitOut[m] = 1;
            m_iSelectID[m] = 0;
            m_iFinished[m] = 1;
        }
    }
    LoadLayout();
}

CTsumikasaneSystem::~CTsumikasaneSystem()
{
    // The word panel and the place pictures are released here; the question pointer is only
    // dropped, not deleted.
    delete m_pWordPanel;
    m_pWordPanel = nullptr;
    rulepick::ReleasePlacePictures(m_Choice, SLOTS, &CTsumikasaneChoice::m_pPicture);
    TouchArea_Destroy(&m_TouchArea);
}

// The tutorial goes before the record's format, and the format before the quiz level, in choosing
// the board. The correct count is the first draw after seeding, so a draw added ahead of it would
// change the boards a seed produces.
void CTsumikasaneSystem::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial)
{
    m_pQuestion = question;
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_iTutorial = tutorial;
    int32_t correctTotal = 0;
    // Counts the question's correct choices, as a board cannot show more than exist; without a
    // question the total stays 0.
    for (int32_t c = 0; question != nullptr && c < question->GetChoiceCount(); c++) {
        correctTotal += (question->GetChoice(c)->m_uFlags & CQuizChoice::kCorrect) != 0 ? 1 : 0;
    }
    const uint8_t* record = QuizMgr_GetCurIndexRecord();
    const char* layout = nullptr;
    if (tutorial) {
        m_iChoiceNum = 10;
        m_iCorrectNum = 8;
    } else if (record != nullptr && record[8] == kWordFormat) {
        m_iChoiceNum = 8;
        // Gives 5 to 8 correct out of 8, so a board with no wrong place can occur.
        m_iCorrectNum = 5 + int32_t(jbRandomInt(4));
        m_iWordMode = 1;
        // Frees the panel of an earlier question, so SetQuestion may be called again on the same
        // object.
        delete m_pWordPanel;
        m_pWordPanel = new CWordSelectPanel;
        if (question != nullptr) {
            m_pWordPanel->SetQuestion(question, seed, m_iCorrectNum);
        }
        layout = "quiz/v2_tsumikasane_word";
    } else if (record != nullptr && record[8] == kPictureFormat) {
        m_iChoiceNum = 8;
        m_iCorrectNum = 5 + int32_t(jbRandomInt(4));
        m_iPictureMode = 1;
        layout = "quiz/v2_tsumikasane_pic8";
    } else {
        const int32_t level = QuizMgr_GetQuizLevel();
        m_iChoiceNum = level == 1 || level == 2 ? 10 : 8;
        layout = m_iChoiceNum == 10 ? "quiz/v2_tsumikasane" : "quiz/v2_tsumikasane_8";
        // At least half the places are correct and at least one is wrong: 5 to 9 of ten, or 4 to 7
        // of eight.
        m_iCorrectNum = int32_t(jbRandomInt(uint32_t(m_iChoiceNum / 2))) + m_iChoiceNum / 2;
    }
    TouchArea_SetGroup(&m_TouchArea, layout);
    // A draw of 7 with only 4 correct choices in the question becomes 4. Word boards are left out
    // because the panel has already been given the uncapped count.
    if (!m_iWordMode) {
        m_iCorrectNum = m_iCorrectNum < correctTotal ? m_iCorrectNum : correctTotal;
    }
    if (tutorial) {
        rulepick::CopyText(m_szQuestion, "次のうち、\n海に面していない都道府県はどれ？");
        // Replaces the count worked out above with the number of correct rows in kSample.
        m_iCorrectNum = 6;
        for (int32_t s = 0; s < SLOTS; s++) {
            rulepick::CopyText(m_Choice[s].m_szText, kSample[s].text);
            m_Choice[s].m_iCorrect = kSample[s].correct;
        }
        return;
    }
    if (m_iWordMode) {
        // The panel decides how many words there are, so its count replaces the 8 set above and
        // bounds every later loop over the places.
        m_iChoiceNum = m_pWordPanel->CopyWords(m_Choice);
        m_pWordPanel->AttachSprite(2, &m_sprDecide);
        return;
    }
    if (question == nullptr) {
        return;
    }
    rulepick::CopyText(m_szQuestion, question->GetText());
    DebugLog("[CTsumikasaneSystem]m_iCorrectNum:%d", m_iCorrectNum);
    // Order matters: the marks say which places are to be correct, FillSlots picks choices to suit
    // them, and the pictures are loaded from the picks left in chosen.
    rulepick::MarkCorrect(m_Choice, m_iChoiceNum, m_iCorrectNum, &CTsumikasaneChoice::m_iCorrect);
    int32_t chosen[SLOTS] = {};
    rulepick::FillSlots(question, m_iUseWeight, m_Choice, m_iChoiceNum, &CTsumikasaneChoice::m_iCorrect, chosen);
    rulepick::LoadPlacePictures(question, chosen, m_Choice, m_iChoiceNum, &CTsumikasaneChoice::m_pPicture,
                                &CTsumikasaneChoice::m_strCredit);
}

// Flips one mark and then updates whichever look the board uses: word, picture or plain button.
void CTsumikasaneSystem::SetSelect(int32_t button)
{
    rulepick::ToggleMark(m_Choice, m_iChoiceNum, button, "[CTsumikasaneSystem]");
    // The code below indexes m_Choice and m_sprButton with the button, so a number off the board
    // has to stop here.
    if (button < 0 || button >= m_iChoiceNum) {
        return;
    }
    if (m_iWordMode && m_pWordPanel != nullptr) {
        m_pWordPanel->SetWordSelected(button, m_Choice[button].m_iSelected);
    } else if (m_iPictureMode) {
        rulepick::ShowPicturePicked(&m_grpPicture, button, m_Choice[button].m_iSelected);
    } else {
        boardlook::ToggleLook(&m_sprButton[button], m_Choice[button].m_iSelected);
    }
    // The decide button follows the whole mask, not this one mark: it goes back to its idle look
    // only when the last mark is removed. The picture version returns at once on other boards.
    PictureDecideLook(GetSelectMask() != 0);
    boardlook::DecideLook(&m_sprDecide, GetSelectMask() != 0);
}

int32_t CTsumikasaneSystem::GetSelectMask() const { return rulepick::MarkMask(m_Choice, m_iChoiceNum); }

// Bit s of the mask stands for place s. The mask is spread into m_iSelectBit, which Judge, the
// counts and the stacks read; the mask itself serves to tell undecided (-1) and empty (0) from a
// real answer.
void CTsumikasaneSystem::SetSelectID(int32_t member, int32_t mask)
{
    if (!rulepick::CheckMember("[CTsumikasaneSystem]", "SetSelectID", member)) {
        return;
    }
    // The mask goes in by address, so what is stored below may differ from what the caller passed.
    if (!rulepick::CutMask("[CTsumikasaneSystem]", m_iChoiceNum, &mask)) {
        return;
    }
    // Press sound, button look and closing the touch belong to the own member alone; answers of
    // other members are just recorded.
    if (member == Game_GetMyMemberNo()) {
        QuizFx_PlaySe("se/20_Kettei.adx", 22);
        m_iTouchMode = 0;
        CSprite* d = PictureDecide();
        if (d != nullptr) {
            d->SetClip(3);
            d->SetFrame(0.0f);
            d->SetSpeed(1.0f);
            // Tells UpdateScreen that clip 3 is now a real press, to be followed by the closing
            // clip.
            m_iPictureDecided = 1;
        } else {
            boardlook::Press(&m_sprDecide);
        }
    }
    m_iSelectID[member] = mask;
    // An empty answer has no levels to reveal, so the member is finished at once.
    m_iFinished[member] = mask == 0 ? 1 : m_iFinished[member];
    rulepick::SpreadMask(m_iSelectBit[member], m_iChoiceNum, mask);
    DebugLog("[CTsumikasaneSystem]SetSelectID:%d,%d", member, mask);
}

// Returns -1 for a bad member number as well as for a member who has not decided yet.
int32_t CTsumikasaneSystem::GetSelectID(int32_t member) const
{
    if (!rulepick::CheckMember("[CTsumikasaneSystem]", "GetSelectID", member)) {
        return -1;
    }
    return m_iSelectID[member];
}

// Marks made so far are submitted as the answer; the timeout sounds are kept for an empty board.
void CTsumikasaneSystem::TimeUp()
{
    const int32_t mask = GetSelectMask();
    if (mask == 0) {
        QuizFx_PlaySe("se/timeout.adx", 510);
        QuizFx_PlaySe("se/11_Zannen.adx", 12);
    }
    SetSelectID(Game_GetMyMemberNo(), mask);
    m_iTouchMode = 0;
    // Nothing picked in time: the picture decide button closes instead of showing pressed.
    CSprite* d = PictureDecide();
    // Has to follow SetSelectID, which has just started the pressed clip and raised the flag; both
    // are undone here.
    if (mask == 0 && d != nullptr) {
        m_iPictureDecided = 0;
        d->ClearNextClip();
        d->SetClip(1);
        d->SetFrame(0.0f);
        d->SetSpeed(1.0f);
        d->SetAutoHide(1);
    }
}

// Chooses between a clean answer of correct places and one spoiled by a wrong place. The draws
// come from the shared generator, so the order of calls and of draws inside is part of the result.
int32_t CTsumikasaneSystem::GetCPUSelectID(int32_t member, int32_t* count)
{
    CpuParam_SetSeat(member);
    const int32_t correct = WzMisc::Clamp(100 - CpuParam_GetInt(kWrongParam), 0, 100);
    const int32_t perfect = WzMisc::Clamp(CpuParam_GetInt(kPerfectParam), 0, 100);
    const int32_t least = WzMisc::Clamp(CpuParam_GetInt(kMinParam), 0, 10);
    int32_t n = least;
    // With 8 correct and a least of 3 the draw is 0 to 3, giving 3 to 6: at most two short of all.
    // When the gap is under 2 there is no draw and n stays at the least, which also keeps the
    // range given to jbRandomInt above zero.
    if (m_iCorrectNum - least >= 2) {
        n = WzMisc::Clamp(least + int32_t(jbRandomInt(uint32_t(m_iCorrectNum - least - 1))), 0, m_iCorrectNum);
    }
    if (count != nullptr) {
        *count = n;
    }
    DebugLog("[CTsumikasaneSystem]GetCPUSelectID iMemberID:%d,t_iCPUCorrect:%d,t_iCPUPerfect:%d,t_iCPUMin:%d,"
             "t_iCPUNum:%d",
             member, correct, perfect, least, n);
    // Clears the picks of the seat computed before; otherwise its places would look already taken.
    for (int32_t s = 0; s < SLOTS; s++) {
        m_Choice[s].m_iCpuPicked = 0;
    }
    int32_t mask = 0;
    // Takes one free place of the kind and adds it to the mask; a false return means that none is
    // left, which is what ends the loops below.
    auto pick = [&](int32_t kind) {
        return rulepick::PickUnpicked(m_Choice, m_iChoiceNum, &CTsumikasaneChoice::m_iCorrect,
                                      &CTsumikasaneChoice::m_iCpuPicked, kind, &mask);
    };
    if (int32_t(jbRandomInt(100)) < correct) {
        // For a perfect answer the bound is simply the place count: pick runs out of correct
        // places first or exactly there.
        const int32_t all = int32_t(jbRandomInt(100)) < perfect ? m_iChoiceNum : n;
        for (int32_t k = 0; k < all && pick(1); k++) {
        }
    } else {
        if (!pick(0)) {
            mask |= 1; // no wrong place: place 0
        }
        // Correct places go in beside the wrong one, up to n of them, so the spoiled answer still
        // makes a stack.
        for (int32_t k = 0; k < n && pick(1); k++) {
        }
    }
    return mask;
}

// Only -1 is undecided; an empty answer and a seat sitting out both hold 0.
int32_t CTsumikasaneSystem::CountUndecided() const
{
    int32_t n = 0;
    for (int32_t m = 0; m < 4; m++) {
        n += m_iSelectID[m] == -1 ? 1 : 0;
    }
    return n;
}

// Counts members strictly ahead, so equal counts share a place: 5, 5, 3 and 0 give 0, 0, 2 and 3.
int32_t CTsumikasaneSystem::Higher(int32_t member) const
{
    int32_t n = 0;
    const int32_t mine = GetCorrectCount(member, 1);
    for (int32_t o = 0; o < 4; o++) {
        n += o != member && GetCorrectCount(o, 1) > mine ? 1 : 0;
    }
    return n;
}

// Needs every member's bits in place, since both the stack order and the ranking compare members
// with each other.
void CTsumikasaneSystem::Judge()
{
    for (int32_t m = 0; m < 4; m++) {
        // Stack order: places every member marked first, the own lone marks last; correct before
        // wrong at each count of members who left the place unmarked.
        int32_t k = 0;
        // The passes run from j = 0 to 3; 4 is impossible because the member marked the place too.
        // Suppose a wrong place was marked by all and a correct one was missed by one member: the
        // wrong one is taken at j = 0, the correct one at j = 1, so the wrong one lies lower and
        // is revealed first.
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
        // Levels above the last mark are -1, which Draw and RevealStep take as having no place.
        for (; k < SLOTS; k++) {
            m_iStackOrder[m][k] = -1;
        }
        // Result 2 is no answer or an empty one, 1 an answer whose count is 0, and 3 to 6 the
        // rank. Two members tied at the top both get 3 and the next one gets 5.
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

// Kind -1 counts every mark, right or wrong, and is used on the screen side as the height of the
// stack.
int32_t CTsumikasaneSystem::CountSelected(int32_t member, int32_t kind) const
{
    return IsMember(member) ? rulepick::CountMarks(m_iSelectBit[member], m_Choice, m_iChoiceNum,
                                                   &CTsumikasaneChoice::m_iCorrect, kind, false)
                            : 0;
}

// Nobody having a count above 0 is a draw; a survival battle has no draws and decides by IsLoser
// instead.
int32_t CTsumikasaneSystem::IsDraw() const { return !Game_IsBattleSurvival() && GetMaxCount(1) <= 0 ? 1 : 0; }

int32_t CTsumikasaneSystem::Survivors() const { return QuizMgr_GetParam(5, 0); }

// Outside a survival battle nobody loses. A number that is no member asks about the whole table: 1
// when no survivor places are left. Call it after Judge, as it reads the results.
int32_t CTsumikasaneSystem::IsLoser(int32_t member) const
{
    if (!Game_IsBattleSurvival()) {
        return 0;
    }
    if (!IsMember(member)) {
        return Survivors() > 0 ? 0 : 1;
    }
    if (m_iSitOut[member]) {
        return 0;
    }
    if (m_iResult[member] == 1 || m_iResult[member] == 2) {
        return 1;
    }
    // With 2 survivor places and counts 8, 6, 6 and 4, the members ahead number 0, 1, 1 and 3, so
    // just the last one loses. A tie across the limit keeps all the tied members in, even if that
    // is more than the places.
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

// Plays the own member's outcome, then lights the positions in first place. It relies on the
// results from Judge.
void CTsumikasaneSystem::ShowResultEffects()
{
    const int32_t own = Game_GetMyMemberNo();
    if (!IsMember(own)) {
        return;
    }
    int32_t win = 0;
    if (!Game_IsBattleSurvival()) {
        // First and second rank both count as a win here; in a survival battle the test is the
        // opposite of IsLoser.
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
    for (int32_t p = 0; p < 4; p++) {
        FadePicture(p);
    }
    int32_t anyCount = 0;
    for (int32_t m = 0; m < 4; m++) {
        anyCount |= GetCorrectCount(m, 1) > 0 ? 1 : 0;
    }
    for (int32_t p = 0; p < 4 && anyCount; p++) {
        const int32_t m = rulepick::PosToMember(p);
        if (!IsMember(m) || m_iResult[m] != 3) {
            continue;
        }
        boardlook::PlayFrom(&m_sprWinEffect[p], 0, -1);
        m_sprWinEffect[p].SetLoop(0);
        m_sprWinEffect[p].SetAutoHide(1);
        // The perfect sign needs a count equal to all correct places on the board and is kept out
        // of survival battles.
        if (!Game_IsBattleSurvival() && GetCorrectCount(m, 1) == m_iCorrectNum) {
            boardlook::Open(&m_sprPerfect[p]);
        }
    }
}

// The own touches on the places (or words) and the decide button; one touch does one thing, so a
// "decide" hit is not also tried on the words.
void CTsumikasaneSystem::Update()
{
    if (!m_iLoaded) {
        return;
    }
    // Animations step before the touch tests, so they go on in the tutorial and after the own
    // answer is in.
    UpdateScreen();
    if (m_pWordPanel != nullptr) {
        m_pWordPanel->Update();
    }
    if (m_iTutorial || m_iTouchMode != 1) {
        return;
    }
    const bool began = TouchArea_HitTest(&m_TouchArea) != 0;
    int32_t id = -1;
    if (began && TouchArea_IsHit(&m_TouchArea, "decide")) {
        // Deciding with nothing marked submits nothing, but the touch is still used up below.
        if (m_iChoiceNum > 0 && GetSelectMask() != 0) {
            SetSelectID(Game_GetMyMemberNo(), GetSelectMask());
        }
        TouchPanel_Release(0);
    } else if (began && !m_iWordMode && TouchArea_GetHitId(&m_TouchArea, "button", &id) && id >= 0 &&
               id < m_iChoiceNum) {
        SetSelect(id);
        TouchPanel_Release(0);
    } else if (m_iWordMode && m_pWordPanel != nullptr) {
        // The panel finds its own touched word; a negative number means none this frame.
        const int32_t word = m_pWordPanel->GetTouchedWord();
        if (word >= 0) {
            SetSelect(word);
        }
    }
}

// ---- the stacking screen

namespace {

constexpr const char* kChart = "quiz_v2_tsumikasane/PXC/Wzv2_Quiz_Tumikasane4P";
constexpr const char* kTexture = "quiz_v2_tsumikasane/TEX/Wzv2_Quiz_Tumikasane4P";
constexpr const char* kPicChart = "question_picselect/PXC/Wzv3_Quiz_PictureSelect";
constexpr const char* kPicTexture = "question_picselect/TEX/Wzv3_Quiz_PictureSelect";
// Where a stack's picture stands: 256 a position from 170, 80 above the stack's top.
constexpr float kPictureX0 = 170.0f, kPictureDx = 256.0f, kPictureRise = 80.0f;
constexpr int32_t kPictureFramePriority = 5002, kPicturePriority = 5000, kFadePriority = 4998;
// An eighth of full opacity per frame at a frame delta of 1.
constexpr float kFadeStep = 0.125f;
// Added to a place number to say that its picture was revealed as wrong: 3 is place 3 correct, 103
// is place 3 wrong. It must stay larger than any place number.
constexpr int32_t kWrongPicture = 100;
constexpr int32_t kBase = 5000;
constexpr int32_t kBoardLayer = 61;
constexpr int32_t kPictureRow = 71;
// How long a stack stands after its wrong level before it starts to fall.
constexpr float kCollapseFrames = 60.0f;
constexpr float kLevelHeight = 25.0f;
constexpr int32_t kStackElement[4] = {2, 7, 12, 17}, kBoardElement[4] = {3, 8, 13, 18},
                  kCountElement[4] = {1, 6, 11, 16};

std::string StackAnim(const char* suffix)
{
    return std::string("quiz_v2_tsumikasane/PXA/Wzv2_Quiz_Tumikasane4P") + suffix;
}

void SetupStack(CSprite* s, const char* suffix, int32_t clip, int32_t priority)
{
    // The temporary string lives until the end of this call, so its pointer is good for Setup but
    // must not be stored from here.
    boardlook::Setup(s, kChart, StackAnim(suffix).c_str(), kTexture, clip, priority, 0);
}

using boardlook::ElementX;
using boardlook::ElementY;
using boardlook::TextAlpha;

// A plain function used as a callback: owner must be the CTsumikasaneSystem passed as this, since
// the cast cannot check it.
const char* SlotText(const void* owner, int32_t i)
{
    return static_cast<const CTsumikasaneSystem*>(owner)->m_Choice[i].m_szText;
}

void SetPictureShade(CSprite* s, float level)
{
    s->SetRed(level);
    s->SetGreen(level);
    s->SetBlue(level);
}

HyBase* PlacePicture(const void* owner, int32_t i)
{
    return static_cast<const CTsumikasaneSystem*>(owner)->m_Choice[i].m_pPicture;
}

// A judged level's mark: shown, its pop clip once, hiding at its end.
void Pop(CSprite* s)
{
    // PlayFrom comes first, because the two settings after it apply to the clip it has queued.
    boardlook::PlayFrom(s, 0, 1);
    s->SetNextClipLoop(0);
    s->SetNextClipAutoHide(1);
}

} // namespace

// Sets up each parent sprite before the ones attached to it. All places and levels get sprites
// whatever the board's size, since this runs from the constructor, before a question is known.
void CTsumikasaneSystem::LoadLayout()
{
    m_grpPicture.Create(kPictureRow);
    SetupStack(&m_sprBase, "_Base", 2, kBase);
    SetupStack(&m_sprText, "_text", 2, kBase - 2);
    SetupStack(&m_sprPosButton, "_Pos_Button", 1, kBase);
    for (int32_t i = 0; i < SLOTS; i++) {
        SetupStack(&m_sprButton[i], "_Button", 2, kBase - 2);
        m_sprButton[i].AttachTo(&m_sprPosButton, i);
    }
    SetupStack(&m_sprDecide, "_ButtonEnd", 2, kBase - 2);
    // The buttons use elements 0 to SLOTS - 1 of the position sprite, so the decide button takes
    // the one after them.
    m_sprDecide.AttachTo(&m_sprPosButton, SLOTS);
    SetupStack(&m_sprWait, "_Wait", 2, kBase - 20);
    SetupStack(&m_sprPosAnswer, "_Pos_Answer", 0, kBase);
    SetupStack(&m_sprPosResult, "_Pos_Result", 0, kBase);
    for (int32_t p = 0; p < 4; p++) {
        SetupStack(&m_sprBoard[p], "_Base_01", 2, 7000);
        m_sprBoard[p].AttachTo(&m_sprPosAnswer, kBoardElement[p]);
        SetupStack(&m_sprCountNumber[p], "_CountNumber", 2, kBase - 2);
        m_sprCountNumber[p].AttachTo(&m_sprPosAnswer, kCountElement[p]);
        for (int32_t j = 0; j < SLOTS; j++) {
            const int32_t frame = m_sprBoard[p].GetPriority() - 2;
            SetupStack(&m_sprAnswerFrame[p][j], "_AnswerWaku", 2, frame);
            SetupStack(&m_sprMaru[p][j], "_maru", 2, frame - 10);
            SetupStack(&m_sprBatu[p][j], "_batu", 2, frame - 10);
            // Level 0 sits at the stack's element and each level is 25 higher, y growing downward:
            // level 4 is 100 above the base.
            m_vStackPos[p][j] = {ElementX(m_sprPosAnswer, kStackElement[p]),
                                 ElementY(m_sprPosAnswer, kStackElement[p]) - kLevelHeight * float(j), 0.0f};
            // Speeds used when the stack collapses: a random drift to either side and a first push
            // upward. They are drawn before SetQuestion seeds the generator, so they do not
            // disturb the board's draws.
            m_vStackSpeed[p][j] = {jbRandomFloat(10.0f) - 5.0f, -10.0f, 0.0f};
        }
        SetupStack(&m_sprResultNumber[p], "_ResultNumber", 2, 3998);
        SetupStack(&m_sprWinEffect[p], "_WinEffect", 0, 5998);
        SetupStack(&m_sprPerfect[p], "_Perfect", 2, kBase - 12);
        m_sprPerfect[p].AttachTo(&m_sprPosResult, 12 + p);
    }
    SetupStack(&m_sprDraw, "_DRAW", 2, 5980);
    for (CSprite& f : m_sprPictureFrame) {
        boardlook::Setup(&f, kPicChart, "question_picselect/PXA/Wzv3_Quiz_PictureSelect_Button_Waku", kPicTexture, 3,
                         kBase - 2, 0);
        f.SetFrame(float(f.GetClipLength()));
    }
    // Update and Draw do nothing until this is set.
    m_iLoaded = 1;
}

// Null on boards without pictures; callers use that to tell which decide button is in play.
CSprite* CTsumikasaneSystem::PictureDecide()
{
    return m_iPictureMode ? m_grpPicture.GetSprite(rulepick::PICSEL_DECIDE) : nullptr;
}

// The picture decide button held grey and still at the end of its pressed clip until something
// is picked, then playing its idle clip.
void CTsumikasaneSystem::PictureDecideLook(int32_t any)
{
    CSprite* d = PictureDecide();
    if (d == nullptr) {
        return;
    }
    if (!any) {
        d->ClearNextClip();
        d->SetClip(3);
        d->SetFrame(float(d->GetClipLength()));
        // Evaluated before the speed goes to 0, so that the held pose is the clip's last frame.
        d->Evaluate(0);
        SetPictureShade(d, 0.5f);
        d->SetSpeed(0.0f);
        d->SetLoop(0);
    } else if (d->GetClip() != 2) {
        // Entered only when the idle clip is not playing yet; marking a second picture would
        // otherwise restart it.
        d->SetClip(2);
        d->SetFrame(0.0f);
        SetPictureShade(d, 1.0f);
        d->SetSpeed(1.0f);
        d->Evaluate(0);
        d->SetLoop(1);
    }
}

// Moves the top picture into the fading slot, correct or wrong offset included. There is one such
// slot per position, so a new fade replaces one still running; with no top picture, nothing
// changes.
void CTsumikasaneSystem::FadePicture(int32_t pos)
{
    if (m_iPictureTop[pos] >= 0) {
        m_iPictureFade[pos] = m_iPictureTop[pos];
        m_fPictureAlpha[pos] = 1.0f;
        m_iPictureTop[pos] = -1;
    }
}

// Takes a display position; a position without a member counts as out too.
int32_t CTsumikasaneSystem::IsOut(int32_t pos) const
{
    const int32_t m = rulepick::PosToMember(pos);
    return !IsMember(m) || m_iSitOut[m];
}

// Opens the look that fits the board and then lets the own touch in, whichever look it was.
void CTsumikasaneSystem::ShowButtons()
{
    if (m_iWordMode && m_pWordPanel != nullptr) {
        m_pWordPanel->Show();
    } else if (m_iPictureMode) {
        rulepick::OpenPictureLayout(&m_grpPicture, m_iChoiceNum, 0, 0, 0);
        if (CSprite* d = PictureDecide()) {
            d->SetVisible(1);
            // Auto hide is taken back because closing the button in an earlier round turns it on.
            d->SetAutoHide(0);
            m_iPictureDecided = 0;
            PictureDecideLook(GetSelectMask() != 0);
        }
    } else {
        boardlook::Open(&m_sprBase);
        boardlook::Open(&m_sprText);
        for (int32_t i = 0; i < m_iChoiceNum && i < SLOTS; i++) {
            boardlook::Open(&m_sprButton[i]);
        }
        boardlook::PlayFrom(&m_sprDecide, 0, -1);
        m_sprDecide.SetLoop(0);
        m_sprPosButton.SetVisible(1);
        // The position sprite has one clip for eight places and another for ten; it is evaluated
        // at once so that the attached buttons get their places before the first draw.
        m_sprPosButton.SetClip(m_iChoiceNum == 8 ? 1 : 0);
        m_sprPosButton.Evaluate(0);
    }
    m_iTouchMode = 1;
}

void CTsumikasaneSystem::HideButtons()
{
    if (m_iWordMode && m_pWordPanel != nullptr) {
        m_pWordPanel->Hide();
        return;
    }
    if (m_iPictureMode) {
        // Stops short of the decide button, which ends its current clip and hides by itself below,
        // so its pressed look is not cut off.
        for (int32_t i = 0; i < rulepick::PICSEL_DECIDE; i++) {
            if (CSprite* sp = m_grpPicture.GetSprite(i)) {
                boardlook::Close(sp);
                sp->SetDelay(20.0f);
            }
        }
        if (CSprite* d = PictureDecide()) {
            d->ClearNextClip();
            d->SetLoop(0);
            d->SetAutoHide(1);
        }
        return;
    }
    boardlook::CloseSelection(&m_sprBase, &m_sprText, m_sprButton, m_iChoiceNum < SLOTS ? m_iChoiceNum : SLOTS,
                              &m_sprDecide);
}

void CTsumikasaneSystem::ShowWait()
{
    if (CountUndecided() <= 0) {
        return;
    }
    m_sprWait.SetVisible(1);
    // The frame of clip 3 is the number shown: three undecided members pose frame 3.
    boardlook::Pose(&m_sprWait, 3, float(CountUndecided()));
    boardlook::PlayFrom(&m_sprWait, 0, 2);
}

void CTsumikasaneSystem::UpdateWait() { boardlook::RefreshCount(&m_sprWait, CountUndecided()); }

void CTsumikasaneSystem::HideWait() { boardlook::Close(&m_sprWait); }

// Can be called again for a stack already on screen: visible frames and the count keep playing
// instead of starting over. That lets ShowOwnStack come first and ShowStacks follow for everyone.
void CTsumikasaneSystem::ShowStack(int32_t pos)
{
    const int32_t m = rulepick::PosToMember(pos);
    if (!IsMember(m)) {
        return;
    }
    m_sprBoard[pos].SetVisible(1);
    m_sprBoard[pos].SetClip(0);
    m_sprBoard[pos].SetLoop(0);
    const int32_t count = CountSelected(m, -1);
    for (int32_t j = 0; j < count && j < SLOTS; j++) {
        if (!m_sprAnswerFrame[pos][j].IsVisible()) {
            boardlook::Open(&m_sprAnswerFrame[pos][j]);
        }
    }
    if (!m_sprCountNumber[pos].IsVisible()) {
        m_sprCountNumber[pos].SetVisible(1);
        boardlook::Pose(&m_sprCountNumber[pos], 3, float(count));
        boardlook::PlayFrom(&m_sprCountNumber[pos], 0, 2);
    }
}

void CTsumikasaneSystem::ShowOwnStack()
{
    const int32_t pos = rulepick::MemberToPos(Game_GetMyMemberNo());
    if (pos >= 0 && pos < 4) {
        ShowStack(pos);
    }
}

void CTsumikasaneSystem::ShowStacks()
{
    for (int32_t p = 0; p < 4; p++) {
        if (!IsOut(p)) {
            ShowStack(p);
        }
    }
}

// Adds one level to every stack that reaches it. Levels are expected in order from 0, since each
// call also settles the frame below.
void CTsumikasaneSystem::StackStep(int32_t level)
{
    m_iStackStep++;
    for (int32_t p = 0; p < 4 && level >= 0 && level < SLOTS; p++) {
        const int32_t m = rulepick::PosToMember(p);
        // A stack of three marks has levels 0 to 2, so it sits out level 3 and above.
        if (IsOut(p) || m_iStopped[p] || CountSelected(m, -1) <= level) {
            continue;
        }
        // From now on Draw prints this level's text.
        m_iStackShown[p][level] = 1;
        const int32_t board = m_sprBoard[p].GetPriority();
        CSprite& f = m_sprAnswerFrame[p][level];
        f.SetVisible(1);
        f.ClearNextClip();
        f.SetClip(3);
        f.SetFrame(0.0f);
        f.SetLoop(0);
        // The landing frame gets its own priority while it drops in; the next level's call returns
        // it to that of the settled frames.
        f.SetPriority(board - 6);
        if (level > 0) {
            m_sprAnswerFrame[p][level - 1].SetClip(5);
            m_sprAnswerFrame[p][level - 1].SetPriority(board - 2);
        }
    }
    // One sound for the step, however many stacks grew.
    Tsumikasane_PlayStackSound(level);
}

void Tsumikasane_PlayStackSound(int32_t level)
{
    // A level outside the ten sounds falls back to the first one.
    const int32_t i = level >= 0 && level < 10 ? level : 0;
    QuizFx_PlaySe(kStackSounds[i], kStackColumns[i]);
}

// Opens one level of all stacks at once, using the order Judge made. A correct place lets the
// stack go on; a wrong one stops it and starts its collapse.
void CTsumikasaneSystem::RevealStep(int32_t level)
{
    if (level < 0 || level >= SLOTS) {
        return;
    }
    const int32_t own = Game_GetMyMemberNo();
    // Read before the loop, because the loop may finish the own member at this very level, and
    // that level's sound should still be the own result.
    const bool ownDone = IsMember(own) && m_iFinished[own];
    int32_t sound = 0;
    if (IsMember(own) && !ownDone) {
        const int32_t s = m_iStackOrder[own][level];
        sound = s < 0 ? 0 : (m_Choice[s].m_iCorrect ? 1 : 2);
    }
    for (int32_t p = 0; p < 4; p++) {
        // Comes before the skip below, so a stopped or completed stack also lets go of its last
        // picture.
        FadePicture(p);
        const int32_t m = rulepick::PosToMember(p);
        if (!IsMember(m) || m_iStopped[p] || m_iSitOut[m] || CountSelected(m, -1) <= level) {
            continue;
        }
        const int32_t s = m_iStackOrder[m][level];
        const int32_t correct = s >= 0 && m_Choice[s].m_iCorrect;
        m_iPictureTop[p] = s < 0 ? -1 : correct ? s : s + kWrongPicture;
        // Once the own member is finished the sound follows the others, and a correct place
        // anywhere wins: wrong then correct gives 2 and then 1, and 1 is never replaced.
        if (ownDone && sound != 1) {
            sound = correct ? 1 : 2;
        }
        if (correct) {
            m_sprAnswerFrame[p][level].SetClip(4);
            m_sprAnswerFrame[p][level].SetLoop(0);
            Pop(&m_sprMaru[p][level]);
            // Reaching the top without a wrong place finishes the member: four marks end at level
            // 3.
            m_iFinished[m] = CountSelected(m, -1) == level + 1 ? 1 : m_iFinished[m];
        } else {
            Pop(&m_sprBatu[p][level]);
            const int32_t words[5] = {kWrongReaction, 0, 0, 0, 0};
            ScrDspMgr_Request(97 + p, 3, words);
            // UpdateScreen starts timing the collapse from this flag, and the later levels of this
            // stack are passed over.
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

// Safe to repeat between reveal steps: a number opens once, as soon as its member is finished, and
// is passed over while visible.
void CTsumikasaneSystem::ShowResultNumbers()
{
    for (int32_t p = 0; p < 4; p++) {
        const int32_t m = rulepick::PosToMember(p);
        CSprite& n = m_sprResultNumber[p];
        if (IsOut(p) || !m_iFinished[m] || n.IsVisible()) {
            continue;
        }
        const int32_t count = GetCorrectCount(m, 1);
        // The clamp puts the number of an empty stack at level 0 instead of level -1.
        const int32_t top = WzMisc::Clamp(CountSelected(m, -1) - 1, 0, 9);
        const float y = ElementY(m_sprPosAnswer, kStackElement[p]) - kLevelHeight * float(top);
        m_vResultPos[p] = {ElementX(m_sprPosResult, p), y, 0.0f};
        // Distance over frames: with six marks the number starts 125 above the stack's base, and a
        // further 200 to travel gives a speed of 10 a frame.
        m_vResultSpeed[p] = {0.0f, (ElementY(m_sprPosResult, p) - y) / kNumberFrames, 0.0f};
        n.SetVisible(1);
        boardlook::Pose(&n, 3, float(count));
        boardlook::PlayFrom(&n, 0, 2);
        n.SetLoop(1);
        // A collapsed stack's number waits, so that it does not start together with the wrong
        // mark.
        n.SetDelay(m_iStopped[p] ? 30.0f : 0.0f);
    }
}

void CTsumikasaneSystem::PopResultNumbers()
{
    for (CSprite& n : m_sprResultNumber) {
        n.SetClip(4);
        n.SetFrame(0.0f);
        n.SetAutoHide(0);
        n.SetLoop(0);
    }
}

// Call it each frame until it returns 1. ShowResultNumbers has to run first, as it sets the
// starting places and speeds.
int32_t CTsumikasaneSystem::MoveResultNumbers()
{
    if (m_fNumberTime < kNumberFrames) {
        const float dt = FrameTimer_GetFrameDelta();
        m_fNumberTime += dt;
        for (int32_t p = 0; p < 4; p++) {
            m_vResultPos[p].x += m_vResultSpeed[p].x * dt;
            m_vResultPos[p].y += m_vResultSpeed[p].y * dt;
        }
        return 0;
    }
    for (int32_t p = 0; p < 4; p++) {
        // Frame deltas rarely add up to exactly 20: steps of 1.5 end at 21, a little past the
        // target. Setting the place outright removes that error.
        m_vResultPos[p] = {ElementX(m_sprPosResult, p), ElementY(m_sprPosResult, p), 0.0f};
    }
    return 1;
}

void CTsumikasaneSystem::ShowDraw()
{
    SoundMgr_PlaySeMax("se/Draw.adx", QUIZ_ROW_SE, 234, 1);
    boardlook::Open(&m_sprDraw);
}

void CTsumikasaneSystem::HideDraw() { boardlook::Close(&m_sprDraw); }

void CTsumikasaneSystem::HidePerfect()
{
    for (CSprite& s : m_sprPerfect) {
        boardlook::Close(&s);
    }
}

void CTsumikasaneSystem::HideStacks()
{
    for (int32_t p = 0; p < 4; p++) {
        if (IsOut(p)) {
            continue;
        }
        boardlook::Close(&m_sprBoard[p]);
        boardlook::Close(&m_sprCountNumber[p]);
        for (int32_t j = 0; j < SLOTS; j++) {
            boardlook::Close(&m_sprAnswerFrame[p][j]);
            boardlook::Close(&m_sprMaru[p][j]);
            boardlook::Close(&m_sprBatu[p][j]);
        }
    }
}

void CTsumikasaneSystem::HideResultNumbers()
{
    for (int32_t p = 0; p < 4; p++) {
        if (!IsOut(p)) {
            boardlook::Close(&m_sprResultNumber[p]);
        }
    }
}

// Readies the stacks for another showing; without the time reset MoveResultNumbers would jump
// straight to its end.
void CTsumikasaneSystem::ResetStacks()
{
    m_fNumberTime = 0.0f;
    for (int32_t p = 0; p < 4; p++) {
        m_vResultPos[p] = {};
        for (int32_t j = 0; j < SLOTS; j++) {
            m_iStackShown[p][j] = 0;
        }
    }
    for (int32_t m = 0; m < 4; m++) {
        // Members who sit out go back to finished, not to 0, so CountFinished still includes them.
        m_iFinished[m] = m_iSitOut[m];
    }
}

void CTsumikasaneSystem::UpdateScreen()
{
    const float dt = FrameTimer_GetFrameDelta();
    for (int32_t p = 0; p < 4; p++) {
        if (!m_iStopped[p]) {
            continue;
        }
        m_fCollapseTime[p] += dt;
        // Each stopped stack has its own clock, so stacks that met a wrong place at different
        // levels fall at different times.
        if (m_fCollapseTime[p] <= kCollapseFrames) {
            continue;
        }
        // The fall runs every frame from here on, but its sound must start once.
        if (!m_iCollapseSe[p]) {
            m_iCollapseSe[p] = 1;
            QuizFx_PlaySe("se/kaito_kuzure2.adx", 435);
        }
        boardlook::Fall(m_vStackPos[p], m_vStackSpeed[p], SLOTS, dt);
    }
    m_grpPicture.UpdateScaled(1.0f);
    m_grpPicture.Evaluate();
    CSprite* decide = PictureDecide();
    // The flag is needed because the greyed button is also held on clip 3, at its last frame;
    // without it an unused button would close by itself.
    if (decide != nullptr && m_iPictureDecided && decide->GetClip() == 3 && decide->GetFrame() > 20.0f) {
        m_iPictureDecided = 0;
        decide->ClearNextClip();
        decide->SetClip(1);
        decide->SetFrame(0.0f);
        decide->SetAutoHide(1);
    }
    boardlook::Step(&m_sprBase);
    boardlook::Step(&m_sprText);
    // One blink frame for all buttons keeps their blinking together.
    m_fBlinkFrame = boardlook::NextBlink(m_fBlinkFrame, dt);
    boardlook::StepButtons(m_sprButton, SLOTS, m_fBlinkFrame);
    boardlook::Step(&m_sprDecide);
    boardlook::Step(&m_sprWait);
    for (int32_t p = 0; p < 4; p++) {
        boardlook::Step(&m_sprBoard[p]);
        for (int32_t j = 0; j < SLOTS; j++) {
            boardlook::Step(&m_sprAnswerFrame[p][j]);
            boardlook::Step(&m_sprMaru[p][j]);
            boardlook::Step(&m_sprBatu[p][j]);
        }
        for (CSprite* sp : {&m_sprCountNumber[p], &m_sprResultNumber[p], &m_sprWinEffect[p], &m_sprPerfect[p]}) {
            boardlook::Step(sp);
        }
    }
    boardlook::Step(&m_sprDraw);
}

void CTsumikasaneSystem::Draw()
{
    if (!m_iLoaded) {
        return;
    }
    // Remembered so that the caller's layer can be selected again at the end.
    const int32_t oldLayer = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kBoardLayer);
    if (m_iPictureMode) {
        m_grpPicture.Draw();
    } else {
        if (!m_iWordMode) {
            m_sprBase.Draw(nullptr);
            for (CSprite& b : m_sprButton) {
                b.Draw(nullptr);
            }
        }
        m_sprText.Draw(nullptr);
        m_sprDecide.Draw(nullptr);
    }
    jbMatrix at;
    for (int32_t p = 0; p < 4; p++) {
        m_sprBoard[p].Draw(nullptr);
        for (int32_t j = 0; j < SLOTS; j++) {
            jbIdentityMatrix(&at);
            // Frame and marks are drawn from the level's own position, the one the collapse moves,
            // so they fall together.
            jbTranslateMatrixInPlace(&at, &m_vStackPos[p][j]);
            m_sprAnswerFrame[p][j].Draw(&at);
            // Element 4 of the frame says where the right or wrong mark sits on it; without it the
            // marks stay at the frame's origin.
            const SpriteElementValues* e4 = m_sprAnswerFrame[p][j].GetElementValues(4);
            if (e4 != nullptr) {
                jbTranslateMatrixXYZ(&at, &at, e4->x, e4->y, 0.0f);
            }
            m_sprMaru[p][j].Draw(&at);
            m_sprBatu[p][j].Draw(&at);
        }
        m_sprCountNumber[p].Draw(nullptr);
        jbIdentityMatrix(&at);
        jbTranslateMatrixInPlace(&at, &m_vResultPos[p]);
        m_sprResultNumber[p].Draw(&at);
        // Drawn with the number's matrix, so the effect goes wherever the number goes.
        m_sprWinEffect[p].Draw(&at);
        m_sprPerfect[p].Draw(nullptr);
        m_sprPictureFrame[p].Draw(nullptr);
    }
    jbIdentityMatrix(&at);
    jbTranslateMatrixXYZ(&at, &at, 512.0f, 384.0f, 0.0f);
    m_sprDraw.Draw(&at);
    m_sprWait.Draw(nullptr);
    if (m_pWordPanel != nullptr) {
        m_pWordPanel->Draw();
        // Selected again in case the panel's drawing has changed the layer.
        DrawLayer_Select(kBoardLayer);
    }
    if (m_iPictureMode) {
        rulepick::DrawPicturePlaces(&m_grpPicture, m_iChoiceNum, m_pQuestion, PlacePicture, SlotText, this, 1);
    } else if (!m_iWordMode) {
        FontPrint_Reset();
        FontPrint_SetMaxColumns(14);
        FontPrint_SetOverflow(0);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        boardlook::PrintButtonTexts(m_sprButton, m_sprPosButton, m_iChoiceNum < SLOTS ? m_iChoiceNum : SLOTS, 9,
                                    SlotText, this);
    }
    // The stack texts use narrower columns than the buttons, so the font state is set up afresh
    // rather than carried over.
    FontPrint_Reset();
    FontPrint_SetMaxColumns(12);
    FontPrint_SetOverflow(0);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    // The highest text printed on a stack is its top.
    float stackTop[4];
    for (int32_t p = 0; p < 4; p++) {
        const int32_t m = rulepick::PosToMember(p);
        // Starts at the base level, which is also the answer for a stack with no text yet; a
        // smaller y is higher on the screen.
        stackTop[p] = m_vStackPos[p][0].y;
        for (int32_t j = 0; j < SLOTS && IsMember(m); j++) {
            CSprite& f = m_sprAnswerFrame[p][j];
            const int32_t slot = m_iStackOrder[m][j];
            if (!m_iStackShown[p][j] || !f.IsVisible() || slot < 0) {
                continue;
            }
            const SpriteElementValues* e0 = f.GetElementValues(0);
            const SpriteElementValues* e1 = f.GetElementValues(1);
            const SpriteElementValues* e3 = f.GetElementValues(3);
            // Tied to the frame's priority, so the text keeps its place relative to a frame that
            // StackStep has moved.
            FontPrint_SetPriority(f.GetPriority() - 2);
            if (e1 != nullptr) {
                FontPrint_SetScale(e1->scaleX, e1->scaleY);
            }
            FontPrint_SetColorF(1.0f, 1.0f, 1.0f, TextAlpha(e0));
            const float x = m_vStackPos[p][j].x + (e3 != nullptr ? e3->x : 0.0f);
            const float y = m_vStackPos[p][j].y + (e3 != nullptr ? e3->y : 0.0f);
            FontPrint_Printf(int32_t(x), int32_t(y), "%s", m_Choice[slot].m_szText);
            stackTop[p] = y < stackTop[p] ? y : stackTop[p];
        }
    }
    // Has to come after the texts, whose loop works out the stack tops.
    DrawStackPictures(stackTop);
    if (m_iDivider) {
        boardlook::DrawDividers();
    }
    DrawLayer_Select(oldLayer);
}

// Besides drawing, this moves the pictures and runs their fades, so it must be called once per
// frame.
void CTsumikasaneSystem::DrawStackPictures(const float* stackTop)
{
    const float dt = FrameTimer_GetFrameDelta();
    // Removes the wrong offset: 103 and 3 both give place 3, and -1 stays -1.
    auto placeOf = [](int32_t v) { return v >= kWrongPicture ? v - kWrongPicture : v; };
    for (int32_t p = 0; p < 4; p++) {
        CSprite& frame = m_sprPictureFrame[p];
        const int32_t top = m_iPictureTop[p];
        if (top >= 0) {
            // The picture follows the stack's top, half the way a frame at 60 frames a second.
            const int32_t target = int32_t(stackTop[p]);
            // A negative height means no picture has been placed here yet, so the first one starts
            // at the top instead of sliding in.
            if (m_iPictureY[p] < 0) {
                m_iPictureY[p] = target;
            }
            m_iPictureY[p] += int32_t(float(target - m_iPictureY[p]) * dt * 100.0f / 200.0f);
            // Going up is eased: from 300 to a top at 200 it passes 250 and 225. Going down is
            // immediate: from 200 to 260 half the way gives 230, which is above the top and is set
            // to 260. This also catches an overshoot after a long frame.
            m_iPictureY[p] = m_iPictureY[p] < target ? target : m_iPictureY[p];
        }
        const float x = kPictureX0 + kPictureDx * float(p), y = float(m_iPictureY[p]) - kPictureRise;
        const int32_t place = placeOf(top);
        const CTsumikasaneChoice* shown = top >= 0 && place < SLOTS ? &m_Choice[place] : nullptr;
        QuizFx_Place(&frame, x, y);
        frame.SetPriority(kPictureFramePriority);
        // Evaluated after placing and before element 6 is read, since the picture's place comes
        // from it.
        frame.Evaluate(0);
        // One pixel left of the frame's picture place.
        const float px = x + ElementX(frame, 6) - 1.0f, py = y + ElementY(frame, 6);
        // A place without a picture shows no empty frame either.
        frame.SetVisible(shown != nullptr && shown->m_pPicture != nullptr ? 1 : 0);
        if (frame.IsVisible()) {
            rulepick::DrawAnswerPicture(px, py, shown->m_pPicture, shown->m_strCredit.GetText(), top >= kWrongPicture,
                                        0xFFu, kPicturePriority);
        }
        const int32_t fade = m_iPictureFade[p];
        if (fade < 0) {
            continue;
        }
        // An index beyond the board falls back to place 0, so the reference stays inside the
        // array.
        const CTsumikasaneChoice& faded = m_Choice[placeOf(fade) < SLOTS ? placeOf(fade) : 0];
        if (faded.m_pPicture != nullptr) {
            rulepick::DrawAnswerPicture(px, py, faded.m_pPicture, faded.m_strCredit.GetText(), fade >= kWrongPicture,
                                        uint32_t(m_fPictureAlpha[p] * 255.0f), kFadePriority);
        }
        m_fPictureAlpha[p] -= kFadeStep * dt;
        // Ends the fade as soon as it drops below zero; a negative opacity must not reach the
        // unsigned conversion above on the next frame. At a delta of 1 that is after nine draws,
        // the last at opacity 0.
        if (m_fPictureAlpha[p] < 0.0f) {
            m_iPictureFade[p] = -1;
            m_fPictureAlpha[p] = 0.0f;
        }
    }
}
