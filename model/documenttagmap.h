/*
 * Declares DocumentTagMap, a QObject whose properties mirror the columns of one document-tag
 * binding, so it can be read and written by property name.
 */
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

namespace vaj::model {

// One binding of a tag (its "Tags" row) to a document (a row of "DocumentsTags").
class DocumentTagMap : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("TableName", "DocumentsTags")
    Q_PROPERTY(qulonglong id READ id WRITE setId)
    Q_PROPERTY(qulonglong documentId READ documentId WRITE setDocumentId)
    Q_PROPERTY(qulonglong tagId READ tagId WRITE setTagId)
    Q_PROPERTY(QDateTime addedAt READ addedAt WRITE setAddedAt)
    Q_PROPERTY(QString tagger READ tagger WRITE setTagger)

public:
    // Every argument has a default, so the type can also be built without arguments; addedAt is
    // set even then.
    DocumentTagMap(qulonglong documentId = 0, qulonglong tagId = 0, const QString& tagger = QString());

    qulonglong id() const { return m_id; }
    void setId(qulonglong v) { m_id = v; }
    qulonglong documentId() const { return m_documentId; }
    void setDocumentId(qulonglong v) { m_documentId = v; }
    qulonglong tagId() const { return m_tagId; }
    void setTagId(qulonglong v) { m_tagId = v; }
    QDateTime addedAt() const { return m_addedAt; }
    void setAddedAt(const QDateTime& v) { m_addedAt = v; }
    QString tagger() const { return m_tagger; }
    void setTagger(const QString& v) { m_tagger = v; }

private:
    // 0 by default; only setId changes it.
    qulonglong m_id = 0;
    qulonglong m_documentId = 0;
    qulonglong m_tagId = 0;
    QDateTime m_addedAt;
    // Null unless given; the constructor copies it as passed.
    QString m_tagger;
};

} // namespace vaj::model
