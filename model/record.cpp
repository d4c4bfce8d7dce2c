#include "model/record.h"

#include <QMetaProperty>

namespace vaj::model {

void copyRecordProperties(const QObject& source, QObject& target)
{
    const QMetaObject* meta = source.metaObject();
    // Compared by name: model classes are compiled into each plug-in, so one class may have
    // several meta-objects in the process.
    Q_ASSERT(qstrcmp(meta->className(), target.metaObject()->className()) == 0);
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        property.write(&target, property.read(&source));
    }
}

} // namespace vaj::model
