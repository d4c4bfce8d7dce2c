// How our engine's time grows with a text's length: the labelled set's documents joined into texts
// of 64 KB to 8 MB, once with their lines and once as one line, each size read from a file and
// analysed stage by stage (reading, type, language, tags) in this process. Prints each stage's
// processor seconds and, for the whole, the ratio to the size half as long (goal at most 2.2 for
// each doubling). Then a 50 MB e-mail whose text part is one line, analysed by the engine
// program through the driver's protocol (goal: seconds).
//
//   bench_analysis_scaling [--min-kib N] [--max-kib N] [--limit SECONDS] [--engine FILE] [--lines many|one]
//                          [--no-mail]
//
// A shape stops at the first size whose analysis takes longer than the limit (60 s by default),
// so that an engine of quadratic cost can be measured too; its next sizes are reported skipped. The
// e-mail is given as long.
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

    const QStringList texts = corpusTexts();
    if (texts.isEmpty()) {
        out << "no documents in the labelled set\n";
        return 1;
    }
    QTemporaryDir dir;
    LanguageGuesser guesser;
    // The rules' tables and expressions are made on first use: not part of any size's figure.
    analyse(QStringLiteral(VAJ_SOURCE_DIR "/bench/analysis/corpus/contract-en.txt"), guesser);

    double worstRatio = 0;
    for (const bool oneLine : { false, true }) {
        if (lines == QLatin1String(oneLine ? "many" : "one"))
            continue;
        out << (oneLine ? "\none line" : "\nmany lines")
            << " (processor seconds; ratio of the whole to the size half as long, goal <= 2.2)\n";
        out << "      size     read     type language     tags    whole  ratio  tags found\n";
        out.flush();
        double previous = 0;
        bool stopped = false;
        for (qint64 kib = minKiB; kib <= maxKiB; kib *= 2) {
            if (stopped) {
                out << QStringLiteral("%1 KB  skipped\n").arg(kib, 6);
                continue;
            }
            const QString path = dir.filePath(QStringLiteral("text-%1-%2.txt").arg(oneLine).arg(kib));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(joined(texts, kib * 1024, oneLine)) < 0) {
                out << "cannot write " << path << "\n";
                return 1;
            }
            file.close();
            // The best of several runs, for all but the longest texts: the machine may be busy.
            Stages best = analyse(path, guesser);
            for (double spent = best.total(); spent < 2; spent += best.total()) {
                const Stages again = analyse(path, guesser);
                if (again.total() < best.total())
                    best = again;
            }
            QFile::remove(path);
            const double ratio = previous > 0 ? best.total() / previous : 0;
            if (previous > 0)
                worstRatio = std::max(worstRatio, ratio);
            out << QStringLiteral("%1 KB %2 %3 %4 %5 %6  %7  %8\n")
                       .arg(kib, 6)
                       .arg(best.read, 8, 'f', 3)
                       .arg(best.type, 8, 'f', 3)
                       .arg(best.language, 8, 'f', 3)
                       .arg(best.tags, 8, 'f', 3)
                       .arg(best.total(), 8, 'f', 3)
                       .arg(previous > 0 ? QString::number(ratio, 'f', 2) : QStringLiteral("  -"))
                       .arg(best.found, 10);
            out.flush();
            previous = best.total();
            stopped = best.total() > limit;
        }
    }
    out << QStringLiteral("\nworst ratio per doubling: %1 (goal <= 2.2)\n").arg(worstRatio, 0, 'f', 2);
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
        out << QStringLiteral("%1 s from start (%2)\n")
                   .arg(ns / 1e9, 0, 'f', 2)
                   .arg(server.succeeded() == 1 ? QStringLiteral("analysed") : QStringLiteral("failed"));
    return 0;
}
