// pokoperi-wmf: draws one Windows metafile for ぽこぺり. The metafile's bytes come on standard input, the
// drawn pixels go to standard output (see protocol.h); arguments: wanted width, wanted height (0 0 for the
// metafile's own size), largest side. libwmf plays metafiles from anywhere, and a damaged one can crash it
// or make it loop: here that ends only this process, which the program started for this one picture and
// stops after a few seconds.
#include "platform/pictures/wmf_helper/protocol.h"
#include "platform/pictures/wmf_helper/wmf_drawing.h"
#include "platform/system/descriptor_io.h"
#include "platform/system/program_part_note.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define POKOPERI_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POKOPERI_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef POKOPERI_ADDRESS_SANITIZER
// A crash inside libwmf is an answer the program expects: in builds with AddressSanitizer the helper still
// ends by the signal, as it does otherwise, instead of by the sanitizer's report and exit code.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";
}
#endif

POKOPERI_PART_VERSION_NOTE;

namespace {

// A backstop for the program's own time limit, should the program itself be gone.
constexpr rlim_t cpuSecondsLimit = 30;
constexpr std::size_t maxInput = 256UL * 1024 * 1024;

void limit(int resource, rlim_t value)
{
    const rlimit bound{value, value};
    setrlimit(resource, &bound);
}

void limitResources()
{
    // AddressSanitizer reserves terabytes of address space for its shadow memory and cannot start under an
    // address-space limit; its builds are for the tests, which bound the drawing by time alone.
#ifndef POKOPERI_ADDRESS_SANITIZER
    // The most memory the drawing may take: a canvas of 4096 x 4096 pixels twice over, with room for libwmf
    // and its fonts. Beyond it an allocation fails, and libwmf reports that or the process ends.
    limit(RLIMIT_AS, 768UL * 1024 * 1024);
#endif
    limit(RLIMIT_CPU, cpuSecondsLimit);
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_FSIZE, 0); // the helper writes no file
}

// Reads the whole metafile from standard input: nothing when it is read, otherwise the system's error number
// (EFBIG for a metafile larger than the helper takes).
platform::Failure<int> readAll(std::vector<unsigned char>& input)
{
    unsigned char chunk[65536];
    for (;;) {
        const ssize_t got = platform::readSome(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0)
            return errno;
        if (got == 0)
            return std::nullopt;
        if (input.size() + std::size_t(got) > maxInput)
            return EFBIG;
        input.insert(input.end(), chunk, chunk + got);
    }
}

// Sends the drawing, or the reason it could not be drawn, to the program: nothing when all of it went out,
// otherwise the system's error number.
platform::Failure<int> answer(const wmf_drawing::Drawing& drawing)
{
    wmf_protocol::Header header;
    if (drawing.failure) {
        const std::string reason = drawing.failure->substr(0, wmf_protocol::maxFailureLength);
        header.failureLength = std::uint32_t(reason.size());
        if (const auto failure = platform::writeAll(STDOUT_FILENO, &header, sizeof header))
            return failure;
        return platform::writeAll(STDOUT_FILENO, reason.data(), reason.size());
    }
    header.width = std::uint32_t(drawing.width);
    header.height = std::uint32_t(drawing.height);
    if (const auto failure = platform::writeAll(STDOUT_FILENO, &header, sizeof header))
        return failure;
    return platform::writeAll(STDOUT_FILENO, drawing.pixels.data(),
                              drawing.pixels.size() * sizeof(std::uint32_t));
}

} // namespace

int main(int argc, char** argv)
{
    limitResources();
    if (argc != 4)
        return 2;
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const int maxSide = std::atoi(argv[3]);
    if (width < 0 || height < 0 || maxSide <= 0)
        return 2;
    std::vector<unsigned char> input;
    if (const auto failure = readAll(input))
        return 3;
    const auto unanswered =
        answer(wmf_drawing::drawMetafile(input.data(), input.size(), width, height, maxSide));
    // The process ends here and its memory, libwmf's canvas included, goes with it.
    _exit(unanswered ? 4 : 0);
}
