// picture.h -- the delivered pictures (picture35.ini): today's list per screen kind, and the
// picture files' upkeep with needlist.ini and the LIVE's request for the first missing package
#pragma once

#include <cstdint>

class CPackFile;
class HyTexture;

constexpr int32_t PICTURE_MAX = 256;

// One selected picture (callers keep arrays of PICTURE_MAX).
struct PictureEntry {
    int32_t fileNo;        // 0 no entry
    int32_t imageIndex;    // entry of the picture file holding the image
    int32_t advertSeconds; // kind 1
    int32_t noticeSeconds; // kind 2
    int32_t breakSeconds;  // kind 3
    int32_t playerMask;    // Mask 1 + 2 × Mask 2 + 4 × Mask 3
};

// Kinds: 0 the test menu (all), 1 the advert slideshow, 2 the notice screen, 3 the information break.
// Fills the table from its start; entries after the last one written keep their contents.
void Picture_GetList(PictureEntry* table, int32_t yyyymmdd, int32_t kind);
void PictureEntry_Clear(PictureEntry* entry);
// The image of a listed picture (entry imageIndex of picture file fileNo) as a new texture, or
// null: no file, or one refused (logged with the reason): an archive whose checksum does not hold,
// whose first entry is not 1 to 2,999,999 bytes, without such an entry, or an entry of that size
// that cannot be read.
HyTexture* Picture_LoadImage(int32_t fileNo, int32_t imageIndex);
// The same in two steps: open picture file fileNo (its path logged), 0 when it does not open; then
// the image of the open file's entry (null as above, the refusal naming file fileNo), the file
// closed.
int32_t Picture_OpenFile(CPackFile* pack, int32_t fileNo);
HyTexture* Picture_ReadImage(CPackFile* pack, int32_t fileNo, int32_t imageIndex);
void Picture_UpdateNeedList();
int32_t Picture_HasNeedList();
int32_t Picture_RequestNeeded();
