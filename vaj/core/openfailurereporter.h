#pragma once

#include <QString>
#include <QtPlugin>

namespace vaj::core {

// Tells the user that no program took a file handed to the desktop: a document's own file or the
// edit copy of a document that lives in the blob storage. One plug-in shows every such failure,
// so they all read alike. Registered under "vaj.core.OpenFailureReporter"; called on the
// user-interface thread.
class OpenFailureReporter
{
public:
    virtual ~OpenFailureReporter() = default;
    virtual void reportOpenFailed(const QString& path) = 0;
};

} // namespace vaj::core

Q_DECLARE_INTERFACE(vaj::core::OpenFailureReporter, "vaj.core.OpenFailureReporter")
