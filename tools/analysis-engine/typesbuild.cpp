// The kinds of documents that their build tells: manuals, release histories, credits and authors'
// files, a letter's layout, copyright files, tables and the block of a title.
#include "analysisrules.h"
#include "typesparts.h"

namespace vaj::dizez {

using namespace rules;

namespace rules {

constexpr int minMarkdownLinks = 3;

// The build of a manual or a book on its first page: numbered section headings at the starts of
// lines ("1.1. What is Debian?", "4.2 Installation"), Markdown's links, or its headings with a link
// or code.
bool sectionedLikeAManual(const QString& firstPage)
{
    static const QRegularExpression numbered(
        QStringLiteral("(?:^|\\n)[ \\t\\x{a0}]*\\d{1,2}(?:\\.\\d{1,2})+\\.?[ \\t\\x{a0}]+[^\\s\\d]"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression heading(QStringLiteral("(?:^|\\n)#{1,4} \\S"));
    // Links written as Markdown writes them ("[the channel](https://…)"): the build of a project's
    // pages, with or without headings.
    static const QRegularExpression link(QStringLiteral("\\[[^\\]\\n]{1,80}\\]\\([^)\\s]{1,200}\\)"));
    if (firstPage.count(numbered) >= 2 || firstPage.count(link) >= minMarkdownLinks)
        return true;
    return firstPage.count(heading) >= 1
        && (firstPage.contains(QLatin1String("](")) || firstPage.contains(QLatin1String("```")));
}

TitleNumbering titleNumbering(const QString& start)
{
    static const QRegularExpression section(
        QStringLiteral("^\\s*(?:\\d{1,2}(?:\\.\\d{1,2})+\\.?|"
                       "(?:appendix|anhang|annexe|apéndice|appendice|apêndice|bijlage|приложение|příloha|"
                       "dodatek|παράρτημα|liite)\\s+[A-Z]\\.)[ \\t\\x{a0}]+[\\p{Pi}\\p{Ps}¿¡\"'«]?\\p{L}"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression chapter(
        QStringLiteral("^\\s*(?:chapter|kapitel|kapittel|chapitre|capítulo|capitolo|hoofdstuk|kapitola|"
                       "rozdział|cap\\.|capitolul|глава|κεφάλαιο|luku|fejezet|bölüm|kapitulli|poglavlje|"
                       "poglavje|skyrius|nodaļa|peatükk|chương)\\s+\\d{1,2}\\.?[ \\t\\x{a0}]+\\p{L}"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    if (section.match(start).hasMatch())
        return TitleNumbering::Section;
    return chapter.match(start).hasMatch() ? TitleNumbering::Chapter : TitleNumbering::None;
}

// A manual page as man renders it, in any language: its first line names the page and its
// section at both ends ("GPASSWD(1)   User Commands   GPASSWD(1)").
bool manualPageHeader(const QString& start)
{
    static const QRegularExpression header(
        QStringLiteral("^\\s*(\\S{1,60}\\(\\d\\w{0,8}\\))[ \\t].*[ \\t]\\1[ \\t]*(?:\\n|$)"));
    return header.match(start).hasMatch();
}

// A manual page rendered without its header line (as mdoc's are), by its first sections' headings
// in any language, each alone at a line's start and in capitals: its name, then its description
// ("BEZEICHNUNG" … "BESCHREIBUNG", "NIMI" … "KUVAUS").
bool manualPageSections(const QString& firstPage)
{
    static const QSet<QString> names = ruleWordSet(QStringLiteral("manual-page-sections.names"));
    static const QSet<QString> descriptions
        = ruleWordSet(QStringLiteral("manual-page-sections.descriptions"));
    constexpr int maxSectionHeading = 30;
    bool named = false;
    for (const QStringRef& line : firstPage.splitRef(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.size() > maxSectionHeading || line.at(0).isSpace())
            continue;
        const QString written = line.trimmed().toString();
        if (written != written.toUpper())
            continue;
        const QString heading = written.toLower();
        if (named && descriptions.contains(heading))
            return true;
        named = named || names.contains(heading);
    }
    return false;
}

// An interpreter's session on the first page (">>> service.recipes[4]"), in its prompts: the
// examples of a program's documentation, whatever they are about.
bool showsASession(const QString& firstPage)
{
    static const QRegularExpression prompt(QStringLiteral("(?:^|\\n)[ \\t]*>>> \\S"));
    return firstPage.count(prompt) >= 2;
}

constexpr int minReleaseHeadings = 3;

constexpr int releaseHistoryOpening = 400;

constexpr int maxReleaseHeading = 100;

// A heading that names a release ("* Noteworthy changes in release 3.8 (2021-08-01) [stable]",
// "Version 2.7.6", "xz-utils (5.4.1-1) unstable; urgency=medium", "What's new in at-spi2-core 2.46.0:"); not
// a numbered section ("1.2 Installation", "Lektion 1.2: …"), which starts with its number or names no
// release.
bool namesARelease(const QStringRef& line)
{
    static const QRegularExpression heading(QStringLiteral("^(?:[*#=]{1,3}[ \\t]+)?\\p{L}.*\\b\\d+\\.\\d+"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression release(
        QStringLiteral(
            "\\b(?:release|version|changes|news|what's new|new in|urgency=\\w+|stable|unstable)\\b|"
            "\\d{4}-\\d{2}-\\d{2}"),
        QRegularExpression::CaseInsensitiveOption);
    // A change log's entry by its date and author ("2023-01-14  Nick Clifton  <nickc@redhat.com>") or a
    // Debian upload's heading, whatever its version ("qtchooser (66-2) unstable; urgency=medium").
    static const QRegularExpression change(
        QStringLiteral("^(?:\\d{4}-\\d{2}-\\d{2}[ \\t].{0,60}<[^<>\\s@]+@[^<>\\s]+>[ \\t]*$|"
                       "[a-z0-9][a-z0-9.+\\-]* \\([^()\\s]+\\) [^;]+; urgency=\\w+)"));
    if (line.size() > maxReleaseHeading)
        return false;
    if (!line.isEmpty() && (line.at(0).isDigit() || line.contains(QLatin1String("urgency=")))
        && change.match(line.toString()).hasMatch())
        return true;
    // Most lines hold no version number: they are settled without a pattern.
    bool numbered = false;
    for (int i = 1; i + 1 < line.size() && !numbered; ++i)
        numbered = line.at(i) == QLatin1Char('.') && line.at(i - 1).isDigit() && line.at(i + 1).isDigit();
    if (!numbered)
        return false;
    const QString text = line.toString();
    return heading.match(text).hasMatch() && release.match(text).hasMatch();
}

// A project's NEWS or change log: a release's heading opens it and more keep coming. It explains
// no use, so it is no manual, nor anything else the rules know.
bool isReleaseHistory(const QString& text)
{
    const QVector<QStringRef> opening = text.leftRef(releaseHistoryOpening).split(QLatin1Char('\n'));
    if (!std::any_of(opening.begin(), opening.end(), namesARelease))
        return false;
    int headings = 0;
    for (const QStringRef& line : text.splitRef(QLatin1Char('\n'))) {
        headings += namesARelease(line);
        if (headings >= minReleaseHeadings)
            return true;
    }
    return false;
}

constexpr int minLabelledSections = 5;

// A course's first lessons come within so many characters.
constexpr int labelledSectionsReach = 20000;

// The build of a course or a tutorial, in any language: many headings under one label and a
// section number ("Lektion 1.2: VIM BEENDEN", "Урок 2.1: …", "1.3. lecke: …").
bool dividedIntoLabelledSections(const QString& text)
{
    // Starts with the line break so that the engine looks for it, not tries every position.
    static const QRegularExpression heading(
        QStringLiteral(
            "\\n[ \\t]*(?:(\\p{L}{2,12})[ \\t]+\\d{1,2}\\.\\d{1,2}\\.?|\\d{1,2}\\.\\d{1,2}\\.?[ \\t]+"
            "(\\p{L}{2,12}))[ \\t]*:[ \\t]*\\p{L}"),
        QRegularExpression::UseUnicodePropertiesOption);
    // A course starts with its first lesson; most texts have none and are settled at once.
    const QString start = text.left(labelledSectionsReach);
    if (!start.contains(QLatin1String("1.1")))
        return false;
    QHash<QString, int> labels;
    for (auto it = heading.globalMatch(start); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString label = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
        if (++labels[label.toLower()] >= minLabelledSections)
            return true;
    }
    return false;
}

constexpr int minCreditedPeople = 12;

constexpr double creditedShare = 0.5;

// A project's list of its authors or of those it thanks (AUTHORS, THANKS): most lines of the first
// page name one person, firm or handle ("Joe Hansen <joe@example.org>", "  - Mark Adler",
// "@carblue"), and the page says whom it credits or gives most of them with their addresses.
bool creditsItsPeople(const QString& firstPage)
{
    // One pass over the page: the lines are many, a match each would cost more than the rest.
    static const QRegularExpression entry(
        QStringLiteral("^[ \\t]*(?:[-*•][ \\t]+)?(?:@[\\w.\\-]+|\\p{Lu}[\\p{L}.'’\\-]*(?:[ "
                       "\\t]\\p{Lu}[\\p{L}.'’\\-]*){0,4})"
                       "(?:[ \\t]*$|[ \\t]+[<(]"
                       // The address that most entries of an AUTHORS list carry.
                       "(@?[\\w.+\\-]+@[\\w.\\-]+>[ \\t]*$|@[\\w.\\-]+\\)[ \\t]*$)?)"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    static const QRegularExpression credits(
        QStringLiteral("\\b(?:thanks|thank|authors|contributors|contributed|credits|acknowledgements|"
                       "translations|translators|maintainers|written by|danke|dank|remerciements|merci|"
                       "grazie|ringraziamenti|gracias|agradecimientos|obrigado|agradecimentos|tack|kiitos|"
                       "dziękujemy|podziękowania|děkujeme|poděkování)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    int entries = 0;
    int addressed = 0;
    for (auto it = entry.globalMatch(firstPage); it.hasNext();) {
        ++entries;
        addressed += it.next().capturedLength(1) > 0;
    }
    if (entries < minCreditedPeople)
        return false;
    int lines = 0;
    for (const QStringRef& line : firstPage.splitRef(QLatin1Char('\n')))
        lines += !line.trimmed().isEmpty();
    return entries >= creditedShare * lines
        && (addressed >= creditedShare * entries || credits.match(firstPage).hasMatch());
}

constexpr int minTitledCredits = 8;

// A short file names its author first and its credits' title a few lines below.
constexpr int creditsTitleReach = 300;

// A list titled as a project's credits ("Thanks to:", "Authors of MPFR (in chronological order)")
// whose lines start with the people it credits, each with what they did beside, after or below the
// name ("Guillaume Hanrot        Main author", "   David Huseby for enhancements to …", "Dov Grobgeld
// <dov@example.org>" / "  * Initial author"). The title opens the text or stands on a short line
// of its own near its start.
bool titledCredits(const QString& firstPage)
{
    static const QRegularExpression title(
        QStringLiteral("^\\s*(?:thanks|authors|contributors|credits|acknowledg\\w*|maintainers|translators|"
                       "danksagungen|autoren|mitwirkende|remerciements|auteurs|contributeurs|autori|"
                       "ringraziamenti|autores|agradecimientos|colaboradores)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression titleLine(
        QStringLiteral("\\n[ \\t]*(?:thanks to|authors|contributors|credits|acknowledg\\w*|maintainers|"
                       "translators)\\b[^\\n]{0,40}:?[ \\t]*\\n"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression entry(
        QStringLiteral("^[ \\t]*(?:[-*•][ \\t]+)?\\p{Lu}[\\p{L}.'’\\-]*(?:[ \\t]\\p{Lu}[\\p{L}.'’\\-]*){1,3}"
                       "(?:[ \\t]*$|[ \\t]*[<(]|[ \\t]{2,}|\\t|[ \\t]+for[ \\t])"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    if (!title.match(firstPage).hasMatch() && !titleLine.match(firstPage.left(creditsTitleReach)).hasMatch())
        return false;
    int entries = 0;
    for (auto it = entry.globalMatch(firstPage); it.hasNext() && entries < minTitledCredits; it.next())
        ++entries;
    return entries >= minTitledCredits;
}

constexpr int minAuthorsFields = 3;

constexpr int authorsHeaderLines = 12;

// A project's AUTHORS file in the GNU form: fields that name the program, its home and its
// maintainer open it ("Program: GnuPG" / "Homepage: …" / "Maintainer: …"), and it lists its
// authors and copyright holders below, quoting the licence's terms as it goes: a list of people, no
// licence.
bool isAuthorsFile(const QString& lower)
{
    static const QRegularExpression field(
        QStringLiteral("^(?:program|library|package|homepage|download|repository|bug reports|maintainers?|"
                       "license|licence)(?: \\([^)\\n]{1,30}\\))?:[ \\t]+\\S"));
    // Most texts open otherwise: they are settled at once.
    if (!lower.startsWith(QLatin1String("program:")) && !lower.startsWith(QLatin1String("library:"))
        && !lower.startsWith(QLatin1String("package:")))
        return false;
    int fields = 0;
    const QVector<QStringRef> lines = lower.leftRef(firstPageChars).split(QLatin1Char('\n'));
    for (const QStringRef& line : lines.mid(0, authorsHeaderLines))
        fields += field.match(line).hasMatch();
    static const QRegularExpression authors(QStringLiteral("(?:^|\\n)[^\\n]{0,40}\\bauthors\\b"));
    return fields >= minAuthorsFields && lower.left(firstPageChars).contains(authors);
}

// A letter's opening that the list of salutations does not know ("Bester Feind,", "Drahý
// Petře,", "Γιώργο μου, καλησπέρα!"): a short line ending in a comma on the first page, after a date
// as letters carry it; the name may come before the greeting.
bool letterLayout(const QString& firstPage)
{
    static const QRegularExpression date(
        QStringLiteral(
            "\\b(?:\\d{1,2}\\.\\s?\\d{1,2}\\.\\s?\\d{2,4}|\\d{4}-\\d{2}-\\d{2}|\\d{1,2}/\\d{1,2}/\\d{2,4}|"
            "\\d{1,2}\\.?\\s+(?:de\\s+)?\\p{L}{3,12}\\.?,?\\s+(?:de\\s+)?\\d{4}|\\p{L}{3,12}\\s+\\d{1,2},\\s+"
            "\\d{4}|"
            // Year first: "2024. február 12.", "2024 m. vasario 12 d.", "2025. gada 12. februārī".
            "\\d{4}\\.\\s+\\p{L}{3,12}\\s+\\d{1,2}\\.|\\d{4}\\s+m\\.\\s+\\p{L}{3,12}\\s+\\d{1,2}\\s+d\\.|"
            "\\d{4}\\.\\s+gada\\s+\\d{1,2}\\.\\s+\\p{L}{3,12})"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression opening(
        QStringLiteral(
            "(?:^|\\n)[ \\t]*\\p{Lu}[\\p{L}.'’\\-]*(?:,?[ \\t]+[\\p{L}.'’\\-]+){0,3}[,!][ \\t]*\\n"),
        QRegularExpression::UseUnicodePropertiesOption);
    const auto dated = date.match(firstPage);
    return dated.hasMatch() && opening.match(firstPage, dated.capturedEnd()).hasMatch();
}

// The end of a letter by its build: after a blank line, a short line of greeting ("Mange hilsner",
// "Ölel:", "Apkabinu,") and a signature of one to three capitalised words alone on the last line.
bool endsSignedOff(const QString& end)
{
    QStringList lines = end.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.size() < 3 || !lines.at(lines.size() - 3).trimmed().isEmpty())
        return false;
    static const QRegularExpression signature(
        QStringLiteral("^\\p{Lu}[\\p{L}.'’\\-]*(?: \\p{Lu}[\\p{L}.'’\\-]*){0,2}$"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression greeting(
        QStringLiteral("^\\p{Lu}[\\p{L}'’\\-]*(?: [\\p{L}'’\\-]+){0,4}[,:!.]?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QString name = lines.last().trimmed();
    const QString words = lines.at(lines.size() - 2).trimmed();
    return name.size() <= maxSignatureChars && words.size() <= maxClosingLine
        && signature.match(name).hasMatch() && greeting.match(words).hasMatch();
}

constexpr int minCopyrightFields = 3;

// A package's copyright file, in Debian's fields ("Files: *", "Copyright: 1995-2013 Jean-loup
// Gailly", "License: Zlib") or in the older free form ("Upstream Author: …"): who holds what under
// which licence, however much else (excluded files, comments) it lists between the licences.
bool isCopyrightFile(const QString& firstPage)
{
    static const QRegularExpression field(
        QStringLiteral("(?:^|\\n)(files|copyright|licen[cs]e|upstream[- ]name|upstream[- ]contact|"
                       "upstream[- ]authors?|upstream[- ]author\\(s\\)|format|source)[ \\t]*:"));
    QSet<QString> fields;
    for (auto it = field.globalMatch(firstPage); it.hasNext();) {
        const QString name = it.next().captured(1);
        fields.insert(name.startsWith(QLatin1String("licen")) ? QStringLiteral("license") : name);
    }
    return fields.contains(QStringLiteral("copyright")) && fields.contains(QStringLiteral("license"))
        && fields.size() >= minCopyrightFields;
}

// A news report's dateline: its first paragraph after the headline opens with the town it comes
// from, a sentence after it ("Leeds. Passengers will pay…", "BERLIN (dpa) – Die…", "Madrid, 3 de
// marzo – …"); not a letter's place and date ("Köln, 3. März 2025") nor an address's quarter
// ("Berlin - Mitte"). Its headline speaks of things ("Ticket prices rise again", "Rechnung für
// Stadionumbau höher"); it is no document of their type.
bool opensWithDateline(const QString& text, int titleEnd)
{
    static const QRegularExpression dateline(
        QStringLiteral("^\\s*(\\p{Lu}[\\p{L}\\-]+(?: \\p{Lu}[\\p{L}\\-]+){0,2})(?: \\([^)\\n]{1,20}\\))?"
                       "(?:\\.|(?:, [^.–—\\n]{1,30})?\\s[–—-])[ \\t]+\\p{Lu}[^\\n]{20}"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = dateline.match(text.midRef(titleEnd, maxTitleChars));
    return match.hasMatch() && !Gazetteer::installed().placeNamed(match.captured(1)).isEmpty();
}

constexpr int minTableRows = 3;

constexpr int tableSample = 50;

constexpr double tableShare = 0.8;

// A table of values (CSV, tab-separated): most of its first lines hold as many separators as its
// header. Its header names its columns ("Invoice,Date,Customer"), not what it is; it is no document
// of a type.
bool isTable(const QString& text)
{
    const QVector<QStringRef> lines = text.leftRef(firstPageChars).split(QLatin1Char('\n'));
    for (const QChar separator : { QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t') }) {
        int header = -1;
        int rows = 0;
        int matching = 0;
        for (const QStringRef& line : lines.mid(0, tableSample)) {
            if (line.trimmed().isEmpty())
                continue;
            const int count = int(line.count(separator));
            if (header < 0)
                header = count;
            ++rows;
            matching += count == header;
        }
        if (header >= 2 && rows >= minTableRows && matching >= tableShare * rows)
            return true;
    }
    return false;
}

constexpr int maxTitleLines = 3;

// Where the title block ends: the short lines before the first blank one, at most a few ("TSV
// Grünwiese e.V." / "Vereinsnachrichten Nr. 4/2025"), as a title with its kicker or subtitle stands.
int titleBlockEnd(const QString& text)
{
    int start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    int end = start;
    for (int line = 0; line < maxTitleLines && end < text.size(); ++line) {
        int lineEnd = nextLineBreak(text, end);
        if (lineEnd < 0)
            lineEnd = int(text.size());
        const QStringRef content = text.midRef(end, lineEnd - end).trimmed();
        if (content.isEmpty() || content.size() > maxTitleChars)
            break;
        end = lineEnd;
        if (end < text.size())
            ++end;
    }
    return qMax(end, start);
}

} // namespace rules

} // namespace vaj::dizez
