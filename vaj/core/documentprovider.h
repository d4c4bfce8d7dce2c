#pragma once

#include <QList>
#include <QSharedPointer>
#include <QtPlugin>

namespace vaj::model {
class Document;
}

namespace vaj::core {

// The documents of a storage location. Answered by a location's QObject through its cast; never
// registered under its own id.
class DocumentProvider
{
public:
    virtual ~DocumentProvider() = default;
    // Every document below the location's root folder, recursively.
    virtual QList<QSharedPointer<model::Document>> documents() = 0;
    virtual int documentCount() = 0;
};

} // namespace vaj::core

Q_DECLARE_INTERFACE(vaj::core::DocumentProvider, "vaj.core.DocumentProvider")
