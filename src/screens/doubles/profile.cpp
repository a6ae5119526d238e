// profile.cpp -- the pair profile phase of the matching screen: the name order and the
// relationship chosen together on both cabinets, the decision, the confirmation, the registration
// into both records, and the profile's texts
#include <cstring>
#include <string>

#include <algorithm>

#include "anim/core/track.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "app/misc/draw.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"
#include "resource/soundmgr.h"
#include "screens/doubles/internal/matching_internal.h"
#include "screens/doubles/matching.h"
#include "screens/flow/flowsprites.h"

using namespace dmatch;

namespace {

constexpr float kProfileFrames = 3000.0f; // 50 s
constexpr int32_t kProfileCaption = 132;
// After a press on this cabinet further touches are ignored until this much frame time has run
// off.
constexpr float kHoldOff = 5.0f;
constexpr float kAnswerItself = 420.0f;
constexpr int32_t kNameElements[2] = {6, 7};
constexpr int32_t kLabelElement = 8;
constexpr int32_t kTextElements[2] = {26, 27};
constexpr int32_t kNoneWord = 5; // "ok" without a relationship

void GeneralBar(int32_t part, int32_t command, int32_t value)
{
    const GeneralBarParam p{value};
    App_Links().GeneralBar_SendCommand(part, command, &p);
}

// The partner leads the pair name (the own record's pair order).
bool PartnerLeads(const CPlayerData* own) { return own != nullptr && own->m_iPairPosition == 1; }

// Relationships are 0-5 and -1 stands for none chosen. The word table is indexed by a chosen
// relationship only after this test.
bool IsRelation(int32_t r) { return r >= 0 && r <= 5; }

// The caller owns the texture; RenderTexts keeps it in a member and releases it with
// FreeTextTexture before making a new one.
CTextTexture* MakeText(const char* text)
{
    auto* t = new CTextTexture();
    TextTexture_Init(t, 464, 70);
    TextTexture_SetText(t, 1, text, 32.0f);
    return t;
}

} // namespace

namespace dmatch {

// Leaves out untouched when it returns false, so a caller must not use the position then.
bool ElementXY(const CSprite& s, int32_t element, float out[2])
{
    const SpriteElementState* st = s.GetElementState(element);
    const SpriteElementValues* v = s.GetElementValues(element);
    if (st == nullptr || v == nullptr || st->present == 0 || v->hide != 0) {
        return false;
    }
    out[0] = v->x;
    out[1] = v->y;
    return true;
}

// The alpha is the top byte of the colour, so 0x80 there gives 128 / 255, about 0.5. A missing
// element gives 0, and text drawn with it is invisible.
float ElementAlpha(const CSprite& s, int32_t element)
{
    const SpriteElementValues* v = s.GetElementValues(element);
    return v != nullptr ? float((v->colour >> 24) & 0xFFu) / 255.0f : 0.0f;
}

std::string NameOf(const CPlayerData* p)
{
    if (p == nullptr) {
        return std::string();
    }
    const char* n = p->m_ICCardData.m_PlayerStatus.Name;
    // The length is bounded by the field, since a name that fills it need not end in a zero.
    return std::string(n, strnlen(n, sizeof p->m_ICCardData.m_PlayerStatus.Name));
}

} // namespace dmatch

int32_t CDoublesMatching::StartProfile()
{
    // Set before the bar is opened, because the bar's seconds are derived from it: 3000 / 60 = 50.
    m_fTimeLeft = kProfileFrames;
    GeneralBar(1, GENERALBAR_OPEN, kProfileCaption);
    GeneralBar(2, GENERALBAR_OPEN, int32_t(m_fTimeLeft / 60.0f));
    GeneralBar(2, GENERALBAR_CHANGE, int32_t(m_fTimeLeft / 60.0f));
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/800000103.adx", 3, 1224, 512.0f, 0);
    OwnLayer();
    // The partner's layer is started only when there is a second track.
    if (m_pTracks[1] != nullptr) {
        PartnerLayer();
    }
    Go(DM_STATE_PROFILE_START);
    return 1;
}

void CDoublesMatching::OpenProfile()
{
    Shown(m_Sprites[DM_PROFILE_WINDOW], 0, 1);
    CSprite& names = m_Sprites[DM_NAME_WINDOW];
    names.SetVisible(1);
    // The choice is the reverse of ToggleOrder's: clip 3 is played there on a change to order 1,
    // so its start is the arrangement of order 0 and is used here for that order.
    FlowSprite_EvaluateAt(&names, m_iOrder == 0 ? 3 : 4, 0.0f);
    Shown(names, 0, 1);
    m_iNamePressed = 0;
    Shown(m_Sprites[DM_NAME_BUTTON], 0, 1);
    Shown(m_Sprites[DM_OK], 0, 1);
    for (int32_t r = 0; r < 6; ++r) {
        // A relationship kept from an earlier round opens with a different following clip from the
        // other five.
        Shown(m_Sprites[DM_RELATION0 + r], 0, r == m_iRelationship ? 2 : 1);
    }
}

void CDoublesMatching::StartProfileView()
{
    OpenProfile();
    GoOn();
}

void CDoublesMatching::ProfileTouchGroup() { TouchArea_SetGroup(&m_Touch, "matching/doublesprof0"); }

void CDoublesMatching::ConfirmationTouchGroup() { TouchArea_SetGroup(&m_Touch, "matching/doublesprof1"); }

// Unanswered for 420 frames, or with the time up: as a yes.
void CDoublesMatching::ConfirmItself()
{
    // The test for no answer yet lets this run once and keeps it from overriding a button already
    // pressed.
    if (m_iCheckAnswer == 0 && (m_Phase.Frames() > kAnswerItself || m_fTimeLeft <= 0.0f)) {
        Se("se/20_Kettei.adx", 22);
        Once(m_Sprites[DM_CHECK_YES], 3);
        m_Sprites[DM_CHECK_NO].SetNextClip(1);
        m_iCheckAnswer = 1;
    }
}

void CDoublesMatching::CloseFinalWindow() { CloseUnless(m_Sprites[DM_FINAL_WINDOW], 2); }

void CDoublesMatching::ToggleOrder()
{
    m_iOrder ^= 1;
    Once(m_Sprites[DM_NAME_BUTTON], 3);
    // While this is set, SelectionInput ignores touches of the name button; a change from the
    // partner's cabinet still turns the order.
    m_iNamePressed = 1;
    Once(m_Sprites[DM_NAME_WINDOW], m_iOrder == 1 ? 3 : 4);
}

void CDoublesMatching::TakeRelationship(int32_t r)
{
    m_iRelationship = r;
    // With r = -1 no button matches, so a chosen one falls back to the plain state. Buttons in
    // other clips are left alone so that their animation does not restart.
    for (int32_t i = 0; i < 6; ++i) {
        CSprite& b = m_Sprites[DM_RELATION0 + i];
        if (i == r) {
            Shown(b, 5, 2);
        } else if (b.GetClip() == 0 || b.GetClip() == 2 || b.GetClip() == 5) {
            Shown(b, 1, 1);
        }
    }
}

// Touches are read first, then the time limit, then the partner's selection. The changes are
// gathered in flags and applied once at the end, so a local press takes precedence over the same
// kind of change from the other cabinet.
void CDoublesMatching::SelectionInput(bool hit)
{
    if (m_fHoldOff >= 0.0f) {
        // The clamp makes the count end at exactly 0, which the equality test for touches below
        // depends on.
        m_fHoldOff = std::max(0.0f, m_fHoldOff - FrameTimer_GetFrameDelta());
    }
    // Once decided, touches and incoming selections no longer change anything.
    if (m_iDecided != 0) {
        return;
    }
    bool toggle = false, take = false;
    int32_t relation = m_iRelationship;
    int32_t id = 0;
    if (m_fHoldOff == 0.0f && hit) {
        if (TouchArea_IsHit(&m_Touch, "ok") != 0) {
            Decide();
            return;
        }
        if (TouchArea_IsHit(&m_Touch, "name") != 0) {
            if (m_iNamePressed == 0) {
                Se("se/472_unroll.adx", 125);
                toggle = true;
            }
        } else if (TouchArea_GetHitId(&m_Touch, "btn", &id) != 0 && id >= 1 && id <= 6 && id - 1 != m_iRelationship) {
            Se("se/19_Sentaku_Touch.adx", 21);
            // The button ids run 1-6 for relationships 0-5; the one already chosen is filtered
            // out, so pressing it makes no sound and sends nothing.
            relation = id - 1;
            take = true;
        }
    }
    // Time up counts as a press of "ok" and decides on the selection already stored.
    if (m_fTimeLeft <= 0.0f) {
        Decide();
        return;
    }
    const bool local = toggle || take;
    if (local) {
        m_fHoldOff = kHoldOff;
    }
    // Bit 8 carries the order and the low byte the relationship: 0x103 is order 1, relationship 3.
    // A negative value means nothing has arrived.
    if (m_iIncoming >= 0) {
        if (!toggle && ((m_iIncoming >> 8) & 1) != m_iOrder) {
            Se("se/472_unroll.adx", 125);
            toggle = true;
        }
        const int32_t in = m_iIncoming & 0xFF;
        // A low byte outside 0-5, such as 0xFF, is read as no relationship.
        const int32_t theirs = IsRelation(in) ? in : -1;
        if (!take && theirs != m_iRelationship) {
            Se("se/19_Sentaku_Touch.adx", 21);
            relation = theirs;
            take = true;
        }
        // After a local press the incoming selection is kept and compared again in a later frame.
        if (!local) {
            m_iIncoming = -1;
        }
    }
    if (toggle) {
        ToggleOrder();
    }
    if (take) {
        TakeRelationship(relation);
    }
    // Only a change made here is sent. Sending an applied remote change back would let the two
    // cabinets echo each other.
    if (local) {
        m_iOutgoing = Packed();
    }
}

void CDoublesMatching::CloseProfileView()
{
    for (int32_t i : {DM_PROFILE_WINDOW, DM_NAME_WINDOW, DM_NAME_BUTTON, DM_OK}) {
        CloseUnless(m_Sprites[i], 2);
    }
    m_iNamePressed = 0;
    for (int32_t r = 0; r < 6; ++r) {
        CSprite& b = m_Sprites[DM_RELATION0 + r];
        // Buttons already in a closing clip are skipped, so a second call does not restart them. A
        // chosen button closes with clip 4, the others with clip 3.
        if (b.GetClip() != 3 && b.GetClip() != 4) {
            FlowSprite_Close(&b, b.GetClip() == 2 || b.GetClip() == 5 ? 4 : 3);
        }
    }
}

void CDoublesMatching::Decide()
{
    Se("se/20_Kettei.adx", 22);
    // Makes sure a decision taken here carries a relationship that Register can store.
    if (!IsRelation(m_iRelationship)) {
        m_iRelationship = kNoneWord;
    }
    m_iDecided = 1;
    CloseProfileView();
    // Clears both directions, so that no selection from before the decision is applied or sent
    // afterwards; the result is read through GetDecision.
    m_iIncoming = m_iOutgoing = -1;
    ChangePhase(kStates, DM_STATE_PROFILE_DECIDED);
}

int32_t CDoublesMatching::GetDecision() const { return m_iDecided != 0 ? Packed() : -1; }

// Hands the pending selection out once; the next call returns -1 until another local change.
int32_t CDoublesMatching::TakeSelection()
{
    const int32_t v = m_iOutgoing;
    m_iOutgoing = -1;
    return v;
}

// Holds one selection only: a newer one replaces an older one that has not been applied yet.
void CDoublesMatching::SetRemoteSelection(int32_t packed) { m_iIncoming = packed; }

// The confirmation window with its texts rendered anew; the buttons shown or hidden.
void CDoublesMatching::OpenConfirmation(int32_t withButtons)
{
    // The order or the relationship may have changed since the last rendering, so existing
    // textures are not reused.
    RenderTexts(false);
    Shown(m_Sprites[DM_CHECK_WINDOW], 0, 1);
    for (int32_t i : {DM_CHECK_YES, DM_CHECK_NO}) {
        if (withButtons != 0) {
            Shown(m_Sprites[i], 0, 1);
        } else {
            m_Sprites[i].SetVisible(0);
        }
    }
}

// Takes over a packed selection from outside. Only the parts that differ are applied, so unchanged
// sprites do not replay their clips.
void CDoublesMatching::Select(int32_t packed)
{
    if (((packed >> 8) & 1) != m_iOrder) {
        ToggleOrder();
    }
    const int32_t in = packed & 0xFF;
    const int32_t r = IsRelation(in) ? in : -1;
    if (r != m_iRelationship) {
        TakeRelationship(r);
    }
    // With this flag the caller wants the values alone, without the decision, the sound or the
    // change of state.
    if ((packed & DOUBLESMATCHING_APPLY_ONLY) != 0) {
        return;
    }
    Se("se/20_Kettei.adx", 22);
    m_iDecided = 1;
    CloseProfileView();
    OpenConfirmation(0);
    ChangePhase(kStates, DM_STATE_PROFILE_DECIDED);
    m_iIncoming = m_iOutgoing = -1;
}

void CDoublesMatching::ApplyDecision(int32_t packed)
{
    // The flag makes Select return before it opens the window without buttons and sets the
    // decision to 1. The 2 set next is what ConfirmationInput requires before it accepts an
    // answer.
    Select(packed | DOUBLESMATCHING_APPLY_ONLY);
    m_iDecided = 2;
    CloseProfileView();
    OpenConfirmation(1);
    Go(DM_STATE_CONFIRMATION_OPENING);
}

void CDoublesMatching::ConfirmationInput(bool hit)
{
    if (m_iDecided != 2 || m_iCheckAnswer != 0 || !hit) {
        return;
    }
    // "yes" is tested first and wins if both areas report a hit; a touch outside both leaves the
    // question open.
    const bool yes = TouchArea_IsHit(&m_Touch, "yes") != 0;
    if (!yes && TouchArea_IsHit(&m_Touch, "no") == 0) {
        return;
    }
    Se(yes ? "se/20_Kettei.adx" : "se/Cancel.adx", yes ? 22 : 217);
    CSprite& pressed = m_Sprites[yes ? DM_CHECK_YES : DM_CHECK_NO];
    CSprite& other = m_Sprites[yes ? DM_CHECK_NO : DM_CHECK_YES];
    Once(pressed, 3);
    if (other.GetNextClip() != 1) {
        other.SetNextClip(1);
    }
    // 1 is yes and 2 is no. Any answer other than 0 blocks further input and the automatic yes.
    m_iCheckAnswer = yes ? 1 : 2;
}

void CDoublesMatching::RestartProfile()
{
    m_fHoldOff = 0.0f;
    // The order and the relationship are not reset, so the new round starts from the last choice.
    m_iCheckAnswer = m_iDecided = 0;
    m_iIncoming = m_iOutgoing = -1;
    for (int32_t i : {DM_CHECK_WINDOW, DM_CHECK_YES, DM_CHECK_NO}) {
        CloseUnless(m_Sprites[i], 2);
    }
    ChangePhase(kStates, DM_STATE_PROFILE_START);
}

int32_t CDoublesMatching::Register()
{
    for (int32_t i : {DM_CHECK_WINDOW, DM_CHECK_YES, DM_CHECK_NO}) {
        CloseUnless(m_Sprites[i], 2);
    }
    Once(m_Sprites[DM_FINAL_WINDOW], 0);
    // Textures made for the confirmation are reused here, and only missing ones are rendered.
    RenderTexts(true);
    Go(DM_STATE_REGISTERED);
    // Both players' records get the same values; a player without a record is skipped.
    for (CPlayerData* p : {Game_GetMyPlayerData(), Game_GetRivalPlayerData()}) {
        if (p == nullptr) {
            continue;
        }
        // Without this test a relationship of -1 would be stored as 4294967295 in the unsigned
        // field.
        if (IsRelation(m_iRelationship)) {
            p->m_ServData.m_DoublesData.Relation = uint32_t(m_iRelationship);
        }
        if (m_iOrder == 0 || m_iOrder == 1) {
            p->m_ServData.m_DoublesData.NameChg = uint32_t(m_iOrder);
        }
    }
    return 1;
}

// The pair name ("%s ＆ %s", the partner first when the own pair order and the order bit differ)
// and the relationship word; the names are arguments of the format, never the format itself.
void CDoublesMatching::RenderTexts(bool onlyMissing)
{
    if (!onlyMissing) {
        FreeTextTexture(m_pPairName);
        FreeTextTexture(m_pRelationText);
    }
    CPlayerData* own = Game_GetMyPlayerData();
    CPlayerData* partner = Game_GetRivalPlayerData();
    if (m_pPairName == nullptr && own != nullptr && partner != nullptr) {
        // For a pair position of 1, order 0 puts the partner first and order 1 turns it back to
        // the own name.
        const bool partnerFirst = ((PartnerLeads(own) ? 1 : 0) ^ m_iOrder) == 1;
        const std::string a = NameOf(partnerFirst ? partner : own), b = NameOf(partnerFirst ? own : partner);
        char text[256];
        StrFormat(text, sizeof text, "%s ＆ %s", a.c_str(), b.c_str());
        m_pPairName = MakeText(text);
    }
    if (m_pRelationText == nullptr) {
        m_pRelationText = MakeText(IsRelation(m_iRelationship) ? kDoublesRelationWords[m_iRelationship] : "");
    }
}

void CDoublesMatching::DrawProfileTexts()
{
    FontPrint_SetOverflow(0);
    const CSprite& names = m_Sprites[DM_NAME_WINDOW];
    const float alpha = ElementAlpha(names, 0);
    float xy[2];
    if (names.IsVisible()) {
        const CPlayerData* own = Game_GetMyPlayerData();
        const CPlayerData* partner = Game_GetRivalPlayerData();
        // The order bit is not applied to this array: the places come from elements 6 and 7 of the
        // window, whose clip ToggleOrder changes.
        const CPlayerData* shown[2] = {PartnerLeads(own) ? partner : own, PartnerLeads(own) ? own : partner};
        FontPrint_SetFont(0);
        FontPrint_SetSize(48, 48);
        FontPrint_SetColorF(1.0f, 1.0f, 1.0f, alpha);
        for (int32_t i = 0; i < 2; ++i) {
            if (!ElementXY(names, kNameElements[i], xy)) {
                continue;
            }
            const CPlayerData* p = shown[i];
            const bool hidden = p == nullptr || p->m_iPlayerType == PLAYERTYPE_CPU;
            // The two names take separate priorities, 2 and 4 below the window's.
            FontPrint_SetPriority(names.GetPriority() - 2 * (i + 1));
            FontPrint_PrintfF(xy[0], xy[1], "%s", hidden ? "---" : NameOf(p).c_str());
        }
    }
    FontPrint_SetFont(0);
    FontPrint_SetSize(34, 34);
    FontPrint_SetColorF(1.0f, 1.0f, 1.0f, alpha);
    for (int32_t r = 0; r < 6; ++r) {
        const CSprite& b = m_Sprites[DM_RELATION0 + r];
        if (!b.IsVisible()) {
            continue;
        }
        // While a button closes, its label stays at the last stored position instead of following
        // the element.
        if (b.GetClip() != 3 && b.GetClip() != 4 && ElementXY(b, kLabelElement, xy)) {
            m_Labels[r][0] = xy[0];
            m_Labels[r][1] = xy[1];
        }
        FontPrint_SetPriority(b.GetPriority() - 2);
        FontPrint_PrintfF(m_Labels[r][0], m_Labels[r][1], "%s", kDoublesRelationWords[r]);
    }
    for (int32_t w : {DM_CHECK_WINDOW, DM_FINAL_WINDOW}) {
        const CSprite& win = m_Sprites[w];
        if (!win.IsVisible()) {
            continue;
        }
        const CTextTexture* texts[2] = {m_pPairName, m_pRelationText};
        for (int32_t i = 0; i < 2; ++i) {
            if (texts[i] != nullptr && ElementXY(win, kTextElements[i], xy)) {
                // The depth follows the window's priority in steps of 0.0001: a priority of 104
                // gives -1.01 - 100 x 0.0001 = -1.02.
                TextTexture_Draw(texts[i], xy[0], xy[1], -1.01f - float(win.GetPriority() - 4) * 0.0001f, 1, 1, 0);
            }
        }
    }
}
