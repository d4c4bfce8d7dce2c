// Places inside runs of Han, kana and Hangul letters, and declined names of places.
#include "gazetteer.h"
#include "gazetteerparts.h"
#include "ruledata.h"

#include <QRegularExpression>
#include <algorithm>

namespace vaj::dizez {

using namespace places;

namespace {

// The case endings that languages which decline their place names put on them ("w Krakowie",
// "v Brně", "Tiranës", "Liepājas", "Debrecenben"): longest first. Not Greek: its surnames in the
// genitive ("Γεωργίου") read like declined places.
// The endings of the cases of places' names, by language (data/declension.rules).
const QHash<QString, QStringList>& caseEndings()
{
    static const QHash<QString, QStringList> endings = declensionTable(QStringLiteral("case-endings"));
    return endings;
}

// The last letter that a declined name drops before its ending ("Kraków" → "Krakowie" keeps
// none, "Liepāja" → "Liepājas" none, "Tirana" → "Tiranës" drops the "a").
const QStringList& droppedVowels()
{
    static const QStringList vowels
        = ruleData(QStringLiteral("declension.rules")).values(QStringLiteral("dropped-vowels"));
    return vowels;
}

// Ukrainian writes "і" (or "ї") in a name's closed last syllable and "о", "е" (or "є") once an
// ending opens it: "Київ" → "у Києві", "Львів" → "у Львові", "Харків" → "Харкова". Czech
// softens a name's last consonant before "-e"/"-ě": "Praha" → "v Praze", "Amerika" → "v
// Americe". The stems of the name for a declined stem, the change turned back.
QStringList alternatedStems(const QString& stem, const QString& language)
{
    if (stem.size() < 2)
        return {};
    QString base = stem;
    if (language == QLatin1String("ukr")) {
        const int at = int(stem.size()) - 2;
        const QChar vowel = stem.at(at);
        if (vowel == QChar(0x0454)) // є
            base[at] = QChar(0x0457); // ї
        else if (vowel == QChar(0x043e) || vowel == QChar(0x0435)) // о, е
            base[at] = QChar(0x0456); // і
        else
            return {};
        return { base };
    }
    // Czech, Slovak, Slovene and Croatian drop a last syllable's "e" before an ending: "Gradec" →
    // "v Gradcu", "Hradec" → "v Hradci".
    static const QStringList fleetingE { "ces", "slk", "slv", "hrv", "bos" };
    QStringList stems;
    if (fleetingE.contains(language) && stem.endsWith(QLatin1Char('c')) && stem.size() >= 3
        && !QStringLiteral("aeiouyáéíóúýě").contains(stem.at(stem.size() - 2).toLower()))
        stems.append(stem.chopped(1) + QStringLiteral("ec"));
    if (language == QLatin1String("ces")) {
        static const QList<QPair<QString, QString>> softened { { "z", "h" }, { "c", "k" }, { "ř", "r" },
            { "š", "ch" } };
        for (const auto& [soft, hard] : softened) {
            if (stem.endsWith(soft))
                return stems + QStringList { stem.chopped(int(soft.size())) + hard };
        }
    }
    if (!stems.isEmpty())
        return stems;
    // Finnish puts an "i" between a name that ends in a consonant and its ending:
    // "Regensburgissa".
    if (language == QLatin1String("fin")) {
        static const QString vowels = QStringLiteral("aeiouyäö");
        if (stem.endsWith(QLatin1Char('i')) && !vowels.contains(stem.at(stem.size() - 2).toLower()))
            return { stem.chopped(1) };
        return {};
    }
    // Hungarian lengthens a name's last "a" and "e" before an ending: "Nyíregyháza" →
    // "Nyíregyházán", "Eger" keeps its.
    if (language == QLatin1String("hun")) {
        if (stem.endsWith(QChar(0x00e1))) // á
            return { stem.chopped(1) + QLatin1Char('a') };
        if (stem.endsWith(QChar(0x00e9))) // é
            return { stem.chopped(1) + QLatin1Char('e') };
        return {};
    }
    // Polish softens "g" and "r" before the locative's "-e": "Praga" → "w Pradze"; and opens a
    // closed last syllable's "ó" to "o" once an ending follows: "Tarnów" → "w Tarnowie".
    if (language == QLatin1String("pol")) {
        static const QList<QPair<QString, QString>> softened { { "dz", "g" }, { "rz", "r" } };
        for (const auto& [soft, hard] : softened) {
            if (stem.endsWith(soft))
                return { stem.chopped(int(soft.size())) + hard };
        }
        // And drops a last syllable's "e" before an ending: "Ołomuniec" → "w Ołomuńcu".
        if (stem.endsWith(QStringLiteral("ńc")))
            return { stem.chopped(2) + QStringLiteral("niec") };
        if (stem.at(stem.size() - 2) == QLatin1Char('o') && !droppedVowels().contains(stem.right(1))) {
            base[stem.size() - 2] = QChar(0x00f3); // ó
            return { base };
        }
    }
    return {};
}

} // namespace

namespace places {

// The prepositions Hebrew and Arabic glue to a name, "in", "to" and "from"; empty for other languages.
QString gluedPrepositionsOf(const QString& language)
{
    static const QHash<QString, QString> letters = [] {
        QHash<QString, QString> table;
        const QHash<QString, QStringList> rows = placeWordsByLanguage(QStringLiteral("glued-prepositions"));
        for (auto it = rows.cbegin(); it != rows.cend(); ++it)
            table.insert(it.key(), it->join(QString()));
        return table;
    }();
    return letters.value(language);
}

// The "and" that Hebrew and Arabic glue to the next word; none for other languages.
QChar gluedAndOf(const QString& language)
{
    static const QHash<QString, QStringList> ands = placeWordsByLanguage(QStringLiteral("glued-and"));
    const QStringList row = ands.value(language);
    return row.isEmpty() ? QChar() : row.constFirst().at(0);
}

} // namespace places

namespace {

// Stems of a name shorter than this are too likely another word's.
constexpr int minDeclinedStem = 4;

// Katakana writes one loanword in one run of its letters: a name inside a longer one is another
// word ("プライマリ", primary, holds Mali's "マリ"). A name glued to Latin letters is part of a
// longer name too ("中国Linux论坛").
bool insideALongerWord(const QString& text, int runStart, int start, int end)
{
    auto katakana = [&](int at) {
        return text.at(at).script() == QChar::Script_Katakana || text.at(at) == QChar(0x30fc); // ー
    };
    if (katakana(start)
        && ((start > runStart && katakana(start - 1)) || (end < text.size() && katakana(end))))
        return true;
    return end < text.size() && text.at(end).script() == QChar::Script_Latin;
}

// A firm, a bank or a university named after its town or country ("美国电话电报公司", "中国银行",
// "大阪大学"): the word for it follows in the same run, no particle or "of" between.
bool startsAFirmsName(const QStringRef& after)
{
    static const QStringList firms = placeWordList(QStringLiteral("run-firm-words"));
    static const QString breaks = QStringLiteral("的のでにへと和及或在、");
    const QStringRef near = after.left(10);
    for (const QString& firm : firms) {
        const int at = int(near.indexOf(firm));
        if (at >= 0
            && std::none_of(near.begin(), near.begin() + at, [&](QChar c) { return breaks.contains(c); }))
            return true;
    }
    return false;
}

// A run that a field's label, a punctuation mark or the line's start comes before, and the line's
// end or a punctuation mark after: not a word of a longer name ("《中国 Linux 论坛》").
bool aloneInItsPart(const QString& text, int start, int end)
{
    static const QString quotes = QStringLiteral("《「『“\"");
    int before = start - 1;
    while (before >= 0 && (text.at(before) == QLatin1Char(' ') || text.at(before) == QChar(0x3000)))
        --before;
    int after = end;
    while (after < text.size() && (text.at(after) == QLatin1Char(' ') || text.at(after) == QChar(0x3000)))
        ++after;
    const bool openedBefore
        = before < 0 || (!isNameChar(text.at(before)) && !quotes.contains(text.at(before)));
    const bool closedAfter = after >= text.size() || text.at(after) == QLatin1Char('\n')
        || text.at(after) == QLatin1Char('\r') || (!isNameChar(text.at(after)) && after == end);
    return openedBefore && closedAfter;
}

} // namespace

// A city's name in a run of letters is one where the run is that name alone in Hangul ("서울 본사";
// Japanese writes surnames apart that are cities' names too, "豊田　太郎"), where a
// "city" ending follows it ("上海市", not "京都府立高校" nor "広島県"), after a Chinese preposition of place
// ("在上海") or before a Japanese or Korean particle of place ("大阪で", "부산에서"). Not inside other words
// ("上海华明印刷"). So is one after its province's or prefecture's name ("安徽芜湖"), one that goes on a
// list of places just found ("在德国、匈牙利和斯洛伐克"), and one after a country's name ("墨西哥蒙特雷").
// A country's name in a run of Chinese or Japanese is one where the run names nothing else there: a
// name of three letters or more ("斯洛伐克", "ドイツ"), a shorter one only alone in its part of the
// line ("生産国：日本"), between the run's ends, a list's "and" ("德国和匈牙利") or a preposition and a
// particle ("从日本进口", "日本で"). Not the country's language, script or typeface ("日本語",
// "ドイツ語", "ギリシャ文字", "ドイツ字体"), nor a firm, a bank or a university named after it
// ("中国银行").
int Gazetteer::runCountryAt(
    const QString& text, int at, int start, int end, QPair<QChar, QChar> around, FoundPlaces& places) const
{
    static const QString prepositions = QStringLiteral("在从從到于於至往赴");
    static const QString joins = QStringLiteral("和与與及或");
    // A language's name, or a script's or a typeface's ("ギリシャ文字", "ドイツ字体").
    static const QString languageWords = QStringLiteral("語语文字");
    static const QStringList particles = placeWordList(QStringLiteral("run-country-particles"));
    if (!m_runNameStarts.contains(text.at(at)))
        return 0;
    for (int size = std::min(m_longestRunCountry, end - at); size >= 2; --size) {
        const auto found = m_runCountries.constFind(text.mid(at, size));
        if (found == m_runCountries.cend())
            continue;
        const QStringRef after = text.midRef(at + size, end - at - size);
        // These scripts break a line inside a word ("タイ" / "ムアウト"): the run goes on at the next
        // line's start.
        const QChar next = after.isEmpty() ? around.second : after.at(0);
        const QChar previous = at == start ? around.first : text.at(at - 1);
        if ((!next.isNull() && languageWords.contains(next)) || startsAFirmsName(after))
            return 0;
        // Katakana spells a longer word on: "シリアル" (serial) is no "シリア" (Syria).
        auto katakana = [](QChar c) { return c.script() == QChar::Script_Katakana; };
        if ((!next.isNull() && katakana(next) && katakana(text.at(at + size - 1)))
            || (!previous.isNull() && katakana(previous) && katakana(text.at(at))))
            return 0;
        // Japanese writes its particles in hiragana before a name too: "製品は日本で".
        const bool openBefore = previous.isNull() || prepositions.contains(previous)
            || joins.contains(previous)
            || (previous.script() == QChar::Script_Hiragana && text.at(at).script() == QChar::Script_Han);
        // A country's parts: "中国东部沿海城市", "中国各地".
        static const QStringList parts = placeWordList(QStringLiteral("run-country-parts"));
        const bool openAfter = next.isNull() || joins.contains(next)
            || std::any_of(
                parts.begin(), parts.end(), [&](const QString& part) { return after.startsWith(part); })
            || std::any_of(
                particles.begin(), particles.end(), [&](const QString& p) { return after.startsWith(p); });
        const bool alone = at == start && after.isEmpty() && aloneInItsPart(text, start, end);
        // A short name before a Latin word is a part of a longer name ("中国Linux论坛").
        if (size < 3 && !alone
            && (((!openBefore || !openAfter) && !prepositions.contains(previous))
                || (!next.isNull() && next.unicode() < 0x250 && next.isLetter())))
            return 0;
        if (!places.contains(*found))
            places.append(*found);
        return size;
    }
    return 0;
}

void Gazetteer::citiesInRun(
    const QString& text, int start, int end, FoundPlaces& places, int& lastPlaceEnd) const
{
    static const QString prepositions = QStringLiteral("在从從到于於至往赴");
    static const QStringList particles = placeWordList(QStringLiteral("run-town-particles"));
    // The letters next to the run: another word on its line ("中国 Linux 论坛"), or the run's own
    // going on over a line's break; none after a mark.
    auto neighbourLetter = [&](int from, int step) {
        int breaks = 0;
        for (int i = from; i >= 0 && i < text.size(); i += step) {
            const QChar c = text.at(i);
            if (c.isSpace()) {
                breaks += c == QLatin1Char('\n');
                continue;
            }
            return isNameChar(c) && (breaks == 0 || (breaks == 1 && isRunScript(c))) ? c : QChar();
        }
        return QChar();
    };
    const QChar continuation = neighbourLetter(end, 1);
    const QChar precedent = neighbourLetter(start - 1, -1);
    // "、", "和", "与", "及", "或", "や", "と", "・", and the commas.
    static const QString listMarks = QStringLiteral("、和与與及或やと・，,");
    auto goesOnAList = [&](int at) {
        return lastPlaceEnd >= 0 && at - lastPlaceEnd == 1 && listMarks.contains(text.at(at - 1));
    };
    // "杭州、上海等地": a city's name that ends its run before a list's mark and another city's.
    auto startsAListOfCities = [&](int runEnd) {
        if (runEnd + 1 >= text.size()
            || (text.at(runEnd) != QChar(0x3001) && text.at(runEnd) != QChar(0x30fb)))
            return false;
        for (int size = std::min(m_longestCityStem, int(text.size()) - runEnd - 1); size >= 2; --size) {
            const auto other = m_cityStems.constFind(text.mid(runEnd + 1, size));
            if (other != m_cityStems.cend() && !m_countries.contains(*other))
                return true;
        }
        return false;
    };
    // A news item's dateline: "本报宁波3月14日电", "新华社北京5月2日电".
    auto beforeADateline = [&](int nameEnd) {
        static const QRegularExpression dateline(QStringLiteral("^\\d{1,2}月\\d{1,2}日(?:电|讯)"));
        return dateline.match(text.midRef(nameEnd, 12)).hasMatch();
    };
    int countryEnd = -1;
    for (int at = start; at + 2 <= end; ++at) {
        // A smaller town between its prefecture or province and "city": "新潟県燕市", "江苏省昆山市".
        if (!m_addressTownStems.isEmpty() && afterARegion(text, start, at)) {
            int size = 1;
            while (size <= 4 && at + size < end
                && !(text.at(at + size) == QChar(0x5e02)
                    && m_addressTownStems.contains(text.mid(at, size)))) // 市
                ++size;
            if (size <= 4 && at + size < end) {
                const QString place = m_addressTownStems.value(text.mid(at, size));
                if (!places.contains(place))
                    places.append(place);
                lastPlaceEnd = at + size;
                at += size;
                continue;
            }
        }
        int matched = 0;
        const int longest = m_runNameStarts.contains(text.at(at)) ? m_longestCityStem : 0;
        for (int size = std::min(longest, end - at); size >= 2; --size) {
            const auto found = m_cityStems.constFind(text.mid(at, size));
            if (found == m_cityStems.cend())
                continue;
            const QStringRef after = text.midRef(at + size, end - at - size);
            const bool country = m_countries.contains(*found);
            // "京都府立", "大阪市立": run by the prefecture or city, an institution's name.
            const bool named
                = (after.isEmpty() && at == start && text.at(at).script() == QChar::Script_Hangul && !country)
                || std::any_of(cityEndings().begin(), cityEndings().end() - provinceEndings(),
                    [&](const QString& ending) {
                        return after.startsWith(ending)
                            && !after.mid(int(ending.size())).startsWith(QChar(0x7acb)); // 立
                    })
                || (at > start && prepositions.contains(text.at(at - 1)))
                || std::any_of(particles.begin(), particles.end(),
                    [&](const QString& particle) {
                        // "できる", "can", is no particle: "パースできる" parses, "バインドできる" binds.
                        return after.startsWith(particle)
                            && !(particle == QStringLiteral("で")
                                && after.mid(1).startsWith(QChar(0x304d))); // き
                    })
                || goesOnAList(at) || (!country && (at == countryEnd || afterARegion(text, start, at)))
                || (!country
                    && (after.startsWith(QStringLiteral("等地"))
                        || after.startsWith(QStringLiteral("等城市"))))
                || (!country && after.isEmpty() && startsAListOfCities(end))
                || (!country && beforeADateline(at + size))
                || (country && at == start && after.isEmpty() && text.at(at).script() != QChar::Script_Hangul
                    && aloneInItsPart(text, start, end));
            if (!named || insideALongerWord(text, start, at, at + size) || startsAFirmsName(after))
                continue;
            if (!places.contains(*found))
                places.append(*found);
            matched = size;
            lastPlaceEnd = at + size;
            countryEnd = country ? at + size : -1;
            break;
        }
        if (matched == 0) {
            matched = runCountryAt(text, at, start, end, { precedent, continuation }, places);
            if (matched > 0) {
                lastPlaceEnd = at + matched;
                countryEnd = at + matched;
            }
        }
        at += std::max(matched, 1) - 1;
    }
}

bool Gazetteer::afterARegion(const QString& text, int runStart, int at) const
{
    static const QString endings = QStringLiteral("省県县府都道");
    const int nameEnd = at > runStart && endings.contains(text.at(at - 1)) ? at - 1 : at;
    for (int size = 2; size <= 4 && nameEnd - size >= runStart; ++size) {
        if (m_regionStems.contains(text.mid(nameEnd - size, size)))
            return true;
    }
    return false;
}

const Gazetteer::Entry* Gazetteer::oneWordEntry(const QString& name, const QString& language) const
{
    const auto found = m_byFirstWord.constFind(name);
    if (found == m_byFirstWord.constEnd())
        return nullptr;
    for (const Entry& entry : *found) {
        if (entry.words.size() == 1
            && (entry.languages.isEmpty() || entry.languages.contains(language)
                || entry.languages.contains(QLatin1String("eng"))))
            return &entry;
    }
    return nullptr;
}

const Gazetteer::Entry* Gazetteer::declinedEntry(
    const QString& word, const QString& language, bool* spatial) const
{
    // Languages that say "in", "from" and "to" by a case ending, and their endings that do not.
    static const QHash<QString, QStringList> spatialCases = declensionTable(QStringLiteral("spatial"));
    // The endings of a name's nominative that its cases replace ("Kauno" of "Kaunas").
    static const QHash<QString, QStringList> nominatives
        = declensionTable(QStringLiteral("nominative-endings"));
    const auto cases = spatialCases.constFind(language);
    *spatial = false;
    // Hebrew and Arabic write "in", "to" and "from" glued to the name ("בירושלים", "לחיפה",
    // "بدبي"): a place after one of them is meant as one.
    const QString glued = gluedPrepositionsOf(language);
    if (!glued.isEmpty()) {
        QString rest = word;
        // "and" glued before: "وبيروت" (and Beirut), the next of a list, which counts after a place;
        // "وبدبي" (and in Dubai).
        if (rest.size() > 4 && rest.at(0) == gluedAndOf(language)) {
            if (const Entry* entry = oneWordEntry(rest.mid(1), language))
                return entry;
            rest = rest.mid(1);
        }
        // Not before three letters: "מקום" ("a place") is no "from Qom".
        if (rest.size() <= 4 || !glued.contains(rest.at(0)))
            return nullptr;
        *spatial = true;
        // Hebrew doubles a name's first "ו" after a prefix ("בוורשה", in Warsaw): "מורשה" is
        // "authorised", no "from Warsaw".
        static const QChar vav(0x05d5);
        if (language == QLatin1String("heb") && rest.at(1) == vav) {
            if (rest.at(2) != vav)
                return nullptr;
            const Entry* entry = oneWordEntry(rest.mid(1), language);
            return entry ? entry : oneWordEntry(rest.mid(2), language);
        }
        return oneWordEntry(rest.mid(1), language);
    }
    // Turkish writes a name's endings after an apostrophe ("Ankara'da", "İzmir'den"); English its
    // possessive ("London's").
    const int apostrophe = int(std::max(word.indexOf(QLatin1Char('\'')), word.indexOf(QChar(0x2019))));
    if (apostrophe > 0) {
        const QString ending = word.mid(apostrophe + 1);
        if (language != QLatin1String("tur") && ending != QLatin1String("s"))
            return nullptr;
        *spatial = cases != spatialCases.cend() && ending != QLatin1String("s");
        return oneWordEntry(word.left(apostrophe), language);
    }
    // Greek drops a masculine name's final "ς" in the accusative and genitive ("στον Πειραιά").
    if (language == QLatin1String("ell") && word.size() >= minDeclinedStem)
        return oneWordEntry(word + QChar(0x03c2), language);
    // Polish names of countries in the plural ("Niemcy", "Węgry", "Włochy"): the genitive drops
    // the ending and puts "ie" before the last consonant ("do Niemiec", "z Węgier"), the locative
    // softens that consonant before "-ech" ("w Niemczech", "na Węgrzech", "we Włoszech").
    if (language == QLatin1String("pol") && word.size() >= minDeclinedStem + 2) {
        QStringList plurals;
        if (word.endsWith(QLatin1String("iec")) || word.endsWith(QLatin1String("ier")))
            plurals.append(word.chopped(3) + word.right(1) + QLatin1Char('y'));
        static const QList<QPair<QString, QString>> softened { { "cz", "c" }, { "rz", "r" }, { "sz", "ch" } };
        for (const auto& [soft, hard] : softened) {
            if (word.endsWith(soft + QLatin1String("ech")))
                plurals.append(word.chopped(int(soft.size()) + 3) + hard + QLatin1Char('y'));
        }
        for (const QString& plural : qAsConst(plurals)) {
            if (const Entry* entry = oneWordEntry(plural, language))
                return entry;
        }
    }
    // Czech and Slovak towns named in the plural drop their ending in the genitive: "z Klatov"
    // (Klatovy), "z Pardubic" (Pardubice).
    if ((language == QLatin1String("ces") || language == QLatin1String("slk"))
        && word.size() >= minDeclinedStem) {
        for (const QChar ending : { QLatin1Char('y'), QLatin1Char('e') }) {
            if (const Entry* entry = oneWordEntry(word + ending, language))
                return entry;
        }
    }
    const QStringList endings = caseEndings().value(language);
    for (const QString& ending : endings) {
        if (!word.endsWith(ending) || word.size() - ending.size() < minDeclinedStem)
            continue;
        const QString stem = word.chopped(int(ending.size()));
        for (const QString& base : QStringList { stem } + alternatedStems(stem, language)) {
            for (const QString& vowel :
                QStringList { QString() } + droppedVowels() + nominatives.value(language)) {
                if (const Entry* entry = oneWordEntry(base + vowel, language)) {
                    // Finnish lengthens a name's last vowel before "n" to say "into" ("Vaasaan"):
                    // the vowel that the ending seemed to drop is the name's own before the genitive
                    // "n" ("Savonlinnan", of Savonlinna).
                    const bool genitive = language == QLatin1String("fin") && !vowel.isEmpty()
                        && ending.size() == 2 && ending.startsWith(vowel)
                        && ending.endsWith(QLatin1Char('n'));
                    *spatial = cases != spatialCases.cend() && !genitive && !cases->contains(ending);
                    return entry;
                }
            }
        }
    }
    return nullptr;
}

namespace {

// Whether a word is a case of a name's word ("Новгороде" of "Новгород", "Górze" of "Góra").
bool declinedFrom(const QString& word, const QString& name, const QString& language)
{
    for (const QString& ending : caseEndings().value(language)) {
        if (!word.endsWith(ending) || word.size() - ending.size() < 2)
            continue;
        const QString stem = word.chopped(int(ending.size()));
        for (const QString& base : QStringList { stem } + alternatedStems(stem, language)) {
            if (name.startsWith(base)
                && (name.size() == base.size()
                    || (name.size() == base.size() + 1 && droppedVowels().contains(name.right(1)))))
                return true;
        }
    }
    return false;
}

} // namespace

// Russian, Ukrainian and Polish decline both words of a name made of an adjective and a noun
// ("в Нижнем Новгороде", "из Великого Новгорода", "w Zielonej Górze", "z Nowego Sącza"): the
// adjective by its own endings, the noun as a one-word name.
const Gazetteer::Entry* Gazetteer::declinedPairEntry(
    const QString& first, const QString& second, const QString& language) const
{
    // An oblique adjective ending and the nominative endings it may come from, longest first.
    static const QHash<QString, QList<QPair<QString, QStringList>>> adjectiveEndings {
        { "rus",
            { { "ого", { "ий", "ый", "ой" } }, { "его", { "ий" } }, { "ому", { "ий", "ый", "ой" } },
                { "ему", { "ий" } }, { "ыми", { "ые" } }, { "ими", { "ие" } }, { "ом", { "ий", "ый", "ой" } },
                { "ем", { "ий" } }, { "ым", { "ый" } }, { "им", { "ий" } }, { "ых", { "ые" } },
                { "их", { "ие" } }, { "ой", { "ая" } }, { "ую", { "ая" } }, { "ей", { "яя" } } } },
        { "ukr",
            { { "ого", { "ий" } }, { "ому", { "ий" } }, { "ім", { "ий" } }, { "им", { "ий" } },
                { "ої", { "а" } }, { "ій", { "а" } }, { "ою", { "а" } }, { "у", { "а" } } } },
        { "pol",
            { { "ego", { "y", "i" } }, { "emu", { "y", "i" } }, { "ych", { "e" } }, { "ich", { "ie" } },
                { "ej", { "a" } }, { "ym", { "y" } }, { "im", { "i" } }, { "ą", { "a" } } } },
    };
    const auto endings = adjectiveEndings.constFind(language);
    if (endings == adjectiveEndings.cend())
        return nullptr;
    for (const auto& [ending, nominatives] : *endings) {
        if (!first.endsWith(ending) || first.size() - ending.size() < 3)
            continue;
        for (const QString& nominative : nominatives) {
            const auto found = m_byFirstWord.constFind(first.chopped(int(ending.size())) + nominative);
            if (found == m_byFirstWord.constEnd())
                continue;
            for (const Entry& entry : *found) {
                if (entry.words.size() != 2
                    || !(entry.languages.isEmpty() || entry.languages.contains(language)
                        || entry.languages.contains(QLatin1String("eng"))))
                    continue;
                if (second == entry.words.at(1) || declinedFrom(second, entry.words.at(1), language))
                    return &entry;
            }
        }
    }
    return nullptr;
}

} // namespace vaj::dizez
