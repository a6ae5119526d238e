// rankingtree.h -- what every ranking reader shares: the file read whole into a NUL-terminated
// text, the tree parse with its ranking node, the sections' checks, the date and id entries, and
// the value reads of an entry's children (text limits, integers, the rate)
//
// Every message is "<kind name> : <what>" on the debug log; a reader passes its kind's name.
#pragma once

#include <cstdint>

#include "framework/prop/pnprop.h"

namespace ranking {

constexpr int32_t kTextBytes = 128; // a text field: at most 127 bytes and its NUL
constexpr int32_t kRateChars = 8;

// "<name> : <message>" on the debug log.
void Log(const char* name, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// The file on the drive read whole into a zero-filled block two bytes longer than the file
// (NUL-terminated); null on a missing or unreadable file (*allocFailed 0) or when the block could
// not be had (*allocFailed 1). The block goes back with ReleaseText.
char* ReadText(const char* drive, const char* file, int* allocFailed);
void ReleaseText(char* text);

// A parsed ranking file: the tree and its first node, or nothing after "data broke" /
// "pRankInfo broke" / "childsize error [%d]" (children: the count the node must have; -1 any).
class RankingTree {
public:
    RankingTree(const char* name, const char* text, int32_t children);
    ~RankingTree();
    RankingTree(const RankingTree&) = delete;
    RankingTree& operator=(const RankingTree&) = delete;
    const PnPropNode* Root() const { return m_pRoot; }

    // Section i of the ranking node: a named node, or null after "pRankChild broke" /
    // "illegal datatype".
    const PnPropNode* Section(int32_t i) const;

private:
    const char* m_pszName;
    PnPropTree* m_pTree = nullptr;
    const PnPropNode* m_pRoot = nullptr;
};

// A named node's name ("" for anything else).
const char* NodeName(const PnPropNode* node);
int IsNamed(const PnPropNode* node, const char* name);

// A "DATEDATA" section of exactly `count` "DATE" entries with KIND "date", each three values:
// year, month, day into dates[k][0..2]. 0 after its message.
int ReadDates(const char* name, const PnPropNode* section, int32_t count, int32_t (*dates)[3]);
// A "DATEDATA" section of one date into the program-wide ranking date (g_iRankYear/Month/Day). 0
// after its message, the date unchanged.
int ReadRankDate(const char* name, const PnPropNode* section);
// An "ID" section of one "ID" entry with KIND "id" and a value; missingEntry is the message of a
// missing entry ("pDateInfo broke2"). 0 after its message.
int ReadId(const char* name, const PnPropNode* section, int32_t* id, const char* missingEntry = "pDateInfo broke2");

// An entry's n-th value, or null when it has none (a node stands there, or the children ran out).
const PnPropNode* ValueAt(const PnPropNode* entry, int32_t n);
// Number of children, as the readers count them.
int32_t ChildCount(const PnPropNode* node);
// An entry with at least `least` children; a record shorter than the values a reader takes is
// refused with the message given.
int HasValues(const char* name, const PnPropNode* entry, int32_t least, const char* message);
// Exactly n children, every one a value; otherwise the message.
int HasExactValues(const char* name, const PnPropNode* entry, int32_t n, const char* message);
// The value's text into out (128 bytes) when it has at most 127 bytes; 0 (out untouched) beyond.
int CopyText(char* out, const PnPropNode* value);
int32_t IntOf(const PnPropNode* value);
const char* TextOf(const PnPropNode* value);
// The value's text read as an unsigned decimal number (more than 32 bits may stand there).
uint64_t UnsignedOf(const PnPropNode* value);
// 1 when the entry's KIND property reads as the word.
int HasKind(const PnPropNode* entry, const char* kind);

} // namespace ranking
