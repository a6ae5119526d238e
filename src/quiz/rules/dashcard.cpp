// dashcard.cpp -- the dealt card of the card-grab quizzes: the deal (text texture, credit, feint
// and drift direction from the card's random number), the deck count, the drift and fly-off, and
// the face drawn as a picture or a text texture over the card body
#include "quiz/rules/dashcard.h"

#include <cstring>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/text.h"
#include "displays/ingame/tutorial.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/gameparam.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbmatrix.h"
#include "quiz/modes/quizfx.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"

namespace {

// Runs one dealt card at a time, from deal to fly-off. Dealing builds the text texture and takes
// the motion from a random number, while setting the count fills the numbered parts and records
// which base element each part hangs on. Each update advances the deck and body offsets, and
// drawing combines those offsets with the base sprite's elements to place parts and face. The
// sprite group must be created by Init before the parts can be set up, and parts without a
// recorded locator get no base position.
constexpr int32_t kTextTexW = 2048, kTextTexH = 512;
constexpr float kTextSize = 80.0f;
constexpr int32_t kTextFont = 1, kGradientMode = 2;
constexpr uint32_t kTextTop = 0xFF000000u, kTextBottom = 0xFF787878u;
constexpr int32_t kDisplayBytes = 512;
constexpr float kFeintAfter = 40.0f;
constexpr float kFeintSpeed = 2.25f; // of the drift's 4 units: 9 a frame
constexpr float kFlySpeed = 8.0f;
constexpr float kMaxTextWidth = 480.0f;
constexpr float kSmallScale = 0.75f;
constexpr float kSmallLift = -40.0f;
// Turns degrees into units of 65536 to a full turn: 90 degrees becomes 16384.
constexpr float kDegToAngle = 182.04445f;
constexpr int32_t kFaceElement = 31, kBaseOrigin = 4;
constexpr int32_t kNoNumberTotal = 10, kLastCardTotal = 6, kLastCardOffset = 3;

// Drift by direction: 1 left, 2 right, anything else down.
const float kDrift[3][3] = {{0.0f, 3.0f, 0.0f}, {-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};
// Points up because Update multiplies it by a negative factor: -4 * -2.25 moves the deck 9 down.
const float kFeintUp[3] = {0.0f, -4.0f, 0.0f};

// Face colours by result (open, correct, wrong): the picture's text gradient and the text
// texture's.
struct FaceColours {
    float top[4], bottom[4];
    uint32_t texTop, texBottom;
};
// Indexed by m_iResult; both face drawing methods fall back to row 0 for a value outside 0 to 2.
const FaceColours kFace[3] = {
    {{1, 1, 1, 1}, {0.75f, 0.9f, 0.9f, 1}, 0xFF000000u, 0xFF8080A0u},
    {{1, 1, 0.5f, 1}, {1, 0.2f, 0, 1}, 0xFFFF4020u, 0xFFFFC040u},
    {{0.6f, 0.8f, 0.8f, 0.8f}, {0.3f, 0.6f, 0.6f, 0.8f}, 0x80404040u, 0x805C5C5Cu},
};
constexpr uint32_t kPictureWhite = 0xFFFFFFFFu, kPictureWrong = 0xFF808080u;

// An element's values, or zeros when the animation has no such element.
SpriteElementValues ValuesOf(CSprite* s, int32_t element)
{
    SpriteElementValues v{};
    if (s != nullptr && s->GetElementValues(element) != nullptr) {
        v = *s->GetElementValues(element);
    } else {
        // Scale falls back to 1, not 0: the drawing code multiplies by the base's scale, and 0
        // would collapse the parts and the face.
        v.scaleX = v.scaleY = 1.0f;
    }
    return v;
}

} // namespace

CDashCard::CDashCard() { m_Group.Init(); }

CDashCard::~CDashCard()
{
    ReleaseText();
    m_Group.Release();
}

void CDashCard::ReleaseText()
{
    // The null check and the reset below let each deal and the destructor call this whether or not
    // a texture exists.
    if (m_pTextTex != nullptr) {
        TextTexture_Release(m_pTextTex);
        delete m_pTextTex;
        m_pTextTex = nullptr;
    }
}

void CDashCard::Init(int32_t total, int32_t fourNumbers, int32_t picText, int32_t resultText)
{
    m_iTotal = total;
    m_bFourNum = fourNumbers;
    m_bPicText = picText;
    m_bResultText = resultText;
    m_Group.Create(kLayoutRow);
    // Part 0 comes from the group, so this has to follow Create. The other parts get their clips
    // and locators in SetCount.
    if (CSprite* base = Part(0)) {
        base->SetVisible(1);
        base->SetClip(2);
    }
}

void CDashCard::SetCard(int32_t questionId, int32_t random, int32_t credit, const char* text, HyBase* picture)
{
    m_iResult = 0;
    // Hides the number that SetCount shows, so the order of the two calls decides whether it is
    // visible.
    if (CSprite* number = Part(kNumber)) {
        number->SetVisible(0);
    }
    ReleaseText();
    const char* t = text != nullptr ? text : "";
    char shown[kDisplayBytes];
    // The escaped copy feeds the text texture; m_pText keeps the unescaped string, which
    // DrawPicture prints.
    WzMisc::EscapeYen(t, shown, kDisplayBytes);
    m_pText = t[0] != 0 ? PnString(t) : PnString();
    if (t[0] != 0) {
        m_pTextTex = new CTextTexture;
        TextTexture_Init(m_pTextTex, kTextTexW, kTextTexH);
        m_pTextTex->mode = kGradientMode;
        m_pTextTex->colourA = kTextTop;
        m_pTextTex->colourB = kTextBottom;
        TextTexture_SetText(m_pTextTex, kTextFont, shown, kTextSize);
    }
    if (credit > 0) {
        char line[1024] = {};
        // The division drops the low six digits of the id: 12345678 passes 12.
        QuizMgr_GetCreditText(questionId / 1000000, credit, line);
        m_pCredit = line[0] != 0 ? PnString(line) : PnString();
    }
    // Borrowed, so the caller must keep the picture alive while this card can still be drawn.
    m_pPicture = picture;
    // Unsigned, so a negative random number cannot give a negative remainder and m_iDir stays
    // within 0 to 2.
    const uint32_t r = uint32_t(random);
    const int32_t rate = GameParam_GetCardDashFeintRate(picture != nullptr ? 1 : 0, Game_GetGameLeague());
    // With a rate of 20, random 205 gives 5 < 20, so it feints with kind 205 % 2 + 1 = 2; its
    // direction below is 205 % 3 = 1, left. A running tutorial turns feints off.
    m_iFeint = (int32_t(r % 100u) >= rate || Tutorial_IsRunning()) ? 0 : int32_t(r % 2u) + 1;
    m_iMove = DASHCARD_DRIFT;
    m_fTime = 0.0f;
    m_iDir = int32_t(r % 3u);
    // Both offsets restart at zero, or the new card would begin where the last one ended.
    memset(m_vDeckOfs, 0, sizeof(m_vDeckOfs));
    memset(m_vBodyOfs, 0, sizeof(m_vBodyOfs));
}

int32_t CDashCard::GetKindFrame() const
{
    if (m_iKind == 1) {
        return 2;
    }
    if (m_iKind == 2) {
        return 1;
    }
    // Kinds 1 and 2 have fixed frames; otherwise the quiz number cycles through 1 to 6, so quiz 7
    // gives 2.
    return GameMgr2_GetQuizNo() % 6 + 1;
}

void CDashCard::SetCount(int32_t n)
{
    const int32_t total = m_iTotal;
    const int32_t shownTotal = m_bFourNum ? total : kNoNumberTotal;
    const int32_t kindFrame = GetKindFrame();
    for (int32_t i = 0; i < (m_bFourNum ? 4 : 1); i++) {
        CSprite* deck = Part(kDeck + i);
        if (deck == nullptr) {
            continue;
        }
        deck->SetVisible(1);
        WzMisc::DrawSpriteCell(deck, 2, kindFrame);
        WzMisc::DrawSpriteCell(deck, 3, 0);
        WzMisc::DrawSpriteCell(deck, 1, n + i + 1);
        WzMisc::DrawSpriteCell(deck, 0, shownTotal);
        deck->SetClip(4);
        // Deck part i stands for card n + i + 1. With n = 1 of 4 the parts carry 2, 3, 4 and 5,
        // and the last is hidden because 1 + 3 is not below 4.
        deck->SetVisible(n + i < total ? 1 : 0);
        deck->SetSpeed(0.0f);
        // Deck parts 0 to 3 hang on base elements 4 down to 1. With a single deck part the other
        // locators are not touched here.
        m_iLocator[kDeck + i] = 4 - i;
    }
    if (CSprite* number = Part(kNumber)) {
        number->SetVisible(1);
        // Once n reaches the total the number switches cells: for n = 4 of 4 it uses 7 and 6
        // instead of a card number and the shown total.
        const bool last = n >= total;
        WzMisc::DrawSpriteCell(number, 1, last ? n + kLastCardOffset : n + 1);
        WzMisc::DrawSpriteCell(number, 0, last ? kLastCardTotal : shownTotal);
        WzMisc::DrawSpriteCell(number, 2, kindFrame);
        WzMisc::DrawSpriteCell(number, 3, last ? 1 : 0);
        number->SetClip(4);
        number->SetFrame(0.0f);
        number->Evaluate(0);
        number->SetSpeed(0.0f);
        m_iLocator[kNumber] = 4;
    }
    if (CSprite* body = Part(kBody)) {
        body->SetVisible(1);
        body->SetSpeed(1.0f);
        WzMisc::DrawSpriteCell(body, 2, 0);
        WzMisc::DrawSpriteCell(body, 3, 0);
        body->SetClip(4);
        body->SetFrame(0.0f);
        body->Evaluate(0);
        // Speed 0 holds the body on its first frame until Grab starts it.
        body->SetSpeed(0.0f);
        m_iLocator[kBody] = 4;
    }
}

// Plays a clip once on the body at quarter speed. A repeated call restarts it from frame 0, unlike
// PlayBaseClip, which ignores the clip already set.
void CDashCard::Grab(int32_t clip)
{
    if (CSprite* body = Part(kBody)) {
        body->SetClip(clip);
        body->SetFrame(0.0f);
        body->SetSpeed(0.25f);
        body->SetLoop(0);
    }
}

void CDashCard::OpenMark()
{
    CSprite* mark = Part(1);
    // The visibility test makes repeated calls harmless: a mark already on screen, even one that
    // is closing, is left as it is.
    if (mark != nullptr && !mark->IsVisible()) {
        mark->SetVisible(1);
        mark->SetClip(0);
        mark->SetFrame(0.0f);
        mark->SetNextClip(2);
        // Undoes the auto-hide that an earlier CloseMark set; otherwise the reopened mark could
        // vanish when a clip ends.
        mark->SetAutoHide(0);
    }
}

void CDashCard::CloseMark()
{
    CSprite* mark = Part(1);
    // A mark already in its closing clip 1 is not restarted, so this may be called repeatedly.
    if (mark != nullptr && mark->IsVisible() && mark->GetClip() != 1) {
        mark->SetClip(1);
        mark->SetFrame(0.0f);
        // Drops the clip 2 queued by OpenMark so that the closing clip ends in the auto-hide set
        // below. Once hidden, the mark can be opened again.
        mark->ClearNextClip();
        mark->SetAutoHide(1);
    }
}

void CDashCard::PlayBaseClip(int32_t clip)
{
    CSprite* base = Part(0);
    // Asking for the current clip does nothing, so the base is not thrown back to frame 0. Its
    // elements carry the other parts, which therefore move with this clip.
    if (base != nullptr && base->GetClip() != clip) {
        base->SetVisible(1);
        base->SetClip(clip);
        base->SetFrame(0.0f);
        base->SetLoop(0);
    }
}

void CDashCard::Update()
{
    const float step = FrameTimer_GetFrameDelta();
    const float* d = kDrift[m_iDir == 1 || m_iDir == 2 ? m_iDir : 0];
    // Only sideways drift can feint: the downward vector has a non-zero y and fails the last test.
    const bool feint = m_iFeint > 0 && m_fTime > kFeintAfter && d[1] == 0.0f;
    // A feint runs against the turned vector: kind 1 back the way it came, kind 2 towards +y.
    const float* v = feint && m_iFeint == 2 ? kFeintUp : d;
    const float bodySign = feint ? -1.0f : 1.0f;
    const float* body = feint ? v : d;
    // For a left drift, x changes by -4 per unit of step; a kind 1 feint makes that -4 * -2.25 =
    // +9.
    const float deckFactor = feint ? -kFeintSpeed : 1.0f;
    if (m_iMove == DASHCARD_FLY) {
        for (int32_t k = 0; k < 3; k++) {
            // The body leaves its place only in the fly state, at eight times the drift: 32 units
            // per unit of step sideways. A feint flips its sign but does not add the 2.25 factor.
            m_vBodyOfs[k] += bodySign * body[k] * step * kFlySpeed;
        }
    }
    // Relies on the enum order: both drift states and the fly state move the deck and run the
    // clock, while DASHCARD_STILL freezes both.
    if (m_iMove >= DASHCARD_DRIFT && m_iMove <= DASHCARD_FLY) {
        for (int32_t k = 0; k < 3; k++) {
            m_vDeckOfs[k] += v[k] * step * deckFactor;
        }
        m_fTime += step;
    }
    m_Group.Evaluate();
    m_Group.UpdateScaled(1.0f);
}

// Parts 1-8 at their base locators (moved by the deck's or the body's offset), lowered in the
// four-player kind, small and lifted for the doubles' side cards, scaled as the base.
void CDashCard::PlaceParts(float y0)
{
    CSprite* base = Part(0);
    const SpriteElementValues b0 = ValuesOf(base, 0);
    const bool small = m_iKind == 1 || m_iKind == 2;
    for (int32_t i = 1; i < kParts; i++) {
        CSprite* s = Part(i);
        if (s == nullptr) {
            continue;
        }
        const int32_t loc = m_iLocator[i];
        jbMatrix m;
        // A part with no locator, such as the mark, gets just the vertical shift, without the
        // base's scale or the small-card lift.
        if (loc <= 0) {
            jbMakeTranslationMatrix(&m, 0.0f, y0, 0.0f);
            s->SetMatrix(&m);
            continue;
        }
        const SpriteElementValues p = ValuesOf(base, loc);
        float x = p.x, y = p.y + y0;
        // Of the deck just the first part drifts; the number and the cards behind stay on their
        // locators.
        const float* ofs = i == kBody ? m_vBodyOfs : (i == kDeck ? m_vDeckOfs : nullptr);
        if (ofs != nullptr) {
            x += ofs[0];
            y += ofs[1];
        }
        float scale = 1.0f;
        if (small) {
            y += kSmallLift;
            scale = kSmallScale;
        }
        jbMakeTranslationMatrix(&m, x, y, 0.0f);
        jbScaleMatrix(&m, &m, scale * b0.scaleX, scale * b0.scaleY, 1.0f);
        s->SetMatrix(&m);
    }
}

void CDashCard::DrawPicture(float y0, float s)
{
    CSprite* base = Part(0);
    CSprite* body = Part(kBody);
    const SpriteElementValues b0 = ValuesOf(base, 0), origin = ValuesOf(base, kBaseOrigin);
    const SpriteElementValues face = ValuesOf(body, kFaceElement);
    const int32_t bodyPriority = body != nullptr ? body->GetPriority() : 5000;
    // Base element 4 is also the body's locator from SetCount, so the face stays with the body as
    // it flies.
    const float x = m_vBodyOfs[0] + face.x + origin.x;
    const float y = m_vBodyOfs[1] + y0 + face.y + origin.y;
    WzMisc::DrawTexQuad(x, y, 512.0f * b0.scaleX * s, 256.0f * b0.scaleY * s, static_cast<HyTexture*>(m_pPicture),
                        bodyPriority - 2, m_iResult == 2 ? kPictureWrong : kPictureWhite, 0);
    // The text shows from the start with m_bPicText, or with m_bResultText once a result is set.
    const bool textShown = m_bPicText || (m_bResultText && m_iResult != 0);
    const FaceColours& c = kFace[m_iResult >= 0 && m_iResult <= 2 ? m_iResult : 0];
    if (textShown) {
        FontPrint_Reset();
        FontPrint_SetPriority(bodyPriority - 4);
        FontPrint_SetScale(1.4f * b0.scaleX * s, 1.4f * b0.scaleY * s);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetOverflow(0);
        FontPrint_SetMaxColumns(24);
        FontPrint_SetEdgeColor(0, c.top[0], c.top[1], c.top[2], c.top[3]);
        FontPrint_SetEdgeColor(1, c.bottom[0], c.bottom[1], c.bottom[2], c.bottom[3]);
        FontPrint_Printf(int32_t(x), int32_t(y + 100.0f * b0.scaleY), "%s", m_pText.GetText());
    }
    if (m_iResult != 0 && m_pCredit.GetLength() > 0) {
        // Font settings persist between prints, so the caption's scale, alignment and colours are
        // cleared before the credit.
        FontPrint_Reset();
        FontPrint_SetScale(0.75f * b0.scaleX, 0.75f * b0.scaleY);
        FontPrint_SetMaxColumns(46);
        if (QuizMgr_GetQuizKind() == 4) {
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(2);
            // Replaces the raw horizontal body offset with a scaled one: an offset of 100 at a
            // total scale of 0.75 moves the credit by 75.
            const float cx = x - m_vBodyOfs[0] + m_vBodyOfs[0] * b0.scaleX * s;
            const float cy = y + (textShown ? 72.0f : 120.0f) * b0.scaleY * s;
            FontPrint_Printf(int32_t(cx), int32_t(cy), "%s", m_pCredit.GetText());
        } else {
            FontPrint_Printf(int32_t(x - 246.0f * b0.scaleX * s), int32_t(y - 120.0f * b0.scaleY * s), "%s",
                             m_pCredit.GetText());
        }
    }
}

// Needs a text texture; Draw checks for one before calling.
void CDashCard::DrawText(float y0, float s)
{
    CSprite* base = Part(0);
    CSprite* body = Part(kBody);
    const SpriteElementValues b0 = ValuesOf(base, 0), origin = ValuesOf(base, kBaseOrigin);
    const SpriteElementValues face = ValuesOf(body, kFaceElement);
    const int32_t bodyPriority = body != nullptr ? body->GetPriority() : 5000;
    const float ty = (m_iKind == 1 || m_iKind == 2) ? y0 + kSmallLift : y0;
    float sx = b0.scaleX * s;
    // Long text is squeezed in width alone: a width of 960 halves sx, and the height keeps its
    // scale.
    if (float(m_pTextTex->textWidth) > kMaxTextWidth) {
        sx *= kMaxTextWidth / float(m_pTextTex->textWidth);
    }
    m_pTextTex->scaleX = sx;
    m_pTextTex->scaleY = b0.scaleY * s;
    const FaceColours& c = kFace[m_iResult >= 0 && m_iResult <= 2 ? m_iResult : 0];
    // Colours are set again at each draw, so a new result shows without dealing the card again.
    m_pTextTex->colourA = c.texTop;
    m_pTextTex->colourB = c.texBottom;
    // Turns the sprite priority into a depth: a body at 5000 gives -1.01 - 4998 * 0.0001 =
    // -1.5098.
    const float depth = -1.01f - float(bodyPriority - 2) * 0.0001f;
    TextTexture_Draw(m_pTextTex, m_vBodyOfs[0] + face.x + origin.x, m_vBodyOfs[1] + ty + face.y + origin.y, depth, 1, 1,
                     int32_t(face.rotation * kDegToAngle));
}

void CDashCard::Draw()
{
    // Hiding stops the drawing alone; Update still moves the card and runs its clock.
    if (!m_bDisp) {
        return;
    }
    const float y0 = QuizMgr_GetQuizKind() == 4 ? 80.0f : 0.0f;
    const float s = (m_iKind == 1 || m_iKind == 2) ? kSmallScale : 1.0f;
    // Sets the part matrices that the group draw at the end uses, so it must come first.
    PlaceParts(y0);
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    // A picture takes precedence: the text texture is then left undrawn, and any text is printed
    // by DrawPicture.
    if (m_pPicture != nullptr) {
        DrawPicture(y0, s);
    } else if (m_pTextTex != nullptr) {
        DrawText(y0, s);
    }
    // Selected again so that the parts go to this layer whatever the face drawing left selected.
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_Group.Draw();
}
