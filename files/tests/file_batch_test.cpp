// SPDX-License-Identifier: MIT
// All or nothing over several files: a rename that fails after another has
// gone through puts the earlier one back, whether the file system exchanges
// two names, only links files, or neither (then the message says so). This
// machine's file systems all exchange names, so the other two are had by
// refusing exchanges and links in the writer (testing::RefuseExchange,
// RefuseLinks). Also: the destination removed, or created, between Prepare
// and Commit.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

#include "file_system_support.h"
#include "pendril_files/file_batch.h"
#include "scratch_dir.h"

namespace pendril::files {
namespace {

using pendril::testing::StateOf;
using pendril::testing::TFileState;
using pendril::testing::TScratchDir;

void WriteText(const std::string& Path, const std::string& Text) { std::ofstream(Path, std::ios::binary) << Text; }

std::span<const uint8_t> BytesOf(const std::string& Text)
{
    return {reinterpret_cast<const uint8_t*>(Text.data()), Text.size()};
}

enum class TFallback : uint8_t { Exchange, Link, Neither };

// The file system's abilities for one scope.
struct TAbilities {
    explicit TAbilities(TFallback F)
    {
        testing::RefuseExchange(F != TFallback::Exchange);
        testing::RefuseLinks(F == TFallback::Neither);
    }
    ~TAbilities()
    {
        testing::RefuseExchange(false);
        testing::RefuseLinks(false);
    }
    TAbilities(const TAbilities&) = delete;
    TAbilities& operator=(const TAbilities&) = delete;
};

const std::string NewFirst = "new first", NewSecond = "new second";

// The second rename fails (EBUSY: its destination is a mount point) after
// the first has replaced its file.
TEST(FileBatch, FailedSecondRenamePutsTheFirstBack)
{
    if (auto Why = pendril::testing::PrivateMounts()) GTEST_SKIP() << *Why;
    for (const auto F : {TFallback::Exchange, TFallback::Link, TFallback::Neither}) {
        SCOPED_TRACE(static_cast<int>(F));
        TScratchDir Dir;
        WriteText(Dir / "first", "old first");
        chmod((Dir / "first").c_str(), 0640);
        WriteText(Dir / "second", "old second");
        WriteText(Dir / "source", "bound");
        pendril::testing::TMount Mount(Dir / "source", Dir / "second");
        if (Mount.Failure()) GTEST_SKIP() << *Mount.Failure();
        const auto EntriesBefore = Dir.Entries();
        const TFileWrite Files[] = {{Dir / "first", BytesOf(NewFirst)}, {Dir / "second", BytesOf(NewSecond)}};

        TAbilities Abilities(F);
        TFileBatch Batch;
        ASSERT_FALSE(Batch.Prepare(Files, nullptr));
        const auto Error = Batch.Commit();
        ASSERT_TRUE(Error);
        EXPECT_TRUE(Error->starts_with(Dir / "second: Device or resource busy")) << *Error;
        EXPECT_EQ(Dir.Entries(), EntriesBefore) << "no temporary or kept file left";
        if (F == TFallback::Neither) {
            EXPECT_NE(Error->find("first was already replaced and cannot be put back"), std::string::npos) << *Error;
            EXPECT_EQ(StateOf(Dir / "first"), (TFileState{true, NewFirst, 0640}));
        } else {
            EXPECT_EQ(*Error, Dir / "second: Device or resource busy");
            EXPECT_EQ(StateOf(Dir / "first"), (TFileState{true, "old first", 0640}));
        }
    }
}

// After Commit, Undo puts back; Keep makes it final and drops what kept the
// earlier file.
TEST(FileBatch, UndoAfterCommitAndKeep)
{
    for (const auto F : {TFallback::Exchange, TFallback::Link}) {
        for (const bool Undo : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(F)) + (Undo ? " undo" : " keep"));
            TScratchDir Dir;
            WriteText(Dir / "old", "old bytes");
            std::filesystem::create_hard_link(Dir / "old", Dir / "other-name");
            const TFileWrite Files[] = {{Dir / "old", BytesOf(NewFirst)}, {Dir / "new", BytesOf(NewSecond)}};
            TAbilities Abilities(F);
            TFileBatch Batch;
            ASSERT_FALSE(Batch.Prepare(Files, nullptr));
            ASSERT_FALSE(Batch.Commit());
            EXPECT_EQ(StateOf(Dir / "old").Bytes, NewFirst);
            EXPECT_EQ(StateOf(Dir / "new").Bytes, NewSecond);
            if (Undo) {
                EXPECT_FALSE(Batch.Undo());
                EXPECT_EQ(StateOf(Dir / "old").Bytes, "old bytes");
                EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"old", "other-name"}));
            } else {
                Batch.Keep();
                EXPECT_EQ(StateOf(Dir / "old").Bytes, NewFirst);
                EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"new", "old", "other-name"}));
            }
            EXPECT_EQ(StateOf(Dir / "other-name").Bytes, "old bytes") << "another name of the old file";
        }
    }
}

// The destination goes, or appears, between Prepare and Commit. An undo
// then leaves the path as it is at that time: a file that appeared is put
// back, a name that went stays gone.
TEST(FileBatch, DestinationChangesBetweenPrepareAndCommit)
{
    for (const auto F : {TFallback::Exchange, TFallback::Link}) {
        for (const bool Appears : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(F)) + (Appears ? " appears" : " goes"));
            TScratchDir Dir;
            if (!Appears) WriteText(Dir / "out", "old bytes");
            const TFileWrite Files[] = {{Dir / "out", BytesOf(NewFirst)}};
            TAbilities Abilities(F);
            TFileBatch Batch;
            ASSERT_FALSE(Batch.Prepare(Files, nullptr));
            if (Appears) WriteText(Dir / "out", "someone else's");
            else std::filesystem::remove(Dir / "out");
            ASSERT_FALSE(Batch.Commit());
            EXPECT_EQ(StateOf(Dir / "out").Bytes, NewFirst);
            EXPECT_FALSE(Batch.Undo());
            EXPECT_EQ(StateOf(Dir / "out").Bytes, Appears ? "someone else's" : "");
            EXPECT_EQ(Dir.Entries(), Appears ? std::vector<std::string>{"out"} : std::vector<std::string>{});
        }
    }
}

// A folder that takes the destination's place between Prepare and Commit
// is refused and stays where it is.
TEST(FileBatch, FolderAppearingBeforeCommitStays)
{
    for (const bool Replaces : {true, false}) {
        TScratchDir Dir;
        if (Replaces) WriteText(Dir / "out", "old bytes");
        const TFileWrite Files[] = {{Dir / "out", BytesOf(NewFirst)}};
        TFileBatch Batch;
        ASSERT_FALSE(Batch.Prepare(Files, nullptr));
        std::filesystem::remove(Dir / "out");
        std::filesystem::create_directory(Dir / "out");
        EXPECT_EQ(Batch.Commit(), Dir / "out: Is a directory");
        EXPECT_TRUE(std::filesystem::is_directory(Dir / "out"));
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"out"}));
    }
}

// A folder among the paths is refused before anything is written, also to
// standard output.
TEST(FileBatch, FolderIsRefusedBeforeAnyOutput)
{
    TScratchDir Dir;
    std::filesystem::create_directory(Dir / "folder");
    std::ostringstream Out;
    const TFileWrite Files[] = {{"-", BytesOf(NewFirst)}, {Dir / "new", BytesOf(NewFirst)},
                                {Dir / "folder", BytesOf(NewSecond)}};
    TFileBatch Batch;
    EXPECT_EQ(Batch.Prepare(Files, &Out), Dir / "folder: Is a directory");
    EXPECT_EQ(Out.str(), "");
    EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"folder"}));
}

}  // namespace
}  // namespace pendril::files
