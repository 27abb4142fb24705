// What loading a profile file takes of memory, and a load that runs out of it. The allocations
// of this test program go through the operators of CountingAllocator.
#include "CKeyboardProfile.h"
#include "CountingAllocator.h"
#include "ProfileAssertions.h"
#include "ProfileBuilders.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Files made to take much memory for their size take at most this much per byte during a
// load; the shapes show much the same ratio at any size, so a small file serves. A list keeps
// a gap after each item it holds, and the gaps are items too: spaced item IDs take about 22
// here (shorter IDs than at 16 MiB, where they take about 20.5).
constexpr double MAX_LOAD_BYTES_PER_FILE_BYTE = 24.0;
constexpr std::size_t CRAFTED_FILE_BYTES = 512u << 10;

// The most bytes in use at once during the load, beyond what was in use before it.
std::size_t PeakOfLoad(CKeyboardProfile& profile, const std::u16string& path, bool& loaded) {
    const std::size_t before = testalloc::BytesInUse();
    testalloc::ResetPeak();
    loaded = profile.LoadProfileFile(path);
    return testalloc::PeakBytes() - before;
}

TEST(ProfileMemory, CraftedFilesTakeMemoryInProportionToTheirSize) {
    TemporaryFolder folder;
    const struct {
        const char* Name;
        CraftedShape Shape;
    } cases[] = {{"item elements outside lists", CraftedShape::ItemElementsOutsideLists},
                 {"repeated item elements", CraftedShape::RepeatedItemElements},
                 {"spaced item IDs", CraftedShape::SpacedItemIds},
                 {"nested lists with gaps", CraftedShape::NestedListsWithGaps}};
    auto profile = MakeResetProfile(DEVICE_TYPE_ULVO);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        WriteFileBytes(folder.Path("crafted.pro"),
                       CraftedProfileText(test.Shape, CRAFTED_FILE_BYTES));
        const auto bytes = std::filesystem::file_size(folder.Path("crafted.pro"));
        bool loaded = false;
        const std::size_t peak = PeakOfLoad(*profile, folder.Text("crafted.pro"), loaded);
        EXPECT_TRUE(loaded);
        EXPECT_LE(static_cast<double>(peak) / static_cast<double>(bytes),
                  MAX_LOAD_BYTES_PER_FILE_BYTE);
    }
}

// Every allocation of a load is refused in turn: each refusal refuses the file and leaves the
// profile as it was; once none is left to refuse, the load gives what it always gives.
TEST(ProfileMemory, ALoadThatRunsOutOfMemoryAnywhereIsRefusedAndChangesNothing) {
    TemporaryFolder folder;
    // Small, so that the load has few allocations, but with lists at every level.
    auto saved = MakeResetProfile(DEVICE_TYPE_ULVO);
    ProfileGenerator generator(11);
    saved->MacroPresets = generator.RandomList(3, 3);
    saved->KeyModes[SlotOf(5, LAYER_FN)] = KEY_MODE_COMBO;
    saved->KeyContents[SlotOf(5, LAYER_FN)] = generator.RandomList(1, 4);
    ASSERT_TRUE(saved->SaveProfileFile(folder.Text("saved.pro")));
    auto before = MakeResetProfile(DEVICE_TYPE_ULVO);
    ProfileGenerator(7).Fill(*before);
    const CString path(folder.Text("saved.pro"));
    for (std::size_t nth = 1;; ++nth) {
        auto profile = MakeResetProfile(DEVICE_TYPE_ULVO);
        ProfileGenerator(7).Fill(*profile);
        testalloc::RefuseAllocation(nth);
        const bool loaded = profile->LoadProfileFile(path);
        const bool refused = testalloc::AllocationRefused();
        testalloc::RefuseAllocation(0);
        if (!refused) {
            ASSERT_TRUE(loaded);
            EXPECT_TRUE(SameProfileContent(*profile, *saved));
            break;
        }
        ASSERT_FALSE(loaded) << "allocation " << nth;
        ASSERT_TRUE(SameProfileContent(*profile, *before)) << "allocation " << nth;
    }
}

} // namespace
