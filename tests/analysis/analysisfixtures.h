#pragma once

#include "platform/notifications/notification.h"
#include "vaj/data/blobstorage.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

namespace testing {

// The file of the numbered objects (the first the catalogue), with its cross-reference table at
// the right offsets.
inline QByteArray assemblePdf(const QList<QByteArray>& objects)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const int xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A one-page PDF with the lines in the standard Helvetica font (no font file needed), with its
// cross-reference table at the right offsets. Latin-1 text only.
inline QByteArray simplePdf(const QStringList& lines)
{
    QByteArray content = "BT /F1 12 Tf 72 720 Td 14 TL\n";
    for (const QString& line : lines) {
        QByteArray text = line.toLatin1();
        text.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        content += "(" + text + ") Tj T*\n";
    }
    content += "ET\n";
    const QList<QByteArray> objects {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    };
    return assemblePdf(objects);
}

// A PDF of many pages. Shared: every page shows one content stream of the given lines, small on
// disk and large once read, as a hostile file can be; otherwise each page shows "Page <n>" first.
inline QByteArray manyPagesPdf(int pageCount, const QStringList& lines, bool shared)
{
    auto contentStream = [&](int page) {
        QByteArray content = "BT /F1 8 Tf 20 780 Td 9 TL\n";
        if (!shared)
            content += "(Page " + QByteArray::number(page) + ") Tj T*\n";
        for (const QString& line : lines)
            content += "(" + line.toLatin1() + ") Tj T*\n";
        content += "ET\n";
        return "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream";
    };
    QList<QByteArray> objects { "<< /Type /Catalog /Pages 2 0 R >>", QByteArray(), contentStream(0),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>" };
    QByteArray kids;
    for (int i = 0; i < pageCount; ++i) {
        const int pageObject = objects.size() + 1;
        const QByteArray contents = shared ? "3 0 R" : QByteArray::number(pageObject + 1) + " 0 R";
        kids += QByteArray::number(pageObject) + " 0 R ";
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + contents
            + " /Resources << /Font << /F1 4 0 R >> >> >>");
        if (!shared)
            objects.append(contentStream(i + 1));
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pageCount) + " >>";
    return assemblePdf(objects);
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A blob storage in a temporary folder, as the analysis driver uses it.
class FakeBlobStorage : public QObject, public vaj::data::BlobStorage
{
    Q_OBJECT
    Q_INTERFACES(vaj::data::BlobStorage)
public:
    QFileInfo fileInfo(const QString& hash) override
    {
        const QFileInfo file(m_dir.filePath(hash));
        return file.exists() ? file : QFileInfo();
    }
    void remove(const QString& hash) override { QFile::remove(m_dir.filePath(hash)); }
    bool storeFile(QFile& file, QString& hash) override
    {
        if (!file.open(QIODevice::ReadOnly))
            return false;
        return storeData(file.readAll(), hash);
    }
    bool storeData(const QByteArray& data, QString& hash) override
    {
        if (hash.isNull())
            hash = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha512).toHex());
        return writeFile(m_dir.filePath(hash), data);
    }
    QByteArray read(const QString& hash) const
    {
        QFile file(m_dir.filePath(hash));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

// Keeps every progress notification that passes the application object, as the taskbar
// progress sees them; the events hold them, so even one finished at once is caught.
class NotificationWatcher : public QObject
{
public:
    NotificationWatcher() { qApp->installEventFilter(this); }
    ~NotificationWatcher() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == vaj::status::NotificationEvent::getType()) {
            if (auto progress = static_cast<vaj::status::NotificationEvent*>(event)
                                    ->notification()
                                    .objectCast<vaj::status::ProgressNotification>())
                seen << progress;
        }
        return false;
    }
    // "value/maxValue" of each counting notification seen so far.
    QStringList counts() const
    {
        QStringList result;
        for (const auto& notification : seen) {
            if (notification->maxValue > 0)
                result << QString("%1/%2").arg(int(notification->value)).arg(int(notification->maxValue));
        }
        return result;
    }
    QList<QSharedPointer<vaj::status::ProgressNotification>> seen;
};

} // namespace testing
