// nodebinding.h -- the object binding of a node instance: its drawable object made by the node
// record's object kind through the node-type registry, and the resources attached to it
#pragma once

#include <cstdint>

class CAnimNodeInstance;

// At creation with the spawn's variants, and again when a variant of the node's slot changes.
void AnimNode_Bind(CAnimNodeInstance* instance, int32_t variantA, int32_t variantB);
