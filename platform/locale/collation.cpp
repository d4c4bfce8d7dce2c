#include "platform/locale/collation.h"

#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <unicode/ucasemap.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

namespace vaj::locale {

namespace {

struct CollatorCloser
{
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// The root collation at primary strength: base letters only, so case and accents compare
// equal; numeric ordering turns digit runs into numbers.
UCollator* makeCollator()
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("", &status);
    if (U_FAILURE(status))
        return nullptr;
    ucol_setStrength(collator, UCOL_PRIMARY);
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    if (U_FAILURE(status)) {
        ucol_close(collator);
        return nullptr;
    }
    return collator;
}

UCollator* threadCollator()
{
    // A collator is not safe to share between threads; one per thread keeps callers lock-free.
    thread_local std::unique_ptr<UCollator, CollatorCloser> collator(makeCollator());
    return collator.get();
}

int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

using CaseMapper = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

QString mapCase(const QString& text, CaseMapper mapper)
{
    if (text.isEmpty())
        return text;
    QString result(text.size(), Qt::Uninitialized);
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        // "" is the root locale: no language-specific rules such as the Turkish dotless i.
        const int32_t length = mapper(reinterpret_cast<UChar*>(result.data()), result.size(),
            reinterpret_cast<const UChar*>(text.utf16()), text.size(), "", &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            result.resize(length);
            continue;
        }
        if (U_FAILURE(status))
            return text;
        result.resize(length);
        return result;
    }
    return text;
}

} // namespace

QByteArray sortKey(const QString& text)
{
    UCollator* collator = threadCollator();
    if (!collator)
        return text.toUtf8();
    const auto* source = reinterpret_cast<const UChar*>(text.utf16());
    QByteArray key(qMax(16, text.size() * 4), Qt::Uninitialized);
    int32_t length
        = ucol_getSortKey(collator, source, text.size(), reinterpret_cast<uint8_t*>(key.data()), key.size());
    if (length > key.size()) {
        key.resize(length);
        length = ucol_getSortKey(
            collator, source, text.size(), reinterpret_cast<uint8_t*>(key.data()), key.size());
    }
    // The key ends in a zero byte that takes no part in the order.
    key.resize(qMax(0, length - 1));
    return key;
}

namespace {

// Compares SQLite's own UTF-8 text: a UTF-16 collation would have SQLite convert both texts on
// every comparison of a sort.
int sqliteCollation(void*, int bytesA, const void* a, int bytesB, const void* b)
{
    // Equal bytes are equal texts in any collation: index lookups compare a key with its own
    // copies and with its equals over and over.
    if (bytesA == bytesB && std::memcmp(a, b, size_t(bytesA)) == 0)
        return 0;
    UCollator* collator = threadCollator();
    UErrorCode status = U_ZERO_ERROR;
    if (collator) {
        const UCollationResult result = ucol_strcollUTF8(
            collator, static_cast<const char*>(a), bytesA, static_cast<const char*>(b), bytesB, &status);
        if (U_SUCCESS(status))
            return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
    }
    return compare(QString::fromUtf8(static_cast<const char*>(a), bytesA),
        QString::fromUtf8(static_cast<const char*>(b), bytesB));
}

struct CaseMapCloser
{
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

UCaseMap* threadCaseMap()
{
    thread_local std::unique_ptr<UCaseMap, CaseMapCloser> map([] {
        UErrorCode status = U_ZERO_ERROR;
        // The root locale, as mapCase.
        UCaseMap* opened = ucasemap_open("", 0, &status);
        return U_FAILURE(status) ? nullptr : opened;
    }());
    return map.get();
}

using Utf8CaseMapper = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

// Hands a mapped text to SQLite with one copy at most: a text on the stack is copied once into
// the result (whose buffer SQLite keeps from row to row, so mostly without allocating); a longer
// one was mapped into memory of SQLite's own, which the result takes over as it is.
void resultText(sqlite3_context* context, char* text, int bytes, const char* stack)
{
    if (text == stack)
        sqlite3_result_text(context, text, bytes, SQLITE_TRANSIENT);
    else
        sqlite3_result_text64(context, text, sqlite3_uint64(bytes), sqlite3_free, SQLITE_UTF8);
}

// Maps SQLite's own UTF-8 text in place of converting it to UTF-16 and back: searches call
// upper() on every row they look at.
void sqliteCaseFunction(sqlite3_context* context, sqlite3_value* value, Utf8CaseMapper mapper, bool upper)
{
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int bytes = sqlite3_value_bytes(value);
    UCaseMap* map = threadCaseMap();
    if (!text || !map) {
        sqlite3_result_error(context, "case mapping is not available", -1);
        return;
    }
    char local[1024];
    // ASCII text, as most names and paths are, maps letter by letter in the root locale: the
    // full-text index's trigger maps six texts of every document added.
    int ascii = 0;
    while (ascii < bytes && !(text[ascii] & 0x80))
        ++ascii;
    if (ascii == bytes) {
        char* buffer = bytes <= int(sizeof local) ? local : static_cast<char*>(sqlite3_malloc(bytes));
        if (!buffer) {
            sqlite3_result_error_nomem(context);
            return;
        }
        const char from = upper ? 'a' : 'A';
        for (int i = 0; i < bytes; ++i)
            buffer[i] = char(text[i] >= from && text[i] <= from + 25 ? text[i] ^ 0x20 : text[i]);
        resultText(context, buffer, bytes, local);
        return;
    }
    char* buffer = local;
    int32_t capacity = sizeof local;
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = mapper(map, buffer, capacity, text, bytes, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR && attempt == 0) {
            capacity = length;
            buffer = static_cast<char*>(sqlite3_malloc(capacity));
            if (!buffer) {
                sqlite3_result_error_nomem(context);
                return;
            }
            continue;
        }
        if (U_FAILURE(status))
            break;
        resultText(context, buffer, length, local);
        return;
    }
    if (buffer != local)
        sqlite3_free(buffer);
    // Text ICU cannot map (broken UTF-8) stays as it is.
    sqlite3_result_value(context, value);
}

void sqliteUpper(sqlite3_context* context, int, sqlite3_value** values)
{
    sqliteCaseFunction(context, values[0], ucasemap_utf8ToUpper, true);
}

void sqliteLower(sqlite3_context* context, int, sqlite3_value** values)
{
    sqliteCaseFunction(context, values[0], ucasemap_utf8ToLower, false);
}

bool check(sqlite3* db, int rc, const char* what, QString* error)
{
    if (rc == SQLITE_OK)
        return true;
    if (error)
        *error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(db)));
    return false;
}

} // namespace

int compare(const char16_t* a, int lengthA, const char16_t* b, int lengthB)
{
    UCollator* collator = threadCollator();
    if (!collator) {
        return sign(QString::compare(QString::fromRawData(reinterpret_cast<const QChar*>(a), lengthA),
            QString::fromRawData(reinterpret_cast<const QChar*>(b), lengthB), Qt::CaseInsensitive));
    }
    switch (ucol_strcoll(
        collator, reinterpret_cast<const UChar*>(a), lengthA, reinterpret_cast<const UChar*>(b), lengthB)) {
    case UCOL_LESS:
        return -1;
    case UCOL_GREATER:
        return 1;
    default:
        return 0;
    }
}

int compare(const QString& a, const QString& b)
{
    return compare(reinterpret_cast<const char16_t*>(a.utf16()), a.size(),
        reinterpret_cast<const char16_t*>(b.utf16()), b.size());
}

QString toUpper(const QString& text)
{
    return mapCase(text, u_strToUpper);
}

QString toLower(const QString& text)
{
    return mapCase(text, u_strToLower);
}

bool registerSqliteFunctions(sqlite3* db, QString* error)
{
    if (!db) {
        if (error)
            *error = QStringLiteral("no SQLite connection");
        return false;
    }
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return check(db,
               sqlite3_create_collation_v2(db, "WINLOCALE", SQLITE_UTF8, nullptr, sqliteCollation, nullptr),
               "WINLOCALE", error)
        && check(db,
            sqlite3_create_function_v2(
                db, "upper", 1, flags, nullptr, sqliteUpper, nullptr, nullptr, nullptr),
            "upper", error)
        && check(db,
            sqlite3_create_function_v2(
                db, "lower", 1, flags, nullptr, sqliteLower, nullptr, nullptr, nullptr),
            "lower", error);
}

} // namespace vaj::locale
