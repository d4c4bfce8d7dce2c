#include "analysis.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <sys/mman.h>
#include <textcat.h>
#include <unistd.h>

namespace vaj::dizez {

namespace {

// The languages we tell apart, with the fingerprint file of each; fewer candidates make the
// guesses on short documents far steadier than the full set.
const QList<QPair<const char*, const char*>>& languages()
{
    static const QList<QPair<const char*, const char*>> list { { "en", "eng" }, { "de", "deu" },
        { "fr", "fra" }, { "es", "spa" }, { "it", "ita" }, { "sq", "sqi" }, { "nl", "nld" }, { "pt", "por" },
        { "pl", "pol" }, { "sv", "swe" }, { "da", "dan" }, { "cs", "ces" }, { "tr", "tur" },
        { "ru", "rus" } };
    return list;
}

// Texts shorter than this give no useful guess.
constexpr int minLanguageChars = 25;
// The guesser looks at no more than this much of a text.
constexpr int maxLanguageChars = 4000;

// A rule scores its weight for each of its keywords found; the highest score wins. Types whose
// documents always mention another type (a reminder names the invoice) weigh more. A rule whose
// keywords are everyday words asks for several of them (minimum), so that one word in passing
// ("the Social Contract") types nothing.
struct TypeRule
{
    const char* type;
    QStringList keywords; // lower case; a phrase counts each time it occurs
    int weight;
    int minimum = 1; // distinct keywords needed
};

const QList<TypeRule>& typeRules()
{
    static const QList<TypeRule> rules {
        { "paymentreminder", { "payment reminder", "zahlungserinnerung", "mahnung", "overdue" }, 10 },
        { "invoice",
            { "invoice", "invoice number", "rechnung", "rechnungsnummer", "rechnungsdatum", "gesamtbetrag",
                "amount due", "total due", "fattura", "faturë", "facture", "factura", "factuur", "faktura" },
            4 },
        { "payslip", { "payslip", "pay slip", "gehaltsabrechnung", "lohnabrechnung", "net pay" }, 5 },
        { "termination", { "we hereby terminate", "hiermit kündige", "kündigung", "notice of termination" },
            10 },
        { "contract",
            { "contract", "vertrag", "agreement", "vereinbarung", "contratto", "the parties",
                "vertragsparteien", "hereinafter", "nachfolgend", "signed", "unterschrift", "term of this",
                "laufzeit" },
            3, 3 },
        { "deliverynote", { "delivery note", "lieferschein" }, 5 },
        { "receipt", { "receipt", "quittung", "kassenbon", "kassenbeleg" }, 4 },
        { "offer", { "quotation", "angebot", "our offer", "unser angebot" }, 3 },
        { "order", { "purchase order", "bestellung", "order number", "bestellnummer" }, 3 },
        { "confirmation",
            { "order confirmation", "bestätigung", "we confirm", "wir bestätigen", "confirmation of" }, 3 },
        { "statement", { "account statement", "kontoauszug", "statement of account" }, 5 },
        { "tax", { "tax return", "steuerbescheid", "steuererklärung", "finanzamt", "tax office" }, 5 },
        { "policy", { "insurance policy", "versicherungsschein", "policy number" }, 5 },
        { "cv", { "curriculum vitae", "lebenslauf", "work experience", "berufserfahrung" }, 5 },
        { "application", { "application for the position", "bewerbung als", "bewerbung um" }, 5 },
        { "certificate", { "certificate", "zeugnis", "urkunde", "certifies that" }, 3, 2 },
        { "ticket", { "boarding pass", "ticket", "fahrkarte", "fahrschein" }, 3, 2 },
        { "manual",
            { "manual", "user guide", "user's guide", "installation guide", "handbook", "tutorial", "howto",
                "chapter", "table of contents", "documentation", "readme", "usage", "getting started",
                "installation", "install", "configuration", "command line", "synopsis", "see also",
                "handbuch", "anleitung", "bedienungsanleitung", "gebrauchsanweisung", "kapitel",
                "inhaltsverzeichnis", "dokumentation", "konfiguration", "manuel", "guide d'installation",
                "chapitre", "table des matières", "guía", "capítulo", "documentación", "instalación",
                "configuración", "manuale", "guida", "capitolo", "documentazione", "installazione",
                "configurazione", "handleiding", "hoofdstuk", "inhoudsopgave", "documentatie", "installatie",
                "configuratie", "guia", "documentação", "instalação", "configuração", "handbok",
                "installationsguide", "dokumentation", "vejledning", "příručka", "kapitola", "dokumentace",
                "instalace", "konfigurace", "руководство", "глава", "документация", "установка", "настройка",
                "podręcznik", "rozdział", "dokumentacja", "instalacja", "konfiguracja", "kılavuz", "bölüm",
                "kurulum", "yapılandırma", "udhëzues", "kapitulli", "instalim", "konfigurim",
                // Software documentation, in any language.
                "debian", "linux", "gnu", "software", "api", "library", "module", "package", "source code",
                "command", "function", "parameter", "syntax", "compile", "github", "python", "javascript",
                "framework", "toolkit", "bug report", "release notes", "version" },
            1, 3 },
        { "cookingrecipe", { "recipe", "rezept", "ingredients", "zutaten", "preheat the oven" }, 3, 2 },
        { "report", { "report", "bericht", "summary of findings" }, 2, 2 },
        { "letter",
            { "dear ", "sehr geehrte", "kind regards", "mit freundlichen grüßen", "yours sincerely",
                "best wishes", "best regards", "liebe grüße", "viele grüße", "herzliche grüße",
                "beste grüße" },
            1 },
    };
    return rules;
}

// A salutation alone on the first line of a paragraph, as letters and mails open ("Liebe Anna,",
// "Hallo Jonas,", "Dear Sir or Madam,"): a letter, whatever else it mentions.
const QRegularExpression& salutation()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            "(?:^|\\n)[ \\t]*(?:liebe|lieber|liebes|hallo|hi|hello|dear|sehr geehrte[rs]?|cher|chère|bonjour|"
            "estimad[oa]s?|querid[oa]s?|gentile|caro|cara|geachte|beste|kära|käre|kære|kochan[ay]|drog[ia]|"
            "i dashur|e dashur|përshëndetje|merhaba|sayın)\\b[^\\n,!]{0,40}[,!][ \\t]*\\n"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}
constexpr int salutationScore = 5;

// Words that mark licence text: type keywords near them ("agreement", "terminate", "contract")
// belong to the licence a manual or a program carries, not to the document.
const QRegularExpression& licenceMarker()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            "\\b(?:licen[cs]\\w*|lizenz\\w*|licenz\\w*|licença\\w*|licencia\\w*|licentie\\w*|licencj\\w*|"
            "licenc\\w*|лиценз\\w*|copyright|copyleft|warrant\\w*|merchantability|redistribut\\w*|"
            "free software|open source|permission is hereby granted|public domain)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}
// How far a licence marker reaches either side, in characters.
constexpr int licenceReach = 400;

// The words that only licences use often: a text with more of them than this per 1,000
// characters (and at least minLicenceWords) is a licence itself. Texts about free software
// mention licences now and then; licences name themselves every few lines.
const QRegularExpression& licenceWord()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            "\\b(?:licen[cs]\\w*|lizenz\\w*|licenz\\w*|licença\\w*|licencia\\w*|licentie\\w*|licencj\\w*|"
            "лиценз\\w*|warrant\\w*|merchantability|permission is hereby granted)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}
constexpr double licenceWordsPerThousand = 1.5;
// ... and this much of it lies near licence words.
constexpr double licenceShare = 0.8;
constexpr int minLicenceWords = 3;

bool isLicence(const QString& text)
{
    int count = 0;
    auto it = licenceWord().globalMatch(text);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count >= minLicenceWords && count * 1000.0 / qMax(1, int(text.size())) >= licenceWordsPerThousand;
}

// The ranges of the text covered by licence text, sorted and merged.
QVector<QPair<int, int>> licenceRanges(const QString& text)
{
    QVector<QPair<int, int>> ranges;
    auto it = licenceMarker().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        const int from = qMax(0, int(match.capturedStart()) - licenceReach);
        const int to = qMin(int(text.size()), int(match.capturedEnd()) + licenceReach);
        if (!ranges.isEmpty() && from <= ranges.last().second)
            ranges.last().second = qMax(ranges.last().second, to);
        else
            ranges.append({ from, to });
    }
    return ranges;
}

bool inRanges(const QVector<QPair<int, int>>& ranges, int position)
{
    auto it = std::upper_bound(ranges.begin(), ranges.end(), position,
        [](int value, const QPair<int, int>& range) { return value < range.first; });
    return it != ranges.begin() && position < (it - 1)->second;
}

struct Place
{
    const char* name;
    QStringList spellings;
};

const QList<Place>& places()
{
    static const QList<Place> list {
        { "Berlin", { "Berlin" } },
        { "Hamburg", { "Hamburg" } },
        { "München", { "München", "Munich" } },
        { "Köln", { "Köln", "Cologne" } },
        { "Frankfurt am Main", { "Frankfurt" } },
        { "Stuttgart", { "Stuttgart" } },
        { "Düsseldorf", { "Düsseldorf" } },
        { "Leipzig", { "Leipzig" } },
        { "Dresden", { "Dresden" } },
        { "Hannover", { "Hannover", "Hanover" } },
        { "Nürnberg", { "Nürnberg", "Nuremberg" } },
        { "Bremen", { "Bremen" } },
        { "Bonn", { "Bonn" } },
        { "Wien", { "Wien", "Vienna" } },
        { "Graz", { "Graz" } },
        { "Salzburg", { "Salzburg" } },
        { "Zürich", { "Zürich", "Zurich" } },
        { "Basel", { "Basel" } },
        { "Bern", { "Bern" } },
        { "Genf", { "Genf", "Geneva" } },
        { "Tirana", { "Tirana", "Tiranë" } },
        { "Durrës", { "Durrës", "Durres" } },
        { "Prishtina", { "Prishtina", "Pristina" } },
        { "London", { "London" } },
        { "Paris", { "Paris" } },
        { "Madrid", { "Madrid" } },
        { "Rom", { "Rome", "Rom", "Roma" } },
        { "Mailand", { "Milan", "Mailand", "Milano" } },
        { "Amsterdam", { "Amsterdam" } },
        { "Brüssel", { "Brussels", "Brüssel" } },
        { "New York", { "New York" } },
        { "San Francisco", { "San Francisco" } },
    };
    return list;
}

// Spellings that are also given names or surnames ("Milan Kundera", "Jack London"): a place only
// after a lower-case word and not before a capitalised one.
const QSet<QString>& personNameSpellings()
{
    static const QSet<QString> names { "Milan", "London", "Paris", "Roma", "Bern", "Genf" };
    return names;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Every position where phrase stands as a whole word, with the given case sensitivity.
template <class Visit>
void forEachWholeWord(const QString& text, const QString& phrase, Qt::CaseSensitivity cs, Visit visit)
{
    int from = 0;
    while ((from = text.indexOf(phrase, from, cs)) >= 0) {
        const int end = from + phrase.size();
        const bool startOk = from == 0 || !isWordChar(text.at(from - 1));
        const bool endOk = end >= text.size() || !isWordChar(text.at(end));
        if (startOk && endOk && !visit(from, end))
            return;
        from = end;
    }
}

bool containsPhrase(const QString& text, const QString& phrase)
{
    bool found = false;
    forEachWholeWord(text, phrase, Qt::CaseInsensitive, [&](int, int) { return !(found = true); });
    return found;
}

// A person's name stands at a sentence's start or beside another name; a place name in running
// text mostly follows a lower-case word ("in Milan", "nach Mailand").
bool followsLowerCaseWord(const QString& text, int position)
{
    if (position < 2 || text.at(position - 1) != QLatin1Char(' '))
        return false;
    const QChar last = text.at(position - 2);
    int start = position - 1;
    while (start > 0 && text.at(start - 1).isLetter())
        --start;
    // "Harbour Road, London": a list of address parts.
    return (last.isLetter() && text.at(start).isLower()) || last == QLatin1Char(',');
}

bool capitalisedWordAfter(const QString& text, int end)
{
    return end + 1 < text.size() && text.at(end) == QLatin1Char(' ') && text.at(end + 1).isUpper();
}

// One test for a place: whole word, same case, not glued into a compound, a path or a time zone
// ("CD-ROM", "Europe/London"), and for a spelling that is also a person's name, not beside
// another name.
bool mentionsPlace(const QString& text, const QString& spelling)
{
    const bool personName = personNameSpellings().contains(spelling);
    bool found = false;
    forEachWholeWord(text, spelling, Qt::CaseSensitive, [&](int from, int end) {
        const QChar before = from > 0 ? text.at(from - 1) : QChar();
        const QChar after = end < text.size() ? text.at(end) : QChar();
        if (before == QLatin1Char('-') || before == QLatin1Char('/') || after == QLatin1Char('/'))
            return true;
        if (personName && (!followsLowerCaseWord(text, from) || capitalisedWordAfter(text, end)))
            return true;
        found = true;
        return false;
    });
    return found;
}

// Legal forms, longest first so that "GmbH & Co. KG" wins over "GmbH".
const QString legalForms = QStringLiteral("GmbH & Co\\.? KGaA|GmbH & Co\\.? KG|AG & Co\\.? "
                                          "KG|GmbH|GMBH|gGmbH|AG|KGaA|KG|OHG|eG|e\\.V\\.|UG|SE|Ltd\\.?|"
                                          "LTD\\.?|LLC|Inc\\.?|INC\\.?|PLC|plc|S\\.A\\.|S\\.r\\.l\\.|Sh\\."
                                          "p\\.k\\.|Corp\\.?|CORP\\.?|B\\.V\\.|N\\.V\\.");

// Words that stand before a name without being part of it.
const QSet<QString>& leadingWords()
{
    static const QSet<QString> words { "The", "A", "An", "Die", "Der", "Das", "Den", "Dem", "Des", "Ein",
        "Eine", "Einer", "Bei", "Von", "Vom", "Mit", "Für", "An", "Am", "Im", "In", "At", "By", "From", "To",
        "For", "With", "And", "Und", "Of", "Le", "La", "Les", "El", "Il", "Our", "Your", "Ihre", "Ihr",
        "Unsere", "Dear", "Sehr", "Liebe", "Hallo", "Hi", "Hello", "Signed", "Client", "Kunde", "Firma",
        "Company", "Herr", "Frau", "Mr", "Mrs", "Ms", "Betreff", "Subject", "Re", "Aw", "Fwd", "Wg" };
    return words;
}

// Abbreviations that end in a dot inside a company's name; any other word ending in a dot ends a
// sentence, and the name starts after it ("Binding. Oldhams Press Ltd.").
const QSet<QString>& nameAbbreviations()
{
    static const QSet<QString> words { "Co.", "Bros.", "Gebr.", "Int.", "Intl.", "St.", "Dr.", "Mfg.", "Ing.",
        "Dipl.", "Cie.", "Assoc." };
    return words;
}

// Name words that make no name on their own ("Co KG" from "… GmbH & Co KG").
const QSet<QString>& fragmentWords()
{
    static const QSet<QString> words { "Co", "Co.", "Cie", "Cie.", "&", "Und", "And", "GmbH", "AG", "KG",
        "Ltd", "Inc" };
    return words;
}

bool hasLowerCase(const QString& word)
{
    for (const QChar c : word) {
        if (c.isLower())
            return true;
    }
    return false;
}

// The next or previous word around a match, across any white space; empty at the text's ends.
QString wordAround(const QString& text, int position, int step)
{
    int i = position;
    while (i >= 0 && i < text.size() && text.at(i).isSpace())
        i += step;
    int j = i;
    while (j >= 0 && j < text.size() && !text.at(j).isSpace())
        j += step;
    if (i < 0 || i >= text.size())
        return QString();
    return step > 0 ? text.mid(i, j - i) : text.mid(j + 1, i - j);
}

// The name of a company found by its legal form, or an empty string when the match is no name:
// upper-case running text ("O PROGRAMA SE ENCONTRA"), a fragment ("Co KG"), and with words
// before the name dropped.
QString companyName(const QString& text, const QRegularExpressionMatch& match)
{
    QStringList words = match.captured(1).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString form = match.captured(2);
    for (int i = words.size() - 1; i >= 0; --i) {
        const QString& word = words.at(i);
        if (word.endsWith(QLatin1Char('.')) && word.size() > 2 && !nameAbbreviations().contains(word)) {
            words = words.mid(i + 1);
            break;
        }
    }
    while (!words.isEmpty()
        && (leadingWords().contains(words.first()) || fragmentWords().contains(words.first())))
        words.removeFirst();
    bool substance = false;
    bool anyLowerCase = hasLowerCase(form);
    for (const QString& word : words) {
        substance = substance || (!fragmentWords().contains(word) && word.size() > 1);
        anyLowerCase = anyLowerCase || hasLowerCase(word);
    }
    if (!substance)
        return QString();
    // All in capitals: a name only when the text around it is not in capitals too.
    if (!anyLowerCase) {
        const QString before = wordAround(text, int(match.capturedStart(1)) - 1, -1);
        const QString after = wordAround(text, int(match.capturedEnd(2)), 1);
        auto shouting = [](const QString& word) {
            bool letters = false;
            for (const QChar c : word) {
                if (c.isLower())
                    return false;
                letters = letters || c.isLetter();
            }
            return letters;
        };
        if (shouting(before) || shouting(after) || words.first().size() < 2)
            return QString();
    }
    return words.join(QLatin1Char(' ')) + QLatin1Char(' ') + form;
}

// More distinct companies found by their legal form than this: a list or register of companies
// (a vendor registry, a directory), not companies the document is about.
constexpr int maxLegalFormCompanies = 8;

} // namespace

QString engineIssuer()
{
    return QStringLiteral("dizez/" VAJ_ENGINE_VERSION);
}

LanguageGuesser::LanguageGuesser()
{
    // The library reads its list of candidates from a file: an anonymous one in memory, so that
    // the engine writes nothing to disk for it.
    const int fd = ::memfd_create("dizez-languages", MFD_CLOEXEC);
    if (fd < 0)
        return;
    QByteArray config;
    for (const auto& language : languages())
        config += QByteArray(language.first) + ".lm " + language.first + "\n";
    if (::write(fd, config.constData(), size_t(config.size())) == config.size()) {
        const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
        m_handle = special_textcat_Init(path.constData(), VAJ_TEXTCAT_FOLDER);
    }
    ::close(fd);
}

LanguageGuesser::~LanguageGuesser()
{
    if (m_handle)
        textcat_Done(m_handle);
}

QStringList LanguageGuesser::knownLanguages()
{
    QStringList codes;
    for (const auto& language : languages())
        codes.append(QString::fromLatin1(language.second));
    return codes;
}

QString LanguageGuesser::guess(const QString& text) const
{
    const QString sample = text.simplified().left(maxLanguageChars);
    if (!m_handle || sample.size() < minLanguageChars)
        return QStringLiteral("und");
    const QByteArray bytes = sample.toUtf8();
    const QString answer
        = QString::fromUtf8(textcat_Classify(m_handle, bytes.constData(), size_t(bytes.size())));
    // One candidate is a clear answer; several, "UNKNOWN" or "SHORT" are not.
    static const QRegularExpression single(QStringLiteral("^\\[([a-z]+)\\]$"));
    const auto match = single.match(answer);
    if (!match.hasMatch())
        return QStringLiteral("und");
    for (const auto& language : languages()) {
        if (match.captured(1) == QLatin1String(language.first))
            return QString::fromLatin1(language.second);
    }
    return QStringLiteral("und");
}

QString documentType(const QString& text)
{
    const QString lower = text.left(200000).toLower();
    const QVector<QPair<int, int>> licence = licenceRanges(lower);
    qint64 covered = 0;
    for (const auto& range : licence)
        covered += range.second - range.first;
    if (isLicence(lower) && covered >= licenceShare * lower.size())
        return QStringLiteral("legaltext");

    QString best = QStringLiteral("unknown");
    int bestScore = 0;
    auto consider = [&](const char* type, int score) {
        if (score > bestScore) {
            bestScore = score;
            best = QString::fromLatin1(type);
        }
    };
    for (const TypeRule& rule : typeRules()) {
        int found = 0;
        for (const QString& keyword : rule.keywords) {
            bool outsideLicence = false;
            forEachWholeWord(lower, keyword.trimmed(), Qt::CaseSensitive, [&](int from, int) {
                outsideLicence = !inRanges(licence, from);
                return !outsideLicence;
            });
            found += outsideLicence;
        }
        if (found >= rule.minimum)
            consider(rule.type, found * rule.weight);
    }
    const auto opening = salutation().match(text.left(4000));
    if (opening.hasMatch())
        consider("letter", salutationScore);
    return best;
}

QList<FoundTag> findTags(const QString& text, const QList<KnownCompany>& companies)
{
    QList<FoundTag> tags;
    QSet<QString> seen; // lower-case names already tagged
    auto add = [&](const QString& name, const QString& type, const QString& aggregateId) {
        const QString key = type + QLatin1Char('/') + name.toLower();
        if (seen.contains(key))
            return;
        seen.insert(key);
        tags.append({ name, type, aggregateId });
    };
    for (const KnownCompany& company : companies) {
        for (const QString& name : company.names) {
            if (containsPhrase(text, name)) {
                add(company.name, QStringLiteral("company"), company.aggregateId);
                seen.insert(QStringLiteral("company/") + name.toLower());
                break;
            }
        }
    }
    // Up to four capitalised words, then a legal form.
    static const QRegularExpression legalForm(
        QStringLiteral("((?:(?:[\\p{Lu}][\\p{L}\\p{N}&.\\-]*|&)[ \\t]+){1,5})(") + legalForms
        + QStringLiteral(")(?=[\\s,;:)]|$)"));
    QStringList byLegalForm;
    auto it = legalForm.globalMatch(text);
    while (it.hasNext()) {
        const QString name = companyName(text, it.next());
        if (!name.isEmpty() && !byLegalForm.contains(name, Qt::CaseInsensitive))
            byLegalForm.append(name);
    }
    if (byLegalForm.size() <= maxLegalFormCompanies) {
        for (const QString& name : byLegalForm)
            add(name, QStringLiteral("company"), QString());
    }
    for (const Place& place : places()) {
        for (const QString& spelling : place.spellings) {
            if (mentionsPlace(text, spelling)) {
                add(QString::fromUtf8(place.name), QStringLiteral("location"), QString());
                break;
            }
        }
    }
    return tags;
}

} // namespace vaj::dizez
