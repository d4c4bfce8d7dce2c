#pragma once

#include <QMetaObject>
#include <QObject>
#include <initializer_list>

namespace vaj::network::sync {

// The workers of the sync engine take their collaborators by the property names they declare:
// sets each of those names that target declares to source's value of the same name, in the
// order given. A name declared again by a subclass receives the value, not its base's namesake.
inline void handOnProperties(const QObject& source, QObject& target, std::initializer_list<const char*> names)
{
    const QMetaObject* meta = target.metaObject();
    for (const char* name : names) {
        if (meta->indexOfProperty(name) >= 0)
            target.setProperty(name, source.property(name));
    }
}

} // namespace vaj::network::sync
