// pairclass.cpp -- the pair class badge: its cells from class, level and relationship
#include "screens/doubles/pairclass.h"

#include <string>

#include "app/frametimer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

constexpr char kBank[] = "doubles_pair_class";
constexpr char kChart[] = "doubles_pair_class/PXC/WzV3_Doubles_Pair_Class";
constexpr char kTexture[] = "doubles_pair_class/TEX/WzV3_Doubles_Pair_Class";

// The parts' animations by kind: normal classes (grade, name, class), top class (grade, name, level).
const char* const kAnims[5][2][3] = {
    {{"WzV3_Doubles_IntegratedResult_PairGrade", "WzV3_Doubles_IntegratedResult_ClassName",
      "WzV3_Doubles_IntegratedResult_Class"},
     {"WzV3_Doubles_IntegratedResult_PairGrade_Super", "WzV3_Doubles_IntegratedResult_ClassName_Super",
      "WzV3_Doubles_IntegratedResult_Lv_Super"}},
    {{"Wzv3_Doubles_VS_Grade", "WzV3_Doubles_VS_ClassName", "WzV3_Doubles_VS_Class"},
     {"Wzv3_Doubles_VS_Grade_Super", "WzV3_Doubles_VS_ClassName_Super", "WzV3_Doubles_VS_Lv_Super"}},
    {{"Wzv3_DoublesRoundResult_Grade", "Wzv3_DoublesRoundResult_Grade_ClassName",
      "Wzv3_DoublesRoundResult_Grade_Class"},
     {"Wzv3_DoublesRoundResult_Grade_Super", "Wzv3_DoublesRoundResult_Grade_ClassName_Super",
      "Wzv3_DoublesRoundResult_Grade_Lv_Super"}},
    {{"WzV3_DIR_GradeUp", "WzV3_DIR_ClassName", "WzV3_DIR_Class"},
     {"WzV3_DIR_GradeUp_Super", "WzV3_DIR_Grade_ClassName_Super", "WzV3_DIR__Grade_Lv_Super"}},
    {{"WzV3_DIR_GradeDown", "WzV3_DIR_GradeDown_ClassName", "WzV3_DIR_GradeDown_Class"},
     {"WzV3_DIR_GradeDown_Super", "WzV3_DIR_GDown_ClassName_Super", "WzV3_DIR_GD_Lv_Super"}},
};

// Poses one clip of a sprite at a fixed frame. It evaluates at once because several cells can go
// to the same sprite, and the next call replaces the clip and frame set here.
void Cell(CSprite& s, int32_t clip, int32_t frame)
{
    s.SetClip(clip);
    s.SetFrame(float(frame));
    s.Evaluate(0);
}

// One less than the number of digits: 9 gives 0, 10 gives 1, 100 gives 2 and 1000 gives 3.
int32_t Digits(int32_t level) { return level < 10 ? 0 : level < 100 ? 1 : level < 1000 ? 2 : 3; }

} // namespace

// Works out the cells without touching a sprite. Classes 0 to 6 show a one-digit level; class 7 is
// the top class with up to four digits.
PairClassCells CDoublesPairClass::Cells(int32_t kind, int32_t cls, int32_t level, int32_t relationship)
{
    PairClassCells c;
    c.kind = kind < 0 || kind > 4 ? 0 : kind;
    // A negative relationship means there is no pair. Class and level are then zeroed, which also
    // forces the normal layout whatever class was passed.
    const bool none = relationship < 0;
    if (none) {
        cls = level = 0;
    }
    c.cls = cls < 0 || cls > 7 ? 0 : cls;
    if (c.cls < 7) {
        c.level = level < 0 || level > 9 ? 0 : level;
    } else {
        // The top class counts from zero but shows from one: 0 becomes 1 and 9998 becomes 9999,
        // the most that four digits hold. Values outside that range become 1.
        c.level = level < 0 || level > 9998 ? 1 : level + 1;
    }
    c.relationship = relationship > 5 ? 5 : relationship;
    // At most six cells are added, for a top class level of 1000 or more.
    const auto add = [&c](int32_t part, int32_t clip, int32_t frame) { c.cells[c.count++] = {part, clip, frame}; };
    const int32_t r = c.relationship, l = c.level;
    if (c.cls < 7) {
        add(0, 3, none ? kNoName : c.cls);
        // Seven frames per relationship, one for each normal class: relationship 2 with class 3
        // gives 2 * 7 + 3 = 17.
        add(1, 3, none ? kNoName : r * 7 + c.cls);
        if (none) {
            // Tells Set to leave the third part out of use, as there is no level to show.
            c.valuePart = 0;
        } else {
            const bool plain = c.cls == 0 || c.cls == 2;
            // Classes 0 and 2 take the first ten digit frames, the others the next ten: level 4 is
            // frame 4 in class 2 and frame 14 in class 3.
            add(2, 3, l + (plain ? 0 : 10));
            add(2, 4, r * 7 + c.cls);
            add(2, 5, r * 7 + c.cls);
        }
        return c;
    }
    add(1, 3, none ? 6 : r);
    add(1, 4, Digits(l));
    // The band selects the digit set by level: 57 gives ones frame 17 and tens frame 15, 123 gives
    // 23 and 22. Hundreds and thousands occur only in the last band, so they use the bare digit.
    const int32_t band = l < 50 ? 0 : l < 100 ? 10 : 20;
    add(2, 3, band + l % 10);
    if (l >= 10) {
        add(2, 4, band + l / 10 % 10);
    }
    if (l >= 100) {
        add(2, 5, l / 100 % 10);
    }
    if (l >= 1000) {
        add(2, 6, l / 1000 % 10);
    }
    return c;
}

// Returns 0 and changes nothing while the bank is not loaded. After a success the badge stays
// hidden until Open; the other operations rely on the in-use marks made here.
int32_t CDoublesPairClass::Set(int32_t kind, int32_t cls, int32_t level, int32_t relationship, int32_t priority)
{
    if (!DataBankMgr_IsLoaded(kBank)) {
        return 0;
    }
    const PairClassCells c = Cells(kind, cls, level, relationship);
    m_iKind = c.kind;
    m_iClass = c.cls;
    m_iLevel = c.level;
    m_iRelationship = c.relationship;
    const std::string pxa = std::string(kBank) + "/PXA/";
    for (int32_t i = 0; i < kParts; ++i) {
        CSprite& s = m_Parts[i].sprite;
        s.SetVisible(0);
        // The second index picks the top class animations. Each part sits two priorities below the
        // one before: 100 gives 100, 98 and 96.
        s.Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa((pxa + kAnims[c.kind][c.cls == 7 ? 1 : 0][i]).c_str()),
                DataBankMgr_GetTex(kTexture), 1, 1.0f, priority - 2 * i);
        m_Parts[i].inUse = i < 2 || c.valuePart != 0 ? 1 : 0;
        s.SetAutoHide(0);
        s.SetVisible(m_Parts[i].inUse);
    }
    for (int32_t i = 0; i < c.count; ++i) {
        Cell(m_Parts[c.cells[i].part].sprite, c.cells[i].clip, c.cells[i].frame);
    }
    // Rewinds to the opening clip only after the cells are posed, since Cell itself moves the
    // sprite to other clips.
    for (Part& p : m_Parts) {
        p.sprite.SetClip(0);
        p.sprite.SetFrame(0.0f);
        p.sprite.SetLoop(0);
        p.sprite.SetVisible(0);
    }
    // 0 is neither opened nor closed, so both Open and Close take effect next; they set 1 and 2
    // and ignore a repeat.
    m_iOpen = 0;
    m_iSet = 1;
    return 1;
}

// With toEnd the opening clip is started and moved straight to its end, so the badge appears
// without its entrance.
void CDoublesPairClass::Open(int32_t toEnd)
{
    if (m_iSet == 0 || m_iOpen == 1) {
        return;
    }
    for (Part& p : m_Parts) {
        if (p.inUse != 0) {
            p.sprite.PlayFromStart(0, -1, 0);
            if (toEnd != 0) {
                p.sprite.SetFrame(float(p.sprite.GetClipLength()));
            }
        }
    }
    m_iOpen = 1;
}

void CDoublesPairClass::Close(int32_t hideNow)
{
    if (m_iSet == 0 || m_iOpen == 2) {
        return;
    }
    for (Part& p : m_Parts) {
        if (p.inUse != 0) {
            p.sprite.PlayFromStart(1, -1, 1);
            if (hideNow != 0) {
                p.sprite.SetVisible(0);
            }
        }
    }
    m_iOpen = 2;
}

void CDoublesPairClass::Update()
{
    if (m_iSet == 0) {
        return;
    }
    const float dt = FrameTimer_GetFrameDelta();
    for (int32_t i = 0; i < kParts; ++i) {
        CSprite& s = m_Parts[i].sprite;
        if (m_Parts[i].inUse == 0) {
            continue;
        }
        s.Evaluate(0);
        s.Update(dt);
        // Holds the grade-up part at frame 200 of its opening clip: each step past it is set back.
        // The closing clip is not affected.
        if (i == 0 && m_iKind == PAIRCLASS_GRADE_UP && s.IsVisible() && s.GetClip() == 0 && s.GetFrame() > 200.0f) {
            s.SetFrame(200.0f);
        }
    }
}

void CDoublesPairClass::Draw(const jbMatrix* parent)
{
    if (m_iSet == 0) {
        return;
    }
    for (Part& p : m_Parts) {
        if (p.inUse != 0) {
            p.sprite.Draw(parent);
        }
    }
}

// Keeps the spacing of two that Set uses, so the parts stay in the same order.
void CDoublesPairClass::SetPriority(int32_t priority)
{
    for (int32_t i = 0; i < kParts; ++i) {
        if (m_Parts[i].inUse != 0) {
            m_Parts[i].sprite.SetPriority(priority - 2 * i);
        }
    }
}

// Builds translation then scale, the two matrices taking turns as source and target. Only parts in
// use at the time receive the result, so call it after Set.
void CDoublesPairClass::SetPos(float x, float y, float scaleX, float scaleY)
{
    jbMatrix m, t;
    jbIdentityMatrix(&t);
    jbTranslateMatrixXYZ(&m, &t, x, y, 0.0f);
    jbScaleMatrix(&t, &m, scaleX, scaleY, 0.0f);
    for (Part& p : m_Parts) {
        if (p.inUse != 0) {
            p.sprite.SetMatrix(&t);
        }
    }
    m_fX = x;
    m_fY = y;
    m_fScaleX = scaleX;
    m_fScaleY = scaleY;
}
