#include "platform/pictures/wmf_renderer.h"

#include "platform/pictures/wmf_helper/protocol.h"
#include "platform/system/descriptor_io.h"
#include "platform/system/program_parts.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

const char* const helperName = "pokoperi-wmf";

// Never destroyed, as a thumbnail write left at the program's end may read it (picture_memory.cpp's budget).
QString& helperForTests()
{
    static QString* const program = new QString;
    return *program;
}

struct Helper
{
    QString path; // empty when there is none to start
    Failure<QString> failure;
    bool refused = false;
};

// The helper to start: the program's own, looked for at each metafile so that one installed while the
// program runs is found, or the tests' stand-in; refused when it is of another version than the program.
Helper helperToStart()
{
    const QString path = helperForTests().isEmpty()
                             ? programPartPath(QLatin1StringView(helperName), u"libexec/pokoperi"_qs)
                             : helperForTests();
    if (path.isEmpty() || !QFileInfo(path).isExecutable())
        return {{},
                u"the metafile helper %1 is not installed beside the program"_qs.arg(
                    QLatin1StringView(helperName))};
    if (const auto refusal = partOfAnotherVersion(path))
        return {{}, *refusal, true};
    return {path, {}};
}

// The metafile's bytes in an anonymous file, rewound: the helper reads it as its standard input without the
// program writing into a pipe the helper may never drain.
int inputFile(QByteArrayView bytes)
{
    const int fd = memfd_create("pokoperi-wmf-input", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    if (const auto failure = platform::writeAll(fd, bytes.data(), size_t(bytes.size()))) {
        ::close(fd);
        return -1;
    }
    ::lseek(fd, 0, SEEK_SET);
    return fd;
}

struct HelperRun
{
    QByteArray output;
    platform::Failure<QString> failure; // empty when the helper ended normally
};

// Collects what the helper writes until it closes its output: nothing then, otherwise the reason it was not
// waited for further, when the deadline comes first or the output grows beyond a whole picture.
platform::Failure<QString> readUntilClosed(int output, Clock::time_point deadline, qsizetype maxOutput,
                                           QByteArray& collected)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return u"the metafile takes longer than %1 ms to draw"_qs.arg(wmfTimeLimit.count());
        pollfd wait{output, POLLIN, 0};
        if (::poll(&wait, 1, int(left.count())) <= 0)
            continue; // interrupted, or the time is up: the loop's start tells
        char chunk[65536];
        const ssize_t got = platform::readSome(output, chunk, sizeof chunk);
        if (got <= 0)
            return std::nullopt;
        if (collected.size() + got > maxOutput)
            return u"the metafile helper sent more than a picture"_qs;
        collected.append(chunk, got);
    }
}

// The status of the helper, which has closed its output and is ending, or nothing when it still runs at the
// deadline. On a system without process descriptors (before Linux 5.3) the closed output has to do.
std::optional<int> endStatus(pid_t child, Clock::time_point deadline)
{
    const int exit = int(::syscall(SYS_pidfd_open, child, 0));
    if (exit >= 0) {
        int ready = 0;
        do {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd wait{exit, POLLIN, 0};
            ready = ::poll(&wait, 1, int(std::max<qint64>(0, left.count())));
        } while (ready < 0 && errno == EINTR);
        ::close(exit);
        if (ready <= 0)
            return std::nullopt;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    return status;
}

// Starts the helper on the input and collects what it writes until it ends, or stops it at the deadline
// or when it writes more than a whole picture.
HelperRun runHelper(const QString& helper, int input, const QStringList& arguments, qsizetype maxOutput)
{
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        return {{}, u"the metafile helper cannot be started: %1"_qs.arg(qt_error_string(errno))};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray program = QFile::encodeName(helper);
    std::vector<QByteArray> texts{program};
    for (const QString& argument : arguments)
        texts.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    // The helper starts with every signal at its default and none blocked, whatever this thread has set.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t everySignal;
    sigemptyset(&everySignal);
    posix_spawnattr_setsigmask(&attributes, &everySignal);
    sigfillset(&everySignal);
    posix_spawnattr_setsigdefault(&attributes, &everySignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        return {{}, u"the metafile helper cannot be started: %1"_qs.arg(qt_error_string(spawned))};
    }

    HelperRun run;
    const Clock::time_point deadline = Clock::now() + wmfTimeLimit;
    const auto unclosed = readUntilClosed(output[0], deadline, maxOutput, run.output);
    ::close(output[0]);
    const std::optional<int> status = unclosed ? std::nullopt : endStatus(child, deadline);
    if (!status) {
        run.failure = unclosed.value_or(u"the metafile helper does not end"_qs);
        ::kill(child, SIGKILL);
        int ignored = 0;
        while (::waitpid(child, &ignored, 0) < 0 && errno == EINTR) {
        }
        return run;
    }
    if (WIFSIGNALED(*status))
        run.failure = u"drawing the metafile crashed (signal %1)"_qs.arg(WTERMSIG(*status));
    else if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        run.failure = u"the metafile helper failed (exit code %1)"_qs.arg(WEXITSTATUS(*status));
    return run;
}

// The picture in the helper's answer, or why there is none: an answer that is not exactly one header and
// the picture or the reason it announces counts as garbage.
RenderedWmf pictureFrom(const QByteArray& output, QSize expected, int maxSide)
{
    wmf_protocol::Header header;
    if (output.size() < qsizetype(sizeof header))
        return {{}, u"the metafile helper gave no answer"_qs};
    std::memcpy(&header, output.constData(), sizeof header);
    const qsizetype body = output.size() - qsizetype(sizeof header);
    if (header.magic != wmf_protocol::magic)
        return {{}, u"the metafile helper gave an unreadable answer"_qs};
    if (header.failureLength > 0) {
        if (header.failureLength > wmf_protocol::maxFailureLength || body != qsizetype(header.failureLength))
            return {{}, u"the metafile helper gave an unreadable answer"_qs};
        return {{}, QString::fromUtf8(output.constData() + sizeof header, body)};
    }
    const bool sizeFits = header.width >= 1 && header.height >= 1 && header.width <= unsigned(maxSide) &&
                          header.height <= unsigned(maxSide) &&
                          (!expected.isValid() || QSize(int(header.width), int(header.height)) == expected);
    if (!sizeFits || body != qsizetype(header.width) * header.height * 4)
        return {{}, u"the metafile helper gave an unreadable answer"_qs};
    QImage image(int(header.width), int(header.height), QImage::Format_RGB32);
    if (image.isNull())
        return {{}, u"not enough memory for the drawn metafile"_qs};
    const auto* pixels = reinterpret_cast<const quint32*>(output.constData() + sizeof header);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = 0xFF000000u | (pixels[qsizetype(y) * image.width() + x] & 0xFFFFFFu);
    }
    return {image, {}};
}

} // namespace

bool looksLikeWmf(QByteArrayView bytes)
{
    if (bytes.startsWith(QByteArrayView("\xD7\xCD\xC6\x9A", 4)))
        return true;
    // A plain metafile: type 1 (memory) or 2 (disk), then a header of 9 words, then version 0x0100 or 0x0300.
    return bytes.size() >= 6 && (bytes[0] == 1 || bytes[0] == 2) && bytes[1] == 0 && bytes[2] == 9 &&
           bytes[3] == 0 && bytes[4] == 0 && (bytes[5] == 1 || bytes[5] == 3);
}

void setWmfHelperForTests(const QString& program)
{
    helperForTests() = program;
}

RenderedWmf renderWmf(QByteArrayView bytes, QSize wantedSize, int maxSide)
{
    const Helper helper = helperToStart();
    if (helper.path.isEmpty())
        return {{}, helper.failure, helper.refused};
    const bool wanted = wantedSize.isValid() && !wantedSize.isEmpty();
    const QSize expected = wanted ? wantedSize.boundedTo(QSize(maxSide, maxSide)) : QSize();
    const int input = inputFile(bytes);
    if (input < 0)
        return {{}, u"the metafile cannot be handed to its helper: %1"_qs.arg(qt_error_string(errno))};
    const QStringList arguments{QString::number(wanted ? wantedSize.width() : 0),
                                QString::number(wanted ? wantedSize.height() : 0), QString::number(maxSide)};
    // The answer is one header and the picture (of the size asked for, when one is) or a reason: reading
    // stops as soon as a helper sends more, not after the largest picture it might have drawn.
    const QSize largest = expected.isValid() ? expected : QSize(maxSide, maxSide);
    const qsizetype maxOutput = qsizetype(sizeof(wmf_protocol::Header)) +
                                std::max<qsizetype>(qsizetype(largest.width()) * largest.height() * 4,
                                                    wmf_protocol::maxFailureLength);
    const HelperRun run = runHelper(helper.path, input, arguments, maxOutput);
    ::close(input);
    if (run.failure)
        return {{}, *run.failure};
    return pictureFrom(run.output, expected, maxSide);
}

} // namespace platform
