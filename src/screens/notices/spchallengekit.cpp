// spchallengekit.cpp -- the pieces the special challenge's progress and result screens share
#include "screens/notices/internal/spchallengekit.h"

#include "app/dialog/sysdialog.h"
#include "app/misc/draw.h"
#include "netcmd/cardtrans.h"
#include "render/sprites/spritegroup.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/notices/spchallengedist.h"

namespace spchallenge {

namespace {
// The shared steps for sprites, dialogs and the request that the special challenge's screens run.
// A screen polls Ready each frame until its bank and the sector request are done, then starts its
// sprites with Show and fills the graph and rank cells from a TSPCHALLENGE_DIST.
constexpr float kWaitFrames = 3600.0f;
}

void Show(CSprite* s, int32_t visible)
{
    if (s == nullptr) {
        return;
    }
    s->SetVisible(visible);
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetNextClip(2);
}

bool OpenDialog(CSysDialog*& dialog, int32_t message)
{
    // The pointer is about to be overwritten, so a dialog still open is closed and deleted first.
    // After a failed open it is null again.
    CloseDialog(dialog);
    dialog = new CSysDialog{};
    if (SysDialog_Open(dialog, 1, message, 3000, nullptr, 0) == 0) {
        CloseDialog(dialog);
        return false;
    }
    return true;
}

void CloseDialog(CSysDialog*& dialog)
{
    if (dialog != nullptr) {
        SysDialog_Close(dialog);
        delete dialog;
        dialog = nullptr;
    }
}

bool Ready(CUpdateSpecialSectorStatus& request, const char* bank, float timer)
{
    request.Update();
    // The bank is needed in either case; only the answer is given up on, after 3600 frames.
    return DataBankMgr_IsLoaded(bank) && (request.m_iStep == 100 || timer > kWaitFrames);
}

void GraphCells(CSprite* graph, const TSPCHALLENGE_DIST& dist, int32_t kindCell)
{
    WzMisc::DrawSpriteCellF(graph, 3, dist.player.position);
    WzMisc::DrawSpriteCellF(graph, 4, dist.upper.position);
    WzMisc::DrawSpriteCellF(graph, 5, dist.lower.position);
    WzMisc::DrawSpriteCell(graph, kindCell, dist.upper.kind == 0 ? 1 : 0);
    WzMisc::DrawSpriteCell(graph, kindCell + 1, dist.lower.kind == 0 ? 1 : 0);
}

void RankCells(CSprite* player, int32_t rank)
{
    // EstimateRank's -1 and 0 fall outside the range and show no digits.
    const bool ranked = rank >= 1 && rank <= 1000;
    WzMisc::DrawSpriteCell(player, 7, ranked ? 0 : 1);
    if (ranked) {
        WzMisc::DrawNumber(player, 3, rank, 4);
    }
}

} // namespace spchallenge
