#include "platform/system/cp932_codec.h"

#include <QSysInfo>
#include <cerrno>
#include <iconv.h>

namespace platform {
namespace {

constexpr const char* utf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

// One conversion descriptor per direction and thread, opened on first use: opening one costs more than
// converting a whole record.
class Converter
{
public:
    Converter(const char* to, const char* from) : handle(iconv_open(to, from)) {}
    ~Converter()
    {
        if (handle != invalid())
            iconv_close(handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input or nothing: an invalid or incomplete sequence on either side fails.
    std::optional<QByteArray> convert(const char* input, size_t inputSize)
    {
        if (handle == invalid())
            return std::nullopt;
        iconv(handle, nullptr, nullptr, nullptr, nullptr); // back to the initial shift state
        QByteArray output(qsizetype(inputSize * 2 + 4), Qt::Uninitialized);
        char* in = const_cast<char*>(input);
        size_t inLeft = inputSize;
        char* out = output.data();
        size_t outLeft = size_t(output.size());
        while (inLeft > 0) {
            if (iconv(handle, &in, &inLeft, &out, &outLeft) != size_t(-1))
                continue;
            if (errno != E2BIG)
                return std::nullopt;
            const qsizetype used = out - output.data();
            output.resize(output.size() * 2);
            out = output.data() + used;
            outLeft = size_t(output.size() - used);
        }
        output.truncate(out - output.data());
        return output;
    }

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t handle;
};

} // namespace

std::optional<QString> decodeCp932(QByteArrayView bytes)
{
    thread_local Converter decoder(utf16, "CP932");
    const auto units = decoder.convert(bytes.data(), size_t(bytes.size()));
    if (!units)
        return std::nullopt;
    return QString(reinterpret_cast<const QChar*>(units->constData()), units->size() / 2);
}

std::optional<QByteArray> encodeCp932(QStringView text)
{
    thread_local Converter encoder("CP932", utf16);
    return encoder.convert(reinterpret_cast<const char*>(text.utf16()), size_t(text.size()) * 2);
}

bool isCp932Representable(QStringView text)
{
    return encodeCp932(text).has_value();
}

} // namespace platform
