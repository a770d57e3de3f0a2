// Checks the content carried inside the program: every picture, sound, font and data file the
// application addresses is compiled in, decodes, and has the size the screens are laid out for.

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The Cyrillic capitals in alphabet order. A letter's index here ranks a name's initial, and the
// lowercase copy builds the lower-case class of the name pattern.
const QString kMongolianAlphabet = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОӨПРСТУҮФХЦЧШЩЪЫЬЭЮЯ");

// Returns an empty array when the path cannot be opened. scanMp3 then reports no audio frames, and
// givenNames returns an empty list.
QByteArray readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// What a walk over the frames of an MP3 stream found.
struct Mp3Scan
{
    QString error; // empty when every byte belongs to a valid frame or tag
    int audioFrames = 0;
    // The sample rate of the first frame; every later frame must match it.
    int sampleRate = 0;
    double seconds = 0; // audio frames only; the encoder's info frame is silent
};

// Walks every MPEG-1/2/2.5 Layer III frame from the first to the last byte. Each header must be
// valid and each frame must end exactly where the next header (or an ID3v1 tag) begins, so a
// truncated or foreign file fails.
Mp3Scan scanMp3(const QByteArray &data)
{
    // Kilobits per second, indexed by the header's 4-bit bitrate field. Indexes 0 and 15 are
    // refused before lookup, so the -1 entries are never used.
    static const int kBitrates[2][16] = {
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1}, // MPEG-1
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},     // MPEG-2, 2.5
    };
    // Base rates for MPEG-1. The shift below halves them for MPEG-2 and quarters them for
    // MPEG-2.5, e.g. index 0 gives 22050 or 11025 Hz.
    static const int kRates[3] = {44100, 48000, 32000};

    Mp3Scan scan;
    // Reads bytes as unsigned, so comparisons with 0xFF and the shifts never see negative char
    // values.
    const auto byte = [&data](qsizetype i) {
        return quint8(data.at(i));
    };
    qsizetype pos = 0;
    if (data.startsWith("ID3") && data.size() >= 10) {
        // The ID3v2 size is syncsafe, 7 bits per byte, and excludes the 10-byte header. Flag 0x10
        // in byte 5 adds a 10-byte footer. E.g. size bytes 00 00 02 01 give 2<<7 | 1 = 257, so the
        // scan starts at 267.
        const qsizetype tagSize = (byte(6) << 21) | (byte(7) << 14) | (byte(8) << 7) | byte(9);
        pos = 10 + tagSize + ((byte(5) & 0x10) ? 10 : 0);
    }
    qsizetype end = data.size();
    // An ID3v1 tag is a fixed 128-byte block at the end beginning with "TAG". Excluding it lets
    // the last frame end exactly at end.
    if (end - pos >= 128 && data.mid(end - 128, 3) == "TAG")
        end -= 128;

    qint64 samples = 0;
    bool first = true;
    while (pos < end) {
        if (end - pos < 4) {
            scan.error = QStringLiteral("stray bytes at %1").arg(pos);
            return scan;
        }
        const quint8 b1 = byte(pos + 1), b2 = byte(pos + 2), b3 = byte(pos + 3);
        const int version = (b1 >> 3) & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        const int layer = (b1 >> 1) & 3;   // 1 Layer III
        const int bitrateIndex = b2 >> 4;
        const int rateIndex = (b2 >> 2) & 3;
        // The 11 sync bits must all be set, and version value 1 is reserved. The layer must be
        // III, and the free-format bitrate, bad bitrate and reserved rate index are all refused.
        if (byte(pos) != 0xFF || (b1 & 0xE0) != 0xE0 || version == 1 || layer != 1
            || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
            scan.error = QStringLiteral("no valid Layer III frame header at %1").arg(pos);
            return scan;
        }
        const bool mpeg1 = version == 3;
        const int rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
        const int bitrate = kBitrates[mpeg1 ? 0 : 1][bitrateIndex] * 1000;
        const int frameSamples = mpeg1 ? 1152 : 576;
        // A Layer III frame is samples/8 × bitrate / rate bytes, plus one when the padding bit is
        // set. E.g. MPEG-1 at 128 kbps and 44100 Hz: 144 × 128000 / 44100 = 417 by integer
        // division, or 418 padded.
        const qsizetype length = frameSamples / 8 * bitrate / rate + ((b2 >> 1) & 1);
        if (scan.sampleRate != 0 && rate != scan.sampleRate) {
            scan.error = QStringLiteral("sample rate changes at %1").arg(pos);
            return scan;
        }
        scan.sampleRate = rate;
        // A frame running past end, including into an ID3v1 tag, means the stream was cut.
        if (pos + length > end) {
            scan.error = QStringLiteral("frame at %1 is cut short").arg(pos);
            return scan;
        }
        // The first frame may be the encoder's "Xing"/"Info" frame, which holds no sound.
        const bool mono = (b3 >> 6) == 3;
        // The info marker follows the 4-byte header and the side information. The side
        // information's size depends on the version and on whether the channel mode (top two bits
        // of b3) is mono.
        const int sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
        const QByteArray marker = data.mid(pos + 4 + sideInfo, 4);
        const bool infoFrame = first && (marker == "Xing" || marker == "Info");
        if (!infoFrame) {
            ++scan.audioFrames;
            samples += frameSamples;
        }
        // Only the very first frame may count as an info frame; a later "Xing" is counted as
        // audio.
        first = false;
        pos += length;
    }
    // Duration is counted from audio frames only. E.g. 25 MPEG-1 frames at 44100 Hz give 28800 /
    // 44100 ≈ 0.65 s. Empty input never enters the loop and ends here with an error.
    if (scan.audioFrames == 0)
        scan.error = QStringLiteral("no audio frames");
    else
        scan.seconds = double(samples) / scan.sampleRate;
    return scan;
}

// A missing file or a non-array document yields an empty list. Non-string entries become empty
// strings, which the pattern test then rejects.
QStringList givenNames()
{
    const QJsonDocument doc = QJsonDocument::fromJson(readResource(":/data/given-names.json"));
    QStringList names;
    for (const QJsonValue &value : doc.array())
        names << value.toString();
    return names;
}

} // namespace

class TestAssets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size"); // invalid: any size

        // Row names are the bare path, and the fetched path gets a ":" prefix to address the
        // compiled resources. The default QSize is invalid, so pictures() then only checks that
        // the file exists and decodes.
        const auto row = [](const QString &path, QSize size = {}) {
            QTest::newRow(qPrintable(path)) << (":" + path) << size;
        };
        // Interface pictures at the size they are shown, and twice that.
        row("/images/bg.png", {1280, 720});
        row("/images/bg@2x.png", {2560, 1440});
        row("/images/general/logo.png", {275, 40});
        row("/images/general/logo@2x.png", {550, 80});
        row("/images/splashMonster.png", {308, 330});
        row("/images/splashMonster@2x.png", {616, 660});
        row("/images/logo.png"); // for print
        row("/images/general/mn.png");
        row("/images/general/us.png");
        for (int i = 1; i <= 5; ++i)
            row(QStringLiteral("/images/general/avatar%1.png").arg(i));
        for (const char *key : {"randomWords",
                                "randomNumbers",
                                "randomImages",
                                "abstractImages",
                                "speedCards",
                                "randomCards",
                                "namesAndFaces",
                                "fictionalDates",
                                "binaryNumbers",
                                "spokenNumbers",
                                "schoolRandomWords",
                                "schoolRandomNumbers",
                                "schoolRandomImages",
                                "schoolBinaryNumbers"}) {
            row(QStringLiteral("/images/general/exercises/%1.png").arg(QLatin1String(key)));
        }
        for (int level = 1; level <= 9; ++level)
            row(QStringLiteral("/images/general/level%1.png").arg(level));
        row("/images/badge.png", {400, 300});
        row("/images/nailWords.png");
        row("/images/schoolNailWords.png");
        row("/images/general/teeth.png");
        for (const char *suit : {"spade", "heart", "club", "diamond"})
            row(QStringLiteral("/images/%1.png").arg(QLatin1String(suit)));
        row("/icons/32x32.png", {32, 32});
        row("/icons/128x128.png", {128, 128});
        row("/icons/128x128@2x.png", {256, 256});
        // The whole standard deck, in deck order.
        for (const char *suit : {"S", "H", "C", "D"}) {
            for (const char *rank :
                 {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"}) {
                // Each card is 209×320, and its @2x copy is exactly twice that.
                row(QStringLiteral("/images/cards/%1%2.png")
                        .arg(QLatin1String(rank), QLatin1String(suit)),
                    {209, 320});
                // Large enough for the biggest card (270 high) on a high-density screen.
                row(QStringLiteral("/images/cards/%1%2@2x.png")
                        .arg(QLatin1String(rank), QLatin1String(suit)),
                    {418, 640});
            }
        }
    }

    void pictures()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        // A ":" path is looked up among the compiled Qt resources, so a file left out of the
        // resource list fails here before any decoding.
        QVERIFY2(QFile::exists(path), "not among the compiled resources");
        const QImage image(path);
        QVERIFY2(!image.isNull(), "does not decode as a picture");
        if (size.isValid())
            QCOMPARE(image.size(), size);
    }

    void windowIconsHaveAlphaAndContainerFiles()
    {
        // The window's own icon is an RGBA picture.
        QVERIFY(QImage(":/icons/32x32.png").hasAlphaChannel());
        const QByteArray ico = readResource(":/icons/icon.ico");
        // An ICO file starts with a zero reserved word and type 1, and more than six bytes means
        // the image count is present. An icns file starts with its four-letter magic and a 4-byte
        // length.
        QVERIFY2(ico.startsWith(QByteArray("\0\0\1\0", 4)) && ico.size() > 6,
                 "icon.ico is not a Windows icon");
        const QByteArray icns = readResource(":/icons/icon.icns");
        QVERIFY2(icns.startsWith("icns") && icns.size() > 8, "icon.icns is not an icon set");
    }

    void sounds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<double>("minSeconds");
        QTest::addColumn<double>("maxSeconds");

        // The rows give each sound's allowed duration range in seconds, inclusive at both ends.
        const auto row = [](const QString &name, double minS, double maxS) {
            QTest::newRow(qPrintable(name)) << (":/sounds/" + name) << minS << maxS;
        };
        // A digit lasts longer than the fastest pace (0.5 s), so neighbours overlap, but under
        // 0.7 s so they stay apart at the next pace.
        for (int digit = 0; digit <= 9; ++digit) {
            row(QStringLiteral("%1man.mp3").arg(digit), 0.5, 0.7);
            row(QStringLiteral("%1woman.mp3").arg(digit), 0.5, 0.7);
        }
        // The lead-in letters come one second apart.
        for (const char *letter : {"a", "b", "c"})
            row(QStringLiteral("%1man.mp3").arg(QLatin1String(letter)), 0.2, 1.0);
        row("bulk.mp3", 0.02, 0.3); // a metronome tick must end well before the next beat
        row("beep.mp3", 0.05, 1.0);
    }

    void sounds()
    {
        QFETCH(QString, path);
        QFETCH(double, minSeconds);
        QFETCH(double, maxSeconds);
        QVERIFY2(QFile::exists(path), "not among the compiled resources");
        const QByteArray data = readResource(path);
        // The bounds run from 500 bytes to 200 KiB, so empty or oversized files fail before
        // parsing.
        QVERIFY2(data.size() > 500 && data.size() < 200 * 1024, "implausible file size");
        const Mp3Scan scan = scanMp3(data);
        // The scanner's error text becomes the failure message, naming the byte offset where
        // parsing stopped.
        QVERIFY2(scan.error.isEmpty(), qPrintable(scan.error));
        QVERIFY2(scan.seconds >= minSeconds && scan.seconds <= maxSeconds,
                 qPrintable(QStringLiteral("lasts %1 s").arg(scan.seconds)));
    }

    void mp3ScanRejectsBrokenStreams()
    {
        const QByteArray good = readResource(":/sounds/0man.mp3");
        QVERIFY(scanMp3(good).error.isEmpty());
        // Dropping 10 bytes leaves the last frame or tag incomplete. A "RIFF" prefix puts a
        // non-header at offset 0. An empty array yields no audio frames.
        QVERIFY(!scanMp3(good.left(good.size() - 10)).error.isEmpty());
        QVERIFY(!scanMp3(QByteArray("RIFF") + good).error.isEmpty());
        QVERIFY(!scanMp3(QByteArray()).error.isEmpty());
    }

    void fonts_data()
    {
        QTest::addColumn<QString>("path");
        // There are six weights, and each file must register under the single family "Nunito".
        for (const char *cut : {"Light", "Regular", "Medium", "SemiBold", "Bold", "Black"}) {
            const QString name = QStringLiteral("Nunito-%1.ttf").arg(QLatin1String(cut));
            QTest::newRow(qPrintable(name)) << (":/fonts/" + name);
        }
    }

    void fonts()
    {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(path), "not among the compiled resources");
        // addApplicationFont returns -1 when the file cannot be loaded as a font; otherwise the id
        // is used to look up its families.
        const int id = QFontDatabase::addApplicationFont(path);
        QVERIFY2(id >= 0, "does not load as a font");
        QVERIFY(QFontDatabase::applicationFontFamilies(id).contains("Nunito"));
    }

    void givenNamesListIsComplete()
    {
        QVERIFY(QFile::exists(":/data/given-names.json"));
        const QStringList names = givenNames();
        QCOMPARE(names.size(), 1591);
        // Equal sizes for the set and the list mean no name appears twice.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        QCOMPARE(names.first(), QStringLiteral("Авралт"));
        QCOMPARE(names.last(), QStringLiteral("Янжмаа"));
        QVERIFY(names.contains(QStringLiteral("Алтан-Од")));
    }

    void givenNamesAreCyrillicAndOrderedByInitial()
    {
        const QString upper = "[" + kMongolianAlphabet + "]";
        const QString lower = "[" + kMongolianAlphabet.toLower() + "]";
        // Each name is one capital followed by one or more lower-case letters, optionally joined
        // by a hyphen to a second such part. Single letters, spaces and Latin letters fail.
        const QRegularExpression wellFormed(QStringLiteral("^%1%2+(-%1%2+)?$").arg(upper, lower));
        const QStringList names = givenNames();
        QVERIFY(!names.isEmpty());
        int previousInitial = -1;
        for (const QString &name : names) {
            QVERIFY2(wellFormed.match(name).hasMatch(), qPrintable(name));
            // The pattern already forces the first character into the alphabet, so indexOf cannot
            // be -1 here. Only initials are compared, so names sharing an initial may come in any
            // order.
            const int initial = kMongolianAlphabet.indexOf(name.front());
            QVERIFY2(initial >= previousInitial, qPrintable(name + " is out of alphabet order"));
            previousInitial = initial;
        }
    }
};

// Font loading needs a GUI application object, which this macro creates, unlike the guiless routes
// test.
QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
