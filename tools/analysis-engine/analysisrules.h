#pragma once

// The analysis stages' shared helpers: what one stage's file (text, language, types, candidates,
// names in other scripts, evidence, tags) asks of another's. Internal to the engine.

#include "analysis.h"
#include "gazetteer.h"
#include "isocodes.h"
#include "ruledata.h"
#include "textindex.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <array>
#include <bitset>
#include <constants.h>
#include <deque>
#include <fingerprint.h>
#include <functional>
#include <optional>
#include <sys/mman.h>
#include <textcat.h>
#include <unistd.h>
#include <utility>

namespace vaj::dizez::rules {

// Texts with fewer letters than this give no useful guess.
constexpr int minLanguageLetters = 25;

// From this many letters on, every language of the library is a candidate.
constexpr int allLanguagesFromLetters = 200;

// The guesser looks at no more than this much of a text.
constexpr int maxLanguageChars = 4000;

// A text whose characters (white space aside) are less than this share letters is a table or a
// list of numbers, whatever words it holds.
constexpr double minLetterShare = 0.6;

constexpr int firstPageChars = 3000;

// More distinct companies found by their legal form than this: a list or register of companies
// (a vendor registry, a directory), not companies the document is about. Minutes, supplier lists and
// statements name a dozen or more that they are about.
constexpr int maxLegalFormCompanies = 20;

constexpr int maxNameWords = 4;

struct TypeRule;
struct LicenceCheck;
class LegalFormMatches;
struct NameAt;
struct Scripts;
struct Candidate;

extern const QString tradersForms;
const QStringList& commonLanguages();
QList<TypeRule> trimmed(QList<TypeRule> rules);
const QList<TypeRule>& typeRules();
bool isLicence(const QString& text);
bool writtenWithoutSpaces(QChar c);
bool inCapitals(const QString& cased, int lineStart);
bool afterArticle(const QString& text, int from);
const LicenceCheck& checkedForLicence(const QString& lower);
QString withoutSoftHyphens(const QString& text);
QString lowerCase(const QString& text);
// lowerCase(text), given text.toLower().
QString lowerCaseOf(const QString& text, QString lower);
QString lastWordBetween(const QString& text, int from, int to);
bool isLetterOfWord(QChar c);
bool holdsCopyrightC(QStringView text);
bool holdsAround(QStringView text, QLatin1String needle, int anchor);
bool holdsAnyIgnoringCase(const QStringRef& line, const QStringList& phrases);
bool containsPhrase(const QString& text, const QString& phrase);
const QString& legalForms();
QVector<QPair<int, int>> linesWithLegalForms(const QString& text, Qt::CaseSensitivity cs);
const QSet<QString>& paymentKinds();
int lastNonBlank(const QString& text, int at);
QString titleCase(const QString& word);
const QSet<QString>& leadingWords();
bool namesARole(const QString& word);
const QSet<QString>& nameAbbreviations();
QString wordAround(const QString& text, int position, int step);
bool commonNounBeforeName(const QString& word);
bool isAcronym(const QString& word);
bool isFieldLine(const QString& line);
bool isJoiningWord(const QString& word);
QStringList nameStartInSentenceOnLineBefore(const QString& text, int nameStart);
bool cutByLineBreak(const QString& text, const QString& name, const QStringList& sortedNames);
bool namesNoFirm(const QString& name);
const QRegularExpression& nonProfit();
const QRegularExpression& sentenceEnd();
bool calledNonProfit(const QString& text, int nameStart, int nameEnd);
bool writtenInLowerCaseInProse(const QString& text, const QString& word);
QRegularExpressionMatch lastMatch(const QRegularExpression& pattern, const QString& text);
QString companyName(const QString& text, const QRegularExpressionMatch& match, const QString& language);
QStringList withoutLeadingWords(const QStringList& names, const QString& text);
QStringList withoutSentenceDots(const QStringList& names, const QString& text);
QStringList withoutOtherSpellings(const QStringList& names);
QList<NameAt> namesBrokenBeforeForm(const QString& text, const QVector<QPair<int, int>>& lines);
bool holdsAnyOf(const QString& text, const QStringList& words);
Scripts scriptsOf(const QString& text);
QString wordlessScript();
QList<NameAt> namesWithJoinedForms(const QString& text, const Scripts& scripts);
QStringList cyrillicTradeNames(const QString& text, const Scripts& scripts);
QStringList greekQuotedNames(const QString& text);
int turkishFormsRestOnNextLine(const QString& text, const QString& form, int formEnd);
int greekBusinessAfterForm(const QString& text, const QString& form, int formEnd);
int soleTradersTradeName(const QString& text, int ownerStart, const QString& owner);
QString arabicParticipleAdjective();
QRegularExpressionMatch nextMatchInPieces(
    const QRegularExpression& pattern, const QString& text, int from, int& base);
QStringList greekBanks(const QString& text);
QStringList indonesianTradeNames(const QString& text, const QString& language);
QStringList persianBanks(const QString& text);
QList<NameAt> namesInOtherScripts(const QString& text, const Scripts& scripts, const QString& language);
QStringList withoutJoinedPieces(const QStringList& names);
QStringList withoutJoinedPrepositions(const QStringList& names);
bool ownerOfAShop(const QString& text, const QRegularExpressionMatch& match);
bool formOfTheTextsLanguage(
    const QString& form, const QString& language, const std::function<bool()>& turkishLetters);
bool irishCountyAfter(const QString& text, int at);
bool isFormAlone(const QString& name);
QList<NameAt> namesWithLowerCaseNoun(const QString& text);
QList<NameAt> lowerCaseHolders(const QString& scanned);
QList<NameAt> holdersByTheirTrade(const QString& scanned, const QString& whole);
QList<NameAt> namesWithAffiliates(const QString& text);
QStringList bareNamesOfFirms(const QString& text, const QStringList& found, const Scripts& scripts);
int foreignCountryBeforeChineseName(const QString& name);
int count(const QString& text, const QString& letters);
bool hasLegalForm(const QString& name);
QString nameInField(const QString& value);
QStringList labelledParties(const QString& text, const QString& type);
bool writtenInLowerCase(const QString& text, const QString& word);
QStringList nonProfitStatements(const QString& text);
bool namedIn(const QString& name, const QStringList& statements, const QString& text);
bool namesAField(const QString& word);
bool namesNoFirmWithoutForm(const QString& name);
QStringList namesByTheirTrade(const QString& text);
QStringList receiptLetterhead(const QString& text, const QString& type);
QString copyrightNotices(const QString& text);
bool onCopyrightLine(const QString& text, int position);
int holderStartBeforeParticle(const QString& text, int nameStart);
QStringList namesInCompanyColumn(const QString& text);
QStringList quotedFirmNames(const QString& text);
QStringList publishersNamed(const QString& text);
QStringList sponsorsNamed(const QString& text, const QString& lower);
QStringList banksNamed(const QString& text, const Scripts& scripts, const QString& language);
QStringList employersOnCvLines(const QString& text, const QString& type);
const QSet<QString>& firmWordsInSentences();
int timesWrittenOverLines(const QString& text, const QString& name);
int countOverLines(const QString& text, const QString& name);
bool namesAVenue(const QString& word);
bool isStatementRow(const QString& text, int lineStart);
bool opensOtherStatementRows(const QString& text, const QStringList& name, int count);
QStringList firmsByTradeWord(const QString& text, const QString& language);
QString tradeWordRow(const QString& name, const QString& language);
QString nameEndingTradeRow(const QString& name);
QString bankWordRow(const QString& name);
int timesWrittenLoosely(const QString& text, const QStringList& words);

Q_ALWAYS_INLINE bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
    return c.isLetterOrNumber();
}

// A rule scores its weight for each of its keywords found, more where it stands in the title or on
// the first page; the highest score wins when it clearly beats the next. Types whose documents
// always mention another type (a reminder names the invoice) weigh more. A rule whose keywords
// are everyday words asks for several of them (minimum), so that one word in passing ("the
// Social Contract") types nothing.
struct TypeRule
{
    const char* type;
    QStringList keywords; // lower case; a phrase counts each time it occurs
    int weight;
    int minimum = 1; // distinct keywords needed
    // Phrases by which a document does what its type is ("hiermit kündige ich"): no word in passing,
    // each is as good as two signals.
    QStringList decisive = {};
    // Phrases by which a text asks for a document of the type ("demande de devis") or answers one
    // ("thank you for your order"): unless it names the type in a stronger place than where it asks
    // for or answers one, it is no such document.
    QStringList askedFor = {};
    // Whether the keywords count only in the title: words that name a type there ("Migration
    // notes") are everyday words elsewhere ("see the notes below").
    bool titleOnly = false;
};

// A lower-case text's licence ranges and whether it is a licence as a whole. The type's rules and
// the tags' ask it of the same text in turn, and it reads the whole text twice: the last answer
// is kept for the next question.
struct LicenceCheck
{
    QString lower;
    QVector<QPair<int, int>> ranges;
    bool isLicence = false;
};

// The matches of the legal-form pattern in a text, as its global match finds them, but read only
// on the lines that may hold one.
class LegalFormMatches
{
public:
    LegalFormMatches(const QRegularExpression& pattern, const QString& text)
        : m_pattern(pattern)
        , m_text(text)
        , m_lines(linesWithLegalForms(text,
              pattern.patternOptions() & QRegularExpression::CaseInsensitiveOption ? Qt::CaseInsensitive
                                                                                   : Qt::CaseSensitive))
    {
    }
    bool hasNext()
    {
        // The subject ends after the line's feed, so that the pattern looks no further, and starts
        // with the text, so that the offsets are the text's and the pattern sees what precedes.
        while (!m_matches.hasNext() && m_line < m_lines.size()) {
            const auto [start, end] = m_lines.at(m_line++);
            m_matches
                = m_pattern.globalMatch(QStringRef(&m_text, 0, qMin(int(m_text.size()), end + 1)), start);
        }
        return m_matches.hasNext();
    }
    QRegularExpressionMatch next() { return m_matches.next(); }
    const QVector<QPair<int, int>>& lines() const { return m_lines; }

private:
    const QRegularExpression& m_pattern;
    const QString& m_text;
    const QVector<QPair<int, int>> m_lines;
    int m_line = 0;
    QRegularExpressionMatchIterator m_matches;
};

struct NameAt
{
    QString name;
    int start;
    int length;
    // Whether the place rules skip the name's text; a name without a legal form holds no town.
    bool hidesPlaces = true;
};

// The scripts beyond Latin that a text writes, looked for in one pass: the patterns of other
// scripts' legal forms and banks run only where their script is.
struct Scripts
{
    bool cyrillic = false;
    bool greek = false;
    bool han = false;
    bool hangul = false;
    bool arabic = false;
    bool hebrew = false;
    bool thai = false;
};

struct Candidate
{
    QString name;
    int distance;
};

// Every position where phrase stands as a whole word, with the given case sensitivity.
template <class Visit>
void forEachWholeWord(const QString& text, const QString& phrase, Qt::CaseSensitivity cs, Visit visit)
{
    int from = 0;
    while ((from = indexIn(text, phrase, from, cs)) >= 0) {
        const int end = from + phrase.size();
        const bool startOk = from == 0 || !isWordChar(text.at(from - 1));
        const bool endOk = end >= text.size() || !isWordChar(text.at(end));
        if (startOk && endOk && !visit(from, end))
            return;
        from = end;
    }
}

} // namespace vaj::dizez::rules
