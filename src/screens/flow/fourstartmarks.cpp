// fourstartmarks.cpp -- the special marks of one seat: 0 its bank, 1 the marks one by one
// (60 frames after a pro badge, 15 after a ranker mark), 2 idle, 3 the titles (15), 4 and 5 the
// close (15), 6 done
#include "screens/flow/fourstartmarks.h"

#include "app/frametimer.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowsprites.h"
#include "screens/screentask.h"

namespace {

constexpr char kBank[] = "fourstart_intro";
constexpr char kSheet[] = "Wzv2_MatchComp";
constexpr int32_t kBase = 4998;
constexpr int32_t kLayer = 61;

// Clip c once, keeping the sprite's shown state (a mark not yet shown stays hidden).
void PlayOnce(CSprite* s, int32_t clip)
{
    if (s != nullptr) {
        const int32_t shown = s->IsVisible();
        FlowSprite_PlayOnce(s, clip);
        s->SetVisible(shown);
    }
}

} // namespace

CFourStartSpecialPlayer::CFourStartSpecialPlayer(PnTask* parent) : CPhaseTask(parent) {}

CFourStartSpecialPlayer::~CFourStartSpecialPlayer()
{
    for (CSprite& s : m_Sprite) {
        s.SetAnimation(nullptr);
    }
    for (CTitlePlate& t : m_Title) {
        t.Release();
    }
}

void CFourStartSpecialPlayer::SetInfo(const SpecialPlayerInfo* info)
{
    if (info != nullptr) {
        m_Info = *info;
    }
}

void CFourStartSpecialPlayer::BuildSprites()
{
    const auto setUp = [this](int32_t i, const char* anim) {
        FlowSprite_SetUp(&m_Sprite[i], kBank, kSheet, anim, 0, kBase + m_iOffset[i]);
        m_bHas[i] = true;
    };
    const auto stamp = [this](int32_t i, int32_t clip, int32_t frame) {
        FlowSprite_EvaluateAt(&m_Sprite[i], clip, float(frame));
    };
    setUp(0, "MatchComp_Null");
    setUp(1, "MatchComp_RankerMark");
    for (int32_t i = 2; i < kSprites; ++i) {
        const int32_t j = i - 2;
        if (IsProBadge(j)) {
            const int32_t t = m_Info.proKind == 1 ? 15 : m_Info.proKind == 2 ? 9 : m_Info.proKind == 3 ? 3 : -1;
            if (t < 0) {
                continue;
            }
            setUp(i, "MatchComp_W_ProRankerBase");
            stamp(i, 21, m_Info.proLevel);
            stamp(i, 3, 0);
            const int32_t p = m_Info.proPosition;
            if (p > 99) {
                stamp(i, t + 5, p / 100 % 10);
                stamp(i, t + 4, p / 10 % 10);
                stamp(i, t + 3, p % 10);
            } else if (p < 10) {
                stamp(i, t, p);
            } else {
                stamp(i, t + 2, p / 10);
                stamp(i, t + 1, p % 10);
            }
        } else {
            const int32_t kind = m_Info.markKind[j];
            int32_t clip = 5, frame = 0;
            if (kind >= 1 && kind <= 28) {
                frame = kind - 1;
            } else if (kind == 30 || kind == 31) {
                clip = kind == 30 ? 8 : 7;
                frame = m_Info.prefecture;
            } else if (kind == 32) {
                frame = 28;
            } else {
                continue; // no picture; it still counts as a mark
            }
            setUp(i, "MatchComp_RankerBase");
            stamp(i, clip, frame);
        }
        m_Sprite[i].SetClip(0);
    }
    for (int32_t i = 0; i < kSprites; ++i) {
        if (m_bHas[i]) {
            m_Sprite[i].SetFrame(0.0f);
            m_Sprite[i].SetLoop(0);
            m_Sprite[i].SetVisible(0);
        }
    }
}

namespace {

// Each row: its phase, its name, the frames it holds, the phase after, what it does each frame. The
// marks' clock counted each frame before its step, from the step that showed a mark or the titles,
// and waited for a time reached: a row holds the frames it reaches (AtFrames), counted from the
// frame before its first step. Each mark enters the marks' phase again; its wait is its kind's.
const ScreenPhase<CFourStartSpecialPlayer> kPhases[] = {
    {SPMARKS_LOAD, "load", 0.0f, SPMARKS_MARKS, &CFourStartSpecialPlayer::Load},
    {SPMARKS_MARKS, "marks", 0.0f, SPMARKS_IDLE, &CFourStartSpecialPlayer::ShowMarks},
    {SPMARKS_IDLE, "idle", 0.0f, SPMARKS_IDLE, nullptr}, // until a mode
    {SPMARKS_TITLES, "titles", AtFrames(15), SPMARKS_IDLE, &CFourStartSpecialPlayer::ShowTitles},
    {SPMARKS_CLOSE, "close", AtFrames(15), SPMARKS_DONE, &CFourStartSpecialPlayer::CloseMarks},
    {SPMARKS_FINAL_CLOSE, "final close", AtFrames(15), SPMARKS_DONE, &CFourStartSpecialPlayer::CloseMarks},
    {SPMARKS_DONE, "done", 0.0f, SPMARKS_DONE, nullptr},
};

} // namespace

void CFourStartSpecialPlayer::SetMode(int32_t mode)
{
    if (m_Phase.Phase() != SPMARKS_IDLE || mode < 1 || mode > 3) {
        return;
    }
    ChangePhase(kPhases, mode == 1 ? SPMARKS_TITLES : mode == 2 ? SPMARKS_CLOSE : SPMARKS_FINAL_CLOSE);
}

void CFourStartSpecialPlayer::Update()
{
    RunRows(kPhases);
    for (CTitlePlate& t : m_Title) {
        t.Update();
    }
}

void CFourStartSpecialPlayer::Load()
{
    if (DataBankMgr_IsLoaded(kBank) == 0) {
        ChangePhase(kPhases, SPMARKS_DONE);
        return;
    }
    BuildSprites();
    m_iMark = 0;
    ChangePhase(kPhases, m_Info.markCount >= 1 ? SPMARKS_MARKS : SPMARKS_DONE);
}

// Each mark shows in its first step and stays 60 frames for the pro badge, 15 for a ranker mark.
void CFourStartSpecialPlayer::ShowMarks()
{
    if (FirstStep()) {
        m_Sprite[0].SetVisible(1);
        if (CSprite* s = Mark(m_iMark)) {
            s->SetVisible(1);
            PlayOnce(s, 0);
            FlowSound_PlaySe("se/379_special_player.adx", 52);
        }
    } else if (m_Phase.Frames() > (IsProBadge(m_iMark) ? 60.0f : 15.0f)) {
        ++m_iMark;
        ChangePhase(kPhases, m_iMark < m_Info.markCount && m_iMark < 4 ? SPMARKS_MARKS : SPMARKS_IDLE);
    }
}

void CFourStartSpecialPlayer::ShowTitles()
{
    if (!FirstStep()) {
        return;
    }
    for (int32_t j = 0; j < 4; ++j) {
        const bool plain = IsProBadge(j) || m_Info.titleId[j] == 0;
        PlayOnce(Mark(j), plain ? 1 : 3);
        if (m_Info.titleId[j] != 0) {
            m_Title[j].Set(m_Info.titleId[j], 0, kBase - 270, 1, 0);
            m_Title[j].FadeIn(0);
        }
    }
    if (m_Info.titleCount != 0) {
        m_Sprite[1].SetVisible(1);
        PlayOnce(&m_Sprite[1], 0);
        FlowSound_PlaySe("se/394_get_title.adx", 59);
    }
}

// The close and the final close: the marks go out (at the final close all but the pro badge by
// clip 4).
void CFourStartSpecialPlayer::CloseMarks()
{
    if (!FirstStep()) {
        return;
    }
    PlayOnce(m_bHas[1] ? &m_Sprite[1] : nullptr, 1);
    for (int32_t j = 0; j < 4; ++j) {
        PlayOnce(Mark(j), IsProBadge(j) || m_Phase.Phase() == SPMARKS_CLOSE ? 1 : 4);
        m_Title[j].FadeOut(0);
    }
}

void CFourStartSpecialPlayer::Draw()
{
    if (!m_bHas[0]) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    const float dt = FrameTimer_GetFrameDelta();
    CSprite* anchor = &m_Sprite[0];
    for (int32_t i = 0; i < kSprites; ++i) {
        if (!m_bHas[i]) {
            continue;
        }
        CSprite* s = &m_Sprite[i];
        jbMatrix m;
        jbIdentityMatrix(&m);
        if (i > 0) {
            const int32_t e = i == 1 ? 4 * m_iSeat + 5 : 4 * m_iSeat + i + 3;
            if (const SpriteElementValues* v = anchor->GetElementValues(e)) {
                const float up = IsProBadge(i - 2) && m_bHas[3] ? 30.0f : 0.0f;
                jbTranslateMatrixXYZ(&m, &m, v->x, v->y - up, 0.0f);
            }
        }
        s->SetMatrix(&m);
        s->Evaluate(0);
        s->Update(dt);
        s->SetAlpha(1.0f);
        s->SetPriority(kBase + m_iOffset[i]);
        s->Draw(nullptr);
        if (s->IsEnd() != 0 && s->GetClip() == 0) {
            s->SetClip(2);
            s->SetFrame(0.0f);
            s->SetLoop(1);
        } else if (i >= 2 && s->IsEnd() != 0 && s->GetClip() == 1) {
            s->SetAnimation(nullptr); // a mark that went out is gone
            m_bHas[i] = false;
        }
    }
    for (int32_t j = 0; j < 4; ++j) {
        // The plate takes its element's place and alpha; without the element, the origin unseen.
        const SpriteElementValues* v = anchor->GetElementValues(4 * m_iSeat + 5 + j);
        m_Title[j].SetPos(v != nullptr ? v->x : 0.0f, v != nullptr ? v->y : 0.0f, 1.0f, 1.0f);
        m_Title[j].m_fPlateAlpha = v != nullptr ? float(v->colour >> 24 & 0xFFu) / 255.0f : 0.0f;
        m_Title[j].Draw();
    }
    DrawLayer_Select(old);
}
