// SPDX-License-Identifier: MIT
// One file written where a user's machine puts it: through links, into
// devices and pipes, onto a full or read-only file system. Every case runs
// through the writer itself and through the image component's WritePng
// (which Python's save_png and the golden-image helper call), so that both
// keep the renderer's rules: what a write is asked to replace is never
// removed or truncated, and no temporary is left behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <thread>

#include "file_system_support.h"
#include "pendril_files/file_batch.h"
#include "scratch_dir.h"

#ifdef PENDRIL_FILES_TEST_PNG
#include "pendril/image.h"
#endif

namespace pendril::files {
namespace {

using pendril::testing::FileText;
using pendril::testing::StateOf;
using pendril::testing::TFileState;
using pendril::testing::TScratchDir;

void WriteText(const std::string& Path, const std::string& Text) { std::ofstream(Path, std::ios::binary) << Text; }

mode_t TypeOf(const std::string& Path)
{
    struct stat Info {};
    return lstat(Path.c_str(), &Info) == 0 ? Info.st_mode & S_IFMT : 0;
}

// A writer: the bytes it writes, and a call that writes them to a path and
// returns its error message, if any.
struct TWriter {
    const char* Name;
    std::string Bytes;
    std::function<std::optional<std::string>(const std::string&)> Write;
};

std::vector<TWriter> Writers()
{
    std::vector<TWriter> All;
    static const std::string Text = "new bytes\n";
    All.push_back({"WriteFile", Text, [](const std::string& Path) {
                       return WriteFile(Path, {reinterpret_cast<const uint8_t*>(Text.data()), Text.size()});
                   }});
#ifdef PENDRIL_FILES_TEST_PNG
    static const TBitmap Surface = [] {
        TBitmap S;
        S.SetWidth(300);
        S.SetHeight(300);  // 270 KB of raw pixels: a PNG of a few hundred bytes
        return S;
    }();
    const auto Png = image::EncodePng(Surface);
    All.push_back({"WritePng", std::string(Png.begin(), Png.end()), [](const std::string& Path) {
                       try {
                           image::WritePng(Surface, Path);
                           return std::optional<std::string>();
                       } catch (const image::TImageError& Error) {
                           return std::optional<std::string>(Error.what());
                       }
                   }});
#endif
    return All;
}

using TMountSlot = std::optional<pendril::testing::TMount>;

// Setup makes the folder's state and returns the path written; it sets Skip
// when the case needs what the test cannot have. Cause is empty for a write
// that succeeds, else the end of its message.
struct TCase {
    const char* Name;
    const char* Cause;
    std::function<std::string(const TScratchDir&, std::string& Skip, TMountSlot& Mount)> Setup;
    // Where the bytes land on success (empty: the path itself); checked
    // besides the path's own state.
    const char* Landing = "";
};

std::string InPrivateMount(const TScratchDir& Dir, std::string& Skip, TMountSlot& Mount, const std::string& Options,
                           bool ReadOnly)
{
    std::filesystem::create_directory(Dir / "disk");
    if (auto Why = pendril::testing::PrivateMounts()) {
        Skip = *Why;
        return Dir / "disk/out";
    }
    Mount.emplace(Options.empty() ? Dir / "disk" : "tmpfs", Dir / "disk", Options, false);
    if (Mount->Failure()) Skip = *Mount->Failure();
    WriteText(Dir / "disk/out", "old bytes");
    // The full disk: filled but for a few bytes, too few for any output.
    if (!Options.empty()) WriteText(Dir / "disk/filler", std::string(60 * 1024, 'x'));
    if (ReadOnly && mount(nullptr, (Dir / "disk").c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        Skip = "cannot make a mount read-only: " + std::string(std::strerror(errno));
    return Dir / "disk/out";
}

const std::vector<TCase>& Cases()
{
    static const std::vector<TCase> All{
        {"new_file", "", [](const TScratchDir& Dir, std::string&, TMountSlot&) { return Dir / "out"; }},
        {"replaced_file", "",
         [](const TScratchDir& Dir, std::string&, TMountSlot&) {
             WriteText(Dir / "out", "old bytes");
             chmod((Dir / "out").c_str(), 0604);
             return Dir / "out";
         }},
        {"link_to_a_file", "",
         [](const TScratchDir& Dir, std::string&, TMountSlot&) {
             WriteText(Dir / "target", "old bytes");
             std::filesystem::create_symlink("target", Dir / "out");
             return Dir / "out";
         },
         "target"},
        {"dangling_link", "",
         [](const TScratchDir& Dir, std::string&, TMountSlot&) {
             std::filesystem::create_symlink("target", Dir / "out");
             return Dir / "out";
         },
         "target"},
        {"null_device", "",
         [](const TScratchDir& Dir, std::string& Skip, TMountSlot&) {
             if (auto Why = pendril::testing::MakeCharDevice(Dir / "out", 1, 3)) Skip = *Why;
             return Dir / "out";
         }},
        {"full_device", "No space left on device",
         [](const TScratchDir& Dir, std::string& Skip, TMountSlot&) {
             if (auto Why = pendril::testing::MakeCharDevice(Dir / "out", 1, 7)) Skip = *Why;
             return Dir / "out";
         }},
        {"link_to_the_full_device", "No space left on device",
         [](const TScratchDir& Dir, std::string&, TMountSlot&) {
             std::filesystem::create_symlink("/dev/full", Dir / "out");
             return Dir / "out";
         }},
        {"folder", "Is a directory",
         [](const TScratchDir& Dir, std::string&, TMountSlot&) {
             std::filesystem::create_directory(Dir / "out");
             return Dir / "out";
         }},
        {"missing_folder", "No such file or directory",
         [](const TScratchDir& Dir, std::string&, TMountSlot&) { return Dir / "missing/out"; }},
        {"read_only_file_system", "Read-only file system",
         [](const TScratchDir& Dir, std::string& Skip, TMountSlot& Mount) {
             return InPrivateMount(Dir, Skip, Mount, "", true);
         }},
        {"full_file_system", "No space left on device",
         [](const TScratchDir& Dir, std::string& Skip, TMountSlot& Mount) {
             return InPrivateMount(Dir, Skip, Mount, "size=64k", false);
         }},
    };
    return All;
}

// Every entry of the folder and of disk/, sorted.
std::vector<std::string> AllEntries(const TScratchDir& Dir)
{
    auto Names = Dir.Entries();
    if (std::filesystem::is_directory(Dir / "disk"))
        for (const auto& Name : TScratchDir::EntriesOf(Dir / "disk")) Names.push_back("disk/" + Name);
    return Names;
}

TEST(FileWriter, EveryWriterKeepsTheRulesInEveryPlace)
{
    for (const auto& Writer : Writers()) {
        for (const auto& C : Cases()) {
            SCOPED_TRACE(std::string(Writer.Name) + " " + C.Name);
            TScratchDir Dir;
            TMountSlot Mount;
            std::string Skip;
            const std::string Path = C.Setup(Dir, Skip, Mount);
            if (!Skip.empty()) {
                std::cout << "[ SKIPPED  ] " << Writer.Name << " " << C.Name << ": " << Skip << "\n";
                continue;
            }
            const auto Before = StateOf(Path);
            const auto TypeBefore = TypeOf(Path);
            const auto EntriesBefore = AllEntries(Dir);
            const std::string Landing = *C.Landing ? Dir / C.Landing : Path;
            const auto Error = Writer.Write(Path);

            EXPECT_EQ(TypeOf(Path), TypeBefore || *C.Cause ? TypeBefore : S_IFREG) << "links and nodes stay what they are";
            if (*C.Cause) {
                ASSERT_TRUE(Error);
                EXPECT_NE(Error->find(Path + ": " + C.Cause), std::string::npos) << *Error;
                EXPECT_EQ(StateOf(Path), Before);
                EXPECT_EQ(AllEntries(Dir), EntriesBefore) << "nothing left behind";
                continue;
            }
            ASSERT_FALSE(Error) << *Error;
            if (TypeBefore == S_IFCHR) continue;  // the null device took the bytes
            const mode_t Mask = umask(0);
            umask(Mask);
            const mode_t Mode = Before.Exists ? Before.Mode : 0666 & ~Mask;
            EXPECT_EQ(StateOf(Landing), (TFileState{true, Writer.Bytes, Mode}));
        }
    }
}

// A pipe, and a link to it, are written directly and stay pipes.
TEST(FileWriter, PipeIsWrittenDirectly)
{
    for (const auto& Writer : Writers()) {
        SCOPED_TRACE(Writer.Name);
        TScratchDir Dir;
        ASSERT_EQ(mkfifo((Dir / "pipe").c_str(), 0600), 0);
        std::filesystem::create_symlink("pipe", Dir / "link");
        for (const std::string& Path : {Dir / "pipe", Dir / "link"}) {
            std::string Received;
            std::thread Reader([&] { Received = FileText(Dir / "pipe").value_or("(unreadable)"); });
            const auto Error = Writer.Write(Path);
            Reader.join();
            EXPECT_FALSE(Error) << *Error;
            EXPECT_EQ(Received, Writer.Bytes);
            EXPECT_EQ(TypeOf(Dir / "pipe"), S_IFIFO);
            EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"link", "pipe"}));
        }
    }
}

}  // namespace
}  // namespace pendril::files
