// The document type: keyword rules weighed by where they stand, letters, licences and manuals by their build.
#include "analysisrules.h"
#include "typesparts.h"

namespace vaj::dizez {

using namespace rules;

namespace rules {

// The languages short texts are told apart among, by their fingerprint files: fewer candidates
// make the guesses on short texts far steadier than the full set, which longer texts get.
const QStringList& commonLanguages()
{
    static const QStringList list = ruleWords(QStringLiteral("common-languages"));
    return list;
}

// The rules' keywords as they are looked up: without the blanks some carry for their readers, in
// lower case as the text is looked at.
QList<TypeRule> trimmed(QList<TypeRule> rules)
{
    for (TypeRule& rule : rules) {
        QStringList capitalForms;
        for (QString& keyword : rule.keywords) {
            keyword = lowerCase(keyword.trimmed());
            // Turkish capitals lose the dotless i when lower-cased ("KULLANIM KILAVUZU").
            if (keyword.contains(QChar(0x0131)))
                capitalForms.append(QString(keyword).replace(QChar(0x0131), QLatin1Char('i')));
        }
        rule.keywords += capitalForms;
    }
    return rules;
}

// The words by which more languages' documents say what they are, from
// data/types-more-languages.rules, added to the first rule of their type. A type's decisive words
// are keywords too.
struct MoreWords
{
    const char* type;
    QStringList keywords;
    QStringList decisive = {};
    QStringList askedFor = {};
};

const QList<MoreWords>& wordsOfMoreLanguages()
{
    static const QList<MoreWords> words = [] {
        QList<MoreWords> list;
        for (const RuleSection* more :
            ruleData(QStringLiteral("types-more-languages.rules")).named(QStringLiteral("more"))) {
            list.append({ internedName(more->key), more->values(QStringLiteral("keyword")),
                more->values(QStringLiteral("decisive")), more->values(QStringLiteral("asked-for")) });
        }
        return list;
    }();
    return words;
}

// The rules with the words of more languages, each word once: a word counted twice would be two
// signs of the type.
QList<TypeRule> withMoreLanguages(QList<TypeRule> rules)
{
    QSet<QString> done;
    for (TypeRule& rule : rules) {
        const QString type = QString::fromLatin1(rule.type);
        if (done.contains(type))
            continue;
        done.insert(type);
        for (const MoreWords& more : wordsOfMoreLanguages()) {
            if (type != QLatin1String(more.type))
                continue;
            for (const QString& word : more.keywords + more.decisive) {
                if (!rule.keywords.contains(word))
                    rule.keywords.append(word);
            }
            for (const QString& word : more.decisive) {
                if (!rule.decisive.contains(word))
                    rule.decisive.append(word);
            }
            for (const QString& word : more.askedFor) {
                if (!rule.askedFor.contains(word))
                    rule.askedFor.append(word);
            }
        }
    }
    return rules;
}

// The rules of data/types.rules, with the words of more languages.
const QList<TypeRule>& typeRules()
{
    static const QList<TypeRule> rules = trimmed(withMoreLanguages([] {
        QList<TypeRule> list;
        for (const RuleSection* rule :
            ruleData(QStringLiteral("types.rules")).named(QStringLiteral("rule"))) {
            list.append({ internedName(rule->key), rule->values(QStringLiteral("keyword")),
                rule->number(QStringLiteral("weight"), 0), rule->number(QStringLiteral("minimum"), 1),
                rule->values(QStringLiteral("decisive")), rule->values(QStringLiteral("asked-for")),
                rule->flag(QStringLiteral("title-only")) });
        }
        return list;
    }()));
    return rules;
}

// A salutation alone on the first line of a paragraph, as letters and mails open ("Liebe Anna,",
// "Hallo Jonas,", "Dear Sir or Madam,"): a letter, whatever else it mentions.
const QRegularExpression& salutation()
{
    static const QRegularExpression pattern(QStringLiteral("(?:^|\\n)[ \\t]*(?:")
            + ruleData(QStringLiteral("letters.rules"))
                  .values(QStringLiteral("salutations"))
                  .join(QLatin1Char('|'))
            + QStringLiteral(
                ")\\b"
                // Programs greet the world in their examples ("Hello, World!"); no one writes to it.
                "(?![ \\t,]*(?:world|welt|monde|mundo|mondo|wereld|мир)\\b)[^\\n!:،]{0,40}[,!:،][ \\t]*\\n|"
                // Japanese, Chinese, Thai and Korean open a line with the formula, a name or a
                // season's greeting after it ("拝啓　春暖の候", "尊敬的王先生：", "เรียน คุณสมชาย").
                "(?:^|\\n)[ \\t\\x{3000}]*(?:拝啓|謹啓|前略|尊敬的|亲爱的|親愛的|敬爱的|敬愛的|เรียน[ "
                "\\t]|안녕하세요)"
                "[^\\n]{0,40}\\n"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

constexpr int salutationScore = 5;

// Japanese mails open with the addressee's name and its honorific alone on a line, or with the
// greeting of business mail; Chinese ones with the name and its title before a colon ("田中様",
// "いつもお世話になっております。", "王先生："). Not a heading that ends in the same character ("■ 仕様",
// specifications). Looked for only in a text that holds one of them.
bool addressedInJapaneseOrChinese(const QString& firstPage)
{
    static const QRegularExpression addressee(
        QStringLiteral("(?:^|\\n)[ \\t\\x{3000}]*(?:[^\\n■●◆・※]{1,30}(?:(?<![仕模同多異有文])様|様へ|御中)|"
                       "[^\\n]{1,12}(?:先生|女士|经理|經理)[:：]|(?:いつも)?お世話になっております)[ "
                       "\\t\\x{3000}。]*\\n"),
        QRegularExpression::UseUnicodePropertiesOption);
    // One pass over the page for the ideographs of 様, 御中, お世話, 先生, 女士 and 经理.
    const bool holdsOne = std::any_of(firstPage.begin(), firstPage.end(), [](QChar c) {
        switch (c.unicode()) {
        case 0x69D8:
        case 0x5FA1:
        case 0x4E16:
        case 0x5148:
        case 0x5973:
        case 0x7ECF:
        case 0x7D93:
            return true;
        default:
            return false;
        }
    });
    return holdsOne && addressee.match(firstPage).hasMatch();
}

// The closing formulas of letters in many languages ("Mit freundlichen Grüßen", "Cordialement",
// "S pozdravem"): with an opening on the first page, the build of a letter.
const QRegularExpression& letterClosing()
{
    static const QRegularExpression pattern(QStringLiteral("(?:^|\\n)[ \\t]*(?:")
            + ruleData(QStringLiteral("letters.rules"))
                  .values(QStringLiteral("closings"))
                  .join(QLatin1Char('|'))
            + QStringLiteral(")[ \\t,.!،！。]*(?:\\n|$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Korean signs a letter after the name ("김민수 드림", "김민수 올림").
bool signedInKorean(const QStringRef& line)
{
    return line.size() > 3 && line.at(line.size() - 3).isSpace()
        && (line.endsWith(QStringLiteral("드림")) || line.endsWith(QStringLiteral("올림")));
}

// Closings that stand in a sentence too ("…, l'expression de mes salutations distinguées."), in
// lower case.
const QStringList& closingsInSentence()
{
    static const QStringList phrases = ruleWords(QStringLiteral("closings-in-sentence.phrases"));
    return phrases;
}

// How far from its end a letter's closing stands, in characters.
constexpr int closingReach = 2500;

// Words that mark licence text: type keywords near them ("agreement", "terminate", "contract")
// belong to the licence a manual or a program carries, not to the document.
const QRegularExpression& licenceMarker()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            "\\b(?:licen[cs]\\w*|lizenz\\w*|licenz\\w*|licença\\w*|licencia\\w*|licentie\\w*|licencj\\w*|"
            "licenc\\w*|лиценз\\w*|copyright|copyleft|warrant\\w*|merchantability|redistribut\\w*|"
            "free software|open source|permission is hereby granted|public domain|"
            // The warranty that licences disclaim, in other languages.
            "garant\\w*|gewährleistung\\w*|gwarancj\\w*|záruk\\w*|гаранти\\w*)\\b"),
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
            "лиценз\\w*|warrant\\w*|merchantability|permission is hereby granted|garant\\w*|"
            "gewährleistung\\w*|gwarancj\\w*|záruk\\w*|гаранти\\w*)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

constexpr double licenceWordsPerThousand = 1.5;

// ... and this much of it lies near licence words.
constexpr double licenceShare = 0.8;

constexpr int minLicenceWords = 3;

// The warranty of other languages' licences, which a shop's slip grants on each thing it sells too:
// a licence names itself or its terms besides.
bool isForeignWarranty(const QStringRef& word)
{
    static const QRegularExpression warranty(
        QStringLiteral("^(?:garant|gewährleistung|gwarancj|záruk|гаранти)"),
        QRegularExpression::CaseInsensitiveOption);
    return warranty.match(word).hasMatch();
}

// A licence's own name in any language ("License", "Lizenz", "лицензия"), not its terms.
bool isLicenceName(const QStringRef& word)
{
    static const QRegularExpression name(QStringLiteral("^(?:licen|lizenz|лиценз)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return name.match(word).hasMatch();
}

// A licence names itself and grants or disclaims something (a right, a warranty): a note that only
// says which licence applies ("The license has changed to the GNU GPL") is none.
bool isLicence(const QString& text)
{
    int count = 0;
    bool namesItself = false;
    bool statesTerms = false;
    auto it = licenceWord().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QStringRef word = match.capturedRef();
        namesItself = namesItself || !isForeignWarranty(word);
        statesTerms = statesTerms || !isLicenceName(word);
        ++count;
    }
    statesTerms = statesTerms || text.contains(QLatin1String("hereby granted"));
    return namesItself && statesTerms && count >= minLicenceWords
        && count * 1000.0 / qMax(1, int(text.size())) >= licenceWordsPerThousand;
}

// Whether the word from start to end names a page rather than stating a licence: inside a link's
// text as Markdown writes it ("* [License and copyright](https://…)") or inside an address
// ("…/license.html").
constexpr int maxLinkReach = 200;

bool namesAPage(const QString& text, int start, int end)
{
    // Only so far either side of the marker: a licence names itself many times over, on long lines.
    const int first = qMax(0, start - maxLinkReach);
    const int last = qMin(int(text.size()), end + maxLinkReach);
    int tokenStart = start;
    while (tokenStart > first && !text.at(tokenStart - 1).isSpace()
        && text.at(tokenStart - 1) != QLatin1Char('('))
        --tokenStart;
    const QStringRef before = text.midRef(tokenStart, start - tokenStart);
    if (before.contains(QLatin1String("://")) || before.startsWith(QLatin1String("www."))
        || before.endsWith(QLatin1Char('/')))
        return true;
    int open = start - 1;
    while (open >= first && text.at(open) != QLatin1Char('\n') && text.at(open) != QLatin1Char('[')) {
        if (text.at(open) == QLatin1Char(']'))
            return false;
        --open;
    }
    if (open < first || text.at(open) != QLatin1Char('['))
        return false;
    int close = end;
    while (close < last && text.at(close) != QLatin1Char('\n') && text.at(close) != QLatin1Char(']'))
        ++close;
    return close < last && text.midRef(close, 2) == QLatin1String("](");
}

// The ranges of the text covered by licence text, sorted and merged. A licence names itself,
// its warranty and its copyright together: a lone marker ("Roční licence účetního programu" on
// an invoice) makes no licence text, nor a sentence that only names the licence ("released as
// Open Source under the BSD license").
QVector<QPair<int, int>> licenceRanges(const QString& text)
{
    QVector<QPair<int, int>> ranges;
    QVector<int> markers; // per range
    QVector<bool> ownWords; // per range
    QVector<bool> terms; // per range
    auto it = licenceMarker().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        if (namesAPage(text, int(match.capturedStart()), int(match.capturedEnd())))
            continue;
        const int from = qMax(0, int(match.capturedStart()) - licenceReach);
        const int to = qMin(int(text.size()), int(match.capturedEnd()) + licenceReach);
        const QStringRef word = match.capturedRef();
        const bool own = !isForeignWarranty(word);
        // What a licence grants, disclaims or protects, not its name nor the kind of software.
        const bool term = !isLicenceName(word) && word != QLatin1String("open source")
            && word != QLatin1String("free software");
        if (!ranges.isEmpty() && from <= ranges.last().second) {
            ranges.last().second = qMax(ranges.last().second, to);
            ++markers.last();
            ownWords.last() = ownWords.last() || own;
            terms.last() = terms.last() || term;
        } else {
            ranges.append({ from, to });
            markers.append(1);
            ownWords.append(own);
            terms.append(term);
        }
    }
    QVector<QPair<int, int>> licence;
    for (int i = 0; i < ranges.size(); ++i) {
        if (markers.at(i) >= 2 && ownWords.at(i) && terms.at(i))
            licence.append(ranges.at(i));
    }
    return licence;
}

bool inRanges(const QVector<QPair<int, int>>& ranges, int position)
{
    auto it = std::upper_bound(ranges.begin(), ranges.end(), position,
        [](int value, const QPair<int, int>& range) { return value < range.first; });
    return it != ranges.begin() && position < (it - 1)->second;
}

// Where a type's signal stands, and what it is worth there: the title (the first line with text)
// names what a document is, its first page says it in its own words, the rest only counts when it
// keeps coming back.
constexpr int titleStrength = 3;

constexpr int firstPageStrength = 2;

constexpr int bodyStrength = 1;

// A keyword met only beyond the first page counts when it comes at least once per so many
// characters of the rest: one "Finanzamt" in a hundred pages of quotations types nothing.
constexpr int bodyCharsPerSignal = 20000;

// Keywords met only beyond the first page type a text when so many different ones keep coming.
constexpr int minBodyKeywords = 3;

// A winner needs this much more than the next type; otherwise the text stays "unknown".
constexpr double clearWinnerMargin = 1.25;

struct Zones
{
    int titleEnd = 0;
    int subtitleStart = 0;
    int subtitleEnd = 0;
    int firstPageEnd = 0;
    int bodySignals = 1; // the occurrences a keyword in the rest needs
};

// A title's subtitle: one short line of its own after a title of one line, blank lines around it
// ("ИТОГИ СЕЗОНА: ЛЫЖНАЯ СЕКЦИЯ" / "Отчёт тренерского совета, апрель 2025 г."). It names what the
// text is as the title does.
void subtitleOf(const QString& text, int titleLineEnd, Zones& zones)
{
    int start = titleLineEnd + 1;
    int breaks = 1;
    while (start < text.size() && text.at(start).isSpace())
        breaks += text.at(start++) == QLatin1Char('\n');
    if (breaks < 2 || start >= text.size() || !text.at(start).isLetter())
        return;
    int end = nextLineBreak(text, start);
    if (end < 0)
        end = int(text.size());
    int nextEnd = end < text.size() ? nextLineBreak(text, end + 1) : end;
    if (nextEnd < 0)
        nextEnd = int(text.size());
    const bool standsAlone
        = end == text.size() || text.midRef(end + 1, nextEnd - end - 1).trimmed().isEmpty();
    if (standsAlone && end - start <= maxTitleChars) {
        zones.subtitleStart = start;
        zones.subtitleEnd = end;
    }
}

// cased: the text as written, to tell a sentence's lower-case run-on from the next line of a
// letterhead ("NORRLANDS TRÄHUS AB      LÖNESPECIFIKATION" / "Box 184, 891 23 Örnsköldsvik").
Zones zonesOf(const QString& text, const QString& cased)
{
    Zones zones;
    int start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    const int lineEnd = nextLineBreak(text, start);
    const QString firstLine = text.mid(start, (lineEnd < 0 ? int(text.size()) : lineEnd) - start).trimmed();
    // A heading: short, and no sentence that runs on or ends.
    static const QRegularExpression runsOn(QStringLiteral("[,;:]$|\\w$"));
    const bool heading = firstLine.size() <= maxTitleChars
        && !(firstLine.size() > 40 && runsOn.match(firstLine).hasMatch() && lineEnd >= 0
            && lineEnd + 1 < text.size()
            && (cased.size() == text.size() ? cased : text).at(lineEnd + 1).isLower())
        && !(firstLine.size() > 40 && firstLine.endsWith(QLatin1Char('.')))
        // A letter's salutation opens its text; the one-line paragraph below it is no subtitle.
        && !salutation().match(firstLine + QLatin1Char('\n')).hasMatch();
    // A text that is no heading's still names itself by its first word ("Rechnung 17 der …").
    int firstWordEnd = start;
    while (firstWordEnd < text.size() && isWordChar(text.at(firstWordEnd)))
        ++firstWordEnd;
    zones.titleEnd = heading ? start + int(firstLine.size()) : firstWordEnd;
    if (heading && lineEnd >= 0)
        subtitleOf(text, lineEnd, zones);
    zones.firstPageEnd = qMin(int(text.size()), firstPageChars);
    zones.bodySignals = qMax(1, (int(text.size()) - zones.firstPageEnd) / bodyCharsPerSignal);
    return zones;
}

// Chinese, Japanese and Thai run their words together, Korean joins its particles to them: a
// keyword is no whole word there.
bool writtenWithoutSpaces(QChar c)
{
    if (c.unicode() < 0x0E00)
        return false;
    const QChar::Script script = c.script();
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana
        || script == QChar::Script_Thai || script == QChar::Script_Hangul;
}

// Where each word of a text starts: the keyword rules look their phrases up here instead of
// searching the whole text once for each of several hundred keywords.
class WordIndex
{
public:
    explicit WordIndex(const QString& text)
        : m_text(text)
    {
        const int size = int(m_text.size());
        // About one word in six characters: few of the text's words grow the lists again.
        m_positions.reserve(size / 6);
        m_next.reserve(size / 6);
        int i = 0;
        CodeState code;
        while (i < size) {
            if (i == 0 || m_text.at(i - 1) == QLatin1Char('\n')) {
                const int skipTo = codeLineEnd(i, code);
                if (skipTo > i) {
                    i = skipTo;
                    continue;
                }
            }
            if (!isWordChar(m_text.at(i))) {
                ++i;
                continue;
            }
            const int start = i;
            while (i < size && isWordChar(m_text.at(i)))
                ++i;
            const int firmStart = firmNameStart(start, i);
            for (int at = start; at < firmStart; ++at) {
                // Below Thai no script runs its words together: most letters are told here.
                if (m_text.at(at).unicode() >= 0x0E00 && writtenWithoutSpaces(m_text.at(at)))
                    m_unspaced[m_text.at(at)].append(at);
            }
            if (!joinedToName(start)) {
                // Chained in the text's order, all in two lists: no list of its own for each word.
                const int index = int(m_positions.size());
                m_positions.append(start);
                m_next.append(-1);
                // Within the text: no bounds to check as midRef does.
                Occurrences& occurrences = m_starts[QStringRef(&m_text, start, i - start)];
                if (occurrences.first < 0)
                    occurrences.first = index;
                else
                    m_next[occurrences.last] = index;
                occurrences.last = index;
            }
        }
    }

    // Every position where phrase stands as a whole word, as forEachWholeWord gives them; in
    // scripts written without spaces between words, wherever it stands.
    template <class Visit> void forEach(const QString& phrase, Visit visit) const
    {
        if (!phrase.isEmpty() && writtenWithoutSpaces(phrase.at(0))) {
            const auto found = m_unspaced.constFind(phrase.at(0));
            if (found == m_unspaced.constEnd())
                return;
            for (const int from : found.value()) {
                const int end = spacedOutEnd(from, phrase);
                if (end >= 0 && !visit(from, end))
                    return;
            }
            return;
        }
        int firstWord = 0;
        while (firstWord < phrase.size() && isWordChar(phrase.at(firstWord)))
            ++firstWord;
        if (firstWord == 0) {
            forEachWholeWord(m_text, phrase, Qt::CaseSensitive, visit);
            return;
        }
        const auto found = m_starts.constFind(phrase.leftRef(firstWord));
        if (found == m_starts.constEnd())
            return;
        for (int index = found->first; index >= 0; index = m_next.at(index)) {
            const int from = m_positions.at(index);
            int end = from + int(phrase.size());
            if (firstWord < phrase.size()) {
                end = phraseEnd(from, phrase);
                if (end < 0 || (end < m_text.size() && isWordChar(m_text.at(end))))
                    continue;
            }
            if (!visit(from, end))
                return;
        }
    }

    // Whether the text shows a program's code.
    bool holdsCode() const { return m_holdsCode; }

private:
    // Whether the word at start is a part of a program's or a site's name, joined by a dot or "::"
    // to the word before it ("DjVuMessage.Parameter", "DArray::del", "www.rechnung.de").
    bool joinedToName(int start) const
    {
        return start >= 2 && isWordChar(m_text.at(start - 2))
            && (m_text.at(start - 1) == QLatin1Char('.') || m_text.at(start - 1) == QLatin1Char(':'));
    }

    // Where a Chinese or Japanese firm's name starts in the run of characters from start to end, its
    // kind written last ("苏州恒远包装材料有限公司"): its words ("材料") name no type. end when the run
    // ends in no firm.
    int firmNameStart(int start, int end) const
    {
        constexpr int maxFirmName = 12;
        // Both kinds end in an ideograph: a run of other letters is told by its last one.
        if (m_text.at(end - 1).unicode() < 0x3000)
            return end;
        const QStringRef run = m_text.midRef(start, end - start);
        if (!run.endsWith(QStringLiteral("公司")) && !run.endsWith(QStringLiteral("会社")))
            return end;
        return qMax(start, end - maxFirmName);
    }

    struct CodeState
    {
        enum class Fence { None, Code, Directive } fence = Fence::None;
        bool session = false; // inside an interpreter's session (">>> recipe.instructions")
    };

    // Where the line from lineStart ends when it is a program's code, a Markdown fence and what it
    // holds or an interpreter's prompts and their output up to a blank line; lineStart otherwise.
    // Code names its objects ("recipe = service.recipes[4]", "print(invoice.total)"): no type.
    int codeLineEnd(int lineStart, CodeState& state)
    {
        int lineEnd = m_text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = int(m_text.size());
        int first = lineStart;
        while (first < lineEnd && m_text.at(first).isSpace())
            ++first;
        const QStringRef line = m_text.midRef(first, lineEnd - first);
        using Fence = CodeState::Fence;
        if (line.startsWith(QLatin1String("```")) || line.startsWith(QLatin1String("~~~"))) {
            // A fence that opens with a directive ("```{note}") holds text, not code.
            state.fence = state.fence != Fence::None       ? Fence::None
                : line.mid(3).startsWith(QLatin1Char('{')) ? Fence::Directive
                                                           : Fence::Code;
            return lineEnd;
        }
        if (state.fence == Fence::Code) {
            m_holdsCode = true;
            return lineEnd;
        }
        if (line.startsWith(QLatin1String(">>>")))
            state.session = true;
        else if (line.isEmpty())
            state.session = false;
        m_holdsCode = m_holdsCode || state.session;
        return state.session ? lineEnd : lineStart;
    }

    // Where a phrase of a script without spaces ends when it stands at from, its characters maybe
    // spaced out as headings set them ("領 収 書", "报　价　单"); -1 when it does not stand there.
    int spacedOutEnd(int from, const QString& phrase) const
    {
        if (m_text.midRef(from, phrase.size()) == phrase)
            return from + int(phrase.size());
        int at = from;
        for (int i = 0; i < phrase.size(); ++i) {
            if (i > 0 && writtenWithoutSpaces(phrase.at(i)) && at < m_text.size()
                && (m_text.at(at) == QLatin1Char(' ') || m_text.at(at) == QChar(0x3000)))
                ++at;
            if (at >= m_text.size() || m_text.at(at) != phrase.at(i))
                return -1;
            ++at;
        }
        return at;
    }

    // Where phrase ends when it stands at from, a blank of it matching any white space, a line's
    // break too (wrapped lines: "non è" / "ancora stata pagata"); -1 when it does not stand there.
    int phraseEnd(int from, const QString& phrase) const
    {
        if (m_text.midRef(from, phrase.size()) == phrase)
            return from + int(phrase.size());
        int at = from;
        for (const QChar c : phrase) {
            if (at >= m_text.size())
                return -1;
            if (c == QLatin1Char(' ') && m_text.at(at).isSpace()) {
                while (at < m_text.size() && m_text.at(at).isSpace())
                    ++at;
                continue;
            }
            if (m_text.at(at) != c)
                return -1;
            ++at;
        }
        return at;
    }

    // Where a word stands first and last in m_positions; m_next leads from each place to its next.
    struct Occurrences
    {
        int first = -1;
        int last = -1;
    };

    QString m_text;
    bool m_holdsCode = false;
    QHash<QStringRef, Occurrences> m_starts;
    QVector<int> m_positions;
    QVector<int> m_next;
    // Where each letter of those scripts stands.
    QHash<QChar, QVector<int>> m_unspaced;
};

// Whether the line from lineStart is a short one written in capitals ("ΤΙΜΟΛΟΓΙΟ ΠΩΛΗΣΗΣ – ΔΕΛΤΙΟ
// ΑΠΟΣΤΟΛΗΣ"): a heading, however long its tail. Scripts without capitals (Korean, Arabic, Hebrew,
// Chinese) write none: their field lines ("영수증 발행: (주)한라스테이") are no headings.
bool inCapitals(const QString& cased, int lineStart)
{
    constexpr int minLetters = 4;
    int capitals = 0;
    for (int i = lineStart; i < cased.size() && cased.at(i) != QLatin1Char('\n'); ++i) {
        if (i - lineStart > maxTitleChars || cased.at(i).isLower())
            return false;
        capitals += cased.at(i).isUpper();
    }
    return capitals >= minLetters;
}

// Whether the keyword from from to end opens its line written in capitals, as a title set in a
// document's body does, whatever follows it on the line ("IZVADAK PO TEKUĆEM RAČUNU br. 11/2024",
// "LÄHETE / RAHTIKIRJA          Nro 24-11873").
bool opensInCapitals(const QString& cased, int lineStart, int from, int end)
{
    constexpr int minLetters = 4;
    if (from != lineStart || end - from < minLetters)
        return false;
    for (int i = from; i < end; ++i) {
        if (cased.at(i).isLower())
            return false;
    }
    const int lineEnd = cased.indexOf(QLatin1Char('\n'), end);
    return (lineEnd < 0 ? int(cased.size()) : lineEnd) - lineStart <= maxTitleChars;
}

// A line of running text this long or longer that ends in a word or a comma goes on in the next.
constexpr int minParagraphLine = 60;

// Whether the line that starts at lineStart goes on the sentence of a long line just above it, as
// wrapped paragraphs do; German capitalises its nouns, so such a line may start with a capital
// ("… fordert einen" / "Bericht über die Mehrkosten.").
bool continuesParagraph(const QString& text, int lineStart)
{
    int last = lineStart - 2;
    while (last >= 0 && text.at(last) != QLatin1Char('\n') && text.at(last).isSpace())
        --last;
    if (last < 0 || text.at(last) == QLatin1Char('\n'))
        return false;
    const QChar end = text.at(last);
    if (!end.isLetterOrNumber() && end != QLatin1Char(','))
        return false;
    const int previousStart = lastLineBreak(text, last) + 1;
    return last + 1 - previousStart >= minParagraphLine;
}

// Whether the line goes on from end only with a column of its date and time, as a till sets its
// slip's heading ("Kassenbon                    15.03.2025 08:47").
bool datedAtEnd(const QString& text, int end)
{
    static const QRegularExpression dateColumn(QStringLiteral("^[ \\t]{2,}\\d[\\d./:\\- \\t]*$"));
    if (end + 1 >= text.size() || !text.at(end).isSpace() || !text.at(end + 1).isSpace())
        return false;
    int lineEnd = nextLineBreak(text, end);
    if (lineEnd < 0)
        lineEnd = int(text.size());
    return lineEnd - end <= maxTitleChars && dateColumn.match(text.midRef(end, lineEnd - end)).hasMatch();
}

// A keyword that opens a short line of its own ("Zahlungserinnerung", "RECHNUNG Nr. 17",
// "Zutaten"): a heading, that names what follows as a title does. Not in lower case in the cased
// text (when it has the same length): that is a sentence's end wrapped onto a line ("a wishlist
// bug\nreport against the package.").
constexpr int maxHeadingTail = 24;

bool isHeading(const QString& text, const QString& cased, int from, int end)
{
    if (cased.size() == text.size() && cased.at(from).isLower())
        return false;
    // A title in capitals may qualify its type with a word or two before it ("PRZEDSĄDOWE WEZWANIE DO
    // ZAPŁATY", "FINAL PAYMENT REMINDER"); other headings open with it.
    constexpr int maxWordsBefore = 2;
    int lineStart = from;
    int wordsBefore = 0;
    for (; lineStart > 0 && text.at(lineStart - 1) != QLatin1Char('\n'); --lineStart) {
        if (from - lineStart > maxTitleChars)
            return false;
        wordsBefore
            += !text.at(lineStart - 1).isSpace() && (lineStart == from || text.at(lineStart).isSpace());
    }
    if (wordsBefore > 0
        && (wordsBefore > maxWordsBefore || cased.size() != text.size() || !inCapitals(cased, lineStart)))
        return false;
    // Looks no further than a heading's tail: lines may be long.
    const int limit = qMin(int(text.size()), end + maxHeadingTail + 1);
    int lineEnd = -1;
    for (int i = end; i < limit && lineEnd < 0; ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            lineEnd = i;
    }
    if (lineEnd < 0 && limit < text.size()
        && !(cased.size() == text.size()
            && (inCapitals(cased, lineStart) || opensInCapitals(cased, lineStart, from, end)))
        && !datedAtEnd(text, end))
        return false;
    // A line of a bill's table ("IVA 21 %   158,76 €") ends in its amount; a heading does not.
    static const QRegularExpression amount(
        QStringLiteral("\\d[.,]\\d\\d(?:[ \\t]*(?:\\p{Sc}|\\p{L}{1,3}\\.?))?[ \\t]*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    if (lineEnd > 0 && amount.match(text.midRef(end, lineEnd - end)).hasMatch())
        return false;
    return !continuesParagraph(text, lineStart);
}

// How many lines below a subject written without its label the salutation comes at most.
constexpr int subjectToSalutation = 4;

// Whether the keyword at from opens a letter's subject written without its label, as many letters
// set it: alone on its line after a blank one, the salutation a few lines below ("Bewerbung als
// Mediengestalterin Digital und Print" / "Ihre Stellenanzeige vom 2. März" / "" / "Sehr geehrte …"),
// or a blank line below where the letter has no salutation ("Søknad på stilling som
// innkjøpskoordinator (ref. 2025-14)" / "" / "Jeg viser til utlysningen …").
bool standsAsSubject(const QString& text, int from)
{
    int lineStart = from;
    while (lineStart > 0 && text.at(lineStart - 1) != QLatin1Char('\n')) {
        if (!text.at(--lineStart).isSpace())
            return false;
    }
    int blank = lineStart - 2;
    while (blank >= 0 && text.at(blank) != QLatin1Char('\n') && text.at(blank).isSpace())
        --blank;
    if (lineStart == 0 || (blank >= 0 && text.at(blank) != QLatin1Char('\n')))
        return false;
    int lineEnd = nextLineBreak(text, from);
    if (lineEnd < 0 || lineEnd - lineStart > maxTitleChars || text.at(lineEnd - 1) == QLatin1Char('.'))
        return false;
    int nextEnd = nextLineBreak(text, lineEnd + 1);
    if (nextEnd < 0)
        nextEnd = int(text.size());
    if (text.midRef(lineEnd + 1, nextEnd - lineEnd - 1).trimmed().isEmpty())
        return true;
    int below = lineEnd;
    for (int line = 0; line < subjectToSalutation && below >= 0; ++line)
        below = nextLineBreak(text, below + 1);
    const QString next = text.mid(lineEnd, (below < 0 ? int(text.size()) : below + 1) - lineEnd);
    return salutation().match(next).hasMatch();
}

// Whether a lower-case word counts the times a thing was sent ("2.", "second", "zweite", "secondo").
bool isOrdinal(const QStringRef& word)
{
    static const QSet<QString> ordinals = ruleWordSet(QStringLiteral("is-ordinal.ordinals"));
    const bool numbered = word.size() >= 2 && word.size() <= 3 && word.endsWith(QLatin1Char('.'))
        && std::all_of(word.begin(), word.end() - 1, [](QChar c) { return c.isDigit(); });
    return numbered || ordinals.contains(word.toString());
}

// A keyword that opens a letter's or a mail's subject line ("Betreff: Zahlungserinnerung", "Asunto:
// Recordatorio de pago"): the subject names what the text is, as a title does.
bool opensSubjectLine(const QString& text, int from, int end)
{
    static const QRegularExpression subject(
        QStringLiteral("(?:^|\\n)[ \\t]*(?:%1)[ \\t]*:[ \\t]*$")
            .arg(ruleAlternatives(QStringLiteral("field-labels.rules"), QStringLiteral("subject-labels"))),
        QRegularExpression::UseUnicodePropertiesOption);
    // Japanese, Chinese and Korean put the kind of a thing after what it is about ("件名：部品の
    // ご注文確認", "제목: 베어링 하우징 발주 확인 및 납기 안내"): their subject names the type anywhere,
    // unless it says the document is being sent ("請求書送付のご案内"): a cover letter's subject.
    if (writtenWithoutSpaces(text.at(from))) {
        static const QRegularExpression unspacedSubject(
            QStringLiteral("^[ \\t\\x{3000}]*(?:%1)[ \\t]*[:：]")
                .arg(ruleAlternatives(
                    QStringLiteral("field-labels.rules"), QStringLiteral("subject-labels-without-spaces"))),
            QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression sending(
            QStringLiteral(
                "^[ \\t]*(?:の|를|을|의)?[ \\t]*ご?(?:送付|送信|송부|발송|전달|发送|寄送|寄出|附上|傳送)"),
            QRegularExpression::UseUnicodePropertiesOption);
        const int lineStart = lastLineBreak(text, from) + 1;
        if (from - lineStart <= maxTitleChars
            && unspacedSubject.match(text.midRef(lineStart, from - lineStart)).hasMatch())
            return !sending.match(text.midRef(end, maxHeadingTail)).hasMatch();
    }
    // Hindi and Turkish put the kind last too ("विषय: … सोलर प्लांट हेतु कोटेशन", "Konu: Kira
    // sözleşmesinin feshi"): their subject names the type at the line's end.
    int subjectEnd = nextLineBreak(text, end);
    if (subjectEnd < 0)
        subjectEnd = int(text.size());
    if (text.midRef(end, subjectEnd - end).trimmed().isEmpty()) {
        static const QRegularExpression headLastSubject(
            QStringLiteral("^[ \\t]*(?:%1)[ \\t]*:")
                .arg(ruleAlternatives(
                    QStringLiteral("field-labels.rules"), QStringLiteral("subject-labels-before-the-kind"))),
            QRegularExpression::CaseInsensitiveOption);
        const int lineStart = lastLineBreak(text, from) + 1;
        if (subjectEnd - lineStart <= maxTitleChars
            && headLastSubject.match(text.midRef(lineStart, from - lineStart)).hasMatch())
            return true;
    }
    if (standsAsSubject(text, from))
        return true;
    // Most keywords follow no colon: they are settled without looking for the line's start.
    int before = lastNonBlank(text, from - 1);
    // A reminder numbers itself ("Oggetto: secondo sollecito di pagamento", "Betreff: 2. Mahnung").
    if (before >= 0 && text.at(before) != QLatin1Char(':')) {
        constexpr int maxOrdinal = 12;
        int wordStart = before;
        while (wordStart > 0 && before - wordStart < maxOrdinal
            && (text.at(wordStart - 1).isLetterOrNumber() || text.at(wordStart - 1) == QLatin1Char('.')))
            --wordStart;
        int colon = lastNonBlank(text, wordStart - 1);
        // The colon first: most words before a keyword follow none.
        if (colon < 0 || text.at(colon) != QLatin1Char(':')
            || !isOrdinal(text.midRef(wordStart, before + 1 - wordStart)))
            return false;
        before = colon;
    }
    if (before < 0 || text.at(before) != QLatin1Char(':'))
        return false;
    const int lineStart = lastLineBreak(text, before) + 1;
    if (from - lineStart > maxHeadingTail)
        return false;
    return subject.match(text.mid(qMax(0, lineStart - 1), before + 1 - qMax(0, lineStart - 1))).hasMatch();
}

// Whether an article stands just before a word ("Cómo ahorrar en la factura de la luz", "Why the
// contract matters"): a headline that speaks of a thing, where a document's own title names it bare
// ("Factura n.º 12", "Contrato de arrendamiento") or with its owner ("Ihre Rechnung").
bool afterArticle(const QString& text, int from)
{
    static const QSet<QString> articles = ruleWordSet(QStringLiteral("after-article.articles"));
    int end = from;
    if (end > 0 && (text.at(end - 1) == QLatin1Char('\'') || text.at(end - 1) == QChar(0x2019)))
        return end > 1 && text.at(end - 2) == QLatin1Char('l') && (end < 3 || !text.at(end - 3).isLetter());
    while (end > 0 && (text.at(end - 1) == QLatin1Char(' ') || text.at(end - 1) == QLatin1Char('\t')))
        --end;
    int start = end;
    while (start > 0 && text.at(start - 1).isLetter())
        --start;
    return end - start <= 4 && end > start && articles.contains(text.mid(start, end - start));
}

// The names of value-added taxes, in lower case. A line they open labels a field (a letterhead's
// "TVA BE 0412.345.678", a bill's "MwSt 19 %"), never a title: a firm's letters carry its tax
// number as its bills do.
bool namesATax(const QString& keyword)
{
    static const QSet<QString> taxes = ruleWordSet(QStringLiteral("names-atax.taxes"));
    return taxes.contains(keyword);
}

// The strength of one keyword's best place outside licence text; 0 when it does not count.
// headings: the text as cased, when a heading on the first page counts as the title; null otherwise.
int signalStrength(const WordIndex& words, const QString& keyword, const Zones& zones,
    const QVector<QPair<int, int>>& licence, const QString& text, const QString* headings)
{
    int best = 0;
    int bodyHits = 0;
    const bool titles = !namesATax(keyword);
    words.forEach(keyword, [&](int from, int end) {
        // The title names the document even when a licence notice follows it at once.
        if (inRanges(licence, from) && from >= zones.titleEnd)
            return true;
        const bool inTitle
            = from < zones.titleEnd || (from >= zones.subtitleStart && from < zones.subtitleEnd);
        if (titles
            && ((inTitle && !afterArticle(text, from))
                || (headings && from < zones.firstPageEnd
                    && (isHeading(text, *headings, from, end) || opensSubjectLine(text, from, end))))) {
            best = titleStrength;
            return false;
        }
        if (from < zones.firstPageEnd)
            best = qMax(best, firstPageStrength);
        else
            ++bodyHits;
        return best < firstPageStrength || bodyHits < zones.bodySignals;
    });
    if (best == 0 && bodyHits >= zones.bodySignals)
        best = bodyStrength;
    return best;
}

constexpr int minPeopleInProse = 15;

constexpr double peopleInProseShare = 0.2;

constexpr int minThanksInProse = 2;

// A project's thanks written as sentences ("Thanks for help with beta test to Bill Davidsen, Tom
// Dickey, …", "Carl Mascott ported mawk to V7"): many people's names, a fifth of its words or more,
// and words of thanks or of the work each did. A history or a dedication names fewer people among
// more words.
bool creditsInProse(const WordIndex& index, const QString& firstPage)
{
    static const QStringList thanks = ruleWords(QStringLiteral("credits-in-prose.thanks"));
    static const QRegularExpression person(
        QStringLiteral(
            "\\b\\p{Lu}\\p{Ll}[\\p{L}'’\\-]*(?:[ \\t\\n]+\\p{Lu}\\.)?(?:[ \\t\\n]+(?:van der|van|von|de|"
            "da|di|le))?[ \\t\\n]+\\p{Lu}\\p{Ll}[\\p{L}'’\\-]*\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression word(
        QStringLiteral("\\p{L}+"), QRegularExpression::UseUnicodePropertiesOption);
    // The lower-case text's index: its words of thanks on the first page, first.
    int thanked = 0;
    for (const QString& phrase : thanks) {
        index.forEach(phrase, [&](int from, int) {
            thanked += from < firstPage.size();
            return thanked < minThanksInProse && from < firstPage.size();
        });
    }
    if (thanked < minThanksInProse)
        return false;
    QSet<QString> people;
    int nameWords = 0;
    for (auto it = person.globalMatch(firstPage); it.hasNext();) {
        const QString name = it.next().captured().simplified();
        people.insert(name);
        nameWords += int(name.count(QLatin1Char(' '))) + 1;
    }
    if (people.size() < minPeopleInProse)
        return false;
    int words = 0;
    for (auto it = word.globalMatch(firstPage); it.hasNext(); it.next())
        ++words;
    return nameWords >= peopleInProseShare * words;
}

// A licence as a whole, not a text that carries one.
bool isLicenceText(const QString& lower, const QVector<QPair<int, int>>& licence)
{
    qint64 covered = 0;
    for (const auto& range : licence)
        covered += range.second - range.first;
    // The coverage first: it is known, while isLicence reads the whole text again.
    return covered >= licenceShare * lower.size() && isLicence(lower);
}

const LicenceCheck& checkedForLicence(const QString& lower)
{
    thread_local std::optional<LicenceCheck> last;
    if (!last || last->lower != lower) {
        QVector<QPair<int, int>> ranges = licenceRanges(lower);
        const bool licence = isLicenceText(lower, ranges);
        last = LicenceCheck { lower, std::move(ranges), licence };
    }
    return *last;
}

// The words by which a title names an issue of a newsletter, a club's bulletin, a press release, a
// program's release notes or a meeting's minutes ("Vereinsnachrichten Nr. 4/2025", "Boletín de
// primavera", "Tessellate 4.2 release notes", "Minutes of the committee meeting"), in lower case:
// news and records of no type, whatever letter's greeting, report or thanks they hold.
const QStringList& newsTitles()
{
    static const QStringList phrases = ruleWords(QStringLiteral("news-titles.phrases"));
    return phrases;
}

// Whether the title block or the subtitle names the text as news of a club, a firm or a program,
// or as minutes.
bool titledAsNews(const WordIndex& words, int titleEnd, const Zones& zones)
{
    return std::any_of(newsTitles().begin(), newsTitles().end(), [&](const QString& phrase) {
        bool found = false;
        // They come in the text's order: the first beyond the subtitle ends the search.
        words.forEach(phrase, [&](int from, int) {
            found = from < titleEnd || (from >= zones.subtitleStart && from < zones.subtitleEnd);
            return !found && from < zones.subtitleEnd;
        });
        return found;
    });
}

// Whether a text's title names it as news, a program's release notes or minutes, looked up in its
// title and subtitle only: a short one that ends in its licence ("## Licence" / "free software
// under the Apache License 2.0") is no licence.
bool titledAsNewsAtStart(const QString& lower, const QString& cased)
{
    const Zones zones = zonesOf(lower, cased);
    const int titleEnd = titleBlockEnd(lower);
    const WordIndex words(lower.left(qMax(titleEnd, zones.subtitleEnd)));
    return titledAsNews(words, titleEnd, zones);
}

// Whether the first page places an order as a request to supply, deliver or print goods ("bitte
// liefern Sie uns", "veuillez nous livrer", "молимо вас да нам … одштампате"), as orders written as
// letters do without naming themselves. The verbs are those of goods: asking for documents
// ("send us", "dostavite", "prosimy o dostarczenie") places no order.
bool requestsGoods(const WordIndex& words, const QString& lower, int firstPageEnd)
{
    // The words a request opens with: the pattern is tried only where one stands.
    static const QStringList openings = ruleWords(QStringLiteral("requests-goods.openings"));
    static const QRegularExpression request(
        QStringLiteral(
            "(?:(?:please|kindly)[ \\t\\n]+(?:supply[ \\t\\n]+us|deliver|dispatch|ship[ \\t\\n]+us)\\b|"
            "bitte[ \\t\\n]+liefern[ \\t\\n]+sie|liefern[ \\t\\n]+sie[ \\t\\n]+uns[ \\t\\n]+bitte|"
            "bitten[ \\t\\n]+(?:wir[ \\t\\n]+)?(?:sie[ \\t\\n]+)?um[ \\t\\n]+(?:die[ \\t\\n]+)?lieferung|"
            "(?:veuillez|merci[ \\t\\n]+de)[ \\t\\n]+nous[ \\t\\n]+(?:livrer|expédier|fournir|imprimer)|"
            "preghiamo[ \\t\\n]+di[ \\t\\n]+(?:fornirci|consegnarci|spedirci|stamparci)|"
            "vogliate[ \\t\\n]+(?:fornirci|consegnarci|spedirci)|"
            "(?:rogamos|pedimos)[ \\t\\n]+(?:que[ \\t\\n]+)?nos[ \\t\\n]+(?:suministren|sirvan|impriman)|"
            "solicitamos[ \\t\\n]+o[ \\t\\n]+fornecimento|gelieve[ \\t\\n]+ons[ \\t\\n]+te[ \\t\\n]+leveren|"
            "prosimy[ \\t\\n]+o[ \\t\\n]+(?:dostawę|wydrukowanie)|(?:prosíme|žádáme)[ \\t\\n]+o[ \\t\\n]+"
            "(?:dodání|dodávku)|vă[ \\t\\n]+rugăm[ \\t\\n]+să[ \\t\\n]+ne[ "
            "\\t\\n]+(?:livrați|furnizați|tipăriți)|"
            "vänligen[ \\t\\n]+leverera|pyydämme[ \\t\\n]+toimittamaan|toimittakaa[ \\t\\n]+meille|"
            // Serbian and Croatian put the time or the place between the request and its verb.
            "(?:молимо|molimo)(?:[ \\t\\n]+(?:вас|vas))?[ \\t\\n]+(?:да|da)[ \\t\\n]+(?:нам|nam)[^.!?]{0,60}?"
            "(?:испоручите|одштампате|израдите|isporučite|odštampate|otisnete|tiskate|izradite)|"
            "(?:молимо|molimo)(?:[ \\t\\n]+(?:вас|vas))?[ \\t\\n]+(?:за[ \\t\\n]+испоруку|za[ "
            "\\t\\n]+isporuku)|"
            "(?:просим|прошу)(?:[ \\t\\n]+вас)?[ \\t\\n]+(?:отгрузить|изготовить|напечатать|поставить[ "
            "\\t\\n]+нам|"
            "осуществить[ \\t\\n]+поставку)|просимо(?:[ \\t\\n]+вас)?[ \\t\\n]+(?:відвантажити|виготовити|"
            "надрукувати|поставити[ \\t\\n]+нам|здійснити[ \\t\\n]+поставку)|"
            "παρακαλούμε[ \\t\\n]+(?:να[ \\t\\n]+)?(?:μας[ \\t\\n]+)?(?:προμηθεύσετε|παραδώσετε|τυπώσετε))"),
        QRegularExpression::UseUnicodePropertiesOption);
    return std::any_of(openings.begin(), openings.end(), [&](const QString& opening) {
        bool found = false;
        words.forEach(opening, [&](int from, int) {
            found = from < firstPageEnd
                && request
                       .match(lower, from, QRegularExpression::NormalMatch,
                           QRegularExpression::AnchoredMatchOption)
                       .hasMatch();
            return !found && from < firstPageEnd;
        });
        return found;
    });
}

// Whether the first page tells the buyer that the goods of its order, named by its number, were
// sent ("Ihre Bestellung 30418877 ist unterwegs", "Your order #4471 has shipped"): a seller's
// confirmation, however many of a bill's words it repeats.
bool confirmsShipping(const QString& lower, int firstPageEnd)
{
    static const QRegularExpression shipped(
        QStringLiteral(
            "(?:your order|ihre bestellung|votre commande|su pedido|tu pedido|il suo ordine|il tuo ordine|"
            "a sua encomenda|uw bestelling|je bestelling|din beställning|vaše objednávka|twoje zamówienie|"
            "pańskie zamówienie|ваш заказ)"
            // Its number, maybe labelled.
            "[ \\t]+(?:(?:no\\.|nr\\.|n°|n\\.º|№|#)[ \\t]*)?#?[\\w/-]*\\d[\\w/-]*[ \\t]+"
            "(?:has been shipped|has shipped|is on its way|has been dispatched|wurde versandt|ist unterwegs|"
            "a été expédiée|est en route|ha sido enviado|è stato spedito|foi enviada|is verzonden|"
            "har skickats|byla odeslána|zostało wysłane|отправлен)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return shipped.match(lower.leftRef(firstPageEnd)).hasMatch();
}

// Whether the text's first line opens with the name of a program's record of its changes ("#
// Changelog", "Changelog for six", "Changes in version 1.19:", "=== Changes in man-pages-6.03 ==="): no
// document of a type. Only its
// start counts: a README's first line may link to its change log ("Docs | Changelog | Issues").
bool titledAsChangeLog(const QString& lower)
{
    static const QRegularExpression title(
        QStringLiteral(
            "^[\\s#*=\\[]*(?:changelog|change log|changes in version|change history|release history|"
            "version history)(?![\\w.])|^[\\s#*=\\[]*changes in [^\\n]{0,40}\\d\\.\\d"),
        QRegularExpression::UseUnicodePropertiesOption);
    return title.match(lower.left(maxTitleChars)).hasMatch();
}

// The types that are laid out in short lines (a till's slip, a ticket, a recipe's ingredients) and
// whose words stories and blogs use in passing ("we paid cash and kept the receipt", "we bought the
// tickets a week before", "her recipe needs few ingredients").
bool isFormOfShortLines(const char* type)
{
    return qstrcmp(type, "receipt") == 0 || qstrcmp(type, "ticket") == 0
        || qstrcmp(type, "cookingrecipe") == 0;
}

// Whether the keyword stands on the first page on a line shorter than running text's, as a form's
// fields and amounts do. Scripts written without spaces say as much in half the characters.
bool onShortLine(const WordIndex& words, const QString& keyword, const QString& text, int firstPageEnd)
{
    bool found = false;
    words.forEach(keyword, [&](int from, int end) {
        if (from >= firstPageEnd)
            return false;
        const int lineStart = int(lastLineBreak(text, from)) + 1;
        int lineEnd = int(nextLineBreak(text, end));
        if (lineEnd < 0)
            lineEnd = int(text.size());
        int length = 0;
        for (int i = lineStart; i < lineEnd && length < minParagraphLine; ++i)
            length += writtenWithoutSpaces(text.at(i)) ? 2 : 1;
        found = length < minParagraphLine;
        return !found;
    });
    return found;
}

// Where a text asks for a document of the rule's type rather than being one: the strength of its
// strongest such phrase.
int asksFor(const WordIndex& words, const TypeRule& rule, const Zones& zones,
    const QVector<QPair<int, int>>& licence, const QString& lower, const QString& cased)
{
    int strongest = 0;
    for (const QString& phrase : rule.askedFor)
        strongest = qMax(strongest, signalStrength(words, phrase, zones, licence, lower, &cased));
    return strongest;
}

} // namespace rules

QHash<QString, int> typeScores(const QString& input)
{
    const QString text = withoutSoftHyphens(input);
    const QString cased = text.left(200000);
    const QString lower = lowerCase(cased);
    // A manual page is one whatever it is about ("comandă" is a command, not an order), also a
    // short one whose licence section is most of its text.
    if (manualPageHeader(text.left(maxTitleChars * 2)))
        return { { QStringLiteral("manual"), 1 } };
    if (isAuthorsFile(lower))
        return { { QStringLiteral("manual"), 1 } };
    const LicenceCheck& checked = checkedForLicence(lower);
    const QVector<QPair<int, int>> licence = checked.ranges;
    if (checked.isLicence && titledAsNewsAtStart(lower, cased))
        return {};
    if (checked.isLicence || isCopyrightFile(lower.left(firstPageChars)))
        return { { QStringLiteral("legaltext"), 1 } };
    if (isReleaseHistory(cased) || titledAsChangeLog(lower))
        return {};

    const Zones zones = zonesOf(lower, cased);
    const WordIndex words(lower);
    if (titledAsNews(words, titleBlockEnd(lower), zones) || isTable(text)
        || opensWithDateline(text, zones.titleEnd))
        return {};
    // A single signal is a word in passing, unless it stands in the title or a heading.
    const int minimumSignals = 2;
    QHash<QString, int> scores;
    // The types whose title, heading or own words say the text is one.
    QSet<QString> named;
    // Signals of a document's build rather than its words, one per type at most.
    QHash<QString, int> structure;
    const TitleNumbering numbering = titleNumbering(text.left(maxTitleChars * 2));
    if (numbering == TitleNumbering::Section || creditsItsPeople(text.left(firstPageChars))
        || dividedIntoLabelledSections(cased) || showsASession(text.left(firstPageChars))
        || manualPageSections(text.left(firstPageChars)) || titledCredits(text.left(firstPageChars))
        || creditsInProse(words, text.left(firstPageChars)))
        structure.insert(QStringLiteral("manual"), titleStrength);
    else if (numbering == TitleNumbering::Chapter || sectionedLikeAManual(text.left(firstPageChars)))
        structure.insert(QStringLiteral("manual"), firstPageStrength);
    // An order written as a request to supply goods does what the type does, as its title would say.
    const bool placesOrder = requestsGoods(words, lower, zones.firstPageEnd);
    const bool shipsOrder = confirmsShipping(lower, zones.firstPageEnd);
    if (shipsOrder)
        structure.insert(QStringLiteral("confirmation"), titleStrength);
    if (placesOrder)
        structure.insert(QStringLiteral("order"), titleStrength);
    for (const TypeRule& rule : typeRules()) {
        int strength = structure.value(QString::fromLatin1(rule.type));
        // A title that shows the type is as good as two signals.
        int distinct = strength == titleStrength ? 2 : strength > 0;
        // The text must say what it is where it shows it, in its title or on its first page, in
        // words or by its title's build; or keep saying it in several words all through.
        bool anchored = strength == titleStrength;
        int bodyKeywords = 0;
        int bestFound = 0;
        const bool isLetter = qstrcmp(rule.type, "letter") == 0;
        bool titled = (placesOrder && qstrcmp(rule.type, "order") == 0)
            || (shipsOrder && qstrcmp(rule.type, "confirmation") == 0);
        // A form's words count where they stand as a form writes them: in its title or on a short line.
        const bool form = isFormOfShortLines(rule.type);
        bool laidOut = false;
        for (const QString& keyword : rule.keywords) {
            // A letter's formulas stand on lines of their own; they are no headings.
            int found = signalStrength(
                words, keyword, zones, licence, lower, isLetter || rule.titleOnly ? nullptr : &cased);
            if (rule.titleOnly && found < titleStrength)
                continue;
            // Doing what the type does on the first page says what the text is, as its title would.
            if (found >= firstPageStrength && rule.decisive.contains(keyword))
                found = titleStrength;
            strength += found;
            bestFound = qMax(bestFound, found);
            anchored = anchored || found >= firstPageStrength;
            laidOut = laidOut || found == titleStrength
                || (form && found > 0 && onShortLine(words, keyword, lower, zones.firstPageEnd));
            bodyKeywords += found == bodyStrength;
            // A title that names the type is as good as two signals.
            distinct
                += found == titleStrength || (found > 0 && rule.decisive.contains(keyword)) ? 2 : found > 0;
            // A salutation on the first line is no title.
            titled = titled || (found == titleStrength && !isLetter);
        }
        // A title that names the type outweighs the form: an offer or a reminder written as a
        // letter is an offer or a reminder.
        anchored = anchored || bodyKeywords >= minBodyKeywords;
        // A notice that the order was sent confirms it, as the seller's thanks for it do.
        const int shipped = shipsOrder && qstrcmp(rule.type, "order") == 0 ? titleStrength : 0;
        if (bestFound > 0 && qMax(shipped, asksFor(words, rule, zones, licence, lower, cased)) >= bestFound)
            continue;
        if (titled)
            named.insert(QString::fromLatin1(rule.type));
        if (anchored && distinct >= qMax(rule.minimum, minimumSignals) && (!form || laidOut)) {
            int& score = scores[QString::fromLatin1(rule.type)];
            score = qMax(score, strength * rule.weight * (titled ? 2 : 1));
        }
    }
    const QString firstPage = text.left(firstPageChars);
    const bool opened = salutation().match(firstPage).hasMatch() || addressedInJapaneseOrChinese(firstPage)
        || letterLayout(firstPage);
    // Opening and closing formulas together are the build of a letter, in whatever language the
    // list of keywords lacks; either alone is a weaker sign.
    // Each short line alone is matched: the pattern is long, the text's end may be too. The pattern
    // can only match at a line's start; asking for that at match time would forgo its compiled form.
    const QString end = text.right(closingReach);
    const QVector<QStringRef> lines = end.splitRef(QLatin1Char('\n'));
    const bool closedByLine = std::any_of(lines.begin(), lines.end(), [](const QStringRef& line) {
        return line.size() <= maxClosingLine
            && (signedInKorean(line.trimmed()) || letterClosing().match(line.toString()).hasMatch());
    });
    const QString endLower = end.toLower();
    const bool closed = closedByLine
        || std::any_of(closingsInSentence().begin(), closingsInSentence().end(),
            [&](const QString& phrase) { return endLower.contains(phrase); });
    // A letter opened on its first page and signed off at its end in words the list lacks ("Många
    // kramar från" / "Elsa") is closed all the same.
    const bool signedOff = opened && !closed && endsSignedOff(end);
    if (opened || closed)
        scores[QStringLiteral("letter")] += (opened && (closed || signedOff) ? 2 : 1) * salutationScore;
    // A letter is the letter, whatever document it speaks of or sends along ("I have read the
    // contract", "le enviamos adjunta la factura"): another type counts only where the text names
    // itself so, in its title, a heading or its subject, or does what the type does.
    // A text that shows a program's code (a Markdown fence, an interpreter's session) is about
    // software: the documents its code makes ("invoice.total_due") it is only where it names itself so.
    // A note opened and signed as a letter is one.
    if (opened && closed)
        named.remove(QStringLiteral("note"));
    // A type the text names in its title, a heading or its subject outweighs those whose words it
    // only holds ("Objednávka výtvarných potřeb" that asks for the invoice's details and names the
    // VAT); a manual's build names it as its title would.
    const bool namesAScoredType
        = std::any_of(named.begin(), named.end(), [&](const QString& type) { return scores.contains(type); });
    if (namesAScoredType) {
        for (auto it = scores.begin(); it != scores.end();) {
            const bool kept = it.key() == QLatin1String("letter") || named.contains(it.key())
                || structure.value(it.key()) == titleStrength;
            it = kept ? std::next(it) : scores.erase(it);
        }
    }
    if ((opened && closed) || words.holdsCode()) {
        for (auto it = scores.begin(); it != scores.end();) {
            const bool kept = it.key() == QLatin1String("letter") || named.contains(it.key())
                || (words.holdsCode() && it.key() == QLatin1String("manual"));
            it = kept ? std::next(it) : scores.erase(it);
        }
    }

    return scores;
}

QString documentType(const QString& text)
{
    const QHash<QString, int> scores = typeScores(text);
    QString best = QStringLiteral("unknown");
    int bestScore = 0;
    int runnerUp = 0;
    for (auto it = scores.cbegin(); it != scores.cend(); ++it) {
        if (it.value() > bestScore) {
            runnerUp = bestScore;
            bestScore = it.value();
            best = it.key();
        } else {
            runnerUp = qMax(runnerUp, it.value());
        }
    }
    if (bestScore == 0 || bestScore < clearWinnerMargin * runnerUp)
        return QStringLiteral("unknown");
    return best;
}

} // namespace vaj::dizez
