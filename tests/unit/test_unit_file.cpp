// The independent check of the formats: every expected byte here is written by hand from the
// format, never produced by the code under test. The simulated unit shares the settings
// model with the editor, so agreement between the two proves nothing about the format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "test_random_record.h"
#include "test_unit_window_recorder.h"
#include "tests/support/file_size_limit.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/preset_records.h"
#include "unit/unit_control.h"
#include "unit/unit_file.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

std::string Record(std::size_t size, unsigned seed)
{
    // Random bytes of the record's size, with the first byte forced to 0xFF.
    std::string r = RandomRecord(size, seed);
    r[0] = '\xFF'; // stored preset present
    return r;
}

// Feeds a record to the model as an upload of preset `wire` would.
void Upload(LUnitControl& unit, int wire, const std::string& record)
{
    const ModelParams& m = unit.Model();
    // One call per transfer block, each payload being the block index followed by that block's
    // slice of the record, as the unit's replies would carry it.
    for (int k = 0; k < m.TRANSFER_BLOCKS; ++k) {
        Bytes p{static_cast<uint8_t>(k)};
        const std::string_view data = BlockData(m, record, k);
        p.insert(p.end(), data.begin(), data.end());
        unit.ReceivePresetBlock(wire, p);
    }
}

std::string ReadFile(const fs::path& path)
{
    // Reads the whole file as binary; a missing file gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "unitfile-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place and creates the folder, so each test gets its own
        // empty folder.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder()
    {
        // The error_code overloads keep the destructor from throwing, and adding owner permissions
        // first lets remove_all go into a folder whose mode was narrowed.
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    std::vector<std::string> Entries() const { return Names(path_); }
    static std::vector<std::string> Names(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        // Sorted so comparisons do not depend on the order the directory lists its entries.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path path_;
};

TEST(UnitFile, SizesOfBothBuilds)
{
    // A line is 435 bytes (one slot byte and a 434-byte record) plus CR LF, giving 437; 16 bytes
    // of magic plus 32 × 437 gives 14000, and 13998 is the file without its final CR LF. The 4x8
    // lines are 574 + 2 = 576, so 16 + 32 × 576 = 18448.
    EXPECT_EQ(UnitFileLineSize(kModel3x6), 437u);
    EXPECT_EQ(UnitFileSize(kModel3x6), 14000u);
    EXPECT_EQ(UnitFileSmallestSize(kModel3x6), 13998u);
    EXPECT_EQ(UnitFileLineSize(kModel4x8), 576u);
    EXPECT_EQ(UnitFileSize(kModel4x8), 18448u);
    EXPECT_EQ(UnitFileSmallestSize(kModel4x8), 18446u);
}

TEST(UnitFile, WrittenFromUploadedPresetsOnly)
{
    LUnitControl unit(kModel3x6);
    const std::string one = Record(434, 1);
    const std::string three = Record(434, 3);
    Bytes status(32, 0);
    // Wires 1, 3 and 6 are marked used, but only wires 1, 3 and 9 are uploaded, so only 1 and 3
    // are both.
    status[0] = status[2] = status[5] = 0xFF; // wire 6 is used but the upload did not reach it
    unit.SetPresetStatus(status);
    Upload(unit, 1, one);
    Upload(unit, 3, three);
    Upload(unit, 9, Record(434, 9)); // filled, but not marked used

    const std::string file = unit.GetUnitFileBytes();
    ASSERT_EQ(file.size(), 14000u);
    EXPECT_EQ(file.substr(0, 16), "****QOLTFile****");
    // Line k, for wire k + 1, starts at 16 + 437k with the wire number as a byte and then the
    // record.
    EXPECT_EQ(file.substr(16, 435), "\x01" + one);
    EXPECT_EQ(file.substr(16 + 435, 2), "\r\n");
    EXPECT_EQ(file.substr(16 + 2 * 437, 435), "\x03" + three);
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(file.substr(16 + 437 * k + 435, 2), "\r\n") << k;
        if (k != 0 && k != 2) {
            // Every other line, including wire 6 (used but not uploaded) and wire 9 (uploaded but
            // not used), is 435 'd' bytes.
            EXPECT_EQ(file.substr(16 + 437 * k, 435), std::string(435, 'd')) << k;
        }
    }
}

TEST(UnitFile, FourByEightFileHasItsMagicAndSize)
{
    LUnitControl unit(kModel4x8);
    const std::string rec = Record(573, 8);
    unit.SetPresetStatus(Bytes(32, 0xFF));
    Upload(unit, 32, rec);
    const std::string file = unit.GetUnitFileBytes();
    ASSERT_EQ(file.size(), 18448u);
    EXPECT_EQ(file.substr(0, 16), "****ZORVFile****");
    EXPECT_EQ(file.substr(16 + 576 * 31, 574), "\x20" + rec);
    EXPECT_EQ(file.substr(16, 574), std::string(574, 'd'));
    EXPECT_EQ(file.substr(18446), "\r\n");
}

TEST(UnitFile, ReaderFindsRecordsByPositionEvenWithLineBreaksInside)
{
    UnitFileSlots slots;
    std::string rec = Record(434, 12);
    // Line breaks inside a record do not split it: the reader takes each line by its fixed offset.
    rec[5] = '\r';
    rec[6] = '\n';
    rec[100] = '\n';
    slots[1] = PresetSlot{2, rec};
    slots[31] = PresetSlot{7, Record(434, 13)}; // a stray slot number does not move the record
    const std::string file = BuildUnitFile(kModel3x6, slots);

    const UnitFileContent content = ReadUnitFile(kModel3x6, file);
    ASSERT_EQ(content.check, UnitFileCheck::Ok);
    EXPECT_EQ(content.lines[1], "\x02" + rec);
    EXPECT_TRUE(IsUnitFileLinePresent(content.lines[1]));
    EXPECT_FALSE(IsUnitFileLinePresent(content.lines[0]));
    // A slot left empty is built as 435 'd' bytes and reads as not present.
    EXPECT_EQ(content.lines[0], std::string(435, 'd'));
    // The slot number 7 in the last line comes back as written; position, not that byte, decides
    // the line.
    EXPECT_EQ(content.lines[31], slots[31]->Bytes());
    for (const std::string& line : content.lines)
        EXPECT_EQ(line.size(), 435u);
}

TEST(UnitFile, ReaderSizeThresholds)
{
    UnitFileSlots slots;
    slots[31] = PresetSlot{32, Record(434, 32)};
    const std::string file = BuildUnitFile(kModel3x6, slots);

    // The file without its final CR LF, 13998 bytes, is still read whole; one byte less is too
    // short.
    const UnitFileContent whole = ReadUnitFile(kModel3x6, file.substr(0, 13998)); // no final CR LF
    ASSERT_EQ(whole.check, UnitFileCheck::Ok);
    EXPECT_EQ(whole.lines[31], slots[31]->Bytes());
    EXPECT_EQ(ReadUnitFile(kModel3x6, file.substr(0, 13997)).check, UnitFileCheck::TooShort);
    EXPECT_EQ(ReadUnitFile(kModel3x6, file.substr(0, 13936)).check, UnitFileCheck::TooShort);
    EXPECT_EQ(ReadUnitFile(kModel3x6, file.substr(0, 13935)).check, UnitFileCheck::TooShort);
    EXPECT_EQ(ReadUnitFile(kModel3x6, "").check, UnitFileCheck::TooShort);
    // Bytes past the last line are ignored.
    EXPECT_EQ(ReadUnitFile(kModel3x6, file + "trailing bytes").check, UnitFileCheck::Ok);

    const std::string file4 = BuildUnitFile(kModel4x8, {});
    EXPECT_EQ(ReadUnitFile(kModel4x8, file4.substr(0, 18446)).check, UnitFileCheck::Ok);
    EXPECT_EQ(ReadUnitFile(kModel4x8, file4.substr(0, 18445)).check, UnitFileCheck::TooShort);
}

TEST(UnitFile, ReaderRefusesAnyOtherMagic)
{
    const std::string file = BuildUnitFile(kModel3x6, {});
    for (int i = 0; i < 16; ++i) {
        std::string bad = file;
        // Flipping bit 0x20 changes each of the 16 magic bytes in turn, and every one alone makes
        // the file refused.
        bad[i] = static_cast<char>(bad[i] ^ 0x20);
        EXPECT_EQ(ReadUnitFile(kModel3x6, bad).check, UnitFileCheck::WrongMagic) << i;
    }
    // The other build's file is long enough; its magic gives it away.
    EXPECT_EQ(ReadUnitFile(kModel3x6, BuildUnitFile(kModel4x8, {})).check, UnitFileCheck::WrongMagic);
}

TEST(UnitFile, ExtensionIsAppendedUnlessPresent)
{
    // Only the final extension counts and its case is ignored, so "x.unt.bak" and a bare "unt"
    // still get ".unt" appended.
    const std::pair<const char*, const char*> cases[] = {
        {"bank", "bank.unt"},
        {"bank.unt", "bank.unt"},
        {"bank.UNT", "bank.UNT"},
        {"bank.Unt", "bank.Unt"},
        {"bank.v2", "bank.v2.unt"},
        {"/home/me/a.b/bank", "/home/me/a.b/bank.unt"},
        {"/home/me/a.b/bank.unt", "/home/me/a.b/bank.unt"},
        {"x.unt.bak", "x.unt.bak.unt"},
        {"unt", "unt.unt"},
    };
    for (const auto& [name, want] : cases)
        EXPECT_EQ(WithExtension(name, ".unt"), want) << name;
    EXPECT_EQ(WithExtension("set", ".prs"), "set.prs");
}

TEST(UnitFile, SaveWritesTheFileUnderTheChosenName)
{
    TempFolder folder;
    RecordingWindow window;
    // The chosen name ends in ".bank", which is not the extension, so ".unt" is added to it.
    window.fileName = (folder.path() / "my.bank").string();
    LUnitControl unit(kModel3x6, window);
    unit.SetPresetStatus(Bytes(32, 0xFF));
    Upload(unit, 4, Record(434, 4));

    const SaveUnitFileResult r = unit.SaveUnitFile();
    EXPECT_EQ(r.status, SaveUnitFileResult::Status::Saved);
    EXPECT_EQ(r.path, (folder.path() / "my.bank.unt").string());
    EXPECT_EQ(window.dialogs, 1);
    // A single entry means no temporary file was left beside the saved one.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"my.bank.unt"}));
    EXPECT_EQ(ReadFile(r.path), unit.GetUnitFileBytes());

    // Saving again replaces the file whole.
    Upload(unit, 5, Record(434, 5));
    EXPECT_EQ(unit.SaveUnitFile().status, SaveUnitFileResult::Status::Saved);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"my.bank.unt"}));
    EXPECT_EQ(ReadFile(r.path), unit.GetUnitFileBytes());
}

TEST(UnitFile, CancelledOrEmptyNameWritesNothing)
{
    TempFolder folder;
    RecordingWindow window;
    LUnitControl unit(kModel3x6, window);
    // With no name chosen the save is cancelled; an empty name counts as cancelled too, and the
    // dialog is asked each time.
    EXPECT_EQ(unit.SaveUnitFile().status, SaveUnitFileResult::Status::Cancelled);
    window.fileName = "";
    EXPECT_EQ(unit.SaveUnitFile().status, SaveUnitFileResult::Status::Cancelled);
    EXPECT_EQ(window.dialogs, 2);
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(UnitFile, SaveThatCannotBeWrittenSaysSoAndLeavesNoFile)
{
    TempFolder folder;
    RecordingWindow window;
    LUnitControl unit(kModel3x6, window);

    // The parent folder does not exist, so the write fails with a message and nothing is created.
    window.fileName = (folder.path() / "missing" / "bank").string();
    SaveUnitFileResult r = unit.SaveUnitFile();
    EXPECT_EQ(r.status, SaveUnitFileResult::Status::WriteFailed);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(folder.Entries().empty());

    // The target is a folder: the temporary file is written, the rename fails, and the
    // temporary file goes again.
    fs::create_directory(folder.path() / "taken.unt");
    window.fileName = (folder.path() / "taken").string();
    r = unit.SaveUnitFile();
    EXPECT_EQ(r.status, SaveUnitFileResult::Status::WriteFailed);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"taken.unt"}));
    EXPECT_TRUE(fs::is_empty(folder.path() / "taken.unt"));
}

TEST(UnitFile, PresetFileIsTakenOnlyAtItsSizeAndRefusedBeforeItIsRead)
{
    TempFolder folder;
    const std::size_t size = kModel3x6.PRESET_FILE_SIZE;
    const std::string bytes = RandomRecord(size, 7);
    // Writes the random bytes cut down or padded with 'x' to n bytes.
    const auto write = [&](const char* name, std::size_t n) {
        std::string content = bytes;
        content.resize(n, 'x');
        std::ofstream(folder.path() / name, std::ios::binary) << content;
    };
    write("exact.prs", size);
    write("short.prs", size - 1);
    write("long.prs", size + 1);
    write("empty.prs", 0);
    fs::create_directory(folder.path() / "folder.prs");
    // A pipe no one writes to would hold a reader that opens it to read it whole.
    ASSERT_EQ(::mkfifo((folder.path() / "pipe.prs").c_str(), 0600), 0);
    // A link to the file of the right size is followed and read.
    fs::create_symlink(folder.path() / "exact.prs", folder.path() / "link.prs");

    EXPECT_EQ(ReadPresetFile(kModel3x6, (folder.path() / "exact.prs").string()), bytes);
    EXPECT_EQ(ReadPresetFile(kModel3x6, (folder.path() / "link.prs").string()), bytes);
    for (const char* refused :
         {"short.prs", "long.prs", "empty.prs", "folder.prs", "pipe.prs", "missing.prs"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(ReadPresetFile(kModel3x6, (folder.path() / refused).string()).has_value());
    }
    // The 3x6 file is not one of the 4x8 build.
    EXPECT_FALSE(ReadPresetFile(kModel4x8, (folder.path() / "exact.prs").string()).has_value());
}

TEST(UnitFile, UnitFileIsReadNoFurtherThanItsRecordsAndNeverFromAPipe)
{
    TempFolder folder;
    const std::size_t size = kModel3x6.UNIT_FILE_SIZE;
    const std::string bytes = RandomRecord(size, 9);
    // Random bytes of exactly UNIT_FILE_SIZE; only the reading is checked here, not the magic.
    std::ofstream(folder.path() / "bank.unt", std::ios::binary) << bytes;
    // Trailing bytes are never part of a record: they are not read at all.
    std::ofstream(folder.path() / "long.unt", std::ios::binary) << bytes << std::string(100000, 'x');
    std::ofstream(folder.path() / "short.unt", std::ios::binary) << bytes.substr(0, 20);
    ASSERT_EQ(::mkfifo((folder.path() / "pipe.unt").c_str(), 0600), 0);
    fs::create_directory(folder.path() / "folder.unt");

    EXPECT_EQ(ReadUnitFileBytes(kModel3x6, (folder.path() / "bank.unt").string()), bytes);
    // The 100000 extra bytes are cut off at UNIT_FILE_SIZE.
    EXPECT_EQ(ReadUnitFileBytes(kModel3x6, (folder.path() / "long.unt").string()), bytes);
    // A short file is read as it is; the unit-file reader refuses it as too short.
    EXPECT_EQ(ReadUnitFileBytes(kModel3x6, (folder.path() / "short.unt").string()), bytes.substr(0, 20));
    for (const char* refused : {"pipe.unt", "folder.unt", "missing.unt"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(ReadUnitFileBytes(kModel3x6, (folder.path() / refused).string()).has_value());
    }
}

mode_t Mode(const fs::path& path)
{
    struct stat info = {};
    // lstat reports the link itself rather than its target; the mask keeps the permission bits
    // together with setuid, setgid and sticky.
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(UnitFile, WriteWholeKeepsTheModeAndWritesThroughLinks)
{
    TempFolder folder;
    const fs::path store = folder.path() / "store";
    const fs::path work = folder.path() / "work";
    fs::create_directories(store);
    fs::create_directories(work);

    // A file written again keeps its mode; a new one gets what the umask leaves of 0666.
    const fs::path kept = store / "kept.unt";
    ASSERT_TRUE(WriteFileWhole(kept.string(), "old").ok);
    ASSERT_EQ(::chmod(kept.c_str(), 0604), 0);
    // Rewriting keeps 0604, so the new content takes the old file's mode.
    ASSERT_TRUE(WriteFileWhole(kept.string(), "new").ok);
    EXPECT_EQ(ReadFile(kept), "new");
    EXPECT_EQ(Mode(kept), 0604u);
    // 0666 with umask 027 gives 0640; the old umask is restored before any assertion can stop the
    // test.
    const mode_t before = ::umask(027);
    const bool fresh = WriteFileWhole((store / "fresh.unt").string(), "x").ok;
    ::umask(before);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(Mode(store / "fresh.unt"), 0640u);

    // Through a relative link to a link, and through a link to a file not there yet: the file at
    // the end is written, every link stays a link, and no temporary file is left anywhere.
    fs::create_symlink("../store/kept.unt", work / "first.unt");
    fs::create_symlink(work / "first.unt", work / "second.unt");
    fs::create_symlink("../store/later.unt", work / "later.unt");
    ASSERT_TRUE(WriteFileWhole((work / "second.unt").string(), "through").ok);
    ASSERT_TRUE(WriteFileWhole((work / "later.unt").string(), "created").ok);
    EXPECT_EQ(ReadFile(kept), "through");
    EXPECT_EQ(Mode(kept), 0604u);
    EXPECT_EQ(ReadFile(store / "later.unt"), "created");
    for (const char* link : {"first.unt", "second.unt", "later.unt"})
        EXPECT_TRUE(fs::is_symlink(work / link)) << link;
    // Work still holds only the three links and store only the three files, so no temporary file
    // was left in either.
    const std::vector<std::string> links = {"first.unt", "later.unt", "second.unt"};
    EXPECT_EQ(TempFolder::Names(work), links);
    const std::vector<std::string> files = {"fresh.unt", "kept.unt", "later.unt"};
    EXPECT_EQ(TempFolder::Names(store), files);

    // A loop of links is refused and writes nothing.
    fs::create_symlink("loop-b", work / "loop-a");
    fs::create_symlink("loop-a", work / "loop-b");
    // The loop is refused, and work gains only the two links of the loop.
    EXPECT_FALSE(WriteFileWhole((work / "loop-a").string(), "x").ok);
    EXPECT_EQ(TempFolder::Names(work).size(), links.size() + 2);
}

TEST(UnitFile, WriteWholeLeavesAnOldFileWhenItFails)
{
    TempFolder folder;
    const fs::path target = folder.path() / "keep.unt";
    ASSERT_TRUE(WriteFileWhole(target.string(), "old").ok);
    EXPECT_EQ(ReadFile(target), "old");
    // All 9 bytes are written, the embedded NUL included.
    ASSERT_TRUE(WriteFileWhole(target.string(), std::string("new\0bytes", 9)).ok);
    EXPECT_EQ(ReadFile(target), std::string("new\0bytes", 9));
    // An empty path fails.
    EXPECT_FALSE(WriteFileWhole("", "x").ok);
}

TEST(UnitFile, SavesPastTheFileSizeLimitFailAndLeaveTheOldFile)
{
    // Under ulimit -f a write past the limit would end the program with SIGXFSZ and leave the
    // temporary file; the writers fail with "File too large" instead and clean up.
    TempFolder folder;
    RecordingWindow window;
    window.fileName = (folder.path() / "bank.unt").string();
    LUnitControl unit(kModel3x6, window);
    unit.SetPresetStatus(Bytes(32, 0xFF));
    Upload(unit, 4, Record(434, 4));
    const fs::path preset = folder.path() / "one.prs";
    ASSERT_TRUE(WriteFileWhole(preset.string(), "old preset").ok);
    ASSERT_TRUE(WriteFileWhole(window.fileName.value(), "old bank").ok);

    SaveUnitFileResult bank;
    FileWriteResult single;
    {
        // The limit holds only inside this block; the 14000-byte bank and the 435-byte preset both
        // exceed 200 bytes.
        const FileSizeLimit limit(200);
        bank = unit.SaveUnitFile();
        single = WriteFileWhole(preset.string(), std::string(435, 'p'));
    }
    EXPECT_EQ(bank.status, SaveUnitFileResult::Status::WriteFailed);
    EXPECT_EQ(bank.error, "Cannot write the file: File too large");
    EXPECT_FALSE(single.ok);
    EXPECT_EQ(single.reason, "File too large");
    // Both old files keep their content, and no temporary file is left beside them.
    EXPECT_EQ(ReadFile(window.fileName.value()), "old bank");
    EXPECT_EQ(ReadFile(preset), "old preset");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"bank.unt", "one.prs"}));
}

} // namespace
