#pragma once
// Widgets need one QApplication per test process; the first test that
// needs it creates it.
#include <QApplication>

inline void ensureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "test_grid";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
