/*
 * Parses the embedded .rules files into sections of rows, checks each file against its own schema,
 * and serves the results through lookup helpers. The first call to ruleData parses every file
 * once, taking each from the Qt resource or from text given to setRuleDataForTesting. If any file
 * is missing or faulty, it stops the process with qFatal, so no caller ever sees a partial result.
 * parseRuleFile reads headers as "[name key option=value]" and checks their options against the
 * section's RuleSchema. It reads each row as an optional kind plus a value, then expands unquoted
 * "@name" rows into the rows of the same file's [list name].
 */
#include "ruledata.h"

#include <QFile>
#include <QMutex>
#include <QSet>
#include <QTextCodec>
#include <QtGlobal>
#include <deque>
#include <optional>

// The resource of the embedded files, in this static library.
static void initRuleResources()
{
    // Q_INIT_RESOURCE is needed because the resource sits in a static library, where it is not
    // registered on its own.
    Q_INIT_RESOURCE(ruledata);
}

namespace vaj::dizez {

namespace {

// The ':' prefix makes QFile read from the Qt resource system; file names are appended directly,
// so the trailing slash is needed.
const QString resourceFolder = QStringLiteral(":/dizez/data/");

// The sections of type rules and their word lists.
QVector<RuleSchema> typeRuleSchema()
{
    // The two type-rule files share this one schema, so their headers and row kinds are read the
    // same way.
    const QStringList kinds { "keyword", "decisive", "asked-for" };
    return { { "rule", true, { "weight", "minimum", "title-only" }, { "weight", "minimum" }, kinds,
                 { "weight" } },
        { "more", true, { "language" }, {}, kinds, { "language" }, { "language" } },
        { "list", true, {}, {}, {}, {} } };
}

// Every embedded file and what it may hold.
const QHash<QString, QVector<RuleSchema>>& schemas()
{
    // Built once, on first use. Only files named here are ever read, their keys also give
    // ruleFileNames, and a file named here but not embedded fails in ruleData.
    static const QHash<QString, QVector<RuleSchema>> all {
        { "types.rules", typeRuleSchema() },
        { "types-more-languages.rules", typeRuleSchema() },
        { "words.rules", { { "words", true, { "language" }, {}, {}, {}, { "language" } } } },
        { "language-markers.rules",
            { { "neighbours", true, { "group" }, { "group" }, {}, { "group" } },
                { "serbo-croatian", true, {}, {}, {}, {} } } },
        { "letters.rules",
            { { "salutations", false, {}, {}, {}, {} }, { "closings", false, {}, {}, {}, {} } } },
        { "place-words.rules", { { "ordinary-words", true, {}, {}, {}, {} } } },
        { "address-words.rules", { { "words", true, {}, {}, {}, {} } } },
        { "declension.rules",
            { { "case-endings", true, {}, {}, {}, {} }, { "dropped-vowels", false, {}, {}, {}, {} },
                { "nominative-endings", true, {}, {}, {}, {} }, { "spatial", true, {}, {}, {}, {} },
                { "possessive-endings", true, {}, {}, {}, {} },
                { "possessive-case-endings", true, {}, {}, {}, {} }, { "list", true, {}, {}, {}, {} } } },
        { "first-names.rules",
            { { "given-names", false, {}, {}, {}, {} }, { "not-given-names", false, {}, {}, {}, {} } } },
        { "places.rules",
            { { "languages", false, {}, {}, {}, {} }, { "names-only-languages", false, {}, {}, {}, {} },
                { "own-script-towns", true, {}, {}, {}, {} }, { "ambiguous", false, {}, {}, {}, {} },
                { "cities", false, {}, {}, { "city", "also" }, {} }, { "feasts", false, {}, {}, {}, {} },
                { "words-not-countries", false, {}, {}, {}, {} }, { "city-endings", false, {}, {}, {}, {} },
                { "province-endings", false, {}, {}, {}, {} } } },
        { "legal-forms.rules", { { "forms", false, {}, {}, {}, {} } } },
        { "field-labels.rules",
            { { "company-headings", true, {}, {}, {}, {} }, { "heading-name-words", true, {}, {}, {}, {} },
                { "heading-joined-name-words", true, {}, {}, {}, {} },
                { "department-labels", true, {}, {}, {}, {} }, { "origin-verbs", true, {}, {}, {}, {} },
                { "origin-prepositions", true, {}, {}, {}, {} }, { "cv-schooling", true, {}, {}, {}, {} },
                { "cv-work", true, {}, {}, {}, {} }, { "subject-labels", true, {}, {}, {}, {} },
                { "maker-labels", true, {}, {}, {}, {} }, { "seller-labels", true, {}, {}, {}, {} },
                { "employer-labels", true, {}, {}, {}, {} }, { "maker-phrases", true, {}, {}, {}, {} },
                { "subject-labels-before-the-kind", true, {}, {}, {}, {} },
                { "subject-labels-without-spaces", true, {}, {}, {}, {} } } },
        { "statements.rules",
            { { "non-profit", true, {}, {}, {}, {} }, { "copulas", true, {}, {}, {}, {} },
                { "articles", true, {}, {}, {}, {} }, { "consortium-words", true, {}, {}, {}, {} },
                { "consortium-members", true, {}, {}, {}, {} }, { "sponsor-stems", true, {}, {}, {}, {} },
                { "sponsor-phrases", true, {}, {}, {}, {} }, { "sponsor-joiners", true, {}, {}, {}, {} },
                { "trades-after-articles", true, {}, {}, {}, {} } } },
        { "bank-words.rules",
            { { "bank-keys", true, {}, {}, {}, {} }, { "bank-keys-other-scripts", true, {}, {}, {}, {} },
                { "public-banks", true, {}, {}, {}, {} }, { "bank-name-ends", true, {}, {}, {}, {} },
                { "bank-name-starts", true, {}, {}, {}, {} },
                { "capitalised-bank-starts", true, {}, {}, {}, {} },
                { "joined-bank-starts", true, {}, {}, {}, {} },
                { "capital-bank-starts", true, {}, {}, {}, {} }, { "bank-compounds", true, {}, {}, {}, {} },
                { "other-bank-starts", true, {}, {}, {}, {} }, { "branch-words", true, {}, {}, {}, {} },
                { "bank-joiners", true, {}, {}, {}, {} },
                { "bank-joiners-in-capitals", true, {}, {}, {}, {} },
                { "bank-land-joiners", true, {}, {}, {}, {} } } },
        { "name-words.rules",
            { { "role-word-ends", true, {}, {}, {}, {} }, { "agent-noun-ends", true, {}, {}, {}, {} },
                { "abstract-noun-endings", true, {}, {}, {}, {} },
                { "trade-noun-endings", true, {}, {}, {}, {} },
                { "month-abbreviations", true, {}, {}, {}, {} },
                { "standard-governed", true, {}, {}, {}, {} },
                { "instrumental-endings", true, {}, {}, {}, {} },
                { "governing-prepositions", true, {}, {}, {}, {} },
                { "definite-firm-nouns", true, {}, {}, {}, {} }, { "firm-noun-ends", true, {}, {}, {}, {} },
                { "name-conjunctions", true, {}, {}, {}, {} }, { "sons-words", true, {}, {}, {}, {} },
                { "shop-heading-nouns", true, {}, {}, {}, {} }, { "trade-kind-stems", true, {}, {}, {}, {} },
                { "trade-kind-endings", true, {}, {}, {}, {} },
                { "words-before-forms", true, {}, {}, {}, {} }, { "adjective-endings", true, {}, {}, {}, {} },
                { "case-adjective-endings", true, {}, {}, {}, {} }, { "role-prefixes", true, {}, {}, {}, {} },
                { "elided-joiners", true, {}, {}, {}, {} },
                { "elided-before-first-words", true, {}, {}, {}, {} },
                { "partners-words", true, {}, {}, {}, {} },
                { "form-abbreviations", true, {}, {}, { "long", "short" }, {} } } },
        { "trade-words.rules",
            { { "trades", true, {}, {}, { "word", "ending" }, {} }, { "venue-nouns", true, {}, {}, {}, {} },
                { "name-ending-trades", true, {}, {}, {}, {} },
                { "bodies-after-trades", true, {}, {}, {}, {} } } },
        { "receipts.rules",
            { { "greetings", true, {}, {}, {}, {} }, { "greetings-anywhere", true, {}, {}, {}, {} },
                { "slip-words", true, {}, {}, {}, {} }, { "slip-word-ends", true, {}, {}, {}, {} } } },
    };
    return all;
}

QHash<QString, QByteArray>& replacedForTesting()
{
    // Text stored here replaces the embedded file of that name, but only when it is stored before
    // ruleData first runs, since that parse is cached for the whole process.
    static QHash<QString, QByteArray> replaced;
    return replaced;
}

// A row's value: quoted when it starts or ends with a blank or starts with a character the format
// reads otherwise.
std::optional<QString> valueOf(const QString& text, QString& error)
{
    // A quoted value keeps everything between the outer quotes, including blanks and a leading
    // '@': a lone '"' (size 1) is rejected, while '""' gives an empty value.
    if (text.startsWith(QLatin1Char('"'))) {
        if (text.size() < 2 || !text.endsWith(QLatin1Char('"'))) {
            error = QStringLiteral("unclosed quotation mark");
            return std::nullopt;
        }
        return text.mid(1, text.size() - 2);
    }
    // Unquoted empty text means the row had a kind but nothing after it, as in "keyword" or
    // "keyword ".
    if (text.isEmpty()) {
        error = QStringLiteral("empty value");
        return std::nullopt;
    }
    if (text.back().isSpace()) {
        error = QStringLiteral("blank at the end of a value (quote it when it is meant)");
        return std::nullopt;
    }
    return text;
}

} // namespace

// Collects values in row order. Called without a kind, as RuleFile::values does, it matches rows
// whose kind was never set, that is, the rows of sections without kinds.
QStringList RuleSection::values(const QString& kind) const
{
    QStringList list;
    for (const RuleRow& row : rows) {
        if (row.kind == kind)
            list.append(row.value);
    }
    return list;
}

// An option given without a value, such as "title-only", is stored as an empty string, which toInt
// reads as 0; only a missing option gives fallback.
int RuleSection::number(const QString& option, int fallback) const
{
    const auto it = options.constFind(option);
    return it == options.cend() ? fallback : it->toInt();
}

// Keyed sections may repeat a name with different keys, so every match is returned in file order;
// the pointers stay valid only while this RuleFile is left unchanged.
QVector<const RuleSection*> RuleFile::named(const QString& section) const
{
    QVector<const RuleSection*> found;
    for (const RuleSection& s : sections) {
        if (s.name == section)
            found.append(&s);
    }
    return found;
}

// Returns the first section matching both name and key, or null; a later section with the same
// pair is never reached.
const RuleSection* RuleFile::find(const QString& section, const QString& key) const
{
    for (const RuleSection& s : sections) {
        if (s.name == section && s.key == key)
            return &s;
    }
    return nullptr;
}

// Concatenates the rows of every section with that name, so the same value can appear more than
// once.
QStringList RuleFile::values(const QString& section) const
{
    QStringList list;
    for (const RuleSection* s : named(section))
        list += s->values();
    return list;
}

// Collects each fault as "name:line: message" instead of stopping, so one pass reports all of
// them. A rejected header leaves current null, so its rows are reported as outside a known section
// instead of landing in the previous one.
RuleFile parseRuleFile(const QString& name, const QByteArray& utf8, const QVector<RuleSchema>& schema)
{
    RuleFile file;
    file.name = name;
    const auto fail = [&](int line, const QString& message) {
        file.errors.append(QStringLiteral("%1:%2: %3").arg(name).arg(line).arg(message));
    };
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(utf8.constData(), utf8.size(), &state);
    if (state.invalidChars > 0) {
        fail(0, QStringLiteral("not UTF-8"));
        return file;
    }
    const QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'));
    const RuleSchema* current = nullptr;
    QSet<int> referenceLines; // rows that stand for a list
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        QString line = lines[i].toString();
        // Strips the CR of Windows line ends, so it is neither taken for a trailing blank nor kept
        // in a value.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A comment needs '#' in the first column; a '#' later in a line is part of the value.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.front().isSpace()) {
            fail(number, QStringLiteral("blank at the start of a line (quote the value when it is meant)"));
            continue;
        }
        if (line.contains(QLatin1Char('\t'))) {
            fail(number, QStringLiteral("tab in a line"));
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            current = nullptr;
            if (!line.endsWith(QLatin1Char(']'))) {
                fail(number, QStringLiteral("section header without its closing bracket"));
                continue;
            }
            // Words are split on single blanks, so "[rule  x]" yields an empty key and fails as a
            // section without its key.
            const QStringList words = line.mid(1, line.size() - 2).split(QLatin1Char(' '));
            const auto it = std::find_if(schema.cbegin(), schema.cend(),
                [&](const RuleSchema& s) { return s.section == words.value(0); });
            if (it == schema.cend()) {
                fail(number, QStringLiteral("unknown section \"%1\"").arg(words.value(0)));
                continue;
            }
            RuleSection section;
            section.name = it->section;
            section.line = number;
            int next = 1;
            if (it->keyed) {
                section.key = words.value(1);
                // A key containing '=' means the key was left out and the first option took its
                // place, as in "[more language=de]".
                if (section.key.isEmpty() || section.key.contains(QLatin1Char('='))) {
                    fail(number, QStringLiteral("section \"%1\" without its key").arg(section.name));
                    continue;
                }
                next = 2;
            }
            bool good = true;
            QStringList given;
            // Each option is "name" or "name=value"; depending on the schema, its value must be a
            // whole number, must be non-empty text, or must be absent.
            for (const QString& word : words.mid(next)) {
                const int equals = word.indexOf(QLatin1Char('='));
                const QString option = equals < 0 ? word : word.left(equals);
                const QString value = equals < 0 ? QString() : word.mid(equals + 1);
                bool isNumber = false;
                value.toInt(&isNumber);
                const bool takesNumber = it->numbers.contains(option);
                const bool takesText = it->texts.contains(option);
                given.append(option);
                if (!it->options.contains(option)) {
                    fail(number, QStringLiteral("unknown option \"%1\"").arg(option));
                    good = false;
                } else if (takesNumber ? !isNumber : takesText ? value.isEmpty() : equals >= 0) {
                    fail(number,
                        (takesNumber        ? QStringLiteral("option \"%1\" needs a whole number")
                                : takesText ? QStringLiteral("option \"%1\" needs a value")
                                            : QStringLiteral("option \"%1\" takes no value"))
                            .arg(option));
                    good = false;
                } else {
                    section.options.insert(option, value);
                }
            }
            // Required options are checked against every option given, including those rejected
            // above, so a bad value is reported once and not also as missing.
            for (const QString& option : it->required) {
                if (!given.contains(option)) {
                    fail(number,
                        QStringLiteral("section \"%1\" without its option \"%2\"").arg(section.name, option));
                    good = false;
                }
            }
            if (!good)
                continue;
            file.sections.append(section);
            // The pointer into schema stays valid for the whole loop, since schema is never
            // changed.
            current = &*it;
            continue;
        }
        if (current == nullptr) {
            fail(number, QStringLiteral("row outside a known section"));
            continue;
        }
        RuleRow row;
        row.line = number;
        QString rest = line;
        // In sections with kinds, the first blank-separated word is the kind: "keyword Alpen Bau"
        // gives the kind "keyword" and the value "Alpen Bau".
        if (!current->kinds.isEmpty()) {
            const int blank = line.indexOf(QLatin1Char(' '));
            row.kind = blank < 0 ? line : line.left(blank);
            rest = blank < 0 ? QString() : line.mid(blank + 1);
            if (!current->kinds.contains(row.kind)) {
                fail(number, QStringLiteral("unknown row kind \"%1\"").arg(row.kind));
                continue;
            }
        }
        QString error;
        const std::optional<QString> value = valueOf(rest, error);
        if (!value) {
            fail(number, error);
            continue;
        }
        row.value = *value;
        // Only unquoted values starting with '@' are references. They are marked by line number
        // because, once the quotes are stripped, the value alone cannot tell a quoted "@x" from an
        // unquoted one.
        if (!rest.startsWith(QLatin1Char('"')) && row.value.startsWith(QLatin1Char('@')))
            referenceLines.insert(number);
        // sections.last() is the section current belongs to, because current is set only right
        // after a section is appended.
        file.sections.last().rows.append(row);
    }
    // "@name" stands for the rows of the file's [list name], quoted "@…" for itself.
    QHash<QString, QStringList> lists;
    // Lists are gathered after every line is read, so a reference may come before its list; a
    // repeated list key keeps the later list.
    for (const RuleSection& section : qAsConst(file.sections)) {
        if (section.name == QLatin1String("list"))
            lists.insert(section.key, section.values());
    }
    for (RuleSection& section : file.sections) {
        QVector<RuleRow> rows;
        for (const RuleRow& row : qAsConst(section.rows)) {
            // An expanded row keeps the kind and line of its reference, so errors and
            // ruleRowMatching point to the "@" line.
            if (!referenceLines.contains(row.line)) {
                rows.append(row);
                continue;
            }
            // mid(1) drops the '@'; a row naming an unknown list is reported and dropped.
            const auto list = lists.constFind(row.value.mid(1));
            if (list == lists.cend()) {
                fail(row.line, QStringLiteral("unknown list \"%1\"").arg(row.value));
                continue;
            }
            for (const QString& value : *list)
                rows.append({ row.kind, value, row.line });
        }
        section.rows = rows;
    }
    return file;
}

QVector<RuleSchema> ruleSchema(const QString& fileName)
{
    return schemas().value(fileName);
}

QStringList ruleFileNames()
{
    // Sorted so files are parsed, and their faults listed, in a fixed order, as hash key order is
    // not fixed.
    QStringList names = schemas().keys();
    names.sort();
    return names;
}

QByteArray embeddedRuleText(const QString& fileName)
{
    initRuleResources();
    QFile file(resourceFolder + fileName);
    // Gives an empty array when the file is not embedded, which ruleData reports as "not
    // embedded".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const RuleFile& ruleData(const QString& fileName)
{
    // The lambda runs once, as a function-local static initialiser. Any fault in any file ends the
    // process with every fault listed, so a returned reference always comes from a file parsed
    // without errors.
    static const QHash<QString, RuleFile> files = [] {
        initRuleResources();
        QHash<QString, RuleFile> parsed;
        QStringList errors;
        for (const QString& name : ruleFileNames()) {
            // Test text takes precedence over the resource, yet is parsed and checked exactly like
            // it.
            const QByteArray bytes = replacedForTesting().contains(name) ? replacedForTesting().value(name)
                                                                         : embeddedRuleText(name);
            // An empty byte array counts as missing, so an embedded file must hold at least one
            // byte; parsing still runs, so further faults are listed too.
            if (bytes.isEmpty())
                errors.append(name + QStringLiteral(": not embedded"));
            RuleFile rules = parseRuleFile(name, bytes, ruleSchema(name));
            errors += rules.errors;
            parsed.insert(name, rules);
        }
        if (!errors.isEmpty())
            qFatal("the engine's rule data is faulty:\n%s", qPrintable(errors.join(QLatin1Char('\n'))));
        return parsed;
    }();
    const auto it = files.constFind(fileName);
    // An unknown file name ends the process instead of returning an empty file.
    if (it == files.cend())
        qFatal("no rule data named %s", qPrintable(fileName));
    return *it;
}

QStringList ruleWords(const QString& key)
{
    // Merges every [words key] section with this key, whatever its language. The process ends only
    // when no section has the key, so a section without rows still gives an empty list.
    QStringList words;
    bool found = false;
    for (const RuleSection* section :
        ruleData(QStringLiteral("words.rules")).named(QStringLiteral("words"))) {
        if (section->key == key) {
            found = true;
            words += section->values();
        }
    }
    if (!found)
        qFatal("words.rules has no list %s", qPrintable(key));
    return words;
}

QHash<QString, QStringList> ruleWordsByLanguage(const QString& key)
{
    QHash<QString, QStringList> table;
    for (const RuleSection* section :
        ruleData(QStringLiteral("words.rules")).named(QStringLiteral("words"))) {
        if (section->key != key)
            continue;
        // The language option is a comma list: "language=de,at" adds the section's rows under both
        // "de" and "at".
        for (const QString& language :
            section->options.value(QStringLiteral("language")).split(QLatin1Char(',')))
            table[language] += section->values();
    }
    if (table.isEmpty())
        qFatal("words.rules has no list %s", qPrintable(key));
    return table;
}

// Returns a pointer that lasts for the process: std::deque never moves its elements on push_back,
// and stored arrays are never modified. The lookup is linear. toLatin1 turns characters outside
// Latin-1 into '?', so two such names can end up sharing one entry.
const char* internedName(const QString& name)
{
    static QMutex mutex;
    static std::deque<QByteArray> names;
    const QMutexLocker lock(&mutex);
    const QByteArray latin1 = name.toLatin1();
    const auto it = std::find(names.cbegin(), names.cend(), latin1);
    if (it != names.cend())
        return it->constData();
    names.push_back(latin1);
    return names.back().constData();
}

QSet<QString> ruleWordSet(const QString& key)
{
    const QStringList words = ruleWords(key);
    // Duplicates across sections collapse here.
    return QSet<QString>(words.cbegin(), words.cend());
}

QString ruleAlternatives(const QString& fileName, const QString& section)
{
    // A row that several languages share stands in each of their sections: the pattern takes it once,
    // where it first stands, which matches as the repeated one would.
    QStringList rows = ruleData(fileName).values(section);
    rows.removeDuplicates();
    // Rows are joined unescaped, so each row acts as a regular-expression alternative of its own.
    return rows.join(QLatin1Char('|'));
}

// Returns the plain-text prefix of a pattern row, stopping at its first special character. Before
// '?', '*' or '{', the last character is dropped as well, since it is optional or repeated:
// "Banka?" gives "Bank", and "Bank.x" gives "Bank".
QString literalStart(const QString& row)
{
    QString start;
    for (const QChar c : row) {
        if (QStringView(u"?*{").contains(c)) {
            start.chop(1);
            break;
        }
        if (QStringView(u"\\[]()|.^$+").contains(c))
            break;
        start.append(c);
    }
    return start;
}

// wrap holds %1 where the row goes, for example "\\b%1\\b". Rows are tried in file order, each
// compiled into a new expression, and the first match is reported as "file:line value"; an empty
// string means none matched.
QString ruleRowMatching(const QString& fileName, const QString& section, const QString& text,
    const QString& wrap, QRegularExpression::PatternOptions options)
{
    const RuleFile& file = ruleData(fileName);
    for (const RuleSection* s : file.named(section)) {
        for (const RuleRow& row : s->rows) {
            if (QRegularExpression(wrap.arg(row.value), options).match(text).hasMatch())
                return QStringLiteral("%1:%2 %3").arg(fileName).arg(row.line).arg(row.value);
        }
    }
    return QString();
}

void setRuleDataForTesting(const QString& fileName, const QByteArray& utf8)
{
    // Must run before the first ruleData call in the process; later calls change nothing that
    // ruleData returns.
    replacedForTesting().insert(fileName, utf8);
}

} // namespace vaj::dizez
