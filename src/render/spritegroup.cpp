// spritegroup.cpp -- sprite groups over the built-in layout table
#include "render/spritegroup.h"

#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

// Builds one item from string literals, which the preprocessor lets the compiler join:
// ITEM("title", "Title", 1, 1, 5000) gives the path "title/PXA/Title". Group and clip must
// therefore be literals, not variables. The fixed 1 after visible is the draw switch and 1.0f is
// the speed, so each item made here starts drawable and at normal speed.
#define ITEM(group, clip, visible, loop, priority)                                                                     \
    {                                                                                                                  \
        group, group "/PXA/" clip, visible, 1, loop, 1.0f, priority                                                    \
    }

// Items of layout 0. The row's count is written by hand as 1 and is not derived from this array,
// so adding an item here means raising that number too, or the new item gets no sprite.
const SpriteGroupItem kTitleItems[] = {
    ITEM("title", "Title", 1, 1, 5000),
};

// Items of layout 2, whose row gives the count 21. Position is identity: item i sets up the sprite
// that GetSprite(i) returns, so inserting an entry in the middle shifts the later indices. Items 5
// to 15 are eleven sprites on the same Result_DetailsPlate clip, told apart only by index and
// priority. Items 3 and 4 and items 16 to 20 start hidden and stay so until SetVisible is called
// on them.
const SpriteGroupItem kVsResultItems[] = {
    ITEM("vs_result", "Result_Title", 1, 1, 4980),        ITEM("vs_result", "Result_Playoff_Win", 1, 1, 4000),
    ITEM("vs_result", "Result_Playoff_Lose", 1, 1, 4000), ITEM("vs_result", "Result_PlateL", 0, 0, 4002),
    ITEM("vs_result", "Result_PlateR", 0, 0, 4002),       ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4002),
    ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4004), ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4006),
    ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4008), ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4010),
    ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4012), ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4000),
    ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4002), ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4004),
    ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4006), ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4008),
    ITEM("vs_result", "Result_Gyakuten", 0, 1, 4008),     ITEM("vs_result", "Result_Kanzen", 0, 1, 4008),
    ITEM("vs_result", "Result_Kanpu", 0, 1, 4008),        ITEM("vs_result", "Result_Yusyo", 0, 1, 4008),
    ITEM("vs_result", "Result_JunYusyo", 0, 1, 4008),
};
#undef ITEM

// Texture and chart share the group and the name.
#define ROW(items, count, group, name)                                                                                 \
    {                                                                                                                  \
        items, count, group, group "/TEX/" name, group "/PXC/" name                                                    \
    }

// The item lists of most rows go with their asset groups' layouts and are not here yet: those rows
// make their sprites, which stay unset (they draw nothing) until the lists are added.
const SpriteGroupRow kRows[SPRITEGROUP_LAYOUTS] = {
    ROW(kTitleItems, 1, "title", "Wz_Title"),                                      // 0
    ROW(nullptr, 1, "gameover", "test3_Wz_GameOver"),                              // 1
    ROW(kVsResultItems, 21, "vs_result", "Wzv2_Result"),                           // 2
    ROW(nullptr, 10, "vs_result", "Wzv2_Result"),                                  // 3
    ROW(nullptr, 32, "vs_result", "Wz_TokuShitten"),                               // 4
    ROW(nullptr, 3, "vs_result", "Wz_VSResultNickname"),                           // 5
    ROW(nullptr, 15, "vs_result", "Wz_VSResultQuizPower"),                         // 6
    ROW(nullptr, 4, "mobile_mission_02", "Wz_Mobile_Mission_02"),                  // 7
    ROW(nullptr, 11, "vs_event_result", "Wz_Event_Result"),                        // 8
    ROW(nullptr, 6, "vs_event_result", "Wz_Event_Result_QuizPower"),               // 9
    ROW(nullptr, 3, "storefight", "Wz_StoreFighting_Result"),                      // 10
    ROW(nullptr, 5, "storefight", "Wz_StoreFighting_Result"),                      // 11
    ROW(nullptr, 42, "doubles_result", "Wzv3_Doubles_Integrated_Result"),          // 12
    ROW(nullptr, 14, "vs_4pyosen_result", "Wzv2_Quiz_YosenResult"),                // 13
    ROW(nullptr, 1, "vs_4pyosen_result", "Wzv2_4P_TotalResult_KesyouSinsyutu"),    // 14
    ROW(nullptr, 21, "quiz_common", "Wz_Quiz_Result"),                             // 15
    ROW(nullptr, 5, "vs_result", "Wz_Quiz_Result2"),                               // 16
    ROW(nullptr, 9, "quiz_common", "Wz_Quiz_Common"),                              // 17
    ROW(nullptr, 1, "quiz_common", "Wz_Quiz_Common"),                              // 18
    ROW(nullptr, 2, "quiz_common", "Wz_Quiz_2ndChance"),                           // 19
    ROW(nullptr, 2, "quiz_common", "Wzv2_Quiz_Zishin"),                            // 20
    ROW(nullptr, 4, "quiz_common", "Wz_Quiz_TextIndication"),                      // 21
    ROW(nullptr, 1, "quiz_common", "Wz_Quiz_Touch"),                               // 22
    ROW(nullptr, 9, "quiz_common", "Wz_Quiz_Common"),                              // 23
    ROW(nullptr, 9, "quiz_common", "Wz_Quiz_Common"),                              // 24
    ROW(nullptr, 3, "quiz_common", "Wz_Quiz_Common"),                              // 25
    ROW(nullptr, 25, "quiz_common", "Wz_Quiz_Result"),                             // 26
    ROW(nullptr, 1, "quiz_hayaoshi", "Wz_Quiz_Hayaoshi"),                          // 27
    ROW(nullptr, 8, "quiz_tatou", "Wz_Quiz_Tatou"),                                // 28
    ROW(nullptr, 61, "quiz_chickenrace", "Wz_Quiz_Chikin"),                        // 29
    ROW(nullptr, 28, "quiz_explosion", "Wz_Quiz_Explosion"),                       // 30
    ROW(nullptr, 4, "quiz_explosion", "Wz_Quiz_Explosion"),                        // 31
    ROW(nullptr, 9, "quiz_explosion", "Wz_Quiz_Explosion"),                        // 32
    ROW(nullptr, 5, "quiz_fasttech", "Wzv2_Quiz_Technical4P"),                     // 33
    ROW(nullptr, 1, "quiz_common", "Wz_Quiz_Result"),                              // 34
    ROW(nullptr, 8, "quiz_fastpanel", "Wz_Quiz_GazouHayaoshi"),                    // 35
    ROW(nullptr, 4, "quiz_v2_visual", "Wzv2_Quiz_Visual4P"),                       // 36
    ROW(nullptr, 9, "quiz_carddash_card", "Wzv2_Quiz_CardDash4P_Card"),            // 37
    ROW(nullptr, 8, "question_yontaku", "Wz_Quiz_4taku"),                          // 38
    ROW(nullptr, 8, "question_yontaku", "Wz_Quiz_2taku"),                          // 39
    ROW(nullptr, 17, "quiz_tatou", "Wz_Quiz_Tatou"),                               // 40
    ROW(nullptr, 17, "quiz_pair_tsumikasane", "Wzv3_Quiz_Doubles_Tumi"),           // 41
    ROW(nullptr, 17, "quiz_pair_amanojaku", "Wzv3_Quiz_Doubles_Amanojaku"),        // 42
    ROW(nullptr, 7, "quiz_pair_amanojaku", "Wzv3_Quiz_Doubles_Amanojaku"),         // 43
    ROW(nullptr, 9, "quiz_pair_amanojaku", "Wzv3_Quiz_Doubles_Amanojaku"),         // 44
    ROW(nullptr, 2, "quiz_pair_amanojaku", "Wzv3_Quiz_Doubles_Amanojaku"),         // 45
    ROW(nullptr, 2, "question_typing_a", "Wz_Quiz_Typing_A"),                      // 46
    ROW(nullptr, 6, "question_typing_a", "Wz_Quiz_Typing_A"),                      // 47
    ROW(nullptr, 32, "question_typing_d", "Wz_Quiz_Typing_D"),                     // 48
    ROW(nullptr, 32, "question_typing_d_small", "Wzv2_Quiz_Typing_D_Training"),    // 49
    ROW(nullptr, 32, "question_typing_d", "Wz_Quiz_Typing_D"),                     // 50
    ROW(nullptr, 4, "quiz_pair_visual", "Wzv3_Quiz_kanjiVisual"),                  // 51
    ROW(nullptr, 4, "quiz_common", "Wz_Quiz_Result"),                              // 52
    ROW(nullptr, 20, "quiz_narabekae", "Wz_Quiz_Narabekae"),                       // 53
    ROW(nullptr, 31, "quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P"),                 // 54
    ROW(nullptr, 16, "quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P"),                  // 55
    ROW(nullptr, 4, "quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P"),                   // 56
    ROW(nullptr, 3, "quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P"),                   // 57
    ROW(nullptr, 5, "v2_tablestar", "Wzv2_GyakutenRound"),                         // 58
    ROW(nullptr, 5, "quiz_commonV2", "Wzv2_Quiz_Zishin4P"),                        // 59
    ROW(nullptr, 9, "quiz_v2_pressure", "Wzv2_Quiz_Tengoku"),                      // 60
    ROW(nullptr, 4, "quiz_v2_pressure", "Wzv2_Quiz_Tengoku"),                      // 61
    ROW(nullptr, 14, "quiz_v2_carddash", "Wzv2_Quiz_CardDash4P"),                  // 62
    ROW(nullptr, 4, "quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P"),                   // 63
    ROW(nullptr, 3, "quiz_v2_carddash", "Wzv2_Quiz_CardDash4P"),                   // 64
    ROW(nullptr, 11, "quiz_v2_kanji", "Wzv2_Quiz_Kanji"),                          // 65
    ROW(nullptr, 5, "quiz_v2_kanji", "Wzv2_Quiz_Kanji"),                           // 66
    ROW(nullptr, 30, "quiz_v2_kanji", "Wzv2_Quiz_Kanji"),                          // 67
    ROW(nullptr, 17, "quiz_v2_kanji", "Wzv2_Quiz_Kanji"),                          // 68
    ROW(nullptr, 7, "quiz_v2_bombroulette", "Wzv2_Quiz_BakudanRoulette"),          // 69
    ROW(nullptr, 11, "question_picselect", "Wzv3_Quiz_PictureSelect"),             // 70
    ROW(nullptr, 21, "question_picselect", "Wzv3_Quiz_PictureSelect"),             // 71
    ROW(nullptr, 11, "question_wordselect", "Wzv3_Quiz_WordSelect"),               // 72
    ROW(nullptr, 20, "question_anaume", "Wzv3_Quiz_Anaume"),                       // 73
    ROW(nullptr, 4, "feeling", "Wzv2_Feeling"),                                    // 74
    ROW(nullptr, 16, "round_result", "Wzv2_4P_RoundResult"),                       // 75
    ROW(nullptr, 1, "round_result", "Wzv2_1stInfo_RoundPoint"),                    // 76
    ROW(nullptr, 1, "round_result", "Wzv3_1stInfo_RoundPoint_4P"),                 // 77
    ROW(nullptr, 1, "round_result", "Wzv3_1stInfo_Doubles_RoundPoint"),            // 78
    ROW(nullptr, 35, "vs_4pyosen_result", "Wzv2_4P_TotalResult"),                  // 79
    ROW(nullptr, 1, "vs_4pyosen_result", "Wzv2_4P_TotalResult_KesyouSinsyutu"),    // 80
    ROW(nullptr, 1, "vs_4pyosen_result", "Wzv2_4P_TotalResult"),                   // 81
    ROW(nullptr, 4, "common", "Wz_Kestrel_Icon"),                                  // 82
    ROW(nullptr, 4, "common", "Wz_Kestrel_Icon_VGA"),                              // 83
    ROW(nullptr, 11, "common", "Wz_TitleWindow"),                                  // 84
    ROW(nullptr, 12, "match", "Wz_League"),                                        // 85
    ROW(nullptr, 47, "match", "Wz_League"),                                        // 86
    ROW(nullptr, 8, "league", "Wz_LeagueWin"),                                     // 87
    ROW(nullptr, 5, "match", "Wz_League_RankText"),                                // 88
    ROW(nullptr, 11, "tutorial", "Wz_Tutorial"),                                   // 89
    ROW(nullptr, 11, "tutorial", "Wz_Tutorial"),                                   // 90
    ROW(nullptr, 6, "v2_tutorial", "Wzv2_Tutorial"),                               // 91
    ROW(nullptr, 6, "v2_tutorial_doubles", "Wzv2_Tutorial_Doubles"),               // 92
    ROW(nullptr, 2, "information_break", "Wzv2_InfoText_Round"),                   // 93
    ROW(nullptr, 43, "select", "Wz_CharaSelect"),                                  // 94
    ROW(nullptr, 15, "v2_select", "Wzv2_Select_All"),                              // 95
    ROW(nullptr, 3, "select", "Wz_CharaSelectNoIC"),                               // 96
    ROW(nullptr, 3, "v2_select", "Wzv2_Select_All"),                               // 97
    ROW(nullptr, 2, "common", "Wz_BarTest"),                                       // 98
    ROW(nullptr, 1, "quiz_common", "Wz_Quiz_Fight"),                               // 99
    ROW(nullptr, 6, "quiz_common", "Wz_Quiz_TokuiNigate"),                         // 100
    ROW(nullptr, 2, "quiz_explosion", "Wz_Quiz_Explosion"),                        // 101
    ROW(nullptr, 5, "common", "Wz_Credits"),                                       // 102
    ROW(nullptr, 5, "common", "Wz_CloseInfo"),                                     // 103
    ROW(nullptr, 3, "quiz_common", "Wz_Quiz_GenreSelectText"),                     // 104
    ROW(nullptr, 1, "updateinfo", "Wz_UpdateInfo"),                                // 105
    ROW(nullptr, 62, "storefight12", "Wzv2_Store_TennaiVs"),                       // 106
    ROW(nullptr, 2, "storefight12", "Wzv2_Store_TennaiVs"),                        // 107
    ROW(nullptr, 5, "storefight12", "Wz_TennaiVs_Handicap"),                       // 108
    ROW(nullptr, 37, "storefight12", "Wzv2_TennaiVs_Round"),                       // 109
    ROW(nullptr, 4, "storefight12", "Wz_Tennai_Total_Result"),                     // 110
    ROW(nullptr, 5, "leaguedetails_separation", "Wz_LeagueDetails_Separation"),    // 111
    ROW(nullptr, 1, "common", "Wz_Timer_99"),                                      // 112
    ROW(nullptr, 2, "quiz_common", "Wz_StoreFighting_RoundEnd"),                   // 113
    ROW(nullptr, 1, "common", "Wz_Button_NoSave"),                                 // 114
    ROW(nullptr, 4, "quiz_commonV2", "Wzv2_TimeBar"),                              // 115
    ROW(nullptr, 4, "quiz_commonV2", "Wzv2_Quiz_Common"),                          // 116
    ROW(nullptr, 3, "quiz_commonV2", "Wzv2_Quiz_Common"),                          // 117
    ROW(nullptr, 9, "v2_titlematch", "Wzv2_TitleMatch"),                           // 118
    ROW(nullptr, 67, "v2_titlematch", "Wzv2_TitleMatch"),                          // 119
    ROW(nullptr, 6, "v2_training", "Wzv2_Matching_TabWindow"),                     // 120
    ROW(nullptr, 34, "v2_training", "Wzv2_Matching_Training"),                     // 121
    ROW(nullptr, 12, "v2_select", "Wzv2_Select_All"),                              // 122
    ROW(nullptr, 1, "v2_waiting", "Wzv2_Waiting"),                                 // 123
    ROW(nullptr, 5, "v2_select", "Wzv2_Select_All"),                               // 124
    ROW(nullptr, 12, "training_doubles", "Wzv3_Doubles_Training"),                 // 125
    ROW(nullptr, 85, "quiz_pair_tsumikasane", "Wzv3_Quiz_Doubles_Tumi"),           // 126
    ROW(nullptr, 9, "quiz_doubles_shiwake", "Wzv3_Quiz_Doubles_Shiwake"),          // 127
    ROW(nullptr, 2, "quiz_pair_visual", "Wzv3_Quiz_kanjiVisual"),                  // 128
    ROW(nullptr, 3, "quiz_pair_visual", "Wzv3_Quiz_kanjiVisual"),                  // 129
    ROW(nullptr, 1, "spchallenge_announce", "Wzv2_SpecialGenre_Info"),             // 130
    ROW(nullptr, 36, "spchallenge_progress", "Wzv2_SpecialGenre_Reports"),         // 131
    ROW(nullptr, 1, "spchallenge_progress", "Wzv2_1stInfo_SpecialGenre"),          // 132
    ROW(nullptr, 9, "spchallenge_result", "Wzv2_SpecialGenre_Kekka"),              // 133
    ROW(nullptr, 18, "mapstamp", "Wzv3_MatchComp_Map"),                            // 134
    ROW(nullptr, 38, "continue_map", "Wzv3_Continue_JPMap"),                       // 135
    ROW(nullptr, 9, "mapstamp", "Wzv3_MatchComp_Map"),                             // 136
    ROW(nullptr, 9, "continue", "Wz_Continue_Stamp"),                              // 137
    ROW(nullptr, 1, "continue_map", "Wzv2_1stInfo_Stamp"),                         // 138
    ROW(nullptr, 1, "continue_map", "Wzv3_1stInfo_Rival"),                         // 139
    ROW(nullptr, 30, "continue_doubles", "Wzv3_Continue_Doubles_4P"),              // 140
    ROW(nullptr, 76, "v2_ranking", "Wzv2_Ranking"),                                // 141
    ROW(nullptr, 27, "v2_ranking", "Wzv2_Ranking"),                                // 142
    ROW(nullptr, 103, "v2_ranking", "Wzv2_Ranking"),                               // 143
    ROW(nullptr, 14, "totalresult_st", "Wzv3_TotalResult_Short"),                  // 144
    ROW(nullptr, 12, "proranking_challenge", "Wzv3_Event_ProRanking_TotalResult"), // 145
    ROW(nullptr, 9, "proranking_weeklyresult", "Wzv3_Weekly_ProRanking_Info"),     // 146
};
#undef ROW

} // namespace

// The layout number is simply the position in kRows, so rows must keep their order. Several rows
// hold the same values, such as 23 and 24, yet each is a layout of its own number and cannot be
// merged without renumbering those after it. The row is static and constant: callers may keep the
// pointer and must not free it.
const SpriteGroupRow* SpriteGroup_GetRow(int32_t layout)
{
    // Both ends are checked: -1 gives null, and so does SPRITEGROUP_LAYOUTS itself, the first
    // number past the table.
    return layout >= 0 && layout < SPRITEGROUP_LAYOUTS ? &kRows[layout] : nullptr;
}

// Puts the group in its empty state: enabled and visible, but with no sprites, so updating,
// evaluating and drawing return at once until Create has run.
void CSpriteGroup::Init()
{
    m_iEnabled = 1;
    m_iVisible = 1;
    m_iCreated = 0;
    // Only forgets the array, it does not delete it. On a group that already owns sprites, call
    // Release before Init, or the array is lost.
    m_pSprites = nullptr;
    m_pszGroup = m_pszTexture = m_pszChart = nullptr;
    m_pItems = nullptr;
    m_iCount = 0;
}

// Turns a layout number into live sprites: look up the row, drop the old sprites, copy the row's
// values, allocate, then bind. The enabled and visible switches of the group are left as they
// were, so a group disabled before Create is still disabled after it.
void CSpriteGroup::Create(int32_t layout)
{
    // The lookup comes before Release, so an unknown layout leaves the present sprites and
    // bindings untouched. The caller gets no return value to tell it so.
    const SpriteGroupRow* row = SpriteGroup_GetRow(layout);
    if (row == nullptr) {
        return;
    }
    // Frees the previous layout's sprites before the pointer is overwritten below. Pointers
    // obtained earlier from GetSprite are invalid from here on. Release deletes whatever
    // m_pSprites holds, so the member must be null or a live array when Create is called.
    Release();
    // The row's strings and item list are borrowed from the static table, which is why Release has
    // nothing to free but the sprites.
    m_pszGroup = row->group;
    m_pszTexture = row->texturePath;
    m_pszChart = row->chartPath;
    m_pItems = row->items;
    m_iCount = row->count;
    // Each sprite starts with the CSprite defaults: visible, drawable, priority 5000. For a row
    // with a null item list these defaults stay, because Rebind then returns early: layout 12 gets
    // 42 such sprites. They can still be reached through GetSprite and set up by hand.
    m_pSprites = new CSprite[size_t(m_iCount)];
    // Has to follow the allocation and the assignments above, since it reads the sprite array, the
    // item list, the count and both paths.
    Rebind();
    // Set for rows without an item list too: it says that the sprites exist, not that they are
    // bound.
    m_iCreated = 1;
}

// Looks up the chart, clips and texture by path again and applies the item table to the existing
// sprites, without allocating. It can be called after Create whenever the bank's objects have
// changed, and pointers from GetSprite stay valid.
void CSpriteGroup::Rebind()
{
    // Either pointer may be null in normal use: no sprites before Create or after Release, and no
    // items for rows whose list is null. In the second case the sprites are kept as they are.
    if (m_pSprites == nullptr || m_pItems == nullptr) {
        return;
    }
    for (int32_t i = 0; i < m_iCount; i++) {
        // Items and sprites run in step up to m_iCount, so a row's list must hold at least as many
        // entries as its count says.
        const SpriteGroupItem& item = m_pItems[i];
        CSprite& s = m_pSprites[i];
        // Chart and texture are the same for the whole row, while the clip path differs by item.
        // In layout 2 each sprite asks for "vs_result/PXC/Wzv2_Result", but sprite 1 takes its
        // animation from "vs_result/PXA/Result_Playoff_Win".
        s.Setup(DataBankMgr_GetPxc(m_pszChart), DataBankMgr_GetPxa(item.clipPath), DataBankMgr_GetTex(m_pszTexture),
                item.loop, item.speed, item.priority);
        // Setup leaves these two switches alone, so they are set here. This also means that a
        // Rebind discards what the game has shown or hidden since: in layout 2, sprite 16 goes
        // back to hidden even if it was visible a moment before.
        s.SetVisible(item.visible);
        s.SetDrawEnable(item.draw);
    }
}

// Frees the sprites and nothing else. The paths, the item list and the count keep their values, so
// the null pointer, not the count, is what tells the other methods that there is nothing to work
// on.
void CSpriteGroup::Release()
{
    // Must be the array form, to match the new[] in Create. Deleting null does nothing, so Release
    // may be called on an empty group or twice in a row.
    delete[] m_pSprites;
    // Without this the next Release would delete the array a second time, and the null checks in
    // the other methods would let freed sprites through.
    m_pSprites = nullptr;
}

// The sprite still belongs to the group: do not delete it, and do not keep the pointer past
// Release or a new Create.
CSprite* CSpriteGroup::GetSprite(int32_t i)
{
    // The pointer is tested as well as the range because m_iCount keeps its old value after
    // Release. With layout 2 the valid indices are 0 to 20; -1 and 21 give null.
    return m_pSprites != nullptr && i >= 0 && i < m_iCount ? &m_pSprites[i] : nullptr;
}

// Passes dt unchanged to the sprites' inherited Update, whereas UpdateScaled uses CSprite's own
// stepping.
void CSpriteGroup::Update(float dt)
{
    // Only the enabled switch stops time. A group that is merely invisible keeps advancing, so its
    // animation is further on when it is shown again.
    if (m_pSprites == nullptr || !m_iEnabled) {
        return;
    }
    for (int32_t i = 0; i < m_iCount; i++) {
        m_pSprites[i].Update(dt);
    }
}

// Steps by frames, not by time: for a sprite without a scene, each call adds factor times the
// sprite's speed to its frame. At the table's speed of 1.0, a factor of 0.5 moves it half a frame.
// Call it once per game frame, as two calls advance twice.
void CSpriteGroup::UpdateScaled(float factor)
{
    if (m_pSprites == nullptr || !m_iEnabled) {
        return;
    }
    for (int32_t i = 0; i < m_iCount; i++) {
        m_pSprites[i].UpdateScaled(factor);
    }
}

// Recomputes the sprites' element values for their current frames, so call it after the update if
// it is to show the new frame. It does not advance anything itself.
void CSpriteGroup::Evaluate()
{
    // The group's visible switch is not tested here, unlike in DrawWithMatrix: a hidden but
    // enabled group is still evaluated.
    if (m_pSprites == nullptr || !m_iEnabled) {
        return;
    }
    for (int32_t i = 0; i < m_iCount; i++) {
        // Each sprite makes its own check and returns 0 without evaluating when it is hidden or
        // its draw switch is off. The result is ignored, so one such sprite does not stop the
        // rest.
        m_pSprites[i].Evaluate(0);
    }
}

// Without a parent matrix the sprites report a translation of 0, 0.
void CSpriteGroup::Draw() { DrawWithMatrix(nullptr); }

// Hands the same parent matrix to each sprite; CSprite::Draw reads the translation from its
// elements 12 and 13. The group only passes the pointer on and does not store it, so the matrix
// need only live for the call.
void CSpriteGroup::DrawWithMatrix(const jbMatrix* m)
{
    // Drawing needs both switches: enabled, which also gates updating, and visible, which affects
    // drawing alone.
    if (m_pSprites == nullptr || !m_iEnabled || !m_iVisible || m_iCount <= 0) {
        return;
    }
    // Goes in index order and does not sort by priority. In layout 2, sprite 0 with priority 4980
    // is handed on before sprite 1 with 4000. Hidden sprites are passed over inside CSprite::Draw.
    for (int32_t i = 0; i < m_iCount; i++) {
        m_pSprites[i].Draw(m);
    }
}
