// typingdict.cpp -- loading the typing dictionary and the duplicate table, the lookups, the
// basic-kana test, and the candidate-key builder in its panel and record forms
#include "quiz/panels/typingdict.h"

#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/misc/random.h"
#include "graphicscore/jbrandom.h"
#include "quizdata/question.h"

namespace {

// Relative paths, so they resolve against the process's working directory.
const char kDictPath[] = "../../data/quizext/easytyping_d_anslist.txt";
const char kDupPath[] = "../../data/quizext/easytyping_d_duplicatetbl.txt";

// Characters never offered at the first position: small kana, wo, n, the long-vowel mark and
// closing punctuation.
const char kLeadingExcluded[] = "ぁぃぅぇぉっゃゅょゎをんァィゥェォッャュョヮヲンー，．・）］」』】｝〉〕";

// The shuffle seed of position p is the build's seed plus p times this.
constexpr int32_t kPositionSeedStep = 838861;
// Past this many tested proposals a build skips the duplicate checks.
constexpr int32_t kRelaxAfter = 1000;
// Draws at one key before the row is checked for any acceptable character at all.
constexpr int32_t kDrawsBeforeScan = 512;
// Ten positions of four keys make 40 lines, so the cap never cuts a full record.
constexpr int32_t kLogLines = 40;

// Both are compared for equality after masking with kGroupMask, not tested as single bits.
constexpr uint32_t kGroup1 = 0x10000;
constexpr uint32_t kGroup2 = 0x20000;

// Static storage starts zeroed: loaded is 0, so the first lookup reads the files, and cells past a
// row's end are empty characters.
TypingDictTables g_tables;

// Two empty characters are the same too, so a search for an empty one would stop at the first
// unused cell.
bool Same(const TypingChar& a, const TypingChar& b) { return a.c[0] == b.c[0] && a.c[1] == b.c[1] && a.c[2] == b.c[2]; }
bool Empty(const TypingChar& a) { return a.c[0] == 0 && a.c[1] == 0; }

// No bounds check: the caller makes sure that k is below the text's positions. With k = 1 it takes
// bytes 2 and 3.
TypingChar CharOf(const char* text, int32_t k)
{
    TypingChar t = {{text[2 * k], text[2 * k + 1], 0}};
    return t;
}

} // namespace

// Splitting at these bytes cannot cut a character in two, as a Shift-JIS trail byte is 0x40 or
// above. The result is not zero-terminated; the caller goes by the length.
int32_t TypingDict_NextToken(FILE* f, char* out, int32_t cap)
{
    // An int, so that a byte 0xFF stays distinct from EOF.
    int ch;
    do {
        ch = fgetc(f);
    } while (ch == ' ' || (ch >= '\t' && ch <= '\r'));
    if (ch == EOF) {
        return -1;
    }
    int32_t n = 0;
    // Reading goes on past cap, so the rest of an overlong token is dropped and does not turn into
    // the next row. With cap 512, a token of 600 bytes returns 512 and the next call starts at the
    // following token.
    while (ch != EOF && ch != ' ' && !(ch >= '\t' && ch <= '\r')) {
        if (n < cap) {
            out[n] = char(ch);
        }
        n++;
        ch = fgetc(f);
    }
    return n < cap ? n : cap;
}

namespace {

// Rows of characters from a file: each token one row of its byte pairs, at most columns each.
template <int32_t Rows, int32_t Columns>
bool ReadRows(const char* path, TypingChar (&rows)[Rows][Columns], int32_t* counts, int32_t* rowCount)
{
    FILE* f = fopen(path, "r");
    if (f == nullptr) {
        return false;
    }
    // Room for exactly one full row: 512 bytes for the dictionary, 48 for the duplicate table.
    char token[Columns * 2];
    int32_t len;
    // The row limit is tested first, so tokens after the last row are left unread.
    while (*rowCount < Rows && (len = TypingDict_NextToken(f, token, Columns * 2)) >= 0) {
        // An odd last byte is dropped. A one-byte token gives no characters but still takes a row
        // number, so the rows after it keep their index.
        const int32_t chars = len / 2;
        for (int32_t i = 0; i < chars; i++) {
            rows[*rowCount][i] = CharOf(token, i);
        }
        if (counts != nullptr) {
            counts[*rowCount] = chars;
        }
        (*rowCount)++;
    }
    fclose(f);
    return true;
}

// Rows are searched in order, so a character standing in two rows resolves to the lower one. On
// failure row and column are not written.
bool Find(const TypingChar& c, int32_t* row, int32_t* column)
{
    for (int32_t r = 0; r < TYPINGDICT_ROWS; r++) {
        for (int32_t i = 0; i < TYPINGDICT_COLUMNS; i++) {
            if (Same(g_tables.dict[r][i], c)) {
                *row = r;
                *column = i;
                return true;
            }
        }
    }
    return false;
}

// Pairs of bytes are compared, so the literal has to be compiled to Shift-JIS; in UTF-8 a kana
// takes three bytes and the pairs would not line up.
bool LeadingExcluded(const TypingChar& c)
{
    for (size_t i = 0; kLeadingExcluded[i] != 0 && kLeadingExcluded[i + 1] != 0; i += 2) {
        if (kLeadingExcluded[i] == c.c[0] && kLeadingExcluded[i + 1] == c.c[1]) {
            return true;
        }
    }
    return false;
}

// One build: the inputs, the keys so far and the build-wide proposal counter.
struct Build {
    // BuildKeys fills the first two members by position in its braces, so they must stay first and
    // in this order.
    const TypingCandidateInput& in;
    TypingKeys* keys;
    // The characters behind keys->row and keys->column, kept for the comparisons. Set, Swap and
    // Shuffle change all three together; one changed alone would make later tests compare against
    // the wrong character.
    TypingChar key[TYPING_KEYS][TYPING_POSITIONS] = {};
    int32_t tested = 0;
    // Once set it holds for the rest of the build, for later positions too.
    bool relaxed = false;
    // The alternatives' characters at the position being filled that are in the dictionary.
    TypingChar alt[TYPING_ALTERNATIVES] = {};
    int32_t altCount = 0;

    // Must run before the keys of p are filled, since Passes reads alt. An alternative too short
    // to reach p, or with a character outside the dictionary there, adds nothing.
    void TakeAlternatives(int32_t p)
    {
        altCount = 0;
        for (int32_t i = 0; i < in.alternativeCount; i++) {
            int32_t column = 0;
            if (in.alternatives[i] != nullptr && TypingDict_FindChar(in.alternatives[i], p, &column) >= 0) {
                alt[altCount++] = CharOf(in.alternatives[i], p);
            }
        }
    }

    // Whether c may be wrong key k of position p. Keys 0 to k - 1 must be set already. Each call
    // counts as a proposal, those of the scans included, so an added call can shift the moment the
    // build relaxes.
    bool Passes(const TypingChar& c, int32_t k, int32_t p)
    {
        // Taken before the counter moves: proposal 1001 sets relaxed but is still judged strictly,
        // and 1002 is the first to skip the duplicate checks.
        const bool relaxedNow = relaxed;
        if (++tested > kRelaxAfter) {
            relaxed = true;
        }
        if (Empty(c)) {
            return false;
        }
        const int32_t n = keys->n;
        // For the answer "あい", "い" is refused at position 0, so seeing it there cannot give away
        // the next character. Earlier characters of the answer are allowed.
        if (in.panelForm) {
            for (int32_t q = p + 1; q < n; q++) {
                if (Same(CharOf(in.answer, q), c)) {
                    return false;
                }
            }
        }
        // Key 0 is the answer's character, so this also keeps a wrong key from equalling it.
        for (int32_t j = 0; j < k; j++) {
            if (Same(key[j][p], c) || (!relaxedNow && TypingDict_IsDuplicate(key[j][p], c))) {
                return false;
            }
        }
        // A character that another accepted answer has here would be a right one on a wrong key.
        for (int32_t i = 0; i < altCount; i++) {
            if (Same(alt[i], c) || (!relaxedNow && TypingDict_IsDuplicate(alt[i], c))) {
                return false;
            }
        }
        // The answer's own key is set without this test, so an answer that begins with such a
        // character still has its key.
        return !(p == 0 && LeadingExcluded(c));
    }

    // Key k of position p: the wrong text's character when it passes, else a draw from the
    // answer character's row until one passes. A row without any acceptable character (too
    // small a dictionary) gives the first acceptable one of another row, or an empty key.
    void Fill(int32_t k, int32_t p, int32_t row)
    {
        // Key 1 pairs with wrongs[0], key 2 with wrongs[1], key 3 with wrongs[2]. The character
        // may come from any row; if refused, it is not tried on another key.
        if (k - 1 < in.wrongCount && in.wrongs[k - 1] != nullptr && TypingDict_Positions(in.wrongs[k - 1]) > p) {
            const TypingChar w = CharOf(in.wrongs[k - 1], p);
            int32_t r, c;
            if (Find(w, &r, &c) && Passes(w, k, p)) {
                Set(k, p, r, c);
                return;
            }
        }
        // At least 1, because the answer's character was found in this row.
        const int32_t count = g_tables.count[row];
        for (int32_t draws = 1;; draws++) {
            const int32_t c = int32_t(jbRandomInt(uint32_t(count)));
            if (Passes(g_tables.dict[row][c], k, p)) {
                Set(k, p, row, c);
                return;
            }
            // The scan only decides whether drawing can still succeed. When something passes, the
            // draws go on, so the choice stays random.
            if (draws % kDrawsBeforeScan == 0 && !AnyPasses(k, p, row, row + 1)) {
                break;
            }
        }
        // Takes the first match in table order and uses no random numbers.
        for (int32_t r = 0; r < TYPINGDICT_ROWS; r++) {
            for (int32_t c = 0; c < g_tables.count[r]; c++) {
                if (Passes(g_tables.dict[r][c], k, p)) {
                    Set(k, p, r, c);
                    return;
                }
            }
        }
        // Column -1 reads back as an empty character, while the row stays at 0 or above: a row of
        // -1 in key 0 would mark the whole position as fixed.
        Set(k, p, row, -1);
    }

    bool AnyPasses(int32_t k, int32_t p, int32_t first, int32_t last)
    {
        for (int32_t r = first; r < last; r++) {
            for (int32_t c = 0; c < g_tables.count[r]; c++) {
                if (Passes(g_tables.dict[r][c], k, p)) {
                    return true;
                }
            }
        }
        return false;
    }

    void Set(int32_t k, int32_t p, int32_t row, int32_t column)
    {
        keys->row[k][p] = row;
        keys->column[k][p] = column;
        key[k][p] = TypingDict_At(row, column);
    }

    void Swap(int32_t a, int32_t b, int32_t p)
    {
        int32_t t = keys->row[a][p];
        keys->row[a][p] = keys->row[b][p];
        keys->row[b][p] = t;
        t = keys->column[a][p];
        keys->column[a][p] = keys->column[b][p];
        keys->column[b][p] = t;
        const TypingChar c = key[a][p];
        key[a][p] = key[b][p];
        key[b][p] = c;
        // The correct key follows its character. The else matters: with two separate ifs the
        // second would undo the first.
        if (keys->correct[p] == a) {
            keys->correct[p] = b;
        } else if (keys->correct[p] == b) {
            keys->correct[p] = a;
        }
    }

    // Slot s takes the old key perm[s]. The answer was key 0, so with perm {2, 0, 3, 1} it lands
    // in slot 1 and correct becomes 1.
    void Shuffle(uint64_t seed, int32_t p)
    {
        int32_t perm[TYPING_KEYS];
        // The order depends only on the seed and p, not on how many draws the filling took.
        WzMisc::RandomIndexTableSeed(perm, TYPING_KEYS, seed + uint64_t(int64_t(int32_t(p * kPositionSeedStep))));
        int32_t row[TYPING_KEYS], column[TYPING_KEYS];
        TypingChar ch[TYPING_KEYS];
        for (int32_t s = 0; s < TYPING_KEYS; s++) {
            row[s] = keys->row[perm[s]][p];
            column[s] = keys->column[perm[s]][p];
            ch[s] = key[perm[s]][p];
            if (perm[s] == 0) {
                keys->correct[p] = s;
            }
        }
        for (int32_t s = 0; s < TYPING_KEYS; s++) {
            keys->row[s][p] = row[s];
            keys->column[s][p] = column[s];
            key[s][p] = ch[s];
        }
    }

    // A character offered at p - 1 and p stays on the same key.
    void KeepKeys(int32_t p)
    {
        // Position p - 1 must have its final order. With "か" on key 3 there and on key 0 here,
        // keys 3 and 0 of p are swapped. Characters of one position differ, so a later swap does
        // not move one already placed. After a fixed position all previous keys are empty and
        // nothing moves.
        for (int32_t i = 0; i < TYPING_KEYS; i++) {
            for (int32_t j = TYPING_KEYS - 1; j >= 0; j--) {
                if (!Empty(key[i][p - 1]) && Same(key[j][p], key[i][p - 1])) {
                    if (j != i) {
                        Swap(i, j, p);
                    }
                    break;
                }
            }
        }
    }
};

} // namespace

// ---- loading and lookups

const TypingDictTables* TypingDict_Get() { return &g_tables; }

void TypingDict_Reset() { memset(&g_tables, 0, sizeof g_tables); }

int32_t TypingDict_LoadFiles(const char* dictPath, const char* dupPath)
{
    // ReadRows appends at the row count it is given, so the counts have to start from 0.
    memset(&g_tables, 0, sizeof g_tables);
    if (!ReadRows(dictPath, g_tables.dict, g_tables.count, &g_tables.dictRows)) {
        return 0;
    }
    // On this failure the dictionary rows stay filled although loaded is 0, so lookups still find
    // characters.
    if (!ReadRows(dupPath, g_tables.dup, nullptr, &g_tables.dupRows)) {
        return 0;
    }
    g_tables.loaded = 1;
    return 1;
}

void TypingDict_Load()
{
    if (!g_tables.loaded) {
        TypingDict_LoadFiles(kDictPath, kDupPath);
    }
}

int32_t TypingDict_Positions(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    // Rounds down: 3 bytes are one position, 21 bytes are ten.
    const size_t n = strlen(text) / 2;
    return n < size_t(TYPING_POSITIONS) ? int32_t(n) : TYPING_POSITIONS;
}

TypingChar TypingDict_At(int32_t row, int32_t column)
{
    if (row < 0 || row >= TYPINGDICT_ROWS || column < 0 || column >= TYPINGDICT_COLUMNS) {
        return TypingChar{};
    }
    return g_tables.dict[row][column];
}

int32_t TypingDict_FindChar(const char* text, int32_t k, int32_t* column)
{
    TypingDict_Load();
    if (text == nullptr || k < 0 || k >= TypingDict_Positions(text) || text[2 * k] == 0) {
        return -1;
    }
    int32_t row = -1, c = 0;
    if (!Find(CharOf(text, k), &row, &c)) {
        c = 0;
        row = -1;
    }
    if (column != nullptr) {
        *column = c;
    }
    return row;
}

// Reads the tables as they stand; BuildKeys has loaded them before its first call. The relation
// does not chain: with rows {A, B} and {B, C}, A and C are not duplicates.
int32_t TypingDict_IsDuplicate(const TypingChar& a, const TypingChar& b)
{
    for (int32_t r = 0; r < g_tables.dupRows; r++) {
        bool hasA = false, hasB = false;
        for (const TypingChar& e : g_tables.dup[r]) {
            hasA = hasA || Same(e, a);
            hasB = hasB || Same(e, b);
        }
        if (hasA && hasB) {
            return 1;
        }
    }
    return 0;
}

namespace {
// The first correct choice of group 1, or null.
const char* GroupAnswer(CQuizQuestion* q)
{
    for (int32_t i = 0; q != nullptr && i < q->GetChoiceCount(); i++) {
        const CQuizChoice* c = q->GetChoice(i);
        if ((c->m_uFlags & CQuizChoice::kGroupMask) == kGroup1 && (c->m_uFlags & CQuizChoice::kCorrect)) {
            // An empty string instead of null, so that null means only that there is no correct
            // choice in the group.
            return c->GetText() != nullptr ? c->GetText() : "";
        }
    }
    return nullptr;
}
} // namespace

bool Quiz_IsBasicKanaAnswer(CQuizQuestion* question, int32_t acceptSingle)
{
    TypingDict_Load();
    const char* text = GroupAnswer(question);
    if (text == nullptr) {
        return false;
    }
    const size_t len = strlen(text);
    if (acceptSingle && (len == 2 || len == 3)) {
        return true;
    }
    int32_t column = 0;
    // Only the first character decides. One outside the dictionary gives -1 and so fails as well.
    return len >= 2 && TypingDict_FindChar(text, 0, &column) == 0;
}

// ---- candidate building

void TypingDict_QuestionInput(CQuizQuestion* q, TypingCandidateInput* in)
{
    *in = TypingCandidateInput();
    in->panelForm = true;
    in->answer = GroupAnswer(q);
    // The first correct choice is the answer GroupAnswer returned; skipping it here keeps the
    // answer out of its own alternatives.
    bool answerSeen = false;
    for (int32_t i = 0; q != nullptr && i < q->GetChoiceCount(); i++) {
        const CQuizChoice* c = q->GetChoice(i);
        const uint32_t group = c->m_uFlags & CQuizChoice::kGroupMask;
        const char* text = c->GetText() != nullptr ? c->GetText() : "";
        if (group != kGroup1) {
            continue;
        }
        if (!(c->m_uFlags & CQuizChoice::kCorrect)) {
            if (in->wrongCount < TYPING_WRONGS) {
                in->wrongs[in->wrongCount++] = text;
            }
        } else if (!answerSeen) {
            answerSeen = true;
        } else if (in->alternativeCount < TYPING_ALTERNATIVES) {
            in->alternatives[in->alternativeCount++] = text;
        }
    }
    // A second pass, so group 1 alternatives take the 20 places first, whatever the order of the
    // choices.
    for (int32_t i = 0; q != nullptr && i < q->GetChoiceCount(); i++) {
        const CQuizChoice* c = q->GetChoice(i);
        if ((c->m_uFlags & CQuizChoice::kGroupMask) == kGroup2 && (c->m_uFlags & CQuizChoice::kCorrect) &&
            in->alternativeCount < TYPING_ALTERNATIVES) {
            in->alternatives[in->alternativeCount++] = c->GetText() != nullptr ? c->GetText() : "";
        }
    }
}

void TypingDict_BuildKeys(const TypingCandidateInput& in, uint64_t seed, TypingKeys* out)
{
    TypingDict_Load();
    memset(out, 0, sizeof *out);
    // The previous seed is put back at the end; a return added in between would leave the shared
    // generator changed.
    const uint64_t saved = jbSetRandomSeed(seed);
    Build b{in, out};
    out->n = TypingDict_Positions(in.answer);
    // Covers the positions past n too, so they also read as fixed.
    for (int32_t p = 0; p < TYPING_POSITIONS; p++) {
        for (int32_t k = 0; k < TYPING_KEYS; k++) {
            out->row[k][p] = -1;
        }
    }
    for (int32_t p = 0; p < out->n; p++) {
        int32_t column = 0;
        const int32_t row = TypingDict_FindChar(in.answer, p, &column);
        if (row < 0) {
            continue; // a fixed position: shown as it is, no keys
        }
        // The answer goes in as key 0 before the others, because Passes compares with the lower
        // keys and Shuffle looks for key 0.
        b.Set(0, p, row, column);
        b.TakeAlternatives(p);
        for (int32_t k = 1; k < TYPING_KEYS; k++) {
            b.Fill(k, p, row);
        }
        // KeepKeys has to come after the shuffle, which would otherwise scatter the keys it lined
        // up.
        b.Shuffle(seed, p);
        if (p >= 1) {
            b.KeepKeys(p);
        }
    }
    jbSetRandomSeed(saved);
}

void TypingDict_BuildRecord(TypingCandidateRecord* record, uint64_t seed, int32_t answerCount,
                            const char* const* answers, int32_t wrongCount, const char* const* wrongs)
{
    memset(record, 0, sizeof *record);
    // panelForm stays false, so a wrong key may show a character the answer has later.
    TypingCandidateInput in;
    in.answer = answerCount > 0 ? answers[0] : nullptr;
    for (int32_t i = 1; i < answerCount && in.alternativeCount < TYPING_ALTERNATIVES; i++) {
        in.alternatives[in.alternativeCount++] = answers[i];
    }
    for (int32_t i = 0; i < wrongCount && i < TYPING_WRONGS; i++) {
        in.wrongs[in.wrongCount++] = wrongs[i];
    }
    TypingKeys keys;
    TypingDict_BuildKeys(in, seed, &keys);
    record->count = keys.n;
    int32_t lines = 0;
    for (int32_t p = 0; p < keys.n; p++) {
        // Testing key 0 is enough: a position has a row for all four keys or for none.
        if (keys.row[0][p] < 0) {
            continue;
        }
        record->correct[p] = keys.correct[p];
        for (int32_t k = 0; k < TYPING_KEYS; k++) {
            record->candidates[p][k] = TypingDict_At(keys.row[k][p], keys.column[k][p]);
            if (lines < kLogLines) {
                DebugLog("%s", record->candidates[p][k].c);
                lines++;
            }
        }
    }
}
