// titlelists.h -- the player's counted item and title lists
//
// Title ids group by tens: id / 10 is the title, id mod 10 its level; a list holds one id a group.
#pragma once

#include <cstdint>

struct IdBlock {
    int32_t Count;
    const uint16_t* Ids;
    const uint8_t* Marks; // new-marks beside the ids, or null
};

struct TitleLists {
    static constexpr int32_t OWNED_MAX = 1500; // at most 1499 used
    int32_t ItemPossessNum;
    uint16_t Items[OWNED_MAX];
    uint8_t ItemNew[OWNED_MAX];
    int32_t GameItemNum; // obtained in this game, up to 200
    uint16_t GameItems[200];
    int32_t RecvItemNum; // received, up to 199
    uint16_t RecvItems[200];
    int32_t TitlePossessNum;
    uint16_t Titles[OWNED_MAX];
    uint8_t TitleNew[OWNED_MAX];
    int32_t GameTitleNum; // obtained in this game, up to 199
    uint16_t GameTitles[200];
    int32_t ExtraNum;
    uint16_t Extra[200];

    void Clear();
    int32_t HasItem(uint16_t id) const;
    int32_t HasNewItem(uint16_t id) const;
    // Position + 1 of an owned title, 0 when not owned.
    int32_t FindTitle(uint16_t id) const;
    // Same-group replacement, or append below 1499 entries and an ascending sort; 0 when full.
    int32_t PutOwnedTitle(uint16_t id);
    // Titles of this game keep the higher id of a group; then the owned list follows.
    int32_t AddGameTitle(uint16_t id);
    // Rebuild an owned list from reply blocks; a block that would reach 1500 entries is skipped.
    void LoadOwnedItems(const IdBlock* blocks, int32_t count, bool withMarks);
    void LoadOwnedTitles(const IdBlock* blocks, int32_t count);
};
