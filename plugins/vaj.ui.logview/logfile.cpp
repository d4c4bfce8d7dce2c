#include "logfile.h"

#include <QThread>
#include <QtEndian>
#include <cstring>
#include <exception>
#include <new>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace vaj::ui::logview {

namespace {

// Bytes read at once while searching.
constexpr qint64 PieceBytes = 4 << 20;
// Bytes read at once while parsing, also the progress step: small enough that each piece is
// still in the processor's cache when it is parsed.
constexpr qint64 ParsePieceBytes = 256 << 10;

constexpr const char* LevelNames[] = { "TRACE", "DEBUG", "INFO", "WARN", "ERROR" };
constexpr int LevelNameLengths[] = { 5, 5, 4, 4, 5 };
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

// The fixed head of a log line, "yyyy-MM-dd HH:mm:ss.zzz - [" with digits where it has 'd',
// checked eight bytes at a time (it is checked for every line of a load).
constexpr char HeadPattern[] = "dddd-dd-dd dd:dd:dd.ddd - [";
enum class HeadPart { Mask, Value, DigitBias };

// The little-endian word of eight head bytes from first on: a digit must have the high nibble 3
// (mask 0xf0, value 0x30) and stay below 0x3a, which adding 6 shows; other bytes must be equal.
constexpr quint64 headWord(int first, HeadPart part)
{
    quint64 word = 0;
    for (int i = 7; i >= 0; --i) {
        const char c = HeadPattern[first + i];
        const bool digit = c == 'd';
        const quint64 byte = part == HeadPart::Mask ? (digit ? 0xf0 : 0xff)
            : part == HeadPart::Value               ? (digit ? 0x30 : quint64(quint8(c)))
                                                    : (digit ? 0x06 : 0);
        word = (word << 8) | byte;
    }
    return word;
}

// Whether the line starts with the head; it holds at least LogEntry::ThreadOffset bytes.
bool hasHead(const char* s)
{
    static_assert(
        sizeof HeadPattern - 1 == LogEntry::ThreadOffset, "the head ends where the thread id starts");
    constexpr quint64 masks[]
        = { headWord(0, HeadPart::Mask), headWord(8, HeadPart::Mask), headWord(16, HeadPart::Mask) };
    constexpr quint64 values[]
        = { headWord(0, HeadPart::Value), headWord(8, HeadPart::Value), headWord(16, HeadPart::Value) };
    constexpr quint64 biases[] = { headWord(0, HeadPart::DigitBias), headWord(8, HeadPart::DigitBias),
        headWord(16, HeadPart::DigitBias) };
    for (int word = 0; word < 3; ++word) {
        const quint64 bytes = qFromLittleEndian<quint64>(s + 8 * word);
        // Once the first test holds, no digit byte exceeds 0x3f, so adding 6 carries into no
        // other byte.
        if ((bytes & masks[word]) != values[word] || ((bytes + biases[word]) & masks[word]) != values[word])
            return false;
    }
    return std::memcmp(s + 24, HeadPattern + 24, 3) == 0;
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
    // Runs for every line of a load: the lengths are known, and the names differ in their
    // first letter, so at most one name is compared in full.
    if (length < 4 || length > 5)
        return -1;
    const unsigned char first = lowerAscii(static_cast<unsigned char>(word[0]));
    for (int level = 0; level < 5; ++level) {
        if (LevelNameLengths[level] != length || lowerAscii(LevelNames[level][0]) != first)
            continue;
        for (int i = 1; i < length; ++i) {
            if (lowerAscii(static_cast<unsigned char>(word[i])) != LevelNames[level][i] + ('a' - 'A'))
                return -1;
        }
        return level;
    }
    return -1;
}

bool LogFile::parseLine(const char* s, qint64 n, qint64 offset, LogEntry* entry)
{
    if (n < LogEntry::ThreadOffset || n > qint64(0xffffffffu) || !hasHead(s))
        return false;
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

void LogEntries::append(const LogEntry& entry)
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

void LogEntries::take(LogEntries&& other)
{
    const size_t count = size_t(other.m_count);
    const size_t used = size_t(m_count) % BlockEntries;
    const size_t room = used == 0 ? 0 : BlockEntries - used;
    // The first lines fill our last block; the rest move up by that much within the other's
    // blocks: block j takes the tail of block j and the head of block j + 1.
    const size_t head = std::min(room, count);
    if (head > 0)
        std::memcpy(m_blocks.back().get() + used, other.m_blocks.front().get(), head * sizeof(LogEntry));
    const size_t rest = count - head;
    const size_t restBlocks = (rest + BlockEntries - 1) / BlockEntries;
    for (size_t j = 0; room > 0 && j < restBlocks; ++j) {
        LogEntry* const block = other.m_blocks[j].get();
        const size_t fromThis = std::min(BlockEntries - room, count - (j * BlockEntries + room));
        std::memmove(block, block + room, fromThis * sizeof(LogEntry));
        const size_t next = (j + 1) * BlockEntries;
        if (fromThis == BlockEntries - room && next < count) {
            std::memcpy(block + fromThis, other.m_blocks[j + 1].get(),
                std::min(room, count - next) * sizeof(LogEntry));
        }
    }
    other.m_blocks.resize(restBlocks);
    for (auto& block : other.m_blocks)
        m_blocks.push_back(std::move(block));
    m_count += int(count);
    other.clear();
}

void LogEntries::clear()
{
    m_blocks.clear();
    m_count = 0;
}

void LogFile::setParallelism(int maxParts, qint64 minPartBytes)
{
    m_maxParts = maxParts;
    m_minPartBytes = minPartBytes;
}

bool LogFile::load(const QString& path, const std::function<void(qint64)>& started,
    const std::function<void(qint64)>& progress, const std::function<bool()>& cancelled)
{
    m_lines.clear();
    const bool opened = m_file.open(path) && readLines(started, progress, cancelled);
    m_loaded.store(true, std::memory_order_release);
    return opened;
}

namespace {

// Joins its threads on every way out, so that none outlives what it writes to.
class JoinedThreads
{
public:
    explicit JoinedThreads(size_t count) { m_threads.reserve(count); }
    ~JoinedThreads() { join(); }
    template <typename Work> void start(Work&& work) { m_threads.emplace_back(std::forward<Work>(work)); }
    void join()
    {
        for (auto& thread : m_threads)
            if (thread.joinable())
                thread.join();
    }

private:
    std::vector<std::thread> m_threads;
};

} // namespace

bool LogFile::readLines(const std::function<void(qint64)>& started,
    const std::function<void(qint64)>& progress, const std::function<bool()>& cancelled)
{
    started(m_file.size());
    // Parsing, and touching the fresh memory of the lines (slow where page faults are, as in
    // virtual machines), is shared among threads: each part of the file is parsed into lines
    // of its own, which join the first part's in order at the end.
    const std::vector<qint64> bounds = partBounds(m_file.size());
    const size_t parts = bounds.size() - 1;
    std::vector<LogEntries> partLines(parts - 1);
    std::vector<std::exception_ptr> failures(parts - 1);
    std::vector<bool> leftToThisThread(parts - 1, false);
    std::atomic<qint64> consumed { 0 };
    JoinedThreads helpers(parts - 1);
    for (size_t part = 1; part < parts; ++part) {
        try {
            helpers.start([&, part] {
                // A list of the thread's own: helpers never write to one cache line together.
                LogEntries lines;
                try {
                    parsePart(bounds[part], bounds[part + 1], &lines, &consumed, cancelled, nullptr);
                } catch (...) {
                    failures[part - 1] = std::current_exception();
                }
                partLines[part - 1] = std::move(lines);
            });
        } catch (const std::system_error&) {
            leftToThisThread[part - 1] = true; // no thread to spare
        }
    }
    // Only this thread reports progress (the future's own lock is not seen by ThreadSanitizer).
    const auto pieceDone = [&] { progress(consumed.load(std::memory_order_relaxed)); };
    parsePart(bounds[0], bounds[1], &m_lines, &consumed, cancelled, pieceDone);
    helpers.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    // A cancelled load keeps the start of the file only, without the gaps of unfinished parts.
    for (size_t part = 1; part < parts && !cancelled(); ++part) {
        if (leftToThisThread[part - 1])
            parsePart(bounds[part], bounds[part + 1], &partLines[part - 1], &consumed, cancelled, pieceDone);
        m_lines.take(std::move(partLines[part - 1]));
    }
    progress(consumed.load(std::memory_order_relaxed));
    return true;
}

std::vector<qint64> LogFile::partBounds(qint64 size) const
{
    // The processors this process may use, which a CPU set can make fewer than the machine has.
    const int maxParts = m_maxParts > 0 ? m_maxParts : qBound(1, QThread::idealThreadCount(), 4);
    const int parts = int(qBound<qint64>(1, size / qMax<qint64>(1, m_minPartBytes), maxParts));
    std::vector<qint64> bounds { 0 };
    // Each part but the last ends just after a line feed, so no line is cut.
    char probe[4096];
    for (int part = 1; part < parts; ++part) {
        qint64 at = qMax(size * part / parts, bounds.back());
        qint64 lineEnd = -1;
        while (lineEnd < 0 && at < size) {
            const qint64 read = m_file.readFile(at, qMin<qint64>(sizeof probe, size - at), probe);
            if (read <= 0)
                break;
            if (const auto* lineFeed = static_cast<const char*>(std::memchr(probe, '\n', size_t(read))))
                lineEnd = at + (lineFeed - probe) + 1;
            at += read;
        }
        if (lineEnd < 0 || lineEnd >= size)
            break;
        bounds.push_back(lineEnd);
    }
    bounds.push_back(size);
    return bounds;
}

void LogFile::parsePart(qint64 from, qint64 to, LogEntries* lines, std::atomic<qint64>* consumed,
    const std::function<bool()>& cancelled, const std::function<void()>& pieceDone) const
{
    const std::unique_ptr<char[]> buffer(new char[size_t(ParsePieceBytes)]);
    char* const piece = buffer.get();
    qint64 offset = from; // the start of the first line not parsed yet
    while (offset < to && !cancelled()) {
        const qint64 read = m_file.readFile(offset, qMin(ParsePieceBytes, to - offset), piece);
        if (read <= 0)
            break; // truncated meanwhile
        const char* const end = piece + read;
        const char* p = piece;
        for (const char* lineFeed;
             (lineFeed = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)))); p = lineFeed + 1) {
            LogEntry entry;
            if (parseLine(p, lineFeed - p, offset + (p - piece), &entry))
                lines->append(entry);
        }
        qint64 next = offset + (p - piece);
        if (p == piece) {
            if (offset + read >= to)
                break; // a last line without its line feed may still be being written: not shown
            // One line longer than a piece: find its end, then parse it where it is mapped.
            qint64 lineEnd = offset + read;
            while (lineEnd < to && !cancelled()) {
                const qint64 more = m_file.readFile(lineEnd, qMin(ParsePieceBytes, to - lineEnd), piece);
                if (more <= 0)
                    return;
                if (const auto* lineFeed = static_cast<const char*>(std::memchr(piece, '\n', size_t(more)))) {
                    lineEnd += lineFeed - piece;
                    break;
                }
                lineEnd += more;
            }
            if (lineEnd >= to || cancelled())
                break;
            LogEntry entry;
            if (parseLongLine(offset, lineEnd - offset, &entry))
                lines->append(entry);
            next = lineEnd + 1;
        }
        consumed->fetch_add(next - offset, std::memory_order_relaxed);
        offset = next;
        if (pieceDone)
            pieceDone();
    }
}

namespace {

struct LongLine
{
    qint64 offset;
    LogEntry* entry;
    bool parsed;
};

// Handed the whole line.
void parseMappedLine(const char* bytes, qint64 length, void* context)
{
    auto* line = static_cast<LongLine*>(context);
    line->parsed = LogFile::parseLine(bytes, length, line->offset, line->entry);
}

} // namespace

bool LogFile::parseLongLine(qint64 offset, qint64 length, LogEntry* entry) const
{
    LongLine line { offset, entry, false };
    return m_file.guarded(offset, length, parseMappedLine, &line) && line.parsed;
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
    std::vector<bool> found(size_t(count()), needle.isEmpty());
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
    for (int row = 0; row < count(); ++row) {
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
