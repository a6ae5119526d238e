// dspholders.cpp -- the display types that hold screen parts: the match title (76), the genre
// balls (78) and the question window (80); 77 and 79 hold nothing (their empty rows)
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/genreball.h"
#include "displays/quizscreen/matchtitle.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "game/game.h"
#include "render/layers/drawlayer.h"

using namespace dsp;

namespace {

constexpr int32_t kLayer = 61;
constexpr int32_t kWindowWithoutRecord = 16;

// The title record's words: the title type, then round, quiz type, stage, number, (always 0),
// floor.
struct TitleRecord {
    int32_t type, round, quizType, stage, number, zero, floor;
};

// The match title's kind: the store's four-player and the doubles games have their own, else the
// record's title type decides.
int32_t TitleKind(const TitleRecord* r)
{
    const int32_t game = Game_GetGameType();
    if (game == GAMETYPE_SHOP4P) {
        return MATCHTITLE_SHOP4P;
    }
    if (game == GAMETYPE_DOUBLES) {
        return MATCHTITLE_DOUBLES;
    }
    if (r == nullptr) {
        return MATCHTITLE_PLAIN;
    }
    switch (r->type) {
    case 0:
        return Game_IsBattleSurvival() ? MATCHTITLE_SURVIVAL
               : Game_IsBattleType2()  ? MATCHTITLE_SPECIAL
                                       : MATCHTITLE_ROUND;
    case 1: return MATCHTITLE_FINAL;
    case 2: return MATCHTITLE_STOREFIGHT;
    case 3: return MATCHTITLE_EVENT;
    default: return MATCHTITLE_PLAIN;
    }
}

} // namespace

// ---- 76: the match title ----

void ScrDspMgr::MatchTitleStart(ScrDspSlot* s)
{
    if (m_pMatchTitle != nullptr) {
        return; // one at a time: the running title stays
    }
    const auto* r = Ptr<const TitleRecord>(s->m_aArg[0]);
    const int32_t kind = TitleKind(r);
    int32_t round = 1, quizType = 16, stage = 0, number = 0, floor = 0;
    if (r != nullptr) {
        round = r->round;
        quizType = r->quizType;
        stage = r->stage;
        number = r->number;
        floor = kind == MATCHTITLE_STOREFIGHT || kind == MATCHTITLE_FINAL ? r->number
                : kind == MATCHTITLE_EVENT                                ? r->floor
                                                                          : 0;
    }
    m_pMatchTitle = new CMatchTitle(this, kind, round, quizType, stage, number, floor);
}

void ScrDspMgr::MatchTitleStop(ScrDspSlot*)
{
    if (m_pMatchTitle != nullptr) {
        m_pMatchTitle->Kill();
        m_pMatchTitle = nullptr;
    }
}

void ScrDspMgr::MatchTitleUpdate(ScrDspSlot*)
{
    if (m_pMatchTitle != nullptr && m_pMatchTitle->m_iState == MATCHTITLE_FINISHED) {
        RequestWord(DSP_MATCH_TITLE, SCRDSP_STOP, 0);
    }
}

// ---- 78: the genre balls ----

void ScrDspMgr::GenreBallStart(ScrDspSlot* s)
{
    delete m_pGenreBallDsp;
    m_pGenreBallDsp = new CGenreBallDsp(Ptr<const GenreBallData>(s->m_aArg[0]));
}

void ScrDspMgr::GenreBallStop(ScrDspSlot*)
{
    delete m_pGenreBallDsp;
    m_pGenreBallDsp = nullptr;
}

void ScrDspMgr::GenreBallUpdate(ScrDspSlot*)
{
    if (m_pGenreBallDsp != nullptr) {
        m_pGenreBallDsp->Update();
    }
}

void ScrDspMgr::GenreBallDraw(ScrDspSlot*)
{
    DrawLayer_Select(kLayer);
    if (m_pGenreBallDsp != nullptr) {
        m_pGenreBallDsp->Draw();
    }
}

// ---- 80: the question window ----

void ScrDspMgr::QuizWindowStart(ScrDspSlot* s)
{
    delete m_pQuizWindow;
    m_pQuizWindow = new CQuizWindow(s != nullptr ? s->m_aArg[0] : kWindowWithoutRecord);
}

void ScrDspMgr::QuizWindowStop(ScrDspSlot*)
{
    delete m_pQuizWindow;
    m_pQuizWindow = nullptr;
}

void ScrDspMgr::QuizWindowUpdate(ScrDspSlot*)
{
    if (m_pQuizWindow != nullptr) {
        m_pQuizWindow->Update();
    }
}

void ScrDspMgr::QuizWindowDraw(ScrDspSlot*)
{
    DrawLayer_Select(kLayer);
    if (m_pQuizWindow != nullptr) {
        m_pQuizWindow->Draw();
    }
}
