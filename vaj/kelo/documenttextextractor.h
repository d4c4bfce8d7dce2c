#pragma once

#include <QString>
#include <QStringList>
#include <QtPlugin>

namespace vaj::model {
class Document;
}

namespace vaj::kelo {

// Lists the file extensions accepted as documents (lower case, no dot) and extracts text.
// The implementing Qt object is owned by its plug-in; nobody deletes it through this interface.
class DocumentTextExtractor
{
public:
    virtual QStringList supportedExtensions() = 0;
    virtual QString extractText(const model::Document& document) = 0;

protected:
    ~DocumentTextExtractor() = default;
};

} // namespace vaj::kelo

Q_DECLARE_INTERFACE(vaj::kelo::DocumentTextExtractor, "vaj.kelo.DocumentTextExtractor")
