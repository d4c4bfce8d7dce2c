// Quality of our engine's results on a labelled set of real documents: for each document the
// expected type, language, companies and places, against what the engine finds. Prints, for the
// documents the rules were designed on and for those kept out of the design and only measured,
// the share of right types and languages and precision and recall of companies and places, for
// each part separately, with the list of errors of the design part (and of the held-out part only
// when asked). Names are compared without regard to
// case ("TALLERES RUIZ S.L." is "Talleres Ruiz S.L.", "FINDIK" is "Fındık"), to quotation marks
// around the whole name ("«Волгамебель»" is "Волгамебель") and to a final full stop ("Quillstone
// Software Ltd." is "Quillstone Software Ltd"), since the labels write these either way; a place
// labelled under any of its names counts as the place the engine tags it under ("Gdańsk" is
// "Danzig").
//
//   bench_analysis_quality [--held-out-errors] [--results FILE [--held-out-results]]
//                          [--origins FILE] [labels.tsv [folder]]
//
// The held-out part's figures come without its error lists, so that rules are mended on the design
// part without seeing the documents kept out of it; --held-out-errors prints them too.
// --design-errors-only, the former way to ask for that, is still taken.
// --results writes what the engine found in each document to FILE, one document a line (part,
// path, type, language, companies, places), so that two builds can be compared with diff; a
// held-out document's line holds only a digest of its findings, which tells whether they changed
// without showing them, unless --held-out-results asks for them whole.
// --origins writes, for each tag of each document designed on (and of the held-out ones with
// --held-out-results), the rule that found it and the row of the rules' data that made it: path,
// tag, its type, rule, data; tab-separated.
//
// The labels file has one document a line: path (relative to the folder, by default the labels
// file's own folder), type, language, companies, places and the part ("design" or "held-out";
// design when empty), tab-separated; several names are separated by "; ". Lines starting with
// "#" are comments.
#include "analysis.h"
#include "gazetteer.h"
#include "textsources.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

using namespace vaj::dizez;

namespace {

// Texts shorter than this are no test of the language guess.
constexpr int minLanguageLetters = 200;

QString percent(int part, int whole)
{
    return whole == 0 ? QStringLiteral("   - ") : QString::number(100.0 * part / whole, 'f', 1) + "%";
}

QSet<QString> names(const QString& field)
{
    QSet<QString> set;
    for (const QString& name : field.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            set.insert(name.trimmed());
    }
    return set;
}

// Labels may name a town as the text or its own language does; the engine tags one name per place.
QSet<QString> asTagged(const QSet<QString>& places)
{
    QSet<QString> tagged;
    for (const QString& name : places) {
        const QString place = Gazetteer::installed().placeNamed(name);
        tagged.insert(place.isEmpty() ? name : place);
    }
    return tagged;
}

QString joined(const QSet<QString>& set)
{
    QStringList list = set.values();
    list.sort();
    return list.join(QStringLiteral("; "));
}

int letters(const QString& text)
{
    int count = 0;
    for (const QChar c : text)
        count += c.isLetter();
    return count;
}

QString scoresText(const QHash<QString, int>& scores)
{
    QStringList list;
    for (auto it = scores.cbegin(); it != scores.cend(); ++it)
        list << it.key() + QLatin1Char(' ') + QString::number(it.value());
    list.sort();
    return list.join(QStringLiteral(", "));
}

struct Tags
{
    int found = 0;
    int right = 0;
    int expected = 0;
    QStringList wrong; // found but not expected
    QStringList missed;
    void add(const QString& document, const QSet<QString>& want, const QSet<QString>& got)
    {
        const QSet<QString> wantKeys = keysOf(want);
        const QSet<QString> gotKeys = keysOf(got);
        found += gotKeys.size();
        expected += wantKeys.size();
        right += (gotKeys & wantKeys).size();
        const QSet<QString> extra = notIn(got, wantKeys);
        const QSet<QString> lacking = notIn(want, gotKeys);
        if (!extra.isEmpty())
            wrong << document + ": " + joined(extra);
        if (!lacking.isEmpty())
            missed << document + ": " + joined(lacking);
    }
    static QString key(const QString& name)
    {
        static const QString quotes = QStringLiteral("\"'«»„“”‚‘’");
        // Lower case without a language's rules: Turkish "İ"/"I" and "ı", Greek "ς" and "σ" are one letter.
        QString key = name.toLower()
                          .remove(QChar(0x0307))
                          .replace(QChar(0x0131), QLatin1Char('i'))
                          .replace(QChar(0x03C2), QChar(0x03C3))
                          .trimmed();
        // Quotes first: in "«Λογιστική Ρίου Ι.Κ.Ε.»" the full stop is final only inside them.
        if (key.size() > 2 && quotes.contains(key.front()) && quotes.contains(key.back()))
            key = key.mid(1, key.size() - 2).trimmed();
        if (key.endsWith(QLatin1Char('.')))
            key.chop(1);
        return key;
    }
    static QSet<QString> keysOf(const QSet<QString>& set)
    {
        QSet<QString> keys;
        for (const QString& name : set)
            keys.insert(key(name));
        return keys;
    }
    static QSet<QString> notIn(const QSet<QString>& set, const QSet<QString>& keys)
    {
        QSet<QString> left;
        for (const QString& name : set) {
            if (!keys.contains(key(name)))
                left.insert(name);
        }
        return left;
    }
};

struct Part
{
    int documents = 0;
    int typesRight = 0;
    QStringList typeErrors;
    int languagesTested = 0;
    int languagesRight = 0;
    QStringList languageErrors;
    int languagesOther = 0; // labelled with a language the detector does not know
    int languagesOtherUnd = 0;
    Tags companies;
    Tags places;
};

void printList(QTextStream& out, const QStringList& errors)
{
    for (const QString& error : errors)
        out << "    " << error << "\n";
}

void print(QTextStream& out, const QString& title, const Part& part, bool withErrors)
{
    const auto listErrors = [&](const QStringList& errors) {
        if (withErrors)
            printList(out, errors);
    };
    out << title << ": " << part.documents << " documents\n";
    out << "  type right:     " << percent(part.typesRight, part.documents) << " (" << part.typesRight
        << " of " << part.documents << "; goal 90%)\n";
    listErrors(part.typeErrors);
    out << "  language right: " << percent(part.languagesRight, part.languagesTested) << " ("
        << part.languagesRight << " of " << part.languagesTested << " texts of " << minLanguageLetters
        << " letters or more in the detector's languages; goal 95%)\n";
    listErrors(part.languageErrors);
    out << "    other languages answered \"und\": " << part.languagesOtherUnd << " of " << part.languagesOther
        << "\n";
    for (const auto& [name, tags, goal] : { std::make_tuple("companies", &part.companies, "95%/60%"),
             std::make_tuple("places", &part.places, "95%/70%") }) {
        out << "  " << name << ": precision " << percent(tags->right, tags->found) << " (" << tags->right
            << " of " << tags->found << "), recall " << percent(tags->right, tags->expected) << " ("
            << tags->right << " of " << tags->expected << "); goal " << goal << "\n";
        if (withErrors && !tags->wrong.isEmpty())
            out << "   found wrongly:\n";
        listErrors(tags->wrong);
        if (withErrors && !tags->missed.isEmpty())
            out << "   missed:\n";
        listErrors(tags->missed);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    args.removeAll(QStringLiteral("--design-errors-only"));
    const bool heldOutErrors = args.removeAll(QStringLiteral("--held-out-errors")) > 0;
    const bool heldOutResults = args.removeAll(QStringLiteral("--held-out-results")) > 0;
    QFile results, origins;
    for (const auto& [flag, file] :
        { std::make_pair("--results", &results), std::make_pair("--origins", &origins) }) {
        const int at = args.indexOf(QLatin1String(flag));
        if (at < 0)
            continue;
        file->setFileName(args.value(at + 1));
        args.erase(args.begin() + at, args.begin() + qMin(at + 2, args.size()));
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream(stderr) << "cannot write " << file->fileName() << "\n";
            return 1;
        }
    }
    const QString labelsPath = args.value(0, QStringLiteral(VAJ_SOURCE_DIR "/bench/analysis/labels.tsv"));
    const QString folder = args.value(1, QFileInfo(labelsPath).absolutePath() + QStringLiteral("/corpus"));
    QFile labels(labelsPath);
    QTextStream out(stdout);
    if (!labels.open(QIODevice::ReadOnly | QIODevice::Text)) {
        out << "cannot read " << labelsPath << "\n";
        return 1;
    }
    LanguageGuesser guesser;
    const QStringList known = LanguageGuesser::knownLanguages();
    Part design, heldOut;
    int missing = 0;
    while (!labels.atEnd()) {
        const QString line = QString::fromUtf8(labels.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString name = fields.value(0);
        const QString path = QDir(folder).filePath(name);
        const Extraction extraction = extractText(path);
        if (!extraction.ok) {
            ++missing;
            out << "cannot read " << path << ": " << extraction.error << "\n";
            continue;
        }
        Part& part = fields.value(5) == QLatin1String("held-out") ? heldOut : design;
        ++part.documents;
        const QString type = documentType(extraction.text);
        const QString language = guesser.guess(extraction.text);
        QSet<QString> foundCompanies, foundPlaces;
        for (const FoundTag& tag : findTags(extraction.text, {}, language, type))
            (tag.type == QLatin1String("company") ? foundCompanies : foundPlaces).insert(tag.name);
        if (type == fields.value(1))
            ++part.typesRight;
        else
            part.typeErrors << QStringLiteral("%1: %2, labelled %3 (%4)")
                                   .arg(name, type, fields.value(1), scoresText(typeScores(extraction.text)));
        const QString wantLanguage = fields.value(2);
        if (!known.contains(wantLanguage)) {
            ++part.languagesOther;
            part.languagesOtherUnd += language == QLatin1String("und");
        } else if (letters(extraction.text) >= minLanguageLetters) {
            ++part.languagesTested;
            if (language == wantLanguage)
                ++part.languagesRight;
            else
                part.languageErrors
                    << QStringLiteral("%1: %2, labelled %3").arg(name, language, wantLanguage);
        }
        const bool isHeldOut = &part == &heldOut;
        if (origins.isOpen() && (!isHeldOut || heldOutResults)) {
            for (const TagOrigin& origin : findTagOrigins(extraction.text, {}, language, type))
                origins.write((QStringList { name, origin.name, origin.type, origin.rule, origin.data }.join(
                                   QLatin1Char('\t'))
                    + QLatin1Char('\n'))
                                  .toUtf8());
        }
        if (results.isOpen()) {
            QString found = QStringList { type, language, joined(foundCompanies), joined(foundPlaces) }.join(
                QLatin1Char('\t'));
            if (isHeldOut && !heldOutResults)
                found = QString::fromLatin1(
                    QCryptographicHash::hash(found.toUtf8(), QCryptographicHash::Sha1).toHex());
            results.write((
                QStringList { isHeldOut ? QStringLiteral("held-out") : QStringLiteral("design"), name, found }
                    .join(QLatin1Char('\t'))
                + QLatin1Char('\n'))
                              .toUtf8());
        }
        part.companies.add(name, names(fields.value(3)), foundCompanies);
        part.places.add(name, asTagged(names(fields.value(4))), foundPlaces);
    }
    if (missing > 0)
        out << "unreadable or missing: " << missing << "\n";
    print(out, QStringLiteral("designed on"), design, true);
    out << "\n";
    print(out, QStringLiteral("held out (only measured)"), heldOut, heldOutErrors);
    return 0;
}
