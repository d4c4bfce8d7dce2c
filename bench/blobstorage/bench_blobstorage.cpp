// With 100,000 blobs present (half stored from files, with a suffix): lookups of present and
// absent hashes and stores of small data; then the store of large files against `sha512sum`
// plus `cp` of the same files, both measured in this run, and their ratio.
#include "plugins/vaj.core.blobstorage/blobstorageimpl.h"
#include "util/hash/sha512.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using vaj::data::BlobStorageImpl;

namespace {

// Each blob gets one of 256 two-hex-digit folders by its hash, so each folder holds roughly 390 of
// the 100,000 files; odd indices get the ".pdf" suffix, which gives the half stored with a suffix.
constexpr int BlobCount = 100000;
// Each lookup pass makes this many random draws of present blobs, with repeats possible, and
// builds as many absent hashes.
constexpr int LookupCount = 20000;
constexpr int SmallStoreCount = 2000;
constexpr int LargeFileCount = 4;
// 64 MiB is 67,108,864 bytes, which still fits the int that QByteArray takes. Four files come to
// 256 MiB per round.
constexpr qint64 LargeFileSize = 64 * 1024 * 1024;
// Both sides keep their fastest round, so one slow round from caching or scheduling does not skew
// the ratio.
constexpr int Rounds = 3;

QTextStream out(stdout);

// One plain write call, so a short write counts as failure rather than being retried; the
// descriptor is closed even after a failed write, and a failing close also fails the call.
bool writeRaw(const QString& path, const QByteArray& data)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, data.constData(), size_t(data.size())) == data.size();
    return ::close(fd) == 0 && ok;
}

// Writes the blobs straight into the layout; returns their hashes.
QStringList populate(const QString& root)
{
    QStringList hashes;
    // All 256 folders "00" to "ff" exist before any blob is written; arg with width 2, base 16 and
    // '0' padding turns 10 into "0a".
    for (int i = 0; i < 256; ++i)
        QDir(root).mkpath(QStringLiteral("%1").arg(i, 2, 16, QLatin1Char('0')));
    for (int i = 0; i < BlobCount; ++i) {
        const QByteArray content = "blob " + QByteArray::number(i);
        const QString hash = vaj::helper::sha512Hex(content);
        const QString name = i % 2 ? hash + ".pdf" : hash;
        // One failed write returns an empty list, which main catches by its size not matching
        // BlobCount.
        if (!writeRaw(root + '/' + hash.left(2) + '/' + name, content))
            return {};
        hashes.append(hash);
    }
    return hashes;
}

double microseconds(qint64 nanoseconds, int count)
{
    // This is the mean per operation: 40,000,000 ns over 20,000 lookups gives 2.0 us.
    return nanoseconds / 1000.0 / count;
}

bool run(const QString& program, const QStringList& arguments)
{
    // Output is discarded and errors pass through. The call is true only if the process started,
    // finished without a time limit, and exited normally with code 0.
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString root = dir.filePath("blobs");
    QElapsedTimer timer;

    timer.start();
    const QStringList hashes = populate(root);
    if (hashes.size() != BlobCount) {
        out << "could not write the blobs\n";
        return 1;
    }
    out << "populated " << BlobCount << " blobs in " << timer.elapsed() << " ms\n";

    BlobStorageImpl storage({}, root);
    // The fixed seed makes the picks and the large files' contents the same from run to run.
    QRandomGenerator random(42);
    QVector<int> picks;
    for (int i = 0; i < LookupCount; ++i)
        picks.append(int(random.bounded(BlobCount)));
    // The second pass repeats the same picks, so it shows the cost once the paths have already
    // been visited.
    for (int pass = 1; pass <= 2; ++pass) {
        // The least any lookup costs: one stat() of the blob's known path.
        timer.restart();
        int statted = 0;
        for (const int pick : qAsConst(picks)) {
            const QString& hash = hashes.at(pick);
            // The path is rebuilt by the same parity rule populate used: odd picks carry ".pdf".
            const QString path = root + '/' + hash.left(2) + '/' + hash + (pick % 2 ? ".pdf" : "");
            struct stat info;
            statted += ::stat(QFile::encodeName(path).constData(), &info) == 0;
        }
        const qint64 reference = timer.nsecsElapsed();
        timer.restart();
        int found = 0;
        for (const int pick : qAsConst(picks))
            found += storage.fileInfo(hashes.at(pick)).exists();
        const qint64 present = timer.nsecsElapsed();
        QStringList absentHashes;
        // Hashes of contents populate never wrote. They are built before the timer restarts, so
        // hashing is not part of the absent figure.
        for (int i = 0; i < LookupCount; ++i)
            absentHashes.append(vaj::helper::sha512Hex("absent " + QByteArray::number(i)));
        timer.restart();
        int missing = 0;
        for (const QString& hash : qAsConst(absentHashes))
            missing += !storage.fileInfo(hash).exists();
        const qint64 absent = timer.nsecsElapsed();
        // All three counts must equal LookupCount; a repeated pick counts again, once for each
        // lookup.
        if (found != LookupCount || missing != LookupCount || statted != LookupCount) {
            out << "lookup gave wrong results\n";
            return 1;
        }
        out << "lookup pass " << pass << ": present " << microseconds(present, LookupCount) << " us, absent "
            << microseconds(absent, LookupCount) << " us; stat() of the known path "
            << microseconds(reference, LookupCount) << " us; present/stat ratio "
            << double(present) / double(reference) << "\n";
    }

    timer.restart();
    for (int i = 0; i < SmallStoreCount; ++i) {
        QString hash;
        // The returned hash is not used, and these small blobs stay in the storage for the large
        // stores that follow.
        if (!storage.storeData("new small blob " + QByteArray::number(i), hash)) {
            out << "small store failed\n";
            return 1;
        }
    }
    out << "store of small data: " << microseconds(timer.nsecsElapsed(), SmallStoreCount) << " us each\n";

    // Large files, read once so both sides start from the page cache.
    QStringList sources;
    for (int i = 0; i < LargeFileCount; ++i) {
        QByteArray data(int(LargeFileSize), Qt::Uninitialized);
        // size / 4 words of 32 bits, here 16,777,216, fill all 64 MiB.
        random.fillRange(reinterpret_cast<quint32*>(data.data()), int(data.size() / 4));
        sources.append(dir.filePath(QStringLiteral("large%1.pdf").arg(i)));
        if (!writeRaw(sources.last(), data))
            return 1;
    }
    QDir().mkpath(dir.filePath("copies"));
    qint64 best = -1;
    qint64 bestReference = -1;
    for (int round = 0; round < Rounds; ++round) {
        timer.restart();
        for (const QString& source : qAsConst(sources)) {
            // The reference pays for two process starts per file as well as hashing and copying.
            if (!run("sha512sum", { source }) || !run("cp", { source, dir.filePath("copies/") })) {
                out << "sha512sum or cp failed\n";
                return 1;
            }
        }
        const qint64 reference = timer.nsecsElapsed();
        // Emptying the copies folder makes cp write new files in every round.
        QDir(dir.filePath("copies")).removeRecursively();
        QDir().mkpath(dir.filePath("copies"));

        QStringList stored;
        timer.restart();
        for (const QString& source : qAsConst(sources)) {
            QFile file(source);
            QString hash;
            if (!storage.storeFile(file, hash)) {
                out << "large store failed\n";
                return 1;
            }
            stored.append(hash);
        }
        const qint64 ours = timer.nsecsElapsed();
        // Removing what was stored means each round starts without these blobs.
        for (const QString& hash : qAsConst(stored))
            storage.remove(hash);
        // A value of -1 means no round has been measured yet; after that, the minimum is kept.
        best = best < 0 ? ours : std::min(best, ours);
        bestReference = bestReference < 0 ? reference : std::min(bestReference, reference);
        out << "round " << round + 1 << ": store " << ours / 1000000 << " ms, sha512sum+cp "
            << reference / 1000000 << " ms\n";
    }
    // With four 64 MiB files this is 256 MB; if best is 500,000,000 ns, that gives 256 / 0.5 = 512
    // MB/s.
    const double megabytes = double(LargeFileCount * LargeFileSize) / (1024 * 1024);
    // The goal is only printed: the program returns 0 whatever the ratio.
    out << "large stores: " << megabytes / (best / 1e9)
        << " MB/s; sha512sum+cp: " << megabytes / (bestReference / 1e9) << " MB/s; time ratio "
        << double(best) / double(bestReference) << " (goal at most 1.5)\n";
    return 0;
}
