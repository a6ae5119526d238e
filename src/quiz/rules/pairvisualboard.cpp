// pairvisualboard.cpp -- the doubles hidden-word board: the effect and the halves' opening orders
// from the seed, the partner's cover, the typed question and labels, the halves' reveals
#include "quiz/rules/pairvisualboard.h"

#include <cstdlib>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/random.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/internal/revealfx.h"
#include "render/layers/offscreen.h"
#include "render/sprites/draw2d.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"

namespace {

constexpr int32_t kRow = 128;
enum BoardSprite : int32_t { kBoard = 0, kPartnerCover = 1 };
constexpr char kChart[] = "quiz_pair_visual/PXC/Wzv3_Quiz_kanjiVisual";
constexpr char kPanelAnim[] = "quiz_pair_visual/PXA/Wzv3_Quiz_kanjiVisual_Panel";
constexpr char kTexture[] = "quiz_pair_visual/TEX/Wzv3_Quiz_kanjiVisual";
constexpr int32_t kPanelPriority = 5990;
// A panel whose current clip is this one has already been turned. SetRate tests for it so that it
// does not start the same flip again.
constexpr int32_t kFlipClip = 3;
constexpr int32_t kEffectW = 272, kEffectH = 208;
constexpr int32_t kTextureW = 2048, kTextureH = 128;
constexpr float kHalfTextSize = 128.0f;
constexpr int32_t kFont = 1;
// The board's elements: the question, the labels, the halves' texts.
constexpr int32_t kQuestionElement = 7, kLabelElement = 8, kHalfElement = 10;
constexpr int32_t kHalfX[2] = {236, 515};
constexpr int32_t kHalfY = 181, kHalfW = 270, kHalfH = 206;
constexpr uint32_t kGrey = 0xFF606060u, kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;
// Both tables are indexed with RevealFx::Level(), so that value has to stay within 0 to 2.
constexpr float kZoomStrength[3] = {3, 4, 5};
constexpr float kMosaicStrength[3] = {36, 48, 64};

// The caller owns the result. The destructor releases the texture's contents before it deletes the
// object.
CTextTexture* NewTexture()
{
    auto* t = new CTextTexture;
    TextTexture_Init(t, kTextureW, kTextureH);
    return t;
}

const SpriteElementValues* ElementOf(CSpriteGroup& group, int32_t element)
{
    const CSprite* board = group.GetSprite(kBoard);
    return board != nullptr ? board->GetElementValues(element) : nullptr;
}

} // namespace

CPairVisualBoard::CPairVisualBoard()
{
    m_Group.Create(kRow);
    for (int32_t j = 0; j < 2; j++) {
        for (int32_t k = 0; k < PANELS; k++) {
            CSprite* p = &m_Panel[j][k];
            RevealFx::Setup(p, kChart, kPanelAnim, kTexture, 0, 1.0f, kPanelPriority);
            p->SetVisible(0);
            // A hundred panels cover each half in ten columns of 27 pixels and ten rows of 20,
            // with half 1 lying 278 pixels to the right. Panel 37 of half 1 is column 7, row 3: x
            // = 250 + 278 + 189 = 717 and y = 194 + 60 = 254.
            RevealFx::Place(p, float(250 + 278 * j + (k % 10) * 27), float(194 + (k / 10) * 20));
        }
        m_pHalfTex[j] = NewTexture();
    }
}

CPairVisualBoard::~CPairVisualBoard()
{
    ReleaseEffects();
    for (CTextTexture*& t : m_pHalfTex) {
        TextTexture_Release(t);
        delete t;
        t = nullptr;
    }
    m_Group.Release();
}

// The pointers go back to null, so calling this again is harmless. That matters because both
// SetQuestion and the destructor call it, and the panel effect leaves no targets to release.
void CPairVisualBoard::ReleaseEffects()
{
    for (COffscreenTarget*& e : m_pEffect) {
        if (e != nullptr) {
            e->Release();
            delete e;
            e = nullptr;
        }
    }
}

void CPairVisualBoard::SetQuestion(int32_t seed, int32_t side, const char* question, const char* label0,
                                   const char* label1, const char* half0, const char* half1)
{
    const int32_t league = Game_GetGameLeague();
    int32_t w[4];
    int32_t total = 0;
    for (int32_t c = 0; c < 4; c++) {
        w[c] = GameParam_GetW_HrmkWordEfct(league, c);
        total += w[c];
    }
    // When the league's weights add up to nothing, a total of 1 avoids a modulo by zero. g is then
    // 0, and w[0] = 1 makes the choice fall on the panels.
    if (total <= 0) {
        total = 1;
        w[0] = 1;
    }
    // |seed| in 64 bits: the lowest int has no 32-bit absolute value.
    const int32_t g = int32_t(std::llabs(int64_t(seed)) % total);
    // The weights are taken in the order panels, mosaic, zoom, panels, which is not the order of
    // the enum. With weights 10, 20, 30 and 40, seed -135 gives g = 35: past 10 and past 30 but
    // below 60, so zoom.
    m_iEffect = g < w[0]                 ? EFFECT_PANELS
                : g < w[0] + w[1]        ? EFFECT_MOSAIC
                : g < w[0] + w[1] + w[2] ? EFFECT_ZOOM
                                         : EFFECT_PANELS;
    m_iSide = side != 0 ? 1 : 0;
    // The orders come from the question's seed alone, and the generator's state is put back
    // afterwards. The table for m_iSide is drawn first and SetRate swaps the panels in the same
    // way, so screen half 0 opens by the first table and half 1 by the second on both cabinets.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(seed)));
    WzMisc::RandomIndexTable(m_iOrder[m_iSide], PANELS);
    WzMisc::RandomIndexTable(m_iOrder[1 - m_iSide], PANELS);
    jbSetRandomSeed(saved);
    m_Question = question;
    m_Label[0] = label0;
    m_Label[1] = label1;
    m_HalfText[0] = half0;
    m_HalfText[1] = half1;
    for (int32_t j = 0; j < 2; j++) {
        TextTexture_SetText(m_pHalfTex[j], kFont, m_HalfText[j].GetText(), kHalfTextSize);
    }
    // Targets of an earlier question are freed before new ones are made. The panel effect draws
    // its text directly and needs none, so both pointers then stay null.
    ReleaseEffects();
    if (m_iEffect != EFFECT_PANELS) {
        for (COffscreenTarget*& e : m_pEffect) {
            e = new COffscreenTarget;
            e->Create(kEffectW, kEffectH);
        }
    }
    m_bReady = 1;
}

void CPairVisualBoard::Show()
{
    CSprite* board = m_Group.GetSprite(kBoard);
    CSprite* cover = m_Group.GetSprite(kPartnerCover);
    if (board != nullptr) {
        QuizFx_ShowHold(board, 0);
        WzMisc::DrawSpriteCellF(board, 3, float(m_iSide));
        board->Evaluate(0);
    }
    // The partner's text element is 11 on side 0 and 10 on side 1. Its position is read from the
    // board sprite, which was evaluated just above.
    if (cover != nullptr) {
        QuizFx_ShowHold(cover, 0);
        // Over the partner's half: where its text stands, two pixels to the left.
        if (const SpriteElementValues* v = ElementOf(m_Group, kHalfElement + 1 - m_iSide)) {
            RevealFx::Place(cover, v->x - 2.0f, v->y);
        }
    }
    if (m_iEffect == EFFECT_PANELS) {
        for (auto& half : m_Panel) {
            for (CSprite& p : half) {
                p.SetVisible(1);
            }
        }
    }
    QuizFx_PlaySe("se/quiz_hyoji.adx", 459);
}

// The rate is stored before the index is looked at and is shared by both halves, so the latest
// call decides what DrawHalves shows. The result counts the panels due to be open, including those
// turned earlier.
int32_t CPairVisualBoard::SetRate(int32_t index, float r)
{
    m_fRate = r;
    if (index != 0 && index != 1) {
        return 0;
    }
    CSprite* cover = m_Group.GetSprite(kPartnerCover);
    // The cover leaves when the partner's half reaches full rate. The clip test keeps later calls
    // at 1.0 from starting its exit over again.
    if (index == 1 && r >= 1.0f && cover != nullptr && cover->GetClip() != 1) {
        RevealFx::PlayOut(cover, 1);
    }
    // The rate is clamped to 0-1 and the product is cut down, not rounded: 0.375 gives 37 panels.
    // The clamp also keeps the loop below inside the 100 entries of the order table.
    const int32_t n = int32_t((r < 0.0f ? 0.0f : r > 1.0f ? 1.0f : r) * 100.0f);
    CSprite* half = m_Panel[(index + m_iSide) % 2];
    // The walk starts at the first entry on every call, so a jump in the rate misses nothing:
    // going from 0.25 to 0.5 turns the 25 panels in between and skips those already turned.
    for (int32_t p = 0; p < n; p++) {
        CSprite* panel = &half[m_iOrder[index][p]];
        if (panel->GetClip() == kFlipClip) {
            continue;
        }
        RevealFx::PlayOut(panel, kFlipClip);
        // At full rate all the remaining panels turn in one call, so the turning sound is left out
        // there. It is also left out for zoom and mosaic.
        if (r < 1.0f && m_iEffect == EFFECT_PANELS) {
            QuizFx_PlaySe("se/panel_turn.adx", 457);
        }
    }
    return n;
}

void CPairVisualBoard::Update()
{
    m_Group.Evaluate();
    m_Group.UpdateScaled(1.0f);
    for (auto& half : m_Panel) {
        for (CSprite& p : half) {
            p.Evaluate(0);
            p.UpdateScaled(1.0f);
        }
    }
}

void CPairVisualBoard::DrawHalves()
{
    const float s = RevealFx::Ease(m_fRate);
    const int32_t level = RevealFx::Level();
    for (int32_t i = 0; i < 2; i++) {
        CTextTexture* t = m_pHalfTex[i];
        if (m_iEffect == EFFECT_PANELS) {
            const SpriteElementValues* v = ElementOf(m_Group, kHalfElement + i);
            if (t == nullptr || v == nullptr) {
                continue;
            }
            // A text wider than 260 pixels is squeezed sideways to fit, so a width of 520 gives a
            // scale of 0.5. Narrower texts keep their size, and an empty one of width 0 skips the
            // division.
            const float fit = t->textWidth > 0 ? 260.0f / float(t->textWidth) : 1.0f;
            t->scaleX = fit < 0.01f ? 0.01f : fit > 1.0f ? 1.0f : fit;
            t->scaleY = 1.0f;
            t->colourA = t->colourB = kBlack;
            // The black copy goes 2 pixels right and down, at a slightly different depth, and
            // serves as a shadow for the white text drawn after it.
            TextTexture_Draw(t, v->x + 2.0f, v->y + 2.0f, -1.6098f, 1, 1, 0);
            t->colourA = t->colourB = kWhite;
            TextTexture_Draw(t, v->x, v->y, -1.6096f, 1, 1, 0);
            continue;
        }
        // The partner's half only once the whole board is shown.
        if ((i != m_iSide && m_fRate < 1.0f) || m_pEffect[i] == nullptr) {
            continue;
        }
        {
            QuizDrawScope back(59);
            Draw2D_FillRect(kHalfX[i], kHalfY, kHalfW, kHalfH, kGrey, 5000);
        }
        COffscreenParam p = {};
        p.x = kHalfX[i];
        p.y = kHalfY;
        p.width = kHalfW;
        p.height = kHalfH;
        if (m_iEffect == EFFECT_ZOOM) {
            const float z = kZoomStrength[level];
            // The zoom falls from strength + 1 to 1 as the eased rate s goes from 0 to 1. At level
            // 0 that is 4.0 at the start, 2.5 at s = 0.5 and 1.0, the plain size, at the end.
            p.zoom = z + 1.0f - s * z;
            m_pEffect[i]->DrawTextPlate(&p, 5998, 0, 0, t, 0);
        } else {
            p.zoom = RevealFx::MosaicCell(float(kEffectW), kMosaicStrength[level], s);
            m_pEffect[i]->DrawTextMagnifiedNarrow(&p, 5998, 0, 0, t, 0);
        }
    }
}

void CPairVisualBoard::Draw()
{
    QuizDrawScope layer(QUIZ_DRAW_LAYER);
    m_Group.Draw();
    CSprite* board = m_Group.GetSprite(kBoard);
    if (m_bReady && board != nullptr && board->GetClip() == 2) {
        // Typing time runs only while the board is in clip 2, so the question does not start to
        // appear during the opening animation. A third of that time is what the print call
        // receives as its progress.
        m_fTypeTime += FrameTimer_GetFrameDelta();
        FontPrint_Reset();
        FontPrint_SetFont(kFont);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetPriority(board->GetPriority() - 2);
        FontPrint_SetMaxColumns(39);
        if (const SpriteElementValues* v = board->GetElementValues(kQuestionElement)) {
            FontPrint_PrintfWidth(int32_t(v->x), int32_t(v->y), m_fTypeTime / 3.0f, "%s", m_Question.GetText());
        }
        FontPrint_SetScale(0.75f, 0.75f);
        FontPrint_SetMaxColumns(25);
        for (int32_t j = 0; j < 2; j++) {
            // Label 0 in dark blue and 1 in dark green on side 0's cabinet; swapped on side 1's.
            const bool blue = (j == 0) == (m_iSide == 0);
            FontPrint_SetColor(0, blue ? 0 : 128, blue ? 128 : 0, 255);
            if (const SpriteElementValues* v = board->GetElementValues(kLabelElement + j)) {
                FontPrint_Printf(int32_t(v->x), int32_t(v->y), "%s", m_Label[j].GetText());
            }
        }
        FontPrint_Reset();
    }
    // Until the rate has left 0 no half is drawn, in any of the effects.
    if (m_bReady && m_fRate > 0.0f) {
        DrawHalves();
    }
    for (auto& half : m_Panel) {
        for (CSprite& p : half) {
            p.Draw(nullptr);
        }
    }
}
