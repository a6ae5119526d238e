// itempicture.h -- the one picture read of the item records and the prize records: a whole-file
// read through the device letter "a+" assigned to a folder, then a texture from its bytes
#pragma once

#include <cstdint>

struct HyTexture;
class VqFileHandle;

// Assigns "a+" to the folder (an absolute system path, or one relative to the working folder),
// opens the file there (or keeps the handle held) and starts reading it whole.
void ItemPicture_Start(VqFileHandle*& file, const char* folder, const char* name);
// 0 while the read is busy; 1 once it ended: the handle is deleted and, when the file was read,
// the texture made (a texture already held stays).
int32_t ItemPicture_Finish(VqFileHandle*& file, HyTexture*& texture);
