// itempicture.h -- the one picture read of the item records and the prize records: a whole-file
// read through the device letter "a+" assigned to a folder, then a texture from its bytes
#pragma once

#include <cstdint>

struct HyTexture;
class VqFileHandle;

// Assigns "a+" to the folder (an absolute system path, or one relative to the working folder),
// opens the file there (or keeps the handle held) and starts reading it whole.
void ItemPicture_Start(VqFileHandle*& file, const char* folder, const char* name);
// The loader's wait for the read: while it is busy nothing changes; once it ended the handle is
// deleted and, when the file was read, the texture made (one already held stays); then with a
// texture, or when the shipped folder was the one tried, *step becomes 3 (done), otherwise the
// shipped folder is next (*shipped 1, *step 1).
void ItemPicture_Finish(VqFileHandle*& file, HyTexture*& texture, int32_t* shipped, int32_t* step);
