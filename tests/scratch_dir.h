// SPDX-License-Identifier: MIT
// A scratch folder for the tests that write files (the image component's and
// the renderer's).
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pendril::testing {

// A fresh folder, removed with everything in it at the end of the test.
class TScratchDir {
public:
    TScratchDir()
    {
        std::string Template = (std::filesystem::temp_directory_path() / "pendril-test-XXXXXX").string();
        if (!mkdtemp(Template.data())) std::abort();
        FPath = Template;
    }
    // Folders a test made read-only are opened up first, so that all goes.
    ~TScratchDir()
    {
        std::error_code Ignored;
        std::filesystem::permissions(FPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     Ignored);
        for (auto It = std::filesystem::recursive_directory_iterator(FPath, Ignored);
             It != std::filesystem::recursive_directory_iterator(); It.increment(Ignored))
            if (It->is_directory(Ignored) && !It->is_symlink(Ignored))
                std::filesystem::permissions(It->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, Ignored);
        std::filesystem::remove_all(FPath, Ignored);
    }
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;

    // The path of Name in the folder ("sub/name" reaches into a subfolder).
    std::string operator/(std::string_view Name) const { return (FPath / Name).string(); }
    const std::filesystem::path& Path() const { return FPath; }

    // Names of everything in the folder, sorted.
    std::vector<std::string> Entries() const { return EntriesOf(FPath); }

    static std::vector<std::string> EntriesOf(const std::filesystem::path& Folder)
    {
        std::vector<std::string> Names;
        for (const auto& E : std::filesystem::directory_iterator(Folder)) Names.push_back(E.path().filename());
        std::sort(Names.begin(), Names.end());
        return Names;
    }

private:
    std::filesystem::path FPath;
};

}  // namespace pendril::testing
