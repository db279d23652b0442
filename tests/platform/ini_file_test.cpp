/*
 * Checks that INI text can be read, edited and written back without disturbing what the caller did
 * not touch. Most tests put exact bytes on disk, Load them into an IniFile, change entries through
 * the Write calls and Save, then compare either the typed values or the raw file bytes. Load has
 * to come before reads of an existing file, and Save before the bytes are compared. The two code
 * page functions are also tested directly, without a file.
 */
#include "platform/ini/ini_file.h"

#include "tests/support/file_bytes.h"
#include "tests/support/temp_data_dir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using orvel::CodePage;
using orvel::IniFile;

using orvel::test::ReadFileBytes;
using orvel::test::WriteFileBytes;

TEST(IniFile, TypedValuesSurviveSaveAndLoad) {
    orvel::test::TempDataDir dir;
    const QString path = dir.filePath("round.ini");
    {
        // The writer lives in its own scope, so the reads further down go through a second object
        // and can only see what Save put in the file.
        IniFile ini(path);
        ini.WriteString("Teksti", "Nimi", QString::fromUtf8("Työ € Åke"));
        ini.WriteString("Teksti", "Tyhjä", "");
        // Plain values lose their outer spaces when read, so this one and the quoted one below
        // come back intact only if saving and loading agree on how to protect them.
        ini.WriteString("Teksti", "Reunat", "  sisennys ");
        ini.WriteString("Teksti", "Lainaus", "\"lainattu\"");
        ini.WriteString("Teksti", "Rivit", "eka\r\ntoka\nkolmas");
        ini.WriteBool("Luvut", "Kylla", true);
        ini.WriteBool("Luvut", "Ei", false);
        ini.WriteInt("Luvut", "Kokonais", -32768);
        ini.WriteDouble("Luvut", "Puolet", 12.5);
        ini.WriteDouble("Luvut", "Kymmenys", 0.1);
        ini.WriteDouble("Luvut", "Tasan", 10.0);
        ini.Save();
    }
    IniFile ini(path);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.Sections(), QStringList({"Teksti", "Luvut"}));
    EXPECT_EQ(ini.ReadString("Teksti", "Nimi", "x"), QString::fromUtf8("Työ € Åke"));
    // An empty stored value is not the same as a missing key: the result is the empty text, not
    // the default "x".
    EXPECT_EQ(ini.ReadString("Teksti", "Tyhjä", "x"), "");
    EXPECT_EQ(ini.ReadString("Teksti", "Reunat", "x"), "  sisennys ");
    EXPECT_EQ(ini.ReadString("Teksti", "Lainaus", "x"), "\"lainattu\"");
    // A line break must not end the entry and start another one.
    EXPECT_EQ(ini.ReadString("Teksti", "Rivit", "x"), "eka toka kolmas");
    // Five writes give five keys. A raw line break in "Rivit" would have left "toka" and "kolmas"
    // on lines of their own.
    EXPECT_EQ(ini.Keys("Teksti").size(), 5);
    // Each default is the opposite of the stored value, so a read that silently fell back would
    // fail here.
    EXPECT_TRUE(ini.ReadBool("Luvut", "Kylla", false));
    EXPECT_FALSE(ini.ReadBool("Luvut", "Ei", true));
    EXPECT_EQ(ini.ReadInt("Luvut", "Kokonais", 0), -32768);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("Luvut", "Puolet", 0), 12.5);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("Luvut", "Kymmenys", 0), 0.1);
    // Reading the numbers as text pins their stored form: 10.0 is written without a decimal part,
    // and 12.5 with a point.
    EXPECT_EQ(ini.ReadString("Luvut", "Tasan", ""), "10");
    EXPECT_EQ(ini.ReadString("Luvut", "Puolet", ""), "12.5");
}

TEST(IniFile, ChangesOnlyWhatItIsAskedToChange) {
    orvel::test::TempDataDir dir;
    const QString path = dir.filePath("keep.ini");
    // Holds the things a rewrite could easily lose: comments, a line with no equals sign,
    // indentation, a trailing space and blank lines.
    const QByteArray before = "; oma kommentti\r\n"
                              "[Vieras]\r\n"
                              "  Outo avain = arvo jossa = merkki \r\n"
                              "rivi ilman yhtäsuuruutta\r\n"
                              "\r\n"
                              "[Oma]\r\n"
                              "Eka=1\r\n"
                              "Toka = vanha\r\n"
                              "; loppukommentti\r\n"
                              "\r\n"
                              "[Viimeinen]\r\n"
                              "X=y\r\n";
    WriteFileBytes(path, before);

    IniFile ini(path);
    ASSERT_TRUE(ini.Load());
    // The line is split at its first equals sign, so later ones belong to the value, and spaces
    // around key and value are dropped.
    EXPECT_EQ(ini.ReadString("Vieras", "Outo avain", ""), "arvo jossa = merkki");
    ini.WriteString("oma", "TOKA", "uusi");   // names match case-insensitively
    ini.WriteString("Oma", "Kolmas", "3");    // goes after the last entry of its section
    ini.WriteString("Uusi", "Avain", "arvo"); // a new section goes to the end
    ini.Save();

    // The changed entry keeps the file's spelling "Toka", not the caller's "TOKA", but loses the
    // spaces around its equals sign. "Kolmas" lands before the closing comment, and a blank line
    // is put ahead of the new section.
    const QByteArray expected = "; oma kommentti\r\n"
                                "[Vieras]\r\n"
                                "  Outo avain = arvo jossa = merkki \r\n"
                                "rivi ilman yhtäsuuruutta\r\n"
                                "\r\n"
                                "[Oma]\r\n"
                                "Eka=1\r\n"
                                "Toka=uusi\r\n"
                                "Kolmas=3\r\n"
                                "; loppukommentti\r\n"
                                "\r\n"
                                "[Viimeinen]\r\n"
                                "X=y\r\n"
                                "\r\n"
                                "[Uusi]\r\n"
                                "Avain=arvo\r\n";
    EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST(IniFile, LineFeedFileKeepsItsLineEnds) {
    orvel::test::TempDataDir dir;
    const QString path = dir.filePath("lf.ini");
    // The last line deliberately has no line end; the saved file gains one, in the same LF style
    // as the rest.
    WriteFileBytes(path, "[A]\nk=1\nk=2");
    IniFile ini(path);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadInt("a", "K", 0), 1) << "the first of two equal keys wins";
    // Writing follows the same rule as reading: only the first "k" becomes 5, and the duplicate
    // stays at 2.
    ini.WriteInt("A", "k", 5);
    ini.Save();
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[A]\nk=5\nk=2\n"));
}

TEST(IniFile, ReadsAndWritesEightBitBytes) {
    orvel::test::TempDataDir dir;
    const QString path = dir.filePath("cp.ini");
    // "TYÖHAK" with Ö as the single byte 0xD6, a euro sign 0x80 and an
    // undefined byte 0x81 in the value.
    const QByteArray before = "[HAKEMISTO]\r\nTY\xD6HAK=\x80 \x81 \xE4\r\n";
    WriteFileBytes(path, before);

    IniFile ini(path, CodePage::Windows1252);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadString("HAKEMISTO", QString::fromUtf8("TYÖHAK"), ""), QString::fromUtf8("€ \u0081 ä"));
    // In Windows-1252 Š is 0x8A and the dash is 0x96, while the infinity sign has no byte and
    // becomes a question mark.
    ini.WriteString("HAKEMISTO", "Muu", QString::fromUtf8("Šakki – ∞"));
    ini.Save();
    // The literal is split after \x8A because the following "a" is a hex digit and would be taken
    // into the escape.
    EXPECT_EQ(ReadFileBytes(path), before + "Muu=\x8A"
                                            "akki \x96 ?\r\n");

    // The same bytes under Latin-1: 0x80 is now the control character U+0080 instead of the euro
    // sign.
    IniFile latin(path, CodePage::Latin1);
    ASSERT_TRUE(latin.Load());
    EXPECT_EQ(latin.ReadString("HAKEMISTO", QString::fromUtf8("TYÖHAK"), ""), QString::fromUtf8("\u0080 \u0081 ä"));
}

TEST(IniFile, EveryByteDecodesAndEncodesToItself) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    for (CodePage page : {CodePage::Windows1252, CodePage::Latin1}) {
        const QString text = orvel::DecodeCodePage(all, page);
        // Every byte must give exactly one UTF-16 unit, even those Windows-1252 leaves undefined,
        // or the way back could not be exact.
        ASSERT_EQ(text.size(), 256);
        EXPECT_EQ(orvel::EncodeCodePage(text, page), all);
    }
    EXPECT_EQ(orvel::EncodeCodePage(QString::fromUtf8("€"), CodePage::Latin1), QByteArray("?"));
    // The emoji is a surrogate pair, two units in a QString, yet must yield one question mark, not
    // two.
    EXPECT_EQ(orvel::EncodeCodePage(QString::fromUtf8("a😀b"), CodePage::Windows1252), QByteArray("a?b"));
}

TEST(IniFile, TypedReadsFallBackToTheDefault) {
    orvel::test::TempDataDir dir;
    const QString path = dir.filePath("typed.ini");
    WriteFileBytes(path, "[S]\r\n"
                         "b1=True\r\nb2=no\r\nb3=2\r\nb4=kyllä\r\n"
                         "i1= 42 \r\ni2=$1F\r\ni3=4x\r\ni4=99999999999\r\n"
                         "d1=12,5\r\nd2=1e3\r\nd3=nan\r\nd4=abc\r\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.Load());

    struct BoolCase {
        const char* key;
        bool defaultValue;
        bool expected;
    };
    // "b3" holds 2, and a non-zero number counts as true. "b4" is no known word, so it runs with
    // both defaults to show that the default is what comes back.
    for (const BoolCase& c : {BoolCase{"b1", false, true}, BoolCase{"b2", true, false}, BoolCase{"b3", false, true},
                              BoolCase{"b4", true, true}, BoolCase{"b4", false, false}, BoolCase{"none", true, true}})
        EXPECT_EQ(ini.ReadBool("S", c.key, c.defaultValue), c.expected) << c.key;

    struct IntCase {
        const char* key;
        int expected;
    };
    // $1F is hexadecimal, 1 * 16 + 15 = 31. "4x" is rejected whole rather than read as 4, and
    // 99999999999 does not fit an int, so both give -1.
    for (const IntCase& c :
         {IntCase{"i1", 42}, IntCase{"i2", 31}, IntCase{"i3", -1}, IntCase{"i4", -1}, IntCase{"none", -1}})
        EXPECT_EQ(ini.ReadInt("S", c.key, -1), c.expected) << c.key;

    struct DoubleCase {
        const char* key;
        double expected;
    };
    // A decimal comma is accepted, so "12,5" reads as 12.5. The text "nan" gives the default
    // although it names a floating-point value.
    for (const DoubleCase& c : {DoubleCase{"d1", 12.5}, DoubleCase{"d2", 1000.0}, DoubleCase{"d3", -1.0},
                                DoubleCase{"d4", -1.0}, DoubleCase{"none", -1.0}})
        EXPECT_DOUBLE_EQ(ini.ReadDouble("S", c.key, -1.0), c.expected) << c.key;
}

TEST(IniFile, MissingFileIsEmptyAndUnwritableFileThrows) {
    orvel::test::TempDataDir dir;
    IniFile missing(dir.filePath("puuttuu.ini"));
    QString error;
    // A file that does not exist counts as an empty one, so Load succeeds.
    EXPECT_TRUE(missing.Load(&error));
    EXPECT_TRUE(missing.Sections().isEmpty());
    EXPECT_EQ(missing.ReadString("A", "b", "oletus"), "oletus");
    EXPECT_FALSE(missing.SectionExists("A"));
    missing.CreateSection("A");
    missing.Save();
    // A section without keys is still written, and a new file gets CRLF line ends.
    EXPECT_EQ(ReadFileBytes(dir.filePath("puuttuu.ini")), QByteArray("[A]\r\n"));

    IniFile unreadable(dir.path()); // a directory cannot be read as a file
    EXPECT_FALSE(unreadable.Load(&error));
    EXPECT_FALSE(error.isEmpty());

    IniFile nowhere(dir.filePath("ei/ole/hakemistoa.ini"));
    // The write itself succeeds in memory; the missing parent directories only matter at Save,
    // which throws instead of creating them.
    nowhere.WriteInt("A", "b", 1);
    EXPECT_THROW(nowhere.Save(), orvel::IniError);
}

TEST(IniFile, RemovesKeysAndSections) {
    orvel::test::TempDataDir dir;
    IniFile ini(dir.filePath("remove.ini"));
    ini.WriteInt("A", "x", 1);
    ini.WriteInt("A", "y", 2);
    ini.WriteInt("B", "z", 3);
    ini.RemoveKey("a", "X");
    ini.RemoveSection("b");
    EXPECT_EQ(ini.Keys("A"), QStringList({"y"}));
    EXPECT_EQ(ini.Sections(), QStringList({"A"}));
    // Stored as "k=v=1", this would read back as key "k" with value "v=1", so the name is refused.
    EXPECT_THROW(ini.WriteInt("A", "k=v", 1), std::invalid_argument);
    // A line break in a section name would let it forge a second header line.
    EXPECT_THROW(ini.WriteInt("A\n[B", "k", 1), std::invalid_argument);
}

} // namespace
