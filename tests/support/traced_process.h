#pragma once

// The environment of a child the tests run under strace: LeakSanitizer cannot work in a process being traced
// and aborts it at its end, so in the sanitizer build the child runs without it; what the tests read is its
// system calls.
#include <QProcessEnvironment>
#include <QString>

inline QProcessEnvironment tracedChildEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString sanitizer = environment.value(u"ASAN_OPTIONS"_qs);
    environment.insert(u"ASAN_OPTIONS"_qs,
                       sanitizer + (sanitizer.isEmpty() ? u""_qs : u":"_qs) + u"detect_leaks=0"_qs);
    return environment;
}
