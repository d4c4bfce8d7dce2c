#pragma once

// A benchmark's child server runs until its parent closes the child's input, so it ends with the
// parent however that ends.
#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <unistd.h>

inline int runUntilInputCloses()
{
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return QCoreApplication::exec();
}
