// v2smnotice.cpp -- the special-match notice: 0 its bank, 1 the prize's picture (the limited
// special match; at most 61 frames), 2 the banner with its jingle, 3 the announcer's line (180
// frames or a skip), 4 the banner out, 5 finished
#include "screens/flow/v2smnotice.h"

#include <algorithm>
#include <cstdio>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "displays/ingame/guide.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/flowsprites.h"
#include "screens/screentask.h"

namespace {

constexpr char kBank[] = "v2_sm_notice";
constexpr int32_t kBase = 4998, kOffset = -280;
constexpr int32_t kLayer = 61;
constexpr int32_t kPictureFrames = 61;
constexpr int32_t kPrizeElement = 44, kNameElement = 45;
enum : int32_t { W_KIND = 0, W_SUB = 1, W_PRIZE_KIND = 3, W_PRIZE_ID = 5 };

// The announcer's line by kind 1, 2 (sub kinds 3, 2, 1) and kind 3.
struct Line {
    int32_t kind, sub;
    const char* path;
    int32_t column;
};
const Line kLines[] = {
    {1, 3, "system_mirk/500000172.adx", 719}, {1, 2, "system_mirk/500000173.adx", 720},
    {1, 1, "system_mirk/500000174.adx", 721}, {2, 3, "system_mirk/500000175.adx", 722},
    {2, 2, "system_mirk/500000176.adx", 723}, {2, 1, "system_mirk/500000177.adx", 724},
    {3, 0, "system_mirk/500000029.adx", 574},
};

// The sub kind as its stamped frame: 3 → 0, 2 → 1, otherwise 2.
float SubFrame(int32_t sub) { return sub == 3 ? 0.0f : sub == 2 ? 1.0f : 2.0f; }

} // namespace

CV2SmNotice::CV2SmNotice(PnTask* parent) : CPhaseTask(parent)
{
    m_Prize.Set(0, 0);
    DataBankMgr_ReqLoad(kBank, 0, 0);
}

CV2SmNotice::~CV2SmNotice()
{
    DataBankMgr_ReqFree(kBank, 0);
    m_Sprite.SetAnimation(nullptr);
    m_Prize.Release();
}

void CV2SmNotice::SetBlock(const int32_t* block)
{
    if (block != nullptr) {
        std::copy(block, block + kBlockWords, m_Block);
    }
}

int32_t CV2SmNotice::OwnSex()
{
    CPlayerData* own = Game_GetMyPlayerData();
    return own != nullptr && own->m_ICCardData.m_ICChrData.Sex != 0 ? 1 : 0;
}

void CV2SmNotice::BuildSprite()
{
    const int32_t kind = m_Block[W_KIND];
    const int32_t sub = m_Block[W_SUB];
    const bool limited = kind == 3;
    FlowSprite_SetUp(&m_Sprite, kBank, "Wzv2_SPmatch_Yokoku", limited ? "SPmatch_Yokoku_Gentei" : "SPmatch_Yokoku", 0,
                     kBase + kOffset);
    // A hidden sprite evaluates nothing: it is shown while its stamps are evaluated, so the kind
    // and sub kind stay on their clips' elements under the clips it plays later.
    m_Sprite.SetVisible(1);
    if (limited) {
        FlowSprite_EvaluateAt(&m_Sprite, 3, SubFrame(sub));
    } else {
        FlowSprite_EvaluateAt(&m_Sprite, 3, kind == 2 ? 1.0f : 0.0f);
        FlowSprite_EvaluateAt(&m_Sprite, 4, SubFrame(sub));
    }
    m_Sprite.SetClip(0);
    m_Sprite.SetFrame(0.0f);
    m_Sprite.SetLoop(0);
    m_Sprite.Evaluate(1);
    m_Sprite.SetVisible(0);
    m_bSprite = kind >= 1 && kind <= 3;
}

namespace {

// Each row: its phase, its name, the frames it holds, the phase after, what it does each frame and
// as its frames end. The notice's clock counted each frame before its step and waited for a time
// reached: a row holds the frames it reaches (AtFrames). The prize's picture is tried each frame
// until it has come or its frames are over; the banner goes on as its clip ends, the line on a skip
// as well.
const ScreenPhase<CV2SmNotice> kPhases[] = {
    {SMNOTICE_LOAD, "load", 0.0f, SMNOTICE_BANNER, &CV2SmNotice::Load},
    {SMNOTICE_PRIZE, "prize", AtFrames(kPictureFrames), SMNOTICE_BANNER, &CV2SmNotice::LoadPrize},
    {SMNOTICE_BANNER, "banner", 0.0f, SMNOTICE_LINE, &CV2SmNotice::ShowBanner},
    {SMNOTICE_LINE, "line", AtFrames(180), SMNOTICE_OUT, &CV2SmNotice::SayLine, nullptr, &CV2SmNotice::LineSaid},
    {SMNOTICE_OUT, "out", 0.0f, SMNOTICE_DONE, &CV2SmNotice::CloseBanner},
};

} // namespace

void CV2SmNotice::Update() { RunRows(kPhases); }

void CV2SmNotice::Load()
{
    if (DataBankMgr_IsLoaded(kBank) == 0) {
        return;
    }
    BuildSprite();
    ChangePhase(kPhases, m_Block[W_KIND] == 3 ? SMNOTICE_PRIZE : SMNOTICE_BANNER);
}

void CV2SmNotice::LoadPrize()
{
    if (FirstStep()) {
        const int32_t sex = OwnSex();
        m_iPrizeKind = m_Block[W_PRIZE_KIND + sex] > 9 ? 6 : m_Block[W_PRIZE_KIND + sex];
        m_Prize.Set(m_iPrizeKind, m_Block[W_PRIZE_ID + sex]);
        // The prize's own name: the block's name words are no text this screen may read.
        std::snprintf(m_szPrize, sizeof m_szPrize, "%s", m_Prize.GetName() != nullptr ? m_Prize.GetName() : "");
    }
    m_bPicture = m_Prize.LoadImage() != 0;
    if (m_bPicture) {
        GoOn();
    }
}

// The banner with its sound, the challenge's sound 60 frames on, then the end of its clip.
void CV2SmNotice::ShowBanner()
{
    if (FirstStep()) {
        m_bChallenge = false;
        if (m_bSprite) {
            m_Sprite.SetVisible(1);
            m_Sprite.SetClip(0);
            m_Sprite.SetFrame(0.0f);
            m_Sprite.SetLoop(0);
            FlowSound_PlaySe("se/423_special_match.adx", 80);
        }
    } else if (!m_bChallenge) {
        if (m_Phase.Frames() >= 60.0f) {
            FlowSound_PlaySe("se/Extra_Challenge.adx", 240);
            m_bChallenge = true;
        }
    } else if (!m_bSprite || m_Sprite.IsEnd() != 0) {
        GoOn();
    }
}

void CV2SmNotice::SayLine()
{
    if (FirstStep()) {
        if (m_bSprite) {
            m_Sprite.SetClip(2);
            m_Sprite.SetFrame(0.0f);
            m_Sprite.SetLoop(1);
        }
        const int32_t kind = m_Block[W_KIND];
        for (const Line& l : kLines) {
            if (l.kind == kind && (kind == 3 || l.sub == m_Block[W_SUB])) {
                m_iPort = SoundMgr_GetPortSe();
                SoundMgr_PlayPort(m_iPort, l.path, 3, l.column, 512, 0);
                break;
            }
        }
        SkipBar_Open(2000, 932.0f, 688.0f);
        GuideMgr_FadeIn(1);
    } else if (SkipBar_CheckSkip() != 0) {
        GoOn();
    }
}

void CV2SmNotice::LineSaid()
{
    if (m_iPort >= 0) {
        SoundMgr_StopPort(m_iPort);
    }
    SkipBar_Close(0);
    GuideMgr_FadeOut();
}

void CV2SmNotice::CloseBanner()
{
    if (FirstStep()) {
        if (m_bSprite) {
            m_Sprite.SetClip(1);
            m_Sprite.SetFrame(0.0f);
            m_Sprite.SetLoop(0);
        }
    } else if (!m_bSprite || m_Sprite.IsEnd() != 0) {
        GoOn();
    }
}

void CV2SmNotice::Draw()
{
    if (!m_bSprite) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Sprite.Evaluate(0);
    m_Sprite.Update(FrameTimer_GetFrameDelta());
    m_Sprite.SetAlpha(1.0f);
    m_Sprite.SetPriority(kBase + kOffset);
    m_Sprite.Draw(nullptr);
    if (m_Block[W_KIND] == 3 && m_Sprite.IsVisible() != 0) {
        if (const SpriteElementValues* e = m_Sprite.GetElementValues(kPrizeElement)) {
            const uint32_t alpha = e->colour >> 24;
            if (m_bPicture && m_Prize.GetImage() != nullptr) {
                WzMisc::DrawTexQuad(e->x, e->y, 200.0f * e->scaleX, 200.0f * e->scaleY, m_Prize.GetImage(), kBase - 284,
                                    (alpha << 24) | 0x00FFFFFFu, 0);
            }
            const int32_t side = int32_t(204.0f * e->scaleX);
            WzMisc::DrawRect(int32_t(e->x), int32_t(e->y), side, side, alpha << 24, kBase - 282);
        }
        if (const SpriteElementValues* e = m_Sprite.GetElementValues(kNameElement)) {
            FontPrint_SetFont(1);
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(1);
            FontPrint_SetColor(0, 0, 0, int32_t(e->colour >> 24));
            FontPrint_SetMaxColumns(20);
            FontPrint_SetSizeF(33.0f * e->scaleX, 33.0f * e->scaleY);
            FontPrint_SetPriority(kBase - 286);
            FontPrint_PrintfF(e->x, e->y, "%s", m_szPrize);
        }
    }
    DrawLayer_Select(old);
}
