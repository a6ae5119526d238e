// pairpanels.cpp -- the doubles blank-filling panel (pair messages, suggestions, get-off, deciding
// when both halves are settled) and the doubles training panel (own picks, pointing, the partner's
// actions as commands, the CPU partner's pick)
#include "quiz/panels/pairpanels.h"

#include "app/misc/mtrandom.h"
#include "app/misc/random.h"
#include "displays/ingame/tutorial.h"
#include "game/game.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

// Runs two answer panels on which each partner settles one half of a six-item board. On the
// blank-filling panel, Update sends the own pick and suggestions as pair messages, passes received
// ones to Receive, and decides once each half has been picked or given up. The training panel
// sends nothing itself: it leaves its pick and pointed item in members, and the partner's actions
// reach it through Command. Both update their board only after a load has set m_bLoaded, and both
// use m_bShown so that a repeated opening command does not restart the board.
constexpr int32_t kRowMain = 38;
constexpr int32_t kKindBombRoulette = 26;
constexpr int32_t kNoTextKind = 15;

// Item numbers come in from messages and commands, so this test stands first in each condition,
// before a board call uses the number: 0 and 5 pass, -1 and 6 do not.
bool IsItem(int32_t a) { return a >= 0 && a < PAIRBOARD_ITEMS; }

int32_t SendPair(int32_t code, int32_t item)
{
    QuizComm m(1, 0);
    m.m_Code = uint8_t(code);
    m.m_ValueA = item;
    return m.Send();
}

} // namespace

// ---- the blank-filling panel

CAnswerPanelBombRoulette::CAnswerPanelBombRoulette(PnTask* parent) : CAnswerPanel(parent)
{
    m_MainGroup.Create(kRowMain);
    // The kind is read once, here. The get-off sprite is set up only in this branch, so Update,
    // Draw and Command test m_bBombRoulette before they touch it.
    if (QuizMgr_GetQuizKind() == kKindBombRoulette) {
        m_bBombRoulette = 1;
        m_GetOffSprite.Setup(DataBankMgr_GetPxc("quiz_v2_bombroulette/PXC/Wzv2_Quiz_BakudanRoulette"),
                             DataBankMgr_GetPxa("quiz_v2_bombroulette/PXA/Quiz_BakudanRoulette_OriruButton"),
                             DataBankMgr_GetTex("quiz_v2_bombroulette/TEX/Wzv2_Quiz_BakudanRoulette"), 0, 1.0f, 4980);
        QuizFx_Place(&m_GetOffSprite, 870.0f, 490.0f);
        m_GetOffSprite.SetVisible(0);
    }
}

CAnswerPanelBombRoulette::~CAnswerPanelBombRoulette() = default;

void CAnswerPanelBombRoulette::LoadQuestion(int32_t id, uint64_t seed)
{
    // The parity of the member number gives the half: members 0 and 2 get side 0, members 1 and 3
    // side 1.
    const int32_t side = Game_GetMyMemberNo() & 1;
    QuizMgr_LoadQuestion(id, &m_Question, 0);
    const uint8_t* rec = QuizMgr_GetCurIndexRecord();
    // Without an index record the flag stays 0 and the question text is drawn as usual.
    m_bNoQuestionText = rec != nullptr && rec[8] == kNoTextKind ? 1 : 0;
    // Only the low 32 bits of the seed reach the board: 0x100000005 counts as 5. Pair messages
    // carry a bare item number, so an item must have the same number on both cabinets.
    m_Roulette.SetQuestion(&m_Question, int32_t(uint32_t(seed)), side);
    m_bLoaded = 1;
}

void CAnswerPanelBombRoulette::DrawQuestion()
{
    if (!m_bNoQuestionText) {
        CAnswerPanel::DrawQuestion();
    }
}

void CAnswerPanelBombRoulette::ResetSelect()
{
    CAnswerPanel::ResetSelect();
    // -1 means passed and is distinct from 0, a mask with no item picked, which Judge hands to the
    // board.
    m_iSelectMask = -1;
}

int32_t CAnswerPanelBombRoulette::Judge()
{
    // The order matters: an answer still being given is open whatever the mask holds, and a pass
    // is settled before the board is asked. The board judges the items picked on it, so the mask
    // counts here only as -1 or not.
    if (m_bInputActive) {
        return JUDGE_OPEN;
    }
    if (m_iSelectMask == -1) {
        return JUDGE_PASSED;
    }
    return m_Roulette.Judge();
}

// Records the mask and plays the sound, but neither picks items on the board nor decides; Update
// calls Decide straight after it.
void CAnswerPanelBombRoulette::Select(int32_t mask)
{
    m_iSelectMask = mask;
    PlayTouchSound();
}

int32_t CAnswerPanelBombRoulette::CpuPick(int32_t seed, int32_t wantCorrect)
{
    // The draw uses the shared generator, so its state is put back afterwards; otherwise a CPU
    // pick would shift the random numbers of everything else that draws from it.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(seed)));
    const int32_t mask = m_Roulette.GetCpuMask(wantCorrect);
    jbSetRandomSeed(saved);
    return mask;
}

void CAnswerPanelBombRoulette::PickOwn(int32_t item)
{
    // Set at once so that Update takes no second item while the touch is held. The pick counts
    // locally without waiting for a reply, and its echo is dropped by Receive.
    m_bPicked = 1;
    m_Roulette.SelectItem(item, 1);
    m_PartnerHint.Hide();
    // If the partner picked first, there is nobody left to wait for and the sign stays away.
    if (!m_Roulette.IsPairDecided()) {
        m_Roulette.ShowPartnerAnswering();
    }
    SendPair(PAIRMSG_PICK, item);
}

void CAnswerPanelBombRoulette::ScriptedAnswer(const AnswerPanelScriptPick& pick)
{
    // A half already picked or given up is left alone, so a repeated script call sends nothing
    // twice.
    if (m_bPicked || m_bGotOff) {
        return;
    }
    const int32_t right = m_Roulette.GetCpuMask(1);
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; ++i) {
        // The mask can hold right items of both halves, hence the IsOwn test. Bits run backwards
        // from item 0 at bit 5, so item 1 is tested with 16.
        if (m_Roulette.IsOwn(i) && m_Roulette.IsPresent(i) && (right & PairBoard_Bit(i)) != 0) {
            PickOwn(i);
            return;
        }
    }
    CAnswerPanel::ScriptedAnswer(pick);
}

void CAnswerPanelBombRoulette::GetOff()
{
    // A half that already has its pick cannot be given up any more.
    if (m_Roulette.IsHalfDecided(1)) {
        return;
    }
    // The message goes out on the first call only; later calls just hide the hints again.
    if (!m_bGotOff) {
        SendPair(PAIRMSG_GETOFF, 0);
    }
    m_bGotOff = 1;
    m_MyHint.Hide();
    m_PartnerHint.Hide();
}

int32_t CAnswerPanelBombRoulette::Command(int32_t code, int32_t a, int32_t b)
{
    CAnswerPanel::Command(code, a, b);
    switch (code) {
    case ANSCMD_OPEN:
    case ANSCMD_CHOICES_ON:
        // Either of the two commands may come first, and the second finds the panel shown and
        // leaves the running board alone.
        if (!m_bShown) {
            m_Roulette.Open();
            m_Roulette.SetCoverLook(1);
            if (m_bBombRoulette) {
                QuizFx_ShowHold(&m_GetOffSprite, 0);
                m_GetOffSprite.SetLoop(1);
            }
            m_bShown = 1;
        }
        break;
    case ANSCMD_CLOSE:
        m_Roulette.Close();
        m_Roulette.SetCoverLook(0);
        if (m_bBombRoulette) {
            QuizFx_Close(&m_GetOffSprite);
        }
        // Going through Command again gives the base class the choices-off code too, and clears
        // m_bShown so that a later open works.
        Command(ANSCMD_CHOICES_OFF, 0, 0);
        break;
    case ANSCMD_CHOICES_OFF: m_bShown = 0; break;
    case ANSCMD_SHOW_ANSWER: m_Roulette.ShowResult(1); break;
    case ANSCMD_REARM: m_Roulette.ResetPicks(); break;
    case ANSCMD_MARK_WRONG: m_Roulette.ShowResult(2); break;
    case PAIRCMD_PARTNER_PICK:
        if (IsItem(a)) {
            m_Roulette.SelectItem(a, 1);
        }
        break;
    default: break;
    }
    return -1;
}

void CAnswerPanelBombRoulette::Receive(const QuizComm& m)
{
    // Echoes of the own messages, and anything while the input is off, are ignored; a partner
    // picks and suggests only what its side can: its own half, the receiver's half.
    if (m.m_Sender == uint8_t(Quiz_GetMyMemberId()) || !m_bInputActive) {
        return;
    }
    const int32_t item = m.m_ValueA;
    switch (m.m_Code) {
    case PAIRMSG_PICK:
        if (IsItem(item) && m_Roulette.IsPresent(item) && !m_Roulette.IsOwn(item)) {
            m_Roulette.SelectItem(item, 1);
            m_MyHint.Hide();
            m_Roulette.HidePartnerAnswering();
        }
        break;
    case PAIRMSG_SUGGEST:
        // A suggestion is of use only while the own half is open, so one that arrives after the
        // own pick is dropped.
        if (IsItem(item) && m_Roulette.IsPresent(item) && m_Roulette.IsOwn(item) && !m_Roulette.IsHalfDecided(1)) {
            float x, y;
            m_Roulette.GetItemCursorPos(item, &x, &y);
            m_PartnerHint.ShowAt(x, y);
            QuizFx_PlaySe("se/602_fukidashi.adx", 204);
        }
        break;
    case PAIRMSG_GETOFF:
        // This settles the partner's half without an item: Update then decides with no bit from
        // that half.
        m_bPartnerOff = 1;
        m_MyHint.Hide();
        m_Roulette.HidePartnerAnswering();
        break;
    default: break;
    }
}

void CAnswerPanelBombRoulette::Update()
{
    CAnswerPanel::Update();
    if (!m_bLoaded) {
        return;
    }
    m_MainGroup.UpdateScaled(1.0f);
    m_MainGroup.Evaluate();
    if (m_bBombRoulette) {
        m_GetOffSprite.UpdateScaled(1.0f);
        m_GetOffSprite.Evaluate(0);
    }
    m_Roulette.Update();
    QuizComm m(1, 0);
    // One message at most is taken per call. It is read before the deciding test below, so a
    // partner's pick can complete the answer in the same frame.
    if (m.Receive()) {
        Receive(m);
    }
    // Each half counts as settled by a pick or by getting off. The own touch is read further down,
    // so a pick that completes the pair is decided on the next call.
    if (m_bInputActive && (m_Roulette.IsHalfDecided(1) || m_bGotOff) &&
        (m_Roulette.IsHalfDecided(0) || m_bPartnerOff)) {
        // Own item 1 (16) and the partner's item 4 (2) give the mask 18.
        Select(m_Roulette.GetSelectMask());
        Decide();
    }
    if (m_bInputActive && !m_bPicked && !m_bGotOff) {
        const int32_t item = m_Roulette.HitTestOwn();
        if (item >= 0) {
            PickOwn(item);
        }
    }
    if (!m_bGotOff && !m_bPartnerOff && !m_Roulette.IsHalfDecided(0)) {
        // A suggestion goes out when the pointed item changes, not in every frame of a hold.
        const int32_t item = m_Roulette.HitTestPartner();
        if (item >= 0 && item != m_iPointed) {
            float x, y;
            m_Roulette.GetItemCursorPos(item, &x, &y);
            m_MyHint.ShowAt(x, y);
            SendPair(PAIRMSG_SUGGEST, item);
        }
        // Also stored when nothing is pointed at, so lifting the finger and touching the same item
        // again sends a new suggestion.
        m_iPointed = item;
    }
    m_MyHint.Update();
    m_PartnerHint.Update();
}

void CAnswerPanelBombRoulette::Draw()
{
    CAnswerPanel::Draw();
    if (!m_bLoaded) {
        return;
    }
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    if (m_bBombRoulette) {
        m_GetOffSprite.Draw(nullptr);
    }
    m_Roulette.Draw();
    m_MyHint.Draw();
    m_PartnerHint.Draw();
}

// ---- the doubles training panel

CAnswerPanelPairTraining::CAnswerPanelPairTraining(PnTask* parent) : CAnswerPanel(parent)
{
    m_AnsweringSprite.Setup(DataBankMgr_GetPxc("training_doubles/PXC/Wzv3_Doubles_Training"),
                            DataBankMgr_GetPxa("training_doubles/PXA/Wzv3_Quiz_Training_PartnerAnswering"),
                            DataBankMgr_GetTex("training_doubles/TEX/Wzv3_Doubles_Training"), 1, 1.0f, 4000);
    m_AnsweringSprite.SetVisible(0);
}

void CAnswerPanelPairTraining::LoadQuestion(int32_t id, uint64_t seed)
{
    // The tutorial always plays side 0, whatever the member number; CpuPick matches this by
    // starting the partner's block at 3.
    const int32_t side = Tutorial_IsRunning() ? 0 : Game_GetMyMemberNo() & 1;
    QuizMgr_LoadQuestion(id, &m_Question, 0);
    m_Training.SetQuestion(&m_Question, int32_t(uint32_t(seed)), side);
    m_bLoaded = 1;
}

void CAnswerPanelPairTraining::LoadSampleQuestion()
{
    m_bLoaded = 1;
    m_Training.LoadSampleQuestion();
}

int32_t CAnswerPanelPairTraining::Judge()
{
    // Both picks known: the mode judges them one by one.
    if (m_iMyPick >= 0 && m_iPartnerPick >= 0) {
        return JUDGE_OPEN;
    }
    // With a pick missing, the board judges what it has. Unlike the other panel, the input state
    // plays no part here.
    return m_Training.Judge();
}

void CAnswerPanelPairTraining::Select(int32_t mask)
{
    m_iSelectMask = mask;
    PlayTouchSound();
}

int32_t CAnswerPanelPairTraining::CpuPick(int32_t seed, int32_t wantCorrect)
{
    // The block opposite the own one: own member 0 gives 3, own member 1 gives 0.
    const int32_t start = Tutorial_IsRunning() ? 3 : 3 * ((Game_GetMyMemberNo() + 1) % 2);
    const int32_t n = m_Training.m_iHalfNum;
    int32_t k = 0;
    for (int32_t i = 0; i < n; i++) {
        // Keeps the offset of the last correct choice in the block, or 0 if none is correct.
        k = m_Training.IsItemCorrect(start + i) ? i : k;
    }
    if (wantCorrect) {
        return start + k;
    }
    WzMisc::MtSeed(uint32_t(seed));
    const int32_t r = WzMisc::MtRandom(n - 1);
    // With three choices r is 0 or 1, so the step from k is 1 or 2 and never lands on k again: k =
    // 2 and r = 1 give 4, which wraps to 1. With two choices the other one is taken and r is not
    // used.
    const int32_t v = n == 3 ? k + r + 1 : k + 1;
    return start + v % n;
}

void CAnswerPanelPairTraining::ShowAnswering()
{
    QuizFx_Place(&m_AnsweringSprite, m_Training.m_vPartnerPos[0], m_Training.m_vPartnerPos[1]);
    m_AnsweringSprite.SetVisible(1);
    m_AnsweringSprite.SetLoop(0);
    m_AnsweringSprite.SetClip(0);
    m_AnsweringSprite.SetNextClip(2);
}

void CAnswerPanelPairTraining::Hide(int32_t inputOff)
{
    // Done before the shown test, so closing ends the input even when the choices are already
    // hidden.
    if (inputOff) {
        m_bInputActive = 0;
    }
    if (!m_bShown) {
        return;
    }
    m_Training.Close();
    for (CPressHint* h : {&m_MyHint, &m_PartnerHint}) {
        h->Hide();
        h->m_iEnabled = 0;
    }
    QuizFx_Close(&m_AnsweringSprite);
    m_bShown = 0;
}

int32_t CAnswerPanelPairTraining::Command(int32_t code, int32_t a, int32_t b)
{
    CAnswerPanel::Command(code, a, b);
    switch (code) {
    case ANSCMD_OPEN:
    case ANSCMD_CHOICES_ON:
        if (!m_bShown) {
            m_Training.Open();
            m_bShown = 1;
        }
        break;
    case ANSCMD_CLOSE:
        Hide(1);
        // Hide(0) returns at once in this nested call, but the base class still gets its
        // choices-off code.
        Command(ANSCMD_CHOICES_OFF, 0, 0);
        break;
    case ANSCMD_CHOICES_OFF: Hide(0); break;
    case ANSCMD_ANSWER_SHOWN3: m_bInputActive = 0; break;
    case PAIRCMD_AUTO_PICK:
        for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
            // Nonzero a asks for a correct item, zero for a wrong one, and the first present own
            // item that fits is taken. The two sides are compared as numbers, so IsItemCorrect has
            // to give exactly 0 or 1.
            if (m_Training.IsOwnItem(i) && m_Training.m_Item[i].m_bPresent && m_Training.IsItemCorrect(i) == (a != 0)) {
                m_iMyPick = i;
                break;
            }
        }
        if (m_iMyPick >= 0) {
            m_Training.SelectItem(m_iMyPick);
        }
        if (m_iPartnerPick < 0) {
            ShowAnswering();
        }
        break;
    case PAIRCMD_PARTNER_PICK:
        // The partner can pick only in its own block; a number from this side's block changes
        // nothing.
        if (IsItem(a) && !m_Training.IsOwnItem(a)) {
            m_Training.SelectItem(a);
            m_iPartnerPick = a;
            m_AnsweringSprite.SetVisible(0);
        }
        break;
    case PAIRCMD_PARTNER_POINT:
        if (IsItem(a) && m_Training.IsOwnItem(a)) {
            float at[4];
            m_Training.GetItemCursorPos(a, at);
            m_PartnerHint.ShowAt(at[0], at[1]);
        }
        break;
    case PAIRCMD_CLEAR:
        m_Training.ClearPicks();
        for (CPressHint* h : {&m_MyHint, &m_PartnerHint}) {
            h->Hide();
            h->m_iEnabled = 0;
        }
        break;
    default: break;
    }
    return -1;
}

void CAnswerPanelPairTraining::Update()
{
    CAnswerPanel::Update();
    if (!m_bLoaded) {
        return;
    }
    m_Training.Update();
    m_AnsweringSprite.UpdateScaled(1.0f);
    m_AnsweringSprite.Evaluate(0);
    m_MyHint.Update();
    m_PartnerHint.Update();
    // Touches are not read during the tutorial, so picks arrive only through Command.
    if (Tutorial_IsRunning()) {
        return;
    }
    const int32_t c = m_Training.HitTest();
    if (m_bInputActive) {
        if (m_Training.IsPairDecided()) {
            Select(m_Training.GetSelectMask());
            Decide();
        }
        // The lock holds back the pick but not the pointing below. A touch still held when the
        // lock ends picks at once.
        if (m_iMyPick == -1 && c >= 0 && m_Training.IsOwnItem(c) && !m_bLocked) {
            m_iMyPick = c;
            m_Training.SelectItem(c);
            // The own pick ends the input. The partner's pick can still follow, because its
            // command does not test the input flag.
            m_bInputActive = 0;
            m_PartnerHint.m_iEnabled = 0;
            m_PartnerHint.Hide();
            if (m_iPartnerPick < 0) {
                ShowAnswering();
            }
        }
    }
    // Pointing needs no active input, so it goes on after the own pick until the partner's pick is
    // known.
    if (c >= 0 && !m_Training.IsOwnItem(c) && m_iPartnerPick < 0) {
        if (c != m_iPointed) {
            float at[4];
            m_Training.GetItemCursorPos(c, at);
            m_MyHint.ShowAt(at[0], at[1]);
        }
        // Only a valid item is stored, so the last one stays after the touch is lifted.
        m_iPointed = c;
    }
}

void CAnswerPanelPairTraining::Draw()
{
    CAnswerPanel::Draw();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_AnsweringSprite.Draw(nullptr);
    m_MyHint.Draw();
    m_PartnerHint.Draw();
    if (m_bLoaded) {
        m_Training.Draw();
    }
}
