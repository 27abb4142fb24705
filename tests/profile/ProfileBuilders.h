// Profiles for the tests and the benchmark: reset profiles, random profiles and the largest
// realistic profile.
#pragma once

#include "CKeyboardProfile.h"

#include <cstddef>
#include <memory>
#include <random>
#include <string>

// A profile with its vocabulary, reset to the defaults of modelType.
std::unique_ptr<CKeyboardProfile> MakeResetProfile(int modelType);

// Random profiles for round trips: modes, codes, colours, lists with random rows, playback
// settings and window fields (inside what a load keeps), texts with any character but NUL.
class ProfileGenerator {
  public:
    explicit ProfileGenerator(unsigned seed) : Random(seed) {}
    void Fill(CKeyboardProfile& profile);
    CString RandomText(int maxLength);
    // A list nested depth levels deep at most (1: its children are empty default lists).
    CSequenceList RandomList(int depth, int maxItems);

  private:
    int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }
    int AnyInt();
    char32_t RandomCharacter();
    std::mt19937 Random;
};

// Every slot a recorded macro of events key events with the delay rows between them.
void FillWithRecordedMacros(CKeyboardProfile& profile, int events);

// Profile files of the ULVO model made to take much memory for their size, about bytes long:
// every preset library and key slot holds a list, and the shape says what the lists hold.
enum class CraftedShape {
    // One item far out in every list; tiny item elements "<x/>" after the sections.
    ItemElementsOutsideLists,
    // Every list: tiny item elements, all with the same ID, and one item far out.
    RepeatedItemElements,
    // Every list: item elements with IDs 0, 2, 4 and so on, each leaving a gap.
    SpacedItemIds,
    // Every list: item elements with IDs 0, 1, 2 and so on, each holding a list whose one
    // item element has the ID 2, the largest that a list of one item element keeps.
    NestedListsWithGaps,
};
std::string CraftedProfileText(CraftedShape shape, std::size_t bytes);
