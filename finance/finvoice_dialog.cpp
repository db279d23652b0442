/*
 * Lets the user edit six extra invoice texts in a modal dialog. The constructor fills the fields
 * from the caller's struct through one helper, and done copies them back only when the dialog
 * closes with OK. The struct is held by reference, so it must outlive the dialog.
 */
#include "finance/finvoice_dialog.h"

#include "data/finance/finvoice_extras.h"
#include "platform/ui/form_building.h"
#include "shell/dialogs/dialog_keys.h"

#include <QGridLayout>
#include <QLineEdit>

namespace orvel {

namespace {

QLineEdit* AddTextField(TVEK3OK* dialog, const QString& name, const QString& caption, int length, const QString& text) {
    auto* edit = new QLineEdit(dialog->PanelForm);
    edit->setObjectName(name);
    // QLineEdit cuts a longer text to this length, so what OK writes back is the cut text.
    edit->setMaxLength(length);
    edit->setText(text);
    // The width follows the length up to 50 average characters: a field of 10 gets room for 10,
    // one of 70 for 50.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * qMin(length, 50));
    // The label's name drops the four letters of "Edit", so EditOstajanviite gets LblOstajanviite.
    // Each name passed in must therefore begin with a four-letter prefix.
    AddFieldRow(dialog->PanelLayout(), QStringLiteral("Lbl") + name.mid(4), caption, edit);
    return edit;
}

} // namespace

TUIP3Finvoice::TUIP3Finvoice(QWidget* owner, FinvoiceExtraTexts& order) : TVEK3OK(owner), order_(order) {
    setObjectName(QStringLiteral("TUIP3Finvoice"));
    setWindowTitle(QStringLiteral("Finvoice lisätiedot"));
    // Created in tab order.
    EditOstajanviite = AddTextField(this, QStringLiteral("EditOstajanviite"), QStringLiteral("Ostajan viite"), 70,
                                    order.BuyerReferenceIdentifier);
    EditTiliointiviite = AddTextField(this, QStringLiteral("EditTiliointiviite"), QStringLiteral("Tiliöintiviite"), 35,
                                      order.AccountDimensionText);
    EditTyomaatunniste = AddTextField(this, QStringLiteral("EditTyomaatunniste"), QStringLiteral("Työmaatunniste"), 35,
                                      order.DeliverySiteCode);
    EditLuokituskoodi = AddTextField(this, QStringLiteral("EditLuokituskoodi"),
                                     QStringLiteral("Turvalasku luokituskoodi"), 10, order.ClassificationCode);
    EditLuokitustext = AddTextField(this, QStringLiteral("EditLuokitustext"),
                                    QStringLiteral("Turvalasku luokitusteksti"), 70, order.ClassificationText);
    EditKilpailutusno = AddTextField(this, QStringLiteral("EditKilpailutusno"), QStringLiteral("Kilpailutuksen no."),
                                     70, order.TenderReference);
    EditOstajanviite->setFocus();
}

void TUIP3Finvoice::done(int result) {
    // The texts are copied before the base closes the dialog, so the caller finds them in place
    // once it returns.
    if (result == kModalResultOk)
        ButtonOkClick();
    TVEK3OK::done(result);
}

// Texts are taken as typed, without trimming; a field holding only blanks does not count as empty.
void TUIP3Finvoice::ButtonOkClick() {
    order_.BuyerReferenceIdentifier = EditOstajanviite->text();
    order_.AccountDimensionText = EditTiliointiviite->text();
    order_.DeliverySiteCode = EditTyomaatunniste->text();
    order_.ClassificationCode = EditLuokituskoodi->text();
    order_.ClassificationText = EditLuokitustext->text();
    order_.TenderReference = EditKilpailutusno->text();
}

} // namespace orvel
