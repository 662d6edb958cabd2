#pragma once

// The environments of the children the tests run: the machine's own, with options for AddressSanitizer
// added to those the sanitizer build already sets. A child under strace runs without LeakSanitizer, which
// cannot work in a process being traced and aborts it at its end; what the tests read is its system calls.
#include <QProcessEnvironment>
#include <QString>

// The system environment with options appended to ASAN_OPTIONS, after a colon when it holds some already.
inline QProcessEnvironment environmentWithSanitizerOptions(const QString& options)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString sanitizer = environment.value(u"ASAN_OPTIONS"_qs);
    environment.insert(u"ASAN_OPTIONS"_qs, sanitizer + (sanitizer.isEmpty() ? u""_qs : u":"_qs) + options);
    return environment;
}

inline QProcessEnvironment tracedChildEnvironment()
{
    return environmentWithSanitizerOptions(u"detect_leaks=0"_qs);
}
