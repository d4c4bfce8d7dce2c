#include "fileeditwatcher.h"

#include "model/fileurl.h"
#include "platform/fileusage/fileusagewatcher.h"
#include "util/hash/sha512.h"
#include "vaj/core/logging/logstream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace vaj::data {

namespace {

// The folder with mode 0700, made when missing; false when it cannot be made private to us.
bool makePrivateFolder(const QString& path)
{
    if (!QFileInfo::exists(path) && !QDir(path).mkpath(QStringLiteral(".")))
        return false;
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    return (info.st_mode & 0777) == 0700 || ::chmod(name.constData(), 0700) == 0;
}

QString cleanComponent(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            clean.append(QLatin1Char('_'));
        else if (c.unicode() >= 0x20 && c.unicode() != 0x7f && c.category() != QChar::Other_Format)
            clean.append(c);
    }
    return clean.trimmed();
}

// Drops characters from the end until the text fits in bytes of the file system's encoding.
QString fitBytes(QString text, int bytes)
{
    while (!text.isEmpty() && QFile::encodeName(text).size() > bytes)
        text.chop(text.at(text.size() - 1).isLowSurrogate() && text.size() > 1 ? 2 : 1);
    return text;
}

} // namespace

FileEditWatcher::FileEditWatcher(const QString& editFolder, qulonglong documentId, QObject* parent)
    : QObject(parent)
    , m_documentId(documentId)
    , m_editFolder(editFolder)
{
    m_checkTimer.setInterval(120000);
    m_settleTimer.setInterval(1000);
    m_settleTimer.setSingleShot(true);
    m_missingTimer.setInterval(10000);
    m_missingTimer.setSingleShot(true);
    connect(&m_checkTimer, &QTimer::timeout, this, &FileEditWatcher::checkUsageAndDelete);
    connect(&m_settleTimer, &QTimer::timeout, this, &FileEditWatcher::onFileChanged);
    connect(&m_missingTimer, &QTimer::timeout, this, &FileEditWatcher::onCopyMissing);
    m_updateTimer.setInterval(20);
    connect(&m_updateTimer, &QTimer::timeout, this, &FileEditWatcher::checkUpdate);
    // Every notice restarts the settle delay; the change is taken up once notices stop.
    const auto settle = [this] { m_settleTimer.start(); };
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, settle);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, settle);
}

FileEditWatcher::~FileEditWatcher() = default;

QString FileEditWatcher::safeFileName(const QString& fileName, const QString& extension)
{
    QString base = cleanComponent(fileName);
    const QString suffix = fitBytes(cleanComponent(extension), 64);
    if (base.isEmpty() || base.count(QLatin1Char('.')) == base.size())
        base = QStringLiteral("document");
    const int suffixBytes = suffix.isEmpty() ? 0 : QFile::encodeName(suffix).size() + 1;
    base = fitBytes(base, 255 - suffixBytes);
    return suffix.isEmpty() ? base : base + QLatin1Char('.') + suffix;
}

bool FileEditWatcher::prepare()
{
    if (m_usage)
        return true;
    if (!m_domainModel || !m_blobStorage)
        return false;
    m_document = m_domainModel->getDocumentById(m_documentId);
    if (!m_document)
        return false;
    const QString folder = m_editFolder + QLatin1Char('/') + QString::number(m_documentId);
    if (!makePrivateFolder(m_editFolder) || !makePrivateFolder(folder)) {
        VAJ_LOG(m_logger, Error) << "Could not make the private edit folder " << folder;
        return false;
    }
    m_editPath
        = folder + QLatin1Char('/') + safeFileName(m_document->fileName(), m_document->fileExtension());
    if (!makeCopy())
        return false;
    m_stamp = QDateTime::currentDateTimeUtc();
    watchCopy();
    m_usage = new util::FileUsageWatcher(m_editPath, this);
    connect(m_usage, &util::FileUsageWatcher::fileUsageChanged, this, &FileEditWatcher::onUsageChanged);
    m_checkTimer.start();
    return true;
}

bool FileEditWatcher::makeCopy()
{
    const QFileInfo copy(m_editPath);
    if (copy.exists()) {
        if (copy.lastModified() >= m_document->fileModified())
            return true;
        // The document changed since this copy was made. Its bytes are kept as a blob first in
        // case they are an edit that never got stored.
        QFile outdated(m_editPath);
        QString hash;
        if (outdated.open(QIODevice::ReadOnly)) {
            hash = helper::sha512Hex(outdated);
            if (!hash.isNull() && hash != m_document->hash() && m_blobStorage->storeFile(outdated, hash)) {
                VAJ_LOG(m_logger, Warn)
                    << "Kept the outdated edit copy " << m_editPath << " as blob " << hash;
            }
            outdated.close();
        }
        if (!QFile::remove(m_editPath)) {
            VAJ_LOG(m_logger, Error) << "Could not remove outdated temporary file " << m_editPath;
            return false;
        }
    }
    const QUrl blobUrl = m_document->blobUrl();
    if (!blobUrl.isLocalFile()) {
        VAJ_LOG(m_logger, Error) << "Document " << quint64(m_documentId) << " has no local blob";
        return false;
    }
    const QString source = blobUrl.toLocalFile();
    if (!QFile::copy(source, m_editPath)) {
        VAJ_LOG(m_logger, Error) << "Could not copy " << source << " to " << m_editPath;
        return false;
    }
    QFile file(m_editPath);
    // The blob may be read-only; the copy is for editing. Its time says which version it holds.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (m_document->fileModified().isValid() && file.open(QIODevice::ReadWrite))
        file.setFileTime(m_document->fileModified(), QFileDevice::FileModificationTime);
    return true;
}

void FileEditWatcher::watchCopy()
{
    // The folder too: an editor that saves by writing a new file and renaming it over the copy
    // replaces the watched file, and lock files of office suites appear there.
    const QString folder = QFileInfo(m_editPath).absolutePath();
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
    // A watch follows the file it was made on, so a replaced copy is watched afresh.
    struct stat info;
    if (::stat(QFile::encodeName(m_editPath).constData(), &info) != 0)
        return;
    const bool replaced = info.st_dev != m_watchedDevice || info.st_ino != m_watchedInode;
    if (replaced && m_watcher.files().contains(m_editPath))
        m_watcher.removePath(m_editPath);
    if (!m_watcher.files().contains(m_editPath) && m_watcher.addPath(m_editPath)) {
        m_watchedDevice = info.st_dev;
        m_watchedInode = info.st_ino;
    }
}

void FileEditWatcher::onFileChanged()
{
    if (m_finished)
        return;
    watchCopy();
    if (!QFileInfo::exists(m_editPath)) {
        // A save may remove the copy for a moment; only a lasting absence ends editing.
        if (!m_missingTimer.isActive())
            m_missingTimer.start();
        return;
    }
    m_missingTimer.stop();
    if (m_updating) {
        m_pending = true;
        return;
    }
    // A program still holding the copy may not have finished writing; -1 does not hold back.
    if (m_usage->usageCount() > 0) {
        m_pending = true;
        m_stamp = QDateTime::currentDateTimeUtc();
        return;
    }
    QFile file(m_editPath);
    const QString hash = file.open(QIODevice::ReadOnly) ? helper::sha512Hex(file) : QString();
    if (hash.isNull()) {
        VAJ_LOG(m_logger, Warn) << "Could not read the edit copy " << m_editPath;
        m_pending = true;
        return;
    }
    m_pending = false;
    if (hash != m_document->hash())
        storeChange(hash);
}

void FileEditWatcher::storeChange(const QString& hash)
{
    QFile file(m_editPath);
    const QDateTime copyTime = QFileInfo(m_editPath).lastModified().toUTC();
    QString stored = hash;
    // The store checks the bytes against hash, so a copy changed meanwhile is not stored under it.
    const QFileInfo blob
        = m_blobStorage->storeFile(file, stored) ? m_blobStorage->fileInfo(stored) : QFileInfo();
    if (!blob.exists()) {
        VAJ_LOG(m_logger, Error) << "Could not store the edited copy " << m_editPath << "; it is kept";
        m_pending = true;
        return;
    }
    QVariantMap changes;
    changes.insert(QStringLiteral("hash"), stored);
    changes.insert(QStringLiteral("blobUrl"), model::fileUrl(blob.absoluteFilePath()));
    changes.insert(QStringLiteral("fileModified"), copyTime);
    changes.insert(QStringLiteral("fileSize"), blob.size());
    // The pool writes into the object it is given, so it gets a copy; the user-interface thread
    // reads m_document meanwhile.
    const model::DocumentPtr work(new model::Document(*m_document));
    m_updating = true;
    m_update = m_domainModel->updateDocumentAsync(work, changes, model::Parameters());
    m_updateChanges = changes;
    m_updateTimer.start();
}

void FileEditWatcher::checkUpdate()
{
    // Polled rather than watched: a future watcher's notice is an event made on the pool thread
    // and deleted on this one, a hand-over inside Qt that thread checkers cannot follow.
    if (!m_update.isFinished())
        return;
    m_updateTimer.stop();
    const bool ok = m_update.resultCount() > 0 && m_update.result();
    m_update = QFuture<bool>();
    onUpdateFinished(ok, m_updateChanges);
}

void FileEditWatcher::onUpdateFinished(bool ok, const QVariantMap& changes)
{
    m_updating = false;
    const bool changedMeanwhile = m_pending;
    if (!ok) {
        VAJ_LOG(m_logger, Error) << "Could not point document " << quint64(m_documentId)
                                 << " at its edited version " << changes.value("hash").toString();
        m_pending = true;
    } else {
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
            m_document->setProperty(it.key().toLatin1().constData(), it.value());
        m_stamp = QDateTime::currentDateTimeUtc();
        emit documentUpdated();
    }
    if (changedMeanwhile)
        m_settleTimer.start();
}

void FileEditWatcher::onUsageChanged(int count)
{
    if (count > 0)
        m_stamp = QDateTime::currentDateTimeUtc();
    else if (count == 0 && m_pending)
        m_settleTimer.start();
}

void FileEditWatcher::checkUsageAndDelete()
{
    if (m_finished || m_updating)
        return;
    const int usage = m_usage->usageCount();
    if (usage != 0) {
        if (usage > 0)
            m_stamp = QDateTime::currentDateTimeUtc();
        return;
    }
    if (QDateTime::currentDateTimeUtc() < m_stamp.addMSecs(m_idleTimeout))
        return;
    if (!QFileInfo::exists(m_editPath)) {
        finish(false);
        return;
    }
    QFile file(m_editPath);
    const QString hash = file.open(QIODevice::ReadOnly) ? helper::sha512Hex(file) : QString();
    file.close();
    if (hash.isNull())
        return;
    if (hash != m_document->hash()) {
        // Not stored yet: store it now and let a later check remove it.
        m_pending = false;
        storeChange(hash);
        return;
    }
    finish(true);
}

void FileEditWatcher::onCopyMissing()
{
    if (!m_finished && !QFileInfo::exists(m_editPath))
        finish(false);
}

void FileEditWatcher::finish(bool removeCopy)
{
    m_finished = true;
    m_checkTimer.stop();
    m_settleTimer.stop();
    m_missingTimer.stop();
    const QString folder = QFileInfo(m_editPath).absolutePath();
    m_watcher.removePaths(m_watcher.files() + m_watcher.directories());
    emit done();
    if (removeCopy && !QFile::remove(m_editPath)) {
        VAJ_LOG(m_logger, Warn) << "Could not remove the edit copy " << m_editPath;
    }
    // Only an empty folder goes: anything else in it (a copy saved under another name) is the
    // user's.
    QDir().rmdir(folder);
}

} // namespace vaj::data
