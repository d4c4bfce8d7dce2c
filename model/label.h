#pragma once

#include "model/tag.h"

#include <QSharedPointer>

namespace vaj::model {

// A label: a tag of its own, a row of "Tags" with no table of its own. Its tag part is its Tag
// base, so a label handled as a Tag shows the same values as through its own properties.
class Label : public Tag
{
    Q_OBJECT
    Q_PROPERTY(qulonglong id READ id WRITE setId STORED false)
    Q_PROPERTY(QString name READ name WRITE setName STORED false)
    Q_PROPERTY(QString type READ type WRITE setType STORED false)
    Q_PROPERTY(QDateTime createdAt READ createdAt WRITE setCreatedAt STORED false)
    Q_PROPERTY(QString origin READ origin WRITE setOrigin STORED false)
    Q_PROPERTY(bool duplicate READ duplicate WRITE setDuplicate STORED false)
    Q_PROPERTY(bool editable READ editable WRITE setEditable STORED false)
    Q_PROPERTY(QDateTime trashedAt READ trashedAt WRITE setTrashedAt STORED false)

public:
    explicit Label(QObject* parent = nullptr);
    Label(const Label& other);
    Label& operator=(const Label& other);

    Tag& tag() { return *this; }
    const Tag& tag() const { return *this; }
    void setTag(const Tag& tag) { Tag::operator=(tag); }
};

using LabelPtr = QSharedPointer<Label>;

} // namespace vaj::model
