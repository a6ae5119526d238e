// rankingsprites.cpp -- the ranking sprites' set-up, digit places, weekdays and the update stamp
#include "screens/ranking/rankingsprites.h"

#include <cstdio>
#include <cstring>

#include "app/misc/calendar.h"
#include "graphics/hyenv.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

constexpr char kChart[] = "v2_ranking/PXC/Wzv2_Ranking";
constexpr char kTexture[] = "v2_ranking/TEX/Wzv2_Ranking";

RankingDigitHook g_hook = nullptr;

} // namespace

RankingDigitHook Ranking_SetDigitHook(RankingDigitHook hook)
{
    RankingDigitHook old = g_hook;
    g_hook = hook;
    return old;
}

void Ranking_SetupSprite(CSprite* sprite, const char* name, int32_t priority)
{
    char anim[128];
    snprintf(anim, sizeof(anim), "v2_ranking/PXA/Wzv2_Ranking_%s", name);
    sprite->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(kTexture), 1, 1.0f, 5000);
    sprite->SetPriority(priority);
    sprite->m_iDspState = RANKING_SETUP_MARK;
}

void SetSpriteClipFrame(CSprite* sprite, int32_t clip, int32_t frame)
{
    sprite->SetClip(clip);
    sprite->SetFrame(float(frame));
    // A number takes one write per place, each on its own clip, so every clip has to be evaluated
    // before the next one is selected. The sprite stays on the clip written last; callers that
    // animate it afterwards must select clip 0 again.
    sprite->Evaluate(0);
    if (g_hook != nullptr) {
        g_hook(sprite, clip, frame);
    }
}

int32_t SplitDigits(int32_t* digits, int32_t n, uint64_t value)
{
    // Filled from the lowest digit up, so digits beyond the n lowest are dropped: 1234 in three
    // places gives 2, 3, 4.
    for (int32_t i = n - 1; i >= 0; --i) {
        digits[i] = int32_t(value % 10);
        value /= 10;
    }
    if (n < 2) {
        return -1;
    }
    // The last digit is left out of the search so that a plain 0 still has a units place. Value 10
    // in five places is 0 0 0 1 0: the first non-zero index is 3, the result 2.
    for (int32_t i = 0; i <= n - 2; ++i) {
        if (digits[i] != 0) {
            return i - 1;
        }
    }
    return n - 2;
}

void SetDigitIf(CSprite* sprite, int32_t clip, int32_t digit, int32_t limit, int32_t lead)
{
    if (lead < limit) {
        SetSpriteClipFrame(sprite, clip, digit);
    }
}

void Ranking_WriteNumber(CSprite* sprite, int32_t firstClip, int32_t places, uint64_t value, int32_t minPlaces)
{
    // Room for 20 places, as many as the largest 64-bit value has; places must not exceed that.
    int32_t digits[20];
    const int32_t lead = SplitDigits(digits, places, value);
    for (int32_t k = 0; k < places; ++k) {
        const int32_t digit = digits[places - 1 - k];
        if (k < minPlaces) {
            SetSpriteClipFrame(sprite, firstClip + k, digit);
        } else {
            // Place k, counted from the units, is digit places - 1 - k. For 10 in five places lead
            // is 2: the tens (limit 3) are written, the hundreds (limit 2) are not.
            SetDigitIf(sprite, firstClip + k, digit, places - 1 - k, lead);
        }
    }
}

int32_t Ranking_WeekdayFrame(int32_t yyyymmdd)
{
    // Sunday comes back as 0, which would give frame -1; it wraps to 6, behind Saturday's 5.
    const int32_t frame = WzMisc::GetDayOfWeek(yyyymmdd) - 1;
    return frame < 0 ? 6 : frame;
}

void Ranking_SetupStamp(CSprite* parts, const int32_t priorities[3], int32_t year, int32_t month, int32_t day)
{
    CSprite* pos = &parts[RANKING_STAMP_POS];
    Ranking_SetupSprite(pos, "UpDate_Pos", priorities[0]);
    pos->Evaluate(0);
    static const struct {
        int32_t part;
        const char* name;
        int32_t element;
    } kParts[] = {{RANKING_STAMP_TEXT, "UpDate_Text", 0},
                  {RANKING_STAMP_YEAR, "UpDate_Year", 1},
                  {RANKING_STAMP_MONTH, "UpDate_Day", 2},
                  {RANKING_STAMP_DAY, "UpDate_Day", 3}};
    for (const auto& p : kParts) {
        CSprite* s = &parts[p.part];
        Ranking_SetupSprite(s, p.name, priorities[p.part == RANKING_STAMP_TEXT ? 1 : 2]);
        s->AttachTo(pos, p.element);
    }
    // Negative parts become 0 before the unsigned cast, which would turn -1 into a number ending
    // in 1615. The year keeps four places, while month and day drop a leading zero.
    Ranking_WriteNumber(&parts[RANKING_STAMP_YEAR], 3, 4, uint64_t(year < 0 ? 0 : year), 4);
    Ranking_WriteNumber(&parts[RANKING_STAMP_MONTH], 3, 2, uint64_t(month < 0 ? 0 : month));
    Ranking_WriteNumber(&parts[RANKING_STAMP_DAY], 3, 2, uint64_t(day < 0 ? 0 : day));
    for (int32_t i = 0; i < RANKING_STAMP_PARTS; ++i) {
        SetSpriteClipFrame(&parts[i], 0, 0);
    }
}

void Ranking_Translation(jbMatrix* out, float x, float y)
{
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    const jbVector v = {x, y, 0.0f};
    jbTranslateMatrix(out, &identity, &v);
}

void Ranking_DrawStamp(CSprite* parts)
{
    const int32_t old = DrawLayer_GetCurrentIndex();
    HyEnv* env = DrawLayer_Select(62);
    uint16_t priority = 0;
    if (env != nullptr) {
        env->UniqueAttr();
        priority = env->GetAttr()->m_priority;
        env->GetAttr()->m_priority = uint16_t(priority + 90);
    }
    for (int32_t i = RANKING_STAMP_TEXT; i < RANKING_STAMP_PARTS; ++i) {
        parts[i].Draw(nullptr);
    }
    if (env != nullptr) {
        env->UniqueAttr();
        // Without putting the old value back, each draw would raise the layer's sort value by
        // another 90.
        env->GetAttr()->m_priority = priority;
    }
    DrawLayer_Select(old);
}

void Ranking_PrintText(float x, float y, const RankingTextStyle& style, const char* text)
{
    char cut[256];
    if (style.cut && style.maxColumns > 0) {
        // Shift-JIS: a lead byte and its trail are one character of two columns.
        int32_t n = 0, columns = 0;
        const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
        // Two bytes are held back: a wide character begun at byte 253 ends at 255, where the
        // terminator still fits.
        while (s[n] != 0 && n < int32_t(sizeof(cut)) - 2) {
            // A lead byte with nothing after it counts as one column, so the scan cannot step over
            // the terminator.
            const bool wide = ((s[n] >= 0x81 && s[n] <= 0x9F) || (s[n] >= 0xE0 && s[n] <= 0xFC)) && s[n + 1] != 0;
            const int32_t w = wide ? 2 : 1;
            // With 15 columns and only wide characters, seven take 14 and the eighth would need
            // 16, so the text ends after 14 bytes.
            if (columns + w > style.maxColumns) {
                break;
            }
            columns += w;
            n += w;
        }
        memcpy(cut, text, size_t(n));
        cut[n] = '\0';
        text = cut;
    }
    FontPrint_Reset();
    FontPrint_SetPriority(style.priority);
    FontPrint_SetFont(1);
    FontPrint_SetHAlign(1);
    FontPrint_SetColorF(0.0f, 0.0f, 0.0f, style.alpha);
    FontPrint_SetScale(style.scale, style.scale);
    if (!style.cut && style.maxColumns > 0) {
        FontPrint_SetMaxColumns(style.maxColumns);
        FontPrint_SetOverflow(0);
    }
    FontPrint_Printf(int32_t(x), int32_t(y), "%s", text);
}
