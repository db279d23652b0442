/*
 * Checks the Finvoice extra-texts dialog and the bank barcode prompt on real widgets, found by
 * their object names. A table of field names, captions and lengths drives the layout test, while
 * the other tests run a dialog modally with a step that types, clicks and closes it. What is
 * checked afterwards is the modal result and the data left behind: the caller's texts, or the
 * scanned digits with the reference and due date read from them.
 */
#include "core/iban_barcode.h"
#include "data/finance/finvoice_extras.h"
#include "finance/bank_barcode_prompt.h"
#include "finance/finvoice_dialog.h"
#include "shell/dialogs/dialog_keys.h"
#include "tests/support/key_input.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

struct Field {
    const char* name;
    const char* label;
    int length;
};
// In tab order.
const Field kFields[] = {
    {"EditOstajanviite", "Ostajan viite", 70},
    {"EditTiliointiviite", "Tiliöintiviite", 35},
    {"EditTyomaatunniste", "Työmaatunniste", 35},
    {"EditLuokituskoodi", "Turvalasku luokituskoodi", 10},
    {"EditLuokitustext", "Turvalasku luokitusteksti", 70},
    {"EditKilpailutusno", "Kilpailutuksen no.", 70},
};

// The next control that Tab moves to.
QWidget* NextTabStop(QWidget* widget) {
    // The focus chain is a ring that also holds labels and other widgets Tab skips. Stopping at
    // the starting widget ends the walk when nothing else takes Tab.
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

QLineEdit* FieldOf(QWidget& dialog, const char* name) {
    return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Runs the dialog modally as its owner does; the step fills and closes it.
template <typename Step> int RunModal(QDialog& dialog, Step step) {
    // The zero timer fires once exec() runs its event loop, so the step finds the dialog already
    // modal. A step that doesn't close the dialog leaves exec() waiting forever.
    QTimer::singleShot(0, &dialog, [&dialog, step] { step(dialog); });
    return dialog.exec();
}

TEST(FinvoiceDialogTest, FieldsCaptionsAndLengths) {
    FinvoiceExtraTexts texts;
    TUIP3Finvoice dialog(nullptr, texts);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Finvoice lisätiedot"));
    QWidget* previous = nullptr;
    for (const Field& f : kFields) {
        QLineEdit* edit = FieldOf(dialog, f.name);
        ASSERT_NE(edit, nullptr) << f.name;
        EXPECT_EQ(edit->text(), QString()) << "a new order shows empty fields";
        EXPECT_EQ(edit->maxLength(), f.length) << f.name;
        // Dropping the four letters of "Edit" pairs the names: EditOstajanviite belongs to
        // LblOstajanviite.
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("Lbl") + QString::fromLatin1(f.name).mid(4));
        ASSERT_NE(label, nullptr) << f.name;
        EXPECT_EQ(label->text(), QString::fromUtf8(f.label));
        if (previous != nullptr) {
            EXPECT_EQ(NextTabStop(previous), edit) << f.name << " follows in tab order";
        }
        previous = edit;
    }
    EXPECT_EQ(dialog.focusWidget(), FieldOf(dialog, "EditOstajanviite"));
}

TEST(FinvoiceDialogTest, OkCopiesTheTextsIntoTheOrderAndCancelLeavesThem) {
    FinvoiceExtraTexts texts;
    texts.TenderReference = QStringLiteral("KILP-1");
    texts.DeliverySiteCode = QStringLiteral("TYÖMAA");
    {
        TUIP3Finvoice dialog(nullptr, texts);
        EXPECT_EQ(FieldOf(dialog, "EditKilpailutusno")->text(), QStringLiteral("KILP-1"));
        EXPECT_EQ(FieldOf(dialog, "EditTyomaatunniste")->text(), QStringLiteral("TYÖMAA"));
        const int result = RunModal(dialog, [](QDialog& d) {
            FieldOf(d, "EditOstajanviite")->setText(QStringLiteral("Ostajan viite 42"));
            FieldOf(d, "EditLuokituskoodi")->setText(QStringLiteral("SALAINEN-LUOKKA"));
            FieldOf(d, "EditKilpailutusno")->clear();
            d.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
        });
        EXPECT_EQ(result, kModalResultOk);
    }
    EXPECT_EQ(texts.BuyerReferenceIdentifier, QStringLiteral("Ostajan viite 42"));
    EXPECT_EQ(texts.ClassificationCode, QStringLiteral("SALAINEN-L")) << "cut at the column's 10 characters";
    EXPECT_EQ(texts.TenderReference, QString());
    EXPECT_EQ(texts.DeliverySiteCode, QStringLiteral("TYÖMAA"));

    // Compared as a whole after the dialog is gone, so a change to a field the step never touched
    // would show too.
    const FinvoiceExtraTexts before = texts;
    {
        TUIP3Finvoice dialog(nullptr, texts);
        const int result = RunModal(dialog, [](QDialog& d) {
            FieldOf(d, "EditTiliointiviite")->setText(QStringLiteral("muutettu"));
            d.findChild<QPushButton*>(QStringLiteral("ButtonPer"))->click();
        });
        EXPECT_EQ(result, kModalResultCancel);
    }
    EXPECT_EQ(texts, before) << "cancel keeps the previous texts";
}

TEST(BankBarcodePromptTest, AScannedBarcodeGivesReferenceAndDueDate) {
    TUIP3Pankkiean prompt(nullptr);
    // Read as 4, the account 5542345670000081, 00025050 for 250.50 euros, three zeros, a 20-digit
    // reference ending in 1232, and 241224 for the due date.
    const QString code = QStringLiteral("455423456700000810002505000000000000000000001232241224");
    const int result = RunModal(prompt, [&code](QDialog& d) {
        auto* edit = FieldOf(d, "EditPankkiean");
        // An ASSERT here would leave the lambda with the dialog still open and hang the test, so
        // the failure is recorded and the prompt rejected by hand.
        if (edit == nullptr) {
            ADD_FAILURE() << "no EditPankkiean";
            d.reject();
            return;
        }
        TypeText(edit, code + QStringLiteral("x "));
        PressKey(edit, Qt::Key_Return);
    });
    ASSERT_EQ(result, kModalResultOk) << "the scanner's Enter accepts";
    EXPECT_EQ(prompt.GetBarcode(), code) << "only digits, at most 54";
    EXPECT_EQ(ReferenceFromBankBarcode(prompt.GetBarcode()), QStringLiteral("1232"));
    // 24 December 2024, counted in days from 30 December 1899.
    EXPECT_EQ(DueDateFromBankBarcode(prompt.GetBarcode()), 45650);
}

} // namespace
} // namespace orvel::test
