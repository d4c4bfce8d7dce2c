// Quality of our engine's results on a labelled set of real documents: for each document the
// expected type, language, companies and places, against what the engine finds. Prints the share
// of right types and languages, and precision and recall of companies and places.
//
//   bench_analysis_quality [labels.tsv [folder]] [--verbose]
//
// The labels file has one document a line: path (relative to the folder, by default the labels
// file's own folder), type, language, companies and places, tab-separated; several names are
// separated by "; ". Lines starting with "#" are comments.
#include "analysis.h"
#include "textsources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

using namespace vaj::dizez;

namespace {

struct Count
{
    int found = 0;
    int right = 0;
    int expected = 0;
    int recalled = 0;
    void add(const QSet<QString>& want, const QSet<QString>& got)
    {
        found += got.size();
        right += (got & want).size();
        expected += want.size();
        recalled += (want & got).size();
    }
    QString precision() const { return percent(right, found); }
    QString recall() const { return percent(recalled, expected); }
    static QString percent(int part, int whole)
    {
        return whole == 0 ? QStringLiteral("   - ") : QString::number(100.0 * part / whole, 'f', 1) + "%";
    }
};

QSet<QString> names(const QString& field)
{
    QSet<QString> set;
    for (const QString& name : field.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            set.insert(name.trimmed());
    }
    return set;
}

QString joined(const QSet<QString>& set)
{
    QStringList list = set.values();
    list.sort();
    return list.join(QStringLiteral("; "));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool verbose = args.removeAll(QStringLiteral("--verbose")) > 0;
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
    int documents = 0, missing = 0, typesRight = 0;
    int languagesKnown = 0, languagesRight = 0, languagesOther = 0, languagesOtherUnd = 0;
    Count companies, places;
    QMap<QString, int> typeMistakes;
    while (!labels.atEnd()) {
        const QString line = QString::fromUtf8(labels.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString path = QDir(folder).filePath(fields.value(0));
        const Extraction extraction = extractText(path);
        if (!extraction.ok) {
            ++missing;
            out << "cannot read " << path << ": " << extraction.error << "\n";
            continue;
        }
        ++documents;
        const QString type = documentType(extraction.text);
        const QString language = guesser.guess(extraction.text);
        QSet<QString> foundCompanies, foundPlaces;
        for (const FoundTag& tag : findTags(extraction.text, {}))
            (tag.type == QLatin1String("company") ? foundCompanies : foundPlaces).insert(tag.name);
        const QSet<QString> wantCompanies = names(fields.value(3));
        const QSet<QString> wantPlaces = names(fields.value(4));
        const bool typeRight = type == fields.value(1);
        typesRight += typeRight;
        if (!typeRight)
            ++typeMistakes[fields.value(1) + " -> " + type];
        const QString wantLanguage = fields.value(2);
        if (known.contains(wantLanguage)) {
            ++languagesKnown;
            languagesRight += language == wantLanguage;
        } else {
            ++languagesOther;
            languagesOtherUnd += language == QLatin1String("und");
        }
        companies.add(wantCompanies, foundCompanies);
        places.add(wantPlaces, foundPlaces);
        if (verbose
            && (!typeRight || (known.contains(wantLanguage) && language != wantLanguage)
                || foundCompanies != wantCompanies || foundPlaces != wantPlaces)) {
            out << fields.value(0) << "\n  type " << type << " (" << fields.value(1) << "), language "
                << language << " (" << wantLanguage << ")\n  companies [" << joined(foundCompanies) << "] ("
                << joined(wantCompanies) << ")\n  places [" << joined(foundPlaces) << "] ("
                << joined(wantPlaces) << ")\n";
        }
    }
    out << "documents analysed: " << documents << " (unreadable or missing: " << missing << ")\n";
    out << "type right:         " << Count::percent(typesRight, documents) << " (" << typesRight << " of "
        << documents << ")\n";
    for (auto it = typeMistakes.cbegin(); it != typeMistakes.cend(); ++it)
        out << "  mistaken " << it.key() << ": " << it.value() << "\n";
    out << "language right:     " << Count::percent(languagesRight, languagesKnown) << " (" << languagesRight
        << " of " << languagesKnown << " in the engine's languages; goal 95%)\n";
    out << "  other languages answered \"und\": " << languagesOtherUnd << " of " << languagesOther << "\n";
    out << "companies:          precision " << companies.precision() << " (" << companies.right << " of "
        << companies.found << ", goal 90%), recall " << companies.recall() << " (" << companies.recalled
        << " of " << companies.expected << ")\n";
    out << "places:             precision " << places.precision() << " (" << places.right << " of "
        << places.found << ", goal 90%), recall " << places.recall() << " (" << places.recalled << " of "
        << places.expected << ")\n";
    return 0;
}
