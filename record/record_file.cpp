#include "record/record_file.h"

#include "platform/system/atomic_write.h"
#include "platform/system/cp932_codec.h"
#include "platform/system/file_reading.h"

#include <QLoggingCategory>
#include <charconv>
#include <limits>
#include <span>

Q_LOGGING_CATEGORY(lcRecord, "pokoperi.record", QtWarningMsg)

namespace record {

namespace {

constexpr char quote = '"';
constexpr char comma = ',';
constexpr char space = ' ';
constexpr char cr = '\r';
constexpr char lf = '\n';

RecordFailure fail(RecordError::Kind kind, const QString& path, int field, const QString& detail = {})
{
    qCInfo(lcRecord) << "record" << path << "field" << field << "failed:" << int(kind) << detail;
    return RecordError{kind, path, field, detail};
}

// Walks the bytes of one record file. Code page 932 never uses the delimiter bytes as the second byte of a
// character, so the delimiters can be found before decoding.
class FieldReader
{
public:
    explicit FieldReader(QByteArrayView bytes) : bytes(bytes) {}

    bool atEnd() const { return pos >= bytes.size(); }

    // Passes the line ends between two records, and spaces before them.
    void skipBlankLines()
    {
        while (!atEnd() && (bytes[pos] == space || bytes[pos] == cr || bytes[pos] == lf))
            ++pos;
    }

    void skipSpaces()
    {
        while (!atEnd() && bytes[pos] == space)
            ++pos;
    }

    bool atQuote() const { return !atEnd() && bytes[pos] == quote; }

    // The bytes after the opening quote up to the closing one; empty when the text is never closed.
    std::optional<QByteArrayView> quoted()
    {
        const qsizetype close = bytes.indexOf(quote, pos + 1);
        if (close < 0)
            return std::nullopt;
        const QByteArrayView text = bytes.sliced(pos + 1, close - pos - 1);
        pos = close + 1;
        return text;
    }

    // The bytes up to the next comma or line end, left in place.
    QByteArrayView unquoted()
    {
        const qsizetype start = pos;
        while (!atEnd() && bytes[pos] != comma && bytes[pos] != cr && bytes[pos] != lf)
            ++pos;
        return bytes.sliced(start, pos - start);
    }

    // Moves past the next comma or line end (CR, LF or CR LF), whichever comes first; bytes before it,
    // such as stray characters after a closing quote, are passed over.
    void passDelimiter()
    {
        unquoted();
        if (atEnd())
            return;
        const char delimiter = bytes[pos++];
        if (delimiter == cr && !atEnd() && bytes[pos] == lf)
            ++pos;
    }

private:
    QByteArrayView bytes;
    qsizetype pos = 0;
};

QByteArrayView trimmedSpaces(QByteArrayView text)
{
    while (!text.isEmpty() && text.front() == space)
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == space)
        text.chop(1);
    return text;
}

// An optional "-" and decimal digits, nothing else.
std::optional<int> parseInteger(QByteArrayView digits)
{
    int value = 0;
    const char* first = digits.data();
    const char* last = first + digits.size();
    if (digits.isEmpty() || digits.front() == '+')
        return std::nullopt;
    const auto [end, error] = std::from_chars(first, last, value);
    if (end != last)
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<int>::max();
    if (error != std::errc())
        return std::nullopt;
    return value;
}

RecordFailure readText(FieldReader& reader, QString& target, const QString& path, int field)
{
    QByteArrayView raw;
    if (reader.atQuote()) {
        const auto text = reader.quoted();
        if (!text)
            return fail(RecordError::Kind::UnclosedQuote, path, field);
        raw = *text;
    } else {
        raw = reader.unquoted();
    }
    reader.passDelimiter();
    const auto decoded = platform::decodeCp932(raw);
    if (!decoded)
        return fail(RecordError::Kind::InvalidEncoding, path, field);
    target = *decoded;
    return std::nullopt;
}

RecordFailure readInteger(FieldReader& reader, qint16& target, const QString& path, int field)
{
    const auto value = parseInteger(trimmedSpaces(reader.unquoted()));
    reader.passDelimiter();
    if (!value)
        return fail(RecordError::Kind::NotANumber, path, field);
    if (*value < std::numeric_limits<qint16>::min() || *value > std::numeric_limits<qint16>::max())
        return fail(RecordError::Kind::OutOfRange, path, field);
    target = qint16(*value);
    return std::nullopt;
}

// The bytes that writeRecord puts on disk, or the field that cannot be stored.
struct EncodedRecord
{
    QByteArray bytes;
    platform::Failure<int> unstorableField; // numbered from 1
};

EncodedRecord encodeRecord(std::span<const FieldValue> fields)
{
    QByteArray bytes;
    int field = 0;
    for (const FieldValue& value : fields) {
        ++field;
        if (field > 1)
            bytes += comma;
        if (const auto* number = std::get_if<qint16>(&value.value)) {
            bytes += QByteArray::number(*number);
            continue;
        }
        const QString& text = std::get<QString>(value.value);
        const auto encoded = text.contains(QChar(quote)) ? std::nullopt : platform::encodeCp932(text);
        if (!encoded)
            return {{}, field};
        bytes += quote;
        bytes += *encoded;
        bytes += quote;
    }
    bytes += "\r\n";
    return {bytes, std::nullopt};
}

// The whole file, or why it cannot be read.
struct RecordFileBytes
{
    QByteArray bytes;
    RecordFailure failure;
};

RecordFileBytes recordFileBytes(const QString& path)
{
    closeAllRecordFiles();
    platform::FileBytes file = platform::readRegularFile(path, maxRecordFileSize);
    if (file.failure) {
        const bool tooLarge = *file.failure == platform::FileBytes::Refusal::TooLarge;
        return {{},
                fail(tooLarge ? RecordError::Kind::TooLarge : RecordError::Kind::CannotOpen, path, 0,
                     file.reason)};
    }
    return {std::move(file.bytes), std::nullopt};
}

// Reads the next fields into the targets; `first` numbers the first of them in the file.
RecordFailure readFields(FieldReader& reader, std::span<const FieldTarget> targets, const QString& path,
                         int first)
{
    int field = first - 1;
    for (const FieldTarget& target : targets) {
        ++field;
        reader.skipSpaces();
        if (reader.atEnd())
            return fail(RecordError::Kind::EndOfFile, path, field);
        const RecordFailure failure = std::visit(
            [&](auto* variable) {
                if constexpr (std::is_same_v<decltype(variable), QString*>)
                    return readText(reader, *variable, path, field);
                else
                    return readInteger(reader, *variable, path, field);
            },
            target.target);
        if (failure)
            return failure;
    }
    return std::nullopt;
}

// The texts of one line of a list, or nothing when it is blank or cannot be read as fieldCount texts; fields
// after those are ignored, as readRecord ignores them.
std::optional<QStringList> lineTexts(QByteArrayView line, int fieldCount, const QString& path)
{
    FieldReader reader(line);
    reader.skipBlankLines();
    if (reader.atEnd())
        return std::nullopt;
    QStringList texts(fieldCount);
    QList<FieldTarget> targets;
    for (QString& text : texts)
        targets.append(FieldTarget(text));
    // The line is read alone: a quote left open ends with it.
    if (const auto failure = readFields(reader, targets, path, 1))
        return std::nullopt;
    return texts;
}

RecordFailure writeBytes(const QString& path, const QByteArray& bytes, platform::FileAccess access)
{
    if (const auto failure = platform::writeFileAtomically(path, bytes, access))
        return fail(RecordError::Kind::CannotWrite, path, 0, *failure);
    return std::nullopt;
}

} // namespace

RecordFailure readRecord(const QString& path, std::initializer_list<FieldTarget> targets)
{
    const RecordFileBytes file = recordFileBytes(path);
    if (file.failure)
        return file.failure;
    FieldReader reader(file.bytes);
    return readFields(reader, {targets.begin(), targets.size()}, path, 1);
}

RecordFailure writeRecord(const QString& path, std::initializer_list<FieldValue> fields,
                          platform::FileAccess access)
{
    closeAllRecordFiles();
    const EncodedRecord encoded = encodeRecord({fields.begin(), fields.size()});
    if (encoded.unstorableField)
        return fail(RecordError::Kind::Unstorable, path, *encoded.unstorableField);
    return writeBytes(path, encoded.bytes, access);
}

RecordFailure readListLines(const QString& path, int fieldCount, QList<ListLine>& lines)
{
    const RecordFileBytes file = recordFileBytes(path);
    if (file.failure)
        return file.failure;
    const QByteArray& bytes = file.bytes;
    QList<ListLine> read;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype lineEnd = bytes.indexOf(lf, start);
        const qsizetype next = lineEnd < 0 ? bytes.size() : lineEnd + 1;
        read.append({bytes.sliced(start, next - start),
                     lineTexts(bytes.sliced(start, next - start), fieldCount, path)});
        start = next;
    }
    lines = read;
    return std::nullopt;
}

MadeListLine listLine(const QString& path, const QStringList& texts)
{
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts[i].contains(QChar(cr)) || texts[i].contains(QChar(lf)))
            return {{}, fail(RecordError::Kind::Unstorable, path, int(i + 1))};
    }
    const QList<FieldValue> fields(texts.begin(), texts.end());
    const EncodedRecord encoded = encodeRecord(fields);
    if (encoded.unstorableField)
        return {{}, fail(RecordError::Kind::Unstorable, path, *encoded.unstorableField)};
    return {{encoded.bytes, texts}, std::nullopt};
}

RecordFailure writeListLines(const QString& path, const QList<ListLine>& lines)
{
    closeAllRecordFiles();
    QByteArray bytes;
    for (const ListLine& line : lines) {
        // A last line that had no line end gets one when a line follows it.
        if (!bytes.isEmpty() && !bytes.endsWith(lf))
            bytes += "\r\n";
        bytes += line.bytes;
    }
    return writeBytes(path, bytes, platform::FileAccess::AsBefore);
}

void closeAllRecordFiles() {}

} // namespace record
