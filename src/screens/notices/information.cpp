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
#include "graphics/objects/hytexture.h"
#include "host/log/vqlog.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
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

constexpr char kNoticeFile[] = "/home/disk1//share/info//information35.txt";
constexpr int32_t kLineBytes = 4096;
constexpr int32_t kLayer = 61;
constexpr int32_t kSelect = 19;
constexpr int32_t kExplainFlag = 15;
constexpr float kPageFrames = 420.0f, kSpGenreFrames = 600.0f, kEventFrames = 600.0f;
constexpr int32_t kTextColumns = 38;
constexpr float kSinglePageDrop = 26.0f;
constexpr int32_t kCaptionChallenge = 27, kCaptionResults = 4, kCaptionGreeting = 24;

constexpr char kInfo[] = "info", kSpFinal[] = "spfinal", kEventFinal[] = "v2_event_final",
               kExplain[] = "proranking_explain";

CInformation* g_pInformation = nullptr;

// One sprite of the layout: chart, animation, texture, clip, priority, and the sprite and element it
// hangs from (-1 none).
struct LayoutRow {
    const char* pxc;
    const char* pxa;
    const char* tex;
    int32_t clip, priority, parent, element;
};
#define SPG_CHART "spfinal/PXC/Wz_SpGenre_Final"
#define EVT_CHART "v2_event_final/PXC/Wzv2_Event_Final"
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

void Play(int32_t port, const char* path, int32_t row, int32_t column)
{
    SoundMgr_PlayPort(port, path, row, column, 512.0f, 0);
}
void Effect(const char* path, int32_t column) { Play(SoundMgr_GetPortSe(), path, 2, column); }
void Voice(const char* path, int32_t column) { Play(SoundMgr_GetPortVoice(), path, 3, column); }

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
    int64_t power = 1;
    for (int32_t i = 0; i < digits; ++i, power *= 10) {
        if (value >= power || i < always) {
            WzMisc::DrawSpriteCell(s, i + 1, int32_t((value / power) % 10));
        }
    }
    s->SetClip(0);
}

// A date field ends at a comma, a carriage return or a line feed; "END" or nothing counts 0.
uint32_t DateField(const char*& at)
{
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
    while (read <= announced && read < INFORMATION_PAGES) {
        const size_t n = strcspn(at, ",\r\n");
        if (n == 3 && strncmp(at, "END", 3) == 0) {
            break;
        }
        char raw[INFORMATION_PAGE_BYTES];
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
    static char line[kLineBytes];
    for (int32_t n = 0; n < INFORMATION_LINES && fgets(line, sizeof line, in) != nullptr; ++n) {
        const char* at = line;
        const uint32_t start = DateField(at);
        if (*at != ',') {
            DebugLog("[CInformation]line %d: no end date\n", int(n));
            continue;
        }
        ++at;
        const uint32_t end = DateField(at);
        if (!(start <= today && today <= end)) {
            continue;
        }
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

CInformation::CInformation(PnTask* parent) : PnTask(parent)
{
    g_pInformation = this;
    Picture_GetList(m_Pictures, WzMisc::GetUintDate(), 2);
    Information_ReadNotice(kNoticeFile, uint32_t(WzMisc::GetUintDay()), &m_Notice);
    CPlayerData* own = Game_GetMyPlayerData();
    const SpGenreResult spg = own != nullptr ? own->m_Notices.SpGenre : SpGenreResult{};
    DebugLog("[CInformation]spg->m_Id:%d\n", int(spg.m_Id));
    if (spg.m_Id != 0) {
        m_iSpgPresent = 1;
        m_pSpgBanner = dynamic_cast<HyTexture*>(QuizMgr_GetSpGenreBanner(spg.m_Id));
        m_iSpgScore = spg.m_Score;
        m_iSpgRate = spg.m_CorrectRate;
        m_iSpgRank = spg.m_Rank + 1 < 999999 ? spg.m_Rank + 1 : 999999;
        DebugLog("spg->m_Score:%d\n", int(spg.m_Score));
        DebugLog("spg->m_CorrectRate%d\n", int(spg.m_CorrectRate));
        DebugLog("spg->m_Rank%d\n", int(spg.m_Rank));
    }
    for (const char* bank : {kSpFinal, kEventFinal, kInfo}) {
        DataBankMgr_ReqLoad(bank, 0, 0);
    }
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
    m_pSpgBanner = nullptr;
    for (const char* bank : {kEventFinal, kSpFinal, kInfo, kExplain}) {
        DataBankMgr_ReqFree(bank, 0);
    }
    if (g_pInformation == this) {
        g_pInformation = nullptr;
    }
}

void CInformation::SetState(int32_t state)
{
    m_iState = state;
    m_fTimer = 0.0f;
}

void CInformation::Update()
{
    if (!DataBankMgr_IsLoaded(kInfo) || !DataBankMgr_IsLoaded(kSpFinal) || !DataBankMgr_IsLoaded(kEventFinal)) {
        return;
    }
    if (m_iLayoutBuilt == 0) {
        BuildLayout();
        return;
    }
    Step();
    const float dt = FrameTimer_GetFrameDelta();
    if (m_iVoiceActive != 0) {
        m_fVoiceElapsed += dt;
        if (m_fVoiceElapsed > m_fVoiceDelay) {
            Voice("system_mirk/mirk_000000132.adx", 1366);
            m_iVoiceActive = 0;
        }
    }
    for (int32_t i = 0; i < INFO_SPRITES; ++i) {
        if (i == INFO_SPR_EXPLAIN && m_iExplainShown == 0) {
            continue;
        }
        m_Sprites[i].Update(dt);
        m_Sprites[i].Evaluate(0);
    }
    if ((m_iState == 6 || m_iState == 11 || m_iState == 20) && SkipBar_CheckSkip()) {
        SetState(m_iState + 1);
    } else if (m_iState == 24 && SkipBar_CheckSkip()) {
        SkipBar_Close(0);
        CloseResultWindow(INFO_SPR_EVENT_BASE, INFO_SPR_AREA, INFO_SPR_RANKING);
        SetState(25);
    }
    m_fTimer += dt;
}

void CInformation::BuildLayout()
{
    for (int32_t i = 0; i < INFO_SPRITES - 1; ++i) {
        const LayoutRow& r = kLayout[i];
        SetupSprite(&m_Sprites[i], r.pxc, r.pxa, r.tex, r.clip, r.priority);
    }
    for (int32_t i = 0; i < INFO_SPRITES - 1; ++i) {
        if (kLayout[i].parent >= 0) {
            m_Sprites[i].AttachTo(&m_Sprites[kLayout[i].parent], kLayout[i].element);
        }
    }
    m_iLayoutBuilt = 1;
}

// One step of the stages; a wait of n frames holds while the timer is at most n.
void CInformation::Step()
{
    CPlayerData* own = Game_GetMyPlayerData();
    const bool next = m_fTimer > 0.0f;
    switch (m_iState) {
    case 0:
        if (next) SetState(53);
        break;
    case 53:
        if (next) {
            ModeTV_SetMode(ModeTV_GetMode() == 6 ? 7 : 11, 0.0f);
            SetState(54);
        }
        break;
    case 54:
        if (ModeTV_GetMode() != 7 || ModeTV_IsIdle()) SetState(55);
        break;
    case 55:
        if (next) SetState(1);
        break;
    case 1:
        if (LoadPicture(0)) {
            ModeTV_SetMode(11, 0.0f);
            SetState(2);
        } else {
            SetState(9);
        }
        break;
    case 2:
        if (next) {
            Greeting();
            SetState(3);
        }
        break;
    case 3:
        if (m_fTimer > 80.0f) {
            CChrTrunkMgr_SetMomentumID(6, -1, 0);
            SetState(4);
        }
        break;
    case 4:
        if (m_fTimer > 30.0f) SetState(5);
        break;
    case 5:
        if (LoadPicture(m_iPictureIndex)) {
            SkipBar_Open(2000, 932.0f, 688.0f);
            OpenPicture();
            SetState(6);
        } else {
            SetState(8);
        }
        break;
    case 6:
        if (m_fTimer > float(m_Pictures[m_iPictureIndex].noticeSeconds) * 60.0f) SetState(7);
        break;
    case 7:
        if (m_fTimer > 10.0f) {
            SkipBar_Close(0);
            ClosePicture();
            ++m_iPictureIndex;
            SetState(4);
        }
        break;
    case 8:
        if (m_fTimer > 10.0f) {
            CChrTrunkMgr_SetMomentumID(7, -1, 0);
            SetState(9);
        }
        break;
    case 9:
        if (m_Notice.found != 0) {
            ModeTV_SetMode(11, 0.0f);
            SetState(10);
        } else {
            SetState(14);
        }
        break;
    case 10:
        if (m_fTimer > 30.0f) {
            SkipBar_Open(2000, 932.0f, 688.0f);
            OpenNotice();
            BarCaption();
            SetState(11);
        }
        break;
    case 11:
        if (m_fTimer > kPageFrames) SetState(12);
        break;
    case 12:
        if (next) {
            if (m_uCurrentPage < m_Notice.lastPage) {
                SkipBar_Open(2000, 932.0f, 688.0f);
                Effect("motion/Motion_47.adx", 46); // row 1 of the volume table
                NextPage();
                SetState(11);
            } else {
                SetState(13);
            }
        }
        break;
    case 13:
        if (m_fTimer > 10.0f) {
            SkipBar_Close(0);
            CloseNotice();
            SetState(14);
        }
        break;
    case 14: {
        const bool explain = own != nullptr && Game_IsICCardUser() &&
                             own->m_ICCardData.m_PlayerStatus.IsEtcDispFlag(kExplainFlag) == 0 &&
                             ProRanking_IsEntryAllowed(own);
        if (explain) {
            DataBankMgr_ReqLoad(kExplain, 0, 0);
        }
        if (own != nullptr) {
            own->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(kExplainFlag);
        }
        SetState(explain ? 15 : 33);
        break;
    }
    case 15:
        if (DataBankMgr_IsLoaded(kExplain)) {
            ModeTV_SetMode(11, 0.0f);
            BarCaption();
            OpenExplain();
            SkipBar_Open(2000, 932.0f, 688.0f);
            SetState(16);
        }
        break;
    case 16:
        if (m_fTimer > 420.0f || SkipBar_CheckSkip()) {
            SkipBar_Close(0);
            Effect("se/slide_out.adx", 499);
            m_Sprites[INFO_SPR_EXPLAIN].PlayFromStart(1, -1, 1);
            SetState(17);
        }
        break;
    case 17:
        if (m_fTimer > 20.0f) SetState(33);
        break;
    case 33: SetState(Game_IsICCardUser() && own != nullptr && PlayerData_NeedsRankingInfo(own) ? 34 : 36); break;
    case 34:
        ModeTV_SetMode(11, 0.0f);
        BarCaption();
        Rankinginfo_Create(this);
        SetState(35);
        break;
    case 35:
        if (Rankinginfo_IsFinished()) {
            Rankinginfo_Delete();
            SetState(36);
        }
        break;
    case 36:
        if (TakeWeeklyResult()) {
            SetState(37);
        } else {
            CloseWeeklyResults();
            SetState(18);
        }
        break;
    case 37:
        if (m_fTimer > 10.0f) {
            ModeTV_SetMode(11, 0.0f);
            BarCaption();
            WeeklyResultDist_Create(this, m_iRankingId, m_aWeeklyExtra[0], m_iWeeklyScore, m_iWeeklyRank,
                                    m_iWeeklyParticipants, m_iWeeklyRate, m_iPercentile, m_aWeeklyExtra[1],
                                    m_aWeeklyExtra[2]);
            SetState(38);
        }
        break;
    case 38:
        if (WeeklyResultDist_IsEnd()) {
            WeeklyResultDist_Kill();
            SetState(36);
        }
        break;
    case 18:
        if (m_iSpgPresent != 0) {
            ModeTV_SetMode(11, 0.0f);
            SetState(19);
        } else {
            SetState(22);
        }
        break;
    case 19:
        if (m_fTimer > 10.0f) {
            SkipBar_Open(2000, 932.0f, 688.0f);
            OpenSpGenre();
            BarCaption();
            SetState(20);
        }
        break;
    case 20:
        if (m_fTimer > kSpGenreFrames) SetState(21);
        break;
    case 21:
        if (m_fTimer > 10.0f) {
            SkipBar_Close(0);
            CloseResultWindow(INFO_SPR_SPG_BASE, INFO_SPR_SPG_SCORE, INFO_SPR_SPG_RANK);
            SetState(22);
        }
        break;
    case 22:
        if (TakeEventResult()) {
            ModeTV_SetMode(11, 0.0f);
            SetState(23);
        } else {
            SetState(30);
        }
        break;
    case 23:
        if (m_fTimer > 10.0f) {
            SkipBar_Open(2000, 932.0f, 688.0f);
            OpenEventFinal();
            BarCaption();
            SetState(24);
        }
        break;
    case 24:
        if (m_fTimer > kEventFrames) {
            SkipBar_Close(0);
            CloseResultWindow(INFO_SPR_EVENT_BASE, INFO_SPR_AREA, INFO_SPR_RANKING);
            SetState(25);
        }
        break;
    case 25:
        if (m_fTimer > 30.0f) SetState(26);
        break;
    case 26:
        if (next) {
            NickNameGet_CreateCardInEvent(this);
            if (NickNameGet_HasTitle()) {
                ModeTV_SetMode(11, 0.0f);
                BarCaption();
            }
            SetState(27);
        }
        break;
    case 27:
        if (NickNameGet_IsEnd()) {
            NickNameGet_Delete();
            SetState(28);
        }
        break;
    case 28:
        if (next) {
            ItemGet_Create(this, 5, 0, 0);
            if (ItemGet_HasItem()) {
                ItemGet_RequestEnd();
            }
            SetState(29);
        }
        break;
    case 29:
        if (ItemGet_IsEnd()) {
            ItemGet_Delete();
            SetState(22);
        }
        break;
    case 30:
        if (!TakeChallengeResult()) {
            SetState(39);
        } else if (own != nullptr && m_iChallengeNo < SPCHALLENGE_FLAGS &&
                   own->m_Notices.IsSpChallengeFlag(m_iChallengeNo)) {
            // Already shown once: the next frame takes the next result.
        } else {
            if (own != nullptr && m_iPrizeMoney == 0) {
                own->m_Notices.SetSpChallengeFlag(m_iChallengeNo);
            }
            ModeTV_SetMode(11, 0.0f);
            BarCaption();
            SetState(31);
        }
        break;
    case 31:
        SpChallengeResult_Create(this, m_iChallengeNo, m_iChallengeRank, m_iChallengeParticipants, m_iChallengeScore,
                                 m_iChallengeRate);
        SetState(32);
        break;
    case 32:
        if (SpChallengeResult_IsEnd()) {
            SpChallengeResult_Kill();
            SetState(30);
        }
        break;
    case 39:
        if (next) SetState(40);
        break;
    case 40:
        if (next) {
            if (own != nullptr) {
                own->CountBirthdayPlay();
            }
            NickNameGet_CreateCardIn(this);
            if (NickNameGet_HasTitle()) {
                ModeTV_SetMode(11, 0.0f);
                BarCaption();
            }
            SetState(41);
        }
        break;
    case 41:
        if (NickNameGet_IsEnd()) SetState(42);
        break;
    case 42:
        if (next) {
            NickNameGet_Delete();
            SetState(43);
        }
        break;
    case 43:
        if (m_iPrizeRead == m_iPrizeWrite) {
            SetState(45);
        } else {
            int32_t* prize = m_aPrizes[m_iPrizeRead];
            const int32_t number = prize[0], rank = prize[1];
            prize[0] = prize[1] = 0;
            m_iPrizeRead = m_iPrizeRead + 1 < INFORMATION_PRIZES ? m_iPrizeRead + 1 : 0;
            ItemGet_Create(this, 6, number, rank);
            if (ItemGet_HasItem()) {
                ItemGet_RequestEnd();
                BarCaption();
            }
            SetState(44);
        }
        break;
    case 44:
        if (ItemGet_IsEnd()) {
            ItemGet_Delete();
            SetState(43);
        }
        break;
    case 45:
        if (next) SetState(46);
        break;
    case 46:
        if (next) {
            ItemGet_Create(this, 0, 0, 0);
            if (ItemGet_HasItem()) {
                ModeTV_SetMode(11, 0.0f);
                BarCaption();
                ItemGet_RequestEnd();
            }
            SetState(47);
        }
        break;
    case 47:
        if (ItemGet_IsEnd()) SetState(48);
        break;
    case 48:
        if (next) {
            ItemGet_Delete();
            SetState(49);
        }
        break;
    case 49:
        if (next) SetState(50);
        break;
    case 50:
        if (next) {
            CostumeGet_Create(this);
            if (CostumeGet_HasCostume()) {
                ModeTV_SetMode(11, 0.0f);
                BarCaption();
            }
            SetState(51);
        }
        break;
    case 51:
        if (CostumeGet_IsEnd()) SetState(52);
        break;
    case 52:
        if (next) {
            CostumeGet_Delete();
            SetState(56);
        }
        break;
    case 56:
        if (next) {
            Game_SetNextSequence(kSelect);
            SetState(57);
        }
        break;
    default: break; // 57: done, the game's next sequence takes the screen with it
    }
}

// The day's picture of the list entry as the current picture; 0 without an entry or its image.
int32_t CInformation::LoadPicture(int32_t index)
{
    if (index < 0 || index >= PICTURE_MAX || m_Pictures[index].fileNo == 0) {
        return 0;
    }
    HyTexture* texture = Picture_LoadImage(m_Pictures[index].fileNo, m_Pictures[index].imageIndex);
    if (texture == nullptr) {
        return 0;
    }
    Bank_KillObject(m_pPicture);
    m_pPicture = texture;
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
    if (m_iBarCaption == 0) {
        m_iBarCaption = 1;
        ChrTrunkMgr_Start(-1);
        NamePlateTask_ShowMain(122.0f, 596.0f, 1, 5000);
        m_iNamePlateShown = 1;
    }
    if (m_iState == 34) {
        return;
    }
    const GeneralBarPart* part = GeneralBar_GetPart(1);
    const bool open = part != nullptr && part->open != 0;
    const int32_t caption = part != nullptr ? part->param.value : 0;
    int32_t want = -1;
    if (m_iState == 30) {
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
    s.Setup(DataBankMgr_GetPxc("proranking_explain/PXC/Wzv3_Weekly_ProRanking_Ex"),
            DataBankMgr_GetPxa("proranking_explain/PXA/Wzv3_Weekly_ProRanking_Ex_Window"),
            DataBankMgr_GetTex("proranking_explain/TEX/Wzv3_Weekly_ProRanking_Ex"), 1, 1.0f, 4000);
    Effect("se/slide_in.adx", 498);
    m_iExplainShown = 1;
    if (ProRanking_GetRankingId(0) % 100 == 5) {
        WzMisc::DrawSpriteCell(&s, 3, 1);
    }
    s.PlayFromStart(0, 2);
}

void CInformation::OpenSpGenre()
{
    Effect("se/yoro_window.adx", 516);
    Voice("system_mirk/mirk_000000112.adx", 1351);
    m_iVoiceActive = 1;
    m_fVoiceDelay = 66.0f;
    m_fVoiceElapsed = 0.0f;
    m_Sprites[INFO_SPR_SPG_BASE].PlayFromStart(0, 2);
    ShowNumber(&m_Sprites[INFO_SPR_SPG_SCORE], m_iSpgScore, 5);
    ShowNumber(&m_Sprites[INFO_SPR_SPG_RATE], m_iSpgRate, 5);
    ShowNumber(&m_Sprites[INFO_SPR_SPG_RANK], m_iSpgRank, 6);
    for (int32_t i = INFO_SPR_SPG_SCORE; i <= INFO_SPR_SPG_RANK; ++i) {
        m_Sprites[i].SetVisible(1);
    }
}

// The area count's mark by its size (clip 4 of the area sprite).
float AreaMark(int32_t count)
{
    return count > 200 ? 9.0f : count > 100 ? 8.0f : count > 60 ? 7.0f : count > 20 ? 6.0f : 5.0f;
}

void CInformation::OpenEventFinal()
{
    Effect("se/yoro_window.adx", 516);
    Voice("system_mirk/200000040.adx", 40);
    m_Sprites[INFO_SPR_EVENT_BASE].PlayFromStart(0, 2);
    ShowNumber(&m_Sprites[INFO_SPR_WINNING], m_iWinningRate, 5, 3);
    CSprite& area = m_Sprites[INFO_SPR_AREA];
    ShowNumber(&area, m_iAreaCount, 3);
    WzMisc::DrawSpriteCellF(&area, 4, AreaMark(m_iAreaCount));
    area.SetClip(0);
    ShowNumber(&m_Sprites[INFO_SPR_RANKING], m_iEventRanking, 5);
    for (int32_t i = INFO_SPR_AREA; i <= INFO_SPR_RANKING; ++i) {
        m_Sprites[i].SetVisible(1);
    }
}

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
    if (m_iState == 11 && m_uCurrentPage < INFORMATION_PAGES) {
        if (const SpriteElementValues* at = m_Sprites[INFO_SPR_TITLE].GetElementValues(0)) {
            FontPrint_SetMaxColumns(kTextColumns);
            const float drop = m_Notice.lastPage == 0 ? kSinglePageDrop : 0.0f;
            FontPrint_PrintfF(at->x, at->y + drop, "%s", m_Notice.pages[m_uCurrentPage]);
        }
    }
    CSprite& frame = m_Sprites[INFO_SPR_PICTURE];
    const SpriteElementValues* v = frame.GetElementValues(0);
    if (frame.IsVisible() && m_pPicture != nullptr && v != nullptr) {
        const uint32_t alpha = v->colour >> 24 & 0xFFu;
        WzMisc::DrawTexQuad(v->x, v->y, 768.0f * v->scaleX, 576.0f * v->scaleY, m_pPicture, frame.GetPriority() - 2,
                            alpha << 24 | 0xFFFFFFu, 0);
    }
    if (m_iState == 20 && m_pSpgBanner != nullptr) {
        CSprite& base = m_Sprites[INFO_SPR_SPG_BASE];
        float x = 0.0f, y = 0.0f;
        if (base.GetElementPlace(18, &x, &y)) {
            WzMisc::DrawTexQuad(x, y, 264.0f, 32.0f, m_pSpgBanner, base.GetPriority() - 2, 0xFFFFFFFFu, 0);
        }
    }
    if (m_iState == 24) {
        CSprite& base = m_Sprites[INFO_SPR_EVENT_BASE];
        // The picture stands at the element's place on the window (its values are the base's own).
        float x = 0.0f, y = 0.0f;
        CEventParam* event = EventParamMgr_FindEvent(m_iPictureEventId);
        HyTexture* picture = event != nullptr ? CEventParam::GetEventTexture(event, 0) : nullptr;
        if (picture != nullptr && base.GetElementPlace(33, &x, &y)) {
            WzMisc::DrawTexQuad(x, y, 480.0f, 150.0f, picture, base.GetPriority() - 2, 0xFFFFFFFFu, 0);
        }
    }
    DrawLayer_Select(old);
}

void Information_Create(PnTask* parent) { new CInformation(parent); }

CInformation* Information_Get() { return g_pInformation; }
