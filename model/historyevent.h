#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>

namespace vaj::model {

// One entry of the local change log (a row of "HistoryEvents"); the kinds of event derive
// from it. The change data is kept as a JSON object and stored as its compact text.
class HistoryEvent : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("TableName", "HistoryEvents")
    Q_PROPERTY(qulonglong id READ id WRITE setId)
    Q_PROPERTY(QString type READ type WRITE setType)
    Q_PROPERTY(QDateTime timestamp READ timestamp WRITE setTimestamp)
    Q_PROPERTY(qulonglong documentId READ documentId WRITE setDocumentId)
    Q_PROPERTY(qulonglong tagId READ tagId WRITE setTagId)
    Q_PROPERTY(qulonglong folderId READ folderId WRITE setFolderId)
    Q_PROPERTY(QString changeData READ changeData WRITE setChangeData)
    Q_PROPERTY(bool synced READ synced WRITE setSynced)
    Q_PROPERTY(QString issuer READ issuer WRITE setIssuer)

public:
    HistoryEvent();

    qulonglong id() const { return m_id; }
    void setId(qulonglong v) { m_id = v; }
    QString type() const { return m_type; }
    void setType(const QString& v) { m_type = v; }
    QDateTime timestamp() const { return m_timestamp; }
    void setTimestamp(const QDateTime& v) { m_timestamp = v; }
    qulonglong documentId() const { return m_documentId; }
    void setDocumentId(qulonglong v) { m_documentId = v; }
    qulonglong tagId() const { return m_tagId; }
    void setTagId(qulonglong v) { m_tagId = v; }
    qulonglong folderId() const { return m_folderId; }
    void setFolderId(qulonglong v) { m_folderId = v; }
    // The change data as compact JSON text.
    QString changeData() const;
    // Keeps the object of a JSON object text; any other text gives an empty object.
    void setChangeData(const QString& text);
    // Keeps the compact text of a JSON object as it is, written out by the caller exactly as
    // changeData() would give it; the object is read from it only when asked for.
    void setChangeDataText(const QString& text);
    bool synced() const { return m_synced; }
    void setSynced(bool v) { m_synced = v; }
    QString issuer() const { return m_issuer; }
    void setIssuer(const QString& v) { m_issuer = v; }

    QJsonObject& changeDataObject();
    const QJsonObject& changeDataObject() const;
    void setChangeDataObject(const QJsonObject& data);

private:
    qulonglong m_id = 0;
    QString m_type;
    QDateTime m_timestamp;
    qulonglong m_documentId = 0;
    qulonglong m_tagId = 0;
    qulonglong m_folderId = 0;
    // One of the two holds the change data: the text when it was given as text.
    mutable QJsonObject m_changeData;
    mutable QString m_changeDataText;
    bool m_synced = false;
    QString m_issuer;
};

} // namespace vaj::model
