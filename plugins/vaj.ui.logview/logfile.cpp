#include "logfile.h"

#include <cstring>

namespace vaj::ui::logview {

namespace {

// Bytes parsed between two progress reports and cancellation checks.
constexpr qint64 SliceBytes = 4 << 20;

constexpr const char* LevelNames[] = { "TRACE", "DEBUG", "INFO", "WARN", "ERROR" };
// The position of each level's name in alphabetical order, for sorting by the Level column.
constexpr int LevelNameRank[] = { 3, 0, 2, 4, 1 };

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool isWordChar(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

inline unsigned char lowerAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// Whether the bytes contain the lower-case ASCII needle, ASCII case ignored. Bytes of other
// characters in UTF-8 are all 0x80 and above, so they never match an ASCII needle byte.
bool containsFolded(const char* bytes, qint64 length, const char* needle, qint64 needleLength)
{
    if (needleLength == 0)
        return true;
    if (length < needleLength)
        return false;
    const unsigned char first = static_cast<unsigned char>(needle[0]);
    // For a letter, OR-ing 0x20 folds its capital onto it; other bytes may fold onto it too,
    // which the full comparison below rejects.
    const bool letter = first >= 'a' && first <= 'z';
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto* last = p + (length - needleLength);
    for (; p <= last; ++p) {
        if ((letter ? (*p | 0x20) : *p) != first)
            continue;
        qint64 i = 1;
        while (i < needleLength && lowerAscii(p[i]) == static_cast<unsigned char>(needle[i]))
            ++i;
        if (i == needleLength)
            return true;
    }
    return false;
}

struct ParseState
{
    std::vector<LogEntry>* entries;
    qint64 offset; // of the first byte handed to the scan
    qint64 consumed; // bytes of whole lines parsed so far
};

// Parses the lines that start within one slice; the last may run past it.
void parseSlice(const char* bytes, qint64 length, void* context)
{
    auto* state = static_cast<ParseState*>(context);
    const char* p = bytes;
    const char* const end = bytes + length;
    while (p < end && p - bytes < SliceBytes) {
        const auto* lineFeed = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        if (!lineFeed) {
            // A last line without its line feed may still be being written: it is not shown.
            state->consumed = length;
            return;
        }
        LogEntry entry;
        if (LogFile::parseLine(p, lineFeed - p, state->offset + (p - bytes), &entry))
            state->entries->push_back(entry);
        p = lineFeed + 1;
        state->consumed = p - bytes;
    }
}

struct SearchState
{
    const LogEntry* entry;
    const char* needle;
    qint64 needleLength;
    bool found;
};

// Scans one line, handed from its start.
void searchLine(const char* line, qint64, void* context)
{
    auto* state = static_cast<SearchState*>(context);
    const LogEntry& e = *state->entry;
    const auto in = [&](qint64 start, qint64 length) {
        return containsFolded(line + (start - e.start), length, state->needle, state->needleLength);
    };
    state->found = in(e.start, LogEntry::DateLength) || in(e.threadStart(), e.threadLength)
        || in(e.loggerStart(), e.loggerLength) || in(e.textStart(), e.textLength);
}

struct CompareState
{
    qint64 left;
    qint64 leftLength;
    qint64 right;
    qint64 rightLength;
    int result;
};

// Handed the whole mapping.
void compareSpans(const char* bytes, qint64, void* context)
{
    auto* state = static_cast<CompareState*>(context);
    const qint64 common = qMin(state->leftLength, state->rightLength);
    const int order = std::memcmp(bytes + state->left, bytes + state->right, size_t(common));
    state->result = order != 0 ? order : (state->leftLength < state->rightLength ? -1 : state->leftLength > state->rightLength);
}

} // namespace

QString LogFile::levelName(int level)
{
    return level >= 0 && level < 5 ? QString::fromLatin1(LevelNames[level]) : QString();
}

int LogFile::levelOf(const char* word, int length)
{
    for (int level = 0; level < 5; ++level) {
        const char* name = LevelNames[level];
        if (int(std::strlen(name)) != length)
            continue;
        int i = 0;
        while (i < length && lowerAscii(static_cast<unsigned char>(word[i])) == lowerAscii(static_cast<unsigned char>(name[i])))
            ++i;
        if (i == length)
            return level;
    }
    return -1;
}

bool LogFile::parseLine(const char* s, qint64 n, qint64 offset, LogEntry* entry)
{
    // "yyyy-MM-dd HH:mm:ss.zzz - [" with digits where the pattern has 'd'.
    static const char pattern[] = "dddd-dd-dd dd:dd:dd.ddd - [";
    if (n < LogEntry::ThreadOffset || n > qint64(0xffffffffu))
        return false;
    for (int i = 0; i < LogEntry::ThreadOffset; ++i) {
        if (pattern[i] == 'd' ? !isDigit(s[i]) : s[i] != pattern[i])
            return false;
    }
    qint64 i = LogEntry::ThreadOffset;
    while (i < n && isDigit(s[i]))
        ++i;
    const qint64 threadLength = i - LogEntry::ThreadOffset;
    if (threadLength == 0 || threadLength > 0xffff || i + 2 > n || s[i] != ']' || s[i + 1] != '[')
        return false;
    const qint64 loggerStart = i + 2;
    // The logger name may hold anything, dots, blanks and " - " included: the level is the word
    // between the first " - " + word + "] - " after it.
    for (qint64 p = loggerStart; p < n; ++p) {
        const auto* close = static_cast<const char*>(std::memchr(s + p, ']', size_t(n - p)));
        if (!close)
            return false;
        p = close - s;
        if (p + 4 > n || s[p + 1] != ' ' || s[p + 2] != '-' || s[p + 3] != ' ')
            continue;
        qint64 word = p;
        while (word > loggerStart && isWordChar(s[word - 1]))
            --word;
        if (word == p || p - word > 0xff || word - 3 < loggerStart || std::memcmp(s + word - 3, " - ", 3) != 0)
            continue;
        entry->start = offset;
        entry->threadLength = quint16(threadLength);
        entry->loggerLength = quint32(word - 3 - loggerStart);
        entry->levelLength = quint8(p - word);
        entry->level = qint8(levelOf(s + word, int(p - word)));
        entry->textLength = quint32(n - (p + 4));
        return true;
    }
    return false;
}

bool LogFile::load(const QString& path, const std::function<void(qint64)>& started,
    const std::function<void(qint64)>& progress, const std::function<bool()>& cancelled)
{
    m_entries.clear();
    if (!m_file.open(path))
        return false;
    const qint64 size = m_file.size();
    started(size);
    // About a hundred bytes a line; growing past that doubles once or twice.
    m_entries.reserve(size_t(size / 100));
    qint64 offset = 0;
    while (offset < size && !cancelled()) {
        ParseState state { &m_entries, offset, 0 };
        // A file truncated under the mapping ends the parse with the lines read so far.
        if (!m_file.guarded(offset, size - offset, parseSlice, &state) || state.consumed == 0)
            break;
        offset += state.consumed;
        progress(offset);
    }
    m_entries.shrink_to_fit();
    return true;
}

LogFile::Span LogFile::span(int row, int column) const
{
    const LogEntry& e = entry(row);
    switch (column) {
    case Date: return { e.start, LogEntry::DateLength };
    case Thread: return { e.threadStart(), e.threadLength };
    case Logger: return { e.loggerStart(), e.loggerLength };
    case Text: return { e.textStart(), e.textLength };
    default: return {};
    }
}

QByteArray LogFile::cellBytes(int row, int column) const
{
    if (row < 0 || row >= count())
        return QByteArray();
    if (column == Level)
        return levelName(entry(row).level).toLatin1();
    const Span cell = span(row, column);
    QByteArray bytes(int(cell.length), Qt::Uninitialized);
    if (!m_file.read(cell.offset, cell.length, bytes.data()))
        return QByteArray();
    return bytes;
}

bool LogFile::rowContains(int row, const QString& needle, const QByteArray& asciiLowerNeedle) const
{
    if (needle.isEmpty())
        return true;
    const LogEntry& e = entry(row);
    if (levelName(e.level).contains(needle, Qt::CaseInsensitive))
        return true;
    if (asciiLowerNeedle.isEmpty()) {
        for (int column : { Date, Thread, Logger, Text }) {
            if (cellText(row, column).contains(needle, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }
    SearchState state { &e, asciiLowerNeedle.constData(), asciiLowerNeedle.size(), false };
    const qint64 lineLength = e.textStart() + e.textLength - e.start;
    return m_file.guarded(e.start, lineLength, searchLine, &state) && state.found;
}

int LogFile::compare(int left, int right, int column) const
{
    if (column == Level) {
        const auto rank = [this](int row) {
            const int level = entry(row).level;
            return level >= 0 && level < 5 ? LevelNameRank[level] : -1;
        };
        return rank(left) - rank(right);
    }
    const Span a = span(left, column);
    const Span b = span(right, column);
    CompareState state { a.offset, a.length, b.offset, b.length, 0 };
    // Cells of a truncated file read as empty, and empty cells sort first.
    if (!m_file.guarded(0, m_file.size(), compareSpans, &state))
        return 0;
    return state.result;
}

} // namespace vaj::ui::logview
