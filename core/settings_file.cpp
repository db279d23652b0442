/*
 * Moves workstation settings between the INI file and the shared Settings() object by means of
 * tables that pair each key with a member of SettingsValues. Reading checks the file with
 * SettingsFileProblem, walks the tables in ReadOrder and passes each entry to ReadKey; writing
 * loads the file first through OpenForWrite, changes the entries with WriteSection and then saves.
 * The Paytrail directory is left out of the general read and write and has its own pair of
 * functions. A replaceable hook, called at the end of ReadIniSettings on request, loads the
 * database settings.
 */
#include "core/settings_file.h"

#include "core/settings_values.h"
#include "platform/ini/ini_file.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <limits>
#include <utility>
#include <variant>
#include <vector>

namespace orvel {

namespace {

using TextMember = QString SettingsValues::*;
using BoolMember = bool SettingsValues::*;
using IntMember = std::int16_t SettingsValues::*;
using FloatMember = double SettingsValues::*;

// The variant's alternative decides which conversion ReadKey and WriteKey use, so the member's
// type is the only type information a table row needs. A member of another type, such as
// std::int32_t, matches no alternative and does not compile.
struct IniKey {
    // Part of the file format: after a rename, the value under the old key in existing files is no
    // longer read, and the old entry stays behind as an unknown one.
    const char* key; // UTF-8; written in Windows-1252
    std::variant<TextMember, BoolMember, IntMember, FloatMember> setting;
};

// One [section] of the file with the keys handled here. Other keys found under the same name in
// the file are not touched.
struct IniSection {
    const char* name;
    std::vector<IniKey> keys;
};

using S = SettingsValues;

// These two names are constants because the table, IsPaytrailKey and ReadPaytrailDirectory must
// agree on them; a literal in one place could drift from the others.
const char kDirectories[] = "HAKEMISTO";
const char kPaytrailKey[] = "PAYTRAILHAK";

// Sections and keys in the order they are read and written.
const IniSection& DirectorySection() {
    // Built once on the first call and kept for the life of the program. ReadOrder and WriteOrder
    // hand out its address and IsPaytrailKey compares it, so it must stay a single static object
    // and never be returned by value.
    static const IniSection section{kDirectories,
                                    {
                                        {"MYYNTIHAK", &S::SalesDirectory},
                                        {"VARASTOHAK", &S::WarehouseDirectory},
                                        {"ASIAKASHAK", &S::CustomerDirectory},
                                        {"TYÖHAK", &S::WorkDirectory}, // Ö here, a plain O in TYOALIAS
                                        {"VERKKOHAK", &S::NetworkDirectory},
                                        {"MYYNTIALIAS", &S::SalesAlias},
                                        {"VARASTOALIAS", &S::WarehouseAlias},
                                        {"ASIAKASALIAS", &S::CustomerAlias},
                                        {"TYOALIAS", &S::WorkAlias},
                                        {"DOKUMHAK", &S::DocumentDirectory},
                                        {"FINVOICEHAK", &S::FinvoiceDirectory},
                                        {kPaytrailKey, &S::PaytrailDirectory},
                                    }};
    return section;
}

const IniSection& OperatingSection() {
    static const IniSection section{"TOIMINTAEHTO",
                                    {
                                        {"MKEHTO", &S::AutoShowPaymentTerms},
                                        {"TMEHTO", &S::AutoShowDeliveryTerms},
                                        {"TPEHTO", &S::AutoShowDeliveryMethods},
                                        {"KSEHTO", &S::AutoAskHandler},
                                        {"MYEHTO", &S::AutoAskSalesperson},
                                        {"JKEHTO", &S::AutoAskSalesBackorder},
                                        {"JOEHTO", &S::AutoAskPurchaseBackorder},
                                        {"RIEHTO", &S::AutoShowGroupWindow},
                                        {"VSEHTO", &S::CheckStockBalance},
                                        {"ALEHTO", &S::HideDiscounts},
                                        {"TABEHTO", &S::EnterActsAsTab},
                                        {"ASEHTO", &S::AutoNotifyContractPrice},
                                        {"AKEHTO", &S::AutoAskProductSorting},
                                        {"TUHAKU", &S::ProductRowSearchMode},
                                        {"MLHAEHTO", &S::SearchByCustomerNoInLists},
                                        {"TLLAEHTO", &S::SaveNewOrderToInvoicing},
                                    }};
    return section;
}

const IniSection& PrinterSection() {
    static const IniSection section{"TULOSTIMET",
                                    {
                                        {"KATEISTUL", &S::CashInvoicePrinter},
                                        {"KOLLITUL", &S::ParcelLabelPrinter},
                                        {"LASKUTUL", &S::InvoicePrinter},
                                        {"LAHETETUL", &S::DeliveryNotePrinter},
                                        {"POSKORTUL", &S::ParcelCardPrinter},
                                        {"RAHTITUL", &S::WaybillPrinter},
                                        {"VAHVISTUL", &S::OrderConfirmationPrinter},
                                        {"TYOMAARTUL", &S::WorkOrderPrinter},
                                        {"OSTOTUL", &S::PurchaseOrderPrinter},
                                        {"TARJOUSTUL", &S::OfferPrinter},
                                        {"SAHKOINENTUL", &S::ElectronicPrinter},
                                    }};
    return section;
}

const IniSection& ReportSection() {
    static const IniSection section{"RAPORTTI",
                                    {
                                        {"RAPYRFONT", &S::ReportTitleFontName},
                                        {"RAPYRFONTKOKO", &S::ReportTitleFontSize},
                                        {"RAPOTSFONT", &S::ReportHeadingFontName},
                                        {"RAPOTSFONTKOKO", &S::ReportHeadingFontSize},
                                        {"RAPDATAFONT", &S::ReportDataFontName},
                                        {"RAPDATAFONTKOKO", &S::ReportDataFontSize},
                                        {"RAPVASMARG", &S::ReportLeftMargin},
                                        {"RAPOIKEAMARG", &S::ReportRightMargin},
                                        {"RAPYLAMARG", &S::ReportTopMargin},
                                        {"RAPALAMARG", &S::ReportBottomMargin},
                                        {"KOPIOLKM", &S::ReportCopies},
                                    }};
    return section;
}

const IniSection& LabelSection() {
    static const IniSection section{"TARRA",
                                    {
                                        {"TARFONT", &S::LabelFontName},
                                        {"TARFONTKOKO", &S::LabelFontSize},
                                        {"TARVASMARG", &S::LabelLeftMargin},
                                        {"TAROIKEAMARG", &S::LabelRightMargin},
                                        {"TARYLAMARG", &S::LabelTopMargin},
                                        {"TARALAMARG", &S::LabelBottomMargin},
                                        {"TARYLAREUNA", &S::LabelTopEdge},
                                        {"TARVASREUNA", &S::LabelLeftEdge},
                                        {"TARVAAKA", &S::LabelsAcross},
                                        {"TARPYSTY", &S::LabelsDown},
                                    }};
    return section;
}

const IniSection& ReceiptSection() {
    // The outer braces are the key list and the inner pair is its single IniKey.
    static const IniSection section{"LISATEKSTI", {{"KUITTIFONTKOKO", &S::ReceiptFontSize}}};
    return section;
}

const IniSection& OrderTerminalSection() {
    static const IniSection section{"TALDEK",
                                    {
                                        {"TILAUSPAATE", &S::OrderTerminalEnabled},
                                        {"TILAUSPAATETIED", &S::OrderTerminalFile},
                                        {"TILAUSTUNNISTE", &S::OrderTerminalOrderTag},
                                        {"TILAUSKOMMENTTITUNNISTE", &S::OrderTerminalCommentTag},
                                        {"OSTOTUNNISTE", &S::OrderTerminalPurchaseTag},
                                        {"LAHETEEAN", &S::DeliveryNoteEan},
                                        {"TYOMAARAINEAN", &S::WorkOrderEan},
                                    }};
    return section;
}

const IniSection& CashSaleSection() {
    static const IniSection section{"KASSAMYYNTI",
                                    {
                                        {"PKPAATE", &S::CashTerminalEnabled},
                                        {"COMPORT", &S::CashTerminalComPort},
                                        {"LAITETYYPPI", &S::CashTerminalDeviceType},
                                        {"TULONOFF", &S::CashTerminalPrintOn},
                                        {"LOUNASSETELIMAKSU", &S::CashLunchVoucherPayment},
                                        {"HAKUTAPATUOTE", &S::CashProductSearchMode},
                                        {"ALEONOFF", &S::CashDiscountOn},
                                        {"EMVCARDDIR", &S::CashCardDirectory},
                                    }};
    return section;
}

// Must name the same sections as WriteOrder. A table added to only one of the lists would be read
// but never written, or written from defaults without having been read.
std::vector<const IniSection*> ReadOrder() {
    return {&DirectorySection(), &OperatingSection(), &PrinterSection(),       &ReportSection(),
            &LabelSection(),     &ReceiptSection(),   &OrderTerminalSection(), &CashSaleSection()};
}

// The printers come before the operating conditions when writing.
std::vector<const IniSection*> WriteOrder() {
    return {&DirectorySection(), &PrinterSection(), &OperatingSection(),     &ReportSection(),
            &LabelSection(),     &ReceiptSection(), &OrderTerminalSection(), &CashSaleSection()};
}

// The section is recognised by its address and the key by its text, so a key of the same name in
// another section would not count as the Paytrail key.
bool IsPaytrailKey(const IniSection& section, const IniKey& key) {
    return &section == &DirectorySection() && qstrcmp(key.key, kPaytrailKey) == 0;
}

// Passes the setting's present value as the fallback, so an entry that is missing or does not
// convert writes the same value back and nothing changes.
void ReadKey(const IniFile& ini, const QString& section, const IniKey& entry, SettingsValues& s) {
    // The tables are UTF-8, where TYÖHAK takes 7 bytes for 6 characters. Decoding it as Latin-1
    // would give 7 characters and the key would not be found.
    const QString key = QString::fromUtf8(entry.key);
    // get_if gives a pointer to the member pointer, or null for another alternative, hence the
    // double dereference in s.*(*text).
    if (auto text = std::get_if<TextMember>(&entry.setting)) {
        s.*(*text) = ini.ReadString(section, key, s.*(*text));
    } else if (auto flag = std::get_if<BoolMember>(&entry.setting)) {
        s.*(*flag) = ini.ReadBool(section, key, s.*(*flag));
    } else if (auto number = std::get_if<IntMember>(&entry.setting)) {
        // The settings are 16-bit; a number outside that range counts as unreadable.
        const int value = ini.ReadInt(section, key, s.*(*number));
        // Compared as int before narrowing. A 40000 in the file exceeds 32767 and is ignored; cast
        // without the test it would become -25536.
        if (value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max())
            s.*(*number) = static_cast<std::int16_t>(value);
    } else if (auto real = std::get_if<FloatMember>(&entry.setting)) {
        s.*(*real) = ini.ReadDouble(section, key, s.*(*real));
    }
}

// The counterpart of ReadKey. A type added to the variant needs a branch in both functions, since
// an alternative without one is passed over silently.
void WriteKey(IniFile& ini, const QString& section, const IniKey& entry, const SettingsValues& s) {
    const QString key = QString::fromUtf8(entry.key);
    if (auto text = std::get_if<TextMember>(&entry.setting))
        ini.WriteString(section, key, s.*(*text));
    else if (auto flag = std::get_if<BoolMember>(&entry.setting))
        ini.WriteBool(section, key, s.*(*flag));
    else if (auto number = std::get_if<IntMember>(&entry.setting))
        ini.WriteInt(section, key, s.*(*number));
    else if (auto real = std::get_if<FloatMember>(&entry.setting))
        ini.WriteDouble(section, key, s.*(*real));
}

// Unknown entries must survive a write, so a file that exists but cannot be
// read is never overwritten.
IniFile OpenForWrite() {
    // The same code page as in the reading functions; with another one, Ä and Ö in keys and paths
    // would not survive a round trip.
    IniFile ini(SettingsFilePath(), CodePage::Windows1252);
    QString error;
    // Thrown before any entry is changed, so the callers never reach Save with contents that were
    // not loaded.
    if (!ini.Load(&error))
        throw IniError(error);
    return ini;
}

// Says whether WriteSection also writes the Paytrail key; in sections other than the directory
// section it makes no difference.
enum class Paytrail { Skip, Include };

// Writes the values now in Settings(), whether or not they were read from the file before. A
// setting still at its default is therefore written as that default.
void WriteSection(IniFile& ini, const IniSection& section, Paytrail paytrail) {
    const QString name = QString::fromUtf8(section.name);
    ini.CreateSection(name);
    for (const IniKey& key : section.keys) {
        // Skipping the key leaves the entry already in the file as it is. Writing it here would
        // replace it with whatever PaytrailDirectory holds, which ReadIniSettings does not load.
        if (paytrail == Paytrail::Skip && IsPaytrailKey(section, key))
            continue;
        WriteKey(ini, name, key, Settings());
    }
}

// Empty until SetLoadAllSettingsHook installs something. Returned by reference so that the same
// function both reads and replaces the hook.
LoadAllSettingsHook& LoadHook() {
    static LoadAllSettingsHook hook;
    return hook;
}

} // namespace

// Put together anew on each call, so it follows a start directory changed by
// ResetSettings(startDirectory).
QString SettingsFilePath() {
    return StartDirectory() + u'/' + QLatin1String(IniFileName);
}

// Returns the hook that was in place, so a caller can install its own for a while and then put the
// old one back.
LoadAllSettingsHook SetLoadAllSettingsHook(LoadAllSettingsHook hook) {
    return std::exchange(LoadHook(), std::move(hook));
}

bool SettingsFilePresent() {
    const QFileInfo info(SettingsFilePath());
    // exists() follows links and is false for one whose target is gone, so the link itself has to
    // be tested as well.
    return info.exists() || info.isSymLink();
}

// Runs from the outside in: presence, kind, opening, reading, then content. The first check that
// fails decides the message, so each later check can rely on the earlier ones. The whole file is
// read on every call.
QString SettingsFileProblem() {
    const QString path = SettingsFilePath();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    const QString head = QStringLiteral("Asetustiedostoa ei voi käyttää:\n%1\n").arg(path);
    // Here the path is known to be present in some form, so a false exists() can only mean a
    // dangling link.
    if (!info.exists())
        return head + QStringLiteral("Se on linkki, jonka kohdetta ei ole.");
    if (info.isDir())
        return head + QStringLiteral("Se on hakemisto eikä tiedosto.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString cause =
            info.isReadable() ? QStringLiteral("Tiedostoa ei voi avata") : QStringLiteral("Ei lukuoikeutta");
        // arg() applies to the literal before the + joins it to head, so a percent sign in the
        // path is not taken for a placeholder.
        return head + QStringLiteral("%1 (%2).").arg(cause, file.errorString());
    }
    const QByteArray bytes = file.readAll();
    // readAll() has no error result of its own and may return only part of the data, so the file's
    // error state is checked before the content is judged.
    if (file.error() != QFileDevice::NoError)
        return head + QStringLiteral("Lukuvirhe (%1).").arg(file.errorString());
    if (bytes.trimmed().isEmpty())
        return head + QStringLiteral("Tiedosto on tyhjä.");
    // An INI text has no control characters but line ends and tabs (and the
    // end-of-file mark of old editors), and at least one [section].
    bool section = false;
    // Splitting at line feeds keeps that character out of the control-character test below.
    for (const QByteArray& line : bytes.split('\n')) {
        for (const char c : line) {
            // Where char is signed, Ä (0xC4 in Windows-1252) is negative and would pass for a
            // control character without this cast.
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 && c != '\t' && c != '\r' && u != 0x1a)
                return head + QStringLiteral("Tiedosto ei ole asetustiedosto: siinä on merkkejä, jotka eivät ole "
                                             "tekstiä.");
        }
        // Leading blanks are allowed and the closing bracket is not checked. The loop goes on
        // after the first hit, so a control character further down still rejects the file.
        section = section || line.trimmed().startsWith('[');
    }
    if (!section)
        return head + QStringLiteral("Tiedosto ei ole asetustiedosto: siinä ei ole yhtään [osiota].");
    return {};
}

int ReadIniSettings(bool loadDatabase) {
    // A missing file is no problem here and goes on to the load below. An unusable one ends the
    // call with 1 even when loadDatabase is false, and the hook is not run.
    if (!SettingsFileProblem().isEmpty())
        return 1;
    IniFile ini(SettingsFilePath(), CodePage::Windows1252);
    if (ini.Load()) {
        for (const IniSection* section : ReadOrder()) {
            const QString name = QString::fromUtf8(section->name);
            if (!ini.SectionExists(name))
                continue;
            for (const IniKey& key : section->keys) {
                // PaytrailDirectory keeps its present value here; ReadPaytrailDirectory fetches
                // it.
                if (!IsPaytrailKey(*section, key))
                    ReadKey(ini, name, key, Settings());
            }
        }
    }
    if (!loadDatabase)
        return 0;
    // The first LoadHook() tests whether a hook is installed, and the second pair of parentheses
    // calls it. Its result is returned unchanged.
    return LoadHook() ? LoadHook()() : 1;
}

QString ReadDatabaseServer() {
    if (!SettingsFileProblem().isEmpty())
        return {};
    IniFile ini(SettingsFilePath(), CodePage::Windows1252);
    if (!ini.Load())
        return {};
    // Trimming makes an entry of nothing but blanks count as empty, which means no server.
    return ini.ReadString(QString::fromUtf8(kServerSection), QString::fromUtf8(kServerKey), {}).trimmed();
}

void WriteIniSettings() {
    // Loading the present contents first is what carries unknown sections and keys over into the
    // saved file.
    IniFile ini = OpenForWrite();
    for (const IniSection* section : WriteOrder())
        WriteSection(ini, *section, Paytrail::Skip);
    ini.Save();
}

// Does not go through SettingsFileProblem; if the load fails or the key is missing, the setting
// simply stays as it was.
void ReadPaytrailDirectory() {
    IniFile ini(SettingsFilePath(), CodePage::Windows1252);
    if (!ini.Load())
        return;
    SettingsValues& s = Settings();
    s.PaytrailDirectory = ini.ReadString(kDirectories, kPaytrailKey, s.PaytrailDirectory);
}

// Writes PaytrailDirectory from memory, so call ReadPaytrailDirectory first. After ReadIniSettings
// alone the member still has its earlier value, and that would replace the entry in the file.
void WriteDirectorySettings() {
    IniFile ini = OpenForWrite();
    WriteSection(ini, DirectorySection(), Paytrail::Include);
    ini.Save();
}

} // namespace orvel
