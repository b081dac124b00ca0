// SPDX-License-Identifier: MIT
// Child process through posix_spawn, its standard output and error redirected
// into scratch files, so that no pipe can fill up and stall either side.
#include "render_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "image.h"

// Builds the renderer's command line, waits for the child to end, then collects its raw pixels,
// printed lines and errors from files named after WorkStem. Calls that overlap need different
// stems, since each one truncates and finally removes its files.
extern char** environ;

namespace pendril::conformance {

RenderResult RenderScene(const RenderCommand& Command, const std::string& ScriptPath, const std::string& WorkStem)
{
    const std::string RawPath = WorkStem + ".bin";
    const std::string OutPath = WorkStem + ".out";
    const std::string ErrPath = WorkStem + ".err";
    RenderResult Result;

    std::vector<std::string> Args = Command.Launcher;
    Args.insert(Args.end(), {Command.Renderer, "--raw", RawPath, ScriptPath});
    // Points into the strings of Args, which must stay unchanged until the spawn; with an empty
    // Launcher, Argv[0] is the renderer itself.
    std::vector<char*> Argv;
    for (std::string& A : Args) Argv.push_back(A.data());
    Argv.push_back(nullptr);

    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t Child = 0;
    // posix_spawnp: a launcher such as an emulator may be named without a path.
    const int SpawnError = posix_spawnp(&Child, Argv[0], &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    // The spawn call returns its error number instead of setting errno.
    if (SpawnError != 0) {
        Result.Errors = std::string("cannot start ") + Argv[0] + ": " + std::strerror(SpawnError);
    } else {
        int Status = 0;
        // A wait interrupted by a signal handler is repeated, so the files are not read while the
        // child still writes.
        while (waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
        }
        Result.Ran = WIFEXITED(Status);
        // Exit code 3 gives Ran true and 3; a fatal signal gives false and -1.
        Result.ExitCode = Result.Ran ? WEXITSTATUS(Status) : -1;
        // An unreadable file counts as empty.
        Result.Raw = ReadFile(RawPath).value_or("");
        Result.Printed = ReadFile(OutPath).value_or("");
        Result.Errors = ReadFile(ErrPath).value_or("");
        if (!Result.Ran) Result.Errors += "renderer ended by a signal\n";
    }
    // Also reached after a failed start; unlinking an absent file merely returns an error, ignored
    // here.
    unlink(RawPath.c_str());
    unlink(OutPath.c_str());
    unlink(ErrPath.c_str());
    return Result;
}

}  // namespace pendril::conformance
