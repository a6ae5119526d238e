// todaypage.cpp -- TODAY'S QUIZ TEST: the date's question (or a drawn one when the day's cannot be
// used), its list view and its window in the game's today's-quiz sprites
#include "testmode/todaypage.h"

#include <algorithm>
#include <cstring>

#include "app/debuglog.h"
#include "app/misc/draw.h"
#include "app/misc/text.h"
#include "displays/ingame/todayquizdata.h"
#include "graphics/hybase.h"
#include "graphics/hytexture.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

// Shows the quiz question of a chosen date, either as a plain list or in the game's window
// sprites. Changing a date line or entering the page reloads the question through LoadDate, which
// also goes back to the list. CTodaysViewer holds the question, its pictures and its text
// textures, which are replaced on each load, while the sprites are set up once, after the resource
// group has arrived. Process handles the changes and steps the sprites; Draw then picks one of the
// two views.
constexpr char kGroup[] = "todaysquiz";
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int32_t kLayer = 61;
// The question kinds a today's question may have: three choices, two choices.
constexpr int32_t kKindThree = 1, kKindTwo = 7;

// Indices into both kSprites and the viewer's m_Sprites, so the order here must match the rows of
// the table.
enum : int32_t { kPlate, kButtonBase, kButton1, kButton2, kButton3, kAnswer1, kAnswer2 };
const struct {
    const char* anim;
    int32_t clip;
    int32_t priority;
    int32_t shown;
} kSprites[CTodaysViewer::SPRITES] = {
    {"todaysquiz/PXA/TodaysQuiz_plate", 1, 4996, 1},      {"todaysquiz/PXA/TodaysQuiz_Button_Base", 2, 5000, 1},
    {"todaysquiz/PXA/TodaysQuiz_Button_01", 2, 4998, 0},  {"todaysquiz/PXA/TodaysQuiz_Button_02", 2, 4998, 0},
    {"todaysquiz/PXA/TodaysQuiz_Button_03", 2, 4998, 0},  {"todaysquiz/PXA/TodaysQuiz_Button2_01", 2, 4998, 1},
    {"todaysquiz/PXA/TodaysQuiz_Button2_02", 2, 4998, 1},
};

using WzMisc::OrderDepth;

CTextTexture* NewText(int32_t w, int32_t h, const char* text, float size)
{
    return WzMisc::NewTextTexture(w, h, 1, text, size);
}
using WzMisc::FreeTextTexture;

void ScaleToWidth(CTextTexture* t, float room)
{
    // Shrinks only: a text 1000 wide in a room of 500 gets 0.5, one 400 wide keeps 1.0. An empty
    // text has no width to divide by and keeps its scale.
    if (t->textWidth > 0) {
        t->scaleX = std::min(1.0f, room / float(t->textWidth));
    }
}

// The day's own question id when it names a usable today's question, else a drawn one.
int32_t UsableId(int32_t id)
{
    uint8_t record[16] = {};
    // The index record is read only for a valid id, and its first byte is the question kind. An id
    // that fails any of the three tests falls through to the drawn one.
    if (QuizMgr_IsValidQuizId(id, 0) != 0 && QuizMgr_GetIndexRecord(record, id) != 0 &&
        (record[0] == kKindTwo || record[0] == kKindThree)) {
        return id;
    }
    return QuizMgr_LotQuiz(41, 7, 9, 0, -1, -1);
}

} // namespace

// ---- the viewer ----

CTodaysViewer::~CTodaysViewer() { Release(); }

void CTodaysViewer::Release()
{
    // Pictures are nulled as they are released, because Load, OnExit and the destructor all come
    // here and may do so in succession. The sprites and m_bSpritesReady are left alone, so the
    // next load need not set them up again.
    for (HyBase*& p : m_pPictures) {
        if (p != nullptr) {
            p->Release();
            p = nullptr;
        }
    }
    for (CTextTexture*& t : m_pLines) {
        FreeTextTexture(t);
    }
    for (CTextTexture*& t : m_pChoiceTexts) {
        FreeTextTexture(t);
    }
}

void CTodaysViewer::Load(int32_t yyyymmdd)
{
    // Must come first: the new question may have fewer choices or lines, and the slots it does not
    // fill would still show the old one's.
    Release();
    CTodayQuizData day(yyyymmdd);
    DebugLog("[CTodaysViewer]TodayQuizData.GetQuestionID() %d", day.GetQuestionID());
    m_iQuestionId = UsableId(day.GetQuestionID());
    m_Question.Clear();
    QuizMgr_LoadQuestion(m_iQuestionId, &m_Question, 1);
    // Applied on top of the loaded question, so the choices and the text are read only after this.
    // The result also decides where the picture packs come from.
    m_bOwnPictures = QuizMgr_ApplyTodaysQuiz(&m_Question, yyyymmdd);
    const int32_t choices = m_Question.GetChoiceCount();
    if (choices > PICTURES) {
        DebugLog("[CTodaysViewer] %d choices: pictures for the first %d", choices, PICTURES);
    }
    for (int32_t k = 0; k < choices && k < PICTURES; ++k) {
        const CQuizChoice* c = m_Question.GetChoice(k);
        // Own pictures name their pack in each choice; otherwise the pack is the millions part of
        // the question id, so id 3000123 gives pack 3.
        const int32_t pack = m_bOwnPictures != 0 ? c->m_iImageSlot : m_iQuestionId / 1000000;
        DebugLog("packno %d,texno %d", pack, c->m_iImageNo);
        // A choice without a usable pack or picture number keeps a null picture, and the window
        // then draws its text instead.
        if (pack > 0 && c->m_iImageNo >= 0) {
            m_pPictures[k] = QuizMgr_GetQuizImage(pack, c->m_iImageNo);
        }
    }
    m_bNameLine = day.user != 0 ? 1 : 0;
    const char* text = m_Question.GetText() != nullptr ? m_Question.GetText() : "";
    // The text goes in as an argument, not as the format, so a percent sign in a question is
    // printed as it stands.
    const int32_t lines = text[0] != '\0' ? FontPrint_MeasureLines("%s", text) : 0;
    if (lines > LINES) {
        DebugLog("[CTodaysViewer] a question of %d lines: the first %d shown", lines, LINES);
    }
    for (int32_t k = 0; k < lines && k < LINES; ++k) {
        char line[128];
        WzMisc::GetLine(line, text, k, sizeof(line));
        m_pLines[k] = NewText(1280, 40, line, 40.0f);
    }
    if (choices < 2) {
        DebugLog("[CTodaysViewer] a question of %d choices", choices);
    }
    // The window has two answer sprites, so only the first two choices get a texture. A null text
    // becomes an empty one.
    for (int32_t k = 0; k < 2 && k < choices; ++k) {
        const char* c = m_Question.GetChoice(k)->GetText();
        m_pChoiceTexts[k] = NewText(1024, 64, c != nullptr ? c : "", 64.0f);
    }
}

void CTodaysViewer::SetupSprites()
{
    const CCellChart* chart = DataBankMgr_GetPxc("todaysquiz/PXC/Wzv2_TodaysQuiz");
    HyTexture* texture = DataBankMgr_GetTex("todaysquiz/TEX/Wzv2_TodaysQuiz");
    for (int32_t k = 0; k < SPRITES; ++k) {
        CSprite& s = m_Sprites[k];
        s.Setup(chart, DataBankMgr_GetPxa(kSprites[k].anim), texture, 1, 1.0f, 5000);
        s.SetClip(kSprites[k].clip);
        s.SetPriority(kSprites[k].priority);
        s.SetDrawEnable(kSprites[k].shown);
        if (k == kPlate) {
            // The plate stands at the end of its clip.
            s.SetLoop(0);
            // The clip has to be chosen before this, since the length asked for is that of the
            // current clip.
            s.SetFrame(float(s.GetClipLength()));
        } else {
            s.SetFrame(0.0f);
        }
        s.Evaluate(0);
        s.SetVisible(1);
    }
    m_bSpritesReady = 1;
}

void CTodaysViewer::StepSprites()
{
    // The plate is left out to stay on its last frame, and the three hidden buttons are never
    // drawn, so they need no stepping.
    for (int32_t k : {kButtonBase, kAnswer1, kAnswer2}) {
        m_Sprites[k].UpdateScaled(1.0f);
        m_Sprites[k].Evaluate(0);
    }
}

void CTodaysViewer::DrawList(int32_t yyyymmdd)
{
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetColor(255, 255, 255, 255);
    FontPrint_SetHAlign(0);
    FontPrint_SetVAlign(0);
    FontPrint_SetSize(26, 26);
    FontPrint_SetOverflow(0);
    FontPrint_SetPriority(5000);
    FontPrint_Printf(60, 480, "%d:%d", yyyymmdd, m_iQuestionId);
    FontPrint_Printf(60, 510, "%s", m_Question.GetText() != nullptr ? m_Question.GetText() : "");
    FontPrint_SetVAlign(1);
    for (int32_t i = 0; i < m_Question.GetChoiceCount(); ++i) {
        const CQuizChoice* c = m_Question.GetChoice(i);
        const uint32_t correct = c->m_uFlags & CQuizChoice::kCorrect;
        // Rows are 60 pixels apart, so the third choice stands at 480 + 120 = 600.
        FontPrint_Printf(557, 480 + 60 * i, "%s%s", correct != 0 ? "○" : "×",
                         c->GetText() != nullptr ? c->GetText() : "");
        // A question may have more choices than picture slots, so the index is checked before the
        // array is read. The outline is given by its corner and the picture by its centre: 472 +
        // 80 / 2 = 512 and 450 + 60 / 2 = 480.
        if (i < PICTURES && m_pPictures[i] != nullptr) {
            WzMisc::DrawRectOutline(472, 450 + 60 * i, 80, 60, kWhite);
            WzMisc::DrawTexQuad(512, float(480 + 60 * i), 80, 60, static_cast<HyTexture*>(m_pPictures[i]), 4998, kWhite,
                                0);
        }
    }
}

void CTodaysViewer::Draw()
{
    // The window can be opened before the resource group is loaded; until SetupSprites has run
    // there is nothing to draw.
    if (m_bSpritesReady == 0) {
        return;
    }
    DrawLayer_Select(kLayer);
    for (int32_t k : {kPlate, kButtonBase, kAnswer1, kAnswer2}) {
        m_Sprites[k].Draw(nullptr);
    }
    const int32_t platePriority = m_Sprites[kPlate].GetPriority();
    for (int32_t k = 0; k < LINES; ++k) {
        CTextTexture* t = m_pLines[k];
        // A name line takes the first row, so every text line moves down one. The fourth line (k =
        // 3) would then land on row 4, outside the four rows, and is skipped.
        const int32_t row = k + (m_bNameLine != 0 ? 1 : 0);
        if (t == nullptr || row >= LINES) {
            continue;
        }
        t->colourA = t->colourB = kWhite;
        ScaleToWidth(t, TODAYQUIZ_LINE_WIDTH);
        TextTexture_Draw(t, TODAYQUIZ_LINE_X, TODAYQUIZ_LINE_TOP + TODAYQUIZ_LINE_STEP * float(row),
                         OrderDepth(platePriority - 2), 0, 0, 0);
    }
    // With the table's priorities this is 5000 - 6 = 4994, the same order the question lines get
    // from the plate (4996 - 2).
    const int32_t order = m_Sprites[kButtonBase].GetPriority() - 6;
    for (int32_t i = 0; i < 2; ++i) {
        CSprite& b = m_Sprites[kAnswer1 + i];
        // The answer is placed at this element of its sprite, so it follows the button's
        // animation. Without the element there is no position and the answer is skipped.
        const SpriteElementValues* at = b.GetElementValues(9);
        if (b.IsVisible() == 0 || at == nullptr) {
            continue;
        }
        if (m_pPictures[i] != nullptr) {
            WzMisc::DrawTexQuad(at->x, at->y, TODAYQUIZ_PICTURE_W, TODAYQUIZ_PICTURE_H,
                                static_cast<HyTexture*>(m_pPictures[i]), order, kWhite, 0);
        } else if (CTextTexture* t = m_pChoiceTexts[i]) {
            ScaleToWidth(t, TODAYQUIZ_PICTURE_W);
            t->colourA = t->colourB = 0xFF000000u;
            TextTexture_Draw(t, at->x, at->y, OrderDepth(order), 1, 1, 0);
        }
    }
}

// ---- the page ----

TCL_TODAY_MENU::TCL_TODAY_MENU()
{
    m_Date.SetToday();
    m_Window.SetAlign(TCL_ALIGN_LEFT);
    m_Exit.SetAlign(TCL_ALIGN_LEFT);
    // The casts give the list one element type; pointers to different item classes would not
    // deduce. The blanks are plain TCL_ITEM already.
    for (TCL_ITEM* i :
         {static_cast<TCL_ITEM*>(&m_Title), &m_Blank, static_cast<TCL_ITEM*>(&m_Year), static_cast<TCL_ITEM*>(&m_Month),
          static_cast<TCL_ITEM*>(&m_Day), &m_Blank2, static_cast<TCL_ITEM*>(&m_Window), &m_Blank3,
          static_cast<TCL_ITEM*>(&m_Exit), static_cast<TCL_ITEM*>(&m_Guide)}) {
        AddItem(i);
    }
    DebugLog("[TCL_TODAY_MENU]%d", m_Date.Value());
    // Only requests the load; Process asks each frame whether the group has arrived.
    DataBankMgr_ReqLoad(kGroup, 0, 0);
    SetCursor(-1);
    // Cleared so that the first Process neither reloads the question OnEnter has loaded nor
    // toggles the window.
    m_Year.SetChanged(0);
    m_Month.SetChanged(0);
    m_Day.SetChanged(0);
    m_Window.SetChanged(0);
}

void TCL_TODAY_MENU::LoadDate()
{
    m_Viewer.m_iQuestionId = 0;
    m_Viewer.m_bOwnPictures = m_Viewer.m_bNameLine = 0;
    // A new date is always shown as a list first, even if the window was open.
    m_bWindow = 0;
    m_Viewer.Load(m_Date.Value());
}

void TCL_TODAY_MENU::OnEnter()
{
    DebugLog("TCL_TODAY_MENU::OnEnter\n");
    LoadDate();
}

void TCL_TODAY_MENU::OnExit()
{
    DebugLog("TCL_TODAY_MENU::OnExit\n");
    m_Viewer.Release();
}

void TCL_TODAY_MENU::Process(uint32_t flags)
{
    // Runs first because the items handle their input here and set the changed flags tested below.
    TCL_MENU::Process(flags);
    // Several changed lines cause one load. The flags are cleared afterwards, or the question
    // would be reloaded every frame.
    if (m_Year.IsChanged() != 0 || m_Month.IsChanged() != 0 || m_Day.IsChanged() != 0) {
        LoadDate();
        m_Year.SetChanged(0);
        m_Month.SetChanged(0);
        m_Day.SetChanged(0);
    }
    if (m_Window.IsChanged() != 0) {
        DebugLog("[TCL_TODAY_MENU]m_bWindow:%d", m_bWindow);
        m_bWindow = m_bWindow != 0 ? 0 : 1;
        m_Window.SetChanged(0);
    }
    // Setup takes one frame and stepping starts with a later one. While the list is shown the
    // sprites stand still, and they go on from there when the window opens.
    if (DataBankMgr_IsLoaded(kGroup) != 0) {
        if (m_Viewer.m_bSpritesReady == 0) {
            m_Viewer.SetupSprites();
        } else if (m_bWindow != 0) {
            m_Viewer.StepSprites();
        }
    }
}

TCL_POS TCL_TODAY_MENU::Draw(TCL_POS pos)
{
    pos.x = 20;
    const TCL_POS end = TCL_MENU::Draw(pos);
    if (m_bWindow != 0) {
        m_Viewer.Draw();
    } else {
        m_Viewer.DrawList(m_Date.Value());
    }
    return end;
}
