// titlelists.cpp -- the counted item and title lists
#include "player/titlelists.h"

#include <algorithm>
#include <cstring>

namespace {

int32_t Used(int32_t count, int32_t cap) { return count < 0 ? 0 : count > cap ? cap : count; }

int32_t FindGroup(const uint16_t* ids, int32_t count, uint16_t id)
{
    for (int32_t i = 0; i < count; ++i) {
        if (ids[i] / 10 == id / 10) {
            return i;
        }
    }
    return -1;
}

bool Contains(const uint16_t* ids, int32_t count, uint16_t id)
{
    return std::find(ids, ids + count, id) != ids + count;
}

void Load(uint16_t* ids, uint8_t* marks, int32_t& count, const IdBlock* blocks, int32_t n, bool withMarks)
{
    count = 0;
    for (int32_t b = 0; b < n; ++b) {
        const IdBlock& k = blocks[b];
        if (k.Count <= 0 || k.Ids == nullptr || count + k.Count >= TitleLists::OWNED_MAX) {
            continue;
        }
        memcpy(ids + count, k.Ids, sizeof(ids[0]) * size_t(k.Count));
        if (marks != nullptr) {
            if (withMarks && k.Marks != nullptr) {
                memcpy(marks + count, k.Marks, size_t(k.Count));
            } else {
                memset(marks + count, 0, size_t(k.Count));
            }
        }
        count += k.Count;
    }
}

} // namespace

void TitleLists::Clear() { memset(static_cast<void*>(this), 0, sizeof(*this)); }

int32_t TitleLists::HasItem(uint16_t id) const { return Contains(Items, Used(ItemPossessNum, OWNED_MAX), id) ? 1 : 0; }
int32_t TitleLists::HasNewItem(uint16_t id) const { return Contains(GameItems, Used(GameItemNum, 200), id) ? 1 : 0; }

int32_t TitleLists::FindTitle(uint16_t id) const
{
    const int32_t n = Used(TitlePossessNum, OWNED_MAX);
    for (int32_t i = 0; i < n; ++i) {
        if (Titles[i] == id) {
            return i + 1;
        }
    }
    return 0;
}

int32_t TitleLists::PutOwnedTitle(uint16_t id)
{
    const int32_t n = Used(TitlePossessNum, OWNED_MAX);
    const int32_t at = FindGroup(Titles, n, id);
    if (at >= 0) {
        Titles[at] = id;
        return 1;
    }
    if (n >= OWNED_MAX - 1) {
        return 0;
    }
    Titles[n] = id;
    TitlePossessNum = n + 1;
    std::sort(Titles, Titles + TitlePossessNum);
    return 1;
}

int32_t TitleLists::AddGameTitle(uint16_t id)
{
    const int32_t n = Used(GameTitleNum, 199);
    const int32_t at = FindGroup(GameTitles, n, id);
    if (at >= 0) {
        if (GameTitles[at] >= id) {
            return 1;
        }
        GameTitles[at] = id;
    } else {
        if (n >= 199) {
            return 0;
        }
        GameTitles[n] = id;
        GameTitleNum = n + 1;
    }
    PutOwnedTitle(id);
    return 1;
}

void TitleLists::LoadOwnedItems(const IdBlock* blocks, int32_t count, bool withMarks)
{
    Load(Items, ItemNew, ItemPossessNum, blocks, count, withMarks);
}

void TitleLists::LoadOwnedTitles(const IdBlock* blocks, int32_t count)
{
    Load(Titles, TitleNew, TitlePossessNum, blocks, count, false);
}
