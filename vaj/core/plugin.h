#pragma once

#include <QList>
#include <QString>
#include <QtPlugin>

namespace vaj::core {

// A loaded plug-in as other plug-ins see it.
class Plugin
{
public:
    virtual ~Plugin() = default;
    // The plug-in's folder name with its case on disk, or "<static>".
    virtual QString name() const = 0;
};

// What the plug-in system knows of one plug-in folder it tried, loaded or not, so that pages and
// tests ask the host instead of reading its log.
struct PluginRecord
{
    enum class State { Found, Loaded, Active, Stopped, Failed };

    QString name; // the folder name with its case on disk, or "<static>"
    QString path;
    State state = State::Found;
    QString errorString; // empty unless Failed

    static QString stateName(State state)
    {
        switch (state) {
        case State::Found:
            return QStringLiteral("found");
        case State::Loaded:
            return QStringLiteral("loaded");
        case State::Active:
            return QStringLiteral("active");
        case State::Stopped:
            return QStringLiteral("stopped");
        case State::Failed:
            return QStringLiteral("failed");
        }
        return {};
    }
};

using PluginRecords = QList<PluginRecord>;

} // namespace vaj::core

Q_DECLARE_INTERFACE(vaj::core::Plugin, "vaj::core::Plugin")
