/*
 * Checks how a received e-invoice is cut out of its envelope, copied to the work directory and
 * handed to the desktop. The table test calls XmlFromFirstProcessingInstruction directly. The
 * dialog tests put a path into FileNameEdit, call OpenInvoice and look at what comes out: the copy
 * Verkkolasku.xml, the URL given to OpenUrl and the messages the presenter has counted. The
 * fixture points the shared work directory setting at a temporary folder before a dialog opens
 * anything and puts the old value back afterwards.
 */
#include "finance/received_einvoice.h"
#include "finance/received_einvoice_dialog.h"

#include "core/settings_values.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_data_dir.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

const QByteArray kInvoice = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<Finvoice Version=\"3.0\">\r\n"
                            "<InvoiceDetails/>\r\n</Finvoice>\r\n";

TEST(ReceivedEInvoice, TheXmlIsTakenFromTheFirstLineHoldingAProcessingInstruction) {
    struct Case {
        const char* name;
        QByteArray file;
        std::optional<QByteArray> xml;
    };
    const QByteArray envelope = "<SOAP-ENV:Envelope>\r\n<eb:MessageHeader/>\r\n</SOAP-ENV:Envelope>\r\n";
    // The cut falls at the start of a line, not at the <? itself, so "alku " stays in the third
    // case. A line may end in CR LF, LF or CR alone. A file without <? gives nullopt and not an
    // empty array.
    const Case cases[] = {
        {"declaration first: the file whole", kInvoice, kInvoice},
        {"an envelope ahead: from the declaration on", envelope + kInvoice, kInvoice},
        {"text before <? on its line: the line whole", "kuori\nalku <?xml version=\"1.0\"?>\n<a/>\n",
         QByteArray("alku <?xml version=\"1.0\"?>\n<a/>\n")},
        {"lines ending in CR alone", "kuori\r<?xml?>\r<a/>\r", QByteArray("<?xml?>\r<a/>\r")},
        {"no <? anywhere", "Tämä ei ole XML:ää\n<a/>\n", std::nullopt},
        {"an empty file", QByteArray(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlFromFirstProcessingInstruction(c.file), c.xml) << c.name;
}

class ReceivedEInvoiceDialog : public ::testing::Test {
public:
    void SetUp() override {
        // Settings() outlives the test, so the old folder is kept here for TearDown; otherwise
        // later tests would run against a deleted temporary folder.
        previousWorkDirectory_ = Settings().WorkDirectory;
        Settings().WorkDirectory = work.path();
    }
    void TearDown() override { Settings().WorkDirectory = previousWorkDirectory_; }

    // The case tables below call these through the fixture.
    QString Write(const char* name, const QByteArray& bytes) {
        const QString path = source.filePath(QString::fromLatin1(name));
        // The local QFile closes and flushes when it leaves scope, so the bytes are on disk before
        // the caller hands the path to a dialog. The file lies in source, apart from the copy in
        // work.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QByteArray Copied() {
        // A copy that is missing and a copy that is empty both come back as an empty array; either
        // one fails a comparison with kInvoice.
        QFile file(work.filePath(QStringLiteral("Verkkolasku.xml")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempDataDir work;
    TempDataDir source;
    ScriptedPresenter presenter;

private:
    QString previousWorkDirectory_;
};

TEST_F(ReceivedEInvoiceDialog, ShowsItsCaptionsAndTheInitialFileText) {
    TUIP3Avaaverkkolasku dialog(nullptr, QStringLiteral("/laskut/*.xml"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Verkkolaskun avaus"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Valitse verkkolasku avaamalla kansio "));
    EXPECT_EQ(dialog.FileNameEdit->text(), QStringLiteral("/laskut/*.xml"));
    TUIP3Avaaverkkolasku empty(nullptr, QString());
    EXPECT_EQ(empty.FileNameEdit->text(), QString());
}

TEST_F(ReceivedEInvoiceDialog, CopiesTheInvoiceOverAnEarlierCopyAndOpensIt) {
    QFile earlier(work.filePath(QStringLiteral("Verkkolasku.xml")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // The old copy is 35 x 20 = 700 bytes, longer than kInvoice, so a write that did not truncate
    // the file would leave a tail and fail the comparison below.
    earlier.write(QByteArray("edellinen lasku, pidempi kuin uusi ").repeated(20));
    earlier.close();
    TUIP3Avaaverkkolasku dialog(nullptr, QString());
    QList<QUrl> opened;
    // Takes the place of the desktop: it records the URL and reports success, which is why no
    // message is expected afterwards.
    dialog.OpenUrl = [&opened](const QUrl& url) {
        opened << url;
        return true;
    };
    dialog.FileNameEdit->setText(Write("lasku.xml", "<SOAP-ENV:Envelope/>\r\n" + kInvoice));
    dialog.OpenInvoice();
    EXPECT_EQ(Copied(), kInvoice);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(work.filePath(QStringLiteral("Verkkolasku.xml"))));
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(ReceivedEInvoiceDialog, RefusesWhatItCannotShowWithAMessage) {
    struct Case {
        const char* name;
        // The path is made by a function because it depends on the temporary folder, which differs
        // from test to test.
        std::function<QString(ReceivedEInvoiceDialog&)> file;
        bool opens;
        QString message;
    };
    const Case cases[] = {
        {"not XML", [](ReceivedEInvoiceDialog& t) { return t.Write("kuva.xml", "GIF89a kuva"); }, true,
         QStringLiteral("Tiedosto kuva.xml ei ole XML-muotoinen verkkolasku.")},
        {"no such file", [](ReceivedEInvoiceDialog& t) { return t.source.filePath(QStringLiteral("puuttuu.xml")); },
         true, QStringLiteral("Verkkolaskua %1 ei voi lukea: No such file or directory")},
        {"nothing chosen", [](ReceivedEInvoiceDialog&) { return QString(); }, true,
         QStringLiteral("Verkkolaskun tiedostoa ei ole valittu.")},
        {"a folder", [](ReceivedEInvoiceDialog& t) { return t.source.path(); }, true,
         QStringLiteral("%1 on kansio: valitse sen verkkolasku.")},
        {"the desktop cannot open the copy", [](ReceivedEInvoiceDialog& t) { return t.Write("lasku.xml", kInvoice); },
         false, QStringLiteral("Verkkolaskua ei voitu avata")},
    };
    for (const Case& c : cases) {
        // The presenter is shared by the cases while the dialog is new for each, so the count of
        // one message holds only after clearing.
        presenter.clear();
        TUIP3Avaaverkkolasku dialog(nullptr, QString());
        const bool opens = c.opens;
        dialog.OpenUrl = [opens](const QUrl&) { return opens; };
        const QString file = c.file(*this);
        dialog.FileNameEdit->setText(file);
        dialog.OpenInvoice();
        ASSERT_EQ(presenter.count(), 1) << c.name;
        // A %1 in the expected message stands for the full path handed to the dialog. Messages
        // without it are compared as they are, such as the first, which names only kuva.xml.
        EXPECT_EQ(presenter.last().text, c.message.contains(QLatin1String("%1")) ? c.message.arg(file) : c.message)
            << c.name;
    }
}

} // namespace
} // namespace orvel::test
