// pairamanojaku.cpp -- kind 32's sub-manager: the avoiding side from question to question, the
// side scoreboard and the side card
//
// The first question start of a round gives the avoiding side to the pair of party member 0 (in a
// tutorial to the own pair); every later one swaps it. All cabinets run the same question starts,
// so they agree without a message; the value is relative to the own pair.
#include "quiz/submgr/pairsubmgr.h"

#include "app/misc/draw.h"
#include "displays/ingame/tutorial.h"
#include "game/game.h"
#include "quiz/submgr/internal/subparts.h"
#include "render/layers/drawlayer.h"

namespace {
constexpr int32_t kLayout = 45;
constexpr int32_t kLayer = 61;
constexpr int32_t kCardFrame = 1000; // the card's cell clips hold their cell from here on
} // namespace

CPairAmanojakuSubMgr::CPairAmanojakuSubMgr(PnTask* parent) : CQuizSubMgr(parent) { m_SideBoard.Create(kLayout); }

CPairAmanojakuSubMgr::~CPairAmanojakuSubMgr() { m_SideBoard.Release(); }

CQuizSubMgr* CPairAmanojakuSubMgr::Create(PnTask* parent, int32_t) { return new CPairAmanojakuSubMgr(parent); }

void CPairAmanojakuSubMgr::UpdatePost()
{
    m_SideBoard.Evaluate();
    m_SideBoard.UpdateScaled(1.0f);
}

void CPairAmanojakuSubMgr::Draw()
{
    DrawLayer_Select(kLayer);
    m_SideBoard.Draw();
}

int32_t CPairAmanojakuSubMgr::Command(int32_t code, int32_t a, int32_t)
{
    CSprite* board = Scoreboard();
    CSprite* card = Card();
    if (board == nullptr || card == nullptr) {
        return -1;
    }
    switch (code) {
    case 1:
        if (!board->IsVisible()) {
            subparts::PlayIn(board);
            WzMisc::DrawSpriteCell(board, 3, 4);
            WzMisc::DrawSpriteCell(board, 4, 4);
        }
        if (Query(42, 0, 0) != -1) {
            Command(78, 0, 0);
        } else if (Tutorial_IsRunning() || Game_MemberNoToPos(0) <= 1) {
            Command(77, 0, 0);
        } else {
            Command(77, 1, 0);
        }
        return -1;
    case 77:
        m_iSide = a;
        subparts::PlayIn(card);
        WzMisc::DrawSpriteCell(card, a == 0 ? 4 : 3, kCardFrame);
        return 0;
    case 78: {
        const int32_t old = m_iSide;
        m_iSide = old == 0 ? 1 : 0;
        subparts::Play(card, old != 0 ? 4 : 3, 2, 0);
        return 0;
    }
    case 79:
        if (a == 1) {
            subparts::PlayOnce(card, 7, -1);
        } else if (a == 2) {
            card->SetDrawEnable(0);
        } else {
            subparts::PlayOut(card);
        }
        return 0;
    case 80:
        if (a == 1) {
            subparts::Play(card, 6, 2, 0);
        } else if (a == 2) {
            card->SetDrawEnable(1);
        } else {
            subparts::PlayIn(card);
        }
        return 0;
    case 81:
        if (a == 0) {
            subparts::Play(card, 5, 2, 0);
        }
        return 0;
    case 82:
        subparts::PlayOnce(card, 7, -1);
        subparts::PlayOut(board);
        return 0;
    default: return -1;
    }
}

int32_t CPairAmanojakuSubMgr::Query(int32_t code, int32_t, int32_t) { return code == 42 ? m_iSide : -1; }
