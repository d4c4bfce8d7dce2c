#include "logfile.h"

#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace vaj::ui::logview {

namespace {

// Bytes read at once while parsing and searching; also the progress step.
constexpr qint64 PieceBytes = 4 << 20;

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

// Fresh memory costs a page fault per page at its first touch, which is slow where page
// faults are (virtual machines): large pages cut their number by 512.
void preferLargePages(void* data, size_t bytes)
{
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = (uintptr_t(data) + page - 1) & ~(page - 1);
    const auto end = (uintptr_t(data) + bytes) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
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
    state->result = order != 0
        ? order
        : (state->leftLength < state->rightLength ? -1 : state->leftLength > state->rightLength);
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
        while (i < length
            && lowerAscii(static_cast<unsigned char>(word[i]))
                == lowerAscii(static_cast<unsigned char>(name[i])))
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
        if (word == p || p - word > 0xff || word - 3 < loggerStart
            || std::memcmp(s + word - 3, " - ", 3) != 0)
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

void LogFile::append(const LogEntry& entry)
{
    const size_t slot = size_t(m_count) % BlockEntries;
    if (slot == 0) {
        // Left uninitialised: only the slots written are ever read.
        auto* block = static_cast<LogEntry*>(std::aligned_alloc(BlockAlignment, BlockBytes));
        if (!block)
            throw std::bad_alloc();
        preferLargePages(block, BlockBytes);
        m_blocks.emplace_back(block);
    }
    new (m_blocks.back().get() + slot) LogEntry(entry);
    ++m_count;
}

bool LogFile::load(const QString& path, const std::function<void(qint64)>& started,
    const std::function<void(qint64)>& progress, const std::function<bool()>& cancelled)
{
    m_blocks.clear();
    m_count = 0;
    const bool opened = m_file.open(path) && readLines(started, progress, cancelled);
    m_loaded.store(true, std::memory_order_release);
    return opened;
}

bool LogFile::readLines(const std::function<void(qint64)>& started,
    const std::function<void(qint64)>& progress, const std::function<bool()>& cancelled)
{
    const qint64 size = m_file.size();
    started(size);
    std::vector<char> piece(static_cast<size_t>(PieceBytes));
    qint64 offset = 0; // the start of the first line not parsed yet
    while (offset < size && !cancelled()) {
        const qint64 read = m_file.readFile(offset, qMin(PieceBytes, size - offset), piece.data());
        if (read <= 0)
            break; // truncated meanwhile
        const char* const begin = piece.data();
        const char* const end = begin + read;
        const char* p = begin;
        for (const char* lineFeed;
             (lineFeed = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)))); p = lineFeed + 1) {
            LogEntry entry;
            if (parseLine(p, lineFeed - p, offset + (p - begin), &entry))
                append(entry);
        }
        if (p != begin) {
            offset += p - begin;
        } else if (offset + read >= size) {
            break; // a last line without its line feed may still be being written: not shown
        } else {
            // One line longer than a piece: its head is here, its end further on.
            LogEntry entry;
            const bool parsed = parseLine(begin, read, offset, &entry);
            qint64 lineEnd = offset + read;
            while (lineEnd < size && !cancelled()) {
                const qint64 more = m_file.readFile(lineEnd, qMin(PieceBytes, size - lineEnd), piece.data());
                if (more <= 0)
                    return true;
                if (const auto* lineFeed
                    = static_cast<const char*>(std::memchr(piece.data(), '\n', size_t(more)))) {
                    lineEnd += lineFeed - piece.data();
                    break;
                }
                lineEnd += more;
            }
            if (lineEnd >= size || cancelled())
                break;
            entry.textLength += quint32(lineEnd - (offset + read));
            if (parsed && lineEnd - offset <= qint64(0xffffffffu))
                append(entry);
            offset = lineEnd + 1;
        }
        progress(offset);
    }
    return true;
}

LogFile::Span LogFile::span(int row, int column) const
{
    const LogEntry& e = entry(row);
    switch (column) {
    case Date:
        return { e.start, LogEntry::DateLength };
    case Thread:
        return { e.threadStart(), e.threadLength };
    case Logger:
        return { e.loggerStart(), e.loggerLength };
    case Text:
        return { e.textStart(), e.textLength };
    default:
        return {};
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

bool LogFile::rowContains(
    int row, const char* line, const QString& needle, const QByteArray& asciiLowerNeedle) const
{
    const LogEntry& e = entry(row);
    const std::pair<qint64, qint64> cells[]
        = { { e.start, LogEntry::DateLength }, { e.threadStart(), e.threadLength },
              { e.loggerStart(), e.loggerLength }, { e.textStart(), e.textLength } };
    for (const auto& cell : cells) {
        const char* bytes = line + (cell.first - e.start);
        if (asciiLowerNeedle.isEmpty()
                ? QString::fromUtf8(bytes, int(cell.second)).contains(needle, Qt::CaseInsensitive)
                : containsFolded(bytes, cell.second, asciiLowerNeedle.constData(), asciiLowerNeedle.size()))
            return true;
    }
    return false;
}

std::vector<bool> LogFile::rowsContaining(const QString& needle) const
{
    std::vector<bool> found(size_t(m_count), needle.isEmpty());
    if (needle.isEmpty())
        return found;
    bool ascii = true;
    for (QChar c : needle)
        ascii = ascii && c.unicode() < 0x80;
    const QByteArray asciiLower = ascii ? needle.toLower().toLatin1() : QByteArray();
    // The Level column shows the level's own name, whatever the file wrote.
    bool levelShows[5];
    for (int level = 0; level < 5; ++level)
        levelShows[level] = levelName(level).contains(needle, Qt::CaseInsensitive);

    // The lines lie in file order: read them piece by piece, each piece from a line's start.
    std::vector<char> piece(static_cast<size_t>(PieceBytes));
    qint64 pieceStart = 0;
    qint64 pieceEnd = 0;
    QByteArray longLine;
    for (int row = 0; row < m_count; ++row) {
        const LogEntry& e = entry(row);
        const qint64 lineEnd = e.textStart() + e.textLength;
        const char* line = nullptr;
        if (e.start >= pieceStart && lineEnd <= pieceEnd) {
            line = piece.data() + (e.start - pieceStart);
        } else if (lineEnd - e.start > PieceBytes) {
            longLine.resize(int(lineEnd - e.start));
            if (m_file.readFile(e.start, longLine.size(), longLine.data()) == longLine.size())
                line = longLine.constData();
        } else {
            pieceStart = e.start;
            pieceEnd = pieceStart + qMax<qint64>(0, m_file.readFile(pieceStart, PieceBytes, piece.data()));
            if (lineEnd <= pieceEnd)
                line = piece.data();
        }
        // A line the file no longer holds matches nothing.
        found[size_t(row)]
            = (e.level >= 0 && levelShows[e.level]) || (line && rowContains(row, line, needle, asciiLower));
    }
    return found;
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
