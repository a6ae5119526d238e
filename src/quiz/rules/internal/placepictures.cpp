// placepictures.cpp -- picture questions' places: loading their pictures and credit lines, the
// picture-select layout's looks and the drawing of the pictures
#include "quiz/rules/internal/placepictures.h"

#include "app/misc/draw.h"
#include "graphics/hytexture.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/spritegroup.h"
#include "render/text/fontprint.h"

namespace rulepick {

namespace {

constexpr float kPictureW = 180.0f, kPictureH = 90.0f;
constexpr int32_t kPlacePicturePriority = 4990, kPlaceTextPriority = 4988, kCreditPriority = 4998;
// The credit line starts inside the picture's top left corner.
constexpr float kCreditDx = -88.0f, kCreditDy = -43.0f;
// A credit line is at most what the credit file's reader writes.
constexpr int32_t kCreditMax = 4096;

// A missing element counts as fully opaque, so its picture is drawn at full strength.
float AlphaOf(const SpriteElementValues* v) { return v != nullptr ? float(v->colour >> 24) / 255.0f : 1.0f; }

// Visible, clip 0 from frame 0, clip 2 queued.
void PlayIn(CSprite* s)
{
    s->SetVisible(1);
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetNextClip(2);
}

} // namespace

// The pointer is set to null after the release, so a second call does nothing. The caller's
// pointer must be null or hold a reference from the start.
void ReleasePlacePicture(HyBase** picture)
{
    if (*picture != nullptr) {
        (*picture)->Release();
        *picture = nullptr;
    }
}

// Safe order matters for a refilled place: the old picture and credit line go first, so a null
// question or a choice outside it leaves the place empty and not with its former picture.
void LoadPlacePicture(CQuizQuestion* question, int32_t choice, HyBase** picture, PnString* credit)
{
    ReleasePlacePicture(picture);
    *credit = PnString();
    if (question == nullptr || choice < 0 || choice >= question->GetChoiceCount()) {
        return;
    }
    // Without a quiz manager the id is 0. The image set then falls back to 0 for a choice without
    // a slot, and no credit line is looked up.
    const int32_t questionId = g_pQuizMgr != nullptr ? g_pQuizMgr->GetQuestionId() : 0;
    const CQuizChoice* c = question->GetChoice(choice);
    if (c->m_iImageNo >= 0) {
        // The set is the choice's own slot when that is 1 or more, otherwise the question id's
        // millions: id 3000123 with slot 0 gives set 3, with slot 5 it gives set 5.
        const int32_t set = c->m_iImageSlot < 1 ? questionId / 1000000 : c->m_iImageSlot;
        *picture = QuizMgr_GetQuizImage(set, c->m_iImageNo);
    }
    char line[kCreditMax] = {};
    // The credit text is looked up by the question's own id, even when the picture came from
    // another slot. A value of 0 or less, a failed lookup or an empty line leaves the credit
    // empty.
    if (questionId > 0 && c->m_iValue > 0 && QuizMgr_GetCreditText(questionId / 1000000, c->m_iValue, line) &&
        line[0] != 0) {
        *credit = PnString(line);
    }
}

void OpenPictureLayout(CSpriteGroup* layout, int32_t places, int32_t boardCell3, int32_t boardCell4,
                       int32_t windowCell3)
{
    CSprite* board = layout->GetSprite(0);
    if (board != nullptr) {
        board->SetVisible(1);
        WzMisc::DrawSpriteCell(board, 3, boardCell3);
        WzMisc::DrawSpriteCell(board, 4, boardCell4);
        // PlayIn comes last so that the board ends on clip 0 with clip 2 queued, whatever the two
        // cells were posed on.
        PlayIn(board);
    }
    if (CSprite* window = layout->GetSprite(1)) {
        window->SetVisible(1);
        WzMisc::DrawSpriteCell(window, 3, windowCell3);
        PlayIn(window);
    }
    // The second test keeps the button index below the decide button: 11 + k < 20 allows k 0-8, so
    // at most nine places are opened even if places is larger.
    for (int32_t k = 0; k < places && PICSEL_BUTTON + k < PICSEL_DECIDE; k++) {
        // Frame and button of one place hang on the same board element. Place 3 has items 5 and
        // 14, both attached to element 29.
        for (int32_t first : {PICSEL_FRAME, PICSEL_BUTTON}) {
            CSprite* s = layout->GetSprite(first + k);
            if (s == nullptr) {
                continue;
            }
            PlayIn(s);
            if (board != nullptr) {
                s->AttachTo(board, PICSEL_PLACE + k);
            }
        }
    }
}

void ShowPicturePicked(CSpriteGroup* layout, int32_t place, int32_t on)
{
    CSprite* button = layout->GetSprite(PICSEL_BUTTON + place);
    CSprite* frame = layout->GetSprite(PICSEL_FRAME + place);
    if (place < 0 || PICSEL_BUTTON + place >= PICSEL_DECIDE || button == nullptr || frame == nullptr) {
        return;
    }
    if (on) {
        button->SetClip(3);
        button->SetFrame(0.0f);
        button->SetNextClip(4);
        frame->SetClip(3);
        frame->SetFrame(0.0f);
        frame->SetLoop(0);
    } else {
        // The queue is emptied before the idle clip is set, otherwise the held clip 4 queued by a
        // pick could still follow.
        button->ClearNextClip();
        frame->ClearNextClip();
        button->SetClip(2);
        frame->SetClip(2);
    }
}

void DrawPicturePlaces(CSpriteGroup* layout, int32_t places, const CQuizQuestion* question, PlacePictureFn picture,
                       PlaceTextFn text, const void* owner, int32_t tintText)
{
    // These font settings hold for the whole loop below; only the priority and the tint are set
    // again for each place.
    FontPrint_Reset();
    FontPrint_SetMaxColumns(18);
    FontPrint_SetOverflow(0);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetScale(0.7f, 0.7f);
    CSprite* board = layout->GetSprite(0);
    for (int32_t k = 0; k < places && PICSEL_BUTTON + k < PICSEL_DECIDE; k++) {
        CSprite* frame = layout->GetSprite(PICSEL_FRAME + k);
        CSprite* button = layout->GetSprite(PICSEL_BUTTON + k);
        // The owner pointer is only handed on to the two callbacks, so this function needs to know
        // nothing about a board's slot type.
        HyBase* pic = picture(owner, k);
        // A place without a picture is skipped whole, including its text.
        if (frame == nullptr || button == nullptr || !frame->IsVisible() || pic == nullptr) {
            continue;
        }
        const SpriteElementValues* e = button->GetElementValues(6);
        const SpriteElementValues* p = board != nullptr ? board->GetElementValues(PICSEL_PLACE + k) : nullptr;
        // The place is the sum of the button's element 6 and the board's element, a missing one
        // counting as 0: (0, -10) on (300, 200) draws at (300, 190).
        const float x = (e != nullptr ? e->x : 0.0f) + (p != nullptr ? p->x : 0.0f);
        const float y = (e != nullptr ? e->y : 0.0f) + (p != nullptr ? p->y : 0.0f);
        // Element 1 of the button gives the fade. Alpha 0.5 becomes 127 in the top byte, so the
        // quad's colour is 0x7FFFFFFF.
        const float alpha = AlphaOf(button->GetElementValues(1));
        WzMisc::DrawTexQuad(x, y, kPictureW, kPictureH, static_cast<HyTexture*>(pic), kPlacePicturePriority,
                            (uint32_t(alpha * 255.0f) << 24) | 0xFFFFFFu, 0);
        if (question != nullptr && (question->m_iFlags & 1) != 0) {
            FontPrint_SetPriority(kPlaceTextPriority);
            // Without the tint no colour is set here, so the text does not follow the button's
            // fade.
            if (tintText) {
                FontPrint_SetColorF(1.0f, 1.0f, 1.0f, alpha);
            }
            FontPrint_Printf(int32_t(x), int32_t(y + 32.0f), "%s", text(owner, k));
        }
    }
}

void DrawAnswerPicture(float x, float y, HyBase* picture, const char* credit, int32_t wrong, uint32_t alpha,
                       int32_t priority)
{
    // One value goes into red, green and blue, so a wrong answer's picture darkens without a
    // change of hue: alpha 0x80 gives 0x80C0C0C0.
    const uint32_t grey = wrong ? 0xC0u : 0xFFu;
    if (picture != nullptr) {
        WzMisc::DrawTexQuad(x, y, kPictureW, kPictureH, static_cast<HyTexture*>(picture), priority,
                            (alpha & 0xFFu) << 24 | grey << 16 | grey << 8 | grey, 0);
    }
    // The credit line is printed whether or not there is a picture; a null credit prints as empty
    // text.
    FontPrint_Reset();
    FontPrint_SetScale(0.5f, 0.5f);
    FontPrint_SetMaxColumns(25);
    FontPrint_SetOverflow(1);
    FontPrint_SetPriority(kCreditPriority);
    if (alpha < 0xFFu) {
        FontPrint_SetColorF(1.0f, 1.0f, 1.0f, float(alpha & 0xFFu) / 255.0f);
    }
    // For a picture centred at (400, 300) the line starts at (312, 257), 2 units inside its left
    // and top edges.
    FontPrint_Printf(int32_t(x + kCreditDx), int32_t(y + kCreditDy), "%s", credit != nullptr ? credit : "");
}

} // namespace rulepick
