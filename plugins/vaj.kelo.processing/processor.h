#pragma once

#include <QtPlugin>

class QObject;

namespace vaj::kelo::processing {

// Takes documents for analysis by id.
class Processor
{
public:
    virtual ~Processor() = default;
    virtual void enqueueDocument(qulonglong documentId) = 0;
    virtual QObject* asQObject() = 0;
};

} // namespace vaj::kelo::processing

Q_DECLARE_INTERFACE(vaj::kelo::processing::Processor, "vaj.kelo.processing.Processor")
