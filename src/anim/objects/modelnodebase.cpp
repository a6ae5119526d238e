// modelnodebase.cpp -- the model node's base
#include "anim/objects/modelnodebase.h"

CAnimModelNodeBase::CAnimModelNodeBase() { m_tag = ANIM_TAG_SBPM; }
