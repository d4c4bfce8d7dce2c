// The gazetteer built from the installed data: iso-codes, ICU, libgweather, libgeonames and
// data/places.rules.
#include "gazetteer.h"
#include "gazetteerparts.h"
#include "isocodes.h"
#include "ruledata.h"

#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
// GLib's headers name a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <geonames/geonames.h>
#pragma pop_macro("signals")
#include <algorithm>
#include <memory>
#include <unicode/locid.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>
#include <vector>

namespace vaj::dizez {

using namespace places;

namespace {

// The name in the placeLanguages() list of the language a country speaks ("da" for "DK"); empty
// when it is none of them.
QString countryLanguage(const char* countryCode)
{
    icu::Locale locale("und", countryCode);
    UErrorCode status = U_ZERO_ERROR;
    locale.addLikelySubtags(status);
    const QString language = U_SUCCESS(status) ? QString::fromLatin1(locale.getLanguage()) : QString();
    return placeLanguages().contains(language) ? language : QString();
}

// The German catalogue keeps a few towns under a spelling the town itself gave up ("Århus" for
// Aarhus): where the town's own language writes its name as English does and German only writes
// the same letters otherwise, that common spelling names it.
QString townName(const QString& english, const QString& german, const QString& local)
{
    if (german.isEmpty())
        return english;
    if (german != english && local == english && foldedSpelling(german) == foldedSpelling(english))
        return english;
    return german;
}

} // namespace

namespace places {

// The place that an earlier source already names a town under, by the first of its spellings
// known: each source names some towns otherwise ("Charkow" in one, "Charkiw" in another, "New
// York" and "New York City"), and one town must come out under one name whatever the text writes.
// Not by a name in another script: transliterations of different towns often meet ("Фрайбург").
bool isLatin(const QString& name);

} // namespace places

namespace {

QString knownPlace(const Gazetteer& gazetteer, const QList<QPair<QString, QString>>& spellings)
{
    for (const auto& [spelling, language] : spellings) {
        if (!isLatin(spelling))
            continue;
        const QString place = gazetteer.placeNamed(spelling, language);
        // Not a country that one language names as the town ("Grenade", Granada and Grenada in
        // French).
        if (!place.isEmpty() && !(language != QLatin1String("eng") && gazetteer.isCountry(place)))
            return place;
    }
    return QString();
}

// The towns of 15,000 people or more in Europe of the GeoNames data that Debian's libgeonames ships
// (CC-BY-4.0), under their English names and their names in the gazetteer's languages. Many are
// words or surnames too ("Most", "Reading", "Sousa"): they count only where the text says it
// means the place.
// Beyond Europe, only towns this large: the small ones are rarely named in our users' papers, and
// each is one more word that may be taken for a place.
constexpr guint minTownPopulationAbroad = 100000;

// The names of the large cities in the languages of other scripts: few enough to read at start.
constexpr guint minLargeCityPopulation = 250000;

// And of the towns of the countries that write those scripts, as many as of Europe's.
constexpr guint minOwnScriptTownPopulation = 15000;

// The countries that write a catalogue's script or language, whose smaller towns it names too:
// their papers name them in it (data/places.rules).
const QHash<QString, QByteArrayList>& ownTownsOfCatalogues()
{
    static const QHash<QString, QByteArrayList> countries = [] {
        QHash<QString, QByteArrayList> table;
        for (const RuleSection* section : placeData().named(QStringLiteral("own-script-towns"))) {
            for (const QString& code : section->values())
                table[section->key].append(code.toLatin1());
        }
        return table;
    }();
    return countries;
}

// Hebrew and Arabic leave short vowels unwritten, so that a short name reads as words
// do ("שהם", Shoham, is "that they"; "بلد", Balad, "a country"), and Arabic's smaller towns are
// often named by a noun or an adjective with the article ("الحي", the quarter; "الجديدة", the
// new): of their smaller towns, only names of four letters or more without the article, and in
// Arabic, whose towns are many, only those of 100,000 people or more.
bool wordLikeSmallerTown(const QString& catalogue, const QString& name, guint population)
{
    if (catalogue != QLatin1String("he") && catalogue != QLatin1String("ar")
        && catalogue != QLatin1String("fa"))
        return false;
    const int letters = int(std::count_if(name.begin(), name.end(), [](QChar c) { return c.isLetter(); }));
    return letters < 4 || (catalogue == QLatin1String("ar") && name.startsWith(QStringLiteral("ال")))
        || (catalogue == QLatin1String("ar") && population < 100000);
}

// A catalogue's name without the marks of writing direction that some carry ("\u200fנהריה"),
// and, where the English name joins its words with a hyphen ("Ma'alot-Tarshiha"), with the
// hyphen too, as the town's own papers write it ("מעלות-תרשיחא").
QStringList catalogueSpellings(QString name, const QString& english)
{
    static const QRegularExpression directionMarks(
        QStringLiteral("[\\x{200e}\\x{200f}\\x{202a}-\\x{202e}\\x{2066}-\\x{2069}]"));
    name.remove(directionMarks);
    name = name.trimmed();
    QStringList spellings { name };
    if (english.contains(QLatin1Char('-')) && name.contains(QLatin1Char(' '))
        && name.count(QLatin1Char(' ')) == english.count(QLatin1Char('-')) + english.count(QLatin1Char(' ')))
        spellings.append(QString(name).replace(QLatin1Char(' '), QLatin1Char('-')));
    return spellings;
}

// Arabic writes many towns' names with the article ("الزرقاء", which the catalogue writes
// "زرقاء"), and the catalogue names a few by their emirate or as "city of" ("إمارة الشارقة"):
// the other spellings of a name.
QStringList arabicSpellings(const QString& name)
{
    static const QString article = QStringLiteral("ال");
    static const QStringList prefixes { QStringLiteral("إمارة "), QStringLiteral("مدينة ") };
    QStringList spellings;
    QString bare = name;
    for (const QString& prefix : prefixes) {
        if (name.startsWith(prefix)) {
            bare = name.mid(int(prefix.size()));
            spellings.append(bare);
        }
    }
    if (!bare.startsWith(article) && !bare.contains(QLatin1Char(' ')))
        spellings.append(article + bare);
    return spellings;
}

template <class Towns>
void addLargeCities(Gazetteer& gazetteer, const Towns& towns, const Towns& smallerTowns)
{
    // Han, kana and Hangul spell other countries' towns by their sounds, and the short ones are
    // words ("나라", "country", is Nara's Korean name): only the towns of the countries that write
    // the script.
    static const QByteArrayList hanCountries { "CN", "TW", "HK", "MO", "JP" };
    static const QByteArrayList hangulCountries { "KR", "KP" };
    static const QStringList catalogues { "he", "ar", "fa", "hi", "ja", "ko", "zh_CN", "zh_TW", "th", "vi" };
    for (const QString& catalogue : catalogues) {
        const QByteArrayList* countries = catalogue == QLatin1String("ko")                  ? &hangulCountries
            : catalogue == QLatin1String("ja") || catalogue.startsWith(QLatin1String("zh")) ? &hanCountries
                                                                                            : nullptr;
        const QByteArrayList ownCountries = ownTownsOfCatalogues().value(catalogue);
        const QHash<QString, QString> names = isocodes::translations(QStringLiteral("geonames"), catalogue);
        const QString language = isocodes::languageCode(catalogue.left(2));
        // Vietnamese writes its towns in Latin letters with their tones ("Đà Nẵng"), and names few
        // towns abroad otherwise: all it names, its own country's also without marks.
        const bool latin = catalogue == QLatin1String("vi");
        auto add = [&](const auto& town) {
            if (countries && !countries->contains(town.country))
                return;
            const QString name = names.value(town.id);
            // Many are words too ("ساري", "valid", is Sari): a place only where the text says so.
            if (name.isEmpty() || (isLatin(name) && !(latin && ownCountries.contains(town.country))))
                return;
            for (const QString& spelling : catalogueSpellings(name, town.english)) {
                gazetteer.add(spelling, town.place, language, true);
                // Not the smaller towns', whose names with the article read as words.
                if (catalogue == QLatin1String("ar") && town.population >= minLargeCityPopulation) {
                    for (const QString& other : arabicSpellings(spelling))
                        gazetteer.add(other, town.place, language, true);
                }
            }
        };
        // The smaller towns of Japan, China and Taiwan count in an address's run only ("新潟県燕市").
        auto addOfAddresses = [&](const auto& town) {
            if (countries != &hanCountries || !countries->contains(town.country))
                return;
            const QString name = names.value(town.id);
            if (!name.isEmpty() && isRunScript(name.at(0)))
                gazetteer.addTownOfAddresses(name, town.place);
        };
        auto ownSmallerTown = [&](const auto& town) {
            return ownCountries.contains(town.country)
                && !wordLikeSmallerTown(catalogue, names.value(town.id), town.population);
        };
        for (const auto& town : towns) {
            if (latin || town.population >= minLargeCityPopulation || ownSmallerTown(town))
                add(town);
            else
                addOfAddresses(town);
        }
        for (const auto& town : smallerTowns) {
            if (ownSmallerTown(town))
                add(town);
            else
                addOfAddresses(town);
        }
    }
}

// A string of a GeoNames record by its place; read without a format string, which GLib would
// parse again for each of the tens of thousands of records.
QString stringChild(GVariant* record, gsize index)
{
    GVariant* child = g_variant_get_child_value(record, index);
    const QString text = g_variant_is_of_type(child, G_VARIANT_TYPE_STRING)
        ? QString::fromUtf8(g_variant_get_string(child, nullptr))
        : QString();
    g_variant_unref(child);
    return text;
}

void addGeonamesTowns(Gazetteer& gazetteer, const QStringList& languageCodes)
{
    QHash<QString, QHash<QString, QString>> catalogues; // by language, of each language's town names
    for (const QString& language : placeLanguages())
        catalogues.insert(language, isocodes::translations(QStringLiteral("geonames"), language));
    const QHash<QString, QString>& german = catalogues[placeLanguages().first()];
    // In the data's order, so that where two towns share a name the same one keeps it in every run.
    struct Town
    {
        QString id;
        QString english;
        QString place;
        guint population;
        QByteArray country;
    };
    QVector<Town> towns;
    QVector<QPair<QString, QString>> addressTowns;
    QVector<Town> smallerTowns;
    static const QSet<QByteArray> ownScriptCountries = [] {
        QSet<QByteArray> set;
        for (const QByteArrayList& countries : ownTownsOfCatalogues())
            set.unite(QSet<QByteArray>(countries.begin(), countries.end()));
        return set;
    }();
    const int count = geonames_get_n_cities();
    towns.reserve(count);
    for (int i = 0; i < count; ++i) {
        GeonamesCity* city = geonames_get_city(i);
        if (!city)
            continue;
        const guint population = geonames_city_get_population(city);
        const bool kept = qstrncmp(geonames_city_get_timezone(city), "Europe/", 7) == 0
            || population >= minTownPopulationAbroad;
        // The record starts with the town's id and its English name.
        const QString key = stringChild(city, 0);
        const QString english = stringChild(city, 1);
        const QByteArray country(geonames_city_get_country_code(city));
        if (!kept) {
            // Smaller towns abroad count only in an address, but in their own country's script.
            addressTowns.append({ english, german.value(key, english) });
            static const QByteArrayList hanCountries { "CN", "TW", "JP" };
            if (population >= minOwnScriptTownPopulation
                && (ownScriptCountries.contains(country) || hanCountries.contains(country)))
                smallerTowns.append({ key, english, german.value(key, english), population, country });
            geonames_city_free(city);
            continue;
        }
        const QString germanName = german.value(key);
        const QString local = germanName.isEmpty() || germanName == english
            ? QString()
            : catalogues.value(countryLanguage(country.constData())).value(key, english);
        const QString place = townName(english, germanName, local);
        geonames_city_free(city);
        towns.append({ key, english, place, population, country });
    }
    gazetteer.addAddressTowns(std::move(addressTowns));
    // Each language's catalogue holds the towns it names otherwise, a fraction of them: read once,
    // by language and by town.
    QHash<QString, int> townById;
    townById.reserve(towns.size());
    for (int i = 0; i < towns.size(); ++i)
        townById.insert(towns.at(i).id, i);
    QVector<QVector<QPair<int, QString>>> namesByLanguage(languageCodes.size());
    QVector<QList<QPair<QString, QString>>> spellings(towns.size()); // name, language
    for (int k = 0; k < languageCodes.size(); ++k) {
        const QHash<QString, QString>& names = catalogues[placeLanguages().at(k)];
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            const int town = townById.value(it.key(), -1);
            // A name as in English counts in every language already.
            if (town >= 0 && !it.value().isEmpty() && it.value() != towns.at(town).english)
                namesByLanguage[k].append({ town, it.value() });
        }
        std::sort(namesByLanguage[k].begin(), namesByLanguage[k].end());
        for (const auto& [town, name] : qAsConst(namesByLanguage[k]))
            spellings[town].append({ name, languageCodes.at(k) });
    }
    // Under the name another source or a town of the same name gave it already, by its English
    // name first.
    for (int i = 0; i < towns.size(); ++i) {
        Town& town = towns[i];
        spellings[i].prepend({ town.english, QStringLiteral("eng") });
        const QString known = knownPlace(gazetteer, spellings.at(i));
        if (!known.isEmpty())
            town.place = known;
        gazetteer.add(town.english, town.place, QStringLiteral("eng"), true);
        // A large town named in English as a country is in only some languages ("Granada"): the
        // town, where its own language is one of them.
        if (town.population >= minTownPopulationAbroad
            && gazetteer.placeNamed(town.english, QStringLiteral("eng")).isEmpty()) {
            const QString language = countryLanguage(town.country.constData());
            if (!language.isEmpty())
                gazetteer.giveCountrysNameToTown(town.english, town.place, isocodes::languageCode(language));
        }
    }
    for (int k = 0; k < languageCodes.size(); ++k) {
        for (const auto& [town, name] : qAsConst(namesByLanguage.at(k)))
            gazetteer.add(name, towns.at(town).place, languageCodes.at(k), true);
    }
    // Serbian's catalogue names many of its own country's towns in Latin letters only ("Novi
    // Sad"); Macedonian and Bulgarian write most of them in the same Cyrillic ones ("Нови Сад").
    const int serbian = int(placeLanguages().indexOf(QStringLiteral("sr")));
    const QHash<QString, QString>& macedonian = catalogues[QStringLiteral("mk")];
    const QHash<QString, QString>& bulgarian = catalogues[QStringLiteral("bg")];
    static const QByteArrayList serbianCountries { "RS", "BA", "ME", "XK" };
    for (const Town& town : qAsConst(towns)) {
        if (serbian < 0 || serbian >= languageCodes.size() || !serbianCountries.contains(town.country)
            || !isLatin(catalogues[QStringLiteral("sr")].value(town.id)))
            continue;
        const QString name = macedonian.value(town.id, bulgarian.value(town.id));
        if (!name.isEmpty())
            gazetteer.add(name, town.place, languageCodes.at(serbian), true);
    }
    addLargeCities(gazetteer, towns, smallerTowns);
}

// The cities of the weather locations that Debian's libgweather-4-common ships (GPL-2+), with
// their names from its translations: every European one, and the others that are known well
// enough to be named otherwise in one of the languages. A town's name is often a surname or a
// word too ("Reading", "Bergen", "Split"), so they count only where the text says it means the
// place.
void addWeatherCities(Gazetteer& gazetteer, const QStringList& languageCodes)
{
    QFile file(QStringLiteral(VAJ_WEATHER_LOCATIONS));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QList<QHash<QString, QString>> catalogues;
    for (const QString& language : placeLanguages())
        catalogues.append(isocodes::translations(QStringLiteral("libgweather-4.0-locations"), language));
    QXmlStreamReader xml(&file);
    QStringList elements;
    QString region;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            elements.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString parent = elements.value(elements.size() - 1);
        elements.append(xml.name().toString());
        if (xml.name() != QLatin1String("_name")
            || (parent != QLatin1String("region") && parent != QLatin1String("city")))
            continue;
        const QString name = xml.readElementText().simplified();
        elements.removeLast(); // readElementText consumed the end of the element
        if (parent == QLatin1String("region")) {
            region = name;
            continue;
        }
        QList<QPair<QString, QString>> spellings { { name, QStringLiteral("eng") } };
        bool namedOtherwise = false;
        for (int i = 0; i < catalogues.size(); ++i) {
            const QString translated = catalogues.at(i).value(name);
            if (translated.isEmpty())
                continue;
            namedOtherwise = namedOtherwise || translated != name;
            spellings.append({ translated, languageCodes.at(i) });
        }
        if (!namedOtherwise && region != QLatin1String("Europe"))
            continue;
        // By the English name only: the translations of this list name different towns alike.
        const QString known = gazetteer.placeNamed(name, QStringLiteral("eng"));
        const QString place = known.isEmpty() ? catalogues.first().value(name, name) : known;
        for (const auto& spelling : spellings)
            gazetteer.add(spelling.first, place, spelling.second, true);
    }
}

} // namespace

void Gazetteer::add(const QString& spelling, const QString& place, const QString& language, bool ambiguous)
{
    if ((ambiguous && calendarWords().contains(spelling)) || feastNames().contains(spelling))
        return;
    if (!spelling.isEmpty() && isRunScript(spelling.at(0))) {
        QString stem = spelling;
        stem.remove(QLatin1Char(' '));
        if (wordsThatNameCountries().contains(stem))
            return;
        for (const QString& ending : cityEndings()) {
            if (stem.endsWith(ending) && stem.size() - ending.size() >= 2) {
                stem.chop(int(ending.size()));
                break;
            }
        }
        if (stem.size() >= 2 && !m_cityStems.contains(stem)) {
            m_cityStems.insert(stem, place);
            m_longestCityStem = std::max(m_longestCityStem, int(stem.size()));
            m_runNameStarts.insert(stem.at(0));
        }
        return;
    }
    // Called a quarter of a million times at start: the words are cut out of the name only for
    // a new entry, and compared in place otherwise.
    const QVector<Word> bounds = wordsOf(spelling);
    // Only plain names: words of letters that start with a capital (or a script without case).
    if (bounds.isEmpty() || !onlyWhiteSpaceOutside(spelling, bounds))
        return;
    const QString first = spelling.mid(bounds.first().start, bounds.first().end - bounds.first().start);
    if (first.at(0).isLower() || first.at(0).isDigit())
        return;
    auto wordAt = [&](int k) {
        return QStringRef(&spelling, bounds.at(k).start, bounds.at(k).end - bounds.at(k).start);
    };
    auto sameWords = [&](const QStringList& words) {
        if (words.size() != bounds.size())
            return false;
        for (int k = 1; k < int(bounds.size()); ++k) {
            if (words.at(k) != wordAt(k))
                return false;
        }
        return true;
    };
    QVector<Entry>& entries = m_byFirstWord.built[first];
    for (Entry& entry : entries) {
        // The first words are the key's.
        if (!sameWords(entry.words))
            continue;
        // A town's English name outweighs one language's name for another town ("Hangzhou" is
        // Zhengzhou in one, "Jaipur" Jayapura in another): most languages write it as English does.
        // Not a country's name ("Włochy" is Italy in Polish, and a quarter of Warsaw).
        if (entry.place != place && language == QLatin1String("eng") && !entry.languages.isEmpty()
            && !holdsCode(entry.languages, language) && !m_countries.contains(entry.place)) {
            entry.place = place;
            entry.languages = QStringList { language };
            entry.ambiguous = entry.ambiguous || ambiguous;
            entry.origin = m_adding;
            return;
        }
        // The first place named so keeps the name; the name may belong to more languages.
        if (entry.place == place && !entry.languages.isEmpty()) {
            if (language.isEmpty())
                entry.languages.clear();
            else if (!holdsCode(entry.languages, language))
                entry.languages.append(language);
        }
        return;
    }
    QStringList words { first };
    for (int k = 1; k < int(bounds.size()); ++k)
        words.append(wordAt(k).toString());
    Entry entry { words, place,
        ambiguous || ambiguousNames().contains(spelling) || givenNames().contains(spelling)
            || (words.size() == 1 && spelling.size() <= 3),
        language.isEmpty() ? QStringList() : QStringList { language }, m_adding };
    auto at = std::find_if(entries.begin(), entries.end(),
        [&](const Entry& other) { return other.words.size() < words.size(); });
    entries.insert(at, entry);
}

void Gazetteer::giveCountrysNameToTown(const QString& name, const QString& place, const QString& townLanguage)
{
    const QStringList words = splitName(name);
    const auto found = words.isEmpty() ? m_byFirstWord.built.end() : m_byFirstWord.built.find(words.first());
    if (found == m_byFirstWord.built.end())
        return;
    for (Entry& entry : *found) {
        if (entry.words != words)
            continue;
        if (m_countries.contains(entry.place) && !entry.languages.isEmpty()
            && !holdsCode(entry.languages, QStringLiteral("eng"))
            && holdsCode(entry.languages, townLanguage)) {
            entry.place = place;
            entry.languages.clear();
            entry.ambiguous = true;
            entry.origin = m_adding;
        }
        return;
    }
}

// Texts of letters without umlauts write "ae", "oe" and "ue" for them and "ss" for "ß" ("SuSE GmbH,
// Nuernberg, Germany", "Giessen"): those spellings of a one-word name too, in every language, a
// place only where the text says so.
void Gazetteer::addUmlautFreeSpellings()
{
    static const QList<QPair<QChar, QString>> letters { { QChar(0x00e4), "ae" }, { QChar(0x00f6), "oe" },
        { QChar(0x00fc), "ue" }, { QChar(0x00df), "ss" }, { QChar(0x00c4), "Ae" }, { QChar(0x00d6), "Oe" },
        { QChar(0x00dc), "Ue" } };
    struct Spelling
    {
        QString spelled;
        QString place;
        qint32 origin;
    };
    QList<Spelling> spellings;
    for (const QVector<Entry>& entries : qAsConst(m_byFirstWord.built)) {
        for (const Entry& entry : entries) {
            const QString& name = entry.words.first();
            if (entry.words.size() != 1
                || std::none_of(letters.begin(), letters.end(),
                    [&](const auto& letter) { return name.contains(letter.first); }))
                continue;
            QString spelled = name;
            for (const auto& [letter, replacement] : letters)
                spelled.replace(letter, replacement);
            spellings.append({ spelled, entry.place, entry.origin });
        }
    }
    for (const Spelling& spelling : qAsConst(spellings)) {
        m_adding = spelling.origin;
        add(spelling.spelled, spelling.place, QString(), true);
    }
    m_adding = 0;
}

void Gazetteer::addTownOfAddresses(const QString& name, const QString& place)
{
    for (const QString& ending : cityEndings()) {
        if (name.endsWith(ending) && name.size() > ending.size()) {
            m_addressTownStems.insert(name.chopped(int(ending.size())), place);
            return;
        }
    }
    m_addressTownStems.insert(name, place);
}

void Gazetteer::addAddressTowns(QVector<QPair<QString, QString>> towns)
{
    std::sort(towns.begin(), towns.end());
    m_addressTownFirstWords.resize(1 << 18);
    for (const auto& town : qAsConst(towns)) {
        const QString first = town.first.section(QLatin1Char(' '), 0, 0);
        m_addressTownFirstWords.setBit(int(qHash(first) % uint(m_addressTownFirstWords.size())));
    }
    for (const auto& [name, place] : qAsConst(towns)) {
        if (!m_addressTownStarts.isEmpty() && addressTownNamed(QStringRef(&name)) == place)
            continue;
        m_addressTownStarts.append(int(m_addressTownNames.size()));
        m_addressTownNames += name + QLatin1Char('\n');
        if (place != name)
            m_addressTownPlaces.insert(name, place);
    }
    m_addressTownNames.squeeze();
    m_addressTownStarts.squeeze();
}

QString Gazetteer::addressTownNamed(const QStringRef& name) const
{
    const int count = int(m_addressTownStarts.size());
    auto nameAt = [&](int index) {
        const int start = m_addressTownStarts.at(index);
        const int end
            = index + 1 < count ? m_addressTownStarts.at(index + 1) : int(m_addressTownNames.size());
        return QStringRef(&m_addressTownNames, start, end - 1 - start);
    };
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (nameAt(middle) < name)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == count || nameAt(low) != name)
        return QString();
    const QString whole = name.toString();
    return m_addressTownPlaces.value(whole, whole);
}

Gazetteer Gazetteer::fromInstalledData()
{
    Gazetteer built;
    built.m_adding = Countries;
    // Countries: the short name where iso-codes gives a common one, and every translation.
    const QStringList languages = placeLanguages() + namesOnlyLanguages();
    QList<QHash<QString, QString>> catalogues;
    QStringList languageCodes;
    // Chinese and Japanese write a country's name inside a run of letters: their names are
    // kept apart, for the rules of such runs (see runCountryAt).
    static const QStringList runLanguages { "zh_CN", "zh_TW", "ja" };
    for (const QString& language : languages) {
        catalogues.append(runLanguages.contains(language)
                ? QHash<QString, QString>()
                : isocodes::translations(QStringLiteral("iso_3166-1"), language));
        languageCodes.append(isocodes::languageCode(language));
    }
    // ICU's locales made once, not once a country.
    std::vector<icu::Locale> displayLocales;
    displayLocales.reserve(size_t(languages.size()));
    for (const QString& language : languages)
        displayLocales.emplace_back(language.toLatin1().constData());
    for (const QJsonValue& value : isocodes::table(QStringLiteral("3166-1"))) {
        const QJsonObject country = value.toObject();
        QStringList english;
        for (const char* key : { "common_name", "name", "official_name" }) {
            const QString name = country.value(QLatin1String(key)).toString();
            if (!name.isEmpty() && !name.contains(QLatin1Char(',')) && !name.contains(QLatin1Char('(')))
                english.append(name);
        }
        if (english.isEmpty())
            continue;
        const QString place = catalogues.first().value(english.first(), english.first());
        built.m_countries.insert(place);
        for (const QString& name : english)
            built.add(name, place, QStringLiteral("eng"));
        // ICU's name of the country in each language is the short one that addresses use
        // ("Россия", "Russland"), where iso-codes translates the official one.
        const QByteArray code = country.value(QLatin1String("alpha_2")).toString().toLatin1();
        const icu::Locale countryLocale("", code.constData());
        for (int i = 0; i < catalogues.size(); ++i) {
            if (runLanguages.contains(languages.at(i)))
                continue;
            for (const QString& name : english) {
                const QString translated = catalogues.at(i).value(name);
                if (!translated.isEmpty() && !translated.contains(QLatin1Char(',')))
                    built.add(translated, place, languageCodes.at(i),
                        oneSyllableOfVietnamese(translated, languageCodes.at(i)));
            }
            icu::UnicodeString shortName;
            countryLocale.getDisplayCountry(displayLocales.at(size_t(i)), shortName);
            const QString spelled = QString::fromStdString(utf8(shortName));
            if (!spelled.isEmpty() && spelled != QLatin1String(code))
                built.add(spelled, place, languageCodes.at(i),
                    oneSyllableOfVietnamese(spelled, languageCodes.at(i)));
        }
        // Chinese and Japanese. (Korean writes a country's name apart: its names go with the
        // cities' of its script.)
        for (const char* locale : { "zh", "zh_Hant", "ja" }) {
            icu::UnicodeString shortName;
            countryLocale.getDisplayCountry(icu::Locale(locale), shortName);
            const QString spelled = QString::fromStdString(utf8(shortName));
            if (spelled.size() >= 2 && isRunScript(spelled.at(0))
                && !built.m_runCountries.contains(spelled)) {
                built.m_runCountries.insert(spelled, place);
                built.m_runNameStarts.insert(spelled.at(0));
                built.m_longestRunCountry = std::max(built.m_longestRunCountry, int(spelled.size()));
            }
        }
    }
    built.addRegionStems();
    // Addresses in English write two countries by their initials.
    built.add(
        QStringLiteral("USA"), built.placeNamed(QStringLiteral("United States")), QStringLiteral("eng"));
    built.add(
        QStringLiteral("UK"), built.placeNamed(QStringLiteral("United Kingdom")), QStringLiteral("eng"));
    // Cities: the places of time zones that are known well enough to have names of their
    // own in other languages, and every European one.
    built.m_adding = TimeZones;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::StringEnumeration> zones(icu::TimeZone::createTimeZoneIDEnumeration(
        UCAL_ZONE_TYPE_CANONICAL_LOCATION, nullptr, nullptr, status));
    std::vector<std::unique_ptr<icu::TimeZoneNames>> names;
    for (const QString& language : languages) {
        UErrorCode localeStatus = U_ZERO_ERROR;
        names.emplace_back(
            icu::TimeZoneNames::createInstance(icu::Locale(language.toLatin1().constData()), localeStatus));
        if (U_FAILURE(localeStatus))
            names.back().reset();
    }
    while (U_SUCCESS(status) && zones) {
        const icu::UnicodeString* zone = zones->snext(status);
        if (!zone || U_FAILURE(status))
            break;
        QList<QPair<QString, QString>> spellings; // name, language
        QStringList distinct;
        for (size_t i = 0; i < names.size(); ++i) {
            icu::UnicodeString name;
            if (names.at(i))
                names.at(i)->getExemplarLocationName(*zone, name);
            const QString spelling = QString::fromStdString(utf8(name));
            if (spelling.isEmpty())
                continue;
            spellings.append({ spelling, languageCodes.at(int(i)) });
            if (!distinct.contains(spelling))
                distinct.append(spelling);
        }
        if (spellings.isEmpty())
            continue;
        int latin = 0;
        for (const QString& spelling : distinct)
            latin += isLatin(spelling);
        if (latin < 2 && !QString::fromStdString(utf8(*zone)).startsWith(QLatin1String("Europe/")))
            continue;
        for (const auto& spelling : spellings) {
            if (!wordLikeInARun(spelling.first))
                built.add(spelling.first, spellings.first().first, spelling.second);
        }
    }
    for (const OwnCity& city : ownCities()) {
        for (int k = 0; k < city.spellings.size(); ++k) {
            built.m_adding = city.lines.at(k);
            built.add(city.spellings.at(k), city.spellings.first());
        }
    }
    const QStringList townLanguageCodes = languageCodes.mid(0, int(placeLanguages().size()));
    built.m_adding = WeatherLocations;
    addWeatherCities(built, townLanguageCodes);
    built.m_adding = GeoNames;
    addGeonamesTowns(built, townLanguageCodes);
    built.addUmlautFreeSpellings();
    built.m_adding = 0;
    return built;
}

void Gazetteer::addRegionStems()
{
    static const QStringList endings = placeWordList(QStringLiteral("region-endings"));
    // The catalogues write other countries' regions in kana or Latin letters: those in Han are
    // China's, Taiwan's and Japan's (and a few of Korea's).
    for (const QString& catalogue :
        { QStringLiteral("zh_CN"), QStringLiteral("zh_TW"), QStringLiteral("ja") }) {
        const QHash<QString, QString> names = isocodes::translations(QStringLiteral("iso_3166-2"), catalogue);
        for (QString name : names) {
            if (name.isEmpty() || name.at(0).script() != QChar::Script_Han)
                continue;
            for (const QString& ending : endings) {
                if (name.endsWith(ending) && name.size() - ending.size() >= 2) {
                    name.chop(int(ending.size()));
                    break;
                }
            }
            if (name.size() >= 2 && name.size() <= 4)
                m_regionStems.insert(name);
        }
    }
}

} // namespace vaj::dizez
