// touchreader.h -- the touch-area archive ("../../data/touchpanel/touchpanel.tpc") read over the
// pack-archive file object: its checksum, the scrambled index and the touch-area group records
#pragma once

#include <cstdint>

#include "render/sprites/toucharea.h"

class CPackFile;

constexpr int32_t TOUCHAREA_MAX_GROUPS = 1279;

// Entry n of an open archive as a touch-area group record: 1 read, 0 failed (the group may be
// partly filled). A text whose marker or length is invalid is taken as empty and the reading goes on.
int32_t TouchReader_ReadGroup(CPackFile& file, int32_t index, TouchAreaGroup* group);

// Loads the archive's groups in place of the archive's old ones: 1 loaded; 0 (the old groups stay)
// for a file that is missing, fails its checksum, or has fewer than 1 or more than 1279 groups. A
// group that fails to read is left out.
int32_t TouchAreaArchive_Load(TouchAreaArchive* archive, const char* path);
