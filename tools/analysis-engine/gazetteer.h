#pragma once

#include <QBitArray>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <unordered_map>

namespace vaj::dizez {

// The places the engine knows, with their names in many languages: the countries of Debian's
// iso-codes with their translations, the cities that the Unicode locale data (through ICU) names
// as the places of time zones, in the same languages, a short list of our own for large cities
// that are no time zone's place, and the towns of libgweather's weather locations with their
// translated names. Each place is tagged under its German name.
class Gazetteer
{
public:
    // The one built from the installed data, made on first use: read from its image where the build
    // made one (see save), else built from the data, which takes about a second of processor time.
    static const Gazetteer& installed();
    // Builds it from the installed data, as the build does for the image.
    static Gazetteer fromInstalledData();

    // Writes its image: its tables as they are, for a quick start. False when it cannot.
    bool save(const QString& path) const;
    // Reads an image that save wrote by the same build of the rules; false when the file is
    // missing, of another build or damaged.
    bool load(const QString& path);
    // Where the build puts the image: beside the engine.
    static QString imagePath();

    // The places named in the text, each once, in the order of their first mention. A name counts
    // where it stands as a place: not glued into a compound or a path, not after an initial, a
    // title or a given name ("I. Berlin", "Dr. Paris", "Daniel Berlin"), not before a mail
    // address, and a name that is also a person's or a club's ("Milan",
    // "Bonn") and a town of the weather list only after a lower-case word, a comma or a postcode,
    // or first on a letter's date line, and not before another name on the same line. In a
    // language that declines place names, a one-word name counts with its case endings too.
    // Where the text's language is known (an ISO 639-3 code), names of other languages but
    // English count not: the Dutch "Indien" is the German name of India, but Dutch for "if".
    // With origins, each place found is mapped to the data that gave it: the row of
    // data/places.rules ("places.rules:120 München") or the installed catalogue, and the row that
    // made its name ambiguous.
    QStringList placesIn(const QString& text, const QString& language = QString(),
        QHash<QString, QString>* origins = nullptr) const;
    // The place a whole text names, or an empty string ("Vereinigte Staaten" for "United States").
    QString placeNamed(const QString& name) const;
    // The same for a name of one language (an ISO 639-3 code): empty when it is another's.
    QString placeNamed(const QString& name, const QString& language) const;

    // Whether a place is a country.
    bool isCountry(const QString& place) const { return m_countries.contains(place); }

    // Whether a word is a person's given name ("Daniel"), as the installed list of them and
    // data/first-names.rules know them.
    static bool isGivenName(const QString& word);

    // For tests and data of other origins: adds a place under one of its names.
    // A name of no language in particular counts in every text.
    void add(const QString& spelling, const QString& place, const QString& language = QString(),
        bool ambiguous = false);

    // Adds towns that count only where an address line names them: before a state's code or a
    // country's name ("Bothell, WA 98011", "Tema, Ghana") or after a postcode that starts the
    // line. Each is a name and its place.
    void addAddressTowns(QVector<QPair<QString, QString>> towns);
    // Gives a large town the name that only some languages give a country, where its own country
    // speaks one of them (an ISO 639-3 code): "Granada" is Grenada in Spanish, and Spain's Granada.
    void giveCountrysNameToTown(const QString& name, const QString& place, const QString& townLanguage);
    // Adds the spellings of the names known so far that write umlauts as "ae", "oe" and "ue".
    void addUmlautFreeSpellings();
    // Adds a town in Han or kana that counts only between its province's or prefecture's name and
    // "city" ("新潟県燕市"): a short name, likely another word elsewhere.
    void addTownOfAddresses(const QString& name, const QString& place);

private:
    struct Entry
    {
        QStringList words;
        QString place;
        bool ambiguous = false;
        QStringList languages; // ISO 639-3; empty for every language
        qint32 origin = 0; // the line of its row of data/places.rules, or a Source
    };
    // The installed catalogues a name came from, for the entries that no row of ours gave.
    enum Source : qint32 {
        Countries = -1, // iso-codes and ICU's names of countries
        TimeZones = -2, // ICU's places of time zones
        WeatherLocations = -3, // libgweather
        GeoNames = -4, // libgeonames
    };
    // What the entries added next come from; only while the gazetteer is built.
    qint32 m_adding = 0;
    static QString originOf(const Entry& entry);
    // The one-word place that a declined word names in a language that declines place names
    // ("Krakowie" in Polish is Kraków, "Ankara'da" in Turkish is Ankara); null when none.
    // Where the ending itself says "in", "from" or "to" (languages without prepositions of place),
    // spatial is set.
    const Entry* declinedEntry(const QString& word, const QString& language, bool* spatial) const;
    const Entry* oneWordEntry(const QString& name, const QString& language) const;
    const Entry* declinedPairEntry(
        const QString& first, const QString& second, const QString& language) const;
    // The entries by the first word of a name, longer names first: a hash while the gazetteer is
    // built, else a sorted table in the mapped image whose entries are read as they are looked up.
    class FirstWords
    {
    public:
        FirstWords() = default;
        FirstWords(FirstWords&& other) noexcept { *this = std::move(other); }
        FirstWords& operator=(FirstWords&& other) noexcept;
        QHash<QString, QVector<Entry>> built;
        // Null when the word starts no name; valid while the gazetteer lives.
        const QVector<Entry>* constFind(const QString& word) const;
        const QVector<Entry>* constEnd() const { return nullptr; }
        bool contains(const QString& word) const { return constFind(word) != nullptr; }
        const QVector<Entry>& value(const QString& word) const;
        // The table's layout in the image, after the other tables.
        QByteArray imageTable() const;
        bool mapImageTable(std::shared_ptr<QFile> image, const uchar* mapped, qint64 offset);

    private:
        struct Key
        {
            quint32 wordStart; // in characters of the words
            quint32 wordLength;
            quint32 entriesStart; // in bytes of the entries
            quint32 entriesLength;
        };
        std::shared_ptr<QFile> m_image;
        const Key* m_keys = nullptr;
        quint32 m_keyCount = 0;
        const QChar* m_words = nullptr;
        const char* m_entries = nullptr;
        // The entries read so far, by their key's index.
        mutable QMutex m_mutex;
        mutable std::unordered_map<quint32, QVector<Entry>> m_read;
    };
    FirstWords m_byFirstWord;
    // The towns of addresses only: many thousands, so their names are kept sorted in one string,
    // each ending in a line break, with the places of those whose place is named otherwise.
    QString m_addressTownNames;
    QVector<int> m_addressTownStarts;
    QHash<QString, QString> m_addressTownPlaces;
    // Their first words' hashes, to pass over most words unlooked-up.
    QBitArray m_addressTownFirstWords;
    // The place of an address's town by its whole name; empty when none.
    QString addressTownNamed(const QStringRef& name) const;
    // The places that are countries.
    QSet<QString> m_countries;
    // The places found in a text, in the order found, with a set to ask whether one is among them: a
    // long text finds hundreds, and the name of each word that may be a place is asked about.
    class FoundPlaces
    {
    public:
        bool contains(const QString& place) const { return m_known.contains(place); }
        void append(const QString& place)
        {
            m_places.append(place);
            m_known.insert(place);
        }
        const QStringList& list() const { return m_places; }

    private:
        QStringList m_places;
        QSet<QString> m_known;
    };
    // The places that a run of Han, kana or Hangul letters names inside it ("大阪府大阪市北区"):
    // these scripts leave no space between words.
    // The end of the last place found in such runs is kept for lists of them ("德国、匈牙利和斯洛伐克").
    void citiesInRun(const QString& text, int start, int end, FoundPlaces& places, int& lastPlaceEnd) const;
    // Whether a province's or a prefecture's name, with or without its ending, ends at a position
    // of a run that starts at runStart ("安徽" of "安徽芜湖", "新潟県" of "新潟県燕市").
    bool afterARegion(const QString& text, int runStart, int at) const;
    void addRegionStems();
    // Names of large cities in those scripts without their "city" ending ("大阪" of "大阪市").
    QHash<QString, QString> m_cityStems;
    int m_longestCityStem = 0;
    QSet<QChar> m_runNameStarts; // the first letters of the two maps' names: most letters start none
    // Countries' names in Chinese and Japanese ("匈牙利", "ドイツ").
    QHash<QString, QString> m_runCountries;
    int m_longestRunCountry = 0;
    // The length of the country's name that starts at a position of such a run, 0 when none.
    // Around: the letters next to the run, or none (see citiesInRun).
    int runCountryAt(const QString& text, int at, int start, int end, QPair<QChar, QChar> around,
        FoundPlaces& places) const;
    // The names of China's and Taiwan's provinces and of Japan's prefectures in those scripts,
    // without their endings: no places themselves, but a town's name follows them.
    QSet<QString> m_regionStems;
    // The smaller towns of addresses in those scripts, by their names without "city".
    QHash<QString, QString> m_addressTownStems;
};

} // namespace vaj::dizez
