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
#include "screens/screentask.h"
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

// The screen's phases (its figures speak of these numbers).
enum : int32_t {
    RESULT_PHASE_LOAD = 1,       // the bank and the distribution's answer
    RESULT_PHASE_SLIDE_IN = 2,   // the panels come in
    RESULT_PHASE_PLACING = 3,    // the final placing, the skip bar up
    RESULT_PHASE_MONEY = 4,      // the prize money comes in
    RESULT_PHASE_MONEY_VIEW = 5, // the player looks at it, the skip bar up
    RESULT_PHASE_PRO_NOTICE = 6, // the pro ranking's message, for a player it takes
    RESULT_PHASE_MONEY_OUT = 7,  // the prize panel goes
    RESULT_PHASE_LICENCE = 8,    // the licence holder's message in place of the money
    RESULT_PHASE_SLIDE_OUT = 9,  // the panels go
    RESULT_PHASE_END = 10,       // nothing to show: the screen ends
};

class CSpChallengeResult : public CScreenTask<CSpChallengeResult> {
public:
    CSpChallengeResult(PnTask* parent, int32_t number, int32_t rank, int32_t participants, int32_t score, int32_t rate)
        : CScreenTask(parent)
    {
        // Deleted while its skip bar is up, the bar goes with it.
        CloseSkipBarAtKill();
        SpChallenge_ReleaseBanners(-1);
        m_pBanner = SpChallenge_GetBanner(number, 0);
        if (SpChallenge_LoadInfo(number, &m_Info) == 0 || m_Info.loaded == 0) {
            SetState(RESULT_PHASE_END);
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
        SetState(RESULT_PHASE_LOAD);
    }
    ~CSpChallengeResult() override
    {
        CloseDialog();
        SpChallenge_ReleaseBanners(-1);
        m_Group.Release();
    }

    void Update() override
    {
        if (m_pDialog != nullptr && SysDialog_Update(m_pDialog) != 0) {
            m_bDialogDone = true;
        }
        if (m_Group.GetSprite(0) != nullptr) {
            m_Group.Evaluate();
            m_Group.UpdateScaled(1.0f);
        }
        // The state's timer counts after its step (its frames are a row's); the load, entered before
        // the first frame, reads it as it stands once this frame is counted.
        RunRows(kPhases);
        // Once killed, nothing reads the figures any more.
        Fill();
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

    SpChallengeResultFigures m_Figures{};

private:
    void Fill()
    {
        m_Figures.state = m_Phase.Phase();
        m_Figures.graphMode = m_Dist.mode;
        m_Figures.money = m_iMoney;
        m_Figures.rankShown = m_iRankShown;
        m_Figures.bandShown = m_iBandShown;
        m_Figures.message = m_iMessage;
    }

    static const ScreenPhase<CSpChallengeResult> kPhases[10];

    void SetState(int32_t phase)
    {
        ChangePhase(kPhases, phase);
        Fill();
    }
    // The skip bar: on to the row's phase after before its frames have passed.
    void Skip()
    {
        if (SkipBar_CheckSkip()) {
            GoOn();
        }
    }

    void EnterLoad() { HoldBank(kBank); }
    void Load()
    {
        if (spchallenge::Ready(m_Request, kBank, m_Phase.Frames() + FrameTimer_GetFrameDelta())) {
            GoOn();
        }
    }

    void EnterSlideIn()
    {
        Play(kVoice, true);
        Play(kWindowCue);
        Play(kSlideInCue);
        Play(kWindowCue);
        Build();
    }

    void EnterPlacing()
    {
        SkipBar_Open(2000, 932.0f, 688.0f);
        Placing();
    }
    // After the placing the money it brings, the licence holder's message in its place, or the end.
    void PlacingStep()
    {
        if (RowOver() || SkipBar_CheckSkip()) {
            m_iMoney = m_Info.GetGiveMoney(m_iRank, m_iParticipants, m_bRankV3 ? 1 : 0);
            SetState(m_iMoney > 0 ? (m_bLicence ? RESULT_PHASE_LICENCE : RESULT_PHASE_MONEY) : RESULT_PHASE_SLIDE_OUT);
        }
    }

    void EnterMoney()
    {
        Play(kMoneyCue);
        SkipBar_Close(0);
        if (CSprite* prize = m_Group.GetSprite(SPR_PRIZE)) {
            Show(prize);
            WzMisc::DrawNumber(prize, 3, m_iMoney, 6);
            WzMisc::DrawSpriteCell(prize, 9, m_bRankV3 ? 1 : 0);
        }
    }

    void EnterMoneyView() { SkipBar_Open(2000, 932.0f, 688.0f); }

    void EnterProNotice()
    {
        const CPlayerData* own = Game_GetMyPlayerData();
        if (own != nullptr && ProRanking_IsEntryAllowed(own) && m_bRankV3) {
            Play(kBoxCue);
            OpenDialog(85);
        } else {
            CloseDialog();
            m_bDialogDone = true;
        }
    }
    // The pro ranking's and the licence's messages end with their dialogs.
    void DialogStep()
    {
        if (m_bDialogDone) {
            GoOn();
        }
    }

    void EnterMoneyOut()
    {
        SkipBar_Close(0);
        if (CSprite* prize = m_Group.GetSprite(SPR_PRIZE)) {
            prize->PlayFromStart(1, -1, 1);
        }
    }

    void EnterLicence()
    {
        Play(kBoxCue);
        OpenDialog(72);
    }

    void EnterSlideOut()
    {
        SkipBar_Close(0);
        Play(kSlideOutCue);
        for (int32_t i = SPR_FRAME; i <= SPR_TOTAL; ++i) {
            if (CSprite* s = m_Group.GetSprite(i)) {
                s->PlayFromStart(1, -1, 1);
            }
        }
    }
    void SlideOut()
    {
        if (RowOver()) {
            Kill();
        }
    }

    void End() { Kill(); }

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

// Each phase: what it does each frame, as it is entered, and the phase after.
const ScreenPhase<CSpChallengeResult> CSpChallengeResult::kPhases[] = {
    {RESULT_PHASE_LOAD, "load", 0.0f, RESULT_PHASE_SLIDE_IN, &CSpChallengeResult::Load, &CSpChallengeResult::EnterLoad},
    {RESULT_PHASE_SLIDE_IN, "slide in", 120.0f, RESULT_PHASE_PLACING, &CSpChallengeResult::Skip,
     &CSpChallengeResult::EnterSlideIn},
    {RESULT_PHASE_PLACING, "placing", 600.0f, RESULT_PHASE_PLACING, &CSpChallengeResult::PlacingStep,
     &CSpChallengeResult::EnterPlacing},
    {RESULT_PHASE_MONEY, "money", 30.0f, RESULT_PHASE_MONEY_VIEW, nullptr, &CSpChallengeResult::EnterMoney},
    {RESULT_PHASE_MONEY_VIEW, "money view", 600.0f, RESULT_PHASE_PRO_NOTICE, &CSpChallengeResult::Skip,
     &CSpChallengeResult::EnterMoneyView},
    {RESULT_PHASE_PRO_NOTICE, "pro notice", 0.0f, RESULT_PHASE_MONEY_OUT, &CSpChallengeResult::DialogStep,
     &CSpChallengeResult::EnterProNotice},
    {RESULT_PHASE_MONEY_OUT, "money out", 30.0f, RESULT_PHASE_SLIDE_OUT, nullptr, &CSpChallengeResult::EnterMoneyOut},
    {RESULT_PHASE_LICENCE, "licence", 0.0f, RESULT_PHASE_SLIDE_OUT, &CSpChallengeResult::DialogStep,
     &CSpChallengeResult::EnterLicence},
    {RESULT_PHASE_SLIDE_OUT, "slide out", 30.0f, RESULT_PHASE_SLIDE_OUT, &CSpChallengeResult::SlideOut,
     &CSpChallengeResult::EnterSlideOut},
    {RESULT_PHASE_END, "end", 0.0f, RESULT_PHASE_END, &CSpChallengeResult::End},
};

} // namespace

void SpChallengeResult_Create(PnTask* parent, int32_t number, int32_t rank, int32_t participants, int32_t score,
                              int32_t correctRate)
{
    CSpChallengeResult::Create(parent, number, rank, participants, score, correctRate);
}
int32_t SpChallengeResult_IsEnd() { return CSpChallengeResult::IsDone() ? 1 : 0; }
void SpChallengeResult_Kill() { CSpChallengeResult::Delete(); }
const SpChallengeResultFigures* SpChallengeResult_GetFigures()
{
    const CSpChallengeResult* screen = CSpChallengeResult::Get();
    return screen != nullptr ? &screen->m_Figures : nullptr;
}
