// The thumbnail service against files made here: PDFs from QPdfWriter, images from QImage, a cut-off
// PDF and, where qpdf is installed, a password-protected one.
#include "plugins/vaj.ui.main/thumbnails/thumbnailserviceimpl.h"
#include "tests/support/recordinglogger.h"

#include <QDir>
#include <QIcon>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The arguments of one finished signal, kept in the order they arrived.
struct Delivery
{
    quint64 id;
    QImage image;
    QUuid clientId;
};

// Takes `finished` the way views do: connected by its signature, called queued on this thread.
class Receiver : public QObject
{
    Q_OBJECT
public:
    QList<Delivery> deliveries;
public slots:
    void onFinished(quint64 id, const QImage& image, const QUuid& clientId)
    {
        // await reads the newest entry, and the tests count entries to see how many renders were
        // delivered.
        deliveries.append({ id, image, clientId });
    }
};

// Draws one page with centred text and a dark block over the top-left quarter width and eighth
// height, so a render is never blank. Page size and orientation set the aspect ratio that the edit
// tests check.
void writePdf(const QString& path, const QString& text, QPageSize::PageSizeId pageSize = QPageSize::A4,
    QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(pageSize));
    writer.setPageOrientation(orientation);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    painter.drawText(QRect(0, 0, writer.width(), writer.height()), Qt::AlignCenter, text);
    painter.fillRect(QRect(0, 0, writer.width() / 4, writer.height() / 8), Qt::darkBlue);
}

// Sparse: no disk space, yet a reader that looks for its objects reads every byte.
bool writeHugeDamagedPdf(const QString& path)
{
    QFile pdf(path);
    // Writes the 9-byte header, then extends the file to 16 GiB (16 << 30) with resize. The shift
    // is done in qint64 because 16 << 30 overflows a 32-bit int.
    return pdf.open(QIODevice::WriteOnly) && pdf.write("%PDF-1.4\n") == 9 && pdf.resize(qint64(16) << 30);
}

// Whether this process holds the file open.
bool isOpenHere(const QString& path)
{
    // Only works on Linux. Each /proc/self/fd entry is a link to a file this process has open, so
    // a matching target means the file is still held.
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System)) {
        if (QFile::symLinkTarget(fds.filePath(fd)) == path)
            return true;
    }
    return false;
}

void writeImage(const QString& path, const QSize& size, const QColor& colour = Qt::darkGreen)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // On failure, QVERIFY in a void helper returns only from the helper, and the test records the
    // failure.
    QVERIFY(image.save(path));
}

// True when the image lies inside the box and touches at least one of its edges, which is the sign
// of an aspect-kept fit. A 50x40 image in a 256x256 box fails, so that row is checked by size
// instead.
bool fits(const QSize& image, const QSize& box)
{
    return image.width() <= box.width() && image.height() <= box.height()
        && (image.width() == box.width() || image.height() == box.height());
}

} // namespace

class tst_ThumbnailService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mergesRequestsForOneFile();
    void rendersEachSizeOnce();
    void evictedThumbnailComesBack_data();
    void evictedThumbnailComesBack();
    void keepsMostRecentlyUsed();
    void cacheSizeIsAtLeastOne();
    void imagesFitTheBox_data();
    void imagesFitTheBox();
    void unrenderableFilesGetTypeIcon_data();
    void unrenderableFilesGetTypeIcon();
    void typeIconsComeFromTheIconTheme();
    void failedRenderIsRetriedLater();
    void editedFileIsRenderedAgain();
    void removingDocumentKeepsOthers();
    void shutdownWithQueuedRenders();
    void shutdownWhileOpeningAHugeDamagedPdf();

private:
    void makeService(int cacheSize);
    QImage await(const QString& path, quint64 id, const QSize& size);
    // Counts logged lines containing the text. makeService gives each service a fresh logger, so
    // the count starts at zero for each one.
    int renders() const { return logger->matching(QStringLiteral("Rendered thumbnail")).size(); }
    QStringList diskFiles() const { return QDir(cacheDir).entryList(QDir::Files, QDir::Name); }
    QString file(const QString& name) const { return dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir;
    QString cacheDir;
    QSharedPointer<test::RecordingLogger> logger;
    std::unique_ptr<ThumbnailServiceImpl> service;
    std::unique_ptr<Receiver> receiver;
    // The client id sent with every request; mergesRequestsForOneFile adds a second one.
    const QUuid client = QUuid::createUuid();
};

void tst_ThumbnailService::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    cacheDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/thumbs");
    // Wiped before each test so the counts from diskFiles start at zero. The isDir check below
    // then shows the service made the directory again.
    QDir(cacheDir).removeRecursively();
    makeService(100);
    QVERIFY(QFileInfo(cacheDir).isDir());
    // Pictures of the user's documents are the user's alone, whatever the umask.
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Masks every group and other bit; any one of them left set fails the check.
    QCOMPARE(int(QFile::permissions(cacheDir) & others), 0);
}

void tst_ThumbnailService::cleanup()
{
    // The service goes first, while the receiver it is connected to and the files it may still
    // read exist.
    service.reset();
    receiver.reset();
    dir.reset();
}

void tst_ThumbnailService::makeService(int cacheSize)
{
    // The old service is destroyed before the new one is built, so two never work on the cache
    // directory together. The new logger makes renders() count only the new service.
    service.reset();
    logger.reset(new test::RecordingLogger);
    service = std::make_unique<ThumbnailServiceImpl>(logger, cacheSize);
    receiver = std::make_unique<Receiver>();
    // Connects by signature strings, as views do. The QVERIFY fails if the signal or slot
    // signature does not match.
    QVERIFY(
        QObject::connect(service->asQObject(), SIGNAL(finished(const quint64, const QImage&, const QUuid&)),
            receiver.get(), SLOT(onFinished(quint64, QImage, QUuid))));
}

// Asks once and waits for the render; the image delivered.
QImage tst_ThumbnailService::await(const QString& path, quint64 id, const QSize& size)
{
    // A non-null result means the image was already in memory and no signal comes. Otherwise it
    // waits up to 10 s for one more delivery and returns a null image if none arrives.
    const int before = receiver->deliveries.size();
    const QImage now = service->thumbnail(path, id, size, client);
    if (!now.isNull())
        return now;
    if (!QTest::qWaitFor([&] { return receiver->deliveries.size() > before; }, 10000))
        return {};
    return receiver->deliveries.last().image;
}

void tst_ThumbnailService::mergesRequestsForOneFile()
{
    // Found by the id the views cast with, as a plain interface and as the registry's id.
    QVERIFY(qobject_cast<vaj::ui::ThumbnailService*>(service.get()));
    // The service must answer both the interface's name and its own class name.
    QVERIFY(service->qt_metacast("vaj::ui::ThumbnailService"));
    QVERIFY(service->qt_metacast("ThumbnailServiceImpl"));

    const QString pdf = file("a.pdf");
    writePdf(pdf, "merged");
    const QUuid other = QUuid::createUuid();
    // Two clients ask before any render is done. Both get a null now, and later two deliveries
    // share a single render.
    QVERIFY(service->thumbnail(pdf, 5, QSize(128, 128), client).isNull());
    QVERIFY(service->thumbnail(pdf, 5, QSize(128, 128), other).isNull());
    QTRY_COMPARE(receiver->deliveries.size(), 2);
    QCOMPARE(renders(), 1);
    QSet<QUuid> clients;
    for (const Delivery& delivery : receiver->deliveries) {
        QCOMPARE(delivery.id, quint64(5));
        QVERIFY(!delivery.image.isNull());
        clients.insert(delivery.clientId);
    }
    QCOMPARE(clients, (QSet<QUuid> { client, other }));
    // The third request is served from memory, and no extra delivery may follow within 50 ms.
    QVERIFY(!service->thumbnail(pdf, 5, QSize(128, 128), other).isNull());
    QTest::qWait(50);
    QCOMPARE(receiver->deliveries.size(), 2);
}

void tst_ThumbnailService::rendersEachSizeOnce()
{
    const QString pdf = file("a.pdf");
    writePdf(pdf, "sizes");
    const QImage small = await(pdf, 7, QSize(64, 64));
    const QImage large = await(pdf, 7, QSize(256, 256));
    // Each size is a render of its own and a file of its own. Sorted by name, "7_256x256_" comes
    // before "7_64x64_" because '2' sorts before '6'.
    QCOMPARE(renders(), 2);
    QVERIFY(fits(small.size(), QSize(64, 64)));
    QVERIFY(fits(large.size(), QSize(256, 256)));
    const QStringList files = diskFiles();
    QCOMPARE(files.size(), 2);
    QVERIFY(files[0].startsWith("7_256x256_"));
    QVERIFY(files[1].startsWith("7_64x64_"));
}

void tst_ThumbnailService::evictedThumbnailComesBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rendersAfterEviction");
    QTest::addColumn<int>("filesOnDisk");
    // With a cache of one, the PDF comes back from its disk file with no new render, and two files
    // are on disk. A PNG is rendered again and leaves no file on disk.
    QTest::newRow("PDF from disk") << "a.pdf" << 0 << 2;
    QTest::newRow("image rendered again") << "a.png" << 1 << 0;
}

void tst_ThumbnailService::evictedThumbnailComesBack()
{
    QFETCH(QString, name);
    QFETCH(int, rendersAfterEviction);
    QFETCH(int, filesOnDisk);
    makeService(1);
    const QString path = file(name);
    // Swaps the first letter for "other", so "a.pdf" becomes "other.pdf".
    const QString other = file("other" + name.mid(1));
    if (name.endsWith(".pdf")) {
        writePdf(path, "first");
        writePdf(other, "second");
    } else {
        writeImage(path, QSize(300, 200));
        writeImage(other, QSize(300, 200), Qt::red);
    }
    const QImage first = await(path, 1, QSize(100, 100));
    QVERIFY(!first.isNull());
    QVERIFY(!await(other, 2, QSize(100, 100)).isNull());
    QCOMPARE(renders(), 2);
    // The cache holds one image: the first went.
    QVERIFY(service->thumbnail(path, 1, QSize(100, 100), client).isNull());
    QTRY_COMPARE(receiver->deliveries.size(), 3);
    QCOMPARE(receiver->deliveries.last().image.size(), first.size());
    QCOMPARE(renders(), 2 + rendersAfterEviction);
    QCOMPARE(diskFiles().size(), filesOnDisk);
}

void tst_ThumbnailService::keepsMostRecentlyUsed()
{
    makeService(2);
    const QSize box(50, 50);
    // With room for two, rendering a, b and c in turn pushes a out.
    for (const char* name : { "a.png", "b.png", "c.png" }) {
        writeImage(file(name), QSize(80, 60));
        QVERIFY(!await(file(name), 1, box).isNull());
    }
    QVERIFY(!service->thumbnail(file("b.png"), 1, box, client).isNull());
    QVERIFY(!service->thumbnail(file("c.png"), 1, box, client).isNull());
    // b and c are answered from memory; only a has to be asked for again.
    QVERIFY(service->thumbnail(file("a.png"), 1, box, client).isNull());
}

void tst_ThumbnailService::cacheSizeIsAtLeastOne()
{
    // A size of 0 is expected to act as 1, so the one render is kept and found on the next
    // request.
    makeService(0);
    writeImage(file("a.png"), QSize(80, 60));
    QVERIFY(!await(file("a.png"), 1, QSize(50, 50)).isNull());
    QVERIFY(!service->thumbnail(file("a.png"), 1, QSize(50, 50), client).isNull());
}

void tst_ThumbnailService::imagesFitTheBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");
    // 4000x1000 is scaled by 256/4000, giving 256x64. 600x2400 in 200x100 is bound by height at
    // 100/2400, giving 25x100.
    QTest::newRow("wide PNG") << "a.png" << QSize(4000, 1000) << QSize(256, 256) << QSize(256, 64);
    QTest::newRow("tall PNG") << "a.png" << QSize(600, 2400) << QSize(200, 100) << QSize(25, 100);
    // The width bound 180/3000 gives 180x120. The height bound 170/2000 would give 255x170, which
    // is too wide.
    QTest::newRow("JPEG photo") << "a.jpg" << QSize(3000, 2000) << QSize(180, 170) << QSize(180, 120);
    // A 50x40 image already fits and is not enlarged.
    QTest::newRow("small image kept") << "a.png" << QSize(50, 40) << QSize(256, 256) << QSize(50, 40);
    // A4 is 210 by 297, so its height takes 256 and its width is 256 * 210 / 297, about 181.
    QTest::newRow("A4 PDF") << "a.pdf" << QSize() << QSize(256, 256) << QSize(181, 256);
}

void tst_ThumbnailService::imagesFitTheBox()
{
    QFETCH(QString, name);
    QFETCH(QSize, source);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    const QString path = file(name);
    // An invalid QSize marks the PDF row.
    if (source.isValid())
        writeImage(path, source);
    else
        writePdf(path, "page");
    const QImage image = await(path, 3, box);
    // One pixel either way allows for rounding in the scaling.
    QVERIFY(abs(image.width() - expected.width()) <= 1);
    QVERIFY(abs(image.height() - expected.height()) <= 1);
    QVERIFY(image.width() <= box.width() && image.height() <= box.height());
}

void tst_ThumbnailService::unrenderableFilesGetTypeIcon_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text file") << "text";
    QTest::newRow("cut-off PDF") << "truncated";
    QTest::newRow("PDF past the time limit") << "slow";
    QTest::newRow("password-protected PDF") << "locked";
    QTest::newRow("huge damaged PDF past the time limit") << "huge";
}

void tst_ThumbnailService::unrenderableFilesGetTypeIcon()
{
    QFETCH(QString, kind);
    QString path = file("a.pdf");
    if (kind == "text") {
        path = file("notes.txt");
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("plain words\n");
    } else if (kind == "truncated") {
        writePdf(path, "cut");
        QFile pdf(path);
        // Cutting the file to 120 bytes leaves only the start of the PDF.
        QVERIFY(pdf.resize(120));
    } else if (kind == "slow") {
        writePdf(path, "slow");
        // A limit of zero makes a render that is otherwise good run out of time.
        service->setPdfTimeLimit(0);
    } else if (kind == "huge") {
        // Poppler reads all of a damaged file in search of its objects: minutes for this one.
        QVERIFY(writeHugeDamagedPdf(path));
        // A short limit, so the service gives up long before the file has been read.
        service->setPdfTimeLimit(300);
    } else {
        const QString qpdf = QStandardPaths::findExecutable("qpdf");
        if (qpdf.isEmpty())
            QSKIP("qpdf is not installed: no password-protected PDF can be made");
        writePdf(file("open.pdf"), "secret");
        // qpdf writes an AES-256 copy of open.pdf to path, with user and owner passwords. execute
        // returns its exit code, and 0 means the copy was made.
        QCOMPARE(
            QProcess::execute(qpdf, { "--encrypt", "user", "owner", "256", "--", file("open.pdf"), path }),
            0);
    }
    const QSize box(128, 128);
    const QImage image = await(path, 9, box);
    QVERIFY(!image.isNull());
    QVERIFY(fits(image.size(), box));
    // The picture of the file's type, not a drawn page; and nothing is kept on disk for it.
    QCOMPARE(image, service->shellThumbnail(path, box));
    QVERIFY(diskFiles().isEmpty());
}

// A theme that inherits another: the nearest size at or above the box wins, a type without an icon
// in any theme gets the built-in picture.
void tst_ThumbnailService::typeIconsComeFromTheIconTheme()
{
    const QString themes = file("icons");
    // Writes index.theme with the Directories list and one Fixed section per directory. Its Size
    // is the part of the name before 'x', so "64x64/mimetypes" gets 64.
    auto writeTheme = [&](const QString& name, const QString& head, const QStringList& directories) {
        QDir(themes).mkpath(name);
        QFile index(themes + '/' + name + "/index.theme");
        QVERIFY(index.open(QIODevice::WriteOnly));
        QByteArray text
            = "[Icon Theme]\n" + head.toUtf8() + "\nDirectories=" + directories.join(',').toUtf8() + "\n";
        for (const QString& directory : directories)
            text += "\n[" + directory.toUtf8() + "]\nSize=" + directory.section('x', 0, 0).toUtf8()
                + "\nType=Fixed\n";
        index.write(text);
    };
    writeTheme("base", "Name=Base", { "16x16/mimetypes", "64x64/mimetypes", "256x256/mimetypes" });
    // mine has only an empty 32x32 directory, so text-plain must be found through Inherits in
    // base.
    writeTheme("mine", "Name=Mine\nInherits=base", { "32x32/mimetypes" });
    const QHash<QString, QColor> sizes { { "16x16", Qt::red }, { "64x64", Qt::green },
        { "256x256", Qt::blue } };
    for (auto it = sizes.begin(); it != sizes.end(); ++it) {
        QDir(themes).mkpath("base/" + it.key() + "/mimetypes");
        const int edge = it.key().section('x', 0, 0).toInt();
        writeImage(themes + "/base/" + it.key() + "/mimetypes/text-plain.png", QSize(edge, edge), it.value());
    }
    const QStringList oldPaths = QIcon::themeSearchPaths();
    const QString oldTheme = QIcon::themeName();
    QIcon::setThemeSearchPaths({ themes });
    QIcon::setThemeName("mine");
    // The theme is set only while the service is built and is restored before any request, so the
    // test expects the service to take the theme when it is constructed.
    makeService(100);
    QIcon::setThemeSearchPaths(oldPaths);
    QIcon::setThemeName(oldTheme);

    QFile text(file("notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("words\n");
    text.close();
    const QImage icon = await(text.fileName(), 1, QSize(48, 48));
    // For a 48 box, the nearest size at or above is 64, whose icon is green, scaled down to 48x48.
    QCOMPARE(icon.size(), QSize(48, 48));
    QCOMPARE(icon.pixelColor(24, 24), QColor(Qt::green));

    writePdf(file("a.pdf"), "locked");
    // Cut to 50 bytes the PDF cannot be drawn, and neither test theme holds an icon for it.
    QFile(file("a.pdf")).resize(50);
    const QImage builtIn = await(file("a.pdf"), 2, QSize(128, 128));
    QCOMPARE(builtIn,
        QImage(":/vaj.ui.main/thumbnails/application-pdf.png")
            .scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void tst_ThumbnailService::failedRenderIsRetriedLater()
{
    // Sets the back-off delay after a failed render, used below.
    service->setRetryDelay(1000);
    const QString missing = file("gone.png");
    const QString failure = QStringLiteral("could not be generated for ") + missing;
    QVERIFY(service->thumbnail(missing, 4, QSize(64, 64), client).isNull());
    QTRY_COMPARE(logger->matching(failure).size(), 1);
    // Within the back-off the file is left alone and its clients get nothing.
    QVERIFY(service->thumbnail(missing, 4, QSize(64, 64), client).isNull());
    QTest::qWait(50);
    QCOMPARE(logger->matching(failure).size(), 1);
    QVERIFY(receiver->deliveries.isEmpty());
    // After it the file is tried again rather than forgotten for the rest of the run.
    QTRY_VERIFY_WITH_TIMEOUT(
        (service->thumbnail(missing, 4, QSize(64, 64), client), logger->matching(failure).size() == 2), 5000);
    writeImage(missing, QSize(32, 32));
    // Once the file exists, a request after the back-off must succeed.
    QVERIFY(!await(missing, 4, QSize(64, 64)).isNull());
}

void tst_ThumbnailService::editedFileIsRenderedAgain()
{
    const QString pdf = file("a.pdf");
    writePdf(pdf, "before", QPageSize::A4, QPageLayout::Portrait);
    const QImage before = await(pdf, 8, QSize(200, 200));
    // A4 portrait is taller than wide; the landscape rewrite below must give the opposite.
    QVERIFY(before.height() > before.width());
    writePdf(pdf, "after", QPageSize::A4, QPageLayout::Landscape);
    const QImage after = await(pdf, 8, QSize(200, 200));
    QVERIFY(after.width() > after.height());
    QCOMPARE(renders(), 2);
    // The picture of the old state is gone from disk.
    QCOMPARE(diskFiles().size(), 1);

    // A document id reused for another file never shows the first file's picture.
    makeService(100);
    const QString other = file("b.pdf");
    writePdf(other, "other", QPageSize::A5, QPageLayout::Portrait);
    const QImage reused = await(other, 8, QSize(200, 200));
    QVERIFY(reused.height() > reused.width());
    QCOMPARE(renders(), 1);
}

void tst_ThumbnailService::removingDocumentKeepsOthers()
{
    writePdf(file("a.pdf"), "removed");
    writePdf(file("b.pdf"), "kept");
    QVERIFY(!await(file("a.pdf"), 12, QSize(64, 64)).isNull());
    QVERIFY(!await(file("a.pdf"), 12, QSize(128, 128)).isNull());
    // The id 112 shares the digits "12" with the removed id, so removal must match the whole id
    // before the underscore.
    QVERIFY(!await(file("b.pdf"), 112, QSize(64, 64)).isNull());
    QCOMPARE(diskFiles().size(), 3);
    // Called by name as a slot. The result is polled because the files may go later.
    QVERIFY(QMetaObject::invokeMethod(service.get(), "onDocumentRemoved", Q_ARG(quint64, 12)));
    QTRY_COMPARE(diskFiles().size(), 1);
    QVERIFY(diskFiles().first().startsWith("112_64x64_"));
}

void tst_ThumbnailService::shutdownWithQueuedRenders()
{
    for (int i = 0; i < 3; ++i)
        writePdf(file(QString("p%1.pdf").arg(i)), "queued");
    // 60 requests over three files, each with its own id and a width from 100 to 159, so none
    // merge and most are still pending at destruction.
    for (int i = 0; i < 60; ++i)
        service->thumbnail(file(QString("p%1.pdf").arg(i % 3)), i, QSize(100 + i, 100), client);
    service.reset();
    // Delivers any finished signals queued before the service was destroyed.
    QCoreApplication::processEvents();
    // Whatever was delivered before the end is whole; nothing half-written stays on disk.
    for (const Delivery& delivery : receiver->deliveries)
        QVERIFY(!delivery.image.isNull());
    for (const QString& name : diskFiles())
        QVERIFY2(!QImage(QDir(cacheDir).filePath(name)).isNull(), qPrintable(name));
}

void tst_ThumbnailService::shutdownWhileOpeningAHugeDamagedPdf()
{
    const QString path = file("huge.pdf");
    QVERIFY(writeHugeDamagedPdf(path));
    // A limit of a day, so only shutdown can end the read.
    service->setPdfTimeLimit(24 * 3600 * 1000);
    QVERIFY(service->thumbnail(path, 5, QSize(100, 100), client).isNull());
    // Waits until the service is reading the file, so destruction meets an open in progress.
    QTRY_VERIFY(isOpenHere(path));
    QElapsedTimer clock;
    clock.start();
    service.reset();
    // Reading the whole file takes minutes; the end of the program must not wait for it.
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    // The file must also be closed once the service is gone.
    QVERIFY(!isOpenHere(path));
}

QTEST_MAIN(tst_ThumbnailService)
#include "tst_thumbnailservice.moc"
