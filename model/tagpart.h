#pragma once

#include "model/tag.h"

#include <QDateTime>
#include <QString>

namespace vaj::model {

// The tag part of a kind that owns a row of "Tags" beside its own table (person, company,
// location, project). Not a QObject: each kind declares these accessors as its own non-stored
// properties, so moc reads and writes them through this base.
class TagPart
{
public:
    Tag& tag() { return m_tag; }
    const Tag& tag() const { return m_tag; }
    void setTag(const Tag& tag) { m_tag = tag; }

    QString name() const { return m_tag.name(); }
    void setName(const QString& v) { m_tag.setName(v); }
    QString type() const { return m_tag.type(); }
    void setType(const QString& v) { m_tag.setType(v); }
    QDateTime createdAt() const { return m_tag.createdAt(); }
    void setCreatedAt(const QDateTime& v) { m_tag.setCreatedAt(v); }
    QString origin() const { return m_tag.origin(); }
    void setOrigin(const QString& v) { m_tag.setOrigin(v); }
    bool duplicate() const { return m_tag.duplicate(); }
    void setDuplicate(bool v) { m_tag.setDuplicate(v); }
    bool editable() const { return m_tag.editable(); }
    void setEditable(bool v) { m_tag.setEditable(v); }
    QDateTime trashedAt() const { return m_tag.trashedAt(); }
    void setTrashedAt(const QDateTime& v) { m_tag.setTrashedAt(v); }

protected:
    TagPart() = default;
    TagPart(const TagPart&) = default;
    TagPart& operator=(const TagPart&) = default;
    // Only ever destroyed as part of its kind.
    ~TagPart() = default;

private:
    Tag m_tag;
};

} // namespace vaj::model
