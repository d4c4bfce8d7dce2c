/*
 * Keeps every string passed to its record slot in the order it arrives, and returns, on request
 * and in that same order, those that begin with a given prefix.
 */
#pragma once

#include <QObject>
#include <QStringList>

// Collects what the fixture plug-ins report ("activate:<name>", "destroy:<name>", …).
class Recorder : public QObject
{
    Q_OBJECT
public:
    QStringList events;
    QStringList matching(const QString& prefix) const
    {
        QStringList found;
        for (const QString& e : events) {
            if (e.startsWith(prefix))
                found.append(e);
        }
        return found;
    }
public Q_SLOTS:
    void record(const QString& event) { events.append(event); }
};
