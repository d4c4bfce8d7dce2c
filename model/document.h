/*
 * Declares Document, a QObject whose Q_PROPERTY list mirrors the document columns, so code working
 * through the meta-object can read and write every field by name. Both enums are registered with
 * Q_ENUM, which gives flagName and flagFromName their key tables and lets properties of those
 * types travel in a QVariant. Documents can be copied by construction but not assigned. The free
 * function fileTimeUtc reads one file time apart from any Document.
 */
#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <QVariant>

namespace vaj::model {

// One document (a row of "Documents"). Dynamic properties set before the document is added
// are stored as its document data.
class Document : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("TableName", "Documents")
    Q_PROPERTY(qulonglong id READ id WRITE setId)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString language READ language WRITE setLanguage)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName)
    Q_PROPERTY(QString fileExtension READ fileExtension WRITE setFileExtension)
    Q_PROPERTY(QDateTime documentDate READ documentDate WRITE setDocumentDate)
    Q_PROPERTY(QDateTime importDate READ importDate WRITE setImportDate)
    Q_PROPERTY(QDateTime fileCreated READ fileCreated WRITE setFileCreated)
    Q_PROPERTY(QDateTime fileModified READ fileModified WRITE setFileModified)
    Q_PROPERTY(QVariant fileSize READ fileSize WRITE setFileSize)
    Q_PROPERTY(QVariant pageCount READ pageCount WRITE setPageCount)
    Q_PROPERTY(QString author READ author WRITE setAuthor)
    Q_PROPERTY(QString type READ type WRITE setType)
    Q_PROPERTY(QString description READ description WRITE setDescription)
    Q_PROPERTY(KeloKitStatus keloKitStatus READ keloKitStatus WRITE setKeloKitStatus)
    Q_PROPERTY(QString hash READ hash WRITE setHash)
    Q_PROPERTY(bool trashed READ trashed WRITE setTrashed)
    Q_PROPERTY(QDateTime deletedAt READ deletedAt WRITE setDeletedAt)
    Q_PROPERTY(QString origin READ origin WRITE setOrigin)
    Q_PROPERTY(QVariant folderId READ folderId WRITE setFolderId)
    Q_PROPERTY(bool duplicate READ duplicate WRITE setDuplicate)
    Q_PROPERTY(bool encrypted READ encrypted WRITE setEncrypted)
    Q_PROPERTY(QDateTime downloaded READ downloaded WRITE setDownloaded)
    Q_PROPERTY(QUrl blobUrl READ blobUrl WRITE setBlobUrl)
    Q_PROPERTY(QString sourcePath READ sourcePath WRITE setSourcePath)
    Q_PROPERTY(Flag flag READ flag WRITE setFlag)
    Q_PROPERTY(QDateTime downloadFailed READ downloadFailed WRITE setDownloadFailed)
    Q_PROPERTY(QDateTime lastAccess READ lastAccess WRITE setLastAccess)

public:
    // Stored as plain integers; the keys are exactly the names flagName returns and flagFromName
    // accepts, so renaming a key changes both.
    enum Flag { none = 0, blue = 1, gray = 2, green = 3, orange = 4, purple = 5, red = 6, yellow = 7 };
    Q_ENUM(Flag)
    enum KeloKitStatus { NotApplicable = -1, NotRun = 0, Success = 1, Failure = 2, Crash = 3 };
    // Only NotApplicable is negative; a new document starts at NotRun (0), which DocumentOnRecord
    // also reports when the column is absent.
    Q_ENUM(KeloKitStatus)

    explicit Document(QObject* parent = nullptr);
    // Reads the file's times and size once, at construction; later changes to the file are not
    // seen.
    explicit Document(const QFileInfo& file, QObject* parent = nullptr);
    // A copy is a new QObject with no parent and none of the source's dynamic properties; only the
    // declared members are copied.
    Document(const Document& other);
    // With assignment deleted, a document can only be duplicated by constructing a new one.
    Document& operator=(const Document&) = delete;

    // The flag's key; "none" for a value that is no flag.
    static QString flagName(int value);
    // The flag whose key equals name exactly; 0 when none does.
    static int flagFromName(const QString& name);

    // Every setter stores its value as given, with no check and no signal; no property declares
    // NOTIFY.
    qulonglong id() const { return m_id; }
    void setId(qulonglong v) { m_id = v; }
    QString name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    QString language() const { return m_language; }
    void setLanguage(const QString& v) { m_language = v; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& v) { m_fileName = v; }
    QString fileExtension() const { return m_fileExtension; }
    void setFileExtension(const QString& v) { m_fileExtension = v; }
    QDateTime documentDate() const { return m_documentDate; }
    void setDocumentDate(const QDateTime& v) { m_documentDate = v; }
    QDateTime importDate() const { return m_importDate; }
    void setImportDate(const QDateTime& v) { m_importDate = v; }
    QDateTime fileCreated() const { return m_fileCreated; }
    void setFileCreated(const QDateTime& v) { m_fileCreated = v; }
    QDateTime fileModified() const { return m_fileModified; }
    void setFileModified(const QDateTime& v) { m_fileModified = v; }
    // Invalid by default; the file constructor stores a qint64 byte count.
    QVariant fileSize() const { return m_fileSize; }
    void setFileSize(const QVariant& v) { m_fileSize = v; }
    // Invalid by default; no constructor here sets it.
    QVariant pageCount() const { return m_pageCount; }
    void setPageCount(const QVariant& v) { m_pageCount = v; }
    QString author() const { return m_author; }
    void setAuthor(const QString& v) { m_author = v; }
    QString type() const { return m_type; }
    void setType(const QString& v) { m_type = v; }
    QString description() const { return m_description; }
    void setDescription(const QString& v) { m_description = v; }
    KeloKitStatus keloKitStatus() const { return m_keloKitStatus; }
    void setKeloKitStatus(KeloKitStatus v) { m_keloKitStatus = v; }
    QString hash() const { return m_hash; }
    void setHash(const QString& v) { m_hash = v; }
    bool trashed() const { return m_trashed; }
    void setTrashed(bool v) { m_trashed = v; }
    QDateTime deletedAt() const { return m_deletedAt; }
    void setDeletedAt(const QDateTime& v) { m_deletedAt = v; }
    QString origin() const { return m_origin; }
    void setOrigin(const QString& v) { m_origin = v; }
    // Invalid by default, so a new document carries no folder value rather than id 0.
    QVariant folderId() const { return m_folderId; }
    void setFolderId(const QVariant& v) { m_folderId = v; }
    bool duplicate() const { return m_duplicate; }
    void setDuplicate(bool v) { m_duplicate = v; }
    bool encrypted() const { return m_encrypted; }
    void setEncrypted(bool v) { m_encrypted = v; }
    QDateTime downloaded() const { return m_downloaded; }
    void setDownloaded(const QDateTime& v) { m_downloaded = v; }
    QUrl blobUrl() const { return m_blobUrl; }
    void setBlobUrl(const QUrl& v) { m_blobUrl = v; }
    QString sourcePath() const { return m_sourcePath; }
    void setSourcePath(const QString& v) { m_sourcePath = v; }
    Flag flag() const { return m_flag; }
    void setFlag(Flag v) { m_flag = v; }
    QDateTime downloadFailed() const { return m_downloadFailed; }
    void setDownloadFailed(const QDateTime& v) { m_downloadFailed = v; }
    QDateTime lastAccess() const { return m_lastAccess; }
    void setLastAccess(const QDateTime& v) { m_lastAccess = v; }

private:
    // 0 for a new document; only setId or copying gives it another value.
    qulonglong m_id = 0;
    QString m_name;
    // Set to "und" by the default constructor.
    QString m_language;
    QString m_fileName;
    QString m_fileExtension;
    QDateTime m_documentDate;
    QDateTime m_importDate;
    QDateTime m_fileCreated;
    QDateTime m_fileModified;
    QVariant m_fileSize;
    QVariant m_pageCount;
    QString m_author;
    QString m_type;
    QString m_description;
    // NotRun for every new document, including one read from a file.
    KeloKitStatus m_keloKitStatus = NotRun;
    QString m_hash;
    bool m_trashed = false;
    QDateTime m_deletedAt;
    QString m_origin;
    QVariant m_folderId;
    bool m_duplicate = false;
    bool m_encrypted = false;
    // Invalid unless the document came from a file, in which case it holds the construction time.
    QDateTime m_downloaded;
    // Empty unless set; the file constructor derives it from the absolute path.
    QUrl m_blobUrl;
    QString m_sourcePath;
    Flag m_flag = none;
    QDateTime m_downloadFailed;
    // The only time stamp that both constructors fill, with the current UTC time.
    QDateTime m_lastAccess;
};

using DocumentPtr = QSharedPointer<Document>;

// A file's modification time in UTC (milliseconds, as QFileInfo gives it), read without
// QFileInfo's local-time conversions, which reread the zone file on every call; invalid when the
// file cannot be read. birth: its creation time instead, invalid where the file system keeps none.
QDateTime fileTimeUtc(const QString& path, bool birth = false);

} // namespace vaj::model
