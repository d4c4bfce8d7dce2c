// The language of a text: libexttextcat's guess, settled between neighbours by their marker words.
#include "analysisrules.h"

namespace vaj::dizez {

using namespace rules;

QString engineIssuer()
{
    return QStringLiteral("dizez/" VAJ_ENGINE_VERSION);
}

namespace rules {

// A classifier of the library over the given fingerprint files; null when it cannot be made.
// The library reads its list of candidates from a file: an anonymous one in memory, so that the
// engine writes nothing to disk for it.
void* textcatHandle(const QStringList& fingerprints)
{
    const int fd = ::memfd_create("dizez-languages", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    QByteArray config;
    for (const QString& name : fingerprints)
        config += name.toUtf8() + ".lm " + name.toUtf8() + "\n";
    void* handle = nullptr;
    if (::write(fd, config.constData(), size_t(config.size())) == config.size()) {
        const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
        handle = special_textcat_Init(path.constData(), VAJ_TEXTCAT_FOLDER);
    }
    ::close(fd);
    return handle;
}

// Every fingerprint the library ships whose language has an ISO 639-3 code.
QStringList allFingerprints()
{
    QStringList names;
    for (const QString& file : QDir(QStringLiteral(VAJ_TEXTCAT_FOLDER)).entryList({ "*.lm" }, QDir::Files)) {
        const QString name = file.chopped(3);
        if (!isocodes::languageCode(name).isEmpty())
            names.append(name);
    }
    return names;
}

// How often text holds any of letters, none of them ASCII.
int count(const QString& text, const QString& letters)
{
    int found = 0;
    for (const QChar c : text)
        found += c.unicode() >= 0x80 && letters.contains(c);
    return found;
}

// Languages whose fingerprints are close, and the everyday words that only one of each group
// writes: a text of a few sentences uses several of them, whichever language the fingerprints
// lean to.
struct MarkedLanguage
{
    const char* code;
    QSet<QString> words; // whole words, and stems ending in "*" ("sustav*")
    QStringList stems = {}; // the stems, without their "*"
};

QList<QList<MarkedLanguage>> withStems(QList<QList<MarkedLanguage>> groups)
{
    for (QList<MarkedLanguage>& group : groups) {
        for (MarkedLanguage& language : group) {
            for (const QString& word : language.words) {
                if (word.endsWith(QLatin1Char('*')))
                    language.stems.append(word.chopped(1));
            }
        }
    }
    return groups;
}

const QList<QList<MarkedLanguage>>& markedNeighbours()
{
    static const QList<QList<MarkedLanguage>> groups = withStems([] {
        QList<QList<MarkedLanguage>> list;
        int group = 0;
        for (const RuleSection* section :
            ruleData(QStringLiteral("language-markers.rules")).named(QStringLiteral("neighbours"))) {
            if (section->number(QStringLiteral("group"), 0) != group) {
                group = section->number(QStringLiteral("group"), 0);
                list.append(QList<MarkedLanguage>());
            }
            list.last().append({ internedName(section->key), ruleSetOf(section->values()) });
        }
        return list;
    }());
    return groups;
}

// Croatian, Serbian and Bosnian, told apart once Slovenian is ruled out (see settleSouthSlavic).
const QList<MarkedLanguage>& serboCroatian()
{
    static const QList<MarkedLanguage> group = withStems({ [] {
        QList<MarkedLanguage> list;
        for (const RuleSection* section :
            ruleData(QStringLiteral("language-markers.rules")).named(QStringLiteral("serbo-croatian")))
            list.append({ internedName(section->key), ruleSetOf(section->values()) });
        return list;
    }() })
                                                   .first();
    return group;
}

// Whether word is one of markers, or starts with one ending in "*" (a stem: "sustav*").
bool usesMarker(const MarkedLanguage& language, const QString& word)
{
    return language.words.contains(word)
        || std::any_of(language.stems.begin(), language.stems.end(),
            [&](const QString& stem) { return word.startsWith(stem); });
}

constexpr int minOwnLetters = 3;

// The member of a group whose own words the text uses most, when it uses them clearly more than
// the others' (at least minMarkerWords, and more than the next); none otherwise.
constexpr int minMarkerWords = 2;

QString markerWinner(const QList<MarkedLanguage>& group, const QStringList& words)
{
    QString best;
    int bestCount = 0;
    int runnerUp = 0;
    for (const MarkedLanguage& language : group) {
        const int found = int(std::count_if(
            words.begin(), words.end(), [&](const QString& word) { return usesMarker(language, word); }));
        if (found > bestCount) {
            runnerUp = bestCount;
            bestCount = found;
            best = QString::fromLatin1(language.code);
        } else {
            runnerUp = qMax(runnerUp, found);
        }
    }
    return bestCount >= minMarkerWords && bestCount > runnerUp ? best : QString();
}

// The language of code's group of neighbours whose own words the text uses clearly most; code
// when there is none, or it has no such group. English, most texts' language, is weighed against
// Scots only when Scots lies close (of the codes in close).
QString settleByMarkers(const QString& code, const QString& lower, const QStringList& close)
{
    if (code == QLatin1String("eng") && !close.contains(QLatin1String("sco")))
        return code;
    for (const QList<MarkedLanguage>& group : markedNeighbours()) {
        if (std::any_of(group.begin(), group.end(),
                [&](const MarkedLanguage& language) { return code == QLatin1String(language.code); })) {
            const QString winner = markerWinner(group, lower.split(QLatin1Char(' '), Qt::SkipEmptyParts));
            return winner.isEmpty() ? code : winner;
        }
    }
    return code;
}

// Slovenian and the languages of the former Serbo-Croatian, which the fingerprints hardly tell
// apart: Slovenian by the words of every sentence and by writing neither ć nor đ, the others then
// by their own words.
QString settleSouthSlavic(const QString& code, const QString& lower, const QStringList& words)
{
    static const QList<MarkedLanguage> slovenianOrNot {
        { "slv",
            { "in", "ki", "tudi", "kot", "že", "lahko", "zelo", "ker", "če", "kjer", "sem", "bo", "smo", "so",
                "pa", "ni", "tega", "vendar", "oziroma", "ali" } },
        { "hrv",
            { "i", "su", "koji", "koja", "koje", "što", "kao", "će", "već", "jer", "ako", "ili", "nije",
                "treba", "može", "mogu", "bio", "bila" } },
    };
    const QString side = markerWinner(slovenianOrNot, words);
    const QString winner = markerWinner(serboCroatian(), words);
    if (count(lower, QStringLiteral("ćđ")) < minOwnLetters
        && (side == QLatin1String("slv")
            || (side.isEmpty() && winner.isEmpty() && code == QLatin1String("slv"))))
        return QStringLiteral("slv");
    const QString start = code == QLatin1String("slv") ? QStringLiteral("hrv") : code;
    if (!winner.isEmpty())
        return winner;
    // Croatian and Bosnian write the old long e as "ije" or "je" (mjesto, promjena, svjetlo,
    // pjesma), Serbian as "e" (mesto, promena, svetlo, pesma).
    static const QRegularExpression ijekavian(QStringLiteral("[mvp]je"));
    if (start == QLatin1String("srp") && lower.count(ijekavian) >= minOwnLetters)
        return QStringLiteral("hrv");
    return start;
}

// The lower-case letters of the Cyrillic script as the Slavic languages write it.
const QString& cyrillicLetters()
{
    static const QString letters = [] {
        QString all;
        for (ushort c = 0x430; c <= 0x45f; ++c)
            all += QChar(c);
        return all + QStringLiteral("ґ");
    }();
    return letters;
}

// How many of the text's Cyrillic letters neither Russian, Ukrainian nor Belarusian writes.
int lettersBeyondEastSlavic(const QString& lower)
{
    static const QString eastSlavic = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяіїєґў");
    return int(std::count_if(lower.begin(), lower.end(), [](QChar c) {
        return c.script() == QChar::Script_Cyrillic && c.isLetter() && !eastSlavic.contains(c);
    }));
}

// Spanish writes no grave accent, ç nor the middle dot of l·l; Catalan and Occitan do, and their
// texts share enough words with Spanish to be taken for it: the closer of the two (of the codes in
// close) then.
QString catalanOrOccitan(const QString& code, const QString& lower, const QStringList& close)
{
    if (code != QLatin1String("spa") || count(lower, QStringLiteral("àèòç·")) < minOwnLetters
        || count(lower, QStringLiteral("ñ")) > 0)
        return code;
    const auto neighbour = std::find_if(close.begin(), close.end(),
        [](const QString& other) { return other == QLatin1String("cat") || other == QLatin1String("oci"); });
    return neighbour != close.end() ? *neighbour : code;
}

// Languages whose fingerprints are close, told apart by the letters only one of them writes.
QString settleNeighbours(const QString& code, const QString& text, const QStringList& close)
{
    const QString lower = text.toLower();
    // Japanese writes its kana among the ideographs, Chinese never; Korean its own syllables.
    if (code == QLatin1String("zho") || code == QLatin1String("jpn") || code == QLatin1String("kor")) {
        const auto written = [&](std::initializer_list<QChar::Script> scripts) {
            return int(std::count_if(text.begin(), text.end(), [&](QChar c) {
                return std::find(scripts.begin(), scripts.end(), c.script()) != scripts.end();
            }));
        };
        const int kana = written({ QChar::Script_Hiragana, QChar::Script_Katakana });
        const int hangul = written({ QChar::Script_Hangul });
        if (hangul >= minOwnLetters && hangul > kana)
            return QStringLiteral("kor");
        return kana >= minOwnLetters ? QStringLiteral("jpn") : QStringLiteral("zho");
    }
    // Letters that only one language of those it may be taken for writes: Latvian's long vowels and
    // softened consonants, Lithuanian's ė, į and ų, Icelandic's ð and þ; Estonian writes õ and ü,
    // Finnish neither; Azerbaijani writes ə, Turkish never.
    static const QList<QPair<QString, QString>> ownLetters { { "lav", "āēīķļņģ" }, { "lit", "ėįų" },
        { "isl", "ðþ" } };
    for (const auto& [language, letters] : ownLetters) {
        if (code != language && count(lower, letters) >= minOwnLetters)
            return language;
    }
    if (code == QLatin1String("fin") && count(lower, QStringLiteral("õü")) >= minOwnLetters)
        return QStringLiteral("est");
    if (code == QLatin1String("aze") && count(lower, QStringLiteral("ə")) == 0)
        return QStringLiteral("tur");
    // Cyrillic: ђ and ћ only Serbian writes, ѓ, ќ and ѕ only Macedonian; ј, љ, њ and џ both, and
    // neither Russian, Ukrainian nor Bulgarian.
    const int serbian = count(lower, QStringLiteral("ђћ"));
    const int macedonian = count(lower, QStringLiteral("ѓќѕ"));
    if (serbian >= minOwnLetters || macedonian >= minOwnLetters)
        return serbian >= macedonian ? QStringLiteral("srp") : QStringLiteral("mkd");
    if (count(lower, QStringLiteral("јљњџ")) >= minOwnLetters)
        return code == QLatin1String("mkd") ? code : QStringLiteral("srp");
    static const QStringList southSlavic = ruleWords(QStringLiteral("settle-neighbours.south-slavic"));
    if (southSlavic.contains(code) && count(lower, cyrillicLetters()) < minOwnLetters)
        return settleSouthSlavic(code, lower, lower.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    const QString marked = catalanOrOccitan(settleByMarkers(code, lower, close), lower, close);
    if (marked != code)
        return marked;
    if (code == QLatin1String("ces") || code == QLatin1String("slk")) {
        // A Czech text of a few sentences hardly ever goes without ř, ů or ě.
        const int czech = count(lower, QStringLiteral("řůě"));
        const int slovak = count(lower, QStringLiteral("ľĺŕôä"));
        if (czech != slovak || czech == 0)
            return czech > slovak ? QStringLiteral("ces") : QStringLiteral("slk");
    }
    if (code == QLatin1String("dan") || code == QLatin1String("nob")) {
        // A few words that Danish and Norwegian spell apart decide where their lists do not.
        static const QRegularExpression danish(QStringLiteral("\\b(?:af|hvad|meget|kære|nu|efter|noget)\\b"));
        static const QRegularExpression norwegian(QStringLiteral("\\b(?:av|hva|mye|kjære|nå|etter|noe)\\b"));
        const int da = int(lower.count(danish));
        const int no = int(lower.count(norwegian));
        if (da != no)
            return da > no ? QStringLiteral("dan") : QStringLiteral("nob");
    }
    static const QStringList eastSlavicOrBulgarian
        = ruleWords(QStringLiteral("settle-neighbours.east-slavic-or-bulgarian"));
    if (eastSlavicOrBulgarian.contains(code)) {
        // Russian writes ы (one letter in fifty), э and ё, which Ukrainian and Bulgarian lack, and
        // never і or ў; Ukrainian writes і, ї, є and ґ; Belarusian і and ў beside ы and э, but
        // neither ї, є nor ґ; Bulgarian ъ as a vowel.
        // Kazakh, Tatar or Uzbek write і, ы or ў too, among letters of their own.
        const int russian = count(lower, QStringLiteral("ыэё"));
        const int ukrainian = count(lower, QStringLiteral("їєґ"));
        const int dotted = count(lower, QStringLiteral("і"));
        const int shortU = count(lower, QStringLiteral("ў"));
        const int bulgarian = count(lower, QStringLiteral("ъ"));
        const bool eastSlavic = lettersBeyondEastSlavic(lower) < minOwnLetters;
        if (eastSlavic && russian == 0 && shortU == 0 && ukrainian + dotted > 0)
            return QStringLiteral("ukr");
        if (eastSlavic && ukrainian == 0 && dotted > 0 && russian + shortU > 0)
            return QStringLiteral("bel");
        if (russian == 0 && bulgarian > 0)
            return QStringLiteral("bul");
        if (russian > 0 && ukrainian == 0)
            return QStringLiteral("rus");
    }
    if (code == QLatin1String("swe") || code == QLatin1String("fin")) {
        // Swedish writes å often; Finnish hardly ever, and doubles its vowels.
        static const QRegularExpression doubled(QStringLiteral("(?:aa|ää|ii|uu|yy|öö|ee)"));
        const int swedish = count(lower, QStringLiteral("å"));
        const int finnish = int(lower.count(doubled));
        if (swedish * 4 < finnish)
            return QStringLiteral("fin");
        if (swedish > finnish)
            return QStringLiteral("swe");
    }
    return code;
}

// Whether the text uses more of code's own words than of any other member's of its group.
bool usesMostMarkers(const QList<MarkedLanguage>& group, const QString& code, const QStringList& words)
{
    int own = 0;
    int others = 0;
    for (const MarkedLanguage& language : group) {
        const int found = int(std::count_if(
            words.begin(), words.end(), [&](const QString& word) { return usesMarker(language, word); }));
        if (code == QLatin1String(language.code))
            own = found;
        else
            others = qMax(others, found);
    }
    return own > others;
}

// Whether a short text's own words or letters say it is in code rather than in a neighbour that
// the common languages leave out, when the fingerprints find one close (of the codes in close):
// those of a sentence or two hardly tell a Norwegian text from a Danish one, a Galician from a
// Spanish one, a Ukrainian from a Russian one.
bool toldFromNeighbours(const QString& code, const QString& sample, const QStringList& close)
{
    const QString lower = sample.toLower();
    const auto nearby = [&](std::initializer_list<const char*> codes) {
        return std::any_of(
            codes.begin(), codes.end(), [&](const char* other) { return close.contains(other); });
    };
    for (const QList<MarkedLanguage>& group : markedNeighbours()) {
        const auto member = [&](const QString& language) {
            return std::any_of(group.begin(), group.end(),
                [&](const MarkedLanguage& marked) { return language == QLatin1String(marked.code); });
        };
        if (!member(code))
            continue;
        const bool neighbourClose = std::any_of(
            close.begin(), close.end(), [&](const QString& other) { return other != code && member(other); });
        return !neighbourClose
            || usesMostMarkers(group, code, lower.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    const int czech = count(lower, QStringLiteral("řůě"));
    const int slovak = count(lower, QStringLiteral("ľĺŕôä"));
    // A Czech text of a few sentences hardly ever goes without ř, ů or ě, but a line or two may;
    // the South Slavic ones write neither these nor Slovak's own letters.
    static const QList<MarkedLanguage> czechOrSlovak = withStems(
        { {
            { "ces",
                { "se", "jako", "nebo", "který", "která", "které", "kteří", "pro", "jsem", "jsme", "jste",
                    "jsou", "byl", "byla", "bylo", "když", "také", "mezi", "jen", "pokud", "děkujeme" } },
            { "slk",
                { "sa", "ako", "alebo", "ktorý", "ktorá", "ktoré", "ktorí", "pre", "som", "sme", "ste", "sú",
                    "bol", "bola", "bolo", "keď", "tiež", "medzi", "len", "ak", "ďakujeme", "nie" } },
        } }).first();
    const bool southSlavic = nearby({ "hrv", "srp", "bos", "slv" });
    const QStringList words = lower.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (code == QLatin1String("ces")) {
        return czech > slovak
            || (!southSlavic && (!nearby({ "slk" }) || usesMostMarkers(czechOrSlovak, code, words)));
    }
    if (code == QLatin1String("slk"))
        return slovak > czech || (czech == 0 && !southSlavic && usesMostMarkers(czechOrSlovak, code, words));
    // Russian by ы, э or ё, and no letter of another Cyrillic alphabet (і, ў, ј, қ...).
    if (code == QLatin1String("rus")) {
        return lettersBeyondEastSlavic(lower) == 0 && count(lower, QStringLiteral("іїєґў")) == 0
            && (count(lower, QStringLiteral("ыэё")) > 0
                || !nearby({ "ukr", "bel", "bul", "srp", "mkd", "rue" }));
    }
    // Catalan and Occitan write the same letters that Spanish lacks.
    if (code == QLatin1String("cat"))
        return !nearby({ "oci" });
    if (code == QLatin1String("oci"))
        return !nearby({ "cat" });
    // Swedish writes neither ø nor æ, Danish and Norwegian both.
    if (code == QLatin1String("swe"))
        return count(lower, QStringLiteral("øæ")) == 0;
    return true;
}

} // namespace rules

LanguageGuesser::LanguageGuesser()
{
    m_common = textcatHandle(commonLanguages());
    for (const QString& name : allFingerprints()) {
        void* fingerprint = fp_Init(name.toUtf8().constData());
        fp_SetProperty(fingerprint, TCPROP_UTF8AWARE, TC_TRUE);
        if (fp_Read(fingerprint, QFile::encodeName(VAJ_TEXTCAT_FOLDER + name + ".lm").constData(), MAXNGRAMS))
            m_fingerprints.append({ name, fingerprint });
        else
            fp_Done(fingerprint);
    }
    for (const QString& name : commonLanguages()) {
        for (int i = 0; i < m_fingerprints.size(); ++i) {
            if (m_fingerprints.at(i).first == name)
                m_comparisonOrder.append(i);
        }
    }
    for (int i = 0; i < m_fingerprints.size(); ++i) {
        if (!commonLanguages().contains(m_fingerprints.at(i).first))
            m_comparisonOrder.append(i);
    }
}

LanguageGuesser::~LanguageGuesser()
{
    if (m_common)
        textcat_Done(m_common);
    for (const auto& fingerprint : m_fingerprints)
        fp_Done(fingerprint.second);
}

QStringList LanguageGuesser::knownLanguages()
{
    QStringList codes;
    for (const QString& name : allFingerprints()) {
        const QString code = isocodes::languageCode(name);
        if (!codes.contains(code))
            codes.append(code);
    }
    return codes;
}

namespace rules {

// The candidates the library finds close to the best (best first); none when it finds more than it
// reports, or no text.
QVector<Candidate> classified(void* handle, const QByteArray& sample)
{
    candidate_t* found = textcat_GetClassifyFullOutput(handle);
    if (!found)
        return {};
    const int count = textcat_ClassifyFull(handle, sample.constData(), size_t(sample.size()), found);
    QVector<Candidate> candidates;
    for (int i = 0; i < count; ++i)
        candidates.append({ QString::fromUtf8(found[i].name), found[i].score });
    textcat_ReleaseClassifyFullOutput(handle, found);
    return candidates;
}

// The languages whose fingerprints lie close to the text's (best first), measured as the library
// does; unlike the library, however many they are: a long text close to many still has a best.
// Compared in the order given, which changes nothing but the work: a comparison stops once it
// lies beyond the best so far (by the library's threshold), and a text is mostly in one of the
// languages compared first; each keeps its place in the list for the sort.
QVector<Candidate> closest(
    const QList<QPair<QString, void*>>& fingerprints, const QVector<int>& order, const QByteArray& sample)
{
    Q_ASSERT(order.size() == fingerprints.size());
    void* unknown = fp_Init(nullptr);
    fp_SetProperty(unknown, TCPROP_UTF8AWARE, TC_TRUE);
    QVector<Candidate> candidates;
    if (fp_Create(unknown, sample.constData(), uint4(sample.size()), MAXNGRAMS) > 0) {
        int best = MAXSCORE;
        int cutoff = MAXSCORE;
        candidates.resize(int(fingerprints.size()));
        for (const int index : order) {
            const auto& [name, fingerprint] = fingerprints.at(index);
            const int distance = fp_Compare(fingerprint, unknown, cutoff);
            candidates[index] = { name, distance };
            if (distance < best) {
                best = distance;
                cutoff = int(best * THRESHOLDVALUE);
            }
        }
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                             [&](const Candidate& candidate) { return candidate.distance >= cutoff; }),
            candidates.end());
        std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    }
    fp_Done(unknown);
    return candidates;
}

// Whether even the closest fingerprint holds next to none of a long text's letter groups: the
// text is in a script that none of the known languages writes (Telugu, Oriya), and the closest is
// an accident.
constexpr double maxUnknownShare = 0.99;

bool sharesHardlyAnything(const Candidate& best)
{
    return best.distance >= maxUnknownShare * MAXNGRAMS * MAXOUTOFPLACE;
}

// A token of code, an address, a file's name or a number rather than a word: it tells nothing of
// the language around it, and its letters mislead the fingerprints.
bool isCodeLike(const QStringRef& token)
{
    static const QString codeChars = QStringLiteral("_/\\@=<>{}%$#|~^*+[]`");
    for (int i = 0; i < token.size(); ++i) {
        const QChar c = token.at(i);
        if (c.isDigit() || codeChars.contains(c))
            return true;
        if (i == 0 || i + 1 >= token.size() || !token.at(i - 1).isLetter())
            continue;
        // "setValue", "file.txt", "http:".
        const bool camelCase = c.isUpper() && token.at(i - 1).isLower();
        const bool joined = (c == QLatin1Char('.') || c == QLatin1Char(':')) && token.at(i + 1).isLetter();
        if (camelCase || joined)
            return true;
    }
    return false;
}

bool isIdeographOrSyllable(QChar c)
{
    const QChar::Script script = c.script();
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana
        || script == QChar::Script_Hangul;
}

// A text in another script keeps commands, options and names in Latin letters (a translated
// manual page, a Japanese letter naming a product): they tell nothing of its language and draw
// the fingerprints to one written in Latin letters. The text is taken as written in its other
// script when the letters of that script, an ideograph or syllable weighing as much as a word's
// letters, are at least as many as the Latin ones.
constexpr int lettersPerIdeograph = 3;

bool writtenInOtherScript(const QString& text)
{
    int latin = 0;
    int other = 0;
    for (const QChar c : text) {
        if (!c.isLetter())
            continue;
        if (c.script() == QChar::Script_Latin)
            ++latin;
        else
            other += isIdeographOrSyllable(c) ? lettersPerIdeograph : 1;
    }
    return other > 0 && other >= latin;
}

// What a character weighs among a text's letters: an ideograph or syllable as much as a word's
// letters (see writtenInOtherScript); a vowel sign or accent that a script writes as a mark of its
// own (Devanagari's, Bengali's, Thai's vowels) as the letter it is to the reader.
int letterWeight(QChar c)
{
    // ASCII has letters only, no marks nor ideographs: told without the tables.
    if (c.unicode() < 0x80)
        return c.isLetter() ? 1 : 0;
    if (c.isMark())
        return 1;
    if (!c.isLetter())
        return 0;
    return isIdeographOrSyllable(c) ? lettersPerIdeograph : 1;
}

int weightedLetters(const QString& text)
{
    int letters = 0;
    for (const QChar c : text)
        letters += letterWeight(c);
    return letters;
}

// Which words stand in a name or a heading: a run of capitalised words on one line, with the
// particles names carry ("Pieter de Boer"), or a capitalised word alone on its line. Such a
// run is in its bearer's language or capitalised by custom, whatever the text's, and its capitals
// draw the fingerprints to German, which capitalises its nouns (a list of people or a table of
// firms would be taken for German).
QVector<bool> nameRuns(const QStringList& words, const QVector<bool>& startsLine)
{
    static const QSet<QString> particles = ruleWordSet(QStringLiteral("name-runs.particles"));
    const auto capitalised = [&](int i) { return !words.at(i).isEmpty() && words.at(i).at(0).isUpper(); };
    QVector<bool> inRun(words.size());
    for (int i = 0; i < words.size(); ++i) {
        if (!capitalised(i))
            continue;
        int end = i + 1;
        while (end < words.size() && !startsLine.at(end)) {
            const bool particle = particles.contains(words.at(end)) && end + 1 < words.size()
                && !startsLine.at(end + 1) && capitalised(end + 1);
            if (!capitalised(end) && !particle)
                break;
            ++end;
        }
        const bool alone = startsLine.at(i) && (end == words.size() || startsLine.at(end));
        if (end - i > 1 || alone)
            std::fill(inRun.begin() + i, inRun.begin() + end, true);
        i = end - 1;
    }
    return inRun;
}

// The words of a text as the fingerprints know them: without the tokens of code, addresses, file
// names and numbers that mixed texts carry, nor the punctuation around words; words in capitals
// and names in lower case (the fingerprints hold hardly any capitals, so a text in capitals
// matches none); without Latin letters when it is written in another script. With the letters of
// its own words, those outside names: a list of names of many origins says nothing of a language.
struct LanguageSample
{
    QString text;
    int ownLetters = 0;
};

LanguageSample languageSample(const QString& text)
{
    QStringList words;
    QVector<bool> startsLine;
    bool lineStart = true;
    const auto separates
        = [](QChar c) { return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(';'); };
    for (int start = 0, end = 0; start < text.size(); start = end + 1) {
        end = start;
        while (end < text.size() && !separates(text.at(end)))
            ++end;
        const QStringRef token = text.midRef(start, end - start);
        const bool endsLine = end < text.size() && text.at(end) == QLatin1Char('\n');
        if (token.isEmpty() || isCodeLike(token)) {
            lineStart = lineStart || endsLine;
            continue;
        }
        int from = 0;
        int to = int(token.size());
        while (from < to && !token.at(from).isLetter())
            ++from;
        while (to > from && !token.at(to - 1).isLetter() && !token.at(to - 1).isMark())
            --to;
        if (from == to) {
            lineStart = lineStart || endsLine;
            continue;
        }
        const QStringRef word = token.mid(from, to - from);
        const bool shouted
            = word.size() > 1 && std::none_of(word.begin(), word.end(), [](QChar c) { return c.isLower(); });
        words.append(shouted ? word.toString().toLower() : word.toString());
        startsLine.append(lineStart);
        lineStart = endsLine;
    }
    const QVector<bool> names = nameRuns(words, startsLine);
    for (int i = 0; i < words.size(); ++i) {
        if (names.at(i))
            words[i] = words.at(i).toLower();
    }
    LanguageSample sample { words.join(QLatin1Char(' ')) };
    // Whether the text is written in another script is told by its words, not by its code.
    const bool otherScript = writtenInOtherScript(sample.text);
    if (otherScript) {
        static const QRegularExpression latinWords(QStringLiteral("\\p{Latin}+ ?"));
        sample.text.remove(latinWords);
    }
    for (int i = 0; i < words.size(); ++i) {
        if (!names.at(i) && !(otherScript && words.at(i).at(0).script() == QChar::Script_Latin))
            sample.ownLetters += weightedLetters(words.at(i));
    }
    return sample;
}

// An e-mail's header names at least so many of the fields every mail carries.
constexpr int minMailFields = 3;

// A line that names a person or a firm and nothing else ("Mark Adler", "Joe Hansen
// <joe@example.org>  man/da", "- Anke Steuernagel"): a few words, each capitalised, beside
// addresses and file names. Names are in their bearers' languages, not the text's, and a list of
// them (AUTHORS, THANKS) draws the fingerprints to German or Dutch.
// A heading in capitals ("SEE ALSO") is no name.
constexpr int minNameWords = 2;

bool isNameLine(const QString& line)
{
    // A line of cells is a table's row ("Kestrel Office Supplies Ltd,Amy Doyle,Bristol,12400").
    static const QString cellSeparators = QStringLiteral(",;\t");
    if (std::count_if(line.begin(), line.end(), [](QChar c) { return cellSeparators.contains(c); }) >= 2)
        return false;
    int words = 0;
    bool titleCased = false;
    for (const QString& token : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (isCodeLike(QStringRef(&token)))
            continue;
        const auto letter = std::find_if(token.begin(), token.end(), [](QChar c) { return c.isLetter(); });
        if (letter == token.end())
            continue;
        if (!letter->isUpper() || ++words > maxNameWords)
            return false;
        titleCased = titleCased || std::any_of(letter, token.end(), [](QChar c) { return c.isLower(); });
    }
    return words >= minNameWords && titleCased;
}

// The lines of an e-mail's header its writer did not write: every field but the subject, and
// the lines that carry a field on. Their English names and mail servers outweigh a short message.
int headerEnd(const QStringList& lines)
{
    static const QRegularExpression field(QStringLiteral("^[A-Za-z][A-Za-z0-9-]*:( |$)"));
    static const QRegularExpression mailField(
        QStringLiteral("^(?:From|To|Date|Subject|Received|Return-Path|Message-ID):"),
        QRegularExpression::CaseInsensitiveOption);
    int end = 0;
    int mailFields = 0;
    while (end < lines.size() && !lines.at(end).trimmed().isEmpty()) {
        const QString& line = lines.at(end);
        if (line.contains(mailField))
            ++mailFields;
        else if (!line.contains(field) && !(end > 0 && line.at(0).isSpace()))
            return 0;
        ++end;
    }
    return mailFields >= minMailFields ? end : 0;
}

// The text without its lines that only name someone, nor an e-mail's header, when what remains
// still says something.
QString withoutNameLines(const QString& text)
{
    QString kept;
    int keptLetters = 0;
    const QStringList lines = text.left(2 * maxLanguageChars).split(QLatin1Char('\n'));
    const int header = headerEnd(lines);
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const bool subject = line.startsWith(QLatin1String("Subject:"), Qt::CaseInsensitive);
        if (isNameLine(line) || (i < header && !subject))
            continue;
        kept += line + QLatin1Char('\n');
        keptLetters += int(std::count_if(line.begin(), line.end(), [](QChar c) { return c.isLetter(); }));
    }
    return keptLetters >= minLanguageLetters ? kept : text;
}

// Whether a text in Arabic letters is Arabic: it writes only the Arabic alphabet's letters, none
// of those Persian, Urdu, Kurdish or Pashto add (پ, چ, گ, ی, ک, ے...), and the article al-.
bool writtenAsArabic(const QString& sample)
{
    const auto beyondAlphabet = [](QChar c) {
        return c.script() == QChar::Script_Arabic && c.isLetter()
            && (c.unicode() < 0x621 || c.unicode() > 0x64a);
    };
    static const QRegularExpression article(QStringLiteral("(?:^| )ال"));
    return std::none_of(sample.begin(), sample.end(), beyondAlphabet) && sample.contains(article);
}

// Whether a text in Hebrew letters is Yiddish: it writes the doubled letters װ, ױ and ײ, the rafe,
// and marks the vowels of its alef (אַ, אָ), which Hebrew prose does not.
bool writtenAsYiddish(const QString& sample)
{
    return std::any_of(sample.begin(), sample.end(), [](QChar c) {
        return (c.unicode() >= 0x5f0 && c.unicode() <= 0x5f2) || c.unicode() == 0x5bf || c.unicode() == 0x5b7
            || c.unicode() == 0x5b8;
    });
}

// The language of a script that one language alone writes, when most of the sample's letters are
// in it: a short text in it is that language, however little its fingerprint says. Han, kana and
// Hangul are told apart by settleNeighbours; Arabic and Hebrew letters only when the letters and
// signs of the other languages that write them are missing. Empty for the scripts that several
// languages write alike (Latin, Cyrillic, Devanagari, Bengali...).
QString ownScriptLanguage(const QString& sample)
{
    static const QHash<int, QString> languages { { QChar::Script_Greek, "ell" },
        { QChar::Script_Hangul, "kor" }, { QChar::Script_Thai, "tha" }, { QChar::Script_Georgian, "kat" },
        { QChar::Script_Armenian, "hye" }, { QChar::Script_Han, "zho" }, { QChar::Script_Hiragana, "zho" },
        { QChar::Script_Katakana, "zho" }, { QChar::Script_Arabic, "ara" }, { QChar::Script_Hebrew, "heb" } };
    QHash<QString, int> letters;
    int all = 0;
    for (const QChar c : sample) {
        const int weight = letterWeight(c);
        all += weight;
        if (weight > 0)
            letters[languages.value(c.script())] += weight;
    }
    for (auto it = letters.cbegin(); it != letters.cend(); ++it) {
        if (it.key().isEmpty() || 2 * it.value() <= all)
            continue;
        if ((it.key() == QLatin1String("ara") && !writtenAsArabic(sample))
            || (it.key() == QLatin1String("heb") && writtenAsYiddish(sample)))
            return QString();
        return it.key();
    }
    return QString();
}

// Whether the text writes letters that a neighbour of code writes and code never does, a
// neighbour that no fingerprint knows: Assamese writes ৰ and ৱ in Bengali letters.
bool writtenByUnknownNeighbour(const QString& code, const QString& sample)
{
    return code == QLatin1String("ben") && count(sample, QStringLiteral("ৰৱ")) >= minOwnLetters;
}

// The text's lines without blank ones, each with its white space simplified.
QString simplifiedLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString simplified = line.simplified();
        if (!simplified.isEmpty())
            lines.append(simplified);
    }
    return lines.join(QLatin1Char('\n'));
}

// The first length characters of what simplify makes of text (collapsing its blanks), from a part
// of a long text when that part gives as many: what it makes of a text's start starts what it
// makes of the whole.
template <class Simplify> QString simplifiedStart(const QString& text, int length, Simplify simplify)
{
    constexpr int reach = 4;
    if (text.size() > reach * length) {
        const QString start = simplify(text.left(reach * length));
        if (start.size() >= length)
            return start.left(length);
    }
    return simplify(text).left(length);
}

} // namespace rules

QString LanguageGuesser::guess(const QString& text) const
{
    const QString simplified
        = simplifiedStart(text, maxLanguageChars, [](const QString& part) { return part.simplified(); });
    int letters = 0;
    int others = 0;
    for (const QChar c : simplified) {
        const int weight = letterWeight(c);
        if (weight > 0)
            letters += weight;
        else if (!c.isSpace())
            ++others;
    }
    if (letters < minLanguageLetters || !isValid())
        return QStringLiteral("und");
    const LanguageSample taken
        = languageSample(simplifiedStart(withoutNameLines(text), maxLanguageChars, simplifiedLines));
    if (taken.ownLetters < minLanguageLetters)
        return QStringLiteral("und");
    const QString& sample = taken.text;
    const QByteArray bytes = sample.toUtf8();
    const bool isLong = letters >= allLanguagesFromLetters;
    // Every language's fingerprint against the text. A long text takes the best; a short one is
    // told among the common languages only, and only when that is clear and no other language
    // lies closer (a short Slovenian text is no Czech).
    const QVector<Candidate> candidates = closest(m_fingerprints, m_comparisonOrder, bytes);
    if (candidates.isEmpty() || sharesHardlyAnything(candidates.first()))
        return QStringLiteral("und");
    // A text of mostly digits and signs is a table or a list of numbers: its words name a language
    // only when they are many and the fingerprints find a single language close to them (a club's
    // member list with towns, streets and remarks), not a few headings among the figures.
    const bool table = letters < minLetterShare * (letters + others);
    if (table && (weightedLetters(sample) < allLanguagesFromLetters || candidates.size() != 1))
        return QStringLiteral("und");
    // Where the fingerprints cannot tell a widely written language from a rare neighbour
    // (English from Scots, Spanish from Asturian), the widely written one it is, unless the words
    // only the neighbour writes say otherwise (see settleNeighbours).
    // Not so for a text in another script: a few letters of it say little to the fingerprints of
    // Latin-script languages, and Russian only neighbours the other Cyrillic ones.
    QString chosen = candidates.first().name;
    const bool otherScript = writtenInOtherScript(sample);
    const bool cyrillic = count(sample.toLower(), cyrillicLetters()) >= minOwnLetters;
    for (const Candidate& candidate : candidates) {
        if (otherScript && !(cyrillic && candidate.name == QLatin1String("ru")))
            continue;
        if (commonLanguages().contains(candidate.name)) {
            chosen = candidate.name;
            break;
        }
    }
    const QString code = isocodes::languageCode(chosen);
    if (code.isEmpty())
        return QStringLiteral("und");
    QStringList close;
    for (const Candidate& candidate : candidates)
        close.append(isocodes::languageCode(candidate.name));
    const QString settled = settleNeighbours(code, sample, close);
    if (writtenByUnknownNeighbour(settled, sample))
        return QStringLiteral("und");
    const QString ownScript = ownScriptLanguage(sample);
    if (!isLong && !ownScript.isEmpty())
        return settleNeighbours(ownScript, sample, close);
    if (!isLong) {
        const QVector<Candidate> common = classified(m_common, bytes);
        if (common.size() != 1
            || settleNeighbours(isocodes::languageCode(common.first().name), sample, close) != settled
            || !toldFromNeighbours(settled, sample, close))
            return QStringLiteral("und");
    }
    return settled;
}

} // namespace vaj::dizez
