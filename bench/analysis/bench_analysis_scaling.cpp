// How our engine's time grows with a text's length: the labelled set's documents joined into texts
// of 64 KB to 8 MB, once with their lines and once as one line, each size read from a file and
// analysed stage by stage (reading, type, language, tags) in this process. Prints each stage's
// processor seconds (the best of several rounds over every size: the machine may be busy) and, for
// the whole, the ratio to the size half as long with whether it holds the goal of at most 2.2 for
// each doubling. Then a 50 MB e-mail whose text part is one line, analysed by the engine program
// through the driver's protocol, in seconds from the engine's start and of the engine's processor
// time (goal: seconds).
//
//   bench_analysis_scaling [--min-kib N] [--max-kib N] [--rounds N] [--limit SECONDS] [--engine FILE]
//                          [--lines many|one] [--no-mail] [--texts FOLDER]
//
// A shape stops at the first size whose analysis takes longer than the limit (60 s by default),
// so that an engine of quadratic cost can be measured too; its next sizes are reported skipped. The
// e-mail is given as long.
//
// --texts keeps the texts measured in a folder, with a labels file that lists them (labels.tsv), so that
// two builds' tags of them can be compared: bench_analysis_quality --results FILE FOLDER/labels.tsv FOLDER.
#include "analysis.h"
#include "bareengineserver.h"
#include "textsources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <ctime>

using namespace vaj::dizez;

namespace {

const QString defaultEngine = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.kelo.processing/dizez");

double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The labelled documents' texts: letters, licences, manuals, mails and tables of many languages,
// as a long text of real documents holds them. Mixed in an order of their names' hashes, so that
// the shortest texts hold documents of many kinds too.
QStringList corpusTexts()
{
    QStringList texts;
    const QDir corpus(QStringLiteral(VAJ_SOURCE_DIR "/bench/analysis/corpus"));
    QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return qHash(a, 1) != qHash(b, 1) ? qHash(a, 1) < qHash(b, 1) : a < b;
    });
    for (const QString& name : qAsConst(names)) {
        if (name == QLatin1String("SOURCES.md"))
            continue;
        const Extraction extraction = extractText(corpus.filePath(name));
        if (extraction.ok)
            texts << extraction.text;
    }
    return texts;
}

// The texts joined up to the size in UTF-8 bytes, the documents of one line each where oneLine.
QByteArray joined(const QStringList& texts, qint64 bytes, bool oneLine)
{
    QByteArray result;
    result.reserve(int(bytes) + 65536);
    for (int i = 0; result.size() < bytes; i = (i + 1) % texts.size()) {
        QString text = texts.at(i);
        if (oneLine) {
            text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
            text += QLatin1Char(' ');
        } else {
            text += QStringLiteral("\n\n");
        }
        result += text.toUtf8();
    }
    // Cut at a character's start.
    int end = int(bytes);
    while (end > 0 && (uchar(result.at(end)) & 0xC0) == 0x80)
        --end;
    result.truncate(end);
    return result;
}

struct Stages
{
    double read = 0;
    double type = 0;
    double language = 0;
    double tags = 0;
    int found = 0; // tags found
    double total() const { return read + type + language + tags; }
};

Stages analyse(const QString& path, const LanguageGuesser& guesser)
{
    Stages stages;
    double start = cpuSeconds();
    const Extraction extraction = extractText(path);
    double now = cpuSeconds();
    stages.read = now - start;
    start = now;
    const QString type = documentType(extraction.text);
    now = cpuSeconds();
    stages.type = now - start;
    start = now;
    const QString language = guesser.guess(extraction.text);
    now = cpuSeconds();
    stages.language = now - start;
    start = now;
    stages.found = int(findTags(extraction.text, {}, language, type).size());
    stages.tags = cpuSeconds() - start;
    return stages;
}

// A mail of about 50 MB: a text part of one line (far more than the engine keeps) and an attachment.
QByteArray largeMail(const QStringList& texts)
{
    QByteArray mail
        = "From: Archive <archive@example.org>\r\nTo: Team <team@example.org>\r\n"
          "Subject: Export\r\nDate: Tue, 3 Mar 2026 10:00:00 +0100\r\nMIME-Version: 1.0\r\n"
          "Content-Type: multipart/mixed; boundary=\"part\"\r\n\r\n"
          "--part\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
    mail += joined(texts, 20 * 1024 * 1024, true);
    mail += "\r\n--part\r\nContent-Type: application/octet-stream; name=\"data.bin\"\r\n"
            "Content-Transfer-Encoding: base64\r\n\r\n";
    QByteArray block(57 * 1024, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char((i * 131) & 0xFF);
    const QByteArray encoded = block.toBase64();
    while (mail.size() < 50 * 1024 * 1024) {
        for (int i = 0; i < encoded.size(); i += 76)
            mail += encoded.mid(i, 76) + "\r\n";
    }
    mail += "--part--\r\n";
    return mail;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The engine's program keeps the memory of one text for the next: so does its analysis here.
    keepMemoryBetweenTexts();
    QTextStream out(stdout);
    QStringList args = app.arguments().mid(1);
    auto option = [&](const QString& name, const QString& fallback) {
        const int at = int(args.indexOf(name));
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
    };
    const qint64 minKiB = option(QStringLiteral("--min-kib"), QStringLiteral("64")).toLongLong();
    const qint64 maxKiB = option(QStringLiteral("--max-kib"), QStringLiteral("8192")).toLongLong();
    const double limit = option(QStringLiteral("--limit"), QStringLiteral("60")).toDouble();
    const QString engine = option(QStringLiteral("--engine"), defaultEngine);
    const QString lines = option(QStringLiteral("--lines"), QString());
    const bool mail = !args.contains(QStringLiteral("--no-mail"));
    const int rounds = std::max(1, option(QStringLiteral("--rounds"), QStringLiteral("3")).toInt());
    const QString kept = option(QStringLiteral("--texts"), QString());

    const QStringList texts = corpusTexts();
    if (texts.isEmpty()) {
        out << "no documents in the labelled set\n";
        return 1;
    }
    QTemporaryDir dir;
    QFile labels;
    if (!kept.isEmpty()) {
        labels.setFileName(QDir(kept).filePath(QStringLiteral("labels.tsv")));
        if (!QDir().mkpath(kept) || !labels.open(QIODevice::WriteOnly)) {
            out << "cannot write " << labels.fileName() << "\n";
            return 1;
        }
    }
    LanguageGuesser guesser;
    // The rules' tables and expressions are made on first use: not part of any size's figure.
    analyse(QStringLiteral(VAJ_SOURCE_DIR "/bench/analysis/corpus/contract-en.txt"), guesser);

    // Every size of a shape is analysed once a round, the rounds one after another, and each size's
    // best round counts: a busy moment of the machine then spoils one round of a size, not its figure.
    // Within a round a short text is analysed again until a quarter of a second is spent on it.
    bool everyDoublingHolds = true;
    double worstRatio = 0;
    for (const bool oneLine : { false, true }) {
        if (lines == QLatin1String(oneLine ? "many" : "one"))
            continue;
        struct Size
        {
            qint64 kib = 0;
            QString path;
            Stages best;
            bool measured = false;
        };
        QVector<Size> sizes;
        for (qint64 kib = minKiB; kib <= maxKiB; kib *= 2) {
            Size size;
            size.kib = kib;
            const QString name = QStringLiteral("text-%1-%2.txt").arg(oneLine).arg(kib);
            size.path = (kept.isEmpty() ? QDir(dir.path()) : QDir(kept)).filePath(name);
            if (labels.isOpen())
                labels.write((name + QStringLiteral("\tunknown\tund\t\t\t\n")).toUtf8());
            QFile file(size.path);
            if (!file.open(QIODevice::WriteOnly) || file.write(joined(texts, kib * 1024, oneLine)) < 0) {
                out << "cannot write " << size.path << "\n";
                return 1;
            }
            sizes << size;
        }
        for (int round = 0; round < rounds; ++round) {
            out << (oneLine ? "one line" : "many lines") << ": round " << round + 1 << " of " << rounds
                << "\n";
            out.flush();
            for (Size& size : sizes) {
                if (size.measured && size.best.total() > limit)
                    break; // this size and the longer ones are not measured again
                double spent = 0;
                do {
                    const Stages stages = analyse(size.path, guesser);
                    if (!size.measured || stages.total() < size.best.total())
                        size.best = stages;
                    size.measured = true;
                    spent += stages.total();
                } while (spent < 0.25);
                if (size.best.total() > limit)
                    break;
            }
        }
        out << (oneLine ? "\none line" : "\nmany lines")
            << QStringLiteral(
                   " (processor seconds, best of %1 rounds; ratio of the whole to the size half as "
                   "long, goal <= 2.2)\n")
                   .arg(rounds);
        out << "      size     read     type language     tags    whole  ratio  goal  tags found\n";
        double previous = 0;
        for (const Size& size : qAsConst(sizes)) {
            if (kept.isEmpty())
                QFile::remove(size.path);
            if (!size.measured) {
                out << QStringLiteral("%1 KB  skipped (a shorter text took longer than %2 s)\n")
                           .arg(size.kib, 6)
                           .arg(limit);
                everyDoublingHolds = false;
                continue;
            }
            const double ratio = previous > 0 ? size.best.total() / previous : 0;
            if (previous > 0) {
                worstRatio = std::max(worstRatio, ratio);
                everyDoublingHolds = everyDoublingHolds && ratio <= 2.2;
            }
            out << QStringLiteral("%1 KB %2 %3 %4 %5 %6  %7  %8  %9\n")
                       .arg(size.kib, 6)
                       .arg(size.best.read, 8, 'f', 3)
                       .arg(size.best.type, 8, 'f', 3)
                       .arg(size.best.language, 8, 'f', 3)
                       .arg(size.best.tags, 8, 'f', 3)
                       .arg(size.best.total(), 8, 'f', 3)
                       .arg(previous > 0 ? QString::number(ratio, 'f', 2) : QStringLiteral("  -"), 5)
                       .arg(previous > 0 ? (ratio <= 2.2 ? QStringLiteral("held") : QStringLiteral("FAIL"))
                                         : QStringLiteral("   -"))
                       .arg(size.best.found, 10);
            previous = size.best.total();
        }
        out.flush();
    }
    out << QStringLiteral("\nworst ratio per doubling: %1; every doubling <= 2.2: %2\n")
               .arg(worstRatio, 0, 'f', 2)
               .arg(everyDoublingHolds ? QStringLiteral("yes") : QStringLiteral("no"));
    if (!mail)
        return 0;

    const QString mailPath = dir.filePath(QStringLiteral("export.eml"));
    {
        QFile mail(mailPath);
        if (!mail.open(QIODevice::WriteOnly) || mail.write(largeMail(texts)) < 0) {
            out << "cannot write " << mailPath << "\n";
            return 1;
        }
    }
    out << QStringLiteral("\n%1 MB e-mail, text part of one line, through the engine: ")
               .arg(QFileInfo(mailPath).size() / 1e6, 0, 'f', 1);
    out.flush();
    bench::BareServer server(engine, { mailPath });
    server.setTimeLimit(int(limit * 1000));
    const qint64 ns = server.run(dir.filePath(QStringLiteral("socket")), QString());
    if (ns < 0)
        out << QStringLiteral("not done within %1 s\n").arg(limit);
    else
        out << QStringLiteral("%1 s from start, %2 s of the engine's processor time (%3)\n")
                   .arg(ns / 1e9, 0, 'f', 2)
                   .arg(server.processorSeconds(), 0, 'f', 2)
                   .arg(server.succeeded() == 1 ? QStringLiteral("analysed") : QStringLiteral("failed"));
    return 0;
}
