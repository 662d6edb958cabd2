// The reads and writes that go on after a signal: through a pipe whose reader is slower than the writer, with
// a timer's signal interrupting the blocked writes, and again with the writer slower and the signal
// interrupting the blocked reads, every byte arrives once and in order.
#include "platform/system/descriptor_io.h"

#include <QTest>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

volatile sig_atomic_t interruptions = 0;

void countInterruption(int)
{
    interruptions = interruptions + 1;
}

// A timer's SIGALRM every 500 µs, handled without SA_RESTART, so that a read or write blocked on the pipe
// ends early when it comes; stopped and the handler put back on the way out, whatever the test's end.
class TimerSignals
{
public:
    TimerSignals()
    {
        interruptions = 0;
        struct sigaction interrupt
        {};
        interrupt.sa_handler = countInterruption;
        installed = ::sigaction(SIGALRM, &interrupt, &previous) == 0;
        const itimerval every{{0, 500}, {0, 500}};
        ticking = installed && ::setitimer(ITIMER_REAL, &every, nullptr) == 0;
    }
    ~TimerSignals()
    {
        if (ticking) {
            const itimerval stop{};
            ::setitimer(ITIMER_REAL, &stop, nullptr);
        }
        if (installed)
            ::sigaction(SIGALRM, &previous, nullptr);
    }
    TimerSignals(const TimerSignals&) = delete;
    TimerSignals& operator=(const TimerSignals&) = delete;

    bool started() const { return ticking; }

private:
    struct sigaction previous
    {};
    bool installed = false;
    bool ticking = false;
};

// A thread that never takes the timer's signals, so that they all go to the test's own thread. It is blocked
// before the thread starts, so that not even its first moment takes one.
template <typename Work> std::thread threadWithoutTimerSignals(Work work)
{
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &alarm, &before);
    std::thread thread(std::move(work));
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return thread;
}

// Several times what a pipe holds, in a pattern that a lost, doubled or swapped chunk breaks.
std::vector<unsigned char> patternOf(std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
    return bytes;
}

} // namespace

class TestDescriptorIo : public QObject
{
    Q_OBJECT

private slots:
    void everyByteArrivesThroughInterruptedWrites()
    {
        int ends[2];
        QVERIFY(::pipe2(ends, O_CLOEXEC) == 0);
        // Several times what a pipe holds, so that the writer waits on the reader again and again.
        const std::vector<unsigned char> sent = patternOf(4 * 1024 * 1024);

        // Every check that can end the test comes before the reader starts: past that, the reader is joined.
        const TimerSignals timer;
        QVERIFY(timer.started());
        std::vector<unsigned char> received;
        std::thread reader = threadWithoutTimerSignals([&] {
            unsigned char chunk[4096];
            for (;;) {
                const ssize_t got = platform::readSome(ends[0], chunk, sizeof chunk);
                if (got <= 0)
                    break;
                received.insert(received.end(), chunk, chunk + got);
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
        });

        const auto failure = platform::writeAll(ends[1], sent.data(), sent.size());

        ::close(ends[1]);
        reader.join();
        ::close(ends[0]);

        QVERIFY(!failure);
        QVERIFY(interruptions > 0);
        QCOMPARE(received.size(), sent.size());
        QVERIFY(received == sent);
    }

    void everyByteArrivesThroughInterruptedReads()
    {
        int ends[2];
        QVERIFY(::pipe2(ends, O_CLOEXEC) == 0);
        const std::vector<unsigned char> sent = patternOf(256 * 1024);
        // Should the reads stop early, the writer's next write fails instead of ending the test by the
        // signal.
        const auto previousPipeSignal = ::signal(SIGPIPE, SIG_IGN);
        QVERIFY(previousPipeSignal != SIG_ERR);

        const TimerSignals timer;
        QVERIFY(timer.started());
        // The writer is slow, so that the reads wait on it again and again and the signals find them waiting.
        platform::Failure<int> writeFailure;
        std::thread writer = threadWithoutTimerSignals([&] {
            constexpr std::size_t chunk = 512;
            for (std::size_t at = 0; at < sent.size() && !writeFailure; at += chunk) {
                writeFailure =
                    platform::writeAll(ends[1], sent.data() + at, std::min(chunk, sent.size() - at));
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            ::close(ends[1]);
        });

        std::vector<unsigned char> received;
        int readFailure = 0;
        unsigned char chunk[4096];
        for (;;) {
            const ssize_t got = platform::readSome(ends[0], chunk, sizeof chunk);
            if (got < 0)
                readFailure = errno;
            if (got <= 0)
                break;
            received.insert(received.end(), chunk, chunk + got);
        }
        ::close(ends[0]);
        writer.join();
        ::signal(SIGPIPE, previousPipeSignal);

        QCOMPARE(readFailure, 0);
        QVERIFY(!writeFailure);
        QVERIFY(interruptions > 0);
        QCOMPARE(received.size(), sent.size());
        QVERIFY(received == sent);
    }

    void aWriteThatFailsTellsTheSystemsReason()
    {
        int ends[2];
        QVERIFY(::pipe2(ends, O_CLOEXEC) == 0);
        ::close(ends[0]);
        // No reader: the write fails with EPIPE rather than ending the test by the signal.
        const auto previous = ::signal(SIGPIPE, SIG_IGN);
        const char byte = 'x';
        const auto failure = platform::writeAll(ends[1], &byte, 1);
        ::signal(SIGPIPE, previous);
        ::close(ends[1]);
        QVERIFY(failure);
        QCOMPARE(*failure, EPIPE);
    }
};

QTEST_GUILESS_MAIN(TestDescriptorIo)
#include "test_descriptor_io.moc"
