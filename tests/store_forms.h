// SPDX-License-Identifier: MIT
// The run store's forms as test parameters: each test runs with one form
// chosen, and is skipped, naming the form and the reason, where this build
// on this machine cannot run it.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../drawing/src/run_store.h"

namespace pendril::store {

// A form as GoogleTest prints a parameter.
inline void PrintTo(TForm F, std::ostream* Out)
{
    *Out << FormName(F);
}

}  // namespace pendril::store

namespace pendril::testing {

inline const auto AllStoreForms =
    ::testing::Values(store::TForm::Baseline, store::TForm::Avx2, store::TForm::Avx512);

inline std::string StoreFormName(const ::testing::TestParamInfo<store::TForm>& Info)
{
    return store::FormName(Info.param);
}

// Why F cannot run here.
inline std::string StoreFormNotRunReason(store::TForm F)
{
    if (!PENDRIL_X86_STORES) return "not an x86 build";
    if (F == store::TForm::Avx2) return "the CPU has no AVX2";
    return "the CPU has no AVX-512 foundation, or the OS does not save its registers";
}

// A test's choice of store form; the form chosen at start-up is back when
// the choice ends.
class TStoreFormChoice {
public:
    TStoreFormChoice() = default;
    TStoreFormChoice(const TStoreFormChoice&) = delete;
    TStoreFormChoice& operator=(const TStoreFormChoice&) = delete;
    ~TStoreFormChoice() { store::Form = FStartUp; }

    // Chooses F, or skips the test where F cannot run. Call from SetUp, so
    // that a skip leaves the test body out.
    void Choose(store::TForm F)
    {
        if (!store::CpuRuns(F))
            GTEST_SKIP() << store::FormName(F) << " form not run: " << StoreFormNotRunReason(F);
        store::Form = F;
    }

private:
    store::TForm FStartUp = store::Form;
};

}  // namespace pendril::testing
