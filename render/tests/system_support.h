// SPDX-License-Identifier: MIT
// What the output tests need from the system: the program run as a child
// process (with standard streams, limits and signals under control), and
// the file states, device nodes and mounts of file_system_support.h.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "file_system_support.h"
#include "render_test_support.h"

namespace pendril::render::testing {

using pendril::testing::MakeCharDevice;
using pendril::testing::PrivateMounts;
using pendril::testing::StateOf;
using pendril::testing::TFileState;
using pendril::testing::TMount;

// How the child's standard output is set up.
enum class TStdout : uint8_t { Captured, Closed, ToFile };

struct TChildRun {
    TChildRun(std::vector<std::string> A, std::string In = "", TStdout Out = TStdout::Captured)
        : Args(std::move(A)), Stdin(std::move(In)), Stdout(Out)
    {
    }
    std::vector<std::string> Args;
    std::string Stdin;                   // written to the child's standard input
    std::string StdinFile;               // if set, opened as standard input instead
    TStdout Stdout;
    std::string StdoutFile;              // for ToFile: opened for writing
    std::optional<rlim_t> AddressSpace;  // ulimit -v, in bytes
};

struct TChildResult {
    int Status = -1;  // exit status, or 128 + the signal that ended it
    std::string Out;
    std::string Err;
};

inline int WaitStatus(pid_t Pid)
{
    int Raw = 0;
    while (waitpid(Pid, &Raw, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(Raw) ? WEXITSTATUS(Raw) : 128 + WTERMSIG(Raw);
}

// Starts the program; the caller reads ErrFd / OutFd (if captured) and waits.
struct TChild {
    pid_t Pid = -1;
    int OutFd = -1;
    int ErrFd = -1;
};

inline TChild StartProgram(const TChildRun& Run)
{
    int In[2], Out[2], Err[2];
    if (pipe(In) || pipe(Out) || pipe(Err)) std::abort();
    const pid_t Pid = fork();
    if (Pid == 0) {
        dup2(In[0], 0);
        if (!Run.StdinFile.empty()) {
            const int Fd = open(Run.StdinFile.c_str(), O_RDONLY);
            if (Fd < 0) _exit(125);
            dup2(Fd, 0);
            close(Fd);
        }
        if (Run.Stdout == TStdout::Captured) dup2(Out[1], 1);
        if (Run.Stdout == TStdout::Closed) close(1);
        if (Run.Stdout == TStdout::ToFile) {
            const int Fd = open(Run.StdoutFile.c_str(), O_WRONLY);
            if (Fd < 0) _exit(125);
            dup2(Fd, 1);
            close(Fd);
        }
        dup2(Err[1], 2);
        for (int Fd : {In[0], In[1], Out[0], Out[1], Err[0], Err[1]})
            if (Fd > 2) close(Fd);
        if (Run.AddressSpace) {
            const rlimit Limit{*Run.AddressSpace, *Run.AddressSpace};
            setrlimit(RLIMIT_AS, &Limit);
        }
        std::vector<char*> Argv{const_cast<char*>(PENDRIL_RENDER_PROGRAM)};
        for (const auto& A : Run.Args) Argv.push_back(const_cast<char*>(A.c_str()));
        Argv.push_back(nullptr);
        execv(Argv[0], Argv.data());
        _exit(126);
    }
    close(In[0]);
    close(Out[1]);
    close(Err[1]);
    // The script is small next to a pipe's buffer, or the child reads it
    // all before it writes anything; so writing it first cannot block for
    // ever. A child that exits early gets EPIPE here, not SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    for (size_t Done = 0; Done < Run.Stdin.size();) {
        const ssize_t N = write(In[1], Run.Stdin.data() + Done, Run.Stdin.size() - Done);
        if (N <= 0) break;
        Done += static_cast<size_t>(N);
    }
    close(In[1]);
    if (Run.Stdout != TStdout::Captured) {
        close(Out[0]);
        Out[0] = -1;
    }
    return {Pid, Out[0], Err[0]};
}

inline std::string ReadAll(int Fd)
{
    std::string Text;
    if (Fd < 0) return Text;
    char Buffer[65536];
    for (ssize_t N; (N = read(Fd, Buffer, sizeof Buffer)) != 0;) {
        if (N < 0 && errno == EINTR) continue;
        if (N < 0) break;
        Text.append(Buffer, static_cast<size_t>(N));
    }
    close(Fd);
    return Text;
}

// Runs the program to its end. Standard output is read before standard
// error; the tests' programs write little to standard error.
inline TChildResult RunProgram(const TChildRun& Run)
{
    const TChild Child = StartProgram(Run);
    TChildResult Result;
    Result.Out = ReadAll(Child.OutFd);
    Result.Err = ReadAll(Child.ErrFd);
    Result.Status = WaitStatus(Child.Pid);
    return Result;
}

}  // namespace pendril::render::testing
