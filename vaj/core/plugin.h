#pragma once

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

} // namespace vaj::core

Q_DECLARE_INTERFACE(vaj::core::Plugin, "vaj::core::Plugin")
