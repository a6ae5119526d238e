// continuemap_presentation.cpp -- the continue map's presentation: the dimming and the skip bar, the
// stamps pressed and the full card, the announcements of levels, regions and laps, the defeat
// scenes, the reward, the card save, the offer with its countdown and credits, and the continue
#include "screens/gameover/continuemap.h"

#include <algorithm>

#include "app/misc/draw.h"
#include "app/services/credit.h"
#include "devices/touchpanel.h"
#include "displays/ingame/guide.h"
#include "game/cgame.h"
#include "game/game.h"
#include "graphics/hyapplication.h"
#include "graphics/hycamera.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "screens/flow/flowscreens.h"
#include "screens/gameover/internal/continuemap_parts.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/items/nicknameget.h"

using namespace gameover;
using namespace continuemap;

namespace {

// The voices of the level (0-9), the regions' conquest and reach (1-8), the laps' goal and reach (0-3).
const int32_t kRegionVoices[9] = {0, 173, 174, 177, 178, 179, 181, 182, 183};
const int32_t kReachVoices[9] = {0, 137, 138, 141, 142, 143, 145, 146, 147};
bool CreditsReady() { return Credit_IsFreePlay() != 0 || Credit_IsEnough(0, 1) == 2; }
const char* const kStampVoices[6] = {"system_mirk/300000093.adx", "system_mirk/200000094.adx",
                                     "system_mirk/200000095.adx", "system_mirk/300000094.adx",
                                     "system_mirk/300000095.adx", "system_mirk/300000096.adx"};
const int32_t kStampVoiceColumns[6] = {218, 95, 96, 219, 220, 221};

} // namespace

// ---- the presentation

void CContinueMap::SetUpPresentation()
{
    const int32_t level = m_Stamps.GetLevel();
    m_iBigLevel = level <= 3 ? 2 : level == 4 ? 4 : level > 8 ? 8 : 6;
    m_iSmallLevel = m_iBigLevel - 1;
    m_iDefeated = std::min(MapStamp_GetDefeatedCount(), 3);
    for (int32_t i = 0; i < m_iDefeated; ++i) {
        m_aArea[i] = MapStamp_GetDefeatedArea(i);
        m_aRankMark[i] = MapStamp_GetDefeatedRankMark(i);
        if (m_Stamps.IsStamped(m_aArea[i]) != 0) {
            m_aStatus[i] = 1;
        } else if (MapStamp_IsRankedDefeated(i) != 0 || m_Stamps.IsCountOver() == 0) {
            m_aStatus[i] = 0;
            m_Stamps.SetStamped(m_aArea[i], 1);
        } else {
            m_aStatus[i] = 2;
        }
    }
    for (int32_t a = 1; a <= kMapAreas; ++a) {
        m_iPendingRewards += m_Stamps.IsRegionComplete(a, 1);
    }
    m_iPendingRewards += m_Stamps.IsLapGoalReached() != 0 && m_Stamps.GetLap() != 4 ? 1 : 0;
}

void CContinueMap::Dim(int32_t on)
{
    CSprite& black = m_Sprites[CM_BLACK];
    if (on != 0 && m_bMapDim == 0) {
        EnterAt(&black, 0, 2);
    } else if (on == 0 && m_bMapDim != 0) {
        Leave(&black);
    }
    m_bMapDim = on;
}

// The sparkles of a conquest (region 1-8, 9 the lap's goal): one at each word position of its
// caption (region 8 five, regions 1 and 3 and the lap's goal six, the others two), the lap goal's
// of their own kind; they play on the effect's own frame until they fade.
void CContinueMap::PlaceSuccessEffects(int32_t region)
{
    constexpr int32_t kPositions[3] = {2, 5, 6};
    const int32_t words = region == 8 ? 1 : region == 1 || region == 3 || region == 9 ? 2 : 0;
    CSprite& at = m_Sprites[CM_JP_WORDPOS + words];
    at.Evaluate(0);
    for (int32_t i = 0; i < 12; ++i) {
        m_Sprites[CM_JP_SPARKLE + i].SetVisible(0);
    }
    const int32_t first = CM_JP_SPARKLE + (region == 9 ? 6 : 0);
    for (int32_t k = 0; k < kPositions[words]; ++k) {
        const SpriteElementValues* e = at.GetElementValues(2 + 2 * k);
        jbMatrix unit, place;
        jbIdentityMatrix(&unit);
        jbTranslateMatrixXYZ(&place, &unit, e != nullptr ? e->x : 0.0f, e != nullptr ? e->y : 0.0f, 0.0f);
        CSprite& s = m_Sprites[first + k];
        s.SetMatrix(&place);
        s.SetFrame(0.0f);
        s.SetAlpha(1.0f);
        s.SetVisible(1);
        s.SetLoop(1);
    }
    m_bSuccessActive = 1;
    m_bSuccessFading = 0;
    m_fSuccessFrame = 0.0f;
    m_fSuccessAlpha = 0.0f;
}

void CContinueMap::FadeSuccessEffects()
{
    m_bSuccessFading = 1;
    m_fSuccessAlpha = 1.0f;
}

// After the sprites' own step: the sparkles stand on the effect's frame, and fade out once asked.
void CContinueMap::StepSuccessEffects(float dt)
{
    if (m_bSuccessActive == 0) {
        return;
    }
    m_fSuccessFrame += dt;
    const bool fading = m_bSuccessFading != 0;
    if (fading) {
        m_fSuccessAlpha -= dt * 0.0625f;
    }
    for (int32_t i = 0; i < 12; ++i) {
        CSprite& s = m_Sprites[CM_JP_SPARKLE + i];
        s.SetFrame(m_fSuccessFrame);
        if (fading) {
            s.SetAlpha(std::max(m_fSuccessAlpha, 0.0f));
        }
        if (fading && m_fSuccessAlpha < 0.0f) {
            s.SetVisible(0);
        }
        s.Evaluate(0);
    }
    if (fading && m_fSuccessAlpha < 0.0f) {
        m_bSuccessActive = m_bSuccessFading = 0;
    }
}

void CContinueMap::OpenSkipBar()
{
    SkipBar_Close(1);
    SkipBar_Open(2000, 932.0f, 688.0f);
    m_bSkipped = 0;
}

void CContinueMap::CloseSkipBar() { SkipBar_Close(0); }

bool CContinueMap::IsSkipped()
{
    if (m_bSkipped == 0 && SkipBar_CheckSkip() != 0) {
        m_bSkipped = 1;
        CloseSkipBar();
    }
    return m_bSkipped != 0;
}

bool CContinueMap::NewToAnnounce() const
{
    return m_bAnnounced == 0 && (m_Stamps.HasNewCompletion() != 0 || m_Stamps.HasNewReach() != 0);
}

// After the stamps and the announcements: the first play's explanations, a full card's bonus, the
// bonus stamps, or the end.
void CContinueMap::AfterStamping(bool showFull)
{
    if (m_bFirstPlayService != 0) {
        Next(CMAP_INFO_DELAY);
    } else if (CardFull()) {
        if (showFull) {
            m_Card.ShowFull();
            m_Sprites[CM_BLACK].SetPriority(3996);
        }
        m_iFullTarget = 0;
        Next(CMAP_CARD_FULL);
    } else if (NoBonusStamps()) {
        ToTheEnd();
    } else {
        Next(CMAP_SERVICE);
    }
}

void CContinueMap::AfterLevel()
{
    if (m_iDefeated > 0) {
        Next(CMAP_DEFEATED);
    } else if (NoBonusStamps()) {
        ToTheEnd();
    } else {
        Next(CMAP_SERVICE);
    }
}

// The service panel with its stamps (channel 2: 0 service, 1 continue, 2 consolation).
void CContinueMap::EnterPanel(int32_t stamps, int32_t channel)
{
    CSprite& panel = m_Sprites[CM_SERVICE];
    BeginShow(&panel);
    WzMisc::DrawSpriteCell(&panel, 2, channel);
    WzMisc::DrawNumber(&panel, 3, stamps, 2);
    panel.SetClip(6);
    panel.SetFrame(40.0f);
    panel.SetLoop(0);
}

bool CContinueMap::StampStep(int32_t total, float wait)
{
    if (m_iSub == 0) {
        if (m_iAdded < total) {
            if (m_Phase.Frames() >= 10.0f || IsSkipped()) {
                do {
                    m_Card.AddStamp(MAPCARD_SPECIAL);
                    ++m_iAdded;
                } while (m_bSkipped != 0 && m_iAdded < total && !CardFull());
                RestartClock();
                if (CardFull()) {
                    CloseSkipBar();
                    Dim(1);
                    return true;
                }
            }
            return false;
        }
        m_iSub = 1;
        RestartClock();
    }
    const float t = m_Phase.Frames();
    if (m_iSub == 1 && (t >= wait || (t >= 30.0f && IsSkipped()))) {
        m_iSub = 2;
    }
    return false;
}

void CContinueMap::CardFullStep()
{
    if (!RowOver()) {
        return;
    }
    // The full card starts over.
    m_Card.SetCount(0);
    for (int32_t s = 0; s < kCardSlots; ++s) {
        m_Card.m_Items[CMapStampGauge::STAMP0 + s].SetVisible(0);
    }
    OpenSkipBar();
    switch (m_iFullTarget) {
    case 0: {
        int32_t kinds[3] = {};
        for (int32_t i = 0; i < m_iDefeated; ++i) {
            kinds[i] = m_aStatus[i];
        }
        m_Map.StartStamping(m_iDefeated, m_aArea, kinds);
        Next(CMAP_STAMPING);
        break;
    }
    case 1: Next(CMAP_SERVICE_ADD); break; // back to adding, where it was
    default: Next(CMAP_CONTINUE_ADD); break;
    }
}

// The next completed (or, for reach, nearly completed) region after the last announced, then the
// lap's goal (index 9); nothing left moves on.
void CContinueMap::AnnounceStep(bool reach)
{
    OpenSkipBar();
    if (reach) {
        Dim(1);
    }
    for (int32_t r = m_iAnnounce + 1; r <= kMapAreas; ++r) {
        if ((reach ? m_Stamps.IsRegionReach(r, 1) : m_Stamps.IsRegionComplete(r, 1)) == 0) {
            continue;
        }
        Dim(1);
        if (reach) {
            m_fReachSoundDelay = 12.0f;
            m_Map.ShowReachIcon(r);
            Voice(700000000 + kReachVoices[r], 995 + kReachVoices[r] - 137);
            EnterAt(&m_Sprites[CM_JP_LIZHI], 0, 2);
            CSprite& prefs = m_Sprites[CM_JP_PREFECTURES];
            EnterAt(&prefs, 0, 2);
            prefs.SetDelay(60.0f);
            WzMisc::DrawSpriteCell(&prefs, 3, std::clamp(m_Stamps.GetMissingPrefecture(r) - 1, 0, 46));
        } else {
            PlaySe("se/546_chiho_seiha.adx", 183);
            Voice(700000000 + kRegionVoices[r], 1031 + kRegionVoices[r] - 173);
            PlaceSuccessEffects(r);
            EnterAt(&m_Sprites[CM_JP_ALL], 0, 2);
        }
        EnterAt(&m_Sprites[CM_JP + 8 + r], 0, 2);
        m_iAnnounce = r;
        return;
    }
    const int32_t lap = m_Stamps.GetLap();
    if (m_iAnnounce < 9 && (reach ? m_Stamps.IsLapGoalReach(1) : m_Stamps.IsLapGoalReached()) != 0) {
        Dim(1);
        if (lap == 4) {
            if (reach) {
                Voice(700000148, 1006);
                EnterAt(&m_Sprites[CM_JP_NATIONAL], 0, 2);
                EnterAt(&m_Sprites[CM_JP_LIZHI], 0, 2);
            } else {
                PlaySe("se/547_zenkoku_seiha.adx", 184);
                Voice(700000184, 1042);
                EnterAt(&m_Sprites[CM_JP_WORLD], 0, 2);
            }
        } else {
            if (reach) {
                m_fReachSoundDelay = 12.0f;
                Voice(700000285 + lap, 1143 + lap);
                EnterAt(&m_Sprites[CM_JP_LIZHI], 0, 2);
            } else {
                PlaceSuccessEffects(9);
                PlaySe("se/546_chiho_seiha.adx", 183);
                Voice(700000195 + lap, 1053 + lap);
                EnterAt(&m_Sprites[CM_JP_ALL], 0, 2);
            }
            CSprite& laps = m_Sprites[CM_JP_DOMINATE10TO40];
            EnterAt(&laps, 0, 2);
            WzMisc::DrawSpriteCell(&laps, 3, lap);
        }
        m_iAnnounce = 9;
        return;
    }
    m_iAnnounce = 0;
    if (reach) {
        if (CardFull() && !NoBonusStamps()) {
            Dim(0);
        }
        ChangePhase(kPhases, CMAP_REACH_STAMPED); // entered at once: the reach's leave closes the bar
    } else {
        ChangePhase(kPhases, CMAP_REACH); // the reach again: its leave closes the bar, its enter the next area
    }
}

// The opponent's small defeat scene: its model rendered on layer 7 + i into a 232 x 174 target
// through viewport and camera i (a square logical screen), under the scene's clear colour.
void CContinueMap::StartDefeatMotion(int32_t i, int32_t x, int32_t y)
{
    DefeatMotion& m = m_aMotion[i];
    if (m.created != 0) {
        return;
    }
    m.created = 1;
    m.member = MapStamp_GetDefeatedMember(i) + 1;
    m.x = x;
    m.y = y;
    if (m_bSceneSaved == 0) {
        m_bSceneSaved = 1;
        HyGetClearColor(m_aClearColour);
        for (int32_t k = 0; k < 3; ++k) {
            m_aLayerTarget[k] = DrawLayer_GetRenderTarget(7 + k);
            if (const HyScreen* v = CameraMgr_GetViewport(k)) {
                m_aViewport[k].CopyFrom(v);
            }
            if (const HyCamera* c = CameraMgr_GetCamera(k)) {
                jbVector4 at = {}, to = {};
                c->GetPositionVector(&at);
                c->GetTargetVector(&to);
                m_aCamera[k] = {{at.x, at.y, at.z}, {to.x, to.y, to.z}, c->GetFovy()};
            }
        }
    }
    if (HyScreen* v = CameraMgr_GetViewport(i)) {
        v->SetViewport(0.0f, 0.0f, kMotionScreen, kMotionScreen);
        v->SetCenter(kMotionScreen / 2.0f, kMotionScreen / 2.0f);
        v->SetScissor(0.0f, 0.0f, float(kMotionW), float(kMotionH));
    }
    if (HyCamera* c = CameraMgr_GetCamera(i)) {
        c->SetPosition(kMotionEye[0], kMotionEye[1], kMotionEye[2]);
        c->SetTarget(kMotionEye[0], kMotionEye[1], 0.0f);
        c->SetFovy(kMotionFovy);
    }
    DrawLayer_CreateTarget(7 + i, kMotionW, kMotionH, 0);
    const CPlayerData* p = Game_GetMemberPlayerData(m.member - 1);
    const int32_t female = p != nullptr && p->m_ICCardData.m_ICChrData.Sex != 0 ? 1 : 0;
    m.model = ModelObj_FromBank(kMotionScene, kMotionResource, "gekiha");
    if (m.model != nullptr) {
        m.model->SetLayerActive(3 + 2 * i + female, 1);
        m.model->SetElementValue(3 + 2 * i + female, 1, 1);
        m.model->Update(jbRandomFloat(100.0f));
    }
    HySetClearColor(1.0f, 0.796f, 0.906f, 0.0f);
    m.active = 1;
}

// The clear colour, the targets of layers 7-9 and viewports and cameras 0-2 as the screen found them.
void CContinueMap::RestoreScene()
{
    if (m_bSceneSaved == 0) {
        return;
    }
    HySetClearColor(m_aClearColour[0], m_aClearColour[1], m_aClearColour[2], m_aClearColour[3]);
    for (int32_t k = 0; k < 3; ++k) {
        if (m_aMotion[k].created != 0) {
            DrawLayer_ReleaseTarget(7 + k);
        }
        DrawLayer_SetRenderTarget(7 + k, m_aLayerTarget[k]);
        if (HyScreen* v = CameraMgr_GetViewport(k)) {
            v->CopyFrom(&m_aViewport[k]);
        }
        if (HyCamera* c = CameraMgr_GetCamera(k)) {
            const SavedCamera& saved = m_aCamera[k];
            c->SetPosition(saved.position[0], saved.position[1], saved.position[2]);
            c->SetTarget(saved.target[0], saved.target[1], saved.target[2]);
            c->SetFovy(saved.fovy);
        }
    }
    m_bSceneSaved = 0;
}

// One reward granted; with the last one this play's stamps go onto the player's record.
void CContinueMap::Reward()
{
    if (m_iPendingRewards > 0) {
        --m_iPendingRewards;
    }
    if (m_iPendingRewards == 0) {
        ApplyThisPlay();
        // A card player's play is saved with it (the offer waits for the save).
        const CPlayerData* own = Game_GetOwnPlayerData();
        if (own != nullptr && own->m_iCardKind != 0 && m_iSaveDisplay == 0) {
            m_iSaveDisplay = 1;
            GuideMgr_SetErrorEnable(0);
            m_Guide.SetVisible(1);
        }
    }
}

// The save display: started when asked for, a step a frame, its end heard and the guide let go.
void CContinueMap::SaveStep(float dt)
{
    if (m_iSaveDisplay == 1) {
        m_PlayerSave.Start();
        m_iSaveDisplay = 2;
        return;
    }
    if (m_iSaveDisplay != 2) {
        return;
    }
    m_fSaveTimer += dt;
    const int32_t r = m_PlayerSave.Update();
    if (r == PLAYERSAVE_RUNNING) {
        return;
    }
    PlaySe(r == PLAYERSAVE_SAVED ? "se/save_end.adx" : "se/save_not_end.adx", r == PLAYERSAVE_SAVED ? 482 : 483);
    GuideMgr_SetErrorEnable(0);
    m_Guide.ClearNextClip();
    m_Guide.SetClip(1);
    m_Guide.SetFrame(0.0f);
    m_Guide.SetAutoHide(1);
    m_iSaveDisplay = r == PLAYERSAVE_SAVED ? 3 : 4;
}

// State 9: the offer waits for a running save; after a failed one its message first (m_iSub 1 once
// opened). Its row's 60 frames count once the save is through and no box is up (the clock is held
// while the save runs or a box is up); a touch goes on sooner.
void CContinueMap::SaveWait()
{
    if (m_pDialog != nullptr) {
        RestartClock();
        return;
    }
    if (m_iSub == 1) {
        Next(CMAP_OFFER);
        return;
    }
    if (m_iSaveDisplay == 1 || m_iSaveDisplay == 2) {
        RestartClock();
        return;
    }
    if (m_iSaveDisplay != 4) {
        if (TouchPanel_IsTrigger() != 0) {
            Next(CMAP_OFFER);
        }
        return;
    }
    const CPlayerData* own = Game_GetOwnPlayerData();
    const int32_t error = m_PlayerSave.GetError();
    int32_t message = 16;
    if (error == 3 || error == 4) {
        message = 67;
        BackUpUnsavedCard();
    } else if (own == nullptr) {
        message = 16;
    } else if (Game_IsCardSaveFailed() != 0) {
        message = 67;
    } else if (own->m_iHasMobileProperty != 0) {
        message = 61;
    }
    OpenDialog(&m_pDialog, 2, message);
    m_iSub = 1;
}

void CContinueMap::EnterOffer()
{
    m_bMapDim = 1;
    if (m_iContinueStamps > 0) {
        const int32_t v = std::min(m_iContinueStamps, 6) - 1;
        PlayVoice(kStampVoices[v], kStampVoiceColumns[v]);
    }
    m_iDecision = 0;
    m_iCountdown = 11;
    m_bCreditsReady = CreditsReady() ? 1 : 0;
    CSprite& base = m_Sprites[CM_BASE];
    EnterAt(&base, 8, 9);
    ValueClip(&base, 3, m_iContinueStamps);
    ValueClip(&base, 4, MapStamp_GetStampNum(6) > 0 ? 1 : 0);
    base.SetClip(8);
    if (m_bCreditsReady == 0) {
        CSprite& cb = m_Sprites[CM_CONTINUE_BASE];
        EnterAt(&cb, 5, 7);
        ValueClip(&cb, 3, ContinueOffer_CreditsMissing());
        ValueClip(&cb, 4, Credit_GetCredits(0) > 0 ? 1 : 0);
        cb.SetClip(5);
    }
    EnterAt(&m_Sprites[CM_YES], 0, m_bCreditsReady != 0 ? 2 : 4);
    EnterAt(&m_Sprites[CM_NO], 0, 2);
    m_Sprites[CM_YES].AttachTo(&base, 47);
    m_Sprites[CM_NO].AttachTo(&base, 48);
    CSprite& timer = m_Sprites[CM_TIMER];
    timer.SetVisible(1);
    timer.SetAutoHide(0);
    timer.ClearNextClip();
    timer.SetClip(0);
    timer.SetFrame(0.0f);
    timer.SetLoop(0);
    Digits(&timer, m_iCountdown - 1, 2, 2);
    timer.SetClip(0);
    timer.SetFrame(0.0f);
    ShowDayBonus();
}

// The next day title's notice beside the offer: its bonus, the title it rewards on a plate.
void CContinueMap::ShowDayBonus()
{
    if (m_aDayBonus[0] <= 0) {
        return;
    }
    PlayVoice("se/GP_Levelup.adx", 254);
    CSprite& d = m_Sprites[CM_DAY_BONUS];
    BeginShow(&d);
    for (int32_t channel = 5; channel <= 9; ++channel) {
        ValueClip(&d, channel, 10);
    }
    const CPlayerData* own = Game_GetOwnPlayerData();
    const bool high = own != nullptr && own->m_ICCardData.m_PlayerStatus.RankV3 >= 40;
    ValueClip(&d, 4, high ? 1 : 0);
    if (high) {
        Digits(&d, m_aDayBonus[2], 3, 7);
    } else {
        Digits(&d, m_aDayBonus[2], 5, 5);
    }
    // The licence level the panel tests is the one the play started with.
    const bool licence = own != nullptr && own->HasLicence() != 0 && own->m_iLicenceAtStart >= 2;
    ValueClip(&d, 10, licence ? 2 : 0);
    const float lift = licence ? 120.0f : 128.0f;
    if (m_aDayBonus[1] > 0) {
        d.Evaluate(0);
        m_TitlePlate.Set(m_aDayBonus[1], 0, d.GetPriority() - 2, 1, 0);
        const SpriteElementValues* at = d.GetElementValues(48);
        m_TitlePlate.SetPos(at != nullptr ? at->x - 13.0f : 0.0f, at != nullptr ? at->y - lift : 0.0f, 1.0f, 1.0f);
        m_TitlePlate.FadeIn(0);
        ValueClip(&d, 3, 0);
    } else {
        ValueClip(&d, 3, 1);
    }
    d.SetClip(11);
    d.SetFrame(0.0f);
    d.SetNextClip(2);
    d.Evaluate(0);
}

// The countdown, a coin's restart, the credits becoming ready, and YES/NO.
void CContinueMap::OfferStep()
{
    CSprite& timer = m_Sprites[CM_TIMER];
    if (ContinueOffer_CountdownStep(&timer, &m_iCountdown)) {
        m_iDecision = 2;
    }
    if (Credit_IsTextChanged() != 0) {
        ContinueOffer_RestartCountdown(&timer, &m_iCountdown, 10);
    }
    if (m_bCreditsReady == 0) {
        if (CreditsReady()) {
            m_bCreditsReady = 1;
            CSprite& cb = m_Sprites[CM_CONTINUE_BASE];
            cb.ClearNextClip();
            cb.SetClip(6);
            cb.SetFrame(0.0f);
            cb.SetAutoHide(1);
            CSprite& yes = m_Sprites[CM_YES];
            yes.ClearNextClip();
            yes.SetClip(2);
            yes.SetFrame(0.0f);
        } else {
            ValueClip(&m_Sprites[CM_CONTINUE_BASE], 3, ContinueOffer_CreditsMissing());
            ValueClip(&m_Sprites[CM_CONTINUE_BASE], 4, Credit_GetCredits(0) > 0 ? 1 : 0);
            m_Sprites[CM_CONTINUE_BASE].SetClip(7);
        }
    }
    if (m_iDecision == 0) {
        m_iDecision = ContinueOffer_Decide(&m_Touch, [this] { return m_bCreditsReady != 0 && Credit_Pay(0, 1) != 0; });
    }
    if (m_iDecision != 0) {
        Next(CMAP_DECISION);
    }
}

// A paid YES: the continue's stamps on the card, the continued play's start, the card written.
void CContinueMap::Continuing()
{
    CPlayerData* own = Game_GetOwnPlayerData();
    if (own != nullptr && own->m_ICCardData.m_PlayerStatus.SpPlayerId == 0) {
        MapStampCard card;
        card.Reset();
        card.LoadLive(own);
        card.AddCardStamps(m_iContinueStamps, MAPCARD_SPECIAL);
        card.Store(own, 1);
    }
    CGame::ContinueEnd();
    ContinueSave_StartPlay(SAVE_MAP, 0);
    m_Save.form = SAVE_MAP;
    if (m_bICCardUser != 0 && g_pGame != nullptr && ContinueSave_Start(&m_Save, &m_pDialog)) {
        Next(CMAP_SAVING);
    } else {
        Next(CMAP_SAVED);
    }
}
