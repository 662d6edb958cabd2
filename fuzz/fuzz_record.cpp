// The record reader on any bytes, with the field lists of the program's four files: it fails cleanly or
// reads values that write back and read again unchanged.
#include "fuzz/fuzz_input.h"
#include "record/record_file.h"

#include <cstdlib>

namespace {

template <class... Fields> void readAndRewrite(const QString& path, const QString& copy, Fields&... fields)
{
    if (const auto failure = record::readRecord(path, {fields...}))
        return;
    // A value the format cannot carry (a quote in an unquoted text) is refused before writing.
    if (const auto failure = record::writeRecord(copy, {fields...}))
        return;
    const std::tuple<Fields...> first{fields...};
    const auto unread = record::readRecord(copy, {fields...});
    if (unread || std::tuple<Fields...>{fields...} != first)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzzing::inputFile(data, size, "record.dat");
    const QString copy = path + u".copy"_qs;
    QString t1, t2, t3, t4, t5, t6, t7, t8, t9;
    qint16 pages = 0;
    readAndRewrite(path, copy, t1, t2);                                    // deta.dat
    readAndRewrite(path, copy, t1);                                        // album.com
    readAndRewrite(path, copy, t1, t2, t3, t4, t5, t6, t7, t8, t9, pages); // an album
    readAndRewrite(path, copy, t1, t2, t3, t4, t5, t6, t7, t8, t9);        // a page
    return 0;
}
