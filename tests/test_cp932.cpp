// The code page 932 converter against Microsoft's own table of the code page.
#include "platform/system/cp932_codec.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

namespace {

// Checks the converter in both directions against a reference table that is read once, before the
// tests run, and then shared by them unchanged. Decoding is compared row by row. For encoding, the
// table is first reduced to one code per character with preferenceRank, since several codes can
// stand for the same character. The remaining tests use fixed data: the private-use range, input
// that must be refused, and a mixed text going both ways.
struct Mapping
{
    QByteArray code;
    char32_t character;
};

// The lead byte goes first: 0x815C gives the bytes 81 5C, while a code up to 0xFF, such as 0x41,
// gives a single byte.
QByteArray codeBytes(uint code)
{
    QByteArray bytes;
    if (code > 0xFF)
        bytes += char(code >> 8);
    bytes += char(code & 0xFF);
    return bytes;
}

QString text(char32_t character)
{
    // The explicit length of 1 makes U+0000 a string of one character; a character above U+FFFF
    // becomes a surrogate pair.
    return QString::fromUcs4(&character, 1);
}

// Lines of CP932.TXT: "0x815C<TAB>0x2015<TAB>#HORIZONTAL BAR"; codes without a character are left out.
bool readReferenceTable(QList<Mapping>& table)
{
    QFile file(QStringLiteral(POKOPERI_TESTDATA "/CP932.TXT"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The tab after the second number is required, so a row that gives a code but no character
    // does not match and is skipped, as are comment lines.
    static const QRegularExpression line(QStringLiteral("^0x([0-9A-F]+)\\t0x([0-9A-F]+)\\t"));
    while (!file.atEnd()) {
        const auto match = line.match(QString::fromLatin1(file.readLine()));
        if (match.hasMatch())
            table.append(
                {codeBytes(match.captured(1).toUInt(nullptr, 16)), match.captured(2).toUInt(nullptr, 16)});
    }
    return true;
}

// Where the table lists several codes for one character, the encoder takes the one Microsoft's converter
// picks: JIS X 0208 rows first, then NEC row 13, then the IBM extensions, then the NEC-selected IBM
// extensions.
int preferenceRank(const QByteArray& code)
{
    // The lead byte alone decides, so the code must not be empty. A lower rank wins: 81E6 has rank
    // 0, 8754 rank 1, FA40 rank 2; single-byte codes fall through to 0.
    const uchar lead = uchar(code[0]);
    if (lead == 0x87)
        return 1;
    if (lead >= 0xFA && lead <= 0xFC)
        return 2;
    if (lead == 0xED || lead == 0xEE)
        return 3;
    return 0;
}

} // namespace

class TestCp932 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(readReferenceTable(table), "cannot read the reference table CP932.TXT");
        // The exact count guards the loops below: with a truncated table they would pass after
        // checking too little. A failure here keeps the other tests from running.
        QCOMPARE(table.size(), 7915);
    }

    void decodesEveryCodeOfTheTable()
    {
        // Mismatches are counted and logged because QCOMPARE leaves the function at its first
        // failure; this way one run lists every wrong code.
        int wrong = 0;
        for (const Mapping& mapping : std::as_const(table)) {
            const auto decoded = platform::decodeCp932(mapping.code);
            if (!decoded || *decoded != text(mapping.character)) {
                qWarning() << "code" << mapping.code.toHex() << "decoded as"
                           << decoded.value_or(u"(failure)"_qs);
                ++wrong;
            }
        }
        QCOMPARE(wrong, 0);
    }

    void encodesEveryCharacterToThePreferredCode()
    {
        QMap<char32_t, QByteArray> preferred;
        int shared = 0;
        for (const Mapping& mapping : std::as_const(table)) {
            auto known = preferred.find(mapping.character);
            if (known == preferred.end()) {
                preferred.insert(mapping.character, mapping.code);
                continue;
            }
            // Counts surplus rows, not characters: a character with three codes adds 2.
            ++shared;
            // Strictly smaller, so between codes of equal rank the one listed first stays.
            if (preferenceRank(mapping.code) < preferenceRank(*known))
                *known = mapping.code;
        }
        QVERIFY(shared > 300); // the NEC and IBM duplicates are in the table

        int wrong = 0;
        for (auto it = preferred.cbegin(); it != preferred.cend(); ++it) {
            const auto encoded = platform::encodeCp932(text(it.key()));
            // An empty optional differs from every code, so a refused character counts as wrong
            // too.
            if (encoded != it.value()) {
                qWarning() << "U+" << Qt::hex << uint(it.key()) << "encoded as"
                           << encoded.value_or("(failure)").toHex() << "instead of" << it.value().toHex();
                ++wrong;
            }
        }
        QCOMPARE(wrong, 0);
    }

    // Characters the table lists under several codes, with the code Microsoft's converter writes for each.
    void duplicatedCharactersTakeMicrosoftsCode_data()
    {
        // The expected codes are written out by hand, so this test does not depend on
        // preferenceRank being right.
        QTest::addColumn<QString>("character");
        QTest::addColumn<QByteArray>("code");
        QTest::newRow("∵: JIS row, not NEC row 13 or IBM") << u"∵"_qs << QByteArray("\x81\xE6");
        QTest::newRow("≒: JIS row, not NEC row 13") << u"≒"_qs << QByteArray("\x81\xE0");
        QTest::newRow("￢: JIS row, not IBM") << u"￢"_qs << QByteArray("\x81\xCA");
        QTest::newRow("Ⅰ: NEC row 13, not IBM") << u"Ⅰ"_qs << QByteArray("\x87\x54");
        QTest::newRow("№: NEC row 13, not IBM") << u"№"_qs << QByteArray("\x87\x82");
        QTest::newRow("ⅰ: IBM, not NEC-selected IBM") << u"ⅰ"_qs << QByteArray("\xFA\x40");
        QTest::newRow("纊: IBM, not NEC-selected IBM") << u"纊"_qs << QByteArray("\xFA\x5C");
    }

    void duplicatedCharactersTakeMicrosoftsCode()
    {
        QFETCH(QString, character);
        QFETCH(QByteArray, code);
        QCOMPARE(platform::encodeCp932(character), code);
    }

    void userDefinedAreaMapsToPrivateUse()
    {
        char32_t character = 0xE000;
        for (uint lead = 0xF0; lead <= 0xF9; ++lead) {
            for (uint trail = 0x40; trail <= 0xFC; ++trail) {
                // 0x7F is not a trail byte, and skipping it must not advance the character: F07E
                // is U+E03E and F080 is U+E03F. That leaves 188 codes per lead byte, so F140 is
                // U+E0BC.
                if (trail == 0x7F)
                    continue;
                const QByteArray code = codeBytes(lead << 8 | trail);
                QCOMPARE(platform::decodeCp932(code), text(character));
                QCOMPARE(platform::encodeCp932(text(character)), code);
                ++character;
            }
        }
        // The area's last code is the last character of its 1,880.
        QCOMPARE(platform::decodeCp932("\xF9\xFC"), QString(QChar(0xE757)));
    }

    void refusesWhatIsNotCodePage932_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("undefined byte 80") << QByteArray("\x80");
        QTest::newRow("undefined byte A0") << QByteArray("\xA0");
        QTest::newRow("undefined byte FD") << QByteArray("\xFD");
        QTest::newRow("lead byte at the end") << QByteArray("ab\x95");
        QTest::newRow("lead byte before a quote") << QByteArray("\x95\x22");
    }

    void refusesWhatIsNotCodePage932()
    {
        QFETCH(QByteArray, bytes);
        // The whole input is refused, even where a valid start such as "ab" comes before the bad
        // byte.
        QCOMPARE(platform::decodeCp932(bytes), std::nullopt);
    }

    void refusesCharactersWithoutACode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("e acute") << u"caf\u00e9"_qs;
        QTest::newRow("emoji") << QString::fromUcs4(U"\U0001F600");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800));
        QTest::newRow("hangul") << u"\uD55C"_qs;
    }

    void refusesCharactersWithoutACode()
    {
        // This local hides the helper text() inside the function.
        QFETCH(QString, text);
        QCOMPARE(platform::encodeCp932(text), std::nullopt);
        QVERIFY(!platform::isCp932Representable(text));
    }

    void roundTripsMixedText()
    {
        // The second, third and fourth characters have the trail byte 5C, which is also the ASCII
        // backslash, so a converter that looks at bytes singly would break them.
        const QString mixed = u"写真表ソ能 ABC ｶﾀｶﾅ ①\r\n"_qs;
        const auto encoded = platform::encodeCp932(mixed);
        QVERIFY(encoded);
        QVERIFY(encoded->startsWith("\x8E\xCA\x90\x5E\x95\x5C\x83\x5C\x94\x5C"));
        QCOMPARE(platform::decodeCp932(*encoded), mixed);
        QCOMPARE(platform::decodeCp932(""), QString());
    }

private:
    QList<Mapping> table;
};

QTEST_APPLESS_MAIN(TestCp932)
#include "test_cp932.moc"
