#pragma once

#include <QGuiApplication>

// Readers that make pixmaps need a running GUI application; one offscreen application per
// fuzzing process, made on the first input.
inline void ensureFuzzGuiApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}
