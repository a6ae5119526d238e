// itemget.h -- the item get screen: the items a player has just obtained, presented one after
// another (and granted when the list is built)
//
//   ItemGet_Create(parent, scene, 0, 0);
//   if (ItemGet_HasItem()) ItemGet_RequestEnd();      // start the presentation
//   ... each frame: if (ItemGet_IsEnd()) ItemGet_Delete();
#pragma once

#include <cstdint>

class PnTask;

void ItemGet_Create(PnTask* parent, int32_t scene, int32_t value1, int32_t value2);
int32_t ItemGet_HasItem();
void ItemGet_RequestEnd();
int32_t ItemGet_IsEnd();
void ItemGet_Delete();
