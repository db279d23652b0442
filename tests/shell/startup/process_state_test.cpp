#include "shell/startup/process_state.h"

#include "core/scoped_override.h"
#include "tests/support/source_tree.h"

#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

namespace orvel {
namespace {

QString SourceRoot() {
    return test::SourceTree();
}

QString ReadSource(const QString& path) {
    QFile file(SourceRoot() + QLatin1Char('/') + path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Free functions that look like setters or registrations but act on what they
// are given (a widget, a file) or only call setters of the list. One that takes
// a non-const reference acts on that and needs no line here.
const QSet<QString>& NotProcessState() {
    static const QSet<QString> names = {
        // act on the widget they are given
        "SetPictureMask", "SetPrinterChoice", "SetFieldDayNumber",
        // write the store configuration file or a stored row, not the process
        "RegisterParadoxAliases", "SetSalesOrderState",
        // a subsystem's start-up: registers through the listed registries
        "InstallPartyAccess", "InstallLoadAllSettingsHook", "RegisterCustomerWindows", "RegisterSupplierWindows",
        "RegisterMailingWindows", "RegisterStockGroupWindows", "RegisterProductListWindows", "RegisterSettingsDialogs",
        "InstallStartupDirectoriesDialog", "RegisterNumberSeriesWindow", "InstallRegisterPickers",
        "RegisterCodeRegisterWindows", "InstallCodeRegisterPickers", "RegisterFinanceRegisterWindows",
        "RegisterSalesOrderWindows", "InstallPurchaseOrderPrint"};
    return names;
}

struct Found {
    QString name;
    QString where;
};

// Every namespace-level setter, installer or registration, every extern
// variable and every mutable static data member in the program's headers.
std::vector<Found> ProcessWideCandidates() {
    static const QRegularExpression setter(
        QStringLiteral(R"(^(?:\S[^(=;]*\s)?\**&?((?:Set|Install|Register)[A-Z]\w*)\()"));
    static const QRegularExpression externVariable(QStringLiteral(R"(^extern\s+(?!const\b)[^;()]*\b(\w+)\s*;)"));
    static const QRegularExpression staticMember(
        QStringLiteral(R"(^\s+(?:inline\s+)?static\s+(?!const\b|constexpr\b)[\w:<>,\s*&]+\b(\w+)\s*(?:=[^;]*)?;)"));
    // A parameter that is a non-const reference: the function changes that.
    static const QRegularExpression actsOnArgument(QStringLiteral(R"([(,]\s*(?!const\b)[\w:<>]+\s*&\s*\w+)"));
    std::vector<Found> found;
    const QStringList folders = {"core",     "data",  "list_print", "platform",   "shell",   "registers", "parties",
                                 "products", "sales", "printing",   "purchasing", "finance", "reports"};
    for (const QString& folder : folders) {
        QDirIterator it(SourceRoot() + QLatin1Char('/') + folder, {QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            QTextStream in(&file);
            int lineNumber = 0;
            while (!in.atEnd()) {
                const QString line = in.readLine();
                ++lineNumber;
                if (line.trimmed().startsWith(QLatin1String("//")))
                    continue;
                const QString where =
                    path.mid(SourceRoot().size() + 1) + QLatin1Char(':') + QString::number(lineNumber);
                for (const QRegularExpression* pattern : {&setter, &externVariable, &staticMember}) {
                    const QRegularExpressionMatch match = pattern->match(line);
                    if (!match.hasMatch())
                        continue;
                    if (pattern == &setter && actsOnArgument.match(line, match.capturedEnd(1)).hasMatch())
                        continue;
                    found.push_back({match.captured(1), where});
                }
            }
        }
    }
    return found;
}

// A new global setter, registry or mutable static must join the list of
// process_state.h, so that the test guard and ScopedOverride know it.
TEST(ProcessStateTest, EverySetterAndRegistryIsInTheList) {
    const QString list = ReadSource(QStringLiteral("shell/startup/process_state.h"));
    ASSERT_FALSE(list.isEmpty());
    const std::vector<Found> found = ProcessWideCandidates();
    QSet<QString> names;
    for (const Found& f : found) {
        names.insert(f.name);
        if (NotProcessState().contains(f.name))
            continue;
        EXPECT_TRUE(list.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(f.name))))
            << f.name.toStdString() << " (" << f.where.toStdString()
            << ") is process-wide state missing from shell/startup/process_state.h: list it there, restore it in "
               "ProcessStateSnapshot when this floor reaches it, and let tests replace it through ScopedOverride";
    }
    // The scan itself still sees what it must.
    for (const char* known : {"SetPresenter", "SetOlderStampClock", "RegisterMenuWindowClass", "VatRateTable",
                              "SortByText", "InstallGridPrintFactory"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(known))) << known;
}

// Each item the snapshot holds is put back by Restore, whatever a test set.
TEST(ProcessStateTest, RestorePutsBackWhatATestChanged) {
    const ProcessStateSnapshot snapshot;
    const std::int64_t stampBefore = OlderStampNow();
    const bool supplierAccessBefore = static_cast<bool>(GetSupplierAccess().FindSupplierById);
    const VatRate rateBefore = VatRateTable[3];
    const bool windowBefore = FindMenuWindowClass(1) != nullptr;

    SetOlderStampClock([] { return std::int64_t{86400}; });
    SetSupplierAccess({{}, [](std::int32_t) { return std::unique_ptr<DA3OrvelDbObj>(); }});
    SetDefaultNetworkDirectory(QStringLiteral("/muutettu"));
    SetPickerBuilder(PickerKind::Currency, [](const PickerRequest&) -> QWidget* { return nullptr; });
    SetDirectoriesDialogFactory([](QWidget*, int) { return std::unique_ptr<QDialog>(); });
    SetPrintDialogChooser([](QPrintDialog&) { return true; });
    SetNewLoginHashCost({3, 3});
    VatRateTable[3] = {99.0, 99.0};
    MenuRegistrations registrations;
    registrations.windows[1] = MenuWindowClass{};
    if (windowBefore)
        registrations.windows.erase(1);
    SetMenuRegistrations(registrations);

    snapshot.Restore();
    EXPECT_EQ(OlderStampNow() == 86400, stampBefore == 86400);
    EXPECT_EQ(static_cast<bool>(GetSupplierAccess().FindSupplierById), supplierAccessBefore);
    EXPECT_NE(DefaultNetworkDirectory(), QStringLiteral("/muutettu"));
    EXPECT_FALSE(HasPickerBuilder(PickerKind::Currency));
    EXPECT_FALSE(SetDirectoriesDialogFactory({}));
    EXPECT_FALSE(SetPrintDialogChooser({}));
    EXPECT_NE(NewLoginHashCost().opsLimit, 3u);
    EXPECT_EQ(VatRateTable[3].vatPercent, rateBefore.vatPercent);
    EXPECT_EQ(FindMenuWindowClass(1) != nullptr, windowBefore);
}

TEST(ProcessStateTest, ScopedOverridesPutThePreviousValueBackInTurn) {
    const LoginHashCost before = NewLoginHashCost();
    {
        const LoginHashCostOverride outer({2, 2});
        {
            const LoginHashCostOverride inner({3, 3});
            EXPECT_EQ(NewLoginHashCost().opsLimit, 3u);
        }
        EXPECT_EQ(NewLoginHashCost().opsLimit, 2u);
        const ScopedOverride<PickerBuilder> picker(
            [](PickerBuilder builder) { return SetPickerBuilder(PickerKind::Title, std::move(builder)); },
            [](const PickerRequest&) -> QWidget* { return nullptr; });
        EXPECT_TRUE(HasPickerBuilder(PickerKind::Title));
    }
    EXPECT_EQ(NewLoginHashCost().opsLimit, before.opsLimit);
    EXPECT_FALSE(HasPickerBuilder(PickerKind::Title));

    bool remembered = true;
    {
        const ScopedRestore<bool> keep(remembered);
        remembered = false;
    }
    EXPECT_TRUE(remembered);
}

} // namespace
} // namespace orvel
