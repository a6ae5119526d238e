// resultkit.cpp -- the sounds, sprite moves, digits, clamps and dialogs the end-of-game screens share
#include "screens/gameover/internal/resultkit.h"

#include "app/debuglog.h"
#include "app/dialog/sysdialog.h"
#include "app/misc/text.h"
#include "game/game.h"
#include "game/titles/titlecatalogue.h"
#include "player/playerdata.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/gameover/resultwidgets.h"
#include "screens/notices/notices.h"

namespace gameover {

// Path and column go together, as 294 does with se/Kikon.adx; the row and the pan are the same for
// all effects played through here.
void PlaySe(const char* path, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, kSeRow, column, kPan, 0);
}

void PlayVoice(const char* path, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), path, kVoiceRow, column, kPan, 0);
}

// 1 is a rise and 2 a fall; other values stay silent.
void PlayRankChangeSe(int32_t change)
{
    if (change == 1) {
        PlaySe("se/Levelup.adx", 301);
    } else if (change == 2) {
        PlaySe("se/357_rank_down.adx", 41);
    }
}

// Loads the three resources and poses the sprite on frame 0 of the clip, but leaves it hidden: the
// caller shows it, with SetVisible or BeginShow, when its turn comes.
void SetupSprite(CSprite* s, const char* chart, const char* anim, const char* texture, int32_t clip, int32_t priority)
{
    s->Setup(DataBankMgr_GetPxc(chart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(texture), 1, 1.0f, priority);
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->Evaluate(0);
    s->SetPriority(priority);
    s->SetVisible(0);
}

// Picks a still picture by number: the value is the frame, so a 7 on a digit clip is frame 7.
// Evaluate applies it at once, which lets several clips be set in a row.
void ValueClip(CSprite* s, int32_t clip, int32_t frame)
{
    s->SetClip(clip);
    s->SetFrame(float(frame));
    s->Evaluate(0);
}

// Undoes what Hide and SlideOut leave behind, the auto-hide flag above all, so a sprite can be
// shown again.
void BeginShow(CSprite* s)
{
    s->SetVisible(1);
    s->SetLoop(1);
    s->SetAutoHide(0);
    s->ClearNextClip();
}

// Plays clip 0 and queues clip 2 behind it. BeginShow clears the queue, so it has to come before
// this call, not after.
void Appear(CSprite* s)
{
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetNextClip(2);
}

// Clip 1 is the way out; hiding is left to the auto-hide flag, since SetVisible(0) would cut the
// clip off. A clip queued by Appear is dropped first.
void Hide(CSprite* s)
{
    s->SetFrame(0.0f);
    s->ClearNextClip();
    s->SetClip(1);
    s->SetAutoHide(1);
}

void SlideOut(CSprite* s)
{
    PlaySe("se/slide_out.adx", 499);
    s->ClearNextClip();
    s->SetLoop(0);
    s->SetClip(1);
    s->SetFrame(0.0f);
    s->SetAutoHide(1);
}

// Lowest digit first, on clips first, first + step and so on. 305 from clip 0 in steps of 1 puts
// 5, 0 and 3 on clips 0, 1 and 2. It stops when nothing is left, so there are no leading zeros and
// the higher clips keep their frames; a value of 0 still sets one digit. Digits beyond n are
// dropped.
void DigitPlaces(CSprite* s, int32_t first, int32_t step, int32_t n, uint64_t value)
{
    for (int32_t i = 0; i < n && (i == 0 || value != 0); ++i) {
        ValueClip(s, first + step * i, int32_t(value % 10));
        value /= 10;
    }
}

void Digits(CSprite* s, int64_t v, int32_t n, int32_t first)
{
    // The magnitude in 64 unsigned bits: the most negative value has no signed one.
    DigitPlaces(s, first, 1, n, v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v));
}

int64_t Clamp64(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : v > hi ? hi : v; }

void DrawLeaguePlateOn(CLeaguePlate* plate, const CSprite& s, int32_t colourElement, int32_t placeElement)
{
    if (s.IsVisible() == 0) {
        return;
    }
    if (const SpriteElementState* st = s.GetElementState(colourElement)) {
        const uint32_t c = st->colour; // red, green, blue, alpha from the low byte up
        // SetColor takes alpha first, then red, green, blue. A colour of 0x80FF0000 gives alpha
        // 0.502, red 0, green 0 and blue 1. Without a state here the plate keeps the colour it
        // had.
        LeaguePlate_SetColor(plate, float(c >> 24) / 255.0f, float(c & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
                             float((c >> 16) & 0xFF) / 255.0f);
    }
    // The element supplies position only, not scale; if it is missing the plate is not drawn.
    if (const SpriteElementValues* at = s.GetElementValues(placeElement)) {
        jbMatrix identity, place;
        jbIdentityMatrix(&identity);
        jbTranslateMatrixXYZ(&place, &identity, at->x, at->y, 0.0f);
        LeaguePlate_Draw(plate, &place);
    }
}

// The holder owns its dialog, so one still open is closed and freed first. It must be null or hold
// a dialog made here, never an unset pointer.
void OpenDialog(CSysDialog** holder, int32_t kind, int32_t number)
{
    CloseDialog(holder);
    *holder = new CSysDialog{};
    SysDialog_Open(*holder, kind, number, 3000, nullptr, 0);
}

// A non-zero result from the update means the dialog is done; it is then freed and the holder
// nulled.
void StepDialog(CSysDialog** holder)
{
    if (*holder != nullptr && SysDialog_Update(*holder) != 0) {
        CloseDialog(holder);
    }
}

void CloseDialog(CSysDialog** holder)
{
    // Closed before it is deleted, and the holder nulled after, so a second call does nothing.
    if (*holder != nullptr) {
        SysDialog_Close(*holder);
        delete *holder;
        *holder = nullptr;
    }
}

void DrawDialog(CSysDialog* holder)
{
    if (holder != nullptr) {
        SysDialog_Draw(holder);
    }
}

// RankV3 up to 9 on clip 3 counting down from frame 10, 10-19 clip 4, 20-29 clip 6 counting
// down, 30-39 clip 7, 40 and above clip 5.
void RankClip(int32_t r, int32_t* clip, int32_t* frame)
{
    struct Band {
        int32_t below, clip, base, sign; // frame = base + sign * r
    };
    // Ordered by upper bound, as the first band above r wins. Rank 7 is frame 10 - 7 = 3 on clip
    // 3, 15 is frame 6 on clip 4, 25 is frame 5 on clip 6, 34 is frame 5 on clip 7, and 42 falls
    // through to frame 2 on clip 5.
    static const Band kBands[] = {{10, 3, 10, -1}, {20, 4, -9, 1}, {30, 6, 30, -1}, {40, 7, -29, 1}};
    for (const Band& b : kBands) {
        if (r < b.below) {
            *clip = b.clip;
            *frame = b.base + b.sign * r;
            return;
        }
    }
    *clip = 5;
    *frame = r - 40;
}

// Returns 1 the first time the conditions hold and sets display flag 10, which makes later calls
// return 0. The null test stands before the flag is read and must stay there.
int32_t MarkSpChallengeSeen()
{
    CPlayerData* p = Game_GetMyPlayerData();
    if (Game_GetSpChallengeEntry() != 0 && SpChallenge_IsOpen() != 0 && Game_GetCpuBattle() != 2 && p != nullptr &&
        p->m_ICCardData.m_PlayerStatus.IsEtcDispFlag(10) == 0) {
        p->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(10);
        return 1;
    }
    return 0;
}

// A value out of range becomes 0, not the nearer end: 7 in 1 to 5 gives 0, so the caller's table
// needs a usable entry 0.
int32_t TableIndex(int32_t v, int32_t lo, int32_t hi)
{
    if (v < lo || v > hi) {
        DebugLog("This value is out of range!! %d, %d, %d", v, lo, hi);
        return 0;
    }
    return v;
}

// Element 50 of the panel places the text and the top byte of element 3's colour fades it; without
// element 3 it is opaque. No place or no text prints nothing.
void PrintDayNotice(const CSprite& panel, int32_t code, int32_t priority)
{
    char raw[256] = "", text[256] = "";
    const SpriteElementValues* at = panel.GetElementValues(50);
    const SpriteElementValues* fade = panel.GetElementValues(3);
    if (at == nullptr || NickNameMgr_GetDayNoticeText(code, raw) == 0) {
        return;
    }
    WzMisc::UnescapeText(raw, text, sizeof text);
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetScale(0.75f, 0.75f);
    FontPrint_SetMaxColumns(22);
    FontPrint_SetColor(0, 0, 0, fade != nullptr ? int32_t((fade->colour >> 24) & 0xFF) : 255);
    FontPrint_SetPriority(priority);
    FontPrint_PrintfF(at->x, at->y + 4.0f, "%s", text);
    // The second reset keeps this font, scale and column limit from reaching the next text
    // printed.
    FontPrint_Reset();
}

} // namespace gameover
