// question.cpp -- CQuizQuestion: texts, choices, groups and the seeded shuffle
#include "quizdata/question.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "graphics/hybase.h"
#include "graphicscore/jbrandom.h"

// Holds one question's texts, choices, items and image, and finds choices by group, current
// position or stored rank. SetChoiceCount stamps each new choice with its stored position in
// m_iIndex; ShuffleChoices moves whole choices, so the stamp travels along, and PosOfIndexRank
// sorts on it to recover the stored order. Clear empties the arrays, texts and image but leaves
// the attribute fields, m_iFlags and m_iImageNo alone.
void CQuizQuestion::Clear()
{
    SetChoiceCount(0);
    SetItemCount(0);
    ReleaseImage();
    SetSubText(nullptr, 0);
    for (PnString& s : m_Text) {
        s.Release();
    }
}

void CQuizQuestion::SetSubText(const char* text, int32_t value)
{
    if (text != nullptr && text[0] != 0) {
        m_SubText = text;
        m_iSubTextFlag = 1;
        m_iSubValue = value;
    } else {
        m_SubText.Release();
        m_iSubTextFlag = 0;
        m_iSubValue = 0;
    }
}

// The old array is deleted first, so earlier choice pointers become invalid and no text or flag
// carries over.
void CQuizQuestion::SetChoiceCount(int32_t n)
{
    delete[] m_pChoices;
    m_pChoices = nullptr;
    m_iChoiceCount = n > 0 ? n : 0;
    if (n > 0) {
        m_pChoices = new CQuizChoice[size_t(n)];
        for (int32_t i = 0; i < n; i++) {
            m_pChoices[i].m_iIndex = i;
        }
    }
}

void CQuizQuestion::SetItemCount(int32_t n)
{
    delete[] m_pItems;
    m_pItems = nullptr;
    m_iItemCount = n > 0 ? n : 0;
    if (n > 0) {
        m_pItems = new QuizItem[size_t(n)]();
    }
}

CQuizChoice* CQuizQuestion::GetChoiceInGroup(int32_t g, int32_t k)
{
    int32_t seen = 0;
    for (int32_t i = 0; i < m_iChoiceCount; i++) {
        // The increment runs only for members of the group: for groups A, B, B, asking B with k =
        // 1 passes the first B and returns the third choice.
        if (m_pChoices[i].IsInGroup(g) && seen++ == k) {
            return &m_pChoices[i];
        }
    }
    // This is null when there are no choices.
    return m_pChoices;
}

int32_t CQuizQuestion::CountChoices(int32_t g) const
{
    int32_t n = 0;
    for (int32_t i = 0; i < m_iChoiceCount; i++) {
        n += m_pChoices[i].IsInGroup(g);
    }
    return n;
}

int32_t CQuizQuestion::HasGroup(int32_t g) const { return m_iChoiceCount > 0 && CountChoices(g) > 0 ? 1 : 0; }

int32_t CQuizQuestion::PosOfIndexRank(int32_t k) const
{
    std::vector<std::pair<int32_t, int32_t>> pairs; // (index, position)
    for (int32_t i = 0; i < m_iChoiceCount; i++) {
        pairs.emplace_back(m_pChoices[i].m_iIndex, i);
    }
    // Stamps 2, 0, 1 in current order sort to positions 1, 2, 0, so rank 0 answers position 1.
    for (size_t pass = 0; pass < pairs.size(); pass++) {
        for (size_t i = 0; i + 1 < pairs.size(); i++) {
            if (pairs[i].first > pairs[i + 1].first) {
                std::swap(pairs[i], pairs[i + 1]);
            }
        }
    }
    if (k < 0 || size_t(k) >= pairs.size()) {
        return 0;
    }
    return pairs[size_t(k)].second;
}

CQuizChoice* CQuizQuestion::GetChoiceByIndex(int32_t k)
{
    return m_iChoiceCount > 0 ? &m_pChoices[PosOfIndexRank(k)] : m_pChoices;
}

int32_t CQuizQuestion::GetChoicePosByIndex(int32_t k) const { return m_iChoiceCount > 0 ? PosOfIndexRank(k) : 0; }

void CQuizQuestion::ShuffleChoices(uint64_t seed)
{
    if (m_iChoiceCount <= 0) {
        return;
    }
    if (m_iChoiceCount == 2) {
        // Seed 250 gives 2, which is even, and swaps; seed 150 gives 1 and leaves the order.
        if (((seed / 100) & 1) == 0) {
            std::swap(m_pChoices[0], m_pChoices[1]);
        }
        return;
    }
    const uint64_t previous = jbSetRandomSeed(seed);
    const uint32_t n = uint32_t(m_iChoiceCount);
    // The swap count is drawn before the positions; adding or reordering draws would change the
    // order that a seed yields.
    const uint32_t swaps = 4000 + jbRandomInt(1000);
    for (uint32_t s = 0; s < swaps; s++) {
        const uint32_t d = jbRandomInt(n);
        const uint32_t e = jbRandomInt(n);
        if (d != e) {
            std::swap(m_pChoices[d], m_pChoices[e]);
        }
    }
    jbSetRandomSeed(previous);
}

void CQuizQuestion::SetImage(HyBase* image)
{
    ReleaseImage();
    // No reference is added, so the caller hands its own over to ReleaseImage.
    m_pImage = image;
}

void CQuizQuestion::ReleaseImage()
{
    if (m_pImage != nullptr) {
        m_pImage->Release();
        m_pImage = nullptr;
    }
}
