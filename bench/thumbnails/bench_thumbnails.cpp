// 200 mixed files (one-page and 50-page PDFs, JPEG and PNG photos, text files) through the thumbnail
// service at 256 x 256: cold throughput and time to image, warm memory hits, disk hits of PDFs,
// first-page renders of one-page text PDFs and the peak resident memory. References: an MD5 and a
// hash lookup (memory hit), decoding the cached JPEG (disk hit), and poppler called directly (PDF).
#include "plugins/vaj.ui.main/thumbnails/pdfthumbnailer.h"
#include "plugins/vaj.ui.main/thumbnails/thumbnailserviceimpl.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <poppler-qt5.h>

namespace {

// The size requested for every thumbnail and the height that the direct poppler render is scaled
// to.
const QSize Box(256, 256);

// kind groups timings by file type: "pdf-1", "pdf-50", "jpeg", "png" or "text".
struct Sample
{
    QString path;
    QString kind;
};

QTextStream& out()
{
    // A function-local static, so report() and main share one stream and its field-width state.
    static QTextStream stream(stdout);
    return stream;
}

// A4 pages with 50 text lines each. The line step is a sixtieth of the page height and rows start
// at step 2, so row 50 sits at step 51. The seed only changes the text, so that files differ.
void writePdf(const QString& path, int pages, int seed)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Serif"), 10));
    const int line = writer.height() / 60;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        for (int row = 0; row < 50; ++row)
            painter.drawText(0, (row + 2) * line,
                QStringLiteral("Invoice %1, page %2, line %3: the quick brown fox jumps over the lazy dog.")
                    .arg(seed)
                    .arg(page + 1)
                    .arg(row + 1));
    }
}

// A photo-like picture: gradients with noise, so that the encoders cannot shrink it to nothing.
QImage photo(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    // The fixed seed makes every call with the same size produce the same pixels.
    QRandomGenerator random(42);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(random.bounded(24));
            // Each channel is a gradient plus noise, wrapped with & 255. For example, x = 1500 on
            // a width of 3000 gives 127 plus up to 23 of noise.
            row[x] = qRgb((x * 255 / size.width() + noise) & 255, (y * 255 / size.height() + noise) & 255,
                ((x + y) / 16 + noise) & 255);
        }
    }
    return image;
}

// Writes 40 one-page PDFs, 10 fifty-page PDFs, and 50 each of JPEG, PNG and text files, 200
// samples in all.
QList<Sample> makeSamples(const QString& folder)
{
    QList<Sample> samples;
    for (int i = 0; i < 40; ++i) {
        samples.append({ folder + QStringLiteral("/one-%1.pdf").arg(i), QStringLiteral("pdf-1") });
        writePdf(samples.last().path, 1, i);
    }
    for (int i = 0; i < 10; ++i) {
        samples.append({ folder + QStringLiteral("/fifty-%1.pdf").arg(i), QStringLiteral("pdf-50") });
        writePdf(samples.last().path, 50, i);
    }
    // One JPEG and one PNG are encoded once and then copied, so every photo of a kind has the same
    // bytes under a distinct path.
    const QString jpeg = folder + QStringLiteral("/photo.jpg");
    const QString png = folder + QStringLiteral("/photo.png");
    photo(QSize(3000, 2000)).save(jpeg, "jpg", 90);
    photo(QSize(2000, 1500)).save(png, "png");
    for (int i = 0; i < 50; ++i) {
        samples.append({ folder + QStringLiteral("/photo-%1.jpg").arg(i), QStringLiteral("jpeg") });
        QFile::copy(jpeg, samples.last().path);
        samples.append({ folder + QStringLiteral("/photo-%1.png").arg(i), QStringLiteral("png") });
        QFile::copy(png, samples.last().path);
        samples.append({ folder + QStringLiteral("/notes-%1.txt").arg(i), QStringLiteral("text") });
        QFile text(samples.last().path);
        text.open(QIODevice::WriteOnly);
        // 200 short lines of text; the file closes when the QFile goes out of scope at the end of
        // the iteration.
        text.write(QByteArray("Some notes.\n").repeated(200));
    }
    return samples;
}

// Takes the vector by value, so the sort leaves the caller's vector untouched. The index is int(p
// * n) clamped to n - 1: 200 values at 0.95 give index 190, the 191st smallest. An empty vector
// gives 0.
double percentile(QVector<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[qMin(values.size() - 1, int(p * values.size()))];
}

double mean(const QVector<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.isEmpty() ? 0 : sum / values.size();
}

// Reads VmHWM, the peak resident set in kB, from the Linux proc file; returns -1 if the file
// cannot be opened or has no such line.
qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // A line like "VmHWM:   123456 kB": drop the six-character tag, trim, and take the first
        // space-separated field.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Milliseconds from each request to its image; the requests go out at once (or one by one).
QHash<quint64, double> timeToImage(ThumbnailServiceImpl& service, const QList<Sample>& samples, bool oneByOne)
{
    // Request ids are the sample index plus one. A request that returns an image at once is timed
    // right away; the rest are timed when finished fires. Samples with no image by the end are
    // absent from the result.
    QHash<quint64, double> done;
    QElapsedTimer clock;
    clock.start();
    QHash<quint64, qint64> asked;
    QObject context;
    // The connection is bound to a local context, so it is dropped on return, before the captured
    // locals go out of scope.
    QObject::connect(
        &service, &ThumbnailServiceImpl::finished, &context, [&](quint64 id, const QImage&, const QUuid&) {
            done.insert(id, (clock.nsecsElapsed() - asked[id]) / 1e6);
        });
    const QUuid client = QUuid::createUuid();
    for (int i = 0; i < samples.size(); ++i) {
        asked.insert(quint64(i + 1), clock.nsecsElapsed());
        if (!service.thumbnail(samples[i].path, i + 1, Box, client).isNull())
            done.insert(quint64(i + 1), (clock.nsecsElapsed() - asked[i + 1]) / 1e6);
        // One by one: wait until this request finishes. The 60 s limit counts from the start of
        // the call, not from each request.
        while (oneByOne && !done.contains(quint64(i + 1)) && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // Then wait for all outstanding images, until 120 s have passed since the start.
    while (done.size() < samples.size() && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done;
}

void report(const QString& name, double value, const QString& unit, double reference, double goal = -1)
{
    // The name is padded to 34 columns; the width is reset before the value so that numbers are
    // not padded.
    out() << qSetFieldWidth(34) << Qt::left << name << qSetFieldWidth(0) << QString::number(value, 'f', 3)
          << ' ' << unit;
    // With a reference, prints value / reference as a ratio; a goal prints "met" only when the
    // value is strictly below it.
    if (reference > 0)
        out() << "   reference " << QString::number(reference, 'f', 3) << ' ' << unit << "   ratio "
              << QString::number(value / reference, 'f', 2);
    if (goal > 0)
        out() << "   goal < " << goal << ' ' << unit << (value < goal ? "  met" : "  MISSED");
    out() << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    // Set before the application starts, so the cache location the service uses (listed under
    // "thumbs" below) lies inside the temporary directory and starts empty.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
    // Without a platform, the offscreen plugin lets the benchmark run with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QDir().mkpath(dir.filePath(QStringLiteral("files")));
    QElapsedTimer clock;
    clock.start();
    const QList<Sample> samples = makeSamples(dir.filePath(QStringLiteral("files")));
    out() << "Generated " << samples.size() << " files in " << clock.elapsed() << " ms; "
          << QThread::idealThreadCount() << " cores" << Qt::endl;

    QList<Sample> onePagePdfs;
    QList<Sample> allPdfs;
    for (const Sample& s : samples) {
        if (s.kind == QLatin1String("pdf-1"))
            onePagePdfs << s;
        if (s.kind.startsWith(QLatin1String("pdf")))
            allPdfs << s;
    }

    {
        ThumbnailServiceImpl service({}, 1000);
        clock.restart();
        const QHash<quint64, double> cold = timeToImage(service, samples, false);
        const double seconds = clock.nsecsElapsed() / 1e9;
        // Only files that produced an image count toward throughput; the elapsed time includes
        // waiting for the last one.
        report("cold throughput", cold.size() / seconds, "files/s", -1);
        QHash<QString, QVector<double>> byKind;
        QVector<double> all;
        for (int i = 0; i < samples.size(); ++i) {
            // A sample with no image enters the timings as -1 ms.
            all << cold.value(quint64(i + 1), -1);
            byKind[samples[i].kind] << cold.value(quint64(i + 1), -1);
        }
        report("cold p95 time to image, all", percentile(all, 0.95), "ms", -1);
        for (auto it = byKind.constBegin(); it != byKind.constEnd(); ++it)
            report("cold p95 time to image, " + it.key(), percentile(it.value(), 0.95), "ms", -1);

        // Warm: every file is in memory.
        const QUuid client = QUuid::createUuid();
        // 20,000 requests cycle through the 200 paths, all with id 1 and the same client, after
        // the cold run has filled memory.
        const int rounds = 20000;
        clock.restart();
        int hits = 0;
        for (int i = 0; i < rounds; ++i)
            hits += !service.thumbnail(samples[i % samples.size()].path, 1, Box, client).isNull();
        const double hitMicros = clock.nsecsElapsed() / 1e3 / rounds;
        // The reference per round: one MD5 hex key of the path with a size suffix, and one lookup
        // in a plain hash.
        QHash<QByteArray, QImage> bare;
        for (const Sample& s : samples)
            bare.insert(QCryptographicHash::hash(s.path.toUtf8(), QCryptographicHash::Md5).toHex(), QImage());
        clock.restart();
        for (int i = 0; i < rounds; ++i) {
            const QByteArray key = QCryptographicHash::hash(
                (samples[i % samples.size()].path + QStringLiteral("-256x256")).toUtf8(),
                QCryptographicHash::Md5)
                                       .toHex();
            hits += bare.contains(key);
        }
        const double bareMicros = clock.nsecsElapsed() / 1e3 / rounds;
        // Microseconds per call, against a goal of 50 µs.
        report("warm memory hit", hitMicros, "us", bareMicros, 50);
    }

    {
        // A new service: memory empty, the PDFs' pictures on disk.
        ThumbnailServiceImpl service({}, 1000);
        // A fresh service has an empty memory cache, but the cache directory still holds the first
        // service's files. Only PDFs are asked for, one at a time, so each time is a single disk
        // hit.
        const QHash<quint64, double> disk = timeToImage(service, allPdfs, true);
        QVector<double> times;
        for (double t : disk)
            times << t;
        // Every cached thumbnail file is decoded once with QImage; the decode times are the
        // reference for a disk hit.
        QStringList files = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/thumbs")
                                .entryList(QDir::Files);
        QVector<double> decode;
        for (const QString& name : files) {
            QElapsedTimer t;
            t.start();
            QImage(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/thumbs/" + name);
            decode << t.nsecsElapsed() / 1e6;
        }
        report("disk hit, mean", mean(times), "ms", mean(decode), 5);
        report("disk hit, p95", percentile(times, 0.95), "ms", percentile(decode, 0.95), 5);
    }

    {
        PdfThumbnailer pdf(1);
        // Stays true throughout, so no render is asked to stop.
        std::atomic<bool> keepGoing { true };
        QVector<double> ours;
        QVector<double> direct;
        for (const Sample& s : onePagePdfs) {
            QElapsedTimer t;
            t.start();
            pdf.renderFirstPage(s.path, Box, 10000, keepGoing);
            ours << t.nsecsElapsed() / 1e6;
            t.restart();
            std::unique_ptr<Poppler::Document> document(Poppler::Document::load(s.path));
            std::unique_ptr<Poppler::Page> page(document->page(0));
            // Scales the page height to 256 px: an A4 page of about 842 points gives 72 * 256 /
            // 842, about 21.9 dpi.
            const double dpi = 72.0 * 256 / page->pageSizeF().height();
            page->renderToImage(dpi, dpi);
            direct << t.nsecsElapsed() / 1e6;
        }
        report("PDF first page at 256 px, p95", percentile(ours, 0.95), "ms", percentile(direct, 0.95), 100);
    }

    {
        // One file of each kind at a time on this thread: what a single render costs.
        ThumbnailServiceImpl service({}, 10);
        QHash<QString, QVector<double>> byKind;
        for (const Sample& s : samples) {
            // PDFs are skipped, and at most five files of each other kind (jpeg, png, text) are
            // rendered.
            if (s.kind.startsWith(QLatin1String("pdf")) || byKind.value(s.kind).size() >= 5)
                continue;
            QElapsedTimer t;
            t.start();
            // Called directly on this thread, so each time is one render with no queueing.
            service.shellThumbnail(s.path, Box);
            byKind[s.kind] << t.nsecsElapsed() / 1e6;
        }
        for (auto it = byKind.constBegin(); it != byKind.constEnd(); ++it)
            report("single render, mean, " + it.key(), mean(it.value()), "ms", -1);
    }

    // Converts KiB to MiB; an unreadable value of -1 shows as about -0.001.
    report("peak resident memory", peakResidentKiB() / 1024.0, "MiB", -1);
    return 0;
}
