// SPDX-License-Identifier: MIT
// A shown Form1 for each test, created and destroyed around it as the
// program start and the window's close would.
#pragma once

#include <QTest>

#include <gtest/gtest.h>

#include "Unit1.h"

template <typename Base>
class WithShownForm1 : public Base {
protected:
    void SetUp() override
    {
        Form1 = new TForm1();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }
    void TearDown() override
    {
        delete Form1;
        Form1 = nullptr;
    }
};
