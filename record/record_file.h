#pragma once

#include "platform/system/atomic_write.h"
#include "platform/system/failure.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <variant>

namespace record {

// Every data file of the program holds one record: text fields in double quotes and bare 16-bit integers,
// separated by commas and ended by CR LF, with texts in code page 932 on disk and Unicode in memory.
// RecordFile (these functions) is the one reader and writer of that format.

struct RecordError
{
    enum class Kind
    {
        CannotOpen,      // missing, a folder, a device or a pipe, no right to read
        TooLarge,        // far larger than any record; refused without reading it whole
        EndOfFile,       // the file ends before all requested fields were read
        UnclosedQuote,   // a quoted text runs to the end of the file
        NotANumber,      // an integer field holds something other than an optional "-" and digits
        OutOfRange,      // an integer field does not fit in 16 bits
        InvalidEncoding, // the bytes of a text are not valid code page 932
        Unstorable,      // a text to write holds a double quote or a character code page 932 cannot carry
        CannotWrite,     // the file cannot be created, written or put in place
    };

    Kind kind;
    QString path;
    int field = 0;  // 1-based number of the field concerned, 0 when the file as a whole failed
    QString detail; // the system's reason, for the log
};

using RecordFailure = platform::Failure<RecordError>;

// Where readRecord stores a field: a text or a 16-bit integer variable.
class FieldTarget
{
public:
    FieldTarget(QString& text) : target(&text) {}
    FieldTarget(qint16& number) : target(&number) {}
    std::variant<QString*, qint16*> target;
};

// A value for writeRecord: a text or a 16-bit integer.
class FieldValue
{
public:
    FieldValue(const QString& text) : value(text) {}
    FieldValue(qint16 number) : value(number) {}
    std::variant<QString, qint16> value;
};

// A record is a few kilobytes at most; a file larger than this is not one of the program's files.
constexpr qint64 maxRecordFileSize = 1024 * 1024;

// Reads the first targets.size() fields of the file into the targets, in order. Each target takes its value
// as soon as its field has been read, so after a failure the targets before the failing field hold the file's
// values and the others keep theirs. Fields after the last target are ignored.
[[nodiscard]] RecordFailure readRecord(const QString& path, std::initializer_list<FieldTarget> targets);

// Replaces the whole file with the one record. The new content goes to a temporary file in the same folder
// that is renamed over the old one only when complete, so a failed write, a crash or a kill keeps the old
// file as it was. A text that the format cannot carry fails the write before anything touches the disk.
[[nodiscard]] RecordFailure writeRecord(const QString& path, std::initializer_list<FieldValue> fields,
                                        platform::FileAccess access = platform::FileAccess::AsBefore);

// One line of one of the program's lists, each line one record of the list's texts: its bytes as they are in
// the file, line end included, and its texts when the line holds them. A line that cannot be read (damaged,
// or edited by hand into something else) keeps its bytes and has no texts, so that writing the list again
// keeps it as it was; a blank line has none either.
struct ListLine
{
    QByteArray bytes;
    std::optional<QStringList> texts;
};

// Every line of the list file, each read on its own, so that a damaged line loses only itself; or, when the
// file cannot be read whole (missing, unreadable, far too large), a failure and the lines left as they were.
[[nodiscard]] RecordFailure readListLines(const QString& path, int fieldCount, QList<ListLine>& lines);
// A line made to hold texts, or the failure of the first text that a line cannot carry (one that the record
// format cannot, or a line end).
struct MadeListLine
{
    ListLine line;
    RecordFailure failure;
};

MadeListLine listLine(const QString& path, const QStringList& texts);
// Replaces the whole file with the lines, as writeRecord does with one record.
[[nodiscard]] RecordFailure writeListLines(const QString& path, const QList<ListLine>& lines);

// Every call above closes its file before it returns, so no record file is ever left open; code that is
// about to delete or rename data files calls this to state that it relies on it.
void closeAllRecordFiles();

} // namespace record
