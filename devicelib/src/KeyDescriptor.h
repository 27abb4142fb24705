// KeyConfigDescriptor: how a key record crosses the library boundary, as an array of ints
// whose element 0 selects the shape (0 normal, 1 continuous, 2 macro).
#pragma once

#include "KeyDefine.h"

// The record that a descriptor of length ints gives the slot at layer 1..2, key 1..87;
// null when the shape is unknown or its counts do not fit the record or the length.
std::unique_ptr<CKeyDefine> ParseKeyDescriptor(int layer, int key, const int* descriptor,
                                               int length);

// Writes the descriptor of record (null: an empty slot, [0, 0]) into out. False, with
// nothing written, when it needs more than capacity ints.
bool WriteKeyDescriptor(const CKeyDefine* record, int* out, int capacity);
