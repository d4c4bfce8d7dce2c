#pragma once

#include "vaj/kelo/documenttextextractor.h"

#include <QObject>

namespace vaj::kelo {

// The system's only text extractor: it names the accepted file types and extracts no text,
// since the analysis engine supplies the text of documents.
class NullContentExtractor : public QObject, public DocumentTextExtractor
{
    Q_OBJECT
    Q_INTERFACES(vaj::kelo::DocumentTextExtractor)
public:
    using QObject::QObject;

    QStringList supportedExtensions() override;
    QString extractText(const model::Document& document) override;
};

} // namespace vaj::kelo
