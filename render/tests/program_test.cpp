// SPDX-License-Identifier: MIT
// The program as a process, where the system is part of the case: standard
// output closed or full, a full disk, a memory limit, a signal in the middle
// of a write, an endless script. Every failure is one line on standard error
// and leaves the outputs as they were.
#include <gtest/gtest.h>

#include <poll.h>

#include "system_support.h"

#if defined(__SANITIZE_ADDRESS__)
#define PENDRIL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PENDRIL_ADDRESS_SANITIZER 1
#endif
#endif

namespace pendril::render {
namespace {

using testing::RunProgram;
using testing::StateOf;
using testing::TChildRun;
using testing::TFileState;
using testing::TScratchDir;
using testing::TStdout;
using testing::WriteFile;

TEST(Program, VersionAndHelp)
{
    const auto Version = RunProgram({{"--version"}});
    EXPECT_EQ(Version.Status, 0);
    EXPECT_EQ(Version.Out, "pendril-render " PENDRIL_PROJECT_VERSION "\n");
    const auto Help = RunProgram({{"-h"}});
    EXPECT_EQ(Help.Status, 0);
    EXPECT_TRUE(Help.Out.starts_with("usage: pendril-render [OPTIONS] [SCRIPT]\n"));
    EXPECT_EQ(Help.Err, "");
}

// Standard output known by device and inode: /dev/stdout, a link to the
// magic link of descriptor 1, or the file standard output goes to, is
// standard output. Its print lines then go to standard error.
TEST(Program, PathThatIsStandardOutputIsStandardOutput)
{
    TScratchDir Dir;
    std::filesystem::create_symlink("/proc/self/fd/1", Dir / "stdout");
    const std::string Raw("\x03\x02\x01\x00", 4);
    for (const std::string& Path : {std::string("/dev/stdout"), Dir / "stdout"}) {
        SCOPED_TRACE(Path);
        const auto Result = RunProgram({{"--raw", Path}, "size 1 1\nclear #010203\nprint size\n"});
        EXPECT_EQ(Result.Status, 0) << Result.Err;
        EXPECT_EQ(Result.Out, Raw);
        EXPECT_EQ(Result.Err, "size 1 1\n");
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"stdout"}));
    }
    // Standard output redirected to a file: that file by its path is it too.
    WriteFile(Dir / "redirected", "");
    TChildRun Run{{"--raw", Dir / "redirected"}, "size 1 1\nclear #010203\nprint size\n", TStdout::ToFile};
    Run.StdoutFile = Dir / "redirected";
    const auto Result = RunProgram(Run);
    EXPECT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(Result.Err, "size 1 1\n");
    EXPECT_EQ(testing::ReadFile(Dir / "redirected"), Raw);
}

// Command-line errors found by identity, each before anything is read or
// written: two outputs on standard output, an output that is the script read
// from standard input. And a folder after "--raw -" is refused before any
// raw word goes out.
TEST(Program, StandardStreamsByIdentity)
{
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;  // "D/" stands for the folder
        bool StdinIsScene;              // else the script comes through a pipe
        int Status;
        const char* Message;            // after "pendril-render: ", D/ expanded
    };
    const std::vector<TCase> Cases{
        {"dev_stdout_and_dash", {"-o", "/dev/stdout", "--raw", "-"}, false, 2,
         "at most one output may be standard output (-o /dev/stdout and --raw -)"},
        {"link_and_dev_stdout", {"--raw", "D/stdout", "-o", "/dev/stdout"}, false, 2,
         "at most one output may be standard output (--raw D/stdout and -o /dev/stdout)"},
        {"output_is_the_redirected_script", {"-o", "D/scene"}, true, 2,
         "-o D/scene is the script itself (standard input)"},
        {"output_links_to_standard_input", {"--raw", "D/stdin"}, true, 2,
         "--raw D/stdin is the script itself (standard input)"},
        {"dev_stdin_on_a_pipe", {"--raw", "/dev/stdin"}, false, 2,
         "--raw /dev/stdin is the script itself (standard input)"},
        {"folder_after_raw_to_standard_output", {"--raw", "-", "-o", "D/folder"}, false, 1,
         "D/folder: Is a directory"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TScratchDir Dir;
        const std::string D = Dir.Path().string() + "/";
        const auto Expand = [&](std::string S) {
            for (size_t At = 0; (At = S.find("D/", At)) != std::string::npos; At += D.size()) S.replace(At, 2, D);
            return S;
        };
        const std::string Scene = "size 2 2\nprint size\n";
        WriteFile(Dir / "scene", Scene);
        std::filesystem::create_directory(Dir / "folder");
        std::filesystem::create_symlink("/proc/self/fd/1", Dir / "stdout");
        std::filesystem::create_symlink("/proc/self/fd/0", Dir / "stdin");
        std::vector<std::string> Args;
        for (const auto& A : C.Args) Args.push_back(Expand(A));
        TChildRun Run{Args, C.StdinIsScene ? "" : Scene};
        if (C.StdinIsScene) Run.StdinFile = Dir / "scene";

        const auto Result = RunProgram(Run);
        EXPECT_EQ(Result.Status, C.Status);
        EXPECT_EQ(Result.Err, "pendril-render: " + Expand(C.Message) + "\n");
        EXPECT_EQ(Result.Out, "");
        EXPECT_EQ(testing::ReadFile(Dir / "scene"), Scene);
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"folder", "scene", "stdin", "stdout"}));
    }
}

// Standard output that cannot take the print lines: exit 1, and the output
// file, already renamed into place by then, is put back.
TEST(Program, PrintLinesOnAStandardOutputThatFails)
{
    struct TCase {
        const char* Name;
        TStdout Stdout;
        const char* Cause;
    };
    for (const auto& C : {TCase{"closed", TStdout::Closed, "Bad file descriptor"},
                          TCase{"full", TStdout::ToFile, "No space left on device"}}) {
        SCOPED_TRACE(C.Name);
        TScratchDir Dir;
        TChildRun Run{{"--raw", Dir / "out.bin"}, "size 1 1\nprint size\n", C.Stdout};
        if (C.Stdout == TStdout::ToFile) {
            // A private node of the full device if the test may make one,
            // else the system's through a link in the scratch folder.
            Run.StdoutFile = Dir / "full";
            if (testing::MakeCharDevice(Run.StdoutFile, 1, 7))
                std::filesystem::create_symlink("/dev/full", Run.StdoutFile);
        }
        WriteFile(Dir / "out.bin", "old pixels");
        chmod((Dir / "out.bin").c_str(), 0604);
        const auto Before = Dir.Entries();
        const auto Result = RunProgram(Run);
        EXPECT_EQ(Result.Status, 1);
        EXPECT_EQ(Result.Err, "pendril-render: standard output: " + std::string(C.Cause) + "\n");
        EXPECT_EQ(StateOf(Dir / "out.bin"), (TFileState{true, "old pixels", 0604}));
        EXPECT_EQ(Dir.Entries(), Before);
    }
}

// A write that fails for want of space names the file and the cause, and
// leaves the folder and the other output as they were.
void ExpectNoSpace(const TScratchDir& Dir, const std::string& Out)
{
    const auto Before = TScratchDir::EntriesOf(Dir / "disk");
    const auto StateBefore = StateOf(Out);
    // 256 x 256 raw words are 256 KiB, four times the small disk.
    const auto Result = RunProgram({{"--raw", Out, "-o", Dir / "out.png"}, "size 256 256\n"});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Err, "pendril-render: " + Out + ": No space left on device\n");
    EXPECT_EQ(StateOf(Out), StateBefore);
    EXPECT_EQ(TScratchDir::EntriesOf(Dir / "disk"), Before);
    EXPECT_FALSE(std::filesystem::exists(Dir / "out.png"));
}

TEST(Program, FullDiskOnASmallTmpfs)
{
    TScratchDir Dir;
    std::filesystem::create_directory(Dir / "disk");
    if (auto Why = testing::PrivateMounts()) GTEST_SKIP() << *Why;
    testing::TMount Mount("tmpfs", Dir / "disk", "size=64k");
    if (Mount.Failure()) GTEST_SKIP() << *Mount.Failure();
    WriteFile(Dir / "disk/out.bin", "old pixels");
    ExpectNoSpace(Dir, Dir / "disk/out.bin");
}

TEST(Program, FullDiskThroughALinkToTheFullDevice)
{
    TScratchDir Dir;
    std::filesystem::create_directory(Dir / "disk");
    std::filesystem::create_symlink("/dev/full", Dir / "disk/out.bin");
    ExpectNoSpace(Dir, Dir / "disk/out.bin");
}

// Under ulimit -v the program reports the memory it could not have in one
// line and exits 1; it never aborts.
TEST(Program, MemoryLimit)
{
#ifdef PENDRIL_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any useful limit";
#endif
    struct TCase {
        const char* Name;
        std::string Script;
        rlim_t Limit;
        const char* Message;  // after "pendril-render: ", D/ the folder
    };
    const std::vector<TCase> Cases{
        {"reading_the_script", std::string(size_t{96} << 20, '#'), rlim_t{64} << 20,
         "<stdin>: out of memory while reading the script"},
        {"allocating_the_surface", "size 16384 16384\n", rlim_t{64} << 20,
         "<stdin>:1: out of memory for a surface of 16384 x 16384 pixels"},
        {"encoding", "size 4096 4096\n", rlim_t{110} << 20, "D/out.bin: out of memory while encoding"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TScratchDir Dir;
        WriteFile(Dir / "out.bin", "old pixels");
        TChildRun Run{{"--raw", Dir / "out.bin"}, C.Script};
        Run.AddressSpace = C.Limit;
        const auto Result = RunProgram(Run);
        std::string Message = C.Message;
        if (Message.starts_with("D/")) Message = Dir / Message.substr(2);
        EXPECT_EQ(Result.Status, 1);
        EXPECT_EQ(Result.Err, "pendril-render: " + Message + "\n");
        EXPECT_EQ(testing::ReadFile(Dir / "out.bin"), "old pixels");
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"out.bin"}));
    }
}

// An endless script (a private node of the zero device) is read up to the
// size limit and refused at its line.
TEST(Program, EndlessScript)
{
    TScratchDir Dir;
    if (auto Why = testing::MakeCharDevice(Dir / "zero", 1, 5)) GTEST_SKIP() << *Why;
    const auto Result = RunProgram({{"--raw", Dir / "out.bin", Dir / "zero"}});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Err, "pendril-render: " + Dir / "zero" + ":1: the script is larger than 256 MiB\n");
    EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"zero"}));
}

// The signal arrives while the raw output is being written into a pipe
// that nobody reads, the PNG's temporary complete beside its file: the
// program dies of the signal and the temporary goes.
TEST(Program, SignalDuringAWriteRemovesTheTemporaries)
{
    for (const int Signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(Signal));
        TScratchDir Dir;
        ASSERT_EQ(mkfifo((Dir / "pipe").c_str(), 0600), 0);
        WriteFile(Dir / "out.png", "old picture");
        const int Reader = open((Dir / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(Reader, 0);
        // 1024 x 1024 raw words, far more than a pipe holds.
        const auto Child =
            testing::StartProgram({{"-o", Dir / "out.png", "--raw", Dir / "pipe"}, "size 1024 1024\n"});
        pollfd Ready{Reader, POLLIN, 0};
        ASSERT_EQ(poll(&Ready, 1, 60000), 1) << "the program never wrote to the pipe";
        kill(Child.Pid, Signal);
        testing::ReadAll(Child.OutFd);
        const std::string Err = testing::ReadAll(Child.ErrFd);
        EXPECT_EQ(testing::WaitStatus(Child.Pid), 128 + Signal) << Err;
        close(Reader);
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"out.png", "pipe"}));
        EXPECT_EQ(testing::ReadFile(Dir / "out.png"), "old picture");
    }
}

}  // namespace
}  // namespace pendril::render
