// titleplate.cpp -- the title plate: its set-up from the title, the fades of frame and text, the
// frame sprite and the outlined two-colour text
#include "displays/plates/titleplate.h"

#include <algorithm>

#include "app/frametimer.h"
#include "game/titles/titlecatalogue.h"
#include "graphicscore/jbmatrix.h"
#include "render/text/texttexture.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

// Shows a title as a sprite frame with text over it, both driven by two tables, one by kind and
// one by design. Set picks the rows and builds the text texture, leaving the plate hidden; FadeIn
// and FadeOut then choose the sprite's clip and the direction in which Update moves the text's
// alpha. Draw asks PlanText for a list of positions, depths and colours and draws the one text
// texture once for each entry. m_iActive gates the fades, Update and Draw, so a refused Set turns
// them all into no-ops. SetPos must come before Draw, which reads the stored position.
struct KindRow {
    const char* chart;
    const char* anim;
    const char* texture;
    int32_t textWidth;
    int32_t textSize, textSizeYUp;
    int32_t room; // the text is squeezed to room x 0.75
    int32_t offset;
    int32_t box[2][4]; // normal, y-up: i first, i last, j first, j last
};
const KindRow kKinds[TITLEPLATE_KINDS] = {
    {"titleplate_a/PXC/Wz_NickNameA",
     "titleplate_a/PXA/NickNameA_NickName",
     "titleplate_a/TEX/Wz_NickNameA",
     360,
     14,
     18,
     186,
     -1,
     {{-1, 1, -1, 1}, {-2, 2, -1, 1}}},
    {"titleplate_b/PXC/Wz_NickNameB",
     "titleplate_b/PXA/NickNameB_NickName",
     "titleplate_b/TEX/Wz_NickNameB",
     600,
     28,
     32,
     330,
     -2,
     {{-1, 2, -1, 2}, {-1, 2, -1, 2}}},
    {"titleplate_c/PXC/Wz_NickNameC",
     "titleplate_c/PXA/NickNameC_NickName",
     "titleplate_c/TEX/Wz_NickNameC",
     1024,
     46,
     50,
     580,
     -1,
     {{-2, 3, -2, 3}, {-2, 3, -2, 3}}},
};

// One design's text colours and its vertical nudge for each kind. The nudge is added to the offset
// of the kind's own row.
struct DesignRow {
    int32_t mode; // text texture colour mode: 2 top to bottom, 4 corner to corner
    int32_t offset[TITLEPLATE_KINDS];
    uint32_t text;
    uint32_t tint;
};
// Every design's second text colour is white and its first outline colour black.
constexpr uint32_t kSecondText = 0xFFFFFF, kFirstOutline = 0x000000;
// The row's position is the design number, which Set also uses as a sprite frame number, so rows
// cannot be reordered or removed from the middle.
const DesignRow kDesigns[TITLEPLATE_DESIGNS] = {
    {2, {0, -1, 0}, 0xC0C0D2, 0x202040},  // 0
    {2, {0, -1, 0}, 0xA7F578, 0x206020},  // 1
    {2, {0, -1, 0}, 0x71CCFD, 0x202060},  // 2
    {2, {0, -1, 0}, 0xFDACAE, 0x602020},  // 3
    {4, {0, -1, 0}, 0xFFB871, 0xA06000},  // 4
    {4, {0, -1, 0}, 0x9B9BCE, 0x505080},  // 5
    {4, {0, -1, 0}, 0xFFCC00, 0x808000},  // 6
    {4, {0, -1, 0}, 0xFFCC00, 0x402020},  // 7
    {2, {0, -1, 0}, 0xCCFF99, 0x206020},  // 8
    {4, {0, -1, 0}, 0xFFB871, 0xA06000},  // 9
    {4, {0, -1, 0}, 0x9B9BCE, 0x505080},  // 10
    {4, {0, -1, 0}, 0xFFCC00, 0x808000},  // 11
    {4, {0, -1, 0}, 0x9B9BCE, 0x505080},  // 12
    {4, {0, -1, 0}, 0xFFCC00, 0x808000},  // 13
    {4, {0, -1, 0}, 0xFFB871, 0xA06000},  // 14
    {4, {0, -1, 0}, 0x9B9BCE, 0x505080},  // 15
    {4, {0, -1, 0}, 0xFFCC00, 0x808000},  // 16
    {2, {0, -1, 0}, 0xFFCC99, 0x202060},  // 17
    {4, {0, -1, 0}, 0xFFB871, 0xA06000},  // 18
    {4, {0, -1, 0}, 0x9B9BCE, 0x505080},  // 19
    {4, {0, -1, 0}, 0xFFCC00, 0x808000},  // 20
    {4, {0, -1, 0}, 0xFDACAE, 0x602020},  // 21
    {4, {0, -1, 0}, 0xFFB871, 0xA06000},  // 22
    {4, {0, -1, 0}, 0x9B9BCE, 0x505080},  // 23
    {4, {0, -1, 0}, 0xFFCC00, 0x808000},  // 24
    {2, {0, -1, 0}, 0x71CCFD, 0x202060},  // 25
    {2, {0, -1, 0}, 0xFDACAE, 0x602020},  // 26
    {4, {0, -1, 0}, 0xFFCC00, 0x402020},  // 27
    {4, {0, -1, 0}, 0x808080, 0x404040},  // 28
    {4, {0, -1, 0}, 0xFFB871, 0xA06000},  // 29
    {4, {0, -1, 0}, 0x9B9BCE, 0x505080},  // 30
    {4, {0, -1, 0}, 0xFFCC00, 0x808000},  // 31
    {4, {0, -1, 0}, 0xC88FE7, 0x602060},  // 32
    {4, {0, -1, 0}, 0xFFB871, 0xA06000},  // 33
    {4, {0, -1, 0}, 0x9B9BCE, 0x505080},  // 34
    {4, {0, -1, 0}, 0xFFCC00, 0x808000},  // 35
    {4, {-1, -1, 1}, 0x65CDDC, 0x206060}, // 36
    {4, {-1, -1, 1}, 0xFFB871, 0xA06000}, // 37
    {4, {-1, -1, 1}, 0x9B9BCE, 0x505080}, // 38
    {4, {-1, -1, 1}, 0xFFCC00, 0x808000}, // 39
    {4, {0, 0, 0}, 0xFDACAE, 0x602020},   // 40
    {4, {0, 0, 0}, 0xFFB871, 0xA06000},   // 41
    {4, {0, 0, 0}, 0x9B9BCE, 0x505080},   // 42
    {4, {0, 0, 0}, 0xFFCC00, 0x808000},   // 43
    {4, {0, 0, 0}, 0x95ECE0, 0x206060},   // 44
    {4, {0, 0, 0}, 0xFFB871, 0xA06000},   // 45
    {4, {0, 0, 0}, 0x9B9BCE, 0x505080},   // 46
    {4, {0, 0, 0}, 0xFFCC00, 0x808000},   // 47
    {4, {0, -1, 0}, 0x54C6F1, 0x404060},  // 48
    {4, {0, -1, 0}, 0xFF686C, 0x604040},  // 49
    {4, {0, 1, 3}, 0xFFB871, 0xA06000},   // 50
    {4, {0, 1, 3}, 0x9B9BCE, 0x505080},   // 51
    {4, {0, 1, 3}, 0xFFCC00, 0x808000},   // 52
    {4, {0, 1, 2}, 0xFFB871, 0xA06000},   // 53
    {4, {0, 1, 2}, 0x9B9BCE, 0x505080},   // 54
    {4, {0, 1, 2}, 0xFFCC00, 0x808000},   // 55
    {4, {0, 1, 1}, 0x54C6F1, 0x404060},   // 56
    {4, {0, 1, 1}, 0x9B9BCE, 0x505080},   // 57
    {4, {0, 1, 1}, 0xFFCC00, 0x808000},   // 58
    {2, {0, 0, 1}, 0xA7F578, 0x206020},   // 59
    {2, {0, 0, 1}, 0x71CCFD, 0x202060},   // 60
    {2, {0, 0, 1}, 0xFDACAE, 0x602020},   // 61
    {4, {-1, 0, 1}, 0xFFB871, 0xA06000},  // 62
    {4, {-1, 0, 1}, 0x9BBECE, 0x645080},  // 63
    {4, {-1, 0, 1}, 0xFFCC00, 0x808000},  // 64
    {2, {0, 0, 1}, 0xFFB871, 0xA06000},   // 65
    {2, {0, 0, 1}, 0x9BBECE, 0x645080},   // 66
    {2, {0, 0, 1}, 0xFFCC00, 0x808000},   // 67
    {2, {0, 0, 2}, 0xFFB871, 0xA06000},   // 68
    {2, {0, 0, 2}, 0x9BBECE, 0x645080},   // 69
    {2, {0, 0, 2}, 0xFFCC00, 0x808000},   // 70
    {2, {1, 1, 2}, 0xFFB871, 0xA06000},   // 71
    {2, {1, 1, 2}, 0x9BBECE, 0x645080},   // 72
    {2, {1, 1, 2}, 0xFFCC00, 0x808000},   // 73
    {4, {1, 1, 0}, 0x9B9BCE, 0x505080},   // 74
    {4, {0, 1, 0}, 0xFFCC00, 0x808000},   // 75
    {4, {1, 0, 0}, 0x646464, 0x404040},   // 76
    {2, {1, 1, 0}, 0xA7F578, 0x206020},   // 77
    {2, {1, 1, 0}, 0x71CCFD, 0x202060},   // 78
    {2, {1, 1, 0}, 0xFDACAE, 0x602020},   // 79
    {4, {0, 1, 0}, 0xFFB871, 0xA06000},   // 80
    {4, {1, 1, 0}, 0x9B9BCE, 0x505080},   // 81
    {4, {2, 1, 0}, 0xFFCC00, 0x808000},   // 82
    {2, {1, 1, -2}, 0xA7F578, 0x206020},  // 83
    {2, {1, 1, -2}, 0x71CCFD, 0x202060},  // 84
    {2, {1, 1, -2}, 0xFDACAE, 0x602020},  // 85
    {4, {1, 1, -2}, 0xFFB871, 0xA06000},  // 86
    {4, {1, 1, -2}, 0x9B9BCE, 0x505080},  // 87
    {4, {1, 1, -2}, 0xFFCC00, 0x808000},  // 88
};

constexpr float kFadeStep = 0.1f; // the text fades over 10 frames
constexpr float kDrawTop = -200.0f, kDrawBottom = 1200.0f;
// Only a starting value for the sprite's Setup; Set replaces it with the caller's priority before
// it returns.
constexpr int32_t kSetupPriority = 5000;
enum Clip { CLIP_APPEAR = 0, CLIP_DISAPPEAR = 1, CLIP_DESIGNS = 2 };

// rgb must leave its top byte clear, since the alpha is simply or-ed in: 0x80 with 0xFFB871 gives
// 0x80FFB871.
uint32_t Colour(int32_t a8, uint32_t rgb) { return uint32_t(a8) << 24 | rgb; }
// Keeps table lookups in range: 500 becomes 88 and a negative design becomes 0.
int32_t ClampDesign(int32_t d) { return std::clamp(d, 0, TITLEPLATE_DESIGNS - 1); }

} // namespace

// Runs from the constructor while m_pText is still unset, so it overwrites the pointer without
// freeing it. A plate that holds a text needs Release first.
void CTitlePlate::Init()
{
    m_iActive = m_iWithFrame = m_iBlendOverride = 0;
    m_fPlateAlpha = 1.0f;
    m_fScaleX = m_fScaleY = 1.0f;
    // No valid kind yet; PlanText returns 0 for it instead of indexing the table.
    m_iKind = -1;
    m_iTitle = 0;
    m_fX = m_fY = 0.0f;
    m_iHiding = 1;
    m_pText = nullptr;
    m_fAlpha = 0.0f;
    m_iDesign = 0;
    m_iYUp = 0;
}

// Can be called more than once: after the first call m_pText is null and only the sprite's
// animation is cleared again.
void CTitlePlate::Release()
{
    if (m_pText != nullptr) {
        TextTexture_Release(m_pText);
        delete m_pText;
        m_pText = nullptr;
    }
    m_Sprite.SetAnimation(nullptr);
}

// The old text, the visibility and m_iActive are cleared before any check, so each refusal leaves
// an inactive plate without a text. A frameless plate returns 0 on success too; m_iActive tells
// the two apart.
int32_t CTitlePlate::Set(int32_t titleId, int32_t kind, int32_t priority, int32_t withFrame, int32_t yUp)
{
    if (m_pText != nullptr) {
        TextTexture_Release(m_pText);
        delete m_pText;
        m_pText = nullptr;
    }
    m_Sprite.SetVisible(0);
    m_iActive = 0;
    int32_t design = 0;
    const char* name = "";
    // Title -1 skips the lookup and goes on with an empty name and design 0.
    if (titleId != -1) {
        name = NickNameMgr_IsTitleValid(titleId) ? NickNameMgr_GetName(titleId) : nullptr;
        if (name == nullptr || name[0] == '\0') {
            return 0;
        }
        design = NickNameMgr_GetPlateNo(titleId); // 1-88 from the title's platename 0-101
    }
    // Stored only after the title has passed, so a refused title keeps the previous title and
    // kind. A refused kind is stored all the same, which is why PlanText checks the range itself.
    m_iTitle = titleId;
    m_iKind = kind;
    m_iDesign = design;
    // The kind sizes the text as well: a plate of another kind is refused also without its frame.
    if (kind < 0 || kind >= TITLEPLATE_KINDS) {
        return 0;
    }
    const KindRow& k = kKinds[kind];
    if (withFrame) {
        m_Sprite.Setup(DataBankMgr_GetPxc(k.chart), DataBankMgr_GetPxa(k.anim), DataBankMgr_GetTex(k.texture), 1, 1.0f,
                       kSetupPriority);
        m_Sprite.SetVisible(1);
        // This clip holds one frame per design. Evaluate has to run while the frame stands at the
        // design number, 17 for design 17; putting the frame back to 0 before it would evaluate
        // design 0.
        m_Sprite.SetClip(CLIP_DESIGNS);
        m_Sprite.SetFrame(float(design));
        m_Sprite.Evaluate(0);
        m_Sprite.SetFrame(0.0f);
        m_Sprite.SetAutoHide(0);
    }
    // Undoes the visibility set for the evaluation; the frame stays hidden until FadeIn.
    m_Sprite.SetVisible(0);
    m_Sprite.SetPriority(priority);
    m_iYUp = yUp;
    // The same number serves as the texture's height and as the text size, so the two change
    // together.
    const int32_t size = yUp ? k.textSizeYUp : k.textSize;
    m_pText = new CTextTexture;
    TextTexture_Init(m_pText, k.textWidth, size);
    TextTexture_SetText(m_pText, 1, name, float(size));
    // FadeIn acts only on a hiding plate, so this is what lets the first FadeIn through.
    m_iHiding = 1;
    m_iWithFrame = withFrame;
    m_iActive = 1;
    return withFrame;
}

// The sprite takes its place from the matrix, but the text does not go through it. Position and
// scale are therefore kept as well, for PlanText and for Draw's check of y and its text scale.
void CTitlePlate::SetPos(float x, float y, float scaleX, float scaleY)
{
    jbMatrix t;
    jbIdentityMatrix(&t);
    const jbVector at = {x, y, 0.0f};
    jbSetMatrixTranslation(&t, &at);
    jbMatrix m;
    jbScaleMatrix(&m, &t, scaleX, scaleY, 0.0f);
    m_Sprite.SetMatrix(&m);
    m_fX = x;
    m_fY = y;
    m_fScaleX = scaleX;
    m_fScaleY = scaleY;
}

void CTitlePlate::FadeIn(int32_t immediate)
{
    // Ignoring a plate that is already fading in lets an owner call this every frame without
    // restarting the clip.
    if (!m_iActive || !m_iHiding) {
        return;
    }
    if (m_iWithFrame) {
        m_Sprite.SetVisible(1);
        m_Sprite.SetClip(CLIP_APPEAR);
        m_Sprite.SetFrame(0.0f);
        m_Sprite.SetLoop(0);
        // The appearing clip must leave the frame on screen when it ends; FadeOut sets the
        // opposite.
        m_Sprite.SetAutoHide(0);
    }
    m_iHiding = 0;
    m_fAlpha = 0.0f;
    if (immediate) {
        // Jumps to the end of the clip chosen above, so its length must be read after SetClip.
        m_Sprite.SetFrame(float(m_Sprite.GetClipLength()));
        m_fAlpha = 1.0f;
    }
}

void CTitlePlate::FadeOut(int32_t immediate)
{
    if (!m_iActive || m_iHiding) {
        return;
    }
    if (m_iWithFrame) {
        m_Sprite.SetVisible(1);
        m_Sprite.SetClip(CLIP_DISAPPEAR);
        m_Sprite.SetFrame(0.0f);
        m_Sprite.SetLoop(0);
        // The sprite hides itself at the clip's end, and that lets Draw skip the plate once the
        // text is gone too.
        m_Sprite.SetAutoHide(1);
    }
    m_iHiding = 1;
    // The fade starts from full alpha whatever FadeIn had reached: a text at 0.4 goes to 1.0 and
    // falls from there.
    m_fAlpha = 1.0f;
    if (immediate) {
        m_Sprite.SetVisible(0);
        m_fAlpha = 0.0f;
    }
}

void CTitlePlate::Update()
{
    if (!m_iActive) {
        return;
    }
    const float d = FrameTimer_GetFrameDelta();
    // Scaled by the frame delta, so a delta of 2 moves the alpha by 0.2. The clamps hold it
    // between 0 and 1, and a finished fade can go on being updated.
    m_fAlpha = m_iHiding ? std::max(0.0f, m_fAlpha - kFadeStep * d) : std::min(1.0f, m_fAlpha + kFadeStep * d);
    if (m_iWithFrame) {
        m_Sprite.Evaluate(0);
        m_Sprite.UpdateScaled(1.0f);
    }
}

// Only fills out and changes nothing in the plate, so the layout can be checked without drawing.
int32_t CTitlePlate::PlanText(int32_t a8, TitlePlateTextDraw* out, int32_t max) const
{
    if (m_iKind < 0 || m_iKind >= TITLEPLATE_KINDS) {
        return 0;
    }
    const KindRow& k = kKinds[m_iKind];
    const DesignRow& d = kDesigns[ClampDesign(m_iDesign)];
    // A y-up plate has its vertical offset negated. Kind 1 with design 17 has -2 - 1 = -3: at y
    // 300 the text goes to 297, or to 303 when y is up.
    const float s = m_iYUp ? -1.0f : 1.0f;
    const float v = float(k.offset + d.offset[m_iKind]);
    const int32_t p = m_Sprite.GetPriority();
    int32_t n = 0;
    // With the override on, the outline is left out and the text is the only entry.
    if (!m_iBlendOverride) {
        const int32_t* box = k.box[m_iYUp ? 1 : 0];
        // Kind 0 outlines in black alone; kinds 1 and 2 blend black into the design's tint.
        const uint32_t a = kFirstOutline;
        const uint32_t b = m_iKind == 0 ? kFirstOutline : d.tint;
        // The box gives one copy per whole-unit step, less the centre, where the text itself goes.
        // Kind 0 makes 3 x 3 - 1 = 8 copies, or 5 x 3 - 1 = 14 when y is up, and kind 2 makes 6 x
        // 6 - 1 = 35.
        for (int32_t i = box[0]; i <= box[1]; ++i) {
            for (int32_t j = box[2]; j <= box[3]; ++j) {
                if ((i != 0 || j != 0) && n < max) {
                    out[n++] = {m_fX + float(i), m_fY + float(j) + s * v, -1.01f - float(p - 2) * 0.0001f,
                                Colour(a8, a), Colour(a8, b)};
                }
            }
        }
    }
    // Added last so that it is drawn after its outline. Its depth uses p - 4 against the outline's
    // p - 2: at priority 4000 that is -1.4096 against -1.4098. If out is already full, the text is
    // the entry left out.
    if (n < max) {
        out[n++] = {m_fX, m_fY + s * v, -1.01f - float(p - 4) * 0.0001f, Colour(a8, d.text), Colour(a8, kSecondText)};
    }
    return n;
}

void CTitlePlate::Draw()
{
    if (!m_iActive || m_fY < kDrawTop || m_fY > kDrawBottom) {
        return;
    }
    // Both parts must be gone before the plate is skipped: the frame may still be playing its clip
    // when the text has reached 0, and the text may outlast the frame.
    if (m_fAlpha * m_fPlateAlpha <= 0.0f && !m_Sprite.IsVisible()) {
        return;
    }
    if (m_iWithFrame) {
        m_Sprite.Draw(nullptr);
    }
    const int32_t a8 = int32_t(m_fAlpha * m_fPlateAlpha * 255.0f);
    m_Sprite.SetAlpha(m_fPlateAlpha);
    if (m_pText == nullptr) {
        return;
    }
    // No range check is needed here, because Set makes a plate active only with a kind inside the
    // table.
    const KindRow& k = kKinds[m_iKind];
    // Kind 0 has 186 x 0.75 = 139.5 units, so a text 279 wide is scaled by 0.5. A width of 0 takes
    // 1.0 and avoids the division.
    const float f = m_pText->textWidth >= 1 ? float(k.room) * 0.75f / float(m_pText->textWidth) : 1.0f;
    // A short text is not stretched, and the squeeze applies to the width only.
    m_pText->scaleX = std::min(1.0f, f) * m_fScaleX;
    m_pText->scaleY = m_fScaleY;
    m_pText->mode = kDesigns[ClampDesign(m_iDesign)].mode;
    // The largest plan is kind 2 with 35 copies and the text, 36 entries. A wider box in the table
    // needs a larger array here and in the test.
    TitlePlateTextDraw draws[40];
    const int32_t n = PlanText(a8, draws, 40);
    for (int32_t i = 0; i < n; ++i) {
        m_pText->colourA = draws[i].colourA;
        m_pText->colourB = draws[i].colourB;
        TextTexture_Draw(m_pText, draws[i].x, draws[i].y, draws[i].z, 1, 1, 0);
    }
}

void CTitlePlate::SetBlendOverride(int32_t on)
{
    m_iBlendOverride = on != 0 ? 1 : 0;
    if (on) {
        m_Sprite.SetFlags(SPRITE_FLAG_BLEND_OVERRIDE);
        m_Sprite.SetBlendMode(SPRITE_BLEND_ADD);
    } else {
        m_Sprite.ClearFlags(SPRITE_FLAG_BLEND_OVERRIDE);
        // A freshly made sprite supplies the default blend mode, so the default is not repeated
        // here.
        m_Sprite.SetBlendMode(CSprite().GetBlendMode());
    }
}
