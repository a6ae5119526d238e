// typingdict.h -- the typing dictionary and the duplicate table behind the dictionary typing
// panel's keys, the basic-kana test of a question, and the builder of the four candidate keys of
// every answer position (the same keys on every cabinet for the same seed)
//
// Files: whitespace-separated tokens (one row a line), each token's byte pairs its characters:
//   "../../data/quizext/easytyping_d_anslist.txt"       token k = dictionary row k (10 rows, 256 each)
//   "../../data/quizext/easytyping_d_duplicatetbl.txt"  token k = duplicate row k (300 rows, 24 each)
// Row 0 of the dictionary holds the basic kana. Characters of one duplicate row count as
// interchangeable and are never offered side by side.
#pragma once

#include <cstdint>
#include <cstdio>

class CQuizQuestion;

constexpr int32_t TYPINGDICT_ROWS = 10;
constexpr int32_t TYPINGDICT_COLUMNS = 256;
constexpr int32_t TYPINGDUP_ROWS = 300;
constexpr int32_t TYPINGDUP_COLUMNS = 24;
constexpr int32_t TYPING_POSITIONS = 10;
constexpr int32_t TYPING_KEYS = 4;
constexpr int32_t TYPING_ALTERNATIVES = 20;
constexpr int32_t TYPING_WRONGS = 3;

// One character: the two Shift-JIS code bytes and a zero byte (empty: three zero bytes).
struct TypingChar {
    char c[3];
};
static_assert(sizeof(TypingChar) == 3);

struct TypingDictTables {
    TypingChar dict[TYPINGDICT_ROWS][TYPINGDICT_COLUMNS];
    int32_t count[TYPINGDICT_ROWS];
    TypingChar dup[TYPINGDUP_ROWS][TYPINGDUP_COLUMNS];
    int32_t dictRows;
    int32_t dupRows;
    int32_t loaded;
};
static_assert(sizeof(TypingDictTables::dict) == 7680 && sizeof(TypingDictTables::dup) == 21600);

// The free-standing form of the candidates (the four-player kanji quiz hands it to its panel).
struct TypingCandidateRecord {
    int32_t count;
    int32_t correct[TYPING_POSITIONS];
    TypingChar candidates[TYPING_POSITIONS][TYPING_KEYS]; // empty at a fixed position and beyond
};
static_assert(sizeof(TypingCandidateRecord) == 164);

// The keys of every position as the panel holds them: the dictionary row and column of each key's
// character (row -1 at a fixed position), the correct key per position and the positions.
struct TypingKeys {
    int32_t n;
    int32_t row[TYPING_KEYS][TYPING_POSITIONS];
    int32_t column[TYPING_KEYS][TYPING_POSITIONS];
    int32_t correct[TYPING_POSITIONS];
};

// The next whitespace-separated token of the file into out (at most cap bytes kept): its length,
// or -1 at the end of the file. A token that runs into the end of the file is a token too.
int32_t TypingDict_NextToken(FILE* f, char* out, int32_t cap);

// Loads both files unless loaded; a missing file leaves the flag clear, so the next use reads
// both again. Every lookup calls it first.
void TypingDict_Load();
// The tables (loaded or not), and their reset (tests; the files are read at the next use).
const TypingDictTables* TypingDict_Get();
void TypingDict_Reset();
// Reads both tables from the two files given (the loader's own paths otherwise); 1 when both read.
int32_t TypingDict_LoadFiles(const char* dictPath, const char* dupPath);

// Dictionary row (0-9) of character k of text and its column; -1 (column unchanged) for a null
// text, k past the text's positions or a zero first byte; -1 with column 0 when not found.
int32_t TypingDict_FindChar(const char* text, int32_t k, int32_t* column);
// Positions of a text: byte length / 2, at most 10.
int32_t TypingDict_Positions(const char* text);
// Whether two characters stand in one duplicate row.
int32_t TypingDict_IsDuplicate(const TypingChar& a, const TypingChar& b);
// The character at (row, column), empty outside the table.
TypingChar TypingDict_At(int32_t row, int32_t column);

// True when the first correct choice of group 1 is a basic-kana answer: with acceptSingle any
// text of 2 or 3 bytes, else one whose first character lies in dictionary row 0.
bool Quiz_IsBasicKanaAnswer(CQuizQuestion* question, int32_t acceptSingle);

// The texts a build chooses from.
struct TypingCandidateInput {
    const char* answer = nullptr;
    const char* wrongs[TYPING_WRONGS] = {};
    int32_t wrongCount = 0;
    const char* alternatives[TYPING_ALTERNATIVES] = {};
    int32_t alternativeCount = 0;
    // The panel form: no wrong key offers a character the answer has at a later position.
    bool panelForm = false;
};
// Builds the keys from the texts with the seed; the synchronised generator is left as it was.
void TypingDict_BuildKeys(const TypingCandidateInput& in, uint64_t seed, TypingKeys* out);
// The panel's inputs from its question: the answer (first correct choice of group 1), the first
// three wrong choices of group 1, the further correct choices of group 1 and those of group 2.
void TypingDict_QuestionInput(CQuizQuestion* question, TypingCandidateInput* in);
// The record form: answers[0] is the answer, the others alternatives (20 at most); 3 wrongs at most.
void TypingDict_BuildRecord(TypingCandidateRecord* record, uint64_t seed, int32_t answerCount,
                            const char* const* answers, int32_t wrongCount, const char* const* wrongs);
// The kanji quiz's name of the kana key builder's first step.
inline constexpr auto& TypingKeys_SplitReading = TypingDict_BuildRecord;
