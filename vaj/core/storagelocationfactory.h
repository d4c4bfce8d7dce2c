#pragma once

#include <QString>
#include <QtPlugin>

class QWidget;

namespace vaj::model {
class Document;
}

namespace vaj::core {

class StorageLocation;

// A kind of storage location (watched folders, the blob storage). Called on the UI thread.
class StorageLocationFactory
{
public:
    virtual ~StorageLocationFactory() = default;
    // Asks the user for a new location; null when the user cancels.
    virtual StorageLocation* create(QWidget* parent) = 0;
    // True when this factory owns the document and has opened it; false when it is not its own.
    virtual bool openDocument(const model::Document& document) = 0;
    // Whether create may be offered now; when not, reason may tell the user why.
    virtual bool canCreate(QString& reason) = 0;
};

} // namespace vaj::core

Q_DECLARE_INTERFACE(vaj::core::StorageLocationFactory, "vaj.core.StorageLocationFactory")
