#include "model/record.h"

#include <QMetaProperty>

namespace vaj::model {

void copyRecordProperties(const QObject& source, QObject& target)
{
    const QMetaObject* meta = source.metaObject();
    Q_ASSERT(meta == target.metaObject());
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        property.write(&target, property.read(&source));
    }
}

} // namespace vaj::model
