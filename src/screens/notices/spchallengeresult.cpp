// spchallengeresult.cpp -- CSpChallengeResult: a closed special challenge's final result as the notice
// screen hands it over: the final total and correct rate, the rank (or beyond 1000 the percentage
// band), the distribution with the player and the two borders, the prize money, and the closing
// messages for a licence holder and for a player the pro ranking now takes
#include <algorithm>

#include "app/dialog/sysdialog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "netcmd/cardtrans.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/spritegroup.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/notices/challengeevent.h"
#include "screens/notices/internal/spchallengekit.h"
#include "screens/notices/notices.h"
#include "screens/notices/spchallengedist.h"
#include "screens/notices/spchallengescreens.h"
#include "screens/titlematch/prorank.h"

namespace {

constexpr char kBank[] = "spchallenge_result";
constexpr int32_t kLayout = 133;
constexpr int32_t kLayer = 61;
constexpr int32_t kProRank = 40;

enum {
    SPR_FRAME = 0,
    SPR_GRAPH = 1,
    SPR_PLAYER = 2,
    SPR_LOWER = 3,
    SPR_UPPER = 4,
    SPR_PLACING = 5,
    SPR_RATE = 6,
    SPR_TOTAL = 7,
    SPR_PRIZE = 8,
    SPR_COUNT = 9,
};

using spchallenge::Cue;
using spchallenge::kSlideInCue;
using spchallenge::kSlideOutCue;
using spchallenge::kWindowCue;
using spchallenge::Play;
using spchallenge::Show;
constexpr Cue kVoice = {"system_mirk/mirk_000000050.adx", 3, 1316};
constexpr Cue kPlacingCue = spchallenge::kResultsCue;
constexpr Cue kMoneyCue = {"se/363_bankbook_enter.adx", 2, 47};
constexpr Cue kBoxCue = spchallenge::kBoxOpenCue;

class CSpChallengeResult;
CSpChallengeResult* g_pResult = nullptr;

class CSpChallengeResult : public PnTask {
public:
    CSpChallengeResult(PnTask* parent, int32_t number, int32_t rank, int32_t participants, int32_t score, int32_t rate)
        : PnTask(parent)
    {
        g_pResult = this;
        SpChallenge_ReleaseBanners(-1);
        m_pBanner = SpChallenge_GetBanner(number, 0);
        if (SpChallenge_LoadInfo(number, &m_Info) == 0 || m_Info.loaded == 0) {
            SetState(10);
            return;
        }
        if (const CPlayerData* own = Game_GetMyPlayerData()) {
            m_bRankV3 = own->m_ICCardData.m_PlayerStatus.RankV3 >= kProRank;
            m_bLicence = own->HasLicence() != 0 && own->m_iLicenceAtStart >= 2;
        }
        m_iNumber = number;
        m_iRank = rank;
        m_iParticipants = participants;
        m_iScore = score;
        m_iRate = rate / 100;
        m_iBand = m_Info.GetPercentMoney(rank, participants, m_bRankV3 ? 1 : 0, 1);
        m_iPointCount = m_Info.PointCount;
        m_Dist.mode = 0;
        m_Dist.player.score = score;
        // The final result asks with the score's own sector as it stands, beyond 199 too.
        SpChallengeDist_Request(&m_Request, m_Info, score / SPCHALLENGE_SECTOR_POINTS, score);
        SetState(1);
    }
    ~CSpChallengeResult() override
    {
        CloseDialog();
        SpChallenge_ReleaseBanners(-1);
        m_Group.Release();
        if (g_pResult == this) {
            g_pResult = nullptr;
        }
    }
    void Kill() override
    {
        PnTask::Kill();
        DataBankMgr_ReqFree(kBank, 0);
        SkipBar_Close(0);
        if (g_pResult == this) {
            g_pResult = nullptr;
        }
    }

    void Update() override
    {
        m_fTimer += FrameTimer_GetFrameDelta();
        if (m_pDialog != nullptr && SysDialog_Update(m_pDialog) != 0) {
            m_bDialogDone = true;
        }
        if (m_Group.GetSprite(0) != nullptr) {
            m_Group.Evaluate();
            m_Group.UpdateScaled(1.0f);
        }
        Step();
    }

    void Draw() override
    {
        if (m_pDialog != nullptr) {
            SysDialog_Draw(m_pDialog);
        }
        DrawLayer_Select(kLayer);
        CSprite* frame = m_Group.GetSprite(SPR_FRAME);
        if (frame == nullptr) {
            return;
        }
        CSprite* graph = m_Group.GetSprite(SPR_GRAPH);
        if (m_Dist.mode == SPDIST_SHOWN) {
            const int32_t places[][2] = {{SPR_PLAYER, 23}, {SPR_LOWER, 21}, {SPR_UPPER, 19}};
            for (const auto& p : places) {
                float x = 0.0f, y = 0.0f;
                CSprite* s = m_Group.GetSprite(p[0]);
                if (s->IsVisible() && graph->GetElementPlace(p[1], &x, &y)) {
                    jbMatrix m;
                    jbMakeTranslationMatrix(&m, x, y, 0.0f);
                    s->SetMatrix(&m);
                }
            }
        }
        m_Group.Draw();
        if (graph->IsVisible() && graph->GetClip() == 2) {
            m_Dist.DrawGraph(graph);
        }
        float x = 0.0f, y = 0.0f;
        const SpriteElementValues* v = frame->GetElementValues(0);
        if (m_pBanner != nullptr && graph->IsVisible() && v != nullptr && frame->GetElementPlace(67, &x, &y)) {
            const uint32_t a = v->colour & 0xFF000000u;
            WzMisc::DrawTexQuad(x, y, 384.0f * v->scaleX, 120.0f * v->scaleY, m_pBanner, frame->GetPriority() - 2,
                                a | 0xFFFFFFu, 0);
        }
    }

    int32_t m_iState = 0;
    float m_fTimer = 0.0f;
    SpChallengeResultFigures m_Figures{};

private:
    void Fill()
    {
        m_Figures.state = m_iState;
        m_Figures.graphMode = m_Dist.mode;
        m_Figures.money = m_iMoney;
        m_Figures.rankShown = m_iRankShown;
        m_Figures.bandShown = m_iBandShown;
        m_Figures.message = m_iMessage;
    }

    void Step()
    {
        switch (m_iState) {
        case 1:
            if (spchallenge::Ready(m_Request, kBank, m_fTimer)) {
                SetState(2);
            }
            break;
        case 2:
            if (m_fTimer > 120.0f || SkipBar_CheckSkip()) {
                SetState(3);
            }
            break;
        case 3:
            if (m_fTimer > 600.0f || SkipBar_CheckSkip()) {
                m_iMoney = m_Info.GetGiveMoney(m_iRank, m_iParticipants, m_bRankV3 ? 1 : 0);
                SetState(m_iMoney > 0 ? (m_bLicence ? 8 : 4) : 9);
            }
            break;
        case 4:
            if (m_fTimer > 30.0f) {
                SetState(5);
            }
            break;
        case 5:
            if (m_fTimer > 600.0f || SkipBar_CheckSkip()) {
                SetState(6);
            }
            break;
        case 6:
        case 8:
            if (m_bDialogDone) {
                SetState(m_iState == 6 ? 7 : 9);
            }
            break;
        case 7:
            if (m_fTimer > 30.0f) {
                SetState(9);
            }
            break;
        case 9:
            if (m_fTimer > 30.0f) {
                Kill();
            }
            break;
        case 10: Kill(); break;
        default: break;
        }
        if (g_pResult == this) {
            Fill();
        }
    }

    void SetState(int32_t state)
    {
        m_iState = state;
        m_fTimer = 0.0f;
        switch (state) {
        case 1: DataBankMgr_ReqLoad(kBank, 0, 0); break;
        case 2:
            Play(kVoice, true);
            Play(kWindowCue);
            Play(kSlideInCue);
            Play(kWindowCue);
            Build();
            break;
        case 3:
            SkipBar_Open(2000, 932.0f, 688.0f);
            Placing();
            break;
        case 4:
            Play(kMoneyCue);
            SkipBar_Close(0);
            if (CSprite* prize = m_Group.GetSprite(SPR_PRIZE)) {
                Show(prize);
                WzMisc::DrawNumber(prize, 3, m_iMoney, 6);
                WzMisc::DrawSpriteCell(prize, 9, m_bRankV3 ? 1 : 0);
            }
            break;
        case 5: SkipBar_Open(2000, 932.0f, 688.0f); break;
        case 6: {
            const CPlayerData* own = Game_GetMyPlayerData();
            if (own != nullptr && ProRanking_IsEntryAllowed(own) && m_bRankV3) {
                Play(kBoxCue);
                OpenDialog(85);
            } else {
                CloseDialog();
                m_bDialogDone = true;
            }
            break;
        }
        case 7:
            SkipBar_Close(0);
            if (CSprite* prize = m_Group.GetSprite(SPR_PRIZE)) {
                prize->PlayFromStart(1, -1, 1);
            }
            break;
        case 8:
            Play(kBoxCue);
            OpenDialog(72);
            break;
        case 9:
            SkipBar_Close(0);
            Play(kSlideOutCue);
            for (int32_t i = SPR_FRAME; i <= SPR_TOTAL; ++i) {
                if (CSprite* s = m_Group.GetSprite(i)) {
                    s->PlayFromStart(1, -1, 1);
                }
            }
            break;
        default: break;
        }
        Fill();
    }

    void OpenDialog(int32_t message)
    {
        m_iMessage = message;
        m_bDialogDone = !spchallenge::OpenDialog(m_pDialog, message);
    }
    void CloseDialog() { spchallenge::CloseDialog(m_pDialog); }

    void Build()
    {
        m_Dist.ReadAnswer(m_Request);
        m_Group.Create(kLayout);
        if (m_Group.GetSprite(SPR_COUNT - 1) == nullptr) {
            m_Group.Release();
            return;
        }
        CSprite* frame = m_Group.GetSprite(SPR_FRAME);
        Show(frame);
        WzMisc::DrawSpriteCell(frame, 3, m_iPointCount / 5 - 1);
        CSprite* graph = m_Group.GetSprite(SPR_GRAPH);
        Show(graph);
        spchallenge::GraphCells(graph, m_Dist, 6);
        if (m_Dist.mode == SPDIST_SHOWN) {
            CSprite* player = m_Group.GetSprite(SPR_PLAYER);
            Show(player);
            spchallenge::RankCells(player, m_iRank);
            m_Dist.SetMarkers(graph, m_Group.GetSprite(SPR_LOWER), m_Group.GetSprite(SPR_UPPER));
        }
        CSprite* total = m_Group.GetSprite(SPR_TOTAL);
        WzMisc::DrawNumber(total, 3, m_iScore, 5);
        Show(total);
        CSprite* rate = m_Group.GetSprite(SPR_RATE);
        WzMisc::DrawNumber(rate, 3, m_iRate, 3);
        Show(rate);
        m_Group.Evaluate();
    }

    // The final placing: the rank up to 1000, beyond it the percentage band of the Money table.
    void Placing()
    {
        CSprite* s = m_Group.GetSprite(SPR_PLACING);
        if (s == nullptr) {
            return;
        }
        WzMisc::DrawNumber(s, 3, 123, 3);
        if (m_iRank <= 1000) {
            WzMisc::DrawNumber(s, 6, m_iRank, 4);
            m_iRankShown = m_iRank;
            Play(kPlacingCue);
            s->SetVisible(1);
        } else if (m_iParticipants > 0 && m_iBand > 0) {
            WzMisc::DrawNumber(s, 3, m_iBand, 4);
            m_iBandShown = m_iBand;
            Play(kPlacingCue);
            s->SetVisible(1);
        } else {
            WzMisc::DrawNumber(s, 3, 0, 4);
        }
        s->SetClip(0);
        s->SetFrame(0.0f);
        s->SetNextClip(2);
    }

    TSPCHALLENGE_INFO m_Info{};
    CUpdateSpecialSectorStatus m_Request;
    CSpriteGroup m_Group;
    CSysDialog* m_pDialog = nullptr;
    bool m_bDialogDone = false;
    bool m_bRankV3 = false, m_bLicence = false;
    TSPCHALLENGE_DIST m_Dist;
    HyTexture* m_pBanner = nullptr;
    int32_t m_iNumber = 0, m_iRank = 0, m_iParticipants = 0, m_iScore = 0, m_iRate = 0, m_iBand = 0;
    int32_t m_iPointCount = 0;
    int32_t m_iMoney = 0, m_iRankShown = 0, m_iBandShown = 0, m_iMessage = 0;
};

} // namespace

void SpChallengeResult_Create(PnTask* parent, int32_t number, int32_t rank, int32_t participants, int32_t score,
                              int32_t correctRate)
{
    if (g_pResult == nullptr) {
        new CSpChallengeResult(parent, number, rank, participants, score, correctRate);
    }
}
int32_t SpChallengeResult_IsEnd() { return g_pResult == nullptr ? 1 : 0; }
void SpChallengeResult_Kill()
{
    if (g_pResult != nullptr) {
        g_pResult->Kill();
    }
}
const SpChallengeResultFigures* SpChallengeResult_GetFigures()
{
    return g_pResult != nullptr ? &g_pResult->m_Figures : nullptr;
}
