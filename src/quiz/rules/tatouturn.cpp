// tatouturn.cpp -- the turn survival rules and board: the seeded board (or the word panel), the
// turn's selection and judging, points and out flags, the CPU's selection, the turn marker, the
// board's sprites and texts and the own touch
#include "quiz/rules/tatouturn.h"

#include <string>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/numeric.h"
#include "devices/touchpanel.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/internal/boardlooks.h"
#include "quiz/rules/internal/pickweight.h"
#include "quiz/rules/wordselectpanel.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"

namespace {

// Plays a survival game of four members who take turns opening slots of one board. SetQuestion
// fills the board from the tutorial sample, a word panel or the question; SetTurn then names the
// member, and SetSelectID records a slot or the drop, whether it comes from touch, timeout or a
// caller. Judge turns that selection into a result, ApplyResult into points and out flags, and
// ResetTurn clears both for the next turn. The opened flags are shared by the counts, the CPU's
// choice, the touch checks and the sprites. Update steps the animation and then the touch, and
// Draw prints the slot texts over the buttons.
constexpr int32_t kCorrectSlots = 4;
constexpr uint8_t kWordFormat = 14;
constexpr int32_t kDropParam = 108, kCorrectParam = 109;
constexpr int32_t kTurnSlot = 90;
constexpr int32_t kTurnPoints = 10;

struct SampleSlot {
    const char* text;
    int32_t correct;
};
// Four entries are correct, the same number as kCorrectSlots, so the remaining count starts alike
// on the tutorial and the normal board.
const SampleSlot kSample[CTatouTurnSystem::SLOTS] = {{"栃木", 1}, {"山形", 0}, {"埼玉", 1}, {"石川", 0},
                                                     {"山梨", 1}, {"宮城", 0}, {"奈良", 1}, {"広島", 0}};

// A silent range test, for places where -1 is an ordinary value: no turn yet in Judge, or the
// question about everybody in IsDropped.
int32_t IsMember(int32_t m) { return m >= 0 && m < 4 ? 1 : 0; }

} // namespace

CTatouTurnSystem::CTatouTurnSystem(PnTask* parent) : PnTask(parent)
{
    TouchArea_Init(&m_TouchArea);
    TouchArea_SetGroup(&m_TouchArea, "quiz/tatou_turn_8");
    LoadLayout();
}

CTatouTurnSystem::~CTatouTurnSystem()
{
    // The panel is created in SetQuestion and owned here.
    delete m_pWordPanel;
    m_pWordPanel = nullptr;
    TouchArea_Destroy(&m_TouchArea);
}

void CTatouTurnSystem::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial)
{
    m_pQuestion = question;
    // Left seeded: the CPU's later draws of this question continue from here on every cabinet.
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_iChoiceNum = SLOTS;
    m_iTutorial = tutorial;
    // Tested before the record, so a tutorial gets the sample board even when the current question
    // is in the word format.
    if (tutorial) {
        rulepick::CopyText(m_szQuestion, "次のうち、\n海に面していない都道府県はどれ？");
        for (int32_t s = 0; s < SLOTS; s++) {
            rulepick::CopyText(m_Choice[s].m_szText, kSample[s].text);
            m_Choice[s].m_iCorrect = kSample[s].correct;
        }
        return;
    }
    const uint8_t* record = QuizMgr_GetCurIndexRecord();
    if (record != nullptr && record[8] == kWordFormat) {
        m_iWordMode = 1;
        // A panel from an earlier question is released before the new one takes its place.
        delete m_pWordPanel;
        m_pWordPanel = new CWordSelectPanel;
        m_pWordPanel->SetQuestion(question, seed, kCorrectSlots);
        AttachWordSprites();
        // The number of words comes from the panel and replaces SLOTS, which is why loops over the
        // button sprites also check against SLOTS.
        m_iChoiceNum = m_pWordPanel->CopyWords(m_Choice);
        return;
    }
    // Leaves the slots unfilled, though m_iChoiceNum is already SLOTS.
    if (question == nullptr) {
        return;
    }
    rulepick::CopyText(m_szQuestion, question->GetText());
    // The flags are placed first, because FillSlots is given the same member to match choices to
    // slots. The chosen indices are kept per slot below.
    rulepick::MarkCorrect(m_Choice, SLOTS, kCorrectSlots, &CTatouTurnChoice::m_iCorrect);
    int32_t chosen[SLOTS] = {};
    rulepick::FillSlots(question, m_iUseWeight, m_Choice, SLOTS, &CTatouTurnChoice::m_iCorrect, chosen);
    for (int32_t s = 0; s < SLOTS; s++) {
        m_Choice[s].m_iChoiceIndex = chosen[s];
    }
}

// Common entry for every kind of selection. A slot counts as opened from here on, before Judge
// runs, so CountRemaining already leaves it out.
void CTatouTurnSystem::SetSelectID(int32_t member, int32_t selection)
{
    if (!rulepick::CheckMember("[CTatouTurnSystem]", "SetSelectID", member)) {
        return;
    }
    // Only a slot of the board or the drop; anything else (a corrupt message) is refused.
    if (selection < 0 || selection > DROP) {
        DebugLog("[CTatouTurnSystem]SetSelectID:iSelectID is out of range. %d", selection);
        return;
    }
    m_iSelectID[member] = selection;
    if (selection == DROP) {
        // A drop puts the member out at once. Judge later gives it result 1, for which ApplyResult
        // changes neither points nor flags.
        m_iDrop[member] = 1;
        BlackOut(member);
        // The name plate may not exist, so the mark is skipped on null.
        if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(member, 1)) {
            plate->SetDropMark(0);
        }
        QuizFx_PlaySe("se/20_Kettei.adx", 22);
        boardlook::PlayFrom(&m_sprDropButton, 3, 2);
    } else {
        m_Choice[selection].m_iOpened = 1;
        if (selection < m_iChoiceNum) {
            QuizFx_PlaySe("se/20_Kettei.adx", 22);
            if (m_iWordMode && m_pWordPanel != nullptr) {
                m_pWordPanel->SetWordSelected(selection, 1);
            } else {
                // Clip 4 marks the button as selected this turn: SetTurn looks for it to retire
                // the button, and Draw colours its text by it.
                boardlook::PlayFrom(&m_sprButton[selection], 3, 4);
                boardlook::PlayFrom(&m_sprDropButton, 4, -1);
                m_sprDropButton.SetLoop(1);
            }
        }
    }
    DebugLog("[CTatouTurnSystem]SetSelectID:%d,%d", member, selection);
}

int32_t CTatouTurnSystem::GetSelectID(int32_t member) const
{
    if (!rulepick::CheckMember("[CTatouTurnSystem]", "GetSelectID", member)) {
        return -1;
    }
    return m_iSelectID[member];
}

// Draws first whether to drop, then whether to aim for a correct or a wrong slot, then which
// unopened slot of that kind. The result is returned, not recorded; the caller passes it on to
// SetSelectID.
int32_t CTatouTurnSystem::GetCPUSelectID(int32_t member)
{
    // Has to come before the two parameter reads, which name no member themselves.
    CpuParam_SetSeat(member);
    const int32_t base = CpuParam_GetInt(kDropParam);
    const int32_t unopened = CountRemaining(-1);
    // Scales the base chance by the share of wrong slots still unopened: a base of 50 with three
    // wrong among six gives 50 * 3 / 6 = 25 percent. Multiplying first keeps the integer division
    // from cutting the share to 0. A fully opened board gives 0 instead of dividing by zero.
    const int32_t drop = WzMisc::Clamp(unopened > 0 ? base * CountRemaining(0) / unopened : 0, 0, 100);
    const int32_t correct = WzMisc::Clamp(CpuParam_GetInt(kCorrectParam), 0, 100);
    DebugLog("[CTatouTurnSystem]GetCPUSelectID iMemberID:%d,t_iCPUDrop:%d,t_iCPUCorrect:%d", member, drop, correct);
    if (int32_t(jbRandomInt(100)) < drop) {
        return DROP;
    }
    const int32_t kind = int32_t(jbRandomInt(100)) < correct ? 1 : 0;
    const int32_t count = CountRemaining(kind);
    if (count == 0) {
        return 0;
    }
    // Index among the unopened slots of the drawn kind; the loop counts it down on matching slots
    // alone.
    int32_t r = int32_t(jbRandomInt(uint32_t(count)));
    for (int32_t s = 0; s < m_iChoiceNum; s++) {
        if (m_Choice[s].m_iCorrect == kind && !m_Choice[s].m_iOpened && r-- == 0) {
            return s;
        }
    }
    return 0;
}

// A timeout is recorded as the own member's drop. Clearing the touch mode afterwards keeps a late
// touch from selecting as well.
void CTatouTurnSystem::TimeUp()
{
    QuizFx_PlaySe("se/timeout.adx", 510);
    QuizFx_PlaySe("se/11_Zannen.adx", 12);
    SetSelectID(Game_GetMyMemberNo(), DROP);
    m_iTouchMode = 0;
}

// Starts a member's turn and retires the buttons chosen in the last one. Calling it for the same
// member twice is valid and plays a different voice line.
void CTatouTurnSystem::SetTurn(int32_t member)
{
    const int32_t own = Game_GetMyMemberNo();
    // The change marker needs a previous member, so the first turn and a repeated turn send no
    // request.
    if (m_iTurnMember >= 0 && m_iTurnMember != member) {
        m_aiTurnPair[0] = rulepick::MemberToPos(m_iTurnMember);
        m_aiTurnPair[1] = rulepick::MemberToPos(member);
        ScrDspMgr_RequestP(kTurnSlot, 1, m_aiTurnPair);
    }
    if (member == own && !m_iTutorial) {
        if (m_iTurnMember == own) {
            QuizFx_PlayVoice("system_mirk/400000132.adx", 460);
        } else {
            QuizFx_PlayVoice("system_mirk/400000131.adx", 459);
        }
    }
    if (member == own) {
        boardlook::PlayFrom(&m_sprYourTurn, 3, -1);
        // Shows how many correct slots are left, as counted at the start of this turn.
        boardlook::Pose(&m_sprYourTurn, 3, float(CountRemaining(1)));
        boardlook::Pose(&m_sprYourTurn, 4, 8.0f);
        boardlook::PlayFrom(&m_sprYourTurn, 0, 2);
    }
    // Last turn's choices are used up now.
    if (m_iWordMode && m_pWordPanel != nullptr) {
        m_pWordPanel->OpenSelectedWords();
    } else {
        for (CSprite& b : m_sprButton) {
            // Moves just the buttons SetSelectID put into clip 4. In clip 5 they stay on the
            // board, and Draw prints their text at half brightness.
            if (b.GetClip() == 4) {
                boardlook::PlayFrom(&b, 5, -1);
                b.SetLoop(1);
            }
        }
    }
    // Visibility is saved around PlayFrom, so resetting the clip neither reveals a hidden button
    // nor hides a shown one.
    const int32_t dropShown = m_sprDropButton.IsVisible();
    boardlook::PlayFrom(&m_sprDropButton, 2, -1);
    m_sprDropButton.SetVisible(dropShown);
    // Stored last, because the marker and the voice above compare the new member with the previous
    // one.
    m_iTurnMember = member;
}

// Judges the turn's member alone; the other results stay as they were. 1 is a drop, 2 a correct
// slot and 3 a wrong one. A missing selection of -1 also ends up as 3.
void CTatouTurnSystem::Judge()
{
    const int32_t t = m_iTurnMember;
    if (IsMember(t)) {
        const int32_t sel = m_iSelectID[t];
        m_iResult[t] = sel == DROP ? 1 : (sel >= 0 && sel < m_iChoiceNum && m_Choice[sel].m_iCorrect ? 2 : 3);
    }
    for (int32_t m = 0; m < 4; m++) {
        DebugLog("[CTatouTurnSystem] m_iResult[%d]%d", m, m_iResult[m]);
    }
}

// Pays 10 points for result 2; result 3 costs 10 and puts the member out. Results remain until
// ResetTurn, so this must run once per Judge or the points are applied again.
void CTatouTurnSystem::ApplyResult()
{
    for (int32_t m = 0; m < 4; m++) {
        if (m_iResult[m] == 2) {
            m_iPoint[m] += kTurnPoints;
        } else if (m_iResult[m] == 3) {
            m_iPoint[m] -= kTurnPoints;
            m_iDrop[m] = 1;
            BlackOut(m);
        }
    }
    UpdateAnswerNum();
}

// Clears what belongs to one turn. Points, out flags and opened slots last beyond it and are left
// alone.
void CTatouTurnSystem::ResetTurn()
{
    for (int32_t m = 0; m < 4; m++) {
        m_iSelectID[m] = -1;
        m_iResult[m] = 0;
    }
}

void CTatouTurnSystem::ClearPoints()
{
    for (int32_t& p : m_iPoint) {
        p = 0;
    }
}

// Counts unopened slots: kind 1 for correct, 0 for wrong, and a negative kind for both together.
int32_t CTatouTurnSystem::CountRemaining(int32_t kind) const
{
    int32_t n = 0;
    for (int32_t s = 0; s < m_iChoiceNum; s++) {
        n += !m_Choice[s].m_iOpened && (kind < 0 || m_Choice[s].m_iCorrect == kind) ? 1 : 0;
    }
    return n;
}

// A number outside 0 to 3 asks about the whole table: ShowEnd passes -1 to learn whether nobody is
// left in.
int32_t CTatouTurnSystem::IsDropped(int32_t member) const
{
    if (IsMember(member)) {
        return m_iDrop[member];
    }
    return CountSurvivors() == 0 ? 1 : 0;
}

int32_t CTatouTurnSystem::CountSurvivors() const
{
    int32_t n = 0;
    for (int32_t m = 0; m < 4; m++) {
        n += m_iDrop[m] ? 0 : 1;
    }
    return n;
}

// ---- the board screen

namespace {

constexpr const char* kChart = "quiz_v2_tatou_turn/PXC/Wzv2_Quiz_Survival";
constexpr const char* kTexture = "quiz_v2_tatou_turn/TEX/Wzv2_Quiz_Survival";
constexpr int32_t kBase = 5000;
constexpr int32_t kBoardLayer = 61;
constexpr int32_t kTextElement = 12;
// Follows the elements 1 to 8 of m_sprPos that LoadLayout gives to the buttons, so the drop button
// takes the next one.
constexpr int32_t kDropElement = 9;

std::string AnimPath(const char* part) { return std::string("quiz_v2_tatou_turn/PXA/Wzv2_Quiz_Survival_") + part; }

} // namespace

// Sets up the sprites from one chart, each with its own animation, and attaches the movable
// buttons to m_sprPos. Nearly all start invisible and are opened later by the Show methods.
void CTatouTurnSystem::LoadLayout()
{
    const struct {
        CSprite* sprite;
        const char* part;
        int32_t clip, priority, visible;
    } rows[] = {
        {&m_sprBase, "Base", 2, kBase, 0},
        {&m_sprPos, "Pos", 0, kBase, 1},
        {&m_sprDropButton, "OriruButton", 2, kBase - 2, 0},
        {&m_sprWait, "Wait", 2, kBase - 10, 0},
        {&m_sprAnswerNum, "AnswerNum", 2, kBase - 2, 0},
        {&m_sprArrow, "Arrow", 2, kBase - 2, 0},
        {&m_sprYourTurn, "YouTurn", 2, kBase - 20, 0},
        {&m_sprTextWindow, "TextWindow", 2, kBase, 0},
        {&m_sprEnd, "End", 2, kBase - 20, 0},
        {&m_sprPointChance, "BounsChance", 0, kBase - 20, 0},
    };
    for (const auto& r : rows) {
        boardlook::Setup(r.sprite, kChart, AnimPath(r.part).c_str(), kTexture, r.clip, r.priority, r.visible);
    }
    for (int32_t i = 0; i < SLOTS; i++) {
        boardlook::Setup(&m_sprButton[i], kChart, AnimPath("Button").c_str(), kTexture, 2, kBase - 2, 0);
        // Button i hangs on element i + 1. Draw reads the same element to place the text, so the
        // two offsets must change together.
        m_sprButton[i].AttachTo(&m_sprPos, i + 1);
    }
    m_sprDropButton.AttachTo(&m_sprPos, kDropElement);
    // One cover per seat, indexed by table position and not by member number, as BlackOut does.
    for (CSprite& b : m_sprBlack) {
        boardlook::Setup(&b, kChart, AnimPath("Black").c_str(), kTexture, 0, 6000, 0);
    }
    // Update and Draw return early until this is set, so neither touches sprites that haven't been
    // set up.
    m_iLoaded = 1;
}

void CTatouTurnSystem::AttachWordSprites()
{
    m_pWordPanel->AttachSprite(0, &m_sprDropButton);
    m_pWordPanel->AttachSprite(1, &m_sprAnswerNum);
}

// The mask keeps the index within the four covers whatever MemberToPos returns.
void CTatouTurnSystem::BlackOut(int32_t member) { boardlook::Open(&m_sprBlack[rulepick::MemberToPos(member) & 3]); }

void CTatouTurnSystem::ShowBoard()
{
    boardlook::Open(&m_sprBase);
    // Slots opened before the board is shown come up in the selected clip at once. Both limits
    // matter: m_iChoiceNum can come from the word panel, while m_sprButton has SLOTS entries.
    for (int32_t s = 0; s < m_iChoiceNum && s < SLOTS; s++) {
        boardlook::PlayFrom(&m_sprButton[s], 0, m_Choice[s].m_iOpened ? 4 : 2);
    }
    boardlook::Open(&m_sprDropButton);
    boardlook::PlayFrom(&m_sprAnswerNum, 3, -1);
    boardlook::Pose(&m_sprAnswerNum, 3, float(CountRemaining(1)));
    boardlook::PlayFrom(&m_sprAnswerNum, 0, 2);
    boardlook::Open(&m_sprArrow);
    if (m_iWordMode && m_pWordPanel != nullptr) {
        m_pWordPanel->Show();
    }
}

void CTatouTurnSystem::UpdateAnswerNum()
{
    boardlook::Pose(&m_sprAnswerNum, 3, float(CountRemaining(1)));
    m_sprAnswerNum.SetClip(2);
}

// Opens touch for one selection; TouchStep closes it again after a hit. The group is chosen anew
// here because the constructor set the button layout before the question's format was known.
void CTatouTurnSystem::StartTouch()
{
    m_iTouchMode = 1;
    TouchArea_SetGroup(&m_TouchArea, m_iWordMode ? "quiz/tatou_turn_word" : "quiz/tatou_turn_8");
}

void CTatouTurnSystem::ShowWait()
{
    if (m_iWordMode && m_pWordPanel != nullptr) {
        m_pWordPanel->ShowWait();
        return;
    }
    int32_t undecided = 0;
    for (int32_t m = 0; m < 4; m++) {
        undecided += m_iSelectID[m] == -1 ? 1 : 0;
    }
    // Skipped while the sprite is already visible, so repeated calls don't start its opening over.
    if (undecided > 0 && !m_sprWait.IsVisible()) {
        boardlook::Open(&m_sprWait);
    }
}

void CTatouTurnSystem::HideWait()
{
    if (m_iWordMode && m_pWordPanel != nullptr) {
        m_pWordPanel->HideWait();
    } else {
        boardlook::Close(&m_sprWait);
    }
}

void CTatouTurnSystem::ShowTextWindow()
{
    QuizFx_PlaySe("se/Emblem_In.adx", 236);
    boardlook::Open(&m_sprTextWindow);
}
// Closing has no sound of its own, unlike ShowTextWindow.
void CTatouTurnSystem::HideTextWindow() { boardlook::Close(&m_sprTextWindow); }
void CTatouTurnSystem::HideYourTurn() { boardlook::Close(&m_sprYourTurn); }
void CTatouTurnSystem::ShowPointChance()
{
    QuizFx_PlaySe("se/PointChanse.adx", 330);
    boardlook::Open(&m_sprPointChance);
}
void CTatouTurnSystem::HidePointChance() { boardlook::Close(&m_sprPointChance); }

void CTatouTurnSystem::ShowEnd()
{
    QuizFx_PlaySe("se/Hitting.adx", 276);
    // 1 everybody out, 2 a correct choice left, 0 the correct choices all found.
    const int32_t frame = IsDropped(-1) ? 1 : (CountRemaining(1) > 0 ? 2 : 0);
    boardlook::PlayFrom(&m_sprEnd, 3, -1);
    boardlook::Pose(&m_sprEnd, 3, float(frame));
    boardlook::PlayFrom(&m_sprEnd, 0, 2);
}
void CTatouTurnSystem::HideEnd() { boardlook::Close(&m_sprEnd); }

void CTatouTurnSystem::Update()
{
    if (!m_iLoaded) {
        return;
    }
    const float dt = FrameTimer_GetFrameDelta();
    m_sprBase.UpdateScaled(1.0f);
    // Evaluated even in word mode, where Draw leaves this sprite out.
    m_sprBase.Evaluate(0);
    // Idle and selected buttons blink in step.
    m_fBlinkFrame = boardlook::NextBlink(m_fBlinkFrame, dt);
    boardlook::StepButtons(m_sprButton, SLOTS, m_fBlinkFrame);
    for (CSprite* sp :
         {&m_sprDropButton, &m_sprWait, &m_sprAnswerNum, &m_sprArrow, &m_sprYourTurn, &m_sprTextWindow, &m_sprEnd}) {
        boardlook::Step(sp);
    }
    m_sprPointChance.Evaluate(0);
    m_sprPointChance.UpdateScaled(1.0f);
    for (CSprite& b : m_sprBlack) {
        b.Evaluate(0);
        b.UpdateScaled(1.0f);
    }
    // The panel is updated before TouchStep asks it for a touched word.
    if (m_pWordPanel != nullptr) {
        m_pWordPanel->Update();
    }
    TouchStep();
}

// One touch does one thing: a "drop" or button hit is not also tried on the words.
void CTatouTurnSystem::TouchStep()
{
    // Modes other than 1 mean that no selection is awaited. The tutorial is shut out as well, so
    // its selections must come from calls to SetSelectID.
    if (m_iTutorial || m_iTouchMode != 1) {
        return;
    }
    // The hit test runs once per frame, ahead of the name queries on the same touch area.
    const bool began = TouchArea_HitTest(&m_TouchArea) != 0;
    const int32_t own = Game_GetMyMemberNo();
    int32_t id = -1;
    if (began && TouchArea_IsHit(&m_TouchArea, "drop")) {
        SetSelectID(own, DROP);
        m_iTouchMode = 0;
        return;
    }
    // An opened slot fails this condition and leaves the touch mode on, so the player can go on to
    // touch another one.
    if (began && !m_iWordMode && TouchArea_GetHitId(&m_TouchArea, "button", &id) && id >= 0 && id < m_iChoiceNum &&
        !m_Choice[id].m_iOpened) {
        SetSelectID(own, id);
        m_iTouchMode = 0;
        return;
    }
    // Words are hit-tested by the panel itself, so this branch doesn't depend on began.
    if (m_iWordMode && m_pWordPanel != nullptr) {
        const int32_t word = m_pWordPanel->GetTouchedWord();
        if (word >= 0 && word < m_iChoiceNum && !m_Choice[word].m_iOpened) {
            SetSelectID(own, word);
            m_iTouchMode = 0;
        }
    }
}

void CTatouTurnSystem::Draw()
{
    if (!m_iLoaded) {
        return;
    }
    // The caller's layer is remembered here and selected again at the end, so drawing the board
    // doesn't redirect what is drawn next.
    const int32_t oldLayer = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kBoardLayer);
    if (!m_iWordMode) {
        m_sprBase.Draw(nullptr);
        for (CSprite& b : m_sprButton) {
            b.Draw(nullptr);
        }
        m_sprWait.Draw(nullptr);
    }
    for (CSprite* sp : {&m_sprDropButton, &m_sprAnswerNum, &m_sprArrow, &m_sprYourTurn, &m_sprTextWindow, &m_sprEnd,
                        &m_sprPointChance}) {
        sp->Draw(nullptr);
    }
    if (m_pWordPanel != nullptr) {
        m_pWordPanel->Draw();
        // Selects the board's layer again in case the panel's drawing switched to another.
        DrawLayer_Select(kBoardLayer);
    }
    if (!m_iWordMode) {
        FontPrint_Reset();
        FontPrint_SetMaxColumns(14);
        FontPrint_SetOverflow(0);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        for (int32_t s = 0; s < m_iChoiceNum && s < SLOTS; s++) {
            CSprite& b = m_sprButton[s];
            // Supplies the text's offset and opacity from the button's current animation. The
            // alpha byte goes through an integer division by 255, so 254 gives 0 and just 255
            // gives 1.
            const SpriteElementValues* e = b.GetElementValues(kTextElement);
            const SpriteElementValues* at = m_sprPos.GetElementValues(s + 1);
            if (!b.IsVisible() || e == nullptr) {
                continue;
            }
            const int32_t clip = b.GetClip();
            // Clip 5, the used-up state, halves the brightness. Clips 3 and 4 lose their blue,
            // which turns the white text of a selected button yellow.
            const float grey = clip == 5 ? 0.5f : 1.0f;
            const float blue = clip == 3 || clip == 4 ? 0.0f : grey;
            FontPrint_SetPriority(b.GetPriority() - 2);
            // Only a fully opaque element shows its text.
            FontPrint_SetColorF(grey, grey, blue, float(((e->colour >> 24) & 0xFF) / 255));
            // The button's place on the board plus the text's place inside the button. A missing
            // board element counts as offset 0.
            const float x = (at != nullptr ? at->x : 0.0f) + e->x;
            const float y = (at != nullptr ? at->y : 0.0f) + e->y;
            FontPrint_Printf(int32_t(x), int32_t(y), "%s", m_Choice[s].m_szText);
        }
    }
    DrawLayer_Select(oldLayer);
}
