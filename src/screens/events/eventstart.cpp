// eventstart.cpp -- the event start screen: the event's title picture, its period with weekdays
// and its daily entry hours, the two rule pages for a card that has not seen the ticket
// explanation, and the entry call
#include "app/frametimer.h"
#include "app/misc/calendar.h"
#include "app/misc/draw.h"
#include "framework/file/vqfile.h"
#include "framework/file/vqfileserver.h"
#include "game/events/eventdata.h"
#include "game/game.h"
#include "graphics/hytexture.h"
#include "host/sysroot.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "screens/events/eventstage.h"
#include "screens/events/internal/stagesprites.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"

using evstage::Bake;
using evstage::Close;
using evstage::Open;
using evstage::Se;

namespace {

int32_t g_startFlag = 0;

constexpr char kBank[] = "taikai";
constexpr char kSheet[] = "Wzv2_Event_Start";
constexpr char kDevice[] = "a+";

void SlideIn() { Se("se/slide_in.adx", 498); }
void SlideOut() { Se("se/slide_out.adx", 499); }

// Four digits of a yyyymmdd date's mmdd or of an hhmm time on clips 1-4, then clip 0.
void FourDigits(CSprite* s, int32_t v)
{
    Bake(s, 1, float(v % 10));
    Bake(s, 2, float((v % 100) / 10));
    Bake(s, 3, float((v / 100) % 10));
    Bake(s, 4, float(v / 1000));
    Bake(s, 0, 0.0f);
}

// A rule window at the priority with its page (clip 3's frame), resting.
void RulePage(CSprite* s, int32_t priority, float page)
{
    s->SetVisible(1);
    s->SetPriority(priority);
    Bake(s, 3, page);
    evstage::Rest(s);
}

void Shown(CSprite* s)
{
    s->SetVisible(1);
    s->SetPriority(4800);
    s->ClearNextClip();
    s->SetLoop(0);
}

} // namespace

CEventStart::CEventStart(PnTask* parent) : CScreenTask(parent)
{
    const CEventData* e = Game_GetEventData();
    m_iExplanation = e != nullptr && e->IsTicketInfo() ? 1 : 0;
    g_startFlag = 0;
    SkipBar_Reset();
    SkipBar_Open(4000, 932.0f, 688.0f);
}

CEventStart::~CEventStart()
{
    // A read still running is dropped with its handle: nothing lands in this screen any more.
    delete m_pFile;
    m_pFile = nullptr;
    if (m_pPicture != nullptr) {
        m_pPicture->Release();
        m_pPicture = nullptr;
    }
    // The bar closes as the screen goes (not at its kill): the frame it is killed in still shows it.
    SkipBar_Close(0);
}

int32_t CEventStart::LoadPicture(int32_t startDate, int32_t endDate, int32_t entryStart, int32_t entryEnd,
                                 const char* path)
{
    m_iStartDate = startDate;
    m_iEndDate = endDate;
    m_iEntryStart = entryStart;
    m_iEntryEnd = entryEnd;
    ChangePhase(kPhases, EVSTART_TITLE);
    delete m_pFile;
    m_pFile = nullptr;
    m_iLoading = 0;
    if (path == nullptr || path[0] == '\0') {
        return 0;
    }
    // The event folder, as the picture cache assigns it: its reads after this one stay right.
    VqFileServerAssign(kDevice, VQFS_DEVICE_HOST, SysRoot_Path(EVENT_DIR).c_str(), VQFS_MODE_STD);
    m_pFile = new VqFileHandle(kDevice, path, 0);
    if (m_pFile->GetFile() == nullptr) {
        delete m_pFile;
        m_pFile = nullptr;
        return 0;
    }
    const int32_t r = m_pFile->ReadAllAsync(nullptr, 0, 0);
    m_iLoading = 1;
    return r;
}

void CEventStart::Phase1Pre()
{
    if (m_iLoading) {
        if (m_pFile == nullptr || m_pFile->IsError()) {
            m_iLoading = 0;
        } else if (!m_pFile->IsBusy()) {
            if (m_pFile->GetBuffer() != nullptr && m_pFile->GetSize() > 0) {
                m_pPicture = new HyTexture(m_pFile->GetBuffer(), uint32_t(m_pFile->GetSize()));
            }
            m_iLoading = 0;
        }
    }
    if (!m_iSetUp && !m_iLoading && DataBankMgr_IsLoaded("taikai") && DataBankMgr_IsLoaded("taikai2")) {
        EnterCounted(kPhases, EVSTART_TITLE); // the set-up frame is the title's first
        m_iSetUp = 1;
        m_iActive = 1;
        Setup();
    }
}

void CEventStart::Setup()
{
    static constexpr const char* kAnims[SPRITES] = {
        "Event_Start_BG",         "Event_Start_EventName_Pos", "Event_Start_DateWindow", "Event_Start_Date",
        "Event_Start_Date",       "Event_Start_Time",          "Event_Start_Time",       "Event_Start_RuleWindow",
        "Event_Start_RuleWindow", "Event_Start_Entry"};
    for (int32_t i = 0; i < SPRITES; ++i) {
        evstage::SetupPart(&m_Sprites[i], kBank, kSheet, kAnims[i]);
    }
    Open(&m_Sprites[BG], 5000);
    Open(&m_Sprites[NAME], 4980);
    Open(&m_Sprites[DATEWIN], 4960);
    const int32_t dates[2] = {m_iStartDate, m_iEndDate};
    for (int32_t k = 0; k < 2; ++k) {
        CSprite* s = &m_Sprites[STARTDATE + k];
        Shown(s);
        Bake(s, 5, float(WzMisc::GetDayOfWeek(dates[k])));
        FourDigits(s, (dates[k] < 0 ? 0 : dates[k]) % 10000);
        s->AttachTo(&m_Sprites[DATEWIN], 9 + k);
    }
    const int32_t times[2] = {m_iEntryStart, m_iEntryEnd};
    for (int32_t k = 0; k < 2; ++k) {
        CSprite* s = &m_Sprites[ENTRYSTART + k];
        Shown(s);
        FourDigits(s, times[k] < 0 ? 0 : times[k] % 10000);
        s->AttachTo(&m_Sprites[DATEWIN], 11 + k);
    }
}

// Each state with its frames (the screen's clock counts each frame before its step: "at n frames" is
// n reached) and the state after; the title and the first rule page choose the state after as their
// frames end, the others do their work as they are left. A skip ends a page at once.
const ScreenPhase<CEventStart> CEventStart::kPhases[] = {
    {EVSTART_TITLE, "title", AtFrames(300), EVSTART_TITLE, &CEventStart::StepTitle},
    {EVSTART_RULES, "rules", AtFrames(900), EVSTART_RULES, &CEventStart::StepRules},
    {EVSTART_MESSAGE, "message", AtFrames(900), EVSTART_ENTRY, &CEventStart::Skip, nullptr, &CEventStart::LeaveMessage},
    {EVSTART_ENTRY, "entry", AtFrames(300), EVSTART_LEAVE, &CEventStart::Skip, nullptr, &CEventStart::LeaveEntry},
    {EVSTART_LEAVE, "leave", AtFrames(30), EVSTART_FADE, nullptr, nullptr, &CEventStart::LeaveLeave},
    {EVSTART_FADE, "fade", AtFrames(30), EVSTART_END, nullptr},
    {EVSTART_END, "end", 0.0f, EVSTART_END, nullptr},
};

void CEventStart::Update()
{
    if (!m_iActive) {
        return;
    }
    m_bSkip = SkipBar_CheckSkip() != 0;
    RunRows(kPhases);
    for (CSprite& s : m_Sprites) {
        s.UpdateScaled(1.0f);
        s.Evaluate(0);
    }
}

void CEventStart::Skip()
{
    if (m_bSkip) {
        GoOn();
    }
}

// The title's slide sound 70 frames in; then on a skip, or its frames ended, to the rule pages, or
// without them to the fade.
void CEventStart::StepTitle()
{
    if (!m_iSlideSound && m_Phase.Frames() >= 70.0f) {
        m_iSlideSound = 1;
        SlideIn();
    }
    if (m_bSkip || RowOver()) {
        SlideIn();
        SlideOut();
        Close(&m_Sprites[NAME]);
        Close(&m_Sprites[DATEWIN]);
        if (m_iExplanation) {
            RulePage(&m_Sprites[RULE1], 4940, 0.0f);
            ChangePhase(kPhases, EVSTART_RULES);
        } else {
            ScreenFade_Start(2, 1, 8.0f);
            ChangePhase(kPhases, EVSTART_FADE);
        }
    }
}

// The first rule page; then the event's message, or without one the entry.
void CEventStart::StepRules()
{
    if (m_bSkip || RowOver()) {
        Close(&m_Sprites[RULE1]);
        const CEventData* e = Game_GetEventData();
        const char* text = e != nullptr && e->m_pEvent != nullptr ? e->m_pEvent->m_Conf.message : nullptr;
        m_pMessage = text != nullptr && text[0] != '\0' ? text : nullptr;
        SlideIn();
        if (m_pMessage != nullptr) {
            RulePage(&m_Sprites[RULE2], 4930, 1.0f);
            ChangePhase(kPhases, EVSTART_MESSAGE);
        } else {
            Open(&m_Sprites[ENTRY], 4920);
            ChangePhase(kPhases, EVSTART_ENTRY);
        }
    }
}

void CEventStart::LeaveMessage()
{
    SlideIn();
    Open(&m_Sprites[ENTRY], 4920);
    Close(&m_Sprites[RULE2]);
    evstage::Voice("system_mirk/300000075.adx", 200);
}

void CEventStart::LeaveEntry()
{
    SlideOut();
    evstage::PlayClip(&m_Sprites[BG], 1);
    Close(&m_Sprites[ENTRY]);
}

void CEventStart::LeaveLeave() { ScreenFade_Start(3, 1, 8.0f); }

void CEventStart::Draw()
{
    if (!m_iActive) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(61);
    for (CSprite& s : m_Sprites) {
        s.Draw(nullptr);
    }
    if (m_pPicture != nullptr) {
        static constexpr struct {
            int32_t element, priority, blend;
        } kDraws[] = {{0, 4978, 3}, {1, 4976, 4}};
        for (const auto& d : kDraws) {
            const SpriteElementValues* v = m_Sprites[NAME].GetElementValues(d.element);
            if (v == nullptr) {
                continue;
            }
            const float w = 640.0f * v->scaleX, h = 200.0f * v->scaleY;
            const uint32_t c = v->colour;
            WzMisc::DrawTexQuadRgba(v->x - w / 2, v->y - h / 2, w, h, m_pPicture, d.priority, uint8_t(c),
                                    uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24), d.blend);
        }
    }
    if ((m_Phase.Phase() == EVSTART_MESSAGE || m_Phase.Phase() == EVSTART_ENTRY) && m_pMessage != nullptr) {
        float x, y;
        evstage::ElementAt(&m_Sprites[RULE2], 0, &x, &y);
        FontPrint_Reset();
        FontPrint_SetLayer(61);
        FontPrint_SetFont(1);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetColorF(0, 0, 0, 1.0f);
        FontPrint_SetPriority(4928);
        FontPrint_SetScale(1.0f, 1.0f);
        FontPrint_Printf(int32_t(x), int32_t(y), "%s", m_pMessage);
    }
    DrawLayer_Select(old);
}

int32_t EventStart_Create(PnTask* parent) { return evstage::CreateOne<CEventStart>(parent); }

int32_t EventStart_LoadPicture(int32_t startDate, int32_t endDate, int32_t entryStart, int32_t entryEnd,
                               const char* path)
{
    CEventStart* s = CEventStart::Get();
    return s != nullptr ? s->LoadPicture(startDate, endDate, entryStart, entryEnd, path) : 0;
}

int32_t EventStart_IsEnd()
{
    const CEventStart* s = CEventStart::Get();
    return s == nullptr || s->m_Phase.Phase() >= EVSTART_END ? 1 : 0;
}

int32_t EventStart_Kill() { return evstage::KillOne<CEventStart>(); }

CEventStart* EventStart_Get() { return CEventStart::Get(); }

int32_t EventStart_TakeFlag()
{
    const int32_t f = g_startFlag;
    g_startFlag = 0;
    return f;
}

void EventStart_ClearFlag() { g_startFlag = 0; }
