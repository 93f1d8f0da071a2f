/*
 * Builds a disc and program tree with the external tool and checks the files it writes. runTool
 * starts the tool as a child process and gathers its exit code and both output streams into a
 * ToolRun. DemoDiscTest calls runTool once per suite in SetUpTestSuite and keeps the result in the
 * static s_run. The static check helpers read that result through disc() and program(). The two
 * fixture tests require a clean run first and then split the checks between them. A separate test
 * runs the tool twice on its own and compares bytes, so it shares nothing with the fixture.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

// Runs the demo disc tool once into a temporary folder and checks what it wrote.
namespace {

// Holds one run's outcome. The temporary folder is owned here, so the written trees stay on disk
// exactly as long as the ToolRun lives. Holding it by unique_ptr makes ToolRun movable but not
// copyable.
struct ToolRun
{
    std::unique_ptr<QTemporaryDir> dir;
    QString disc;
    QString program;
    // Stays -1 unless the tool finished and exited normally, so a crash or a failed wait fails
    // every check against 0.
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// The tool path comes from the VX_DEMO_TOOL macro. Its two arguments are the disc and program
// paths inside the temporary folder; this code only builds those paths and creates neither folder.
ToolRun runTool()
{
    ToolRun run;
    run.dir = std::make_unique<QTemporaryDir>();
    run.disc = run.dir->filePath(QStringLiteral("disc"));
    run.program = run.dir->filePath(QStringLiteral("program"));
    QProcess tool;
    tool.start(QStringLiteral(VX_DEMO_TOOL), {run.disc, run.program});
    // Waits with no timeout. The exit code is read only after a normal exit, since after a crash
    // it carries no result.
    if (tool.waitForFinished(-1) && tool.exitStatus() == QProcess::NormalExit)
        run.exitCode = tool.exitCode();
    run.output = tool.readAllStandardOutput();
    run.errors = tool.readAllStandardError();
    return run;
}

// Returns an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads four bytes at the offset with no bounds check, so callers must assert the data is long
// enough first: over 44 bytes for waves, over 1000 for movies.
quint32 le32(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// Same contract as le32, for two bytes.
quint16 le16(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

class DemoDiscTest : public ::testing::Test
{
protected:
    // The run result is moved into a heap ToolRun. It stays alive, with its temporary folder,
    // until TearDownTestSuite deletes it and resets the pointer.
    static void SetUpTestSuite() { s_run = new ToolRun(runTool()); }
    static void TearDownTestSuite()
    {
        delete s_run;
        s_run = nullptr;
    }
    // Joins with '/' on every platform; for example disc("wav") gives the wav folder under the
    // run's disc path.
    static QString disc(const QString &relative) { return s_run->disc + '/' + relative; }
    static QString program(const QString &relative) { return s_run->program + '/' + relative; }

    static ToolRun *s_run;

    // Each check looks at one kind of file. The tool runs once per test program (ctest
    // starts one program per test), so the checks are grouped into few tests.
    static void checkToolSucceedsAndPrintsOneLine();
    static void checkEveryYearAndItemHasThreeToSixPhotosWithShortUpperCaseNames();
    static void checkPhotosAreJpegPicturesOfTheirSize();
    static void checkOverlaysExistForEveryYearDigitsAndTheFixedNames();
    static void checkAdvertisementsAndBookletGraphicsAreNamedAsTheProgramAsks();
    static void checkRichTextsAreRtfDocuments();
    static void checkSoundsAreRiffWavesInPcmOrImaAdpcm();
    static void checkMoviesAreMjpegAvis();
    static void checkProgramFolderAndInstallerFilesExist();
};

ToolRun *DemoDiscTest::s_run = nullptr;

// Uses fatal assertions so that callers can stop with ASSERT_NO_FATAL_FAILURE. On a bad exit code
// it prints the tool's standard error text.
void DemoDiscTest::checkToolSucceedsAndPrintsOneLine()
{
    ASSERT_EQ(s_run->exitCode, 0) << s_run->errors.constData();
    const QList<QByteArray> lines = s_run->output.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith("make-demo-disc: ")) << lines.first().constData();
}

void DemoDiscTest::checkEveryYearAndItemHasThreeToSixPhotosWithShortUpperCaseNames()
{
    QStringList codes;
    // Years 67 to 99 give 33 codes. With the 20 item codes below, 53 two-character prefixes are
    // expected.
    for (int year = 67; year <= 99; ++year)
        codes << QString::number(year);
    codes << "A0"
          << "A1"
          << "PT"
          << "SB"
          << "M1"
          << "M3"
          << "MS"
          << "ZZ"
          << "VM"
          << "TD"
          << "TE"
          << "TF"
          << "VC"
          << "US"
          << "CW"
          << "TC"
          << "TP"
          << "GB"
          << "GH"
          << "GL";

    const QStringList names = QDir(disc("Vexoras")).entryList(QDir::Files, QDir::Name);
    const QRegularExpression shortName(QStringLiteral("^[0-9A-Z]{8}\\.JPG$"));
    QMap<QString, int> perCode;
    // Each name must be eight upper-case letters or digits plus .JPG. Its first two characters are
    // counted as its code.
    for (const QString &name : names) {
        EXPECT_TRUE(shortName.match(name).hasMatch()) << name.toStdString();
        ++perCode[name.left(2)];
    }
    // QMap keys come out in the same ordering QStringList::sort uses. Equality therefore means no
    // code is missing and none is extra.
    QStringList sortedCodes = codes;
    sortedCodes.sort();
    EXPECT_EQ(perCode.keys(), sortedCodes);
    // value() gives 0 for an absent code, which then fails the lower bound of 3.
    for (const QString &code : codes) {
        EXPECT_GE(perCode.value(code), 3) << code.toStdString();
        EXPECT_LE(perCode.value(code), 6) << code.toStdString();
    }
}

void DemoDiscTest::checkPhotosAreJpegPicturesOfTheirSize()
{
    // Samples one photo of each expected size: a year photo, a 2001 photo and two narrower item
    // photos.
    const struct
    {
        const char *file;
        QSize size;
    } cases[] = {
        {"Vexoras/67VXR001.JPG", QSize(776, 470)},
        {"Vexoras/A1VXR003.JPG", QSize(776, 470)},
        {"Vexoras/ZZVXR002.JPG", QSize(400, 470)},
        {"Vexoras/TPVXR001.JPG", QSize(470, 470)},
    };
    for (const auto &c : cases) {
        QImageReader reader(disc(QLatin1String(c.file)));
        EXPECT_EQ(reader.format(), QByteArray("jpeg")) << c.file;
        EXPECT_EQ(reader.size(), c.size) << c.file;
    }
}

void DemoDiscTest::checkOverlaysExistForEveryYearDigitsAndTheFixedNames()
{
    QStringList files;
    // Five two-digit years, including 00 and 01, each need a clip-art, a script and an emblem
    // overlay.
    for (const char *yy : {"67", "85", "99", "00", "01"}) {
        files << QStringLiteral("ClipArt/%1clip.jpg").arg(QLatin1String(yy))
              << QStringLiteral("scripts/scri%1.jpg").arg(QLatin1String(yy))
              << QStringLiteral("emblems/emb%1.jpg").arg(QLatin1String(yy));
    }
    // The four fixed names keep their mixed case exactly, which matters on a case-sensitive file
    // system.
    files << "scripts/SCRISB.jpg"
          << "scripts/SCRIpt.jpg"
          << "emblems/embsb.jpg"
          << "emblems/EMBpt.jpg";
    for (const QString &file : files) {
        QImageReader reader(disc(file));
        EXPECT_TRUE(reader.canRead()) << file.toStdString();
        if (file.startsWith(QLatin1String("emblems/"))) {
            EXPECT_EQ(reader.size(), QSize(90, 60)) << file.toStdString();
        }
        if (file.startsWith(QLatin1String("ClipArt/"))) {
            EXPECT_GE(reader.size().width(), 100) << file.toStdString();
            EXPECT_LE(reader.size().width(), 160) << file.toStdString();
        }
    }
}

void DemoDiscTest::checkAdvertisementsAndBookletGraphicsAreNamedAsTheProgramAsks()
{
    for (const char *file : {"ads/67gmvx00.jpg", "ads/99gmvx00.jpg", "ads/00gmvx00.jpg",
                             "graphics/logo.jpg", "graphics/bklettxt.jpg", "ClipArt/97clip.jpg"}) {
        EXPECT_TRUE(QImageReader(disc(QLatin1String(file))).canRead()) << file;
    }
    EXPECT_EQ(QImageReader(disc("graphics/zentrel3.bmp")).format(), QByteArray("bmp"));
    // The 2001 advertisement is not released yet: the program shows its notice instead.
    EXPECT_FALSE(QFile::exists(disc("ads/01gmvx00.jpg")));
}

void DemoDiscTest::checkRichTextsAreRtfDocuments()
{
    // Names are checked in the exact case the tool writes them, such as a1OPTS.rtf beside
    // a0desc.rtf.
    const char *files[] = {"67desc.rtf",   "a0desc.rtf",       "85colors.rtf",      "a1OPTS.rtf",
                           "99stats.rtf",  "nostalgia00.rtf",  "pt002.rtf",         "pt010.rtf",
                           "PTVXR001.rtf", "vms012.rtf",       "m3stats.rtf",       "sbopts.rtf",
                           "desperat.rtf", "introduction.rtf", "VexoraAdsList.rtf", "Register.rtf",
                           "timeline.rtf", "sshelp.rtf"};
    for (const char *file : files) {
        const QByteArray rtf = readAll(disc(QStringLiteral("RichText/") + QLatin1String(file)));
        EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << file;
        EXPECT_TRUE(rtf.trimmed().endsWith('}')) << file;
        // Balances unescaped braces. Each escaped \{ or \} is also caught by the bare count, so it
        // is subtracted on that side. For example, {\b \{x} has two opening braces, one of them
        // escaped, and one closing brace, giving 1 against 1.
        EXPECT_EQ(rtf.count('{') - rtf.count("\\{"), rtf.count('}') - rtf.count("\\}")) << file;
    }
    // 67stats.rtf stands for the table sheets. It must carry a real table plus its own font and
    // colour tables, not just plain paragraphs.
    const QByteArray stats = readAll(disc("RichText/67stats.rtf"));
    EXPECT_TRUE(stats.contains("\\trowd") && stats.contains("\\cell") && stats.contains("\\row"));
    EXPECT_TRUE(stats.contains("{\\fonttbl") && stats.contains("{\\colortbl"));
}

void DemoDiscTest::checkSoundsAreRiffWavesInPcmOrImaAdpcm()
{
    EXPECT_EQ(QDir(disc("wav")).entryList({"*.wav"}, QDir::Files).size(), 29);
    const struct
    {
        const char *file;
        quint16 format;
        quint16 bits;
    } cases[] = {
        {"wav/passby.wav", 1, 16},
        {"wav/63rezod.wav", 1, 16},
        {"wav/stuck.wav", 0x11, 4},
    };
    // Offsets follow the canonical WAVE header: 20 holds the format tag, 22 the channel count
    // (mono here), 24 the sample rate and 34 the bits per sample.
    for (const auto &c : cases) {
        const QByteArray wav = readAll(disc(QLatin1String(c.file)));
        ASSERT_GT(wav.size(), 44) << c.file;
        EXPECT_EQ(wav.left(4), "RIFF") << c.file;
        // The RIFF size excludes its own eight-byte header, so a 1000-byte file must declare 992.
        EXPECT_EQ(le32(wav, 4), quint32(wav.size() - 8)) << c.file;
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ") << c.file;
        EXPECT_EQ(le16(wav, 20), c.format) << c.file;
        EXPECT_EQ(le16(wav, 22), 1) << c.file;
        EXPECT_EQ(le32(wav, 24), 22050u) << c.file;
        EXPECT_EQ(le16(wav, 34), c.bits) << c.file;
        // The data chunk's position depends on the format block's length, so it is only searched
        // for.
        EXPECT_TRUE(wav.contains("data")) << c.file;
    }
}

void DemoDiscTest::checkMoviesAreMjpegAvis()
{
    for (const char *file :
         {"Vexora67.avi", "Vexora69.avi", "TheSuperHugger.avi", "Z28.avi", "RocknRoll.avi"}) {
        const QByteArray avi = readAll(disc(QStringLiteral("movies/") + QLatin1String(file)));
        ASSERT_GT(avi.size(), 1000) << file;
        EXPECT_EQ(avi.left(4), "RIFF") << file;
        EXPECT_EQ(le32(avi, 4), quint32(avi.size() - 8)) << file;
        // The hdrl list must come first. Its LIST size sits at 16, so 'hdrl' and the 'avih' chunk
        // follow directly at 20.
        EXPECT_EQ(avi.mid(8, 4), "AVI ") << file;
        EXPECT_EQ(avi.mid(12, 4), "LIST") << file;
        EXPECT_EQ(avi.mid(20, 8), "hdrlavih") << file;
        // 'vids' next to 'MJPG' is the stream type beside its handler, marking a Motion JPEG video
        // stream. 'movi00dc' shows frames stored as chunks of stream 00, and 'idx1' shows the
        // index is present.
        EXPECT_TRUE(avi.contains("vidsMJPG")) << file;
        EXPECT_TRUE(avi.contains("movi00dc")) << file;
        EXPECT_TRUE(avi.contains("idx1")) << file;
    }
}

void DemoDiscTest::checkProgramFolderAndInstallerFilesExist()
{
    // QFileInfo::size() is 0 for a missing file as well as an empty one, so this one check covers
    // existence too.
    for (const char *file : {"passby.wav", "Vexora2001.HLP", "Vexora2001.scr"})
        EXPECT_GT(QFileInfo(program(QLatin1String(file))).size(), 0) << file;
    EXPECT_EQ(readAll(program("passby.wav")).left(4), "RIFF");
    EXPECT_EQ(QImageReader(program("graphics/ClassicVexoras.jpg")).size(), QSize(776, 470));
    // isFile also rules out a folder with the installer's name.
    const QFileInfo installer(disc("IndeoVideo/iv5play.exe"));
    EXPECT_TRUE(installer.isFile());
    EXPECT_TRUE(installer.isExecutable());
}

// Both fixture tests read the same s_run. The fatal wrapper ends a test when the run failed,
// because the later checks would only repeat that failure.
TEST_F(DemoDiscTest, WritesEveryNamedFileInItsFolder)
{
    ASSERT_NO_FATAL_FAILURE(checkToolSucceedsAndPrintsOneLine());
    checkEveryYearAndItemHasThreeToSixPhotosWithShortUpperCaseNames();
    checkOverlaysExistForEveryYearDigitsAndTheFixedNames();
    checkAdvertisementsAndBookletGraphicsAreNamedAsTheProgramAsks();
    checkProgramFolderAndInstallerFilesExist();
}

TEST_F(DemoDiscTest, WritesPicturesTextsSoundsAndMoviesInTheirFormats)
{
    ASSERT_NO_FATAL_FAILURE(checkToolSucceedsAndPrintsOneLine());
    checkPhotosAreJpegPicturesOfTheirSize();
    checkRichTextsAreRtfDocuments();
    checkSoundsAreRiffWavesInPcmOrImaAdpcm();
    checkMoviesAreMjpegAvis();
}

// Not part of the fixture. It makes two independent runs into separate temporary folders and
// compares a sample of every file kind byte for byte.
TEST(DemoDiscTool, SecondRunWritesTheSameBytes)
{
    const ToolRun first = runTool();
    const ToolRun second = runTool();
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(second.exitCode, 0);
    for (const char *file : {"Vexoras/73VXR002.JPG", "RichText/81desc.rtf", "wav/stuck.wav",
                             "movies/Z28.avi", "ads/86gmvx00.jpg"}) {
        const QByteArray bytes = readAll(first.disc + '/' + QLatin1String(file));
        // Keeps two missing files from passing as equal empty arrays.
        EXPECT_FALSE(bytes.isEmpty()) << file;
        EXPECT_EQ(readAll(second.disc + '/' + QLatin1String(file)), bytes) << file;
    }
}

} // namespace
