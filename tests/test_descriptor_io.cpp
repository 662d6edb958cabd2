// The write that goes on until every byte is out: through a pipe whose reader is slower than the writer,
// with a timer's signal interrupting the blocked writes, every byte arrives once and in order.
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
        std::vector<unsigned char> sent(4 * 1024 * 1024);
        for (std::size_t i = 0; i < sent.size(); ++i)
            sent[i] = static_cast<unsigned char>(i * 7 + i / 251);

        std::vector<unsigned char> received;
        std::thread reader([&] {
            // The timer's signals go to the writer.
            sigset_t alarm;
            sigemptyset(&alarm);
            sigaddset(&alarm, SIGALRM);
            pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
            unsigned char chunk[4096];
            for (;;) {
                const ssize_t got = platform::readSome(ends[0], chunk, sizeof chunk);
                if (got <= 0)
                    break;
                received.insert(received.end(), chunk, chunk + got);
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
        });

        // No SA_RESTART: a write blocked on the full pipe ends early when the signal comes.
        struct sigaction interrupt
        {};
        interrupt.sa_handler = countInterruption;
        struct sigaction previous
        {};
        QVERIFY(::sigaction(SIGALRM, &interrupt, &previous) == 0);
        itimerval every{{0, 500}, {0, 500}};
        QVERIFY(::setitimer(ITIMER_REAL, &every, nullptr) == 0);

        const auto failure = platform::writeAll(ends[1], sent.data(), sent.size());

        itimerval stop{};
        ::setitimer(ITIMER_REAL, &stop, nullptr);
        ::sigaction(SIGALRM, &previous, nullptr);
        ::close(ends[1]);
        reader.join();
        ::close(ends[0]);

        QVERIFY(!failure);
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
        const int reason = errno;
        ::signal(SIGPIPE, previous);
        ::close(ends[1]);
        QVERIFY(failure);
        QCOMPARE(reason, EPIPE);
    }
};

QTEST_GUILESS_MAIN(TestDescriptorIo)
#include "test_descriptor_io.moc"
