// eventparam.h -- the event-parameter holder
#pragma once

void EventParam_Create();
void EventParam_Destroy();
