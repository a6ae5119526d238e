// amanojaku.cpp -- the avoid-the-same-answer board: the seeded board, picks, judging, the CPU's
// pick and the own touch, and its screen: the buttons, the waiting sign, the four answer cards in
// their colours, the no-duplicate marks and the result marks
#include "quiz/rules/amanojaku.h"

#include "app/debuglog.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "devices/touchpanel.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/rules/internal/boardlooks.h"
#include "quiz/rules/internal/pickweight.h"
#include "quiz/rules/internal/placepictures.h"
#include "quiz/submgr/internal/subparts.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/soundmgr.h"

namespace {

// Plays a board on which up to four members each pick a place, and a correct pick is worth more
// the fewer members share it. SetQuestion builds the board from a seed, SetSelectID collects picks
// from the own touch, the CPU or other cabinets, and Judge turns them into m_iResult. The screen
// methods are steps called from outside: buttons, waiting sign, cards, turning, no-duplicate
// marks, results. They share m_iSelectID, where -1 means still picking and NO_ANSWER means time
// ran out. Judge has to run before ShowResultMarks and HasUniqueCorrect, which only read
// m_iResult.
constexpr int32_t kPictureFormat = 8;
constexpr int32_t kCpuCorrectParam = 78;
constexpr int32_t kCharaSlot = 70;
constexpr int32_t kSharedReaction = 4700;

// Board size and touch layout by the question: a picture question, or by the quiz level.
struct BoardRow {
    int32_t level; // -1: any other level
    int32_t slots;
    const char* layout;
};
// Searched from the top, so the row with level -1 has to stay last: level 1 gives 8 places, level
// 2 gives 10 and any other level 6.
const BoardRow kBoards[] = {{1, 8, "quiz/amanojaku_8"}, {2, 10, "quiz/amanojaku"}, {-1, 6, "quiz/amanojaku_6"}};

// One place of the tutorial board; correct is 1 for a prefecture without a coast, as the tutorial
// question asks.
struct SampleSlot {
    const char* text;
    int32_t correct;
};
// Of the six, 宮城 lies on the sea.
const SampleSlot kSample[] = {{"栃木", 1}, {"山形", 0}, {"埼玉", 1}, {"石川", 0}, {"山梨", 1}, {"宮城", 0}};

} // namespace

CAmanojakuSystem::CAmanojakuSystem(PnTask* parent) : PnTask(parent)
{
    TouchArea_Init(&m_TouchArea);
    m_iSlotNum = 0;
    LoadLayout();
}

CAmanojakuSystem::~CAmanojakuSystem()
{
    // Goes over all SLOTS entries, not just the m_iSlotNum in use.
    rulepick::ReleasePlacePictures(m_Slot, SLOTS, &AmanojakuSlot::m_pPicture);
    m_PicGroup.Release();
    TouchArea_Destroy(&m_TouchArea);
}

void CAmanojakuSystem::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial)
{
    m_pQuestion = question;
    m_iSeed = seed;
    m_bTutorial = tutorial;
    // Everything random on the board is drawn after this, so the same seed and question give the
    // same board. An added or moved draw further down would change the boards of existing seeds,
    // and cabinets that share a seed would have to agree on it.
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    int32_t correctTotal = 0;
    // Only the choices the weights cover take part.
    for (int32_t c = 0; c < rulepick::CandidateCount(question); c++) {
        correctTotal += (question->GetChoice(c)->m_uFlags & CQuizChoice::kCorrect) != 0 ? 1 : 0;
    }
    const uint8_t* record = QuizMgr_GetCurIndexRecord();
    const char* layout = nullptr;
    // Byte 8 of the index record holds the question format; a picture question has six places
    // whatever the quiz level.
    if (record != nullptr && record[8] == kPictureFormat) {
        m_iSlotNum = 6;
        m_bPicture = 1;
        layout = "quiz/amanojaku_pic6";
    } else {
        const int32_t level = QuizMgr_GetQuizLevel();
        for (const BoardRow& b : kBoards) {
            if (b.level == level || b.level < 0) {
                m_iSlotNum = b.slots;
                layout = b.layout;
                break;
            }
        }
    }
    TouchArea_SetGroup(&m_TouchArea, layout);
    const int32_t league = Game_GetGameLeague();
    const int32_t r = int32_t(jbRandomInt(100));
    // The two parameters are percentages for three and four correct places, and the rest gives
    // five. With 30 and 50, a draw of 29 gives 3, draws of 30 to 79 give 4, and 80 or more gives
    // 5.
    int32_t correct = r < GameParam_GetAmanojakuParam(league, 0)                                            ? 3
                      : r < GameParam_GetAmanojakuParam(league, 0) + GameParam_GetAmanojakuParam(league, 1) ? 4
                                                                                                            : 5;
    // A question with only two correct choices gets two correct places, even if the draw said
    // five.
    correct = correct < correctTotal ? correct : correctTotal;
    // The tutorial text and its six places are fixed, so it returns before the question's own text
    // and choices are used.
    if (tutorial) {
        rulepick::CopyText(m_szQuestion, "次のうち、\n海に面していない都道府県はどれ？");
        for (int32_t s = 0; s < 6; s++) {
            rulepick::CopyText(m_Slot[s].m_szText, kSample[s].text);
            m_Slot[s].m_bCorrect = kSample[s].correct;
        }
        return;
    }
    if (question == nullptr) {
        return;
    }
    rulepick::CopyText(m_szQuestion, question->GetText());
    // The correct places are marked first, because FillSlots goes by these marks when it hands a
    // choice to each place.
    rulepick::MarkCorrect(m_Slot, m_iSlotNum, correct, &AmanojakuSlot::m_bCorrect);
    int32_t chosen[SLOTS] = {};
    rulepick::FillSlots(question, m_iPickWeight, m_Slot, m_iSlotNum, &AmanojakuSlot::m_bCorrect, chosen);
    // chosen carries the choice given to each place over from FillSlots, so that picture and text
    // belong to the same choice.
    rulepick::LoadPlacePictures(question, chosen, m_Slot, m_iSlotNum, &AmanojakuSlot::m_pPicture,
                                &AmanojakuSlot::m_pCredit);
}

void CAmanojakuSystem::SetSelectID(int32_t member, int32_t pick)
{
    if (!rulepick::CheckMember("[CAmanojakuSystem]", "SetSelectID", member)) {
        return;
    }
    // Picks arrive from other cabinets too: only a place of this board or "no answer" is kept.
    if (!IsPick(pick)) {
        DebugLog("[CAmanojakuSystem]SetSelectID:iSelectID is out of range. %d,%d", member, pick);
        return;
    }
    if (member == Game_GetMyMemberNo()) {
        // NO_ANSWER gets past the check above but is no place on the board, so it neither sounds
        // nor lights a button.
        if (pick >= 0 && pick < m_iSlotNum) {
            QuizFx_PlaySe("se/20_Kettei.adx", 22);
            // Called before the pick is stored: on a first pick the own entry is still -1, so
            // CountUndecided gives at least 1 and ShowPick greys the other buttons even when the
            // own member is the last to pick.
            ShowPick(pick);
        }
        // The own touch closes with any accepted pick, time-up included; Update then ignores
        // touches until ShowButtons opens the board again.
        m_bInputEnable = 0;
    }
    // A later call replaces an earlier pick, since nothing here checks for one.
    m_iSelectID[member] = pick;
    DebugLog("[CAmanojakuSystem]SetSelectID:%d,%d", member, pick);
}

int32_t CAmanojakuSystem::GetSelectID(int32_t member) const
{
    if (!rulepick::CheckMember("[CAmanojakuSystem]", "GetSelectID", member)) {
        return -1;
    }
    return m_iSelectID[member];
}

int32_t CAmanojakuSystem::CountUndecided() const
{
    int32_t n = 0;
    for (int32_t m = 0; m < 4; m++) {
        // A member whose time ran out holds NO_ANSWER and no longer counts as picking.
        n += m_iSelectID[m] == -1 ? 1 : 0;
    }
    return n;
}

void CAmanojakuSystem::TimeUp()
{
    QuizFx_PlaySe("se/timeout.adx", 510);
    QuizFx_PlaySe("se/11_Zannen.adx", 12);
    // Overwrites whatever the own member holds, so it is meant for a member who is still
    // undecided. It also closes the touch.
    SetSelectID(Game_GetMyMemberNo(), NO_ANSWER);
}

// Only returns a place; the caller has to hand it to SetSelectID. The picks of the other members
// are not looked at, so the CPU does not try to avoid duplicates.
int32_t CAmanojakuSystem::GetCPUSelectID(int32_t member)
{
    // The seat stays set after the return, so later CpuParam reads refer to this member until
    // another is chosen.
    CpuParam_SetSeat(member);
    const int32_t rate = WzMisc::Clamp(CpuParam_GetInt(kCpuCorrectParam), 0, 100);
    DebugLog("[CAmanojakuSystem]GetCPUSelectID iMemberID:%d,t_iCPUCorrect:%d", member, rate);
    // At a rate of 0 the draw never aims for a correct place, at 100 it always does.
    const int32_t kind = int32_t(jbRandomInt(100)) < rate ? 1 : 0;
    int32_t count = 0;
    for (int32_t s = 0; s < m_iSlotNum; s++) {
        count += m_Slot[s].m_bCorrect == kind ? 1 : 0;
    }
    // With no place of the wanted kind, place 0 is given, whatever its kind.
    if (count == 0) {
        return 0;
    }
    int32_t k = int32_t(jbRandomInt(uint32_t(count)));
    for (int32_t s = 0; s < m_iSlotNum; s++) {
        // Counts k down over the matching places. With matches at 0, 2 and 4 and k = 1, place 0
        // lowers k to 0 and place 2 is returned.
        if (m_Slot[s].m_bCorrect == kind && k-- == 0) {
            return s;
        }
    }
    return 0;
}

// Results are 2 for no answer, 1 for a wrong place and 3 to 6 for a correct one. All picks have to
// be in, since the value of a correct pick depends on the others.
void CAmanojakuSystem::Judge()
{
    for (int32_t m = 0; m < 4; m++) {
        const int32_t p = m_iSelectID[m];
        if (p < 0 || p >= m_iSlotNum) {
            m_iResult[m] = 2; // no answer; a pick off the board counts as none
        } else if (!m_Slot[p].m_bCorrect) {
            m_iResult[m] = 1;
        } else {
            // The count includes the member itself: alone gives 7 - 1 = 6, shared by two 5, by
            // three 4, by all four 3.
            m_iResult[m] = 7 - GetSameAnswerNum(m);
        }
    }
    for (int32_t i = 0; i < 4; i++) {
        DebugLog("[CAmanojakuSystem] GetDispColorType(%d)%d", i, GetDispColorType(i));
        DebugLog("[CAmanojakuSystem] GetSameAnswerNum(%d)%d", i, GetSameAnswerNum(i));
        DebugLog("[CAmanojakuSystem] m_iResult[%d]%d", i, m_iResult[i]);
    }
}

// Counts the member too, so 1 means that nobody shares the pick. Equal values are all it compares:
// two members without an answer also count as sharing, which is why callers rule out NO_ANSWER
// first.
int32_t CAmanojakuSystem::GetSameAnswerNum(int32_t member) const
{
    if (member < 0 || member > 3) {
        return 0;
    }
    int32_t n = 0;
    for (int32_t m = 0; m < 4; m++) {
        n += m_iSelectID[m] == m_iSelectID[member] ? 1 : 0;
    }
    return n;
}

// Gives everyone with the same pick the same colour class: the member number found at the first
// position holding that pick. If positions 0 and 2 belong to members 2 and 0 and both picked place
// 5, both get class 2. Class 4 stands for no answer.
int32_t CAmanojakuSystem::GetDispColorType(int32_t position) const
{
    const int32_t m = rulepick::PosToMember(position);
    if (m < 0 || m > 3 || m_iSelectID[m] == NO_ANSWER) {
        return 4;
    }
    for (int32_t j = 0; j < 4; j++) {
        const int32_t o = rulepick::PosToMember(j);
        if (o >= 0 && o < 4 && m_iSelectID[o] == m_iSelectID[m]) {
            return o;
        }
    }
    return m;
}

int32_t CAmanojakuSystem::HasUniqueCorrect() const
{
    for (int32_t m = 0; m < 4; m++) {
        // 6 is the result of a correct pick that nobody shares; the value holds only after Judge.
        if (m_iResult[m] == 6) {
            return 1;
        }
    }
    return 0;
}

// ---- the screen

namespace {

constexpr char kChart[] = "quiz_four_amanojaku/PXC/Wzv2_Quiz_Amanojaku";
constexpr char kTexture[] = "quiz_four_amanojaku/TEX/Wzv2_Quiz_Amanojaku";
constexpr char kAnims[] = "quiz_four_amanojaku/PXA/Wzv2_Quiz_Amanojaku_";
constexpr int32_t kBasePriority = 5000;
constexpr int32_t kPicRow = 71;
constexpr int32_t kButtonTextElement = 9, kCardTextElement = 13;
constexpr float kWaitPictureDrop = 18.0f;
// Clip 6 frame of an answer card by colour class 0-4.
constexpr int32_t kColourFrames[5] = {2, 0, 1, 3, 4};

void SetupHidden(CSprite* s, const char* name, int32_t priority, int32_t clip)
{
    // The local string has to outlive the call below, which receives only its characters.
    const std::string anim = std::string(kAnims) + name;
    subparts::SetupHidden(s, kChart, anim.c_str(), kTexture, priority, clip);
}

// Clip c at frame f, evaluated, then clip next from frame 0 with clip 2 queued (the card looks).
void PoseThenPlay(CSprite* s, int32_t clip, int32_t frame, int32_t next)
{
    s->SetVisible(1);
    s->ClearNextClip();
    s->SetAutoHide(0);
    s->SetClip(clip);
    s->SetFrame(float(frame));
    // Applies the posed frame before Play replaces clip and frame; without it the colour or count
    // chosen by that frame would not be taken up.
    s->Evaluate(0);
    subparts::Play(s, next, 2, 0);
}

// The alpha is the top byte of the colour, so 0x80 gives about 0.5; missing values count as
// opaque.
float AlphaOf(const SpriteElementValues* v) { return v != nullptr ? float(v->colour >> 24) / 255.0f : 1.0f; }

} // namespace

int32_t CAmanojakuSystem::ColourFrame(int32_t colourClass)
{
    // A class outside 0 to 4 falls back to the frame for no answer.
    return colourClass >= 0 && colourClass < 5 ? kColourFrames[colourClass] : kColourFrames[4];
}

void CAmanojakuSystem::LoadLayout()
{
    m_PicGroup.Create(kPicRow);
    SetupHidden(&m_Base, "Base", kBasePriority, 2);
    // The other layers are set relative to this priority, so moving the base moves the whole
    // board.
    const int32_t base = m_Base.GetPriority();
    SetupHidden(&m_PosButton, "Pos_Button", base, 0);
    for (int32_t k = 0; k < SLOTS; k++) {
        // Each button hangs on element k + 1 of the locator m_PosButton, whose clip ShowButtons
        // chooses by the number of places.
        SetupHidden(&m_Button[k], "Button", base - 2, 2);
        m_Button[k].AttachTo(&m_PosButton, k + 1);
    }
    SetupHidden(&m_Text, "Text", base - 2, 2);
    SetupHidden(&m_Wait, "Wait", base - 20, 2);
    SetupHidden(&m_Pos, "Pos", base, 0);
    SetupHidden(&m_CardOpen, "CardOpen", base - 10, 2);
    for (int32_t i = 0; i < 4; i++) {
        SetupHidden(&m_AnswerCard[i], "AnswerCard", base - 6, 2);
        // Cards and no-duplicate marks both hang on element i of m_Pos, so a mark stays with its
        // card; i is a screen position, not a member number.
        m_AnswerCard[i].AttachTo(&m_Pos, i);
        SetupHidden(&m_NoDup[i], "Kaburinashi", base - 8, 2);
        m_NoDup[i].AttachTo(&m_Pos, i);
        subparts::SetupHidden(&m_PicFrame[i], "question_picselect/PXC/Wzv3_Quiz_PictureSelect",
                              "question_picselect/PXA/Wzv3_Quiz_PictureSelect_Button_Waku",
                              "question_picselect/TEX/Wzv3_Quiz_PictureSelect", base - 2, 3);
        // Put at the end of its clip at once, since Update does not advance the picture frames.
        m_PicFrame[i].SetFrame(float(m_PicFrame[i].GetClipLength()));
    }
    m_bLoaded = 1;
}

void CAmanojakuSystem::Update()
{
    if (!m_bLoaded) {
        return;
    }
    m_PicGroup.UpdateScaled(1.0f);
    m_PicGroup.Evaluate();
    // The locators m_PosButton and m_Pos are missing here on purpose of their use: they hold a
    // pose and do not play.
    for (CSprite* s : {&m_Base, &m_Text, &m_Wait, &m_CardOpen}) {
        subparts::Advance(s);
    }
    for (CSprite& b : m_Button) {
        subparts::Advance(&b);
    }
    for (int32_t i = 0; i < 4; i++) {
        subparts::Advance(&m_AnswerCard[i]);
        subparts::Advance(&m_NoDup[i]);
    }
    // Sprites have already moved on by now, so the animation runs even in the tutorial or with the
    // touch closed.
    if (m_bTutorial || !m_bInputEnable || !TouchArea_HitTest(&m_TouchArea)) {
        return;
    }
    int32_t id = -1;
    // The id is checked against the places in use before it becomes a pick.
    if (TouchArea_GetHitId(&m_TouchArea, "button", &id) && id >= 0 && id < m_iSlotNum) {
        SetSelectID(Game_GetMyMemberNo(), id);
    }
}

void CAmanojakuSystem::Draw()
{
    if (!m_bLoaded) {
        return;
    }
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    if (m_bPicture) {
        m_PicGroup.Draw();
    } else {
        m_Base.Draw(nullptr);
        for (CSprite& b : m_Button) {
            b.Draw(nullptr);
        }
        m_Text.Draw(nullptr);
    }
    m_Wait.Draw(nullptr);
    m_CardOpen.Draw(nullptr);
    for (int32_t i = 0; i < 4; i++) {
        m_AnswerCard[i].Draw(nullptr);
        m_NoDup[i].Draw(nullptr);
        m_PicFrame[i].Draw(nullptr);
    }
    // Texts and pictures come after the sprites; their own priorities decide how they lie against
    // them.
    if (m_bPicture) {
        DrawPictureButtons();
    } else {
        DrawButtonTexts();
    }
    DrawCards();
}

void CAmanojakuSystem::DrawButtonTexts()
{
    FontPrint_Reset();
    FontPrint_SetMaxColumns(14);
    FontPrint_SetOverflow(0);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    for (int32_t k = 0; k < m_iSlotNum; k++) {
        CSprite& b = m_Button[k];
        // A button not yet shown, or already gone, gets no text.
        if (!b.IsVisible()) {
            continue;
        }
        const SpriteElementValues* at = m_PosButton.GetElementValues(k + 1);
        const SpriteElementValues* e = b.GetElementValues(kButtonTextElement);
        // Locator place plus the text element inside the button, so the text follows the button as
        // it moves; missing values count as 0.
        const float x = (at != nullptr ? at->x : 0.0f) + (e != nullptr ? e->x : 0.0f);
        const float y = (at != nullptr ? at->y : 0.0f) + (e != nullptr ? e->y : 0.0f);
        const int32_t clip = b.GetClip();
        // The clips set by ShowPick decide the colour: 5 is greyed to half, while 3 and 4, the
        // picked button, lose their blue and turn yellow.
        const float level = clip == 5 ? 0.5f : 1.0f;
        const float blue = clip == 3 || clip == 4 ? 0.0f : level;
        FontPrint_SetPriority(b.GetPriority() - 2);
        FontPrint_SetColorF(level, level, blue, AlphaOf(e));
        FontPrint_Printf(int32_t(x), int32_t(y), "%s", m_Slot[k].m_szText);
    }
}

void CAmanojakuSystem::DrawPictureButtons()
{
    // The two small functions take the board as an untyped pointer, this, and read picture and
    // text of place k from it.
    rulepick::DrawPicturePlaces(
        &m_PicGroup, m_iSlotNum, m_pQuestion,
        [](const void* o, int32_t k) { return static_cast<const CAmanojakuSystem*>(o)->m_Slot[k].m_pPicture; },
        [](const void* o, int32_t k) -> const char* {
            return static_cast<const CAmanojakuSystem*>(o)->m_Slot[k].m_szText;
        },
        this, 0);
}

void CAmanojakuSystem::DrawCards()
{
    for (int32_t i = 0; i < 4; i++) {
        CSprite& card = m_AnswerCard[i];
        // Position 0 shows its answer from the start; the other three stay without text or picture
        // until TurnCards sets m_bCardsTurned.
        if ((i > 0 && !m_bCardsTurned) || !card.IsVisible()) {
            continue;
        }
        const int32_t m = rulepick::PosToMember(i);
        const int32_t p = m >= 0 && m < 4 ? m_iSelectID[m] : -1;
        // Guards the m_Slot reads below: an undecided -1 or NO_ANSWER must not be used as an
        // index.
        const bool onBoard = p >= 0 && p < m_iSlotNum;
        if (m_bPicture) {
            if (m_Slot[i].m_pPicture != nullptr && p != NO_ANSWER) {
                m_PicFrame[i].SetVisible(1);
                // The four frames stand side by side, 256 apart, with centres at x 128, 384, 640
                // and 896.
                QuizFx_Place(&m_PicFrame[i], 256.0f * float(i) + 128.0f, 360.0f);
                m_PicFrame[i].SetPriority(5002);
                const SpriteElementValues* e = m_PicFrame[i].GetElementValues(6);
                const float x = 256.0f * float(i) + 128.0f + (e != nullptr ? e->x : 0.0f);
                const float y = 360.0f + (e != nullptr ? e->y : 0.0f);
                // Marked only once the results are shown and only for a wrong pick, result 1; a
                // missing answer, result 2, is left out.
                const int32_t wrong = m_bResultShown && m >= 0 && m < 4 && m_iResult[m] == 1;
                rulepick::DrawAnswerPicture(x, y, onBoard ? m_Slot[p].m_pPicture : nullptr,
                                            onBoard ? m_Slot[p].m_pCredit.GetText() : "", wrong, 0xFFu, 5000);
            } else {
                m_PicFrame[i].SetVisible(0);
            }
        }
        FontPrint_Reset();
        FontPrint_SetMaxColumns(16);
        FontPrint_SetOverflow(0);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetFont(1);
        FontPrint_SetPriority(card.GetPriority() - 2);
        const SpriteElementValues* at = m_Pos.GetElementValues(i);
        const SpriteElementValues* e = card.GetElementValues(kCardTextElement);
        // The offset is scaled with the element, so the text stays on the card while it turns: a
        // place at 128 with an offset of 10 at scale 0.5 prints at 133.
        const float x = (at != nullptr ? at->x : 0.0f) + (e != nullptr ? e->x * e->scaleX : 0.0f);
        const float y = (at != nullptr ? at->y : 0.0f) + (e != nullptr ? e->y * e->scaleY : 0.0f);
        // The text does not fade with the card: it is invisible until the element is fully opaque,
        // alpha 0xFF, and then appears at once.
        FontPrint_SetColorF(0.0f, 0.0f, 0.0f, e == nullptr || (e->colour >> 24) == 0xFF ? 1.0f : 0.0f);
        FontPrint_Printf(int32_t(x), int32_t(y), "%s",
                         p == NO_ANSWER ? "TIME OVER"
                         : onBoard      ? m_Slot[p].m_szText
                                        : "");
    }
}

void CAmanojakuSystem::ShowButtons()
{
    if (m_bPicture) {
        rulepick::OpenPictureLayout(&m_PicGroup, m_iSlotNum, 1, m_iSlotNum < 7 ? 3 : 1, 1);
    } else {
        subparts::PlayIn(&m_Base);
        for (int32_t k = 0; k < m_iSlotNum; k++) {
            subparts::PlayIn(&m_Button[k]);
        }
        subparts::PlayIn(&m_Text);
        // The locator layout by the number of places: 4, 6, 8, any other.
        m_PosButton.SetVisible(1);
        // With the board sizes set by SetQuestion this gives clip 1 for six places, 2 for eight
        // and 3 for ten.
        m_PosButton.SetClip(m_iSlotNum == 4 ? 0 : m_iSlotNum == 6 ? 1 : m_iSlotNum == 8 ? 2 : 3);
        m_PosButton.SetFrame(0.0f);
        // Update does not evaluate the locator, so its elements have to be brought up to date
        // here, before buttons and texts use them.
        m_PosButton.Evaluate(0);
    }
    // Opens the own touch, which the pick, the time-up or HideButtons closes again.
    m_bInputEnable = 1;
}

// The own pick on the buttons: the picked one lit, the others greyed while someone still picks.
void CAmanojakuSystem::ShowPick(int32_t slot)
{
    if (m_bPicture) {
        rulepick::ShowPicturePicked(&m_PicGroup, slot, 1);
        return;
    }
    const bool undecided = CountUndecided() > 0;
    for (int32_t k = 0; k < m_iSlotNum; k++) {
        CSprite& b = m_Button[k];
        if (k == slot) {
            // Removes a clip still queued from the opening, then runs clip 3 with clip 4 behind
            // it; DrawButtonTexts recognises the picked button by these two.
            b.ClearNextClip();
            b.SetAutoHide(0);
            b.SetClip(3);
            b.SetFrame(0.0f);
            b.SetNextClip(4);
        } else if (undecided) {
            // Clip 5 is also what makes DrawButtonTexts halve the text colour.
            b.SetClip(5);
            b.SetFrame(0.0f);
            b.Evaluate(0);
            b.SetLoop(1);
        }
    }
}

void CAmanojakuSystem::HideButtons()
{
    // Closed first, so no touch can pick a place while the buttons are on their way out.
    m_bInputEnable = 0;
    if (m_bPicture) {
        for (int32_t e = 0; e < rulepick::PICSEL_ITEMS; e++) {
            if (CSprite* s = m_PicGroup.GetSprite(e)) {
                s->SetClip(1);
                s->SetFrame(0.0f);
                // A clip still queued would otherwise follow the closing one.
                s->ClearNextClip();
                s->SetAutoHide(1);
            }
        }
        return;
    }
    subparts::PlayOut(&m_Base);
    for (int32_t k = 0; k < m_iSlotNum; k++) {
        subparts::PlayOut(&m_Button[k]);
    }
    subparts::PlayOut(&m_Text);
}

void CAmanojakuSystem::ShowWait()
{
    const int32_t n = CountUndecided();
    // With everybody decided there is nobody to wait for and the sign stays away.
    if (n == 0) {
        return;
    }
    QuizFx_Place(&m_Wait, 0.0f, m_bPicture ? kWaitPictureDrop : 0.0f);
    m_Wait.SetVisible(1);
    m_Wait.SetAutoHide(0);
    m_Wait.SetClip(3);
    // The frame of clip 3 is the number of undecided members, so three still picking pose frame 3;
    // Evaluate takes it up before the opening clip starts.
    m_Wait.SetFrame(float(n));
    m_Wait.Evaluate(0);
    subparts::Play(&m_Wait, m_bPicture ? 5 : 0, 2, 0);
}

void CAmanojakuSystem::UpdateWaitCount() { boardlook::RefreshCount(&m_Wait, CountUndecided()); }

void CAmanojakuSystem::CloseWait()
{
    m_Wait.ClearNextClip();
    m_Wait.SetLoop(1);
    // Picture boards use closing clip 6 and text boards clip 1, matching the opening clips 5 and 0
    // in ShowWait.
    m_Wait.SetClip(m_bPicture ? 6 : 1);
    m_Wait.SetFrame(0.0f);
    m_Wait.SetAutoHide(1);
}

void CAmanojakuSystem::ShowCards()
{
    for (int32_t i = 0; i < 4; i++) {
        // The cards of positions 1 to 3 start in the frame for no answer, so their colours give
        // nothing away. For position 0 the colour search ends at its own entry, so its colour does
        // not betray a duplicate either.
        PoseThenPlay(&m_AnswerCard[i], 6, i == 0 ? ColourFrame(GetDispColorType(0)) : kColourFrames[4], 0);
    }
}

void CAmanojakuSystem::OpenAnnounce()
{
    QuizFx_PlaySe("se/quiz_hyoji.adx", 459);
    if (!m_bTutorial) {
        QuizFx_PlayVoice("system_mirk/400000143.adx", 471);
    }
    m_CardOpen.SetAutoHide(0);
    subparts::PlayIn(&m_CardOpen);
}

void CAmanojakuSystem::TurnCards()
{
    QuizFx_PlaySe("se/04_WindowTurn.adx", 3);
    // Starts at 1 because position 0 already shows its colour. The colours are worked out now from
    // the picks, so all of them should be in before the turn.
    for (int32_t i = 1; i < 4; i++) {
        PoseThenPlay(&m_AnswerCard[i], 6, ColourFrame(GetDispColorType(i)), 5);
    }
    // From here on DrawCards prints the answers of the other three positions.
    m_bCardsTurned = 1;
}

void CAmanojakuSystem::ShowNoDup()
{
    int32_t shown = 0;
    for (int32_t i = 0; i < 4; i++) {
        const int32_t m = rulepick::PosToMember(i);
        if (m < 0 || m > 3 || m_iSelectID[m] == NO_ANSWER) {
            continue;
        }
        // Looks at the picks alone, not at the results: a wrong place that nobody shares gets the
        // mark too, and Judge need not have run.
        if (GetSameAnswerNum(m) == 1) {
            m_NoDup[i].SetAutoHide(0);
            subparts::PlayIn(&m_NoDup[i]);
            shown = 1;
        } else {
            // Members who share a pick get a character reaction instead, sent to the display slot
            // of their position, 70 to 73.
            const int32_t words[5] = {kSharedReaction, 0, 0, 0, 0};
            ScrDspMgr_Request(kCharaSlot + i, 3, words);
        }
    }
    // One sound for the whole row, however many marks appeared.
    if (shown) {
        SoundMgr_PlaySeRestart("se/338_no_dup.adx", QUIZ_ROW_SE, 27, 1);
    }
}

void CAmanojakuSystem::CloseAnnounce() { subparts::PlayOut(&m_CardOpen); }

void CAmanojakuSystem::SettleNoDup()
{
    // Goes over all four marks, without asking which of them ShowNoDup opened.
    for (CSprite& mark : m_NoDup) {
        subparts::PlayOnce(&mark, 3, -1);
    }
}

void CAmanojakuSystem::CloseNoDup()
{
    for (CSprite& mark : m_NoDup) {
        subparts::PlayOut(&mark);
    }
}

void CAmanojakuSystem::CloseCards()
{
    for (CSprite& card : m_AnswerCard) {
        subparts::PlayOut(&card);
    }
}

void CAmanojakuSystem::ShowResultMarks()
{
    // Lets DrawCards mark the wrong answer pictures from the next draw on.
    m_bResultShown = 1;
    for (int32_t i = 0; i < 4; i++) {
        const int32_t m = rulepick::PosToMember(i);
        if (m < 0 || m > 3) {
            continue;
        }
        const int32_t r = m_iResult[m];
        // 1 is a wrong place and 2 no answer; 3 to 6 are correct picks, shared or not, and all get
        // the same mark.
        const bool wrong = r == 1 || r == 2;
        // Only the own result is heard; the other three positions change their cards silently.
        if (m == Game_GetMyMemberNo()) {
            QuizSe_Play(wrong ? QUIZSE_WRONG : QUIZSE_CORRECT, QUIZSE_MAX, 1);
            SoundMgr_PlaySeMax(wrong ? "se/11_Zannen.adx" : "se/09_Yorokobi.adx", QUIZ_ROW_SE, wrong ? 12 : 10, 1);
        }
        // Clip 4 marks a wrong card and clip 3 a correct one, with clip 2 queued behind either.
        subparts::Play(&m_AnswerCard[i], wrong ? 4 : 3, 2, 0);
        if (wrong) {
            CharaTouch_SetSeatTimer(i, 1, 300.0f);
        }
    }
}
