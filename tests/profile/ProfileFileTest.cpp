/*
 * Tests saving and loading of profile files: exact golden bytes, round trips, partial and hostile
 * input, refusal of unusable files and bounds on list sizes. The ProfileFile fixture starts from a
 * reset ULVO profile, writes each text to a freshly numbered file in a temporary folder and loads
 * it through LoadProfileFile. ExpectRefusedAndUnchanged fills the profile and a reference copy
 * from the same seed, sets counters, and checks that a failed load changes neither content nor
 * counters. Helpers CountItems and Depth measure loaded list trees for the bound checks.
 */
#include "CKeyboardProfile.h"
#include "KeyVocabulary.h"
#include "ProfileAssertions.h"
#include "ProfileBuilders.h"
#include "ProfileText.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A file of this test's source folder (the golden files).
std::filesystem::path TestDataPath(const std::string& relative) {
    // ZELVO_PROFILE_TEST_DIR is a compile-time string naming the test source folder.
    std::string root = ZELVO_PROFILE_TEST_DIR;
#ifdef _WIN32
    // Under Wine the source tree is reached through the drive that maps the Unix root.
    if (!root.empty() && root[0] == '/') {
        // A Unix path such as "/src/tests" becomes "Z:/src/tests".
        root = "Z:" + root;
    }
#endif
    return std::filesystem::path(root) / relative;
}

const std::string ROOT = "T6DA(ULVO)RM";
const std::string DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// A profile file of the ULVO model around body.
std::string ProfileText(const std::string& body) {
    return DECLARATION + "<" + ROOT + ">\r\n" + body + "</" + ROOT + ">\r\n";
}

// Counts items at every level of the tree, not only the top list.
int CountItems(const CSequenceList& list) {
    int count = list.GetCount();
    for (const CSequenceList& child : list.Children) {
        count += CountItems(child);
    }
    return count;
}

// Counts only levels that hold items: an empty list has depth 0, and a list of items whose
// children are all empty has depth 1, so empty trailing lists never add a level.
int Depth(const CSequenceList& list) {
    int deepest = 0;
    for (const CSequenceList& child : list.Children) {
        deepest = std::max(deepest, Depth(child));
    }
    return list.GetCount() > 0 ? deepest + 1 : 0;
}

class ProfileFile : public ::testing::Test {
  protected:
    void SetUp() override { Profile = MakeResetProfile(DEVICE_TYPE_ULVO); }

    // Loads text as a profile file into Profile.
    bool Load(const std::string& text) {
        // The running Files counter gives each save and load its own file, so no test reads a file
        // left by an earlier step.
        const std::string name = "load" + std::to_string(Files++) + ".pro";
        WriteFileBytes(Folder.Path(name), text);
        return Profile->LoadProfileFile(Folder.Text(name));
    }
    std::string Save(CKeyboardProfile& profile) {
        const std::string name = "save" + std::to_string(Files++) + ".pro";
        EXPECT_TRUE(profile.SaveProfileFile(Folder.Text(name)));
        return ReadFileBytes(Folder.Path(name));
    }
    // Loading must fail and leave the profile exactly as it was, counters included.
    void ExpectRefusedAndUnchanged(const std::string& text) {
        // Seed 7 is used for both profiles, so before holds exactly the content Profile had before
        // the load. The counters are set only on Profile, since SameProfileContent does not
        // compare them and they are checked separately below.
        ProfileGenerator(7).Fill(*Profile);
        Profile->PressCounts[3] = 12;
        Profile->MostPressedKey = 3;
        auto before = MakeResetProfile(DEVICE_TYPE_ULVO);
        ProfileGenerator(7).Fill(*before);
        EXPECT_FALSE(Load(text));
        EXPECT_TRUE(SameProfileContent(*Profile, *before));
        EXPECT_EQ(Profile->PressCounts[3], 12);
        EXPECT_EQ(Profile->MostPressedKey, 3);
    }

    TemporaryFolder Folder;
    int Files = 0;
    std::unique_ptr<CKeyboardProfile> Profile;
};

} // namespace

// The exact bytes of the reset profile of each model: declaration, CR LF line ends,
// attribute order, empty elements. ZELVO_WRITE_GOLDEN=1 rewrites the files (review them!).
TEST_F(ProfileFile, ResetProfileMatchesGoldenFile) {
    for (const int model :
         {DEVICE_TYPE_ULVO_BLE, DEVICE_TYPE_S_BLE, DEVICE_TYPE_S, DEVICE_TYPE_ULVO}) {
        auto profile = MakeResetProfile(model);
        const std::string saved = Save(*profile);
        const auto golden = TestDataPath("golden/reset-model-" + std::to_string(model) + ".pro");
        // With the variable set, the golden file is rewritten from the current output before the
        // comparison, so the comparison then passes for that model.
        if (std::getenv("ZELVO_WRITE_GOLDEN") != nullptr) {
            WriteFileBytes(golden, saved);
        }
        EXPECT_TRUE(saved == ReadFileBytes(golden))
            << "model " << model << " differs from " << golden.string();
    }
}

TEST_F(ProfileFile, ResetProfileRoundTripResetsOnlyTheCounters) {
    // Loading a saved reset profile must replace every randomly filled field; the press statistics
    // come back as negative or -1 values rather than those set before the load.
    for (const int model : {DEVICE_TYPE_S_BLE, DEVICE_TYPE_S, DEVICE_TYPE_ULVO, DEVICE_TYPE_NONE}) {
        auto saved = MakeResetProfile(model);
        auto loaded = MakeResetProfile(model);
        ProfileGenerator(1).Fill(*loaded);
        loaded->PressCounts[5] = 40;
        loaded->MostPressedKey = loaded->LeastPressedKey = 5;
        const std::string name = "reset" + std::to_string(model) + ".pro";
        ASSERT_TRUE(saved->SaveProfileFile(Folder.Text(name)));
        ASSERT_TRUE(loaded->LoadProfileFile(Folder.Text(name)));
        EXPECT_TRUE(SameProfileContent(*saved, *loaded)) << model;
        EXPECT_LT(loaded->PressCounts[5], 0);
        EXPECT_EQ(loaded->MostPressedKey, -1);
        EXPECT_EQ(loaded->LeastPressedKey, -1);
    }
}

// For generated profiles, loading what was saved gives back an equal profile and saving it
// again gives identical bytes.
TEST_F(ProfileFile, GeneratedProfilesRoundTrip) {
    // Eight seeds give eight different random profiles; a failure names its seed.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        auto original = MakeResetProfile(DEVICE_TYPE_S);
        ProfileGenerator(seed).Fill(*original);
        const std::string first = Save(*original);
        // Saving twice under different names and loading through a fixed name checks that the
        // bytes alone, not the file name, carry the profile.
        WriteFileBytes(Folder.Path("round.pro"), first);
        auto loaded = MakeResetProfile(DEVICE_TYPE_S);
        ASSERT_TRUE(loaded->LoadProfileFile(Folder.Text("round.pro"))) << seed;
        ASSERT_TRUE(SameProfileContent(*original, *loaded)) << "seed " << seed;
        EXPECT_TRUE(Save(*loaded) == first) << "seed " << seed;
    }
}

TEST_F(ProfileFile, DelayRowIsStoredWithEntities) {
    const int slot = SlotOf(3, LAYER_FN);
    Profile->KeyModes[slot] = KEY_MODE_MACRO;
    Profile->KeyContents[slot].SetOrAppendItem(APPEND_ROW_INDEX, DelayRowText(30));
    const std::string text = Save(*Profile);
    // The row "<30 ms>" must be written with &lt; and &gt; and read back unescaped.
    EXPECT_NE(text.find("<x ID=\"0\" t1=\"&lt;30 ms&gt;\">\r\n"), std::string::npos);
    EXPECT_NE(text.find("<KEY ID=\"72\" Level=\"0\" Mode=\"7\" HWCode=\"156\">\r\n"),
              std::string::npos);
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(Profile->KeyContents[slot].GetItem(0), u"<30 ms>");
}

TEST_F(ProfileFile, LoadsWhatItFindsOfAnIncompleteFile) {
    // The body leaves out PredefinedCombo, lists item 2 before item 0, repeats AREA 4 with
    // different colours, gives IsAutoInterval as 7 and includes key entries with and without a
    // list.
    const std::string body =
        "<PredefinedMacro>\r\n<List SizeOfView=\"9\" Delay=\"40\">\r\n"
        "<x ID=\"2\" t1=\"two\"><List/></x>\r\n<x ID=\"0\" t1=\"zero\"/>\r\n</List>\r\n"
        "</PredefinedMacro>\r\n"
        "<PredefinedEmu><List SizeOfView=\"9\" Cycles=\"4\" "
        "IsAutoInterval=\"7\"/></PredefinedEmu>\r\n"
        "<BackgroundLightSettings>\r\n<AREA ID=\"4\" Red=\"1\" Green=\"2\" Blue=\"3\"/>\r\n"
        "<AREA ID=\"4\" Red=\"9\" Green=\"8\" Blue=\"7\"/>\r\n</BackgroundLightSettings>\r\n"
        "<CurrentSettings>\r\n<KEY ID=\"5\" Level=\"1\" Mode=\"2\" HWCode=\"9\"/>\r\n"
        "<KEY ID=\"6\" Level=\"0\" Mode=\"3\" HWCode=\"10\"><ComboKey><List SizeOfView=\"9\">"
        "<x ID=\"0\" t1=\"A Down\"><List SizeOfView=\"9\"/></x></List></ComboKey></KEY>\r\n"
        "</CurrentSettings>\r\n";
    ASSERT_TRUE(Load(ProfileText(body)));
    EXPECT_EQ(Profile->ComboPresets.GetCount(), 0);
    EXPECT_EQ(Profile->ComboPresets.SizeOfView, 0);
    const CSequenceList& macros = Profile->MacroPresets;
    ASSERT_EQ(macros.GetCount(), 3);
    EXPECT_EQ(macros.Items[0], u"zero");
    EXPECT_TRUE(macros.Items[1].IsEmpty());
    // Item 1 is skipped by the file, so it loads as an empty item between "zero" and "two".
    EXPECT_EQ(macros.Items[2], u"two");
    EXPECT_EQ(macros.Cycles, 0); // absent: 0, not 1
    EXPECT_EQ(macros.Delay, 40);
    EXPECT_FALSE(macros.IsAutoInterval);
    EXPECT_EQ(Profile->EmulationPresets.Cycles, 4);
    EXPECT_TRUE(Profile->EmulationPresets.IsAutoInterval);
    // The second AREA element for ID 4 wins over the first.
    EXPECT_EQ(Profile->AreaColors[4][0], 9);
    EXPECT_EQ(Profile->AreaColors[4][2], 7);
    EXPECT_EQ(Profile->AreaColors[5][0], 0);
    EXPECT_EQ(Profile->KeyModes[SlotOf(5, LAYER_FN)], KEY_MODE_COMBO);
    EXPECT_EQ(Profile->KeyContents[SlotOf(5, LAYER_FN)].GetCount(), 0);
    EXPECT_EQ(Profile->KeyCodes[SlotOf(6, LAYER_TOP)], 10);
    EXPECT_EQ(Profile->KeyContents[SlotOf(6, LAYER_TOP)].GetItem(0), u"A Down");
    // Everything the file does not name is empty.
    EXPECT_EQ(Profile->KeyModes[SlotOf(72, LAYER_TOP)], KEY_MODE_NOT_SET);
    EXPECT_EQ(Profile->KeyCodes[SlotOf(72, LAYER_TOP)], 0);
}

TEST_F(ProfileFile, EmptyListIsOneEmptyElement) {
    // An empty list with non-default playback fields must still save every attribute, in a single
    // self-closing element.
    CSequenceList& list = Profile->ComboPresets;
    list.SizeOfView = 6;
    list.Cycles = -3;
    list.IsAutoInterval = true;
    list.Delay = 12;
    list.PlayMode = PLAY_MODE_TOGGLE;
    const std::string text = Save(*Profile);
    EXPECT_NE(text.find("<PredefinedCombo>\r\n<List SizeOfView=\"6\" ViewStartAt=\"0\" "
                        "CursorPos=\"0\" Cycles=\"-3\" IsAutoInterval=\"1\" Delay=\"12\" "
                        "PlayMode=\"2\"/>\r\n</PredefinedCombo>\r\n"),
              std::string::npos);
    // The copy is taken before "gone" is added, so a passing load proves the loaded empty list
    // replaced the list in memory rather than being merged into it.
    const CSequenceList expected = list;
    list.SetOrAppendItem(APPEND_ROW_INDEX, u"gone");
    ASSERT_TRUE(Load(text));
    EXPECT_TRUE(ListsIdentical(Profile->ComboPresets, expected));
}

// A load that cannot be used replaces nothing and says so.
TEST_F(ProfileFile, UnusableFilesAreRefused) {
    // A valid file of another model is refused by this ULVO profile.
    auto other = MakeResetProfile(DEVICE_TYPE_S);
    ExpectRefusedAndUnchanged(Save(*other));
    ExpectRefusedAndUnchanged("");
    ExpectRefusedAndUnchanged("just some text, no XML at all");
    // A different root element, and a root name with extra characters, are both refused.
    ExpectRefusedAndUnchanged(DECLARATION + "<Other><CurrentSettings/></Other>\r\n");
    ExpectRefusedAndUnchanged(DECLARATION + "<T6DA(ULVO)RMX/>\r\n");
    // A missing file and an empty file name fail without changing the profile.
    EXPECT_FALSE(Profile->LoadProfileFile(Folder.Text("missing.pro")));
    EXPECT_FALSE(Profile->LoadProfileFile(Folder.Text("")));
}

// A file cut off anywhere, even just before its last '>', has lost end tags: reading what the
// parser salvaged would blank keys, so the file is refused as a whole.
TEST_F(ProfileFile, TruncatedFilesAreRefused) {
    auto saved = MakeResetProfile(DEVICE_TYPE_ULVO);
    ProfileGenerator(3).Fill(*saved);
    const std::string text = Save(*saved);
    const std::string lastTag = "</" + ROOT + ">\r\n";
    // Confirms the saved text ends with the root end tag and CR LF, so the first cut removes
    // exactly that tag.
    ASSERT_EQ(text.rfind(lastTag), text.size() - lastTag.size());
    // Cuts fall just before the final end tag, inside that tag's final bytes, at the middle of the
    // file, 40 bytes into the key settings and 60 bytes from the start.
    for (const size_t cut : {text.size() - lastTag.size(), text.size() - 3, text.size() / 2,
                             text.find("<CurrentSettings>") + 40, size_t{60}}) {
        SCOPED_TRACE(cut);
        ExpectRefusedAndUnchanged(text.substr(0, cut));
    }
    // Dropping only the final CR LF still loads, and the result equals the saved profile.
    ASSERT_TRUE(Load(text.substr(0, text.size() - 2))) << "only the final line break missing";
    EXPECT_TRUE(SameProfileContent(*Profile, *saved));
}

TEST_F(ProfileFile, AFileWithoutKeySlotsIsRefused) {
    // A root without a CurrentSettings element is refused, even when it holds a preset list or a
    // CurrentSettings nested under another element.
    ExpectRefusedAndUnchanged(ProfileText("<PredefinedCombo><List/></PredefinedCombo>\r\n"));
    ExpectRefusedAndUnchanged(ProfileText("<Other><CurrentSettings/></Other>\r\n"));
    // An empty CurrentSettings element is accepted and leaves every slot unset.
    ASSERT_TRUE(Load(ProfileText("<CurrentSettings/>\r\n")));
    EXPECT_EQ(Profile->KeyModes[SlotOf(72, LAYER_TOP)], KEY_MODE_NOT_SET);
}

TEST_F(ProfileFile, SaveReportsAFileThatCannotBeWritten) {
    // Saving into a folder that does not exist, or to an empty name, must return false.
    EXPECT_FALSE(Profile->SaveProfileFile(Folder.Text("no-such-folder/profile.pro")));
    EXPECT_FALSE(Profile->SaveProfileFile(Folder.Text("")));
}

// Indices from a file are checked; values that later index tables are kept inside them.
TEST_F(ProfileFile, HostileIndicesAndValuesAreMadeSafe) {
    // The body mixes area IDs and key IDs outside the table, levels other than 0 and 1, modes and
    // codes out of range, colours out of range, list window fields at int limits and item IDs that
    // are negative or huge.
    const std::string body =
        "<BackgroundLightSettings>\r\n"
        "<AREA ID=\"0\" Red=\"5\"/><AREA ID=\"88\" Red=\"5\"/><AREA ID=\"-1\" Red=\"5\"/>"
        "<AREA ID=\"2147483647\" Red=\"5\"/><AREA ID=\"1\" Red=\"-5\" Green=\"300\" "
        "Blue=\"99999999999\"/>\r\n</BackgroundLightSettings>\r\n<CurrentSettings>\r\n"
        "<KEY ID=\"0\" Level=\"1\" Mode=\"1\" HWCode=\"4\"/><KEY ID=\"88\" Level=\"0\" Mode=\"1\"/>"
        "<KEY ID=\"-44\" Level=\"0\" Mode=\"1\"/><KEY ID=\"3\" Level=\"2\" Mode=\"1\"/>"
        "<KEY ID=\"3\" Level=\"-1\" Mode=\"1\"/>"
        "<KEY ID=\"1\" Level=\"0\" Mode=\"9\" HWCode=\"256\"/>"
        "<KEY ID=\"2\" Level=\"0\" Mode=\"-1\" HWCode=\"-1\"/>"
        "<KEY ID=\"87\" Level=\"1\" Mode=\"8\" HWCode=\"255\"><ComboKey>"
        "<List SizeOfView=\"2147483647\" ViewStartAt=\"-2147483648\" CursorPos=\"2147483647\">"
        "<x ID=\"-1\" t1=\"neg\"/><x ID=\"65530\" t1=\"huge\"/><x ID=\"2147483647\" t1=\"max\"/>"
        "<x ID=\"1\" t1=\"one\"/></List></ComboKey></KEY>\r\n</CurrentSettings>\r\n";
    ASSERT_TRUE(Load(ProfileText(body)));
    // Areas with IDs 0, 88, -1 and INT_MAX are ignored, while out-of-range colours of area 1 are
    // clamped: -5 to 0, 300 and 99999999999 to 255.
    EXPECT_EQ(Profile->AreaColors[0][0], 0);
    EXPECT_EQ(Profile->AreaColors[1][0], 0);
    EXPECT_EQ(Profile->AreaColors[1][1], 255);
    EXPECT_EQ(Profile->AreaColors[1][2], 255);
    // Key entries with bad IDs or levels change no slot, so slots 0 and 1 keep 0.
    EXPECT_EQ(Profile->KeyModes[0], 0);
    EXPECT_EQ(Profile->KeyModes[1], 0);
    EXPECT_EQ(Profile->KeyModes[SlotOf(3, LAYER_TOP)], 0);
    EXPECT_EQ(Profile->KeyModes[SlotOf(3, LAYER_FN)], 0);
    // An unknown mode (9 or -1) leaves the key unset with code 0.
    EXPECT_EQ(Profile->KeyModes[SlotOf(1, LAYER_TOP)], KEY_MODE_NOT_SET);
    EXPECT_EQ(Profile->KeyCodes[SlotOf(1, LAYER_TOP)], 0);
    EXPECT_EQ(Profile->KeyModes[SlotOf(2, LAYER_TOP)], KEY_MODE_NOT_SET);
    EXPECT_EQ(Profile->KeyCodes[SlotOf(2, LAYER_TOP)], 0);
    EXPECT_EQ(Profile->KeyModes[SlotOf(87, LAYER_FN)], KEY_MODE_POWER);
    EXPECT_EQ(Profile->KeyCodes[SlotOf(87, LAYER_FN)], 255);
    const CSequenceList& list = Profile->KeyContents[SlotOf(87, LAYER_FN)];
    // IDs -1, 65530 and INT_MAX are dropped; ID 1 alone gives two items, an empty item 0 and
    // "one".
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Items[1], u"one");
    // The window is clamped: SizeOfView 9, ViewStartAt 0 and CursorPos 8, the last row of the
    // window.
    EXPECT_EQ(list.SizeOfView, 9);
    EXPECT_EQ(list.ViewStartAt, 0);
    EXPECT_EQ(list.CursorPos, 8);
    // The window then works without overflow.
    CSequenceList copy = list;
    copy.SetOrAppendItem(APPEND_ROW_INDEX, u"two");
    copy.ScrollTo(INT_MAX);
    // After a third item is added, scrolling to INT_MAX lands on the last item, index 2, instead
    // of overflowing.
    EXPECT_EQ(copy.ViewStartAt + copy.CursorPos, 2);
}

// Lists nested deeper than the program writes them load as they were saved, down to
// LIST_MAX_DEPTH levels; what lies deeper is dropped.
TEST_F(ProfileFile, DeepListsLoadToTheirBound) {
    // Checks a depth well inside the bound, one exactly at it and one five levels beyond it.
    for (const int depth : {16, LIST_MAX_DEPTH, LIST_MAX_DEPTH + 5}) {
        SCOPED_TRACE(depth);
        CSequenceList list;
        list.SizeOfView = MACRO_VIEW_ROWS;
        // Builds inside-out: each new level puts the previous list under its first item, beside a
        // second item "beside" whose child stays empty.
        for (int level = 0; level < depth; ++level) {
            CSequenceList outer;
            outer.SizeOfView = MACRO_VIEW_ROWS;
            CString name;
            name.Format(u"level %d", level);
            outer.SetOrAppendItem(APPEND_ROW_INDEX, name);
            outer.SetOrAppendItem(APPEND_ROW_INDEX, u"beside");
            outer.Children[0] = std::move(list);
            list = std::move(outer);
        }
        Profile->MacroPresets = list;
        ASSERT_TRUE(Load(Save(*Profile)));
        // Loading keeps LIST_MAX_DEPTH levels of items at most; deeper items are dropped.
        EXPECT_EQ(Depth(Profile->MacroPresets), std::min(depth, LIST_MAX_DEPTH));
        if (depth < LIST_MAX_DEPTH) { // the empty lists below the items are read too
            EXPECT_TRUE(ListsIdentical(Profile->MacroPresets, list));
        }
    }
}

// Large IDs and deep nesting cannot turn a file into huge lists: a list gets no more items
// than twice its item elements with distinct IDs, and one.
TEST_F(ProfileFile, HostileListsStayBounded) {
    std::string lists;
    // 174 entries cover keys 1 to 87 on both levels, each list holding one item with ID 65529.
    for (int slot = 0; slot < 174; ++slot) {
        lists += "<KEY ID=\"" + std::to_string(slot / 2 + 1) + "\" Level=\"" +
                 std::to_string(slot % 2) +
                 "\" Mode=\"3\"><ComboKey><List><x ID=\"65529\" t1=\"far\"/></List>"
                 "</ComboKey></KEY>\r\n";
    }
    std::string nested;
    for (int level = 0; level < 200; ++level) {
        nested += "<List SizeOfView=\"9\"><x ID=\"65529\" t1=\"level\">";
    }
    for (int level = 0; level < 200; ++level) {
        nested += "</x></List>";
    }
    // A one-megabyte comment makes the file large without adding any item.
    const std::string padding = "<!--" + std::string(1 << 20, 'a') + "-->\r\n";
    const std::string text =
        ProfileText(padding + "<PredefinedMacro>" + nested + "</PredefinedMacro>\r\n" +
                    "<CurrentSettings>\r\n" + lists + "</CurrentSettings>\r\n");
    ASSERT_TRUE(Load(text));
    int items = CountItems(Profile->MacroPresets);
    for (const CSequenceList& content : Profile->KeyContents) {
        items += CountItems(content);
    }
    // The total stays within the per-list bound for one item element, summed over 174 key lists
    // and 200 nested lists.
    EXPECT_LE(items, ListItemBound(1) * (174 + 200));
    // A lone ID 65529 lies beyond twice one distinct ID plus one, so the top preset list and the
    // first key list load empty.
    EXPECT_EQ(Profile->MacroPresets.GetCount(), 0);
    EXPECT_EQ(Profile->KeyContents[SlotOf(1, LAYER_TOP)].GetCount(), 0);

    // The same nesting with small IDs is read to the depth bound.
    std::string small = nested;
    // Replacing every 65529 with 1 gives each level an empty item 0 and item 1, so the top list
    // has two items and depth reaches the bound.
    for (std::size_t at = small.find("65529"); at != std::string::npos; at = small.find("65529")) {
        small.replace(at, 5, "1");
    }
    ASSERT_TRUE(Load(ProfileText("<PredefinedMacro>" + small + "</PredefinedMacro>\r\n" +
                                 "<CurrentSettings/>\r\n")));
    EXPECT_EQ(Depth(Profile->MacroPresets), LIST_MAX_DEPTH);
    EXPECT_EQ(Profile->MacroPresets.GetCount(), 2);
}

// Items go where their IDs say, and an ID that the file skips gives an empty item; but IDs at
// or beyond twice the list's distinct IDs plus one are skipped: item elements that repeat an
// ID, and IDs that no list can hold, count for nothing.
TEST_F(ProfileFile, ItemIdsBelowTwiceTheDistinctIdsPlusOneGiveItems) {
    // Fifty repeats of ID 0 still count as one distinct ID: with 99 the limit is 2 * 2 + 1 = 5, so
    // 99 is skipped and only item 0 remains; with 4, which is below 5, the list gets five items.
    std::vector<int> repeated(50, 0);
    repeated.push_back(99);
    std::vector<int> repeatedNear(50, 0);
    repeatedNear.push_back(4);
    const struct {
        std::vector<int> Ids;
        int Count;
    } cases[] = {{{2, 0}, 3},
                 {{1}, 2},
                 {{2}, 3},
                 {{3}, 0},
                 {{0, 1, 3}, 4},
                 {{0, 4}, 5},
                 {{0, 5}, 1},
                 {{0, 2, 4, 6}, 7},
                 {{0, 1, 9, 2}, 3},
                 {{65529}, 0},
                 {{0, -1, 65530, 5}, 1},
                 {repeated, 1},
                 {repeatedNear, 5}};
    for (const auto& test : cases) {
        std::string items;
        for (const int id : test.Ids) {
            items += "<x ID=\"" + std::to_string(id) + "\" t1=\"" + std::to_string(id) + "\"/>";
        }
        SCOPED_TRACE(items.substr(0, 80));
        ASSERT_TRUE(Load(ProfileText("<PredefinedMacro><List>" + items +
                                     "</List></PredefinedMacro><CurrentSettings/>")));
        const CSequenceList& list = Profile->MacroPresets;
        ASSERT_EQ(list.GetCount(), test.Count);
        ASSERT_EQ(list.Children.size(), list.Items.size());
        for (const int id : test.Ids) {
            // Only IDs that landed inside the list are checked for their text; skipped IDs have no
            // item to check.
            if (id >= 0 && id < test.Count) {
                const std::string digits = std::to_string(id);
                EXPECT_EQ(list.Items[static_cast<std::size_t>(id)],
                          CString(std::u16string(digits.begin(), digits.end())));
            }
        }
    }
}

// A hand-edited list that skips IDs, but no more than one after each item it holds, loads
// whole: the skipped IDs are empty items without lists of their own.
TEST_F(ProfileFile, ListsWithAGapAfterEachItemLoadWhole) {
    const struct {
        const char* Items;
        std::vector<const char16_t*> Loaded;
    } cases[] = {
        {"<x ID=\"0\" t1=\"zero\"/><x ID=\"3\" t1=\"three\"/>", {u"zero", u"", u"", u"three"}},
        {"<x ID=\"0\" t1=\"zero\"/><x ID=\"2\" t1=\"two\"/><x ID=\"4\" t1=\"four\"/>",
         {u"zero", u"", u"two", u"", u"four"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Items);
        ASSERT_TRUE(Load(ProfileText(std::string("<PredefinedMacro><List>") + test.Items +
                                     "</List></PredefinedMacro><CurrentSettings/>")));
        const CSequenceList& list = Profile->MacroPresets;
        ASSERT_EQ(list.GetCount(), static_cast<int>(test.Loaded.size()));
        ASSERT_EQ(list.Children.size(), list.Items.size());
        for (std::size_t i = 0; i < test.Loaded.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(list.Items[i], CString(test.Loaded[i]));
            // A gap filled by the loader must not carry a list of its own.
            if (list.Items[i].IsEmpty()) {
                EXPECT_EQ(list.Children[i].GetCount(), 0);
            }
        }
    }
}

// A key's list from a file is cut to what its key record can carry, so that it can be
// written and shown; a slot in a mode that sends no list keeps its list.
TEST_F(ProfileFile, KeyListsAreCutToTheirKeyRecord) {
    const struct {
        int Mode;
        bool AutoInterval;
        int Rows;
        int Kept;
    } cases[] = {{KEY_MODE_COMBO, false, 300, 58},     {KEY_MODE_COMBO, false, 58, 58},
                 {KEY_MODE_EMULATION, false, 300, 56}, {KEY_MODE_MACRO, false, 32768, 32766},
                 {KEY_MODE_MACRO, true, 300, 300},     {KEY_MODE_SINGLE, false, 300, 300}};
    std::string keys;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        keys += "<KEY ID=\"" + std::to_string(i + 1) + "\" Level=\"1\" Mode=\"" +
                std::to_string(cases[i].Mode) +
                "\"><ComboKey><List SizeOfView=\"9\" "
                "ViewStartAt=\"59990\" CursorPos=\"8\" IsAutoInterval=\"" +
                (cases[i].AutoInterval ? "1" : "0") + "\">";
        for (int row = 0; row < cases[i].Rows; ++row) {
            keys += "<x ID=\"" + std::to_string(row) + "\" t1=\"A\"/>";
        }
        keys += "</List></ComboKey></KEY>\r\n";
    }
    ASSERT_TRUE(Load(ProfileText("<CurrentSettings>" + keys + "</CurrentSettings>\r\n")));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // Case i was written as key i + 1 with Level 1, which is read here at LAYER_FN.
        const CSequenceList& list = Profile->KeyContents[SlotOf(static_cast<int>(i) + 1, LAYER_FN)];
        EXPECT_EQ(list.GetCount(), cases[i].Kept);
        EXPECT_LT(list.ViewStartAt, list.GetCount());
    }
}
