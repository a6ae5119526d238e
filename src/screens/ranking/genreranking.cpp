// genreranking.cpp -- the genre master ranking: its file (ten genre slots and the date), the
// title with the explanation, each genre's list entering and leaving, the master presentation of
// the result period, and the screen's entry points
#include "screens/ranking/genreranking.h"

#include <cstdio>
#include <cstring>

#include "app/frametimer.h"
#include "displays/widgets/generalbar.h"
#include "host/log/vqlog.h"
#include "network/system/net_time.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "screens/ranking/internal/rankingtree.h"
#include "screens/ranking/rankevent.h"
#include "screens/ranking/rankingsprites.h"

// Reads a ranking text file into this table and shows it genre by genre as a chain of phases
// driven from Update. Load fills the table and the global ranking date, then builds the sprites
// and rows from them, so it has to come first. For each genre the list enters and holds. In the
// result period the rank 1 presentation follows, and NextGenre then waits for the rows to go
// before it points them at the next slot. Draw chooses what to show from the same phase, and
// m_iResult, set once at construction, decides the files, clips and route throughout.
ranking::RankingEntry g_GenreRankTable[GENRERANKING_SLOTS][GENRERANKING_ENTRIES];

namespace {

constexpr char kLog[] = "GENRE RANKING";
constexpr int32_t kLayer = 61;
// Tells players that the genre master ranking is contested on the month's best points per genre,
// and that the standing at the end of the month is the final result.
const char kExplanation[] = "・ジャンルマスターランキングは、その月に獲得したジャンル別獲得ポイントの\n"
                            "　最高記録で争われます。\n"
                            "・月末締めのランキングがその月の最終結果となります。\n";

// Gives every entry its zero-based position and "---" for name and place, so whatever a file does
// not overwrite still shows as a placeholder row. The ranking date is reset with it, which keeps a
// date from an earlier load from surviving.
void ClearTable()
{
    for (auto& slot : g_GenreRankTable) {
        for (int32_t i = 0; i < GENRERANKING_ENTRIES; ++i) {
            ranking::RankingEntry& e = slot[i];
            memset(&e, 0, sizeof(e));
            e.m_iPos = i;
            strcpy(e.m_szName, "---");
            strcpy(e.m_szPlace, "---");
        }
    }
    RankingDate_Reset();
}

// One file of the drive: read, parsed; 1 when it was valid.
int32_t LoadFile(const char* drive, const char* file)
{
    int allocFailed = 0;
    char* text = ranking::ReadText(drive, file, &allocFailed);
    if (text == nullptr) {
        return 0;
    }
    const int32_t ok = CGenreRanking::ParseGenreRanking(text);
    // The text is released whether or not the parse succeeded. The tree built over it lives only
    // inside ParseGenreRanking, so it is already gone by now.
    ranking::ReleaseText(text);
    return ok;
}

// Clip, frame 0, evaluated: the start of a clip.
void StartClip(CSprite* s, int32_t clip) { SetSpriteClipFrame(s, clip, 0); }

} // namespace

// Days 1 to 10 of the local month count as the result period, and so does the 11th until 07:00: at
// 06:59 on the 11th this gives 1, at 07:00 it gives 0. The calendar's day is zero-based, hence the
// + 1.
int32_t Ranking_IsResultPeriod()
{
    CNetTimeValue now;
    now.SetNow();
    const NetTm tm = now.GetLocalTm();
    const int32_t day = tm.mday0 + 1;
    return day <= 10 || (day == 11 && tm.hour < 7) ? 1 : 0;
}

// January steps to December of the year before: month 1 of 2015 becomes month 12 of 2014. A month
// of 0 or less is treated like January. The globals themselves change, so each further call goes
// back another month.
void RankingDate_BackOneMonth()
{
    if (g_iRankMonth <= 1) {
        g_iRankMonth = 12;
        --g_iRankYear;
    } else {
        --g_iRankMonth;
    }
}

// Expects nine sections and returns 0 as soon as one is missing or unreadable. The date section
// may stand at any index, as it is recognised by name. Records go straight into the global table,
// so a refused file can leave some slots already filled.
int32_t CGenreRanking::ParseGenreRanking(const char* text)
{
    ranking::RankingTree tree(kLog, text, 9);
    if (tree.Root() == nullptr) {
        return 0;
    }
    for (int32_t i = 0; i < 9; ++i) {
        const PnPropNode* child = tree.Section(i);
        if (child == nullptr) {
            return 0;
        }
        if (ranking::IsNamed(child, "DATEDATA")) {
            if (!ranking::ReadRankDate(kLog, child)) {
                return 0;
            }
            continue;
        }
        // A section with a negative slot is passed over without refusing the file; only a known
        // genre with unreadable records makes the parse fail.
        const int32_t slot = ranking::RankingGenre_Slot(child);
        if (slot >= 0 && !ranking::ReadGenreRecords(child, g_GenreRankTable[slot])) {
            return 0;
        }
    }
    return 1;
}

void CGenreRanking::LoadGenreRanking()
{
    ClearTable();
    const bool result = m_iResult != 0;
    // The downloaded ranking is tried first and ends the load when valid. The result period uses
    // its own pair of file names on both drives.
    if (LoadFile("ranking+", result ? "latestgenrerankresult.txt" : "latestgenrerank.txt")) {
        return;
    }
    // The shipped file is read over what a refused file had filled; its outcome is final.
    LoadFile("data+", result ? "defaultgenrerankresult.txt" : "defaultgenrerank.txt");
}

// Each phase with its frames and the phase after: the list holds 400 frames, then its step brings
// the master or lets the list leave (in the list's phase, until its base has gone); the others go on
// by their steps (the title and the master by their clips, the next genre once its rows are gone).
const ScreenPhase<CGenreRanking> CGenreRanking::kPhases[] = {
    {GENRERANKING_LOAD, "load", 0.0f, GENRERANKING_TITLE, &CGenreRanking::Load},
    {GENRERANKING_TITLE, "title", 0.0f, GENRERANKING_LIST, &CGenreRanking::ShowTitle},
    {GENRERANKING_LIST, "list", 400.0f, GENRERANKING_LIST, &CGenreRanking::ShowList},
    {GENRERANKING_MASTER, "master", 0.0f, GENRERANKING_NEXT, &CGenreRanking::PresentMaster},
    {GENRERANKING_NEXT, "next", 0.0f, GENRERANKING_LIST, &CGenreRanking::NextGenre},
    {GENRERANKING_END, "end", 0.0f, GENRERANKING_END, nullptr},
};

CGenreRanking::CGenreRanking(PnTask* parent) : CScreenTask(parent)
{
    // Taken once, so a display that runs across 07:00 on the 11th keeps the same files, clips and
    // order of phases to its end.
    m_iResult = Ranking_IsResultPeriod();
    ScreenFade_Start(1, 1, 8.0f);
}

CGenreRanking::~CGenreRanking()
{
    ReleaseTexts();
    // The rows reset the bar's title as they go.
}

// Can be called repeatedly, since each pointer is cleared after its delete. NextGenre calls it
// between genres, and the destructor covers a display that is killed while the master's texts
// exist.
void CGenreRanking::ReleaseTexts()
{
    for (CTextTexture** t : {&m_pNameTex, &m_pPointTex}) {
        if (*t != nullptr) {
            TextTexture_Release(*t);
            delete *t;
            *t = nullptr;
        }
    }
}

void CGenreRanking::SetupHeader()
{
    Ranking_SetupSprite(&m_Title, "Genre", 3004);
    StartClip(&m_Title, m_iResult ? 0 : 1);
    m_Title.SetLoop(0);
    m_Title.SetAutoHide(1);
    m_Title.SetVisible(1);
    Ranking_SetupSprite(&m_Year, "Num_Year", 2996);
    Ranking_SetupSprite(&m_Month, "Num_Month_Big", 2996);
    m_Year.AttachTo(&m_Title, 8);
    m_Month.AttachTo(&m_Title, 9);
    m_Year.SetVisible(1);
    m_Month.SetVisible(1);
    // In the result period the shown month is the one before the file's date. This has to follow
    // the load and run once per load, and it precedes the number sprites because they are written
    // from the same globals. The bar's title in ShowTitle uses the shifted date too.
    if (m_iResult) {
        RankingDate_BackOneMonth();
    }
    // Negative values are clamped to 0 before the cast, as they would otherwise turn into huge
    // unsigned numbers.
    Ranking_WriteNumber(&m_Year, 0, 4, uint64_t(g_iRankYear < 0 ? 0 : g_iRankYear), 4);
    Ranking_WriteNumber(&m_Month, 0, 2, uint64_t(g_iRankMonth < 0 ? 0 : g_iRankMonth), 2);
    Ranking_SetupSprite(&m_ListBase, "Genre_Base", 3040);
    StartClip(&m_ListBase, 0);
    m_ListBase.SetLoop(0);
    m_ListBase.SetVisible(0);
    Ranking_SetupSprite(&m_Master, "Genre_GenreMaster", 2960);
    SetSpriteClipFrame(&m_Master, 3, 0);
    StartClip(&m_Master, 0);
    m_Master.SetLoop(0);
    m_Master.SetVisible(0);
}

// Clip 3 is evaluated at the frame equal to the genre's index, then clip 0 is started, so the
// entrance is the clip left playing. Clip 2 is queued to loop after it as the hold. Auto-hide is
// switched off again because the previous genre's exit turned it on. m_iGenre must already be the
// new genre.
void CGenreRanking::ShowListBase()
{
    m_ListBase.SetVisible(1);
    SetSpriteClipFrame(&m_ListBase, 3, m_iGenre);
    StartClip(&m_ListBase, 0);
    m_ListBase.SetAutoHide(0);
    m_ListBase.SetNextClip(2);
    m_ListBase.SetNextClipLoop(1);
    m_iBasePhase = RANKINGROW_ENTERING;
}

void CGenreRanking::Update() { RunRows(kPhases); }

void CGenreRanking::Load()
{
    // The order matters: the header prints the date that the file supplies, and the rows are
    // handed the list base that SetupHeader sets up.
    LoadGenreRanking();
    SetupHeader();
    for (int32_t i = 0; i < GENRERANKING_ENTRIES; ++i) {
        m_Rows[i].Init(&g_GenreRankTable[0][i], &m_ListBase, m_iResult, RANKINGROW_GENRE);
    }
    GoOn();
}

void CGenreRanking::ShowTitle()
{
    m_Title.Advance(FrameTimer_GetFrameDelta());
    m_Title.Evaluate(0);
    if (m_Title.GetFrame() >= float(m_Title.GetClipLength())) {
        GoOn();
        ShowListBase();
        // Packs the date and the title's kind into one number: the year from bit 16, the month in
        // bits 8 to 15, and 14 for results or 15 for the running month in the low byte. Results of
        // June 2015 give 0x07DF060E.
        const GeneralBarParam title{(g_iRankYear << 16) + (g_iRankMonth << 8) + (m_iResult ? 14 : 15)};
        GeneralBar_SendCommand(1, GENERALBAR_OPEN, &title);
    }
}

// The rows stand still 75 frames, then move (from the step after, as the list's frames are more
// than 75).
const ScreenPhase<CGenreRanking> CGenreRanking::kListSteps[] = {
    {0, "rows still", AtFrames(75.0f), 1, nullptr},
    {1, "rows moving", 0.0f, 1, &CGenreRanking::MoveRows},
};

void CGenreRanking::MoveRows()
{
    for (CRankingRow& r : m_Rows) {
        r.Update();
    }
}

// Once the list's frames have passed the master enters in the result period, else the list leaves.
void CGenreRanking::ShowList()
{
    m_ListBase.Advance(FrameTimer_GetFrameDelta());
    m_ListBase.Evaluate(0);
    // Runs before the check of the frames, so the rows go on being updated while the list is
    // leaving and not only during its hold.
    RunSteps(kListSteps);
    if (!RowOver()) {
        return;
    }
    // Reached every frame once the hold is over. The result branch runs once because it changes
    // the phase; the other two rely on m_iBasePhase, without which the exit clip would restart
    // each frame and never end.
    if (m_iResult) {
        ChangePhase(kPhases, GENRERANKING_MASTER);
        m_Master.SetVisible(1);
        SetSpriteClipFrame(&m_Master, 3, m_iGenre);
        StartClip(&m_Master, 0);
        m_Master.SetAutoHide(0);
        m_Master.SetLoop(0);
        m_iMasterPhase = RANKINGROW_ENTERING;
        // Entry 0 of the genre's slot is rank 1. The two textures made here belong to this object
        // until ReleaseTexts, which NextGenre calls before another genre can allocate new ones.
        const ranking::RankingEntry& top = g_GenreRankTable[m_iGenre][0];
        m_pNameTex = new CTextTexture();
        TextTexture_Init(m_pNameTex, 648, 54);
        snprintf(m_szMasterName, sizeof(m_szMasterName), "%s", top.m_szName);
        TextTexture_SetText(m_pNameTex, 1, m_szMasterName, 54.0f);
        snprintf(m_szMasterPoints, sizeof(m_szMasterPoints), "%ipt", top.m_iMaxPt);
        m_pPointTex = new CTextTexture();
        TextTexture_Init(m_pPointTex, 648, 54);
        TextTexture_SetText(m_pPointTex, 1, m_szMasterPoints, 54.0f);
    } else if (m_iBasePhase == RANKINGROW_ENTERING) {
        StartClip(&m_ListBase, 1);
        m_ListBase.SetLoop(0);
        m_ListBase.SetAutoHide(1);
        // Drops the looping hold clip queued by ShowListBase, so that it does not follow the exit
        // clip.
        m_ListBase.ClearNextClip();
        m_iBasePhase = RANKINGROW_LEAVING;
        for (CRankingRow& r : m_Rows) {
            r.Leave();
        }
    } else if (m_iBasePhase == RANKINGROW_LEAVING && m_ListBase.IsEnd()) {
        ChangePhase(kPhases, GENRERANKING_NEXT);
    }
}

// The master enters, holds at half speed and leaves with the list; its name and points fade in.
void CGenreRanking::PresentMaster()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_Master.Advance(dt);
    m_Master.Evaluate(0);
    m_ListBase.Advance(dt);
    m_ListBase.Evaluate(0);
    if (m_Master.IsEnd()) {
        if (m_iMasterPhase == RANKINGROW_ENTERING) {
            StartClip(&m_Master, 2);
            m_Master.SetSpeed(0.5f);
            m_iMasterPhase = RANKINGROW_HOLDING;
        } else if (m_iMasterPhase == RANKINGROW_HOLDING) {
            StartClip(&m_Master, 1);
            m_Master.SetLoop(0);
            // Back to full speed after the half-speed hold; otherwise the exit would play at 0.5
            // too.
            m_Master.SetSpeed(1.0f);
            m_iMasterPhase = RANKINGROW_LEAVING;
            for (CRankingRow& r : m_Rows) {
                r.Leave();
            }
            StartClip(&m_ListBase, 1);
            m_ListBase.SetLoop(0);
            m_ListBase.SetAutoHide(1);
            m_ListBase.ClearNextClip();
        } else {
            m_Master.SetVisible(0);
            m_iMasterPhase = RANKINGROW_ENTERING;
            GoOn();
        }
    }
    for (CRankingRow& r : m_Rows) {
        r.Update();
    }
    // The texts follow elements 7 and 8 of the master sprite frame by frame. When an element gives
    // no values, the last position is kept.
    if (g_GenreRankTable[m_iGenre][0].m_szName[0] != '\0') {
        if (const SpriteElementValues* v = m_Master.GetElementValues(7)) {
            m_fNameX = v->x;
            m_fNameY = v->y;
        }
    }
    if (const SpriteElementValues* v = m_Master.GetElementValues(8)) {
        m_fPointX = v->x;
        m_fPointY = v->y;
    }
    // The fade starts from a negative value as a delay. From the -4.5 that NextGenre sets, at a
    // frame delta of 1, it passes 0 after about 70 frames and reaches 1 after about 85.
    m_fTextFade += dt * 0.065f;
}

// Once the rows are gone: the next of the eight genres, or the end.
void CGenreRanking::NextGenre()
{
    for (CRankingRow& r : m_Rows) {
        r.Update();
    }
    // The first row stands for all ten here. Until it is done the old genre's texts are kept, as
    // Draw still shows them in this phase.
    if (!m_Rows[0].m_iDone) {
        return;
    }
    ReleaseTexts();
    m_fTextFade = -4.5f;
    if (m_iGenre >= GENRERANKING_SHOWN - 1) {
        ChangePhase(kPhases, GENRERANKING_END);
        return;
    }
    ++m_iGenre;
    ShowListBase();
    for (int32_t i = 0; i < GENRERANKING_ENTRIES; ++i) {
        m_Rows[i].SetEntry(&g_GenreRankTable[m_iGenre][i]);
    }
    GoOn();
}

void CGenreRanking::DrawTexts()
{
    if (!m_iResult) {
        return;
    }
    // The clamp keeps the delay's negative values out of the unsigned cast and values above 1
    // within one byte. The colour is black with only its alpha varying: a fade of 0.5 gives 127,
    // or 0x7F000000.
    const float fade = m_fTextFade < 0.0f ? 0.0f : m_fTextFade > 1.0f ? 1.0f : m_fTextFade;
    const uint32_t alpha = uint32_t(fade * 255.0f);
    for (CTextTexture* t : {m_pNameTex, m_pPointTex}) {
        if (t != nullptr) {
            t->colourA = t->colourB = alpha << 24;
        }
    }
    if (m_pNameTex != nullptr) {
        TextTexture_Draw(m_pNameTex, m_fNameX, m_fNameY + 4.0f, -1.3048f, 1, 1, 0);
    }
    if (m_pPointTex != nullptr) {
        TextTexture_Draw(m_pPointTex, m_fPointX, m_fPointY - 4.0f, -1.3048f, 1, 1, 0);
    }
}

void CGenreRanking::Draw()
{
    const int32_t phase = m_Phase.Phase();
    // Before the load is done the sprites are not set up, and after the end there is nothing to
    // show. Both cases return before the layer is changed, so nothing needs restoring.
    if (phase == GENRERANKING_LOAD || phase == GENRERANKING_END) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    if (phase == GENRERANKING_TITLE) {
        m_Title.Draw(nullptr);
        m_Year.Draw(nullptr);
        m_Month.Draw(nullptr);
        if (const SpriteElementValues* v = m_Title.GetElementValues(45)) {
            FontPrint_Reset();
            FontPrint_SetLayer(kLayer);
            FontPrint_SetPriority(2000);
            FontPrint_SetFont(1);
            FontPrint_SetMaxColumns(54);
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(1);
            FontPrint_SetScale(1.0f, 1.0f);
            // The text is black and takes its opacity from the top byte of the element's colour,
            // so it fades along with the title clip: 0x80 there gives about 0.5.
            FontPrint_SetColorF(0.0f, 0.0f, 0.0f, float((v->colour >> 24) & 0xFFu) / 255.0f);
            FontPrint_PrintfF(v->x, v->y, "%s", kExplanation);
        }
    } else {
        if (phase == GENRERANKING_MASTER) {
            m_Master.Draw(nullptr);
        }
        m_ListBase.Draw(nullptr);
        for (CRankingRow& r : m_Rows) {
            r.Draw();
        }
        // The list phase has no texts, as they are created on the step out of it. DrawTexts itself
        // returns at once outside the result period.
        if (phase != GENRERANKING_LIST) {
            DrawTexts();
        }
    }
    DrawLayer_Select(old);
}

void GenreRanking_Create(PnTask* parent) { CGenreRanking::Create(parent); }

// Also answers 1 when no display exists, so a caller polling for the end does not wait on one that
// was never created or has been killed.
int32_t GenreRanking_IsEnd()
{
    const CGenreRanking* genre = CGenreRanking::Get();
    return genre == nullptr || genre->IsEnd() ? 1 : 0;
}

void GenreRanking_Kill() { CGenreRanking::Delete(); }

CGenreRanking* GenreRanking_Get() { return CGenreRanking::Get(); }
