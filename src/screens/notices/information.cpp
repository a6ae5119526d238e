// information.cpp -- CInformation: the notice screen's file, layout, stages, windows and drawing
#include "screens/notices/information.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/calendar.h"
#include "app/misc/draw.h"
#include "app/misc/text.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/seats.h"
#include "displays/ingame/guide.h"
#include "displays/widgets/generalbar.h"
#include "displays/widgets/modetv.h"
#include "game/events/eventparam.h"
#include "game/game.h"
#include "graphics/hytexture.h"
#include "host/log/vqlog.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "quizdata/packfile.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/entry/entryservices.h"
#include "screens/entry/itemget.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/items/costumeget.h"
#include "screens/items/nameplatetask.h"
#include "screens/items/nicknameget.h"
#include "screens/notices/notices.h"
#include "screens/ranking/rankinginfo.h"
#include "screens/titlematch/prorank.h"
#include "screens/titlematch/weeklyresultdist.h"

namespace {

// The path goes through SysRoot_Path before it is opened, so it names a place under the root that
// the host sets, not directly one on the machine's own disk.
constexpr char kNoticeFile[] = "/home/disk1//share/info//information35.txt";
// One notice line, with its dates, page index, texts and line end, has to fit in 4095 bytes, as
// fgets keeps the last byte of the buffer for the terminator.
constexpr int32_t kLineBytes = 4096;
constexpr int32_t kLayer = 61;
constexpr int32_t kSelect = 19;
constexpr int32_t kExplainFlag = 15;
// Counted in frames, with 60 to the second as PictureFrames reckons: 420 frames hold a notice page
// for 7 seconds, 600 hold a result window for 10.
constexpr float kPageFrames = 420.0f, kSpGenreFrames = 600.0f, kEventFrames = 600.0f;
constexpr int32_t kTextColumns = 38;
// Added to the text's y when the notice has a single page (lastPage 0); notices of two or more
// pages are printed at the title element's own y.
constexpr float kSinglePageDrop = 26.0f;
constexpr int32_t kCaptionChallenge = 27, kCaptionResults = 4, kCaptionGreeting = 24;

// The first three banks are requested by the constructor, and Update does nothing until they are
// loaded. The explanation's bank is requested by ExplainCheck when the explanation is to be shown,
// and ExplainOpen waits for it.
constexpr char kInfo[] = "info", kSpFinal[] = "spfinal", kEventFinal[] = "v2_event_final",
               kExplain[] = "proranking_explain";

// One sprite of the layout: chart, animation, texture, clip, priority, and the sprite and element it
// hangs from (-1 none).
struct LayoutRow {
    // The chart, animation and texture are looked up by these names in loaded banks, so a row can
    // be used only once the bank named by the first part of its path is there.
    const char* pxc;
    const char* pxa;
    const char* tex;
    int32_t clip, priority, parent, element;
};
#define SPG_CHART "spfinal/PXC/Wz_SpGenre_Final"
#define EVT_CHART "v2_event_final/PXC/Wzv2_Event_Final"
// Row i sets up m_Sprites[i], so the rows have to keep the order of the INFO_SPR_ indices. The
// table is one row shorter than the sprite array: the explanation's sprite is set up by
// OpenExplain, as its bank comes later.
const LayoutRow kLayout[INFO_SPRITES - 1] = {
    {"info/PXC/Wz_Info", "info/PXA/Info_plate", "info/TEX/Wz_Info", 0, 5000, -1, 0},
    {"info/PXC/Wz_Info", "info/PXA/Info_Number", "info/TEX/Wz_Info", 0, 4996, INFO_SPR_TITLE, 6},
    {"info/PXC/Wz_Info", "info/PXA/Info_Number", "info/TEX/Wz_Info", 0, 4996, INFO_SPR_TITLE, 7},
    {"info/PXC/Wz_Info", "info/PXA/Info_title", "info/TEX/Wz_Info", 0, 4998, -1, 0},
    {"info/PXC/Wz_Info_Text", "info/PXA/Info_Text_Base", "info/TEX/Wz_Info_Text", 2, 4998, -1, 0},
    {SPG_CHART, "spfinal/PXA/TotalResult_SpGenre_Base", "spfinal/TEX/Wz_SpGenre_Final", 2, 5000, -1, 0},
    {SPG_CHART, "spfinal/PXA/TotalResult_SpGanre_Number_0000_0", "spfinal/TEX/Wz_SpGenre_Final", 0, 4998,
     INFO_SPR_SPG_BASE, 19},
    {SPG_CHART, "spfinal/PXA/TotalResult_SpGanre_Number_000_00", "spfinal/TEX/Wz_SpGenre_Final", 0, 4998,
     INFO_SPR_SPG_BASE, 20},
    {SPG_CHART, "spfinal/PXA/TotalResult_SpGanre_Number_000000", "spfinal/TEX/Wz_SpGenre_Final", 0, 4998,
     INFO_SPR_SPG_BASE, 21},
    {EVT_CHART, "v2_event_final/PXA/Wz_Event_Final_Base", "v2_event_final/TEX/Wzv2_Event_Final", 2, 5000, -1, 0},
    {EVT_CHART, "v2_event_final/PXA/Wz_Event_Final_AreaCount", "v2_event_final/TEX/Wzv2_Event_Final", 0, 4998,
     INFO_SPR_EVENT_BASE, 35},
    {EVT_CHART, "v2_event_final/PXA/Wz_Event_Final_Winning", "v2_event_final/TEX/Wzv2_Event_Final", 0, 4998,
     INFO_SPR_EVENT_BASE, 36},
    {EVT_CHART, "v2_event_final/PXA/Wz_Event_Final_Ranking", "v2_event_final/TEX/Wzv2_Event_Final", 0, 4998,
     INFO_SPR_EVENT_BASE, 37},
};
#undef SPG_CHART
#undef EVT_CHART

// The row is fixed by the kind of sound, 2 for Effect and 3 for Voice, while each call gives the
// column that belongs to its file; a new sound needs both its path and its column.
void Play(int32_t port, const char* path, int32_t row, int32_t column)
{
    SoundMgr_PlayPort(port, path, row, column, 512.0f, 0);
}
void Effect(const char* path, int32_t column) { Play(SoundMgr_GetPortSe(), path, 2, column); }
void Voice(const char* path, int32_t column) { Play(SoundMgr_GetPortVoice(), path, 3, column); }

// Leaves the sprite evaluated at frame 0 of its clip but hidden. Clip and frame are set before
// Evaluate so that the element values already belong to them when another sprite hangs from it or
// Draw reads them.
void SetupSprite(CSprite* s, const char* pxc, const char* pxa, const char* tex, int32_t clip, int32_t priority)
{
    s->Setup(DataBankMgr_GetPxc(pxc), DataBankMgr_GetPxa(pxa), DataBankMgr_GetTex(tex), 1, 1.0f, priority);
    s->SetClip(clip);
    s->SetPriority(priority);
    s->SetFrame(0.0f);
    s->Evaluate(0);
    s->SetVisible(0);
}

// Digit i in clip i + 1 as its frame while the value reaches 10^i (always the lowest `always`
// places), then clip 0 again.
void ShowNumber(CSprite* s, int32_t value, int32_t digits, int32_t always = 1)
{
    // Kept in 64 bits because the loop multiplies once more after the last digit: ten digits would
    // end on 10000000000, which 32 bits cannot hold.
    int64_t power = 1;
    for (int32_t i = 0; i < digits; ++i, power *= 10) {
        // With value 47, five digits and always 3, clip 1 gets 7, clip 2 gets 4 and clip 3 gets 0,
        // while clips 4 and 5 are skipped. Zero still shows one 0, since always is at least 1 by
        // default. Digits above the given count are dropped: 123456 in five digits shows 23456.
        if (value >= power || i < always) {
            WzMisc::DrawSpriteCell(s, i + 1, int32_t((value / power) % 10));
        }
    }
    s->SetClip(0);
}

// A date field ends at a comma, a carriage return or a line feed; "END" or nothing counts 0.
uint32_t DateField(const char*& at)
{
    // Without a separator strcspn runs to the terminator, so the end stays inside the string. The
    // caller's pointer is left on the separator, not after it, which lets the caller tell a comma
    // from the end of the line.
    const char* end = at + strcspn(at, ",\r\n");
    uint32_t value = 0;
    if (!(end - at == 3 && strncmp(at, "END", 3) == 0)) {
        value = uint32_t(strtoul(at, nullptr, 10));
    }
    at = end;
    return value;
}

// The fields after the dates of an applying line: the last page index and the texts.
int32_t ReadPages(const char* at, InformationNotice* out)
{
    // Both failures leave before anything is written to the notice: no comma after the end date,
    // or no comma after the page index. Once the index is read the line counts as good, even when
    // its first text is END; page 0 is then empty and lastPage is 0.
    if (*at != ',') {
        return 0;
    }
    ++at;
    const char* comma = strchr(at, ',');
    if (comma == nullptr) {
        return 0;
    }
    const int32_t announced = atoi(at);
    at = comma + 1;
    int32_t read = 0;
    // The announced number is the last index, not a count, hence the <=. For "2,A,B,END" up to
    // three texts are allowed, A and B are read, END stops the loop, and lastPage becomes 1 from
    // what was read rather than 2 from what was announced.
    while (read <= announced && read < INFORMATION_PAGES) {
        const size_t n = strcspn(at, ",\r\n");
        if (n == 3 && strncmp(at, "END", 3) == 0) {
            break;
        }
        char raw[INFORMATION_PAGE_BYTES];
        // A text longer than the buffer is cut to leave room for the terminator, but the pointer
        // later moves on by the full length n, so the next page still starts at its own field.
        const size_t kept = n < sizeof raw - 1 ? n : sizeof raw - 1;
        memcpy(raw, at, kept);
        raw[kept] = '\0';
        WzMisc::UnescapeText(raw, out->pages[read], INFORMATION_PAGE_BYTES);
        ++read;
        at += n;
        if (*at != ',') {
            break; // the end of the line
        }
        ++at;
    }
    out->lastPage = uint16_t(read > 0 ? read - 1 : 0);
    return 1;
}

} // namespace

// Fills the notice from the first line whose days include today and which has pages. The result is
// reset at the start, so a missing file or no applying line gives found 0 and empty pages; the
// return value is the same found flag.
int32_t Information_ReadNotice(const char* path, uint32_t today, InformationNotice* out)
{
    *out = InformationNotice();
    VqLogDebug("Reading...\n");
    FILE* in = fopen(SysRoot_Path(path).c_str(), "r");
    if (in == nullptr) {
        // The operator must see a notice that was never delivered.
        VqLogWarning("お知らせファイルが開けませんでした\n");
        return 0;
    }
    // The buffer is static, so all calls share it and two must not run at the same time. Nothing
    // in the notice points into it: the texts are unescaped into the notice's own pages.
    static char line[kLineBytes];
    // Skipped lines count towards INFORMATION_LINES as well, so an applying line after that many
    // others is not reached.
    for (int32_t n = 0; n < INFORMATION_LINES && fgets(line, sizeof line, in) != nullptr; ++n) {
        const char* at = line;
        const uint32_t start = DateField(at);
        if (*at != ',') {
            DebugLog("[CInformation]line %d: no end date\n", int(n));
            continue;
        }
        ++at;
        const uint32_t end = DateField(at);
        // Both limits are inclusive: a line from 100 to 200 applies on 100 and on 200, but not on
        // 201. A start of 0 (END or an empty field) is open towards the past, while an end of 0
        // lies before every real day and so drops the line.
        if (!(start <= today && today <= end)) {
            continue;
        }
        // A line that is in its days but has no pages does not end the search; a later line can
        // still supply the notice.
        if (ReadPages(at, out) == 0) {
            DebugLog("[CInformation]line %d: no pages\n", int(n));
            *out = InformationNotice();
            continue;
        }
        out->found = 1;
        out->start = start;
        out->end = end;
        break;
    }
    fclose(in);
    return out->found;
}

CInformation::CInformation(PnTask* parent) : CScreenTask(parent)
{
    Picture_GetList(m_Pictures, WzMisc::GetUintDate(), 2);
    Information_ReadNotice(kNoticeFile, uint32_t(WzMisc::GetUintDay()), &m_Notice);
    // The player data may be missing. A default result then takes its place, so the id test below
    // serves both cases and nothing reads through a null pointer.
    CPlayerData* own = Game_GetMyPlayerData();
    const SpGenreResult spg = own != nullptr ? own->m_Notices.SpGenre : SpGenreResult{};
    DebugLog("[CInformation]spg->m_Id:%d\n", int(spg.m_Id));
    if (spg.m_Id != 0) {
        m_iSpgPresent = 1;
        // The cast gives null when the object is not a HyTexture, and Draw tests for that before
        // it draws the banner; the rest of the window is shown either way.
        m_pSpgBanner = dynamic_cast<HyTexture*>(QuizMgr_GetSpGenreBanner(spg.m_Id));
        m_iSpgScore = spg.m_Score;
        m_iSpgRate = spg.m_CorrectRate;
        // The stored rank counts from 0 and the window shows it from 1: rank 0 becomes 1. The cap
        // of 999999 is the largest number that fits the six digits OpenSpGenre gives the rank.
        m_iSpgRank = spg.m_Rank + 1 < 999999 ? spg.m_Rank + 1 : 999999;
        DebugLog("spg->m_Score:%d\n", int(spg.m_Score));
        DebugLog("spg->m_CorrectRate%d\n", int(spg.m_CorrectRate));
        DebugLog("spg->m_Rank%d\n", int(spg.m_Rank));
    }
    for (const char* bank : {kSpFinal, kEventFinal, kInfo}) {
        DataBankMgr_ReqLoad(bank, 0, 0);
    }
    // Stays off for the life of the screen; the destructor turns it on again, so the two calls
    // have to stay a pair.
    GuideMgr_SetErrorEnable(0);
    SkipBar_Reset();
}

CInformation::~CInformation()
{
    GuideMgr_SetErrorEnable(1);
    const GeneralBarParam close{-1};
    GeneralBar_SendCommand(1, GENERALBAR_CHANGE, &close);
    GeneralBar_SendCommand(2, GENERALBAR_CHANGE, &close);
    Bank_KillObject(m_pPicture);
    QuizMgr_DeleteEffect(0);
    // The banner is only forgotten here, not killed like the picture: it was obtained from the
    // quiz manager, whereas m_pPicture was read by this screen, which has to dispose of it.
    m_pSpgBanner = nullptr;
    for (const char* bank : {kEventFinal, kSpFinal, kInfo, kExplain}) {
        DataBankMgr_ReqFree(bank, 0);
    }
}

void CInformation::Update()
{
    // All three banks must be there before BuildLayout, because it looks up charts, animations and
    // textures from each of them. The frame that builds the layout returns early, so the first
    // stage runs in the frame after.
    if (!DataBankMgr_IsLoaded(kInfo) || !DataBankMgr_IsLoaded(kSpFinal) || !DataBankMgr_IsLoaded(kEventFinal)) {
        return;
    }
    if (m_iLayoutBuilt == 0) {
        BuildLayout();
        return;
    }
    RunRows(kPhases, [this] { AfterStep(); });
}

// The frame's work after the stage's step, before the stage clock counts: the delayed voice, the
// sprites, the skip bar.
void CInformation::AfterStep()
{
    const float dt = FrameTimer_GetFrameDelta();
    if (m_iVoiceActive != 0) {
        m_fVoiceElapsed += dt;
        // The comparison is strict: at a delta of 1 per frame, the delay of 66 set by OpenSpGenre
        // is passed on the 67th count. Clearing the active flag makes the voice play once.
        if (m_fVoiceElapsed > m_fVoiceDelay) {
            Voice("system_mirk/mirk_000000132.adx", 1366);
            m_iVoiceActive = 0;
        }
    }
    for (int32_t i = 0; i < INFO_SPRITES; ++i) {
        // The explanation's sprite has no chart or animation until OpenExplain sets it up, so it
        // is left out of the update until then.
        if (i == INFO_SPR_EXPLAIN && m_iExplainShown == 0) {
            continue;
        }
        m_Sprites[i].Update(dt);
        m_Sprites[i].Evaluate(0);
    }
    // The skip bar ends a picture, a notice page, the special-genre window or the event window (on to
    // the phase after, as their frames' end does).
    const int32_t phase = m_Phase.Phase();
    // For a notice page the phase after is the turn, so a skip moves to the next page while there
    // is one and does not end the whole notice. The explanation is not in this list because its
    // own step, ExplainSkip, asks the skip bar.
    if ((phase == INFOPHASE_PICTURE || phase == INFOPHASE_NOTICE_PAGE || phase == INFOPHASE_SPG ||
         phase == INFOPHASE_EVENT) &&
        SkipBar_CheckSkip()) {
        GoOn();
    }
}

void CInformation::BuildLayout()
{
    for (int32_t i = 0; i < INFO_SPRITES - 1; ++i) {
        const LayoutRow& r = kLayout[i];
        SetupSprite(&m_Sprites[i], r.pxc, r.pxa, r.tex, r.clip, r.priority);
    }
    // Attaching waits until every row has been set up, so a row may hang from a sprite that stands
    // further down the table.
    for (int32_t i = 0; i < INFO_SPRITES - 1; ++i) {
        if (kLayout[i].parent >= 0) {
            m_Sprites[i].AttachTo(&m_Sprites[kLayout[i].parent], kLayout[i].element);
        }
    }
    m_iLayoutBuilt = 1;
}

// ---- the stages
//
// The runner counts the stage clock at the end of the frame, after the skip bar: a step sees the
// frames counted up to the frame before. A row's frames are its stage's "after n frames" (strictly
// more), kNextFrame its "next frame"; what a stage does as its frames end is its row's leave.
// The rows of 0 frames wait for what their stage names: a picture, bank or the TV to be ready, a
// child screen's end, or a check that picks the next stage.

const ScreenPhase<CInformation> CInformation::kPhases[] = {
    {INFOPHASE_START, "start", kNextFrame, INFOPHASE_MONITOR, nullptr},
    {INFOPHASE_MONITOR, "monitor", kNextFrame, INFOPHASE_MONITOR_WAIT, nullptr, nullptr, &CInformation::SwitchMonitor},
    {INFOPHASE_MONITOR_WAIT, "monitor wait", 0.0f, INFOPHASE_MONITOR_DONE, &CInformation::MonitorWait},
    {INFOPHASE_MONITOR_DONE, "monitor done", kNextFrame, INFOPHASE_PICTURES, nullptr},
    // The day's pictures.
    {INFOPHASE_PICTURES, "pictures", 0.0f, INFOPHASE_GREETING, &CInformation::FirstPicture},
    {INFOPHASE_GREETING, "greeting", kNextFrame, INFOPHASE_GREETING_WAIT, nullptr, nullptr,
     &CInformation::GreetingStep},
    {INFOPHASE_GREETING_WAIT, "greeting wait", 80.0f, INFOPHASE_PICTURE_GAP, nullptr, nullptr,
     &CInformation::GreetingDone},
    {INFOPHASE_PICTURE_GAP, "picture gap", 30.0f, INFOPHASE_PICTURE_OPEN, nullptr},
    {INFOPHASE_PICTURE_OPEN, "picture open", 0.0f, INFOPHASE_PICTURE, &CInformation::PictureOpen},
    {INFOPHASE_PICTURE, "picture", &CInformation::PictureFrames, INFOPHASE_PICTURE_CLOSE, nullptr},
    {INFOPHASE_PICTURE_CLOSE, "picture close", 10.0f, INFOPHASE_PICTURE_GAP, nullptr, nullptr,
     &CInformation::PictureClose},
    {INFOPHASE_PICTURES_END, "pictures end", 10.0f, INFOPHASE_NOTICE_CHECK, nullptr, nullptr,
     &CInformation::PicturesEnd},
    // The notice text.
    {INFOPHASE_NOTICE_CHECK, "notice check", 0.0f, INFOPHASE_NOTICE_OPEN, &CInformation::NoticeCheck},
    {INFOPHASE_NOTICE_OPEN, "notice open", 30.0f, INFOPHASE_NOTICE_PAGE, nullptr, nullptr, &CInformation::NoticeOpen},
    {INFOPHASE_NOTICE_PAGE, "notice page", kPageFrames, INFOPHASE_NOTICE_TURN, nullptr},
    {INFOPHASE_NOTICE_TURN, "notice turn", kNextFrame, INFOPHASE_NOTICE_CLOSE, &CInformation::NoticeTurn},
    {INFOPHASE_NOTICE_CLOSE, "notice close", 10.0f, INFOPHASE_EXPLAIN_CHECK, nullptr, nullptr,
     &CInformation::NoticeClose},
    // The weekly pro ranking's explanation.
    {INFOPHASE_EXPLAIN_CHECK, "explanation check", 0.0f, INFOPHASE_EXPLAIN_OPEN, &CInformation::ExplainCheck},
    {INFOPHASE_EXPLAIN_OPEN, "explanation open", 0.0f, INFOPHASE_EXPLAIN, &CInformation::ExplainOpen},
    {INFOPHASE_EXPLAIN, "explanation", 420.0f, INFOPHASE_EXPLAIN_CLOSE, &CInformation::ExplainSkip, nullptr,
     &CInformation::CloseExplain},
    {INFOPHASE_EXPLAIN_CLOSE, "explanation close", 20.0f, INFOPHASE_RANKING_CHECK, nullptr},
    // The store ranking information and the weekly results.
    {INFOPHASE_RANKING_CHECK, "ranking check", 0.0f, INFOPHASE_RANKING_OPEN, &CInformation::RankingCheck},
    {INFOPHASE_RANKING_OPEN, "ranking open", 0.0f, INFOPHASE_RANKING, &CInformation::RankingOpen},
    {INFOPHASE_RANKING, "ranking", 0.0f, INFOPHASE_WEEKLY_TAKE, &CInformation::RankingShown},
    {INFOPHASE_WEEKLY_TAKE, "weekly take", 0.0f, INFOPHASE_WEEKLY_OPEN, &CInformation::WeeklyTake},
    {INFOPHASE_WEEKLY_OPEN, "weekly open", 10.0f, INFOPHASE_WEEKLY, nullptr, nullptr, &CInformation::WeeklyOpen},
    {INFOPHASE_WEEKLY, "weekly", 0.0f, INFOPHASE_WEEKLY_TAKE, &CInformation::WeeklyShown},
    // The special-genre result.
    {INFOPHASE_SPG_CHECK, "special genre check", 0.0f, INFOPHASE_SPG_OPEN, &CInformation::SpGenreCheck},
    {INFOPHASE_SPG_OPEN, "special genre open", 10.0f, INFOPHASE_SPG, nullptr, nullptr, &CInformation::SpGenreOpen},
    {INFOPHASE_SPG, "special genre", kSpGenreFrames, INFOPHASE_SPG_CLOSE, nullptr},
    {INFOPHASE_SPG_CLOSE, "special genre close", 10.0f, INFOPHASE_EVENT_TAKE, nullptr, nullptr,
     &CInformation::SpGenreClose},
    // The event results, each with its title and item gets.
    {INFOPHASE_EVENT_TAKE, "event take", 0.0f, INFOPHASE_EVENT_OPEN, &CInformation::EventTake},
    {INFOPHASE_EVENT_OPEN, "event open", 10.0f, INFOPHASE_EVENT, nullptr, nullptr, &CInformation::EventOpen},
    {INFOPHASE_EVENT, "event", kEventFrames, INFOPHASE_EVENT_CLOSE, nullptr, nullptr, &CInformation::EventShown},
    {INFOPHASE_EVENT_CLOSE, "event close", 30.0f, INFOPHASE_EVENT_TITLE, nullptr},
    {INFOPHASE_EVENT_TITLE, "event title", kNextFrame, INFOPHASE_EVENT_TITLE_WAIT, nullptr, nullptr,
     &CInformation::EventTitle},
    {INFOPHASE_EVENT_TITLE_WAIT, "event title wait", 0.0f, INFOPHASE_EVENT_ITEM, &CInformation::EventTitleWait},
    {INFOPHASE_EVENT_ITEM, "event item", kNextFrame, INFOPHASE_EVENT_ITEM_WAIT, nullptr, nullptr,
     &CInformation::EventItem},
    {INFOPHASE_EVENT_ITEM_WAIT, "event item wait", 0.0f, INFOPHASE_EVENT_TAKE, &CInformation::EventItemWait},
    // The special-challenge results.
    {INFOPHASE_CHALLENGE_TAKE, "challenge take", 0.0f, INFOPHASE_CHALLENGE_OPEN, &CInformation::ChallengeTake},
    {INFOPHASE_CHALLENGE_OPEN, "challenge open", 0.0f, INFOPHASE_CHALLENGE, &CInformation::ChallengeOpen},
    {INFOPHASE_CHALLENGE, "challenge", 0.0f, INFOPHASE_CHALLENGE_TAKE, &CInformation::ChallengeShown},
    // The title, prize, item and costume gets, then the mode select.
    {INFOPHASE_GETS, "gets", kNextFrame, INFOPHASE_TITLE_GET, nullptr},
    {INFOPHASE_TITLE_GET, "title get", kNextFrame, INFOPHASE_TITLE_GET_WAIT, nullptr, nullptr, &CInformation::TitleGet},
    {INFOPHASE_TITLE_GET_WAIT, "title get wait", 0.0f, INFOPHASE_TITLE_GET_END, &CInformation::TitleGetWait},
    {INFOPHASE_TITLE_GET_END, "title get end", kNextFrame, INFOPHASE_PRIZE_TAKE, nullptr, nullptr,
     &CInformation::TitleGetEnd},
    {INFOPHASE_PRIZE_TAKE, "prize take", 0.0f, INFOPHASE_PRIZE, &CInformation::PrizeTake},
    {INFOPHASE_PRIZE, "prize", 0.0f, INFOPHASE_PRIZE_TAKE, &CInformation::PrizeShown},
    {INFOPHASE_ITEMS, "items", kNextFrame, INFOPHASE_ITEM_GET, nullptr},
    {INFOPHASE_ITEM_GET, "item get", kNextFrame, INFOPHASE_ITEM_GET_WAIT, nullptr, nullptr, &CInformation::ItemGet},
    {INFOPHASE_ITEM_GET_WAIT, "item get wait", 0.0f, INFOPHASE_ITEM_GET_END, &CInformation::ItemGetWait},
    {INFOPHASE_ITEM_GET_END, "item get end", kNextFrame, INFOPHASE_COSTUMES, nullptr, nullptr,
     &CInformation::ItemGetEnd},
    {INFOPHASE_COSTUMES, "costumes", kNextFrame, INFOPHASE_COSTUME_GET, nullptr},
    {INFOPHASE_COSTUME_GET, "costume get", kNextFrame, INFOPHASE_COSTUME_GET_WAIT, nullptr, nullptr,
     &CInformation::CostumeGet},
    {INFOPHASE_COSTUME_GET_WAIT, "costume get wait", 0.0f, INFOPHASE_COSTUME_GET_END, &CInformation::CostumeGetWait},
    {INFOPHASE_COSTUME_GET_END, "costume get end", kNextFrame, INFOPHASE_TO_SELECT, nullptr, nullptr,
     &CInformation::CostumeGetEnd},
    {INFOPHASE_TO_SELECT, "to the mode select", kNextFrame, INFOPHASE_DONE, nullptr, nullptr, &CInformation::ToSelect},
    // Done: the game's next sequence takes the screen with it.
    {INFOPHASE_DONE, "done", 0.0f, INFOPHASE_DONE, nullptr},
};

// A TV in mode 6 goes to 7 and one in any other mode to 11. MonitorWait relies on this split: it
// waits for the TV to become idle in mode 7 only, and passes at once in any other.
void CInformation::SwitchMonitor() { ModeTV_SetMode(ModeTV_GetMode() == 6 ? 7 : 11, 0.0f); }

void CInformation::MonitorWait()
{
    if (ModeTV_GetMode() != 7 || ModeTV_IsIdle()) {
        GoOn();
    }
}

// ---- the day's pictures

void CInformation::FirstPicture()
{
    // This load is also the test for whether the greeting is due. PictureOpen loads again by
    // m_iPictureIndex after the greeting, and without a first picture the greeting and all picture
    // stages are passed over.
    if (LoadPicture(0)) {
        ModeTV_SetMode(11, 0.0f);
        GoOn();
    } else {
        ChangePhase(kPhases, INFOPHASE_NOTICE_CHECK);
    }
}

void CInformation::GreetingStep() { Greeting(); }

// Momentum 6 is set as the 80 frames after the greeting run out, and PicturesEnd sets 7 after the
// last picture; when FirstPicture finds nothing, neither is set.
void CInformation::GreetingDone() { CChrTrunkMgr_SetMomentumID(6, -1, 0); }

void CInformation::PictureOpen()
{
    // The stages gap, open, picture and close repeat with a rising index until LoadPicture returns
    // 0. That happens at the end of the list, at an entry with file number 0, or at the first file
    // that cannot be opened; later entries are then not tried.
    if (LoadPicture(m_iPictureIndex)) {
        SkipBar_Open(2000, 932.0f, 688.0f);
        OpenPicture();
        GoOn();
    } else {
        ChangePhase(kPhases, INFOPHASE_PICTURES_END);
    }
}

// Shown for the list entry's seconds (or until the skip bar).
float CInformation::PictureFrames() const { return float(m_Pictures[m_iPictureIndex].noticeSeconds) * 60.0f; }

void CInformation::PictureClose()
{
    SkipBar_Close(0);
    ClosePicture();
    // Moved on last, as the close ends: PictureFrames reads the current entry while the picture is
    // up, and the next PictureOpen needs the following one.
    ++m_iPictureIndex;
}

void CInformation::PicturesEnd() { CChrTrunkMgr_SetMomentumID(7, -1, 0); }

// ---- the notice text

void CInformation::NoticeCheck()
{
    if (m_Notice.found != 0) {
        ModeTV_SetMode(11, 0.0f);
        GoOn();
    } else {
        ChangePhase(kPhases, INFOPHASE_EXPLAIN_CHECK);
    }
}

void CInformation::NoticeOpen()
{
    SkipBar_Open(2000, 932.0f, 688.0f);
    OpenNotice();
    BarCaption();
}

// A page after it, as the stage's frame ends; the last one goes on to the close.
void CInformation::NoticeTurn()
{
    // Changing the phase here overrides the row's own next stage. With lastPage 2, pages 0 and 1
    // go back to the page stage and page 2 falls through to the close, so three pages are shown.
    // The test also keeps NextPage from passing the last page.
    if (RowOver() && m_uCurrentPage < m_Notice.lastPage) {
        SkipBar_Open(2000, 932.0f, 688.0f);
        Effect("motion/Motion_47.adx", 46); // row 1 of the volume table
        NextPage();
        ChangePhase(kPhases, INFOPHASE_NOTICE_PAGE);
    }
}

void CInformation::NoticeClose()
{
    SkipBar_Close(0);
    CloseNotice();
}

// ---- the weekly pro ranking's explanation, once for a card user who may enter it

void CInformation::ExplainCheck()
{
    CPlayerData* own = Game_GetMyPlayerData();
    // The null test has to come first, as the later terms read the player. The flag is also read
    // here before it is set below; the other way round, the explanation would not appear at all.
    const bool explain = own != nullptr && Game_IsICCardUser() &&
                         own->m_ICCardData.m_PlayerStatus.IsEtcDispFlag(kExplainFlag) == 0 &&
                         ProRanking_IsEntryAllowed(own);
    if (explain) {
        DataBankMgr_ReqLoad(kExplain, 0, 0);
    }
    // The flag is set for any player present, whether or not the explanation is shown. A player
    // who is not allowed to enter this time is therefore marked as well.
    if (own != nullptr) {
        own->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(kExplainFlag);
    }
    ChangePhase(kPhases, explain ? INFOPHASE_EXPLAIN_OPEN : INFOPHASE_RANKING_CHECK);
}

void CInformation::ExplainOpen()
{
    // While the bank is still loading the stage stays where it is and this test is repeated every
    // frame. OpenExplain needs the bank, as it fetches the chart, animation and texture from it.
    if (DataBankMgr_IsLoaded(kExplain)) {
        ModeTV_SetMode(11, 0.0f);
        BarCaption();
        OpenExplain();
        SkipBar_Open(2000, 932.0f, 688.0f);
        GoOn();
    }
}

void CInformation::ExplainSkip()
{
    if (SkipBar_CheckSkip()) {
        GoOn();
    }
}

// m_iExplainShown stays set, so AfterStep and Draw go on handling the sprite while its closing
// clip plays during the 20 frames of the next stage.
void CInformation::CloseExplain()
{
    SkipBar_Close(0);
    Effect("se/slide_out.adx", 499);
    m_Sprites[INFO_SPR_EXPLAIN].PlayFromStart(1, -1, 1);
}

// ---- the store ranking information and the weekly results

void CInformation::RankingCheck()
{
    CPlayerData* own = Game_GetMyPlayerData();
    ChangePhase(kPhases, Game_IsICCardUser() && own != nullptr && PlayerData_NeedsRankingInfo(own)
                             ? INFOPHASE_RANKING_OPEN
                             : INFOPHASE_WEEKLY_TAKE);
}

void CInformation::RankingOpen()
{
    ModeTV_SetMode(11, 0.0f);
    // Called before GoOn because BarCaption reads the current phase: in this one it starts the
    // character and name plate if they are not up yet, but leaves the bar's caption alone.
    BarCaption();
    Rankinginfo_Create(this);
    GoOn();
}

void CInformation::RankingShown()
{
    if (Rankinginfo_IsFinished()) {
        Rankinginfo_Delete();
        GoOn();
    }
}

void CInformation::WeeklyTake()
{
    // Take, open and shown form a loop that handles one result per round; when no result is left,
    // the weekly results are closed once and the special-genre check follows.
    if (TakeWeeklyResult()) {
        GoOn();
    } else {
        CloseWeeklyResults();
        ChangePhase(kPhases, INFOPHASE_SPG_CHECK);
    }
}

void CInformation::WeeklyOpen()
{
    ModeTV_SetMode(11, 0.0f);
    BarCaption();
    WeeklyResultDist_Create(this, m_iRankingId, m_aWeeklyExtra[0], m_iWeeklyScore, m_iWeeklyRank, m_iWeeklyParticipants,
                            m_iWeeklyRate, m_iPercentile, m_aWeeklyExtra[1], m_aWeeklyExtra[2]);
}

void CInformation::WeeklyShown()
{
    if (WeeklyResultDist_IsEnd()) {
        WeeklyResultDist_Kill();
        GoOn();
    }
}

// ---- the special-genre result

void CInformation::SpGenreCheck()
{
    if (m_iSpgPresent != 0) {
        ModeTV_SetMode(11, 0.0f);
        GoOn();
    } else {
        ChangePhase(kPhases, INFOPHASE_EVENT_TAKE);
    }
}

void CInformation::SpGenreOpen()
{
    SkipBar_Open(2000, 932.0f, 688.0f);
    OpenSpGenre();
    BarCaption();
}

void CInformation::SpGenreClose()
{
    SkipBar_Close(0);
    CloseResultWindow(INFO_SPR_SPG_BASE, INFO_SPR_SPG_SCORE, INFO_SPR_SPG_RANK);
}

// ---- the event results

void CInformation::EventTake()
{
    // One round covers a whole event: its window, then its title get, then its item get, each
    // waited for before the next event is taken. With no event left the challenges follow.
    if (TakeEventResult()) {
        ModeTV_SetMode(11, 0.0f);
        GoOn();
    } else {
        ChangePhase(kPhases, INFOPHASE_CHALLENGE_TAKE);
    }
}

void CInformation::EventOpen()
{
    SkipBar_Open(2000, 932.0f, 688.0f);
    OpenEventFinal();
    BarCaption();
}

// This runs as the window's own frames end, so the 30 frames of the close stage are time for the
// closing clip. SpGenreClose, by contrast, runs at the end of its close stage.
void CInformation::EventShown()
{
    SkipBar_Close(0);
    CloseResultWindow(INFO_SPR_EVENT_BASE, INFO_SPR_AREA, INFO_SPR_RANKING);
}

void CInformation::EventTitle()
{
    // The get is created even when there is no title, and the wait stage then asks for its end.
    // Only the TV mode and the bar depend on a title being there, so nothing changes on screen for
    // an empty get.
    NickNameGet_CreateCardInEvent(this);
    if (NickNameGet_HasTitle()) {
        ModeTV_SetMode(11, 0.0f);
        BarCaption();
    }
}

void CInformation::EventTitleWait()
{
    if (NickNameGet_IsEnd()) {
        NickNameGet_Delete();
        GoOn();
    }
}

void CInformation::EventItem()
{
    ItemGet_Create(this, 5, 0, 0);
    if (ItemGet_HasItem()) {
        ItemGet_RequestEnd();
    }
}

void CInformation::EventItemWait()
{
    if (ItemGet_IsEnd()) {
        ItemGet_Delete();
        GoOn();
    }
}

// ---- the special-challenge results

void CInformation::ChallengeTake()
{
    CPlayerData* own = Game_GetMyPlayerData();
    // There are three outcomes: no result left leads to the gets, a result already flagged keeps
    // the stage so that the next one is taken a frame later, and any other is shown.
    if (!TakeChallengeResult()) {
        ChangePhase(kPhases, INFOPHASE_GETS);
    } else if (own != nullptr && m_iChallengeNo < SPCHALLENGE_FLAGS &&
               own->m_Notices.IsSpChallengeFlag(m_iChallengeNo)) {
        // Already shown once: the next frame takes the next result.
    } else {
        // A result with prize money is shown without being flagged here.
        if (own != nullptr && m_iPrizeMoney == 0) {
            own->m_Notices.SetSpChallengeFlag(m_iChallengeNo);
        }
        ModeTV_SetMode(11, 0.0f);
        // Must come before GoOn: BarCaption chooses the challenge caption by finding the phase
        // still at the take stage, and after the change it would choose the results caption.
        BarCaption();
        GoOn();
    }
}

void CInformation::ChallengeOpen()
{
    SpChallengeResult_Create(this, m_iChallengeNo, m_iChallengeRank, m_iChallengeParticipants, m_iChallengeScore,
                             m_iChallengeRate);
    GoOn();
}

void CInformation::ChallengeShown()
{
    if (SpChallengeResult_IsEnd()) {
        SpChallengeResult_Kill();
        GoOn();
    }
}

// ---- the gets

void CInformation::TitleGet()
{
    if (CPlayerData* own = Game_GetMyPlayerData()) {
        // The play is counted before the title get is created, so whatever the get reads from the
        // player already includes it.
        own->CountBirthdayPlay();
    }
    NickNameGet_CreateCardIn(this);
    if (NickNameGet_HasTitle()) {
        ModeTV_SetMode(11, 0.0f);
        BarCaption();
    }
}

void CInformation::TitleGetWait()
{
    if (NickNameGet_IsEnd()) {
        GoOn();
    }
}

void CInformation::TitleGetEnd() { NickNameGet_Delete(); }

// The prizes of the ring, one item get each.
void CInformation::PrizeTake()
{
    // Equal indices mean an empty ring. It can therefore hold at most INFORMATION_PRIZES - 1
    // prizes, since one more would make a full ring look empty.
    if (m_iPrizeRead == m_iPrizeWrite) {
        ChangePhase(kPhases, INFOPHASE_ITEMS);
        return;
    }
    int32_t* prize = m_aPrizes[m_iPrizeRead];
    // Number and rank are copied out before the row is cleared, as the item get below still needs
    // them. The read index then wraps from the last row to 0.
    const int32_t number = prize[0], rank = prize[1];
    prize[0] = prize[1] = 0;
    m_iPrizeRead = m_iPrizeRead + 1 < INFORMATION_PRIZES ? m_iPrizeRead + 1 : 0;
    ItemGet_Create(this, 6, number, rank);
    if (ItemGet_HasItem()) {
        ItemGet_RequestEnd();
        BarCaption();
    }
    GoOn();
}

void CInformation::PrizeShown()
{
    if (ItemGet_IsEnd()) {
        ItemGet_Delete();
        GoOn();
    }
}

void CInformation::ItemGet()
{
    ItemGet_Create(this, 0, 0, 0);
    if (ItemGet_HasItem()) {
        ModeTV_SetMode(11, 0.0f);
        BarCaption();
        ItemGet_RequestEnd();
    }
}

void CInformation::ItemGetWait()
{
    if (ItemGet_IsEnd()) {
        GoOn();
    }
}

void CInformation::ItemGetEnd() { ItemGet_Delete(); }

void CInformation::CostumeGet()
{
    CostumeGet_Create(this);
    if (CostumeGet_HasCostume()) {
        ModeTV_SetMode(11, 0.0f);
        BarCaption();
    }
}

void CInformation::CostumeGetWait()
{
    if (CostumeGet_IsEnd()) {
        GoOn();
    }
}

void CInformation::CostumeGetEnd() { CostumeGet_Delete(); }

// The following stage, done, leads only to itself, so the screen idles there until the next
// sequence takes over.
void CInformation::ToSelect() { Game_SetNextSequence(kSelect); }

// The day's picture of the list entry as the current picture; 0 without an entry or its file. A
// file whose image cannot be read still counts: the picture before it stays.
int32_t CInformation::LoadPicture(int32_t index)
{
    // After the last entry of a full list PictureClose leaves the index at PICTURE_MAX; the range
    // test catches that before the list is read.
    if (index < 0 || index >= PICTURE_MAX || m_Pictures[index].fileNo == 0) {
        return 0;
    }
    CPackFile pack;
    const int32_t opened = Picture_OpenFile(&pack, m_Pictures[index].fileNo);
    VqLogDebug("Reading");
    if (opened == 0) {
        return 0;
    }
    // The old texture is killed only once the new one has been read, so m_pPicture does not point
    // at a killed object when the read fails. If no image was ever read it stays null and Draw
    // shows the frame alone.
    if (HyTexture* texture = Picture_ReadImage(&pack, m_Pictures[index].fileNo, m_Pictures[index].imageIndex)) {
        Bank_KillObject(m_pPicture);
        m_pPicture = texture;
    }
    return 1;
}

void CInformation::Greeting()
{
    Voice("system_mirk/mirk_100000197.adx", 1413);
    Effect("se/oshirase.adx", 453);
    const GeneralBarParam p{kCaptionGreeting};
    GeneralBar_SendCommand(1, GENERALBAR_OPEN, &p);
}

void CInformation::BarCaption()
{
    // The character and the name plate are started once, by whichever stage calls first; later
    // calls only look after the caption.
    if (m_iBarCaption == 0) {
        m_iBarCaption = 1;
        ChrTrunkMgr_Start(-1);
        NamePlateTask_ShowMain(122.0f, 596.0f, 1, 5000);
        m_iNamePlateShown = 1;
    }
    if (m_Phase.Phase() == INFOPHASE_RANKING_OPEN) {
        return;
    }
    const GeneralBarPart* part = GeneralBar_GetPart(1);
    const bool open = part != nullptr && part->open != 0;
    const int32_t caption = part != nullptr ? part->param.value : 0;
    // -1 means that nothing is sent. The challenge stage asks for 27 unless the bar is already
    // open with it. Elsewhere an open bar with any other caption is kept, such as the greeting's
    // 24, while a closed bar or one still showing 27 gets 4. A missing part counts as closed.
    int32_t want = -1;
    if (m_Phase.Phase() == INFOPHASE_CHALLENGE_TAKE) {
        want = open && caption == kCaptionChallenge ? -1 : kCaptionChallenge;
    } else {
        want = open && caption != kCaptionChallenge ? -1 : kCaptionResults;
    }
    if (want >= 0) {
        const GeneralBarParam p{want};
        GeneralBar_SendCommand(1, GENERALBAR_OPEN, &p);
    }
}

void CInformation::OpenPicture()
{
    m_iPictureShown = 1;
    Effect("se/Window_Hanyou.adx", 368);
    // The windows here share one pattern: PlayFromStart(0, 2) when they open and PlayFromStart(1,
    // -1, 1) when they close.
    m_Sprites[INFO_SPR_PICTURE].PlayFromStart(0, 2);
}

void CInformation::ClosePicture()
{
    m_iPictureShown = 0;
    Effect("se/slide_out.adx", 499);
    m_Sprites[INFO_SPR_PICTURE].PlayFromStart(1, -1, 1);
}

void CInformation::OpenNotice()
{
    m_uCurrentPage = 0;
    Effect("se/slide_in.adx", 498);
    m_Sprites[INFO_SPR_PLATE].PlayFromStart(0, 2);
    // Page indices count from 0 and are shown from 1: with lastPage 2 the two numbers read 1 and
    // 3. The digits are set before the sprites start to play, since ShowNumber switches clips and
    // ends on clip 0.
    ShowNumber(&m_Sprites[INFO_SPR_PAGE], m_uCurrentPage + 1, 2);
    ShowNumber(&m_Sprites[INFO_SPR_PAGES], m_Notice.lastPage + 1, 2);
    m_Sprites[INFO_SPR_PAGE].PlayFromStart(0, 2);
    m_Sprites[INFO_SPR_PAGES].PlayFromStart(0, 2);
    m_Sprites[INFO_SPR_TITLE].PlayFromStart(0, 2);
}

void CInformation::NextPage()
{
    ++m_uCurrentPage;
    CSprite& page = m_Sprites[INFO_SPR_PAGE];
    ShowNumber(&page, m_uCurrentPage + 1, 2);
    // ShowNumber leaves the sprite in clip 0, the opening one. Dropping the next clip and jumping
    // to the end puts the new number in its final place without playing the opening again.
    page.ClearNextClip();
    page.JumpToEnd();
}

void CInformation::CloseNotice()
{
    m_uCurrentPage = 0;
    Effect("se/slide_out.adx", 499);
    for (int32_t i : {INFO_SPR_PLATE, INFO_SPR_PAGE, INFO_SPR_PAGES, INFO_SPR_TITLE}) {
        m_Sprites[i].PlayFromStart(1, -1, 1);
    }
}

void CInformation::OpenExplain()
{
    CSprite& s = m_Sprites[INFO_SPR_EXPLAIN];
    // Set up here and not in BuildLayout, because its bank has only now been loaded. The shown
    // flag is set after this, as it lets AfterStep and Draw use the sprite.
    s.Setup(DataBankMgr_GetPxc("proranking_explain/PXC/Wzv3_Weekly_ProRanking_Ex"),
            DataBankMgr_GetPxa("proranking_explain/PXA/Wzv3_Weekly_ProRanking_Ex_Window"),
            DataBankMgr_GetTex("proranking_explain/TEX/Wzv3_Weekly_ProRanking_Ex"), 1, 1.0f, 4000);
    Effect("se/slide_in.adx", 498);
    m_iExplainShown = 1;
    // Only the last two digits of the ranking id count: 1205 gives 5 and sets the cell, 1215 gives
    // 15 and does not.
    if (ProRanking_GetRankingId(0) % 100 == 5) {
        WzMisc::DrawSpriteCell(&s, 3, 1);
    }
    s.PlayFromStart(0, 2);
}

void CInformation::OpenSpGenre()
{
    Effect("se/yoro_window.adx", 516);
    Voice("system_mirk/mirk_000000112.adx", 1351);
    // Arms a second voice that AfterStep plays once the delay has passed; the elapsed time has to
    // start from 0 for the delay to be counted from this opening.
    m_iVoiceActive = 1;
    m_fVoiceDelay = 66.0f;
    m_fVoiceElapsed = 0.0f;
    m_Sprites[INFO_SPR_SPG_BASE].PlayFromStart(0, 2);
    ShowNumber(&m_Sprites[INFO_SPR_SPG_SCORE], m_iSpgScore, 5);
    ShowNumber(&m_Sprites[INFO_SPR_SPG_RATE], m_iSpgRate, 5);
    ShowNumber(&m_Sprites[INFO_SPR_SPG_RANK], m_iSpgRank, 6);
    // Runs over the indices from score to rank, so the three number sprites have to stay next to
    // each other in the layout. They start hidden, and CloseResultWindow hides the same range
    // again.
    for (int32_t i = INFO_SPR_SPG_SCORE; i <= INFO_SPR_SPG_RANK; ++i) {
        m_Sprites[i].SetVisible(1);
    }
}

// The area count's mark by its size (clip 4 of the area sprite).
float AreaMark(int32_t count)
{
    // Each limit belongs to the lower mark: 20 gives 5 and 21 gives 6, 200 gives 8 and 201 gives
    // 9. Zero also gives 5.
    return count > 200 ? 9.0f : count > 100 ? 8.0f : count > 60 ? 7.0f : count > 20 ? 6.0f : 5.0f;
}

void CInformation::OpenEventFinal()
{
    Effect("se/yoro_window.adx", 516);
    Voice("system_mirk/200000040.adx", 40);
    m_Sprites[INFO_SPR_EVENT_BASE].PlayFromStart(0, 2);
    // At least three places are shown, so a rate of 47 appears as 047.
    ShowNumber(&m_Sprites[INFO_SPR_WINNING], m_iWinningRate, 5, 3);
    CSprite& area = m_Sprites[INFO_SPR_AREA];
    ShowNumber(&area, m_iAreaCount, 3);
    // The count's three digits use clips 1 to 3, which leaves clip 4 for the mark. The clip is
    // then set back to 0, as ShowNumber does after its own cells.
    WzMisc::DrawSpriteCellF(&area, 4, AreaMark(m_iAreaCount));
    area.SetClip(0);
    ShowNumber(&m_Sprites[INFO_SPR_RANKING], m_iEventRanking, 5);
    for (int32_t i = INFO_SPR_AREA; i <= INFO_SPR_RANKING; ++i) {
        m_Sprites[i].SetVisible(1);
    }
}

// The base plays its closing clip while the numbers from first to last, both included, vanish at
// once.
void CInformation::CloseResultWindow(int32_t base, int32_t first, int32_t last)
{
    m_Sprites[base].PlayFromStart(1, -1, 1);
    for (int32_t i = first; i <= last; ++i) {
        m_Sprites[i].SetVisible(0);
    }
}

void CInformation::Draw()
{
    if (m_iLayoutBuilt == 0) {
        return;
    }
    // The caller's layer is kept and selected again at the end, so drawing done after this screen
    // is not moved to layer 61. The early return above comes before the change and has nothing to
    // restore.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    for (int32_t i = 0; i < INFO_SPRITES; ++i) {
        if ((i != INFO_SPR_EXPLAIN || m_iExplainShown != 0) && m_Sprites[i].IsVisible()) {
            m_Sprites[i].Draw(nullptr);
        }
    }
    FontPrint_Reset();
    FontPrint_SetPriority(4994);
    FontPrint_SetFont(1);
    FontPrint_SetColorF(0.0f, 0.0f, 0.0f, 1.0f);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetSize(36, 36);
    FontPrint_SetOverflow(0);
    // The text belongs to the page stage alone, so it is absent while the plate opens, turns or
    // closes.
    if (m_Phase.Phase() == INFOPHASE_NOTICE_PAGE && m_uCurrentPage < INFORMATION_PAGES) {
        if (const SpriteElementValues* at = m_Sprites[INFO_SPR_TITLE].GetElementValues(0)) {
            FontPrint_SetMaxColumns(kTextColumns);
            const float drop = m_Notice.lastPage == 0 ? kSinglePageDrop : 0.0f;
            // The text is passed as an argument and not as the format, so a percent sign in a
            // notice is printed as it stands.
            FontPrint_PrintfF(at->x, at->y + drop, "%s", m_Notice.pages[m_uCurrentPage]);
        }
    }
    CSprite& frame = m_Sprites[INFO_SPR_PICTURE];
    const SpriteElementValues* v = frame.GetElementValues(0);
    if (frame.IsVisible() && m_pPicture != nullptr && v != nullptr) {
        // Takes over the frame's opacity but not its tint: a frame colour of 0x80123456 draws the
        // picture with 0x80FFFFFF. Position and scale come from the same element, so the picture
        // follows the frame as it opens and closes.
        const uint32_t alpha = v->colour >> 24 & 0xFFu;
        WzMisc::DrawTexQuad(v->x, v->y, 768.0f * v->scaleX, 576.0f * v->scaleY, m_pPicture, frame.GetPriority() - 2,
                            alpha << 24 | 0xFFFFFFu, 0);
    }
    if (m_Phase.Phase() == INFOPHASE_SPG && m_pSpgBanner != nullptr) {
        CSprite& base = m_Sprites[INFO_SPR_SPG_BASE];
        float x = 0.0f, y = 0.0f;
        if (base.GetElementPlace(18, &x, &y)) {
            WzMisc::DrawTexQuad(x, y, 264.0f, 32.0f, m_pSpgBanner, base.GetPriority() - 2, 0xFFFFFFFFu, 0);
        }
    }
    if (m_Phase.Phase() == INFOPHASE_EVENT) {
        CSprite& base = m_Sprites[INFO_SPR_EVENT_BASE];
        // The picture stands at the element's place on the window (its values are the base's own).
        float x = 0.0f, y = 0.0f;
        // Looked up by id in every frame instead of being kept, so when the event cannot be found
        // or has no texture the window is simply drawn without a picture.
        CEventParam* event = EventParamMgr_FindEvent(m_iPictureEventId);
        HyTexture* picture = event != nullptr ? CEventParam::GetEventTexture(event, 0) : nullptr;
        if (picture != nullptr && base.GetElementPlace(33, &x, &y)) {
            WzMisc::DrawTexQuad(x, y, 480.0f, 150.0f, picture, base.GetPriority() - 2, 0xFFFFFFFFu, 0);
        }
    }
    DrawLayer_Select(old);
}

// Made whether or not one is up: the newest is the screen.
void Information_Create(PnTask* parent) { new CInformation(parent); }

CInformation* Information_Get() { return CInformation::Get(); }
