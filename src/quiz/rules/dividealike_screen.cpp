// dividealike_screen.cpp -- the divide-the-points screen: the points at stake, the rule and chance
// plates, the choice, pass, keep and double buttons, the waiting sign, the answer cards with every
// member's answer, the double-up marks, the miss display and the share balls
#include <cstring>
#include <string>

#include "app/debuglog.h"
#include "app/misc/draw.h"
#include "devices/touchpanel.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "graphicscore/jbmatrix.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/rules/dividealike.h"
#include "quiz/rules/internal/pickweight.h"
#include "quiz/submgr/anaume.h"
#include "quiz/submgr/internal/subparts.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/soundmgr.h"

namespace {

// Shows the divide-the-points screen by driving a fixed set of sprites through numbered clips and
// printing the texts over them. LoadLayout prepares every sprite hidden; the Show and Hide methods
// then start clips, StepSprites advances them and Draw puts sprites, the blank-filling board and
// texts on screen. ShowBase has to come before LayoutButtons, because it sets the anchor the
// buttons are placed from. After the result, SplitBalls, MoveBalls and UpdateDoubleUpEmblems work
// on one ball per correct member. They take the count and order from m_iResult, which must not
// change until HideBalls.
constexpr char kChart[] = "quiz_divide/PXC/Wzv2_Quiz_Yamawake";
constexpr char kTexture[] = "quiz_divide/TEX/Wzv2_Quiz_Yamawake";
constexpr int32_t kRestQuery = 38, kRestingQuery = 39, kChanceQuery = 40, kFirstQuery = 41;
constexpr int32_t kBigChance = 3;
// Length of a ball's flight, in the unit of the elapsed value given to MoveBalls.
constexpr float kBallFrames = 35.0f;
constexpr float kBallSoundAfter = 4.0f;
constexpr int32_t kButtonTextElement = 141, kButtonMarkElement = 72, kCardTextElement = 2;
constexpr int32_t kKeep = 0, kDouble = 1;

// Number displays: ones and tens clips.
constexpr int32_t kBasePoints[2] = {4, 5};
// Index 0 is the ones clip and index 1 the tens clip; a digit is shown by posing its clip at the
// frame of the same number.
constexpr int32_t kPointPoints[2] = {12, 13};
constexpr int32_t kPointShare[2] = {10, 11};
constexpr int32_t kBallShare[2] = {5, 6};

// Button offsets from the null anchor's element 1 by the number of choices (3, 4, 5).
struct ButtonLayout {
    int32_t choices;
    float offset[5][2];
};
// Five choices sit in two columns 290 apart with the last one centred at 145; three and four form
// a single column.
const ButtonLayout kButtonLayouts[] = {
    {3, {{0, 0}, {0, 79}, {0, 158}}},
    {4, {{0, 0}, {0, 64}, {0, 128}, {0, 192}}},
    {5, {{0, 0}, {290, 0}, {0, 79}, {290, 79}, {145, 158}}},
};

// The split voices by the number of correct members 1-4.
struct SplitVoice {
    const char* path;
    int32_t column;
};
const SplitVoice kSplitVoices[4] = {{"system_mirk/600000109.adx", 845},
                                    {"system_mirk/600000108.adx", 844},
                                    {"system_mirk/600000107.adx", 843},
                                    {"system_mirk/600000106.adx", 842}};

// Every sprite starts hidden and is brought up later by its Show method.
void Prepare(CSprite* s, const char* name, int32_t clip, int32_t priority)
{
    const std::string anim = std::string("quiz_divide/PXA/") + name;
    subparts::SetupHidden(s, kChart, anim.c_str(), kTexture, priority, clip);
}

// Visible, nothing queued, not hiding, not looping: clip c from frame 0, then n.
void ShowAt(CSprite* s, int32_t clip, int32_t next)
{
    s->SetVisible(1);
    s->ClearNextClip();
    s->SetAutoHide(0);
    s->SetLoop(0);
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetNextClip(next);
}

void Close(CSprite* s) { subparts::PlayOut(s); }

void CloseIfVisible(CSprite* s)
{
    if (s->IsVisible()) {
        Close(s);
    }
}

// Evaluated once at a clip and frame, what that clip shows kept.
void Pose(CSprite* s, int32_t clip, int32_t frame) { WzMisc::DrawSpriteCell(s, clip, frame); }

// Clip c looping from frame 0 after it was posed there.
void LoopPosed(CSprite* s, int32_t clip)
{
    Pose(s, clip, 0);
    s->ClearNextClip();
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetLoop(1);
}

const SpriteElementValues* Element(const CSprite& s, int32_t e) { return s.GetElementValues(e); }

// The alpha is the top byte of the colour, so 0x80 gives 128 / 255, about 0.5.
float Alpha(const SpriteElementValues* v) { return float(v->colour >> 24) / 255.0f; }

} // namespace

// Place n counts from the ones. Value 47 gives 7 for n = 0 and 4 for n = 1, while 7 gives -1 for n
// = 1, meaning no such digit. Zero still has a ones digit; a negative value has none.
int32_t CDivideAlikeSystem::GetDigit(int32_t value, int32_t n)
{
    int32_t place = 1;
    for (int32_t i = 0; i < n; i++) {
        place *= 10;
    }
    return value >= place || (n == 0 && value >= 0) ? (value / place) % 10 : -1;
}

// Clamps to 0-99, since there are two digits at most: 120 shows as 99. For 47 the ones clip is
// posed at frame 7 and the tens clip at frame 4. For 7 the tens clip isn't posed unless showZero
// is set.
void CDivideAlikeSystem::SetNumberCells(CSprite* sprite, int32_t value, const int32_t* placeClips, int32_t places,
                                        int32_t showZero)
{
    value = value < 0 ? 0 : (value > 99 ? 99 : value);
    // Puts a 0 in the ones place first, which is what a value of 0 shows, as the loop skips it
    // without showZero.
    Pose(sprite, placeClips[0], 0);
    int32_t place = 1;
    for (int32_t i = 0; i < places; i++, place *= 10) {
        if (value / place >= 1) {
            Pose(sprite, placeClips[i], GetDigit(value, i));
        } else if (showZero) {
            Pose(sprite, placeClips[i], 0);
        }
    }
}

// The null anchor comes first because later sprites attach to it or derive their priority from it:
// with 5000 there, the cards get 4994 and the marks on them 4990. The position sprite likewise has
// to be prepared before the cards are attached to it.
void CDivideAlikeSystem::LoadLayout()
{
    Prepare(&m_sprBase, "Quiz_Yamawake_Base", 2, 2996);
    Prepare(&m_sprNull, "Quiz_Yamawake_Null", 0, 5000);
    // Frame 5 is a starting pose; ShowBase sets the frame again from the real choice count.
    m_sprNull.SetFrame(5.0f);
    m_sprNull.Evaluate(0);
    Prepare(&m_sprPass, "Quiz_Yamawake_Button_Pass", 0, 2994);
    m_sprPass.AttachTo(&m_sprNull, 2);
    for (int32_t i = 0; i < CHOICES; i++) {
        Prepare(&m_sprButton[i], "Quiz_Yamawake_Button", 2, 2994 - i);
    }
    Prepare(&m_sprWait, "Quiz_Yamawake_Wait", 2, 2900);
    Prepare(&m_sprPos, "Quiz_Yamawake_Pos", 0, m_sprNull.GetPriority());
    Prepare(&m_sprPoint, "Quiz_Yamawake_YamawakePoint_new", 0, 2992);
    Prepare(&m_sprPointNull, "Quiz_Yamawake_YamawakePoint_Null_new", 0, 2992);
    Prepare(&m_sprMarkPos, "Quiz_Yamawake__Pos_Yamawake", 0, 2992);
    Prepare(&m_sprGuide, "Quiz_Yamawake_1st", 0, 2920);
    Prepare(&m_sprNanidoUp, "Quiz_Yamawake_NanidoUp", 0, 2940);
    Prepare(&m_sprRule, "Wzv2_Yamawake_Rule", 0, 2986);
    Prepare(&m_sprTextBegin, "Wzv2_Yamawake_Text_Begin", 0, 2990);
    Prepare(&m_sprTextTokuten, "Wzv2_Yamawake_Text_Tokuten", 3, 2992);
    for (int32_t i = 0; i < 4; i++) {
        Prepare(&m_sprCard[i], "Quiz_Yamawake_AnswerCard", 2, m_sprNull.GetPriority() - 6);
        m_sprCard[i].AttachTo(&m_sprPos, i);
        Prepare(&m_sprMaru[i], "Quiz_Yamawake_Maru", 0, m_sprCard[i].GetPriority() - 4);
        m_sprMaru[i].AttachTo(&m_sprPos, i);
        Prepare(&m_sprBatu[i], "Quiz_Yamawake_Batu", 0, m_sprCard[i].GetPriority() - 4);
        m_sprBatu[i].AttachTo(&m_sprPos, i);
        Prepare(&m_sprBall[i], "Quiz_Yamawake_YamawakePoint_Ball_new", 2, 2990);
        Prepare(&m_sprChance[i], "Wzv2_Yamawake_chance", 2, 2988);
        Prepare(&m_sprSuccess[i], "Wzv2_Yamawake_success", 2, 2986);
        Prepare(&m_sprFailure[i], "Wzv2_Yamawake_failure", 2, 2986);
        for (CSprite* mark : {&m_sprChance[i], &m_sprSuccess[i], &m_sprFailure[i]}) {
            mark->AttachTo(&m_sprMarkPos, i);
        }
    }
    Prepare(&m_sprScoreboard, "Quiz_Yamawake_Scoreboard", 2, m_sprNull.GetPriority() - 10);
    Prepare(&m_sprMiss, "Quiz_Yamawake_Yamawake_Mistake", 3, m_sprNull.GetPriority() - 10);
    Prepare(&m_sprDoubleUp[kKeep], "Quiz_Yamawake_Button_Keep", 0, 2992);
    Prepare(&m_sprDoubleUp[kDouble], "Quiz_Yamawake_Button_Double", 0, 2994);
    m_bActive = 1;
}

// A sprite has to be listed here to animate and in DrawSprites to appear. The null, position, mark
// position and point null sprites are in neither, since they only supply places for others.
void CDivideAlikeSystem::StepSprites()
{
    for (CSprite* s :
         {&m_sprBase, &m_sprPass, &m_sprWait, &m_sprScoreboard, &m_sprPoint, &m_sprMiss, &m_sprDoubleUp[kKeep],
          &m_sprDoubleUp[kDouble], &m_sprNanidoUp, &m_sprGuide, &m_sprRule, &m_sprTextBegin, &m_sprTextTokuten}) {
        subparts::Advance(s);
    }
    for (CSprite& b : m_sprButton) {
        subparts::Advance(&b);
    }
    for (int32_t i = 0; i < 4; i++) {
        subparts::Advance(&m_sprCard[i]);
        subparts::Advance(&m_sprMaru[i]);
        subparts::Advance(&m_sprBatu[i]);
    }
    for (int32_t i = 0; i < 4; i++) {
        subparts::Advance(&m_sprBall[i]);
        subparts::Advance(&m_sprChance[i]);
        subparts::Advance(&m_sprSuccess[i]);
        subparts::Advance(&m_sprFailure[i]);
    }
}

void CDivideAlikeSystem::DrawSprites()
{
    for (CSprite* s :
         {&m_sprBase, &m_sprPass, &m_sprWait, &m_sprScoreboard, &m_sprMiss, &m_sprPoint, &m_sprDoubleUp[kKeep],
          &m_sprDoubleUp[kDouble], &m_sprNanidoUp, &m_sprGuide, &m_sprRule, &m_sprTextBegin, &m_sprTextTokuten}) {
        s->Draw(nullptr);
    }
    // With the fill-in-the-blank board in use, m_pAnaume draws the answer area, so the choice
    // buttons are left out.
    if (!m_bAnaume) {
        for (CSprite& b : m_sprButton) {
            b.Draw(nullptr);
        }
    }
    for (int32_t i = 0; i < 4; i++) {
        for (CSprite* s : {&m_sprCard[i], &m_sprMaru[i], &m_sprBatu[i], &m_sprBall[i], &m_sprChance[i],
                           &m_sprSuccess[i], &m_sprFailure[i]}) {
            s->Draw(nullptr);
        }
    }
}

// The board is drawn on the caller's layer, between the sprites and the texts, so the layer is
// restored before it and selected again after it. The caller gets its own layer back at the end.
void CDivideAlikeSystem::Draw()
{
    if (!m_bActive) {
        return;
    }
    const int32_t layer = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    DrawSprites();
    DrawLayer_Select(layer);
    if (m_pAnaume != nullptr) {
        m_pAnaume->Draw();
    }
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    DrawTexts();
    DrawLayer_Select(layer);
}

void CDivideAlikeSystem::DrawTexts()
{
    if (!m_bAnaume && m_iChoiceNum != 2) {
        FontPrint_Reset();
        // Five choices stand side by side in two columns, so each gets fewer characters per line.
        FontPrint_SetMaxColumns(m_iChoiceNum < 5 ? 28 : 16);
        FontPrint_SetOverflow(0);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        for (int32_t i = 0; i < m_iChoiceNum; i++) {
            CSprite& b = m_sprButton[i];
            const SpriteElementValues* e = Element(b, kButtonTextElement);
            if (!b.IsVisible() || e == nullptr) {
                continue;
            }
            jbMatrix m;
            b.GetMatrix(&m);
            const int32_t clip = b.GetClip();
            float level = 1.0f, blue = 1.0f;
            // The colour follows the clip that ShowChoiceDecided or ShowPassDecided started: 5 is
            // dimmed to half, 3 and 4 (the chosen button) lose blue and turn yellow. Other clips
            // stay white.
            if (Element(b, kButtonMarkElement) != nullptr) {
                level = clip == 5 ? 0.5f : 1.0f;
                blue = clip == 3 || clip == 4 ? 0.0f : level;
            }
            FontPrint_SetPriority(b.GetPriority() - 2);
            FontPrint_SetColorF(level, level, blue, Alpha(e));
            // Elements 12 and 13 of the matrix are its translation, so the text moves with the
            // button.
            FontPrint_Printf(int32_t(m.m[12] + e->x), int32_t(m.m[13] + e->y), "%s", m_Choice[i].m_szText);
        }
    }
    if (!m_bCardsShown) {
        return;
    }
    for (int32_t i = 0; i < 4; i++) {
        CSprite& card = m_sprCard[i];
        const SpriteElementValues* at = Element(m_sprPos, i);
        const SpriteElementValues* e = Element(card, kCardTextElement);
        const int32_t m = rulepick::PosToMember(i);
        // A position without a member is passed on as -1, so it is treated like an undecided
        // member.
        if (!card.IsVisible() || at == nullptr || e == nullptr || !IsSelection(m >= 0 && m < 4 ? m_iSelectID[m] : -1)) {
            continue;
        }
        // Resetting for each card keeps the smaller scale and pitch of a two-line answer from
        // carrying over to the next one.
        FontPrint_Reset();
        FontPrint_SetMaxColumns(16);
        FontPrint_SetOverflow(0);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetFont(1);
        FontPrint_SetPriority(card.GetPriority() - 2);
        // The text doesn't fade with the card: it stays at alpha 0 until the element is fully
        // opaque, so even 0xFE hides it.
        const float a = (e->colour >> 24) == 0xFF ? 1.0f : 0.0f;
        const int32_t v = m_iSelectID[m];
        float x = at->x + e->x * e->scaleX, y = at->y + e->y * e->scaleY;
        const char* text = "";
        // Declared outside the branches because text may point into it until the print at the end
        // of the loop.
        char answer[1024] = {};
        if (v == PASS) {
            FontPrint_SetColorF(1.0f, 0.1f, 1.0f, a);
            text = "PASS";
        } else if (v == REST) {
            FontPrint_SetColorF(1.0f, 0.0f, 0.0f, a);
            text = "1回休み";
        } else {
            // White before the result is shown; afterwards a wrong answer turns grey at 0.6 and a
            // correct one yellow.
            const float level = !m_bResultShown ? 1.0f : (m_iResult[m] == 1 ? 0.6f : 1.0f);
            const float blue = !m_bResultShown ? 1.0f : (m_iResult[m] == 1 ? 0.6f : 0.0f);
            FontPrint_SetColorF(level, level, blue, a);
            if (m_bAnaume && m_pAnaume != nullptr) {
                m_pAnaume->GetAnswerText(v, answer);
                text = answer;
                // An answer with a line break is shrunk to 0.7 and allowed more columns, with a
                // tighter pitch to fit both lines on the card.
                if (strchr(answer, '\n') != nullptr) {
                    FontPrint_SetScale(0.7f, 0.7f);
                    FontPrint_SetMaxColumns(22);
                    FontPrint_SetPitchY(-5);
                    y -= 1.0f;
                }
            } else if (v < m_iChoiceNum) {
                text = m_Choice[v].m_szText;
            }
        }
        FontPrint_Printf(int32_t(x), int32_t(y), "%s", text);
    }
}

void CDivideAlikeSystem::ShowScoreboard() { ShowAt(&m_sprScoreboard, 0, 2); }
void CDivideAlikeSystem::HideScoreboard() { Close(&m_sprScoreboard); }

// The digits are posed before ShowAt, which then sets the clip and frame the animation starts
// from.
void CDivideAlikeSystem::ShowPoints()
{
    m_sprPoint.SetVisible(1);
    m_sprPoint.ClearNextClip();
    m_sprPoint.SetAutoHide(0);
    m_sprPoint.SetLoop(0);
    SetNumberCells(&m_sprPoint, m_iPoint, kPointPoints, 2, 0);
    ShowAt(&m_sprPoint, 0, 2);
}

void CDivideAlikeSystem::ShowRule()
{
    // Calling again while the plate is up neither restarts it nor repeats the sound.
    if (!m_sprRule.IsVisible()) {
        QuizFx_PlaySe("se/Emblem_In.adx", 236);
        ShowAt(&m_sprRule, 0, 2);
    }
}

void CDivideAlikeSystem::HideRule() { CloseIfVisible(&m_sprRule); }

// Returns 1 only when this call brings the plate up, so a caller gets 0 both for an ordinary
// question and while the plate is already visible.
int32_t CDivideAlikeSystem::ShowChanceEmblem()
{
    const int32_t resting = QuizMgr_SubQuery(kRestingQuery, 0, 0);
    if (m_sprTextBegin.IsVisible() || (resting != 2 && resting != kBigChance)) {
        return 0;
    }
    // Clip 3 picks the wording: frame 1 for the big chance, frame 0 for the plain one.
    Pose(&m_sprTextBegin, 3, resting == kBigChance ? 1 : 0);
    if (resting == kBigChance) {
        QuizFx_PlaySe("se/484_big_chance.adx", 132);
    } else {
        QuizFx_PlaySe("se/Emblem_In.adx", 236);
    }
    ShowAt(&m_sprTextBegin, 0, 2);
    return 1;
}

void CDivideAlikeSystem::HideChanceEmblem() { CloseIfVisible(&m_sprTextBegin); }
// ShowAt leaves the sprite visible, so this changes its look and HidePoints takes it away.
void CDivideAlikeSystem::ClosePoints() { ShowAt(&m_sprPoint, 3, 2); }

// Makes both buttons visible first, then hides keep again if the own member has no chance left.
// The later double-up methods test visibility, so a hidden keep button stays out of them.
void CDivideAlikeSystem::ResetDoubleUpButtons()
{
    for (CSprite& b : m_sprDoubleUp) {
        b.SetVisible(1);
        Pose(&b, 5, 0);
        subparts::Play(&b, 0, -1, 0);
    }
    const int32_t own = Game_GetMyMemberNo();
    if (QuizMgr_SubQuery(kChanceQuery, own, 0) <= 0) {
        m_sprDoubleUp[kKeep].SetVisible(0);
        Pose(&m_sprDoubleUp[kDouble], 8, 0);
    }
}

void CDivideAlikeSystem::ShowBase()
{
    if (m_pAnaume != nullptr) {
        m_pAnaume->Open();
    }
    Pose(&m_sprBase, 3, QuizMgr_SubQuery(kRestingQuery, 0, 0) == kBigChance ? 1 : 0);
    SetNumberCells(&m_sprBase, m_iPoint, kBasePoints, 2, 0);
    ShowAt(&m_sprBase, 0, 2);
    m_sprNull.SetVisible(1);
    m_sprNull.SetClip(0);
    // The anchor's frame number is the choice count, so four choices use frame 4. It has to be
    // evaluated here for LayoutButtons to read the matching place.
    m_sprNull.SetFrame(float(m_iChoiceNum));
    m_sprNull.Evaluate(0);
    ResetDoubleUpButtons();
}

// Places each button at the anchor's element 1 plus its offset: with five choices, button 3 goes
// 290 right and 79 down. For a count not in the table the buttons are still shown, but their
// matrices stay as they were.
void CDivideAlikeSystem::LayoutButtons()
{
    const ButtonLayout* layout = nullptr;
    for (const ButtonLayout& l : kButtonLayouts) {
        layout = l.choices == m_iChoiceNum ? &l : layout;
    }
    const SpriteElementValues* place = Element(m_sprNull, 1);
    for (int32_t i = 0; i < m_iChoiceNum && i < CHOICES; i++) {
        CSprite& b = m_sprButton[i];
        b.SetVisible(1);
        b.SetAutoHide(0);
        Pose(&b, 6, m_iChoiceNum);
        b.SetClip(0);
        b.SetFrame(0.0f);
        b.SetNextClip(2);
        if (place != nullptr && layout != nullptr) {
            jbMatrix m;
            jbMakeTranslationMatrix(&m, place->x + layout->offset[i][0], place->y + layout->offset[i][1], 0.0f);
            b.SetMatrix(&m);
        }
    }
    m_sprPass.SetVisible(1);
    m_sprPass.SetAutoHide(0);
    if (GameMgr2_GetQuizOption() != 0) {
        subparts::Play(&m_sprPass, 5, -1, 0); // the pass refused
    } else {
        ShowAt(&m_sprPass, 0, 2);
    }
}

// Clips 3 and 5 also steer the text colours in DrawTexts, so changing them here means changing
// them there.
void CDivideAlikeSystem::ShowChoiceDecided(int32_t choice)
{
    if (choice < 0 || choice >= m_iChoiceNum) {
        return;
    }
    QuizFx_PlaySe("se/20_Kettei.adx", 22);
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        if (i == choice) {
            ShowAt(&m_sprButton[i], 3, 4);
        } else {
            LoopPosed(&m_sprButton[i], 5);
        }
    }
    LoopPosed(&m_sprPass, 5);
}

void CDivideAlikeSystem::ShowPassDecided()
{
    QuizFx_PlaySe("se/20_Kettei.adx", 22);
    ShowAt(&m_sprPass, 3, 4);
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        LoopPosed(&m_sprButton[i], 5);
    }
}

void CDivideAlikeSystem::ShowDoubleUpDecided(int32_t doubled)
{
    QuizFx_PlaySe("se/20_Kettei.adx", 22);
    const int32_t chosen = doubled ? kDouble : kKeep;
    if (m_sprDoubleUp[chosen].IsVisible()) {
        ShowAt(&m_sprDoubleUp[chosen], 3, 4);
    }
    // Works because keep is 0 and double is 1, so 1 - chosen is always the other button.
    if (m_sprDoubleUp[1 - chosen].IsVisible()) {
        subparts::Play(&m_sprDoubleUp[1 - chosen], 7, -1, 0);
    }
}

void CDivideAlikeSystem::ShowDoubleUpChoice(int32_t tutorial)
{
    for (CSprite& b : m_sprDoubleUp) {
        if (b.IsVisible()) {
            ShowAt(&b, 6, 2);
        }
    }
    // The guide appears under the same condition as IsDoubleUpGuideNeeded, and in the tutorial
    // regardless of it.
    if (QuizMgr_SubQuery(kFirstQuery, 0, 0) == 0 || tutorial) {
        ShowAt(&m_sprGuide, 0, 2);
        QuizFx_PlaySe("se/Emblem_In.adx", 236);
    }
}

void CDivideAlikeSystem::HideDoubleUpChoice()
{
    for (CSprite* s : {&m_sprDoubleUp[kKeep], &m_sprDoubleUp[kDouble], &m_sprGuide}) {
        CloseIfVisible(s);
    }
}

// Frame 4 of clip 3 is used when the own member rests; otherwise the frame is the number of open
// double-ups, so two still open pose frame 2. Once every selection is made the sign isn't started.
void CDivideAlikeSystem::ShowWait()
{
    if (CountUndecidedSelections() == 0) {
        return;
    }
    const int32_t own = Game_GetMyMemberNo();
    Pose(&m_sprWait, 3, QuizMgr_SubQuery(kRestQuery, own, 0) != 0 ? 4 : CountUndecidedDoubleUps());
    ShowAt(&m_sprWait, 0, 2);
}

void CDivideAlikeSystem::UpdateWait()
{
    // Refreshing only in clip 2 lets the opening clip finish, and a resting member's sign keeps
    // the frame ShowWait gave it.
    if (QuizMgr_SubQuery(kRestQuery, Game_GetMyMemberNo(), 0) != 0 || m_sprWait.GetClip() != 2) {
        return;
    }
    // The frame is saved and set again around the pose, so the running clip carries on without a
    // jump when the number changes.
    const float frame = m_sprWait.GetFrame();
    Pose(&m_sprWait, 3, CountUndecidedDoubleUps());
    m_sprWait.SetClip(2);
    m_sprWait.SetFrame(frame);
}

void CDivideAlikeSystem::HideWait() { Close(&m_sprWait); }

// Goes from table position to member; -1 covers both an undecided double-up and a position without
// a valid member.
int32_t CDivideAlikeSystem::DoubleUpOf(int32_t position) const
{
    const int32_t m = rulepick::PosToMember(position);
    if (!rulepick::CheckMember("[CDivideAlikeSystem]", "GetSelectDoubleUp", m)) {
        return -1;
    }
    return m_iSelectDoubleUp[m];
}

void CDivideAlikeSystem::ShowDoubleUpEmblems()
{
    for (int32_t i = 0; i < 4; i++) {
        // Skipping marks that are already up lets this be called again as further members decide
        // to double.
        if (!m_sprChance[i].IsVisible() && DoubleUpOf(i) == 1) {
            ShowAt(&m_sprChance[i], 0, 2);
        }
    }
}

void CDivideAlikeSystem::CloseButtons()
{
    if (m_pAnaume != nullptr) {
        m_pAnaume->Close();
    }
    Close(&m_sprBase);
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        Close(&m_sprButton[i]);
    }
    Close(&m_sprPass);
    HideDoubleUpChoice();
}

// A resting member gets no card, while a position without a member does, though DrawTexts prints
// nothing on it. The flag set at the end is what lets the card texts be drawn.
void CDivideAlikeSystem::ShowAnswerCards()
{
    for (int32_t i = 0; i < 4; i++) {
        const int32_t m = rulepick::PosToMember(i);
        if (m >= 0 && m < 4 && m_iSelectID[m] == REST) {
            continue;
        }
        m_sprCard[i].SetVisible(1);
        m_sprCard[i].Evaluate(0);
        ShowAt(&m_sprCard[i], 0, 2);
    }
    m_bCardsShown = 1;
}

void CDivideAlikeSystem::ShowDoubleUpSuccess(int32_t position)
{
    if (position < 0 || position > 3) {
        return;
    }
    CloseIfVisible(&m_sprChance[position]);
    if (!m_sprSuccess[position].IsVisible()) {
        ShowAt(&m_sprSuccess[position], 0, 2);
    }
}

void CDivideAlikeSystem::ShowDoubleUpFailure(int32_t position)
{
    if (position < 0 || position > 3) {
        return;
    }
    CloseIfVisible(&m_sprChance[position]);
    if (!m_sprFailure[position].IsVisible()) {
        ShowAt(&m_sprFailure[position], 0, 2);
    }
}

// The marks go by what is visible, not by the stored double-up, so ShowDoubleUpEmblems has to run
// before this for a success or failure mark to appear. A pass or rest leaves its chance mark
// untouched.
void CDivideAlikeSystem::ShowResults()
{
    for (int32_t p = 0; p < 4; p++) {
        const int32_t m = rulepick::PosToMember(p);
        if (!(m >= 0 && m < 4)) {
            continue;
        }
        // Read before the mark is closed, because the branches below depend on it.
        const bool marked = m_sprChance[p].IsVisible() != 0;
        if (m_iResult[m] == 1) {
            CharaTouch_SetSeatTimer(p, 1, 300.0f);
            if (marked) {
                Close(&m_sprChance[p]);
                ShowAt(&m_sprFailure[p], 0, 2);
            }
        } else if (m_iResult[m] == 3 && marked) {
            Close(&m_sprChance[p]);
            ShowAt(&m_sprSuccess[p], 0, 2);
        }
    }
    // Set ahead of the early return, so the card texts change colour even if the own number is no
    // member.
    m_bResultShown = 1;
    const int32_t own = Game_GetMyMemberNo();
    if (!(own >= 0 && own < 4)) {
        return;
    }
    switch (m_iResult[own]) {
    case 1:
        QuizSe_Play(QUIZSE_WRONG, QUIZSE_MAX, 1);
        SoundMgr_PlaySeMax("se/11_Zannen.adx", QUIZ_ROW_SE, 12, 1);
        break;
    case 3:
        QuizSe_Play(QUIZSE_CORRECT, QUIZSE_MAX, 1);
        SoundMgr_PlaySeMax("se/09_Yorokobi.adx", QUIZ_ROW_SE, 10, 1);
        break;
    case 2:
    case 4:
        // Without an own answer the sound follows the others: correct if at least one member was,
        // otherwise wrong if at least one was, otherwise none.
        if (CountResult(3) > 0) {
            QuizSe_PlaySeat(QUIZSE_CORRECT, 0, QUIZSE_MAX, 1);
        } else if (CountResult(1) > 0) {
            QuizSe_PlaySeat(QUIZSE_WRONG, 0, QUIZSE_MAX, 1);
        }
        break;
    default: break;
    }
}

// Kind 0 closes the chance marks, 1 the failure marks and any other value the success marks.
void CDivideAlikeSystem::CloseMemberMarks(int32_t kind)
{
    CSprite* marks = kind == 0 ? m_sprChance : (kind == 1 ? m_sprFailure : m_sprSuccess);
    for (int32_t i = 0; i < 4; i++) {
        CloseIfVisible(&marks[i]);
    }
}

void CDivideAlikeSystem::ShowMiss()
{
    QuizFx_PlaySe("se/338_no_dup.adx", 27);
    Pose(&m_sprMiss, 4, 1);
    // This sprite rests in clip 3, not in 2 as most here do, because HideMiss uses clip 2 to take
    // it off.
    ShowAt(&m_sprMiss, 0, 3);
}

// Differs from ShowMiss in the sound and in the frame posed in clip 4.
void CDivideAlikeSystem::ShowMissSilent()
{
    Pose(&m_sprMiss, 4, 0);
    ShowAt(&m_sprMiss, 0, 3);
}

void CDivideAlikeSystem::HideMiss()
{
    m_sprMiss.ClearNextClip();
    m_sprMiss.SetClip(2);
    m_sprMiss.SetFrame(0.0f);
    m_sprMiss.SetLoop(0);
    m_sprMiss.SetAutoHide(1);
}

// The share is a whole-number division with the remainder dropped: 20 points among three members
// show 6. With no correct member the digits aren't touched, which also avoids dividing by zero.
void CDivideAlikeSystem::ShowShare()
{
    m_sprPoint.SetVisible(1);
    m_sprPoint.ClearNextClip();
    m_sprPoint.SetAutoHide(0);
    m_sprPoint.SetLoop(0);
    const int32_t n = CountResult(3);
    if (n > 0) {
        SetNumberCells(&m_sprPoint, m_iPoint / n, kPointShare, 2, 0);
    }
    ShowAt(&m_sprPoint, 4, 2);
    if (m_bAnaume && m_pAnaume != nullptr) {
        m_pAnaume->HideTexts();
    }
}

void CDivideAlikeSystem::ShowSplit(int32_t quiet)
{
    const int32_t n = CountResult(3);
    if (n >= 1 && n <= 4) {
        // Clips 5 to 8 belong to one to four correct members.
        ShowAt(&m_sprPoint, 4 + n, 2);
    } else {
        m_sprPoint.SetNextClip(2);
    }
    if (n == 1) {
        QuizFx_PlaySe("se/492_ball_shine.adx", 138);
    } else {
        QuizFx_PlaySe("se/490_ball_split.adx", 136);
    }
    // Quiet drops the voice but keeps the sound effect. The count is tested again because it
    // indexes the voice table.
    if (!quiet && n >= 1 && n <= 4) {
        QuizFx_PlayVoice(kSplitVoices[n - 1].path, kSplitVoices[n - 1].column);
    }
}

void CDivideAlikeSystem::ShowTokutenText()
{
    const int32_t n = CountResult(3);
    if (m_sprTextTokuten.IsVisible() || n == 0) {
        return;
    }
    Pose(&m_sprTextTokuten, 3, n);
    ShowAt(&m_sprTextTokuten, 0, 2);
}

// Finds the k-th correct member in position order, counting from 0. With results 1, 3, 2, 3 by
// position, k = 0 gives 1, k = 1 gives 3 and k = 2 gives -1. Every ball is matched to its member
// this way.
int32_t CDivideAlikeSystem::CorrectPosition(int32_t k) const
{
    for (int32_t p = 0; p < 4; p++) {
        const int32_t m = rulepick::PosToMember(p);
        if (m >= 0 && m < 4 && m_iResult[m] == 3 && k-- == 0) {
            return p;
        }
    }
    return -1;
}

// Blends from the ball's start to the member's position, with a separate weight for each axis: 0
// is the start, 1 the target. If either place is missing, the ball stays where it was.
void CDivideAlikeSystem::PlaceBall(int32_t k, float px, float py)
{
    const int32_t p = CorrectPosition(k);
    const SpriteElementValues* start = Element(m_sprPointNull, k);
    const SpriteElementValues* target = p >= 0 ? Element(m_sprPos, p) : nullptr;
    if (start == nullptr || target == nullptr) {
        return;
    }
    jbMatrix m;
    jbMakeTranslationMatrix(&m, target->x * px + start->x * (1.0f - px), target->y * py + start->y * (1.0f - py), 0.0f);
    m_sprBall[k].SetMatrix(&m);
}

// Swaps the single point display for one ball per correct member, each carrying the same share.
void CDivideAlikeSystem::SplitBalls()
{
    const int32_t n = CountResult(3);
    if (n == 0) {
        return;
    }
    m_sprPointNull.SetVisible(1);
    m_sprPointNull.SetClip(0);
    // The frame number is the ball count and has to be evaluated before PlaceBall reads the
    // starting places below.
    m_sprPointNull.SetFrame(float(n));
    m_sprPointNull.Evaluate(0);
    Pose(&m_sprPoint, 9, 1);
    m_sprPoint.SetVisible(0);
    for (int32_t k = 0; k < n; k++) {
        CSprite& ball = m_sprBall[k];
        ball.SetVisible(1);
        SetNumberCells(&ball, m_iPoint / n, kBallShare, 2, 0);
        Pose(&ball, 0, 1);
        Pose(&ball, 4, n);
        subparts::Play(&ball, 2, -1, 0);
    }
    for (int32_t k = 0; k < n; k++) {
        PlaceBall(k, 0.0f, 0.0f);
    }
}

// Moves x evenly and y with the square of time, which bends the path. At elapsed 17.5 the weights
// are 0.5 and 0.25, so a ball going from (100, 100) to (300, 500) is at (200, 200). Past 35 both
// weights stay at 1 and the ball rests on its target.
void CDivideAlikeSystem::MoveBalls(float elapsed)
{
    const float t = elapsed / kBallFrames;
    const float px = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float t2 = (elapsed * elapsed) / (kBallFrames * kBallFrames);
    const float py = t2 > 1.0f ? 1.0f : t2;
    if (elapsed > kBallSoundAfter && !m_bBallSound) {
        QuizFx_PlaySe("se/491_ball_move.adx", 137);
        m_bBallSound = 1;
    }
    const int32_t n = CountResult(3);
    for (int32_t k = 0; k < n; k++) {
        if (m_sprBall[k].IsVisible()) {
            PlaceBall(k, px, py);
        }
    }
}

// Needs the balls from SplitBalls, since hidden ones are skipped. Returns 1 if at least one share
// was doubled; the success marks change either way. Each call restarts clip 3 on the doubled
// balls.
int32_t CDivideAlikeSystem::UpdateDoubleUpEmblems()
{
    const int32_t n = CountResult(3);
    int32_t doubled = 0;
    for (int32_t k = 0; k < n; k++) {
        if (!m_sprBall[k].IsVisible() || DoubleUpOf(CorrectPosition(k)) != 1) {
            continue;
        }
        // Divides first and doubles after, so the result is twice the share already shown: 20
        // points among three give 6 and then 12, not 13. Anything above 99 still shows as 99.
        SetNumberCells(&m_sprBall[k], (m_iPoint / n) * 2, kBallShare, 2, 0);
        ShowAt(&m_sprBall[k], 3, 2);
        doubled = 1;
    }
    CloseSuccessMarks();
    return doubled;
}

// Plays clip 3 but leaves the marks visible; CloseMemberMarks is what takes them off.
void CDivideAlikeSystem::CloseSuccessMarks()
{
    for (CSprite& mark : m_sprSuccess) {
        if (mark.IsVisible()) {
            ShowAt(&mark, 3, 2);
        }
    }
}

// Counts the balls from the results again, so it has to run before Reset clears them, or the count
// is 0 and no ball is closed.
void CDivideAlikeSystem::HideBalls()
{
    const int32_t n = CountResult(3);
    for (int32_t k = 0; k < n; k++) {
        Close(&m_sprBall[k]);
    }
}

void CDivideAlikeSystem::HideAnswerCards()
{
    for (CSprite& card : m_sprCard) {
        CloseIfVisible(&card);
    }
}

void CDivideAlikeSystem::HidePoints() { CloseIfVisible(&m_sprPoint); }
void CDivideAlikeSystem::HideTokutenText() { CloseIfVisible(&m_sprTextTokuten); }

void CDivideAlikeSystem::ShowPointsTutorial()
{
    ShowAt(&m_sprPoint, 3, 2);
    // ShowAt starts at frame 0, so the jump to frame 15 has to come after it.
    m_sprPoint.SetFrame(15.0f);
}

// Sets the clip by hand instead of through ShowAt, which would switch auto-hide off and queue a
// following clip. Here nothing is queued and auto-hide is on, so the plate goes away by itself
// after clip 0.
void CDivideAlikeSystem::ShowNanidoUp()
{
    if (!m_sprNanidoUp.IsVisible()) {
        m_sprNanidoUp.SetVisible(1);
        m_sprNanidoUp.ClearNextClip();
        m_sprNanidoUp.SetClip(0);
        m_sprNanidoUp.SetFrame(0.0f);
        m_sprNanidoUp.SetAutoHide(1);
    }
}
