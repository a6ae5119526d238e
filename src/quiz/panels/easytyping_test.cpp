// easytyping_test.cpp -- the easy answer list (rows of three and five keys, groups, the first 50
// rows, the Shift-JIS bytes against iconv) and the easy typing panel (keys from the list by the
// slots' seeds, the sample's seeds, touches slot by slot, a wrong key, fixed slots, a group of one)
#include "quiz/panels/easytyping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "panelwriter.h"
#include "quiz/panels/panels_testing.h"

namespace {

using paneltest::PanelEnv;

// UTF-8 to CP932 by iconv, the bytes the cabinet reads.
std::string Cp932(const char8_t* utf8)
{
    const std::string cmd =
        std::string("printf '%s' '") + reinterpret_cast<const char*>(utf8) + "' | iconv -f UTF-8 -t CP932";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[64];
    for (size_t n; p != nullptr && (n = fread(buf, 1, sizeof buf, p)) > 0;) {
        out.append(buf, n);
    }
    if (p != nullptr) {
        pclose(p);
    }
    return out;
}

class EasyTypingTest : public ::testing::Test {
protected:
    void SetUp() override { UseList(QuizPack::DevEasyAnsList()); }
    void TearDown() override { EasyAnsList_Reset(); }
    void UseList(const std::vector<QuizPack::EasyAnsRow>& rows)
    {
        QuizPack::WriteEasyAnsList(m_env.QuizExt(""), rows);
        EasyAnsList_Reset();
        EasyAnsList_Load();
    }
    CAnswerPanelEasyTyping* Panel(const char* answer, uint64_t seed, bool sample = false)
    {
        auto* p = new CAnswerPanelEasyTyping(m_env.Mode());
        QuizPack::Question q;
        q.texts[0] = "Q";
        q.choices = {{0x10001, -1, 0, answer}};
        m_env.Questions({q});
        if (sample) {
            QuizMgr_LoadQuestion(1000000, &p->m_Question, 1);
            p->LoadSampleQuestion();
        } else {
            p->LoadQuestion(1000000, seed);
        }
        return p;
    }
    void Tap(float x, float y)
    {
        m_env.Touch(x, y);
        m_env.Step();
        m_env.Untouch();
    }
    PanelEnv m_env;
};

TEST_F(EasyTypingTest, TheListHasItsGroupsAndCharactersAndOnlyItsFirst50Rows)
{
    const EasyAnswerList* l = EasyAnsList_Get();
    ASSERT_EQ(l->rows, int32_t(QuizPack::DevEasyAnsList().size()));
    EXPECT_EQ(l->group[0], 1);
    EXPECT_EQ(std::string(l->chars[0][0], 2), Cp932(u8"あ"));
    EXPECT_EQ(std::string(l->chars[0][4], 2), Cp932(u8"お"));
    EXPECT_EQ(l->chars[12][3][0], 0) << "a three-key row has no fourth character";
    std::vector<QuizPack::EasyAnsRow> many;
    for (int32_t i = 0; i < 60; i++) {
        many.push_back({i < 50 ? 1 : 2, "かきくけこ"});
    }
    UseList(many);
    EXPECT_EQ(EasyAnsList_Get()->rows, 50);
    EXPECT_EQ(EasyAnsList_Get()->group[49], 1) << "rows past 50 ignored";
}

TEST_F(EasyTypingTest, SlotsGetThreeOrFiveKeysWithTheAnswerInItsColumn)
{
    // "き" stands in column 1 of a five-key row, "ぎ" in column 1 of a three-key row.
    auto* p = Panel("きぎ", 777);
    ASSERT_EQ(p->m_iSlots, 2);
    const struct {
        int32_t slot, keys, column;
        const char8_t* utf8;
    } cases[] = {{0, 5, 1, u8"き"}, {1, 3, 1, u8"ぎ"}};
    for (const auto& c : cases) {
        const CEasyTypingSlot& s = p->m_Slots[c.slot];
        EXPECT_EQ(s.keyCount, c.keys) << c.slot;
        EXPECT_EQ(s.correct, c.column) << c.slot;
        EXPECT_EQ(std::string(p->KeyChar(c.slot, c.column)), Cp932(c.utf8)) << c.slot;
        const EasyAnswerList* l = EasyAnsList_Get();
        for (int32_t k = 0; k < s.keyCount; k++) {
            EXPECT_EQ(l->group[s.keyRow[k]], l->group[s.answerRow]) << "a wrong key of the same group";
        }
    }
    auto* same = Panel("きぎ", 777);
    for (int32_t j = 0; j < 2; j++) {
        for (int32_t k = 0; k < 5; k++) {
            EXPECT_STREQ(same->KeyChar(j, k), p->KeyChar(j, k)) << "the same seed shows the same keys";
        }
    }
    // The sample's slots take the seeds 12345 + j: slot j as a question loaded with 12345 + j.
    auto* sample = Panel("きき", 0, true);
    auto* seeded = Panel("きき", 12345);
    EXPECT_STREQ(sample->KeyChar(0, 0), seeded->KeyChar(0, 0));
    EXPECT_STREQ(sample->KeyChar(0, 4), seeded->KeyChar(0, 4));
    auto* second = Panel("ききき", 12345 + 1);
    EXPECT_STREQ(sample->KeyChar(1, 3), second->KeyChar(0, 3)) << "slot 1 of the sample: seed 12346";
}

// A damaged row: no fourth character but a fifth. Its row has three keys, so the fifth is no
// key's answer; the slot shows it as it is instead of asking for a key that is not there.
TEST_F(EasyTypingTest, AnAnswerBeyondItsRowsKeysIsShownNotAsked)
{
    UseList({{1, std::string("あいう") + std::string(2, '\0') + "お"}, {1, "かきく"}});
    auto* p = Panel("おい", 5);
    ASSERT_EQ(p->m_iSlots, 2);
    EXPECT_EQ(p->m_Slots[0].fixed, 1);
    EXPECT_EQ(p->m_Slots[1].fixed, 0);
    EXPECT_EQ(p->m_Slots[1].keyCount, 3);
    EXPECT_STREQ(p->KeyChar(1, p->m_Slots[1].correct), "い");
}

TEST_F(EasyTypingTest, TouchesFillTheSlotsAndAWrongKeyEndsTheInput)
{
    auto* p = Panel("か？き", 5);
    EXPECT_EQ(p->m_Slots[1].fixed, 1) << "a character outside the list is fixed";
    p->Command(ANSCMD_CHOICES_ON, 0, 0);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    float x, y;
    p->KeyPos(0, p->m_Slots[0].correct, &x, &y);
    Tap(x, y);
    EXPECT_EQ(p->m_iCurrent, 2) << "the fixed slot is passed over in the same frame";
    EXPECT_EQ(p->IsInputDone(), 1);
    p->KeyPos(2, (p->m_Slots[2].correct + 1) % p->m_Slots[2].keyCount, &x, &y);
    Tap(x, y);
    EXPECT_EQ(p->m_bDecided, 1);
    EXPECT_EQ(p->Judge(), JUDGE_WRONG);
    // The mask: slot 0 its key + 1, slot 1 (fixed) key 0 + 1, slot 2 the wrong key + 1.
    const int32_t mask = p->GetSelect();
    EXPECT_EQ(mask & 7, p->m_Slots[0].correct + 1);
    auto* remote = Panel("か？き", 5);
    remote->Select(mask);
    EXPECT_EQ(remote->GetSelect(), mask);
    EXPECT_EQ(remote->Judge(), JUDGE_WRONG);
    remote->Select((p->m_Slots[0].correct + 1) | 1 << 3 | (p->m_Slots[2].correct + 1) << 6);
    EXPECT_EQ(remote->Judge(), JUDGE_CORRECT);
}

// The boxes come in on clip 0 and stay on clip 3; the open keys and the boxes pulse on the one
// key clock, whatever frame their own clips were at.
TEST_F(EasyTypingTest, BoxesStayOnClipThreeAndOpenKeysPulseOnTheKeyClock)
{
    auto* p = Panel("かき", 5);
    p->Command(ANSCMD_CHOICES_ON, 0, 0);
    CSprite* box = p->m_Slots[1].group.GetSprite(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetClip(), 0);
    EXPECT_EQ(box->GetNextClip(), 3);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    CSprite* key = p->m_Slots[0].group.GetSprite(1);
    ASSERT_NE(key, nullptr);
    key->SetFrame(40.0f);
    m_env.Step(5);
    ASSERT_EQ(key->GetClip(), 3);
    EXPECT_FLOAT_EQ(key->GetFrame(), EasyTyping_GetKeyClock());
    EXPECT_GT(EasyTyping_GetKeyClock(), 4.0f);
    // A closed key (clip 1) keeps its own frame.
    CSprite* closed = p->m_Slots[1].group.GetSprite(1);
    closed->SetClip(1);
    closed->SetFrame(40.0f);
    m_env.Step(1);
    EXPECT_NE(closed->GetFrame(), EasyTyping_GetKeyClock());
}

// An open key's character glows with its clip: (s, 1, 1, s), s = 0.75 + 0.25 sin(pi frame / length).
TEST_F(EasyTypingTest, AnOpenKeysCharacterGlowsWithItsClip)
{
    CSprite_SetStandInClipLength(40);
    auto* p = Panel("か", 5);
    p->Command(ANSCMD_CHOICES_ON, 0, 0);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    wztest::TextRecorder& texts = m_env.Screen().Texts();
    m_env.Step(9);
    texts.Clear();
    m_env.Step();
    const float frame = p->m_Slots[0].group.GetSprite(1)->GetFrame();
    EXPECT_GT(frame, 5.0f);
    const float s = 0.75f + 0.25f * std::sin(3.14159265f * frame / 40.0f);
    std::set<std::string> chars;
    for (int32_t k = 0; k < p->m_Slots[0].keyCount; k++) {
        chars.insert(p->KeyChar(0, k));
    }
    int32_t keys = 0;
    for (const FontPrintCall& c : texts.Prints()) {
        if (c.op == "print" && c.priority == 4950 && chars.count(c.text) != 0) {
            EXPECT_NEAR(c.r, s, 0.001f) << c.text;
            EXPECT_NEAR(c.a, s, 0.001f) << c.text;
            EXPECT_FLOAT_EQ(c.g, 1.0f);
            ++keys;
        }
    }
    EXPECT_EQ(keys, p->m_Slots[0].keyCount);
    CSprite_SetStandInClipLength(0);
}

TEST_F(EasyTypingTest, AGroupOfOneRowEndsItsRedrawWithTheAnswersRow)
{
    UseList({{1, "あいうえお"}, {2, "かきく"}, {2, "さしす"}});
    auto* p = Panel("い", 9);
    const CEasyTypingSlot& s = p->m_Slots[0];
    EXPECT_EQ(s.keyCount, 5);
    for (int32_t k = 0; k < 5; k++) {
        EXPECT_EQ(s.keyRow[k], 0) << "no other row of group 1";
    }
    auto* q = Panel("き", 9);
    for (int32_t k = 0; k < 3; k++) {
        EXPECT_LT(q->m_Slots[0].keyRow[k], 3) << "drawn among the rows read";
    }
}

} // namespace
