#pragma once

#include <QApplication>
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

// Readers that make widgets (the notes of a drawing) need a widget application instead.
inline void ensureFuzzWidgetApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}
