// kanji4p_set.cpp -- the kanji quiz's questions: the instruction line, the items taken in the quiz
// seed's order, their texts and the eight keys of each question (the answer's characters, their
// look-alikes, fillers; or the kana key builder for a reading), the same on every cabinet
//
// Item text fields ("|"): 0 hint, 1 two flags ("X": not as writing / not as reading), 2 text
// before, 3 text after, 4 reading, 5 other readings (blanks), 6 wrong readings (blanks), 7 the
// word, 8 unused, 9 + p look-alikes of character p (",").
#include <cstdio>
#include <cstring>

#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes4p/kanji4p.h"
#include "quiz/panels/typingdict.h"
#include "quizdata/question.h"
#include "resource/inifile.h"

namespace {

// The group a choice belongs to is stored in its m_uFlags. Within the instruction group, entry 0
// is the writing text and entry 1 the reading text, and PrepareQuestions relies on that order.
constexpr int32_t kGroupInstruction = 0x30000;
constexpr int32_t kGroupItem = 0x50000;
constexpr int32_t kKeys = KANA_KEYS;
// Ranks of look-alikes are laid out across the answer's characters, so 72 places hold 12 ranks for
// six characters or 24 for three. Entries past that are dropped.
constexpr int32_t kLookAlikeTable = 72;
constexpr int32_t kFieldHint = 0, kFieldFlags = 1, kFieldBefore = 2, kFieldAfter = 3, kFieldReading = 4;
constexpr int32_t kFieldReadings = 5, kFieldWrongs = 6, kFieldWord = 7, kFieldLookAlike = 9;

// The count 48 is repeated in BuildWritingKeys. The characters must stay distinct and two bytes
// long in the compiled encoding, because keys are stored and compared as byte pairs.
const char* const kFillers[48] = {"生", "子", "一", "分", "人", "体", "女", "公", "日", "月", "火", "水",
                                  "木", "金", "土", "王", "目", "糸", "車", "面", "口", "白", "行", "神",
                                  "山", "海", "川", "天", "春", "気", "手", "星", "上", "下", "左", "右",
                                  "中", "正", "前", "後", "合", "会", "谷", "外", "内", "家", "来", "立"};

const char* const kTutorialItems[6] = {
    "神奈川県の都市。|__||市|さがみはら||すもうはら,そうまくはら,そうまくげん,あいぼはら|相模原||差,作,総,左|紙,神,髪,"
    "上|腹,派,葉,波",
    "大阪市営地下鉄の駅名。|__|||きれうりわり||よしれんうりは,きれんうわ,よろこびれんうわ,きれんきゅうり|喜連瓜破||"
    "気,木,器,貴|例,霊,令,零|売,得,鵜,宇|割,悪,羽,環",
    "福岡県の都市|__||市|だざいふ||ふとさいふ,たさいふ,ださいふ,とんざいふ|太宰府||打,舵,蛇,妥|際,歳,最,妻|不,富,府,"
    "婦",
    "天の下す罰。|__|||てんちゅう||あまごろし,あめちゅう,あまうち,あませめ|天誅||転,展,典,添|註,中,忠,厨",
    "切腹する人の首を切り落とすこと。|__|||かいしゃく||けしゃく,かいさく,かいさつ,すけしゃく|介錯||回,会,解,快|借,"
    "尺,釈,昔",
    "「バスケットボール」の日本語訳。|__|||ろうきゅう||しゅうきゅう,はいきゅう,ていきゅう,がいきゅう|籠球||蝋,労,楼,"
    "郎|宮,救,求,級",
};
const char* const kTutorialInstructions[2] = {"次の|地名|を漢字に直しなさい。", "次の|地名|の読み方を答えなさい。"};

// The shared integer stream swapped to a seed for the object's life and back.
class SeededStream {
public:
    // jbSetRandomSeed returns the state it replaces, and the destructor puts that back. A negative
    // seed is sign-extended, so -1 becomes 64 set bits. Copying is deleted because a second
    // destructor would restore the state again, at the wrong time.
    explicit SeededStream(int32_t seed) : m_saved(jbSetRandomSeed(uint64_t(int64_t(seed)))) {}
    ~SeededStream() { jbSetRandomSeed(m_saved); }
    SeededStream(const SeededStream&) = delete;
    SeededStream& operator=(const SeededStream&) = delete;

private:
    uint64_t m_saved;
};

// Compares exactly two bytes and ignores any terminator, so a pair of zero bytes equals a key that
// is still unset.
bool SameChar(const char* a, const char* b) { return a[0] == b[0] && a[1] == b[1]; }

// The record's keys: a new key (in the drawn slot order) or the key already holding the character.
struct KeyBuilder {
    KanjiKeyRecord* r;
    int32_t order[kKeys];
    // Counts the slots already taken from order, which must hold a permutation of the eight keys
    // before the first Add.
    int32_t next = 0;

    int32_t Find(const char* c) const
    {
        for (int32_t k = 0; k < kKeys; k++) {
            if (SameChar(r->chars[k], c)) {
                return k;
            }
        }
        return -1;
    }
    // Doesn't look for duplicates, so callers ask Find first. Returns -1 once all eight slots are
    // used.
    int32_t Add(const char* c)
    {
        if (next >= kKeys) {
            return -1;
        }
        const int32_t k = order[next++];
        r->chars[k][0] = c[0];
        r->chars[k][1] = c[1];
        r->chars[k][2] = 0;
        return k;
    }
};

// Must run while a SeededStream is alive. Slot order, look-alikes and fillers are drawn from the
// shared stream one after another, so moving a draw changes the keys that follow from it.
void BuildWritingKeys(const char* answer, CIniList& fields, KanjiKeyRecord* r)
{
    const int32_t len = int32_t(strlen(answer));
    // Two bytes make one character: 14 bytes give 7, cut to 6, and an empty answer still counts as
    // 1.
    r->count = WzMisc::Clamp(len / 2, 1, KANJI4P_MAX_CHARS);
    KeyBuilder b{r, {}};
    WzMisc::RandomIndexTable(b.order, kKeys);
    for (int32_t p = 0; p < r->count; p++) {
        // A character past a short answer is empty: it matches an unset key.
        const char c[2] = {2 * p < len ? answer[2 * p] : char(0), 2 * p + 1 < len ? answer[2 * p + 1] : char(0)};
        const int32_t k = b.Find(c);
        // With slots drawn as 5, 2, ... the answer 山川山 puts 山 on key 5 and 川 on key 2, then finds
        // 山 again, so keyOf is 5, 2, 5 and only two slots are used.
        r->keyOf[p] = k >= 0 ? k : b.Add(c);
    }
    // Holds the pointers GetText returned, so the split lists are kept until the function ends
    // instead of living inside the loop.
    const char* table[kLookAlikeTable] = {};
    CIniList pieces[KANJI4P_MAX_CHARS];
    for (int32_t p = 0; p < r->count; p++) {
        const int32_t n = pieces[p].Split(fields.GetText(kFieldLookAlike + p, ""), ',');
        if (n <= 0) {
            continue;
        }
        int32_t shuffled[128];
        const int32_t m = n < 128 ? n : 128;
        WzMisc::RandomIndexTable(shuffled, m);
        for (int32_t rank = 0; rank < m; rank++) {
            // Interleaves the positions so each character offers one look-alike before any offers
            // a second. With three characters, rank 0 fills places 0 to 2 and rank 1 places 3 to
            // 5. A character with too few leaves null gaps.
            const int32_t at = rank * r->count + p;
            if (at < kLookAlikeTable) {
                table[at] = pieces[p].GetText(shuffled[rank], "");
            }
        }
    }
    for (int32_t i = 0; i < kLookAlikeTable && b.next < kKeys; i++) {
        // The character entered, not the whole piece, is compared: no two keys alike.
        if (table[i] != nullptr && strlen(table[i]) >= 2 && b.Find(table[i]) < 0) {
            b.Add(table[i]);
        }
    }
    // At most seven keys are taken when a filler is needed, so the 48 distinct characters always
    // suffice to fill the eight.
    int32_t fillers[48];
    WzMisc::RandomIndexTable(fillers, 48);
    for (int32_t i = 0; i < 48 && b.next < kKeys; i++) {
        if (b.Find(kFillers[fillers[i]]) < 0) {
            b.Add(kFillers[fillers[i]]);
        }
    }
}

// Splits a field at blanks (the built-in data separates wrong readings with commas as well).
int32_t Readings(const char* field, CIniList* parts, const char** out, int32_t max)
{
    // Works on a copy because the commas are overwritten. Text beyond 1023 bytes is cut.
    char text[1024];
    snprintf(text, sizeof text, "%s", field);
    // Going byte by byte is fine in Shift-JIS, where the second byte of a character is never as
    // low as a comma.
    for (char* c = text; *c != 0; c++) {
        *c = *c == ',' ? ' ' : *c;
    }
    int32_t n = 0;
    const int32_t count = parts->Split(text, ' ');
    for (int32_t i = 0; i < count && n < max; i++) {
        const char* s = parts->GetText(i, "");
        // Neighbouring blanks give empty pieces, which neither reach the output nor count towards
        // max.
        if (s[0] != 0) {
            out[n++] = s;
        }
    }
    return n;
}

void BuildReadingKeys(uint64_t seed, const char* answer, CIniList& fields, KanjiKeyRecord* r)
{
    // The item's own reading comes first and the other accepted readings follow. Both split lists
    // must outlive the two record builders, which get pointers to their text.
    const char* accepted[TYPING_ALTERNATIVES + 1] = {answer};
    CIniList readings, wrongList;
    const int32_t n = 1 + Readings(fields.GetText(kFieldReadings, ""), &readings, accepted + 1, TYPING_ALTERNATIVES);
    const char* wrongs[TYPING_WRONGS] = {};
    const int32_t w = Readings(fields.GetText(kFieldWrongs, ""), &wrongList, wrongs, TYPING_WRONGS);
    TypingCandidateRecord candidates = {};
    TypingDict_BuildRecord(&candidates, seed, n, accepted, w, wrongs);
    // The count is limited before the key record is built from it, as in the writing case.
    candidates.count = WzMisc::Clamp(candidates.count, 1, KANJI4P_MAX_CHARS);
    TypingKey_BuildRecord(seed, &candidates, r, 0, nullptr);
}

// The first two-byte flags of an item: usable as a writing or a reading question.
bool Usable(const char* item, int32_t reading)
{
    CIniList fields;
    fields.Split(item, '|');
    const char* flags = fields.GetText(kFieldFlags, "");
    // An item with fewer than two flag bytes serves neither kind of question. "X_" is refused for
    // writing and accepted for reading.
    return strlen(flags) >= 2 && flags[reading ? 1 : 0] != 'X';
}

} // namespace

void CQuiz4PKanji::FillTutorialQuestion(CQuizQuestion* q)
{
    q->SetChoiceCount(11);
    q->SetText(nullptr);
    for (int32_t i = 0; i < 11; i++) {
        CQuizChoice* c = q->GetChoice(i);
        // Nine items come from six texts: choices 2 to 7 use texts 0 to 5, and choices 8 to 10 use
        // texts 3 to 5 again.
        c->SetText(i < 2 ? kTutorialInstructions[i] : kTutorialItems[i < 8 ? i - 2 : i - 5]);
        c->m_uFlags = i < 2 ? uint32_t(kGroupInstruction) : uint32_t(kGroupItem);
        c->m_iIndex = i;
    }
}

void CQuiz4PKanji::PrepareQuestions(CQuizQuestion* q, int32_t seed, int32_t reading, int32_t tutorial,
                                    Kanji4PQuestionSet* out)
{
    if (q->CountChoices(kGroupInstruction) >= 2) {
        CIniList parts;
        parts.Split(q->GetChoiceInGroup(kGroupInstruction, reading ? 1 : 0)->GetText(), '|');
        char text[1024];
        // The literals are split after \x1E because a hex escape takes in every hex digit that
        // follows, and the 5 or 7 would become part of it.
        snprintf(text, sizeof text,
                 "%s\x1E"
                 "5%s\x1E"
                 "7%s",
                 parts.GetText(0, ""), parts.GetText(1, ""), parts.GetText(2, ""));
        out->instruction = text;
    } else {
        out->instruction = reading ? "次の\x1E"
                                     "5語句\x1E"
                                     "7の読みを答えなさい。"
                                   : "次の\x1E"
                                     "5語句\x1E"
                                     "7を漢字に直しなさい。";
    }
    const int32_t n = q->CountChoices(kGroupItem);
    int32_t order[256];
    const int32_t m = n < 256 ? n : 256;
    for (int32_t i = 0; i < m; i++) {
        order[i] = i;
    }
    // The lesson keeps the data order. The stream lives only in this block, so the former random
    // state is back before anything else runs.
    if (!tutorial && m > 0) {
        SeededStream stream(seed);
        WzMisc::RandomIndexTable(order, m);
    }
    // First fills the slots in data order, usable or not, with null past the last item. The next
    // loop overwrites from slot 0, so slots it can't reach keep this fill.
    for (int32_t i = 0; i < KANJI4P_QUESTIONS; i++) {
        out->items[i] = i < n ? q->GetChoiceInGroup(kGroupItem, i)->GetText() : nullptr;
    }
    for (int32_t i = 0, slot = 0; i < m && slot < KANJI4P_QUESTIONS; i++) {
        const char* item = q->GetChoiceInGroup(kGroupItem, order[i])->GetText();
        if (item != nullptr && Usable(item, reading)) {
            out->items[slot++] = item;
        }
    }
    ParseQuestions(seed, reading, out);
}

void CQuiz4PKanji::ParseQuestions(int32_t seed, int32_t reading, Kanji4PQuestionSet* set)
{
    for (int32_t i = 0; i < KANJI4P_QUESTIONS; i++) {
        // Adds the squared index in unsigned arithmetic, so overflow wraps. Seed 1000 gives 1000,
        // 1001, 1004, 1009. With its own seed, a question's keys don't depend on how many draws
        // the earlier ones made.
        const int32_t slotSeed = int32_t(uint32_t(seed) + uint32_t(i * i));
        SeededStream stream(slotSeed);
        CIniList fields;
        fields.Split(set->items[i].GetText() != nullptr ? set->items[i].GetText() : "", '|');
        // Writing shows the reading and asks for the word, and a reading question swaps the two. A
        // null item is split as empty text, so its texts become null.
        const char* answer = fields.GetText(reading ? kFieldReading : kFieldWord, "");
        set->answers[i] = answer[0] != 0 ? answer : nullptr;
        const char* shown = fields.GetText(reading ? kFieldWord : kFieldReading, "");
        set->shown[i] = shown[0] != 0 ? shown : nullptr;
        const char* before = fields.GetText(kFieldBefore, "");
        const char* after = fields.GetText(kFieldAfter, "");
        set->before[i] = before[0] != 0 ? before : nullptr;
        set->after[i] = after[0] != 0 ? after : nullptr;
        char hint[1024];
        snprintf(hint, sizeof hint, "ヒント：%s", fields.GetText(kFieldHint, ""));
        set->hints[i] = hint;
        // Starts from a fresh record, since Find would take characters left from an earlier set
        // for keys already placed.
        set->keys[i] = KanjiKeyRecord();
        if (reading) {
            BuildReadingKeys(uint64_t(int64_t(slotSeed)), answer, fields, &set->keys[i]);
        } else {
            BuildWritingKeys(answer, fields, &set->keys[i]);
        }
    }
}
