// SPDX-License-Identifier: MIT
// Where the outputs go: through links, into pipes and devices, onto
// standard output; what a replaced file keeps; and that a run whose outputs
// cannot all be written, or that names one file twice, changes none of them
// (bytes and permission bits compared before and after).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include <functional>
#include <thread>

#include "pendril/image.h"
#include "pendril_files/file_batch.h"
#include "pendril_render/script.h"
#include "system_support.h"
#include "test_support.h"

namespace pendril::render {
namespace {

using pendril::testing::ImagePixels;
using testing::ReadFile;
using testing::Render;
using testing::StateOf;
using testing::TFileState;
using testing::TScratchDir;
using testing::WriteFile;

// The raw output of "size 2 1\nclear #102030": two words 0x00102030.
const std::string Script = "size 2 1\nclear #102030\n";
// The length is given because the words hold zero bytes: built from a plain C string, this would
// end after the first three bytes.
const std::string Raw("\x30\x20\x10\x00\x30\x20\x10\x00", 8);

// The first newline must also be the last character, which means exactly one line. The prefix test
// has to come first: on an empty Err, find gives npos and size() - 1 wraps round to the same
// value, so the newline test alone would pass.
bool IsOneErrorLine(const std::string& Err, const std::string& Start)
{
    return Err.starts_with("pendril-render: " + Start) && Err.find('\n') == Err.size() - 1;
}

// lstat examines the name itself, where stat would follow the link and report its target. A
// missing path gives false.
bool IsLink(const std::string& Path)
{
    struct stat Info {};
    return lstat(Path.c_str(), &Info) == 0 && S_ISLNK(Info.st_mode);
}

// Gives only the file type bits, without following a link, or 0 for a missing path, which matches
// none of the S_IF types compared here.
mode_t TypeOf(const std::string& Path)
{
    struct stat Info {};
    return lstat(Path.c_str(), &Info) == 0 ? Info.st_mode & S_IFMT : 0;
}

// Link targets are relative, so they resolve from the folder that holds the link. In the chain
// case "out" leads to "hop" and "hop" to target.bin, so the bytes must land two links away. In the
// dangling case the run has to create the file the link names.
TEST(Outputs, LinksAreFollowedAndStay)
{
    struct TCase {
        const char* Name;
        const char* LinkTarget;   // as stored in the link "out"
        const char* WrittenFile;  // where the bytes land, in the folder
        bool TargetExists;
    };
    for (const auto& C : {TCase{"live", "target.bin", "target.bin", true},
                          TCase{"dangling", "new.bin", "new.bin", false},
                          TCase{"into_a_subfolder", "sub/inner.bin", "sub/inner.bin", true},
                          TCase{"chain", "hop", "target.bin", true}}) {
        SCOPED_TRACE(C.Name);
        TScratchDir Dir;
        std::filesystem::create_directory(Dir / "sub");
        if (C.TargetExists) WriteFile(Dir / C.WrittenFile, "old");
        if (std::string(C.LinkTarget) == "hop") std::filesystem::create_symlink("target.bin", Dir / "hop");
        std::filesystem::create_symlink(C.LinkTarget, Dir / "out");
        const auto Run = Render({"--raw", Dir / "out"}, Script);
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        // A rename onto "out" itself would deliver the right bytes but turn the link into a
        // regular file; this line catches that.
        EXPECT_TRUE(IsLink(Dir / "out"));
        EXPECT_EQ(ReadFile(Dir / C.WrittenFile), Raw);
    }
}

TEST(Outputs, ReplacedFileKeepsItsPermissionBitsAndNewFileFollowsTheUmask)
{
    TScratchDir Dir;
    // The last two modes carry the set-group-ID and set-user-ID bits, so more than the nine
    // ordinary permission bits has to survive the replacement.
    for (const mode_t Mode : {0640, 0604, 0755, 02750, 04711}) {
        WriteFile(Dir / "out.bin", "old");
        // The mode is set by chmod, which the umask does not affect, unlike the mode a file is
        // created with.
        chmod((Dir / "out.bin").c_str(), Mode);
        ASSERT_EQ(Render({"--raw", Dir / "out.bin"}, Script).Status, 0);
        EXPECT_EQ(StateOf(Dir / "out.bin"), (TFileState{true, Raw, Mode})) << std::oct << Mode;
    }
    for (const mode_t Mask : {022, 077, 0}) {
        // Each round needs a path without a file; otherwise the file of the round before would be
        // replaced and would keep its mode.
        std::filesystem::remove(Dir / "new.bin");
        const mode_t Old = umask(Mask);
        const auto Run = Render({"--raw", Dir / "new.bin"}, Script);
        // The umask belongs to the whole process, so it is restored before the ASSERT, which
        // leaves the test on failure and would pass the changed mask on to later tests.
        umask(Old);
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        // For example, mask 022 gives 0644 and mask 077 gives 0600.
        EXPECT_EQ(StateOf(Dir / "new.bin").Mode, 0666 & ~Mask) << std::oct << Mask;
    }
}

// The path gets a new file; another name of the old file keeps its bytes.
TEST(Outputs, HardLinkedFileIsReplacedUnderItsPathOnly)
{
    TScratchDir Dir;
    WriteFile(Dir / "out.bin", "old");
    // Both names now share one inode. Writing into the file in place would change the bytes under
    // both, so "old" under the second name shows that a new file took over the path.
    std::filesystem::create_hard_link(Dir / "out.bin", Dir / "other-name.bin");
    ASSERT_EQ(Render({"--raw", Dir / "out.bin"}, Script).Status, 0);
    EXPECT_EQ(ReadFile(Dir / "out.bin"), Raw);
    EXPECT_EQ(ReadFile(Dir / "other-name.bin"), "old");
}

TEST(Outputs, PipeIsWrittenDirectlyAndStays)
{
    TScratchDir Dir;
    ASSERT_EQ(mkfifo((Dir / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("pipe", Dir / "link");
    for (const std::string& Path : {Dir / "pipe", Dir / "link"}) {
        std::string Received;
        // Opening a FIFO for reading blocks until a writer opens it, and the other way round, so
        // the reader needs a thread of its own beside the run.
        std::thread Reader([&] { Received = ReadFile(Dir / "pipe").value_or("(unreadable)"); });
        const auto Run = Render({"--raw", Path}, Script);
        // Received belongs to the reader until the join; it may be looked at only after this.
        Reader.join();
        EXPECT_EQ(Run.Status, 0) << Run.Err;
        EXPECT_EQ(Received, Raw);
        EXPECT_EQ(TypeOf(Dir / "pipe"), S_IFIFO);
        // The full listing also shows that no temporary was left beside the pipe.
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"link", "pipe"}));
    }
}

TEST(Outputs, DeviceIsWrittenDirectlyAndStays)
{
    TScratchDir Dir;
    // Both nodes have the same device numbers, yet the run below must succeed: two separate nodes
    // of one device do not count as the same file given twice. Where nodes cannot be made, the
    // test is skipped.
    for (const char* Node : {"null", "other-null"})
        if (auto Why = testing::MakeCharDevice(Dir / Node, 1, 3)) GTEST_SKIP() << *Why;
    std::filesystem::create_symlink("other-null", Dir / "link");
    const auto Run = Render({"-o", Dir / "null", "--raw", Dir / "link"}, Script + "print size\n");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_EQ(Run.Out, "size 2 1\n");
    EXPECT_EQ(TypeOf(Dir / "null"), S_IFCHR);
    EXPECT_EQ(TypeOf(Dir / "other-null"), S_IFCHR);
    EXPECT_TRUE(IsLink(Dir / "link"));
    EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"link", "null", "other-null"}));
}

TEST(Outputs, StandardOutputTakesOneOutputAndThePrintLinesMoveToStandardError)
{
    const auto RawRun = Render({"--raw", "-"}, Script + "print size\n");
    ASSERT_EQ(RawRun.Status, 0) << RawRun.Err;
    // Exact equality matters here: a single print line mixed into the stream would spoil the raw
    // data for whoever reads it.
    EXPECT_EQ(RawRun.Out, Raw);
    EXPECT_EQ(RawRun.Err, "size 2 1\n");

    TScratchDir Dir;
    const auto PngRun = Render({"-o", "-", "--raw", Dir / "out.bin"}, Script);
    ASSERT_EQ(PngRun.Status, 0) << PngRun.Err;
    TBitmap Png;
    // The PNG is decoded and compared by pixels, so the test does not depend on how the encoder
    // compresses them.
    image::DecodePng(std::span(reinterpret_cast<const uint8_t*>(PngRun.Out.data()), PngRun.Out.size()), Png);
    EXPECT_EQ(Png.Width(), 2);
    EXPECT_EQ(ImagePixels(Png), (std::vector<uint32_t>{0x102030, 0x102030}));
    EXPECT_EQ(ReadFile(Dir / "out.bin"), Raw);
}

TEST(Outputs, ScaleMagnifiesThePngOnly)
{
    TScratchDir Dir;
    // With N = 3 the PNG is 6 x 3: columns 0 to 2 show the untouched pixel as 0 and columns 3 to 5
    // show 0xFF8000. The raw file stays at 2 words, 8 bytes, for each N.
    for (const int N : {1, 2, 3, 16}) {
        SCOPED_TRACE(N);
        const auto Run = Render({"--scale", std::to_string(N), "-o", Dir / "out.png", "--raw", Dir / "out.bin"},
                                "size 2 1\nspan 1 0 1 #FF8000\n");
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        EXPECT_EQ(ReadFile(Dir / "out.bin")->size(), 8u);
        const TBitmap Png = testing::ReadPicture(Dir / "out.png");
        ASSERT_EQ(Png.Width(), 2 * N);
        ASSERT_EQ(Png.Height(), 1 * N);
        for (int32_t Y = 0; Y < Png.Height(); ++Y)
            for (int32_t X = 0; X < Png.Width(); ++X)
                EXPECT_EQ(Png.ScanLine(Y)[X], X < N ? 0u : 0xFF8000u) << X << "," << Y;
    }
}

// The widest surface at the largest scale: the PNG is more than a million
// pixels wide, past libpng's default limit.
TEST(Outputs, LargestScaleOfTheWidestSurface)
{
    TScratchDir Dir;
    // 65536 pixels times 16 make 1048576 columns, and the single row becomes 16.
    const auto Run = Render({"--scale", "16", "-o", Dir / "out.png"}, "size 65536 1\n");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    // Status 0 alone would let a warning through, so standard error must be empty as well.
    EXPECT_EQ(Run.Err, "");
    // The header's width and height, big-endian: 1048576 x 16.
    EXPECT_EQ(ReadFile(Dir / "out.png")->substr(12, 12), std::string("IHDR\0\x10\0\0\0\0\0\x10", 12));
}

// Each case names the same file twice, or the script as an output: a
// command-line error that reads nothing and changes nothing.
TEST(Outputs, SameFileTwiceIsACommandLineError)
{
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;  // "D/" stands for the folder
        const char* Message;            // after "pendril-render: ", "D/" expanded
    };
    // The messages name the outputs in command-line order and as they were spelled, which is why
    // the link case, with --raw first, expects --raw first. In new_file_twice neither path exists
    // yet, so there is no inode to compare and the paths themselves must be seen to meet.
    const std::vector<TCase> Cases{
        {"same_path", {"-o", "D/x", "--raw", "D/x", "D/scene"}, "-o D/x and --raw D/x are the same file"},
        {"two_spellings", {"-o", "D/x", "--raw", "D/./x", "D/scene"}, "-o D/x and --raw D/./x are the same file"},
        {"link_to_the_other", {"--raw", "D/x", "-o", "D/link-to-x", "D/scene"},
         "--raw D/x and -o D/link-to-x are the same file"},
        {"hard_link_to_the_other", {"-o", "D/x", "--raw", "D/hard-x", "D/scene"},
         "-o D/x and --raw D/hard-x are the same file"},
        {"new_file_twice", {"-o", "D/new", "--raw", "D/sub/../new", "D/scene"},
         "-o D/new and --raw D/sub/../new are the same file"},
        {"output_is_the_script", {"-o", "D/scene", "D/scene"}, "-o D/scene is the script itself"},
        {"output_links_to_the_script", {"--raw", "D/link-to-scene", "--", "D/scene"},
         "--raw D/link-to-scene is the script itself"},
        {"both_on_standard_output", {"-o", "-", "--raw", "-", "D/scene"},
         "at most one output may be standard output (-o - and --raw -)"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TScratchDir Dir;
        const std::string D = Dir.Path().string() + "/";
        // If the folder were /tmp/D/, "D/x" would become "/tmp/D/x". The search goes on at x;
        // started again from the front, it would find the inserted "D/" and never end.
        const auto Expand = [&](std::string S) {
            // Searched on after each replacement: the folder's own name may end in D.
            for (size_t At = 0; (At = S.find("D/", At)) != std::string::npos; At += D.size()) S.replace(At, 2, D);
            return S;
        };
        std::filesystem::create_directory(Dir / "sub");
        // The print command makes a run visible: had the script been executed, "size 2 1" would
        // appear on standard output, which is expected to stay empty.
        WriteFile(Dir / "scene", Script + "print size\n");
        WriteFile(Dir / "x", "old x");
        chmod((Dir / "x").c_str(), 0604);
        std::filesystem::create_symlink("x", Dir / "link-to-x");
        std::filesystem::create_hard_link(Dir / "x", Dir / "hard-x");
        std::filesystem::create_symlink("scene", Dir / "link-to-scene");
        // The snapshots are taken after all the links exist, so any later difference comes from
        // the run.
        const auto Before = Dir.Entries();
        const auto SceneBefore = StateOf(Dir / "scene");
        std::vector<std::string> Args;
        for (const auto& A : C.Args) Args.push_back(Expand(A));

        const auto Run = Render(Args);
        EXPECT_EQ(Run.Status, 2);
        EXPECT_EQ(Run.Err, "pendril-render: " + Expand(C.Message) + "\n");
        EXPECT_EQ(Run.Out, "");
        EXPECT_EQ(Dir.Entries(), Before);
        EXPECT_EQ(StateOf(Dir / "x"), (TFileState{true, "old x", 0604}));
        EXPECT_EQ(StateOf(Dir / "scene"), SceneBefore);
    }
}

// The first output can be written, the second cannot: neither changes.
// Setup prepares the folder (a mount it makes lives in Mount, so that it
// goes before the folder) and returns the second output's path, or sets
// Skip when the case needs what the test cannot have.
using TMountSlot = std::optional<testing::TMount>;

// One way for the second output to fail. ErrorEnd is checked only as the start of what follows the
// path, since IsOneErrorLine tests a prefix.
struct TSecondFails {
    const char* Name;
    const char* ErrorEnd;  // the cause, after the second path and ": "
    std::function<std::string(const TScratchDir&, std::string& Skip, TMountSlot& Mount)> Setup;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; otherwise it
// would dump the struct as raw bytes.
void PrintTo(const TSecondFails& Case, std::ostream* Out) { *Out << Case.Name; }

class SecondOutputFails : public ::testing::TestWithParam<TSecondFails> {};

TEST_P(SecondOutputFails, LeavesBothAsTheyWere)
{
    const auto& Case = GetParam();
    TScratchDir Dir;
    // The first output gets a folder of its own, so a temporary left beside it shows up in a
    // separate listing from what Setup makes.
    std::filesystem::create_directory(Dir / "first");
    WriteFile(Dir / "first/out.png", "old picture");
    chmod((Dir / "first/out.png").c_str(), 0640);
    // Declared after Dir and so destroyed before it: the mount is gone when the scratch folder is
    // removed.
    TMountSlot Mount;
    std::string Skip;
    const std::string Second = Case.Setup(Dir, Skip, Mount);
    // This has to precede any use of Second, which may be empty when Setup asked for a skip.
    if (!Skip.empty()) GTEST_SKIP() << Skip;
    const auto FirstBefore = StateOf(Dir / "first/out.png");
    const auto SecondBefore = StateOf(Second);
    const auto FoldersBefore = std::vector{Dir.Entries(), TScratchDir::EntriesOf(Dir / "first")};

    const auto Run = Render({"-o", Dir / "first/out.png", "--raw", Second}, Script + "print size\n");
    EXPECT_EQ(Run.Status, 1);
    EXPECT_TRUE(IsOneErrorLine(Run.Err, Second + ": " + Case.ErrorEnd)) << Run.Err;
    // The script is valid and prints, but its print line must not appear when the outputs fail.
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(StateOf(Dir / "first/out.png"), FirstBefore);
    // For the missing folder this compares two states of a path that does not exist, so the run
    // must not have created it.
    EXPECT_EQ(StateOf(Second), SecondBefore);
    EXPECT_EQ((std::vector{Dir.Entries(), TScratchDir::EntriesOf(Dir / "first")}), FoldersBefore);
}

// The rename onto a mount point fails (EBUSY) after the first output has
// been renamed into place: the first must be put back.
std::string BusyRenameTarget(const TScratchDir& Dir, std::string& Skip, TMountSlot& Mount)
{
    if (auto Why = testing::PrivateMounts()) {
        Skip = *Why;
        return {};
    }
    // Only a swap of two names can be taken back.
    WriteFile(Dir / "swap-a", "a");
    WriteFile(Dir / "swap-b", "b");
    // Tries the exchange on two throwaway files in the same folder, because support for
    // RENAME_EXCHANGE depends on the file system.
    const bool CanSwap = renameat2(AT_FDCWD, (Dir / "swap-a").c_str(), AT_FDCWD, (Dir / "swap-b").c_str(),
                                   RENAME_EXCHANGE) == 0;
    // Saved at once, since the removals below may overwrite errno before the message is built.
    const int SwapError = errno;
    std::filesystem::remove(Dir / "swap-a");
    std::filesystem::remove(Dir / "swap-b");
    if (!CanSwap) {
        Skip = "the scratch folder's file system cannot swap two names: " + std::string(std::strerror(SwapError));
        return {};
    }
    WriteFile(Dir / "mounted.bin", "old pixels");
    chmod((Dir / "mounted.bin").c_str(), 0600);
    WriteFile(Dir / "source.bin", "bound");
    // The file and its mode are set up first, because once the mount is in place the path leads to
    // what is mounted there. A mount failure becomes a skip, not a failed test.
    Mount.emplace(Dir / "source.bin", Dir / "mounted.bin");
    if (Mount->Failure()) Skip = *Mount->Failure();
    return Dir / "mounted.bin";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondOutputFails,
    ::testing::Values(
        TSecondFails{"folder_at_the_second_path", "Is a directory",
                     [](const TScratchDir& Dir, std::string&, TMountSlot&) {
                         // A regular file cannot be renamed over a folder, so the path must be
                         // refused while the first output is still intact.
                         std::filesystem::create_directory(Dir / "folder");
                         return Dir / "folder";
                     }},
        TSecondFails{"missing_folder", "No such file or directory",
                     [](const TScratchDir& Dir, std::string&, TMountSlot&) { return Dir / "missing/out.bin"; }},
        TSecondFails{"folder_not_writable", "Permission denied",
                     [](const TScratchDir& Dir, std::string& Skip, TMountSlot&) {
                         std::filesystem::create_directory(Dir / "locked");
                         WriteFile(Dir / "locked/out.bin", "old pixels");
                         // The old file goes in before the folder is locked. The file's own mode
                         // is left alone; what the folder now denies is creating or renaming
                         // entries in it.
                         chmod((Dir / "locked").c_str(), 0555);
                         if (geteuid() == 0) Skip = "the superuser writes into a read-only folder";
                         return Dir / "locked/out.bin";
                     }},
        TSecondFails{"folder_on_a_read_only_mount", "Read-only file system",
                     [](const TScratchDir& Dir, std::string& Skip, TMountSlot& Mount) {
                         std::filesystem::create_directory(Dir / "locked");
                         WriteFile(Dir / "locked/out.bin", "old pixels");
                         if (auto Why = testing::PrivateMounts()) {
                             Skip = *Why;
                         } else {
                             // Mounts the folder over itself, read-only, so the file written above
                             // stays visible at the same path. This refuses the superuser too,
                             // unlike the permission bits in the case before.
                             Mount.emplace(Dir / "locked", Dir / "locked", "", true);
                             if (Mount->Failure()) Skip = *Mount->Failure();
                         }
                         return Dir / "locked/out.bin";
                     }},
        TSecondFails{"device_full", "No space left on device",
                     [](const TScratchDir& Dir, std::string& Skip, TMountSlot&) {
                         // This node opens normally and fails only when written to, so the error
                         // comes later than in the folder cases.
                         if (auto Why = testing::MakeCharDevice(Dir / "full", 1, 7)) Skip = *Why;
                         return Dir / "full";
                     }},
        TSecondFails{"rename_refused_after_the_first", "Device or resource busy", BusyRenameTarget}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The second rename fails after the first, on a file system that cannot
// exchange two names (had here by refusing exchanges in the writer): the
// first file is kept under a hidden hard link and put back. Where links are
// refused too, it cannot be, and the one error line says so.
TEST(Outputs, SecondRenameFailsWithoutExchange)
{
    struct TAbilities {
        explicit TAbilities(bool Links)
        {
            files::testing::RefuseExchange(true);
            files::testing::RefuseLinks(!Links);
        }
        ~TAbilities()
        {
            files::testing::RefuseExchange(false);
            files::testing::RefuseLinks(false);
        }
    };
    for (const bool Links : {true, false}) {
        SCOPED_TRACE(Links ? "links" : "no links");
        TScratchDir Dir;
        std::filesystem::create_directory(Dir / "first");
        WriteFile(Dir / "first/out.png", "old picture");
        chmod((Dir / "first/out.png").c_str(), 0640);
        TMountSlot Mount;
        std::string Skip;
        const std::string Second = BusyRenameTarget(Dir, Skip, Mount);
        if (!Skip.empty()) GTEST_SKIP() << Skip;
        const auto FoldersBefore = std::vector{Dir.Entries(), TScratchDir::EntriesOf(Dir / "first")};
        const auto SecondBefore = StateOf(Second);

        TAbilities Abilities(Links);
        const auto Run = Render({"-o", Dir / "first/out.png", "--raw", Second}, Script + "print size\n");
        EXPECT_EQ(Run.Status, 1);
        EXPECT_EQ(Run.Out, "");
        EXPECT_EQ(StateOf(Second), SecondBefore);
        EXPECT_EQ((std::vector{Dir.Entries(), TScratchDir::EntriesOf(Dir / "first")}), FoldersBefore);
        if (Links) {
            EXPECT_EQ(Run.Err, "pendril-render: " + Second + ": Device or resource busy\n");
            EXPECT_EQ(StateOf(Dir / "first/out.png"), (TFileState{true, "old picture", 0640}));
        } else {
            EXPECT_TRUE(IsOneErrorLine(Run.Err, Second + ": Device or resource busy (" + Dir / "first/out.png" +
                                                     " was already replaced and cannot be put back"))
                << Run.Err;
            EXPECT_EQ(StateOf(Dir / "first/out.png").Mode, 0640u);
        }
    }
}

// Three short lines, then zeros up to the size: over the limit the script
// is refused at the line holding its first byte too many; at the limit the
// long fourth line is.
TEST(Outputs, ScriptSizeLimit)
{
    TScratchDir Dir;
    for (const auto& [Size, Message] : {std::pair{MaxScriptBytes + 1, ":4: the script is larger than 256 MiB"},
                                        std::pair{MaxScriptBytes, ":4: the line is longer than 1 MiB"}}) {
        WriteFile(Dir / "scene", "print size\nprint size\nprint size\n");
        std::filesystem::resize_file(Dir / "scene", Size);
        const auto Run = Render({"--raw", Dir / "out.bin", Dir / "scene"});
        EXPECT_EQ(Run.Status, 1);
        EXPECT_EQ(Run.Err, "pendril-render: " + Dir / "scene" + Message + "\n");
        // The three valid print lines before the bad one must give no output either.
        EXPECT_EQ(Run.Out, "");
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"scene"}));
    }
}

// A path's control bytes and invalid UTF-8 reach the message escaped, as a
// script word's do: the message stays one line the terminal shows as it is.
TEST(Outputs, PathsInMessagesAreEscaped)
{
    TScratchDir Dir;
    const std::string Odd = "no\nsuch\x1B[31m\xFF";
    for (const auto& [Args, Message] :
         {std::pair{std::vector<std::string>{"--raw", Dir / (Odd + "/out.bin")}, "/no\\x0Asuch\\x1B[31m\\xFF/out.bin"},
          std::pair{std::vector<std::string>{"--raw", Dir / "out.bin", Dir / Odd}, "/no\\x0Asuch\\x1B[31m\\xFF"}}) {
        const auto Run = Render(Args, Script);
        EXPECT_EQ(Run.Status, 1);
        EXPECT_EQ(Run.Err, "pendril-render: " + Dir.Path().string() + Message + ": No such file or directory\n");
    }
}

TEST(Outputs, NothingToDoIsACommandLineError)
{
    // The script is valid but only sets a size and clears, so with no output option the run would
    // have no visible effect.
    const auto Run = Render({}, Script);
    EXPECT_EQ(Run.Status, 2);
    EXPECT_EQ(Run.Err, "pendril-render: nothing to do: no -o or --raw output and no print command in <stdin>\n");
}

}  // namespace
}  // namespace pendril::render
