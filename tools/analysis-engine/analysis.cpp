#include "analysis.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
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
// documents always mention another type (a reminder names the invoice) weigh more.
struct TypeRule
{
    const char* type;
    QStringList keywords; // lower case; a phrase counts each time it occurs
    int weight;
};

const QList<TypeRule>& typeRules()
{
    static const QList<TypeRule> rules {
        { "paymentreminder", { "payment reminder", "zahlungserinnerung", "mahnung", "overdue" }, 10 },
        { "invoice", { "invoice", "rechnung", "rechnungsnummer", "amount due", "fattura", "faturë" }, 4 },
        { "payslip", { "payslip", "pay slip", "gehaltsabrechnung", "lohnabrechnung", "net pay" }, 5 },
        { "termination", { "termination", "kündigung", "we hereby terminate", "hiermit kündige" }, 10 },
        { "contract", { "contract", "vertrag", "agreement", "vereinbarung", "contratto" }, 3 },
        { "deliverynote", { "delivery note", "lieferschein" }, 5 },
        { "receipt", { "receipt", "quittung", "kassenbon", "kassenbeleg" }, 4 },
        { "offer", { "quotation", "angebot", "our offer", "unser angebot" }, 3 },
        { "order", { "purchase order", "bestellung", "order number", "bestellnummer" }, 3 },
        { "confirmation", { "confirmation", "bestätigung", "we confirm", "wir bestätigen" }, 3 },
        { "statement", { "account statement", "kontoauszug", "statement of account" }, 5 },
        { "tax", { "tax return", "steuerbescheid", "steuererklärung", "finanzamt", "tax office" }, 5 },
        { "policy", { "insurance policy", "versicherungsschein", "policy number" }, 5 },
        { "cv", { "curriculum vitae", "lebenslauf", "work experience", "berufserfahrung" }, 5 },
        { "application", { "application for the position", "bewerbung als", "bewerbung um" }, 5 },
        { "certificate", { "certificate", "zeugnis", "urkunde", "certifies that" }, 3 },
        { "ticket", { "boarding pass", "ticket", "fahrkarte", "fahrschein" }, 3 },
        { "manual", { "user manual", "bedienungsanleitung", "instruction manual", "gebrauchsanweisung" }, 5 },
        { "cookingrecipe", { "recipe", "rezept", "ingredients", "zutaten", "preheat the oven" }, 3 },
        { "report", { "report", "bericht", "summary of findings" }, 2 },
        { "letter", { "dear ", "sehr geehrte", "kind regards", "mit freundlichen grüßen", "yours sincerely" },
            1 },
    };
    return rules;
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

bool containsPhrase(const QString& text, const QString& phrase)
{
    int from = 0;
    while ((from = text.indexOf(phrase, from, Qt::CaseInsensitive)) >= 0) {
        const int end = from + phrase.size();
        const bool startOk = from == 0 || !text.at(from - 1).isLetterOrNumber();
        const bool endOk = end >= text.size() || !text.at(end).isLetterOrNumber();
        if (startOk && endOk)
            return true;
        from = end;
    }
    return false;
}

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
    QString best = QStringLiteral("unknown");
    int bestScore = 0;
    for (const TypeRule& rule : typeRules()) {
        int score = 0;
        for (const QString& keyword : rule.keywords) {
            if (containsPhrase(lower, keyword))
                score += rule.weight;
        }
        if (score > bestScore) {
            bestScore = score;
            best = QString::fromLatin1(rule.type);
        }
    }
    return best;
}

QList<KnownCompany> loadKnownCompanies(const QString& databasePath)
{
    QList<KnownCompany> companies;
    if (databasePath.isEmpty() || !QFile::exists(databasePath))
        return companies;
    const QString connection = QStringLiteral("dizez-provisioned");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT [aggregateId], [displayName], [name] FROM [Companies]"))) {
                while (query.next()) {
                    KnownCompany company;
                    company.aggregateId
                        = QUuid::fromString(query.value(0).toString()).toString(QUuid::WithoutBraces);
                    const QString display = query.value(1).toString().trimmed();
                    const QString name = query.value(2).toString().trimmed();
                    company.name = display.isEmpty() ? name : display;
                    if (!display.isEmpty())
                        company.names.append(display);
                    if (!name.isEmpty() && name != display)
                        company.names.append(name);
                    if (!company.names.isEmpty())
                        companies.append(company);
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    // Longer names first, so "Alpen Bau GmbH 12" wins over "Alpen Bau GmbH".
    std::sort(companies.begin(), companies.end(), [](const KnownCompany& a, const KnownCompany& b) {
        return a.names.first().size() > b.names.first().size();
    });
    return companies;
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
    static const QRegularExpression legalForm(QStringLiteral(
        "((?:[\\p{Lu}][\\p{L}\\p{N}&.\\-]*[ \\t]+){1,4})(GmbH & Co\\. KG|GmbH|AG|KG|OHG|eG|e\\.V\\.|UG|SE|"
        "Ltd\\.?|LLC|Inc\\.?|PLC|plc|S\\.A\\.|S\\.r\\.l\\.|Sh\\.p\\.k\\.|Corp\\.?|B\\.V\\.|N\\.V\\.)(?=[\\s,;"
        ":)]|$)"));
    auto it = legalForm.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        const QString name
            = (match.captured(1).simplified() + QLatin1Char(' ') + match.captured(2)).trimmed();
        add(name, QStringLiteral("company"), QString());
    }
    for (const Place& place : places()) {
        for (const QString& spelling : place.spellings) {
            if (containsPhrase(text, spelling) && text.contains(spelling, Qt::CaseSensitive)) {
                add(QString::fromUtf8(place.name), QStringLiteral("location"), QString());
                break;
            }
        }
    }
    return tags;
}

} // namespace vaj::dizez
