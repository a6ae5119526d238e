// namecheck.cpp -- the prohibited-word check on names and the question text checks
#include "app/misc/namecheck.h"

#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/links.h"
#include "app/misc/internal/textout.h"
#include "app/misc/text.h"
#include "host/sysroot.h"

namespace WzMisc {

namespace {

// The delivered list first, then the shipped one.
const char kProhibitDelivered[] = "/home/disk1//share/conf//prohibit21.txt";
const char kProhibitShipped[] = "../../data/nameentry/prohibit21.txt";

constexpr int32_t kTextBuf = 1024;
constexpr int32_t kSortTextBuf = 512;
constexpr int32_t kSortPartBuf = 257; // collections up to 254 bytes

const char kSelectHead[] = "次のうち、";
const char kSelectTail[] = "を選びなさい。";
constexpr int32_t kSelectHeadLen = sizeof(kSelectHead) - 1;
constexpr int32_t kSelectTailLen = sizeof(kSelectTail) - 1;
// Counted in bytes, so 36 double-byte characters; with head and tail, the longest choice question
// is 96 bytes.
constexpr int32_t kSelectMiddleMax = 72;
// Five and seven double-byte characters. In UTF-8 the same literals would be 15 and 21 bytes, and
// the byte offsets used for trimming would no longer fit the text, so such a build stops here.
static_assert(kSelectHeadLen == 10 && kSelectTailLen == 14);

const char kSortHead[] = "次の";
const char kSortObject[] = "を";
const char kSortObjectComma[] = "を、";
const char kSortTail[] = "に並べ替えなさい";

constexpr int32_t kQueryKanjiRule = 13;
constexpr int32_t kKanjiRuleOn = 3;
constexpr float kMinKanjiRatio = 0.3f;

// The caller closes the file. Null means neither path could be opened.
FILE* OpenProhibitList()
{
    FILE* fp = fopen(SysRoot_Path(kProhibitDelivered).c_str(), "r");
    if (fp != nullptr) {
        return fp;
    }
    DebugLog("share/禁止用語ファイルが開けませんでした。");
    fp = fopen(kProhibitShipped, "r");
    if (fp == nullptr) {
        DebugLog("data/禁止用語ファイルが開けませんでした。");
    }
    return fp;
}

// c is an fgetc result, 0 to 255 or EOF, so a double-byte lead byte does not arrive as a negative
// number.
bool IsBlank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The next white-space separated word; false at the end. A word longer than the limit is
// skipped whole rather than split into pieces that would match on their own.
bool ReadWord(FILE* fp, char* word)
{
    for (;;) {
        int c;
        while ((c = fgetc(fp)) != EOF && IsBlank(c)) {
        }
        if (c == EOF) {
            return false;
        }
        int32_t len = 0;
        bool tooLong = false;
        for (; c != EOF && !IsBlank(c); c = fgetc(fp)) {
            // A word of exactly 511 bytes still fits. The 512th byte marks it as too long, and the
            // rest is read to its end without being stored.
            if (len < kProhibitWordMaxBytes) {
                word[len++] = char(c);
            } else {
                tooLong = true;
            }
        }
        word[len] = 0;
        if (!tooLong) {
            return true;
        }
    }
}

// List words are compared as they stand in the file, so they must be written in the same normal
// form as the name. With no list open, nothing matches.
bool ListWordOccursIn(const char* name)
{
    FILE* fp = OpenProhibitList();
    if (fp == nullptr) {
        return false;
    }
    char word[kProhibitWordMaxBytes + 1];
    bool found = false;
    while (!found && ReadWord(fp, word)) {
        found = strstr(name, word) != nullptr;
    }
    fclose(fp);
    return found;
}

} // namespace

int32_t CheckProhibitedWord(const char* name)
{
    // This length check comes first because the work buffers below are sized for kNameMaxBytes
    // plus the terminator.
    if (strlen(name) > size_t(kNameMaxBytes)) {
        return 1;
    }
    char a[kNameMaxBytes + 1];
    char b[kNameMaxBytes + 1];
    // Serves just the emptiness test; the next conversion starts again from name and overwrites a.
    RemoveWideSpaces(a, name, sizeof a);
    if (a[0] == 0) {
        return 1;
    }
    ToKatakana(a, name, sizeof a);
    ToLargeKana(b, a, sizeof b);
    ToUpperWide(a, b, sizeof a); // a: the normal form, spaces still in

    // Two passes over the list: the first can match list words that contain a dash themselves, the
    // second finds words that the name breaks up with dashes.
    RemoveSymbolsKeepDash(b, a, sizeof b);
    if (ListWordOccursIn(b)) {
        return 1;
    }
    RemoveSymbols(b, a, sizeof b);
    return ListWordOccursIn(b) ? 1 : 0;
}

int32_t CheckQuestionText(const char* text)
{
    char wide[kTextBuf];
    char flat[kTextBuf];
    ToFullWidth(text, wide, sizeof wide, 0);
    RemoveNewlines(wide, flat, sizeof flat);
    const int32_t len = int32_t(strlen(flat));

    int32_t kanji = 0;
    int32_t others = 0;
    // Steps by two bytes, which relies on ToFullWidth having made each character double-byte.
    for (int32_t i = 0; i < len; i += 2) {
        uint32_t mask = 0;
        GetCharClass(flat + i, &mask);
        if (mask & (kClassExtF4 | kClassExtF0 | kClassControl)) {
            return 0;
        }
        if (mask & kClassKanjiLike) {
            kanji++;
        } else {
            others++;
        }
    }
    // Empty text skips both the query and the ratio. With the rule on, 3 kanji in 10 characters
    // pass and 2 in 7 (about 0.29) fail.
    if (kanji + others > 0 && App_Links().QuizMgr_SubQuery(kQueryKanjiRule, 1, 0) == kKanjiRuleOn &&
        float(kanji) / float(kanji + others) < kMinKanjiRatio) {
        return 0;
    }
    return 1;
}

int32_t TrimSelectQuestion(const char* text, char* dst, int32_t size)
{
    char flat[kTextBuf];
    RemoveNewlines(text, flat, sizeof flat);
    const int32_t len = int32_t(strlen(flat));
    const int32_t middle = len - kSelectHeadLen - kSelectTailLen;
    // The middle >= 0 test must precede the compares: it stops head and tail from overlapping and
    // the tail pointer from falling before flat. A 24-byte text gives an empty middle and still
    // counts.
    const bool isSelect = middle >= 0 && middle <= kSelectMiddleMax && memcmp(flat, kSelectHead, kSelectHeadLen) == 0 &&
                          memcmp(flat + len - kSelectTailLen, kSelectTail, kSelectTailLen) == 0;
    if (dst != nullptr) {
        TextOut out(dst, size);
        // A choice question is copied from the flattened text, other text from the original with
        // its line feeds kept.
        const char* from = isSelect ? flat + kSelectHeadLen : text;
        PutChars(out, from, from + (isSelect ? middle : int32_t(strlen(text))), false);
    }
    return isSelect ? 1 : 0;
}

int32_t IsSortQuestion(const char* text)
{
    char flat[kSortTextBuf];
    char part[kSortPartBuf];
    RemoveNewlines(text, flat, sizeof flat);
    // The contents of part are not used, so both calls can share it. A text like 次の数字を小さい順に並べ替えなさい
    // passes; a second を anywhere fails it.
    const bool ok = ExtractBetween(part, flat, kSortHead, kSortObject, sizeof part) == 1 &&
                    ExtractBetween(part, flat, kSortObject, kSortTail, sizeof part) == 1 &&
                    strstr(flat, kSortObjectComma) == nullptr && CountText(flat, kSortObject) == 1;
    if (!ok) {
        DebugLog("NG:%s", text);
        return 0;
    }
    return 1;
}

} // namespace WzMisc
